#include "platform/widgets/grid.h"

#include "platform/fixed_point.h"
#include "platform/widgets/twips.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

std::optional<Money> asNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
    const QString trimmed = text.trimmed();
    const bool hasDigit = std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!hasDigit || !number.match(trimmed).hasMatch())
        return std::nullopt;
    return Money::parse(trimmed);
}

// A cell as the grid's generic order sees it, worked out once per row rather than at every
// comparison of a sort.
struct SortKey {
    std::optional<Money> number;
    QString text;
};

SortKey sortKey(const QString &text)
{
    return {asNumber(text), text};
}

// <0, 0, >0 in the grid's generic order: numbers first, by value, then texts as the locale orders them.
int compareGeneric(const SortKey &a, const SortKey &b)
{
    const std::optional<Money> &x = a.number;
    const std::optional<Money> &y = b.number;
    if (x && y)
        return *x < *y ? -1 : *y < *x ? 1 : 0;
    if (x || y)
        return x ? -1 : 1;
    return a.text.localeAwareCompare(b.text);
}

} // namespace

Grid::Grid(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->hide();
    m_naturalRowHeight = verticalHeader()->defaultSectionSize();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // The last column takes what the others leave, so no empty band shows right of it.
    horizontalHeader()->setStretchLastSection(true);
    setBackColor(Qt::white);

    connect(this, &QTableWidget::cellClicked, this,
            [this](int r, int c) { emit gridClicked(r + m_fixedRows, c); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { emit gridDoubleClicked(r + m_fixedRows, c); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit gridClicked(0, c); });
}

int Grid::rows() const
{
    return rowCount() + m_fixedRows;
}

void Grid::setRows(int rows)
{
    setRowCount(std::max(0, rows - m_fixedRows));
}

int Grid::cols() const
{
    return columnCount();
}

void Grid::setCols(int cols)
{
    const int before = columnCount();
    setColumnCount(std::max(0, cols));
    for (int c = before; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem());
}

void Grid::setFixedRows(int fixedRows)
{
    fixedRows = std::clamp(fixedRows, 0, 1);
    if (fixedRows == m_fixedRows)
        return;
    if (fixedRows == 0) {
        // The headings become the first ordinary row.
        insertRow(0);
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem *heading = horizontalHeaderItem(c);
            setItem(0, c, new QTableWidgetItem(heading ? heading->text() : QString()));
            if (heading)
                heading->setText(QString());
        }
        horizontalHeader()->hide();
    } else {
        // The first row becomes the headings.
        for (int c = 0; c < columnCount(); ++c) {
            const QTableWidgetItem *first = rowCount() > 0 ? item(0, c) : nullptr;
            auto *heading = new QTableWidgetItem(first ? first->text() : QString());
            setHorizontalHeaderItem(c, heading);
        }
        if (rowCount() > 0)
            removeRow(0);
        horizontalHeader()->show();
    }
    m_fixedRows = fixedRows;
}

bool Grid::isDataCell(int row, int col) const
{
    return row >= m_fixedRows && row < rows() && col >= 0 && col < columnCount();
}

QTableWidgetItem *Grid::cell(int row, int col)
{
    if (row < m_fixedRows) {
        if (row < 0 || col < 0 || col >= columnCount())
            return nullptr;
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem());
        return horizontalHeaderItem(col);
    }
    if (!isDataCell(row, col))
        return nullptr;
    QTableWidgetItem *found = item(row - m_fixedRows, col);
    if (!found) {
        found = new QTableWidgetItem();
        setItem(row - m_fixedRows, col, found);
    }
    return found;
}

const QTableWidgetItem *Grid::cell(int row, int col) const
{
    if (row < m_fixedRows)
        return row >= 0 && col >= 0 && col < columnCount() ? horizontalHeaderItem(col) : nullptr;
    return isDataCell(row, col) ? item(row - m_fixedRows, col) : nullptr;
}

QString Grid::textMatrix(int row, int col) const
{
    const QTableWidgetItem *found = cell(row, col);
    return found ? found->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (QTableWidgetItem *found = cell(row, col))
        found->setText(text);
    else
        qWarning("Grid %s: no cell (%d, %d)", qPrintable(objectName()), row, col);
}

void Grid::addItem(const QStringList &cells)
{
    const int r = rows();
    setRows(r + 1);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        setTextMatrix(r, c, cells.at(c));
}

void Grid::removeItem(int row)
{
    if (row >= m_fixedRows && row < rows())
        removeRow(row - m_fixedRows);
}

QColor Grid::backColor() const
{
    return palette().color(QPalette::Base);
}

void Grid::setBackColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

QColor Grid::cellBackground(int row, int col) const
{
    const QTableWidgetItem *found = isDataCell(row, col) ? cell(row, col) : nullptr;
    if (!found || found->background().style() == Qt::NoBrush)
        return backColor();
    return found->background().color();
}

void Grid::setCellBackground(int row, int col, const QColor &colour)
{
    if (isDataCell(row, col))
        cell(row, col)->setBackground(colour);
}

int Grid::colWidth(int col) const
{
    return toTwips(columnWidth(col));
}

void Grid::setColWidth(int col, int twips)
{
    setColumnWidth(col, fromTwips(twips));
}

void Grid::setHeadings(const QList<Heading> &headings)
{
    setCols(int(headings.size()));
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QFontMetrics measure(font());
    for (int c = 0; c < headings.size(); ++c) {
        const Heading &heading = headings.at(c);
        setTextMatrix(0, c, heading.text);
        const QString padded = (c > 0 ? QStringLiteral(" ") : QString()) + heading.text;
        setColWidth(c, toTwips(measure.horizontalAdvance(padded.leftJustified(heading.characters))));
    }
}

void Grid::setRowHeightMin(int twips)
{
    m_rowHeightMin = twips;
    const int pixels = fromTwips(twips);
    verticalHeader()->setMinimumSectionSize(pixels);
    verticalHeader()->setDefaultSectionSize(std::max(pixels, m_naturalRowHeight));
    for (int r = 0; r < rowCount(); ++r) {
        if (rowHeight(r) < pixels)
            setRowHeight(r, pixels);
    }
    horizontalHeader()->setMinimumHeight(pixels);
}

int Grid::row() const
{
    return currentRow() < 0 ? 0 : currentRow() + m_fixedRows;
}

int Grid::col() const
{
    return std::max(0, currentColumn());
}

void Grid::setRow(int row)
{
    if (row >= m_fixedRows && row < rows())
        setCurrentCell(row - m_fixedRows, col());
}

void Grid::setCol(int col)
{
    if (col >= 0 && col < columnCount() && rowCount() > 0)
        setCurrentCell(std::max(0, currentRow()), col);
}

void Grid::setCurrentQuietly(int row, int col)
{
    if (row < m_fixedRows || row >= rows() || col < 0 || col >= columnCount())
        return;
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    selectionModel()->setCurrentIndex(model()->index(row - m_fixedRows, col), QItemSelectionModel::NoUpdate);
    clearSelection();
    horizontalScrollBar()->setValue(across);
    verticalScrollBar()->setValue(down);
}

void Grid::sort(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= columnCount() || rowCount() < 2)
        return;
    QList<int> sequence(rowCount());
    QList<SortKey> keys(rowCount());
    for (int r = 0; r < rowCount(); ++r) {
        sequence[r] = r;
        const QTableWidgetItem *found = item(r, col);
        keys[r] = sortKey(found ? found->text() : QString());
    }
    std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
        const int c = compareGeneric(keys[a], keys[b]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });

    // Each item taken or set would tell the view of its cell; with no cell being edited, one repaint
    // at the end tells it all.
    {
        const QSignalBlocker quiet(model());
        QList<QList<QTableWidgetItem *>> taken(rowCount());
        for (int r = 0; r < rowCount(); ++r) {
            for (int c = 0; c < columnCount(); ++c)
                taken[r].append(takeItem(r, c));
        }
        for (int r = 0; r < rowCount(); ++r) {
            for (int c = 0; c < columnCount(); ++c)
                setItem(r, c, taken[sequence[r]][c]);
        }
    }
    viewport()->update();
}

} // namespace platform
