#include "platform/database.h"

#include <algorithm>

namespace platform {

QString Database::nextKey(const QString &table, const QString &column, int digits, int widest)
{
    // CAST reads leading digits as a number and anything else as 0, as the keys were always read;
    // a number too long for 64 bits comes out as the largest one, beyond every width allowed here.
    const qint64 largest = detail::power10(std::clamp(widest, 1, widestKey)) - 1;
    // Binary, whatever the column's collation, so that an index on the same expression serves it
    // (numbers compare alike in every collation) and the highest is read without a scan.
    const QString number = QStringLiteral("CAST(%1 AS INTEGER) COLLATE BINARY").arg(column);
    const QVariant highest = scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 BETWEEN 0 AND ?").arg(number, table), {largest});
    if (!ok())
        return {};
    qint64 next = highest.isNull() ? 1 : highest.toLongLong() + 1;
    if (next > largest) {
        const QVariant lowestFree = scalar(QStringLiteral("SELECT MIN(free) FROM (SELECT 1 AS free UNION ALL "
                                                          "SELECT %1 + 1 FROM %2 WHERE %1 BETWEEN 1 AND ?) "
                                                          "WHERE free NOT IN (SELECT %1 FROM %2 WHERE %1 BETWEEN 1 AND ?)")
                                               .arg(number, table),
                                           {largest - 1, largest});
        if (!ok())
            return {};
        if (lowestFree.isNull()) {
            m_status = {DataError::Refused, QStringLiteral("every key of %1 digits is taken").arg(widest)};
            return {};
        }
        next = lowestFree.toLongLong();
    }
    return QStringLiteral("%1").arg(next, digits, 10, QLatin1Char('0'));
}

} // namespace platform
