#include "platform/data_files.h"

#include "platform/computer_folder.h"
#include "platform/relative_vfs.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/text_matching.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

using Problem = DataFilesReport::Problem;

// The quick check reads every page, and while it runs another computer's save to that file waits.
// Measured on a 170 MB file of a million accounts: 0,3 s from the disk cache, 2 s from the disk,
// far more through a network share (the full integrity check took 3,5 s even from the cache). So
// it runs only at a start after a run that did not end cleanly, and there only up to this size; a
// larger file, or any file after a clean end, gets the checks that read only its header, and a
// broken page inside it is reported as damaged when a window reads it.
constexpr qint64 quickCheckLimit = 64 * 1024 * 1024;

// This computer's note that its last run ended cleanly; removed while a run lasts.
const QString cleanEndNote = QStringLiteral("fim-normal");

// SQLite's companions of a data file, which travel with it when it is set aside: a journal left
// beside a new file of the same name would be played back into it.
const QStringList companions = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

struct Finding {
    Problem problem = Problem::None;
    QString detail;
};

bool folderWritable()
{
    return QFileInfo(programFolder()).isWritable();
}

// Begins the detail of a finding that the folder, not the file, refused a write.
const QString folderRefused = QStringLiteral("program folder: ");

Finding findingOf(const DataStatus &status, const QString &path)
{
    switch (status.error) {
    case DataError::None:
        return {};
    case DataError::Damaged:
        return {Problem::Damaged, status.detail};
    case DataError::ReadOnly:
        return {Problem::ReadOnly, status.detail};
    case DataError::FolderReadOnly:
        return {Problem::ReadOnly, folderRefused + status.detail};
    case DataError::DiskFull:
        return {Problem::DiskFull, status.detail};
    case DataError::Locked:
        return {Problem::Locked, status.detail};
    case DataError::Missing:
        // The file is there: SQLite could not open it, or could not make its journal.
        if (QFileInfo::exists(path) && !QFileInfo(path).isReadable())
            return {Problem::Unreadable, status.detail};
        if (!folderWritable())
            return {Problem::ReadOnly, status.detail};
        return {Problem::Failed, status.detail};
    default:
        if (status.detail.startsWith(u"newer"))
            return {Problem::Newer, status.detail};
        return {Problem::Failed, status.detail};
    }
}

// The tables of a file and the columns of each, as SQLite names them (case ignored), in order.
using Shape = QMap<QString, QStringList>;

// Every table but SQLite's own (the AUTOINCREMENT counters, the statistics of ANALYZE).
const QString tablesOfFile = QStringLiteral(
    "SELECT name FROM sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name");
const QString columnsOfTable = QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");

QString shapeKey(const QString &name)
{
    return name.toLower();
}

// The first column of each row of a statement on a handle, letter case as stored.
std::optional<QStringList> textsOf(sqlite3 *handle, const QString &sql, const QString &parameter = {})
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    const auto finalizing = qScopeGuard([&] { sqlite3_finalize(statement); });
    const QByteArray bound = parameter.toUtf8();
    if (!parameter.isEmpty())
        sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
    QStringList found;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    if (step != SQLITE_DONE)
        return std::nullopt;
    return found;
}

// Each table's statement as the engine keeps it (ALTER TABLE rewrites it), table by table in
// order of name: two files whose texts are the same have the same tables and columns.
const QString tableTexts = QStringLiteral(
    "SELECT lower(name) || ': ' || sql FROM sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
    "ORDER BY lower(name)");

const QString tableStatementPattern = QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\s+TABLE\\b");

// A new database in memory that the file's own steps up to that version were run in: only the
// statements that make, change or drop a table when `tablesOnly` (an index or a seed row changes
// no table's shape). The steps are written from each record's column table, so this is the one
// place that says which tables and columns a file must have, and a later step that adds a column
// is counted from the version it came in.
bool runSteps(sqlite3 *memory, const DataFileSchema &schema, int version, bool tablesOnly)
{
    static const QRegularExpression tableStatement(tableStatementPattern, QRegularExpression::CaseInsensitiveOption);
    for (int step = 0; step < version; ++step) {
        for (const QString &statement : schema.steps.at(step)) {
            if (tablesOnly && !tableStatement.match(statement).hasMatch())
                continue;
            if (sqlite3_exec(memory, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
        }
    }
    return true;
}

sqlite3 *emptyMemory()
{
    sqlite3 *memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK
        || !registerTextFunctions(memory)) {
        sqlite3_close(memory);
        return nullptr;
    }
    return memory;
}

sqlite3 *replayedSteps(const DataFileSchema &schema, int version, bool tablesOnly)
{
    sqlite3 *memory = emptyMemory();
    if (memory && !runSteps(memory, schema, version, tablesOnly)) {
        sqlite3_close(memory);
        return nullptr;
    }
    return memory;
}

// The table texts of each file's steps, kept in this computer's folder from one start to the next:
// replaying every file's steps cost a start after a clean end more than the rest of its look at the
// files. A text is kept under a digest of all that made it: the steps up to the version, the engine
// that ran them (another SQLite may write an altered table's statement otherwise) and the way they
// are replayed and read. A program whose steps changed, or another engine, finds nothing kept and
// replays. The file ends with the digest of the rest, so a file cut short or edited by hand is not
// read at all: it is a check of damage, not a seal, as whoever writes this computer's folder can
// write the data files as well.
const QString keptTablesName = QStringLiteral("tabelas-esperadas");
// Raised whenever the replay or the kept file's layout changes in a way the digest does not see.
constexpr quint32 keptTablesFormat = 1;
constexpr QCryptographicHash::Algorithm stepsDigest = QCryptographicHash::Blake2b_256;

using KeptTables = QMap<QByteArray, QStringList>;

QByteArray stepsKey(const DataFileSchema &schema, int version)
{
    QCryptographicHash digest(stepsDigest);
    const auto add = [&](const QByteArray &bytes) {
        digest.addData(bytes);
        digest.addData(QByteArrayView("\0", 1));
    };
    add(QByteArray::number(keptTablesFormat));
    add(QByteArray(sqlite3_sourceid()));
    add(tableStatementPattern.toUtf8());
    add(tableTexts.toUtf8());
    for (int step = 0; step < version; ++step) {
        for (const QString &statement : schema.steps.at(step))
            add(statement.toUtf8());
        digest.addData(QByteArrayView("\1", 1));
    }
    return digest.result();
}

KeptTables readKeptTables(const QString &path)
{
    const std::optional<QByteArray> body = readKeptFile(path);
    if (!body)
        return {};
    QDataStream in(*body);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 format = 0;
    KeptTables kept;
    in >> format >> kept;
    if (in.status() != QDataStream::Ok || !in.atEnd() || format != keptTablesFormat)
        return {};
    return kept;
}

void writeKeptTables(const QString &path, const KeptTables &kept)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << keptTablesFormat << kept;
    }
    writeKeptFile(path, body);
}

// The table texts a start compares the files with: those kept from an earlier start, or replayed in
// one database in memory for every file, each file's made inside a transaction rolled back once
// they are read, so the next file's steps run on an empty database again (opening a database for
// each file cost as much as replaying its steps).
class Replays {
public:
    Replays() = default;
    Replays(const Replays &) = delete;
    Replays &operator=(const Replays &) = delete;
    ~Replays() { sqlite3_close(m_memory); }

    // The table texts the file's own steps up to that version make.
    std::optional<QStringList> tableTextsOf(const DataFileSchema &schema, int version)
    {
        if (!m_read) {
            m_kept = readKeptTables(computerFile(keptTablesName));
            m_read = true;
        }
        const QByteArray key = stepsKey(schema, version);
        if (const auto kept = m_kept.constFind(key); kept != m_kept.cend()) {
            m_used.insert(key, *kept);
            return *kept;
        }
        std::optional<QStringList> texts = replayed(schema, version);
        if (texts) {
            m_used.insert(key, *texts);
            m_replayed = true;
        }
        return texts;
    }

    // Keeps the texts this start used, when it had to replay any: texts of steps no longer the
    // program's are let go.
    void keep() const
    {
        if (m_replayed)
            if (const QString path = computerFile(keptTablesName); !path.isEmpty())
                writeKeptTables(path, m_used);
    }

private:
    std::optional<QStringList> replayed(const DataFileSchema &schema, int version)
    {
        if (!m_memory && !(m_memory = emptyMemory()))
            return std::nullopt;
        if (sqlite3_exec(m_memory, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            return std::nullopt;
        std::optional<QStringList> texts;
        if (runSteps(m_memory, schema, version, true))
            texts = textsOf(m_memory, tableTexts);
        // A database the rollback did not empty is not used again.
        if (sqlite3_exec(m_memory, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(m_memory);
            m_memory = nullptr;
        }
        return texts;
    }

    sqlite3 *m_memory = nullptr;
    bool m_read = false;
    KeptTables m_kept;
    KeptTables m_used;
    bool m_replayed = false;
};

// The shape the file's own steps give it at that version, made in memory.
std::optional<Shape> expectedShape(const DataFileSchema &schema, int version)
{
    sqlite3 *memory = replayedSteps(schema, version, false);
    const auto closing = qScopeGuard([&] { sqlite3_close(memory); });
    if (!memory)
        return std::nullopt;
    const std::optional<QStringList> tables = textsOf(memory, tablesOfFile);
    if (!tables)
        return std::nullopt;
    Shape shape;
    for (const QString &table : *tables) {
        const std::optional<QStringList> columns = textsOf(memory, columnsOfTable, table);
        if (!columns)
            return std::nullopt;
        QStringList keys;
        for (const QString &column : *columns)
            keys << shapeKey(column);
        shape.insert(shapeKey(table), keys);
    }
    return shape;
}

struct Header {
    qint64 pages = 0;
    qint64 pageSize = 0;
    qint64 version = 0;
};

// The number a PRAGMA answers, when it answers exactly one.
std::optional<qint64> pragmaNumber(sqlite3 *handle, const char *pragma)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, pragma, -1, &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    const auto finalizing = qScopeGuard([&] { sqlite3_finalize(statement); });
    if (sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_INTEGER)
        return std::nullopt;
    const qint64 number = sqlite3_column_int64(statement, 0);
    if (sqlite3_step(statement) != SQLITE_DONE)
        return std::nullopt;
    return number;
}

// The three numbers of the file's header the quick inspection compares. Three statements, not
// one: read as table-valued functions in one statement, each PRAGMA declares a virtual table on the
// connection first, which cost a start more than the two statements it spared.
std::optional<Header> headerOf(sqlite3 *handle)
{
    const std::optional<qint64> pages = pragmaNumber(handle, "PRAGMA page_count");
    const std::optional<qint64> pageSize = pragmaNumber(handle, "PRAGMA page_size");
    const std::optional<qint64> version = pragmaNumber(handle, "PRAGMA user_version");
    if (!pages || !pageSize || !version)
        return std::nullopt;
    return Header{*pages, *pageSize, *version};
}

// The common case at a start after a clean end, read by the engine alone on a read-only
// connection: the header's size against the file's, the version, and each table's statement
// against the one the file's own steps make, without opening the connection a save uses (QtSql's,
// with its pragmas: the windows open theirs when they first need the file). Answers the file's
// version when it is sound, not newer, shaped as its name says and writable, with no journal beside
// it; anything else, or a failure, is left to the full inspection, which reads the file as before
// and tells what is wrong, and which rolls back a save cut short.
std::optional<int> quickInspection(const DataFileSchema &schema, Replays &replays)
{
    const QString path = programFile(schema.fileName);
    const QFileInfo file(path);
    if (file.size() == 0 || !file.isWritable())
        return std::nullopt;
    for (const QString &suffix : companions) {
        if (QFileInfo::exists(path + suffix))
            return std::nullopt;
    }
    sqlite3 *handle = nullptr;
    const auto closing = qScopeGuard([&] { sqlite3_close(handle); });
    if (sqlite3_open_v2(relativeVfsUri(path).toUtf8().constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr)
            != SQLITE_OK
        || !registerTextFunctions(handle))
        return std::nullopt;
    // No wait: a file another computer is saving in right now is left to the full inspection,
    // which waits as every operation does.
    sqlite3_busy_timeout(handle, 0);
    const std::optional<Header> header = headerOf(handle);
    if (!header || header->pages * header->pageSize > file.size() || header->version > schema.version()
        || header->version < 0)
        return std::nullopt;
    const std::optional<QStringList> found = textsOf(handle, tableTexts);
    if (!found || replays.tableTextsOf(schema, int(header->version)) != found)
        return std::nullopt;
    return int(header->version);
}

// Reads only the schema, never a row: as quick for a file of a million accounts as for an empty one.
Shape shapeOf(Database &db)
{
    Shape shape;
    for (const QString &table : db.texts(tablesOfFile)) {
        QStringList columns;
        for (const QString &column : db.texts(columnsOfTable, {table}))
            columns << shapeKey(column);
        shape.insert(shapeKey(table), columns);
    }
    return shape;
}

// What differs, for diagnosis: the first table missing, unexpected, or with other columns.
QString shapeDifference(const Shape &expected, const Shape &found)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!found.contains(it.key()))
            return QStringLiteral("table %1 missing").arg(it.key());
        if (found.value(it.key()) != it.value())
            return QStringLiteral("table %1 has columns %2, not %3")
                .arg(it.key(), found.value(it.key()).join(u','), it.value().join(u','));
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!expected.contains(it.key()))
            return QStringLiteral("table %1 not expected").arg(it.key());
    }
    return {};
}

bool openedReadOnly(const Database &db)
{
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    return sqlite3_db_readonly(*static_cast<sqlite3 *const *>(handle.data()), "main") == 1;
}

// Reads an existing file without writing to it.
Finding inspect(const DataFileSchema &schema, StartCheck check)
{
    const QString path = programFile(schema.fileName);
    if (QFileInfo(path).size() == 0)
        return {Problem::Damaged, QStringLiteral("empty file")};

    Database db(schema.fileName);
    if (!db.ok())
        return findingOf(db.status(), path);
    // The first statement also undoes a save that was interrupted, so the sizes compared below are
    // those of the file as last committed.
    const qint64 pages = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    const qint64 pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const int stored = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (!db.ok())
        return findingOf(db.status(), path);
    const qint64 size = QFileInfo(path).size();
    if (pages * pageSize > size)
        return {Problem::Damaged, QStringLiteral("%1 bytes of the %2 its header counts").arg(size).arg(pages * pageSize)};
    if (check == StartCheck::EveryPage && size <= quickCheckLimit) {
        const QStringList verdict = db.texts(QStringLiteral("PRAGMA quick_check"));
        if (!db.ok())
            return findingOf(db.status(), path);
        if (verdict != QStringList{QStringLiteral("ok")})
            return {Problem::Damaged, verdict.join(u'\n')};
    }
    if (stored > schema.version())
        return {Problem::Newer, QStringLiteral("newer schema %1").arg(stored)};
    // A file of the right version may still be another one under this name (a copy put back in the
    // wrong place) or one changed by another tool: every save in it would fail.
    if (const std::optional<Shape> expected = expectedShape(schema, stored)) {
        const Shape found = shapeOf(db);
        if (!db.ok())
            return findingOf(db.status(), path);
        if (const QString difference = shapeDifference(*expected, found); !difference.isEmpty())
            return {Problem::WrongTables, difference};
    }
    if (openedReadOnly(db))
        return {Problem::ReadOnly, QStringLiteral("opened read-only")};
    return {};
}

// Nothing is written at a start to files that are up to date, so a folder that takes no journal, or
// a full disk, would first show at a save, after something was typed. A write begun and undone on
// one file tells it now: its journal is made and written, the file itself never is.
Finding tryWriting(const QString &fileName)
{
    Database db(fileName);
    if (!db.ok())
        return findingOf(db.status(), programFile(fileName));
    {
        Transaction tx(db);
        if (tx.ok()) {
            const int stored = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
            // PRAGMA takes no bound parameter; the number is the file's own.
            if (db.ok())
                db.exec(QStringLiteral("PRAGMA user_version = %1").arg(stored));
        }
    }
    // Another computer in the middle of a save: it can write there, and so can this one.
    if (db.status().error == DataError::Locked)
        return {};
    return findingOf(db.status(), programFile(fileName));
}

// Renames a damaged file, with its journal if any, to a name that says what it is and when it
// was found; an earlier one of the same minute is never overwritten. No value when it could not
// be renamed; the file is then as it was.
std::optional<QString> setAside(const QString &fileName, QString *why)
{
    const QFileInfo damaged(programFile(fileName));
    const QDir folder = damaged.dir();
    const QString base = QStringLiteral("%1.danificado-%2-%3")
                             .arg(damaged.fileName(), services().today().toString(QStringLiteral("yyyy-MM-dd")),
                                  services().now().toString(QStringLiteral("HHmm")));
    const auto taken = [&](const QString &name) {
        return std::any_of(companions.cbegin(), companions.cend(),
                           [&](const QString &suffix) { return QFileInfo::exists(folder.filePath(name + suffix)); })
            || QFileInfo::exists(folder.filePath(name));
    };
    QString name = base;
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1-%2").arg(base).arg(n);

    closeDataFiles();
    QFile file(damaged.filePath());
    if (!file.rename(folder.filePath(name))) {
        *why = file.errorString();
        return std::nullopt;
    }
    for (const QString &suffix : companions) {
        const QString companion = damaged.filePath() + suffix;
        if (QFileInfo::exists(companion))
            QFile::rename(companion, folder.filePath(name + suffix));
    }
    return name;
}

QString restoreAdvice(const QString &fileName)
{
    const QString backup = latestBackupHolding(fileName);
    if (backup.isEmpty())
        return QStringLiteral("Nenhuma pasta de backup com este arquivo foi encontrada na pasta do programa. Para "
                              "recuperar os dados, com o programa fechado, recoloque o arquivo %1 a partir de outra "
                              "cópia do backup (pendrive ou CD).")
            .arg(fileName);
    return QStringLiteral("Para recuperar os dados, com o programa fechado, copie o arquivo %1 da pasta \"%2\" (o "
                          "backup mais recente, dentro da pasta do programa) para a pasta do programa.")
        .arg(fileName, backup);
}

QString damagedText(const QString &fileName, const QString &keptAs)
{
    return QStringLiteral("O arquivo de dados %1 está danificado e não pode ser usado. Ele foi guardado, sem nenhuma "
                          "alteração, com o nome \"%2\".")
        .arg(fileName, keptAs);
}

// Every refusal ends alike; one that says how to restore the file is in paragraphs.
QString closingProgram(const QString &text)
{
    return text + (text.contains(u'\n') ? QStringLiteral("\n\n") : QStringLiteral(" "))
        + QStringLiteral("O programa será fechado.");
}

QString refusalText(Problem problem, const QString &fileName, const QString &detail = {})
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Missing:
        return closingProgram(QStringLiteral("O arquivo de dados %1 não foi encontrado na pasta do programa (%2). Ele "
                                             "não será criado de novo, para não perder os usuários e as permissões."
                                             "\n\n%3")
                                  .arg(fileName, programFolder(), restoreAdvice(fileName)));
    case Problem::Damaged:
        return closingProgram(QStringLiteral("O arquivo de dados %1 está danificado e não pode ser usado. Nada foi "
                                             "alterado nele.\n\n%2")
                                  .arg(fileName, restoreAdvice(fileName)));
    case Problem::ReadOnly:
        if (detail.startsWith(folderRefused) && programFileExists(fileName))
            return closingProgram(QStringLiteral("A pasta do programa (%1) está sem permissão de gravação para este "
                                                 "usuário do computador: nada poderia ser gravado nos arquivos de "
                                                 "dados. Peça a liberação da gravação na pasta e abra o programa "
                                                 "novamente.")
                                      .arg(QDir::toNativeSeparators(programFolder())));
        if (!folderWritable() || detail.startsWith(folderRefused))
            return closingProgram(QStringLiteral("A pasta do programa (%1) está sem permissão de gravação para este "
                                                 "usuário do computador, e o arquivo de dados %2 não pôde ser criado "
                                                 "ou atualizado nela. Peça a liberação da gravação na pasta e abra o "
                                                 "programa novamente.")
                                      .arg(programFolder(), fileName));
        return closingProgram(QStringLiteral("O arquivo de dados %1 está sem permissão de gravação para este usuário "
                                             "do computador: nada poderia ser gravado nele. Peça a liberação da "
                                             "gravação no arquivo, na pasta do programa (%2), e abra o programa "
                                             "novamente.")
                                  .arg(fileName, programFolder()));
    case Problem::Unreadable:
        return closingProgram(QStringLiteral("O arquivo de dados %1 está sem permissão de leitura para este usuário do "
                                             "computador. Peça a liberação do arquivo, na pasta do programa (%2), e "
                                             "abra o programa novamente.")
                                  .arg(fileName, programFolder()));
    case Problem::WrongTables:
        return closingProgram(QStringLiteral("O arquivo de dados %1 não tem as tabelas e os campos que o programa "
                                             "usa: ele pode ser a cópia de outro arquivo com este nome, ou ter sido "
                                             "alterado por outro programa. Nada foi alterado nele, e nada poderia "
                                             "ser gravado nele.\n\n%2")
                                  .arg(fileName, restoreAdvice(fileName)));
    case Problem::NotAFile:
        return closingProgram(QStringLiteral("Na pasta do programa (%1) há uma pasta chamada %2, no lugar do arquivo "
                                             "de dados de mesmo nome, e o arquivo não pode ser aberto nem criado. "
                                             "Nada foi alterado. Com o programa fechado, tire essa pasta da pasta do "
                                             "programa ou troque o nome dela (se o arquivo %2 estiver dentro dela, "
                                             "coloque-o de volta na pasta do programa) e abra o programa novamente.")
                                  .arg(QDir::toNativeSeparators(programFolder()), fileName));
    case Problem::DiskFull:
        return closingProgram(QStringLiteral("O disco da pasta do programa (%1) está cheio: nada poderia ser gravado "
                                             "no arquivo de dados %2. Libere espaço nesse disco e abra o programa "
                                             "novamente.")
                                  .arg(QDir::toNativeSeparators(programFolder()), fileName));
    case Problem::Locked:
        return closingProgram(QStringLiteral("O arquivo de dados %1 está em uso em outro computador e não pôde ser "
                                             "verificado. Abra o programa novamente em instantes.")
                                  .arg(fileName));
    case Problem::Newer:
        return closingProgram(QStringLiteral("O arquivo de dados %1 não pôde ser preparado: ele foi gravado por uma "
                                             "versão mais nova do programa.")
                                  .arg(fileName));
    case Problem::Failed:
        break;
    }
    return closingProgram(QStringLiteral("O arquivo de dados %1 não pôde ser preparado: %2")
                              .arg(fileName, failureMessage({DataError::Failed, detail})));
}

DataFilesReport &refuse(DataFilesReport &report, Problem problem, const QString &text)
{
    report.problem = problem;
    report.refusal = text;
    return report;
}

// Sets a damaged file aside; false (with the report saying why) when it could not be.
bool keepAside(DataFilesReport &report, const QString &fileName, QString *keptAs)
{
    QString why;
    const std::optional<QString> name = setAside(fileName, &why);
    if (name) {
        *keptAs = *name;
        report.keptAside.append(*name);
        return true;
    }
    const QString reason = folderWritable()
                               ? QStringLiteral("porque o sistema recusou a troca de nome (%1)").arg(why)
                               : QStringLiteral("porque a pasta do programa (%1) está sem permissão de gravação para "
                                                "este usuário do computador")
                                     .arg(programFolder());
    refuse(report, folderWritable() ? Problem::Damaged : Problem::ReadOnly,
           closingProgram(QStringLiteral("O arquivo de dados %1 está danificado e não pode ser usado, mas não pôde ser "
                                         "guardado com outro nome %2. Nada foi alterado.\n\n%3")
                              .arg(fileName, reason, restoreAdvice(fileName))));
    return false;
}

// Reads the file's stored version into `stored`: the outcome when it leaves nothing to run (up to
// date, or written by a newer program), none when the steps from it on must run.
std::optional<DataStatus> versionCheck(Database &db, const DataFileSchema &schema, int *stored)
{
    *stored = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (!db.ok())
        return db.status();
    if (*stored > schema.version())
        return DataStatus{DataError::Failed, QStringLiteral("newer schema %1").arg(*stored)};
    if (*stored == schema.version())
        return DataStatus{};
    return std::nullopt;
}

DataStatus bringUpToDate(Database &db, const DataFileSchema &schema)
{
    int stored = 0;
    // Read first without the write lock: a start finds its files up to date almost always.
    if (const std::optional<DataStatus> done = versionCheck(db, schema, &stored))
        return *done;
    Transaction tx(db);
    if (!tx.ok())
        return db.status();
    // Read again under the lock: another computer starting the same version at the same moment may
    // have brought the file up to date while this one waited for it.
    if (const std::optional<DataStatus> done = versionCheck(db, schema, &stored))
        return *done;
    for (int step = stored; step < schema.version(); ++step) {
        for (const QString &statement : schema.steps.at(step)) {
            if (!db.exec(statement))
                return db.status();
        }
    }
    // PRAGMA takes no bound parameter; the number is ours, never typed.
    if (!db.exec(QStringLiteral("PRAGMA user_version = %1").arg(schema.version())))
        return db.status();
    if (!tx.commit())
        return db.status();
    return {};
}

void removeWithCompanions(const QString &path)
{
    closeDataFiles();
    QFile::remove(path);
    for (const QString &suffix : companions)
        QFile::remove(path + suffix);
}

// A new file is built under a passing name and takes its own name only when complete, so that a
// start cut short never leaves an empty or half-made file that would later be taken as damaged.
// The passing name is this start's own: another computer may be making the same file at the
// same moment, so no passing file but ours is ever touched here. (A print's staging file, which
// lies in this computer's folder, has the leftovers of runs cut short cleared by stageAfresh.)
DataStatus createDataFile(const DataFileSchema &schema)
{
    const QString passing = QStringLiteral("%1.novo-%2")
                                .arg(schema.fileName)
                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString passingPath = QDir(programFolder()).filePath(passing);
    DataStatus status;
    {
        Database db(passing, Database::Open::CreateIfMissing);
        status = db.ok() ? bringUpToDate(db, schema) : db.status();
    }
    // The passing name's connection is not kept open under a name that is about to go.
    closeDataFiles();
    if (status.ok() && !QFile::rename(passingPath, QDir(programFolder()).filePath(schema.fileName))) {
        // Another computer made it in the meantime: theirs is the one kept.
        if (!programFileExists(schema.fileName))
            status = {DataError::Failed, QStringLiteral("%1 could not be renamed").arg(passing)};
    }
    removeWithCompanions(passingPath);
    return status;
}

} // namespace

DataStatus prepareDataFile(const DataFileSchema &schema)
{
    const QFileInfo existing(programFile(schema.fileName));
    if (!existing.exists())
        return createDataFile(schema);
    if (existing.size() == 0)
        return {DataError::Damaged, QStringLiteral("empty file")};
    Database db(schema.fileName);
    if (!db.ok())
        return db.status();
    return bringUpToDate(db, schema);
}

StartCheck beginRun()
{
    const QString note = computerFile(cleanEndNote);
    // A note that cannot be taken away could not tell a crash of this run from a clean end.
    if (note.isEmpty() || !QFileInfo::exists(note) || !QFile::remove(note))
        return StartCheck::EveryPage;
    return StartCheck::Header;
}

void endRunCleanly()
{
    const QString note = computerFile(cleanEndNote);
    if (note.isEmpty())
        return;
    QFile file(note);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

DataFilesReport prepareDataFiles(const QList<DataFileSchema> &schemas, StartCheck check)
{
    DataFilesReport report;
    QList<const DataFileSchema *> missing;
    QList<const DataFileSchema *> damaged;
    // Found sound and up to date by the quick inspection: nothing to make or bring up to date.
    QList<const DataFileSchema *> upToDate;
    Replays replays;
    // Whatever the start comes to: a start refused for one file still spares the next one the
    // replays of the files it looked at.
    const auto keepingReplays = qScopeGuard([&] { replays.keep(); });
    // Every file is looked at as it is on the disk now, through connections opened for the purpose:
    // one kept open from before would trust the pages it read then, should the file have been
    // rewritten by something other than the program (a copy put back from a backup).
    closeDataFiles();

    // Every existing file is looked at before anything is written, so that a start refused for one
    // file leaves all of them as they were.
    for (const DataFileSchema &schema : schemas) {
        // Neither opened nor made: SQLite would call it a file it cannot open, or one not found.
        if (QFileInfo(programFile(schema.fileName)).isDir())
            return refuse(report, Problem::NotAFile, refusalText(Problem::NotAFile, schema.fileName));
        if (!programFileExists(schema.fileName)) {
            missing.append(&schema);
            continue;
        }
        if (check == StartCheck::Header) {
            if (const std::optional<int> version = quickInspection(schema, replays)) {
                if (*version == schema.version())
                    upToDate.append(&schema);
                continue;
            }
        }
        const Finding finding = inspect(schema, check);
        if (finding.problem == Problem::Damaged)
            damaged.append(&schema);
        else if (finding.problem != Problem::None)
            return refuse(report, finding.problem, refusalText(finding.problem, schema.fileName, finding.detail));
    }
    report.newFolder = missing.size() == schemas.size();
    const auto sound = std::find_if(schemas.cbegin(), schemas.cend(), [&](const DataFileSchema &schema) {
        const auto same = [&](const DataFileSchema *other) { return other == &schema; };
        return std::none_of(missing.cbegin(), missing.cend(), same) && std::none_of(damaged.cbegin(), damaged.cend(), same);
    });
    if (sound != schemas.cend()) {
        const Finding finding = tryWriting(sound->fileName);
        if (finding.problem != Problem::None)
            return refuse(report, finding.problem, refusalText(finding.problem, sound->fileName, finding.detail));
    }

    const auto isGuarded = [](const DataFileSchema *schema) { return schema->guarded; };
    if (const auto guarded = std::find_if(damaged.cbegin(), damaged.cend(), isGuarded); guarded != damaged.cend()) {
        const QString &fileName = (*guarded)->fileName;
        QString keptAs;
        if (!keepAside(report, fileName, &keptAs))
            return report;
        return refuse(report, Problem::Damaged,
                      closingProgram(QStringLiteral("%1 Nenhum arquivo novo será criado no lugar dele, para não "
                                                    "perder os usuários e as permissões.\n\n%2")
                                         .arg(damagedText(fileName, keptAs), restoreAdvice(fileName))));
    }
    for (const DataFileSchema *schema : std::as_const(missing)) {
        if (schema->guarded && !report.newFolder)
            return refuse(report, Problem::Missing, refusalText(Problem::Missing, schema->fileName));
    }
    for (const DataFileSchema *schema : std::as_const(damaged)) {
        if (schema->guarded)
            continue;
        QString keptAs;
        if (!keepAside(report, schema->fileName, &keptAs))
            return report;
        const Answer answer = services().message(
            QStringLiteral("%1\n\n%2\n\nDeseja continuar com um arquivo %3 novo e vazio? Os dados que estavam nele não "
                           "aparecerão no programa.\nSim: continua com o arquivo vazio.\nNão: fecha o programa.")
                .arg(damagedText(schema->fileName, keptAs), restoreAdvice(schema->fileName), schema->fileName),
            {}, Icon::Warning, Buttons::YesNo);
        if (answer != Answer::Yes)
            return refuse(report, Problem::Damaged, {});
    }

    for (const DataFileSchema &schema : schemas) {
        if (upToDate.contains(&schema))
            continue;
        const bool existed = programFileExists(schema.fileName);
        const DataStatus status = prepareDataFile(schema);
        if (!status.ok()) {
            const Finding finding = findingOf(status, programFile(schema.fileName));
            return refuse(report, finding.problem, refusalText(finding.problem, schema.fileName, finding.detail));
        }
        const bool replaced = std::any_of(damaged.cbegin(), damaged.cend(),
                                          [&](const DataFileSchema *d) { return d->fileName == schema.fileName; });
        if (!existed && !replaced)
            report.created.append(schema.fileName);
    }
    return report;
}

void discardNewFolder(const DataFilesReport &report)
{
    if (!report.newFolder)
        return;
    for (const QString &fileName : report.created)
        removeWithCompanions(programFile(fileName));
}

} // namespace platform
