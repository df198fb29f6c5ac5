/*
 * Lists the agenda's data file schemas: the contacts file, then the actions file.
 */
#include "agenda/records/data_files.h"

#include "agenda/records/contato.h"

namespace agenda {

QList<platform::DataFileSchema> arquivosDaAgenda()
{
    return {esquemaAgenda(), esquemaProvidencias()};
}

} // namespace agenda
