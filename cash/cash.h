#pragma once

namespace cash {

// Makes the windows of receipts and the cash book known to the window registry.
void registraJanelasDoCaixa();

} // namespace cash
