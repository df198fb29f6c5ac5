#include "platform/widgets/picture_button.h"

#include "platform/widgets/button.h"

#include <QKeyEvent>

namespace platform {

PictureButton::PictureButton(const QString &caption, QWidget *parent) : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The focus is taken on the click, not on the press: a leaving step that shows a message box
    // would otherwise swallow the release, and the command would never run.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { setFocus(Qt::MouseFocusReason); });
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
