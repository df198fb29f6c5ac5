#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace shell {

// A date box gives its eight typed digits (ddmmyyyy) or a ten-character text (dd/mm/yyyy).

// The date as month/day/year text ("02/01/2024" for the first of February); today's date for the
// empty text; the empty text for any other length, and for a text that names no real day.
QString DataSQL(const QString &text);

// The same rule as a date to bind to a query (the data files never read date texts): the empty
// text gives today; eight digits or ten characters are read day first; anything else, or a day
// that does not exist, gives an invalid date ("no date").
QDate queryDate(const QString &text);

// Eight digits ddmmyyyy written "dd/mm/yyyy"; a ten-character text returned as it is; the empty
// text for the empty text, for any other length and for eight characters that are not digits.
QString FormataData(const QString &value);

// A month number (1 to 12, as a number or a text) gives its name in capitals ("MARÇO"); a month
// name, in any case, gives its number (an int); anything else gives an invalid QVariant, which
// reads as the empty text.
QVariant NomeMes(const QVariant &value);

} // namespace shell
