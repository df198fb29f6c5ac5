#pragma once

#include "platform/report/report_template.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform {

// One thing printed on a page, at its place in millimetres from the paper's top left corner.
struct PlacedItem {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;        // a text's one line; for a picture, its file within the program folder
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft;
    qreal lineWidth = 0;
    QImage picture;
};

struct ReportPage {
    QList<PlacedItem> items;
};

// A report laid out page by page, every page kept: what the tests compare, and the form a
// window may build by hand.
struct RenderedReport {
    QString title;
    QSizeF pageSize;     // millimetres, as printed (landscape already turned)
    QList<ReportPage> pages;

    // Every page with what it holds and where, one item a line: the form the golden tests compare.
    QString describe() const;
};

// The rows of a report as one pass reads them, in print order, each with the values of the
// fields the pass asked for.
class ReportRows {
public:
    virtual ~ReportRows() = default;
    // The next row; false at the end of the rows, or when they could not be read (then ok() is
    // false too).
    virtual bool next(QVariantList &values) = 0;
    virtual bool ok() const = 0;
};

// Where a report's rows come from. A layout goes through them once, or twice when it must know
// the number of pages (or the report's totals) before it draws the first page; the second pass
// must see the same rows in the same order.
class ReportSource {
public:
    virtual ~ReportSource() = default;
    // Every field a row holds.
    virtual QStringList fields() const = 0;
    // The rows from the first, with the values of the fields given (some of fields(), in that
    // order); none given still goes through every row.
    virtual std::unique_ptr<ReportRows> rows(const QStringList &fields) const = 0;
};

// The rows a report prints, each with its values in the order of columns, held in memory.
struct ReportData {
    QStringList columns;
    QList<QVariantList> rows;
};

// Takes each page as soon as it is laid out; false stops the layout (a printer that failed).
using PageSink = std::function<bool(const ReportPage &page)>;

enum class LayoutEnd {
    Done,
    RowsFailed, // the rows could not be read to the end
    Stopped,    // the sink stopped it
};

// Lays the rows out by the template, handing each page over as soon as it is complete and
// keeping none of them. Formula values are found by name without regard to case; a name the
// window did not give prints as the empty text. today is what {#date} prints.
LayoutEnd layOutReport(const ReportTemplate &report, const ReportSource &source,
                       const QMap<QString, QString> &formulas, const QDate &today, const PageSink &page);

// The same, every page kept.
RenderedReport layOutReport(const ReportTemplate &report, const ReportData &data,
                            const QMap<QString, QString> &formulas, const QDate &today);

} // namespace platform
