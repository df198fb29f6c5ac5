#pragma once

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// What a data file of the program folder is: its name, and the statements that bring it from
// each schema version to the next. The first step creates the tables, unique indexes on the keys
// and the seed rows; a later step may add columns, so stored data survives an upgrade.
struct DataFileSchema {
    QString fileName;
    QList<QStringList> steps;
    // A guarded file is never made anew in a folder that already holds data files, nor replaced
    // when damaged: recreating the users file, for one, would make whoever starts next an
    // administrator.
    bool guarded = false;

    int version() const { return int(steps.size()); }
};

struct DataFilesReport {
    // What stopped the start.
    enum class Problem {
        None,
        Missing,     // a guarded file is not in a folder that holds other data files
        Damaged,     // empty, not a data file, or failing its check
        WrongTables, // a sound data file whose tables or columns are not those of its name
        ReadOnly,    // the file, or the folder where a file had to be made or renamed, may not be written
        Unreadable,  // the file may not be read by this user
        NotAFile,    // a folder lies where the file should be
        DiskFull,    // the disk of the program folder has no room for a save
        Locked,      // another computer holds the file
        Newer,       // written by a newer version of the program
        Failed,      // anything else
    };

    bool newFolder = false;  // no data file existed before this start: every file was made
    QStringList created;     // files made where none was (a damaged file's replacement is not listed)
    QStringList keptAside;   // the names damaged files were renamed to
    Problem problem = Problem::None;
    QString refusal;         // the message for the user; empty when the user chose to stop
    bool ok() const { return problem == Problem::None; }
};

// How much of each data file a start reads to tell whether it is damaged.
enum class StartCheck {
    // Every page (up to a size), as after a run that may have been cut short in the middle of a save.
    EveryPage,
    // Only what does not grow with the school: the header, the size it counts against the file's
    // size, and the tables' shape. A broken page further in is reported as damaged by the first
    // read or save that reaches it, and nothing is saved then.
    Header,
};

// What the start of this run must check: every page unless this computer's last run in this
// program folder is known to have ended cleanly (a first run here is not). From this call on the
// run counts as not ended cleanly, so it is made before the run's first write, once the run knows
// it is this computer's only copy. Each computer sharing the folder keeps its own note, outside the
// folder: another computer's clean end says nothing of this one's run.
StartCheck beginRun();
// Notes that this run ended without a save cut short: its next start may check only the headers.
void endRunCleanly();

// Looks at every data file already in the program folder, then makes the missing ones and brings
// older ones up to date, each in one transaction. A damaged file is never rebuilt in place: it is
// renamed aside untouched; for a guarded file the start stops, for another one the user is asked
// whether to go on with a new empty file.
DataFilesReport prepareDataFiles(const QList<DataFileSchema> &schemas, StartCheck check = StartCheck::EveryPage);

// Removes the files a first start made in a new folder, so that a first start that ended before
// it was finished (no administrator given) leaves the folder new for the next one.
void discardNewFolder(const DataFilesReport &report);

// Makes or upgrades one file (tests use this for the files they need). An empty existing file is
// refused as damaged, never filled.
DataStatus prepareDataFile(const DataFileSchema &schema);

} // namespace platform
