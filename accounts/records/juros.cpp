#include "accounts/records/juros.h"

#include "platform/fixed_point.h"

namespace accounts {

namespace {

using Quatro = platform::Fixed<4>;

// Decimal text of units × 10^-scale, without trailing zeros: "6,6", "-5", "0,23331".
QString semZerosAoFim(__int128 units, int scale)
{
    const bool negativo = units < 0;
    unsigned __int128 resto = negativo ? static_cast<unsigned __int128>(-units) : static_cast<unsigned __int128>(units);
    QString digitos;
    do {
        digitos.prepend(QChar(u'0' + int(resto % 10)));
        resto /= 10;
    } while (resto != 0);
    while (digitos.size() <= scale)
        digitos.prepend(u'0');
    QString inteiro = digitos.left(digitos.size() - scale);
    QString fracao = digitos.right(scale);
    while (fracao.endsWith(u'0'))
        fracao.chop(1);
    QString texto = inteiro;
    if (!fracao.isEmpty())
        texto += u',' + fracao;
    if (negativo && texto != u"0")
        texto.prepend(u'-');
    return texto;
}

// At most fifteen significant digits, the last rounded half away from zero, as the office's
// arithmetic wrote an interest.
__int128 quinzeAlgarismos(__int128 units, int &scale)
{
    const auto algarismos = [](__int128 v) {
        int n = 0;
        for (unsigned __int128 r = v < 0 ? static_cast<unsigned __int128>(-v) : static_cast<unsigned __int128>(v);
             r != 0; r /= 10)
            ++n;
        return n;
    };
    while (scale > 0 && algarismos(units) > 15) {
        const __int128 metade = units < 0 ? -5 : 5;
        units = (units + metade) / 10;
        --scale;
    }
    return units;
}

} // namespace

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
    const std::optional<qint64> dias = comQuatroDecimais(diasDeAtraso);
    const std::optional<qint64> taxa = jurosPorDia.trimmed().isEmpty() ? std::optional<qint64>(0)
                                                                        : comQuatroDecimais(jurosPorDia);
    const std::optional<qint64> conta = comQuatroDecimais(valor);

    // Days times rate, kept with four decimals.
    std::optional<__int128> produto;
    if (dias && taxa) {
        const __int128 exato = __int128(*dias) * *taxa; // eight decimals
        const __int128 metade = exato < 0 ? -5000 : 5000;
        produto = (exato + metade) / 10000;
    }
    // Its share of the value: four decimals times four, over a hundred — ten decimals, exact.
    if (produto && conta) {
        int scale = 10;
        const __int128 units = quinzeAlgarismos(*produto * *conta, scale);
        r.valorDosJuros = semZerosAoFim(units, scale);
    }
    const std::optional<qint64> somado = comQuatroDecimais(r.valorDosJuros.value_or(juros));
    if (conta && somado)
        r.valorAPagar = semZerosAoFim(__int128(*conta) + *somado, 4);
    return r;
}

} // namespace accounts
