#include "platform/fixed_point.h"

namespace platform::detail {

qint64 roundDivide(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    const qint64 remainder = numerator % denominator;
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
    const QString whole = comma < 0 ? text : text.left(comma);
    const QString fraction = comma < 0 ? QString() : text.mid(comma + 1);
    const auto allDigits = [](const QString &s) {
        for (QChar c : s)
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        return true;
    };
    if (!allDigits(whole) || !allDigits(fraction) || whole.size() > 15)
        return std::nullopt;

    qint64 units = whole.isEmpty() ? 0 : whole.toLongLong();
    for (int i = 0; i < scale; ++i)
        units = units * 10 + (i < fraction.size() ? fraction.at(i).digitValue() : 0);
    if (fraction.size() > scale && fraction.at(scale).digitValue() >= 5)
        ++units;
    return negative ? -units : units;
}

QString formatScaled(qint64 units, int scale, bool grouped, bool zeroBeforeComma)
{
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(-units) : quint64(units);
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
