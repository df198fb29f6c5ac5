#pragma once

namespace shell {

// Makes the shell's windows known to the window registry by their names.
void registraJanelasDoShell();

} // namespace shell
