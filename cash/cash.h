#pragma once

namespace cash {

// Makes the receipt and cash-book windows known to the window registry.
void registraJanelasDoCaixa();

} // namespace cash
