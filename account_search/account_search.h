#pragma once

namespace account_search {

// Makes the account searches known to the window registry.
void registraJanelasDasBuscasDeContas();

} // namespace account_search
