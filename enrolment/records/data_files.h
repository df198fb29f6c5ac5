#pragma once

#include "platform/data_files.h"

namespace enrolment {

// The data files of enrolment, booklets and statistics.
QList<platform::DataFileSchema> arquivosDaMatricula();

} // namespace enrolment
