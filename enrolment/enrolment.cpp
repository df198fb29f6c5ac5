/*
 * Registers a factory for each of the three enrolment windows under its window name: the enrolment
 * form, the booklet prompt and the statistics window. Each factory makes a new window with no
 * parent.
 */
#include "enrolment/enrolment.h"

#include "enrolment/carne.h"
#include "enrolment/estati.h"
#include "enrolment/matri.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace enrolment {

void registraJanelasDaMatricula()
{
    platform::windows().add(janelas::MATRI, [] { return new MATRI; });
    platform::windows().add(janelas::Carne, [] { return new Carne; });
    platform::windows().add(janelas::Estati, [] { return new Estati; });
}

} // namespace enrolment
