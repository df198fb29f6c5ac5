#pragma once

#include "platform/database.h"

#include <QTableView>

#include <memory>

namespace platform {

class BoundListModel;

// A read-only list bound to a data file: it shows the rows of one query and keeps its data file
// open while it lives, as the lists of the search, staff, course and agenda windows always did.
// The user picks a row; nobody edits, adds or deletes one here. The list is read again only when
// asked (setSource, refresh), so another window's change shows after the next refresh.
//
// Every row of the query is read at once, so the open file never blocks another operation's
// writing.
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
    // Reads the same query again.
    bool refresh();
    const DataStatus &status() const { return m_status; }

    int rows() const;
    // A field of a listed row, as stored (shown or not; empty when there is no such row or field).
    QString text(int row, const QString &field) const;
    // A cell as shown.
    QString shownText(int row, int column) const;

    // The row the user is on; -1 when the list is empty.
    int currentRow() const;
    void setCurrentRow(int row);

private:
    std::unique_ptr<Database> m_db;
    BoundListModel *m_model;
    QList<Column> m_columns;
    QString m_sql;
    QVariantList m_params;
    DataStatus m_status;
};

} // namespace platform
