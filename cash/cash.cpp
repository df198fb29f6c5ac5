/*
 * Registers five windows with the window registry: receipts, receipt search, cash book, cash
 * search and cash reports. Each is filed under its name from janelas, with a factory that builds a
 * new widget when the registry asks for one.
 */
#include "cash/cash.h"

#include "cash/buscaixa.h"
#include "cash/busreci.h"
#include "cash/caixa.h"
#include "cash/impecx.h"
#include "cash/recibo.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace cash {

void registraJanelasDoCaixa()
{
    platform::windows().add(janelas::RECIBO, [] { return new RECIBO; });
    platform::windows().add(janelas::BUSRECI, [] { return new BUSRECI; });
    platform::windows().add(janelas::CAIXA, [] { return new CAIXA; });
    platform::windows().add(janelas::BUSCAIXA, [] { return new BUSCAIXA; });
    platform::windows().add(janelas::Impecx, [] { return new Impecx; });
}

} // namespace cash
