/*
 * Gathers the schemas of the contracts, their default clauses and the sellers into one list.
 */
#include "contracts/records/data_files.h"

#include "contracts/records/contrato.h"

namespace contracts {

QList<platform::DataFileSchema> arquivosDosContratos()
{
    return {esquemaContratos(), esquemaClausulas(), esquemaVendedores()};
}

} // namespace contracts
