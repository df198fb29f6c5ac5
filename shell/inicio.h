#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class PictureButton;
class TwipsLayout;
} // namespace platform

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

    // The window a function key opens (F1 to F6, the modules in their order); a tile opens the
    // window of its key.
    static QString janelaDaTecla(int key);

    QLabel *N1 = nullptr; // the school's name, in the header
    QLabel *nomeuse = nullptr;
    QLineEdit *A1 = nullptr; // "Digite sua senha:"
    QPushButton *Command7 = nullptr; // "Logar"
    platform::PictureButton *Command3 = nullptr; // "Manual"
    platform::PictureButton *Command4 = nullptr; // "Vídeos"
    platform::PictureButton *Command5 = nullptr; // "Suporte On-Line"

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void constroiCabecalho(const platform::TwipsLayout &at);
    void constroiBlocos(const platform::TwipsLayout &at);
    void constroiRodape(const platform::TwipsLayout &at);
    void constroiMenus();
    void carrega();
    void defineTitulo();
    void mostraNomeDaEscola();

    QLabel *m_cabecalho = nullptr;
    QLabel *m_rodape = nullptr;
    // What the load found wrong, told when the window is first shown: in layout 2 it never is, and
    // layout 2 tells its own.
    QList<std::function<void()>> m_avisos;
};

} // namespace shell
