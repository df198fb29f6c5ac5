/*
 * Registers one factory per register window (ALUNOS, INSTRUTO, CDHORA, HORA, PESALUNO) under its
 * shell window name, so the registry can build any of them on request.
 */
#include "registrations/registrations.h"

#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/hora.h"
#include "registrations/instruto.h"
#include "registrations/pesaluno.h"

namespace registrations {

void registraJanelasDosCadastros()
{
    // Each factory builds a new window every time it is called.
    platform::windows().add(janelas::ALUNOS, [] { return new ALUNOS; });
    platform::windows().add(janelas::INSTRUTO, [] { return new INSTRUTO; });
    platform::windows().add(janelas::CDHORA, [] { return new CDHORA; });
    platform::windows().add(janelas::HORA, [] { return new HORA; });
    platform::windows().add(janelas::PESALUNO, [] { return new PESALUNO; });
}

} // namespace registrations
