#include "accounts/accounts.h"

#include "accounts/conta.h"

#include "platform/window_registry.h"

namespace accounts {

QList<platform::DataFileSchema> arquivosDeContas()
{
    return {esquemaContas()};
}

void registraJanelasDeContas()
{
}

} // namespace accounts
