/*
 * Lists the maintenance utilities' data files: the password file only.
 */
#include "maintenance/records/data_files.h"

#include "maintenance/records/senhas.h"

namespace maintenance {

QList<platform::DataFileSchema> arquivosDaManutencao()
{
    return {esquemaSenhas()};
}

} // namespace maintenance
