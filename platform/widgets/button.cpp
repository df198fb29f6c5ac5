/*
 * Makes the program's push buttons answer Enter wherever they stand, and makes a click move the
 * focus first, so the field being left can refuse and stop the click. leaveForClick does that
 * leaving step for both the shortcut path (event) and the mouse path (mouseReleaseEvent).
 * paintEvent can also draw the caption at a left margin.
 */
#include "platform/widgets/button.h"

#include "platform/widgets/command_pictures.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

bool isEnterKey(const QKeyEvent *event)
{
    // The keypad flag is masked off before the test, so keypad Enter counts, while Shift+Enter or
    // Ctrl+Return does not.
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool leaveForClick(QAbstractButton *button, Qt::FocusReason reason)
{
    const CommandUse use = commandUse(button);
    settleRefusalFor(button, use);
    // The mark is taken before the focus moves, so refusedSince below looks only at refusals
    // raised from this point on; the CommandLeaving object exists only while setFocus runs.
    const quint64 mark = refusalMark();
    if (!leavingRefused(button)) {
        const CommandLeaving command(use);
        button->setFocus(reason);
    }
    if (!refusedSince(mark, button))
        return true;
    // On a refusal the button is raised again before the user is told, so the release or shortcut
    // that follows finds it not down.
    button->setDown(false);
    tellRefusal(button);
    return false;
}

Button::Button(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

Button::Button(const QString &caption, Meaning meaning, QWidget *parent) : QPushButton(caption, parent)
{
    recordMeaning(this, meaning);
}

bool Button::event(QEvent *event)
{
    // Alt and the caption's letter click the button without its taking the focus.
    if (event->type() == QEvent::Shortcut && !leaveForClick(this, Qt::ShortcutFocusReason))
        return true;
    return QPushButton::event(event);
}

void Button::keyPressEvent(QKeyEvent *event)
{
    // The button already has the focus here, so no field is left and click() runs the command at
    // once.
    if (isEnterKey(event)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint())) {
        if (!leaveForClick(this, Qt::MouseFocusReason)) {
            // Returning before the base class means Qt never sees this release, so clicked is not
            // emitted.
            event->accept();
            return;
        }
        // A field told of what it put right, the clear going on (settleRefusalFor), took the focus
        // and with it the button's pressed state: the click still runs.
        setDown(true);
    }
    QPushButton::mouseReleaseEvent(event);
}

void Button::setCaptionAtLeft(int marginTwips)
{
    m_leftMargin = fromTwips(marginTwips);
    update();
}

void Button::paintEvent(QPaintEvent *event)
{
    if (m_leftMargin < 0) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the button as ever (bevel, focus frame, picture), only without its caption.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    area.setLeft(area.left() + m_leftMargin);
    // A pressed or checked button moves its caption by the style's own shift offsets, as the
    // centred caption Qt draws would move.
    if (isDown() || isChecked())
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    // Mnemonic underlines follow the style: where the style hides them, the caption's shortcut
    // letter is drawn plain.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    painter.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

} // namespace platform
