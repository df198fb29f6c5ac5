#pragma once

#include "platform/data_files.h"

namespace registrations {

// The data files of the registers: students, staff, courses and classes.
QList<platform::DataFileSchema> arquivosDosCadastros();
// Makes the registers' windows known to the window registry.
void registraJanelasDosCadastros();

} // namespace registrations
