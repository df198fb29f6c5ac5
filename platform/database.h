#pragma once

#include "platform/fixed_point.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QSqlQuery;

namespace platform {

// How a data operation ended. A file locked by another computer is an ordinary outcome that each
// window reports in its own words, so it is kept apart from the other failures.
enum class DataError {
    None,
    Missing,   // the data file is not in the program folder
    Locked,    // another computer holds the file; nothing was written
    Duplicate, // a key another row (perhaps another computer's) already has
    Refused,   // a value the file's rules refuse
    Damaged,   // the file is not a data file, or its content is broken
    ReadOnly,  // this user may not write the file (or the journal beside it)
    // The program folder takes no new file, so no save can make its journal there (a folder
    // without write permission for this user, or on a read-only disk); nothing was written.
    FolderReadOnly,
    DiskFull, // the disk of the program folder has no room for the save; nothing was written
    Failed,    // anything else the engine reports (disk full, ...)
    // The write was made whole, but the disk reported an error as the commit ended (the sync after
    // a commit over several files): done, and doing it again would write it twice.
    DiskErrorAfterWrite,
};

struct DataStatus {
    DataError error = DataError::None;
    QString detail; // the engine's own words, for diagnosis; never shown alone to a user
    bool ok() const { return error == DataError::None; }
    // The write was made, perhaps with a disk error reported afterwards that the user must hear of.
    bool written() const { return ok() || error == DataError::DiskErrorAfterWrite; }
};

// The outcome an engine's extended result code stands for (for code that calls SQLite itself).
DataError dataErrorOf(int extendedCode);

// A clear Portuguese text for a failure whose wording no window prescribes.
QString failureMessage(const DataStatus &status);

// The same for a read that failed, where nothing was to be written (a print's heading): what kept
// the file from being read, and what to do about it.
QString readFailureMessage(const DataStatus &status);

// The column type every text column is declared with: comparisons, grouping and ordering ignore
// letter case (accented capitals included) but not accents, and names sort the Portuguese way.
inline constexpr const char *textType = "TEXT COLLATE PT";

// One row read from a query; fields are found by name without regard to case.
class Row {
public:
    Row() = default;
    explicit Row(const QSqlRecord &record) : m_record(record) {}

    // The field as text; an empty (Null) field reads as the empty text.
    QString text(const QString &field) const;
    // The field as a whole number; Null or non-numeric reads as 0.
    qint64 number(const QString &field) const;
    // A field stored as whole centavos; no value when it is Null (an amount never typed).
    std::optional<Money> money(const QString &field) const;
    // A field stored as an ISO date; Null or malformed gives an invalid date.
    QDate date(const QString &field) const;
    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const;
    const QSqlRecord &record() const { return m_record; }

private:
    friend class Database;
    // The rows of one query share the list of their field names, so that finding a field compares
    // names, not the record's fields one by one.
    Row(const QSqlRecord &record, std::shared_ptr<const QStringList> names)
        : m_record(record), m_names(std::move(names))
    {
    }
    int indexOf(const QString &field) const;

    QSqlRecord m_record;
    std::shared_ptr<const QStringList> m_names;
};
using Rows = QList<Row>;

namespace detail {
struct Connection;
}

// One data file opened for one operation. Every statement takes its values as bound parameters
// ('?' placeholders); values are never joined into the SQL text.
//
// Opening a file costs far more than a look-up in it, so the connection an operation ends with is
// kept, open and idle, for the next operation on the same file in the same thread, with its
// statements prepared. An idle connection holds no lock and no transaction, so another computer
// may write the file meanwhile, and the next read sees what it wrote. One is kept only when it is
// clean: no transaction left open, no statement half read, nothing attached, the file not found
// damaged; and it is taken again only for the same file still in the same place, writable as
// before, and still in the rollback-journal mode.
class Database {
public:
    enum class Open { Existing, CreateIfMissing };
    // How long this operation waits for another computer to release the file, its opening
    // included, when not the program's own wait (busyWait()).
    struct Wait {
        int milliseconds;
    };

    explicit Database(const QString &fileName, Open mode = Open::Existing);
    Database(const QString &fileName, Wait wait);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    const QString &fileName() const { return m_fileName; }
    QString path() const { return m_path; }
    // The outcome of the open or of the last statement.
    const DataStatus &status() const { return m_status; }
    bool ok() const { return m_status.ok(); }

    // Every row of a query, read to the end so that no lock outlives the call.
    Rows select(const QString &sql, const QVariantList &params = {});
    // The first row of a query, if any; the status tells a failure from an empty result.
    std::optional<Row> first(const QString &sql, const QVariantList &params = {});
    // The first column of every row, as text (Null as the empty text).
    QStringList texts(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or an invalid value.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Every row of a query whose columns are whole numbers, handed to `row` as it is read (Null as
    // 0), straight from the engine: for a read of many thousand rows (a long list's ids), where a
    // record per row would cost more than the read itself. False on a failure, which status() tells.
    bool readNumbers(const QString &sql, const QVariantList &params,
                     const std::function<void(std::span<const qint64> columns)> &row);
    // An INSERT, UPDATE, DELETE or schema statement.
    bool exec(const QString &sql, const QVariantList &params = {});
    int rowsAffected() const { return m_rowsAffected; }
    qint64 lastInsertId() const { return m_lastInsertId; }

    // Another data file joined to this connection, so that one transaction covers both.
    bool attach(const QString &fileName);
    // The qualified name of a table, whether it lies in this file or in an attached one.
    QString table(const QString &fileName, const QString &table) const;

    // The next key of a table whose keys are digits of a fixed width: the highest stored key
    // read as a number, plus one, written with that many digits ("0001" for an empty table).
    // Numeric, so that after "9999" comes "10000" and then "10001".
    // A record's keys hold at most `widest` digits (18 at most, all a 64-bit number holds).
    // A stored key whose number needs more (typed by mistake before the boxes were limited) is
    // passed over, so it neither overflows nor steers the numbering; when the highest key that
    // fits is all nines, the lowest free number is given instead. Empty, with the outcome
    // Refused, when every number of that width is taken.
    static constexpr int widestKey = 18;
    QString nextKey(const QString &table, const QString &column, int digits, int widest = widestKey);

    // For the views bound to a file (read-only lists).
    QSqlDatabase connection() const { return m_db; }

    // How long a statement waits for another computer to release the file.
    static void setBusyWait(int milliseconds);
    static int busyWait();

private:
    void take(Open mode);
    void open();
    bool putAway();
    QSqlQuery *run(const QString &sql, const QVariantList &params);
    bool useRollbackJournal(const QString &schema);
    void fail(const class QSqlError &error);
    friend class Transaction;

    QString m_fileName;
    QString m_path;
    std::unique_ptr<detail::Connection> m_connection;
    QSqlDatabase m_db;
    DataStatus m_status;
    int m_rowsAffected = 0;
    qint64 m_lastInsertId = 0;
    QList<QString> m_attached; // file names, in alias order f1, f2, ...
    int m_wait;                // milliseconds
};

// Closes the data files kept open between operations in this thread, and has every other thread
// close its own before its next operation, so that each file is opened anew. Called before
// anything renames, replaces or deletes a data file (the start-up's checks, setting a damaged file
// aside, putting back a backup): a connection kept open would go on reading the file it opened.
// A file replaced or deleted without it is noticed at the next operation all the same; this makes
// it certain, and frees the files at once.
void closeDataFiles();

// Tests that stop the program at a commit install this. It is called just before the engine
// commits a write to the data files (a transaction's COMMIT, or a single statement's own), and just
// after that commit was made, in the thread that writes. The program never sets it.
enum class CommitMoment { Before, After };
using CommitHook = void (*)(CommitMoment moment);
void setCommitHook(CommitHook hook);

// A write that spans several rows or files: begins at once (taking the write lock, so a busy file
// is reported before anything is written), and rolls back unless committed.
//
// A Read transaction is a snapshot instead: several reads that see one state of the file. It takes
// no write lock, so another computer may begin a save meanwhile; it holds the file's shared lock
// from its first read until it ends, so keep it short.
class Transaction {
public:
    enum class Kind { Write, Read };

    explicit Transaction(Database &db, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool ok() const { return m_active; }
    // Whether the write was made. It may have been made with the disk reporting an error as the
    // commit ended: the database's status then says DiskErrorAfterWrite, and the caller treats the
    // write as done and hands that status on, so that the user is told and does not repeat it.
    bool commit();
    void rollback();

private:
    Database &m_db;
    bool m_active = false;
};

// One write step in a transaction of its own on `file`: the step's result, committed when the
// step says it went well (`done(result)`), or `failed(status)` when the transaction could not
// begin or commit. The records' single-file writes share it.
template <class Step, class Done, class Failed>
auto inOwnTransaction(const QString &file, Step step, Done done, Failed failed)
{
    Database db(file);
    Transaction tx(db);
    if (!tx.ok())
        return failed(db.status());
    auto result = step(db);
    if (done(result) && !tx.commit())
        return failed(db.status());
    return result;
}

} // namespace platform
