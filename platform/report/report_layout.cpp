#include "platform/report/report_layout.h"

#include "platform/dates.h"
#include "platform/program_folder.h"
#include "platform/text_matching.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <numeric>
#include <optional>

namespace platform {

namespace {

// Stands for the number of pages while a page is laid out; the number takes its place when the
// page is handed over.
const QChar pageCountMark(0xE000);
constexpr qreal tolerance = 0.01;

bool isText(const ReportElement &e)
{
    return e.kind != ReportElement::Kind::Line && e.kind != ReportElement::Kind::Box
           && e.kind != ReportElement::Kind::Picture;
}

// Only a text that wraps makes a band taller than designed.
bool grows(const ReportElement &e)
{
    return e.wrap && isText(e);
}

QList<const ReportBand *> bandsOf(const ReportTemplate &t)
{
    QList<const ReportBand *> bands{&t.reportHeader, &t.pageHeader, &t.detail, &t.pageFooter, &t.reportFooter};
    for (const ReportGroup &g : t.groups)
        bands << &g.header << &g.footer;
    return bands;
}

bool printsPageCount(const ReportTemplate &t)
{
    for (const ReportBand *band : bandsOf(t))
        for (const ReportElement &e : band->elements)
            for (const TextPiece &piece : e.pieces)
                if (piece.kind == TextPiece::Kind::PageCount)
                    return true;
    return false;
}

bool totalsInReportHeader(const ReportTemplate &t)
{
    return std::any_of(t.reportHeader.elements.cbegin(), t.reportHeader.elements.cend(), [](const ReportElement &e) {
        return e.kind == ReportElement::Kind::Sum || e.kind == ReportElement::Kind::Count;
    });
}

// The pages break where they do whatever the rows hold, unless groups break them, a text wraps,
// a band may be taller than a page or the report header adds the rows up: then the first pass
// needs the rows' values too.
bool pagesDependOnValues(const ReportTemplate &t)
{
    if (!t.groups.isEmpty() || totalsInReportHeader(t))
        return true;
    const qreal body = t.pageSize().height() - t.margins.top() - t.margins.bottom()
                       - (t.pageHeader.present ? t.pageHeader.height : 0) - (t.pageFooter.present ? t.pageFooter.height : 0);
    for (const ReportBand *band : bandsOf(t)) {
        if (band->height > body - tolerance)
            return true;
        if (std::any_of(band->elements.cbegin(), band->elements.cend(), grows))
            return true;
    }
    return false;
}

// What a first pass over the rows finds out for the pass that draws.
struct FirstPass {
    int pages = 0;
    qint64 rows = 0;
    QList<qint64> sums; // over every row, by summed field
};

class Layout {
public:
    // Without a sink the layout only measures: it counts the pages and adds the rows up, and
    // builds only what moves the bands (the texts that wrap).
    Layout(const ReportTemplate &t, const QStringList &fields, const QMap<QString, QString> &formulas,
           const QDate &today, const FirstPass *known, const PageSink *sink);

    LayoutEnd run(ReportRows &rows);
    FirstPass found() const;

private:
    // Which rows a band's totals cover: none (page header and footer), the band's own row (a
    // group header, the detail), the current group of a level, the rows placed so far (the report
    // footer) or every row of the report (the report header, from the first pass).
    enum class Scope { None, Row, Group, SoFar, Whole };
    struct Context {
        const QVariantList *row = nullptr; // the row whose fields the band shows; none: no row
        Scope scope = Scope::None;
        int level = 0;
    };
    struct Built {
        QList<PlacedItem> items; // relative to the band's top left corner
        qreal height = 0;
    };
    struct SumKey {
        int column = -1;
        bool money = false;
        bool operator==(const SumKey &) const = default;
    };

    int columnOf(const QString &field) const;
    QVariant value(const QVariantList *row, int column) const;
    Built build(const ReportBand &band, const Context &context, int page, bool whole) const;
    QString elementText(const ReportElement &e, const Context &context, int page) const;
    bool sameGroup(const QVariantList &a, const QVariantList &b, int column) const;
    qint64 contribution(const QVariantList &row, const SumKey &key) const;
    QString sum(const ReportElement &e, const Context &context) const;
    qint64 count(const Context &context) const;
    void startGroup(int level);
    void addRow(const QVariantList &row);

    void startPage();
    void finishPage();
    void newPage();
    void put(const QList<PlacedItem> &items, qreal x, qreal y);
    void placeBody(const ReportBand &band, const Context &context);
    void placeSplit(const Built &built);
    void placeDetail();
    void flushColumns();

    const ReportTemplate &m_t;
    QDate m_today;
    QString m_todayText;
    QHash<QString, int> m_columnIndex;
    QHash<const void *, int> m_columnOfUse; // each element's and text piece's field, looked up once
    QList<int> m_groupColumns;
    QHash<QString, QString> m_formulas;
    const FirstPass *m_known;
    const PageSink *m_sink;
    bool m_measuring;
    QString m_pageCount;

    // The totals: for each summed field, the sum of each group level's current group and of the
    // rows so far (the last place); the rows counted the same way.
    QList<SumKey> m_sumKeys;
    QHash<const ReportElement *, int> m_sumOf;
    QList<QList<qint64>> m_sums;
    QList<qint64> m_counts;

    ReportPage m_page;
    int m_pageNumber = 0;
    bool m_stopped = false;
    QVariantList m_row;      // the row being placed, and after the last one, the last
    QVariantList m_previous; // the row before it
    QVariantList m_last;     // the last row the detail placed
    bool m_hasRow = false;
    bool m_hasLast = false;

    qreal m_y = 0;
    qreal m_footerTop = 0;
    qreal m_pitch = 0;
    bool m_bodyOnPage = false;     // anything below the page header, the report header included
    bool m_recordsOnPage = false;  // a band of the rows (the report header does not count)
    bool m_breakPending = false;
    int m_column = 0;
    qreal m_rowTop = 0;
    qreal m_rowHeight = 0;
};

Layout::Layout(const ReportTemplate &t, const QStringList &fields, const QMap<QString, QString> &formulas,
               const QDate &today, const FirstPass *known, const PageSink *sink)
    : m_t(t), m_today(today), m_todayText(screenDate(today)), m_known(known),
      m_sink(sink), m_measuring(!sink)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_columnIndex.insert(fields.at(i).toUpper(), int(i));
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
        m_formulas.insert(it.key().toUpper(), it.value());
    if (known)
        m_pageCount = QString::number(known->pages);
    m_footerTop = t.pageSize().height() - t.margins.bottom() - (t.pageFooter.present ? t.pageFooter.height : 0);
    m_pitch = t.columnWidth > 0 ? t.columnWidth : t.contentWidth() / t.columns;

    for (const ReportBand *band : bandsOf(t)) {
        for (const ReportElement &e : band->elements) {
            if (!e.name.isEmpty())
                m_columnOfUse.insert(&e, columnOf(e.name));
            for (const TextPiece &piece : e.pieces)
                if (piece.kind == TextPiece::Kind::Field)
                    m_columnOfUse.insert(&piece, columnOf(piece.text));
            if (e.kind == ReportElement::Kind::Sum) {
                const SumKey key{columnOf(e.name), e.format.isMoney()};
                qsizetype k = m_sumKeys.indexOf(key);
                if (k < 0) {
                    k = m_sumKeys.size();
                    m_sumKeys.append(key);
                }
                m_sumOf.insert(&e, int(k));
            }
        }
    }
    for (const ReportGroup &g : t.groups)
        m_groupColumns.append(columnOf(g.field));
    const qsizetype places = t.groups.size() + 1;
    m_counts = QList<qint64>(places, 0);
    m_sums = QList<QList<qint64>>(m_sumKeys.size(), QList<qint64>(places, 0));
}

int Layout::columnOf(const QString &field) const
{
    return m_columnIndex.value(field.toUpper(), -1);
}

QVariant Layout::value(const QVariantList *row, int column) const
{
    if (!row || column < 0)
        return {};
    return row->value(column);
}

bool Layout::sameGroup(const QVariantList &a, const QVariantList &b, int column) const
{
    const QVariant va = value(&a, column);
    const QVariant vb = value(&b, column);
    if (va.isNull() || vb.isNull())
        return va.isNull() == vb.isNull();
    // The rows came sorted by the data file's own text order, which ignores letter case; the
    // groups must break where that order does.
    if (va.metaType().id() == QMetaType::QString || vb.metaType().id() == QMetaType::QString)
        return compareText(va.toString(), vb.toString()) == 0;
    return va == vb;
}

qint64 Layout::contribution(const QVariantList &row, const SumKey &key) const
{
    const QVariant v = value(&row, key.column);
    return key.money ? storedCents(v).value_or(0) : v.toLongLong();
}

void Layout::startGroup(int level)
{
    m_counts[level] = 0;
    for (QList<qint64> &sums : m_sums)
        sums[level] = 0;
}

void Layout::addRow(const QVariantList &row)
{
    for (qint64 &n : m_counts)
        ++n;
    for (qsizetype k = 0; k < m_sumKeys.size(); ++k) {
        const qint64 v = contribution(row, m_sumKeys.at(k));
        for (qint64 &total : m_sums[k])
            total += v;
    }
}

qint64 Layout::count(const Context &context) const
{
    switch (context.scope) {
    case Scope::None:
        return 0;
    case Scope::Row:
        return context.row ? 1 : 0;
    case Scope::Group:
        return m_counts.at(context.level);
    case Scope::SoFar:
        return m_counts.last();
    case Scope::Whole:
        return m_known ? m_known->rows : 0;
    }
    return 0;
}

QString Layout::sum(const ReportElement &e, const Context &context) const
{
    const int k = m_sumOf.value(&e, -1);
    qint64 total = 0;
    if (k >= 0) {
        switch (context.scope) {
        case Scope::None:
            break;
        case Scope::Row:
            total = context.row ? contribution(*context.row, m_sumKeys.at(k)) : 0;
            break;
        case Scope::Group:
            total = m_sums.at(k).at(context.level);
            break;
        case Scope::SoFar:
            total = m_sums.at(k).last();
            break;
        case Scope::Whole:
            total = m_known ? m_known->sums.value(k) : 0;
            break;
        }
    }
    return e.format.isMoney() ? e.format.formatCents(total) : e.format.formatInteger(total);
}

QString Layout::elementText(const ReportElement &e, const Context &context, int page) const
{
    switch (e.kind) {
    case ReportElement::Kind::Field:
        return e.format.format(value(context.row, m_columnOfUse.value(&e, -1)));
    case ReportElement::Kind::Formula:
        return m_formulas.value(e.name.toUpper());
    case ReportElement::Kind::Sum:
        return sum(e, context);
    case ReportElement::Kind::Count:
        return e.format.formatInteger(count(context));
    case ReportElement::Kind::Text:
        break;
    default:
        return {};
    }
    QString text;
    for (const TextPiece &piece : e.pieces) {
        switch (piece.kind) {
        case TextPiece::Kind::Literal:
            text += piece.text;
            break;
        case TextPiece::Kind::Field:
            text += ValueFormat().format(value(context.row, m_columnOfUse.value(&piece, -1)));
            break;
        case TextPiece::Kind::Formula:
            text += m_formulas.value(piece.text.toUpper());
            break;
        case TextPiece::Kind::PageNumber:
            text += QString::number(page);
            break;
        case TextPiece::Kind::PageCount:
            text += pageCountMark;
            break;
        case TextPiece::Kind::Today:
            text += m_todayText;
            break;
        }
    }
    return text;
}

QImage loadPicture(const QString &folder, const QString &storedName, QString *shownPath)
{
    // Only the file's own name counts: a stored path cannot lead out of the pictures' folder.
    QString name = storedName.trimmed();
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    const QString folderPath = findFileNoCase(programFolder(), folder);
    const QString path = findFileNoCase(folderPath, name);
    QImageReader reader(path);
    // The photographs are kept under the chosen file's name whatever their real format.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (!image.isNull())
        *shownPath = folder + u'/' + QFileInfo(path).fileName();
    return image;
}

// A band's items, and its height once its wrapping texts have grown. Not whole, only the texts
// that wrap are built: all a measuring pass needs of a band that fits on its page.
Layout::Built Layout::build(const ReportBand &band, const Context &context, int page, bool whole) const
{
    struct Piece {
        QList<PlacedItem> items;
        QRectF rect;
        qreal growth = 0;
        qreal shift = 0;
    };
    QList<Piece> pieces;
    for (const ReportElement &e : band.elements) {
        if (!whole && !grows(e))
            continue;
        Piece piece;
        piece.rect = e.rect;
        PlacedItem item;
        item.rect = e.rect;
        item.font = e.font;
        item.align = e.align;
        item.lineWidth = e.lineWidth;
        switch (e.kind) {
        case ReportElement::Kind::Line:
            item.kind = PlacedItem::Kind::Line;
            piece.items.append(item);
            break;
        case ReportElement::Kind::Box:
            item.kind = PlacedItem::Kind::Box;
            piece.items.append(item);
            break;
        case ReportElement::Kind::Picture:
            item.kind = PlacedItem::Kind::Picture;
            item.picture =
                loadPicture(e.folder, value(context.row, m_columnOfUse.value(&e, -1)).toString(), &item.text);
            if (!item.picture.isNull())
                piece.items.append(item);
            break;
        default: {
            const QString text = elementText(e, context, page);
            if (!e.wrap) {
                item.text = QString(text).replace(u'\n', u' ');
                if (!item.text.isEmpty())
                    piece.items.append(item);
                break;
            }
            const QStringList lines = textMetrics::wrap(text, e.font, e.rect.width());
            if (lines.size() <= 1) {
                item.text = lines.value(0);
                if (!item.text.isEmpty())
                    piece.items.append(item);
                break;
            }
            const qreal lineHeight = textMetrics::lineHeight(e.font);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (lines.at(i).isEmpty())
                    continue;
                item.text = lines.at(i);
                item.rect = QRectF(e.rect.left(), e.rect.top() + qreal(i) * lineHeight, e.rect.width(), lineHeight);
                piece.items.append(item);
            }
            piece.growth = std::max<qreal>(0, qreal(lines.size()) * lineHeight - e.rect.height());
            break;
        }
        }
        pieces.append(piece);
    }

    // A grown element pushes down whatever starts below its designed bottom; side by side growers
    // push by the larger growth, stacked ones add up.
    QList<qsizetype> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return pieces[a].rect.top() < pieces[b].rect.top(); });
    qreal extra = 0;
    for (qsizetype i : order) {
        Piece &p = pieces[i];
        for (qsizetype j : order) {
            const Piece &g = pieces[j];
            if (j != i && g.growth > 0 && g.rect.bottom() <= p.rect.top() + tolerance)
                p.shift = std::max(p.shift, g.shift + g.growth);
        }
        if (p.growth > 0)
            extra = std::max(extra, p.shift + p.growth);
    }

    Built built;
    built.height = band.height + extra;
    if (!whole)
        return built;
    for (const Piece &p : pieces) {
        for (PlacedItem item : p.items) {
            item.rect.translate(0, p.shift);
            built.items.append(item);
        }
    }
    return built;
}

void Layout::put(const QList<PlacedItem> &items, qreal x, qreal y)
{
    if (m_measuring)
        return;
    for (PlacedItem item : items) {
        item.rect.translate(x, y);
        m_page.items.append(item);
    }
}

void Layout::startPage()
{
    ++m_pageNumber;
    m_bodyOnPage = false;
    m_recordsOnPage = false;
    m_y = m_t.margins.top();
    if (m_pageNumber == 1 && m_t.reportHeader.present) {
        const Built built =
            build(m_t.reportHeader, {m_hasRow ? &m_row : nullptr, Scope::Whole, 0}, m_pageNumber, !m_measuring);
        put(built.items, m_t.margins.left(), m_y);
        m_y += built.height;
        m_bodyOnPage = true;
        m_breakPending = m_t.reportHeader.newPageAfter;
    }
    if (m_t.pageHeader.present) {
        if (!m_measuring) {
            const Built built = build(m_t.pageHeader, {m_hasRow ? &m_row : nullptr}, m_pageNumber, true);
            put(built.items, m_t.margins.left(), m_y);
        }
        m_y += m_t.pageHeader.height;
    }
}

// The page footer, then the page goes to the sink, with the number of pages put in.
void Layout::finishPage()
{
    if (m_measuring || m_stopped)
        return;
    if (m_t.pageFooter.present) {
        const QVariantList *row = m_hasLast ? &m_last : m_hasRow ? &m_row : nullptr;
        const Built built = build(m_t.pageFooter, {row}, m_pageNumber, true);
        put(built.items, m_t.margins.left(), m_footerTop);
    }
    if (!m_pageCount.isEmpty()) {
        for (PlacedItem &item : m_page.items)
            if (item.kind == PlacedItem::Kind::Text)
                item.text.replace(pageCountMark, m_pageCount);
    }
    if (!(*m_sink)(m_page))
        m_stopped = true;
    m_page.items.clear();
}

void Layout::newPage()
{
    finishPage();
    startPage();
}

void Layout::flushColumns()
{
    if (m_column == 0)
        return;
    m_y = m_rowTop + m_rowHeight;
    m_column = 0;
}

void Layout::placeSplit(const Built &built)
{
    // Taller than a page: cut between items, each item whole on one page.
    QList<PlacedItem> items = built.items;
    std::stable_sort(items.begin(), items.end(),
                     [](const PlacedItem &a, const PlacedItem &b) { return a.rect.top() < b.rect.top(); });
    qreal offset = m_y;
    qreal pageBodyTop = m_y;
    for (const PlacedItem &item : items) {
        const qreal top = item.rect.top() + offset;
        if (top + item.rect.height() > m_footerTop + tolerance && top > pageBodyTop + tolerance) {
            newPage();
            pageBodyTop = m_y;
            offset = m_y - item.rect.top();
        }
        put({item}, m_t.margins.left(), offset);
    }
    m_y = offset + built.height;
}

void Layout::placeBody(const ReportBand &band, const Context &context)
{
    if (!band.present)
        return;
    flushColumns();
    // A new page before a band, but not before the first one under the report header.
    if (m_breakPending || (band.newPageBefore && m_recordsOnPage)) {
        m_breakPending = false;
        newPage();
    }
    // Laid out with the number of the page it was meant for, even when it moves to the next.
    const int page = m_pageNumber;
    Built built = build(band, context, page, !m_measuring);
    if (m_y + built.height > m_footerTop + tolerance && m_bodyOnPage)
        newPage();
    if (m_y + built.height > m_footerTop + tolerance) {
        // Cut between its items: a measuring pass needs them all after all.
        if (m_measuring)
            built = build(band, context, page, true);
        placeSplit(built);
    } else {
        put(built.items, m_t.margins.left(), m_y);
        m_y += built.height;
    }
    m_bodyOnPage = true;
    m_recordsOnPage = true;
    m_breakPending = band.newPageAfter;
}

void Layout::placeDetail()
{
    const ReportBand &band = m_t.detail;
    m_last = m_row;
    m_hasLast = true;
    if (!band.present)
        return;
    const Context context{&m_row, Scope::Row, 0};
    if (m_t.columns == 1) {
        placeBody(band, context);
        return;
    }
    const Built built = build(band, context, m_pageNumber, !m_measuring);
    if (m_column == 0) {
        if (m_breakPending || (band.newPageBefore && m_recordsOnPage)) {
            m_breakPending = false;
            newPage();
        }
        if (m_y + built.height > m_footerTop + tolerance && m_bodyOnPage)
            newPage();
        m_rowTop = m_y;
        m_rowHeight = 0;
    }
    put(built.items, m_t.margins.left() + m_column * m_pitch, m_rowTop);
    m_rowHeight = std::max(m_rowHeight, built.height);
    m_bodyOnPage = true;
    m_recordsOnPage = true;
    m_breakPending = band.newPageAfter;
    if (++m_column == m_t.columns)
        flushColumns();
}

LayoutEnd Layout::run(ReportRows &rows)
{
    const int levels = int(m_t.groups.size());
    m_hasRow = rows.next(m_row);
    startPage();

    bool first = true;
    while (m_hasRow && !m_stopped) {
        int changed = first ? 0 : levels;
        for (int level = 0; !first && level < levels; ++level) {
            if (!sameGroup(m_previous, m_row, m_groupColumns.at(level))) {
                changed = level;
                break;
            }
        }
        for (int level = levels - 1; !first && level >= changed; --level)
            placeBody(m_t.groups.at(level).footer, {&m_previous, Scope::Group, level});
        for (int level = changed; level < levels; ++level) {
            startGroup(level);
            placeBody(m_t.groups.at(level).header, {&m_row, Scope::Row, level});
        }
        addRow(m_row);
        placeDetail();

        // The row stays the current one when it was the last.
        QVariantList next;
        if (!rows.next(next))
            break;
        m_previous = std::move(m_row);
        m_row = std::move(next);
        first = false;
    }
    if (!rows.ok())
        return LayoutEnd::RowsFailed;
    if (m_stopped)
        return LayoutEnd::Stopped;
    flushColumns();
    for (int level = levels - 1; m_hasRow && level >= 0; --level)
        placeBody(m_t.groups.at(level).footer, {&m_row, Scope::Group, level});
    placeBody(m_t.reportFooter, {m_hasRow ? &m_row : nullptr, Scope::SoFar, 0});
    finishPage();
    return m_stopped ? LayoutEnd::Stopped : LayoutEnd::Done;
}

FirstPass Layout::found() const
{
    FirstPass pass;
    pass.pages = m_pageNumber;
    pass.rows = m_counts.last();
    for (const QList<qint64> &sums : m_sums)
        pass.sums.append(sums.last());
    return pass;
}

// Rows held in memory, read as a pass asks.
class MemoryRows : public ReportRows {
public:
    MemoryRows(const ReportData &data, const QStringList &fields) : m_data(data)
    {
        for (const QString &field : fields)
            m_columns.append(int(data.columns.indexOf(field)));
        m_all = fields == data.columns;
    }
    bool next(QVariantList &values) override
    {
        if (m_next >= m_data.rows.size())
            return false;
        const QVariantList &row = m_data.rows.at(m_next++);
        if (m_all) {
            values = row;
            return true;
        }
        values.clear();
        for (int c : m_columns)
            values.append(row.value(c));
        return true;
    }
    bool ok() const override { return true; }

private:
    const ReportData &m_data;
    QList<int> m_columns;
    bool m_all = false;
    qsizetype m_next = 0;
};

class MemorySource : public ReportSource {
public:
    explicit MemorySource(const ReportData &data) : m_data(data) {}
    QStringList fields() const override { return m_data.columns; }
    std::unique_ptr<ReportRows> rows(const QStringList &fields) const override
    {
        return std::make_unique<MemoryRows>(m_data, fields);
    }

private:
    const ReportData &m_data;
};

QString mm(qreal value)
{
    const QString text = QString::number(value, 'f', 1);
    return text == u"-0.0" ? QStringLiteral("0.0") : text;
}

QString quoted(const QString &text)
{
    QString inner = text;
    inner.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + inner + u'"';
}

} // namespace

QString RenderedReport::describe() const
{
    QString out = QStringLiteral("report %1 paper %2 x %3 pages %4\n")
                      .arg(quoted(title), mm(pageSize.width()), mm(pageSize.height()))
                      .arg(pages.size());
    for (qsizetype p = 0; p < pages.size(); ++p) {
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const PlacedItem &item : pages.at(p).items) {
            const QString where = QStringLiteral("%1 %2 %3 %4")
                                      .arg(mm(item.rect.left()), mm(item.rect.top()), mm(item.rect.width()),
                                           mm(item.rect.height()));
            switch (item.kind) {
            case PlacedItem::Kind::Text: {
                QString options = QStringLiteral(" size=%1").arg(item.font.size);
                if (item.font.bold)
                    options += QStringLiteral(" bold");
                if (item.font.italic)
                    options += QStringLiteral(" italic");
                if (item.align & Qt::AlignHCenter)
                    options += QStringLiteral(" align=center");
                else if (item.align & Qt::AlignRight)
                    options += QStringLiteral(" align=right");
                out += QStringLiteral("  text %1%2 %3\n").arg(where, options, quoted(item.text));
                break;
            }
            case PlacedItem::Kind::Line:
                out += QStringLiteral("  line %1 width=%2\n").arg(where, QString::number(item.lineWidth));
                break;
            case PlacedItem::Kind::Box:
                out += QStringLiteral("  box %1 width=%2\n").arg(where, QString::number(item.lineWidth));
                break;
            case PlacedItem::Kind::Picture:
                out += QStringLiteral("  picture %1 %2\n").arg(where, quoted(item.text));
                break;
            }
        }
    }
    return out;
}

LayoutEnd layOutReport(const ReportTemplate &report, const ReportSource &source,
                       const QMap<QString, QString> &formulas, const QDate &today, const PageSink &page)
{
    // The number of pages, or totals over every row at the top, are known only at the end: a
    // first pass counts and adds without drawing, and reads no values the pages do not depend on.
    std::optional<FirstPass> known;
    if (printsPageCount(report) || totalsInReportHeader(report)) {
        const QStringList fields = pagesDependOnValues(report) ? source.fields() : QStringList();
        const std::unique_ptr<ReportRows> rows = source.rows(fields);
        Layout measuring(report, fields, formulas, today, nullptr, nullptr);
        const LayoutEnd end = measuring.run(*rows);
        if (end != LayoutEnd::Done)
            return end;
        known = measuring.found();
    }
    const QStringList fields = source.fields();
    const std::unique_ptr<ReportRows> rows = source.rows(fields);
    Layout drawing(report, fields, formulas, today, known ? &*known : nullptr, &page);
    return drawing.run(*rows);
}

RenderedReport layOutReport(const ReportTemplate &report, const ReportData &data,
                            const QMap<QString, QString> &formulas, const QDate &today)
{
    RenderedReport rendered;
    rendered.title = report.title;
    rendered.pageSize = report.pageSize();
    layOutReport(report, MemorySource(data), formulas, today, [&rendered](const ReportPage &page) {
        rendered.pages.append(page);
        return true;
    });
    return rendered;
}

} // namespace platform
