#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QFrame;

namespace shell {

// The main window of layout 1. It also holds the sign-in state, so in layout 2 it is loaded,
// hidden, the first time that state is used.
class INICIO : public QMainWindow {
    Q_OBJECT
public:
    explicit INICIO(QWidget *parent = nullptr);
    ~INICIO() override;

    // The layout-1 login, on the text of the password box.
    void Logar();
    // F1 to F6, wherever the focus is in this window.
    bool teclaDeFuncao(int key);

    struct Tecla {
        int tecla;
        QString janela;
    };
    // The window each function key opens; a tile opens the window of its key.
    static const QList<Tecla> &teclas();
    static QString janelaDaTecla(int key);

    QLabel *N1 = nullptr; // the school's name, in the header
    QLabel *nomeuse = nullptr;
    QLineEdit *A1 = nullptr; // "Digite sua senha:"
    QPushButton *Command7 = nullptr; // "Logar"
    QToolButton *Command3 = nullptr; // "Manual"
    QToolButton *Command4 = nullptr; // "Vídeos"
    QToolButton *Command5 = nullptr; // "Suporte On-Line"

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void criaMenus();
    void criaBlocos();
    void criaRodape();
    void carrega();
    void defineTitulo();
    void leNomeDaEscola();

    QLabel *m_cabecalho = nullptr;
    QLabel *m_rodape = nullptr;
};

} // namespace shell
