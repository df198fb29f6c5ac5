#include "platform/database_idle_connections.h"

#include "platform/database.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace platform {

namespace detail {

namespace {

// Idle connections kept by one thread, and to one file (two operations on one file may overlap).
constexpr std::size_t idleKept = 24;
constexpr int idleKeptPerFile = 2;

// Raised by closeDataFiles(): every thread closes its idle connections before its next operation.
std::atomic<quint64> closingRound{0};

// The connections of one thread left idle by finished operations, the most recent last. Qt's
// connections belong to the thread that made them, so each thread keeps its own.
class IdleConnections {
public:
    std::unique_ptr<Connection> take(const QString &path)
    {
        refresh();
        for (auto it = m_idle.end(); it != m_idle.begin();) {
            --it;
            if ((*it)->path == path) {
                std::unique_ptr<Connection> found = std::move(*it);
                m_idle.erase(it);
                return found;
            }
        }
        return nullptr;
    }

    void keep(std::unique_ptr<Connection> connection)
    {
        refresh();
        if (connection->folder != m_folder)
            return;
        int sameFile = 0;
        for (auto it = m_idle.end(); it != m_idle.begin();) {
            --it;
            if ((*it)->path == connection->path && ++sameFile >= idleKeptPerFile)
                it = m_idle.erase(it);
        }
        m_idle.push_back(std::move(connection));
        if (m_idle.size() > idleKept)
            m_idle.erase(m_idle.begin());
    }

    void closeAll() { m_idle.clear(); }

private:
    // A connection opened under another program folder would name its journals in the wrong
    // folder; one kept from before closeDataFiles() may hold a file that was since replaced.
    void refresh()
    {
        const quint64 round = closingRound.load();
        const QString folder = programFolder();
        if (round == m_round && folder == m_folder)
            return;
        m_idle.clear();
        m_round = round;
        m_folder = folder;
    }

    std::vector<std::unique_ptr<Connection>> m_idle;
    quint64 m_round = 0;
    QString m_folder;
};

IdleConnections &idleConnections()
{
    thread_local IdleConnections idle;
    return idle;
}

} // namespace

std::unique_ptr<Connection> takeIdleConnection(const QString &path)
{
    return idleConnections().take(path);
}

void keepIdleConnection(std::unique_ptr<Connection> connection)
{
    idleConnections().keep(std::move(connection));
}

bool stillServes(const Connection &connection, const QFileInfo &file)
{
    sqlite3 *handle = handleOf(connection.db);
    if (!handle)
        return false;
    int moved = 1;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved)
        return false;
    // A file opened read-only stays so while open: opened anew, it is writable if it has become so.
    if (sqlite3_db_readonly(handle, "main") != 0 || !file.isWritable())
        return false;
    sqlite3_file *opened = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &opened) != SQLITE_OK || !opened
        || !opened->pMethods)
        return false;
    // The header's first bytes, read without a lock: a write under way at that moment only costs
    // a new open.
    unsigned char header[20] = {};
    if (opened->pMethods->xRead(opened, header, int(sizeof header), 0) != SQLITE_OK)
        return false;
    const bool database = std::memcmp(header, "SQLite format 3", 16) == 0; // with its closing zero
    const bool rollbackJournal = header[18] == 1 && header[19] == 1;
    return database && rollbackJournal;
}

} // namespace detail

// Whether the connection this operation ends with is clean enough to be kept idle; it is detached
// from the files it attached on the way.
bool Database::putAway()
{
    // A file found damaged, or a failure of the engine itself, is opened anew next time.
    if (m_status.error == DataError::Damaged || m_status.error == DataError::Failed
        || m_status.error == DataError::DiskFull || m_status.error == DataError::DiskErrorAfterWrite)
        return false;
    sqlite3 *handle = detail::handleOf(m_connection->db);
    if (!handle || !sqlite3_get_autocommit(handle))
        return false; // a transaction left open is rolled back by the close, as it always was
    // Every statement of ours reset; a statement that is not ours belongs to a query someone still
    // holds, which the close ends as it always did.
    std::size_t statements = 0;
    for (sqlite3_stmt *statement = sqlite3_next_stmt(handle, nullptr); statement;
         statement = sqlite3_next_stmt(handle, statement)) {
        if (sqlite3_stmt_busy(statement))
            return false;
        ++statements;
    }
    if (statements != m_connection->statements.size())
        return false;
    if (!m_attached.isEmpty()) {
        m_connection->forgetStatements();
        for (qsizetype i = 1; i <= m_attached.size(); ++i) {
            const QByteArray detach = QByteArrayLiteral("DETACH DATABASE f") + QByteArray::number(i);
            if (sqlite3_exec(handle, detach.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
        m_attached.clear();
    }
    static const bool closedWithTheProgram = [] {
        // The main thread's idle connections close while the application still exists.
        if (QCoreApplication::instance())
            qAddPostRoutine(closeDataFiles);
        return true;
    }();
    Q_UNUSED(closedWithTheProgram);
    return true;
}

void closeDataFiles()
{
    ++detail::closingRound;
    detail::idleConnections().closeAll();
}

} // namespace platform
