#include "platform/data_file_copy.h"

#include "platform/relative_vfs.h"
#include "platform/text_matching.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cstring>
#include <functional>

namespace platform {

namespace {

// One connection of the engine's own, closed however the operation ends.
class Handle {
public:
    Handle() = default;
    ~Handle() { sqlite3_close(m_handle); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    // A file of the program folder, through the layer every data file is opened through, so that a
    // save left half-way by a crash elsewhere is rolled back before anything is read.
    bool openInProgramFolder(const QString &path)
    {
        const QByteArray uri = relativeVfsUri(path).toUtf8();
        return opened(sqlite3_open_v2(uri.constData(), &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr));
    }

    // A file of our own making, outside the data files' sharing.
    bool openPlain(const QString &path, bool create)
    {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        return opened(sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, flags, nullptr));
    }

    sqlite3 *get() const { return m_handle; }
    // The result of the last call made through this handle.
    int code() const { return m_code; }

    bool exec(const char *sql)
    {
        m_code = sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr);
        return m_code == SQLITE_OK;
    }

    // The rows of PRAGMA integrity_check: "ok" alone for a whole file. A check the engine cannot
    // even run (a page it cannot read) is itself the one problem found.
    QStringList integrityProblems()
    {
        QStringList found;
        sqlite3_stmt *statement = nullptr;
        m_code = sqlite3_prepare_v2(m_handle, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (m_code == SQLITE_OK) {
            while ((m_code = sqlite3_step(statement)) == SQLITE_ROW)
                found << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        if (m_code != SQLITE_DONE)
            return {QString::fromUtf8(sqlite3_errmsg(m_handle))};
        if (found == QStringList{QStringLiteral("ok")})
            return {};
        return found;
    }

    // The engine's own compaction into a new file: pages copied as they stand, indexes included.
    bool vacuumInto(const QString &path)
    {
        sqlite3_stmt *statement = nullptr;
        m_code = sqlite3_prepare_v2(m_handle, "VACUUM INTO ?", -1, &statement, nullptr);
        if (m_code == SQLITE_OK) {
            const QByteArray name = QFile::encodeName(path);
            sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            m_code = sqlite3_step(statement);
            if (m_code == SQLITE_DONE)
                m_code = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return m_code == SQLITE_OK;
    }

    // Each row of a statement, handed over while it is current; false when the engine stops short.
    bool eachRow(const QByteArray &sql, const std::function<bool(sqlite3_stmt *)> &row)
    {
        sqlite3_stmt *statement = nullptr;
        m_code = sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &statement, nullptr);
        if (m_code == SQLITE_OK) {
            while ((m_code = sqlite3_step(statement)) == SQLITE_ROW) {
                if (!row(statement)) {
                    m_code = SQLITE_ABORT;
                    break;
                }
            }
        }
        sqlite3_finalize(statement);
        if (m_code == SQLITE_DONE)
            m_code = SQLITE_OK;
        return m_code == SQLITE_OK;
    }

    // Runs a prepared statement of this connection once with the values of `from`'s current row,
    // from column `first` on.
    bool insertRow(sqlite3_stmt *insert, sqlite3_stmt *from, int first)
    {
        sqlite3_reset(insert);
        for (int c = first; c < sqlite3_column_count(from); ++c)
            sqlite3_bind_value(insert, c - first + 1, sqlite3_column_value(from, c));
        m_code = sqlite3_step(insert);
        if (m_code == SQLITE_DONE)
            m_code = SQLITE_OK;
        return m_code == SQLITE_OK;
    }

    DataStatus status() const
    {
        const int code = m_handle ? sqlite3_extended_errcode(m_handle) : m_code;
        const int used = (m_code & 0xff) == (code & 0xff) ? code : m_code;
        return {dataErrorOf(used), m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QString()};
    }

private:
    bool opened(int code)
    {
        m_code = code;
        if (code != SQLITE_OK)
            return false;
        sqlite3_extended_result_codes(m_handle, 1);
        sqlite3_busy_timeout(m_handle, Database::busyWait());
        return true;
    }

    sqlite3 *m_handle = nullptr;
    int m_code = SQLITE_OK;
};

// Every page of `from` into `into` in one step, under `from`'s read lock and `into`'s write lock,
// so the copy is one committed state. A lock held elsewhere is waited for as long as any
// operation waits.
DataStatus copyPages(Handle &from, Handle &into)
{
    sqlite3_backup *backup = sqlite3_backup_init(into.get(), "main", from.get(), "main");
    if (!backup)
        return into.status();
    const QDeadlineTimer deadline(Database::busyWait());
    int code;
    while ((code = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || code == SQLITE_LOCKED) {
        if (deadline.hasExpired())
            break;
        sqlite3_sleep(25);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (code == SQLITE_DONE && finished == SQLITE_OK)
        return {};
    const int failure = code == SQLITE_DONE ? finished : code;
    // The engine's words come from whichever side failed; the outcome from its code.
    QString detail = QString::fromUtf8(sqlite3_errstr(failure));
    if (sqlite3_errcode(from.get()) != SQLITE_OK)
        detail += QStringLiteral(" (%1)").arg(QString::fromUtf8(sqlite3_errmsg(from.get())));
    return {dataErrorOf(failure), detail};
}

QByteArray quoted(const QByteArray &name)
{
    QByteArray text = name;
    text.replace('"', "\"\"");
    return '"' + text + '"';
}

// A new file made from the rows of `from`: its tables created by their own statements and filled
// row by row (rowids kept), then its indexes, views and triggers made afresh from those rows, so
// that an index left broken is rebuilt rather than copied. Everything in one transaction of the new
// file. Answers the failure of whichever side stopped (`from`'s reads come first).
DataStatus rebuild(Handle &from, Handle &into)
{
    const auto failed = [&](Handle &side) {
        DataStatus status = side.status();
        into.exec("ROLLBACK");
        return status;
    };
    struct Entry {
        QByteArray type, name, sql;
    };
    QList<Entry> schema;
    // The engine's own tables are made by it; the program's LIKE takes other wildcards, so no LIKE.
    if (!from.eachRow("SELECT type, name, sql FROM sqlite_schema "
                      "WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid",
                      [&](sqlite3_stmt *row) {
                          schema.append({reinterpret_cast<const char *>(sqlite3_column_text(row, 0)),
                                         reinterpret_cast<const char *>(sqlite3_column_text(row, 1)),
                                         reinterpret_cast<const char *>(sqlite3_column_text(row, 2))});
                          return true;
                      }))
        return from.status();
    qint64 version = 0;
    if (!from.eachRow("PRAGMA user_version", [&](sqlite3_stmt *row) {
            version = sqlite3_column_int64(row, 0);
            return true;
        }))
        return from.status();

    if (!into.exec("BEGIN"))
        return into.status();
    for (const Entry &entry : std::as_const(schema)) {
        if (entry.type == "table" && !into.exec(entry.sql.constData()))
            return failed(into);
    }
    for (const Entry &entry : std::as_const(schema)) {
        if (entry.type != "table")
            continue;
        sqlite3_stmt *insert = nullptr;
        bool copied = from.eachRow("SELECT rowid, * FROM " + quoted(entry.name), [&](sqlite3_stmt *row) {
            if (!insert) {
                QByteArrayList columns{"rowid"};
                QByteArrayList marks{"?"};
                for (int c = 1; c < sqlite3_column_count(row); ++c) {
                    columns << quoted(sqlite3_column_name(row, c));
                    marks << "?";
                }
                const QByteArray sql = "INSERT INTO " + quoted(entry.name) + " (" + columns.join(", ") + ") VALUES ("
                                       + marks.join(", ") + ")";
                if (sqlite3_prepare_v2(into.get(), sql.constData(), -1, &insert, nullptr) != SQLITE_OK)
                    return false;
            }
            return into.insertRow(insert, row, 0);
        });
        sqlite3_finalize(insert);
        if (!copied)
            return failed(from.code() == SQLITE_ABORT ? into : from);
    }
    // The sequences as they were, also where the highest key was deleted since: the copied rows
    // alone would give the new file lower ones.
    const bool sequences = from.eachRow("SELECT name, seq FROM sqlite_sequence", [&](sqlite3_stmt *row) {
        bool done = true;
        for (const char *sql : {"DELETE FROM sqlite_sequence WHERE name = ?1",
                                "INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"}) {
            sqlite3_stmt *step = nullptr;
            sqlite3_prepare_v2(into.get(), sql, -1, &step, nullptr);
            done = done && step && into.insertRow(step, row, 0);
            sqlite3_finalize(step);
        }
        return done;
    });
    // A file without AUTOINCREMENT keys has no such table: that is no failure.
    if (!sequences && from.code() == SQLITE_ABORT)
        return failed(into);
    if (!sequences && (from.code() & 0xff) != SQLITE_ERROR)
        return failed(from);
    for (const Entry &entry : std::as_const(schema)) {
        if (entry.type != "table" && !into.exec(entry.sql.constData()))
            return failed(into);
    }
    const QByteArray setVersion = "PRAGMA user_version = " + QByteArray::number(version);
    if (!into.exec(setVersion.constData()) || !into.exec("COMMIT"))
        return failed(into);
    return {};
}

void removeWithJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

bool isDataFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(16);
    return header.size() == 16 && std::memcmp(header.constData(), "SQLite format 3", 16) == 0;
}

bool isEngineSideFile(const QString &name)
{
    static const QRegularExpression side(QStringLiteral("-(journal|wal|shm|mj[0-9A-Fa-f]{8,9})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return side.match(name).hasMatch();
}

DataStatus copyDataFile(const QString &source, const QString &destination)
{
    if (QFileInfo::exists(destination))
        return {DataError::Failed, destination + QStringLiteral(" exists")};
    // Both connections are closed before a failed copy is removed, so nothing writes it once gone.
    const DataStatus outcome = [&]() -> DataStatus {
        Handle from;
        if (!from.openInProgramFolder(source))
            return from.status();
        Handle into;
        if (!into.openPlain(destination, true))
            return into.status();
        return copyPages(from, into);
    }();
    if (!outcome.ok())
        removeWithJournal(destination);
    return outcome;
}

Compaction compactDataFile(const QString &path, const QString &temporary)
{
    Compaction result;
    // Our own idle connections would otherwise count as someone using the file.
    closeDataFiles();
    Handle file;
    if (!file.openInProgramFolder(path) || !registerTextFunctions(file.get())) {
        result.status = file.status();
        return result;
    }
    // The exclusive lock, kept by this connection until it closes: nobody reads or writes the file
    // from here to the end, so the copy written back is the file as it stands.
    if (!file.exec("PRAGMA locking_mode = EXCLUSIVE") || !file.exec("BEGIN EXCLUSIVE") || !file.exec("COMMIT")) {
        result.status = file.status();
        file.exec("ROLLBACK");
        return result;
    }

    // A file already there is left as it is: a caller removes its own runs' leftovers first.
    const bool madeHere = !QFileInfo::exists(temporary);
    if (!madeHere && QFileInfo(temporary).size() > 0) {
        result.status = {DataError::Failed, temporary + QStringLiteral(" exists")};
        return result;
    }
    const auto tidy = [&] {
        if (madeHere && QFileInfo::exists(temporary)) {
            removeWithJournal(temporary);
            result.temporaryLeft = QFileInfo::exists(temporary);
        }
    };
    // The copy is whole when the engine's full check finds nothing wrong in it.
    const auto checked = [&]() -> DataStatus {
        Handle copy;
        if (!copy.openPlain(temporary, false) || !registerTextFunctions(copy.get()))
            return copy.status();
        if (const QStringList problems = copy.integrityProblems(); !problems.isEmpty())
            return {DataError::Damaged, problems.join(u'\n')};
        return {};
    };
    // The engine's own compaction first, which copies the pages as they stand; when it fails, or
    // its copy is not whole (a broken index copied with the rest), the copy is built again from the
    // rows alone.
    result.status = file.vacuumInto(temporary) ? checked() : file.status();
    if (!result.status.ok()) {
        tidy();
        // The temporary file counts only once it has been checked whole, so it is written without
        // a journal or waits on the disk; the file itself is written back with both.
        {
            Handle copy;
            if (!copy.openPlain(temporary, true) || !registerTextFunctions(copy.get())
                || !copy.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -65536"))
                result.status = copy.status();
            else
                result.status = rebuild(file, copy);
        }
        if (result.status.ok())
            result.status = checked();
    }
    if (!result.status.ok()) {
        tidy();
        return result;
    }
    {
        Handle copy;
        if (!copy.openPlain(temporary, false))
            result.status = copy.status();
        else
            result.status = copyPages(copy, file);
        result.replaced = result.status.ok();
    }
    tidy();
    return result;
}

} // namespace platform
