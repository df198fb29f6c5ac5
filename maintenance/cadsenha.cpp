/*
 * Builds the per-area password window and ties its unlock and save steps together. Leaving A1
 * reads the stored passwords with leSenhas and checks the typed text with confereSenha; a match
 * sets m_liberado and empties every other box. Confirma reads the file again and refuses while
 * m_liberado is false. Otherwise it hashes each non-empty box with guardaSenha under the box's
 * object name and hands that set to gravaSenhas, so boxes left empty are not in it. Nothing here
 * sets m_liberado back to false, so one unlock lasts for the window's life.
 */
#include "maintenance/cadsenha.h"

#include "maintenance/senhas_lidas.h"
#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace maintenance {

using platform::services;

namespace {

QFrame *moldura(const platform::TwipsLayout &at, QWidget *janela, const char *nome, int left, int top, int width,
                int height)
{
    // The frames only outline groups of boxes; the callers ignore the returned pointer, and the
    // window owns each frame as its parent.
    auto *frame = at.place(new QFrame(janela), nome, left, top, width, height);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

} // namespace

CADSENHA::CADSENHA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CADSENHA"));
    setWindowTitle(QStringLiteral("Cadastro de Senhas"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(5340), platform::fromTwips(3285));

    platform::TwipsLayout at(this);
    at.title(QStringLiteral("Senhas"), "Label1", 27.75, 120, 0, 2640, 720);

    moldura(at, this, "Frame1", 120, 840, 2400, 1020);
    moldura(at, this, "Frame2", 120, 2040, 2400, 1020);
    moldura(at, this, "Frame3", 2640, 840, 2580, 2220);

    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSizeF(6.75);
    // Set before the boxes are placed, so the captions placed after this call use the small font.
    at.setCaptionFont(pequena);
    const auto caixa = [&](const char *nome, const QString &rotulo, int left, int top) {
        auto *box = at.field(new QLineEdit(this), nome, rotulo, left, top, 2160, 315);
        box->setMaxLength(tamanhoDaSenha);
        // Passwords never show on the screen, the ones being typed included.
        platform::showAsAsterisks(box);
        return box;
    };
    A1 = caixa("A1", QStringLiteral("SENHA PRINCIPAL"), 240, 1320);
    A11 = caixa("A11", QStringLiteral("SENHA DE ACESSO"), 240, 2520);
    A5 = caixa("A5", QStringLiteral("CAIXA"), 2880, 1200);
    A3 = caixa("A3", QStringLiteral("CONTAS"), 2880, 1860);
    A19 = caixa("A19", QStringLiteral("RECIBO"), 2880, 2520);
    // The areas this system has no window for, below the window's visible area, each clear of the
    // next.
    A2 = caixa("A2", QStringLiteral("CADASTRO"), 240, 5280);
    A8 = caixa("A8", QStringLiteral("BANCOS"), 240, 5880);
    A6 = caixa("A6", QStringLiteral("ABRE O.S."), 240, 6480);
    A9 = caixa("A9", QStringLiteral("FECHA O.S."), 240, 7080);
    A4 = caixa("A4", QStringLiteral("PEDIDO"), 240, 7680);
    A7 = caixa("A7", QStringLiteral("VENDAS"), 240, 8280);
    A10 = caixa("A10", QStringLiteral("ESTOQUE"), 240, 8880);
    A20 = caixa("A20", QStringLiteral("DUPLICATA"), 240, 9480);

    Command1 =
        at.place(new platform::PictureButton(QStringLiteral("&Confirma"), this), "Command1", 3000, 60, 1080, 720);
    platform::showMeaning(Command1, platform::Meaning::Save);
    Command1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(Command1, &QToolButton::clicked, this, &CADSENHA::Confirma);
    Command2 = at.place(new platform::PictureButton(QStringLiteral("&Volta"), this), "Command2", 4140, 60, 1080, 720);
    platform::showMeaning(Command2, platform::Meaning::Back);
    Command2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(Command2, &QToolButton::clicked, this, &CADSENHA::Volta);

    // Tab runs through the visible boxes and buttons, then the off-screen boxes, and reaches A11
    // only after A20, making A11 the last stop in the chain.
    platform::tabChain({A1, A5, A3, A19, Command1, Command2, A2, A8, A6, A9, A4, A7, A10, A20, A11});
    // Enter moves on and the box sees it too; entering the main password's box empties it.
    QList<QWidget *> outras;
    // mid(1) drops A1, which caixas() lists first.
    for (QLineEdit *box : caixas().mid(1))
        outras << box;
    platform::fieldEntry(this, {A1}, platform::EnterKey::NextFieldTyped, platform::Entering::KeepsText);
    platform::fieldEntry(this, outras, platform::EnterKey::NextFieldTyped, platform::Entering::SelectsAll);
    platform::onEnter(A1, [this] { A1->clear(); });
    platform::onLeave(A1, [this] { ConfereSenhaPrincipal(); });

    shell::CentraForm(this);
}

QList<QLineEdit *> CADSENHA::caixas() const
{
    // The order decides which box mid(1) skips, so A1 must stay first.
    return {A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A19, A20};
}

void CADSENHA::ConfereSenhaPrincipal()
{
    // An unreadable file ends the check with nothing changed and no message from this method.
    const std::optional<SenhasDeArea> senhas = leSenhas();
    if (!senhas)
        return;
    // The main password is compared exactly as typed.
    const bool confere = [&] {
        const platform::BusyPointer ampulheta;
        return confereSenha(senhas->A1, A1->text());
    }();
    // On a mismatch m_liberado is left as it was: a window already unlocked stays unlocked, and
    // only A1 is emptied.
    if (!confere) {
        services().message(QStringLiteral("Senha não cadastrada."));
        A1->clear();
        return;
    }
    m_liberado = true;
    // What was typed and not confirmed is dropped, as a reload from the file would; what is
    // stored is never put on the screen.
    for (QLineEdit *box : caixas().mid(1))
        box->clear();
}

void CADSENHA::Confirma()
{
    // The file is read before the unlock check, so an unreadable file stops the save before the
    // access message could show.
    const std::optional<SenhasDeArea> senhas = leSenhas();
    if (!senhas)
        return;
    if (!m_liberado) {
        services().message(QStringLiteral(" Acesso não autorizado."));
        return;
    }
    // Hashed before the file is locked for the write: each hash takes a moment.
    QHash<QString, QString> novas;
    {
        const platform::BusyPointer ampulheta;
        // A1 is in the list too, so if it still holds text it is hashed and written under its own
        // name like any other box.
        for (QLineEdit *box : caixas()) {
            // An empty box adds no key, so the password stored for it is not part of what is
            // written.
            if (!box->text().isEmpty())
                novas.insert(box->objectName(), guardaSenha(box->text()));
        }
    }
    const platform::WriteResult gravado = gravaSenhas(novas);
    if (!gravado.ok()) {
        // avisaFalha builds the failure message from the action text and the write status; the
        // success message is then not shown.
        shell::avisaFalha(QStringLiteral("gravar as senhas"), gravado.status());
        return;
    }
    services().message(QStringLiteral("Operação confirmada com sucesso."));
}

void CADSENHA::Volta()
{
    close();
}

} // namespace maintenance
