#pragma once

#include "platform/data_files.h"

namespace enrolment {

// The data files of enrolment, booklets and statistics.
QList<platform::DataFileSchema> arquivosDaMatricula();
// Makes the enrolment windows known to the window registry.
void registraJanelasDaMatricula();

} // namespace enrolment
