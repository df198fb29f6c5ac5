#pragma once

#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

namespace testsupport {

// A print begins with a new staging file, so nothing put into the last print's file reaches it:
// this runs `sql` on the new file as soon as its tables are made, before the print writes its rows
// (a trigger that fails half-way, say), on a connection held until this object goes.
class OnTheNewStagingFile {
public:
    OnTheNewStagingFile(const QString &stagingFile, const QString &sql)
    {
        s_file = stagingFile;
        s_query = sql.toUtf8();
        platform::setCommitHook(&OnTheNewStagingFile::comeToTheNewFile);
    }
    ~OnTheNewStagingFile()
    {
        platform::setCommitHook(nullptr);
        sqlite3_close(s_reader);
        s_reader = nullptr;
    }
    OnTheNewStagingFile(const OnTheNewStagingFile &) = delete;
    OnTheNewStagingFile &operator=(const OnTheNewStagingFile &) = delete;

    // Whether the new file was reached: without it the print's failure proves nothing.
    bool came() const { return s_reader != nullptr; }

private:
    // The new file is built under a passing name and renamed: it is reached under that name once
    // its tables are there, and is the same file after the rename.
    static void comeToTheNewFile(platform::CommitMoment moment)
    {
        const QFileInfo staging(s_file);
        const QStringList passing =
            staging.dir().entryList({staging.fileName() + QStringLiteral(".novo-*")}, QDir::Files);
        if (moment != platform::CommitMoment::After || s_reader || passing.size() != 1)
            return;
        if (sqlite3_open(QFile::encodeName(staging.dir().filePath(passing.first())).constData(), &s_reader)
            != SQLITE_OK
            || sqlite3_exec(s_reader, s_query.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(s_reader);
            s_reader = nullptr;
        }
    }

    static inline QString s_file;
    static inline QByteArray s_query;
    static inline sqlite3 *s_reader = nullptr;
};

} // namespace testsupport
