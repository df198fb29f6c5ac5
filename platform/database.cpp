#include "platform/database.h"

#include "platform/program_folder.h"
#include "platform/relative_vfs.h"
#include "platform/sqlite_handle.h"
#include "platform/text_matching.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

// An open connection to one data file, with the statements it has prepared, each reset after use.
struct Connection {
    QString name; // among Qt's connections
    QString path;
    QString folder; // the program folder it was opened under, which its journals' names depend on
    QSqlDatabase db;
    struct Statement {
        std::unique_ptr<QSqlQuery> query;
        quint64 lastUse = 0;
    };
    std::unordered_map<QString, Statement> statements;
    quint64 uses = 0;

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

} // namespace detail

namespace {

using detail::Connection;

int busyWaitMilliseconds = 1500;

std::atomic<CommitHook> commitHook{nullptr};
// Set by the engine's commit callback while a statement runs, so that the statement's end can tell
// the hook the commit was made.
thread_local bool commitUnderWay = false;

int beforeCommit(void *)
{
    commitUnderWay = true;
    if (const CommitHook hook = commitHook.load())
        hook(CommitMoment::Before);
    return 0; // the commit goes on
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

QString newConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vesdra-%1").arg(++counter);
}

// Statements kept prepared on one connection; the least used lately goes first beyond this.
constexpr std::size_t statementsKept = 48;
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

// Whether an idle connection may serve the next operation on its file: the file at its path is
// still the one it opened (not renamed aside, deleted or replaced by another), it can still write
// it as a new connection could, and the file is still a data file in the rollback-journal mode
// (a file switched to WAL by an outside tool is opened anew, and brought back).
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

} // namespace

DataError dataErrorOf(int extendedCode)
{
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DataError::Locked;
    case SQLITE_CONSTRAINT:
        if (extendedCode == SQLITE_CONSTRAINT_UNIQUE || extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY)
            return DataError::Duplicate;
        return DataError::Refused;
    case SQLITE_CANTOPEN:
        return DataError::Missing;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DataError::Damaged;
    case SQLITE_READONLY:
        // The engine's word for a journal that the folder refused to take.
        if (extendedCode == SQLITE_READONLY_DIRECTORY)
            return DataError::FolderReadOnly;
        return DataError::ReadOnly;
    case SQLITE_FULL:
        return DataError::DiskFull;
    default:
        return DataError::Failed;
    }
}

namespace {

QVariant storable(const QVariant &value)
{
    // Dates are kept as ISO text so that ranges and ordering are chronological.
    if (value.metaType().id() == QMetaType::QDate) {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
    }
    return value;
}

} // namespace

QString failureMessage(const DataStatus &status)
{
    switch (status.error) {
    case DataError::None:
        return {};
    case DataError::Missing:
        return QStringLiteral("O arquivo de dados não foi encontrado na pasta do programa.");
    case DataError::Locked:
        return QStringLiteral("O arquivo de dados está em uso em outro computador. Tente novamente em instantes.");
    case DataError::Duplicate:
        return QStringLiteral("Este código já foi gravado, talvez em outro computador. Nada foi gravado; repita a operação.");
    case DataError::Refused:
        return QStringLiteral("O arquivo de dados recusou um dos valores. Nada foi gravado.");
    case DataError::Damaged:
        return QStringLiteral("O arquivo de dados está danificado. Nada foi gravado. Feche o programa e recoloque o "
                              "arquivo a partir do backup mais recente (pasta \"Backup\" com a data, na pasta do "
                              "programa).");
    case DataError::ReadOnly:
        return QStringLiteral("O arquivo de dados está sem permissão de gravação neste computador. Nada foi gravado.");
    case DataError::FolderReadOnly:
        return QStringLiteral("A pasta do programa (%1) está sem permissão de gravação neste computador. Nada foi "
                              "gravado. Peça a liberação da gravação na pasta e repita a operação.")
            .arg(QDir::toNativeSeparators(programFolder()));
    case DataError::DiskFull:
        return QStringLiteral("O disco da pasta do programa (%1) está cheio. Nada foi gravado. Libere espaço nesse "
                              "disco e repita a operação.")
            .arg(QDir::toNativeSeparators(programFolder()));
    case DataError::DiskErrorAfterWrite:
        return QStringLiteral("Os dados foram gravados, mas o disco informou um erro ao concluir a gravação. "
                              "Verifique o disco antes de continuar; não repita a operação.");
    case DataError::Failed:
        break;
    }
    return QStringLiteral("Não foi possível ler ou gravar o arquivo de dados. Nada foi gravado.");
}

int Row::indexOf(const QString &field) const
{
    if (!m_names)
        return m_record.indexOf(field);
    // Record tables ask by the names the statement gave, so an exact match is tried first.
    const qsizetype exact = m_names->indexOf(field);
    if (exact >= 0)
        return int(exact);
    for (qsizetype i = 0; i < m_names->size(); ++i) {
        if (m_names->at(i).compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString Row::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

qint64 Row::number(const QString &field) const
{
    return value(field).toLongLong();
}

std::optional<Money> Row::money(const QString &field) const
{
    if (isNull(field))
        return std::nullopt;
    return Money::fromUnits(number(field));
}

QDate Row::date(const QString &field) const
{
    return QDate::fromString(text(field), Qt::ISODate);
}

QVariant Row::value(const QString &field) const
{
    return m_record.value(indexOf(field));
}

bool Row::isNull(const QString &field) const
{
    return m_record.isNull(indexOf(field));
}

void Database::setBusyWait(int milliseconds)
{
    busyWaitMilliseconds = milliseconds;
}

int Database::busyWait()
{
    return busyWaitMilliseconds;
}

Database::Database(const QString &fileName, Open mode)
    : m_fileName(fileName), m_path(programFile(fileName))
{
    const QFileInfo file(m_path);
    std::unique_ptr<Connection> idle = idleConnections().take(m_path);
    if (mode == Open::Existing && !file.exists()) {
        m_status = {DataError::Missing, m_path};
        return;
    }
    if (idle && stillServes(*idle, file)) {
        m_connection = std::move(idle);
        m_db = m_connection->db;
        // The wait may have been changed since the connection was opened.
        sqlite3_busy_timeout(handleOf(m_db), busyWaitMilliseconds);
        return;
    }
    idle.reset();
    open();
}

void Database::open()
{
    m_connection = std::make_unique<Connection>();
    m_connection->name = newConnectionName();
    m_connection->path = m_path;
    m_connection->folder = programFolder();
    m_connection->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection->name);
    m_db = m_connection->db;
    // Through the layer that names files relative to the program folder, so that a save over several
    // files interrupted by a crash is rolled back whole from whichever path the folder is reached.
    m_db.setDatabaseName(relativeVfsUri(m_path));
    m_db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyWaitMilliseconds));
    const auto giveUp = [this] {
        m_db = QSqlDatabase();
        m_connection.reset();
    };
    if (!m_db.open()) {
        fail(m_db.lastError());
        giveUp();
        return;
    }
    sqlite3 *handle = handleOf(m_db);
    if (!handle || !registerTextFunctions(handle)) {
        m_status = {DataError::Failed, QStringLiteral("text functions could not be registered")};
        giveUp();
        return;
    }
    sqlite3_commit_hook(handle, beforeCommit, nullptr);
    if (!useRollbackJournal(QStringLiteral("main"))) {
        giveUp();
        return;
    }
    removeLeftoverSuperJournals(QFileInfo(m_path).absolutePath());
}

bool Database::useRollbackJournal(const QString &schema)
{
    // A file an outside tool switched to WAL would take no part in a commit over several files, and
    // WAL is unsafe on a network share; switching back fails while another connection has it open.
    const QString mode = scalar(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema)).toString();
    if (!ok())
        return false;
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        m_status = {DataError::Failed, QStringLiteral("journal mode stays %1").arg(mode)};
        return false;
    }
    return true;
}

Database::~Database()
{
    if (!m_connection)
        return;
    m_db = QSqlDatabase();
    if (putAway())
        idleConnections().keep(std::move(m_connection));
    m_connection.reset();
}

bool Database::putAway()
{
    // A file found damaged, or a failure of the engine itself, is opened anew next time.
    if (m_status.error == DataError::Damaged || m_status.error == DataError::Failed
        || m_status.error == DataError::DiskFull || m_status.error == DataError::DiskErrorAfterWrite)
        return false;
    sqlite3 *handle = handleOf(m_connection->db);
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

void Database::fail(const QSqlError &error)
{
    int code = SQLITE_ERROR;
    if (sqlite3 *handle = m_db.isOpen() ? handleOf(m_db) : nullptr)
        code = sqlite3_extended_errcode(handle);
    else if (bool ok = false; (code = error.nativeErrorCode().toInt(&ok)), !ok)
        code = SQLITE_ERROR;
    m_status = {dataErrorOf(code), error.text()};
    // On a read-only disk the engine cannot tell a journal it may not make from a file it cannot
    // find; the file is open, so it was the journal.
    if ((code & 0xff) == SQLITE_CANTOPEN && m_db.isOpen() && !QFileInfo(QFileInfo(m_path).absolutePath()).isWritable())
        m_status.error = DataError::FolderReadOnly;
}

QSqlQuery *Database::run(const QString &sql, const QVariantList &params)
{
    m_rowsAffected = 0;
    if (!m_db.isOpen()) {
        if (m_status.ok())
            m_status = {DataError::Failed, QStringLiteral("not open")};
        return nullptr;
    }
    m_status = {};
    Connection &connection = *m_connection;
    auto kept = connection.statements.find(sql);
    // A kept statement remembers the values of its last run, and given fewer this time would run
    // with the rest of those: it is prepared anew, so that it runs as a new statement always did.
    if (kept != connection.statements.end() && kept->second.query->boundValues().size() != params.size()) {
        connection.statements.erase(kept);
        kept = connection.statements.end();
    }
    if (kept == connection.statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            fail(query->lastError());
            return nullptr;
        }
        if (connection.statements.size() >= statementsKept) {
            const auto oldest = std::min_element(connection.statements.begin(), connection.statements.end(),
                                                 [](const auto &a, const auto &b) {
                                                     return a.second.lastUse < b.second.lastUse;
                                                 });
            connection.statements.erase(oldest);
        }
        kept = connection.statements.emplace(sql, Connection::Statement{std::move(query)}).first;
    }
    kept->second.lastUse = ++connection.uses;
    QSqlQuery *query = kept->second.query.get();
    for (const QVariant &param : params)
        query->addBindValue(storable(param));
    commitUnderWay = false;
    forgetCommitMadeDespiteError();
    const bool done = query->exec();
    if (std::exchange(commitUnderWay, false) && done && sqlite3_get_autocommit(handleOf(m_db)))
        if (const CommitHook hook = commitHook.load())
            hook(CommitMoment::After);
    if (!done) {
        fail(query->lastError());
        if (commitMadeDespiteError())
            m_status.error = DataError::DiskErrorAfterWrite;
        // Prepared again next time: a failed statement may have been finalized by the driver.
        connection.statements.erase(kept);
        return nullptr;
    }
    return query;
}

namespace {

// Resets a kept statement when its reading ends, however it ends, so that it holds no lock.
struct Finished {
    QSqlQuery *query;
    ~Finished()
    {
        if (query)
            query->finish();
    }
};

} // namespace

namespace {

std::shared_ptr<const QStringList> namesOf(const QSqlRecord &record)
{
    auto names = std::make_shared<QStringList>();
    names->reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names->append(record.fieldName(i));
    return names;
}

} // namespace

Rows Database::select(const QString &sql, const QVariantList &params)
{
    Rows rows;
    QSqlQuery *query = run(sql, params);
    const Finished finished{query};
    if (!query)
        return rows;
    std::shared_ptr<const QStringList> names;
    while (query->next()) {
        const QSqlRecord record = query->record();
        if (!names)
            names = namesOf(record);
        rows.append(Row(record, names));
    }
    if (query->lastError().isValid())
        fail(query->lastError());
    return rows;
}

std::optional<Row> Database::first(const QString &sql, const QVariantList &params)
{
    QSqlQuery *query = run(sql, params);
    const Finished finished{query};
    if (!query)
        return std::nullopt;
    if (query->next()) {
        const QSqlRecord record = query->record();
        return Row(record, namesOf(record));
    }
    if (query->lastError().isValid())
        fail(query->lastError());
    return std::nullopt;
}

QStringList Database::texts(const QString &sql, const QVariantList &params)
{
    // Straight from the statement: a list of every student's name is read when a window opens,
    // and a record per row would cost more than the names themselves.
    QStringList out;
    QSqlQuery *query = run(sql, params);
    const Finished finished{query};
    if (!query)
        return out;
    while (query->next()) {
        const QVariant v = query->value(0);
        out.append(v.isNull() ? QString() : v.toString());
    }
    if (query->lastError().isValid())
        fail(query->lastError());
    return out;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    const std::optional<Row> row = first(sql, params);
    return row && row->record().count() > 0 ? row->record().value(0) : QVariant();
}

bool Database::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery *query = run(sql, params);
    const Finished finished{query};
    if (!query)
        return false;
    m_rowsAffected = query->numRowsAffected();
    m_lastInsertId = query->lastInsertId().toLongLong();
    return true;
}

sqlite3 *sqliteHandle(const Database &db)
{
    return db.isOpen() ? handleOf(db.connection()) : nullptr;
}

bool Database::attach(const QString &fileName)
{
    if (!m_db.isOpen())
        return false;
    const auto same = [&](const QString &name) { return name.compare(fileName, Qt::CaseInsensitive) == 0; };
    if (same(m_fileName) || std::any_of(m_attached.cbegin(), m_attached.cend(), same))
        return true;
    const QString path = programFile(fileName);
    if (!QFileInfo::exists(path)) {
        m_status = {DataError::Missing, path};
        return false;
    }
    const QString alias = QStringLiteral("f%1").arg(m_attached.size() + 1);
    if (!exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias), {relativeVfsUri(path)}))
        return false;
    if (!useRollbackJournal(alias)) {
        const DataStatus failure = m_status;
        exec(QStringLiteral("DETACH DATABASE %1").arg(alias));
        m_status = failure;
        return false;
    }
    m_attached.append(fileName);
    return true;
}

QString Database::table(const QString &fileName, const QString &table) const
{
    if (fileName.compare(m_fileName, Qt::CaseInsensitive) == 0)
        return table;
    for (qsizetype i = 0; i < m_attached.size(); ++i) {
        if (m_attached[i].compare(fileName, Qt::CaseInsensitive) == 0)
            return QStringLiteral("f%1.%2").arg(i + 1).arg(table);
    }
    return {};
}

QString Database::nextKey(const QString &table, const QString &column, int digits, int widest)
{
    // CAST reads leading digits as a number and anything else as 0, as the keys were always read;
    // a number too long for 64 bits comes out as the largest one, beyond every width allowed here.
    const qint64 largest = detail::power10(std::clamp(widest, 1, widestKey)) - 1;
    // Binary, whatever the column's collation, so that an index on the same expression serves it
    // (numbers compare alike in every collation) and the highest is read without a scan.
    const QString number = QStringLiteral("CAST(%1 AS INTEGER) COLLATE BINARY").arg(column);
    const QVariant highest = scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 BETWEEN 0 AND ?").arg(number, table), {largest});
    if (!ok())
        return {};
    qint64 next = highest.isNull() ? 1 : highest.toLongLong() + 1;
    if (next > largest) {
        const QVariant lowestFree = scalar(QStringLiteral("SELECT MIN(free) FROM (SELECT 1 AS free UNION ALL "
                                                          "SELECT %1 + 1 FROM %2 WHERE %1 BETWEEN 1 AND ?) "
                                                          "WHERE free NOT IN (SELECT %1 FROM %2 WHERE %1 BETWEEN 1 AND ?)")
                                               .arg(number, table),
                                           {largest - 1, largest});
        if (!ok())
            return {};
        if (lowestFree.isNull()) {
            m_status = {DataError::Refused, QStringLiteral("every key of %1 digits is taken").arg(widest)};
            return {};
        }
        next = lowestFree.toLongLong();
    }
    return QStringLiteral("%1").arg(next, digits, 10, QLatin1Char('0'));
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_active = m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    // COMMIT through a statement, so that a busy file is told apart from other failures.
    if (!m_db.exec(QStringLiteral("COMMIT"))) {
        // A commit that failed past its point of no return was made, and the engine has ended the
        // transaction itself: the write stands, with the status telling the disk's error.
        if (m_db.status().error == DataError::DiskErrorAfterWrite) {
            m_active = false;
            return true;
        }
        const DataStatus failure = m_db.status();
        rollback();
        m_db.m_status = failure;
        return false;
    }
    m_active = false;
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    const DataStatus keep = m_db.status();
    const int rowsAffected = m_db.m_rowsAffected;
    m_db.exec(QStringLiteral("ROLLBACK"));
    m_db.m_status = keep;
    m_db.m_rowsAffected = rowsAffected;
}

void setCommitHook(CommitHook hook)
{
    commitHook.store(hook);
}

void closeDataFiles()
{
    ++closingRound;
    idleConnections().closeAll();
}

} // namespace platform
