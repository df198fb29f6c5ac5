#pragma once

#include "platform/data_files.h"

namespace accounts {

// The data files of accounts payable and receivable.
QList<platform::DataFileSchema> arquivosDeContas();

} // namespace accounts
