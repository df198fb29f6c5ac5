/*
 * Converts dates between the ISO storage text and the dd/MM/yyyy screen text; an invalid date
 * gives an empty string, and unparsable text gives an invalid date.
 */
#include "platform/dates.h"

namespace platform {

QString isoDate(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate fromIsoDate(const QString &text)
{
    return QDate::fromString(text, Qt::ISODate);
}

QString screenDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate fromScreenDate(const QString &text)
{
    if (text.size() != 10)
        return {};
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

} // namespace platform
