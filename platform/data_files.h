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
    // A guarded file is never made anew in a folder that already holds data files: recreating
    // the users file, for one, would make whoever starts next an administrator.
    bool guarded = false;

    int version() const { return int(steps.size()); }
};

struct DataFilesReport {
    bool newFolder = false;  // no data file existed: every file was made
    QStringList created;     // files made in this run
    QString refusal;         // when set, a message for the user and the program must stop
    bool ok() const { return refusal.isEmpty(); }
};

// Makes the missing files and brings older ones up to date, each in one transaction.
DataFilesReport prepareDataFiles(const QList<DataFileSchema> &schemas);

// Makes or upgrades one file (tests use this for the files they need).
DataStatus prepareDataFile(const DataFileSchema &schema);

} // namespace platform
