/*
 * Spells a money amount in Portuguese words for reais and centavos. ValorExtenso takes the amount
 * as text, treats everything before the last three characters as the integer part and the last two
 * as cents, and spells the integer three digits at a time through integerWords and CentenaExtenso,
 * adding a scale word to each group. It then adds "real", "reais" or "de reais", followed by the
 * cents. Word tables are indexed by digit values from digitAt, which reads a non-digit or a
 * position past the end as 0.
 */
#include "shell/common/rules/amount_words.h"

#include <QStringList>

namespace shell {

namespace {

const char *const units[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
// Indices 0 to 9 are chosen by the tens digit. Indices 10 to 19 hold ten to nineteen and are
// chosen as 10 + units when the tens digit is 1, so "015" gives tens[15], "quinze".
const char *const tens[] = {"",      "dez",      "vinte",     "trinta",    "quarenta",
                            "cinquenta", "sessenta", "setenta", "oitenta",  "noventa",
                            "dez",   "onze",     "doze",      "treze",     "quatorze",
                            "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const hundreds[] = {"",           "cem",        "duzentos",  "trezentos",  "quatrocentos",
                                "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Scale {
    const char *singular;
    const char *plural;
};
// Indexed by a group's position counted from the right, with index 0 for the units group. The
// trailing spaces are trimmed away in integerWords.
const Scale scales[] = {{"", ""},
                        {"mil ", "mil "},
                        {"milhão ", "milhões "},
                        {"bilhão ", "bilhões "},
                        {"trilhão ", "trilhões "},
                        {"quadrilhão ", "quadrilhões "}};
// Six scale entries give 6 groups, which allows at most 18 integer digits in ValorExtenso.
constexpr int groupsNamed = int(std::size(scales));

int digitAt(const QString &text, qsizetype i)
{
    if (i >= text.size())
        return 0;
    const QChar c = text.at(i);
    return c >= u'0' && c <= u'9' ? c.unicode() - '0' : 0;
}

QString word(const char *text)
{
    return QString::fromUtf8(text);
}

bool allZero(const QString &digits)
{
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (digitAt(digits, i) != 0)
            return false;
    }
    return true;
}

// Text starting with 'u' gets "Hu", so "um" becomes "Hum" and "um mil" becomes "Hum mil". Other
// text has only its first letter raised.
QString capitalised(const QString &text)
{
    if (text.startsWith(u'u'))
        return QStringLiteral("Hu") + text.mid(1);
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// The words of the integer part, groups from the highest down joined by ","; empty for zero.
QString integerWords(QString digits)
{
    // Pads to whole groups of three: "1234" becomes "001234", which splits into "001" and "234".
    while (digits.size() % 3 != 0)
        digits.prepend(u'0');
    QStringList groups;
    const int count = int(digits.size() / 3);
    // g runs from the highest group down and also indexes scales.
    for (int g = count - 1; g >= 0; --g) {
        const QString group = digits.mid(digits.size() - 3 * (g + 1), 3);
        if (allZero(group))
            continue; // a group of zeros says nothing of its own
        const QString words = CentenaExtenso(group);
        // Singular only when the group's words begin with "um", that is, for the value 1.
        // Twenty-one reads "vinte e um" and takes the plural.
        const bool one = words.trimmed().startsWith(QStringLiteral("um"));
        groups.append((words + u' ' + word(one ? scales[g].singular : scales[g].plural)).trimmed());
    }
    // Example for 1234: "001" gives "um mil" and "234" gives "duzentos e trinta e quatro", joined
    // as "um mil,duzentos e trinta e quatro".
    return groups.join(u',');
}

} // namespace

// With a zero hundreds digit, the result begins with a space: "045" gives " quarenta e cinco".
// With a hundred there is no leading space: "100" gives "cem" and "101" gives "cento e um". "000"
// gives an empty string.
QString CentenaExtenso(const QString &group)
{
    const int h = digitAt(group, 0);
    const int t = digitAt(group, 1);
    const int u = digitAt(group, 2);

    QString hundred = word(hundreds[h]);
    QString ten;
    QString unit;
    if (t == 1) {
        ten = word(tens[10 + u]);
    } else {
        ten = word(tens[t]);
        unit = word(units[u]);
    }
    if (h == 1 && (t != 0 || u != 0))
        hundred = QStringLiteral("cento");

    QString result;
    if (!hundred.isEmpty())
        result = hundred + (ten.isEmpty() && unit.isEmpty() ? QString() : QStringLiteral(" e"));
    if (!ten.isEmpty())
        result += u' ' + ten + (unit.isEmpty() ? QString() : QStringLiteral(" e"));
    if (!unit.isEmpty())
        result += u' ' + unit;
    return result;
}

QString ValorExtenso(const QString &amount)
{
    if (amount.isEmpty())
        return {};
    // An amount shorter than four characters leaves this empty, which allZero treats as zero.
    const QString integer = amount.left(std::max<qsizetype>(0, amount.size() - 3)).trimmed();
    const QString cents = amount.right(2);
    if (integer.size() > 3 * groupsNamed)
        return {};

    QString text;
    const bool whole = !allZero(integer);
    if (whole) {
        text = capitalised(integerWords(integer));
        // Exactly "Hum" means one real. At seven or more digits with the last six all zero,
        // "1000000" gives "Hum milhão de reais".
        if (text == u"Hum")
            text += QStringLiteral(" real");
        else if (integer.size() > 6 && allZero(integer.right(6)))
            text += QStringLiteral(" de reais"); // "Hum milhão de reais", as one says it
        else
            text += QStringLiteral(" reais");
    }

    const QString centWords = CentenaExtenso(u'0' + cents);
    if (allZero(cents)) {
        // Zero in both parts gives "Zero reais.".
        if (!whole)
            return QStringLiteral("Zero reais.");
        return text + u'.';
    }
    // Only "01" reads "um" and takes the singular "centavo".
    const QString centUnit = centWords.trimmed() == u"um" ? QStringLiteral(" centavo.") : QStringLiteral(" centavos.");
    // With no integer part, "0,50" gives "Cinquenta centavos.".
    if (!whole)
        return capitalised(centWords.trimmed()) + centUnit;
    return text + QStringLiteral(" e") + centWords + centUnit;
}

} // namespace shell
