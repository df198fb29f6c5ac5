#pragma once

#include "platform/fixed_point.h"

#include <QString>

#include <optional>

namespace accounts {

// The interest of a settlement, from the texts the settlement window's boxes hold: the days late,
// the interest per day in percent (four decimals) and the account's value. Each text is read as
// the boxes read it for a save (diasDeAtraso, JurosPorDia and Money, strictly), and the results
// come in centavos, as the amount boxes show them and the account stores them: what the window
// shows is what a settlement writes. The arithmetic is exact decimal, never binary floating point.
struct Juros {
    // Each is empty when its step met a text that is no number: the box then keeps what it holds.
    std::optional<QString> valorDosJuros; // days × rate × value ÷ 100, rounded to centavos ("0,23")
    std::optional<QString> valorAPagar;   // value + that interest ("33,56")
    // A result beyond the largest amount: neither is given, and the user is told.
    bool alemDoMaior = false;
};

// `juros` is what the interest box holds before the computation: the amount to pay adds it when
// the interest itself could not be worked out. An empty rate counts as zero (the box shows
// "0,00" when left empty). Days before the due date are negative, and so is their interest.
// Rounding is half away from zero.
Juros calculaJuros(const QString &diasDeAtraso, const QString &jurosPorDia, const QString &valor,
                   const QString &juros);

// The days late as typed: a whole number of at most nine digits, a minus before it allowed, blanks
// around it ignored. Empty for anything else (the empty text included).
std::optional<qint64> diasDeAtraso(const QString &texto);

// A number as the payment voucher reads the settlement boxes, with four decimals ("1.250,5" →
// 12505000), rounded half away from zero beyond them; empty for an empty text or one that is no
// number.
std::optional<qint64> comQuatroDecimais(const QString &texto);

} // namespace accounts
