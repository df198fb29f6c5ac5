#pragma once

#include "registrations/records/turma.h"
#include "shell/common/record_binding.h"

#include <QWidget>

#include <optional>

class QAction;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class BoundList;
class ComboBox;
class MaskedEdit;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
class MoneyBox;
} // namespace shell

namespace registrations {

// The course register: the classes of the school's courses, with their timetable, places, fees
// and status; it also closes and deletes a class. The loaded class is nothing but the course
// name and class code in A1 and A4.
class CDHORA : public QWidget {
    Q_OBJECT
public:
    explicit CDHORA(QWidget *parent = nullptr);

    // The commands of the menu bar and the picture buttons.
    void Grava();
    void Novo();
    void Apaga();
    void Encerrar();
    void Volta();
    void Horarios();

    // Fills the boxes from the class named by A1 and A4, when it is stored.
    void CarregaTurma();
    // V3 becomes V4 times V2, when V4 holds a number; a total beyond the largest amount is told
    // and V3 keeps what it held.
    void TotalDoCurso();

    QMenuBar *menus = nullptr;
    QAction *mnuGrava = nullptr;
    QAction *mnuNovo = nullptr;
    QAction *mnuApaga = nullptr;
    QAction *mnuEncerrar = nullptr;
    QAction *mnuVolta = nullptr;

    platform::PictureButton *SSCommand1 = nullptr; // "Grava"
    platform::PictureButton *SSCommand2 = nullptr; // "Novo": clear
    platform::PictureButton *SSCommand5 = nullptr; // "Apaga"
    platform::PictureButton *SSCommand4 = nullptr; // "Encerrar": close the class
    platform::PictureButton *SSCommand8 = nullptr; // "Volta"
    QPushButton *Command1 = nullptr; // "Horários"

    QTabWidget *SSTab1 = nullptr;

    platform::ComboBox *A1 = nullptr; // "NOME DO CURSO:"
    QLineEdit *A4 = nullptr; // "IDENTIFICAÇÃO DA TURMA:"
    platform::ComboBox *PS = nullptr; // "STATUS DO CURSO:"
    QLineEdit *A9 = nullptr; // "TOTAL HORAS:"
    platform::ComboBox *A3 = nullptr; // "DIA DA SEMANA:"
    QLineEdit *A5 = nullptr; // "HORÁRIO DO CURSO:"
    QLineEdit *A6 = nullptr; // "QTDA ALUNOS:" → Turma::QT1, the places
    platform::ComboBox *A2 = nullptr; // "TURNO:"
    shell::DateBox *A7 = nullptr; // "DATA INÍCIO:"
    shell::MoneyBox *V1 = nullptr; // "TAXA MATRÍCULA:"
    shell::MoneyBox *V2 = nullptr; // "VALOR MENSALIDADE:"
    platform::MaskedEdit *V4 = nullptr; // "NR.PARCELAS"
    shell::MoneyBox *V3 = nullptr; // "VALOR TOTAL:"
    shell::DateBox *A8 = nullptr; // "DT.ENCERRADO:"
    QLineEdit *A10 = nullptr; // "QTDA ALUNOS:" beside the end date: the students approved, read only
    QPlainTextEdit *OB = nullptr; // "RESUMO DO CURSO:"

    platform::BoundList *DBGrid1 = nullptr; // the list tab: "Nome do Curso", "Turma", "Duração", …

    // The caption beside the box each column is shown in, for the messages of a save.
    shell::RotuloDaColuna rotulos() const;

private:
    // The menu and the picture buttons, from one table; answers the height of the menu bar.
    int constroiComandos();
    void montaDados(QWidget *aba);
    void montaPesquisa(QWidget *aba);
    void ligaCampos();
    // Every box empty but for its default.
    void limpaCampos();
    void atualizaLista();
    void preencheCursos();
    void escolheDaLista();

    // Fills the boxes from the class (all but the approved count, counted when it is loaded); the
    // class is the one loaded from now on.
    void mostra(const Turma &turma);
    // The boxes bound to the class's columns.
    void ligaRegistro();
    // Whether the course and code boxes still name the class loaded.
    bool mostraACarregada() const;
    // Grava and Encerrar of the class loaded: only what was changed here is written, what another
    // computer saved meanwhile in the other fields stays.
    void gravaCarregada(const Turma &minha);
    void encerraCarregada(const QDate &encerramento);
    // After a save of a class typed rather than loaded, the class as stored is the one loaded.
    void guardaGravada();

    // The boxes and the class they were last filled from (or that a save stored from them): what
    // Grava writes the changes over and what Apaga deletes; none after Novo.
    shell::RecordBinding<Turma> m_tela;
    // A class deleted on another computer while loaded here: the next Grava stores it as new.
    shell::ApagadoEmOutroComputador m_apagada;
};

} // namespace registrations
