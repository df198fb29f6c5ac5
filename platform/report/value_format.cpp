/*
 * Turns a template's picture into a Kind by exact match on the known money and grouped pictures,
 * then all zeros, then a date picture, keeping the picture for the zero width and the date
 * pattern. format reads the stored value as the kind needs (centavos, date or integer) and falls
 * back to plainText whenever the value cannot be read that way. Numbers and dates are written in
 * Brazilian Portuguese.
 */
#include "platform/report/value_format.h"

#include "platform/fixed_point.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace platform {

namespace {

const QLocale &brazil()
{
    // Built once; without group separators a double such as 1234.5 prints as "1234,5".
    static const QLocale locale = [] {
        QLocale l(QLocale::Portuguese, QLocale::Brazil);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

// A date picture is made of d, M and y with separators, and may hold quoted words
// ("dd 'de' MMMM 'de' yyyy").
bool isDatePicture(const QString &picture)
{
    // Quoted words are skipped, and an unclosed quote rejects the picture: "MMMM 'de' yyyy"
    // passes, "dd 'de" and a picture holding any other letter, such as "HH", do not.
    bool inQuote = false;
    bool hasPart = false;
    for (QChar c : picture) {
        if (c == u'\'') {
            inQuote = !inQuote;
            continue;
        }
        if (inQuote)
            continue;
        if (c == u'd' || c == u'M' || c == u'y')
            hasPart = true;
        else if (!QStringLiteral("/.-, ").contains(c))
            return false;
    }
    return hasPart && !inQuote;
}

bool allZeros(const QString &picture)
{
    // The empty picture is excluded; parse has already taken it as Text.
    if (picture.isEmpty())
        return false;
    for (QChar c : picture)
        if (c != u'0')
            return false;
    return true;
}

std::optional<qint64> storedInteger(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
        // Real numbers round to the nearest whole, halves away from zero: 2.5 gives 3.
        return std::llround(value.toDouble());
    default: {
        bool ok = false;
        // Text is trimmed first, so " 42 " gives 42, while "4,2" gives no value.
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    }
}

QString plainText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
        // Up to 15 significant digits with a comma for the decimal point.
        return brazil().toString(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

} // namespace

std::optional<qint64> storedCents(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Whole numbers are taken as centavos already: 150 prints as 1,50.
        return value.toLongLong();
    case QMetaType::Double:
        // Reais times 100, rounded: 12.5 gives 1250 centavos.
        return std::llround(value.toDouble() * 100.0);
    default: {
        const std::optional<Money> amount = Money::parse(value.toString());
        return amount ? std::optional<qint64>(amount->units()) : std::nullopt;
    }
    }
}

std::optional<QDate> storedDate(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    // Only the first ten characters are read as an ISO date; anything after them must begin with
    // 'T' or a space, so a date followed by a time passes and one followed by another letter gives
    // no value.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid() || (text.size() > 10 && text.at(10) != u'T' && text.at(10) != u' '))
        return std::nullopt;
    return date;
}

std::optional<ValueFormat> ValueFormat::parse(const QString &picture)
{
    ValueFormat f;
    f.m_picture = picture;
    if (picture.isEmpty())
        f.m_kind = Kind::Text;
    else if (picture == u"money" || picture == u"#,##0.00" || picture == u"###,##0.00")
        f.m_kind = Kind::MoneyGrouped;
    else if (picture == u"###,###.00")
        f.m_kind = Kind::MoneyGrid;
    else if (picture == u"0.00")
        f.m_kind = Kind::MoneyPlain;
    else if (picture == u"#,##0")
        f.m_kind = Kind::GroupedInteger;
    else if (allZeros(picture))
        f.m_kind = Kind::Integer;
    else if (isDatePicture(picture))
        f.m_kind = Kind::Date;
    else
        return std::nullopt;
    // An unknown picture gives no value; "0" and "00000" both reach Integer through allZeros.
    return f;
}

QString ValueFormat::formatCents(qint64 cents) const
{
    const Money amount = Money::fromUnits(cents);
    switch (m_kind) {
    case Kind::MoneyGrid:
        return amount.formatGrid();
    case Kind::MoneyPlain:
        return amount.formatPlain();
    // The default covers MoneyGrouped, and the non-money kinds as well.
    default:
        return amount.format();
    }
}

QString ValueFormat::formatInteger(qint64 number) const
{
    switch (m_kind) {
    case Kind::GroupedInteger:
        // A locale with group separators, unlike brazil(): 1234 gives "1.234".
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(number);
    case Kind::Integer: {
        // The sign is kept out of the padding, which counts digits only: -42 under "00000" gives
        // "-00042".
        const QString digits = QString::number(number < 0 ? -number : number)
                                   .rightJustified(m_picture.size(), u'0');
        return number < 0 ? u'-' + digits : digits;
    }
    default:
        // Here the number counts as reais, unlike storedCents: 5 becomes 500 centavos, printed as
        // 5,00.
        if (isMoney())
            return formatCents(number * 100);
        return QString::number(number);
    }
}

QString ValueFormat::format(const QVariant &value) const
{
    if (value.isNull())
        return {};
    switch (m_kind) {
    case Kind::Text:
        return plainText(value);
    case Kind::MoneyGrouped:
    case Kind::MoneyGrid:
    case Kind::MoneyPlain: {
        const std::optional<qint64> cents = storedCents(value);
        return cents ? formatCents(*cents) : plainText(value);
    }
    case Kind::Date: {
        const std::optional<QDate> date = storedDate(value);
        // The picture goes to the Brazilian locale, so MMMM gives the month's Portuguese name.
        return date ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*date, m_picture) : plainText(value);
    }
    case Kind::Integer:
    case Kind::GroupedInteger: {
        const std::optional<qint64> number = storedInteger(value);
        return number ? formatInteger(*number) : plainText(value);
    }
    }
    // Reached only by a kind outside the enumerators.
    return plainText(value);
}

} // namespace platform
