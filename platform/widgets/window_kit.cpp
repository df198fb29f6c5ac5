#include "platform/widgets/window_kit.h"

#include "platform/widgets/alt_chords.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QScreen>

#include <cmath>
#include <memory>

namespace platform {

TwipsLayout::TwipsLayout(QWidget *area, int top) : m_area(area), m_top(top)
{
    watchAltChords();
}

QRect TwipsLayout::rect(int left, int top, int width, int height) const
{
    return twipsRect(left, top, width, height).translated(0, m_top);
}

void TwipsLayout::placeControl(QWidget *control, const char *name, int left, int top, int width, int height) const
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(rect(left, top, width, height));
}

QLabel *TwipsLayout::title(const QString &text, const char *name, qreal points, int left, int top, int width,
                           int height) const
{
    auto *label = place(new QLabel(text, m_area), name, left, top, width, height);
    QFont grande(QStringLiteral("Arial"));
    grande.setPointSizeF(points);
    label->setFont(grande);
    QPalette cinza = label->palette();
    cinza.setColor(QPalette::WindowText, fromBgr(0x808080));
    label->setPalette(cinza);
    return label;
}

QLabel *TwipsLayout::caption(const QString &text, int left, int top, int width, QWidget *buddy) const
{
    auto *label = new QLabel(text, m_area);
    if (m_captionFont)
        label->setFont(*m_captionFont);
    const QRect place = rect(left, top, width, captionHeight);
    label->setGeometry(place.x(), place.y(), std::max(place.width(), label->sizeHint().width()), place.height());
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

namespace {

const char *const passingBoxProperty = "vesdraPassingBox";

bool isPassingBox(const QWidget *widget)
{
    return widget && widget->property(passingBoxProperty).toBool();
}

// Watches one window's activations. A box shown over the window takes the activation from it;
// when the box closes, Qt hands the activation back, and that return is passed over once.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget *window, std::function<void()> steps) : QObject(window), m_steps(std::move(steps))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::WindowDeactivate) {
            // The box is the modal widget from the moment it is shown, whether or not the desktop
            // has made it the active window yet.
            m_lostToBox = isPassingBox(QApplication::activeModalWidget()) || isPassingBox(QApplication::activeWindow());
        } else if (event->type() == QEvent::WindowActivate) {
            const bool backFromBox = m_lostToBox;
            m_lostToBox = false;
            if (!backFromBox)
                m_steps();
        }
        return false;
    }

private:
    std::function<void()> m_steps;
    bool m_lostToBox = false;
};

} // namespace

void onActivation(QWidget *window, std::function<void()> steps)
{
    new ActivationWatch(window, std::move(steps));
}

void markAsPassingBox(QWidget *dialog)
{
    dialog->setProperty(passingBoxProperty, true);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

TitleBar titleBar(const QWidget *window)
{
    QFont font = window->font();
    font.setBold(true);
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 3 / 2);
    else
        font.setPointSizeF(font.pointSizeF() * 1.5);
    // A window that names its buttons has those; the others get what the desktop gives a window,
    // all three. Each takes 40 pixels, the icon 24 and the space around the caption 16.
    const Qt::WindowFlags flags = window->windowFlags();
    const bool tool = window->windowType() == Qt::Tool;
    int buttons = 3;
    if (tool)
        buttons = 1;
    else if (flags.testFlag(Qt::CustomizeWindowHint))
        buttons = int(flags.testFlag(Qt::WindowCloseButtonHint)) + int(flags.testFlag(Qt::WindowMinimizeButtonHint))
                  + int(flags.testFlag(Qt::WindowMaximizeButtonHint));
    return {font, 16 + (tool ? 0 : 24) + 40 * buttons};
}

int titleBarWidth(const QWidget *window)
{
    const TitleBar bar = titleBar(window);
    // Whole pixels, never fewer than the text's fractions take.
    return int(std::ceil(QFontMetricsF(bar.font).horizontalAdvance(window->windowTitle()))) + 1 + bar.besideCaption;
}

void fitOnScreen(QWidget *window, const QSize &wanted)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    // Before the window is first shown the desktop has not told its frame: a title bar and thin
    // borders are allowed for.
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize(16, 40);
    const QRect area = screen->availableGeometry();
    const QSize size = wanted.boundedTo(area.size() - frame);
    window->resize(size);
    const QSize outside = size + frame;
    window->move(area.left() + (area.width() - outside.width()) / 2, area.top() + (area.height() - outside.height()) / 2);
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette fundo = widget->palette();
    fundo.setColor(QPalette::Window, colour);
    widget->setPalette(fundo);
}

void tabChain(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void fieldEntry(QWidget *window, const QList<QWidget *> &fields, EnterKey enter, Entering entering)
{
    watchAltChords();
    for (QWidget *field : fields) {
        useFocusColour(field);
        if (entering == Entering::SelectsAll)
            selectAllOnEnter(field);
        if (enter == EnterKey::Typed)
            continue;
        const bool swallow = enter == EnterKey::NextField;
        onKeyPress(field, [window, swallow](int &key) {
            if (key != 13)
                return;
            postTab(window);
            if (swallow)
                key = 0;
        });
    }
}

namespace {

// "I&mprime" as a tip shows it: "I<u>m</u>prime".
QString letterUnderlined(const QString &caption)
{
    const qsizetype at = caption.indexOf(u'&');
    if (at < 0 || at + 1 >= caption.size())
        return caption;
    return caption.left(at).toHtmlEscaped() + QStringLiteral("<u>") + caption.mid(at + 1, 1).toHtmlEscaped()
           + QStringLiteral("</u>") + caption.mid(at + 2).toHtmlEscaped();
}

// A command as its menu entry runs it: the field still entered is left first, the way a click on
// the command's button leaves it; a refusal there stops the command.
std::function<void()> afterLeaving(QWidget *window, const CommandEntry &c, std::shared_ptr<QPointer<QWidget>> button)
{
    return [window, slot = c.slot, button, use = commandUse(c.meaning)] {
        QWidget *taker = button ? button->data() : nullptr;
        if (leaveBeforeCommand(window, taker, use))
            slot();
    };
}

// A command as its button runs it: the click has taken the focus and so left the field already
// (PictureButton), and a refusal there clicked nothing; a click made by the program still asks.
std::function<void()> afterClick(QWidget *window, const CommandEntry &c)
{
    return [window, slot = c.slot] {
        if (!leavingRefused(window))
            slot();
    };
}

void addMenuEntries(QWidget *window, QMenuBar *menu, const QList<CommandEntry> &commands,
                    const QList<std::shared_ptr<QPointer<QWidget>>> &buttons)
{
    if (!menu)
        return;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const CommandEntry &c = commands.at(i);
        QAction *action = menu->addAction(c.caption, window, afterLeaving(window, c, buttons.value(i)));
        if (c.action)
            action->setObjectName(QString::fromLatin1(c.action));
        if (c.actionMember)
            *c.actionMember = action;
    }
}

} // namespace

void addMenuCommands(QWidget *window, QMenuBar *menu, const QList<CommandEntry> &commands)
{
    addMenuEntries(window, menu, commands, {});
}

int addCommands(QWidget *window, QMenuBar *menu, QWidget *buttonArea, const QList<CommandEntry> &commands,
                const ButtonRow &row)
{
    // The buttons come after the menu entries, and a menu entry leaves the field as a click on its
    // button does: each entry finds its button here once it is made.
    QList<std::shared_ptr<QPointer<QWidget>>> buttons;
    for (qsizetype i = 0; i < commands.size(); ++i)
        buttons.append(std::make_shared<QPointer<QWidget>>());
    addMenuEntries(window, menu, commands, buttons);
    const int top = menu && menu->parentWidget() == buttonArea ? menu->sizeHint().height() : 0;
    const TwipsLayout at(buttonArea, top);
    int left = row.left;
    // A caption's "&" is its Alt letter in every window. With a menu bar the entry answers it: a
    // button bearing the same letter would make the two ambiguous, and then neither answers.
    // Without one the button answers it, its caption showing the letter, or its tip when it shows
    // the picture alone.
    const bool buttonsTakeLetters = menu == nullptr;
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const CommandEntry &c = commands.at(i);
        const QString caption = QString(c.caption).remove(u'&').trimmed();
        const QString lettered = QString(c.caption).trimmed();
        const bool pictureAlone = row.text == ButtonRow::Text::TipOnly;
        auto *button = new PictureButton(pictureAlone ? QString() : buttonsTakeLetters ? lettered : caption, buttonArea);
        showMeaning(button, c.meaning, rowPictureSize);
        if (pictureAlone) {
            button->setToolTip(buttonsTakeLetters ? letterUnderlined(lettered) : caption);
            button->setAccessibleName(caption);
            if (buttonsTakeLetters)
                button->setShortcut(QKeySequence::mnemonic(lettered));
        }
        if (!row.styleSheet.isEmpty())
            button->setStyleSheet(row.styleSheet);
        at.place(button, c.button, left, row.top, row.width, row.height);
        *buttons.at(i) = button;
        QObject::connect(button, &QToolButton::clicked, window, afterClick(window, c));
        if (c.buttonMember)
            *c.buttonMember = button;
        left += row.step;
    }
    return top;
}

} // namespace platform
