#include "platform/database.h"

#include "platform/program_folder.h"
#include "platform/relative_vfs.h"
#include "platform/text_matching.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>

namespace platform {

namespace {

int busyWaitMilliseconds = 1500;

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

DataError classify(int extendedCode)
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
        return DataError::ReadOnly;
    default:
        return DataError::Failed;
    }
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
    case DataError::Failed:
        break;
    }
    return QStringLiteral("Não foi possível ler ou gravar o arquivo de dados. Nada foi gravado.");
}

QString Row::text(const QString &field) const
{
    const QVariant v = m_record.value(field);
    return v.isNull() ? QString() : v.toString();
}

qint64 Row::number(const QString &field) const
{
    return m_record.value(field).toLongLong();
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
    return m_record.value(field);
}

bool Row::isNull(const QString &field) const
{
    return m_record.isNull(field);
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
    : m_fileName(fileName), m_path(programFile(fileName)), m_connectionName(newConnectionName())
{
    if (mode == Open::Existing && !QFileInfo::exists(m_path)) {
        m_status = {DataError::Missing, m_path};
        return;
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // Through the layer that names files relative to the program folder, so that a save over several
    // files interrupted by a crash is rolled back whole from whichever path the folder is reached.
    m_db.setDatabaseName(relativeVfsUri(m_path));
    m_db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyWaitMilliseconds));
    if (!m_db.open()) {
        fail(m_db.lastError());
        return;
    }
    sqlite3 *handle = handleOf(m_db);
    if (!handle || !registerTextFunctions(handle)) {
        m_status = {DataError::Failed, QStringLiteral("text functions could not be registered")};
        m_db.close();
        return;
    }
    if (!useRollbackJournal(QStringLiteral("main"))) {
        m_db.close();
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
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

void Database::fail(const QSqlError &error)
{
    int code = SQLITE_ERROR;
    if (sqlite3 *handle = m_db.isOpen() ? handleOf(m_db) : nullptr)
        code = sqlite3_extended_errcode(handle);
    else if (bool ok = false; (code = error.nativeErrorCode().toInt(&ok)), !ok)
        code = SQLITE_ERROR;
    m_status = {classify(code), error.text()};
}

bool Database::run(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    m_rowsAffected = 0;
    if (!m_db.isOpen()) {
        if (m_status.ok())
            m_status = {DataError::Failed, QStringLiteral("not open")};
        return false;
    }
    m_status = {};
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        fail(query.lastError());
        return false;
    }
    for (const QVariant &param : params)
        query.addBindValue(storable(param));
    if (!query.exec()) {
        fail(query.lastError());
        return false;
    }
    return true;
}

Rows Database::select(const QString &sql, const QVariantList &params)
{
    Rows rows;
    QSqlQuery query(m_db);
    if (!run(query, sql, params))
        return rows;
    while (query.next())
        rows.append(Row(query.record()));
    if (query.lastError().isValid())
        fail(query.lastError());
    return rows;
}

std::optional<Row> Database::first(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(m_db);
    if (!run(query, sql, params))
        return std::nullopt;
    if (query.next())
        return Row(query.record());
    if (query.lastError().isValid())
        fail(query.lastError());
    return std::nullopt;
}

QStringList Database::texts(const QString &sql, const QVariantList &params)
{
    QStringList out;
    for (const Row &row : select(sql, params)) {
        const QVariant v = row.record().value(0);
        out.append(v.isNull() ? QString() : v.toString());
    }
    return out;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    const std::optional<Row> row = first(sql, params);
    return row && row->record().count() > 0 ? row->record().value(0) : QVariant();
}

bool Database::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(m_db);
    if (!run(query, sql, params))
        return false;
    m_rowsAffected = query.numRowsAffected();
    m_lastInsertId = query.lastInsertId().toLongLong();
    return true;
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
    QSqlQuery query(m_db.m_db);
    query.exec(QStringLiteral("ROLLBACK"));
    m_db.m_status = keep;
}

} // namespace platform
