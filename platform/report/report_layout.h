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

// A report laid out page by page, ready to be shown, printed or written as PDF.
struct RenderedReport {
    QString title;
    QSizeF pageSize;     // millimetres, as printed (landscape already turned)
    QList<ReportPage> pages;

    // Every page with what it holds and where, one item a line: the form the golden tests compare.
    QString describe() const;
};

// The rows a report prints, each with its values in the order of columns.
struct ReportData {
    QStringList columns;
    QList<QVariantList> rows;
};

// Lays the rows out by the template. Formula values are found by name without regard to case;
// a name the window did not give prints as the empty text. today is what {#date} prints.
RenderedReport layOutReport(const ReportTemplate &report, const ReportData &data,
                            const QMap<QString, QString> &formulas, const QDate &today);

} // namespace platform
