/*
 * Registers two window kinds with the platform window registry, each with a factory that builds a
 * new window on demand.
 */
#include "contracts/contracts.h"

#include "contracts/contra.h"
#include "contracts/peconsi.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace contracts {

void registraJanelasDosContratos()
{
    platform::windows().add(janelas::contra, [] { return new contra; });
    platform::windows().add(janelas::peconsi, [] { return new peconsi; });
}

} // namespace contracts
