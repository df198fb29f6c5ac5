#include "platform/widgets/picture_button.h"

#include "platform/widgets/button.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/field_behaviour.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace platform {

PictureButton::PictureButton(const QString &caption, QWidget *parent) : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The focus is taken on the release, not on the press: a leaving step that shows a message box
    // would otherwise swallow the release. A click started otherwise (a program's) takes it before
    // any other receiver of clicked() runs.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (std::exchange(m_fieldLeft, false))
            return;
        const CommandLeaving command(commandUse(this));
        setFocus(Qt::MouseFocusReason);
    });
}

PictureButton::PictureButton(const QString &caption, Meaning meaning, QWidget *parent) : PictureButton(caption, parent)
{
    recordMeaning(this, meaning);
}

bool PictureButton::event(QEvent *event)
{
    // Alt and the caption's letter click the button a moment later, as Qt animates it: the field
    // is left now, and a refusal clicks nothing.
    if (event->type() == QEvent::Shortcut) {
        if (!leaveForClick(this, Qt::ShortcutFocusReason))
            return true;
        m_fieldLeft = true;
    }
    return QToolButton::event(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_fieldLeft = false;
    if (event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint())) {
        if (!leaveForClick(this, Qt::MouseFocusReason)) {
            event->accept();
            return;
        }
        // A leaving step that kept the focus in its field, refusing nothing, took the button's
        // pressed state with the focus: the click still runs.
        setDown(true);
        m_fieldLeft = true;
    }
    QToolButton::mouseReleaseEvent(event);
}

void PictureButton::setPicture(const QIcon &picture)
{
    setIcon(picture);
    setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event)) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace platform
