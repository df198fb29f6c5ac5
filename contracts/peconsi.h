#pragma once

#include <QWidget>

class QLabel;

namespace platform {
class Grid;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace contracts {

// The contract search ("Pesquisa "): the contracts saved in a period; a double click hands one back
// to the contract window, which loads it.
class peconsi : public QWidget {
    Q_OBJECT
public:
    explicit peconsi(QWidget *parent = nullptr);

    // "< BUSCA": the contracts whose last save lies in the period, both days included.
    void Busca();
    // The double click: the chosen contract's code to the contract window, and the search closes.
    void DevolveContrato();

    shell::DateBox *D1 = nullptr; // "DATA INICIAL:"
    shell::DateBox *D2 = nullptr; // "DATA FINAL:"
    platform::PictureButton *Command1 = nullptr; // "< BUSCA"
    platform::Grid *Grid1 = nullptr; // "DATA", "VENDEDOR", "PRODUTO", "VALOR", "CODIGO"
    QLabel *Label3 = nullptr; // the hint under the list

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace contracts
