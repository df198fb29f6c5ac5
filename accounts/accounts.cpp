#include "accounts/accounts.h"

#include "platform/window_registry.h"

namespace accounts {

QList<platform::DataFileSchema> arquivosDeContas()
{
    return {};
}

void registraJanelasDeContas()
{
}

} // namespace accounts
