#include "shell/lay.h"

#include "platform/services.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/records/layout.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

using platform::services;
using platform::twipsRect;

namespace {

// A small drawing of a layout, since the picture only has to tell the two apart.
QFrame *desenhoDoLayout(QWidget *parent, const QRect &geometry, bool faixaDeBotoes)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(geometry);
    auto *barra = new QFrame(frame);
    barra->setStyleSheet(QStringLiteral("background: #3a7bbf;"));
    barra->setGeometry(4, 4, geometry.width() - 8, faixaDeBotoes ? 24 : 14);
    auto *texto = new QLabel(faixaDeBotoes ? QStringLiteral("Botões no alto da tela") : QStringLiteral("Menus e módulos"),
                             frame);
    texto->setAlignment(Qt::AlignCenter);
    texto->setGeometry(4, 34, geometry.width() - 8, geometry.height() - 40);
    return frame;
}

} // namespace

lay::lay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lay"));
    setWindowTitle(QStringLiteral("Define Layout"));
    setFixedSize(platform::fromTwips(6600), platform::fromTwips(4200));

    auto *menus = new QMenuBar(this);
    menus->addAction(QStringLiteral("Grava"), this, &lay::Grava);
    menus->addAction(QStringLiteral("Volta"), this, &lay::Volta);
    const int topo = menus->sizeHint().height();

    Command16 = new platform::PictureButton(QStringLiteral("Grava"), this);
    Command16->setObjectName(QStringLiteral("Command16"));
    Command16->setPicture(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command16->setToolTip(QStringLiteral("Grava"));
    Command16->setGeometry(twipsRect(120, 60, 600, 540).translated(0, topo));
    Command7 = new platform::PictureButton(QStringLiteral("Volta"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setPicture(style()->standardIcon(QStyle::SP_ArrowBack));
    Command7->setToolTip(QStringLiteral("Volta"));
    Command7->setGeometry(twipsRect(780, 60, 600, 540).translated(0, topo));
    connect(Command16, &QToolButton::clicked, this, &lay::Grava);
    connect(Command7, &QToolButton::clicked, this, &lay::Volta);

    desenhoDoLayout(this, twipsRect(240, 780, 2880, 2100).translated(0, topo), false);
    desenhoDoLayout(this, twipsRect(3420, 780, 2880, 2100).translated(0, topo), true);
    Option1 = new QRadioButton(QStringLiteral("Layout 1"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(twipsRect(1080, 3000, 1400, 300).translated(0, topo));
    Option2 = new QRadioButton(QStringLiteral("Layout 2"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(twipsRect(4260, 3000, 1400, 300).translated(0, topo));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(Option1);
    grupo->addButton(Option2);

    CentraForm(this);
    carrega();
}

void lay::carrega()
{
    const platform::ReadResult<std::optional<QString>> escolha = layoutEscolhido();
    if (!escolha.ok()) {
        avisaFalha(QStringLiteral("ler a escolha de layout (%1)").arg(arquivoLayout), escolha.status());
        return;
    }
    Option1->setChecked(*escolha == u"1");
    Option2->setChecked(*escolha == u"2");
}

void lay::Grava()
{
    // With neither option chosen, the stored value is kept as it is.
    if (Option1->isChecked() || Option2->isChecked()) {
        const platform::WriteResult gravado =
            gravaLayout(Option1->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
        if (!gravado.ok()) {
            avisaFalha(QStringLiteral("gravar a escolha de layout"), gravado.status());
            return;
        }
    }
    services().message(QStringLiteral("Operação realizada, o software será fechado para validar a alteração."));
    services().endProgram();
}

void lay::Volta()
{
    close();
}

} // namespace shell
