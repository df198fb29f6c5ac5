#pragma once

// The connections each thread keeps open and idle between operations (see Database in
// platform/database.h); internal to the data layer.

#include "platform/database_connection.h"

#include <memory>

class QFileInfo;

namespace platform::detail {

// This thread's idle connection to the file at `path`, the one kept last, taken out of the cache.
std::unique_ptr<Connection> takeIdleConnection(const QString &path);
// Keeps a clean connection an operation ended with for the next operation on its file.
void keepIdleConnection(std::unique_ptr<Connection> connection);

// Whether an idle connection may serve the next operation on its file: the file at its path is
// still the one it opened (not renamed aside, deleted or replaced by another), it can still write
// it as a new connection could, and the file is still a data file in the rollback-journal mode
// (a file switched to WAL by an outside tool is opened anew, and brought back).
bool stillServes(const Connection &connection, const QFileInfo &file);

} // namespace platform::detail
