#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace platform {

namespace detail {
std::optional<qint64> parseScaled(const QString &text, int scale);
QString formatScaled(qint64 units, int scale, bool grouped, bool zeroBeforeComma);
qint64 roundDivide(qint64 numerator, qint64 denominator);
constexpr qint64 power10(int n) { return n == 0 ? 1 : 10 * power10(n - 1); }
} // namespace detail

// An exact decimal amount with Scale digits after the comma, held as a whole number of units.
// Money is Fixed<2> (centavos); rates that keep more digits use a larger scale.
template <int Scale>
class Fixed {
public:
    static constexpr qint64 unit = detail::power10(Scale);

    constexpr Fixed() = default;
    static constexpr Fixed fromUnits(qint64 units) { Fixed f; f.m_units = units; return f; }
    static constexpr Fixed fromWhole(qint64 whole) { return fromUnits(whole * unit); }
    constexpr qint64 units() const { return m_units; }

    // Brazilian text: "1.234,56", "1234,5", ",50", "-3,00"; points between thousands are passed
    // over. An empty text or a lone comma is zero. Digits beyond the scale round half away from
    // zero. No value for anything that is not an amount.
    static std::optional<Fixed> parse(const QString &text)
    {
        const auto units = detail::parseScaled(text, Scale);
        return units ? std::optional<Fixed>(fromUnits(*units)) : std::nullopt;
    }
    // Like parse, but what is not an amount counts as zero.
    static Fixed parseOrZero(const QString &text) { return parse(text).value_or(Fixed()); }

    // "#,##0.00": "1.234,56", "0,50", "0,00".
    QString format() const { return detail::formatScaled(m_units, Scale, true, true); }
    // "###,###.00", the grids' form: "1.234,56", ",50", ",00".
    QString formatGrid() const { return detail::formatScaled(m_units, Scale, true, false); }
    // "0.00" without grouping: "1234,56".
    QString formatPlain() const { return detail::formatScaled(m_units, Scale, false, true); }

    // The same amount at another scale, rounded half away from zero when digits are dropped.
    template <int Other>
    Fixed<Other> rescaled() const
    {
        if constexpr (Other >= Scale)
            return Fixed<Other>::fromUnits(m_units * detail::power10(Other - Scale));
        else
            return Fixed<Other>::fromUnits(detail::roundDivide(m_units, detail::power10(Scale - Other)));
    }

    // The amount times a rate, kept at this scale, rounded half away from zero.
    template <int RateScale>
    Fixed times(Fixed<RateScale> rate) const
    {
        return fromUnits(detail::roundDivide(m_units * rate.units(), detail::power10(RateScale)));
    }
    Fixed times(qint64 factor) const { return fromUnits(m_units * factor); }

    constexpr Fixed operator+(Fixed o) const { return fromUnits(m_units + o.m_units); }
    constexpr Fixed operator-(Fixed o) const { return fromUnits(m_units - o.m_units); }
    constexpr Fixed operator-() const { return fromUnits(-m_units); }
    Fixed &operator+=(Fixed o) { m_units += o.m_units; return *this; }
    Fixed &operator-=(Fixed o) { m_units -= o.m_units; return *this; }
    constexpr auto operator<=>(const Fixed &) const = default;
    constexpr bool isZero() const { return m_units == 0; }

private:
    qint64 m_units = 0;
};

using Money = Fixed<2>;

} // namespace platform
