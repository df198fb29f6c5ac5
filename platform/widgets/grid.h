#pragma once

#include <QColor>
#include <QStringList>
#include <QTableWidget>

namespace platform {

// The result grid that windows fill themselves, addressed the way the windows always addressed
// it: rows are numbered from 0 INCLUDING the fixed header row, so with one fixed row the data
// rows are 1 to rows() - 1 and textMatrix(0, c) is the heading of column c. There are no fixed
// columns. Sizes are in twips. The user cannot edit cells.
//
// Use the methods below, not QTableWidget's own row numbers (rowCount(), currentRow(),
// cellClicked), which count data rows only.
class Grid : public QTableWidget {
    Q_OBJECT
public:
    // A grid of one fixed header row and no columns.
    explicit Grid(QWidget *parent = nullptr);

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

    // The grid's own background, which data cells show unless given their own.
    QColor backColor() const;
    void setBackColor(const QColor &colour);
    // A data cell's background.
    QColor cellBackground(int row, int col) const;
    void setCellBackground(int row, int col, const QColor &colour);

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

signals:
    // A click or double click on a cell, in grid numbering; a click on a heading gives row 0.
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);

private:
    QTableWidgetItem *cell(int row, int col);
    const QTableWidgetItem *cell(int row, int col) const;
    bool isDataCell(int row, int col) const;

    int m_fixedRows = 1;
    int m_rowHeightMin = 0;
    int m_naturalRowHeight = 0;
};

} // namespace platform
