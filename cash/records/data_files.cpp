#include "cash/records/data_files.h"

#include "cash/records/recibo.h"

namespace cash {

QList<platform::DataFileSchema> arquivosDoCaixa()
{
    // The cash book's own entries live in Caixa.Mdb, listed with the accounts that post them. The
    // staging file of its reports, Rela2.Mdb, is this computer's own and made at the first print
    // (caixa_relatorio.h), so the program folder holds none of it.
    return {esquemaRecibos()};
}

} // namespace cash
