#include "enrolment/enrolment.h"

#include "platform/desktop/window_registry.h"

namespace enrolment {

void registraJanelasDaMatricula()
{
}

} // namespace enrolment
