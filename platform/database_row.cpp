/*
 * Reads the fields of a query's row by name through typed accessors over a QSqlRecord. Names are
 * looked up in the shared list made once by namesOf, or in the record itself when the row has no
 * list. text, number, money and date all go through value or isNull.
 */
#include "platform/database.h"

#include "platform/database_row.h"

namespace platform {

namespace detail {

std::shared_ptr<const QStringList> namesOf(const QSqlRecord &record)
{
    auto names = std::make_shared<QStringList>();
    names->reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names->append(record.fieldName(i));
    return names;
}

} // namespace detail

int Row::indexOf(const QString &field) const
{
    if (!m_names)
        return m_record.indexOf(field);
    // Record tables ask by the names the statement gave, so an exact match is tried first.
    const qsizetype exact = m_names->indexOf(field);
    if (exact >= 0)
        return int(exact);
    // No exact match, so the first name that differs only in case wins; -1 means the field is
    // absent.
    for (qsizetype i = 0; i < m_names->size(); ++i) {
        if (m_names->at(i).compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString Row::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

qint64 Row::number(const QString &field) const
{
    return value(field).toLongLong();
}

std::optional<Money> Row::money(const QString &field) const
{
    // A null field gives no amount, which keeps a missing value apart from zero.
    if (isNull(field))
        return std::nullopt;
    return Money::fromUnits(number(field));
}

QDate Row::date(const QString &field) const
{
    // Only ISO text parses; anything else gives an invalid date.
    return QDate::fromString(text(field), Qt::ISODate);
}

QVariant Row::value(const QString &field) const
{
    return m_record.value(indexOf(field));
}

bool Row::isNull(const QString &field) const
{
    return m_record.isNull(indexOf(field));
}

} // namespace platform
