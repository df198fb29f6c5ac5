/*
 * Keeps the cash book: one entry at a time is typed, saved, shown again from the grid or deleted,
 * while the grid lists the entries of one day or of the whole book with debit, credit and balance
 * totals. It also supplies the grid heading and row layout the cash-book search uses. Two modes
 * decide how a double click finds its entry: for a day, m_listados holds the entries in grid
 * order; for the whole book, rows are paged from a query and the entry is read again by its code.
 * m_mostrado and m_apagadoAqui remember the entry last saved or shown and whether this window
 * already deleted it, which steers Apaga.
 */
#include "cash/caixa.h"

#include "accounts/records/item_lista.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/row_pages.h"
#include "platform/services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/common/record_binding.h"
#include "shell/common/regravacao.h"
#include "shell/records/escola.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

namespace cash {

using accounts::Lancamento;
using platform::services;

namespace {

// Window size in twips without the command bar, whose height the constructor adds; h is the height
// of every field.
constexpr int larguraDaJanela = 11895;
constexpr int alturaDaJanela = 8325;
constexpr int h = 315;

// Text put in the totals and the value box whenever they are reset.
const QString zero = QStringLiteral("0,00");
// Permission name checked before either kind of deletion.
const QString moduloApaga = QStringLiteral("Caixa - Apaga");

} // namespace

// Eight columns and a single heading row, which also drops any rows shown; only the Histórico and
// plan widths and the plan title vary by caller, this window passing 3800 and 4100 twips. The
// column order is the one linhaDoLancamento fills.
void cabecalhoDosLancamentos(platform::Grid *grid, int larguraHistorico, const QString &tituloDoPlano, int larguraPlano)
{
    grid->setCols(8);
    grid->setRows(1);
    const QList<std::pair<QString, int>> colunas = {
        {QStringLiteral("Data"), 1000},      {QStringLiteral("Operação"), 1000},  {QStringLiteral("Nº Doc."), 1000},
        {QStringLiteral("Tipo"), 1100},      {QStringLiteral("Valor"), 1000},     {QStringLiteral("Histórico"), larguraHistorico},
        {QStringLiteral("Lançamento"), 1100}, {tituloDoPlano, larguraPlano}};
    for (int c = 0; c < int(colunas.size()); ++c) {
        grid->setTextMatrix(0, c, colunas.at(c).first);
        grid->setColWidth(c, colunas.at(c).second);
    }
}

// One grid row per entry; column 6 carries the entry's code, which Seleciona looks up in
// whole-book mode. An entry with no value shows an empty Valor cell.
QStringList linhaDoLancamento(const Lancamento &l)
{
    return {platform::screenDate(l.A1), l.A2, l.A3, l.A4, l.A5 ? l.A5->formatGrid() : QString(), l.A6, l.codigo,
            l.PLANO};
}

CAIXA::CAIXA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CAIXA"));
    setWindowTitle(QStringLiteral("Caixa"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    platform::fillBackground(this, platform::windowColour);

    // The command bar is built first because its height, topo, is added to the window's and shifts
    // every field below it.
    const int topo = constroiComandos();
    setFixedSize(platform::fromTwips(larguraDaJanela), platform::fromTwips(alturaDaJanela) + topo);
    constroiCampos(topo);
    ligaCampos();
    shell::CentraForm(this);
    carrega();
    A2->setFocus();
}

int CAIXA::constroiComandos()
{
    using C = platform::Command<CAIXA>;
    return platform::addCommands(
        this, new QMenuBar(this), this,
        {C{"Command16", "Grava", QStringLiteral("Grava"), platform::Meaning::Save, &CAIXA::Grava, &Command16},
         C{"Command23", "Pesquisa", QStringLiteral("Pesquisa"), platform::Meaning::Search,
           &CAIXA::AbreBuscaCaixa, &Command23},
         C{"Command5", "Relatorios", QStringLiteral("Relatórios"), platform::Meaning::Print,
           &CAIXA::AbreImpressaoCaixa, &Command5},
         C{"Command11", "Apaga", QStringLiteral("Apaga"), platform::Meaning::Delete, &CAIXA::Apaga, &Command11},
         C{"Command37", "ApagaTudo", QStringLiteral("Apaga tudo"), platform::Meaning::DeleteAll, &CAIXA::ApagaTudo,
           &Command37},
         C{"SSCommand8", "Volta", QStringLiteral("Volta"), platform::Meaning::Back, &CAIXA::Volta, &SSCommand8}},
        platform::ButtonRow(0, 0, 840, 855, 840, platform::ButtonRow::Text::TipOnly));
}

void CAIXA::constroiCampos(int topo)
{
    const platform::TwipsLayout at(this, topo);
    const auto editavel = [this] { return new platform::ComboBox(platform::ComboBox::Style::Editable, this); };

    A1 = at.field(new shell::DateBox(this, u' '), "A1", QStringLiteral("DATA:"), 9120, 360, 1095, h);
    Command3 = at.place(new platform::Button(QStringLiteral("< BUSCA"), this), "Command3", 10320, 360, 1095, h);

    // List style: only the two operations carrega adds can be chosen.
    A2 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, this), "A2", QStringLiteral("OPERAÇÃO:"),
                  360, 1470, 1215, h);
    A3 = at.field(new QLineEdit(this), "A3", QStringLiteral("Nº DOC.:"), 1680, 1470, 975, h);
    A4 = at.field(editavel(), "A4", QStringLiteral("TIPO:"), 2760, 1470, 1575, h);
    A5 = at.field(new shell::MoneyBox(this), "A5", QStringLiteral("VALOR:"), 4440, 1470, 1095, h);
    A5->setAlignment(Qt::AlignRight);
    A6 = at.field(editavel(), "A6", QStringLiteral("HISTÓRICO:"), 5640, 1470, 2415, h);
    Combo1 = at.field(editavel(), "Combo1", QStringLiteral("PLANO DE CONTAS:"), 8160, 1470, 3255, h);

    at.caption(QStringLiteral("MOVIMENTAÇÃO DO DIA"), 360, 1830, 3000);
    auto *dica = at.caption(QStringLiteral("PARA SELECIONAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O MESMO."), 4440,
                            1830, 7095);
    dica->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Grid1 = at.place(new platform::Grid(this), "Grid1", 360, 2070, 11175, 5055);
    Grid1->setFocusPolicy(Qt::ClickFocus);

    // Holds the code of the entry saved or selected; it stays editable, so a code typed here is
    // what Apaga deletes when it is not the shown entry's.
    NN = at.place(new QLineEdit(this), "NN", 360, 7470, 855, h);
    NN->setFrame(false);
    QPalette cinza = NN->palette();
    cinza.setColor(QPalette::Base, platform::fromBgr(0xC0C0C0));
    NN->setPalette(cinza);
    Command4 = at.place(new platform::Button(QStringLiteral("> VER TODOS"), this), "Command4", 1395, 7470, 1335, h);

    QFont negrito = font();
    negrito.setBold(true);
    // The totals are filled only by the code: read-only, out of the focus chain, bold on white.
    const auto total = [&](const char *nome, const QString &legenda, int esquerda) {
        auto *caixa = at.field(new QLineEdit(this), nome, legenda, esquerda, 7470, 1095, h);
        caixa->setReadOnly(true);
        caixa->setAlignment(Qt::AlignRight);
        caixa->setFont(negrito);
        caixa->setFocusPolicy(Qt::NoFocus);
        QPalette branco = caixa->palette();
        branco.setColor(QPalette::Base, Qt::white);
        caixa->setPalette(branco);
        return caixa;
    };
    A7 = total("A7", QStringLiteral("DÉBITOS:"), 7920);
    A8 = total("A8", QStringLiteral("CRÉDITO:"), 9120);
    A9 = total("A9", QStringLiteral("SALDO DO DIA:"), 10320);
}

void CAIXA::ligaCampos()
{
    platform::tabChain({A2, A3, A4, A5, A6, Combo1, A1, Command3, NN, Command4});
    for (platform::ComboBox *box : {A4, A6, Combo1})
        platform::onKeyPress(box, [box](int &key) { shell::CompletaCombo(box, key); });
    // Enter moves to the next field; the value box also selects its whole text on entry.
    platform::fieldEntry(this, {A1, A2, A3, A4, A6, Combo1}, platform::EnterKey::NextField);
    platform::fieldEntry(this, {A5}, platform::EnterKey::NextField, platform::Entering::SelectsAll);
    platform::onLeave(A1, [this] { A1->todayWhenInvalid(); });
    // An emptied value becomes 0,00, the same default Grava applies before it saves.
    platform::onLeave(A5, [this] {
        if (A5->text().isEmpty())
            A5->setText(zero);
    });
    connect(Command3, &QPushButton::clicked, this, &CAIXA::BuscaDia);
    connect(Command4, &QPushButton::clicked, this, &CAIXA::VerTodos);
    connect(Grid1, &platform::Grid::gridDoubleClicked, this, [this](int linha, int) { Seleciona(linha); });
}

// Runs at opening and again after each deletion, so those also reset the date to today, the
// operation to its first item and the grid to today's entries. A failure to read the school name
// is reported and the name kept as it was, empty at first.
void CAIXA::carrega()
{
    shell::replaceItems(A6, accounts::itensDaLista(accounts::arquivoHistoricos),
                        QStringLiteral("ler a lista de históricos"));
    shell::replaceItems(Combo1, accounts::itensDaLista(accounts::arquivoPlanoDeContas),
                        QStringLiteral("ler a lista de planos de contas"));
    zeraTotais();
    A1->setDate(services().today());
    const platform::ReadResult<std::optional<QString>> escola = shell::nomeDaEscola();
    if (escola.ok())
        m_nomeEscola = escola->value_or(QString());
    else
        shell::avisaFalha(QStringLiteral("ler o nome da escola"), escola.status());
    A2->clear();
    A2->addItems({accounts::lancamentoDebito, accounts::lancamentoCredito});
    A2->setCurrentIndex(0);
    shell::replaceItems(A4, accounts::itensDaLista(accounts::arquivoTiposDeOperacao),
                        QStringLiteral("ler a lista de tipos de operação"));

    cabecalhoDosLancamentos(Grid1, 3800, QStringLiteral("Plano de contas"), 4100);
    mostra(accounts::lancamentosDoDia(services().today()));
}

// Also resets the value being typed, so every relisting clears it.
void CAIXA::zeraTotais()
{
    for (QLineEdit *caixa : {static_cast<QLineEdit *>(A7), A8, A9})
        caixa->setText(zero);
    A5->setText(zero);
}

// Empties the grid and leaves whole-book mode before the read is checked, so a failure leaves an
// empty list with zero totals. m_listados grows in step with the grid: the entry at index i sits
// on grid row fixedRows + i. Redraw stays off while rows are added.
void CAIXA::mostra(const platform::ReadResult<QList<Lancamento>> &lidos)
{
    Grid1->setRows(Grid1->fixedRows());
    m_listados.clear();
    m_livroInteiro = false;
    zeraTotais();
    if (!lidos.ok()) {
        shell::avisaFalha(QStringLiteral("ler os lançamentos do caixa"), lidos.status());
        return;
    }
    Grid1->setRedraw(false);
    for (const Lancamento &l : *lidos) {
        Grid1->addItem(linhaDoLancamento(l));
        m_listados << l;
    }
    Grid1->setRedraw(true);
    // The totals are summed from the same entries just listed.
    mostraTotais(accounts::totaisDe(*lidos));
}

// On failure the totals keep the 0,00 the caller put there.
void CAIXA::mostraTotais(const platform::ReadResult<accounts::TotaisDoCaixa> &totais)
{
    if (!totais.ok()) {
        shell::avisaFalha(QStringLiteral("somar os lançamentos do caixa"), totais.status());
        return;
    }
    A7->setText(totais->debitos.format());
    A8->setText(totais->creditos.format());
    A9->setText(totais->saldo()->format());
}

void CAIXA::Grava()
{
    if (!A1->realDateForCommand())
        return;
    if (A5->text().isEmpty())
        A5->setText(zero);
    // A history left blank sends the focus to the operation, where the entry starts.
    if (!shell::RequiredFields().add(A6, QStringLiteral("Histórico"), A2).add(A2, QStringLiteral("Operação")).filled())
        return;
    const std::optional<platform::Money> valor = A5->money();
    if (!valor)
        return;

    // NOME takes the school name read by carrega; the code is not set here, and after the write it
    // is read back from l into NN.
    Lancamento l;
    l.A1 = A1->date();
    l.A2 = A2->currentText();
    l.A3 = A3->text();
    l.A4 = A4->currentText();
    l.A5 = valor;
    l.A6 = A6->currentText();
    l.PLANO = Combo1->currentText();
    l.NOME = m_nomeEscola;
    // The code is taken in the same write as the entry, so a code another computer took meanwhile
    // never leaves the entry out.
    const platform::WriteResult gravado = [&] {
        const platform::BusyPointer ampulheta;
        return accounts::lancaNoCaixa(l);
    }();
    if (!gravado.ok()) {
        shell::avisaFalha(QStringLiteral("gravar o lançamento"), gravado.status());
        return;
    }
    NN->setText(l.codigo);
    // The saved entry becomes the shown one, so an Apaga right after, with NN unchanged, deletes
    // it through apagaMostrado.
    m_mostrado = l;
    m_apagadoAqui = false;
    for (platform::ComboBox *box : {Combo1, A4, A6})
        box->setEditText(QString());
    A3->clear();
    A2->setFocus();
    const platform::BusyPointer ampulheta;
    // The list then shows today's entries, not those of the saved date: an entry dated the day
    // before is saved but not listed.
    A1->setDate(services().today());
    mostra(accounts::lancamentosDoDia(A1->date()));
}

void CAIXA::BuscaDia()
{
    // An invalid date stops here, before the grid is touched.
    if (!A1->realDateForCommand())
        return;
    mostra(accounts::lancamentosDoDia(A1->date()));
}

// The whole book can be long: the grid reads it as it shows it, the totals from the same reading.
void CAIXA::VerTodos()
{
    // Unlike mostra, the grid is fed page by page from the query rather than from m_listados,
    // which is emptied so day-mode lookups find nothing. On a failed read the grid stays empty.
    Grid1->setRows(Grid1->fixedRows());
    m_listados.clear();
    zeraTotais();
    const auto lidos = platform::RowPages::open(accounts::consultaDeTodos(), [](const platform::Row &row) {
        return linhaDoLancamento(accounts::tabelaLancamento().read(row));
    });
    if (!lidos->ok()) {
        shell::avisaFalha(QStringLiteral("ler os lançamentos do caixa"), lidos->status());
        return;
    }
    Grid1->setSource(lidos);
    m_livroInteiro = true;
    // Whole-book mode is set only after a good read, and the totals come from that same reading.
    mostraTotais(accounts::totaisDaConsulta(*lidos));
}

void CAIXA::Seleciona(int linha)
{
    // Example: with one heading row, a double click on row 3 gives index 2, the third entry
    // listed. The upper bound is the data-row count in whole-book mode and the size of m_listados
    // for a day.
    const int indice = linha - Grid1->fixedRows();
    if (indice < 0 || indice >= (m_livroInteiro ? Grid1->rows() - Grid1->fixedRows() : int(m_listados.size())))
        return;
    std::optional<Lancamento> escolhido;
    if (m_livroInteiro) {
        const std::optional<QStringList> listado =
            shell::linhaDaLista(Grid1, linha, QStringLiteral("ler os lançamentos do caixa"));
        if (!listado)
            return;
        // Whole-book rows hold only texts, so the entry is read again by the code in column 6;
        // when nothing is stored under it, nothing happens.
        const platform::ReadResult<std::optional<Lancamento>> lido = accounts::lancamentoPorCodigo(listado->value(6));
        if (!lido.ok()) {
            shell::avisaFalha(QStringLiteral("ler os lançamentos do caixa"), lido.status());
            return;
        }
        escolhido = *lido;
    } else {
        escolhido = m_listados.at(indice);
    }
    if (!escolhido)
        return;
    mostraNosCampos(*escolhido);
    services().message(QStringLiteral("Conta selecionada."));
    // The row leaves the grid and, for a day, its entry leaves m_listados at the same index,
    // keeping both aligned.
    Grid1->removeItem(linha);
    if (!m_livroInteiro)
        m_listados.removeAt(indice);
}

void CAIXA::mostraNosCampos(const Lancamento &l)
{
    A1->setDate(l.A1);
    // The operation is looked up by its text among the list's items; further down, a missing value
    // shows 0,00.
    A2->setCurrentIndex(A2->findText(l.A2));
    A3->setText(l.A3);
    A4->setEditText(l.A4);
    if (l.A5)
        A5->setMoney(*l.A5);
    else
        A5->setText(zero);
    A6->setEditText(l.A6);
    NN->setText(l.codigo);
    Combo1->setEditText(l.PLANO);
    // Makes this the entry Apaga checks NN against, not yet deleted here.
    m_mostrado = l;
    m_apagadoAqui = false;
}

void CAIXA::Apaga()
{
    if (!shell::TemPermissao(moduloApaga))
        return;
    if (services().message(QStringLiteral("Deseja realmente apagar este lançamento?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    std::optional<Lancamento> paraConferir;
    // The shown entry is recognised only while NN still holds its code.
    if (m_mostrado && m_mostrado->codigo == NN->text()) {
        // Deleted here already: whatever holds the code now is another entry, and nothing is said.
        if (!m_apagadoAqui)
            paraConferir = apagaMostrado();
    } else {
        // A code typed names no entry this window showed: the entry stored under it goes.
        const platform::ReadResult<bool> apagado = [this] {
            const platform::BusyPointer ampulheta;
            return accounts::apagaLancamento(NN->text());
        }();
        if (!apagado.ok()) {
            shell::avisaFalha(QStringLiteral("apagar o lançamento"), apagado.status());
        } else if (*apagado) {
            services().message(QStringLiteral("Exclusão realizada com sucesso."));
            m_mostrado = Lancamento{};
            // Remembers the code just deleted as if it were shown, so a second Apaga on the same
            // code takes the first branch and says nothing. When the code names no stored entry,
            // nothing is said at all.
            m_mostrado->codigo = NN->text();
            m_apagadoAqui = true;
        }
    }
    // Fields are cleared and today's list reloaded whatever the outcome; an entry returned by
    // apagaMostrado goes back into the fields only after carrega, which would otherwise overwrite
    // them.
    A3->clear();
    for (platform::ComboBox *box : {A4, A6, Combo1})
        box->setEditText(QString());
    carrega();
    if (paraConferir)
        mostraNosCampos(*paraConferir);
}

std::optional<Lancamento> CAIXA::apagaMostrado()
{
    // The delete is given the entry as it was shown, and its outcome tells whether it was written
    // off here, found already deleted, or neither.
    const platform::RewriteResult<Lancamento> r = [this] {
        const platform::BusyPointer ampulheta;
        return accounts::apagaLancamentoMostrado(*m_mostrado);
    }();
    switch (r.outcome) {
    case platform::AsLoaded::Written:
        shell::avisaGravacao(QStringLiteral("Exclusão realizada com sucesso."), r.status);
        m_apagadoAqui = true;
        return std::nullopt;
    case platform::AsLoaded::Deleted:
        // Gone as she wanted, though not by this window: told, and a second "Apaga" says nothing.
        m_apagadoAqui = true;
        break;
    default:
        break;
    }
    // When avisaNaoApagado, given the field labels, returns true, the stored entry is returned for
    // Apaga to show; otherwise nothing is.
    if (shell::avisaNaoApagado(r, accounts::tabelaLancamento(), [this](const QString &c) { return rotulo(c); },
                               QStringLiteral("apagar o lançamento")))
        return r.stored;
    return std::nullopt;
}

// Names the field a column of the entry is typed in, for the messages avisaNaoApagado builds;
// NOME, filled from the school name, is called ESCOLA and any other unmatched column LANÇAMENTO.
QString CAIXA::rotulo(const QString &coluna) const
{
    const QList<std::pair<QString, const QWidget *>> caixas = {
        {QStringLiteral("A1"), A1}, {QStringLiteral("A2"), A2}, {QStringLiteral("A3"), A3},
        {QStringLiteral("A4"), A4}, {QStringLiteral("A5"), A5}, {QStringLiteral("A6"), A6},
        {QStringLiteral("PLANO"), Combo1}};
    for (const auto &[nome, caixa] : caixas) {
        if (nome == coluna)
            return shell::rotuloDoCampo(caixa, coluna);
    }
    if (coluna == u"NOME")
        return QStringLiteral("ESCOLA");
    return QStringLiteral("LANÇAMENTO");
}

void CAIXA::ApagaTudo()
{
    if (!shell::TemPermissao(moduloApaga))
        return;
    const auto sim = [](const QString &pergunta) {
        return services().message(pergunta, {}, platform::Icon::Question, platform::Buttons::YesNo)
               == platform::Answer::Yes;
    };
    if (!sim(QStringLiteral("Deseja apagar todos os lançamentos do CAIXA?")))
        return;
    // Both answers come before anything is deleted, so the entries and, when asked, the accounts go
    // in one write: a failure half-way leaves both as they were.
    const bool contasTambem = sim(QStringLiteral("Deseja apagar todos os lançamentos do CONTAS A PAGAR E RECEBER?"));
    const platform::WriteResult apagado = [&] {
        const platform::BusyPointer ampulheta;
        return accounts::apagaOCaixa(contasTambem);
    }();
    if (!apagado.ok())
        shell::avisaFalha(contasTambem ? QStringLiteral("apagar os lançamentos do caixa e as contas")
                                       : QStringLiteral("apagar os lançamentos do caixa"),
                          apagado.status());
    else if (m_mostrado)
        m_apagadoAqui = true; // with the others: a later "Apaga" has nothing more to delete
    // The grid and the day list are reset and carrega reloads today's entries even after a failed
    // delete.
    Grid1->setRows(Grid1->fixedRows());
    m_listados.clear();
    m_livroInteiro = false;
    A3->clear();
    for (platform::ComboBox *box : {A4, A6})
        box->setEditText(QString());
    A1->setFocus();
    carrega();
}

void CAIXA::AbreBuscaCaixa()
{
    // Opens the search over this book through the window registry.
    platform::windows().show(janelas::BUSCAIXA);
}

void CAIXA::AbreImpressaoCaixa()
{
    // Opens the cash-book print window through the window registry.
    platform::windows().show(janelas::Impecx);
}

void CAIXA::Volta()
{
    close();
}

QString CAIXA::PlanoDoCaixa() const
{
    // Combo1's current text, as typed or chosen.
    return Combo1->currentText();
}

} // namespace cash
