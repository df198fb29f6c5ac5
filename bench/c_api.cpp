/*
 * Wraps SQLite's C API for the bench. Prepared compiles one statement when it is built, binds a
 * list of values on each rows call, steps to the end reading every column as text, and finalizes
 * the statement when destroyed. PlainConnection opens a file read-only with SQLite alone.
 * WritingConnection opens a file of the program folder read-write, with the program's text
 * functions and other files attached. Failures are printed to standard error, not thrown, and a
 * statement that failed to prepare answers every rows call with nullopt.
 */
#include "bench/c_api.h"

#include "platform/database.h"
#include "platform/sqlite_handle.h"
#include "platform/program_folder.h"
#include "platform/text_matching.h"

#include <QFile>

#include <cstdio>

namespace bench {

// A length of -1 has SQLite read the SQL up to its terminating NUL.
Prepared::Prepared(sqlite3 *handle, const QString &sql)
{
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &m_statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "vesdra_bench: %s\n", sqlite3_errmsg(handle));
        m_statement = nullptr;
    }
}

Prepared::Prepared(const platform::Database &db, const QString &sql) : Prepared(platform::sqliteHandle(db), sql) {}

// sqlite3_finalize takes a null statement as a no-op, so a failed prepare needs no special case.
Prepared::~Prepared()
{
    sqlite3_finalize(m_statement);
}

std::optional<QList<QStringList>> Prepared::rows(const QList<QVariant> &params)
{
    if (!m_statement)
        return std::nullopt;
    // sqlite3_reset does not clear bindings, so placeholders beyond params.size() keep the values
    // bound on an earlier call.
    sqlite3_reset(m_statement);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params.at(i);
        // Strings are bound as UTF-8, and SQLITE_TRANSIENT has SQLite copy them because text dies
        // with each iteration. Every other type is bound as its toLongLong value, and placeholders
        // count from 1.
        if (p.typeId() == QMetaType::QString) {
            const QByteArray text = p.toString().toUtf8();
            sqlite3_bind_text(m_statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(m_statement, i + 1, p.toLongLong());
        }
    }
    QList<QStringList> result;
    int step;
    while ((step = sqlite3_step(m_statement)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(m_statement); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c)));
        result << row;
    }
    sqlite3_reset(m_statement);
    // A busy or failing step ends the loop early, and the rows read so far are dropped.
    if (step != SQLITE_DONE)
        return std::nullopt;
    return result;
}

bool execute(sqlite3 *handle, const char *sql)
{
    return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PlainConnection::PlainConnection(const QString &path)
{
    // sqlite3_open_v2 usually returns a handle even on failure, which lets the error be read from
    // it and the destructor close it.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "vesdra_bench: %s\n", sqlite3_errmsg(m_handle));
}

PlainConnection::~PlainConnection()
{
    sqlite3_close(m_handle);
}

WritingConnection::WritingConnection(const QString &fileName, const QStringList &attached)
{
    const QByteArray path = QFile::encodeName(platform::programFile(fileName));
    if (sqlite3_open_v2(path.constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || !platform::registerTextFunctions(m_handle))
        std::fprintf(stderr, "vesdra_bench: %s\n", sqlite3_errmsg(m_handle));
    // A locked file is retried for up to 2000 milliseconds before a statement fails busy.
    sqlite3_busy_timeout(m_handle, 2000);
    for (qsizetype i = 0; i < attached.size(); ++i) {
        // Each file gets the alias f followed by its position from 1, so {"a", "b"} attach as f1
        // and f2.
        const QString attach = QStringLiteral("ATTACH DATABASE '%1' AS f%2")
                                   .arg(platform::programFile(attached.at(i)))
                                   .arg(i + 1);
        if (!run(attach.toUtf8().constData()))
            std::fprintf(stderr, "vesdra_bench: %s\n", sqlite3_errmsg(m_handle));
    }
}

WritingConnection::~WritingConnection()
{
    sqlite3_close(m_handle);
}

} // namespace bench
