#pragma once

#include "platform/data_files.h"

namespace account_reports {

// The data files of the account reports that lie in the shared program folder: none. Their one
// file, the staging Rela3.Mdb, is this computer's own; the staging run makes it, or brings it up
// to date, in this computer's folder when it first needs it (esquemaRela3).
QList<platform::DataFileSchema> arquivosDosRelatoriosDeContas();

} // namespace account_reports
