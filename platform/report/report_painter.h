#pragma once

#include "platform/report/report_layout.h"

#include <QHash>
#include <QPainter>
#include <QSet>
#include <QTextLayout>

#include <memory>

class QPrinter;

namespace platform {

// The printer takes the report's paper and orientation and draws from the paper's corner, so
// the template's margins are the only margins.
void setUpPrinter(QPrinter &printer, const QString &title, const QSizeF &pageSize);

// Draws a report's pages on a printer (or PDF, or the preview's printer) one after another, as
// they are laid out.
class PagePainter {
public:
    explicit PagePainter(QPrinter &printer);
    // False when the printer could not be started.
    bool isActive() const { return m_painter.isActive(); }
    // The page on a sheet of its own; false when the printer failed.
    bool paint(const ReportPage &page);
    // Ends the document; false when the printer reported an error.
    bool finish();

private:
    void paintText(const PlacedItem &item, const QRectF &rect);
    QTextLayout *shapedIfRepeated(const QString &text);

    QPrinter &m_printer;
    QPainter m_painter;
    qreal m_dotsPerMm;
    bool m_first = true;
    // The texts drawn in the painter's font, each shaped once: a list repeats many of its texts
    // (a city, a date, every page's headings), and shaping is most of what drawing one costs.
    QHash<QString, QHash<QString, std::shared_ptr<QTextLayout>>> m_shaped; // by font, then text
    QHash<QString, std::shared_ptr<QTextLayout>> *m_shapedInFont = nullptr;
    qsizetype m_shapedCount = 0;
    QSet<size_t> m_seen;
    size_t m_fontSeed = 0;
};

} // namespace platform
