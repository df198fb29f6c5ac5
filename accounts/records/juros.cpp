/*
 * Works out a settlement's interest and the amount to pay from the texts of the settlement
 * window's boxes. Days, rate and value are parsed strictly, the product is formed in 128-bit
 * integers and rounded once to centavos. Either result is left empty when its inputs cannot be
 * read, and both are dropped when a result passes the largest amount.
 */
#include "accounts/records/juros.h"

namespace accounts {

namespace {

using Quatro = platform::Fixed<4>;
using platform::Money;

// An amount read as an amount box reads it: empty for an empty text.
std::optional<Money> valorLido(const QString &texto)
{
    // A blank text gives none; otherwise parseTyped decides, and it may also give none.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return Money::parseTyped(texto);
}

} // namespace

std::optional<qint64> diasDeAtraso(const QString &texto)
{
    QString numero = texto.trimmed();
    const bool negativo = numero.startsWith(u'-');
    if (negativo)
        numero = numero.mid(1);
    // Nine digits keep the count at most 999999999; " -12 " gives -12, while "-", "--1" and "1e3"
    // give none.
    if (numero.isEmpty() || numero.size() > 9)
        return std::nullopt;
    for (const QChar c : numero) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return negativo ? -numero.toLongLong() : numero.toLongLong();
}

std::optional<qint64> comQuatroDecimais(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Quatro> valor = Quatro::parse(texto.trimmed());
    return valor ? std::optional(valor->units()) : std::nullopt;
}

Juros calculaJuros(const QString &diasDeAtraso, const QString &jurosPorDia, const QString &valor, const QString &juros)
{
    Juros r;
    const std::optional<qint64> dias = accounts::diasDeAtraso(diasDeAtraso);
    const std::optional<Quatro> taxa = Quatro::parseTyped(jurosPorDia); // empty is zero
    const std::optional<Money> conta = valorLido(valor);

    // Days × rate (four decimals) × value (two) ÷ 100: eight decimals, exact in 128 bits, then
    // rounded once, to centavos. A product too large for 128 bits is far beyond any amount.
    std::optional<Money> doCalculo;
    // Interest is computed only when all three texts read; otherwise valorDosJuros stays empty and
    // the box's own interest text is used below.
    if (dias && taxa && conta) {
        const __int128 diasVezesTaxa = __int128(*dias) * taxa->units(); // at most 10^27
        // Limiting the first product to 2^126 divided by the value keeps the full product inside
        // signed 128 bits; a zero value divides by 1. Example: 10 days × 0,0700 (700) × 33,33
        // (3333) = 23331000, divided by 10^6 gives 23.331, so 23 centavos, "0,23".
        const __int128 limite = (__int128(1) << 126) / (conta->isZero() ? 1 : qAbs(conta->units()));
        const std::optional<qint64> centavos =
            (diasVezesTaxa > limite || diasVezesTaxa < -limite)
                ? std::nullopt
                : platform::detail::withinRange(
                      platform::detail::roundDivide(diasVezesTaxa * conta->units(), Quatro::unit * 100),
                      Money::largest);
        if (!centavos) {
            r.alemDoMaior = true;
            return r;
        }
        doCalculo = Money::fromUnits(*centavos);
        r.valorDosJuros = doCalculo->formatPlain();
    }
    // When no interest was computed, the text the interest box already held is added instead.
    const std::optional<Money> somado = doCalculo ? doCalculo : valorLido(juros);
    if (conta && somado) {
        const std::optional<Money> aPagar = conta->plus(*somado);
        // An overflowing sum resets everything, so even a computed interest is not shown.
        if (!aPagar) {
            r = Juros{};
            r.alemDoMaior = true;
            return r;
        }
        r.valorAPagar = aPagar->formatPlain();
    }
    return r;
}

} // namespace accounts
