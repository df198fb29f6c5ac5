#include "shell/shell_windows.h"

#include "platform/window_registry.h"
#include "shell/ini2.h"
#include "shell/inicio.h"

namespace shell {

void registraJanelasDoShell()
{
    platform::windows().add(QStringLiteral("INICIO"), [] { return new INICIO; });
    platform::windows().add(QStringLiteral("ini2"), [] { return new ini2; });
}

} // namespace shell
