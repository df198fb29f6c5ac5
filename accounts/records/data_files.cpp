/*
 * Gathers the schema of every data file the accounts keep: accounts, entry journal and the three
 * option lists.
 */
#include "accounts/records/data_files.h"

#include "accounts/records/conta.h"
#include "accounts/records/item_lista.h"

namespace accounts {

QList<platform::DataFileSchema> arquivosDeContas()
{
    return {esquemaContas(), esquemaDiario(), esquemaPlanoDeContas(), esquemaTiposDeOperacao(), esquemaHistoricos()};
}

} // namespace accounts
