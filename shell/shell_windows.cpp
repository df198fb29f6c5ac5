#include "shell/shell_windows.h"

#include "platform/window_registry.h"
#include "shell/ini2.h"
#include "shell/cadempe.h"
#include "shell/inicio.h"
#include "shell/lay.h"
#include "shell/submenus.h"

namespace shell {

void registraJanelasDoShell()
{
    platform::windows().add(QStringLiteral("INICIO"), [] { return new INICIO; });
    platform::windows().add(QStringLiteral("ini2"), [] { return new ini2; });
    platform::windows().add(QStringLiteral("CADEMPE"), [] { return new CADEMPE; });
    platform::windows().add(QStringLiteral("lay"), [] { return new lay; });
    platform::windows().add(QStringLiteral("OPERA8"), [] { return new OPERA8; });
    platform::windows().add(QStringLiteral("OPERA2"), [] { return new OPERA2; });
    platform::windows().add(QStringLiteral("OPERA"), [] { return new OPERA; });
}

} // namespace shell
