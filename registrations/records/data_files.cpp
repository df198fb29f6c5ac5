/*
 * Collects four data file schemas, built by the student, staff and class record modules, into one
 * list in a fixed order.
 */
#include "registrations/records/data_files.h"

#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"

namespace registrations {

QList<platform::DataFileSchema> arquivosDosCadastros()
{
    return {esquemaAlunos(), esquemaOpcoes(), esquemaInstrutores(), esquemaHorarios()};
}

} // namespace registrations
