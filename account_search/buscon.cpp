/*
 * Builds and runs the account search window, which lists accounts in Grid1 and sends a chosen one
 * to the settlement window. The constructor lays out the controls in twips (montaControles), wires
 * them (ligaCampos), then sets the defaults: students in D8, a period from today to 180 days on,
 * receivables chosen and an empty total. Every search empties the list with zeraLista and refills
 * it through lista, which passes the grid a query and writes the count and total. A control
 * number, typed or read from the grid's column 5, is normalised and passed to the settlement
 * window loaded from the registry.
 */
#include "account_search/buscon.h"

#include "account_search/campos_de_busca.h"
#include "accounts/records/conta.h"
#include "platform/desktop/window_registry.h"
#include "platform/services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/records/aluno.h"
#include "shell/common/cale.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace account_search {

using platform::services;

namespace {

// The two texts A26 offers; listaDoPeriodo compares the chosen text with contasAPagar to pick the
// operation.
const QString contasAPagar = QStringLiteral("CONTAS A PAGAR");
const QString contasAReceber = QStringLiteral("CONTAS A RECEBER");

// The period search gives a box without a valid date the widest period the boxes can show.
const QDate inicioSemData(1900, 1, 1);
const QDate fimSemData(2999, 12, 30);

// The grid's "Controle" column: lista writes c.CODIGO seventh, at index 5, and BaixaPelaGrade
// reads the control number back from it.
constexpr int colunaControle = 5;

// Combo1's items, in their order, and the column each orders by.
const QList<std::pair<QString, Ordem>> &ordens()
{
    // BUS uses Combo1's current index straight into this list, so the items must be added in this
    // order.
    static const QList<std::pair<QString, Ordem>> lista = {
        {QStringLiteral("VENCIMENTO"), Ordem::Vencimento}, {QStringLiteral("Nº DOC"), Ordem::Documento},
        {QStringLiteral("VALOR"), Ordem::Valor},           {QStringLiteral("TIPO"), Ordem::Tipo},
        {QStringLiteral("CLIENTE"), Ordem::Cliente},       {QStringLiteral("HISTÓRICO"), Ordem::Historico},
    };
    return lista;
}

// Combo2's quick periods and their days after today.
const QList<std::pair<QString, int>> &periodosRapidos()
{
    // PeriodoRapido matches Combo2's text against these captions; a typed text that matches none
    // starts no search.
    static const QList<std::pair<QString, int>> lista = {
        {QStringLiteral("03 DIAS"), 3}, {QStringLiteral("07 DIAS"), 7}, {QStringLiteral("30 DIAS"), 30}};
    return lista;
}

} // namespace

BUSCON::BUSCON(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BUSCON"));
    setWindowTitle(QStringLiteral("Busca - Contas"));
    // The window cannot be resized, so the twips positions below stay where they are placed.
    setFixedSize(platform::fromTwips(14250), platform::fromTwips(9060));
    platform::fillBackground(this, platform::windowColour);
    montaControles();
    ligaCampos();

    shell::CentraForm(this);
    Grid1->setRowHeightMin(500);
    // D8 is editable, so a client not on the students' list can still be typed.
    shell::replaceItems(D8, registrations::ListaAlunos(), QStringLiteral("ler os nomes dos alunos"));
    const QDate hoje = services().today();
    A2->setDate(hoje);
    A3->setDate(hoje.addDays(180));
    NN->setText(QStringLiteral("0"));
    A26->addItems({contasAPagar, contasAReceber});
    // Index 1 is contasAReceber, so receivables are searched until the user chooses otherwise.
    A26->setCurrentIndex(1);
    // The total of an empty list, so D11 shows the same format before any search as after one.
    D11->setText(totalNoCampo({}));
}

void BUSCON::montaControles()
{
    platform::TwipsLayout at(this);
    at.setCaptionFont(fonteDasLegendas(this));
    const auto moldura = [this, &at](const char *nome, int esquerda, int topo, int largura, int altura) {
        auto *quadro = at.place(new QFrame(this), nome, esquerda, topo, largura, altura);
        quadro->setFrameShape(QFrame::Box);
        quadro->setFrameShadow(QFrame::Sunken);
    };
    moldura("Frame1", 120, 120, 13935, 1695);
    moldura("Frame2", 120, 1680, 13935, 6855);

    const auto figura = [&at](const char *nome, platform::Meaning desenho, int esquerda, int topo,
                              const QString &dica) {
        return botao(at, nome, {}, desenho, {esquerda, topo, 375, 315}, dica);
    };
    // Two lines under the picture: the buttons are narrower than their captions.
    const auto alto = [&at](const char *nome, const QString &legenda, platform::Meaning desenho, int esquerda,
                            int topo) {
        // "Busca &Baixas" becomes "Busca" over "&Baixas"; the mnemonic keeps its letter.
        return botao(at, nome, QString(legenda).replace(u' ', u'\n'), desenho, {esquerda, topo, 735, 975});
    };
    QFont negrito = font();
    negrito.setBold(true);

    A26 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, this), "A26",
                   QStringLiteral("SELECIONE O TIPO DE BUSCA:"), 240, 600, 2295, 315);
    Combo2 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "Combo2",
                      QStringLiteral("PRÓXIMOS:"), 2640, 600, 1095, 315);
    // Three items, in periodosRapidos' order.
    Combo2->addItems({periodosRapidos().at(0).first, periodosRapidos().at(1).first, periodosRapidos().at(2).first});
    // No item is chosen, so no quick period runs until the user picks one.
    Combo2->setCurrentIndex(-1);
    A2 = at.field(new shell::DateBox(this, u' '), "A2", QStringLiteral("DATA INICIAL:"), 3840, 600, 1155, 315);
    Command17 = figura("Command17", platform::Meaning::Calendar, 5040, 600, QStringLiteral("Calendário"));
    A3 = at.field(new shell::DateBox(this, u' '), "A3", QStringLiteral("DATA FINAL:"), 5520, 600, 1155, 315);
    Command4 = figura("Command4", platform::Meaning::Calendar, 6720, 600, QStringLiteral("Calendário"));
    Command1 = figura("Command1", platform::Meaning::Search, 7200, 600, QStringLiteral("Busca pelo período"));

    Text1 = at.field(new QLineEdit(this), "Text1", QStringLiteral("BUSCA POR CONTROLE:"), 240, 1320, 1095, 315, 2280);
    Text1->setFont(negrito);
    Command2 = figura("Command2", platform::Meaning::Open, 1365, 1320, QStringLiteral("Abre a conta do controle"));
    Text2 = at.field(new QLineEdit(this), "Text2", QStringLiteral("BUSCA POR Nº DOCUMENTO:"), 2640, 1320, 1215, 315,
                     2340);
    Text2->setFont(negrito);
    Command3 = figura("Command3", platform::Meaning::Search, 3885, 1320,
                      QStringLiteral("Busca pelo número do documento"));
    D8 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "D8",
                  QStringLiteral("BUSCA POR ALUNO:"), 5040, 1320, 3780, 315);
    Command5 = figura("Command5", platform::Meaning::Search, 9000, 1320, QStringLiteral("Busca pelo aluno"));

    SSCommand2 = alto("SSCommand2", QStringLiteral("Busca &Baixas"), platform::Meaning::Search, 11520, 240);
    SSCommand1 = alto("SSCommand1", QStringLiteral("Busca &Cliente"), platform::Meaning::Search, 12360, 240);
    SSCommand5 = alto("SSCommand5", QStringLiteral("&Volta"), platform::Meaning::Back, 13200, 240);

    Grid1 = at.place(new platform::Grid(this), "Grid1", 240, 1920, 13695, 5895);
    Grid1->setToolTip(
        QStringLiteral("Para apagar, alterar ou baixar uma conta, de um duplo clique sobre a mesma."));
    // Ten columns: lista fills the first seven, and the last three only when comPagamento is set.
    defineColunas(Grid1, {
        {QStringLiteral("Venc."), 1050},           {QStringLiteral("NºDoc."), 1100},
        {QStringLiteral("Valor"), 1000},           {QStringLiteral("Tipo"), 1100},
        {QStringLiteral("Cliente"), 2800},         {QStringLiteral("Controle"), 900},
        {QStringLiteral("Descritivo/Histórico"), 2300}, {QStringLiteral("Data Operação"), 1100},
        {QStringLiteral("Valor Operação"), 1400},  {QStringLiteral("Tipo"), 400},
    });

    // The order list stands over the grid's lower left.
    Combo1 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, this), "Combo1",
                      QStringLiteral("ORDENAR TABELA POR ORDEM:"), 1920, 6480, 2295, 315, 2640);
    for (const auto &[item, ordem] : ordens())
        Combo1->addItem(item);
    // With nothing chosen, any first choice is an activation and runs BUS.
    Combo1->setCurrentIndex(-1);

    Command6 = at.place(new platform::Button(QStringLiteral("Ver Todas"), this), "Command6", 7200, 7920, 1335, 375);
    Command6->setFont(negrito);
    // The count and total labels: right-aligned and bold, in the highlight colour on white.
    const auto destaque = [this, &at, &negrito](const char *nome, int esquerda, int largura) {
        auto *label = at.place(new QLabel(this), nome, esquerda, 7920, largura, 315);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(negrito);
        QPalette cores = label->palette();
        cores.setColor(QPalette::Window, Qt::white);
        cores.setColor(QPalette::WindowText, cores.color(QPalette::Highlight));
        label->setPalette(cores);
        label->setAutoFillBackground(true);
        return label;
    };
    NN = destaque("NN", 11640, 615);
    D11 = destaque("D11", 12480, 1455);
    at.caption(QStringLiteral("PARA BAIXAR, APAGAR OU ALTERAR UMA CONTA, DE UM DUPLO CLIQUE SOBRE O REGISTRO."), 240,
               8040, 6840);

    SSCommand3 = alto("SSCommand3", QStringLiteral("Busca &Plano"), platform::Meaning::Search, 360, 6600);
    // Hidden, but ligaCampos still connects its click to the plan search.
    SSCommand3->hide();
}

void BUSCON::ligaCampos()
{
    // Sets the Tab order; SSCommand3 is left out of it.
    platform::tabChain({A26, Combo2, A2, A3, Command1, Text1, Text2, D8, Combo1, SSCommand2, SSCommand1, SSCommand5,
                        Grid1, Command2, Command3, Command17, Command4, Command5, Command6});

    // Both editable lists complete the typed text from their items as keys are pressed.
    for (platform::ComboBox *lista : {Combo2, D8})
        platform::onKeyPress(lista, [lista](int &key) { shell::CompletaCombo(lista, key); });
    platform::fieldEntry(this, {Combo2, Text1, Text2, D8}, platform::EnterKey::NextField,
                         platform::Entering::SelectsAll);
    // The two list-style combos get Enter-to-next-field without the select-all that the text
    // fields get.
    platform::fieldEntry(this, {A26, Combo1}, platform::EnterKey::NextField);
    // The date boxes keep their colour.
    for (shell::DateBox *campo : {A2, A3}) {
        platform::selectAllOnEnter(campo);
        platform::onKeyPress(campo, [this](int &key) { shell::EnterTab(this, key); });
        // Leaving a date box with an invalid date puts today in it, so the searches usually find a
        // valid date.
        platform::onLeave(campo, [campo] { campo->todayWhenInvalid(); });
    }
    // A quick period runs both when an item is activated and when the user leaves Combo2 after
    // typing one of the captions.
    platform::onLeave(Combo2, [this] { PeriodoRapido(); });
    connect(Combo2, &QComboBox::activated, this, [this] { PeriodoRapido(); });
    connect(Combo1, &QComboBox::activated, this, [this] { BUS(); });

    connect(Command17, &QAbstractButton::clicked, this, [this] { calendario(A2); });
    connect(Command4, &QAbstractButton::clicked, this, [this] { calendario(A3); });
    connect(Command1, &QAbstractButton::clicked, this, &BUSCON::BuscaPeriodo);
    connect(Command2, &QAbstractButton::clicked, this, &BUSCON::BaixaPorControle);
    connect(Command3, &QAbstractButton::clicked, this, &BUSCON::BuscaDocumento);
    connect(Command5, &QAbstractButton::clicked, this, &BUSCON::BuscaCliente);
    connect(Command6, &QPushButton::clicked, this, &BUSCON::VerTodas);
    aoDuploClique(Grid1, [this] { BaixaPelaGrade(); });
    connect(SSCommand2, &QAbstractButton::clicked, this, [this] { abreModal(janelas::CONBX); });
    connect(SSCommand1, &QAbstractButton::clicked, this, [this] { abreModal(janelas::CONCLIE); });
    connect(SSCommand3, &QAbstractButton::clicked, this, [this] { abreModal(janelas::BUSPLA); });
    connect(SSCommand5, &QAbstractButton::clicked, this, &BUSCON::VoltaContas);
}

// The box is set to today before the calendar opens, so a cancelled calendar still leaves today in
// the box.
void BUSCON::calendario(shell::DateBox *box)
{
    QDate escolhida = services().today();
    box->setDate(escolhida);
    if (shell::Cale::GetDate(escolhida, QStringLiteral("Calendário"), box)) {
        box->setDate(escolhida);
        box->setFocus();
    }
}

void BUSCON::zeraLista()
{
    D11->setText(totalNoCampo({}));
    NN->setText(QStringLiteral("0"));
    // Cutting the rows back to the fixed ones keeps the header and drops every account row.
    Grid1->setRows(Grid1->fixedRows());
}

bool BUSCON::lista(const platform::RowQuery &consulta, bool comPagamento)
{
    // The row builder runs per account; column order must match defineColunas and colunaControle.
    const auto lidas = listaDeContas(Grid1, consulta, [comPagamento](const accounts::Conta &c) {
        QStringList linha = {dataNaGrade(c.D3), c.D4, valorNaGrade(c.D5), c.D7, c.D9, c.CODIGO, c.D6};
        if (comPagamento)
            linha << dataNaGrade(c.PG) << valorNaGrade(c.VP) << c.BX;
        return linha;
    });
    // A failed read has already been reported to the user; the emptied list, count and total stay
    // as zeraLista left them.
    if (!lidas)
        return false;
    NN->setText(QString::number(lidas->count()));
    // The total sums D5, the account's value, never the paid amount VP.
    D11->setText(totalNoCampo(totalDe(*lidas, Somada::Valor)));
    return true;
}

void BUSCON::listaDoPeriodo(Ordem ordem, bool comPagamento)
{
    const std::optional<QDate> inicio = dataOu(A2, inicioSemData);
    // A3 is read only when A2 gave a date; either one missing stops the search before the list is
    // emptied.
    const std::optional<QDate> fim = inicio ? dataOu(A3, fimSemData) : std::nullopt;
    if (!fim)
        return;
    zeraLista();
    // Any text other than contasAPagar, including a blank one, searches receivables.
    const QString operacao = A26->currentText() == contasAPagar ? accounts::operacaoPagar : accounts::operacaoReceber;
    lista(consultaAbertasDoPeriodo(operacao, *inicio, *fim, ordem), comPagamento);
}

void BUSCON::BuscaPeriodo()
{
    // The hourglass lasts until the function returns, through the read and the striping.
    const platform::BusyPointer ampulheta;
    listaDoPeriodo(Ordem::Vencimento, true);
    // Rows are striped even when the read failed and the grid is empty.
    shell::ListraGrade(Grid1, platform::stripeColour);
}

void BUSCON::BUS()
{
    const int escolhida = Combo1->currentIndex();
    // An index of -1, meaning nothing chosen, or one out of range does nothing.
    if (escolhida < 0 || escolhida >= ordens().size())
        return;
    // Same period and kind as BuscaPeriodo, but without the payment columns and without stripes.
    listaDoPeriodo(ordens().at(escolhida).second, false);
}

void BUSCON::PeriodoRapido()
{
    const QString texto = Combo2->currentText();
    for (const auto &[item, dias] : periodosRapidos()) {
        if (texto == item) {
            const QDate hoje = services().today();
            A2->setDate(hoje);
            // "07 DIAS" on, say, the 10th of a month sets A2 to the 10th and A3 to the 17th, then
            // searches.
            A3->setDate(hoje.addDays(dias));
            BuscaPeriodo();
            return;
        }
    }
}

void BUSCON::BuscaDocumento()
{
    // An empty document number searches nothing and leaves the current list.
    if (Text2->text().isEmpty())
        return;
    {
        // The inner block ends the hourglass before Text1 takes the focus.
        const platform::BusyPointer ampulheta;
        zeraLista();
        // Whether the read failed or not, the list is not striped.
        lista(consultaAbertasDoDocumento(Text2->text()), true);
    }
    Text1->setFocus();
}

void BUSCON::BuscaCliente()
{
    if (D8->currentText().isEmpty())
        return;
    const platform::BusyPointer ampulheta;
    // A box left without a valid date already holds today's; one the user is still in may not.
    const QDate hoje = services().today();
    const std::optional<QDate> inicio = dataOu(A2, hoje);
    const std::optional<QDate> fim = inicio ? dataOu(A3, hoje) : std::nullopt;
    if (!fim)
        return;
    zeraLista();
    // Stripes only after a successful read.
    if (lista(consultaDoClienteNoPeriodo(D8->currentText(), *inicio, *fim), true))
        shell::ListraGrade(Grid1, platform::stripeColour);
}

void BUSCON::VerTodas()
{
    const platform::BusyPointer ampulheta;
    zeraLista();
    if (lista(consultaDeTodasAsContas(), true))
        shell::ListraGrade(Grid1, platform::stripeColour);
}

void BUSCON::BaixaPorControle()
{
    if (Text1->text().isEmpty())
        return;
    // The normalised number is written back, so Text1 shows what was actually opened.
    Text1->setText(accounts::numeroDoControle(Text1->text()));
    AbreBaixa(Text1->text());
}

void BUSCON::BaixaPelaGrade()
{
    const int linha = Grid1->row();
    // A click on a header row or past the last row opens nothing.
    if (linha < Grid1->fixedRows() || linha >= Grid1->rows())
        return;
    // Moves the grid's current cell to the control column of the clicked row.
    Grid1->setCol(colunaControle);
    // Gives the clicked row's values as lerContas reads them; no value opens nothing.
    const std::optional<QStringList> conta = shell::linhaDaLista(Grid1, linha, lerContas());
    if (!conta)
        return;
    const QString controle = accounts::numeroDoControle(conta->value(colunaControle));
    // The grid cell takes the normalised number, matching what is passed to the settlement window.
    Grid1->setTextMatrix(linha, colunaControle, controle);
    AbreBaixa(controle);
}

void BUSCON::AbreBaixa(const QString &controle)
{
    // The settlement window is modal and waits for the user: the hourglass lasts while it loads.
    shell::MostraContaNaBaixa *baixa = nullptr;
    {
        const platform::BusyPointer ampulheta;
        // A window that is not a MostraContaNaBaixa leaves baixa null, and no account is shown.
        baixa = dynamic_cast<shell::MostraContaNaBaixa *>(platform::windows().load(janelas::bxx));
    }
    if (baixa)
        baixa->mostraConta(controle);
}

void BUSCON::DevolveControle(const QString &controle)
{
    Text1->setText(controle);
    activateWindow();
    Text1->setFocus();
    Text1->selectAll();
}

void BUSCON::CorrigeDataFinal()
{
    // A valid final date is kept; only an invalid one becomes today.
    if (!A3->date().isValid())
        A3->setDate(services().today());
}

void BUSCON::abreModal(const QString &janela)
{
    // The hourglass covers the opening of the window and ends when show returns.
    const platform::BusyPointer ampulheta;
    platform::windows().show(janela);
}

void BUSCON::VoltaContas()
{
    // Closes first; the account window is then found and focused only when it is open.
    close();
    QWidget *contas = platform::windows().find(janelas::Contas);
    if (!contas)
        return;
    // Only an account window with a child named "D1" gets activated and its operation field
    // focused.
    if (QWidget *operacao = contas->findChild<QWidget *>(QStringLiteral("D1"))) {
        contas->activateWindow();
        operacao->setFocus();
    }
}

} // namespace account_search
