/*
 * Gives the course register and the timetable search the same shift list and the same way of
 * filling a class list from the classes file.
 */
#include "registrations/campos_de_turma.h"

#include "platform/widgets/bound_list.h"
#include "shell/common/data_messages.h"

namespace registrations {

QStringList turnos()
{
    return {QStringLiteral("MANHÃ"), QStringLiteral("TARDE"), QStringLiteral("NOITE"), QStringLiteral("LIVRE")};
}

void listaTurmas(platform::BoundList *lista, const ConsultaDeTurmas &consulta, const QString &oQue)
{
    // The list reads from the timetable file with the query's own SQL and parameters; only a
    // failed read produces a message.
    if (!lista->setSource(arquivoHorarios, consulta.sql, consulta.parametros))
        shell::avisaFalha(oQue, lista->status());
}

} // namespace registrations
