#pragma once

#include <QPushButton>

class QAbstractButton;
class QKeyEvent;

namespace platform {

enum class Meaning;

// Enter or Return, from the main keys or the keypad, with no other modifier: the key that runs a
// focused button's command, as Space does.
bool isEnterKey(const QKeyEvent *event);

// Runs a button's click the way a person's does: the field the user is in is left first, as the
// click takes the focus (a menu or a box that took the focus already has left it). False when that
// leaving — or the press that began the click — was refused: the user has been told, the field has
// the focus back, and the click must run nothing. A button whose recorded meaning discards what
// the window shows (commandUse) is never refused.
bool leaveForClick(QAbstractButton *button, Qt::FocusReason reason);

// A plain button of a window. Qt's push button answers Enter only inside a dialog; here Enter runs
// it wherever it stands, since Enter is how a window's user walks its tab order to a command. Its
// press takes the focus, so the field the user was in is left before the click: when that leaving
// was refused (refuseLeaving), the click runs nothing, unless its command discards (recordMeaning).
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString &caption, QWidget *parent = nullptr);
    // A command's button, its meaning recorded (recordMeaning) where it is made.
    Button(const QString &caption, Meaning meaning, QWidget *parent);

    // The caption stands at the left of the button, this far in from its contents' edge, rather
    // than centred: a wide button of a column of commands reads as a list.
    void setCaptionAtLeft(int marginTwips);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_leftMargin = -1; // pixels; -1: centred, as Qt draws it
};

} // namespace platform
