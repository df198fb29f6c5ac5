#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace platform {
class PictureButton;
}

namespace maintenance {

// The online support ("Suporte On-Line"): its button opens the support service's page in the
// system's browser.
class msn : public QWidget {
    Q_OBJECT
public:
    explicit msn(QWidget *parent = nullptr);

    // The picture button "Abrir atendimento on-line".
    void AbreAtendimento();

    platform::PictureButton *Command1 = nullptr;
    QFrame *WebBrowser1 = nullptr; // where the page's address shows once it was opened
    QLineEdit *Text2 = nullptr;    // hidden: the support page's address, read at each click
};

} // namespace maintenance
