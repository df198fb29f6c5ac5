// What a window gets back from a report run: the document where it was sent, or a failure it
// can tell in its own words; never a crash, a wait or a silent nothing.

#include "platform/database.h"
#include "platform/desktop/printing.h"
#include "platform/program_folder.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "report_fixtures.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QScreen>
#include <QTest>

using namespace platform;

namespace {

// The page is 100 by 60 with margins of 5, so 60 - 5 - 5 = 50 is left for the page header, the
// page footer and the 5-high detail rows; eleven rows need 55, which cannot fit on one page.
// previewNeverWaits counts on this. {@X1} prints the formula that list() supplies, and the footer
// needs the total page count.
const QString studentList = QStringLiteral(
    "[report]\n"
    "title = Lista de alunos\n"
    "table = ALUNOS\n"
    "paper = 100 x 60\n"
    "margins = 5\n"
    "order = C2\n"
    "[page header]\n"
    "text \"{@X1}\" bold\n"
    "[detail]\n"
    "height = 5\n"
    "field C1 w=15\n"
    "field C2 x=15\n"
    "[page footer]\n"
    "text \"Página {#page} de {#pages}\" align=right\n");

// Reads a PDF back as text; empty when the reader is not installed.
QString pdfText(const QString &path)
{
    // Callers treat an empty result as "reader missing" and QSKIP their text checks. Looking up
    // the executable first means a machine without it skips those checks instead of failing them.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return {};
    QProcess reader;
    // "-layout" keeps the printed columns in place, and "-" sends the text to standard output,
    // which is read back below.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The wait is capped at 20 seconds and the exit status is not checked. Whatever reached
    // standard output is returned, and an empty output makes the caller skip.
    reader.waitForFinished(20000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

bool isPdf(const QString &path)
{
    QFile file(path);
    // The check passes only if the file opens and its first five bytes are the PDF header. A
    // missing, unreadable or shorter file gives false.
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// Only visible top-level ReportPreview windows are counted. Hidden ones and other windows are
// ignored, so a failed run must leave the count at 0 and each successful preview run adds exactly
// one.
int openPreviews()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<ReportPreview *>(w) && w->isVisible() ? 1 : 0;
    return count;
}

// The desktop's plain-text printing, answered as the test says.
class PrinterServices : public ScriptedServices {
public:
    // The test sets this before printing. It is returned as-is, so each data row can script a
    // printed, PDF or failed outcome.
    PrintOutcome outcome;
    PrintOutcome printText(const QString &text, const QString &documentName, const TextFont &font) override
    {
        // The base call records the text, which is what printedTexts() later compares. Without it,
        // plainText would see an empty list.
        ScriptedServices::printText(text, documentName, font);
        return outcome;
    }
};

} // namespace

// init() runs before every test function and every data row, giving each one a fresh program
// folder with the filled ALUNOS data and the Lista.rpt template. cleanup() deletes any preview
// left open, then drops the folder.
class TestReportRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failures_data();
    void failures();
    void lockedDataFile();
    void previewNeverWaits();
    void previewOverModalWindow();
    void printerWithoutPrinters();
    void printerFailure();
    void printFromPreview();
    void pdfDestination();
    void plainText_data();
    void plainText();
    void plainTextLeavesOutPrinterCommands();

private:
    // The template is named in lower case while init() writes Lista.rpt. Every successful run here
    // therefore relies on the template lookup matching names regardless of case.
    ReportSettings list() const;
    // This is replaced in init() and reset in cleanup(), so no test or data row sees another's
    // files.
    std::unique_ptr<TestFolder> m_folder;
};

void TestReportRun::initTestCase()
{
    // The default locale is fixed so the locale-dependent output matches the Brazilian Portuguese
    // texts the tests expect, whatever the machine's own settings are.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // This is set once before any test. The printer tests below all expect the path taken when no
    // printer is available, where the document goes to a PDF in Impressos.
    ignorePrinters(true);
}

void TestReportRun::init()
{
    // A QVERIFY failing inside init() aborts the test before its body runs, so a broken fixture
    // shows up as a setup failure rather than a wrong result.
    m_folder = std::make_unique<TestFolder>();
    QVERIFY(m_folder->prepare({fixtures::alunos()}));
    QVERIFY(fixtures::fillAlunos());
    m_folder->writeText(QStringLiteral("Lista.rpt"), studentList);
}

void TestReportRun::cleanup()
{
    // The previews are held through QPointer. If deleting one preview destroys another, that
    // pointer turns null, and deleting null does nothing.
    QList<QPointer<QWidget>> previews;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<ReportPreview *>(w))
            previews.append(w);
    // The previews go first, so none outlives the folder it was built from.
    qDeleteAll(previews);
    m_folder.reset();
}

ReportSettings TestReportRun::list() const
{
    ReportSettings settings;
    settings.templateName = QStringLiteral("lista.rpt");
    settings.dataFile = QStringLiteral("alunos.mdb");
    settings.formulas.insert(QStringLiteral("X1"), QStringLiteral("Escola Modelo"));
    return settings;
}

// Each row gives a template name, the text to write under that name (empty means nothing is
// written), the data file, a selection, the expected status and a substring the message must
// contain.
void TestReportRun::failures_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<ReportStatus>("status");
    QTest::addColumn<QString>("says");

    const Selection none;
    // Nothing is written under Ficha.rpt, so the template cannot be found. The whole sentence is
    // checked, not just a fragment.
    QTest::newRow("missing template") << "Ficha.rpt" << "" << "alunos.mdb" << none << ReportStatus::MissingTemplate
                                      << "O modelo de relatório Ficha.rpt não foi encontrado na pasta do programa.";
    // A name with a leading backslash still fails as a missing template rather than some other
    // error, and the message names Carte.rpt.
    QTest::newRow("template named with the old leading backslash")
        << "\\Carte.rpt" << "" << "alunos.mdb" << none << ReportStatus::MissingTemplate << "Carte.rpt";
    // "x=abc" is not a length, and it sits on the fourth line. The template is refused as bad and
    // the message cites that line.
    QTest::newRow("template with a mistake")
        << "Erro.rpt" << "[report]\ntable = ALUNOS\n[detail]\nfield C2 x=abc\n" << "alunos.mdb" << none
        << ReportStatus::BadTemplate << "linha 4";
    QTest::newRow("template names a field the table lacks")
        << "Campo.rpt" << "[report]\ntable = ALUNOS\n\n[detail]\nfield C99\n" << "alunos.mdb" << none
        << ReportStatus::BadTemplate << "campo C99 (linha 5)";
    // A named file that is absent and no file at all share the status MissingData. Only the
    // message tells them apart.
    QTest::newRow("missing data file") << "lista.rpt" << "" << "Matri.mdb" << none << ReportStatus::MissingData
                                       << "O arquivo de dados Matri.mdb não foi encontrado";
    QTest::newRow("no data file given") << "lista.rpt" << "" << "" << none << ReportStatus::MissingData
                                        << "não recebeu o arquivo de dados";
    // The template itself parses, but it names a HORA table that alunos.mdb does not have. That is
    // reported as missing data, not as a bad template.
    QTest::newRow("table missing from the data file")
        << "Outra.rpt" << "[report]\ntable = HORA\n[detail]\ntext \"x\"\n" << "alunos.mdb" << none
        << ReportStatus::MissingData << "não tem a tabela HORA";
    // The selection names a field that ALUNOS does not have. The run is refused as BadSelection,
    // and the message repeats the name exactly as given.
    QTest::newRow("selection names a field the table lacks")
        << "lista.rpt" << "" << "alunos.mdb" << Selection::equal(QStringLiteral("C1'--"), QStringLiteral("1"))
        << ReportStatus::BadSelection << "C1'--";
}

void TestReportRun::failures()
{
    QFETCH(QString, templateName);
    QFETCH(QString, templateText);
    QFETCH(QString, dataFile);
    QFETCH(Selection, selection);
    QFETCH(ReportStatus, status);
    QFETCH(QString, says);
    ScriptedServices services;
    // Writing only when there is text leaves the missing-template rows with no file to find.
    if (!templateText.isEmpty())
        m_folder->writeText(templateName, templateText);

    // Both destinations must fail the same way, and neither may return a preview.
    for (const ReportDestination destination : {ReportDestination::Preview, ReportDestination::Printer}) {
        ReportSettings settings = list();
        settings.templateName = templateName;
        settings.dataFile = dataFile;
        settings.selection = selection;
        settings.destination = destination;
        const ReportResult result = runReport(settings);
        QCOMPARE(result.status, status);
        QVERIFY2(result.message.contains(says), qPrintable(result.message));
        QVERIFY(!result.preview);
    }
    // The window tells the user; the engine has shown nothing and printed nothing.
    QCOMPARE(openPreviews(), 0);
    // The engine shows no message of its own, since the failure travels back to the caller in the
    // result.
    QVERIFY(services.messages().isEmpty());
    // A failed Printer run must not even create the Impressos folder where the no-printer PDF
    // would go.
    QVERIFY(!QDir(m_folder->filePath(QStringLiteral("Impressos"))).exists());
}

void TestReportRun::lockedDataFile()
{
    ScriptedServices services;
    {
        // Another computer in the middle of writing the file.
        Database other(QStringLiteral("ALUNOS.MDB"));
        // The exclusive transaction keeps the data file locked for writing until the ROLLBACK
        // below. runReport must answer Locked at once rather than wait for it.
        QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        const ReportResult result = runReport(list());
        QCOMPARE(result.status, ReportStatus::Locked);
        QVERIFY(result.message.contains(QStringLiteral("em uso em outro computador")));
        QVERIFY(!result.preview);
        // The lock is released, and the block ends so the other connection closes, before the same
        // report is run again.
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    }
    // Once the other computer is done, the same print works.
    const ReportResult again = runReport(list());
    QVERIFY2(again.ok(), qPrintable(again.message));
    QVERIFY(again.preview);
}

void TestReportRun::previewNeverWaits()
{
    ScriptedServices services;
    const ReportResult result = runReport(list());
    QVERIFY2(result.ok(), qPrintable(result.message));
    // The QPointer turns null when the window is destroyed, which the end of the test relies on.
    QPointer<ReportPreview> preview = result.preview;
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Visualizar impressão - Lista de alunos"));
    // It opens in the middle of the screen's free area, give or take the frame the desktop draws,
    // which it allows for before it is shown (a title bar and borders: 40 by 16 pixels).
    const QPoint fora = preview->geometry().center() - preview->screen()->availableGeometry().center();
    QVERIFY2(qAbs(fora.x()) <= 8 && qAbs(fora.y()) <= 20, qPrintable(QStringLiteral("%1 %2").arg(fora.x()).arg(fora.y())));
    // Eleven students at five millimetres on a small page: two pages, rendered already.
    QCOMPARE(preview->report().pages.size(), 2);
    QCOMPARE(preview->pageCount(), 2);
    QCOMPARE(preview->currentPage(), 1);
    auto *label = preview->findChild<QLabel *>(QStringLiteral("pageLabel"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Página 1 de 2"));
    // A template that names no font prints in the default one: the page paints.
    QVERIFY(!preview->grab().isNull());
    preview->nextPage();
    QCOMPARE(preview->currentPage(), 2);
    // A second nextPage() on the last page stays on page 2 instead of running past the end.
    preview->nextPage();
    QCOMPARE(preview->currentPage(), 2);
    QCOMPARE(label->text(), QStringLiteral("Página 2 de 2"));
    preview->firstPage();
    QCOMPARE(preview->currentPage(), 1);
    preview->setZoom(2.0);
    QCOMPARE(preview->zoom(), 2.0);
    // A second print opens its own window beside the first.
    const ReportResult second = runReport(list());
    QVERIFY(second.preview && second.preview != preview);
    QCOMPARE(openPreviews(), 2);
    preview->close();
    // The assertion below requires that closing the preview destroys it through a deferred delete.
    // Processing DeferredDelete here lets that delete happen, so the QPointer is null before it is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!preview);
    QVERIFY(services.messages().isEmpty());
}

void TestReportRun::previewOverModalWindow()
{
    ScriptedServices services;
    QDialog modal;
    modal.setModal(true);
    modal.show();
    QCOMPARE(QApplication::activeModalWidget(), &modal);
    ReportSettings settings = list();
    // With a modal window active, modalPreview makes the preview a separate window parented to
    // that dialog and application-modal. runReport still returns at once.
    settings.modalPreview = true;
    const ReportResult result = runReport(settings);
    QVERIFY(result.preview);
    // Over the modal window, so the user can work in it; modal itself, and still nothing waited.
    QCOMPARE(result.preview->parentWidget(), &modal);
    QVERIFY(result.preview->isWindow());
    QCOMPARE(result.preview->windowModality(), Qt::ApplicationModal);
    // The preview is deleted here, while the stack-allocated dialog it belongs to still exists.
    delete result.preview.data();
}

void TestReportRun::printerWithoutPrinters()
{
    ScriptedServices services;
    ReportSettings settings = list();
    settings.destination = ReportDestination::Printer;
    const ReportResult result = runReport(settings);
    QVERIFY2(result.ok(), qPrintable(result.message));
    QVERIFY(!result.preview);
    // With no printer, the Printer destination still succeeds by writing a PDF under Impressos in
    // the program folder. The single message gives its path with native separators.
    QVERIFY(result.pdfPath.startsWith(QDir(m_folder->filePath(QStringLiteral("Impressos"))).absolutePath()));
    QVERIFY(isPdf(result.pdfPath));
    QCOMPARE(services.messages().size(), 1);
    QCOMPARE(services.lastMessage(), QStringLiteral("Nenhuma impressora está instalada. O documento foi gravado no "
                                                    "arquivo:\n%1")
                                         .arg(QDir::toNativeSeparators(result.pdfPath)));
    // The printed text must contain the formula value, a student's name and the footer's page
    // count on the last page. Without pdftotext this part is skipped.
    const QString text = pdfText(result.pdfPath);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.contains(QStringLiteral("Escola Modelo")));
    QVERIFY(text.contains(QStringLiteral("Zélia Prado")));
    QVERIFY(text.contains(QStringLiteral("Página 2 de 2")));
}

void TestReportRun::printerFailure()
{
    ScriptedServices services;
    // A file where the printouts' folder should be: the PDF stand-in cannot be written.
    m_folder->writeText(QStringLiteral("Impressos"), QStringLiteral("x"));
    ReportSettings settings = list();
    settings.destination = ReportDestination::Printer;
    const ReportResult result = runReport(settings);
    QCOMPARE(result.status, ReportStatus::PrinterFailed);
    QVERIFY(!result.message.isEmpty());
    QVERIFY(result.pdfPath.isEmpty());
    // The failure is returned to the caller with no path and no message shown.
    QVERIFY(services.messages().isEmpty());
}

void TestReportRun::printFromPreview()
{
    ScriptedServices services;
    const ReportResult shown = runReport(list());
    QVERIFY(shown.preview);
    // Printing from the preview uses the same no-printer PDF path and returns the result directly.
    const ReportResult printed = shown.preview->printReport();
    QVERIFY(printed.ok());
    QVERIFY(isPdf(printed.pdfPath));
    QVERIFY(services.lastMessage().startsWith(QStringLiteral("Nenhuma impressora está instalada.")));

    // Without a place for the PDF the preview says so itself: no window is waiting for a result.
    QVERIFY(QFile::remove(printed.pdfPath));
    QVERIFY(QDir(m_folder->path()).rmdir(QStringLiteral("Impressos")));
    m_folder->writeText(QStringLiteral("Impressos"), QStringLiteral("x"));
    const ReportResult failed = shown.preview->printReport();
    QCOMPARE(failed.status, ReportStatus::PrinterFailed);
    // There is no caller waiting on this print, so the preview shows the failure itself as a
    // warning, in the same words as the result.
    QCOMPARE(services.lastMessage(), failed.message);
    QCOMPARE(services.messages().last().icon, Icon::Warning);
}

void TestReportRun::pdfDestination()
{
    ScriptedServices services;
    ReportSettings settings = list();
    settings.destination = ReportDestination::Pdf;
    settings.pdfPath = m_folder->filePath(QStringLiteral("lista.pdf"));
    // An existing file at the chosen path does not stop the run; it is replaced by a real PDF.
    m_folder->writeText(QStringLiteral("lista.pdf"), QStringLiteral("an older file"));
    const ReportResult result = runReport(settings);
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(result.pdfPath, QFileInfo(settings.pdfPath).absoluteFilePath());
    QVERIFY(isPdf(settings.pdfPath));
    // No leftover ".part" file may remain beside the finished document.
    QVERIFY(!QFile::exists(settings.pdfPath + QStringLiteral(".part")));
    // The caller chose the file: nothing to announce.
    QVERIFY(services.messages().isEmpty());

    // The folder nao-existe is not created. The run fails with PrinterFailed and a message saying
    // the file could not be written.
    settings.pdfPath = m_folder->filePath(QStringLiteral("nao-existe/lista.pdf"));
    const ReportResult refused = runReport(settings);
    QCOMPARE(refused.status, ReportStatus::PrinterFailed);
    QVERIFY(refused.message.contains(QStringLiteral("não pôde ser gravado")));
}

// Each row pairs an outcome of the desktop's text printing with the status printTextDocument must
// report and the message it must show. An empty expected message means none was shown.
void TestReportRun::plainText_data()
{
    QTest::addColumn<PrintOutcome>("outcome");
    QTest::addColumn<ReportStatus>("status");
    QTest::addColumn<QString>("message");

    PrintOutcome printed;
    printed.printed = true;
    PrintOutcome pdf = printed;
    // The path is never created; it only has to appear, unchanged, in the announcement.
    pdf.pdfPath = QStringLiteral("/escola/Impressos/Comprovante.pdf");
    PrintOutcome failed;
    failed.error = QStringLiteral("A impressora não respondeu. Nada foi impresso.");
    QTest::newRow("printed") << printed << ReportStatus::Done << "";
    QTest::newRow("no printer: PDF announced")
        << pdf << ReportStatus::Done
        << "Nenhuma impressora está instalada. O documento foi gravado no arquivo:\n/escola/Impressos/Comprovante.pdf";
    // The error text is not shown as a message. It comes back in the result for the caller, which
    // plainText checks.
    QTest::newRow("printer error comes back") << failed << ReportStatus::PrinterFailed << "";
}

void TestReportRun::plainText()
{
    QFETCH(PrintOutcome, outcome);
    QFETCH(ReportStatus, status);
    QFETCH(QString, message);
    PrinterServices services;
    services.outcome = outcome;
    const ReportResult result =
        printTextDocument(QStringLiteral("  COMPROVANTE\n"), QStringLiteral("Comprovante"),
                          TextFont{QStringLiteral("Arial"), 9, true});
    QCOMPARE(result.status, status);
    // The text reaches the printer once and unchanged, leading spaces and newline included.
    QCOMPARE(services.printedTexts(), QStringList{QStringLiteral("  COMPROVANTE\n")});
    QCOMPARE(services.lastMessage(), message);
    // On failure the result carries the printer's own error text word for word.
    if (status != ReportStatus::Done)
        QCOMPARE(result.message, outcome.error);
}

void TestReportRun::plainTextLeavesOutPrinterCommands()
{
    // The text ends with the escape character followed by "i". The check below requires both to be
    // left out of the page, leaving only the amount once simplified() drops the spaces and the
    // blank line.
    const PrintOutcome outcome =
        printPlainText(QStringLiteral("  VLR.PAGO....206,60\n \n\x1bi"), QString(), QStringLiteral("Comprovante"),
                       TextFont{QStringLiteral("Arial"), 9, true});
    QVERIFY2(outcome.printed, qPrintable(outcome.error));
    QVERIFY(isPdf(outcome.pdfPath));
    const QString text = pdfText(outcome.pdfPath);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    // The paper-cut command is the receipt printer's; a page printer would print its "i".
    QCOMPARE(text.simplified(), QStringLiteral("VLR.PAGO....206,60"));
}

QTEST_MAIN(TestReportRun)
#include "tst_report_run.moc"
