#pragma once

#include <QString>

namespace shell {

// An amount in Brazilian Portuguese words, for receipts and contracts. The amount text is the
// integer digits without thousand points, a decimal comma and two decimal digits ("1234,56";
// ",50" or "0,50" below one real). Groups of three digits stand from the highest to the lowest,
// joined by a comma without a blank; the first "um" is written "Hum":
//   "1,00" -> "Hum real."    "2,01" -> "Dois reais e um centavo."
//   "1234,56" -> "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos."
// A group of zeros adds nothing ("1000,00" -> "Hum mil reais."), a whole number of millions or
// more takes "de" ("Hum milhão de reais."), an amount below one real names only its centavos
// ("Cinquenta centavos.") and zero is "Zero reais.". The empty text gives the empty text; an
// integer part of more than eighteen digits (beyond the quadrillions) gives the empty text too.
// A character that is no digit counts as 0.
QString ValorExtenso(const QString &amount);

// One group of three digits in words, joined by " e "; a group below one hundred begins with a
// blank: "123" -> "cento e vinte e três", "100" -> "cem", "010" -> " dez", "000" -> "".
QString CentenaExtenso(const QString &group);

} // namespace shell
