#include "platform/row_pages.h"

#include <QHash>
#include <QSqlDriver>

#include <sqlite3.h>

#include <limits>

namespace platform {

namespace {

sqlite3 *handleOf(const Database &db)
{
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

DataStatus failureOf(sqlite3 *handle)
{
    return {dataErrorOf(sqlite3_extended_errcode(handle)), QString::fromUtf8(sqlite3_errmsg(handle))};
}

// One statement of the snapshot, prepared, bound as the data files store values, and finalised
// whatever happens, so that nothing of it outlives the read.
class Statement {
public:
    Statement(sqlite3 *handle, const QString &sql) : m_handle(handle)
    {
        const QByteArray text = sql.toUtf8();
        m_ok = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool bind(const QVariantList &values)
    {
        for (int i = 0; m_ok && i < values.size(); ++i) {
            const QVariant &value = values.at(i);
            const int at = i + 1;
            int done = SQLITE_OK;
            switch (value.metaType().id()) {
            case QMetaType::QDate: {
                // Dates are stored as ISO text, as every write of the data files gives them.
                const QDate date = value.toDate();
                done = date.isValid() ? bindText(at, date.toString(Qt::ISODate)) : sqlite3_bind_null(m_statement, at);
                break;
            }
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Long:
            case QMetaType::Bool:
                done = sqlite3_bind_int64(m_statement, at, value.toLongLong());
                break;
            case QMetaType::Double:
                done = sqlite3_bind_double(m_statement, at, value.toDouble());
                break;
            default: {
                // As the data files' own reads bind them: no value, or a null text, is Null.
                const QString text = value.toString();
                done = !value.isValid() || value.isNull() || text.isNull() ? sqlite3_bind_null(m_statement, at)
                                                                           : bindText(at, text);
            }
            }
            m_ok = done == SQLITE_OK;
        }
        return m_ok;
    }

    // SQLITE_ROW, SQLITE_DONE or the failure.
    int step() { return m_ok ? sqlite3_step(m_statement) : SQLITE_ERROR; }
    sqlite3_stmt *get() const { return m_statement; }
    bool ok() const { return m_ok; }

private:
    int bindText(int at, const QString &text)
    {
        return sqlite3_bind_text16(m_statement, at, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    bool m_ok = false;
};

QString condition(const RowQuery &query)
{
    return query.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + query.where;
}

// The values of a statement that reads these totals, then the condition: in the order of their '?'.
QVariantList valuesWithTotals(const RowQuery &query, const QList<int> &totals)
{
    QVariantList values;
    for (int i : totals)
        values << query.sumValues.value(i);
    return values + query.values;
}

} // namespace

std::shared_ptr<RowPages> RowPages::open(RowQuery query, Cells cells)
{
    std::shared_ptr<RowPages> pages(new RowPages(std::move(query), std::move(cells)));
    pages->take();
    return pages;
}

std::optional<qint64> RowPages::sum(int i) const
{
    return i >= 0 && i < m_sums.size() ? m_sums.at(i) : std::nullopt;
}

void RowPages::take()
{
    Database db(m_query.file);
    if (!db.ok()) {
        m_status = db.status();
        return;
    }
    sqlite3 *handle = handleOf(db);
    if (!handle) {
        m_status = {DataError::Failed, QStringLiteral("no engine handle")};
        return;
    }
    // The ids and the totals in one transaction, so that both come from the same state of the
    // file; it only reads, and ends before this returns.
    if (sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_status = failureOf(handle);
        return;
    }
    const auto fail = [&] {
        m_status = failureOf(handle);
        m_ids.clear();
        m_sums.clear();
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    const QString through = m_query.index.isEmpty() ? QString() : QStringLiteral(" INDEXED BY ") + m_query.index;
    const QString from = QStringLiteral(" FROM ") + m_query.table + through + condition(m_query);
    // A list of some rows reads them once, ids and totals together, for those rows lie scattered
    // over the file; a list of every row reads its ids from the order's index alone, and the
    // totals in one plain pass over the table.
    const bool together = !m_query.where.isEmpty() && !m_query.sums.isEmpty();
    {
        const QString order =
            m_query.order.isEmpty() ? QStringLiteral("rowid") : m_query.order + QStringLiteral(", rowid");
        const QString columns =
            together ? QStringLiteral("rowid, ") + m_query.sums.join(QStringLiteral(", ")) : QStringLiteral("rowid");
        Statement ids(handle, QStringLiteral("SELECT ") + columns + from + QStringLiteral(" ORDER BY ") + order);
        QList<int> all;
        for (int i = 0; together && i < m_query.sums.size(); ++i)
            all << i;
        if (!ids.bind(valuesWithTotals(m_query, all)))
            return fail();
        const int sums = together ? int(m_query.sums.size()) : 0;
        std::vector<__int128> totals(static_cast<std::size_t>(sums), 0);
        int step;
        while ((step = ids.step()) == SQLITE_ROW) {
            m_ids.push_back(sqlite3_column_int64(ids.get(), 0));
            for (int c = 0; c < sums; ++c)
                totals[std::size_t(c)] += sqlite3_column_int64(ids.get(), c + 1);
        }
        if (step != SQLITE_DONE)
            return fail();
        for (const __int128 total : totals) {
            const bool fits =
                total >= std::numeric_limits<qint64>::min() && total <= std::numeric_limits<qint64>::max();
            m_sums << (fits ? std::optional<qint64>(qint64(total)) : std::nullopt);
        }
    }
    if (!together && !m_query.sums.isEmpty()) {
        // A total beyond 64 bits stops the statement; each is then taken alone, so that only that
        // one comes without a value.
        const auto totals = [&](const QList<int> &sums) -> std::optional<QList<std::optional<qint64>>> {
            QStringList columns;
            for (int i : sums)
                columns << QStringLiteral("SUM(%1)").arg(m_query.sums.at(i));
            Statement statement(handle, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + from);
            if (!statement.bind(valuesWithTotals(m_query, sums)) || statement.step() != SQLITE_ROW)
                return std::nullopt;
            QList<std::optional<qint64>> read;
            for (int c = 0; c < sums.size(); ++c)
                read << sqlite3_column_int64(statement.get(), c);
            return read;
        };
        QList<int> every;
        for (int i = 0; i < m_query.sums.size(); ++i)
            every << i;
        if (const auto all = totals(every)) {
            m_sums = *all;
        } else {
            for (int s : every) {
                const auto one = totals({s});
                if (!one && sqlite3_errcode(handle) != SQLITE_ERROR)
                    return fail();
                m_sums << (one ? one->first() : std::nullopt);
            }
        }
    }
    if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
}

QList<QStringList> RowPages::read(int first, int n)
{
    QList<QStringList> cells;
    first = std::max(0, first);
    n = std::min(n, count() - first);
    if (n <= 0)
        return cells;
    QStringList marks;
    QVariantList ids;
    for (int i = 0; i < n; ++i) {
        marks << QStringLiteral("?");
        ids << QVariant(m_ids[std::size_t(first + i)]);
    }
    Database db(m_query.file);
    const Rows rows = db.select(QStringLiteral("SELECT rowid AS vesdra_linha, %1 FROM %2 WHERE rowid IN (%3)")
                                    .arg(m_query.columns, m_query.table, marks.join(QLatin1Char(','))),
                                ids);
    m_status = db.status();
    if (!db.ok())
        return cells;
    QHash<qint64, const Row *> found;
    found.reserve(rows.size());
    for (const Row &row : rows)
        found.insert(row.number(QStringLiteral("vesdra_linha")), &row);
    cells.reserve(n);
    for (int i = 0; i < n; ++i) {
        const Row *row = found.value(m_ids[std::size_t(first + i)]);
        cells << (row ? m_cells(*row) : QStringList());
    }
    return cells;
}

} // namespace platform
