#pragma once

#include <QToolButton>

namespace platform {

enum class Meaning;

// A picture button of the windows' button rows: a caption under an optional picture. Unlike a
// menu command, a click on it takes the focus first, so the field the user was in runs its
// leaving steps (onLeave) before the button's command. Connect the command to clicked(); the
// button takes the focus before any other receiver runs, and a leaving refused (refuseLeaving)
// clicks nothing, unless the button's meaning throws away what the window shows (commandUse):
// then the click runs. Enter and Space press it when it has the
// focus; "&Grava" makes Alt+G press it too.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    explicit PictureButton(const QString &caption = {}, QWidget *parent = nullptr);
    // A command's button that shows its caption alone, its meaning recorded (recordMeaning) where
    // it is made.
    PictureButton(const QString &caption, Meaning meaning, QWidget *parent);

    void setPicture(const QIcon &picture);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The field was left for the click under way (its release or its shortcut): the click does
    // not take the focus again.
    bool m_fieldLeft = false;
};

} // namespace platform
