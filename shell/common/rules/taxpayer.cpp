#include "shell/common/rules/taxpayer.h"

#include "platform/services.h"

#include <QList>

#include <optional>

namespace shell {

namespace {

enum class Letters { Refused, Allowed };

// The values the sums use, each character's code minus that of "0": a digit counts as itself and,
// where letters are allowed, "A" as 17 up to "Z" as 42, a small letter as its capital. None when
// a character is missing or is neither.
std::optional<QList<int>> digitsOf(const QString &characters, qsizetype expected, Letters letters = Letters::Refused)
{
    if (characters.size() != expected)
        return std::nullopt;
    QList<int> digits;
    for (QChar c : characters) {
        if (letters == Letters::Allowed && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = letters == Letters::Allowed && c >= u'A' && c <= u'Z';
        if (!digit && !letter)
            return std::nullopt;
        digits.append(c.unicode() - '0');
    }
    return digits;
}

// Modulus 11: a remainder of 0 or 1 gives 0, any other r gives 11 - r.
int checkDigit(const QList<int> &digits, const QList<int> &weights)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits.at(i) * weights.at(i);
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

QString answer(QList<int> digits, const QList<int> &firstWeights, const QList<int> &secondWeights,
               const QString &number)
{
    const int first = checkDigit(digits, firstWeights);
    digits.append(first);
    const int second = checkDigit(digits, secondWeights);
    const QString pair = QString::number(first) + QString::number(second);
    return number.right(2) == pair ? QStringLiteral("True") : QStringLiteral("False");
}

QString unreadable(const QString &kind)
{
    platform::services().message(
        QStringLiteral("O %1 informado está incompleto ou contém caracteres que não são números.").arg(kind));
    return {};
}

} // namespace

QString ValidaCPF(const QString &cpf)
{
    const std::optional<QList<int>> digits = digitsOf(cpf.left(9), 9);
    if (!digits)
        return unreadable(QStringLiteral("CPF"));
    return answer(*digits, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, cpf);
}

QString ValidaCNPJ(const QString &cnpj)
{
    const qsizetype branchStart = cnpj.size() - 7;
    // Numbers issued since July 2026 may have letters in their first twelve positions.
    const std::optional<QList<int>> company = digitsOf(cnpj.left(8), 8, Letters::Allowed);
    const std::optional<QList<int>> branch =
        branchStart >= 0 ? digitsOf(cnpj.mid(branchStart, 4), 4, Letters::Allowed) : std::nullopt;
    if (!company || !branch)
        return unreadable(QStringLiteral("CNPJ"));
    return answer(*company + *branch, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                  cnpj);
}

QString TiraCaracteres(const QString &characters, const QString &text)
{
    QString rest = text;
    for (const QChar c : characters)
        rest.remove(c, Qt::CaseSensitive);
    return rest;
}

QString FormataCPF(const QString &value)
{
    const QString digits = TiraCaracteres(QStringLiteral(",./\\- "), value);
    return digits.mid(0, 3) + u'.' + digits.mid(3, 3) + u'.' + digits.mid(6, 3) + u'-' + digits.mid(9, 2);
}

} // namespace shell
