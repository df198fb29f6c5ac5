/*
 * Gives the account reports' shared data files, an empty list.
 */
#include "account_reports/records/data_files.h"

namespace account_reports {

QList<platform::DataFileSchema> arquivosDosRelatoriosDeContas()
{
    return {};
}

} // namespace account_reports
