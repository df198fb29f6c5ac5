#include "cash/cash.h"

#include "cash/busreci.h"
#include "cash/recibo.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace cash {

void registraJanelasDoCaixa()
{
    platform::windows().add(janelas::RECIBO, [] { return new RECIBO; });
    platform::windows().add(janelas::BUSRECI, [] { return new BUSRECI; });
}

} // namespace cash
