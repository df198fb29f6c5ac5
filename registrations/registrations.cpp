#include "registrations/registrations.h"

#include "platform/desktop/window_registry.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/hora.h"
#include "registrations/instruto.h"
#include "registrations/pesaluno.h"

namespace registrations {

void registraJanelasDosCadastros()
{
    platform::windows().add(QStringLiteral("ALUNOS"), [] { return new ALUNOS; });
    platform::windows().add(QStringLiteral("INSTRUTO"), [] { return new INSTRUTO; });
    platform::windows().add(QStringLiteral("CDHORA"), [] { return new CDHORA; });
    platform::windows().add(QStringLiteral("HORA"), [] { return new HORA; });
    platform::windows().add(QStringLiteral("PESALUNO"), [] { return new PESALUNO; });
}

} // namespace registrations
