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

// Plain text in a fixed-width font, paginated by hand so margins stay exact.
PrintOutcome printPlainText(const QString &text, const QString &printerName, const QString &documentName);

} // namespace platform
