#include "enrolment/enrolment.h"

#include "enrolment/matri.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace enrolment {

void registraJanelasDaMatricula()
{
    platform::windows().add(janelas::MATRI, [] { return new MATRI; });
}

} // namespace enrolment
