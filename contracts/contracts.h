#pragma once

namespace contracts {

// Makes the contract windows known to the window registry.
void registraJanelasDosContratos();

} // namespace contracts
