#pragma once

#include "platform/database.h"

#include <QSqlDriver>
#include <QStringList>
#include <QTest>

#include <functional>

#include <sqlite3.h>

// The plans SQLite chose for the statements a record call runs, one line per step of each plan
// ("SEARCH Cada USING INDEX Cada_D9 (D9=?)"). The statements are caught as the call prepares them
// on the connection, so a test reads the plans of the SQL the record really runs, not a copy.
inline QStringList queryPlans(platform::Database &db, const std::function<void()> &call)
{
    sqlite3 *handle = *static_cast<sqlite3 *const *>(db.connection().driver()->handle().data());
    QStringList statements;
    const auto catchStatement = [](unsigned, void *context, void *statement, void *) -> int {
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        if (sql)
            static_cast<QStringList *>(context)->append(QString::fromUtf8(sql));
        return 0;
    };
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, catchStatement, &statements);
    call();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);

    QStringList plans;
    for (const QString &sql : statements) {
        // A SELECT, or a write whose rows come from one (INSERT ... SELECT).
        const QString statement = sql.trimmed();
        const bool select = statement.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                            || (statement.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)
                                && statement.contains(QLatin1String(" SELECT "), Qt::CaseInsensitive));
        if (!select)
            continue;
        for (const platform::Row &step : db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
            plans << step.text(QStringLiteral("detail"));
    }
    return plans;
}

// Whether a plan reads a table whole: "SCAN T" (a scan of an index is "SCAN T USING ... INDEX", and
// "SCAN (subquery-1)" reads the rows a part of the statement already found).
inline bool scansWholeTable(const QStringList &plans)
{
    for (const QString &step : plans) {
        if (step.startsWith(QLatin1String("SCAN ")) && !step.contains(QLatin1String("INDEX"))
            && !step.startsWith(QLatin1String("SCAN (subquery-")))
            return true;
    }
    return false;
}

// Fails the calling test unless the plans caught read through `index` (alone, or with the rows it
// points to) and never a whole table.
inline void verifyReadsThroughIndex(const QStringList &plans, const QString &index)
{
    const QString shown = plans.join(QLatin1Char('\n'));
    QVERIFY2(!plans.isEmpty(), "no statement was caught");
    QVERIFY2(!scansWholeTable(plans), qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1String("USING INDEX ") + index)
                 || shown.contains(QLatin1String("USING COVERING INDEX ") + index),
             qPrintable(shown));
}
