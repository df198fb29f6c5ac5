/*
 * Registers a factory for each shell window with the window registry under its name from janelas,
 * so a window is built only when something opens it by that name.
 */
#include "shell/shell_windows.h"

#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "shell/ini2.h"
#include "shell/cadempe.h"
#include "shell/inicio.h"
#include "shell/lay.h"
#include "shell/submenus.h"
#include "shell/uso.h"
#include "registrations/records/instrutor.h"

namespace shell {

void registraJanelasDoShell()
{
    platform::windows().add(janelas::INICIO, [] { return new INICIO; });
    platform::windows().add(janelas::ini2, [] { return new ini2; });
    platform::windows().add(janelas::CADEMPE, [] { return new CADEMPE; });
    platform::windows().add(janelas::lay, [] { return new lay; });
    platform::windows().add(janelas::OPERA8, [] { return new OPERA8; });
    platform::windows().add(janelas::OPERA2, [] { return new OPERA2; });
    platform::windows().add(janelas::OPERA, [] { return new OPERA; });
    // The permissions window offers the staff names as users.
    platform::windows().add(janelas::uso, [] {
        // The callable reaches uso's constructor, which calls it once while building the window to
        // fill the name list.
        return new uso([] { return registrations::ListaFuncionarios(); });
    });
}

} // namespace shell
