#pragma once

#include "enrolment/records/matricula.h"
#include "enrolment/records/rol_da_turma.h"
#include "platform/report/report.h"
#include "platform/widgets/button.h"
#include "shell/common/hand_overs.h"
#include "shell/common/record_binding.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class ComboBox;
class Grid;
class MaskedEdit;
class PictureButton;
} // namespace platform

namespace shell {
class DateBox;
class MoneyBox;
} // namespace shell

namespace enrolment {

// The enrolment window: the students of one class of a course, with the terms they pay. The
// window keeps the roster, its working copy of the class's enrolments from the class load to the
// save, which writes it back whole and bills the students added since the load; Grid1 shows it.
class MATRI : public QWidget, public shell::RecebeAluno {
    Q_OBJECT
public:
    explicit MATRI(QWidget *parent = nullptr);

    // The student window's "Fazer matrícula": the number and name as if typed, the roster untouched.
    void recebeAluno(const QString &numero, const QString &nome) override;

    // The commands of the menu bar and the picture buttons. "Grava" saves the roster shown;
    // "&Apaga" saves it without the student shown, his place freed.
    void Grava();
    void Novo();
    void Apaga();
    void Volta();

    // Clears the window for a new enrolment and proposes the next enrolment number.
    void LimpaMatricula();
    // The roster's row of this student number (exactly as written), made the grid's current
    // one; -1 when the roster does not hold him.
    qsizetype ProcuraAluno(const QString &numero);

    // The course and class chosen: the class's terms and roster, stored or from the class.
    void CarregaTurma();
    // The student looked up as "NÚMERO:" or "NOME DO ALUNO:" is left.
    void ProcuraPorNumero();
    void ProcuraPorNome();
    // "< Lança": the student shown joins the roster with the next enrolment number.
    void Lanca();
    // A double click on a roster row: the student goes back into the fields, his place freed.
    void RetiraAluno(int linha);
    // Enter on a roster row: a new position, stored at once for a student already saved.
    void MudaPosicao();
    // "Ver": every enrolment of every class; a double click on one deletes it.
    void Ver();
    void ApagaDaLista(int linha);

    // The prints of "03- Impressões": the saved enrolments of the class, the payment booklet of
    // the student shown, and the enrolment form of the student's saved enrolments in the course.
    void ImprimeTurma();
    void ImprimeCarne();
    void ImprimeFicha();

    // The columns of the roster grid, which shows one roster row per line.
    enum Coluna { Numero, Nome, Data, Posicao, Codigo_, Taxa, Parcelas, Mensalidade, Vencimento, Marca };

    QMenuBar *menus = nullptr;
    QAction *fghrt = nullptr; // "Grava  "
    QAction *mnuNovo = nullptr;
    QAction *dfgh = nullptr; // "&Apaga  "
    QAction *mnuVolta = nullptr;
    platform::PictureButton *SSCommand1 = nullptr; // "Grava"
    platform::PictureButton *SSCommand2 = nullptr; // "Novo"
    platform::PictureButton *SSCommand5 = nullptr; // "Apaga"
    platform::PictureButton *SSCommand8 = nullptr; // "Volta"

    QTabWidget *SSTab1 = nullptr;

    platform::ComboBox *A1 = nullptr; // "NOME DO CURSO:"
    platform::ComboBox *A2 = nullptr; // "TURMA:"
    platform::PictureButton *Command4 = nullptr; // "Busca Turma"
    QLineEdit *A4 = nullptr; // "TURNO:"
    shell::DateBox *A3 = nullptr; // "DATA INÍCIO:"
    shell::MoneyBox *A7 = nullptr; // "MATRÍCULA:"
    platform::MaskedEdit *A8 = nullptr; // "NR.PARC."
    QLineEdit *Text1 = nullptr; // "NR.DIAS:"
    shell::MoneyBox *A9 = nullptr; // "MENSALIDADE:"
    shell::DateBox *a12 = nullptr; // "DATA 1ª MENSALIDADE:"
    QLineEdit *A5 = nullptr; // "HORÁRIO:"
    QLineEdit *A6 = nullptr; // "QTDA:", the remaining vacancies
    platform::ComboBox *K1 = nullptr; // "FORMA DE PAGAMENTO:"
    QLineEdit *PS1 = nullptr; // "STATUS DO CURSO:"
    platform::ComboBox *K2 = nullptr; // "FUNCIONÁRIO:"
    QCheckBox *Check1 = nullptr; // "Lancar no financeiro."
    QPlainTextEdit *k3 = nullptr; // "OBSERVAÇÕES:"

    QLineEdit *a10 = nullptr; // "NÚMERO:"
    platform::ComboBox *a11 = nullptr; // "NOME DO ALUNO:"
    platform::ComboBox *ps = nullptr; // "POSIÇÃO:"
    shell::DateBox *A13 = nullptr; // "DATA:"
    QPushButton *Command3 = nullptr; // "< Lança"
    platform::Grid *Grid1 = nullptr; // the roster
    QLabel *TT = nullptr; // "TOTAL ALUNOS:"
    QLineEdit *Codigo = nullptr; // hidden: the enrolment number of the next student added

    platform::Button *Command2 = nullptr; // "01- Imprimir relatório por turma"
    platform::Button *Command5 = nullptr; // "02- Imprimir carnê"
    platform::Button *Command1 = nullptr; // "03- Imprimir ficha de matrícula"
    QLineEdit *X3 = nullptr; // school name
    QLineEdit *X4 = nullptr; // school telephone, city and state
    QLineEdit *X1 = nullptr; // first free line
    QLineEdit *X2 = nullptr; // second free line

    // What the window's three prints share, kept while the window stays open.
    platform::ReportSettings Report1;

    QPushButton *Command6 = nullptr; // "Ver"
    platform::Grid *Grid2 = nullptr; // every enrolment

    // The caption of an enrolment's column, for the messages that name a field of it.
    QString rotulo(const QString &coluna) const;
    // The same for the school's lines printed on the class list.
    shell::RotuloDaColuna rotulosDaImpressao() const { return m_impressao.rotulos(tabelaDadosDeImpressao()); }

private:
    int constroiComandos();
    void montaDados(QWidget *aba);
    void montaAluno(QWidget *aba);
    void montaImpressoes(QWidget *aba);
    void montaPesquisa(QWidget *aba);
    void ligaCampos();
    void carregaListas();

    void saiDoCurso();
    // The course or the class left holding another one than the roster shown: the other is
    // loaded, once the user agrees to drop what the roster holds unsaved; otherwise the one shown
    // is put back.
    void trocaDeCurso();
    void trocaDeTurma();
    void buscaTurma();
    // True when nothing unsaved would be lost, or the user agrees to drop it.
    bool descartaAlteracoes();
    bool temAlteracaoNaoGravada() const;

    // Every change of the roster goes through these three, which keep Grid1 and "TOTAL ALUNOS:"
    // showing it. mostraRol: the class's rows as read from the file become the roster, and the
    // rows a save may replace.
    void mostraRol(const QList<Matricula> &lidas);
    void acrescentaAoRol(const AlunoDoRol &aluno);
    void retiraDoRol(qsizetype indice);
    // The roster row a grid line shows, or -1 for the heading and past the last line.
    qsizetype indiceNoRol(int linha) const;
    // The roster row at `indice` as its stored row now is (a saved student's), in the roster, the
    // rows as read and the grid line.
    void mostraGravada(qsizetype indice, const Matricula &gravada);

    // The roster on screen as the save takes it: the class's fields, the print data and every
    // roster row, with the rows as read.
    RolDaTurma rolNaTela() const;
    // What "Grava" and "&Apaga" share: the checks and "Confirma operação?", then the save of this
    // roster, its messages, and the roster as stored shown again.
    void confirmaEGrava(const RolDaTurma &rol);
    void avisaOQueOutroComputadorGravou(const GravacaoDoRol &gravacao);
    // The print lines of a save, over the lines as stored: `grava` writes them (alone, or with the
    // roster), and when another computer changed a line this window changed too she is asked which
    // to keep. Written: X1 and X2 show the lines as stored. Not written: told, unless she chose to
    // write nothing.
    using GravaImpressao = std::function<platform::RewriteResult<DadosDeImpressao>(const DadosDeImpressao &lidos,
                                                                                   const DadosDeImpressao &meus)>;
    shell::Regravado<DadosDeImpressao> gravaImpressao(const RolDaTurma &rol, const GravaImpressao &grava,
                                                      const QString &oQue);
    void somaAoCampo(QLineEdit *campo, int quanto);

    // The roster: one row per student, in roster order, with typed amounts and dates; the students
    // added since the load are marked new.
    QList<AlunoDoRol> m_rol;
    // The roster's rows as last read from the file: the rows a save may replace, each only while
    // it is stored as read.
    QList<Matricula> m_lidas;
    // X1 and X2, the print lines, as read when the window opened or last saved them.
    shell::RecordBinding<DadosDeImpressao> m_impressao;
    // The enrolments "Ver" listed, by number, as it read them: the one a double click deletes.
    QHash<qint64, Matricula> m_listadas;
    // The course whose classes "TURMA:" lists, and the class whose roster the grid shows.
    QString m_curso;
    std::optional<QString> m_turma = QString();
};

} // namespace enrolment
