#pragma once

#include "platform/row_source.h"

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <QTableWidgetItem> // the items handed to code written against a table widget

#include <map>
#include <memory>


namespace platform {

class GridModel;

// The result grid that windows fill themselves, addressed the way the windows always addressed
// it: rows are numbered from 0 INCLUDING the fixed header row, so with one fixed row the data
// rows are 1 to rows() - 1 and textMatrix(0, c) is the heading of column c. There are no fixed
// columns. Sizes are in twips. The user cannot edit cells.
//
// The cells are plain texts held by the grid's own model, one store for the rows a window fills and
// those of a long list; a cell has a background of its own only where a window gives it one, and
// the stripes are the view's (setStripes).
//
// A long list need not be held at all: give the grid a RowSource instead of cells, and it reads
// the rows in pages as they come into view. A window converted to it does, for example:
//
//     const platform::RowTotal valor(QStringLiteral("D5"), {}, platform::RowTotal::Kind::Amounts, somaDoValor);
//     const platform::RowQuery consulta{arquivo, QStringLiteral("Tabela"), QStringLiteral("D3 BETWEEN ? AND ?"),
//                                       {inicio, fim}, QStringLiteral("D3"), colunasLidas, {valor}};
//     const auto paginas = platform::RowPages::open(consulta, [](const platform::Row &row) {
//         return QStringList{...the cells of one row...};
//     });
//     if (!paginas->ok()) { ...tell the user, as for any failed read... }
//     Grid1->setSource(paginas);                  // rows() == fixedRows() + paginas->count()
//     NN->setText(QString::number(paginas->count()));
//     total = paginas->total(somaDoValor);        // whole centavos, from the same snapshot
//     shell::ListraGrade(Grid1, platform::stripeColour);
//
// The source fixes the rows and their order when it is made: sort in its query (ORDER BY; the
// rowid is added as the last tie-break, so equal rows keep the order they were stored in), not
// with sort(). The count and totals come from its query. textMatrix() of a row not yet shown
// reads that row's page. A row is read under the list's condition: one another computer deleted,
// or changed so that it no longer belongs, shows blank. A hand-over takes its row from
// rowAsStored(), which reads it again as it is stored now (shell::linhaDaLista tells the user when
// it has gone). A page that cannot be read (the file held by another computer) shows blank, and
// is asked for again at the next scroll or after a short pause, so the window keeps answering.
// setRows(fixedRows()) lets the source go; a row removed (a pick) or cut from the end is only
// left out, the others still unread; adding or sorting rows first reads every row into the grid;
// a cell a window writes or colours keeps its row as it was shown, with that change.
//
// Use the methods below, not the view's own row numbers (rowCount(), currentRow()), which count
// data rows only.
class Grid : public QTableView {
    Q_OBJECT
public:
    // A grid of one fixed header row and no columns.
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // Rows, the fixed rows included; cutting to fixedRows() leaves the headings alone.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    // 1 (a heading row, the default) or 0 (no headings).
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Appends a data row holding these cells, left to right.
    void addItem(const QStringList &cells);
    // Removes one data row.
    void removeItem(int row);

    // The data rows read from `source` as they are shown, in its order, instead of cells held.
    void setSource(std::shared_ptr<RowSource> source);
    const std::shared_ptr<RowSource> &source() const;
    // A data row as it is stored now, for a hand-over: a row of a source read again under its
    // list's condition (its cells, or none when it was deleted or no longer belongs, and the row
    // shows blank from then on), or the outcome of a failed read; a row the grid holds, its cells.
    ReadResult<std::optional<QStringList>> rowAsStored(int row);

    // The grid's own background, which data cells show unless given their own.
    QColor backColor() const;
    void setBackColor(const QColor &colour);
    // A data cell's background: its own, else its stripe, else the grid's.
    QColor cellBackground(int row, int col) const;
    void setCellBackground(int row, int col, const QColor &colour);
    // Stripes the data rows there are now: the first, third, ... keep the grid's background, the
    // second, fourth, ... show `colour`, painted by the view; a background a cell was given before
    // gives way. Rows added afterwards stay plain until the next call; rows keep their stripe when
    // others are removed or sorted, as a painted row would.
    void setStripes(const QColor &colour);

    int colWidth(int col) const;
    void setColWidth(int col, int twips);

    // A heading and the count of characters its column is made wide enough for.
    struct Heading {
        QString text;
        int characters;
    };
    // The heading row, set once from one list: as many columns as headings, each as wide as its
    // heading padded with blanks to its count of characters, every heading after the first with a
    // blank before it, all aligned left.
    void setHeadings(const QList<Heading> &headings);
    // Every row, the heading row included, is at least this high.
    int rowHeightMin() const { return m_rowHeightMin; }
    void setRowHeightMin(int twips);

    // The current cell. Without data rows, row() is 0.
    int row() const;
    int col() const;
    void setRow(int row);
    void setCol(int col);
    // Makes a cell current without bringing it into view or selecting it: the grid keeps showing
    // the rows it showed, and no highlight appears that the user did not make.
    void setCurrentQuietly(int row, int col);

    // Sorts the data rows by one column, whole rows moving, equal cells keeping their order:
    // texts that read as numbers ("12", "1.234,50", ",50") compare by value and come first, other
    // texts compare as texts.
    void sort(int col, Qt::SortOrder order = Qt::AscendingOrder);

    // Painting off while many cells change, then on again.
    void setRedraw(bool on) { setUpdatesEnabled(on); }

    // The view's own numbering, data rows only (row 0 is the first data row), as a table widget
    // gives it; tests and the double-click helpers address cells this way.
    int rowCount() const;
    int columnCount() const;
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int col);
    // A cell or heading as an item that reads the grid's text, for code written against a table
    // widget; the grid keeps it, and it stands for that place, whatever is there.
    QTableWidgetItem *item(int row, int col) const;
    QTableWidgetItem *horizontalHeaderItem(int col) const;
    QRect visualItemRect(const QTableWidgetItem *item) const;
    void scrollToItem(const QTableWidgetItem *item, ScrollHint hint = EnsureVisible);
    QList<QTableWidgetItem *> selectedItems() const;

signals:
    // A click or double click on a cell, in grid numbering; a click on a heading gives row 0.
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);

private:
    bool isDataCell(int row, int col) const;
    QModelIndex indexOfItem(const QTableWidgetItem *item) const;

    GridModel *m_model;
    int m_fixedRows = 1;
    int m_rowHeightMin = 0;
    int m_naturalRowHeight = 0;
    mutable std::map<std::pair<int, int>, std::unique_ptr<QTableWidgetItem>> m_items;
};

} // namespace platform
