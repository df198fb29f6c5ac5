#pragma once

#include <QString>

namespace platform {

// A save over several data files (ATTACH and one transaction) leaves, while it commits, a
// super-journal beside the main file and a journal beside each file, each naming the others by the
// names SQLite's file layer hands out. The default layer hands out absolute paths, and the computers
// of the office reach the program folder by different paths: after a crash in the middle of a
// commit, a computer that does not find the super-journal under the recorded path takes each
// file's journal as finished and keeps whatever that file had received — half a save.
// Our layer over the default one names the files of the program folder relative to it, and finds
// relative names in the program folder, so whichever computer opens the files next rolls the save
// back whole. The program folder must not change while a data file is open.

// The URI that opens, or attaches, this file through that layer (the connection needs URIs on).
QString relativeVfsUri(const QString &path);

// Deletes the super-journals in this folder that no journal still names. SQLite deletes one when it
// rolls back the last journal naming it, but a crash before the journals were written in full
// leaves it behind, and nothing else would ever remove it. A super-journal is checked while holding
// its main file's write lock, which a save still writing it holds too; with that file busy the
// check waits for another open.
void removeLeftoverSuperJournals(const QString &folder);

// A commit over several files is made the moment its super-journal is deleted; the folder is then
// synced, and an error the disk reports at that sync makes SQLite call the whole commit failed
// although every file holds the save. The layer notes, per thread, such a deletion that was made
// but reported an error; Database clears the note before each statement and reads it after one
// that failed.
void forgetCommitMadeDespiteError();
bool commitMadeDespiteError();

// Tests make the disk report an error at the sync that ends a commit over several files: the
// super-journal is deleted, and the folder's sync reported failed. The program never sets it.
void setFolderSyncAfterCommitFails(bool fails);

// Tests make the storage fail as the system reports it: a program folder that takes no new file
// (no journal, no new data file can be made in it), or a full disk (a write that would make a file
// longer fails). The program never sets it.
enum class StorageFault { None, FolderReadOnly, DiskFull };
void setStorageFault(StorageFault fault);

// Tests that interrupt a save install this; it is called before each sync and each deletion of a
// file the layer is asked for, and before each rename and removal the program makes in the program
// folder itself (beforeStorageStep). The program never sets it.
using StorageStepHook = void (*)();
void setStorageStepHook(StorageStepHook hook);
void beforeStorageStep();

} // namespace platform
