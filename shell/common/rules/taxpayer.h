#pragma once

#include <QString>

namespace shell {

// The answers of the two tests are texts, as their callers compare them: "True", "False", or the
// empty text when the number could not be read (a message box has then told the user why).

// A CPF of eleven plain digits: the first nine are the ones the check digits are computed from,
// the last two are compared with them. A text whose first nine characters are not all digits
// (the empty text included) cannot be read. Eleven equal digits pass.
QString ValidaCPF(const QString &cpf);

// A CNPJ as its masked box shows it, "UUUUUUUU/UUUU-##": the company characters are the first
// eight, the branch characters the four that begin seven characters before the end, the check
// digits the last two. The company and branch characters are digits or letters A-Z (small taken
// as capital), each counting as its character code minus 48 ("A" 17, "Z" 42); anything else there
// cannot be read. Given without its literals it takes the wrong characters and normally fails. Of
// the fourteen-equal-digit numbers only zeros pass.
QString ValidaCNPJ(const QString &cnpj);

// A CPF written "###.###.###-##" after dropping its commas, points, slashes, backslashes, hyphens
// and blanks; parts beyond the end stay empty ("..-" for the empty text), characters after the
// eleventh are dropped.
QString FormataCPF(const QString &value);

// The text without any of the given characters (case counts).
QString TiraCaracteres(const QString &characters, const QString &text);

} // namespace shell
