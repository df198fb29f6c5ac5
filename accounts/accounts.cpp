#include "accounts/accounts.h"

#include "platform/desktop/window_registry.h"

namespace accounts {

void registraJanelasDeContas()
{
}

} // namespace accounts
