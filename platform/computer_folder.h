#pragma once

#include <QString>

namespace platform {

// A folder of this computer's own, outside the shared program folder, for files no other computer
// may see: a staging table that two computers printing at the same moment would otherwise mix.
// One per installation (the program folder's path picks it), made when first asked for; empty
// when it cannot be made.
QString computerFolder();

// The path of a file there.
QString computerFile(const QString &name);

// Tests point it at a temporary folder, as they do the program folder.
void setComputerFolder(const QString &folder);

} // namespace platform
