#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace platform {
class PictureButton;
}

namespace maintenance {

// The backup of the program folder into the folder of the day ("Backup").
class AUTO : public QWidget {
    Q_OBJECT
public:
    explicit AUTO(QWidget *parent = nullptr);

    // "Realiza BACKUP ".
    void RealizaBackup();
    void Volta();

    QLineEdit *Text1 = nullptr; // "Data:", the day the window opened
    QLineEdit *Text2 = nullptr; // "Hora:", the time the window opened
    QLabel *Label4 = nullptr;   // "Local do Backup:"
    QLabel *QTDE = nullptr;     // "Arquivos:", files listed by the runs since the window opened
    platform::PictureButton *Command1 = nullptr; // "Realiza BACKUP "
    platform::PictureButton *Command2 = nullptr; // "Volta"

private:
    void contaArquivo();
};

} // namespace maintenance
