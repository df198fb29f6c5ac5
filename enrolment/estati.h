#pragma once

#include "platform/report/report.h"

#include <QWidget>

class QFrame;

namespace platform {
class ComboBox;
class Grid;
class PictureButton;
} // namespace platform

namespace enrolment {

// The statistics window ("Estatística"): for a month of a year, every closed class that began in
// it with its enrolled and approved students, shown and printed. It writes nothing but its own
// staging table.
class Estati : public QWidget {
    Q_OBJECT
public:
    explicit Estati(QWidget *parent = nullptr);

    // An entry chosen in either list: the month's classes fill the grid afresh.
    void CarregaEstatistica();
    // "&Imprime" (and Esc): the month's classes staged, and the list shown when the user wants it.
    void ImprimeEstatistica();

    // The columns of the grid.
    enum Coluna { Curso, Inicio, Alunos, Termino, Aprovados, Horario, Turma };

    QFrame *Frame1 = nullptr;
    platform::ComboBox *A1 = nullptr; // "ANO:"
    platform::ComboBox *A2 = nullptr; // "MÊS:"
    platform::PictureButton *Command2 = nullptr; // "&Imprime"
    platform::PictureButton *Command1 = nullptr; // "&Volta"
    QFrame *Frame2 = nullptr;
    platform::Grid *Grid1 = nullptr;

    // What the list is printed with, kept between prints as a report control keeps it.
    platform::ReportSettings Report1;

private:
    void montaControles();
    void ligaCampos();
};

} // namespace enrolment
