#include "enrolment/enrolment.h"

#include "enrolment/matricula.h"
#include "platform/window_registry.h"

namespace enrolment {

QList<platform::DataFileSchema> arquivosDaMatricula()
{
    return {esquemaMatriculas()};
}

void registraJanelasDaMatricula()
{
}

} // namespace enrolment
