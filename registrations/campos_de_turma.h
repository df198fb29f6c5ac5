#pragma once

#include "registrations/records/turma.h"

#include <QStringList>

namespace platform {
class BoundList;
} // namespace platform

namespace registrations {

// What the course register and the timetable search, two windows over the classes file, show
// alike.

// The shifts a class is given in, as both windows offer them.
QStringList turnos();

// The list shows the classes the query selects; a read that failed leaves it empty and is told as
// "Não foi possível <oQue>".
void listaTurmas(platform::BoundList *lista, const ConsultaDeTurmas &consulta, const QString &oQue);

} // namespace registrations
