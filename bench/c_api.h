#pragma once

// The same work done by the SQLite C API, the floor each record call is compared with: a
// statement prepared once on a connection kept open, and connections of the C API alone.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include <sqlite3.h>

namespace platform {
class Database;
}

namespace bench {

// A statement prepared once on an open connection, run again and again: the floor a record call
// is compared with. Each row's columns are read as texts, as a record's are.
class Prepared {
public:
    Prepared(sqlite3 *handle, const QString &sql);
    // On the program's own connection to a file (its handle, as the platform gives it).
    Prepared(const platform::Database &db, const QString &sql);
    ~Prepared();
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    // The rows, each as its columns' texts; nullopt when the statement fails.
    std::optional<QList<QStringList>> rows(const QList<QVariant> &params);

private:
    sqlite3_stmt *m_statement = nullptr;
};

// Runs one statement without rows (BEGIN, COMMIT) on a connection.
bool execute(sqlite3 *handle, const char *sql);

// A connection of the C API alone, without the program's text functions: SQLite's own LIKE.
class PlainConnection {
public:
    explicit PlainConnection(const QString &path);
    ~PlainConnection();
    PlainConnection(const PlainConnection &) = delete;
    PlainConnection &operator=(const PlainConnection &) = delete;
    sqlite3 *handle() const { return m_handle; }

private:
    sqlite3 *m_handle = nullptr;
};

// A connection of the C API alone that writes, with the program's text functions (its indexes
// need the collation), and other files attached as f1, f2…: the floor of a save.
class WritingConnection {
public:
    explicit WritingConnection(const QString &fileName, const QStringList &attached = {});
    ~WritingConnection();
    WritingConnection(const WritingConnection &) = delete;
    WritingConnection &operator=(const WritingConnection &) = delete;
    sqlite3 *handle() const { return m_handle; }
    bool run(const char *sql) { return execute(m_handle, sql); }

private:
    sqlite3 *m_handle = nullptr;
};

} // namespace bench
