#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace platform {
class PictureButton;
}

namespace maintenance {

// The per-area password register ("Cadastro de Senhas"). The main password unlocks it; only an
// unlocked register writes. Stored passwords are never shown: after the unlock every box is empty,
// and a box left empty keeps the password stored for it.
class CADSENHA : public QWidget {
    Q_OBJECT
public:
    explicit CADSENHA(QWidget *parent = nullptr);

    // Runs each time the focus leaves A1.
    void ConfereSenhaPrincipal();
    // "&Confirma".
    void Confirma();
    // "&Volta".
    void Volta();

    bool liberado() const { return m_liberado; }

    QLineEdit *A1 = nullptr;  // "SENHA PRINCIPAL"
    QLineEdit *A11 = nullptr; // "SENHA DE ACESSO"
    QLineEdit *A5 = nullptr;  // "CAIXA"
    QLineEdit *A3 = nullptr;  // "CONTAS"
    QLineEdit *A19 = nullptr; // "RECIBO"
    // Below the window's visible area.
    QLineEdit *A2 = nullptr;  // "CADASTRO"
    QLineEdit *A8 = nullptr;  // "BANCOS"
    QLineEdit *A6 = nullptr;  // "ABRE O.S."
    QLineEdit *A9 = nullptr;  // "FECHA O.S."
    QLineEdit *A4 = nullptr;  // "PEDIDO"
    QLineEdit *A7 = nullptr;  // "VENDAS"
    QLineEdit *A10 = nullptr; // "ESTOQUE"
    QLineEdit *A20 = nullptr; // "DUPLICATA"
    platform::PictureButton *Command1 = nullptr; // "&Confirma"
    platform::PictureButton *Command2 = nullptr; // "&Volta"

private:
    // Every password box, A1 first; each is named as its field.
    QList<QLineEdit *> caixas() const;

    // Kept by the window alone, so no box or key can set it.
    bool m_liberado = false;
};

} // namespace maintenance
