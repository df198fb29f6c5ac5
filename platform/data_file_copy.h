#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace platform {

// Copies and compactions of whole data files, made through the engine so that a file another
// window or computer is writing is never copied half-written.

// Whether the file begins as an SQLite data file does, whatever its name.
bool isDataFile(const QString &path);

// Whether a name is one of the files the engine keeps beside a data file while it writes it (its
// rollback journal, a multi-file commit's super-journal, a WAL and its index): they mean nothing
// apart from the moment they were written in, so they are never copied.
bool isEngineSideFile(const QString &name);

// A copy of the data file at `source` (in the program folder) as `destination`, which must not
// exist yet: a snapshot of the last committed state, taken page by page under the file's read lock
// (SQLite's backup API), so a save under way elsewhere is either wholly in the copy or not at all.
// A file held locked for writing by another computer is waited for as long as any operation
// waits (Database::busyWait()), and then reported as Locked. Nothing is left at `destination`
// when the copy fails.
DataStatus copyDataFile(const QString &source, const QString &destination);

// How a compaction ended.
struct Compaction {
    DataStatus status;           // Locked: the file is in use; Damaged: its content could not be read
                                 // whole; anything else: the temporary file could not be written
    bool replaced = false;       // the compacted copy took the file's place
    bool temporaryLeft = false;  // the temporary file could not be removed afterwards
};

// Compacts the data file at `path` (in the program folder) into `temporary`, which must not exist
// or be empty (a file lying there makes the compaction fail and is left as it is). The engine's own
// compaction is tried first; when it fails or its copy is not whole (a broken index copied with the
// rest), the copy is built again from the file's rows alone, its indexes made afresh, so a broken
// index is repaired while rows that cannot be read make the compaction fail. The copy replaces the
// file only when it passes the engine's full check and nobody else has the file open: the file is
// locked for everyone else from before the copy is made until the copy has been written back into
// it, page by page inside one transaction, so a failure or a crash at any point leaves the file
// exactly as it was. The temporary file is removed afterwards whenever this run made it.
Compaction compactDataFile(const QString &path, const QString &temporary);

} // namespace platform
