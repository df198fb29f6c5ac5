#pragma once

#include "platform/data_files.h"

namespace shell {

// The data files of the program itself: users and permissions, the school's data, the layout.
QList<platform::DataFileSchema> arquivosDoShell();

} // namespace shell
