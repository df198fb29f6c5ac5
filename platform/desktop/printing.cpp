/*
 * Prints documents on a printer queue, or into a timestamped PDF in the program folder's Impressos
 * folder when no printer is usable. preparePrinter makes that choice. printPlainText draws text
 * line by line on the printer it prepared. queueTakesRawText and sendRawText pass bytes unchanged
 * to a queue through an external print command. ignorePrinters sets a flag that makes
 * preparePrinter choose the PDF and makes queueTakesRawText answer false.
 */
#include "platform/desktop/printing.h"

#include "platform/printer_text.h"
#include "platform/program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

namespace platform {

namespace {
// When set, hasPrinters reports no printers even if queues are installed.
bool printersIgnored = false;

// The queue a print goes to: the one chosen last, or the system's default.
QPrinterInfo chosenQueue(const QString &printerName)
{
    // A named queue that no longer exists gives a null QPrinterInfo.
    return printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
}

// Long enough for a queue on another computer to answer, short enough that a window never hangs.
constexpr int printCommandWait = 30000;
} // namespace

bool hasPrinters()
{
    return !printersIgnored && !QPrinterInfo::availablePrinters().isEmpty();
}

void ignorePrinters(bool ignore)
{
    printersIgnored = ignore;
}

PrintOutcome preparePrinter(QPrinter &printer, const QString &printerName, const QString &documentName)
{
    PrintOutcome outcome;
    printer.setDocName(documentName);
    if (hasPrinters()) {
        const QPrinterInfo chosen = chosenQueue(printerName);
        printer.setOutputFormat(QPrinter::NativeFormat);
        // A null choice leaves the printer name as QPrinter already had it.
        if (!chosen.isNull())
            printer.setPrinterName(chosen.printerName());
        // Here, printed means ready to print; printPlainText clears it if drawing fails.
        outcome.printed = true;
        return outcome;
    }
    const QDir folder(programFolder());
    // mkpath also succeeds when the folder already exists.
    if (!folder.mkpath(QStringLiteral("Impressos"))) {
        outcome.error = QStringLiteral("Nenhuma impressora está instalada e a pasta Impressos não pôde ser criada.");
        return outcome;
    }
    // "Lista_de_Alunos_20261212-153012-123.pdf": one separator throughout, nothing a shell or
    // another system would read specially.
    QString safeName;
    // Letters, digits and hyphens are kept, and each run of any other characters becomes one
    // underscore. For example, "Notas / Junho" becomes "Notas_Junho".
    for (const QChar c : documentName.trimmed()) {
        const bool kept = c.isLetterOrNumber() || c == u'-';
        if (kept)
            safeName += c;
        else if (!safeName.endsWith(u'_'))
            safeName += u'_';
    }
    // Milliseconds keep apart two prints made within the same second.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // This avoids a doubled underscore when the name already ends in one; an empty name gives the
    // stamp alone.
    const QString fileName = safeName.isEmpty() || safeName.endsWith(u'_') ? safeName + stamp
                                                                           : safeName + u'_' + stamp;
    outcome.pdfPath = folder.filePath(QStringLiteral("Impressos/%1.pdf").arg(fileName));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outcome.pdfPath);
    outcome.printed = true;
    return outcome;
}

PrintOutcome printPlainText(const QString &text, const QString &printerName, const QString &documentName,
                            const TextFont &textFont)
{
    QPrinter printer(QPrinter::HighResolution);
    PrintOutcome outcome = preparePrinter(printer, printerName, documentName);
    if (!outcome.printed)
        return outcome;
    QPainter painter;
    if (!painter.begin(&printer)) {
        outcome.printed = false;
        outcome.error = QStringLiteral("A impressora não respondeu. Nada foi impresso.");
        return outcome;
    }
    // An empty family falls back to the system's fixed-width font, and a size of zero or less
    // falls back to 10 points.
    QFont font = textFont.family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                           : QFont(textFont.family);
    font.setPointSizeF(textFont.pointSize > 0 ? textFont.pointSize : 10);
    font.setBold(textFont.bold);
    painter.setFont(font);
    // The metrics are measured for the printer device, so line spacing is in its pixels, matching
    // the page rectangle.
    const QFontMetricsF metrics(font, &printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal lineHeight = metrics.lineSpacing();
    qreal y = 0;
    for (const QString &line : printableText(text).split(u'\n')) {
        // A line that would pass the page's bottom starts a new page. For example, with a height
        // of 6000 and lines of 100, the 60th line ends exactly at 6000 and fits; the 61st starts a
        // new page.
        if (y + lineHeight > page.height()) {
            printer.newPage();
            y = 0;
        }
        // The baseline sits one ascent below y, so the line's top is at y.
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        y += lineHeight;
    }
    painter.end();
    // A failure can show only once the job ends, so the state is read after end().
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        outcome.printed = false;
        outcome.error = QStringLiteral("A impressora não respondeu. Nada foi impresso.");
    }
    return outcome;
}

bool queueTakesRawText(const QString &printerName)
{
    if (!hasPrinters())
        return false;
    const QPrinterInfo chosen = chosenQueue(printerName);
    // A raw queue is one whose make-and-model isRawQueueModel accepts.
    return !chosen.isNull() && isRawQueueModel(chosen.makeAndModel());
}

QStringList rawPrintArguments(const QString &queue, const QString &documentName)
{
    return {QStringLiteral("-d"), queue, QStringLiteral("-t"), documentName, QStringLiteral("-o"), QStringLiteral("raw")};
}

PrintOutcome sendRawText(const QByteArray &bytes, const QString &printerName, const QString &documentName,
                         const QString &printCommand)
{
    PrintOutcome outcome;
    // An empty name sends the job to the system's default queue.
    const QString queue = printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName;
    // The program and its arguments go to the system as they are: no shell reads the queue's or
    // the document's name. The bytes go through the command's standard input, so no file is left
    // behind.
    QProcess command;
    command.setProcessChannelMode(QProcess::SeparateChannels);
    command.start(printCommand, rawPrintArguments(queue, documentName));
    if (!command.waitForStarted(printCommandWait)) {
        outcome.error = QStringLiteral("O comando de impressão \"%1\" não pôde ser executado. Nada foi impresso.")
                            .arg(printCommand);
        return outcome;
    }
    command.write(bytes);
    // Closing input lets the command see the end of the bytes and finish.
    command.closeWriteChannel();
    if (!command.waitForFinished(printCommandWait)) {
        // On timeout the command is killed, then waited for so the process ends before returning.
        command.kill();
        command.waitForFinished();
        outcome.error = QStringLiteral("A impressora não respondeu. Nada foi impresso.");
        return outcome;
    }
    // A crash or a non-zero exit counts as refusal; the command's error output, when there is any,
    // is added under the message.
    if (command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(command.readAllStandardError()).trimmed();
        outcome.error = said.isEmpty() ? QStringLiteral("A impressora não aceitou o documento. Nada foi impresso.")
                                       : QStringLiteral("A impressora não aceitou o documento. Nada foi impresso.\n%1")
                                             .arg(said);
        return outcome;
    }
    outcome.printed = true;
    return outcome;
}

void announcePdf(const QString &pdfPath)
{
    services().message(QStringLiteral("Nenhuma impressora está instalada. O documento foi gravado no arquivo:\n%1")
                           .arg(QDir::toNativeSeparators(pdfPath)),
                       {}, Icon::Information);
}

} // namespace platform
