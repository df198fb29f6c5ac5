#pragma once

#include "platform/services.h"

#include <QString>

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
// left out, as are the other control characters.
PrintOutcome printPlainText(const QString &text, const QString &printerName, const QString &documentName,
                            const TextFont &font = {});

// Tells the user that, with no printer installed, the document went to this PDF file.
void announcePdf(const QString &pdfPath);

} // namespace platform
