#include "platform/desktop/printing.h"
#include "test_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

// Without a printer, a print becomes a PDF in the program folder's Impressos folder, under a name
// made from the document's.
class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::ignorePrinters(true); }

    void pdfNames_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("start"); // the name before the time stamp
        QTest::newRow("words") << "Lista de Alunos" << "Lista_de_Alunos_";
        QTest::newRow("signs and accents") << "Ficha / Matrícula: 2º" << "Ficha_Matrícula_2º_";
        QTest::newRow("hyphen kept") << "Carnê-2026" << "Carnê-2026_";
        QTest::newRow("blanks around") << "  Recibo  " << "Recibo_";
        QTest::newRow("no name") << "" << "";
        QTest::newRow("only signs") << "*/?" << "_";
    }

    void pdfNames()
    {
        QFETCH(QString, document);
        QFETCH(QString, start);
        TestFolder folder;
        QPrinter printer;
        const platform::PrintOutcome outcome = platform::preparePrinter(printer, {}, document);
        QVERIFY(outcome.printed);
        const QFileInfo pdf(outcome.pdfPath);
        QCOMPARE(pdf.absolutePath(), QFileInfo(folder.filePath(QStringLiteral("Impressos"))).absoluteFilePath());
        const QRegularExpression name(QStringLiteral("^%1\\d{8}-\\d{6}-\\d{3}\\.pdf$")
                                          .arg(QRegularExpression::escape(start)));
        QVERIFY2(name.match(pdf.fileName()).hasMatch(), qPrintable(pdf.fileName()));
        QCOMPARE(printer.outputFileName(), outcome.pdfPath);
    }

    void plainTextBecomesAPdf()
    {
        TestFolder folder;
        const platform::PrintOutcome outcome =
            platform::printPlainText(QStringLiteral("RECIBO\n\x1biValor: 10,00\n"), {}, QStringLiteral("Recibo"));
        QVERIFY2(outcome.printed, qPrintable(outcome.error));
        QFile pdf(outcome.pdfPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
