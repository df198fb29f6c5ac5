#pragma once

namespace shell {

// There is no built-in administrator: the first start in a new program folder (no data file was
// there before it) asks for the first administrator's name and password and gives that user every
// module. An empty users file in any other folder is refused, never taken for a first start. False
// when the program must stop (the user gave up, the users file holds nobody outside a new folder,
// or it could not be read or written).
bool garantePrimeiroAdministrador(bool pastaNova);

} // namespace shell
