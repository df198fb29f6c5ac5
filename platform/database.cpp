#include "platform/database.h"

// Opening a data file, running its statements, attaching others and transactions. The rest of the
// data layer lies beside this file: the idle connections kept between operations
// (database_idle_connections), the statements each connection keeps prepared
// (database_kept_statements), Row (database_row), the next key (database_keys) and what the
// engine's failures mean (database_errors).

#include "platform/database_connection.h"
#include "platform/database_idle_connections.h"
#include "platform/database_row.h"
#include "platform/program_folder.h"
#include "platform/relative_vfs.h"
#include "platform/sqlite_handle.h"
#include "platform/text_matching.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

} // namespace detail

namespace {

using detail::Connection;
using detail::handleOf;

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

QString newConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vesdra-%1").arg(++counter);
}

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

void Database::setBusyWait(int milliseconds)
{
    busyWaitMilliseconds = milliseconds;
}

int Database::busyWait()
{
    return busyWaitMilliseconds;
}

Database::Database(const QString &fileName, Open mode)
    : m_fileName(fileName), m_path(programFile(fileName)), m_wait(busyWaitMilliseconds)
{
    take(mode);
}

Database::Database(const QString &fileName, Wait wait)
    : m_fileName(fileName), m_path(programFile(fileName)), m_wait(std::max(0, wait.milliseconds))
{
    take(Open::Existing);
}

void Database::take(Open mode)
{
    const QFileInfo file(m_path);
    std::unique_ptr<Connection> idle = detail::takeIdleConnection(m_path);
    if (mode == Open::Existing && !file.exists()) {
        m_status = {DataError::Missing, m_path};
        return;
    }
    if (idle && detail::stillServes(*idle, file)) {
        m_connection = std::move(idle);
        m_db = m_connection->db;
        // The wait may have been changed since the connection was opened.
        sqlite3_busy_timeout(handleOf(m_db), m_wait);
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
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(m_wait));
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
        detail::keepIdleConnection(std::move(m_connection));
    m_connection.reset();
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
    QSqlError error;
    QSqlQuery *query = m_connection->statements.prepared(m_db, sql, params.size(), error);
    if (!query) {
        fail(error);
        return nullptr;
    }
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
        m_connection->statements.forget(sql);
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
            names = detail::namesOf(record);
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
        return Row(record, detail::namesOf(record));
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
    // A long list keeps no room its growth left: the windows hold every name as long as they are open.
    if (out.capacity() - out.size() > 4096)
        out.squeeze();
    return out;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    const std::optional<Row> row = first(sql, params);
    return row && row->record().count() > 0 ? row->record().value(0) : QVariant();
}

bool Database::readNumbers(const QString &sql, const QVariantList &params,
                           const std::function<void(std::span<const qint64>)> &row)
{
    QSqlQuery *query = run(sql, params);
    const Finished finished{query};
    if (!query)
        return false;
    // The first row as Qt reads it, which leaves the engine's statement on it; the rest straight
    // from the statement, which finish() then resets as it would have after Qt's own reading.
    if (!query->next()) {
        if (query->lastError().isValid())
            fail(query->lastError());
        return ok();
    }
    const int columns = query->record().count();
    std::vector<qint64> values(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        values[std::size_t(c)] = query->value(c).toLongLong();
    row(values);
    const QVariant handle = query->result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) {
        m_status = {DataError::Failed, QStringLiteral("no statement handle")};
        return false;
    }
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            values[std::size_t(c)] = sqlite3_column_int64(statement, c);
        row(values);
    }
    if (step != SQLITE_DONE) {
        sqlite3 *engine = handleOf(m_db);
        m_status = {dataErrorOf(sqlite3_extended_errcode(engine)), QString::fromUtf8(sqlite3_errmsg(engine))};
        return false;
    }
    return true;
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

Transaction::Transaction(Database &db, Kind kind) : m_db(db)
{
    m_active = m_db.exec(kind == Kind::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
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

} // namespace platform
