#include "shell/common/rules/taxpayer.h"

#include "platform/services.h"

#include <QList>

#include <optional>

namespace shell {

namespace {

// The digits of these characters; none when one is missing or is no digit.
std::optional<QList<int>> digitsOf(const QString &characters, qsizetype expected)
{
    if (characters.size() != expected)
        return std::nullopt;
    QList<int> digits;
    for (const QChar c : characters) {
        if (c < u'0' || c > u'9')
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
    const std::optional<QList<int>> company = digitsOf(cnpj.left(8), 8);
    const std::optional<QList<int>> branch =
        branchStart >= 0 ? digitsOf(cnpj.mid(branchStart, 4), 4) : std::nullopt;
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
