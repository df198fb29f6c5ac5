/*
 * Turns the texts of date boxes into dates and date texts, and month numbers into names and back.
 * queryDate reads a date day first, from eight digits or from ten characters with slashes, and
 * gives today for the empty text. DataSQL writes that same date month first. FormataData only puts
 * slashes into eight digits. NomeMes converts in both directions through one list of month names
 * in capitals.
 */
#include "shell/common/rules/date_texts.h"

#include "platform/services.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace shell {

namespace {

const QStringList &monthNames()
{
    static const QStringList names = {
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
        QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
        QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
        QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO"),
    };
    return names;
}

bool allDigits(const QString &text)
{
    // The empty text passes this test, but the callers here only ever give it eight-character
    // texts.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A date text read day first: eight digits ddmmyyyy, or ten characters day/month/year. No date
// for anything else.
QDate dayFirst(const QString &text)
{
    if (text.size() == 8)
        return allDigits(text) ? QDate::fromString(text, QStringLiteral("ddMMyyyy")) : QDate();
    // The slashes in the format must match literally, so "01-02-2024" gives an invalid date.
    if (text.size() == 10)
        return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return {};
}

} // namespace

QDate queryDate(const QString &text)
{
    if (text.isEmpty())
        return platform::services().today();
    return dayFirst(text);
}

QString DataSQL(const QString &text)
{
    const QDate date = queryDate(text);
    // For example, "01022024" is read as the first of February 2024 and written "02/01/2024". A
    // date that does not exist, such as "31022024", gives the empty text.
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString FormataData(const QString &value)
{
    if (value.size() == 8 && allDigits(value))
        return value.left(2) + u'/' + value.mid(2, 2) + u'/' + value.mid(4);
    if (value.size() == 10)
        return value;
    return {};
}

QVariant NomeMes(const QVariant &value)
{
    bool numeric = false;
    double number = 0;
    // Numeric types are read directly. A string is tried in the current locale first and then in
    // the C locale. Any other type counts as no number and goes on to the lookup by name.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&numeric);
        break;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        number = QLocale().toDouble(text, &numeric);
        if (!numeric)
            number = QLocale::c().toDouble(text, &numeric);
        break;
    }
    default:
        break;
    }
    if (numeric) {
        // A number outside 1 to 12 or with a fraction, such as 13 or 3.5, gives an invalid value
        // and is never looked up as a name.
        if (number >= 1 && number <= 12 && number == std::floor(number))
            return monthNames().at(int(number) - 1);
        return {};
    }
    // The name is upper-cased before the lookup, so "março" finds "MARÇO" at index 2 and gives 3.
    const int month = int(monthNames().indexOf(value.toString().toUpper()));
    return month < 0 ? QVariant() : QVariant(month + 1);
}

} // namespace shell
