#include "maintenance/senha.h"

#include "maintenance/senhas_lidas.h"
#include "platform/desktop/window_registry.h"
#include "platform/services.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/field_entry.h"
#include "shell/common/window_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace maintenance {

using platform::services;

namespace {

// The stored password of one field; no value when there is nothing to compare with (no row "1",
// the field never set, or a failure already told to the user).
std::optional<QString> senhaGuardada(const QString &campo)
{
    const std::optional<SenhasDeArea> senhas = leSenhas();
    if (!senhas || senhas->senha(campo).isEmpty())
        return std::nullopt;
    return senhas->senha(campo);
}

// The prompts compare the typed text in upper case, as every password is stored.
bool confereMaiusculas(const QString &guardada, const QString &digitada)
{
    const platform::BusyPointer ampulheta;
    return confereSenha(guardada, digitada.toUpper());
}

} // namespace

PedidoDeSenha::PedidoDeSenha(const QString &nome, const QString &titulo, int largura, int altura, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(largura), platform::fromTwips(altura));

    platform::TwipsLayout at(this);
    auto *chaves = at.place(new QLabel(this), "Image1", 120, 120, 840, 1125);
    chaves->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(48, 48));
    chaves->setAlignment(Qt::AlignCenter);
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSizeF(6.75);
    at.setCaptionFont(pequena);
    Text1 = at.field(new QLineEdit(this), "Text1", QStringLiteral("SENHA DE ACESSO"), 1080, 480, 1560, 315);
    Text1->setMaxLength(tamanhoDaSenha);
    platform::showAsAsterisks(Text1);
    // Enter moves on to "&OK " and the box sees it too.
    platform::onKeyPress(Text1, [this](int &key) {
        if (key == 13)
            platform::postTab(this);
    });

    Command1 = at.place(new platform::PictureButton(QStringLiteral("&OK "), this), "Command1", 2760, 120, 1020, 435);
    connect(Command1, &QToolButton::clicked, this, [this] { OK(); });
    Command2 = at.place(new platform::PictureButton(QStringLiteral("&CANCELA"), platform::Meaning::Back, this),
                        "Command2", 2760, 660, 1020, 435);
    connect(Command2, &QToolButton::clicked, this, [this] { Cancela(); });

    shell::CentraForm(this);
}

void PedidoDeSenha::recusa()
{
    services().message(QStringLiteral("Acesso não autorizado."));
    Text1->clear();
    Text1->setFocus();
}

SENHA::SENHA(QWidget *parent) : PedidoDeSenha(janelas::SENHA, QStringLiteral("Brisal"), 3915, 1350, parent)
{
    platform::selectAllOnEnter(Text1);
    platform::tabChain({Text1, Command1, Command2});
}

void SENHA::OK()
{
    const std::optional<QString> guardada = senhaGuardada(QStringLiteral("A11"));
    if (!guardada)
        return;
    if (!confereMaiusculas(*guardada, Text1->text())) {
        recusa();
        return;
    }
    platform::windows().show(janelas::INICIO);
    close();
}

void SENHA::Cancela()
{
    services().endProgram();
}

SENHA2::SENHA2(QWidget *parent) : PedidoDeSenha(janelas::SENHA2, QStringLiteral("Senha"), 3870, 1485, parent)
{
    const platform::TwipsLayout at(this);
    // Outside the window, and out of the user's reach: a selector typed by the user could open one
    // area's window with another area's password.
    NN = at.place(new QLineEdit(this), "NN", 1080, 1800, 1560, 315);
    NN->setMaxLength(tamanhoDaSenha);
    NN->setReadOnly(true);
    NN->setFocusPolicy(Qt::NoFocus);
    platform::tabChain({Text1, Command1, Command2});
}

std::optional<QString> SENHA2::janelaDaArea(const QString &seletor)
{
    static const QList<std::pair<QString, QString>> areas = {
        {QStringLiteral("A2"), {}},  {QStringLiteral("A3"), janelas::Contas}, {QStringLiteral("A4"), {}},
        {QStringLiteral("A5"), janelas::CAIXA}, {QStringLiteral("A6"), {}}, {QStringLiteral("A7"), {}},
        {QStringLiteral("A8"), {}},  {QStringLiteral("A9"), {}},  {QStringLiteral("A10"), {}},
        {QStringLiteral("A19"), janelas::RECIBO}, {QStringLiteral("A20"), {}},
    };
    for (const auto &[campo, janela] : areas) {
        if (campo == seletor)
            return janela;
    }
    return std::nullopt;
}

void SENHA2::OK()
{
    const QString seletor = NN->text();
    const std::optional<QString> janela = janelaDaArea(seletor);
    if (!janela)
        return;
    const std::optional<QString> guardada = senhaGuardada(seletor);
    if (!guardada)
        return;
    if (!confereMaiusculas(*guardada, Text1->text())) {
        recusa();
        return;
    }
    // An area without a window of its own has nothing to open: the prompt only closes.
    if (!janela->isEmpty())
        platform::windows().show(*janela);
    close();
}

void SENHA2::Cancela()
{
    close();
}

} // namespace maintenance
