#include "platform/row_pages.h"

#include "platform/fixed_point.h"

#include <QSqlRecord>

#include <limits>

namespace platform {

namespace {

QString condition(const RowQuery &query)
{
    return query.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + query.where;
}

// FROM, the index the ids are read through and the condition, as every read of the ids and
// totals gives them.
QString fromTheList(const RowQuery &query)
{
    const QString through = query.index.isEmpty() ? QString() : QStringLiteral(" INDEXED BY ") + query.index;
    return QStringLiteral(" FROM ") + query.table + through + condition(query);
}

QString orderOf(const RowQuery &query)
{
    return QStringLiteral(" ORDER BY ")
           + (query.order.isEmpty() ? QStringLiteral("rowid") : query.order + QStringLiteral(", rowid"));
}

std::optional<qint64> within64Bits(__int128 total)
{
    const bool fits = total >= std::numeric_limits<qint64>::min() && total <= std::numeric_limits<qint64>::max();
    return fits ? std::optional<qint64>(qint64(total)) : std::nullopt;
}

// The running total of amounts as the searches keep it: one that would take it beyond the
// largest amount is passed over.
Money added(const Money &total, qint64 amount)
{
    return total.plus(Money::fromUnits(amount)).value_or(total);
}

} // namespace

ReadResult<std::optional<QStringList>> RowSource::reread(int index)
{
    const QList<QStringList> rows = read(index, 1);
    if (rows.isEmpty())
        return ReadResult<std::optional<QStringList>>::failed({DataError::Failed, QStringLiteral("row not read")});
    return rows.first().isEmpty() ? std::nullopt : std::optional<QStringList>(rows.first());
}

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

std::optional<qint64> RowPages::total(int key) const
{
    for (qsizetype i = 0; i < m_query.totals.size(); ++i) {
        if (m_query.totals.at(i).key == key)
            return sum(int(i));
    }
    return std::nullopt;
}

void RowPages::take()
{
    Database db(m_query.file);
    if (!db.ok()) {
        m_status = db.status();
        return;
    }
    // The ids and the totals in one snapshot, so that both come from the same state of the file;
    // it only reads, and ends before this returns. A list of every row reads its totals first:
    // they count its rows too, and its ids then go into room made for them at once.
    Transaction snapshot(db, Transaction::Kind::Read);
    const bool everyRow = m_query.where.isEmpty();
    const auto read = [&] {
        return everyRow ? readTotalsApart(db) && readIds(db) : readIds(db) && readTotalsApart(db);
    };
    if (snapshot.ok() && read() && snapshot.commit())
        return;
    m_status = db.status();
    m_ids.clear();
    m_sums.clear();
}

void RowPages::Ids::reserve(std::size_t n)
{
    if (m_narrow)
        m_near.reserve(n);
    else
        m_far.reserve(n);
}

void RowPages::Ids::push_back(qint64 id)
{
    // The first id sets the middle of the span the narrow ids cover; one beyond it widens them all.
    constexpr qint64 half = qint64(1) << 31;
    if (m_narrow && m_near.empty())
        m_least = id < std::numeric_limits<qint64>::min() + half ? std::numeric_limits<qint64>::min() : id - half;
    const quint64 distance = quint64(id) - quint64(m_least);
    if (m_narrow && id >= m_least && distance <= std::numeric_limits<quint32>::max()) {
        m_near.push_back(quint32(distance));
        return;
    }
    if (m_narrow) {
        m_far.reserve(std::max(m_near.capacity(), m_near.size() + 1));
        for (const quint32 near : m_near)
            m_far.push_back(m_least + qint64(near));
        m_near = {};
        m_narrow = false;
    }
    m_far.push_back(id);
}

void RowPages::Ids::clear()
{
    m_near = {};
    m_far = {};
    m_narrow = true;
}

bool RowPages::readIds(Database &db)
{
    // A list of some rows reads them once, ids and totals together, for those rows lie scattered
    // over the file; a list of every row reads its ids from the order's index alone, and its
    // totals apart, in plain passes over the table.
    const bool together = !m_query.where.isEmpty();
    QStringList columns = {QStringLiteral("rowid")};
    QVariantList values;
    const qsizetype totals = together ? m_query.totals.size() : 0;
    std::vector<bool> exact;
    for (qsizetype i = 0; i < totals; ++i) {
        columns << m_query.totals.at(i).expression;
        values << m_query.totals.at(i).values;
        exact.push_back(m_query.totals.at(i).kind == RowTotal::Kind::Sum);
    }
    values << m_query.values;
    if (m_counted)
        m_ids.reserve(std::size_t(std::max<qint64>(0, *m_counted)));
    std::vector<__int128> sums(static_cast<std::size_t>(totals), 0);
    std::vector<Money> amounts(static_cast<std::size_t>(totals));
    const bool read = db.readNumbers(
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + fromTheList(m_query) + orderOf(m_query),
        values, [&](std::span<const qint64> row) {
            m_ids.push_back(row[0]);
            for (std::size_t t = 0; t < std::size_t(totals); ++t) {
                if (exact[t])
                    sums[t] += row[t + 1];
                else
                    amounts[t] = added(amounts[t], row[t + 1]);
            }
        });
    if (!read)
        return false;
    for (std::size_t t = 0; t < std::size_t(totals); ++t) {
        m_sums << (exact[t] ? within64Bits(sums[t]) : std::optional<qint64>(amounts[t].units()));
    }
    return true;
}

bool RowPages::readTotalsApart(Database &db)
{
    if (m_sums.size() == m_query.totals.size())
        return true;
    // The count, then each total: the amounts with the sum of their magnitudes, which, when no
    // larger than the largest amount, shows that no running total went beyond it.
    const auto fromRow = [&](const QSqlRecord &row, const QList<RowTotal> &totals) {
        QList<std::optional<qint64>> read;
        m_counted = row.value(0).toLongLong();
        int column = 1;
        for (const RowTotal &total : totals) {
            const qint64 sum = row.value(column++).toLongLong();
            if (total.kind == RowTotal::Kind::Sum) {
                read << sum;
                continue;
            }
            const qint64 magnitudes = row.value(column++).toLongLong();
            read << (magnitudes <= Money::largest ? std::optional<qint64>(sum) : std::nullopt);
        }
        return read;
    };
    // Each total in one pass of the engine's SUM.
    const auto sums = [&](const QList<RowTotal> &totals) -> std::optional<QList<std::optional<qint64>>> {
        QStringList columns = {QStringLiteral("COUNT(*)")};
        QVariantList values;
        for (const RowTotal &total : totals) {
            columns << QStringLiteral("SUM(%1)").arg(total.expression);
            values << total.values;
            if (total.kind == RowTotal::Kind::Amounts) {
                columns << QStringLiteral("SUM(ABS(%1))").arg(total.expression);
                values << total.values;
            }
        }
        const std::optional<Row> row =
            db.first(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + fromTheList(m_query),
                     values + m_query.values);
        if (!row)
            return std::nullopt;
        return fromRow(row->record(), totals);
    };
    const auto kept = [&]() -> std::optional<QList<std::optional<qint64>>> {
        if (!m_query.where.isEmpty() || m_query.keptTotals.isEmpty())
            return std::nullopt;
        const std::optional<Row> row = db.first(m_query.keptTotals);
        if (!row)
            return std::nullopt;
        const QSqlRecord record = row->record();
        for (int c = 0; c < record.count(); ++c) {
            if (record.value(c).typeId() != QMetaType::LongLong)
                return std::nullopt;
        }
        return fromRow(record, m_query.totals);
    };
    // What is kept but cannot be read (a file another version left without it) is summed from
    // the table, which tells any failure of the file itself.
    std::optional<QList<std::optional<qint64>>> all = kept();
    if (!all)
        all = sums(m_query.totals);
    if (all) {
        for (qsizetype i = 0; i < all->size(); ++i) {
            const RowTotal &total = m_query.totals.at(i);
            std::optional<qint64> value = all->at(i);
            if (!value && total.kind == RowTotal::Kind::Amounts && !(value = amountsInOrder(db, total)))
                return false;
            m_sums << value;
        }
        return true;
    }
    // A total beyond 64 bits stops the engine's SUM, and with it the statement: each is then taken
    // alone, so that only that one comes without a value, or, for amounts, from their running total.
    if (db.status().error != DataError::Failed)
        return false;
    for (const RowTotal &total : m_query.totals) {
        const auto one = sums({total});
        if (!one && db.status().error != DataError::Failed)
            return false;
        std::optional<qint64> value = one ? one->first() : std::nullopt;
        if (!value && total.kind == RowTotal::Kind::Amounts && !(value = amountsInOrder(db, total)))
            return false;
        m_sums << value;
    }
    return true;
}

std::optional<qint64> RowPages::amountsInOrder(Database &db, const RowTotal &total)
{
    Money running;
    if (!db.readNumbers(QStringLiteral("SELECT ") + total.expression + fromTheList(m_query) + orderOf(m_query),
                        total.values + m_query.values,
                        [&](std::span<const qint64> row) { running = added(running, row[0]); }))
        return std::nullopt;
    return running.units();
}

std::optional<QHash<qint64, QStringList>> RowPages::rowsOf(Database &db, const QVariantList &ids)
{
    QStringList marks;
    for (qsizetype i = 0; i < ids.size(); ++i)
        marks << QStringLiteral("?");
    // By the ids, never through an index the condition might tempt the engine into, and under the
    // list's own condition, so that a row that no longer belongs is not found.
    const QString also = m_query.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(m_query.where);
    const Rows rows = db.select(QStringLiteral("SELECT rowid AS vesdra_linha, %1 FROM %2 NOT INDEXED WHERE rowid IN (%3)%4")
                                    .arg(m_query.columns, m_query.table, marks.join(QLatin1Char(',')), also),
                                ids + m_query.values);
    m_status = db.status();
    if (!db.ok())
        return std::nullopt;
    QHash<qint64, QStringList> found;
    found.reserve(rows.size());
    for (const Row &row : rows)
        found.insert(row.number(QStringLiteral("vesdra_linha")), m_cells ? m_cells(row) : QStringList());
    return found;
}

QList<QStringList> RowPages::read(int first, int n)
{
    QList<QStringList> cells;
    first = std::max(0, first);
    n = std::min(n, count() - first);
    if (n <= 0)
        return cells;
    QVariantList ids;
    ids.reserve(n);
    for (int i = 0; i < n; ++i)
        ids << QVariant(m_ids[std::size_t(first + i)]);
    Database db(m_query.file, Database::Wait{pageWait});
    if (!db.ok()) {
        m_status = db.status();
        return cells;
    }
    const auto found = rowsOf(db, ids);
    if (!found)
        return cells;
    cells.reserve(n);
    for (int i = 0; i < n; ++i)
        cells << found->value(m_ids[std::size_t(first + i)]);
    return cells;
}

ReadResult<std::optional<QStringList>> RowPages::reread(int index)
{
    using Reread = ReadResult<std::optional<QStringList>>;
    if (index < 0 || index >= count())
        return std::optional<QStringList>();
    const qint64 id = m_ids[std::size_t(index)];
    Database db(m_query.file);
    if (!db.ok())
        return Reread::failed(db.status());
    const auto found = rowsOf(db, {QVariant(id)});
    if (!found)
        return Reread::failed(m_status);
    const auto row = found->constFind(id);
    return row == found->cend() ? std::nullopt : std::optional<QStringList>(*row);
}

} // namespace platform
