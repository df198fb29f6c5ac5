#pragma once

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class PictureButton;
} // namespace platform

namespace shell {

// The main window of layout 2: a row of picture buttons, one-level menus and a password box,
// always maximised. The sign-in state stays with the hidden layout-1 window.
class ini2 : public QMainWindow {
    Q_OBJECT
public:
    explicit ini2(QWidget *parent = nullptr);

    // The layout-2 login: the typed text stays in the box, whatever the outcome.
    void Logar();

    QLineEdit *A1 = nullptr; // "Digite sua senha:"
    QPushButton *Command2 = nullptr; // "Logar"
    QLabel *nomeuse = nullptr;
    QLabel *nome = nullptr;
    platform::PictureButton *Command6 = nullptr; // picture "Cadastros"
    platform::PictureButton *Command7 = nullptr; // picture "Horários"
    platform::PictureButton *Command5 = nullptr; // picture "Contrato"
    platform::PictureButton *Command8 = nullptr; // picture "Financeiro"
    platform::PictureButton *Command1 = nullptr; // picture "Contatos"
    platform::PictureButton *Command11 = nullptr; // picture "Operacional"
    platform::PictureButton *Command14 = nullptr; // picture "Saída"
    QToolButton *Command12 = nullptr; // picture "Suporte"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The row of picture buttons and the menu, from one table.
    void constroiComandos(QWidget *faixa);
    void constroiSenha(QWidget *area);
    void saiDaSenha();

    bool m_cliqueEmLogarJaAtendido = false;
};

} // namespace shell
