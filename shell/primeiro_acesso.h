#pragma once

namespace shell {

// There is no built-in administrator: when the users file holds nobody, the first start asks for
// the first administrator's name and password and gives that user every module. False when the
// program must stop (the user gave up, or the file could not be read or written).
bool garantePrimeiroAdministrador();

} // namespace shell
