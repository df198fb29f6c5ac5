#include "platform/report/report_layout.h"

#include "platform/program_folder.h"
#include "platform/text_matching.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// Stands for the number of pages, which is known only once every page is laid out.
const QChar pageCountMark(0xE000);
constexpr qreal tolerance = 0.01;

class Layout {
public:
    Layout(const ReportTemplate &t, const ReportData &data, const QMap<QString, QString> &formulas, const QDate &today)
        : m_t(t), m_data(data), m_today(today)
    {
        for (qsizetype i = 0; i < data.columns.size(); ++i)
            m_columnIndex.insert(data.columns.at(i).toUpper(), int(i));
        for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
            m_formulas.insert(it.key().toUpper(), it.value());
        m_out.title = t.title;
        m_out.pageSize = t.pageSize();
        m_footerTop = m_out.pageSize.height() - t.margins.bottom() - (t.pageFooter.present ? t.pageFooter.height : 0);
        m_pitch = t.columnWidth > 0 ? t.columnWidth : t.contentWidth() / t.columns;
    }

    RenderedReport run();

private:
    // The row a band shows and the rows its totals cover, [first, end).
    struct Context {
        int row = -1;
        int first = 0;
        int end = 0;
    };
    struct Built {
        QList<PlacedItem> items; // relative to the band's top left corner
        qreal height = 0;
    };

    Built build(const ReportBand &band, const Context &context) const;
    QString elementText(const ReportElement &e, const Context &context) const;
    QVariant value(int row, const QString &field) const;
    bool sameGroup(int a, int b, const QString &field) const;
    QString sum(const ReportElement &e, const Context &context) const;

    void startPage();
    void finishPage();
    void newPage();
    void put(const QList<PlacedItem> &items, qreal x, qreal y);
    void placeBody(const ReportBand &band, const Context &context);
    void placeSplit(const Built &built);
    void placeDetail(int row);
    void flushColumns();

    const ReportTemplate &m_t;
    const ReportData &m_data;
    QDate m_today;
    QHash<QString, int> m_columnIndex;
    QHash<QString, QString> m_formulas;
    RenderedReport m_out;

    qreal m_y = 0;
    qreal m_footerTop = 0;
    qreal m_pitch = 0;
    bool m_bodyOnPage = false;     // anything below the page header, the report header included
    bool m_recordsOnPage = false;  // a band of the rows (the report header does not count)
    bool m_breakPending = false;
    int m_currentRow = -1;
    int m_lastRow = -1;
    int m_column = 0;
    qreal m_rowTop = 0;
    qreal m_rowHeight = 0;
};

QVariant Layout::value(int row, const QString &field) const
{
    if (row < 0 || row >= m_data.rows.size())
        return {};
    const int column = m_columnIndex.value(field.toUpper(), -1);
    return column < 0 ? QVariant() : m_data.rows.at(row).value(column);
}

bool Layout::sameGroup(int a, int b, const QString &field) const
{
    const QVariant va = value(a, field);
    const QVariant vb = value(b, field);
    if (va.isNull() || vb.isNull())
        return va.isNull() == vb.isNull();
    // The rows came sorted by the data file's own text order, which ignores letter case; the
    // groups must break where that order does.
    if (va.metaType().id() == QMetaType::QString || vb.metaType().id() == QMetaType::QString)
        return compareText(va.toString(), vb.toString()) == 0;
    return va == vb;
}

QString Layout::sum(const ReportElement &e, const Context &context) const
{
    qint64 total = 0;
    for (int row = context.first; row < context.end; ++row) {
        const QVariant v = value(row, e.name);
        if (e.format.isMoney())
            total += storedCents(v).value_or(0);
        else
            total += v.toLongLong();
    }
    return e.format.isMoney() ? e.format.formatCents(total) : e.format.formatInteger(total);
}

QString Layout::elementText(const ReportElement &e, const Context &context) const
{
    switch (e.kind) {
    case ReportElement::Kind::Field:
        return e.format.format(value(context.row, e.name));
    case ReportElement::Kind::Formula:
        return m_formulas.value(e.name.toUpper());
    case ReportElement::Kind::Sum:
        return sum(e, context);
    case ReportElement::Kind::Count:
        return e.format.formatInteger(context.end - context.first);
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
            text += ValueFormat().format(value(context.row, piece.text));
            break;
        case TextPiece::Kind::Formula:
            text += m_formulas.value(piece.text.toUpper());
            break;
        case TextPiece::Kind::PageNumber:
            text += QString::number(m_out.pages.size());
            break;
        case TextPiece::Kind::PageCount:
            text += pageCountMark;
            break;
        case TextPiece::Kind::Today:
            text += m_today.toString(QStringLiteral("dd/MM/yyyy"));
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

Layout::Built Layout::build(const ReportBand &band, const Context &context) const
{
    struct Piece {
        QList<PlacedItem> items;
        QRectF rect;
        qreal growth = 0;
        qreal shift = 0;
    };
    QList<Piece> pieces;
    for (const ReportElement &e : band.elements) {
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
            item.picture = loadPicture(e.folder, value(context.row, e.name).toString(), &item.text);
            if (!item.picture.isNull())
                piece.items.append(item);
            break;
        default: {
            const QString text = elementText(e, context);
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
    ReportPage &page = m_out.pages.last();
    for (PlacedItem item : items) {
        item.rect.translate(x, y);
        page.items.append(item);
    }
}

void Layout::startPage()
{
    m_out.pages.append(ReportPage());
    m_bodyOnPage = false;
    m_recordsOnPage = false;
    if (m_out.pages.size() == 1) {
        m_y = m_t.margins.top();
        if (m_t.reportHeader.present) {
            const Built built = build(m_t.reportHeader, {m_data.rows.isEmpty() ? -1 : 0, 0, int(m_data.rows.size())});
            put(built.items, m_t.margins.left(), m_y);
            m_y += built.height;
            m_bodyOnPage = true;
            m_breakPending = m_t.reportHeader.newPageAfter;
        }
    } else {
        m_y = m_t.margins.top();
    }
    if (m_t.pageHeader.present) {
        const Built built = build(m_t.pageHeader, {m_currentRow, 0, 0});
        put(built.items, m_t.margins.left(), m_y);
        m_y += m_t.pageHeader.height;
    }
}

void Layout::finishPage()
{
    if (!m_t.pageFooter.present)
        return;
    const Built built = build(m_t.pageFooter, {m_lastRow >= 0 ? m_lastRow : m_currentRow, 0, 0});
    put(built.items, m_t.margins.left(), m_footerTop);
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
    const Built built = build(band, context);
    if (m_y + built.height > m_footerTop + tolerance && m_bodyOnPage)
        newPage();
    if (m_y + built.height > m_footerTop + tolerance) {
        placeSplit(built);
    } else {
        put(built.items, m_t.margins.left(), m_y);
        m_y += built.height;
    }
    m_bodyOnPage = true;
    m_recordsOnPage = true;
    m_breakPending = band.newPageAfter;
}

void Layout::placeDetail(int row)
{
    const ReportBand &band = m_t.detail;
    if (!band.present) {
        m_lastRow = row;
        return;
    }
    if (m_t.columns == 1) {
        placeBody(band, {row, row, row + 1});
        m_lastRow = row;
        return;
    }
    const Built built = build(band, {row, row, row + 1});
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
    m_lastRow = row;
    if (++m_column == m_t.columns)
        flushColumns();
}

RenderedReport Layout::run()
{
    const int rowCount = int(m_data.rows.size());
    const int levels = int(m_t.groups.size());
    m_currentRow = rowCount > 0 ? 0 : -1;
    startPage();

    QList<int> groupStart(levels, 0);
    for (int row = 0; row < rowCount; ++row) {
        m_currentRow = row;
        int changed = row == 0 ? 0 : levels;
        for (int level = 0; row > 0 && level < levels; ++level) {
            if (!sameGroup(row - 1, row, m_t.groups.at(level).field)) {
                changed = level;
                break;
            }
        }
        for (int level = levels - 1; row > 0 && level >= changed; --level)
            placeBody(m_t.groups.at(level).footer, {row - 1, groupStart.at(level), row});
        for (int level = changed; level < levels; ++level) {
            groupStart[level] = row;
            placeBody(m_t.groups.at(level).header, {row, row, row + 1});
        }
        placeDetail(row);
    }
    flushColumns();
    for (int level = levels - 1; rowCount > 0 && level >= 0; --level)
        placeBody(m_t.groups.at(level).footer, {rowCount - 1, groupStart.at(level), rowCount});
    placeBody(m_t.reportFooter, {rowCount - 1, 0, rowCount});
    finishPage();

    const QString pageCount = QString::number(m_out.pages.size());
    for (ReportPage &page : m_out.pages)
        for (PlacedItem &item : page.items)
            if (item.kind == PlacedItem::Kind::Text)
                item.text.replace(pageCountMark, pageCount);
    return m_out;
}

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

RenderedReport layOutReport(const ReportTemplate &report, const ReportData &data,
                            const QMap<QString, QString> &formulas, const QDate &today)
{
    return Layout(report, data, formulas, today).run();
}

} // namespace platform
