#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace platform {
class PictureButton;
}

namespace maintenance {

// What the two password prompts share: the keys' picture, the box "SENHA DE ACESSO" and the
// buttons "&OK " and "&CANCELA". The box keeps its colour; Enter in it moves on to "&OK ".
class PedidoDeSenha : public QWidget {
    Q_OBJECT
public:
    virtual void OK() = 0;
    virtual void Cancela() = 0;

    QLineEdit *Text1 = nullptr; // "SENHA DE ACESSO", shown as "*"
    platform::PictureButton *Command1 = nullptr; // "&OK "
    platform::PictureButton *Command2 = nullptr; // "&CANCELA"

protected:
    PedidoDeSenha(const QString &nome, const QString &titulo, int largura, int altura, QWidget *parent);
    // A refused password: the box is emptied and takes the focus again.
    void recusa();
};

// The access-password prompt: the right access password shows the main window.
class SENHA : public PedidoDeSenha {
    Q_OBJECT
public:
    explicit SENHA(QWidget *parent = nullptr);

    void OK() override;
    // Ends the program.
    void Cancela() override;
};

// The area-password prompt: its opener names the area's field in NN first ("A3", "A5", ...); the
// right password of that area opens the area's window.
class SENHA2 : public PedidoDeSenha {
    Q_OBJECT
public:
    explicit SENHA2(QWidget *parent = nullptr);

    void OK() override;
    void Cancela() override;

    // The window each selector guards; empty for an area this system has no window for. No value
    // for a text that is no selector.
    static std::optional<QString> janelaDaArea(const QString &seletor);

    QLineEdit *NN = nullptr; // the selector, written by the opener; the user cannot reach it
};

} // namespace maintenance
