// The course and timetable search: its three lists, the click on a class, and the information
// sheet printed for the last class clicked.

#include "class_fixtures.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "platform/desktop/window_registry.h"
#include "registrations/cdhora.h"
#include "registrations/hora.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/common/sessao.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace registrations;

namespace {

// Expected when printing finds no class remembered: both before any click and when the window
// opened without its data files.
const QString semClique = QStringLiteral("Selecione o curso com um clique sobre o mesmo antes da impressão.");
// Set as the session's school name in init, then expected as formula X1 and as a quoted string on
// the printed sheet.
const QString escola = QStringLiteral("Escola Modelo de Cursos");

// Saves a class through gravaTurma and reads its CD back from HORA by the code A4, so every
// fixture code must be unique. It returns 0 when the save is not Incluida, which lets the callers
// wrap it in QVERIFY. The default mensal of 15000 shows as "150,00" once clicked.
qint64 guarda(const QString &curso, const QString &codigo, const QString &turno, const QString &status,
              qint64 mensal = 15000)
{
    // umaTurma fills the rest, including the Monday schedule; only the shift A2 is overwritten
    // here.
    CamposDaTurma c = umaTurma(curso, codigo, QStringLiteral("SEGUNDA"), status);
    c.A2 = turno;
    // V2 shows as the monthly fee and V3, four times it, as the total: 125000 gives "1.250,00" and
    // "5.000,00", and the default 15000 gives "150,00" and "600,00".
    c.V2 = platform::Money::fromUnits(mensal);
    c.V3 = platform::Money::fromUnits(mensal * 4);
    // A distinct summary per class lets the click and print tests tell which class is on screen,
    // as in "Resumo de I9".
    c.OB = QStringLiteral("Resumo de ") + codigo;
    if (gravaTurma(c).resultado != GravacaoTurma::Resultado::Incluida)
        return 0;
    platform::Database db(arquivoHorarios);
    return db.scalar(QStringLiteral("SELECT CD FROM HORA WHERE A4 = ?"), {codigo}).toLongLong();
}

// QCOMPARE inside a void helper only returns from the helper on failure; QTest still records the
// failure for the running test.
void funcionario(const QString &numero, const QString &nome)
{
    Instrutor i;
    i.A1 = numero;
    i.A2 = nome;
    QCOMPARE(incluiInstrutor(i).resultado, Gravacao::Feita);
}

// Every entry in box order, whatever the current text, so duplicates such as two "Ana" are kept.
QStringList itens(const QComboBox *box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all.append(box->itemText(i));
    return all;
}

// The class codes the grid lists, top to bottom.
QStringList turmas(const HORA &w)
{
    QStringList codigos;
    // Column 1 is the "Turma" column, so the list holds class codes.
    for (int r = 0; r < w.DBGrid1->rows(); ++r)
        codigos.append(w.DBGrid1->shownText(r, 1));
    return codigos;
}

// Row of the first listed class with that code, or -1 when the grid does not list it.
int linhaDaTurma(const HORA &w, const QString &codigo)
{
    for (int r = 0; r < w.DBGrid1->rows(); ++r)
        if (w.DBGrid1->shownText(r, 1) == codigo)
            return r;
    return -1;
}

// A click on the class's row, as the user gives it.
void clica(HORA &w, const QString &codigo)
{
    const int linha = linhaDaTurma(w, codigo);
    // Stops the click early, naming the code, when the class is not listed.
    QVERIFY2(linha >= 0, qPrintable(codigo));
    const QModelIndex index = w.DBGrid1->model()->index(linha, 0);
    // The click goes to the viewport at the centre of the row's first cell, so the grid's own
    // mouse handling runs. visualRect needs a shown, exposed window, which is why the click tests
    // wait for exposure first.
    QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, w.DBGrid1->visualRect(index).center());
}

// Only visible previews count; cleanup deletes them so one test's sheet is not found by the next.
QList<platform::ReportPreview *> previews()
{
    QList<platform::ReportPreview *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
            found.append(p);
    return found;
}

} // namespace

class HoraTest : public QObject, public WindowTest {
    Q_OBJECT

    qint64 m_ingles = 0; // Inglês I9, open, the evening class with the fees of the click tests

    // The template is stored as "info.RPT" while the report asks for "INFO.rpt", so the print
    // tests pass only if the template is found whatever its letter case.
    void instalaModelo()
    {
        // QFINDTESTDATA resolves the path relative to the test's source, so the test runs from any
        // build folder.
        QFile modelo(QFINDTESTDATA("../../templates/INFO.rpt"));
        QVERIFY2(modelo.open(QIODevice::ReadOnly), "templates/INFO.rpt");
        // Under another spelling, as a school's folder may hold it.
        folder().writeText(QStringLiteral("info.RPT"), QString::fromUtf8(modelo.readAll()));
    }

private slots:
    void initTestCase()
    {
        // Brazilian number format gives the "1.250,00" and "0,00" forms compared throughout.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    void init()
    {
        // Runs before every test function, so each starts with fresh schemas and the same classes
        // and staff.
        QVERIFY(begin({esquemaHorarios(), esquemaInstrutores()}));
        shell::estadoDaSessao().defineNomeEscola(escola);

        // Statuses in several letter cases; class numbers out of the codes' order.
        m_ingles = guarda(QStringLiteral("Inglês"), QStringLiteral("I9"), QStringLiteral("NOITE"),
                          QStringLiteral("ABERTO"), 125000);
        // Kept to compare with XX after a click and with the grid's last column.
        QVERIFY(m_ingles > 0);
        QVERIFY(guarda(QStringLiteral("Inglês"), QStringLiteral("I2"), QStringLiteral("MANHÃ"), QStringLiteral("EM CURSO")));
        QVERIFY(guarda(QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("NOITE"), QStringLiteral("ENCERRADO")));
        QVERIFY(guarda(QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("TARDE"), QStringLiteral("aberto")));
        QVERIFY(guarda(QStringLiteral("Artes"), QStringLiteral("A2"), QStringLiteral("TARDE"), QStringLiteral("Aberto")));
        QVERIFY(guarda(QStringLiteral("Artes"), QStringLiteral("A1"), QStringLiteral("TARDE"), QStringLiteral("ABERTO")));
        QVERIFY(guarda(QStringLiteral("Francês"), QStringLiteral("F1"), QStringLiteral("NOITE"), QStringLiteral("Em Curso")));
        QVERIFY(guarda(QStringLiteral("Espanhol"), QStringLiteral("E1"), QStringLiteral("NOITE"), QStringLiteral("encerrado")));
        // Neither a cancelled class nor the lower-case "encerrado" reaches the course box, yet the
        // course filter still lists both Espanhol classes.
        QVERIFY(guarda(QStringLiteral("Espanhol"), QStringLiteral("E2"), QStringLiteral("NOITE"), QStringLiteral("CANCELADO")));
        // The apostrophe checks that the course filter matches a name holding a quote.
        QVERIFY(guarda(QStringLiteral("Dança D'Ávila"), QStringLiteral("D1"), QStringLiteral("LIVRE"), QStringLiteral("EM CURSO")));

        // Staff are added out of number order, and two share a name, so the box's order and its
        // duplicates can be checked.
        funcionario(QStringLiteral("0002"), QStringLiteral("Zuleica"));
        funcionario(QStringLiteral("0001"), QStringLiteral("Ana"));
        funcionario(QStringLiteral("0003"), QStringLiteral("Ana"));
    }

    void cleanup()
    {
        // Previews are closed before finish so no window outlives the test's program folder.
        qDeleteAll(previews());
        finish();
    }

    void opensWithItsThreeLists()
    {
        HORA w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Pesquisa Cursos e Horários"));
        // One entry per course and status: Inglês has an open and a running class. A status only
        // counts written exactly, but a course's open classes in two spellings are one group.
        QCOMPARE(itens(w.A38), (QStringList{"Artes", "Dança D'Ávila", "Inglês", "Inglês"}));
        // No course is chosen at opening even though the box has entries.
        QCOMPARE(w.A38->currentText(), QString());
        // Shifts come in a fixed day order, not alphabetically.
        QCOMPARE(itens(w.A22), (QStringList{"MANHÃ", "TARDE", "NOITE", "LIVRE"}));
        QCOMPARE(itens(w.A3), (QStringList{"Ana", "Ana", "Zuleica"}));
        QCOMPARE(w.A3->currentText(), QString());
        // The open classes, as the file compares the status, by course name.
        QCOMPARE(turmas(w), (QStringList{"A2", "A1", "T1", "I9"}));
        // Before any click the three fee labels show zero, not empty.
        QCOMPARE(w.lblMatricula->text(), QStringLiteral("0,00"));
        QCOMPARE(w.lblMensal->text(), QStringLiteral("0,00"));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("0,00"));
        QVERIFY(w.XX->text().isEmpty());
        QVERIFY(w.XX->isHidden());
        QVERIFY(services().messages().isEmpty());

        // Seventeen columns: code in 1, status in 15, the class number CD in 16.
        const QStringList cabecalhos{"Curso", "Turma", "Data de Início", "Segunda", "Qtda", "Terça", "Qtda",
                                     "Quarta", "Qtda", "Quinta", "Qtda", "Sexta", "Qtda", "Sabado", "Qtda",
                                     "Status", "Cód."};
        QCOMPARE(w.DBGrid1->model()->columnCount(), int(cabecalhos.size()));
        for (int c = 0; c < cabecalhos.size(); ++c)
            QCOMPARE(w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString(), cabecalhos.at(c));
        const int i9 = linhaDaTurma(w, QStringLiteral("I9"));
        // These values come from umaTurma; only Monday is scheduled, so the Tuesday column is
        // empty.
        QCOMPARE(w.DBGrid1->shownText(i9, 2), QStringLiteral("04/03/2024"));
        QCOMPARE(w.DBGrid1->shownText(i9, 3), QStringLiteral("19:00"));
        QCOMPARE(w.DBGrid1->shownText(i9, 4), QStringLiteral("20"));
        QCOMPARE(w.DBGrid1->shownText(i9, 5), QString());
        QCOMPARE(w.DBGrid1->shownText(i9, 15), QStringLiteral("ABERTO"));
        QCOMPARE(w.DBGrid1->shownText(i9, 16), QString::number(m_ingles));
    }

    void onlyTheStaffBoxCompletesWhatIsTyped()
    {
        HORA &w = *open<HORA>();

        w.A38->setFocus();
        QCOMPARE(w.A38->palette().color(QPalette::Base), platform::focusColour);
        // The course box keeps "Ing" as typed although "Inglês" is listed, while the staff box
        // below completes "zu" to "Zuleica" ignoring letter case.
        QTest::keyClicks(w.A38, QStringLiteral("Ing"));
        QCOMPARE(w.A38->currentText(), QStringLiteral("Ing"));
        QTest::keyClick(w.A38, Qt::Key_Return);
        // QTRY_VERIFY polls up to its timeout, so the focus need not leave within the key event
        // itself.
        QTRY_VERIFY(!w.A38->hasFocus());
        QCOMPARE(w.A38->palette().color(QPalette::Base), platform::fieldColour);
        QCOMPARE(w.A38->currentText(), QStringLiteral("Ing"));

        w.A3->setFocus();
        QTest::keyClicks(w.A3, QStringLiteral("zu"));
        QCOMPARE(w.A3->currentText(), QStringLiteral("Zuleica"));
        QTest::keyClick(w.A3, Qt::Key_Return);
        QTRY_VERIFY(!w.A3->hasFocus());
        QCOMPARE(w.A3->currentText(), QStringLiteral("Zuleica"));
    }

    // The course and shift boxes take the focus colour and go on with Enter; the staff box keeps
    // its colour.
    void theBoxesColours()
    {
        HORA &w = *open<HORA>();
        w.A22->setFocus();
        QCOMPARE(w.A22->palette().color(QPalette::Base), platform::focusColour);
        QTest::keyClick(w.A22, Qt::Key_Return);
        // Enter on the shift box moves the focus to Command1.
        QTRY_VERIFY(w.Command1->hasFocus());
        QCOMPARE(w.A22->palette().color(QPalette::Base), platform::fieldColour);

        const QColor antes = w.A3->palette().color(QPalette::Base);
        w.A3->setFocus();
        QCOMPARE(w.A3->palette().color(QPalette::Base), antes);
        // Guards against a trivial pass: the staff box's colour must differ from the focus colour.
        QVERIFY(antes != platform::focusColour);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("curso");
        // Empty runs Command4 with the course alone; "-" runs Command1 with an empty shift.
        QTest::addColumn<QString>("turno");  // empty: the course filter alone
        QTest::addColumn<QStringList>("esperadas");

        // Every status, by class number.
        QTest::newRow("course") << "Inglês" << "" << QStringList{"I9", "I2", "I1"};
        // The course name is matched ignoring letter case.
        QTest::newRow("course in other letters") << "INGLÊS" << "" << QStringList{"I9", "I2", "I1"};
        QTest::newRow("course missing from the box") << "Espanhol" << "" << QStringList{"E1", "E2"};
        QTest::newRow("course with a quote") << "Dança D'Ávila" << "" << QStringList{"D1"};
        // An empty course lists nothing rather than every class.
        QTest::newRow("no course") << "" << "" << QStringList{};
        QTest::newRow("course and shift") << "Inglês" << "NOITE" << QStringList{"I9", "I1"};
        QTest::newRow("shift in other letters") << "inglês" << "manhã" << QStringList{"I2"};
        QTest::newRow("shift without classes") << "Inglês" << "TARDE" << QStringList{};
        // An empty shift with Command1 also lists nothing.
        QTest::newRow("no shift") << "Inglês" << "-" << QStringList{};
    }

    void filters()
    {
        QFETCH(QString, curso);
        QFETCH(QString, turno);
        QFETCH(QStringList, esperadas);
        HORA w;
        w.A38->setEditText(curso);
        if (turno.isEmpty()) {
            w.Command4->click();
        } else {
            // Maps the "-" marker to an empty shift.
            w.A22->setEditText(turno == u"-" ? QString() : turno);
            w.Command1->click();
        }
        QCOMPARE(turmas(w), esperadas);
        QVERIFY(services().messages().isEmpty());
    }

    void aClassSavedMeanwhileShowsFromTheNextFilter()
    {
        HORA w;
        QVERIFY(guarda(QStringLiteral("Alemão"), QStringLiteral("L1"), QStringLiteral("NOITE"), QStringLiteral("ABERTO")));
        // The grid was filled when the window was built, so L1 is not there yet, nor in the course
        // box.
        QCOMPARE(turmas(w), (QStringList{"A2", "A1", "T1", "I9"}));
        QVERIFY(!itens(w.A38).contains(QStringLiteral("Alemão")));
        w.A38->setEditText(QStringLiteral("Alemão"));
        w.Command4->click();
        // The filter rereads the file, so the new class appears though its course is missing from
        // the box.
        QCOMPARE(turmas(w), QStringList{"L1"});
    }

    void aClickShowsTheFeesAndIsRemembered()
    {
        HORA w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clica(w, QStringLiteral("I9"));
        QCOMPARE(w.XX->text(), QString::number(m_ingles));
        QCOMPARE(w.A38->currentText(), QStringLiteral("Inglês"));
        QCOMPARE(w.OB->toPlainText(), QStringLiteral("Resumo de I9"));
        // The enrolment fee comes from umaTurma; the monthly and total follow from 125000 and
        // 125000 × 4.
        QCOMPARE(w.lblMatricula->text(), QStringLiteral("50,00"));
        QCOMPARE(w.lblMensal->text(), QStringLiteral("1.250,00"));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("5.000,00"));
        // The click leaves the current cell in column 0 of the clicked row.
        QCOMPARE(w.DBGrid1->currentIndex().column(), 0);
        QCOMPARE(w.DBGrid1->currentRow(), linhaDaTurma(w, QStringLiteral("I9")));

        // The course written into the box makes the next course filter list that course.
        w.Command4->click();
        // Command4 uses the course the click wrote into A38.
        QCOMPARE(turmas(w), (QStringList{"I9", "I2", "I1"}));

        // A filter that no longer lists the class keeps it, and its fees, for the print.
        w.A38->setEditText(QStringLiteral("Artes"));
        w.Command4->click();
        QCOMPARE(turmas(w), (QStringList{"A2", "A1"}));
        // XX, the fees and OB still describe I9 although the grid now lists only Artes.
        QCOMPARE(w.XX->text(), QString::number(m_ingles));
        QCOMPARE(w.lblMensal->text(), QStringLiteral("1.250,00"));
        QCOMPARE(w.OB->toPlainText(), QStringLiteral("Resumo de I9"));
        QVERIFY(services().messages().isEmpty());
    }

    // A click leaves the list where it was: in a list narrower than its columns, the course and
    // the class stay in sight rather than the list scrolling to its last column.
    void aClickKeepsTheCourseAndClassInSight()
    {
        HORA w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Three widths of column 0 leave most of the seventeen columns out of sight, so the grid
        // must scroll horizontally.
        w.DBGrid1->resize(w.DBGrid1->columnWidth(0) * 3, w.DBGrid1->height());
        QTRY_VERIFY(w.DBGrid1->horizontalScrollBar()->maximum() > 0);
        clica(w, QStringLiteral("I9"));
        QCOMPARE(w.XX->text(), QString::number(m_ingles));
        // The view stays at the left edge after the click.
        QCOMPARE(w.DBGrid1->horizontalScrollBar()->value(), 0);
        const QModelIndex turma = w.DBGrid1->model()->index(linhaDaTurma(w, QStringLiteral("I9")), 1);
        // The code cell of the clicked row lies fully within the viewport.
        QVERIFY(w.DBGrid1->viewport()->rect().contains(w.DBGrid1->visualRect(turma)));
    }

    void aFeeWithoutValueLeavesItsLabelEmpty()
    {
        {
            // The connection closes at the block's end, before the window reads the file.
            platform::Database db(arquivoHorarios);
            // A NULL and an empty string are both fees without a value.
            QVERIFY(db.exec(QStringLiteral("UPDATE HORA SET V1 = NULL, V3 = '' WHERE A4 = 'A1'")));
        }
        HORA w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clica(w, QStringLiteral("A1"));
        // A fee without a value leaves its label empty, unlike a class that is not found, which
        // shows "0,00".
        QCOMPARE(w.lblMatricula->text(), QString());
        QCOMPARE(w.lblMensal->text(), QStringLiteral("150,00"));
        QCOMPARE(w.lblTotal->text(), QString());
        // The next class shows all three again.
        clica(w, QStringLiteral("A2"));
        QCOMPARE(w.lblMatricula->text(), QStringLiteral("50,00"));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("600,00"));
    }

    void clicksThatFindNoClass()
    {
        HORA w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clica(w, QStringLiteral("I9"));
        const QString lembrada = w.XX->text();

        // An empty list: nothing to look up.
        w.A38->setEditText(QStringLiteral("Nenhum"));
        w.Command4->click();
        QCOMPARE(w.DBGrid1->rows(), 0);
        // A click on the empty grid and a direct ConsultaTurma(0) with no row 0 both leave the
        // remembered class and fees untouched.
        QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        w.ConsultaTurma(0);
        QCOMPARE(w.XX->text(), lembrada);
        QCOMPARE(w.lblMensal->text(), QStringLiteral("1.250,00"));

        // A listed class that another computer deleted: the fees go back to zero, the class
        // remembered stays.
        w.A38->setEditText(QStringLiteral("Artes"));
        w.Command4->click();
        // Removes A1 from the file while the grid still lists it.
        QCOMPARE(apagaTurma(QStringLiteral("Artes"), QStringLiteral("A1")).apagadas, 1);
        clica(w, QStringLiteral("A1"));
        // The lookup finds nothing, so the fees reset to zero but XX keeps the I9 number.
        QCOMPARE(w.lblMatricula->text(), QStringLiteral("0,00"));
        QCOMPARE(w.lblMensal->text(), QStringLiteral("0,00"));
        QCOMPARE(w.lblTotal->text(), QStringLiteral("0,00"));
        QCOMPARE(w.XX->text(), lembrada);
        // The course box still reads what was typed, not a course from the missing class.
        QCOMPARE(w.A38->currentText(), QStringLiteral("Artes"));
        QVERIFY(services().messages().isEmpty());
    }

    void printingBeforeAnyClickOnlyAsks()
    {
        instalaModelo();
        HORA w;
        w.Command2->click();
        QCOMPARE(services().messageTexts(), QStringList{semClique});
        // Printing with no class clicked only shows the message; no preview opens.
        QVERIFY(previews().isEmpty());
    }

    void printsTheLastClassClicked_data()
    {
        QTest::addColumn<QString>("funcionario");
        QTest::newRow("staff chosen") << "Zuleica";
        QTest::newRow("no staff") << "";
    }

    void printsTheLastClassClicked()
    {
        QFETCH(QString, funcionario);
        instalaModelo();
        HORA w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clica(w, QStringLiteral("I9"));
        // Filtering to Artes after the click shows that the sheet follows the remembered class,
        // not the grid.
        w.A38->setEditText(QStringLiteral("Artes"));
        w.Command4->click();
        w.A3->setEditText(funcionario);
        w.Command2->click();
        QVERIFY(services().messages().isEmpty());

        // The report reads HORA directly, so the data file's presence matters at print time.
        QCOMPARE(w.Report1.dataFile, arquivoHorarios);
        QCOMPARE(w.Report1.templateName, QStringLiteral("INFO.rpt"));
        QCOMPARE(w.Report1.formulas.value(QStringLiteral("X1")), escola);
        // X2 carries the staff box's text, even when empty.
        QCOMPARE(w.Report1.formulas.value(QStringLiteral("X2")), funcionario);
        QCOMPARE(w.Report1.destination, platform::ReportDestination::Preview);

        const QList<platform::ReportPreview *> abertas = previews();
        QCOMPARE(abertas.size(), 1);
        // describe() renders the sheet as text with each field quoted, which the checks below
        // search.
        const QString folha = abertas.first()->report().describe();
        QCOMPARE(abertas.first()->report().pages.size(), 1);
        QVERIFY2(folha.contains(u'"' + escola + u'"'), qPrintable(folha));
        QVERIFY(folha.contains(QStringLiteral("\"Atendimento: %1\"").arg(funcionario)));
        // The selection is the class remembered, not what the list shows now.
        QVERIFY(folha.contains(QStringLiteral("\"Inglês\"")));
        QVERIFY(folha.contains(QStringLiteral("\"I9\"")));
        QVERIFY(folha.contains(QStringLiteral("\"1.250,00\"")));
        QVERIFY(folha.contains(QStringLiteral("\"04/03/2024\"")));
        QVERIFY(folha.contains(QStringLiteral("\"Resumo de I9\"")));
        // Another Inglês class must not appear, so the print selects by the remembered class
        // number, not by course.
        QVERIFY(!folha.contains(QStringLiteral("\"I2\"")));
        QVERIFY(!folha.contains(QStringLiteral("Artes")));
    }

    void aPrintThatFailsIsReported_data()
    {
        QTest::addColumn<bool>("comModelo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("template missing")
            << false << "O modelo de relatório INFO.rpt não foi encontrado na pasta do programa. Nada foi impresso.";
        QTest::newRow("data file gone")
            << true << "O arquivo de dados HORA.mdb não foi encontrado na pasta do programa. Nada foi impresso.";
    }

    void aPrintThatFailsIsReported()
    {
        QFETCH(bool, comModelo);
        QFETCH(QString, mensagem);
        if (comModelo)
            instalaModelo();
        HORA w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clica(w, QStringLiteral("I9"));
        // The list holds its rows; the file itself went away.
        if (comModelo)
            QVERIFY(QFile::remove(platform::programFile(arquivoHorarios)));
        w.Command2->click();
        // Without the template, the template is reported; with it, the data file is.
        QCOMPARE(services().lastMessage(), mensagem);
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        QVERIFY(previews().isEmpty());
    }

    void opensWithoutItsDataFiles()
    {
        QVERIFY(QFile::remove(platform::programFile(arquivoHorarios)));
        QVERIFY(QFile::remove(platform::programFile(arquivoInstrutores)));
        HORA w;
        const QStringList mensagens = services().messageTexts();
        // Both files are gone, so staff, courses and classes each report a failure, in that order.
        QCOMPARE(mensagens.size(), 3);
        QVERIFY(mensagens.at(0).startsWith(QStringLiteral("Não foi possível ler a lista de funcionários.")));
        QVERIFY(mensagens.at(1).startsWith(QStringLiteral("Não foi possível ler a lista de cursos.")));
        QVERIFY(mensagens.at(2).startsWith(QStringLiteral("Não foi possível ler a lista de turmas.")));
        QCOMPARE(w.A38->count(), 0);
        QCOMPARE(w.A3->count(), 0);
        QCOMPARE(w.DBGrid1->rows(), 0);
        // Nothing to click, nothing to print: the window stays usable.
        w.ConsultaTurma(0);
        w.Command2->click();
        QCOMPARE(services().lastMessage(), semClique);
    }

    void theCourseRegisterOpensIt()
    {
        // Registers the factory CDHORA's button uses to open HORA through the window registry.
        platform::windows().add(QStringLiteral("HORA"), [] { return new HORA; });
        CDHORA cadastro;
        cadastro.Command1->click();
        auto *hora = platform::windows().find<HORA>(QStringLiteral("HORA"));
        QVERIFY(hora);
        QVERIFY(hora->isVisible());
        QCOMPARE(turmas(*hora), (QStringList{"A2", "A1", "T1", "I9"}));
        // Opened again while open: the same window, its list as it stands.
        QVERIFY(guarda(QStringLiteral("Alemão"), QStringLiteral("L1"), QStringLiteral("NOITE"), QStringLiteral("ABERTO")));
        cadastro.Command1->click();
        QCOMPARE(platform::windows().find<HORA>(QStringLiteral("HORA")), hora);
        // The second click returns the open window without reloading its list, so L1, saved
        // meanwhile, is still not listed.
        QCOMPARE(turmas(*hora), (QStringList{"A2", "A1", "T1", "I9"}));
    }
};

QTEST_MAIN(HoraTest)
#include "tst_hora.moc"
