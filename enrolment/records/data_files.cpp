#include "enrolment/records/data_files.h"

#include "enrolment/records/dados_de_impressao.h"
#include "enrolment/records/matricula.h"

namespace enrolment {

QList<platform::DataFileSchema> arquivosDaMatricula()
{
    return {esquemaMatriculas(), esquemaDadosDeImpressao()};
}

} // namespace enrolment
