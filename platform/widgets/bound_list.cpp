/*
 * Shows a query's rows in a read-only table, read either whole through QSqlQueryModel or in pages
 * through a PageCache, with optional declared columns laid over the query's fields. Whichever
 * setSource overload ran last picks the mode: the RowQuery one clears the SQL, the file-and-SQL
 * one clears the paged query, and refresh builds the model for what is set. Inside the model,
 * paged() tests whether the cache has a source, and rowCount, columnCount, data, headerData and
 * sourceValue all branch on it. The list owns the Database of the read-whole mode and empties the
 * model before closing it.
 */
#include "platform/widgets/bound_list.h"

#include "platform/dates.h"
#include "platform/widgets/page_cache.h"
#include "platform/widgets/twips.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace platform {

// The query's rows seen through the list's columns: the rows of a query read whole, or those of a
// long list read in pages as they are shown.
class BoundListModel : public QSqlQueryModel {
public:
    explicit BoundListModel(QObject *parent) : QSqlQueryModel(parent)
    {
        // Repaints every cell so that paged rows which failed to read are asked for again; the
        // guard avoids building index(-1, -1) on an empty list.
        QObject::connect(&m_pages, &PageCache::retryDue, this, [this] {
            if (rowCount() > 0 && columnCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
        });
    }

    QList<BoundList::Column> columns;

    // A table has no child rows, so a valid parent gives 0 in paged mode.
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (paged())
            return parent.isValid() ? 0 : m_pages.count();
        return QSqlQueryModel::rowCount(parent);
    }

    // Declared columns win in both modes, so a list that has them shows exactly those, in their
    // order.
    int columnCount(const QModelIndex &parent = {}) const override
    {
        if (!columns.isEmpty())
            return int(columns.size());
        if (paged())
            return parent.isValid() ? 0 : int(m_fields.size());
        return QSqlQueryModel::columnCount(parent);
    }

    // In paged mode the cache reads its own pages; QSqlQueryModel must never fetch.
    bool canFetchMore(const QModelIndex &parent = {}) const override
    {
        return !paged() && QSqlQueryModel::canFetchMore(parent);
    }

    // The rows of a long list, each read with these fields; none goes back to a query read whole.
    void setPages(std::shared_ptr<RowPages> pages, const QStringList &fields)
    {
        // The query read whole is dropped first, so the model never holds rows of both modes.
        QSqlQueryModel::clear();
        beginResetModel();
        m_pages.setSource(std::move(pages));
        m_fields = fields;
        endResetModel();
    }

    // A row as stored now: a long list's row read again under its condition (blank from then on
    // when it no longer belongs), a row of a query read whole as it was read.
    ReadResult<std::optional<ListedRow>> rowAsStored(int row)
    {
        if (!paged()) {
            QStringList fields;
            QStringList values;
            const QSqlRecord read = record(row);
            for (int f = 0; f < read.count(); ++f) {
                fields << read.fieldName(f);
                values << (read.isNull(f) ? QString() : read.value(f).toString());
            }
            return std::optional<ListedRow>(ListedRow(fields, values));
        }
        // The row is repainted before the result is checked, so a failed or no-longer-matching
        // read shows as it now stands.
        const ReadResult<std::optional<QStringList>> read = m_pages.reread(row);
        if (columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
        if (!read.ok())
            return ReadResult<std::optional<ListedRow>>::failed(read.status());
        return *read ? std::optional<ListedRow>(ListedRow(m_fields, **read)) : std::nullopt;
    }

    void retryPages() { m_pages.retry(); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Without declared columns a paged list shows its fields in the order given.
        if (columns.isEmpty() && paged()) {
            if (!index.isValid() || index.column() >= m_fields.size())
                return {};
            return sourceValue(index.row(), m_fields.at(index.column()), role);
        }
        if (columns.isEmpty())
            return QSqlQueryModel::data(index, role);
        if (!index.isValid() || index.column() >= columns.size())
            return {};
        const BoundList::Column &column = columns.at(index.column());
        const QVariant value = sourceValue(index.row(), column.field, role);
        // Dates are stored as ISO text and shown in the screen format; a null stays null rather
        // than becoming an empty date.
        if (role == Qt::DisplayRole && column.date && !value.isNull())
            return screenDate(fromIsoDate(value.toString()));
        return value;
    }

    // A field of the query's row, by name, whether or not the list shows it. The query's own
    // columns are reached directly: index() and record(row) would go through the shown columns.
    QVariant sourceValue(int row, const QString &field, int role = Qt::DisplayRole) const
    {
        if (paged()) {
            // Paged rows serve only display and edit roles; alignment, font and the like get
            // nothing.
            if (role != Qt::DisplayRole && role != Qt::EditRole)
                return {};
            const qsizetype at = indexOfField(field);
            const QStringList &cells = pagedRow(row);
            // A field not among the list's fields, a row shorter than the fields, or a null cell
            // all read as null.
            return at < 0 || at >= cells.size() || cells.at(at).isNull() ? QVariant() : QVariant(cells.at(at));
        }
        // A field the query does not return gives -1 and so an empty value.
        const int source = record().indexOf(field);
        if (source < 0)
            return {};
        return QSqlQueryModel::data(createIndex(row, source), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && !columns.isEmpty())
            return section < columns.size() ? QVariant(columns.at(section).header) : QVariant();
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && paged())
            return section < m_fields.size() ? QVariant(m_fields.at(section)) : QVariant();
        return QSqlQueryModel::headerData(section, orientation, role);
    }

    // A query read whole.
    void setQueryRead(QSqlQuery &&query)
    {
        dropPages();
        setQuery(std::move(query));
    }
    void clearAll()
    {
        dropPages();
        clear();
    }

    // A list that keeps its columns when its query changes.
    void showColumns(const QList<BoundList::Column> &shown)
    {
        beginResetModel();
        columns = shown;
        endResetModel();
    }

private:
    // setPages gives the cache a source and dropPages takes it away; nothing else switches the
    // mode.
    bool paged() const { return m_pages.source() != nullptr; }

    void dropPages()
    {
        // Avoids a needless model reset, and the view flicker with it, in read-whole mode.
        if (!paged())
            return;
        beginResetModel();
        m_pages.setSource(nullptr);
        m_fields.clear();
        endResetModel();
    }

    qsizetype indexOfField(const QString &field) const
    {
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            // Field names match without regard to case, as SQL's do; with duplicate names the
            // first wins.
            if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    const QStringList &pagedRow(int row) const { return m_pages.row(row); }

    // Mutable so that const methods such as data() can call into the cache.
    mutable PageCache m_pages;
    QStringList m_fields;
};

namespace {

// SQLite's codes 5 and 6 (busy, locked) mean the file is held elsewhere, so callers can tell that
// from other failures; any other code, empty included, is Failed.
DataStatus failure(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    const DataError kind = code == u"5" || code == u"6" ? DataError::Locked : DataError::Failed;
    return {kind, error.text()};
}

} // namespace

BoundList::BoundList(QWidget *parent) : QTableView(parent), m_model(new BoundListModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    // The last column takes what the others leave, so no empty band shows right of it.
    horizontalHeader()->setStretchLastSection(true);
    // Rows that could not be read (the file held by another computer) are asked for again as the
    // user scrolls to them, as well as after a pause.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_model->retryPages(); });
}

BoundList::~BoundList()
{
    // The rows go before the file closes, so no query outlives its connection.
    m_model->clear();
    // After clear() no query remains on the connection being closed.
    m_db.reset();
}

// Columns with no width above zero keep whatever width the header gives them.
void BoundList::widenColumns()
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).widthTwips > 0)
            setColumnWidth(c, fromTwips(m_columns.at(c).widthTwips));
    }
}

// Kept so that widenColumns can apply the widths again after each refresh resets the model.
void BoundList::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    m_model->showColumns(columns);
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).widthTwips > 0)
            setColumnWidth(c, fromTwips(columns.at(c).widthTwips));
    }
}

bool BoundList::setSource(const RowQuery &query)
{
    m_pagedQuery = query;
    m_sql.clear();
    m_params.clear();
    return refresh();
}

bool BoundList::setSource(const QString &fileName, const QString &sql, const QVariantList &params)
{
    m_pagedQuery.reset();
    m_sql = sql;
    m_params = params;
    // The connection is reused unless it is absent, closed or on another file; "DATA.DB" and
    // "data.db" count as one file. The model is emptied first so no query outlives the old
    // connection.
    if (!m_db || !m_db->isOpen() || m_db->fileName().compare(fileName, Qt::CaseInsensitive) != 0) {
        m_model->clearAll();
        m_db.reset();
        m_db = std::make_unique<Database>(fileName);
    }
    return refresh();
}

bool BoundList::refresh()
{
    // The columns text is split on commas and trimmed: "id, name ,day" gives id, name and day.
    if (m_pagedQuery) {
        QStringList fields;
        for (const QString &field : m_pagedQuery->columns.split(QLatin1Char(',')))
            fields << field.trimmed();
        const auto pages = RowPages::open(*m_pagedQuery, [n = fields.size()](const Row &row) {
            QStringList cells;
            cells.reserve(n);
            for (qsizetype i = 0; i < n; ++i) {
                // Cell i comes from record column i + 1; the record's first column never reaches a
                // cell.
                const QVariant value = row.record().value(int(i) + 1);
                cells << (value.isNull() ? QString() : value.toString());
            }
            return cells;
        });
        // Recorded before the check, so a failed open leaves its reason readable.
        m_status = pages->status();
        if (!pages->ok()) {
            m_model->clearAll();
            return false;
        }
        m_model->setPages(pages, fields);
        widenColumns();
        // The first row becomes current after each successful refresh.
        if (m_model->rowCount() > 0)
            setCurrentRow(0);
        return true;
    }
    if (!m_db || !m_db->isOpen()) {
        m_model->clearAll();
        // Without any Database the status says so; with one, its own status explains the failure.
        m_status = m_db ? m_db->status() : DataStatus{DataError::Failed, QStringLiteral("no data file")};
        return false;
    }
    QSqlQuery query(m_db->connection());
    bool ok = query.prepare(m_sql);
    if (ok) {
        for (const QVariant &param : std::as_const(m_params)) {
            // Dates are stored as ISO text, and compared as such.
            query.addBindValue(param.metaType().id() == QMetaType::QDate ? QVariant(isoDate(param.toDate())) : param);
        }
        ok = query.exec();
    }
    if (!ok) {
        m_status = failure(query.lastError());
        m_model->clearAll();
        return false;
    }
    m_model->setQueryRead(std::move(query));
    // Every row is read now, so rowCount is the full count from the start.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    // A failure while fetching is reported, but the rows already read stay shown.
    if (m_model->lastError().isValid()) {
        m_status = failure(m_model->lastError());
        return false;
    }
    // A successful refresh clears the status of any earlier failure.
    m_status = {};
    widenColumns();
    if (m_model->rowCount() > 0)
        setCurrentRow(0);
    return true;
}

int BoundList::rows() const
{
    return m_model->rowCount();
}

QString BoundList::text(int row, const QString &field) const
{
    // Rows outside the list read as empty text.
    if (row < 0 || row >= m_model->rowCount())
        return {};
    const QVariant value = m_model->sourceValue(row, field);
    return value.isNull() ? QString() : value.toString();
}

ReadResult<std::optional<ListedRow>> BoundList::rowAsStored(int row)
{
    // A row outside the list is a successful read of no row, not a failure.
    if (row < 0 || row >= m_model->rowCount())
        return std::optional<ListedRow>();
    return m_model->rowAsStored(row);
}

QString ListedRow::text(const QString &field) const
{
    // Case is ignored, first match wins; a missing field, or values shorter than fields, gives
    // empty text.
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return m_values.value(i);
    }
    return {};
}

QString BoundList::shownText(int row, int column) const
{
    // Goes through data(), so date columns come back formatted; an invalid index gives empty text.
    return m_model->data(m_model->index(row, column)).toString();
}

int BoundList::currentRow() const
{
    // -1 on an empty list; otherwise the view's current row, which is -1 when nothing is current.
    return m_model->rowCount() > 0 ? currentIndex().row() : -1;
}

void BoundList::setCurrentRow(int row)
{
    // The current column is kept; with no current index (column -1) the first column is taken.
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
}

} // namespace platform
