#pragma once

#include <QWidget>

class QLabel;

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

// The account-plan search ("Busca por Plano de Contas"), modal over the account search, whose
// button for it is hidden: the accounts of one plan due in a period, open or settled, payable or
// receivable, with the total of their values. It runs whenever the plan box is left.
class BUSPLA : public QWidget {
    Q_OBJECT
public:
    explicit BUSPLA(QWidget *parent = nullptr);

    void Busca();

    shell::DateBox *A2 = nullptr;     // "DATA INICIAL:"
    shell::DateBox *A3 = nullptr;     // "DATA FINAL:"
    platform::ComboBox *D6 = nullptr; // "TIPO DE CONTAS:"
    platform::ComboBox *D8 = nullptr; // "PLANO DE CONTAS:"
    platform::Grid *Grid1 = nullptr;
    QLabel *lblTotal = nullptr;       // the total's caption, named after the kind chosen
    platform::MaskedEdit *D12 = nullptr;
    platform::PictureButton *SSCommand2 = nullptr; // "&Volta"

private:
    void montaControles();
    void ligaCampos();
};

} // namespace account_search
