/*
 * A dialog that loads one account by its number, lets the user change it, settle it with interest
 * and an optional cash entry, or delete it, and prints a receipt once it is settled. Construction
 * builds the boxes, wires their keys and leave handlers, binds them to the account's columns
 * through two record bindings, and then fills the option lists. m_tela shows and reads the
 * account's own columns; m_baixa reads only the settlement columns, and only when Confirma
 * settles. m_mostrada holds the account as last loaded or written, and each write passes it along
 * so that changes made elsewhere since then are caught; m_baixada stops a second settlement from
 * this window.
 */
#include "accounts/bxx.h"

#include "accounts/comprovante.h"
#include "accounts/records/item_lista.h"
#include "accounts/records/juros.h"
#include "accounts/records/lancamento.h"
#include "platform/desktop/printing.h"
#include "platform/desktop/window_registry.h"
#include "platform/printer_text.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/common/record_binding.h"
#include "shell/common/regravacao.h"
#include "shell/records/escola.h"

#include <QDir>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace accounts {

using platform::services;

namespace {

// Window size in twips, turned into pixels by fromTwips when the constructor fixes the size.
constexpr int larguraDaJanela = 9495;
constexpr int alturaDaJanela = 6000;
// Height in twips given to every single-line field box below.
constexpr int h = 315;

// The text the amount and interest boxes start with, and the text G2 and G3 fall back to when they
// are left empty.
const QString zero = QStringLiteral("0,00");

// An amount box of this window, shown as "#,##0.00" while it has not the focus.
platform::MaskedEdit *caixaDeValor(QWidget *parent)
{
    auto *caixa = new platform::MaskedEdit(parent);
    caixa->setFormat(QStringLiteral("#,##0.00"));
    caixa->setAlignment(Qt::AlignRight);
    return caixa;
}

// A number of a box refused for a save: the user told why, quoting what the box holds, and the
// focus back in the box.
void recusa(QWidget *caixa, const QString &mensagem)
{
    services().message(mensagem, {}, platform::Icon::Warning);
    caixa->setFocus();
}

// The interest per day, in percent with four decimals, read as strictly as an amount.
std::optional<JurosPorDia> jurosDaCaixa(platform::MaskedEdit *caixa, bool &ok)
{
    // An empty box is no rate, and ok stays as the caller set it, so the save goes on with no
    // interest stored. Only text that fails to parse clears ok; "0,33333", for example, is refused
    // as TooManyDecimals.
    const QString texto = caixa->text();
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    platform::AmountProblem problema = platform::AmountProblem::None;
    const std::optional<JurosPorDia> taxa = JurosPorDia::parseTyped(texto, &problema);
    if (taxa)
        return taxa;
    ok = false;
    switch (problema) {
    case platform::AmountProblem::TooManyDecimals:
        recusa(caixa, QStringLiteral("Os juros por dia \"%1\" têm mais de quatro casas decimais. Digite a taxa "
                                     "com até quatro algarismos depois da vírgula (por exemplo, 0,3333).")
                          .arg(texto));
        break;
    case platform::AmountProblem::TooLarge:
        recusa(caixa, QStringLiteral("Os juros por dia \"%1\" passam do maior valor aceito, %2.")
                          .arg(texto, JurosPorDia::fromUnits(JurosPorDia::largest).format()));
        break;
    // Every other problem gets the message shared by all amount boxes.
    default:
        recusa(caixa, shell::MensagemDeValorInvalido(texto, problema));
    }
    return std::nullopt;
}

// The days late: a whole number; none for an empty box.
std::optional<qint64> diasDaCaixa(QLineEdit *caixa, bool &ok)
{
    // Same contract as jurosDaCaixa: empty gives none with ok untouched, and unparseable text
    // gives none with ok cleared and the user told.
    const QString texto = caixa->text();
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<qint64> dias = diasDeAtraso(texto);
    if (!dias) {
        ok = false;
        recusa(caixa, QStringLiteral("O texto \"%1\" não é um número de dias de atraso. Digite só os algarismos, "
                                     "com o sinal de menos antes do vencimento (por exemplo, 12 ou -3).")
                          .arg(texto));
    }
    return dias;
}

} // namespace

// The order matters: ligaCampos and ligaAConta use the widgets built by constroiCampos, and
// carrega writes into boxes that must already be bound.
bxx::bxx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("bxx"));
    setWindowTitle(QStringLiteral("Contas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(larguraDaJanela), platform::fromTwips(alturaDaJanela));
    platform::fillBackground(this, platform::windowColour);

    constroiCampos();
    ligaCampos();
    ligaAConta();
    carrega();
}

void bxx::constroiCampos()
{
    const platform::TwipsLayout at(this);
    at.title(QStringLiteral("Baixa"), "Label1", 27.75, 120, 60, 2760, 720);

    // The number reads as a label under the title.
    NN = at.place(new QLineEdit(this), "NN", 240, 780, 1500, 285);
    // With no frame, the window's background and blue text, the number looks like a label, yet it
    // stays in the tab chain and still loads the account when it gets the focus.
    NN->setFrame(false);
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSizeF(8.25);
    NN->setFont(pequena);
    QPalette azul = NN->palette();
    azul.setColor(QPalette::Base, platform::windowColour);
    azul.setColor(QPalette::Text, Qt::blue);
    NN->setPalette(azul);

    using C = platform::Command<bxx>;
    // Builds the four commands as one button row, connects each to its slot and stores each button
    // in the member named last in its entry.
    platform::addCommands(this, nullptr, this,
                          {C{"SSCommand4", nullptr, QStringLiteral("&Confirma"), platform::Meaning::Settle,
                             &bxx::Confirma, &SSCommand4},
                           C{"SSCommand1", nullptr, QStringLiteral("&Altera"), platform::Meaning::Change, &bxx::Altera,
                             &SSCommand1},
                           C{"SSCommand3", nullptr, QStringLiteral("A&paga"), platform::Meaning::Delete, &bxx::Apaga,
                             &SSCommand3},
                           C{"SSCommand5", nullptr, QStringLiteral("&Volta"), platform::Meaning::Back, &bxx::Volta,
                             &SSCommand5}},
                          platform::ButtonRow(5640, 60, 795, 720, 810));

    auto *conta = at.place(new QFrame(this), "Frame1", 120, 1200, 9255, 3195);
    conta->setFrameShape(QFrame::Box);
    auto *juros = at.place(new QFrame(this), "Frame2", 120, 4500, 9255, 840);
    juros->setFrameShape(QFrame::Box);

    // Each call makes a new editable combo box, so every list field gets its own.
    const auto editavel = [this] { return new platform::ComboBox(platform::ComboBox::Style::Editable, this); };
    D1 = at.field(editavel(), "D1", QStringLiteral("OPERAÇÃO:"), 240, 1560, 1695, h);
    D2 = at.field(new shell::DateBox(this, u' '), "D2", QStringLiteral("DATA EMISSÃO:"), 2040, 1560, 1695, h);
    D4 = at.field(new QLineEdit(this), "D4", QStringLiteral("Nº DOC.:"), 3840, 1560, 1695, h);
    D3 = at.field(new shell::DateBox(this, u' '), "D3", QStringLiteral("DATA VENC.:"), 5640, 1560, 1695, h);
    PG = at.field(new shell::DateBox(this, u' '), "PG", QStringLiteral("DT.OPERAÇÃO:"), 7440, 1560, 1695, h);
    D7 = at.field(editavel(), "D7", QStringLiteral("TIPO:"), 240, 2160, 6495, h);
    D5 = at.field(caixaDeValor(this), "D5", QStringLiteral("VALOR:"), 6840, 2160, 2295, h);
    D6 = at.field(editavel(), "D6", QStringLiteral("HISTÓRICO:"), 240, 2760, 6495, h);
    VP = at.field(caixaDeValor(this), "VP", QStringLiteral("VLR. OPERAÇÃO:"), 6840, 2760, 2295, h);
    D8 = at.field(editavel(), "D8", QStringLiteral("PLANO DE CONTA:"), 240, 3360, 6495, h);
    DVP = at.field(new QLineEdit(this), "DVP", QStringLiteral("Nº DOC:"), 6840, 3360, 2295, h);
    D9 = at.field(new QLineEdit(this), "D9", QStringLiteral("CLIENTE:"), 240, 3960, 8895, h);

    // The interest boxes are bound only in m_baixa, so loading an account never fills them; G1 is
    // computed in CarregaBaixa instead.
    G1 = at.field(new QLineEdit(this), "G1", QStringLiteral("DIAS ATRASO"), 240, 4860, 1200, h);
    G2 = at.field(caixaDeValor(this), "G2", QStringLiteral("JUROS P/ DIA"), 1560, 4860, 1200, h);
    at.place(new QLabel(QStringLiteral("%"), this), "Label2", 2800, 4900, 240, 240);
    G3 = at.field(caixaDeValor(this), "G3", QStringLiteral("VALOR JUROS"), 3240, 4860, 1800, h);

    // Disabled by carrega and enabled only after Confirma has written a settlement.
    Command1 = at.place(new platform::PictureButton(QStringLiteral(">Imprimir Recibo"), this), "Command1", 7200,
                        5460, 2175, 420);
}

void bxx::ligaCampos()
{
    // NN comes after the commands, so tabbing on from Volta lands on the number and loads the
    // account again.
    platform::tabChain({D1, D2, D4, D3, PG, D7, D5, D6, VP, D8, DVP, D9, G1, G2, G3, SSCommand4, SSCommand1,
                        SSCommand3, SSCommand5, NN, Command1});

    using platform::EnterKey;
    // The operation and the days late take no colour; Enter moves on and stays their key.
    for (QWidget *campo : {static_cast<QWidget *>(D1), static_cast<QWidget *>(G1)}) {
        platform::onKeyPress(campo, [this](int &key) {
            if (key == 13)
                platform::postTab(this);
        });
    }
    platform::fieldEntry(this, {D2, D3, PG, D4, D6, D7, D8, D9, DVP}, EnterKey::NextFieldTyped);
    // The amount boxes also select their whole text on entry, so typing replaces the amount.
    platform::fieldEntry(this, {D5, VP}, EnterKey::NextFieldTyped, platform::Entering::SelectsAll);
    // The amount boxes take the keys and refuse on leaving what is no amount, as every amount box does.
    for (platform::MaskedEdit *caixa : {D5, VP}) {
        shell::FiltraTeclasDeValor(caixa);
        shell::ConfereValor(caixa);
    }
    // The interest boxes take only what an amount is made of.
    for (platform::MaskedEdit *caixa : {G2, G3}) {
        // G2 and G3 filter each key against the box's current text; G3 is also checked on leaving
        // (ConfereValor below), while G2 is handled when CalculaJuros runs as it is left.
        platform::onKeyPress(caixa, [caixa](int &key) { shell::FiltraValor(caixa->text(), key); });
    }
    platform::fieldEntry(this, {G2}, EnterKey::NextField, platform::Entering::SelectsAll);
    platform::fieldEntry(this, {G3}, EnterKey::NextField);
    shell::ConfereValor(G3);

    // A date box left holding no valid date shows today's date instead.
    for (shell::DateBox *caixa : {D2, D3, PG})
        platform::onLeave(caixa, [caixa] { caixa->todayWhenInvalid(); });
    // Leaving the rate box recomputes the interest and the amount to pay from the days, the rate
    // and the value.
    platform::onLeave(G2, [this] { CalculaJuros(); });
    platform::onLeave(G3, [this] {
        if (G3->text().isEmpty())
            G3->setText(zero);
    });
    // Entering the number box reloads the account named there, so a number typed over the shown
    // one is loaded on the next visit.
    platform::onEnter(NN, [this] { CarregaBaixa(); });
    // Coming to the window puts the focus on the number, which loads the account; answering one of
    // its message boxes is no coming to it.
    platform::onActivation(this, [this] {
        if (NN->hasFocus())
            CarregaBaixa();
        else
            NN->setFocus();
    });
    // The receipt prints what the boxes show at the time of the click.
    connect(Command1, &QAbstractButton::clicked, this, &bxx::ImprimeComprovante);
}

// Items are read from three option files in turn; the first read that fails is reported and the
// remaining lists are left unfilled. The four amount boxes then start at "0,00".
void bxx::carrega()
{
    shell::CentraForm(this);
    Command1->setEnabled(false);
    // The payment date starts as today; it is not taken from the loaded account.
    PG->setDate(services().today());
    const QList<std::pair<platform::ComboBox *, QString>> listas = {
        {D8, arquivoPlanoDeContas}, {D6, arquivoHistoricos}, {D7, arquivoTiposDeOperacao}};
    for (const auto &[box, arquivo] : listas) {
        const platform::ReadResult<QStringList> itens = itensDaLista(arquivo);
        if (!itens.ok()) {
            shell::avisaFalha(QStringLiteral("ler a lista de opções (%1)").arg(arquivo), itens.status());
            break;
        }
        shell::replaceItems(box, *itens);
    }
    for (platform::MaskedEdit *caixa : {G3, G2, VP, D5})
        caixa->setText(zero);
}

// Puts the code in NN and shows the window modal to the whole application. The activation handler
// then loads it, either directly or by moving the focus to NN, whose enter handler loads it.
void bxx::mostraConta(const QString &controle)
{
    NN->setText(controle);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

// A failed read is reported and leaves the screen and m_mostrada as they were; a number that names
// no account returns silently. A loaded account becomes m_mostrada, the base every later write is
// checked against. Days late count from the due date to today: due on the 10th and read on the
// 13th gives 3; a due date still ahead gives a negative number.
void bxx::CarregaBaixa()
{
    const platform::ReadResult<std::optional<Conta>> lida = contaPorCodigo(NN->text());
    if (!lida.ok()) {
        shell::avisaFalha(QStringLiteral("ler a conta"), lida.status());
        return;
    }
    if (!*lida)
        return;
    const Conta &c = **lida;
    m_mostrada = c;
    m_tela.show(c);
    if (c.D3.isValid()) {
        G1->setText(QString::number(c.D3.daysTo(services().today())));
    } else {
        G1->clear();
        services().message(QStringLiteral("Esta conta não tem uma data de vencimento válida: os dias de atraso não "
                                          "foram calculados."),
                           {}, platform::Icon::Warning);
    }
    PG->setFocus();
}

// An empty rate counts as zero. calculaJuros works on the texts of the days, the rate, the value
// and the current interest; when a result would pass the largest amount, nothing changes,
// otherwise G3 and VP are replaced only for the results it gives.
void bxx::CalculaJuros()
{
    if (G2->text().isEmpty())
        G2->setText(zero);
    const Juros j = calculaJuros(G1->text(), G2->text(), D5->text(), G3->text());
    if (j.alemDoMaior) {
        services().message(QStringLiteral("Os juros ou o valor a pagar passam do maior valor aceito, %1: nada foi "
                                          "calculado.")
                               .arg(platform::Money::fromUnits(platform::Money::largest).format()),
                           {}, platform::Icon::Warning);
        return;
    }
    if (j.valorDosJuros)
        G3->setText(*j.valorDosJuros);
    if (j.valorAPagar)
        VP->setText(*j.valorAPagar);
}

bool bxx::camposObrigatorios()
{
    return m_tela.requiredFilled();
}

// m_tela binds the account's own columns for both show and read, with D1 and D6 required; m_baixa
// binds the settlement columns and is read only by baixaNaTela.
void bxx::ligaAConta()
{
    m_tela.text(NN, &Conta::CODIGO)
        .list(D1, &Conta::D1)
        .date(D2, &Conta::D2)
        .date(D3, &Conta::D3)
        .text(D4, &Conta::D4)
        .money(D5, &Conta::D5)
        .list(D6, &Conta::D6)
        .list(D7, &Conta::D7)
        .list(D8, &Conta::D8)
        .text(D9, &Conta::D9)
        .money(VP, &Conta::VP)
        .required(D1, QStringLiteral("Operação"))
        .required(D6, QStringLiteral("Histórico"));
    // The payment date is checked by the save itself, not only by leaving its box: a save run with
    // the focus still there would store what is no date as no payment date.
    m_baixa
        .dateRequired(PG, &Conta::PG, QStringLiteral("A data da operação não é válida. Digite o dia, o mês e o ano."))
        .text(DVP, &Conta::DVP)
        .readWith(G1, &Conta::G1,
                  [this](Conta &c) {
                      // Each parser starts from ok true and clears it only when the box holds text
                      // it refuses, after telling the user; the lambda returns that verdict to the
                      // binding.
                      bool ok = true;
                      c.G1 = diasDaCaixa(G1, ok);
                      return ok;
                  })
        .readWith(G2, &Conta::G2,
                  [this](Conta &c) {
                      bool ok = true;
                      c.G2 = jurosDaCaixa(G2, ok);
                      return ok;
                  })
        .money(G3, &Conta::G3);
}

// The screen is read over the stored account, so columns without a box keep their stored values. A
// zero operation amount passes; only a negative one is refused.
std::optional<Conta> bxx::contaNaTela(const Conta &guardada)
{
    const std::optional<Conta> c = m_tela.read(guardada);
    if (c && c->VP && *c->VP < platform::Money()) {
        recusa(VP, QStringLiteral("O valor da operação \"%1\" é negativo. Digite o valor pago ou recebido, sem o "
                                  "sinal de menos.")
                       .arg(VP->text()));
        return std::nullopt;
    }
    return c;
}

// BX is set to settled only when every settlement box was read without refusal.
std::optional<Conta> bxx::baixaNaTela(const Conta &conta)
{
    std::optional<Conta> baixa = m_baixa.read(conta);
    if (baixa)
        baixa->BX = contaQuitada;
    return baixa;
}

// Only an open search window of that kind is told to correct its end date; otherwise nothing
// happens.
void bxx::corrigeDataFinalDaBusca()
{
    if (auto *busca = dynamic_cast<shell::DataFinalDaBusca *>(platform::windows().find(janelas::BUSCON)))
        busca->CorrigeDataFinal();
}

// The steps run as cheap screen checks first, then the re-read of the stored account, the user's
// questions, the screen read, the cash question, and a single write last; any refusal returns with
// nothing written.
void bxx::Confirma()
{
    // A payment date emptied stays none here: the save refuses it (dateRequired).
    if (!PG->clipText().isEmpty() && !PG->realDateForCommand())
        return;
    // An empty operation amount takes the account's value, so by default the full value is
    // settled.
    if (VP->text().isEmpty())
        VP->setText(D5->text());
    if (!camposObrigatorios())
        return;
    // A settlement made here is not made again by a second click, so its cash entry is never doubled.
    if (m_baixada) {
        services().message(QStringLiteral("Esta conta já foi baixada."));
        return;
    }
    const platform::BusyPointer ampulheta;
    // Told before the questions when the account is already not as shown; checked again by the
    // write itself, for what another computer does while the questions wait.
    const ResultadoConta antes = confereConta(NN->text(), m_mostrada);
    if (!antes.ok()) {
        naoGravou(antes, QStringLiteral("ler a conta"));
        return;
    }
    // The question is asked only when the stored account, as last loaded, is already settled; "No"
    // ends the command with nothing written.
    if (m_mostrada->BX == contaQuitada
        && services().message(QStringLiteral("Esta conta já está baixada. Deseja baixá-la novamente?"), {},
                              platform::Icon::Question, platform::Buttons::YesNo)
               != platform::Answer::Yes)
        return;
    std::optional<Conta> conta = contaNaTela(*m_mostrada);
    if (conta)
        conta = baixaNaTela(*conta);
    if (!conta)
        return;

    // Nothing is written before the cash question is answered: the account and its entry are then
    // one write over both files.
    std::optional<Lancamento> lancamento = lancamentoDaBaixa(*conta, services().today());
    if (lancamento) {
        const QString pergunta = lancamento->A2 == lancamentoDebito ? QStringLiteral("Deseja debitar o caixa?")
                                                                    : QStringLiteral("Deseja creditar o caixa?");
        if (services().message(pergunta, {}, platform::Icon::Question, platform::Buttons::YesNo)
            != platform::Answer::Yes)
            lancamento.reset();
    }

    // A null entry writes the account alone. m_mostrada is passed so that the write itself refuses
    // an account changed elsewhere since it was loaded.
    const ResultadoConta baixa = baixaConta(*conta, m_mostrada, lancamento ? &*lancamento : nullptr);
    if (!baixa.ok()) {
        naoGravou(baixa, QStringLiteral("baixar a conta"));
        return;
    }
    // From here on the settled account is the base: a later Altera compares against what was just
    // written, and the receipt can be printed.
    m_baixada = true;
    m_mostrada = conta;
    shell::avisaGravacao(QStringLiteral("Conta baixada com sucesso."), baixa.status);
    corrigeDataFinalDaBusca();
    Command1->setEnabled(true);
}

// Changes only the account's own columns, read over m_mostrada, or over an empty account when none
// has been loaded; alteraConta checks the write against m_mostrada.
void bxx::Altera()
{
    if (!camposObrigatorios())
        return;
    const platform::BusyPointer ampulheta;
    const std::optional<Conta> conta = contaNaTela(m_mostrada.value_or(Conta{}));
    if (!conta)
        return;
    terminaGravacao(alteraConta(*conta, m_mostrada), QStringLiteral("alterar a conta"),
                    QStringLiteral("Alteração realizada com sucesso."));
}

void bxx::Apaga()
{
    if (services().message(QStringLiteral("Deseja realmente apagar está conta?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    const platform::BusyPointer ampulheta;
    // An empty operation means no account is on screen: the window says so and closes.
    if (D1->currentText().isEmpty()) {
        services().message(QStringLiteral("Não há lançamento para apagar."));
        close();
        return;
    }
    // No account loaded: the number names none this window showed, and whatever another computer
    // stored under it since is not this one to delete. Nothing is said, as for a number that holds
    // no account.
    if (!m_mostrada)
        return;
    if (m_mostrada->CODIGO != NN->text()) {
        // A number typed over the one loaded names an account this window never showed: nothing
        // is deleted, and the stored one is offered.
        naoGravou(confereConta(NN->text(), m_mostrada), QStringLiteral("apagar a conta"));
        return;
    }
    // Only the account as loaded is deleted. On failure, avisaNaoApagado reports it using this
    // window's labels for the columns, and when it returns true the account is loaded again.
    const platform::RewriteResult<Conta> r = apagaContaMostrada(*m_mostrada);
    if (r.ok()) {
        shell::avisaGravacao(QStringLiteral("Exclusão realizada com sucesso."), r.status);
        corrigeDataFinalDaBusca();
        close();
        return;
    }
    if (shell::avisaNaoApagado(r, tabelaConta(), [this](const QString &c) { return rotulo(c); },
                               QStringLiteral("apagar a conta")))
        CarregaBaixa();
}

// Gives the label used in messages for a column: the first binding whose label differs from the
// column name wins, then the fixed labels for the columns that have no box, and otherwise the name
// itself; "BX", for example, reads "SITUAÇÃO (ABERTA OU BAIXADA)".
QString bxx::rotulo(const QString &coluna) const
{
    for (const shell::RecordBinding<Conta> *campos : {&m_tela, &m_baixa}) {
        const QString r = campos->rotulos(tabelaConta())(coluna);
        if (r != coluna)
            return r;
    }
    static const QHash<QString, QString> semCampo{{QStringLiteral("BX"), QStringLiteral("SITUAÇÃO (ABERTA OU BAIXADA)")},
                                                  {QStringLiteral("D10"), QStringLiteral("TELEFONE")},
                                                  {QStringLiteral("NOME"), QStringLiteral("ESCOLA")}};
    return semCampo.value(coluna, coluna);
}

// Turns a refused write into the user's message; for JaBaixada and Alterada the window stays open
// with what was typed.
void bxx::naoGravou(const ResultadoConta &r, const QString &oQue)
{
    switch (r.resultado) {
    case GravacaoConta::NaoEncontrada:
        // A number that names no account is passed over in silence; the account shown, deleted
        // by another computer since, is told.
        if (m_mostrada && m_mostrada->CODIGO == NN->text())
            services().message(QStringLiteral("Esta conta foi apagada em outro computador depois que esta janela a "
                                              "carregou. Nada foi gravado."),
                               {}, platform::Icon::Warning);
        return;
    case GravacaoConta::JaBaixada:
        services().message(QStringLiteral("Esta conta já foi baixada."));
        return;
    case GravacaoConta::Alterada:
        // What was typed stays unless she asks for the stored account.
        if (services().message(QStringLiteral("Esta conta foi alterada em outro computador depois que esta janela a "
                                              "carregou. Nada foi gravado.\n\nDeseja carregá-la de novo? O que foi "
                                              "digitado nesta janela será perdido."),
                               {}, platform::Icon::Warning, platform::Buttons::YesNo)
            == platform::Answer::Yes)
            CarregaBaixa();
        return;
    // Any other result is a plain failure, reported with what was being done.
    default:
        shell::avisaFalha(oQue, r.status);
    }
}

// On success the window closes after the message and the search's end-date correction; on failure
// it stays open through naoGravou.
void bxx::terminaGravacao(const ResultadoConta &r, const QString &oQue, const QString &sucesso)
{
    if (!r.ok()) {
        naoGravou(r, oQue);
        return;
    }
    services().message(sucesso);
    corrigeDataFinalDaBusca();
    close();
}

void bxx::Volta()
{
    close();
}

void bxx::ImprimeComprovante()
{
    // The voucher prints today's date; the account's issue date in the box is left as it is.
    if (services().message(QStringLiteral("Confirma impressão do recibo?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // The receipt is built from the boxes' texts, not from the stored account, so it prints what
    // the user sees; dates go in as dd/MM/yyyy, or empty when invalid.
    DadosDoComprovante d;
    const platform::ReadResult<std::optional<QString>> escola = shell::nomeDaEscola();
    d.escola = escola->value_or(QString());
    d.hoje = services().today();
    d.controle = NN->text();
    d.cliente = D9->text();
    d.documento = D4->text();
    d.vencimento = D3->date().isValid() ? D3->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    d.pagamento = PG->date().isValid() ? PG->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    d.valor = D5->text();
    d.juros = G3->text();
    d.valorPago = VP->text();
    // No lines come back when the value or the interest text is not a number, and then nothing is
    // printed.
    const std::optional<QStringList> linhas = linhasDoComprovante(d);
    if (!linhas) {
        services().message(QStringLiteral("O valor ou os juros desta conta não são um número: o comprovante não foi "
                                          "impresso."),
                           {}, platform::Icon::Warning);
        return;
    }
    // The lines are joined with newlines and end in one; a print that fails shows its error, and
    // output saved as a PDF is announced by its path.
    const platform::PrintOutcome impresso =
        platform::printReceiptText(linhas->join(u'\n') + u'\n', QStringLiteral("Comprovante de pagamento"),
                                   platform::TextFont{fonteDoComprovante, tamanhoDaFonteDoComprovante, true});
    if (!impresso.printed)
        services().message(impresso.error, {}, platform::Icon::Warning);
    else if (!impresso.pdfPath.isEmpty())
        platform::announcePdf(impresso.pdfPath);
}

} // namespace accounts
