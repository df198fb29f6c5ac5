#include "platform/widgets/grid.h"

#include "platform/fixed_point.h"
#include "platform/widgets/page_cache.h"
#include "platform/widgets/twips.h"

#include <QAbstractTableModel>
#include <QBrush>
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

// The grid's cells, in one store whatever gives them. A row a window filled holds its cells. A row
// of a long list holds only its place in the source, its cells read with their page as they are
// shown, until the window writes or colours one of them: from then on it holds its cells as they
// were shown, with the window's change. A stripe, like a colour, belongs to the row it was painted on.
class GridModel : public QAbstractTableModel {
public:
    struct Line {
        QStringList cells;
        QList<std::pair<int, QColor>> backgrounds; // only the cells a window coloured
    };

    explicit GridModel(QObject *parent) : QAbstractTableModel(parent)
    {
        QObject::connect(&m_pages, &PageCache::retryDue, this, [this] { everyRowChanged({Qt::DisplayRole}); });
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size()) + m_inPlace;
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
        const QStringList &cells = cellsOf(row);
        return col < cells.size() ? cells.at(col) : QString();
    }

    void setText(int row, int col, const QString &text)
    {
        QStringList &cells = hold(row).cells;
        while (cells.size() <= col)
            cells.append(QString());
        cells[col] = text;
        const QModelIndex at = index(row, col);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }

    // The background the view paints under a cell, when not the grid's own.
    std::optional<QColor> background(int row, int col) const
    {
        if (row < 0 || row >= rowCount())
            return std::nullopt;
        const Row line = rowAt(row);
        if (const Line *own = heldBy(line)) {
            for (const auto &[c, colour] : own->backgrounds) {
                if (c == col)
                    return colour;
            }
        }
        if (line.striped())
            return m_stripe;
        return std::nullopt;
    }

    void setBackground(int row, int col, const QColor &colour)
    {
        auto &own = hold(row).backgrounds;
        auto found = std::find_if(own.begin(), own.end(), [col](const auto &b) { return b.first == col; });
        if (found != own.end())
            found->second = colour;
        else
            own.append({col, colour});
        const QModelIndex at = index(row, col);
        emit dataChanged(at, at, {Qt::BackgroundRole});
    }

    void setStripes(const QColor &colour)
    {
        m_stripe = colour;
        m_inPlaceStriped = m_inPlace > 0;
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            m_rows[r].setStriped(r % 2 == 1);
            if (Line *own = heldBy(m_rows[r]))
                own->backgrounds.clear();
        }
        everyRowChanged({Qt::BackgroundRole});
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
            for (const std::unique_ptr<Line> &own : m_held) {
                if (!own)
                    continue;
                if (own->cells.size() > cols)
                    own->cells.resize(cols);
                own->backgrounds.removeIf([cols](const auto &b) { return b.first >= cols; });
            }
            endRemoveColumns();
        }
    }

    // Rows cut from the end are only left out of a long list; rows added read it whole first.
    void setRowCount(int rows)
    {
        rows = std::max(0, rows);
        const int now = rowCount();
        if (rows > now) {
            materialise();
            beginInsertRows({}, now, rows - 1);
            m_rows.resize(std::size_t(rows));
            endInsertRows();
        } else if (rows < now && m_inPlace > 0) {
            beginRemoveRows({}, rows, now - 1);
            m_inPlace = rows;
            endRemoveRows();
        } else if (rows < now) {
            beginRemoveRows({}, rows, now - 1);
            for (auto r = m_rows.begin() + rows; r != m_rows.end(); ++r)
                letGo(*r);
            m_rows.erase(m_rows.begin() + rows, m_rows.end());
            endRemoveRows();
        }
        if (rows == 0)
            m_pages.setSource(nullptr);
    }

    void insertLine(int row, Line line)
    {
        materialise();
        beginInsertRows({}, row, row);
        Row inserted;
        keep(inserted, std::move(line));
        m_rows.insert(m_rows.begin() + row, inserted);
        endInsertRows();
    }

    // A row of a long list taken out is only left out of it: the other rows stay unread.
    Line takeLine(int row)
    {
        spellOut();
        Row &taken = m_rows[std::size_t(row)];
        Line *own = heldBy(taken);
        Line line = own ? std::move(*own) : Line{cellsOf(row), {}};
        letGo(taken);
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
        return line;
    }

    void setSource(std::shared_ptr<RowSource> source)
    {
        beginResetModel();
        m_pages.setSource(std::move(source));
        m_rows.clear();
        m_held.clear();
        m_unused.clear();
        m_inPlace = m_pages.count();
        m_inPlaceStriped = false;
        endResetModel();
    }

    const std::shared_ptr<RowSource> &source() const { return m_pages.source(); }

    // A row as stored now: a row of a long list read again under the list's condition, which
    // shows blank from then on when it no longer belongs; any other, the cells it holds.
    ReadResult<std::optional<QStringList>> rowAsStored(int row)
    {
        const Row line = rowAt(row);
        if (line.listed < 0)
            return std::optional<QStringList>(cellsOf(row));
        ReadResult<std::optional<QStringList>> read = m_pages.reread(line.listed);
        Line *own = heldBy(line);
        if (read.ok() && !*read && own)
            own->cells.clear();
        if (m_cols > 0)
            emit dataChanged(index(row, 0), index(row, m_cols - 1), {Qt::DisplayRole});
        return read;
    }

    // After a scroll: pages that could not be read are asked for again.
    void retryPages() { m_pages.retry(); }

    // Sorts held rows; the view's current place stays where it was, as with the cells moved.
    void sortLines(int col, Qt::SortOrder order)
    {
        materialise();
        const std::size_t n = m_rows.size();
        std::vector<std::size_t> sequence(n);
        std::vector<SortKey> keys(n);
        for (std::size_t r = 0; r < n; ++r) {
            sequence[r] = r;
            keys[r] = sortKey(text(int(r), col));
        }
        std::stable_sort(sequence.begin(), sequence.end(), [&](std::size_t a, std::size_t b) {
            const int c = compareGeneric(keys[a], keys[b]);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        std::vector<Row> sorted;
        sorted.reserve(n);
        for (std::size_t r : sequence)
            sorted.push_back(std::move(m_rows[r]));
        m_rows = std::move(sorted);
        if (n > 0 && m_cols > 0)
            emit dataChanged(index(0, 0), index(int(n) - 1, m_cols - 1));
    }

    QStringList m_headings;

private:
    // Eight bytes, for a long list has one for every row it lists: the row's own cells and colours
    // lie apart, in m_held, and only rows written to or read whole have them.
    struct Row {
        qint32 listed = -1; // its place in the source, for a row of a long list

        // 1 + its place in m_held; 0: none, for a blank row or an unwritten listed one.
        quint32 held() const { return m_own & heldBits; }
        void setHeld(quint32 place) { m_own = (m_own & ~heldBits) | place; }
        bool striped() const { return (m_own & ~heldBits) != 0; }
        void setStriped(bool striped) { m_own = (m_own & heldBits) | (striped ? ~heldBits : 0u); }

    private:
        static constexpr quint32 heldBits = 0x7fffffffu;
        quint32 m_own = 0; // the place held, and the stripe in the highest bit
    };
    static_assert(sizeof(Row) == 8);

    // A row as the list holds it: of a list still as it was listed, the row in its own place.
    Row rowAt(int row) const
    {
        if (m_inPlace == 0)
            return m_rows[std::size_t(row)];
        Row line;
        line.listed = row;
        line.setStriped(m_inPlaceStriped && row % 2 == 1);
        return line;
    }

    // Each row of a list still as it was listed made a row of its own, before one is written,
    // moved or taken out.
    void spellOut()
    {
        if (m_inPlace == 0)
            return;
        m_rows.resize(std::size_t(m_inPlace));
        for (std::size_t r = 0; r < m_rows.size(); ++r)
            m_rows[r] = rowAt(int(r));
        m_inPlace = 0;
    }

    Line *heldBy(const Row &line) const { return line.held() ? m_held[line.held() - 1].get() : nullptr; }

    void keep(Row &line, Line own)
    {
        if (m_unused.empty()) {
            m_held.push_back(std::make_unique<Line>(std::move(own)));
            line.setHeld(quint32(m_held.size()));
            return;
        }
        line.setHeld(m_unused.back());
        m_unused.pop_back();
        m_held[line.held() - 1] = std::make_unique<Line>(std::move(own));
    }

    // A row's own cells freed, when the row leaves the grid.
    void letGo(Row &line)
    {
        if (!line.held())
            return;
        m_held[line.held() - 1].reset();
        m_unused.push_back(line.held());
        line.setHeld(0);
    }

    const QStringList &cellsOf(int row) const
    {
        static const QStringList blank;
        const Row line = rowAt(row);
        if (const Line *own = heldBy(line))
            return own->cells;
        return line.listed >= 0 ? m_pages.row(line.listed) : blank;
    }

    // The row's own cells and colours, taken from its page first when it is a listed row.
    Line &hold(int row)
    {
        spellOut();
        Row &line = m_rows[std::size_t(row)];
        if (!line.held())
            keep(line, Line{cellsOf(row), {}});
        return *heldBy(line);
    }

    // Every listed row read into the row itself, page by page (rows of a long list keep its
    // order), and the source let go.
    void materialise()
    {
        spellOut();
        if (!m_pages.source())
            return;
        int page = -1;
        QList<QStringList> read;
        for (Row &line : m_rows) {
            if (!line.held() && line.listed >= 0) {
                const int at = line.listed / PageCache::pageRows;
                if (at != page) {
                    page = at;
                    read = m_pages.readAll(at * PageCache::pageRows, PageCache::pageRows);
                }
                keep(line, Line{read.value(line.listed % PageCache::pageRows), {}});
            }
            line.listed = -1;
        }
        m_pages.setSource(nullptr);
    }

    void everyRowChanged(const QList<int> &roles)
    {
        if (rowCount() > 0 && m_cols > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1), roles);
    }

    int m_cols = 0;
    std::vector<Row> m_rows;
    // A long list as it was listed, every row unwritten in its own place, holds no row of its own
    // (a row each would cost more than the list's ids): m_rows stays empty and this counts them.
    int m_inPlace = 0;
    bool m_inPlaceStriped = false; // every second row striped, as setStripes() leaves them
    std::vector<std::unique_ptr<Line>> m_held; // the rows' own cells; a place let go is empty until taken again
    std::vector<quint32> m_unused;             // 1 + each empty place in m_held
    mutable PageCache m_pages;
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
    // Rows that could not be read (the file held by another computer) are asked for again as the
    // user scrolls to them, as well as after a pause.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_model->retryPages(); });
    // Rows listed into a grid without a current cell: the keys start from the first row,
    // unselected, where the user sees the list begin. Left without one, Qt takes the first arrow
    // as a start and sends End or Ctrl+End to the first row.
    const auto comecaNoTopo = [this] {
        if (!currentIndex().isValid())
            setCurrentQuietly(m_fixedRows, 0);
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, comecaNoTopo);
    connect(m_model, &QAbstractItemModel::modelReset, this, comecaNoTopo);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, comecaNoTopo);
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

ReadResult<std::optional<QStringList>> Grid::rowAsStored(int row)
{
    if (row < m_fixedRows || row >= rows())
        return std::optional<QStringList>();
    return m_model->rowAsStored(row - m_fixedRows);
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
