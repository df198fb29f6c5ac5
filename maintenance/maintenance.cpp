/*
 * Registers one factory lambda per maintenance window name with the shared window registry. Each
 * lambda builds a new window with no parent, so every window made this way is top-level. The names
 * come from janelas.
 */
#include "maintenance/maintenance.h"

#include "maintenance/auto.h"
#include "maintenance/cadsenha.h"
#include "maintenance/contra1.h"
#include "maintenance/msn.h"
#include "maintenance/repara.h"
#include "maintenance/senha.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace maintenance {

void registraJanelasDaManutencao()
{
    platform::windows().add(janelas::AUTO, [] { return new AUTO; });
    platform::windows().add(janelas::msn, [] { return new msn; });
    platform::windows().add(janelas::CONTRA1, [] { return new CONTRA1; });
    platform::windows().add(janelas::REPARA, [] { return new REPARA; });
    // Nothing opens these three: they stand ready for an opener.
    platform::windows().add(janelas::CADSENHA, [] { return new CADSENHA; });
    platform::windows().add(janelas::SENHA, [] { return new SENHA; });
    platform::windows().add(janelas::SENHA2, [] { return new SENHA2; });
}

} // namespace maintenance
