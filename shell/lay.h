#pragma once

#include <QWidget>

class QRadioButton;

namespace platform {
class PictureButton;
}

namespace shell {

// The layout window: which main window the program opens at start.
class lay : public QWidget {
    Q_OBJECT
public:
    explicit lay(QWidget *parent = nullptr);

    void Grava();
    void Volta();

    QRadioButton *Option1 = nullptr; // "Layout 1"
    QRadioButton *Option2 = nullptr; // "Layout 2"
    platform::PictureButton *Command16 = nullptr; // "Grava"
    platform::PictureButton *Command7 = nullptr; // "Volta"

private:
    void carrega();
};

} // namespace shell
