#include "platform/report/report_painter.h"

#include <QPageLayout>
#include <QPrinter>

#include <algorithm>

namespace platform {

namespace {

QRectF toDots(const QRectF &mm, qreal dotsPerMm)
{
    return {mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm};
}

} // namespace

void setUpPrinter(QPrinter &printer, const QString &title, const QSizeF &pageSize)
{
    const bool landscape = pageSize.width() > pageSize.height();
    const QPageSize paper(landscape ? pageSize.transposed() : pageSize, QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!title.isEmpty())
        printer.setDocName(title);
}

PagePainter::PagePainter(QPrinter &printer)
    : m_printer(printer), m_painter(&printer), m_dotsPerMm(printer.resolution() / 25.4)
{
}

// At most this many shaped texts are kept, and this many texts remembered as seen once; past
// either they are let go.
constexpr qsizetype shapedKept = 1000;
constexpr qsizetype seenKept = 20000;

// A text seen before in the painter's font, shaped once and kept; none for a text seen for the
// first time, which is drawn as it comes.
QTextLayout *PagePainter::shapedIfRepeated(const QString &text)
{
    if (const auto found = m_shapedInFont->constFind(text); found != m_shapedInFont->cend())
        return found->get();
    const size_t seen = qHash(text, m_fontSeed);
    if (m_seen.size() >= seenKept)
        m_seen.clear();
    if (!m_seen.contains(seen)) {
        m_seen.insert(seen);
        return nullptr;
    }
    if (m_shapedCount >= shapedKept) {
        for (auto &inFont : m_shaped)
            inFont.clear();
        m_shapedCount = 0;
    }
    // Laid out as QPainter::drawText lays out one line in a rectangle: left to right as the
    // painter goes, aligned by the caller, never wrapped.
    auto layout = std::make_shared<QTextLayout>(text, m_painter.font());
    QTextOption option = layout->textOption();
    option.setTextDirection(m_painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    m_shapedInFont->insert(text, layout);
    ++m_shapedCount;
    return layout.get();
}

// Exactly what QPainter::drawText(rect, flags, text) draws for one line aligned at the top; a
// repeated text from its shape kept aside, cut at the rectangle only when it does not fit.
void PagePainter::paintText(const PlacedItem &item, const QRectF &rect)
{
    const int flags = int(item.align | Qt::AlignTop | Qt::TextSingleLine);
    const QString &text = item.text;
    // drawText turns these into blanks, or reads them as its own marks: such a text goes to it.
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x9c);
    });
    QTextLayout *layout = plain ? shapedIfRepeated(text) : nullptr;
    if (!layout || layout->lineCount() != 1) {
        m_painter.drawText(rect, flags, text);
        return;
    }
    const QTextLine line = layout->lineAt(0);
    const qreal width = line.naturalTextWidth();
    const qreal advance = line.horizontalAdvance();
    qreal boundsLeft = 0;
    qreal left = 0;
    if (item.align & Qt::AlignRight) {
        boundsLeft = rect.width() - width;
        left = rect.width() - advance;
    } else if (item.align & Qt::AlignHCenter) {
        boundsLeft = (rect.width() - width) / 2;
        left = (rect.width() - advance) / 2;
    }
    const QRectF bounds(rect.x() + boundsLeft, rect.y(), width, line.ascent() + line.descent());
    const bool cut = !rect.contains(bounds);
    if (cut) {
        m_painter.save();
        m_painter.setClipRect(rect, Qt::IntersectClip);
    }
    line.draw(&m_painter, QPointF(rect.x() + left, rect.y()));
    if (cut)
        m_painter.restore();
}

bool PagePainter::paint(const ReportPage &page)
{
    if (!m_painter.isActive() || (!m_first && !m_printer.newPage()))
        return false;
    m_first = false;
    QPainter &painter = m_painter;
    const qreal dotsPerMm = m_dotsPerMm;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A list's rows repeat the same font and pen: each is set only when it changes.
    const ReportFont *font = nullptr;
    bool textPen = false;
    for (const PlacedItem &item : page.items) {
        const QRectF rect = toDots(item.rect, dotsPerMm);
        switch (item.kind) {
        case PlacedItem::Kind::Text:
            if (!textPen) {
                painter.setPen(Qt::black);
                textPen = true;
            }
            if (!font || !(*font == item.font)) {
                painter.setFont(textMetrics::font(item.font));
                font = &item.font;
                const QString key = painter.font().key();
                m_shapedInFont = &m_shaped[key];
                m_fontSeed = qHash(key);
            }
            paintText(item, rect);
            break;
        case PlacedItem::Kind::Line:
            painter.setPen(QPen(Qt::black, std::max<qreal>(item.lineWidth * dotsPerMm, 1)));
            textPen = false;
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case PlacedItem::Kind::Box:
            painter.setPen(QPen(Qt::black, std::max<qreal>(item.lineWidth * dotsPerMm, 1)));
            textPen = false;
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            break;
        case PlacedItem::Kind::Picture: {
            // Whole picture, proportions kept, centred in its box.
            QSizeF fitted = QSizeF(item.picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), fitted);
            target.moveCenter(rect.center());
            painter.drawImage(target, item.picture);
            break;
        }
        }
    }
    painter.restore();
    return true;
}

bool PagePainter::finish()
{
    if (m_painter.isActive())
        m_painter.end();
    return m_printer.printerState() != QPrinter::Error && m_printer.printerState() != QPrinter::Aborted;
}

} // namespace platform
