#pragma once

#include <QWidget>

namespace platform {
class ComboBox;
class Grid;
class MaskedEdit;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
}

namespace account_search {

// The settled-account search ("Busca Contas Pagas ou Recebidas"), modal over the account search:
// the accounts paid or received that fall due in a period, with the total of their values and of
// the amounts paid; and "&Apaga", which deletes every account of the file after one question.
class CONBX : public QWidget {
    Q_OBJECT
public:
    explicit CONBX(QWidget *parent = nullptr);

    // Command3.
    void Busca();
    // "&Apaga".
    void ApagaTodas();

    platform::ComboBox *A26 = nullptr;           // "SELECIONE O TIPO DE BUSCA:"
    shell::DateBox *A2 = nullptr;                // "DATA INICIAL:"
    shell::DateBox *A3 = nullptr;                // "DATA FINAL:"
    platform::PictureButton *Command3 = nullptr; // search
    platform::Grid *Grid1 = nullptr;
    platform::MaskedEdit *D11 = nullptr;         // "TOTAL:" of the values
    platform::MaskedEdit *D12 = nullptr;         // "TOTAL:" of the amounts paid
    platform::PictureButton *SSCommand3 = nullptr; // "&Apaga"
    platform::PictureButton *SSCommand5 = nullptr; // "&Volta"

private:
    void montaControles();
    void ligaCampos();
};

} // namespace account_search
