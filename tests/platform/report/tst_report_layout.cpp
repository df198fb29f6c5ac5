// Golden tests: a fixture template and data file laid out page by page, compared with the
// description checked in beside the template.

#include "platform/desktop/printing.h"
#include "platform/report/report.h"
#include "report_fixtures.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTest>

using namespace platform;

class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void golden_data();
    void golden();

private:
    void compareWithGolden(const QString &actual, const QString &goldenName);
};

void TestReportLayout::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ignorePrinters(true);
}

void TestReportLayout::compareWithGolden(const QString &actual, const QString &goldenName)
{
    const QString expected = fixtures::read(goldenName);
    if (actual == expected)
        return;
    // The actual layout is left beside the test for a look (and for updating the golden file
    // when a change is intended).
    QFile out(QDir::current().filePath(goldenName + QStringLiteral(".actual")));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(actual.toUtf8());
    const QStringList a = actual.split(u'\n');
    const QStringList e = expected.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
        QCOMPARE(QStringLiteral("%1: %2").arg(i + 1).arg(a.value(i)), QStringLiteral("%1: %2").arg(i + 1).arg(e.value(i)));
}

void TestReportLayout::golden_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("installedAs");
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QString>("golden");

    // Groups that ignore letter case and sort the Portuguese way, totals of centavos and of
    // amount texts, a history that grows to several lines, page breaks with the page count.
    QTest::newRow("accounts grouped by plan")
        << "lista.rpt" << "LISTA.RPT" << "rela3.mdb"
        << Selection::between(QStringLiteral("d3"), QDate(2024, 1, 1), QDate(2024, 3, 31)) << "lista.expected";
    // A new page for each group, but the first group stays under the title.
    QTest::newRow("a page for each group")
        << "grupos.rpt" << "Grupos.rpt" << "RELA3.MDB"
        << Selection::between(QStringLiteral("D3"), QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"))
        << "grupos.expected";
    // Three labels across, several pages.
    QTest::newRow("mailing labels") << "etiquetas.rpt" << "Etiquetas.rpt" << "ALUNOS.mdb" << Selection()
                                    << "etiquetas.expected";
    // One student a page, with the photograph found whatever the case of its name and format.
    QTest::newRow("record sheets")
        << "ficha.rpt" << "Ficha.rpt" << "alunos.mdb"
        << (Selection::equal(QStringLiteral("C1"), QStringLiteral("0001"))
            || Selection::equal(QStringLiteral("C1"), QStringLiteral("0003")))
        << "ficha.expected";
    // A band taller than a page goes on over the next pages, no line cut in two.
    QTest::newRow("band taller than a page")
        << "clausulas.rpt" << "CLAUSULAS.rpt" << "alunos.mdb"
        << Selection::equal(QStringLiteral("C1"), QStringLiteral("0001")) << "clausulas.expected";
}

void TestReportLayout::golden()
{
    QFETCH(QString, fixture);
    QFETCH(QString, installedAs);
    QFETCH(QString, dataFile);
    QFETCH(Selection, selection);
    QFETCH(QString, golden);

    TestFolder folder;
    ScriptedServices services;
    services.setToday(QDate(2024, 4, 2));
    QVERIFY(folder.prepare({fixtures::alunos(), fixtures::rela3()}));
    QVERIFY(fixtures::fillAlunos());
    QVERIFY(fixtures::fillRela3());
    fixtures::installTemplate(folder, fixture, installedAs);
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("FOTOS")));
    // A photograph kept under a ".jpg" name in another format, as the photograph window stores them.
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QVERIFY(photo.save(folder.filePath(QStringLiteral("FOTOS/Foto1.JPG")), "BMP"));

    ReportSettings settings;
    settings.templateName = fixture;
    settings.dataFile = dataFile;
    settings.selection = selection;
    settings.formulas = {{QStringLiteral("x1"), QStringLiteral("Escola Modelo de Cursos")},
                         {QStringLiteral("TITULO"), QStringLiteral("CONTAS POR PLANO")},
                         {QStringLiteral("Periodo"), QStringLiteral("01/01/2024 até 31/03/2024")}};
    RenderedReport rendered;
    const ReportResult result = renderReport(settings, &rendered);
    QVERIFY2(result.ok(), qPrintable(result.message));
    compareWithGolden(rendered.describe(), golden);
    QVERIFY(services.problems().isEmpty());
}

QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
