#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

namespace platform {
class PictureButton;
}

namespace maintenance {

// The terms of use of the software ("Contrato"), read only. Only its exit button closes it.
class CONTRA1 : public QWidget {
    Q_OBJECT
public:
    explicit CONTRA1(QWidget *parent = nullptr);

    void Sai();

    QLabel *Label1 = nullptr;      // "Contrato de licença de uso."
    QListWidget *List1 = nullptr;  // the text, one line per entry
    platform::PictureButton *SSCommand5 = nullptr; // the exit door

    // The text of the terms, line by line.
    static const QStringList &termos();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_saindo = false;
};

} // namespace maintenance
