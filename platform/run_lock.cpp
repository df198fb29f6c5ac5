/*
 * Keeps a lock for one run at a time as an SQLite file in the program folder, opened through the
 * relative VFS, whose table "made" records each name a run is about to create and an optional name
 * to restore it as. The constructor takes the lock by switching to exclusive locking mode and
 * writing once, so the write lock lasts until the destructor closes the handle. Any failure leaves
 * its error in m_status and makes held() false. note, isNoted, forget and clearLeftovers act only
 * while the lock is held. The free functions rename, remove or swap paths, calling
 * beforeStorageStep before touching the file system.
 */
#include "platform/run_lock.h"

#include "platform/program_folder.h"
#include "platform/relative_vfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace platform {

namespace {

QString inProgramFolder(const QString &fileName)
{
    return QDir(programFolder()).filePath(fileName);
}

// Set only through setPathExchangeUnavailable; while true, exchangePaths returns false without
// trying the swap.
std::atomic<bool> exchangeUnavailable{false};

bool exists(const QString &path)
{
    const QFileInfo info(path);
    // A dangling symlink counts as present: exists() follows the link and reports it missing.
    return info.exists() || info.isSymLink();
}

} // namespace

RunLock::RunLock(const QString &fileName)
{
    const QByteArray uri = relativeVfsUri(inProgramFolder(fileName)).toUtf8();
    const int code = sqlite3_open_v2(uri.constData(), &m_handle,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so its message is read from
        // there.
        m_status = {dataErrorOf(code), m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QString()};
        return;
    }
    sqlite3_extended_result_codes(m_handle, 1);
    // BEGIN EXCLUSIVE then waits this long for a run elsewhere before it fails with the busy code.
    sqlite3_busy_timeout(m_handle, Database::busyWait());
    // In exclusive locking mode the lock of the first write is kept until the connection closes.
    if (!exec("PRAGMA locking_mode = EXCLUSIVE") || !exec("BEGIN EXCLUSIVE")
        || !exec("CREATE TABLE IF NOT EXISTS made (name TEXT PRIMARY KEY, restore_as TEXT)") || !exec("COMMIT"))
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Closing the handle releases the exclusive lock; a handle that never opened is null here.
RunLock::~RunLock()
{
    sqlite3_close(m_handle);
}

bool RunLock::exec(const char *sql, const QStringList &values)
{
    sqlite3_stmt *statement = nullptr;
    int code = sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray text = values.at(i).toUtf8();
            sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        // Rows are stepped through and dropped; only the final code tells success.
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        }
    }
    sqlite3_finalize(statement);
    if (code == SQLITE_DONE || code == SQLITE_OK)
        return true;
    // Overwriting m_status makes any failed statement end held(), so every later call on this lock
    // returns false.
    m_status = {dataErrorOf(sqlite3_extended_errcode(m_handle)), QString::fromUtf8(sqlite3_errmsg(m_handle))};
    return false;
}

bool RunLock::clearLeftovers()
{
    if (!held())
        return false;
    // Names are gathered first and the statement finalized before forget() deletes rows from the
    // same table.
    QList<std::pair<QString, QString>> noted;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, "SELECT name, restore_as FROM made ORDER BY name", -1, &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            noted.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))),
                          QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)))});
    }
    sqlite3_finalize(statement);

    bool cleared = true;
    for (const auto &[name, restoreAs] : std::as_const(noted)) {
        const QString path = inProgramFolder(name);
        // A leftover goes back under its restore name only when that name is free; otherwise it is
        // removed next.
        if (exists(path) && !restoreAs.isEmpty() && !exists(inProgramFolder(restoreAs)))
            renamePath(path, inProgramFolder(restoreAs));
        if (exists(path))
            removePath(path);
        const QString journal = path + QStringLiteral("-journal");
        if (QFileInfo(journal).isFile())
            removePath(journal);
        // A name still present stays noted and only makes the result false; a failed forget()
        // stops the loop at once.
        if (exists(path) || exists(journal))
            cleared = false;
        else if (!forget(name))
            return false;
    }
    return cleared;
}

bool RunLock::note(const QString &fileName, const QString &restoreAs)
{
    return held()
           && exec("INSERT OR REPLACE INTO made (name, restore_as) VALUES (?1, ?2)", {fileName, restoreAs});
}

bool RunLock::isNoted(const QString &fileName)
{
    if (!held())
        return false;
    sqlite3_stmt *statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(m_handle, "SELECT 1 FROM made WHERE name = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        const QByteArray text = fileName.toUtf8();
        sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        found = sqlite3_step(statement) == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return found;
}

bool RunLock::forget(const QString &fileName)
{
    return held() && exec("DELETE FROM made WHERE name = ?1", {fileName});
}

bool exchangePaths(const QString &first, const QString &second)
{
#if defined(RENAME_EXCHANGE)
    if (exchangeUnavailable.load())
        return false;
    beforeStorageStep();
    const QByteArray from = QFile::encodeName(first);
    const QByteArray to = QFile::encodeName(second);
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0;
#else
    Q_UNUSED(first);
    Q_UNUSED(second);
    return false;
#endif
}

void setPathExchangeUnavailable(bool unavailable)
{
    exchangeUnavailable.store(unavailable);
}

bool renamePath(const QString &from, const QString &to)
{
    beforeStorageStep();
    return QDir().rename(from, to);
}

bool removePath(const QString &path)
{
    beforeStorageStep();
    const QFileInfo info(path);
    // A symlink to a folder is removed as a link, leaving its target alone.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace platform
