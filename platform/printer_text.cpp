/*
 * Sends receipt text either as raw bytes to a queue that passes them through, or as drawn text
 * with control characters removed to any other printer.
 */
#include "platform/printer_text.h"

namespace platform {

QString printableText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // ESC and the character after it go together: "A", ESC, "i", "B" prints as "AB". Carriage
        // returns fall below 0x20 and are dropped.
        if (c == u'\x1b') {
            ++i;
            continue;
        }
        if (c == u'\n' || c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7f))
            out += c;
    }
    return out;
}

QByteArray receiptPrinterBytes(const QString &text)
{
    return text.toLatin1();
}

bool isRawQueueModel(const QString &makeAndModel)
{
    const QString model = makeAndModel.trimmed();
    return model.compare(u"Local Raw Printer", Qt::CaseInsensitive) == 0
           || model.compare(u"Raw Queue", Qt::CaseInsensitive) == 0;
}

PrintOutcome printReceiptText(const QString &text, const QString &documentName, const TextFont &font)
{
    Services &s = services();
    if (s.printerTakesRawText())
        return s.printRawText(receiptPrinterBytes(text), documentName);
    return s.printText(printableText(text), documentName, font);
}

} // namespace platform
