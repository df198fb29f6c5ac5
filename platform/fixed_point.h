#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace platform {

// Why a typed amount was refused.
enum class AmountProblem {
    None,
    NotAnAmount,     // letters, two commas, points out of place, ...
    TooManyDecimals, // "1,20050": more digits after the comma than the amount keeps
    TooLarge,        // more whole digits than any amount may have
};

namespace detail {
constexpr qint64 power10(int n) { return n == 0 ? 1 : 10 * power10(n - 1); }
// Fifteen whole digits (999.999.999.999.999,99 for money), fewer where the scale leaves no room for
// them in 64 bits.
constexpr int wholeDigits(int scale) { return scale <= 3 ? 15 : 18 - scale; }
constexpr qint64 largestUnits(int scale) { return power10(wholeDigits(scale) + scale) - 1; }

std::optional<qint64> parseScaled(const QString &text, int scale);
std::optional<qint64> parseTypedScaled(const QString &text, int scale, AmountProblem *problem);
QString formatScaled(qint64 units, int scale, bool grouped, bool zeroBeforeComma);

// The exact result when it lies within ±largest, else no value. Products and rescalings are
// worked out in 128 bits, so that nothing wraps before the range is checked.
std::optional<qint64> withinRange(__int128 units, qint64 largest);
__int128 roundDivide(__int128 numerator, qint64 denominator);
} // namespace detail

// An exact decimal amount with Scale digits after the comma, held as a whole number of units.
// Money is Fixed<2> (centavos); rates that keep more digits use a larger scale.
//
// Arithmetic is checked: a result beyond the range (±largest) has no value, never a wrapped
// number, and the caller tells the user.
template <int Scale>
class Fixed {
    static_assert(Scale >= 0 && Scale <= 8);

public:
    static constexpr qint64 unit = detail::power10(Scale);
    // The largest magnitude an amount may have, in units.
    static constexpr qint64 largest = detail::largestUnits(Scale);

    constexpr Fixed() = default;
    // Stored units are taken as they are; the arithmetic below refuses what lies beyond the range.
    static constexpr Fixed fromUnits(qint64 units) { Fixed f; f.m_units = units; return f; }
    [[nodiscard]] static std::optional<Fixed> fromWhole(qint64 whole) { return checked(__int128(whole) * unit); }
    constexpr qint64 units() const { return m_units; }

    // Brazilian text: "1.234,56", "1234,5", ",50", "-3,00"; points between thousands are passed
    // over. An empty text or a lone comma is zero. Digits beyond the scale round half away from
    // zero. No value for anything that is not an amount, nor for one beyond the range.
    static std::optional<Fixed> parse(const QString &text)
    {
        const auto units = detail::parseScaled(text, Scale);
        return units ? std::optional<Fixed>(fromUnits(*units)) : std::nullopt;
    }

    // An amount as a person typed it, read strictly, so that nothing typed is lost or changed:
    // at most Scale digits after the comma (no rounding), points only between groups of three
    // whole digits ("1.200,50"), blanks around it and one leading minus allowed, an empty text or
    // a lone comma zero. No value otherwise; `problem` says why.
    static std::optional<Fixed> parseTyped(const QString &text, AmountProblem *problem = nullptr)
    {
        const auto units = detail::parseTypedScaled(text, Scale, problem);
        return units ? std::optional<Fixed>(fromUnits(*units)) : std::nullopt;
    }

    // "#,##0.00": "1.234,56", "0,50", "0,00".
    QString format() const { return detail::formatScaled(m_units, Scale, true, true); }
    // "###,###.00", the grids' form: "1.234,56", ",50", ",00".
    QString formatGrid() const { return detail::formatScaled(m_units, Scale, true, false); }
    // "0.00" without grouping: "1234,56".
    QString formatPlain() const { return detail::formatScaled(m_units, Scale, false, true); }

    // The same amount at another scale, rounded half away from zero when digits are dropped.
    template <int Other>
    [[nodiscard]] std::optional<Fixed<Other>> rescaled() const
    {
        std::optional<qint64> units;
        if constexpr (Other >= Scale)
            units = detail::withinRange(__int128(m_units) * detail::power10(Other - Scale), Fixed<Other>::largest);
        else
            units = detail::withinRange(detail::roundDivide(m_units, detail::power10(Scale - Other)),
                                        Fixed<Other>::largest);
        return units ? std::optional(Fixed<Other>::fromUnits(*units)) : std::nullopt;
    }

    // The amount times a rate, kept at this scale, rounded half away from zero.
    template <int RateScale>
    [[nodiscard]] std::optional<Fixed> times(Fixed<RateScale> rate) const
    {
        return checked(detail::roundDivide(__int128(m_units) * rate.units(), detail::power10(RateScale)));
    }
    [[nodiscard]] std::optional<Fixed> times(qint64 factor) const { return checked(__int128(m_units) * factor); }

    [[nodiscard]] std::optional<Fixed> plus(Fixed o) const { return checked(__int128(m_units) + o.m_units); }
    [[nodiscard]] std::optional<Fixed> minus(Fixed o) const { return checked(__int128(m_units) - o.m_units); }
    [[nodiscard]] std::optional<Fixed> negated() const { return checked(-__int128(m_units)); }

    constexpr auto operator<=>(const Fixed &) const = default;
    constexpr bool isZero() const { return m_units == 0; }

private:
    static std::optional<Fixed> checked(__int128 units)
    {
        const auto within = detail::withinRange(units, largest);
        return within ? std::optional<Fixed>(fromUnits(*within)) : std::nullopt;
    }

    qint64 m_units = 0;
};

using Money = Fixed<2>;

} // namespace platform
