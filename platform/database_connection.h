#pragma once

// What the parts of the data layer share (database.cpp, the idle-connection cache, the kept
// statements, the error mapping); callers include platform/database.h only.

#include "platform/database_kept_statements.h"

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace platform::detail {

// An open connection to one data file, with the statements it has prepared, each reset after use.
struct Connection {
    QString name; // among Qt's connections
    QString path;
    QString folder; // the program folder it was opened under, which its journals' names depend on
    QSqlDatabase db;
    KeptStatements statements;

    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection() { close(); }

    void forgetStatements() { statements.clear(); }

    void close()
    {
        forgetStatements();
        if (!db.isValid())
            return;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

// The engine's own handle of an open connection, or null.
sqlite3 *handleOf(const QSqlDatabase &db);

} // namespace platform::detail
