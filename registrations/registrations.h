#pragma once

namespace registrations {

// Makes the registers' windows known to the window registry.
void registraJanelasDosCadastros();

} // namespace registrations
