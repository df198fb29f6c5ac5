/*
 * The account entry window. It records bills to pay or to receive, and lists in Grid1 the accounts
 * due today, with their sum in D11. IncluiConta checks the boxes, builds a Conta, and writes it
 * with lancaConta; an account due today is also added to the grid and the total. RelancaConta
 * copies the last account into the boxes and proposes the next control number, which it keeps in
 * m_controleProposto. CarregaConta and IncluiConta compare NN with that number to tell a relaunch
 * from a number the user typed. The small option-list buttons open the C2 window, which writes its
 * changes back into D6, D7 and D8.
 */
#include "accounts/contas.h"

#include "accounts/c2.h"
#include "accounts/records/item_lista.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/command_pictures.h"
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
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/common/record_binding.h"
#include "shell/records/escola.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace accounts {

using platform::services;

namespace {

constexpr int larguraDaJanela = 9495;
constexpr int alturaDaJanela = 7005;
// The standard height of a field, in twips.
constexpr int h = 315;

// The text an amount box shows for zero, and takes when it is left empty.
const QString zero = QStringLiteral("0,00");

} // namespace

Contas::Contas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Contas"));
    setWindowTitle(QStringLiteral("Contas"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(larguraDaJanela), platform::fromTwips(alturaDaJanela));

    // The commands and the fields must exist before ligaCampos, whose tab chain names both, and
    // before carrega fills them.
    constroiComandos();
    constroiCampos();
    ligaCampos();
    carrega();
}

void Contas::constroiComandos()
{
    platform::TwipsLayout(this).title(QStringLiteral("Contas"), "Label1", 27.75, 120, 60, 2760, 720);

    using C = platform::Command<Contas>;
    // Each command is bound to its method, and the button created is stored in the member named
    // last in its entry.
    platform::addCommands(
        this, nullptr, this,
        {C{"SSCommand3", nullptr, QStringLiteral("&Inclui"), platform::Meaning::Save, &Contas::IncluiConta,
           &SSCommand3},
         C{"SSCommand10", nullptr, QStringLiteral("&Limpa"), platform::Meaning::Clear, &Contas::Limpa,
           &SSCommand10},
         C{"SSCommand6", nullptr, QStringLiteral("&Relança"), platform::Meaning::Repeat, &Contas::RelancaConta,
           &SSCommand6},
         C{"SSCommand4", nullptr, QStringLiteral("&Busca"), platform::Meaning::Search,
           &Contas::AbreBuscaContas, &SSCommand4},
         C{"SSCommand7", nullptr, QStringLiteral("I&mprime"), platform::Meaning::Print,
           &Contas::AbreImpressaoContas, &SSCommand7},
         C{"SSCommand5", nullptr, QStringLiteral("&Volta"), platform::Meaning::Back, &Contas::Volta, &SSCommand5}},
        platform::ButtonRow(4575, 60, 795, 720, 810));
}

void Contas::constroiCampos()
{
    const platform::TwipsLayout at(this);
    auto *entrada = at.place(new QFrame(this), "Frame1", 120, 840, 9255, 2280);
    entrada->setFrameShape(QFrame::Box);
    auto *vencimentos = at.place(new QFrame(this), "Frame2", 120, 3240, 9255, 3645);
    vencimentos->setFrameShape(QFrame::Box);

    const auto editavel = [this] { return new platform::ComboBox(platform::ComboBox::Style::Editable, this); };
    // Builds the small option-list button placed beside a combo. It takes no focus, so Tab passes
    // over it.
    const auto mao = [this, &at](const char *nome, int esquerda, int topo) {
        auto *botao = at.place(new platform::PictureButton(QString(), this), nome, esquerda, topo, 360, h);
        platform::showMeaning(botao, platform::Meaning::OptionList, platform::smallPictureSize);
        botao->setFocusPolicy(Qt::NoFocus);
        return botao;
    };

    D1 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, this), "D1", QStringLiteral("OPERAÇÃO:"),
                  240, 1200, 1455, h);
    D2 = at.field(new shell::DateBox(this, u' '), "D2", QStringLiteral("DATA EMISSÃO:"), 1800, 1200, 1455, h);
    D3 = at.field(new shell::DateBox(this, u' '), "D3", QStringLiteral("DATA VENC.:"), 3360, 1200, 1215, h);
    Command3 = at.place(new platform::PictureButton(QString(), this), "Command3", 4590, 1200, 360, h);
    platform::showMeaning(Command3, platform::Meaning::Calendar, platform::smallPictureSize);
    Command3->setFocusPolicy(Qt::NoFocus);
    D4 = at.field(new QLineEdit(this), "D4", QStringLiteral("Nº DOC.:"), 5040, 1200, 2055, h);
    D5 = at.field(new shell::MoneyBox(this), "D5", QStringLiteral("VALOR:"), 7200, 1200, 2055, h);
    D5->setAlignment(Qt::AlignRight);

    D7 = at.field(editavel(), "D7", QStringLiteral("TIPO:"), 240, 1920, 2400, h);
    Command1 = mao("Command1", 2655, 1920);
    D6 = at.field(editavel(), "D6", QStringLiteral("HISTÓRICO:"), 3120, 1920, 5655, h);
    Command4 = mao("Command4", 8790, 1920);

    D8 = at.field(editavel(), "D8", QStringLiteral("PLANO DE CONTAS:"), 240, 2640, 2400, h);
    Command2 = mao("Command2", 2655, 2640);
    D9 = at.field(editavel(), "D9", QStringLiteral("CLIENTE / ALUNO:"), 3120, 2640, 3975, h);
    D10 = at.field(new QLineEdit(this), "D10", QStringLiteral("TELEFONE:"), 7200, 2640, 2055, h);

    at.caption(QStringLiteral("CONTAS COM VENCIMENTO NA DATA DE HOJE"), 240, 3360, 5000);
    Grid1 = at.place(new platform::Grid(this), "Grid1", 240, 3600, 9015, 2760);
    Grid1->setCols(8);
    // Wider together than the grid: the last columns are reached by scrolling sideways, and a long
    // history or name still shows whole.
    const QList<std::pair<QString, int>> colunas = {
        {QStringLiteral("Venc."), 1000},    {QStringLiteral("NºDoc."), 1000},    {QStringLiteral("Valor"), 1000},
        {QStringLiteral("Tipo"), 1800},     {QStringLiteral("Histórico"), 2300}, {QStringLiteral("Cliente"), 2800},
        {QStringLiteral("Plano"), 2000},    {QStringLiteral("Controle"), 1000}};
    for (int c = 0; c < int(colunas.size()); ++c) {
        Grid1->setTextMatrix(0, c, colunas.at(c).first);
        Grid1->setColWidth(c, colunas.at(c).second);
    }
    // With click focus only, the grid stays out of the Tab sequence.
    Grid1->setFocusPolicy(Qt::ClickFocus);

    NN = at.place(new QLineEdit(this), "NN", 240, 6480, 1095, h);
    NN->setFrame(false);
    QPalette cinza = NN->palette();
    cinza.setColor(QPalette::Base, platform::fromBgr(0xC0C0C0));
    NN->setPalette(cinza);
    // NOME holds the school's name, read in carrega. IncluiConta stores it with every account, and
    // NomeEscolaContas returns it.
    NOME = at.place(new QLabel(this), "NOME", 1440, 6480, 5400, h);
    at.caption(QStringLiteral("TOTAL:"), 6960, 6520, 600);
    D11 = at.place(new shell::MoneyBox(this), "D11", 7680, 6480, 1575, h);
    D11->setAlignment(Qt::AlignRight);
}

void Contas::ligaCampos()
{
    // D7 comes before D6 here, so Tab goes from the amount to the type and then to the history. NN
    // and D11 come last.
    platform::tabChain({D1, D2, D3, D4, D5, D7, D6, D8, D9, D10, SSCommand3, SSCommand10, SSCommand6, SSCommand4,
                        SSCommand7, SSCommand5, NN, D11});

    using platform::EnterKey;
    // Enter sends a Tab and stays a key of the box; the amount boxes swallow it.
    platform::onKeyPress(D1, [this](int &key) {
        // Enter in the operation box (key code 13) refreshes the grid for the selected operation.
        if (key == 13)
            VencimentosDoDia();
    });
    platform::fieldEntry(this, {D1}, EnterKey::Typed);
    // Typing in these combos completes the text from their lists.
    for (platform::ComboBox *box : {D7, D6, D8})
        platform::onKeyPress(box, [box](int &key) { shell::CompletaCombo(box, key); });
    platform::fieldEntry(this, {D2, D3, D4, D7, D6, D8, D9, D10}, EnterKey::NextFieldTyped);
    platform::fieldEntry(this, {D5}, EnterKey::NextField, platform::Entering::SelectsAll);
    platform::onKeyPress(NN, [this](int &key) {
        // Enter in NN moves the focus on; leaving NN then loads the account through onLeave.
        if (key == 13)
            platform::postTab(this);
    });
    platform::onKeyPress(D11, [this](int &key) {
        if (key != 13)
            return;
        platform::postTab(this);
        // Setting the key to zero consumes the Enter, so D11 does not handle it itself.
        key = 0;
    });

    platform::onLeave(D2, [this] { D2->todayWhenInvalid(); });
    platform::onLeave(D3, [this] { D3->todayWhenInvalid(); });
    for (shell::MoneyBox *box : {D5, D11}) {
        platform::onLeave(box, [box] {
            if (box->text().isEmpty())
                box->setText(zero);
        });
    }
    // Leaving NN is the only way a typed control number gets loaded.
    platform::onLeave(NN, [this] { CarregaConta(); });

    connect(Command3, &QAbstractButton::clicked, this, &Contas::Calendario);
    // The three buttons open the same window; only the title they write selects which list, and
    // which of D7, D6 or D8, is edited.
    connect(Command1, &QAbstractButton::clicked, this, [this] { AbreCadastroOpcao(tituloDosTipos); });
    connect(Command4, &QAbstractButton::clicked, this, [this] { AbreCadastroOpcao(tituloDosHistoricos); });
    connect(Command2, &QAbstractButton::clicked, this, [this] { AbreCadastroOpcao(tituloDosPlanos); });
}

// Loading stops at the first read that fails, told once; what was filled stays.
void Contas::carrega()
{
    shell::CentraForm(this);
    const auto falhou = [](const QString &oQue, const platform::DataStatus &status) {
        if (status.ok())
            return false;
        shell::avisaFalha(oQue, status);
        return true;
    };
    const platform::ReadResult<QStringList> alunos = registrations::ListaAlunos();
    // A failed read leaves the client combo empty. The defaults below are still set before the
    // failure is reported.
    shell::replaceItems(D9, alunos.ok() ? *alunos : QStringList());
    D1->addItems({operacaoPagar, operacaoReceber});
    D1->setCurrentIndex(0);
    D3->setDate(services().today());
    D5->setText(zero);
    D11->setText(zero);
    D2->setDate(services().today());
    // Stopping here leaves the school name and the three option lists empty.
    if (falhou(QStringLiteral("ler a lista de alunos"), alunos.status()))
        return;
    const platform::ReadResult<std::optional<QString>> escola = shell::nomeDaEscola();
    if (falhou(QStringLiteral("ler o nome da escola"), escola.status()))
        return;
    // A school with no name stored shows an empty label.
    NOME->setText(escola->value_or(QString()));
    const QList<std::pair<platform::ComboBox *, QString>> listas = {
        {D6, arquivoHistoricos}, {D7, arquivoTiposDeOperacao}, {D8, arquivoPlanoDeContas}};
    for (const auto &[box, arquivo] : listas) {
        const platform::ReadResult<QStringList> itens = itensDaLista(arquivo);
        if (falhou(QStringLiteral("ler a lista de opções (%1)").arg(arquivo), itens.status()))
            return;
        shell::replaceItems(box, *itens);
    }
}

QString Contas::NomeEscolaContas() const
{
    return NOME->text();
}

void Contas::Limpa()
{
    // Clearing the proposed number means a number typed after clearing is loaded, not treated as a
    // relaunch.
    m_controleProposto.clear();
    NN->clear();
    D2->setDate(services().today());
    D3->setDate(services().today());
    D4->clear();
    D5->setText(zero);
    D11->setText(zero);
    for (platform::ComboBox *box : {D6, D7, D8, D9})
        box->setEditText(QString());
    D10->clear();
    D1->setFocus();
}

void Contas::mostra(const Conta &c)
{
    // An operation not in D1's list gives index -1, which leaves D1 with nothing selected.
    D1->setCurrentIndex(D1->findText(c.D1));
    D2->setDate(c.D2);
    D3->setDate(c.D3);
    D4->setText(c.D4);
    // An account with no amount shows an empty box, not "0,00".
    D5->setText(c.D5 ? c.D5->formatPlain() : QString());
    D6->setEditText(c.D6);
    D7->setEditText(c.D7);
    D8->setEditText(c.D8);
    D9->setEditText(c.D9);
    D10->setText(c.D10);
}

void Contas::CarregaConta()
{
    // NN is first rewritten in the form numeroDoControle gives, and that form is what gets
    // compared and read.
    NN->setText(numeroDoControle(NN->text()));
    // The number proposed by RelancaConta is not read back, so the copied account stays in the
    // boxes until it is included.
    if (NN->text().isEmpty() || NN->text() == m_controleProposto)
        return;
    const platform::ReadResult<std::optional<Conta>> lida = [this] {
        const platform::BusyPointer ampulheta;
        return contaPorCodigo(NN->text());
    }();
    if (!lida.ok()) {
        shell::avisaFalha(QStringLiteral("ler a conta"), lida.status());
        return;
    }
    // An unknown number ends silently, and the boxes keep what they held.
    if (!*lida)
        return;
    // A loaded account replaces the relaunch, so a later inclusion uses the number typed in NN.
    m_controleProposto.clear();
    NN->setText((*lida)->CODIGO);
    mostra(**lida);
}

void Contas::IncluiConta()
{
    // The due date is checked before the issue date. Either one failing stops the inclusion before
    // anything else is checked.
    if (!D3->realDateForCommand() || !D2->realDateForCommand())
        return;
    if (!shell::RequiredFields().add(D1, QStringLiteral("Operação")).add(D6, QStringLiteral("Histórico")).filled())
        return;
    // An amount that is none is refused and told here, never stored as zero.
    const std::optional<platform::Money> valor = D5->money();
    if (!valor)
        return;

    Conta conta;
    conta.D1 = D1->currentText();
    conta.D2 = D2->date();
    conta.D3 = D3->date();
    conta.D4 = D4->text();
    conta.D5 = valor;
    // The amount as typed is kept for the grid row, which shows the box's text rather than
    // formatGrid's.
    const QString valorDaCaixa = D5->text();
    conta.D6 = D6->currentText();
    conta.D7 = D7->currentText();
    conta.D8 = D8->currentText();
    conta.D9 = D9->currentText();
    conta.D10 = D10->text();
    conta.NOME = NOME->text();
    conta.BX = contaAberta;

    const QString mostrado = numeroDoControle(NN->text());
    const ResultadoConta gravada = [&] {
        const platform::BusyPointer ampulheta;
        // A relaunch passes an empty code and lets lancaConta pick the number. Any other number in
        // NN is passed as it stands.
        return lancaConta(conta, mostrado == m_controleProposto ? QString() : mostrado);
    }();
    switch (gravada.resultado) {
    case GravacaoConta::Feita:
        break;
    case GravacaoConta::JaIncluida:
        services().message(QStringLiteral("Este lançamento já foi incluido, [Verifique]."));
        return;
    default:
        shell::avisaFalha(QStringLiteral("incluir a conta"), gravada.status);
        return;
    }
    NN->setText(gravada.codigo);
    conta.CODIGO = gravada.codigo;
    // Only an account due today belongs in the grid and the total. Example: a due date of tomorrow
    // is saved, but not listed.
    if (conta.D3 == services().today()) {
        listaVencimento(conta, valorDaCaixa);
        somaAoTotal(conta.D5);
    }
    shell::avisaGravacao(QStringLiteral("Inclusão realizada com sucesso."), gravada.status);
    // Clearing the form for the next entry also empties the NN just filled with the new code.
    Limpa();
}

namespace {

// The index of the "Valor" column in the grid.
constexpr int colunaDoValor = 2;

// An account's row in the list of today's accounts, column by column.
QStringList celulasDoVencimento(const Conta &c)
{
    return {platform::screenDate(c.D3), c.D4, c.D5 ? c.D5->formatGrid() : QString(), c.D7, c.D6, c.D9, c.D8,
            c.CODIGO};
}

} // namespace

void Contas::listaVencimento(const Conta &c, const QString &valorDaCaixa)
{
    QStringList celulas = celulasDoVencimento(c);
    // Replaces the formatted amount with the box text saved in IncluiConta.
    celulas[colunaDoValor] = valorDaCaixa;
    Grid1->addItem(celulas);
}

void Contas::somaAoTotal(const std::optional<platform::Money> &valor)
{
    // A total that cannot be read counts as zero. Example: "10,00" plus an amount of 5,00 shows
    // 15,00.
    const platform::Money atual = platform::Money::parse(D11->text()).value_or(platform::Money());
    if (!valor)
        return;
    // When the sum gives no value, D11 keeps its previous total.
    if (const std::optional<platform::Money> soma = atual.plus(*valor))
        D11->setMoney(*soma);
}

void Contas::VencimentosDoDia()
{
    const platform::BusyPointer ampulheta;
    // The Tab is posted first, so the Enter that triggered this refresh still moves the focus off
    // D1.
    platform::postTab(this);
    D11->setText(zero);
    // The grid is cut back to its header rows, so a failed read below leaves it empty and the
    // total at zero.
    Grid1->setRows(Grid1->fixedRows());
    // Only accounts of the operation selected in D1, due today, are listed.
    const platform::ReadResult<QList<Conta>> contas = contasQueVencemEm(D1->currentText(), services().today());
    if (!contas.ok()) {
        shell::avisaFalha(QStringLiteral("ler as contas que vencem hoje"), contas.status());
        return;
    }
    // The rows made at once, then filled: a large school has hundreds of accounts due on a day.
    Grid1->setRedraw(false);
    Grid1->setRows(Grid1->fixedRows() + int(contas->size()));
    platform::Money total;
    int linha = Grid1->fixedRows();
    for (const Conta &c : *contas) {
        const QStringList celulas = celulasDoVencimento(c);
        for (int coluna = 0; coluna < celulas.size(); ++coluna)
            Grid1->setTextMatrix(linha, coluna, celulas.at(coluna));
        ++linha;
        // Accounts with no amount add nothing, and a sum with no value keeps the total reached so
        // far.
        if (c.D5)
            total = total.plus(*c.D5).value_or(total);
    }
    Grid1->setRedraw(true);
    D11->setMoney(total);
}

void Contas::RelancaConta()
{
    const platform::BusyPointer ampulheta;
    // A file held by another computer is asked again; what was already copied stays.
    const auto falhou = [](const platform::DataStatus &status) {
        if (status.ok())
            return false;
        if (status.error == platform::DataError::Locked)
            services().message(QStringLiteral("Favor repetir a operação."));
        else
            shell::avisaFalha(QStringLiteral("relançar a conta"), status);
        return true;
    };
    // When there is no last account, the boxes keep their contents, but a new number is still
    // proposed.
    const platform::ReadResult<std::optional<Conta>> ultima = ultimaConta();
    if (falhou(ultima.status()))
        return;
    if (*ultima) {
        NN->setText((*ultima)->CODIGO);
        mostra(**ultima);
    }
    const platform::ReadResult<QString> proximo = proximoCodigoConta();
    if (falhou(proximo.status()))
        return;
    NN->setText(*proximo);
    // Storing the proposal stops CarregaConta from reloading over the copy, and tells IncluiConta
    // to pass an empty code.
    m_controleProposto = *proximo;
    services().message(QStringLiteral("Conta relançada, digite o novo vencimento e inclua."));
    D3->setFocus();
}

void Contas::Calendario()
{
    QDate escolhida = D3->date();
    // When GetDate returns false, D3 keeps its date and the focus is not moved.
    if (!shell::Cale::GetDate(escolhida, QStringLiteral("Calendário"), D3))
        return;
    D3->setDate(escolhida);
    D3->setFocus();
}

void Contas::AbreCadastroOpcao(const QString &titulo)
{
    const platform::BusyPointer ampulheta;
    // A window that cannot be loaded ends the command silently.
    auto *cadastro = platform::windows().load<C2>(janelas::C2);
    if (!cadastro)
        return;
    // The title has to be set before the window is shown, because showing it activates it, and its
    // list is read from the file the title names.
    cadastro->TT->setText(titulo);
    platform::windows().show(janelas::C2);
}

void Contas::AbreBuscaContas()
{
    const platform::BusyPointer ampulheta;
    platform::windows().show(janelas::BUSCON);
}

void Contas::AbreImpressaoContas()
{
    const platform::BusyPointer ampulheta;
    platform::windows().show(janelas::Impecon);
}

void Contas::Volta()
{
    close();
}

} // namespace accounts
