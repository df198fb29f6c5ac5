/*
 * Runs the receipt window. It holds the number, date, payer and address, the amount and its words,
 * the reference, the cheque and the receiver, with a grid of the payer's open accounts; one of
 * them can be chosen for the receipt to settle. m_tela binds the boxes to a Recibo, including the
 * hidden school header R15 to R21, which it only reads. m_pagador copies a student's address and
 * CPF into the boxes. m_numeroDosCampos is the number the boxes already belong to, so leaving R1
 * loads only a different number, and m_numeroProposto is the number the window offered, which
 * tells emiteRecibo whether it was typed. Grava, Altera and Apaga each handle what another
 * computer did in the meantime.
 */
#include "cash/recibo.h"

#include "cash/records/recibo.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/report/selection.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/regravacao.h"
#include "shell/common/rules/amount_words.h"
#include "shell/common/rules/taxpayer.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>

namespace cash {

using platform::services;

namespace {

// Height of a one-line field, in twips.
constexpr int h = 315;

// The states offered in R8, in this order; any other may be typed.
const QStringList estados = {
    QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
    QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("EX"), QStringLiteral("GO"),
    QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"),
    QStringLiteral("PB"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
    QStringLiteral("RN"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
    QStringLiteral("SP"), QStringLiteral("TO")};

// What another computer changed in an account since this window showed it, one line per thing:
// first what the grid shows and what puts the account in this payer's list, then the rest at once.
QStringList mudancasDaConta(const accounts::Conta &antes, const accounts::Conta &agora)
{
    // Blank dates, amounts and texts all read "em branco", and texts are put in quotes so that
    // blanks inside them stay visible.
    const QString emBranco = QStringLiteral("em branco");
    const auto data = [&](const QDate &d) { return d.isValid() ? platform::screenDate(d) : emBranco; };
    const auto valor = [&](const std::optional<platform::Money> &v) { return v ? v->format() : emBranco; };
    const auto texto = [&](const QString &t) { return t.isEmpty() ? emBranco : u'"' + t + u'"'; };
    // For example, a history changed from "Mensalidade" to nothing gives: Histórico: de
    // "Mensalidade" para em branco.
    const auto linha = [](const char *campo, const QString &de, const QString &para) {
        return QStringLiteral("%1: de %2 para %3.").arg(QString::fromUtf8(campo), de, para);
    };
    QStringList mudancas;
    if (antes.D5 != agora.D5)
        mudancas << linha("Valor", valor(antes.D5), valor(agora.D5));
    if (antes.D3 != agora.D3)
        mudancas << linha("Vencimento", data(antes.D3), data(agora.D3));
    if (antes.D6 != agora.D6)
        mudancas << linha("Histórico", texto(antes.D6), texto(agora.D6));
    if (antes.D9 != agora.D9)
        mudancas << linha("Cliente", texto(antes.D9), texto(agora.D9));
    if (antes.D1 != agora.D1)
        mudancas << linha("Operação", texto(antes.D1), texto(agora.D1));
    // The new account with the five fields above put back to their old values: any difference left
    // is in some other field, and it is reported in one line that names no field.
    accounts::Conta resto = agora;
    resto.D1 = antes.D1;
    resto.D3 = antes.D3;
    resto.D5 = antes.D5;
    resto.D6 = antes.D6;
    resto.D9 = antes.D9;
    if (resto != antes)
        mudancas << (mudancas.isEmpty() ? QStringLiteral("Outros dados da conta foram alterados.")
                                        : QStringLiteral("Outros dados da conta também foram alterados."));
    return mudancas;
}

// Two fields of the school joined by two blanks, or nothing when either is missing.
QString juntos(const QString &a, const QString &b)
{
    // For example, juntos("Rua A", "12") gives "Rua A  12", and juntos("Rua A", "") gives an empty
    // string.
    return a.isEmpty() || b.isEmpty() ? QString() : a + QStringLiteral("  ") + b;
}

} // namespace

RECIBO::RECIBO(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("RECIBO"));
    setWindowTitle(QStringLiteral("Recibo"));
    setFixedSize(platform::fromTwips(9240), platform::fromTwips(7845));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *area = new QWidget(this);
    platform::fillBackground(area, platform::windowColour);
    setCentralWidget(area);

    // The widgets must exist before the commands, the links and the bindings use them; carrega
    // comes last so that the lists, the number and the header fill boxes already wired.
    constroiCampos(area);
    constroiComandos(area);
    ligaCampos();
    ligaAoRecibo();
    carrega();
}

void RECIBO::constroiCampos(QWidget *area)
{
    const platform::TwipsLayout at(area);
    // R2, R8 and R13 take free text as well as their lists.
    const auto editavel = [area] { return new platform::ComboBox(platform::ComboBox::Style::Editable, area); };

    R1 = at.field(new QLineEdit(area), "R1", QStringLiteral("NÚMERO:"), 240, 1080, 1215, h);
    R4 = at.field(new shell::DateBox(area), "R4", QStringLiteral("DATA:"), 7560, 1080, 1455, h);
    R2 = at.field(editavel(), "R2", QStringLiteral("RECEBEMOS DE:"), 240, 1680, 6135, h);
    R3 = at.field(new QLineEdit(area), "R3", QStringLiteral("CPF:"), 6480, 1680, 2535, h);
    R5 = at.field(new QLineEdit(area), "R5", QStringLiteral("ENDEREÇO:"), 240, 2280, 5055, h);
    R6 = at.field(new QLineEdit(area), "R6", QStringLiteral("BAIRRO:"), 5400, 2280, 3615, h);
    R7 = at.field(new QLineEdit(area), "R7", QStringLiteral("CIDADE:"), 240, 2880, 5055, h);
    R8 = at.field(editavel(), "R8", QStringLiteral("UF:"), 5400, 2880, 855, h);
    R9 = at.field(new shell::MoneyBox(area), "R9", QStringLiteral("A IMPORTÂNCIA DE:"), 240, 3480, 1695, h);
    // This box has no caption, so it gets an accessible name; escreveExtenso writes the amount in
    // words into it.
    R10 = at.place(new QLineEdit(area), "R10", 2040, 3480, 6975, h);
    R10->setAccessibleName(QStringLiteral("VALOR POR EXTENSO"));
    R11 = at.field(new QPlainTextEdit(area), "R11", QStringLiteral("REFERENTE:"), 240, 4080, 8775, 615);
    R12 = at.field(new QLineEdit(area), "R12", QStringLiteral("BANCO / Nº CHEQUE"), 240, 5040, 3255, h);
    R13 = at.field(editavel(), "R13", QStringLiteral("RECEBIDO POR:"), 3600, 5040, 5415, h);
    R9->setAlignment(Qt::AlignRight);
    // Tab leaves the notes box instead of typing a tab.
    R11->setTabChangesFocus(true);

    Grid1 = at.place(new platform::Grid(area), "Grid1", 240, 5520, 8775, 1800);
    Grid1->setCols(4);
    // The grid takes the focus only on a click, so the tab chain never stops on it.
    Grid1->setFocusPolicy(Qt::ClickFocus);

    // Kept out of sight: the school's header, the account chosen and the grid's period.
    const auto oculta = [area](QWidget *w, const char *nome) {
        w->setObjectName(QString::fromLatin1(nome));
        w->setParent(area);
        w->hide();
    };
    QLineEdit **cabecalho[] = {&R15, &R16, &R17, &R18, &R19, &R20, &R21};
    const char *nomes[] = {"R15", "R16", "R17", "R18", "R19", "R20", "R21"};
    // Named by what they hold, for the messages that name a field.
    const QStringList guardam{QStringLiteral("NOME DA ESCOLA"),     QStringLiteral("TELEFONE DA ESCOLA"),
                              QStringLiteral("FAX DA ESCOLA"),      QStringLiteral("ENDEREÇO DA ESCOLA"),
                              QStringLiteral("BAIRRO DA ESCOLA"),   QStringLiteral("CIDADE DA ESCOLA"),
                              QStringLiteral("CNPJ DA ESCOLA")};
    // The seven hidden header boxes, each with the name that messages about its field use.
    for (int i = 0; i < 7; ++i) {
        *cabecalho[i] = new QLineEdit(area);
        oculta(*cabecalho[i], nomes[i]);
        (*cabecalho[i])->setAccessibleName(guardam.at(i));
    }
    // nn holds the code of the chosen account; Grava and the conflict message read it.
    nn = new QLineEdit(area);
    oculta(nn, "nn");
    // A2 and A3 bound the due dates of the accounts the grid lists.
    A2 = new shell::DateBox(area);
    oculta(A2, "A2");
    A3 = new shell::DateBox(area);
    oculta(A3, "A3");
}

void RECIBO::constroiComandos(QWidget *area)
{
    using C = platform::Command<RECIBO>;
    platform::addCommands(this, menuBar(), area,
                          {C{"SSCommand1", nullptr, QStringLiteral("Grava  "), platform::Meaning::Save,
                             &RECIBO::Grava, &SSCommand1},
                           C{"SSCommand2", nullptr, QStringLiteral("Limpa   "), platform::Meaning::Clear,
                             &RECIBO::Limpa, &SSCommand2},
                           C{"SSCommand4", nullptr, QStringLiteral("Altera   "), platform::Meaning::Change,
                             &RECIBO::Altera, &SSCommand4},
                           C{"SSCommand5", nullptr, QStringLiteral("Apaga"), platform::Meaning::Delete, &RECIBO::Apaga,
                             &SSCommand5},
                           C{"SSCommand6", nullptr, QStringLiteral("Busca  "), platform::Meaning::Search,
                             &RECIBO::Busca, &SSCommand6},
                           C{"SSCommand7", nullptr, QStringLiteral("Imprime  "), platform::Meaning::Print,
                             &RECIBO::Imprime, &SSCommand7},
                           C{"SSCommand8", nullptr, QStringLiteral("Volta"), platform::Meaning::Back, &RECIBO::Volta,
                             &SSCommand8}},
                          platform::ButtonRow(240, 120, 600, 540, 660, platform::ButtonRow::Text::TipOnly));
}

void RECIBO::ligaCampos()
{
    platform::tabChain({R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13});

    using platform::EnterKey;
    // Typing in R2 completes the text from the student list.
    platform::onKeyPress(R2, [this](int &key) { shell::CompletaCombo(R2, key); });
    // R1 selects all its text on entry. R9 and the group before it move on with Enter. R11 takes
    // Enter as typed text.
    platform::fieldEntry(this, {R1}, EnterKey::NextFieldTyped, platform::Entering::SelectsAll);
    platform::fieldEntry(this, {R2, R3, R4, R5, R6, R7, R8, R10, R12, R13}, EnterKey::NextFieldTyped);
    platform::fieldEntry(this, {R9}, EnterKey::NextField);
    platform::fieldEntry(this, {R11}, EnterKey::Typed);

    // Leaving R1 loads the receipt of its number, and leaving R2 loads the payer and their
    // accounts.
    platform::onLeave(R1, [this] { CarregaRecibo(); });
    platform::onLeave(R2, [this] { BuscaPagador(); });
    platform::onLeave(R3, [this] { R3->setText(shell::FormataCPF(R3->text())); });
    platform::onLeave(R9, [this] { escreveExtenso(); });
    // Only the row matters: a click anywhere on it chooses that row's account.
    connect(Grid1, &platform::Grid::gridClicked, this, [this](int row, int) { EscolheConta(row); });
}

void RECIBO::carrega()
{
    shell::CentraForm(this);
    esvaziaGrade();
    const QStringList titulos = {QStringLiteral("Venc."), QStringLiteral("Receber"), QStringLiteral("Histórico"),
                                 QStringLiteral("Controle")};
    const int larguras[] = {1050, 1000, 5300, 900};
    Grid1->setCols(4);
    for (int c = 0; c < 4; ++c) {
        Grid1->setTextMatrix(0, c, titulos.at(c));
        Grid1->setColWidth(c, larguras[c]);
    }
    // The listed period runs from 1900 to 2900, so the grid lists the payer's open accounts with
    // any due date between those days.
    A2->setDate(QDate(1900, 1, 1));
    A3->setDate(QDate(2900, 1, 1));
    R4->setDate(services().today());
    R8->addItems(estados);
    // The states are added with none selected, so UF starts empty.
    R8->setCurrentIndex(-1);
    proximoNumero();
    shell::replaceItems(R13, registrations::ListaFuncionarios(), QStringLiteral("ler a lista de funcionários"));
    shell::replaceItems(R2, registrations::ListaAlunos(), QStringLiteral("ler a lista de alunos"));

    // With no school stored, the header boxes stay empty; a read failure is reported and the
    // header likewise stays empty.
    const platform::ReadResult<std::optional<shell::Escola>> escola = shell::escolaGravada();
    if (!escola.ok())
        shell::avisaFalha(QStringLiteral("ler os dados da escola"), escola.status());
    else if (*escola) {
        const shell::Escola &e = **escola;
        R15->setText(e.NOME);
        R16->setText(e.FONE);
        R17->setText(e.FAX);
        // Address and complement share one line, as do city and state.
        R18->setText(juntos(e.END, e.COMP));
        R19->setText(e.BAIRRO);
        R20->setText(juntos(e.CIDADE, e.UF));
        R21->setText(e.CNPJ);
    }
    R1->setFocus();
}

void RECIBO::proximoNumero()
{
    // The next number goes into R1 and becomes both the proposed number and the number the boxes
    // belong to, so leaving R1 does not look it up.
    const platform::ReadResult<QString> numero = proximoNumeroDeRecibo();
    if (!numero.ok())
        shell::avisaFalha(QStringLiteral("ler o número do próximo recibo"), numero.status());
    R1->setText(*numero);
    m_numeroProposto = *numero;
    m_numeroDosCampos = *numero;
}

void RECIBO::esvaziaGrade()
{
    // Only the heading row stays, and m_contas is emptied at the same time, so that row n - 1 of
    // the list always backs data row n of the grid.
    Grid1->setRows(1);
    m_contas.clear();
}

void RECIBO::escreveExtenso()
{
    const std::optional<platform::Money> valor = platform::Money::parse(R9->text());
    // An empty or unreadable amount gives no words; R10 is rewritten each time R9 is left.
    const QString palavras = R9->text().trimmed().isEmpty() || !valor ? QString() : shell::ValorExtenso(valor->formatPlain());
    R10->setText(QStringLiteral("( ") + palavras + QStringLiteral("'") + QStringLiteral(" )."));
}

void RECIBO::confereEscolha()
{
    // If the payer changed after an account was chosen, the choice is dropped, so a receipt for
    // one payer never settles another payer's account.
    if (R2->currentText() != m_pagadorDaEscolha)
        esqueceEscolha();
}

void RECIBO::esqueceEscolha()
{
    // nn and m_escolhida are cleared together; Grava reads nn to decide whether an account goes
    // with the receipt.
    nn->clear();
    m_escolhida.reset();
}

// Resets every box, the account choice, the payer it belonged to and what m_tela last showed, then
// proposes a new number, so Altera and Apaga then find no loaded receipt.
void RECIBO::Limpa()
{
    esvaziaGrade();
    proximoNumero();
    R2->setEditText(QString());
    R3->clear();
    R4->setDate(services().today());
    for (QLineEdit *caixa : {R5, R6, R7, R10, R12})
        caixa->clear();
    R8->setEditText(QString());
    R9->setText(QString());
    R11->clear();
    R13->setEditText(QString());
    esqueceEscolha();
    m_pagadorDaEscolha.clear();
    m_tela.forget();
    R1->setFocus();
}

void RECIBO::recebeNumero(const QString &numero)
{
    // The receipt chosen in the search is shown when R1 is left, whatever the boxes held.
    m_numeroDosCampos.clear();
    R1->setText(numero);
    // Brings the window to the front with the focus in R1, so that leaving R1 loads the chosen
    // receipt.
    show();
    raise();
    activateWindow();
    R1->setFocus();
}

void RECIBO::CarregaRecibo()
{
    // The number is normalised first, so different typings of one number compare equal with
    // m_numeroDosCampos and the stored code.
    R1->setText(numeroDoRecibo(R1->text()));
    // The boxes already belong to this number. Looking it up again would put over what was typed
    // since a receipt another computer stored meanwhile under the number proposed here, or the
    // receipt just saved under a number that took the place of a taken one.
    if (R1->text() == m_numeroDosCampos)
        return;
    const platform::ReadResult<std::optional<Recibo>> lido = reciboPorNumero(R1->text());
    if (!lido.ok()) {
        // On a failed read, m_numeroDosCampos is left unchanged, so leaving R1 again tries once
        // more.
        shell::avisaFalha(QStringLiteral("ler o recibo"), lido.status());
        return;
    }
    // The number is marked even when no receipt has it: an unused number is not looked up again,
    // and the boxes keep what was typed.
    m_numeroDosCampos = R1->text();
    if (!*lido)
        return;
    // A loaded receipt's number is no longer the proposed one, so a Grava under it counts as
    // typed.
    m_numeroProposto.clear();
    m_tela.show(**lido);
    // The receipt shown may have another payer than the one the account was chosen for.
    confereEscolha();
}

void RECIBO::BuscaPagador()
{
    const QString pagador = R2->currentText();
    // The student is found by the name in R2. If none has it, the address boxes are left alone; a
    // read failure is reported, and the grid is refreshed either way.
    const platform::ReadResult<std::optional<registrations::Aluno>> aluno = registrations::AlunoPorNome(pagador);
    if (!aluno.ok())
        shell::avisaFalha(QStringLiteral("ler o aluno"), aluno.status());
    else if (*aluno)
        m_pagador.show(**aluno);
    confereEscolha();
    mostraContasDe(pagador);
}

void RECIBO::mostraContasDe(const QString &pagador)
{
    esvaziaGrade();
    // Open receivable accounts of the payer, due between A2 and A3; on failure the grid stays
    // empty.
    const platform::ReadResult<QList<accounts::Conta>> contas = contasAReceberEmAberto(pagador, A2->date(), A3->date());
    if (!contas.ok()) {
        shell::avisaFalha(QStringLiteral("ler as contas do pagador"), contas.status());
        return;
    }
    m_contas = *contas;
    // Redrawing is held off while the rows are added, then the grid is striped.
    Grid1->setRedraw(false);
    for (const accounts::Conta &c : m_contas)
        Grid1->addItem({platform::screenDate(c.D3), c.D5 ? c.D5->formatGrid() : QString(), c.D6, c.CODIGO});
    Grid1->setRedraw(true);
    shell::ListraGrade(Grid1, platform::stripeColour);
}

void RECIBO::EscolheConta(int row)
{
    // A click on the headings chooses nothing.
    if (row < Grid1->fixedRows() || row - Grid1->fixedRows() >= m_contas.size())
        return;
    const accounts::Conta &c = m_contas.at(row - Grid1->fixedRows());
    esqueceEscolha();
    // An account without an amount clears R9 rather than keeping the previous amount.
    if (c.D5)
        R9->setMoney(*c.D5);
    else
        R9->setText(QString());
    escreveExtenso();
    // The reference is the account's history after a fixed prefix, and the focus then goes to the
    // cheque box.
    R11->setPlainText(QStringLiteral("Pagamento de : ") + c.D6);
    nn->setText(c.CODIGO);
    m_escolhida = c;
    // The payer at the moment of choosing, which confereEscolha and the conflict message later
    // compare with and name.
    m_pagadorDaEscolha = R2->currentText();
    R12->setFocus();
}

std::optional<Recibo> RECIBO::reciboNaTela()
{
    // read gives nothing when a box fails its check, such as the date.
    std::optional<Recibo> r = m_tela.read();
    // Also when a command is clicked before R1 is left: "7" and "00007" are one receipt.
    if (r)
        r->CODIGO = numeroDoRecibo(R1->text());
    return r;
}

void RECIBO::ligaAoRecibo()
{
    using Way = shell::RecordBinding<Recibo>::Way;
    // A receipt without a real day would never be found by the search of a period; the date is
    // checked before the amount. The school's header (R15 to R21) is the window's own, saved with
    // the receipt and never shown over. Only the payer and the receiver are required.
    m_tela.dateRequired(R4, &Recibo::R4, QStringLiteral("A data do recibo não é válida. Digite o dia, o mês e o ano."))
        .money(R9, &Recibo::R9)
        .list(R2, &Recibo::R2)
        .text(R3, &Recibo::R3)
        .text(R5, &Recibo::R5)
        .text(R6, &Recibo::R6)
        .text(R7, &Recibo::R7)
        .list(R8, &Recibo::R8)
        .text(R10, &Recibo::R10)
        .notes(R11, &Recibo::R11)
        .text(R12, &Recibo::R12)
        .list(R13, &Recibo::R13)
        .text(R15, &Recibo::R15, Way::ReadOnly)
        .text(R16, &Recibo::R16, Way::ReadOnly)
        .text(R17, &Recibo::R17, Way::ReadOnly)
        .text(R18, &Recibo::R18, Way::ReadOnly)
        .text(R19, &Recibo::R19, Way::ReadOnly)
        .text(R20, &Recibo::R20, Way::ReadOnly)
        .text(R21, &Recibo::R21, Way::ReadOnly)
        .required(R2, QStringLiteral("Recebemos de"))
        .required(R13, QStringLiteral("Recebido por"));
    // The payer's address and CPF from the student register.
    using registrations::Aluno;
    m_pagador.text(R5, &Aluno::C4).text(R6, &Aluno::C5).text(R7, &Aluno::C6).list(R8, &Aluno::C7).text(R3, &Aluno::C11);
}

void RECIBO::Grava()
{
    if (!m_tela.requiredFilled())
        return;
    std::optional<Recibo> recibo = reciboNaTela();
    if (!recibo)
        return;
    // The CPF is formatted even when R3 was never left.
    recibo->R3 = shell::FormataCPF(recibo->R3);
    // A receipt that settles an account says what was paid: an account is never settled as paid
    // with nothing received.
    if (!nn->text().isEmpty() && (!recibo->R9 || recibo->R9->isZero())) {
        services().message(QStringLiteral("Informe a importância recebida antes de gravar o recibo."), {},
                           platform::Icon::Warning);
        R9->setFocus();
        return;
    }
    // Proposto only when the window offered a number and the receipt still carries it: offered 12
    // and typed 15 gives Digitado.
    const registrations::OrigemDoNumero origem = !m_numeroProposto.isEmpty() && recibo->CODIGO == m_numeroProposto
                                                     ? registrations::OrigemDoNumero::Proposto
                                                     : registrations::OrigemDoNumero::Digitado;
    // The chosen account goes with the receipt only while nn holds its code.
    const std::optional<accounts::Conta> escolhida = nn->text().isEmpty() ? std::nullopt : m_escolhida;
    const ResultadoRecibo r = [&] {
        const platform::BusyPointer ampulheta;
        // Saved with today's date as this computer sees it, and with the busy pointer only for the
        // write.
        return emiteRecibo(*recibo, escolhida, services().today(), origem);
    }();
    switch (r.resultado) {
    case GravacaoRecibo::Feita: {
        // The number is this receipt's now: a second "Grava" is refused as a repeat, and leaving
        // R1 does not load over the boxes the receipt they show.
        m_numeroProposto.clear();
        // r.numero can differ from the number typed when that one was already taken.
        m_numeroDosCampos = r.numero;
        R1->setText(r.numero);
        {
            // What was stored is what a later "Altera" compares with.
            Recibo gravado = *recibo;
            gravado.CODIGO = r.numero;
            m_tela.remember(gravado);
        }
        QString sucesso = QStringLiteral("Inclusão realizada com sucesso.");
        platform::Icon icone = platform::Icon::None;
        // A taken number is only information, since the receipt was still saved; a deleted account
        // raises the icon to a warning.
        if (!r.numeroTomado.isEmpty()) {
            sucesso += QStringLiteral(" O número %1 foi usado em outro computador antes desta gravação; o recibo foi "
                                      "gravado com o número %2.")
                           .arg(r.numeroTomado, r.numero);
            icone = platform::Icon::Information;
        }
        if (r.contaApagada) {
            sucesso += QStringLiteral(" A conta %1 foi apagada em outro computador depois de escolhida neste recibo e "
                                      "não foi baixada.")
                           .arg(escolhida->CODIGO);
            icone = platform::Icon::Warning;
        }
        shell::avisaGravacao(sucesso, r.status, icone);
        break;
    }
    // The number already holds a receipt, so nothing is saved and the boxes stay as they are.
    case GravacaoRecibo::JaIncluido:
        services().message(QStringLiteral("Este recibo já foi incluido, [Verifique]."));
        break;
    case GravacaoRecibo::ContaQuitada:
        services().message(QStringLiteral("A conta escolhida já está baixada: o recibo não foi gravado. Escolha "
                                          "outra conta ou limpe o recibo."),
                           {}, platform::Icon::Warning);
        break;
    case GravacaoRecibo::ContaAlterada:
        // Nothing was saved; what changed is shown, and the choice can be made again.
        contaAlteradaEmOutro(r.contaGuardada);
        break;
    default:
        shell::avisaFalha(QStringLiteral("gravar o recibo"), r.status);
        break;
    }
}

void RECIBO::contaAlteradaEmOutro(const std::optional<accounts::Conta> &agora)
{
    // Without both versions of the account, the message lists no changes.
    const QStringList mudancas = agora && m_escolhida ? mudancasDaConta(*m_escolhida, *agora) : QStringList();
    // What was typed stays, and the choice with it, unless she asks for the list again.
    if (services().message(QStringLiteral("A conta %1 foi alterada em outro computador depois de escolhida neste "
                                          "recibo. Nada foi gravado.\n\n%2\n\nDeseja ler de novo as contas em "
                                          "aberto de %3? A conta deverá ser escolhida outra vez.")
                               .arg(nn->text(), mudancas.join(u'\n'), m_pagadorDaEscolha),
                           {}, platform::Icon::Warning, platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // Only on Yes is the choice dropped and the list reread, for the payer the account was chosen
    // for, not for whatever R2 holds now.
    esqueceEscolha();
    mostraContasDe(m_pagadorDaEscolha);
}

std::optional<Recibo> RECIBO::carregado() const
{
    const std::optional<Recibo> &mostrado = m_tela.shown();
    // The receipt last shown counts only while R1 still names it; typing another number detaches
    // it.
    if (mostrado && mostrado->CODIGO == numeroDoRecibo(R1->text()))
        return mostrado;
    return std::nullopt;
}

void RECIBO::recarrega(const QString &numero)
{
    // Clearing this makes CarregaRecibo read the number again even though R1 already holds it.
    m_numeroDosCampos.clear();
    R1->setText(numero);
    CarregaRecibo();
}

void RECIBO::Altera()
{
    if (!m_tela.requiredFilled())
        return;
    // A receipt loaded in this window is rewritten against the version it showed.
    if (const std::optional<Recibo> lido = carregado()) {
        alteraCarregado(*lido);
        return;
    }
    // A number typed over the one loaded names a receipt this window never showed: every field is
    // written, as typed.
    const std::optional<Recibo> recibo = reciboNaTela();
    if (!recibo)
        return;
    const platform::BusyPointer ampulheta;
    // The busy pointer lasts until the end of Altera.
    const ResultadoRecibo r = alteraRecibo(*recibo);
    // A number with no receipt ends here, with no message from this window.
    if (r.resultado == GravacaoRecibo::NaoEncontrado)
        return;
    if (!r.ok()) {
        shell::avisaFalha(QStringLiteral("alterar o recibo"), r.status);
        return;
    }
    services().message(QStringLiteral("Alteração realizada com sucesso."));
}

void RECIBO::alteraCarregado(const Recibo &carregado)
{
    // Nothing comes back when a box fails its check.
    std::optional<Recibo> meu = m_tela.readChanges();
    if (!meu)
        return;
    // The loaded code is kept, whatever R1 holds.
    meu->CODIGO = carregado.CODIGO;
    // The loaded version and ours go to gravaComoCarregado, together with the field labels for its
    // messages.
    const shell::Regravado<Recibo> r = shell::gravaComoCarregado(
        tabelaRecibo(), carregado, *meu,
        [](const Recibo &c, const Recibo &m) {
            const platform::BusyPointer ampulheta;
            return regravaRecibo(c, m);
        },
        m_tela.rotulos(tabelaRecibo()));
    if (r.ok()) {
        // The boxes show what was actually stored, which may include fields another computer
        // changed that were kept (r.mantidos).
        m_tela.show(*r.gravado);
        confereEscolha();
        shell::avisaRegravado(QStringLiteral("Alteração realizada com sucesso."), r.mantidos, r.status);
    } else if (shell::avisaNaoRegravado(r, QStringLiteral("alterar o recibo"))) {
        // The receipt is read again only when avisaNaoRegravado returns true.
        recarrega(carregado.CODIGO);
    }
}

void RECIBO::Apaga()
{
    // An empty payer is taken to mean no receipt has been looked up.
    if (R2->currentText().isEmpty()) {
        services().message(QStringLiteral("Realize a consulta, para depois apagar."));
        return;
    }
    if (services().message(QStringLiteral("Deseja realmente apagar este recibo?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // A number the window proposed, or one typed and never loaded, names no receipt it showed:
    // whatever another computer stored under it is not this one to delete. Nothing is said, as for
    // a number that holds no receipt.
    if (const std::optional<Recibo> lido = carregado())
        apagaCarregado(*lido);
}

void RECIBO::apagaCarregado(const Recibo &carregado)
{
    const platform::RewriteResult<Recibo> r = [&] {
        const platform::BusyPointer ampulheta;
        // The delete goes through only if the stored receipt still matches the one loaded.
        return apagaComoCarregado(carregado);
    }();
    if (r.ok()) {
        shell::avisaGravacao(QStringLiteral("Exclusão realizada com sucesso."), r.status);
        // After a delete, the window is cleared and a new number is proposed.
        Limpa();
        return;
    }
    // Deleted there: the boxes keep what she saw, as after any delete that deleted nothing here.
    if (shell::avisaNaoApagado(r, tabelaRecibo(), m_tela.rotulos(tabelaRecibo()), QStringLiteral("apagar o recibo")))
        recarrega(carregado.CODIGO);
}

void RECIBO::Busca()
{
    platform::windows().show(janelas::BUSRECI);
}

void RECIBO::Imprime()
{
    if (R2->currentText().isEmpty()) {
        services().message(QStringLiteral("Recibo não localizado."));
        return;
    }
    // Printing stops when printSetup returns false.
    if (!services().printSetup())
        return;
    Report1.dataFile = arquivoRecibos;
    // The receipt file, filtered to the code in R1, printed with the receipt template.
    Report1.selection = platform::Selection::equal(QStringLiteral("CODIGO"), R1->text());
    Report1.templateName = QStringLiteral("RECI.rpt");
    shell::avisaRelatorio(platform::runReport(Report1));
}

void RECIBO::Volta()
{
    close();
}

} // namespace cash
