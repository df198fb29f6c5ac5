#pragma once

#include "platform/services.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QPrinter;

namespace platform {

// Points a printer at the chosen (or default) printer, or, on a computer without any printer,
// at a new PDF file in the program folder's "Impressos" folder. The outcome names that file so
// the user can be told where the document went.
PrintOutcome preparePrinter(QPrinter &printer, const QString &printerName, const QString &documentName);

// Whether any printer is installed.
bool hasPrinters();

// Tests send every print down the no-printer road (a PDF in "Impressos"), so that a developer's
// real printer never receives a test page.
void ignorePrinters(bool ignore);

// Plain text, paginated by hand so margins stay exact. ESC and the character after it are a
// receipt printer's command (ESC "i" cuts the paper) that a page printer cannot take, so they are
// left out, as are the other control characters (printableText).
PrintOutcome printPlainText(const QString &text, const QString &printerName, const QString &documentName,
                            const TextFont &font = {});

// Whether the chosen (or default) printer's queue takes raw text: a CUPS queue without a driver,
// as a receipt printer is set up, passes the bytes it receives to the printer unchanged.
bool queueTakesRawText(const QString &printerName);

// The print command's arguments for a raw job: `lp -d <queue> -t <document> -o raw`, the bytes
// on its standard input.
QStringList rawPrintArguments(const QString &queue, const QString &documentName);

// Bytes to the chosen (or default) queue as a raw job, through the system's print command run
// with an argument list, never a shell. Tests name another command.
PrintOutcome sendRawText(const QByteArray &bytes, const QString &printerName, const QString &documentName,
                         const QString &printCommand = QStringLiteral("lp"));

// Tells the user that, with no printer installed, the document went to this PDF file.
void announcePdf(const QString &pdfPath);

} // namespace platform
