#pragma once

#include "platform/database.h"
#include "platform/row_pages.h"

#include <QTableView>

#include <memory>
#include <optional>

namespace platform {

class BoundListModel;

// A row of a list as stored, its fields found by name without regard to case.
class ListedRow {
public:
    ListedRow(QStringList fields, QStringList values) : m_fields(std::move(fields)), m_values(std::move(values)) {}
    // The field as text; empty when it is Null or the row has no such field.
    QString text(const QString &field) const;

private:
    QStringList m_fields;
    QStringList m_values;
};

// A read-only list bound to a data file: it shows the rows of one query and keeps its data file
// open while it lives, as the lists of the search, staff, course and agenda windows always did.
// The user picks a row; nobody edits, adds or deletes one here. The list is read again only when
// asked (setSource, refresh), so another window's change shows after the next refresh.
//
// Every row of the query is read at once, so the open file never blocks another operation's
// writing. A list that can be long is given a RowQuery instead: it then reads its rows in pages as
// they come into view, from one snapshot of their ids and count, holding no statement or
// transaction between pages, each page read under the list's condition (platform::RowPages); a
// page that cannot be read shows blank and is asked for again at the next scroll or after a short
// pause (platform::PageCache). A hand-over takes its row from rowAsStored().
class BoundList : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString header;
        QString field;      // a field of the query's rows
        int widthTwips = 0; // 0: the view's own width
        bool date = false;  // an ISO date shown as dd/MM/yyyy
    };

    explicit BoundList(QWidget *parent = nullptr);
    ~BoundList() override;

    // The columns shown, left to right. Without them every field of the query is shown under its
    // own name.
    void setColumns(const QList<Column> &columns);

    // Points the list at a data file of the program folder and a query with '?' parameters, and
    // reads it. False when the file cannot be opened or the query fails: the list is then empty
    // and status() says why (platform::failureMessage gives the words for the user).
    bool setSource(const QString &fileName, const QString &sql, const QVariantList &params = {});
    // Points the list at a long list: the rows of `query` read as they are shown, each with the
    // fields of query.columns (a list of column names), which text() gives. False as above.
    bool setSource(const RowQuery &query);
    // Reads the same query again.
    bool refresh();
    const DataStatus &status() const { return m_status; }

    int rows() const;
    // A field of a listed row, as stored (shown or not; empty when there is no such row or field).
    QString text(int row, const QString &field) const;
    // A cell as shown.
    QString shownText(int row, int column) const;

    // A listed row as it is stored now, for a hand-over: a long list's row read again under its
    // condition (its fields, or none when it was deleted or no longer belongs, and the row shows
    // blank from then on), or the outcome of a failed read; a row of a query read whole, as read.
    ReadResult<std::optional<ListedRow>> rowAsStored(int row);

    // The row the user is on; -1 when the list is empty.
    int currentRow() const;
    void setCurrentRow(int row);

private:
    void widenColumns();

    std::unique_ptr<Database> m_db;
    BoundListModel *m_model;
    QList<Column> m_columns;
    QString m_sql;
    QVariantList m_params;
    std::optional<RowQuery> m_pagedQuery;
    DataStatus m_status;
};

} // namespace platform
