#pragma once

#include "platform/data_files.h"

namespace cash {

// The data files of the receipts and the cash book.
QList<platform::DataFileSchema> arquivosDoCaixa();

} // namespace cash
