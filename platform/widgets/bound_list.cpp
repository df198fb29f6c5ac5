#include "platform/widgets/bound_list.h"

#include "platform/dates.h"
#include "platform/widgets/twips.h"

#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace platform {

// The query's rows seen through the list's columns.
class BoundListModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;

    QList<BoundList::Column> columns;

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return columns.isEmpty() ? QSqlQueryModel::columnCount(parent) : int(columns.size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (columns.isEmpty())
            return QSqlQueryModel::data(index, role);
        if (!index.isValid() || index.column() >= columns.size())
            return {};
        const BoundList::Column &column = columns.at(index.column());
        const QVariant value = sourceValue(index.row(), column.field, role);
        if (role == Qt::DisplayRole && column.date && !value.isNull())
            return screenDate(fromIsoDate(value.toString()));
        return value;
    }

    // A field of the query's row, by name, whether or not the list shows it. The query's own
    // columns are reached directly: index() and record(row) would go through the shown columns.
    QVariant sourceValue(int row, const QString &field, int role = Qt::DisplayRole) const
    {
        const int source = record().indexOf(field);
        if (source < 0)
            return {};
        return QSqlQueryModel::data(createIndex(row, source), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && !columns.isEmpty())
            return section < columns.size() ? QVariant(columns.at(section).header) : QVariant();
        return QSqlQueryModel::headerData(section, orientation, role);
    }

    // A list that keeps its columns when its query changes.
    void showColumns(const QList<BoundList::Column> &shown)
    {
        beginResetModel();
        columns = shown;
        endResetModel();
    }
};

namespace {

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
}

BoundList::~BoundList()
{
    // The rows go before the file closes, so no query outlives its connection.
    m_model->clear();
    m_db.reset();
}

void BoundList::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    m_model->showColumns(columns);
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).widthTwips > 0)
            setColumnWidth(c, fromTwips(columns.at(c).widthTwips));
    }
}

bool BoundList::setSource(const QString &fileName, const QString &sql, const QVariantList &params)
{
    m_sql = sql;
    m_params = params;
    if (!m_db || !m_db->isOpen() || m_db->fileName().compare(fileName, Qt::CaseInsensitive) != 0) {
        m_model->clear();
        m_db.reset();
        m_db = std::make_unique<Database>(fileName);
    }
    return refresh();
}

bool BoundList::refresh()
{
    if (!m_db || !m_db->isOpen()) {
        m_model->clear();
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
        m_model->clear();
        return false;
    }
    m_model->setQuery(std::move(query));
    while (m_model->canFetchMore())
        m_model->fetchMore();
    if (m_model->lastError().isValid()) {
        m_status = failure(m_model->lastError());
        return false;
    }
    m_status = {};
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).widthTwips > 0)
            setColumnWidth(c, fromTwips(m_columns.at(c).widthTwips));
    }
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
    if (row < 0 || row >= m_model->rowCount())
        return {};
    const QVariant value = m_model->sourceValue(row, field);
    return value.isNull() ? QString() : value.toString();
}

QString BoundList::shownText(int row, int column) const
{
    return m_model->data(m_model->index(row, column)).toString();
}

int BoundList::currentRow() const
{
    return m_model->rowCount() > 0 ? currentIndex().row() : -1;
}

void BoundList::setCurrentRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
}

} // namespace platform
