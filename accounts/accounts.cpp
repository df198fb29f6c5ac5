/*
 * Registers both accounts windows with the window registry under their names; each factory builds
 * a new window when called.
 */
#include "accounts/accounts.h"

#include "accounts/c2.h"
#include "accounts/contas.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace accounts {

void registraJanelasDeContas()
{
    platform::windows().add(janelas::Contas, [] { return new Contas; });
    platform::windows().add(janelas::C2, [] { return new C2; });
}

} // namespace accounts
