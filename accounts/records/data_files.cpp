#include "accounts/records/data_files.h"

#include "accounts/records/conta.h"

namespace accounts {

QList<platform::DataFileSchema> arquivosDeContas()
{
    return {esquemaContas()};
}

} // namespace accounts
