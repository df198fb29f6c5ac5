#include "accounts/records/data_files.h"

#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"

namespace accounts {

QList<platform::DataFileSchema> arquivosDeContas()
{
    return {esquemaContas(), esquemaCaixa()};
}

} // namespace accounts
