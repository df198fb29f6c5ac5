#pragma once

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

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
    QToolButton *Command6 = nullptr; // picture "Cadastros"
    QToolButton *Command7 = nullptr; // picture "Horários"
    QToolButton *Command5 = nullptr; // picture "Contrato"
    QToolButton *Command8 = nullptr; // picture "Financeiro"
    QToolButton *Command1 = nullptr; // picture "Contatos"
    QToolButton *Command11 = nullptr; // picture "Operacional"
    QToolButton *Command14 = nullptr; // picture "Saída"
    QToolButton *Command12 = nullptr; // picture "Suporte"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QToolButton *botao(const QString &nome, const QString &acessivel, int posicao, int figura);
    void criaMenus();
    void leNomeDaEscola();
    void saiDaSenha();

    bool m_cliqueEmLogarJaAtendido = false;
};

} // namespace shell
