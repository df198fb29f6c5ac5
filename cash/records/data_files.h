#pragma once

#include "platform/data_files.h"

namespace cash {

// The data files of receipts and the cash book, in the program folder.
QList<platform::DataFileSchema> arquivosDoCaixa();

} // namespace cash
