#include "enrolment/enrolment.h"

#include "platform/window_registry.h"

namespace enrolment {

QList<platform::DataFileSchema> arquivosDaMatricula()
{
    return {};
}

void registraJanelasDaMatricula()
{
}

} // namespace enrolment
