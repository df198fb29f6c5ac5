/*
 * A small window that adds entries to, and deletes them from, one of three option lists, the list
 * chosen by the text of its title label TT. The account window writes that title before showing
 * it, and every command starts by turning the title into a data file through arquivoDaLista; when
 * the title names no list, the commands do nothing. CarregaOpcoes fills NOME from the file, while
 * Inclui and Apaga write to it. Each successful write is also carried into the matching list of
 * the account window, if that window is open, so both windows show the same entries.
 */
#include "accounts/c2.h"

#include "accounts/contas.h"
#include "accounts/records/item_lista.h"
#include "platform/desktop/window_registry.h"
#include "platform/services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/window_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace accounts {

using platform::services;

namespace {

// The window's size in twips; converted to pixels by fromTwips below.
constexpr int larguraDaJanela = 4680;
constexpr int alturaDaJanela = 2220;

// Where Text1 lies: beyond the window's right edge, so it can take the focus but is never seen.
constexpr int foraDeVista = larguraDaJanela + 600;

} // namespace

C2::C2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("C2"));
    setWindowTitle(QStringLiteral("Cadastro"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(larguraDaJanela), platform::fromTwips(alturaDaJanela));

    // Every position and size passed to place is given in twips from the window's top-left corner.
    const platform::TwipsLayout at(this);
    TT = at.place(new QLabel(this), "TT", 120, 120, 4440, 300);
    QFont negrito = TT->font();
    negrito.setBold(true);
    TT->setFont(negrito);
    at.caption(QStringLiteral("Digite a nova opção e inclua:"), 120, 540, 4440);
    NOME = at.place(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "NOME", 120, 780, 4440, 315);
    Command1 = at.place(new platform::Button(QStringLiteral("&Inclui"), this), "Command1", 120, 1320, 1395, 495);
    Command2 = at.place(new platform::Button(QStringLiteral("&Apaga"), this), "Command2", 1642, 1320, 1395, 495);
    Command3 = at.place(new platform::Button(QStringLiteral("Volta"), platform::Meaning::Back, this), "Command3", 3165,
                        1320, 1395, 495);
    Text1 = at.place(new QLineEdit(this), "Text1", foraDeVista, 780, 600, 315);

    // Text1 comes right after NOME in this chain, so a Tab in NOME lands on the hidden box, and
    // its focus handler sends the focus back to NOME.
    platform::tabChain({Command1, Command2, Command3, NOME, Text1});
    connect(Command1, &QPushButton::clicked, this, &C2::Inclui);
    connect(Command2, &QPushButton::clicked, this, &C2::Apaga);
    connect(Command3, &QPushButton::clicked, this, &C2::Volta);
    platform::onEnter(Text1, [this] { CarregaOpcoes(); });
    // Only a real activation: the box that tells of an addition gives the activation back when
    // it closes, and the list must not be read again under the user's eyes then.
    platform::onActivation(this, [this] { CarregaOpcoes(); });

    shell::CentraForm(this);
}

// The title must match one of the three constants exactly: a title in a different case, or an
// empty title before the account window sets one, gives no file.
QString C2::arquivoDaLista() const
{
    const QString titulo = TT->text();
    if (titulo == tituloDosPlanos)
        return arquivoPlanoDeContas;
    if (titulo == tituloDosTipos)
        return arquivoTiposDeOperacao;
    if (titulo == tituloDosHistoricos)
        return arquivoHistoricos;
    return {};
}

platform::ComboBox *C2::listaDasContas() const
{
    // The account window is never opened for this: one that is closed reads the files when it
    // opens again.
    auto *contas = platform::windows().find<Contas>(janelas::Contas);
    // With the account window closed there is no list to keep in step; the edit reaches only the
    // file.
    if (!contas)
        return nullptr;
    const QString arquivo = arquivoDaLista();
    if (arquivo == arquivoPlanoDeContas)
        return contas->D8;
    if (arquivo == arquivoTiposDeOperacao)
        return contas->D7;
    if (arquivo == arquivoHistoricos)
        return contas->D6;
    return nullptr;
}

void C2::CarregaOpcoes()
{
    const QString arquivo = arquivoDaLista();
    if (!arquivo.isEmpty()) {
        // The busy pointer lives only inside the lambda, so it is gone before any failure message
        // is shown.
        const platform::ReadResult<QStringList> itens = [&] {
            const platform::BusyPointer ampulheta;
            return itensDaLista(arquivo);
        }();
        // On a failed read, NOME keeps the entries it had before.
        if (itens.ok())
            shell::replaceItems(NOME, *itens);
        else
            shell::avisaFalha(QStringLiteral("ler a lista de opções (%1)").arg(arquivo), itens.status());
    }
    NOME->setFocus();
}

void C2::Inclui()
{
    const QString arquivo = arquivoDaLista();
    if (arquivo.isEmpty())
        return;
    const QString texto = NOME->currentText();
    // The text is sent as typed; incluiItem decides what an empty or repeated text does.
    const ResultadoItem incluido = [&] {
        const platform::BusyPointer ampulheta;
        return incluiItem(arquivo, texto);
    }();
    switch (incluido.resultado) {
    case GravacaoItem::Feita:
        shell::appendItem(NOME, texto);
        if (platform::ComboBox *lista = listaDasContas())
            shell::appendItem(lista, texto);
        NOME->setEditText(QString());
        services().message(QStringLiteral("Inclusão realizada com sucesso."));
        return;
    // A text the file already holds is left in the box, and nothing is said.
    case GravacaoItem::JaExiste:
        return;
    default:
        shell::avisaFalha(QStringLiteral("incluir a opção"), incluido.status);
        return;
    }
}

void C2::Apaga()
{
    const QString arquivo = arquivoDaLista();
    const QString texto = NOME->currentText();
    if (arquivo.isEmpty() || texto.isEmpty())
        return;
    // An entry as the list showed it is deleted only as it was read: written otherwise since, it is
    // another computer's own. A text typed is deleted as the file finds it.
    const bool listado = NOME->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    const ResultadoItem apagado = [&] {
        const platform::BusyPointer ampulheta;
        return listado ? apagaItemListado(arquivo, texto) : apagaItem(arquivo, texto);
    }();
    switch (apagado.resultado) {
    case GravacaoItem::Feita:
        break;
    // A typed text the file lacks ends silently. Only an entry that came from the list is told as
    // deleted elsewhere, and then both lists are reread.
    case GravacaoItem::NaoExiste:
        if (listado) {
            services().message(
                QStringLiteral("Esta opção já foi apagada em outro computador depois que esta janela a listou."), {},
                platform::Icon::Warning);
            releListas(arquivo);
        }
        return;
    // apagado.gravada holds the entry's text as it is now stored, which the message shows to the
    // user.
    case GravacaoItem::Alterada:
        services().message(QStringLiteral("Esta opção foi alterada em outro computador depois que esta janela a "
                                          "listou: agora está gravada como \"%1\". Nada foi apagado.")
                               .arg(apagado.gravada),
                           {}, platform::Icon::Warning);
        releListas(arquivo);
        return;
    default:
        shell::avisaFalha(QStringLiteral("apagar a opção"), apagado.status);
        return;
    }
    // The entry picked from the list leaves it; a text typed instead stays listed until the next
    // refill. The text stays in the box either way.
    const int escolhido = NOME->currentIndex();
    // removeItem changes the combo's current text, so the deleted text is written back into the
    // edit box afterwards.
    if (escolhido >= 0 && NOME->itemText(escolhido) == texto) {
        NOME->removeItem(escolhido);
        NOME->setEditText(texto);
    }
    // The account window's list is reread whole rather than trimmed by one entry. If that read
    // fails, the failure is reported in place of the success message, even though the entry is
    // already gone from the file.
    if (platform::ComboBox *lista = listaDasContas()) {
        const platform::ReadResult<QStringList> itens = itensDaLista(arquivo);
        if (!itens.ok()) {
            shell::avisaFalha(QStringLiteral("ler a lista de opções (%1)").arg(arquivo), itens.status());
            return;
        }
        shell::replaceItems(lista, *itens);
    }
    services().message(QStringLiteral("Exclusão realizada com sucesso."));
}

void C2::releListas(const QString &arquivo)
{
    // Both boxes are filled from this single read; if the read fails, both keep what they had.
    const platform::ReadResult<QStringList> itens = itensDaLista(arquivo);
    if (!itens.ok()) {
        shell::avisaFalha(QStringLiteral("ler a lista de opções (%1)").arg(arquivo), itens.status());
        return;
    }
    shell::replaceItems(NOME, *itens);
    if (platform::ComboBox *lista = listaDasContas())
        shell::replaceItems(lista, *itens);
}

void C2::Volta()
{
    close();
}

} // namespace accounts
