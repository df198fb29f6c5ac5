#include "platform/report/report_painter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace platform {

namespace {

QRectF toDots(const QRectF &mm, qreal dotsPerMm)
{
    return {mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm};
}

} // namespace

void setUpPrinter(QPrinter &printer, const RenderedReport &report)
{
    const QSizeF size = report.pageSize;
    const bool landscape = size.width() > size.height();
    const QPageSize paper(landscape ? size.transposed() : size, QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!report.title.isEmpty())
        printer.setDocName(report.title);
}

void paintPage(QPainter &painter, const ReportPage &page, qreal dotsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PlacedItem &item : page.items) {
        const QRectF rect = toDots(item.rect, dotsPerMm);
        switch (item.kind) {
        case PlacedItem::Kind::Text:
            painter.setPen(Qt::black);
            painter.setFont(textMetrics::font(item.font));
            painter.drawText(rect, int(item.align | Qt::AlignTop | Qt::TextSingleLine), item.text);
            break;
        case PlacedItem::Kind::Line:
            painter.setPen(QPen(Qt::black, std::max<qreal>(item.lineWidth * dotsPerMm, 1)));
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case PlacedItem::Kind::Box:
            painter.setPen(QPen(Qt::black, std::max<qreal>(item.lineWidth * dotsPerMm, 1)));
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
}

bool paintReport(QPrinter &printer, const RenderedReport &report)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const qreal dotsPerMm = printer.resolution() / 25.4;
    for (qsizetype i = 0; i < report.pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            break;
        paintPage(painter, report.pages.at(i), dotsPerMm);
    }
    painter.end();
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

} // namespace platform
