/*
 * Runs the staff register window: fifteen boxes bound through m_tela to an Instrutor record, a
 * grid listing the staff, and five commands built once for both the toolbar and the menu. On
 * opening and after Limpa, the name list and the grid are read again and the next free number is
 * proposed in A1. Leaving the number or name box, or clicking a grid row, loads the matching staff
 * member into the boxes. Inclui and Altera first pass preparaGravacao. Together with m_tela,
 * m_numeroProposto decides whether a save adds under the proposed number, changes the loaded
 * record only where it was edited, or writes every field over the number typed.
 */
#include "registrations/instruto.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/records/instrutor.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/load_on_leave.h"
#include "shell/common/value_boxes.h"
#include "shell/common/record_binding.h"

#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace registrations {

using platform::services;
using platform::twipsRect;

namespace {

// Every box is this high but for the two multi-line ones.
constexpr int alturaDoCampo = 315;
// Shown both when a command is stopped as the CPF box is left and when a save finds the CPF
// refused.
const QString cpfInvalido = QStringLiteral("CPF inválido. Digite o número correto ou deixe o campo em branco.");

} // namespace

INSTRUTO::INSTRUTO(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("INSTRUTO"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    resize(platform::fromTwips(9360), platform::fromTwips(7770));

    auto *area = new QWidget(this);
    platform::fillBackground(area, platform::windowColour);
    setCentralWidget(area);

    auto *moldura = new QFrame(area);
    moldura->setFrameShape(QFrame::Box);
    moldura->setGeometry(twipsRect(120, 720, 9135, 6495));

    // Order matters: the later steps use the boxes and buttons these two calls create, and the tab
    // chain includes the command buttons.
    constroiCampos(area);
    constroiComandos(area);
    ligaCampos();
    ligaRegistro();

    shell::CentraForm(this);
    // All three reads run even when an earlier one fails, so the window opens filled as far as it
    // can be.
    const platform::DataStatus numero = NUMERO();
    const platform::DataStatus nomes = combo();
    const platform::DataStatus lista = releLista();
    A1->setFocus();
    // Only one failure is told, the first in the order number, names, list; a status that is ok
    // makes avisaFalhaDeLeitura do nothing.
    avisaFalhaDeLeitura(!numero.ok() ? numero : !nomes.ok() ? nomes : lista);
}

void INSTRUTO::constroiCampos(QWidget *area)
{
    platform::TwipsLayout at(area);
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSizeF(6.75);
    at.setCaptionFont(pequena);
    const auto editavel = [area] { return new platform::ComboBox(platform::ComboBox::Style::Editable, area); };
    // Each masked box gets its mask and the character shown in positions not yet typed.
    const auto mascarada = [area](const QString &mascara, QChar vazio) {
        auto *caixa = new platform::MaskedEdit(area);
        caixa->setMask(mascara);
        caixa->setPromptChar(vazio);
        return caixa;
    };
    constexpr int h = alturaDoCampo;
    constexpr int hTexto = 1035;

    A1 = at.field(new QLineEdit(area), "A1", QStringLiteral("NÚMERO:"), 240, 1080, 615, h);
    A2 = at.field(editavel(), "A2", QStringLiteral("NOME:"), 1080, 1080, 6735, h);
    A3 = at.field(new shell::DateBox(area), "A3", QStringLiteral("DATA ENTRADA:"), 7920, 1080,
                  1095, h);
    // Eleven digit positions in the CPF pattern, shown blank while empty.
    A4 = at.field(mascarada(QStringLiteral("###.###.###-##"), u' '), "A4", QStringLiteral("CPF: "), 240, 1680, 1455,
                  h);
    A5 = at.field(new QLineEdit(area), "A5", QStringLiteral("RG:"), 1800, 1680, 1695, h);
    // Wide enough for "MASC." beside the drop-down arrow.
    A6 = at.field(editavel(), "A6", QStringLiteral("SEXO:"), 3600, 1680, 885, h);
    A7 = at.field(new QLineEdit(area), "A7", QStringLiteral("FONE RESID.:"), 4560, 1680, 1575, h);
    A8 = at.field(new QLineEdit(area), "A8", QStringLiteral("FONE COM.:"), 6240, 1680, 1575, h);
    A9 = at.field(new QLineEdit(area), "A9", QStringLiteral("ENDEREÇO:"), 240, 2280, 5775, h);
    A10 = at.field(new QLineEdit(area), "A10", QStringLiteral("BAIRRO:"), 6120, 2280, 2895, h);
    A11 = at.field(new QLineEdit(area), "A11", QStringLiteral("CIDADE:"), 240, 2880, 3735, h);
    A12 = at.field(new QLineEdit(area), "A12", QStringLiteral("UF.:"), 4080, 2880, 495, h);
    A13 = at.field(new QLineEdit(area), "A13", QStringLiteral("CEP:"), 4680, 2880, 1335, h);
    A14 = at.field(new QPlainTextEdit(area), "A14", QStringLiteral("DISCIPLINAS / HORÁRIOS:"), 240, 3480, 4335, hTexto);
    A15 = at.field(new QPlainTextEdit(area), "A15", QStringLiteral("OBSERVAÇÕES / CONTA CORRENTE:"), 4680, 3480, 4335,
                   hTexto);

    // Caps what can be typed into the number box at digitosDoNumero characters.
    platform::limitTypedLength(A1, digitosDoNumero);
    A6->addItems({QStringLiteral("MASC."), QStringLiteral("FEM.")});
    // Without this the sex box would open showing MASC.; -1 leaves it empty until chosen.
    A6->setCurrentIndex(-1);
    // Tab moves on from the multi-line boxes instead of typing a tab character, because Enter is
    // kept as typed text in them.
    for (QPlainTextEdit *texto : {A14, A15})
        texto->setTabChangesFocus(true);

    DBGrid1 = at.place(new platform::BoundList(area), "DBGrid1", 240, 4560, 8775, 2535);
    DBGrid1->setColumns({{QStringLiteral("Nr"), QStringLiteral("A1"), 600},
                         {QStringLiteral("Nome"), QStringLiteral("A2"), 5200},
                         {QStringLiteral("Fone"), QStringLiteral("A7"), 2200}});
    DBGrid1->verticalHeader()->show();
    // The list is picked from with the mouse; the keyboard goes from field to field.
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
}

void INSTRUTO::constroiComandos(QWidget *area)
{
    using C = platform::Command<INSTRUTO>;
    using platform::Meaning;
    // Each entry names the button and the action, gives the caption, meaning and slot, and fills
    // the two members that receive the button and the action.
    platform::addCommands(this, menuBar(), area,
                          {C{"SSCommand1", "fdgf", QStringLiteral("&Inclui"), Meaning::Save, &INSTRUTO::Inclui,
                             &SSCommand1, &fdgf},
                           C{"SSCommand2", "hgj", QStringLiteral("&Limpa"), Meaning::Clear, &INSTRUTO::Limpa,
                             &SSCommand2, &hgj},
                           C{"SSCommand4", "jkl", QStringLiteral("&Altera"), Meaning::Change, &INSTRUTO::Altera,
                             &SSCommand4, &jkl},
                           C{"SSCommand5", "ewr", QStringLiteral("&Exclui"), Meaning::Delete, &INSTRUTO::Exclui,
                             &SSCommand5, &ewr},
                           C{"SSCommand8", "fdg", QStringLiteral("&Volta"), Meaning::Back, &INSTRUTO::Volta,
                             &SSCommand8, &fdg}},
                          platform::ButtonRow(0, 0, 615, 615, 615, platform::ButtonRow::Text::TipOnly)
                              .withStyleSheet(QStringLiteral("background: white;")));
}

void INSTRUTO::ligaCampos()
{
    platform::tabChain({A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, SSCommand1, SSCommand2,
                        SSCommand4, SSCommand5, SSCommand8});

    platform::onKeyPress(A2, [this](int &key) { shell::CompletaCombo(A2, key); });
    using platform::EnterKey;
    // Enter moves on from the number box, which selects all its text on entry. In the name box
    // Enter moves on as NextFieldTyped. The multi-line boxes keep Enter as a typed line break.
    platform::fieldEntry(this, {A1}, EnterKey::NextField, platform::Entering::SelectsAll);
    platform::fieldEntry(this, {A2}, EnterKey::NextFieldTyped);
    platform::fieldEntry(this, {A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13});
    platform::fieldEntry(this, {A14, A15}, EnterKey::Typed);

    // Leaving the number or the name box loads the staff member it names; leaving the date or CPF
    // box only checks that box.
    shell::CarregaAoSair(A1, [this] { saiDoNumero(); });
    shell::CarregaAoSair(A2, [this] { saiDoNome(); });
    platform::onLeave(A3, [this] { aplicaDataDeEntrada(); });
    platform::onLeave(A4, [this] { saiDoCpf(); });

    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { escolheDaLista(index.row()); });
}

platform::DataStatus INSTRUTO::combo()
{
    const platform::ReadResult<QStringList> nomes = ListaFuncionarios();
    const QString digitado = A2->currentText();
    // Blocks A2's signals so rebuilding its list does not fire the box's own handlers.
    const QSignalBlocker quieto(A2);
    A2->clear();
    A2->addItems(*nomes);
    // With no item chosen and the typed text put back, a reread never replaces what the user was
    // typing with the first name of the list.
    A2->setCurrentIndex(-1);
    A2->setEditText(digitado);
    return nomes.status();
}

platform::DataStatus INSTRUTO::NUMERO()
{
    const platform::ReadResult<QString> numero = proximoNumeroInstrutor();
    // Remembered so that a later number in A1 can be recognised as the proposed one rather than
    // one typed.
    m_numeroProposto = *numero;
    A1->setText(m_numeroProposto);
    return numero.status();
}

platform::DataStatus INSTRUTO::releLista()
{
    DBGrid1->setSource(arquivoInstrutores, consultaDaListaDeInstrutores);
    return DBGrid1->status();
}

void INSTRUTO::Limpa()
{
    // The boxes are emptied and m_tela forgets the loaded record before the new number is
    // proposed, so A1 ends holding the fresh number and Altera or Exclui find nothing loaded.
    const platform::DataStatus nomes = combo();
    for (QLineEdit *campo : {A1, A5, A7, A8, A9, A10, A11, A12, A13})
        campo->clear();
    A2->setEditText(QString());
    A3->setText(QString());
    A4->setText(QString());
    // The sex box is editable, so both the chosen item and its edit text are cleared.
    A6->setCurrentIndex(-1);
    A6->setEditText(QString());
    A14->clear();
    A15->clear();
    m_tela.forget();
    const platform::DataStatus lista = releLista();
    const platform::DataStatus numero = NUMERO();
    A1->setFocus();
    avisaFalhaDeLeitura(!nomes.ok() ? nomes : !lista.ok() ? lista : numero);
}

void INSTRUTO::avisaFalhaDeLeitura(const platform::DataStatus &status)
{
    if (!status.ok())
        shell::avisaFalha(QStringLiteral("ler o cadastro de funcionários (%1)").arg(arquivoInstrutores), status);
}

bool INSTRUTO::numeroPropostoNaCaixa() const
{
    // Compares the normalised form, so a proposed "0012" still counts when the user retypes it as
    // "12".
    return !m_numeroProposto.isEmpty() && numeroDoInstrutor(A1->text()) == m_numeroProposto;
}

void INSTRUTO::ligaRegistro()
{
    // The entry date is a real one by the time a save reads it: the save's first step sets an
    // empty or impossible date to today.
    m_tela.text(A1, &Instrutor::A1)
        .list(A2, &Instrutor::A2)
        .date(A3, &Instrutor::A3)
        .clipped(A4, &Instrutor::A4)
        .text(A5, &Instrutor::A5)
        .list(A6, &Instrutor::A6)
        .text(A7, &Instrutor::A7)
        .text(A8, &Instrutor::A8)
        .text(A9, &Instrutor::A9)
        .text(A10, &Instrutor::A10)
        .text(A11, &Instrutor::A11)
        .text(A12, &Instrutor::A12)
        .text(A13, &Instrutor::A13)
        .notes(A14, &Instrutor::A14)
        .notes(A15, &Instrutor::A15);
}

void INSTRUTO::mostra(const Instrutor &i)
{
    // A shown record is a stored one, so the proposed number no longer applies.
    m_numeroProposto.clear();
    m_tela.show(i);
}

Instrutor INSTRUTO::lido() const
{
    return *m_tela.read();
}

bool INSTRUTO::mostraOCarregado() const
{
    // A number typed over the loaded one makes this false, so Altera writes everything and Exclui
    // deletes nothing.
    return m_tela.shown() && m_tela.shown()->A1 == A1->text();
}

// A load that cannot read the file changes nothing: the boxes keep what they show, and the user is
// told, so that a staff member not shown is never taken for one not stored.
void INSTRUTO::saiDoNumero()
{
    // The number is normalised first, so both the proposed-number test and the lookup see the same
    // form.
    A1->setText(numeroDoInstrutor(A1->text()));
    // The proposed number is not looked up, so a record another computer stored under it is not
    // loaded over boxes being filled in.
    if (numeroPropostoNaCaixa())
        return;
    mostraLido(instrutorPorNumero(A1->text()));
}

void INSTRUTO::saiDoNome()
{
    mostraLido(instrutorPorNome(A2->currentText()));
}

void INSTRUTO::mostraLido(const platform::ReadResult<std::optional<Instrutor>> &achado)
{
    // A failed read is told; a read that finds nobody leaves the boxes untouched.
    if (!achado.ok())
        avisaFalhaDeLeitura(achado.status());
    else if (*achado)
        mostra(**achado);
}

void INSTRUTO::aplicaDataDeEntrada()
{
    A3->todayWhenInvalid();
}

void INSTRUTO::saiDoCpf()
{
    // Three outcomes: Mantem keeps the text, any other rule empties the box, and Recusa also holds
    // the focus in it.
    const RegraCpf regra = regraDoCpf(A4->clipText());
    if (regra == RegraCpf::Mantem)
        return;
    A4->setText(QString());
    if (regra == RegraCpf::Recusa) {
        // Emptied without a word, the box keeps the focus; a command whose click left it is stopped
        // with the message. The box, now empty, refuses nothing afterwards.
        platform::refuseLeaving(A4, [this](bool comandoParado) {
            A4->setFocus();
            if (comandoParado)
                services().message(cpfInvalido);
        });
    }
}

void INSTRUTO::escolheDaLista(int linha)
{
    // A click outside the rows, as on an empty grid, picks nothing.
    if (linha < 0 || linha >= DBGrid1->rows())
        return;
    // The highlighted row follows the click.
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(linha, 0));
    // A number from the list is a stored one, even when it is the one proposed.
    m_numeroProposto.clear();
    A1->setText(DBGrid1->text(linha, QStringLiteral("A1")));
    // Runs the same load as leaving A1, then a posted Tab moves the focus on as if the number had
    // been typed.
    shell::CarregaNaSaida(A1);
    A1->setFocus();
    platform::postTab(this);
}

bool INSTRUTO::preparaGravacao()
{
    // A date that cannot be made real stops the save here.
    if (!A3->realDateForCommand())
        return false;
    // The number's four-digit form and the CPF rule are applied again here, not left to the boxes'
    // leaving steps: a command leaves only the box the focus is in, and a record loaded into the
    // boxes brings texts that no leaving step has checked.
    A1->setText(numeroDoInstrutor(A1->text()));
    const RegraCpf regra = regraDoCpf(A4->clipText());
    if (regra != RegraCpf::Mantem)
        A4->setText(QString());
    if (regra == RegraCpf::Recusa) {
        A4->setFocus();
        services().message(cpfInvalido);
        return false;
    }
    // Name is checked before number; any empty one stops the save.
    return shell::RequiredFields().add(A2, QStringLiteral("Nome")).add(A1, QStringLiteral("Número")).filled();
}

void INSTRUTO::Inclui()
{
    if (!preparaGravacao())
        return;
    // Decided after preparaGravacao normalised A1, so a retyped proposed number still counts as
    // proposed.
    const OrigemDoNumero origem = numeroPropostoNaCaixa() ? OrigemDoNumero::Proposto : OrigemDoNumero::Digitado;
    // The busy pointer lives only inside the lambda, so it is gone before any message box opens.
    const GravacaoInstrutor gravacao = [&] {
        const platform::BusyPointer ampulheta;
        return incluiInstrutor(lido(), origem);
    }();
    const QString &numero = gravacao.numero;
    switch (gravacao.resultado) {
    case Gravacao::Feita:
        // The number is the staff member's now: a second Inclui is refused as a repeat.
        m_numeroProposto.clear();
        // incluiInstrutor may store under another number when the proposed one was taken
        // meanwhile; e.g. proposed "0012" already stored elsewhere, stored as the number it
        // returns, which then replaces A1.
        if (numero == A1->text()) {
            services().message(QStringLiteral("Inclusão realizada com sucesso."));
        } else {
            services().message(QStringLiteral("Inclusão realizada com sucesso. O número %1 foi usado em outro "
                                              "computador antes desta gravação; o funcionário foi gravado com o "
                                              "número %2.")
                                   .arg(A1->text(), numero),
                               {}, platform::Icon::Information);
            A1->setText(numero);
        }
        // What was stored is what Altera compares with and Exclui deletes from now on.
        m_tela.remember(lido());
        // A failed reread of the grid is told, but the addition stands.
        avisaFalhaDeLeitura(releLista());
        return;
    case Gravacao::NumeroJaExiste:
        // The number is already stored: nothing is written.
        services().message(QStringLiteral("Está inclusão já foi realizada, verifique."));
        return;
    default:
        shell::avisaFalha(QStringLiteral("incluir o funcionário"), gravacao.status);
        return;
    }
}

void INSTRUTO::Altera()
{
    if (!preparaGravacao())
        return;
    // The boxes still show the loaded record under its number, so only the fields edited here are
    // written.
    if (mostraOCarregado()) {
        alteraCarregado();
        return;
    }
    // A number typed over the one loaded names a staff member this window never showed: every field
    // is written, as typed.
    const GravacaoInstrutor gravacao = [this] {
        const platform::BusyPointer ampulheta;
        return alteraInstrutor(lido());
    }();
    switch (gravacao.resultado) {
    case Gravacao::Feita:
        services().message(QStringLiteral("Alteração realizada com sucesso."));
        return;
    case Gravacao::NumeroNaoExiste:
        return;
    default:
        shell::avisaFalha(QStringLiteral("alterar o funcionário"), gravacao.status);
        return;
    }
}

void INSTRUTO::alteraCarregado()
{
    // Passes the record as loaded and only the fields changed since, so regravaInstrutor can leave
    // other fields as another computer saved them; rotulos names the columns in the messages.
    const shell::Regravado<Instrutor> r = shell::gravaComoCarregado(
        tabelaInstrutor(), *m_tela.shown(), *m_tela.readChanges(),
        [](const Instrutor &c, const Instrutor &m) {
            const platform::BusyPointer ampulheta;
            return regravaInstrutor(c, m);
        },
        rotulos());
    if (r.ok()) {
        // Shows what was stored, which may include fields saved elsewhere.
        mostra(*r.gravado);
        shell::avisaRegravado(QStringLiteral("Alteração realizada com sucesso."), r.mantidos, r.status);
    } else if (shell::avisaNaoRegravado(r, QStringLiteral("alterar o funcionário"), QStringLiteral("Inclui"))) {
        mostraLido(instrutorPorNumero(A1->text()));
    }
}

shell::RotuloDaColuna INSTRUTO::rotulos() const
{
    // Each column is stored under its box's name.
    return [this](const QString &coluna) { return shell::rotuloDoCampo(findChild<QWidget *>(coluna), coluna); };
}

void INSTRUTO::Exclui()
{
    // Normalised before the loaded-record test so "12" and "0012" compare alike.
    A1->setText(numeroDoInstrutor(A1->text()));
    // An empty name means no search has filled the boxes.
    if (A2->currentText().isEmpty()) {
        services().message(QStringLiteral("Realize a pesquisa, para depois apagar."));
        return;
    }
    if (services().message(QStringLiteral("Deseja realmente apagar este cadastro?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // A number typed over the one shown that names nobody loaded nothing: nothing to delete.
    if (!mostraOCarregado())
        return;
    // Deletes by the record as loaded, not by what the boxes now show.
    const platform::RewriteResult<Instrutor> exclusao = [this] {
        const platform::BusyPointer ampulheta;
        return excluiInstrutor(*m_tela.shown());
    }();
    if (exclusao.ok()) {
        services().message(QStringLiteral("Exclusão realizada com sucesso."));
        // After a deletion the boxes are cleared and a new number proposed.
        Limpa();
        return;
    }
    // Gone elsewhere: told, and the boxes keep what she saw.
    if (shell::avisaNaoApagado(exclusao, tabelaInstrutor(), rotulos(), QStringLiteral("apagar o funcionário")))
        mostraLido(instrutorPorNumero(m_tela.shown()->A1));
}

void INSTRUTO::Volta()
{
    close();
}

} // namespace registrations
