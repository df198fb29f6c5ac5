#pragma once

#include "platform/report/report.h"

#include <QWidget>

class QLineEdit;

namespace platform {
class ComboBox;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace cash {

// The cash-book reports ("Impressão"), modal over the cash book: a period's entries, all of them,
// the debits, the credits or those of the cash book's plan, staged with the balance up to the
// period's end and printed to the preview or the printer.
class Impecx : public QWidget {
    Q_OBJECT
public:
    explicit Impecx(QWidget *parent = nullptr);

    void Imprime();    // "&Imprime"
    void Seleciona();  // "&Seleciona": the printer dialog
    void Volta();      // "&Volta"
    // Leaving A3: the balance up to that day, into A9.
    void CalculaSaldo();

    shell::DateBox *A2 = nullptr;         // "DATA INICIAL"
    shell::DateBox *A3 = nullptr;         // "DATA FINAL:"
    platform::ComboBox *Combo1 = nullptr; // "OPÇÃO:"
    QLineEdit *A9 = nullptr;              // the balance, never shown
    shell::DateBox *TT = nullptr;         // the balance's first day, never shown

    platform::PictureButton *SSCommand7 = nullptr; // "&Imprime"
    platform::PictureButton *SSCommand1 = nullptr; // "&Seleciona"
    platform::PictureButton *SSCommand5 = nullptr; // "&Volta"

    // Report1 shows the report in the preview window, Report2 sends it to the printer.
    platform::ReportSettings Report1;
    platform::ReportSettings Report2;

private:
    void constroiCampos();
    void ligaCampos();
    // The plan box of the cash book behind this window; null when it is not open.
    QWidget *planoDoCaixa() const;
    QString textoDoPlano() const;
};

} // namespace cash
