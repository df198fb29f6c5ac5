#pragma once

namespace maintenance {

// Makes the maintenance windows known to the window registry.
void registraJanelasDaManutencao();

} // namespace maintenance
