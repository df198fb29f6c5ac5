#pragma once

#include "platform/report/report.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class BoundList;
class ComboBox;
class PictureButton;
} // namespace platform

namespace registrations {

struct ConsultaDeTurmas;

// The course and timetable search ("Pesquisa Cursos e Horários"): the classes with their weekly
// timetable and places, narrowed to a course or to a course and shift; the fees and summary of the
// class clicked, and its information sheet. It only reads: nothing here writes a data file.
class HORA : public QWidget {
    Q_OBJECT
public:
    explicit HORA(QWidget *parent = nullptr);

    // Command4: every class of the course in A38.
    void FiltraCurso();
    // Command1: every class of the course in A38 and the shift in A22.
    void FiltraCursoETurno();
    // A click on a listed class: its fees and summary, and it becomes the class to print.
    void ConsultaTurma(int row);
    // Command2: the information sheet of the last class clicked.
    void ImprimeInformacoes();

    platform::ComboBox *A38 = nullptr; // "SELECIONE O CURSO:"
    platform::PictureButton *Command4 = nullptr; // course filter
    platform::ComboBox *A22 = nullptr; // "SELECIONE O TURNO:"
    platform::PictureButton *Command1 = nullptr; // course and shift filter
    platform::PictureButton *Command5 = nullptr; // close the window
    platform::BoundList *DBGrid1 = nullptr; // "Curso", "Turma", "Data de Início", the weekdays and their quantities
    QPlainTextEdit *OB = nullptr;
    QLabel *lblMatricula = nullptr;              // under "MATRÍCULA:"
    QLabel *lblMensal = nullptr;                 // under "MENSAL:"
    QLabel *lblTotal = nullptr;                  // under "TOTAL:"
    platform::ComboBox *A3 = nullptr; // "FUNCIONÁRIO:": staff member named on the sheet
    QPushButton *Command2 = nullptr;             // "> Imprimir informações do curso"
    QLabel *XX = nullptr;                        // hidden: the number CD of the last class clicked

    // What the sheet is printed with, kept between prints as a report control keeps it.
    platform::ReportSettings Report1;

private:
    void montaControles();
    void ligaCampos();
    void lista(const ConsultaDeTurmas &consulta);
    void zeraValores();
};

} // namespace registrations
