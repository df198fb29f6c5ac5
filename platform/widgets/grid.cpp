#include "platform/widgets/grid.h"

#include "platform/fixed_point.h"
#include "platform/widgets/twips.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHash>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidgetItem>

#include <algorithm>
#include <optional>
#include <vector>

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

// The rows of a source read at once, and how many pages of them are kept.
constexpr int pageRows = 100;
constexpr int pagesKept = 64;

quint64 cellKey(int row, int col)
{
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// What was kept per cell of a row source's rows after one row is removed: that row's go, the
// rows below move up one.
template <class T>
void dropRowOfCells(QHash<quint64, T> &cells, int removed)
{
    QHash<quint64, T> kept;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const int row = int(it.key() >> 32);
        if (row != removed)
            kept.insert(cellKey(row > removed ? row - 1 : row, int(it.key() & 0xffffffffu)), it.value());
    }
    cells = std::move(kept);
}

// A grid's place handed out as a table widget's item: its text is whatever the grid holds there.
class CellItem : public QTableWidgetItem {
public:
    CellItem(const Grid *grid, int row, int col) : m_grid(grid), m_row(row), m_col(col) {}
    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_grid->textMatrix(m_row, m_col);
        return QTableWidgetItem::data(role);
    }
    void setData(int role, const QVariant &value) override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            const_cast<Grid *>(m_grid)->setTextMatrix(m_row, m_col, value.toString());
        else
            QTableWidgetItem::setData(role, value);
    }
    int gridRow() const { return m_row; }
    int gridCol() const { return m_col; }

private:
    const Grid *m_grid;
    int m_row;
    int m_col;
};

} // namespace

// The grid's cells: held rows of plain texts, or the rows of a source read page by page.
class GridModel : public QAbstractTableModel {
public:
    struct Line {
        QStringList cells;
        QList<std::pair<int, QColor>> backgrounds; // only the cells a window coloured
        bool striped = false;
    };

    explicit GridModel(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : (m_source ? sourceRows() : int(m_lines.size()));
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            const QString t = text(index.row(), index.column());
            return t.isEmpty() ? QVariant() : QVariant(t);
        }
        if (role == Qt::BackgroundRole) {
            const std::optional<QColor> own = background(index.row(), index.column());
            return own ? QVariant(QBrush(*own)) : QVariant();
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section >= 0 && section < m_headings.size() ? m_headings.at(section) : QString();
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return section + 1;
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    QString text(int row, int col) const
    {
        if (row < 0 || col < 0 || col >= m_cols || row >= rowCount())
            return {};
        if (!m_source) {
            const QStringList &cells = m_lines[std::size_t(row)].cells;
            return col < cells.size() ? cells.at(col) : QString();
        }
        if (const auto changed = m_changed.constFind(cellKey(row, col)); changed != m_changed.cend())
            return *changed;
        const QStringList &cells = sourceRow(row);
        return col < cells.size() ? cells.at(col) : QString();
    }

    void setText(int row, int col, const QString &text)
    {
        if (m_source) {
            m_changed.insert(cellKey(row, col), text);
        } else {
            QStringList &cells = m_lines[std::size_t(row)].cells;
            while (cells.size() <= col)
                cells.append(QString());
            cells[col] = text;
        }
        const QModelIndex at = index(row, col);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }

    // The background the view paints under a cell, when not the grid's own.
    std::optional<QColor> background(int row, int col) const
    {
        if (m_source) {
            if (const auto own = m_sourceBackgrounds.constFind(cellKey(row, col)); own != m_sourceBackgrounds.cend())
                return *own;
            // A stripe belongs to the row it was painted on, as a colour given to a cell does.
            if (m_sourceStriped && sourceIndex(row) % 2 == 1)
                return m_stripe;
            return std::nullopt;
        }
        if (row < 0 || row >= int(m_lines.size()))
            return std::nullopt;
        const Line &line = m_lines[std::size_t(row)];
        for (const auto &[c, colour] : line.backgrounds) {
            if (c == col)
                return colour;
        }
        if (line.striped)
            return m_stripe;
        return std::nullopt;
    }

    void setBackground(int row, int col, const QColor &colour)
    {
        if (m_source) {
            m_sourceBackgrounds.insert(cellKey(row, col), colour);
        } else {
            auto &own = m_lines[std::size_t(row)].backgrounds;
            auto found = std::find_if(own.begin(), own.end(), [col](const auto &b) { return b.first == col; });
            if (found != own.end())
                found->second = colour;
            else
                own.append({col, colour});
        }
        const QModelIndex at = index(row, col);
        emit dataChanged(at, at, {Qt::BackgroundRole});
    }

    void setStripes(const QColor &colour)
    {
        m_stripe = colour;
        if (m_source) {
            m_sourceStriped = true;
            m_sourceBackgrounds.clear();
        } else {
            for (std::size_t r = 0; r < m_lines.size(); ++r) {
                m_lines[r].striped = r % 2 == 1;
                m_lines[r].backgrounds.clear();
            }
        }
        if (rowCount() > 0 && m_cols > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1), {Qt::BackgroundRole});
    }

    void setCols(int cols)
    {
        if (cols == m_cols)
            return;
        if (cols > m_cols) {
            beginInsertColumns({}, m_cols, cols - 1);
            m_cols = cols;
            while (m_headings.size() < cols)
                m_headings.append(QString());
            endInsertColumns();
        } else {
            beginRemoveColumns({}, cols, m_cols - 1);
            m_cols = cols;
            m_headings.resize(cols);
            for (Line &line : m_lines) {
                if (line.cells.size() > cols)
                    line.cells.resize(cols);
                line.backgrounds.removeIf([cols](const auto &b) { return b.first >= cols; });
            }
            endRemoveColumns();
        }
    }

    void setRowCount(int rows)
    {
        rows = std::max(0, rows);
        if (m_source) {
            if (rows == 0) {
                const bool any = sourceRows() > 0;
                if (any)
                    beginRemoveRows({}, 0, sourceRows() - 1);
                dropSource();
                if (any)
                    endRemoveRows();
                return;
            }
            materialise();
        }
        const int now = int(m_lines.size());
        if (rows > now) {
            beginInsertRows({}, now, rows - 1);
            m_lines.resize(std::size_t(rows));
            endInsertRows();
        } else if (rows < now) {
            beginRemoveRows({}, rows, now - 1);
            m_lines.resize(std::size_t(rows));
            endRemoveRows();
        }
    }

    void insertLine(int row, Line line)
    {
        materialise();
        beginInsertRows({}, row, row);
        m_lines.insert(m_lines.begin() + row, std::move(line));
        endInsertRows();
    }

    Line takeLine(int row)
    {
        if (m_source) {
            // A row taken from a long list is only left out of it: the other rows stay unread.
            Line line;
            for (int col = 0; col < m_cols; ++col)
                line.cells.append(text(row, col));
            const int index = sourceIndex(row);
            beginRemoveRows({}, row, row);
            m_hidden.insert(std::upper_bound(m_hidden.begin(), m_hidden.end(), index), index);
            dropRowOfCells(m_changed, row);
            dropRowOfCells(m_sourceBackgrounds, row);
            endRemoveRows();
            return line;
        }
        materialise();
        beginRemoveRows({}, row, row);
        Line line = std::move(m_lines[std::size_t(row)]);
        m_lines.erase(m_lines.begin() + row);
        endRemoveRows();
        return line;
    }

    void setSource(std::shared_ptr<RowSource> source)
    {
        beginResetModel();
        m_lines.clear();
        dropSource();
        m_source = std::move(source);
        m_sourceCount = m_source ? std::max(0, m_source->count()) : 0;
        if (!m_source)
            m_sourceCount = 0;
        endResetModel();
    }

    const std::shared_ptr<RowSource> &source() const { return m_source; }

    // Every row of the source read into held rows, with what was changed in them.
    void materialise()
    {
        if (!m_source)
            return;
        std::vector<Line> lines(static_cast<std::size_t>(sourceRows()));
        auto hidden = m_hidden.cbegin();
        std::size_t row = 0;
        for (int first = 0; first < m_sourceCount; first += pageRows) {
            const int n = std::min(pageRows, m_sourceCount - first);
            const QList<QStringList> read = m_source->read(first, n);
            for (int i = 0; i < n; ++i) {
                if (hidden != m_hidden.cend() && *hidden == first + i) {
                    ++hidden;
                    continue;
                }
                if (i < read.size())
                    lines[row].cells = read.at(i);
                lines[row].striped = m_sourceStriped && (first + i) % 2 == 1;
                ++row;
            }
        }
        for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it) {
            QStringList &cells = lines[std::size_t(it.key() >> 32)].cells;
            const int col = int(it.key() & 0xffffffffu);
            while (cells.size() <= col)
                cells.append(QString());
            cells[col] = it.value();
        }
        for (auto it = m_sourceBackgrounds.cbegin(); it != m_sourceBackgrounds.cend(); ++it)
            lines[std::size_t(it.key() >> 32)].backgrounds.append({int(it.key() & 0xffffffffu), it.value()});
        dropSource();
        m_lines = std::move(lines);
    }

    // Sorts held rows; the view's current place stays where it was, as with the cells moved.
    void sortLines(int col, Qt::SortOrder order)
    {
        materialise();
        const int n = int(m_lines.size());
        std::vector<int> sequence(static_cast<std::size_t>(n));
        std::vector<SortKey> keys(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r) {
            sequence[std::size_t(r)] = r;
            const QStringList &cells = m_lines[std::size_t(r)].cells;
            keys[std::size_t(r)] = sortKey(col < cells.size() ? cells.at(col) : QString());
        }
        std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
            const int c = compareGeneric(keys[std::size_t(a)], keys[std::size_t(b)]);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        std::vector<Line> sorted;
        sorted.reserve(std::size_t(n));
        for (int r : sequence)
            sorted.push_back(std::move(m_lines[std::size_t(r)]));
        m_lines = std::move(sorted);
        if (n > 0 && m_cols > 0)
            emit dataChanged(index(0, 0), index(n - 1, m_cols - 1));
    }

    QStringList m_headings;

private:
    void dropSource()
    {
        m_source.reset();
        m_sourceCount = 0;
        m_hidden.clear();
        m_pages.clear();
        m_pageAge.clear();
        m_changed.clear();
        m_sourceBackgrounds.clear();
        m_sourceStriped = false;
    }

    const QStringList &sourceRow(int row) const
    {
        static const QStringList none;
        const int index = sourceIndex(row);
        const int page = index / pageRows;
        auto found = m_pages.find(page);
        if (found == m_pages.end()) {
            const int first = page * pageRows;
            const int asked = std::min(pageRows, m_sourceCount - first);
            QList<QStringList> read = m_source->read(first, asked);
            // A page the source could not read shows blank now and is asked for again later.
            if (read.size() < asked) {
                m_unread = read.value(index - first);
                return m_unread;
            }
            if (m_pages.size() >= pagesKept) {
                m_pages.remove(m_pageAge.takeFirst());
            }
            found = m_pages.insert(page, std::move(read));
            m_pageAge.append(page);
        } else if (m_pageAge.last() != page) {
            m_pageAge.removeOne(page);
            m_pageAge.append(page);
        }
        const int within = index - page * pageRows;
        return within < found->size() ? found->at(within) : none;
    }

    // The source's rows the grid shows: all but those taken out of it.
    int sourceRows() const { return m_sourceCount - int(m_hidden.size()); }

    // The source's place of a row shown, counting the rows taken out above it.
    int sourceIndex(int row) const
    {
        int index = row;
        for (int hidden : m_hidden) {
            if (hidden > index)
                break;
            ++index;
        }
        return index;
    }

    int m_cols = 0;
    std::vector<Line> m_lines;
    std::shared_ptr<RowSource> m_source;
    int m_sourceCount = 0;
    std::vector<int> m_hidden; // the source's places of the rows taken out, in order
    mutable QHash<int, QList<QStringList>> m_pages;
    mutable QList<int> m_pageAge; // least recently used first
    mutable QStringList m_unread;
    QHash<quint64, QString> m_changed;
    QHash<quint64, QColor> m_sourceBackgrounds;
    bool m_sourceStriped = false;
    QColor m_stripe;
};

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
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

    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &at) { emit gridClicked(at.row() + m_fixedRows, at.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { emit gridDoubleClicked(at.row() + m_fixedRows, at.column()); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit gridClicked(0, c); });
}

Grid::~Grid() = default;

int Grid::rows() const
{
    return rowCount() + m_fixedRows;
}

void Grid::setRows(int rows)
{
    m_model->setRowCount(rows - m_fixedRows);
}

int Grid::cols() const
{
    return columnCount();
}

void Grid::setCols(int cols)
{
    m_model->setCols(std::max(0, cols));
}

void Grid::setFixedRows(int fixedRows)
{
    fixedRows = std::clamp(fixedRows, 0, 1);
    if (fixedRows == m_fixedRows)
        return;
    if (fixedRows == 0) {
        // The headings become the first ordinary row.
        GridModel::Line first;
        first.cells = m_model->m_headings;
        m_model->insertLine(0, std::move(first));
        for (QString &heading : m_model->m_headings)
            heading.clear();
        horizontalHeader()->hide();
    } else {
        // The first row becomes the headings.
        GridModel::Line first = rowCount() > 0 ? m_model->takeLine(0) : GridModel::Line();
        for (int c = 0; c < columnCount(); ++c)
            m_model->m_headings[c] = c < first.cells.size() ? first.cells.at(c) : QString();
        emit m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
        horizontalHeader()->show();
    }
    m_fixedRows = fixedRows;
}

bool Grid::isDataCell(int row, int col) const
{
    return row >= m_fixedRows && row < rows() && col >= 0 && col < columnCount();
}

QString Grid::textMatrix(int row, int col) const
{
    if (row < m_fixedRows)
        return row >= 0 && col >= 0 && col < columnCount() ? m_model->m_headings.at(col) : QString();
    return isDataCell(row, col) ? m_model->text(row - m_fixedRows, col) : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (row >= 0 && row < m_fixedRows && col >= 0 && col < columnCount()) {
        m_model->m_headings[col] = text;
        emit m_model->headerDataChanged(Qt::Horizontal, col, col);
    } else if (isDataCell(row, col)) {
        m_model->setText(row - m_fixedRows, col, text);
    } else {
        qWarning("Grid %s: no cell (%d, %d)", qPrintable(objectName()), row, col);
    }
}

void Grid::addItem(const QStringList &cells)
{
    GridModel::Line line;
    line.cells = cells.mid(0, columnCount());
    m_model->insertLine(rowCount(), std::move(line));
}

void Grid::removeItem(int row)
{
    if (row >= m_fixedRows && row < rows())
        m_model->takeLine(row - m_fixedRows);
}

void Grid::setSource(std::shared_ptr<RowSource> source)
{
    m_model->setSource(std::move(source));
}

const std::shared_ptr<RowSource> &Grid::source() const
{
    return m_model->source();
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
    if (!isDataCell(row, col))
        return backColor();
    return m_model->background(row - m_fixedRows, col).value_or(backColor());
}

void Grid::setCellBackground(int row, int col, const QColor &colour)
{
    if (isDataCell(row, col))
        m_model->setBackground(row - m_fixedRows, col, colour);
}

void Grid::setStripes(const QColor &colour)
{
    m_model->setStripes(colour);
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
    selectionModel()->setCurrentIndex(m_model->index(row - m_fixedRows, col), QItemSelectionModel::NoUpdate);
    clearSelection();
    horizontalScrollBar()->setValue(across);
    verticalScrollBar()->setValue(down);
}

void Grid::sort(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= columnCount() || rowCount() < 2)
        return;
    m_model->sortLines(col, order);
}

int Grid::rowCount() const
{
    return m_model->rowCount();
}

int Grid::columnCount() const
{
    return m_model->columnCount();
}

int Grid::currentRow() const
{
    return currentIndex().row();
}

int Grid::currentColumn() const
{
    return currentIndex().column();
}

void Grid::setCurrentCell(int row, int col)
{
    const QModelIndex at = m_model->index(row, col);
    if (at.isValid())
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
}

QTableWidgetItem *Grid::item(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return nullptr;
    auto &kept = m_items[{row + m_fixedRows, col}];
    if (!kept)
        kept = std::make_unique<CellItem>(this, row + m_fixedRows, col);
    return kept.get();
}

QTableWidgetItem *Grid::horizontalHeaderItem(int col) const
{
    if (col < 0 || col >= columnCount())
        return nullptr;
    auto &kept = m_items[{-1, col}];
    if (!kept)
        kept = std::make_unique<CellItem>(this, 0, col);
    return kept.get();
}

QModelIndex Grid::indexOfItem(const QTableWidgetItem *item) const
{
    const auto *cell = dynamic_cast<const CellItem *>(item);
    if (!cell || cell->gridRow() < m_fixedRows)
        return {};
    return m_model->index(cell->gridRow() - m_fixedRows, cell->gridCol());
}

QRect Grid::visualItemRect(const QTableWidgetItem *item) const
{
    return visualRect(indexOfItem(item));
}

void Grid::scrollToItem(const QTableWidgetItem *item, ScrollHint hint)
{
    const QModelIndex at = indexOfItem(item);
    if (at.isValid())
        scrollTo(at, hint);
}

QList<QTableWidgetItem *> Grid::selectedItems() const
{
    QList<QTableWidgetItem *> items;
    for (const QModelIndex &at : selectionModel()->selectedIndexes())
        items.append(item(at.row(), at.column()));
    return items;
}

} // namespace platform
