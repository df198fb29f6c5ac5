#pragma once

#include "platform/database.h"
#include "platform/row_source.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// A total a long list reads over its rows, in the same snapshot as their ids.
struct RowTotal {
    enum class Kind {
        // The whole numbers added exactly; no value when the total goes beyond 64 bits.
        Sum,
        // Amounts in centavos added in the list's order as the old searches added them: an amount
        // that would take the running total beyond the largest amount (Money::largest, either
        // sign) is passed over, and the others still count. Always a value.
        Amounts,
    };

    // A total of `summed` (a whole number per row, Null counting as nothing), with `bound` bound
    // to its own '?', added as `added` says, known to its list's reader as `name` (RowPages::total).
    RowTotal(QString summed, QVariantList bound = {}, Kind added = Kind::Sum, int name = -1)
        : expression(std::move(summed)), values(std::move(bound)), kind(added), key(name)
    {
    }

    QString expression;
    QVariantList values;
    Kind kind;
    int key;
};

// What a long list reads: the rows of one table the condition keeps, in one order.
struct RowQuery {
    QString file;        // the data file
    QString table;       // the table, as that file names it
    QString where;       // the condition without WHERE, a '?' for each value; empty for every row
    QVariantList values; // bound to the condition's '?', in order
    QString order;       // the ORDER BY list; the rowid is added last, so rows equal in it keep the order stored
    QString columns;     // the select list each row shown is read with
    QList<RowTotal> totals = {};
    // The index the ids and totals are read through, when it holds every column they need but the
    // engine would rather take one that spares it a sort and then visit each row in the file.
    QString index = {};
    // For a list of every row: a statement answering, from totals the file keeps, the row that the
    // count and totals statement would (COUNT(*), then each total's SUM, and an amount's SUM(ABS)
    // after it), so that a long table is not read for them. No row, or a value that is not a whole
    // number, and they are read from the table as without it.
    QString keptTotals = {};
};

// A list read the way a grid shows it. open() takes, in one short read of the file (one
// consistent snapshot, its transaction ended before it returns), the rows' ids in the list's
// order with their count and the totals asked for; read() then reads a run of rows by those ids
// and under the list's own condition, each read short too. No statement or transaction stays open
// between reads, so another computer can save while the list is shown. A row deleted since the
// list was taken, or changed so that it no longer belongs (the condition no longer holds for it,
// or its id now names another computer's new row that does not belong), reads as empty cells.
class RowPages : public RowSource {
public:
    // The cells a row read with the query's columns shows.
    using Cells = std::function<QStringList(const Row &)>;

    static std::shared_ptr<RowPages> open(RowQuery query, Cells cells);

    // The outcome of open() (a failure leaves no rows), then of the last read.
    const DataStatus &status() const { return m_status; }
    bool ok() const { return m_status.ok(); }

    int count() const override { return int(m_ids.size()); }
    // The total of query.totals[i] over the rows listed.
    std::optional<qint64> sum(int i) const;
    // The total the query named `key`; none when it named none so.
    std::optional<qint64> total(int key) const;
    QList<QStringList> read(int first, int n) override;
    ReadResult<std::optional<QStringList>> reread(int index) override;

    // How long a page read for a view waits for another computer to release the file: about what
    // one of its saves takes to commit, and short enough that the window keeps answering when the
    // file is held for longer.
    static constexpr int pageWait = 40;

private:
    // The ids of the rows listed, each kept in 32 bits as its distance from a point set by the
    // first, as long as every id lies within that span, as it nearly always does (a file hands its
    // ids out one after another): a list of millions of rows then holds half the memory. An id
    // beyond it widens them all.
    class Ids {
    public:
        void reserve(std::size_t n);
        void push_back(qint64 id);
        qint64 operator[](std::size_t i) const { return m_narrow ? m_least + qint64(m_near[i]) : m_far[i]; }
        std::size_t size() const { return m_narrow ? m_near.size() : m_far.size(); }
        void clear();

    private:
        qint64 m_least = 0;
        bool m_narrow = true;
        std::vector<quint32> m_near;
        std::vector<qint64> m_far;
    };

    RowPages(RowQuery query, Cells cells) : m_query(std::move(query)), m_cells(std::move(cells)) {}
    void take();
    bool readIds(Database &db);
    bool readTotalsApart(Database &db);
    std::optional<qint64> amountsInOrder(Database &db, const RowTotal &total);
    // The cells of the rows of these ids that still belong to the list, by id.
    std::optional<QHash<qint64, QStringList>> rowsOf(Database &db, const QVariantList &ids);

    RowQuery m_query;
    Cells m_cells;
    DataStatus m_status;
    Ids m_ids;
    QList<std::optional<qint64>> m_sums;
    // The rows the totals read apart counted, when they did: room for as many ids is made at once.
    std::optional<qint64> m_counted;
};

} // namespace platform
