#pragma once

#include <QString>

#include <optional>

namespace accounts {

// The interest of a settlement, from the texts the settlement window's boxes hold: the days late,
// the interest per day in percent and the account's value. The office reads each with four
// decimals and keeps the interest's own digits (0,7 % of 33,33 is 0,23331, not 0,23), so the
// arithmetic is exact decimal, never binary floating point.
struct Juros {
    // Each is empty when its step met a text that is no number: the box then keeps what it holds.
    std::optional<QString> valorDosJuros; // days × rate × value ÷ 100, every digit kept
    std::optional<QString> valorAPagar;   // value + interest, at most four decimals
};

// `juros` is what the interest box holds before the computation: the amount to pay adds it when
// the interest itself could not be worked out. An empty rate counts as zero (the box shows
// "0,00" when left empty). Days before the due date are negative, and so is their interest.
Juros calculaJuros(const QString &diasDeAtraso, const QString &jurosPorDia, const QString &valor,
                   const QString &juros);

// A number as the settlement boxes hold it, with four decimals ("1.250,5" → 12505000), rounded
// half away from zero beyond them; empty for an empty text or one that is no number.
std::optional<qint64> comQuatroDecimais(const QString &texto);

} // namespace accounts
