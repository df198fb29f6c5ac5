#include "platform/fixed_point.h"

#include <QStringList>

namespace platform::detail {

namespace {

bool allDigits(QStringView s)
{
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == u'0')
        ++zeros;
    return digits.mid(zeros);
}

// The units of whole digits and the first `scale` digits of the fraction (missing ones are zeros).
// The caller has checked that the whole part has no more significant digits than the scale allows,
// so the sum stays far inside 128 bits.
__int128 unitsOf(QStringView whole, QStringView fraction, int scale)
{
    __int128 units = 0;
    for (QChar c : withoutLeadingZeros(whole))
        units = units * 10 + c.digitValue();
    for (int i = 0; i < scale; ++i)
        units = units * 10 + (i < fraction.size() ? fraction.at(i).digitValue() : 0);
    return units;
}

// "1.200.300": groups of three digits after a first group of one to three.
bool wellGrouped(QStringView whole)
{
    const QList<QStringView> groups = whole.split(u'.');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView g = groups.at(i);
        const bool sizeOk = i == 0 ? g.size() >= 1 && g.size() <= 3 : g.size() == 3;
        if (!sizeOk || !allDigits(g))
            return false;
    }
    return true;
}

std::optional<qint64> refuse(AmountProblem why, AmountProblem *problem)
{
    if (problem)
        *problem = why;
    return std::nullopt;
}

} // namespace

std::optional<qint64> withinRange(__int128 units, qint64 largest)
{
    if (units < -__int128(largest) || units > __int128(largest))
        return std::nullopt;
    return qint64(units);
}

__int128 roundDivide(__int128 numerator, qint64 denominator)
{
    const __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= denominator)
        return quotient + (numerator < 0 ? -1 : 1);
    return quotient;
}

std::optional<qint64> parseScaled(const QString &input, int scale)
{
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text = text.mid(1).trimmed();
    }
    text.remove(u'.');
    const qsizetype comma = text.indexOf(u',');
    const QStringView whole = comma < 0 ? QStringView(text) : QStringView(text).left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : QStringView(text).mid(comma + 1);
    if (!allDigits(whole) || !allDigits(fraction) || withoutLeadingZeros(whole).size() > wholeDigits(scale))
        return std::nullopt;

    __int128 units = unitsOf(whole, fraction, scale);
    if (fraction.size() > scale && fraction.at(scale).digitValue() >= 5)
        ++units;
    return withinRange(negative ? -units : units, largestUnits(scale));
}

std::optional<qint64> parseTypedScaled(const QString &input, int scale, AmountProblem *problem)
{
    if (problem)
        *problem = AmountProblem::None;
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text = text.mid(1).trimmed();
        if (text.isEmpty() || text == u",")
            return refuse(AmountProblem::NotAnAmount, problem);
    }
    const QStringList parts = text.split(u',');
    if (parts.size() > 2)
        return refuse(AmountProblem::NotAnAmount, problem);
    const QString &whole = parts.at(0);
    const QString fraction = parts.size() > 1 ? parts.at(1) : QString();
    if (!allDigits(fraction) || (whole.contains(u'.') ? !wellGrouped(whole) : !allDigits(whole)))
        return refuse(AmountProblem::NotAnAmount, problem);
    if (fraction.size() > scale)
        return refuse(AmountProblem::TooManyDecimals, problem);
    QString digits = whole;
    digits.remove(u'.');
    if (withoutLeadingZeros(digits).size() > wholeDigits(scale))
        return refuse(AmountProblem::TooLarge, problem);
    const __int128 units = unitsOf(digits, fraction, scale);
    return withinRange(negative ? -units : units, largestUnits(scale));
}

QString formatScaled(qint64 units, int scale, bool grouped, bool zeroBeforeComma)
{
    const bool negative = units < 0;
    // Through unsigned arithmetic, so that even the most negative number has a magnitude.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    const quint64 one = quint64(power10(scale));
    QString whole = QString::number(magnitude / one);
    QString fraction = QStringLiteral("%1").arg(magnitude % one, scale, 10, QLatin1Char('0'));
    if (grouped) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    }
    if (!zeroBeforeComma && whole == u"0")
        whole.clear();
    QString out = negative ? QStringLiteral("-") : QString();
    out += whole;
    if (scale > 0)
        out += u',' + fraction;
    return out;
}

} // namespace platform::detail
