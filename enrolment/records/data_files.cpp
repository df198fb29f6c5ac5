#include "enrolment/records/data_files.h"

#include "enrolment/records/carne.h"
#include "enrolment/records/dados_de_impressao.h"
#include "enrolment/records/matricula.h"

namespace enrolment {

QList<platform::DataFileSchema> arquivosDaMatricula()
{
    // The staging files of the booklet and the statistics are this computer's own, outside the
    // shared folder, and are made when first printed.
    return {esquemaMatriculas(), esquemaDadosDeImpressao(), esquemaCarne()};
}

} // namespace enrolment
