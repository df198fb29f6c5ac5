#pragma once

#include "platform/outcome.h"

#include <QString>

#include <optional>

namespace shell {

// The school a report's heading names. The school its staged rows were kept under (`dasLinhas`:
// none when nothing was staged); a report without rows names the school as stored now, so one
// printed in the run that first saved or renamed it names it too. When that cannot be read the
// report still prints: the user is told, and the heading names the school as read at start.
QString escolaDoCabecalho(const platform::ReadResult<std::optional<QString>> &dasLinhas);

} // namespace shell
