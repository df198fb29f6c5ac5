#pragma once

#include "platform/data_files.h"

namespace contracts {

// The data files of the course contracts: the contracts, the default clauses and the sellers.
QList<platform::DataFileSchema> arquivosDosContratos();

} // namespace contracts
