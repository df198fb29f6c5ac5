#pragma once

#include "platform/data_files.h"

namespace registrations {

// The data files of the registers: students, staff, courses and classes.
QList<platform::DataFileSchema> arquivosDosCadastros();

} // namespace registrations
