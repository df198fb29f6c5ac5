/*
 * Registers the two agenda windows, TELE and ageimpe, with the window registry, each under its
 * name with a factory that creates it.
 */
#include "agenda/agenda.h"

#include "agenda/ageimpe.h"
#include "agenda/tele.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace agenda {

void registraJanelasDaAgenda()
{
    platform::windows().add(janelas::TELE, [] { return new TELE; });
    platform::windows().add(janelas::ageimpe, [] { return new ageimpe; });
}

} // namespace agenda
