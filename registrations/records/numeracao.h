#pragma once

namespace registrations {

// The most digits a student's or a staff member's number has. A school never comes near a
// thousand million people; a longer entry is a telephone or a CPF typed into the wrong box, and
// the number boxes refuse it.
inline constexpr int digitosDoNumero = 9;

// Where the number of an addition came from. A number the window proposed and the user left as it
// was belongs to nobody yet: when another computer takes it before the save, the save takes the
// next free number instead and says so. A number the user typed is his choice: when it is taken,
// the addition is refused.
enum class OrigemDoNumero { Digitado, Proposto };

} // namespace registrations
