/*
 * Qt Test cases that drive the MATRI enrolment window as a user would: they type into boxes, leave
 * them, click tabs, buttons and grid rows, and choose menu entries. They then compare the grid,
 * the boxes, the recorded messages and the rows stored in the data files. Each test starts from
 * `init`, which gives it fresh data files, the classes T1 and T2 of "Informática" and I1 of
 * "Inglês", three registered students and the school's name and address. Answers to message boxes
 * are queued on `services()` before the action that raises them, and they are used in the order
 * queued. The `OtherComputer` actions, registered once at static initialisation, write the same
 * files between two steps of a test, so that conflicts between two computers can be checked.
 */
#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "class_fixtures.h"
#include "enrolment/enrolment.h"
#include "enrolment/matri.h"
#include "enrolment/records/dados_de_impressao.h"
#include "enrolment/records/data_files.h"
#include "enrolment/records/matricula.h"
#include "enrolment/records/rol_da_turma.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/masked_edit.h"
#include "registrations/records/aluno.h"
#include "registrations/records/data_files.h"
#include "registrations/records/turma.h"
#include "shell/common/hand_overs.h"
#include "shell/common/posi.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace enrolment;
using platform::Answer;

namespace {

// The course of every class and enrolment the tests create unless they name "Inglês";
// `numerosGravados` and the other-computer actions read this course too.
const QString curso = QStringLiteral("Informática");
// Message texts compared exactly against what the window shows, so a change of wording in the
// window must be repeated here.
const QString confirma = QStringLiteral("Confirma operação?");
const QString sucesso = QStringLiteral("Operação realizada com sucesso.");
const QString semFinanceiro = QStringLiteral("Não será movimentado o financeiro nesta operação.");
// The question asked before added or removed rows that were never saved are dropped by choosing
// another class, another course or "Busca Turma".
const QString descarta = QStringLiteral("Os alunos lançados ou retirados nesta turma ainda não foram gravados e serão "
                                        "descartados. Deseja continuar?");
// Shown instead of the confirmation when billing is ticked with no payment method and a new
// student would be billed; no answer is queued for it in the tests.
const QString semFormaDePagamento =
    QStringLiteral("Escolha a forma de pagamento: sem ela os alunos novos não serão lançados no financeiro.");
// The refusal of a student already in the class;
// `aStudentAnotherComputerEnrolledMeanwhileIsRefused` expects it followed by "\n" and "number -
// name".
const QString jaNaTurma = QStringLiteral("Já existe um aluno com o mesmo código para este curso.");

// Registers a student through `incluiAluno` and requires the insertion to succeed; a failing
// QCOMPARE returns only from this helper, so the calling test goes on after it has been marked
// failed.
void umAluno(const QString &numero, const QString &nome)
{
    registrations::Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
}

// Every column of row r, fixed columns included, so `linha(grid, 0)` returns the header captions,
// as the listing test expects.
QStringList linha(const platform::Grid *grade, int r)
{
    QStringList celulas;
    for (int c = 0; c < grade->cols(); ++c)
        celulas << grade->textMatrix(r, c);
    return celulas;
}

// Column c below the fixed rows only, so a grid holding just its header yields an empty list,
// which is how the tests compare an empty roster.
QStringList coluna(const platform::Grid *grade, int c)
{
    QStringList celulas;
    for (int r = grade->fixedRows(); r < grade->rows(); ++r)
        celulas << grade->textMatrix(r, c);
    return celulas;
}

QStringList itens(const QComboBox *box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

// The A10 value of each stored enrolment of the class, in the order `matriculasDaTurma` returns
// them; several tests rely on that order, e.g. "0008" before "0007" when 0008 was saved first.
QStringList numerosGravados(const QString &turma)
{
    QStringList numeros;
    const platform::ReadResult<QList<Matricula>> rol = matriculasDaTurma(curso, turma);
    for (const Matricula &m : *rol)
        numeros << m.A10;
    return numeros;
}

// Counts the rows of table Cada in the accounts file directly, bypassing the window. The expected
// counts fit (instalments + 1) rows per billed student: one student with 4 instalments gives 5,
// three with 2 give 9, and two with 4 give 10.
int contas()
{
    platform::Database db(accounts::arquivoContas);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada")).toInt();
}

// A click on a tab of the window's tab bar, where a person clicks it.
void clicaNaAba(QTabWidget *abas, int aba)
{
    QTabBar *barra = abas->tabBar();
    // A real mouse click on the tab bar, unlike `setCurrentIndex` used in the other helpers, so
    // the focus handling of a clicked tab takes place; `aTabClickedBackKeepsTheStudentsAdded`
    // depends on that.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(aba).center());
    QCOMPARE(abas->currentIndex(), aba);
}

// What the other computer does to class T1 meanwhile, from its own window.
const bool mudaPosicaoLa = OtherComputer::define(QStringLiteral("posicao"), [](const QStringList &args) {
    // The arguments are the enrolment code and the new position. Exit status 0 only when exactly
    // one row changed, which is what the tests compare `OtherComputer::run` against.
    const LinhasDaMatricula feita = mudaPosicao(args.at(0).toLongLong(), args.at(1));
    return feita.ok() && feita.linhas == 1 ? 0 : 1;
});
// One column of an enrolment row set to a value: number, column, value; or, with no column, the
// row deleted.
const bool mudaMatriculaLa = OtherComputer::define(QStringLiteral("muda matricula"), [](const QStringList &args) {
    // The arguments are the code, then the column and the value. With fewer than three arguments
    // the row is deleted instead, and exactly one row must be affected in either case for status
    // 0.
    const qint64 codigo = args.at(0).toLongLong();
    if (args.size() < 3)
        return apagaMatricula(codigo).linhas == 1 ? 0 : 1;
    platform::Database db(arquivoMatriculas);
    // The column name is put into the statement text by `arg`, while the value and the code are
    // bound parameters.
    return db.exec(QStringLiteral("UPDATE Matri SET %1 = ? WHERE Codigo = ?").arg(args.at(1)), {args.at(2), codigo})
                   && db.rowsAffected() == 1
               ? 0
               : 1;
});
// Class T1 read and saved with one more student (number, name), billed by "BOLETO".
const bool matriculaLa = OtherComputer::define(QStringLiteral("matricula"), [](const QStringList &args) {
    // Reads T1 as the window would, so that the saved roster carries every stored row unchanged
    // plus one new student.
    const platform::ReadResult<QList<Matricula>> lidas = matriculasDaTurma(curso, QStringLiteral("T1"));
    const platform::ReadResult<qint64> codigo = proximaMatricula();
    if (!lidas.ok() || !codigo.ok())
        return 1;
    RolDaTurma rol;
    rol.curso = curso;
    rol.turma = QStringLiteral("T1");
    // With T1 empty this gives 19, i.e. 20 less the stored rows less the student added.
    rol.vagas = QString::number(20 - lidas->size() - 1);
    rol.k1 = QStringLiteral("BOLETO");
    rol.k2 = QStringLiteral("Joana");
    rol.lidas = *lidas;
    // Stored rows are kept as not new, so only the added student is billed.
    for (const Matricula &m : *lidas)
        rol.alunos << AlunoDoRol{m, false};
    AlunoDoRol novo;
    novo.novo = true;
    // Takes the next enrolment code, the same one the window proposes; the refusal test relies on
    // this collision.
    novo.matricula.Codigo = *codigo;
    // Terms matching T1's as the window loads them: 5000 units shows as "50,00", 15000 as
    // "150,00", with four instalments.
    novo.matricula.A7 = platform::Money::fromUnits(5000);
    novo.matricula.A8 = QStringLiteral("4");
    novo.matricula.A9 = platform::Money::fromUnits(15000);
    novo.matricula.A10 = args.at(0);
    novo.matricula.A11 = args.at(1);
    novo.matricula.A14 = QStringLiteral("Matriculado");
    rol.alunos << novo;
    Cobranca cobranca;
    cobranca.lancar = true;
    cobranca.parcelas = QStringLiteral("4");
    // The same date the tests expect wherever the window shows today, 15/03/2024.
    cobranca.hoje = QDate(2024, 3, 15);
    return gravaRol(rol, cobranca).ok() ? 0 : 1;
});

// Answers the position dialog when it opens: `escolha` confirmed with OK, or cancelled when empty.
void respondePosicao(QObject *dono, const QString &escolha)
{
    // A zero-delay timer fires only once the event loop runs again, which happens inside the
    // dialog's own modal loop after Return opens it. That is why the callers arm it before
    // pressing the key.
    QTimer::singleShot(0, dono, [escolha] {
        auto *posi = qobject_cast<shell::Posi *>(QApplication::activeModalWidget());
        // When the active modal widget is not a Posi, every window is closed instead of answering
        // it, and the comparisons that follow then fail.
        if (!posi) {
            QApplication::closeAllWindows();
            return;
        }
        if (escolha.isEmpty()) {
            posi->reject();
            return;
        }
        // Picks the entry by its text; `confirma` then takes whatever A1 holds.
        posi->A1->setCurrentIndex(posi->A1->findText(escolha));
        posi->confirma();
    });
}

} // namespace

class MatriTest : public QObject, public WindowTest {
    Q_OBJECT

    MATRI *abre()
    {
        // `open` comes from WindowTest; the tests keep the returned pointer as a reference for the
        // rest of the test.
        MATRI *w = open<MATRI>();
        return w;
    }

    // The course and class chosen as a person chooses them: the course typed and left, the class
    // picked and left.
    void escolheTurma(MATRI &w, const QString &turma)
    {
        // Tab 0 is made current first, so the course and the class are typed and left on that tab
        // whichever tab the test was on.
        w.SSTab1->setCurrentIndex(0);
        typeOver(w.A1, curso);
        leave(w.A1);
        // Leaving A1 with a known course must move the focus to A2; if it does not, only this
        // helper returns, and the class is not chosen.
        QVERIFY(w.A2->hasFocus());
        // findText gives -1 for a class not listed, which leaves no class chosen;
        // `apagaRefusesWithoutAClassOrStudent` uses "-" for exactly that.
        w.A2->setCurrentIndex(w.A2->findText(turma));
        leave(w.A2);
    }

    // A student typed by number and added with "< Lança".
    void lanca(MATRI &w, const QString &numero)
    {
        // The number is typed but A10 is not left, so the launch itself takes the raw text: "7"
        // still appears as "0007" in the grid.
        w.SSTab1->setCurrentIndex(1);
        typeOver(w.a10, numero);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
    }

    // The fields a save needs, ticked for billing.
    void prontoParaGravar(MATRI &w)
    {
        // K1, K2 and Check1 are filled as `checksBeforeSaving` requires; without K2 or, when
        // billing, without K1, the save stops before asking.
        w.K1->setEditText(QStringLiteral("BOLETO"));
        w.K2->setEditText(QStringLiteral("Maria"));
        w.Check1->setChecked(true);
    }

    // "Grava" from the menu without billing (Check1 unticked), "Confirma operação?" answered Yes.
    void gravaSemFinanceiro(MATRI &w)
    {
        prontoParaGravar(w);
        // Billing is turned off after K1 and K2 are set, so the save shows `semFinanceiro`, which
        // takes no answer, and then asks `confirma`, which the single queued Yes answers.
        w.Check1->setChecked(false);
        services().answer(Answer::Yes);
        choose(w.fghrt);
    }

private slots:
    void init()
    {
        // A failed begin makes QVERIFY return from init, and the test body does not run.
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + enrolment::arquivosDaMatricula() + accounts::arquivosDeContas()));
        // T1 and T2 come from `umaTurma`. The later assertions expect T1's terms as NOITE, 19:00,
        // 20, 50,00, 4 and 150,00, with a start of 04/03/2024.
        QCOMPARE(registrations::gravaTurma(umaTurma(curso, QStringLiteral("T1"))).resultado,
                 registrations::GravacaoTurma::Resultado::Incluida);
        QCOMPARE(registrations::gravaTurma(umaTurma(curso, QStringLiteral("T2"))).resultado,
                 registrations::GravacaoTurma::Resultado::Incluida);
        QCOMPARE(registrations::gravaTurma(umaTurma(QStringLiteral("Inglês"), QStringLiteral("I1"))).resultado,
                 registrations::GravacaoTurma::Resultado::Incluida);
        umAluno(QStringLiteral("0007"), QStringLiteral("Ana Souza"));
        umAluno(QStringLiteral("0008"), QStringLiteral("Bia Lima"));
        umAluno(QStringLiteral("0009"), QStringLiteral("Caio Reis"));
        platform::Database escola(shell::arquivoEscola);
        // Without WHERE this sets every row of C15. X3 and X4 then read "Escola Modelo" and
        // "3333-4444 - Recife - PE", the last three joined by " - ".
        QVERIFY(escola.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Modelo', FONE = '3333-4444', CIDADE = "
                                           "'Recife', UF = 'PE'")));
    }

    void cleanup() { finish(); }

    // The class list dropped, a letter typed and Tab: the highlighted class is taken as Enter
    // takes it, its data loaded, and the focus goes on; Shift+Tab takes it too and goes back.
    void aLetterThenTabInTheClassListTakesTheHighlightedClass_data()
    {
        // Tab moves forward to A3 and Shift+Tab back to A1; in both cases T2 must be taken.
        QTest::addColumn<Qt::KeyboardModifiers>("modificador");
        QTest::addColumn<QString>("focoDepois");
        QTest::newRow("Tab") << Qt::KeyboardModifiers() << QStringLiteral("A3");
        QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringLiteral("A1");
    }
    void aLetterThenTabInTheClassListTakesTheHighlightedClass()
    {
        QFETCH(Qt::KeyboardModifiers, modificador);
        QFETCH(QString, focoDepois);
        MATRI &w = *abre();
        typeOver(w.A1, curso);
        leave(w.A1);
        QVERIFY(w.A2->hasFocus());
        QVERIFY(dropList(w.A2));
        // Nothing highlighted yet: "T" goes to the first class it begins, Down to the next.
        QTest::keyClick(w.A2->view(), Qt::Key_T);
        // Row 0 is T1, the first class beginning with "T"; Down moves the highlight to T2, which
        // is what Tab must take.
        QCOMPARE(w.A2->view()->currentIndex().row(), 0);
        QTest::keyClick(w.A2->view(), Qt::Key_Down);
        QTest::keyClick(w.A2->view(), Qt::Key_Tab, modificador);
        // The objectName of the focused widget, or empty when nothing has focus, so a missing
        // focus fails the comparison instead of crashing.
        const auto foco = [] {
            const QWidget *f = QApplication::focusWidget();
            return f ? f->objectName() : QString();
        };
        // QTRY waits because the focus change after a key in the popup may arrive through later
        // events.
        QTRY_COMPARE(foco(), focoDepois);
        QVERIFY(!w.A2->view()->isVisible());
        QCOMPARE(w.A2->currentText(), QStringLiteral("T2"));
        QCOMPARE(w.A4->text(), QStringLiteral("NOITE"));
        QCOMPARE(w.A5->text(), QStringLiteral("19:00"));
        QVERIFY(services().messages().isEmpty());
    }

    // "Busca Turma" with no class chosen says so and hands the focus to the class; what the
    // window shows stays as it was.
    void theClassSearchWithoutAClassSaysSo()
    {
        MATRI &w = *abre();
        typeOver(w.A1, curso);
        leave(w.A1);
        // Index -1 means no class is chosen even though the course lists two, as the count checked
        // below shows.
        QCOMPARE(w.A2->currentIndex(), -1);
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Selecione a turma antes de buscar.")});
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        QTRY_VERIFY(w.A2->hasFocus());
        QCOMPARE(w.A1->currentText(), curso);
        QCOMPARE(w.A2->count(), 2);
    }

    void opensOnTheFirstTabWithItsDefaults()
    {
        // A stored enrolment 57 in another course makes the window propose 58, zero-padded to
        // eleven digits, so the next code is counted across courses.
        umaMatricula(57, QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("Matriculado"));
        MATRI &w = *abre();
        QCOMPARE(w.windowTitle(), QStringLiteral("Matrícula"));
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QVERIFY(w.A1->hasFocus());
        QCOMPARE(w.Text1->text(), QStringLiteral("30"));
        QCOMPARE(w.TT->text(), QStringLiteral("0"));
        QCOMPARE(w.ps->currentText(), QStringLiteral("Matriculado"));
        // All three date boxes start on the date the tests take as today.
        for (shell::DateBox *data : {w.A3, w.a12, w.A13})
            QCOMPARE(data->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(w.A2->count(), 0);
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.Codigo->text(), QStringLiteral("00000000058"));
        QCOMPARE(itens(w.A1), (QStringList{"Informática", "Inglês"}));
        QCOMPARE(itens(w.a11), (QStringList{"Ana Souza", "Bia Lima", "Caio Reis"}));
        QCOMPARE(w.X3->text(), QStringLiteral("Escola Modelo"));
        QCOMPARE(w.X4->text(), QStringLiteral("3333-4444 - Recife - PE"));
        QVERIFY(!w.Check1->isChecked());

        // Leaving the amounts and dates empty puts their defaults back; "NR.DIAS:" takes digits only.
        typeOver(w.A7, QString());
        leave(w.A7);
        QCOMPARE(w.A7->text(), QStringLiteral("0,00"));
        typeOver(w.A8, QString());
        leave(w.A8);
        QCOMPARE(w.A8->clipText(), QStringLiteral("0"));
        QCOMPARE(w.A8->displayText(), QStringLiteral("0__"));
        w.A3->setFocus();
        // "31022024" would be 31/02/2024, which does not exist, so it is replaced by today and
        // reported once.
        w.A3->setText(QStringLiteral("31022024"));
        leave(w.A3);
        QCOMPARE(w.A3->text(), QStringLiteral("15/03/2024"));
        // Letters, the comma and the dot are dropped as they are typed: "4a5,." keeps "45".
        typeOver(w.Text1, QStringLiteral("4a5,."));
        QCOMPARE(w.Text1->text(), QStringLiteral("45"));
        // Only the date that does not exist was told of.
        QCOMPARE(services().messageTexts(),
                 QStringList{QStringLiteral("A data digitada não existe e foi trocada pela data de hoje.")});
    }

    // "Fazer matrícula" of the student window: through the registry, opening the window when it
    // is closed, and leaving the roster alone when it is open.
    void takesAStudentFromTheStudentWindow()
    {
        // Registers the enrolment windows, so that the registry can load MATRI by name before it
        // is ever shown.
        enrolment::registraJanelasDaMatricula();
        // The window is loaded but not yet open; `recebeAluno` fills A10 and A11 before
        // `openByName` shows it.
        auto *recebe = dynamic_cast<shell::RecebeAluno *>(platform::windows().load(janelas::MATRI));
        QVERIFY(recebe);
        recebe->recebeAluno(QStringLiteral("0007"), QStringLiteral("Ana Souza"));
        auto *w = openByName<MATRI>(janelas::MATRI);
        QVERIFY(w);
        QCOMPARE(w->a10->text(), QStringLiteral("0007"));
        QCOMPARE(w->a11->currentText(), QStringLiteral("Ana Souza"));

        escolheTurma(*w, QStringLiteral("T1"));
        lanca(*w, QStringLiteral("0007"));
        QCOMPARE(w->Grid1->rows(), 2);
        // A second hand-over while the window is open goes to the same object. It replaces A10 and
        // A11 but launches nothing, so the grid keeps its two rows.
        dynamic_cast<shell::RecebeAluno *>(platform::windows().load(janelas::MATRI))
            ->recebeAluno(QStringLiteral("0008"), QStringLiteral("Bia Lima"));
        QCOMPARE(platform::windows().find(janelas::MATRI), w);
        QCOMPARE(w->a10->text(), QStringLiteral("0008"));
        QCOMPARE(w->a11->currentText(), QStringLiteral("Bia Lima"));
        QCOMPARE(w->Grid1->rows(), 2);
    }

    // A class without a roster shows its own terms; one with a roster shows its rows and the
    // terms of the last of them. Choosing the class shown again keeps what was added; another
    // course drops it, once the user agrees.
    void loadsTheClassTermsOrItsRoster()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        QCOMPARE(itens(w.A2), (QStringList{"T1", "T2"}));
        QCOMPARE(w.A4->text(), QStringLiteral("NOITE"));
        QCOMPARE(w.A5->text(), QStringLiteral("19:00"));
        QCOMPARE(w.A6->text(), QStringLiteral("20"));
        QCOMPARE(w.A7->formattedText(), QStringLiteral("50,00"));
        QCOMPARE(w.A8->clipText(), QStringLiteral("4"));
        QCOMPARE(w.A8->displayText(), QStringLiteral("4__"));
        QCOMPARE(w.A9->formattedText(), QStringLiteral("150,00"));
        QCOMPARE(w.A3->text(), QStringLiteral("04/03/2024"));
        QCOMPARE(w.PS1->text(), QStringLiteral("ABERTO"));
        QCOMPARE(w.TT->text(), QStringLiteral("0"));

        {
            platform::Database db(arquivoMatriculas);
            // Two stored T2 rows with codes 3 and 12. The window must show both and take the terms
            // of the last one, code 12: A7 of 6000 units, i.e. "60,00".
            for (const auto &[codigo, numero, taxa] : {std::tuple{3, "0008", 4000}, std::tuple{12, "0007", 6000}}) {
                QVERIFY(db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1, A2, A3, A6, A7, A8, A9, A10, A11, A12, "
                                               "A13, A14) VALUES (?, ?, 'T2', '2024-04-01', '18', ?, '3', 9000, ?, "
                                               "'Aluno', '2024-05-10', '2024-03-01', 'Matriculado')"),
                                {codigo, curso, taxa, QString::fromLatin1(numero)}));
            }
        }
        escolheTurma(w, QStringLiteral("T2"));
        QCOMPARE(w.Grid1->rows(), 3);
        // A stored row shows its code unpadded ("3") and an empty last column, where a row
        // launched here shows "N".
        QCOMPARE(linha(w.Grid1, 1), (QStringList{"0008", "Aluno", "01/03/2024", "Matriculado", "3", "40,00", "3",
                                                 "90,00", "10/05/2024", ""}));
        QCOMPARE(w.Grid1->textMatrix(2, 4), QStringLiteral("12"));
        QCOMPARE(w.TT->text(), QStringLiteral("2"));
        QCOMPARE(w.A6->text(), QStringLiteral("18"));
        QCOMPARE(w.A7->formattedText(), QStringLiteral("60,00"));
        QCOMPARE(w.a12->text(), QStringLiteral("10/05/2024"));
        QCOMPARE(w.A3->text(), QStringLiteral("01/04/2024"));

        // A row launched and not saved survives choosing the same class again with no question, so
        // TT stays at 3 and the grid at 4 rows.
        lanca(w, QStringLiteral("9"));
        QCOMPARE(w.TT->text(), QStringLiteral("3"));
        escolheTurma(w, QStringLiteral("T2"));
        QCOMPARE(w.TT->text(), QStringLiteral("3"));
        QCOMPARE(w.Grid1->rows(), 4);
        QVERIFY(services().messages().isEmpty());
        w.SSTab1->setCurrentIndex(0);
        // The Yes is queued before the course changes, because the `descarta` question is asked
        // while A1 is being left.
        services().answer(Answer::Yes);
        typeOver(w.A1, QStringLiteral("Inglês"));
        leave(w.A1);
        QCOMPARE(services().messageTexts(), QStringList{descarta});
        // Clears the recorded messages, so the check after it proves that loading "Inglês" asked
        // nothing more.
        services().reset();
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.TT->text(), QStringLiteral("0"));
        QCOMPARE(itens(w.A2), QStringList{"I1"});
        QVERIFY(services().messages().isEmpty());
    }

    void looksStudentsUpByNumberAndName()
    {
        MATRI &w = *abre();
        w.SSTab1->setCurrentIndex(1);
        typeOver(w.a10, QStringLiteral("7"));
        leave(w.a10);
        // Numbers are padded to four digits when A10 is left: "7" becomes "0007" and picks that
        // student's name.
        QCOMPARE(w.a10->text(), QStringLiteral("0007"));
        QCOMPARE(w.a11->currentText(), QStringLiteral("Ana Souza"));

        // A number nobody has is formatted and leaves the name.
        typeOver(w.a10, QStringLiteral("42"));
        leave(w.a10);
        QCOMPARE(w.a10->text(), QStringLiteral("0042"));
        QCOMPARE(w.a11->currentText(), QStringLiteral("Ana Souza"));

        // A student registered after the window opened is found by number, with his whole name.
        umAluno(QStringLiteral("0010"), QStringLiteral("Davi Novo"));
        typeOver(w.a10, QStringLiteral("10"));
        leave(w.a10);
        QCOMPARE(w.a11->currentText(), QStringLiteral("Davi Novo"));

        w.a11->setFocus();
        // The lowercase name still finds "Bia Lima" and fills her number, so the match by name
        // ignores case.
        w.a11->setEditText(QStringLiteral("bia lima"));
        leave(w.a11);
        QCOMPARE(w.a10->text(), QStringLiteral("0008"));
        QCOMPARE(w.a11->currentText(), QStringLiteral("Bia Lima"));
        QVERIFY(services().messages().isEmpty());
    }

    void addsStudentsWithTheNextCodeAndTheClassTerms()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        // A6 set to 2 and the position and date boxes emptied. Three launches still fill
        // "Matriculado" and today, and bring A6 to 2 − 3 = −1, one step per student with no floor
        // at zero.
        w.A6->setText(QStringLiteral("2"));
        w.ps->setEditText(QString());
        w.A13->setText(QString());
        lanca(w, QStringLiteral("7"));
        QCOMPARE(linha(w.Grid1, 1), (QStringList{"0007", "Ana Souza", "15/03/2024", "Matriculado", "00000000001",
                                                 "50,00", "4", "150,00", "15/03/2024", "N"}));
        QVERIFY(w.a10->hasFocus());
        lanca(w, QStringLiteral("8"));
        lanca(w, QStringLiteral("9"));
        QCOMPARE(coluna(w.Grid1, MATRI::Codigo_), (QStringList{"00000000001", "00000000002", "00000000003"}));
        QCOMPARE(coluna(w.Grid1, MATRI::Marca), (QStringList{"N", "N", "N"}));
        QCOMPARE(w.A6->text(), QStringLiteral("-1"));
        QCOMPARE(w.TT->text(), QStringLiteral("3"));
        QCOMPARE(w.A13->text(), QStringLiteral("15/03/2024"));
        // Launching three students uses codes 1 to 3, so 4 is proposed next.
        QCOMPARE(w.Codigo->text(), QStringLiteral("00000000004"));

        // The same number again: a warning, and nothing added.
        lanca(w, QStringLiteral("8"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Já existe um aluno com o mesmo código para este curso."));
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        // The duplicate adds no row: three students plus the header.
        QCOMPARE(w.Grid1->rows(), 4);
        QCOMPARE(w.TT->text(), QStringLiteral("3"));
    }

    void takesARowBackAndAddsItAgainAtTheEnd()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        lanca(w, QStringLiteral("7"));
        lanca(w, QStringLiteral("8"));
        // A double-click on the header row takes nothing back.
        emit w.Grid1->gridDoubleClicked(0, 0);
        QCOMPARE(w.Grid1->rows(), 3);

        // Taking row 1 back refills A10 and A11 with that student and gives his place back: TT
        // drops to 1 and A6 rises to 19.
        emit w.Grid1->gridDoubleClicked(1, 1);
        QCOMPARE(w.a10->text(), QStringLiteral("0007"));
        QCOMPARE(w.a11->currentText(), QStringLiteral("Ana Souza"));
        QCOMPARE(w.TT->text(), QStringLiteral("1"));
        QCOMPARE(w.A6->text(), QStringLiteral("19"));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(coluna(w.Grid1, MATRI::Numero), (QStringList{"0008", "0007"}));
        // Relaunched, 0007 goes to the end with the next code, 3; his first code, 1, is not given
        // again.
        QCOMPARE(coluna(w.Grid1, MATRI::Codigo_), (QStringList{"00000000002", "00000000003"}));
        QCOMPARE(w.TT->text(), QStringLiteral("2"));
        QCOMPARE(w.A6->text(), QStringLiteral("18"));

        // After the first removal the next row moves up to row 1, so the same double-click twice
        // empties the grid.
        emit w.Grid1->gridDoubleClicked(1, 0);
        emit w.Grid1->gridDoubleClicked(1, 0);
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.TT->text(), QStringLiteral("0"));
    }

    // A new position is stored at once for a saved student, and only shown for a new one, whose
    // number may be another student's.
    void changesAPositionWithEnter()
    {
        // Code 1 is stored in T1 and code 2 in I1; proposing 2 makes Ana's new row collide with
        // I1's stored one.
        umaMatricula(1, curso, QStringLiteral("T1"), QStringLiteral("Matriculado"));
        umaMatricula(2, QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("Matriculado"));
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        w.Codigo->setText(QStringLiteral("00000000002"));
        lanca(w, QStringLiteral("7"));

        w.SSTab1->setCurrentIndex(1);
        w.Grid1->setFocus();
        w.Grid1->setRow(1);
        respondePosicao(this, QStringLiteral("APROVADO"));
        // Enter on a stored row opens the position dialog and writes the choice at once, as the
        // read-back of T1 shows.
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(w.Grid1->textMatrix(1, MATRI::Posicao), QStringLiteral("APROVADO"));
        QCOMPARE(matriculasDaTurma(curso, QStringLiteral("T1")).value().value(0).A14, QStringLiteral("APROVADO"));

        w.Grid1->setRow(2);
        respondePosicao(this, QStringLiteral("DESISTENTE"));
        // Row 2 is Ana's unsaved row with code 2. Only the grid changes, and I1's stored row 2
        // keeps "Matriculado".
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(w.Grid1->textMatrix(2, MATRI::Posicao), QStringLiteral("DESISTENTE"));
        QCOMPARE(matriculasDaTurma(QStringLiteral("Inglês"), QStringLiteral("I1")).value().value(0).A14,
                 QStringLiteral("Matriculado"));

        w.Grid1->setRow(1);
        // An empty choice cancels the dialog, and row 1 keeps "APROVADO".
        respondePosicao(this, QString());
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(w.Grid1->textMatrix(1, MATRI::Posicao), QStringLiteral("APROVADO"));

        // The save keeps the position written here: no other computer changed the row.
        QVERIFY(showActive(&w));
        gravaSemFinanceiro(w);
        // On save, Ana's code 2 is found taken and she gets 3, the next one past the highest
        // stored code.
        QCOMPARE(services().messageTexts(),
                 (QStringList{semFinanceiro, confirma,
                              "O número de matrícula 00000000002 já fora dado em outro computador; o aluno \"Ana "
                              "Souza\" foi gravado com o número 00000000003.",
                              sucesso}));
        QCOMPARE(matriculasDaTurma(curso, QStringLiteral("T1")).value().value(0).A14, QStringLiteral("APROVADO"));
        QCOMPARE(w.Grid1->textMatrix(1, MATRI::Posicao), QStringLiteral("APROVADO"));
    }

    // A new position for a saved student whose row another computer changed since the class was
    // loaded: the position is written over the row as stored, what the other computer saved in it
    // stays and is named, a position both changed is asked, a row deleted there is told. The grid
    // shows the row as stored, unless nothing was written; the roster's save afterwards undoes
    // nothing the other computer saved.
    void aNewPositionKeepsWhatAnotherComputerSaved_data()
    {
        // Passed after the code to the "muda matricula" action; an empty list makes it delete the
        // row.
        QTest::addColumn<QStringList>("la"); // the other computer's column and value; none: deleted
        QTest::addColumn<QList<Answer>>("respostas");
        QTest::addColumn<QString>("aviso");   // the one message after the position is chosen
        QTest::addColumn<QString>("posicao"); // stored after
        QTest::addColumn<QString>("naGrade"); // shown after
        QTest::addColumn<QString>("data");    // the enrolment date stored and shown after
        const QString pergunta = QStringLiteral(
            "Outro computador alterou este registro depois que esta janela o carregou, nos mesmos campos que esta "
            "janela:\n\nPOSIÇÃO: \"Desistente\" no outro computador, \"APROVADO\" nesta janela.\n\nDeseja gravar os "
            "valores desta janela? Sim grava os desta janela, Não mantém os do outro computador e grava as demais "
            "alterações, Cancelar não grava nada.");
        const QStringList posicaoLa{"A14", "Desistente"};
        // Another column changed there (A13) is kept and named as DATA, and the position is still
        // written.
        QTest::newRow("another column") << QStringList{"A13", "2024-03-02"} << QList<Answer>{}
                                        << "Posição gravada.\n\nOutro computador alterou DATA depois que esta janela "
                                           "carregou o registro; o que ele gravou foi mantido."
                                        << "APROVADO" << "APROVADO" << "02/03/2024";
        // Both changed the position: the window asks. Yes writes APROVADO, No keeps Desistente,
        // and Cancel writes nothing, leaving the grid on its first-read "Matriculado".
        QTest::newRow("the position too, Sim") << posicaoLa << QList<Answer>{Answer::Yes} << pergunta << "APROVADO"
                                               << "APROVADO" << "01/03/2024";
        QTest::newRow("the position too, Não") << posicaoLa << QList<Answer>{Answer::No} << pergunta << "Desistente"
                                               << "Desistente" << "01/03/2024";
        QTest::newRow("the position too, Cancelar") << posicaoLa << QList<Answer>{Answer::Cancel} << pergunta
                                                    << "Desistente" << "Matriculado" << "01/03/2024";
        // A row deleted there: nothing is written, and the grid keeps what it first read.
        QTest::newRow("deleted") << QStringList{} << QList<Answer>{}
                                 << "Este registro foi apagado em outro computador depois que esta janela o "
                                    "carregou. Nada foi gravado."
                                 << "" << "Matriculado" << "01/03/2024";
    }

    void aNewPositionKeepsWhatAnotherComputerSaved()
    {
        QFETCH(QStringList, la);
        QFETCH(QList<Answer>, respostas);
        QFETCH(QString, aviso);
        QFETCH(QString, posicao);
        QFETCH(QString, naGrade);
        QFETCH(QString, data);
        umaMatricula(1, curso, QStringLiteral("T1"), QStringLiteral("Matriculado"));
        {
            platform::Database db(arquivoMatriculas);
            // Without WHERE this sets the only stored row, giving it a number, a name and an
            // enrolment date of 01/03/2024.
            QVERIFY(db.exec(QStringLiteral("UPDATE Matri SET A10 = '0007', A11 = 'Ana Souza', A13 = '2024-03-01'")));
        }
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        // Runs after the class has been loaded, so the window holds the row as it was before the
        // change.
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("muda matricula"), QStringList{"1"} + la), 0);

        w.SSTab1->setCurrentIndex(1);
        w.Grid1->setFocus();
        w.Grid1->setRow(1);
        // Answers are queued only for the cases that ask; the others raise a single notice that
        // needs no answer.
        for (const Answer resposta : respostas)
            services().answer(resposta);
        respondePosicao(this, QStringLiteral("APROVADO"));
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCOMPARE(services().messageTexts(), QStringList{aviso});
        QCOMPARE(w.Grid1->textMatrix(1, MATRI::Posicao), naGrade);
        QCOMPARE(w.Grid1->textMatrix(1, MATRI::Data), data);
        const QList<Matricula> gravadas = matriculasDaTurma(curso, QStringLiteral("T1")).value();
        // With the row deleted there is nothing for the roster's save to compare, so the test ends
        // here.
        if (la.isEmpty()) {
            QVERIFY(gravadas.isEmpty());
            return;
        }
        QCOMPARE(gravadas.size(), 1);
        QCOMPARE(gravadas.first().A14, posicao);
        QCOMPARE(platform::screenDate(gravadas.first().A13), data);

        // The roster's save: a row the window now holds as stored is its to rewrite; one it still
        // holds as first read is left as the other computer saved it, and named.
        QVERIFY(showActive(&w));
        services().reset();
        gravaSemFinanceiro(w);
        QStringList mensagens{semFinanceiro, confirma};
        // Only in the Cancel case do the grid and the stored row differ, "Matriculado" against
        // "Desistente". The save then leaves the row as stored and names 0007.
        if (naGrade != posicao)
            mensagens << "Outro computador alterou ou retirou estes alunos da turma depois que ela foi carregada "
                         "aqui. Ficou gravado o que ele gravou; o que foi feito aqui com eles não foi gravado:\n"
                         "0007 - Ana Souza";
        QCOMPARE(services().messageTexts(), mensagens << sucesso);
        const Matricula depois = matriculasDaTurma(curso, QStringLiteral("T1")).value().value(0);
        QCOMPARE(depois.A14, posicao);
        QCOMPARE(platform::screenDate(depois.A13), data);
    }

    // The checks before the question, in order, and what each leaves written.
    void checksBeforeSaving_data()
    {
        QTest::addColumn<QString>("funcionario");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("foco");
        // A name of two spaces counts as no staff member, so blanks are trimmed before the check.
        QTest::newRow("no staff member") << "  " << "BOLETO" << true << true
                                         << QStringList{"Selecione o nome do funcionário."} << "K2";
        QTest::newRow("billing without a payment method")
            << "Maria" << "" << true << true
            << QStringList{"Escolha a forma de pagamento: sem ela os alunos novos não serão lançados no financeiro."}
            << "K1";
        QTest::newRow("not billing") << "Maria" << "" << false << true << QStringList{semFinanceiro, confirma} << "";
        QTest::newRow("no payment method, nobody new") << "Maria" << "" << true << false << QStringList{confirma}
                                                       << "";
    }

    void checksBeforeSaving()
    {
        QFETCH(QString, funcionario);
        QFETCH(QString, forma);
        QFETCH(bool, marcado);
        QFETCH(bool, novo);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, foco);
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        if (novo)
            lanca(w, QStringLiteral("7"));
        w.K1->setEditText(forma);
        w.K2->setEditText(funcionario);
        w.Check1->setChecked(marcado);
        w.X1->setText(QStringLiteral("impresso"));
        // A No is queued only for the rows that reach the question, so that the question itself
        // writes nothing.
        if (mensagens.contains(confirma))
            services().answer(Answer::No);
        choose(w.fghrt);
        QCOMPARE(services().messageTexts(), mensagens);
        // Rows that reach the question leave the focus unchecked.
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // Nothing is written, not even the print data.
        QVERIFY(numerosGravados(QStringLiteral("T1")).isEmpty());
        // X1 was typed, but no save took place, so the stored print data stay empty.
        QCOMPARE(dadosDeImpressao().value().A1, QString());
        QCOMPARE(w.Grid1->rows(), novo ? 2 : 1);
    }

    // The grid only shows the roster the window keeps: the save writes the student as launched,
    // whatever the grid's line reads.
    void theSaveWritesTheRosterNotTheGridText()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        // "1250" typed into A7 is stored below as `fromUnits(125000)`, so 100 units make one whole
        // unit of money.
        typeOver(w.A7, QStringLiteral("1250"));
        lanca(w, QStringLiteral("7"));
        // Every cell of the launched row is overwritten with "?". The save must still store the
        // student as launched, and the grid reloads him as "0007".
        for (int c = 0; c < w.Grid1->cols(); ++c)
            w.Grid1->setTextMatrix(1, c, QStringLiteral("?"));
        prontoParaGravar(w);
        services().answer(Answer::Yes);
        choose(w.fghrt);
        QCOMPARE(services().messageTexts(), (QStringList{confirma, sucesso}));
        const QList<Matricula> gravadas = matriculasDaTurma(curso, QStringLiteral("T1")).value();
        QCOMPARE(gravadas.size(), 1);
        const Matricula &m = gravadas.at(0);
        QCOMPARE(m.Codigo, 1);
        QCOMPARE((QStringList{m.A10, m.A11, m.A14, m.A8}),
                 (QStringList{"0007", "Ana Souza", "Matriculado", "4"}));
        QCOMPARE(m.A7, platform::Money::fromUnits(125000));
        QCOMPARE(m.A13, QDate(2024, 3, 15));
        QCOMPARE(m.A12, QDate(2024, 3, 15));
        // One student billed over 4 instalments: 5 rows in Cada.
        QCOMPARE(contas(), 5);
        QCOMPARE(linha(w.Grid1, 1).first(), QStringLiteral("0007"));
    }

    // With no class chosen, the print data are saved and nothing else.
    void savesThePrintDataAloneWithoutAClass()
    {
        MATRI &w = *abre();
        prontoParaGravar(w);
        w.X1->setText(QStringLiteral("Rua A"));
        w.X2->setText(QStringLiteral("Fone B"));
        services().answer(Answer::Yes);
        // The button leads to the same question as the menu's "Grava". With no course chosen, only
        // the print data are stored, and the course warning comes after the answer.
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), (QStringList{confirma, "Selecione o curso antes de Confirmar."}));
        QCOMPARE(dadosDeImpressao().value(), (DadosDeImpressao{QStringLiteral("Rua A"), QStringLiteral("Fone B")}));
        QVERIFY(w.A1->hasFocus());
    }

    // Three students saved and billed; the reload clears the marks, so saving again bills nobody.
    void savesTheRosterAndBillsTheNewStudents()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        typeOver(w.A7, QStringLiteral("1250"));
        typeOver(w.A8, QStringLiteral("2"));
        // Text1 is cleared before saving; after the save it shows its default of 30 again.
        w.Text1->clear();
        lanca(w, QStringLiteral("7"));
        lanca(w, QStringLiteral("8"));
        lanca(w, QStringLiteral("9"));
        prontoParaGravar(w);
        services().answer(Answer::Yes);
        choose(w.fghrt);
        QCOMPARE(services().messageTexts(), (QStringList{confirma, sucesso}));
        QCOMPARE(w.Text1->text(), QStringLiteral("30"));
        QCOMPARE(numerosGravados(QStringLiteral("T1")), (QStringList{"0007", "0008", "0009"}));
        QCOMPARE(contas(), 9);
        QCOMPARE(coluna(w.Grid1, MATRI::Marca), (QStringList{"", "", ""}));
        // Once saved, codes show unpadded and the marks are cleared, so the next save bills nobody
        // again.
        QCOMPARE(coluna(w.Grid1, MATRI::Codigo_), (QStringList{"1", "2", "3"}));
        QCOMPARE(coluna(w.Grid1, MATRI::Taxa), (QStringList{"1.250,00", "1.250,00", "1.250,00"}));
        QCOMPARE(w.TT->text(), QStringLiteral("3"));
        // QT1 of T1 falls from 20 to 17 with the three students saved.
        QCOMPARE(linhaDe(QStringLiteral("T1")).text(QStringLiteral("QT1")), QStringLiteral("17"));
        QCOMPARE(w.Codigo->text(), QStringLiteral("00000000004"));

        // Saving again with nothing new adds no accounts and no enrolments.
        services().answer(Answer::Yes);
        choose(w.fghrt);
        QCOMPARE(contas(), 9);
        QCOMPARE(numerosGravados(QStringLiteral("T1")).size(), 3);
    }

    // A number another computer gave meanwhile: the student is saved under the next free one, the
    // user is told, and the next proposal goes past it.
    void tellsOfANumberTakenByAnotherComputer()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        lanca(w, QStringLiteral("7"));
        // Codes 1 and 6 are taken in I1 meanwhile. Ana, launched with 1, is saved with 7, one past
        // the highest stored code rather than the free gap at 2, and 8 is proposed next.
        umaMatricula(1, QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("Matriculado"));
        umaMatricula(6, QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("Matriculado"));
        gravaSemFinanceiro(w);
        QCOMPARE(services().messageTexts(),
                 (QStringList{semFinanceiro, confirma,
                              "O número de matrícula 00000000001 já fora dado em outro computador; o aluno \"Ana "
                              "Souza\" foi gravado com o número 00000000007.",
                              sucesso}));
        QCOMPARE(coluna(w.Grid1, MATRI::Codigo_), QStringList{"7"});
        QCOMPARE(w.Codigo->text(), QStringLiteral("00000000008"));
    }

    // Another computer enrolled a student in the class after this window read its roster: this
    // save keeps him, his place counted, and the roster shown afterwards holds both.
    void keepsAStudentAnotherComputerEnrolledMeanwhile()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        lanca(w, QStringLiteral("7"));
        {
            RolDaTurma outro;
            outro.curso = curso;
            outro.turma = QStringLiteral("T1");
            outro.vagas = QStringLiteral("19");
            // An empty read list: the roster is saved as if nothing were stored before, with Bia
            // under code 1.
            outro.lidas.emplace();
            AlunoDoRol bia;
            bia.novo = true;
            bia.matricula.Codigo = 1;
            bia.matricula.A10 = QStringLiteral("0008");
            bia.matricula.A11 = QStringLiteral("Bia Lima");
            outro.alunos << bia;
            QVERIFY(gravaRol(outro, Cobranca{}).ok());
        }
        // The window's Ana was also launched with code 1; the save must still succeed, and the
        // stored order puts Bia first.
        gravaSemFinanceiro(w);
        QCOMPARE(services().lastMessage(), sucesso);
        QCOMPARE(numerosGravados(QStringLiteral("T1")), (QStringList{"0008", "0007"}));
        // Both students are counted in QT1: 20 − 2 = 18.
        QCOMPARE(linhaDe(QStringLiteral("T1")).text(QStringLiteral("QT1")), QStringLiteral("18"));
        QCOMPARE(coluna(w.Grid1, MATRI::Numero), (QStringList{"0008", "0007"}));
    }

    // A save that cannot be made says so, writes nothing and keeps the roster as it was.
    void aFailedSaveKeepsTheRoster()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        lanca(w, QStringLiteral("7"));
        // Without the accounts file the save cannot complete; the test then checks that neither
        // the enrolment nor QT1 was written.
        QVERIFY(QFile::remove(folder().filePath(accounts::arquivoContas)));
        prontoParaGravar(w);
        services().answer(Answer::Yes);
        choose(w.fghrt);
        // The question and the error message, nothing else.
        QCOMPARE(services().messages().size(), 2);
        QVERIFY2(services().lastMessage().startsWith(QStringLiteral("Não foi possível gravar a matrícula; nada foi "
                                                                    "gravado.")),
                 qPrintable(services().lastMessage()));
        // The row is still marked "N", so a later save would still bill it.
        QCOMPARE(coluna(w.Grid1, MATRI::Marca), QStringList{"N"});
        QVERIFY(numerosGravados(QStringLiteral("T1")).isEmpty());
        QCOMPARE(linhaDe(QStringLiteral("T1")).text(QStringLiteral("QT1")), QStringLiteral("20"));
    }

    // Another computer writing the accounts: the ordinary message, nothing written, and the same
    // save goes through once the file is free.
    void aLockedFileIsToldAndTheSaveCanBeRepeated()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        lanca(w, QStringLiteral("7"));
        prontoParaGravar(w);
        {
            // An open transaction on the accounts file stands for another computer writing it. It
            // lasts until the end of this block.
            platform::Database outro(accounts::arquivoContas);
            platform::Transaction trava(outro);
            QVERIFY(trava.ok());
            services().answer(Answer::Yes);
            choose(w.fghrt);
            QVERIFY2(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")),
                     qPrintable(services().lastMessage()));
            QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        }
        QVERIFY(numerosGravados(QStringLiteral("T1")).isEmpty());
        // Once the transaction has ended, the same save goes through; 5 rows in Cada show the
        // refused attempt left no accounts behind.
        services().answer(Answer::Yes);
        choose(w.fghrt);
        QCOMPARE(services().lastMessage(), sucesso);
        QCOMPARE(numerosGravados(QStringLiteral("T1")), QStringList{"0007"});
        QCOMPARE(contas(), 5);
    }

    // The class chosen and tab 02 clicked, students added there, then tab 01 clicked back: Qt
    // hands the focus to "TURMA:" again, and a click on "Lancar no financeiro." leaves it
    // unchanged. The class is not loaded again, and "Grava" enrols and bills the students added.
    void aTabClickedBackKeepsTheStudentsAdded()
    {
        MATRI &w = *abre();
        typeOver(w.A1, curso);
        leave(w.A1);
        QVERIFY(w.A2->hasFocus());
        // The class is chosen but A2 is not left; clicking tab 1 still loads its terms, as A4
        // shows.
        w.A2->setCurrentIndex(w.A2->findText(QStringLiteral("T1")));
        clicaNaAba(w.SSTab1, 1);
        QCOMPARE(w.A4->text(), QStringLiteral("NOITE"));
        for (const char *numero : {"7", "8"}) {
            typeOver(w.a10, QString::fromLatin1(numero));
            QTest::mouseClick(w.Command3, Qt::LeftButton);
        }
        QCOMPARE(w.Grid1->rows(), 3);
        clicaNaAba(w.SSTab1, 0);
        QVERIFY(w.A2->hasFocus());
        w.K1->setEditText(QStringLiteral("BOLETO"));
        w.K2->setEditText(QStringLiteral("Maria"));
        // On its box: the rest of the wide control, past its caption, takes no click.
        QTest::mouseClick(w.Check1, Qt::LeftButton, {}, QPoint(8, w.Check1->height() / 2));
        QVERIFY(w.Check1->isChecked());
        // The focus leaves A2 for the check box without reloading the class, so the two rows
        // launched stay.
        QVERIFY(!w.A2->hasFocus());
        QCOMPARE(w.Grid1->rows(), 3);
        QCOMPARE(w.TT->text(), QStringLiteral("2"));

        services().answer(Answer::Yes);
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), (QStringList{confirma, sucesso}));
        QCOMPARE(numerosGravados(QStringLiteral("T1")), (QStringList{"0007", "0008"}));
        // Two students billed over 4 instalments each: 2 × (4 + 1) = 10 rows.
        QCOMPARE(contas(), 10);
    }

    // Another class, another course or "Busca Turma" with students added or taken out and not
    // saved: the user is asked first. No keeps the roster and puts the class shown back; Yes
    // loads the other. With nothing unsaved, nobody is asked.
    void anotherClassAsksBeforeDroppingUnsavedRows_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<int>("resposta"); // -1: no question
        QTest::addColumn<QString>("curso");
        QTest::addColumn<QString>("turma");
        QTest::addColumn<QStringList>("rol");
        // Answers are kept as ints in the data table, so that −1 can mean no question is expected.
        const int sim = int(Answer::Yes);
        const int nao = int(Answer::No);
        QTest::newRow("another class, No") << "turma" << "lanca" << nao << curso << "T1" << QStringList{"0008", "0007"};
        QTest::newRow("another class, Yes") << "turma" << "lanca" << sim << curso << "T2" << QStringList{};
        QTest::newRow("another course, No") << "curso" << "lanca" << nao << curso << "T1" << QStringList{"0008", "0007"};
        QTest::newRow("another course, Yes") << "curso" << "lanca" << sim << "Inglês" << "" << QStringList{};
        QTest::newRow("Busca Turma, No") << "busca" << "lanca" << nao << curso << "T1" << QStringList{"0008", "0007"};
        // Yes to "Busca Turma" reloads T1 from the file, where only the stored 0008 remains.
        QTest::newRow("Busca Turma, Yes") << "busca" << "lanca" << sim << curso << "T1" << QStringList{"0008"};
        // Taking out a stored student also counts as unsaved. With No, the roster keeps him out,
        // so the grid stays empty.
        QTest::newRow("a stored student taken out, No")
            << "turma" << "retira" << nao << curso << "T1" << QStringList{};
        QTest::newRow("nothing unsaved") << "turma" << "" << -1 << curso << "T2" << QStringList{};
    }

    void anotherClassAsksBeforeDroppingUnsavedRows()
    {
        QFETCH(QString, como);
        QFETCH(QString, alteracao);
        QFETCH(int, resposta);
        QFETCH(QString, curso);
        QFETCH(QString, turma);
        QFETCH(QStringList, rol);
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        // 0008 is saved first, so only what comes after it counts as unsaved.
        lanca(w, QStringLiteral("8"));
        gravaSemFinanceiro(w);
        services().reset();
        if (alteracao == QStringLiteral("lanca"))
            lanca(w, QStringLiteral("7"));
        else if (alteracao == QStringLiteral("retira"))
            emit w.Grid1->gridDoubleClicked(1, 0);

        if (resposta >= 0)
            services().answer(Answer(resposta));
        // `lanca` left the window on tab 1, and A1 and A2 are reached on tab 0.
        clicaNaAba(w.SSTab1, 0);
        if (como == QStringLiteral("turma")) {
            w.A2->setFocus();
            w.A2->setCurrentIndex(w.A2->findText(QStringLiteral("T2")));
            leave(w.A2);
        } else if (como == QStringLiteral("curso")) {
            typeOver(w.A1, QStringLiteral("Inglês"));
            leave(w.A1);
        } else {
            QTest::mouseClick(w.Command4, Qt::LeftButton);
        }
        QCOMPARE(services().messageTexts(), resposta >= 0 ? QStringList{descarta} : QStringList{});
        QCOMPARE(w.A1->currentText(), curso);
        QCOMPARE(w.A2->currentText(), turma);
        QCOMPARE(coluna(w.Grid1, MATRI::Numero), rol);
        QCOMPARE(w.TT->text(), QString::number(rol.size()));

        // Left again unchanged, the boxes load nothing and ask nothing more.
        services().reset();
        w.A1->setFocus();
        leave(w.A1);
        leave(w.A2);
        QVERIFY(services().messages().isEmpty());
        QCOMPARE(coluna(w.Grid1, MATRI::Numero), rol);
    }

    // "Apaga" saves the roster without the student: with billing ticked and no payment method,
    // it refuses as "Grava" does while another new student would go unbilled, and nothing is
    // deleted; deleting the only new student bills nobody and needs no payment method.
    void apagaKeepsTheBillingGuard_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("gravados");
        QTest::addColumn<QStringList>("marcas");
        QTest::newRow("a stored student, a new one stays")
            << "0007" << "Ana Souza"
            << QStringList{"Deseja apagar o aluno \"Ana Souza\"?", semFormaDePagamento}
            << QStringList{"0007"} << QStringList{"", "N"};
        QTest::newRow("the only new student")
            << "0008" << "Bia Lima" << QStringList{"Deseja apagar o aluno \"Bia Lima\"?", confirma, sucesso}
            << QStringList{"0007"} << QStringList{""};
    }

    void apagaKeepsTheBillingGuard()
    {
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, gravados);
        QFETCH(QStringList, marcas);
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        // Ana is saved and billed (5 rows) first, so that the deletion below has a stored student
        // to save the roster without.
        lanca(w, QStringLiteral("7"));
        prontoParaGravar(w);
        services().answer(Answer::Yes);
        choose(w.fghrt);
        QCOMPARE(contas(), 5);
        lanca(w, QStringLiteral("8"));
        // K1 emptied while Check1 stays ticked, so any save that would still bill a new student is
        // refused.
        w.K1->setEditText(QString());
        services().reset();

        w.a10->setText(numero);
        w.a11->setEditText(nome);
        services().answer(Answer::Yes);
        // A second Yes is queued only when the deletion goes as far as `confirma`; otherwise one
        // queued answer covers the deletion question alone.
        if (mensagens.contains(confirma))
            services().answer(Answer::Yes);
        QTest::mouseClick(w.SSCommand5, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), mensagens);
        QCOMPARE(numerosGravados(QStringLiteral("T1")), gravados);
        QCOMPARE(coluna(w.Grid1, MATRI::Marca), marcas);
        // In both cases the accounts stay at 5: deleting Ana is refused, and deleting Bia leaves
        // nobody new to bill.
        QCOMPARE(contas(), 5);
    }

    // While "Confirma operação?" waits, the other computer changes the position of a student this
    // window shows: the save keeps that change, says whose row it left alone, and shows the
    // roster as stored; the student added here is saved.
    void aSaveKeepsARowAnotherComputerChangedMeanwhile()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        lanca(w, QStringLiteral("7"));
        gravaSemFinanceiro(w);
        // After the save the stored code shows unpadded, and the other computer's action refers to
        // code 1.
        QCOMPARE(w.Grid1->textMatrix(1, MATRI::Codigo_), QStringLiteral("1"));
        lanca(w, QStringLiteral("8"));
        services().reset();

        // Runs while the confirmation is pending, so the change lands between the window's reading
        // of the roster and its writing.
        services().whileAsking([this] {
            QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("posicao"), {"1", "Desistente"}), 0);
        });
        services().answer(Answer::Yes);
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(),
                 (QStringList{semFinanceiro, confirma,
                              "Outro computador alterou ou retirou estes alunos da turma depois que ela foi carregada "
                              "aqui. Ficou gravado o que ele gravou; o que foi feito aqui com eles não foi gravado:\n"
                              "0007 - Ana Souza",
                              sucesso}));
        QCOMPARE(services().messages().at(2).icon, platform::Icon::Warning);
        const QList<Matricula> gravadas = matriculasDaTurma(curso, QStringLiteral("T1")).value();
        QCOMPARE(gravadas.size(), 2);
        QCOMPARE(gravadas.at(0).A10, QStringLiteral("0007"));
        // The other computer's "Desistente" survives the save, and the grid then shows the roster
        // as stored, with no marks left.
        QCOMPARE(gravadas.at(0).A14, QStringLiteral("Desistente"));
        QCOMPARE(gravadas.at(1).A10, QStringLiteral("0008"));
        QCOMPARE(coluna(w.Grid1, MATRI::Posicao), (QStringList{"Desistente", "Matriculado"}));
        QCOMPARE(coluna(w.Grid1, MATRI::Marca), (QStringList{"", ""}));
    }

    // While "Confirma operação?" waits, the other computer enrols and bills the same student in
    // the class: this save refuses him as the roster does, names him, and bills nobody twice.
    void aStudentAnotherComputerEnrolledMeanwhileIsRefused()
    {
        MATRI &w = *abre();
        escolheTurma(w, QStringLiteral("T1"));
        lanca(w, QStringLiteral("7"));
        lanca(w, QStringLiteral("8"));
        prontoParaGravar(w);
        // The other computer saves and bills 0008 in T1 under code 1, the code the window proposed
        // to Ana.
        services().whileAsking([this] {
            QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("matricula"), {"0008", "Bia Lima"}), 0);
        });
        services().answer(Answer::Yes);
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        // Ana moves to code 2, Bia is refused and named, and the save still succeeds.
        QCOMPARE(services().messageTexts(),
                 (QStringList{confirma,
                              "O número de matrícula 00000000001 já fora dado em outro computador; o aluno \"Ana "
                              "Souza\" foi gravado com o número 00000000002.",
                              jaNaTurma + "\n0008 - Bia Lima", sucesso}));
        QCOMPARE(numerosGravados(QStringLiteral("T1")), (QStringList{"0008", "0007"}));
        // 5 rows from the other computer for Bia and 5 from this one for Ana; Bia is not billed
        // twice.
        QCOMPARE(contas(), 10);
        QCOMPARE(coluna(w.Grid1, MATRI::Numero), (QStringList{"0008", "0007"}));
        QCOMPARE(w.TT->text(), QStringLiteral("2"));
        QCOMPARE(w.A6->text(), QStringLiteral("18"));
        QCOMPARE(linhaDe(QStringLiteral("T1")).text(QStringLiteral("QT1")), QStringLiteral("18"));
    }

    void apagaRefusesWithoutAClassOrStudent_data()
    {
        QTest::addColumn<QString>("turma");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("foco");
        // An empty class skips choosing anything. "-" matches no class, so the course is set and
        // the class left unchosen; " " is a blank student name.
        QTest::newRow("no course") << "" << "Ana Souza" << "A1";
        QTest::newRow("no class") << "-" << "Ana Souza" << "A2";
        QTest::newRow("no student") << "T1" << " " << "A2";
    }

    void apagaRefusesWithoutAClassOrStudent()
    {
        QFETCH(QString, turma);
        QFETCH(QString, nome);
        QFETCH(QString, foco);
        MATRI &w = *abre();
        if (!turma.isEmpty())
            escolheTurma(w, turma);
        w.a11->setEditText(nome);
        choose(w.dfgh);
        // The same message in all three cases; only the focus differs, going to the first box that
        // is missing.
        QCOMPARE(services().messageTexts(), QStringList{"Realize a busca antes de Apagar."});
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    }

    // "&Apaga" takes the student off the class shown, through its save; his other classes stay.
    void apagaRemovesTheStudentFromTheClassShownOnly()
    {
        MATRI &w = *abre();
        // Ana is saved in T2 and then, with Bia, in T1. K1 and K2 stay filled from the first save,
        // so the second needs no `prontoParaGravar`.
        escolheTurma(w, QStringLiteral("T2"));
        lanca(w, QStringLiteral("7"));
        prontoParaGravar(w);
        services().answer(Answer::Yes);
        choose(w.fghrt);
        escolheTurma(w, QStringLiteral("T1"));
        lanca(w, QStringLiteral("7"));
        lanca(w, QStringLiteral("8"));
        services().answer(Answer::Yes);
        choose(w.fghrt);
        QCOMPARE(w.A6->text(), QStringLiteral("18"));
        services().reset();

        // No at "Confirma operação?": nothing deleted, the roster as it was.
        w.a10->setText(QStringLiteral("0007"));
        w.a11->setEditText(QStringLiteral("Ana Souza"));
        // Yes to the deletion question and No at `confirma`: nothing is deleted, and the roster,
        // TT and A6 stay as they were.
        services().answer(Answer::Yes);
        services().answer(Answer::No);
        QTest::mouseClick(w.SSCommand5, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), (QStringList{"Deseja apagar o aluno \"Ana Souza\"?", confirma}));
        QCOMPARE(numerosGravados(QStringLiteral("T1")), (QStringList{"0007", "0008"}));
        QCOMPARE(w.Grid1->rows(), 3);
        QCOMPARE(w.A6->text(), QStringLiteral("18"));
        QCOMPARE(w.TT->text(), QStringLiteral("2"));

        services().reset();
        services().answer(Answer::Yes);
        services().answer(Answer::Yes);
        choose(w.dfgh);
        QCOMPARE(services().messageTexts(), (QStringList{"Deseja apagar o aluno \"Ana Souza\"?", confirma, sucesso}));
        QCOMPARE(numerosGravados(QStringLiteral("T1")), QStringList{"0008"});
        QCOMPARE(numerosGravados(QStringLiteral("T2")), QStringList{"0007"});
        QCOMPARE(coluna(w.Grid1, MATRI::Numero), QStringList{"0008"});
        // Ana is gone from T1 only; A6 and QT1 both rise from 18 to 19.
        QCOMPARE(w.A6->text(), QStringLiteral("19"));
        QCOMPARE(w.TT->text(), QStringLiteral("1"));
        QCOMPARE(linhaDe(QStringLiteral("T1")).text(QStringLiteral("QT1")), QStringLiteral("19"));

        // A student not on the roster: told, and nothing deleted anywhere.
        services().reset();
        // One answer only: Ana is no longer on T1's roster, so the deletion stops after its
        // question with a not-found notice and reaches no `confirma`.
        services().answer(Answer::Yes);
        choose(w.dfgh);
        QCOMPARE(services().messageTexts(), (QStringList{"Deseja apagar o aluno \"Ana Souza\"?",
                                                         "Não foi possivel encontrar o aluno \"Ana Souza\"."}));
        QCOMPARE(numerosGravados(QStringLiteral("T2")), QStringList{"0007"});

        // The only student: the class's rows all go.
        services().reset();
        w.a10->setText(QStringLiteral("0008"));
        w.a11->setEditText(QStringLiteral("Bia Lima"));
        services().answer(Answer::Yes);
        services().answer(Answer::Yes);
        choose(w.dfgh);
        // Deleting the last student leaves T1 with no stored rows, and the grid with its header
        // alone.
        QVERIFY(numerosGravados(QStringLiteral("T1")).isEmpty());
        QCOMPARE(w.Grid1->rows(), 1);
        QCOMPARE(w.TT->text(), QStringLiteral("0"));
    }

    void listsAndDeletesEnrolments()
    {
        MATRI &w = *abre();
        // The listing is on tab 3; before anything is stored, Command6 shows only the header row.
        w.SSTab1->setCurrentIndex(3);
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(linha(w.Grid2, 0), (QStringList{"Controle", "Aluno", "Curso", "Turma"}));

        {
            platform::Database db(arquivoMatriculas);
            // Two bare enrolments. The listing shows code 9 before code 4, with the student, the
            // course and the class.
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1, A2, A11) VALUES (4, 'Inglês', 'I1', 'Zé'), "
                                           "(9, 'Informática', 'T1', 'Ana')")));
        }
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(linha(w.Grid2, 1), (QStringList{"9", "Ana", "Informática", "T1"}));
        QCOMPARE(linha(w.Grid2, 2), (QStringList{"4", "Zé", "Inglês", "I1"}));

        // The header row takes no double-click. The queued No then answers the question for row 1,
        // and all three rows stay.
        emit w.Grid2->gridDoubleClicked(0, 0);
        services().answer(Answer::No);
        emit w.Grid2->gridDoubleClicked(1, 1);
        QCOMPARE(w.Grid2->rows(), 3);
        QCOMPARE(services().messages().last().caption, QStringLiteral("Matrícula"));

        services().answer(Answer::Yes);
        // Yes deletes code 9; the grid keeps only 4.
        emit w.Grid2->gridDoubleClicked(1, 1);
        QCOMPARE(services().lastMessage(),
                 QStringLiteral("Operação realizada, não esqueça de excluir os lançamentos do contas a receber."));
        QCOMPARE(coluna(w.Grid2, 0), QStringList{"4"});

        // Deleted meanwhile by another computer: told so.
        QCOMPARE(apagaMatricula(4).linhas, 1);
        services().answer(Answer::Yes);
        emit w.Grid2->gridDoubleClicked(1, 1);
        QCOMPARE(services().lastMessage(),
                 QStringLiteral("A matrícula 4 não foi encontrada: outro computador pode já tê-la apagado."));
        QCOMPARE(w.Grid2->rows(), 1);
    }
};

VESDRA_TEST_MAIN(MatriTest)
#include "tst_matri.moc"
