#include "registrations/registrations.h"

#include "platform/window_registry.h"

namespace registrations {

QList<platform::DataFileSchema> arquivosDosCadastros()
{
    return {};
}

void registraJanelasDosCadastros()
{
}

} // namespace registrations
