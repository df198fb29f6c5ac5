#pragma once

#include "platform/database.h"
#include "platform/row_source.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// What a long list reads: the rows of one table the condition keeps, in one order.
struct RowQuery {
    QString file;        // the data file
    QString table;       // the table, as that file names it
    QString where;       // the condition without WHERE, a '?' for each value; empty for every row
    QVariantList values; // bound to the condition's '?', in order
    QString order;       // the ORDER BY list; the rowid is added last, so rows equal in it keep the order stored
    QString columns;     // the select list each row shown is read with
    QStringList sums;    // whole-number expressions totalled over the rows listed (amounts in centavos)
    // Bound to each total's own '?' (empty, or one list per total); they come before the
    // condition's values in every statement that reads the totals.
    QList<QVariantList> sumValues = {};
    // The index the ids and totals are read through, when it holds every column they need but the
    // engine would rather take one that spares it a sort and then visit each row in the file.
    QString index = {};
};

// A list read the way a grid shows it. open() takes, in one short read of the file (one
// consistent snapshot, its transaction ended before it returns), the rows' ids in the list's
// order with their count and the totals asked for; read() then reads a run of rows by those ids,
// each read short too. No statement or transaction stays open between reads, so another computer
// can save while the list is shown. A row deleted since the list was taken reads as empty cells.
class RowPages : public RowSource {
public:
    // The cells a row read with the query's columns shows.
    using Cells = std::function<QStringList(const Row &)>;

    static std::shared_ptr<RowPages> open(RowQuery query, Cells cells);

    // The outcome of open() (a failure leaves no rows), then of the last read.
    const DataStatus &status() const { return m_status; }
    bool ok() const { return m_status.ok(); }

    int count() const override { return int(m_ids.size()); }
    // The total of query.sums[i] over the rows listed; no value when it goes beyond 64 bits.
    std::optional<qint64> sum(int i) const;
    QList<QStringList> read(int first, int n) override;

private:
    RowPages(RowQuery query, Cells cells) : m_query(std::move(query)), m_cells(std::move(cells)) {}
    void take();

    RowQuery m_query;
    Cells m_cells;
    DataStatus m_status;
    std::vector<qint64> m_ids;
    QList<std::optional<qint64>> m_sums;
};

} // namespace platform
