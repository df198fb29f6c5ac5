#pragma once

#include <QPushButton>

class QKeyEvent;

namespace platform {

// Enter or Return, from the main keys or the keypad, with no other modifier: the key that runs a
// focused button's command, as Space does.
bool isEnterKey(const QKeyEvent *event);

// A plain button of a window. Qt's push button answers Enter only inside a dialog; here Enter runs
// it wherever it stands, since Enter is how a window's user walks its tab order to a command.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString &caption, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace platform
