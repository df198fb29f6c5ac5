#include "platform/widgets/button.h"

#include <QKeyEvent>

namespace platform {

bool isEnterKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

Button::Button(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void Button::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace platform
