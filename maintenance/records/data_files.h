#pragma once

#include "platform/data_files.h"

namespace maintenance {

// The data files of the maintenance utilities.
QList<platform::DataFileSchema> arquivosDaManutencao();

} // namespace maintenance
