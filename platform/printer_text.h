#pragma once

#include "platform/services.h"

#include <QByteArray>
#include <QString>

namespace platform {

// A plain text as a page printer draws it: ESC and the character after it (a receipt printer's
// command, ESC "i" cuts the paper) and every other control character but line breaks and tabs are
// left out.
QString printableText(const QString &text);

// The bytes a receipt printer receives for a text: one byte a character in Latin-1, the code page
// of the program's data files; a character beyond it becomes "?". Line breaks and printer
// commands stay as they are.
QByteArray receiptPrinterBytes(const QString &text);

// Whether a print queue of this make and model passes what it receives straight to the printer.
// CUPS names a queue without a driver "Local Raw Printer" (measured, CUPS 2.4); some systems
// call it "Raw Queue".
bool isRawQueueModel(const QString &makeAndModel);

// A receipt printer's text, its commands included. A queue that takes raw text (a receipt printer
// without a driver) receives the text's bytes as they are, so its commands reach the printer; any
// other printer draws the printable text.
PrintOutcome printReceiptText(const QString &text, const QString &documentName, const TextFont &font = {});

} // namespace platform
