#pragma once

#include "platform/report/report.h"

#include <QWidget>

class QPushButton;

namespace platform {
class ComboBox;
class Grid;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace cash {

// The receipt search ("Busca Recibo"): the receipts of a period, all of them or one payer's; a
// double click hands a receipt's number back to the receipt window; the period's report. It only
// reads.
class BUSRECI : public QWidget {
    Q_OBJECT
public:
    explicit BUSRECI(QWidget *parent = nullptr);

    void BuscaPeriodo();        // Command2: the receipts of the period
    void BuscaPeriodoENome();   // Command3: the receipts of the period paid by the name in R2
    void DevolveRecibo(int row); // a double click on a receipt (grid row numbering, 0 the headings)
    void Relatorio();           // "&Relatório"

    shell::DateBox *A2 = nullptr;                  // "DATA INICIAL"
    shell::DateBox *A3 = nullptr;                  // "DATA FINAL:"
    platform::PictureButton *Command2 = nullptr;   // search by period
    platform::ComboBox *R2 = nullptr;              // "BUSCA POR NOME:"
    platform::PictureButton *Command3 = nullptr;   // search by period and name
    platform::Grid *Grid1 = nullptr;               // the receipts found
    QPushButton *Command1 = nullptr;               // "&Relatório"
    QPushButton *SSCommand5 = nullptr;             // "&Volta"

    // What the period report is printed with, kept between prints as a report control keeps it.
    platform::ReportSettings Report1;

private:
    void constroiCampos();
    void ligaCampos();
    void lista(const std::optional<QString> &pagador);
};

} // namespace cash
