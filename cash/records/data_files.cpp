#include "cash/records/data_files.h"

#include "cash/records/recibo.h"

namespace cash {

QList<platform::DataFileSchema> arquivosDoCaixa()
{
    return {esquemaRecibos()};
}

} // namespace cash
