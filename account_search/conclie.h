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

// The client account search ("Busca por Cliente"), modal over the account search: one client's
// open payables and receivables due in a period, each kind totalled apart. A double click hands
// the account's control number back to the account search.
class CONCLIE : public QWidget {
    Q_OBJECT
public:
    explicit CONCLIE(QWidget *parent = nullptr);

    // Command3.
    void Busca();
    // The double click on Grid1 (DevolveControle).
    void DevolveControle();

    shell::DateBox *A2 = nullptr;                // "DATA INICIAL:"
    shell::DateBox *A3 = nullptr;                // "DATA FINAL:"
    platform::ComboBox *d9 = nullptr;            // "BUSCA POR NOME:"
    platform::PictureButton *Command3 = nullptr; // search
    platform::Grid *Grid1 = nullptr;
    platform::MaskedEdit *D11 = nullptr;         // "TOTAL PAGAR:"
    platform::MaskedEdit *D12 = nullptr;         // "TOTAL RECEBER:"
    platform::PictureButton *SSCommand2 = nullptr; // "&Volta"

private:
    void montaControles();
    void ligaCampos();
    void corrigeDatas();
};

} // namespace account_search
