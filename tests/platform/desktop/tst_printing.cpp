#include "platform/desktop/printing.h"
#include "platform/printer_text.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

namespace {

// A stand-in for the system's print command: it keeps its arguments, one a line, and the bytes
// it was given, and ends with the exit code asked for.
QString fakePrintCommand(const QDir &folder, int exitCode)
{
    const QString path = folder.filePath(QStringLiteral("fake-lp"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1/args'\n"
                                "cat > '%1/bytes'\n"
                                "echo 'lp: queue refused' >&2\n"
                                "exit %2\n")
                     .arg(folder.absolutePath())
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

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

    // Which queues take raw text: the names CUPS gives a queue without a driver, and nothing else.
    void rawQueues_data()
    {
        QTest::addColumn<QString>("makeAndModel");
        QTest::addColumn<bool>("raw");
        QTest::newRow("CUPS raw queue") << "Local Raw Printer" << true;
        QTest::newRow("other spelling") << "Raw Queue" << true;
        QTest::newRow("case and blanks") << " local raw printer " << true;
        QTest::newRow("driver") << "EPSON TM-T20 Receipt" << false;
        QTest::newRow("driver naming raw") << "Generic Raw-capable PCL" << false;
        QTest::newRow("unknown") << "" << false;
    }

    void rawQueues()
    {
        QFETCH(QString, makeAndModel);
        QFETCH(bool, raw);
        QCOMPARE(platform::isRawQueueModel(makeAndModel), raw);
    }

    // A page printer never receives a receipt printer's command or another control character.
    void printableText()
    {
        QCOMPARE(platform::printableText(QStringLiteral("RECIBO\n\tValor\x07: 10,00\r\n \n\x1bi\n\x1b")),
                 QStringLiteral("RECIBO\n\tValor: 10,00\n \n\n"));
        QCOMPARE(platform::receiptPrinterBytes(QStringLiteral("Informática \x1bi\n")),
                 QByteArray("Inform\xe1tica \x1bi\n"));
    }

    // The raw job goes to the print command as an argument list, the bytes on its input unchanged;
    // a command that fails comes back as nothing printed, with what it said.
    void rawJobThroughThePrintCommand()
    {
        TestFolder folder;
        const QDir dir(folder.path());
        const QByteArray bytes("  VLR.PAGO....206,60\n Inform\xe1tica; $(rm -rf x) \n\x1bi\n");
        const QString queue = QStringLiteral("Recibo 'balcão'");
        const QString document = QStringLiteral("Comprovante de pagamento");

        platform::PrintOutcome outcome = platform::sendRawText(bytes, queue, document, fakePrintCommand(dir, 0));
        QVERIFY2(outcome.printed, qPrintable(outcome.error));
        QVERIFY(outcome.pdfPath.isEmpty());
        QCOMPARE(contents(dir.filePath(QStringLiteral("bytes"))), bytes);
        QCOMPARE(QString::fromUtf8(contents(dir.filePath(QStringLiteral("args")))).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("-d"), queue, QStringLiteral("-t"), document, QStringLiteral("-o"),
                              QStringLiteral("raw")}));

        outcome = platform::sendRawText(bytes, queue, document, fakePrintCommand(dir, 1));
        QVERIFY(!outcome.printed);
        QCOMPARE(outcome.error,
                 QStringLiteral("A impressora não aceitou o documento. Nada foi impresso.\nlp: queue refused"));

        outcome = platform::sendRawText(bytes, queue, document, dir.filePath(QStringLiteral("no-such-command")));
        QVERIFY(!outcome.printed);
        QVERIFY(outcome.error.endsWith(QStringLiteral("não pôde ser executado. Nada foi impresso.")));
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
