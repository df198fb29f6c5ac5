#pragma once

namespace accounts {

// Makes the accounts windows known to the window registry.
void registraJanelasDeContas();

} // namespace accounts
