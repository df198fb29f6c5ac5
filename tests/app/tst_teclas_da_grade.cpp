// The keys of every result list start where the user sees the list begin: Tab into it right after
// its search, the first row is current and nothing is selected; Down goes to the second row,
// Ctrl+End to the last and brings it into view, and Enter acts on the first row. One table over
// the windows whose lists the keyboard reaches, striped lists and long paged ones alike (the cash
// book's, the receipts' and the accounts' lists take the focus only from a click, on a row).

#include "account_search/buscon.h"
#include "../account_search/contas_de_teste.h"
#include "accounts/records/data_files.h"
#include "account_search/conclie.h"
#include "class_fixtures.h"
#include "contracts/peconsi.h"
#include "contracts/records/contrato.h"
#include "contracts/records/data_files.h"
#include "enrolment/matri.h"
#include "enrolment/records/data_files.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "registrations/pesaluno.h"
#include "registrations/records/data_files.h"
#include "shell/common/posi.h"
#include "shell/common/value_boxes.h"
#include "shell/records/data_files.h"
#include "window_test.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int linhas = 60; // far more than any of these lists shows at once
const QString curso = QStringLiteral("Informática");

// The widget a person leaves with Tab to reach the list: the one before it in the tab chain that
// takes the focus.
QWidget *antesDe(QWidget *lista)
{
    // Walks the focus chain backwards from the list and stops if it comes round to the list again.
    // It returns the first visible, enabled widget that takes Tab focus.
    for (QWidget *w = lista->previousInFocusChain(); w && w != lista; w = w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    }
    // Null when no such widget exists; both callers in the tests then fail instead of pressing
    // Tab.
    return nullptr;
}

bool linhaVisivel(QTableView *lista, int linha)
{
    // visualRect is in viewport coordinates, so a row scrolled out of view lies outside the
    // viewport's rectangle, and the overlap test fails for it.
    const QRect celula = lista->visualRect(lista->model()->index(linha, 0));
    return celula.isValid() && lista->viewport()->rect().intersects(celula);
}

} // namespace

class TeclasDaGradeTest : public QObject, public WindowTest {
    Q_OBJECT

    struct Caso {
        QString janela;
        std::function<QTableView *()> busca; // opens the window, lists its rows, returns the list
    };

    // Each case stores its own rows and then runs the window's search. A case returns null when a
    // write fails, which QVERIFY(lista) in the test catches. The lambdas capture this because they
    // use the fixture's open and typeOver.
    QList<Caso> casos()
    {
        return {
            {QStringLiteral("BUSCON > Ver Todas"),
             [this] {
                 // The account numbers are zero-padded to six digits, so 1 gives 000001, and each
                 // account takes its own date, one day after the previous.
                 for (int i = 1; i <= linhas; ++i)
                     guarda(umaConta(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QDate(2024, 1, 1).addDays(i)));
                 auto *w = open<account_search::BUSCON>();
                 w->VerTodas();
                 return static_cast<QTableView *>(w->Grid1);
             }},
            {QStringLiteral("CONCLIE"),
             [this] {
                 for (int i = 1; i <= linhas; ++i)
                     guarda(umaConta(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QDate(2024, 1, 1).addDays(i)));
                 auto *w = open<account_search::CONCLIE>();
                 // The period covers every account date stored above, and the name typed before
                 // the click narrows the search.
                 w->A2->setDate(QDate(2024, 1, 1));
                 w->A3->setDate(QDate(2024, 12, 31));
                 w->d9->setEditText(QStringLiteral("Ana"));
                 QTest::mouseClick(w->Command3, Qt::LeftButton);
                 return static_cast<QTableView *>(w->Grid1);
             }},
            {QStringLiteral("peconsi"),
             [this] {
                 for (int i = 1; i <= linhas; ++i) {
                     contracts::Contrato c;
                     c.DATA = QDate(2024, 3, 1);
                     c.a1 = QStringLiteral("Aluno %1").arg(i);
                     c.a25 = QStringLiteral("Vendedor %1").arg(i);
                     if (!contracts::GravaContrato(c, contracts::Origem::Novo).feita)
                         return static_cast<QTableView *>(nullptr);
                 }
                 auto *w = open<contracts::peconsi>();
                 // Both bounds are typed as eight digits without separators and name the same day
                 // that every stored contract carries.
                 typeOver(w->D1, QStringLiteral("01032024"));
                 leave(w->D1);
                 typeOver(w->D2, QStringLiteral("01032024"));
                 leave(w->D2);
                 QTest::mouseClick(w->Command1, Qt::LeftButton);
                 return static_cast<QTableView *>(w->Grid1);
             }},
            {QStringLiteral("MATRI > roster"),
             [this] {
                 for (int i = 1; i <= linhas; ++i) {
                     // The enrolments are written straight into the Matri table, one Database per
                     // row. Each uses the course and the class T1 that init stores.
                     platform::Database db(enrolment::arquivoMatriculas);
                     if (!db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1, A2, A10, A11, A14) VALUES (?, ?, ?, ?, ?, ?)"),
                                  {i, curso, QStringLiteral("T1"), QString::number(i), QStringLiteral("Aluno %1").arg(i),
                                   QStringLiteral("Matriculado")}))
                         return static_cast<QTableView *>(nullptr);
                 }
                 auto *w = open<enrolment::MATRI>();
                 typeOver(w->A1, curso);
                 leave(w->A1);
                 w->A2->setCurrentIndex(w->A2->findText(QStringLiteral("T1")));
                 leave(w->A2);
                 // Moves to the second tab, where Grid1 is.
                 w->SSTab1->setCurrentIndex(1);
                 return static_cast<QTableView *>(w->Grid1);
             }},
            {QStringLiteral("PESALUNO"),
             [this] {
                 for (int i = 1; i <= linhas; ++i) {
                     registrations::Aluno a;
                     // The number is padded to four digits and the name to two, so the names' text
                     // order matches their numeric order.
                     a.C1 = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
                     a.C2 = QStringLiteral("Aluna %1").arg(i, 2, 10, QLatin1Char('0'));
                     if (registrations::incluiAluno(a).resultado != registrations::GravacaoAluno::Feita)
                         return static_cast<QTableView *>(nullptr);
                 }
                 auto *w = open<registrations::PESALUNO>();
                 typeOver(w->NOME, QStringLiteral("Aluna"));
                 // Return in the name box runs the search; no button is clicked.
                 QTest::keyClick(w->NOME, Qt::Key_Return);
                 return static_cast<QTableView *>(w->DBGrid1);
             }},
        };
    }

private slots:
    void init()
    {
        // Each test starts from fresh data files of the five areas these windows read.
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros() + accounts::arquivosDeContas()
                      + contracts::arquivosDosContratos()
                      + enrolment::arquivosDaMatricula()));
        // Every test stores the course's class T1 first; the roster case picks T1 in its second
        // box.
        QCOMPARE(registrations::gravaTurma(umaTurma(curso, QStringLiteral("T1"))).resultado,
                 registrations::GravacaoTurma::Resultado::Incluida);
    }
    void cleanup() { finish(); }

    void theKeysStartFromTheFirstRow_data()
    {
        QTest::addColumn<int>("caso");
        // The rows carry indexes into casos(), which the test rebuilds in the same order.
        const QList<Caso> todos = casos();
        for (int i = 0; i < todos.size(); ++i)
            QTest::newRow(qPrintable(todos.at(i).janela)) << i;
    }
    void theKeysStartFromTheFirstRow()
    {
        QFETCH(int, caso);
        QTableView *lista = casos().at(caso).busca();
        QVERIFY(lista);
        // The list must hold every stored row. Otherwise Ctrl+End would not reach row linhas - 1
        // and the scroll checks would prove nothing.
        QCOMPARE(lista->model()->rowCount(), linhas);
        // Lets pending events, such as the list's layout, run before the focus and key checks.
        QCoreApplication::processEvents();

        QWidget *antes = antesDe(lista);
        QVERIFY(antes);
        // Focus goes first to the widget a person would leave, so the Tab below reaches the list
        // as it does for a user.
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        // QTRY_VERIFY2 keeps processing events until the list has the focus. On failure, the
        // message names the widget that Tab left.
        QTRY_VERIFY2(lista->hasFocus(), qPrintable(antes->objectName()));
        QCOMPARE(lista->currentIndex().row(), 0);
        QCOMPARE(lista->verticalScrollBar()->value(), 0);
        QVERIFY(linhaVisivel(lista, 0));
        // Nothing the user did not choose is shown chosen.
        if (qobject_cast<platform::Grid *>(lista))
            QVERIFY(lista->selectionModel()->selectedIndexes().isEmpty());

        QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->currentIndex().row(), 1);
        // Down selects the row it makes current, unlike the Tab in, which selects nothing.
        QVERIFY(lista->selectionModel()->isSelected(lista->currentIndex()));
        QVERIFY(linhaVisivel(lista, 1));

        // Ctrl+End must move to row linhas - 1 (59) and scroll it into view.
        QTest::keyClick(lista, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lista->currentIndex().row(), linhas - 1);
        QVERIFY(linhaVisivel(lista, linhas - 1));

        // Ctrl+Home returns to row 0 and brings the top back into view.
        QTest::keyClick(lista, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(lista->currentIndex().row(), 0);
        QVERIFY(linhaVisivel(lista, 0));
    }

    // Tab into the roster and Enter: the new position is asked for the first student, the one on
    // top of the list, and written there.
    void enterInTheRosterActsOnTheFirstStudent()
    {
        // Index 3 is the roster case. The cast fails, and the test with it, if that list is not a
        // platform::Grid.
        auto *rol = qobject_cast<platform::Grid *>(casos().at(3).busca());
        QVERIFY(rol);
        antesDe(rol)->setFocus();
        QTest::keyClick(antesDe(rol), Qt::Key_Tab);
        QTRY_VERIFY(rol->hasFocus());
        QString perguntada;
        // The dialog that Return opens blocks inside keyClick, so this zero timer runs within the
        // dialog's loop. It records the position offered, picks APROVADO and confirms. If the
        // active modal widget is no Posi, closing all windows ends the wait, so the comparisons
        // below fail instead of the test hanging.
        QTimer::singleShot(0, this, [&perguntada] {
            auto *posi = qobject_cast<shell::Posi *>(QApplication::activeModalWidget());
            if (!posi) {
                QApplication::closeAllWindows();
                return;
            }
            perguntada = posi->A1->currentText();
            posi->A1->setCurrentIndex(posi->A1->findText(QStringLiteral("APROVADO")));
            posi->confirma();
        });
        QTest::keyClick(rol, Qt::Key_Return);
        // The offered position is compared upper-cased, while the roster's own text for it is
        // "Matriculado".
        QCOMPARE(perguntada.toUpper(), QStringLiteral("MATRICULADO"));
        // The roster's textMatrix counts the first student as row 1, so row linhas is the last
        // student.
        QCOMPARE(rol->textMatrix(1, enrolment::MATRI::Nome), QStringLiteral("Aluno 1"));
        QCOMPARE(rol->textMatrix(1, enrolment::MATRI::Posicao), QStringLiteral("APROVADO"));
        // The last student keeps "Matriculado", so Return changed only the first row.
        QCOMPARE(rol->textMatrix(linhas, enrolment::MATRI::Posicao), QStringLiteral("Matriculado"));
    }
};

QTEST_MAIN(TeclasDaGradeTest)
#include "tst_teclas_da_grade.moc"
