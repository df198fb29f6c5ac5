#pragma once

#include "platform/data_files.h"

namespace agenda {

// The data files of the contact agenda.
QList<platform::DataFileSchema> arquivosDaAgenda();

} // namespace agenda
