#pragma once

#include "platform/report/report.h"

#include <QWidget>

class QPushButton;
class QRadioButton;

namespace platform {
class ComboBox;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
} // namespace shell

namespace agenda {

// The agenda's reports ("Relatórios -> Agenda"): the contacts whose return date lies in a period,
// all of them, those of one company or those one staff member scheduled.
class ageimpe : public QWidget {
    Q_OBJECT
public:
    explicit ageimpe(QWidget *parent = nullptr);

    void Selecionar(); // the printer dialog
    void Imprimir();
    void Volta();

    // What the chosen report selects, for the dates in D1 and D2 and the names typed.
    platform::Selection selecao() const;

    QRadioButton *Option1 = nullptr; // "> RELATÓRIO GERAL POR PERÍODO DE AGENDAMENTO"
    QRadioButton *Option2 = nullptr; // "> RELATÓRIO POR PERÍODO E EMPRESA."
    QRadioButton *Option3 = nullptr; // "> RELATÓRIO POR PERÍODO E AGENDADO PARA."
    shell::DateBox *D1 = nullptr;    // "DT.INICIAL:"
    shell::DateBox *D2 = nullptr;    // "DT.FINAL:"
    platform::ComboBox *a2 = nullptr;  // "NOME DA EMPRESA"
    platform::ComboBox *PP6 = nullptr; // "AGENDAR PARA:"
    QPushButton *Command4 = nullptr;   // "> &SELECIONAR"
    QPushButton *SSCommand2 = nullptr; // "> &IMPRIMIR      "
    platform::PictureButton *SSCommand4 = nullptr; // closes the window

    // What the last print gave the report engine.
    platform::ReportSettings Report1;
};

} // namespace agenda
