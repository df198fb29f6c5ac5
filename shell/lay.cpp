/*
 * Lets the user choose between the two main-window layouts: a fixed-size window with Grava and
 * Volta commands, a framed picture of each layout and one radio button under each. On opening,
 * carrega checks the button matching the stored choice; Grava writes "1" or "2" and then ends the
 * program so that the next start uses the chosen layout.
 */
#include "shell/lay.h"

#include "platform/services.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/records/layout.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

using platform::services;

namespace {

// A small picture of one layout's main window, in a frame.
QFrame *figuraDoLayout(QWidget *parent, const QRect &geometry, const QString &figura)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(geometry);
    auto *imagem = new QLabel(frame);
    imagem->setAlignment(Qt::AlignCenter);
    // A resource that cannot be loaded gives a null pixmap, which leaves the frame empty.
    imagem->setPixmap(QPixmap(figura));
    // The picture fills the frame's inside, within its border.
    imagem->setGeometry(frame->contentsRect());
    return frame;
}

} // namespace

lay::lay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lay"));
    setWindowTitle(QStringLiteral("Define Layout"));
    setFixedSize(platform::fromTwips(6600), platform::fromTwips(4200));

    using C = platform::Command<lay>;
    auto *menus = new QMenuBar(this);
    const int topo = platform::addCommands(
        this, menus, this,
        {C{"Command16", nullptr, QStringLiteral("Grava"), platform::Meaning::Save, &lay::Grava, &Command16},
         C{"Command7", nullptr, QStringLiteral("Volta"), platform::Meaning::Back, &lay::Volta, &Command7}},
        platform::ButtonRow(120, 60, 600, 540, 660, platform::ButtonRow::Text::TipOnly));
    // Everything placed below is offset by the height that the command row takes up.
    const platform::TwipsLayout at(this, topo);

    figuraDoLayout(this, at.rect(240, 780, 2880, 2100), QStringLiteral(":/figuras/layout1.png"));
    figuraDoLayout(this, at.rect(3420, 780, 2880, 2100), QStringLiteral(":/figuras/layout2.png"));
    Option1 = at.place(new QRadioButton(QStringLiteral("Layout 1"), this), "Option1", 1080, 3000, 1400, 300);
    Option2 = at.place(new QRadioButton(QStringLiteral("Layout 2"), this), "Option2", 4260, 3000, 1400, 300);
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
        // On a failed read, neither option is checked.
        avisaFalha(QStringLiteral("ler a escolha de layout (%1)").arg(arquivoLayout), escolha.status());
        return;
    }
    Option1->setChecked(*escolha == u"1");
    // A stored value other than "1" or "2", or none at all, leaves both options unchecked.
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
            // A failed write leaves the program running so the user can try again.
            return;
        }
    }
    services().message(QStringLiteral("Operação realizada, o software será fechado para validar a alteração."));
    // The program ends even when nothing was written because neither option was checked.
    services().endProgram();
}

void lay::Volta()
{
    close();
}

} // namespace shell
