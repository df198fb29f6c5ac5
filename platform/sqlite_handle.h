#pragma once

struct sqlite3;

namespace platform {

class Database;

// The engine's own handle of a connection the platform opened, for code that holds the engine's
// C API against the program (the benchmark); null when the file is not open.
sqlite3 *sqliteHandle(const Database &db);

} // namespace platform
