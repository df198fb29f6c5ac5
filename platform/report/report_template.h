#pragma once

#include "platform/report/value_format.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A report template: the layout of one printed document, read from a text file in the program
// folder ("Ficha.rpt", "R12.rpt", ...). docs/report-templates.md describes the format; all
// lengths are millimetres, font sizes points.

// The font a template names where it names none: "Liberation Sans" 9.
inline constexpr const char *defaultFontFamily = "Liberation Sans";

struct ReportFont {
    QString family = QString::fromLatin1(defaultFontFamily);
    qreal size = 9;
    bool bold = false;
    bool italic = false;
    bool operator==(const ReportFont &) const = default;
};

// One piece of a text element: literal text or a value put in when the report runs.
struct TextPiece {
    enum class Kind { Literal, Field, Formula, PageNumber, PageCount, Today };
    Kind kind = Kind::Literal;
    QString text; // the literal, or the field or formula name
};

// A named column of a list: the heading and the values that name it share its place across.
struct ReportColumn {
    qreal x = 0;
    qreal width = 0;
    Qt::Alignment align = Qt::AlignLeft;
};

struct ReportElement {
    enum class Kind { Text, Field, Formula, Sum, Count, Picture, Line, Box };
    Kind kind = Kind::Text;
    QList<TextPiece> pieces; // text: what it prints
    QString name;            // field, formula or summed field; for a picture the field holding the file name
    QString folder;          // picture: the folder of the program folder where the file lies
    ValueFormat format;
    QRectF rect;             // within its band
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;       // grows downwards to hold the whole text, pushing down what lies below
    qreal lineWidth = 0.3;
    int line = 0;            // in the template file, for messages
};

struct ReportBand {
    bool present = false;
    qreal height = 0;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QList<ReportElement> elements;
};

struct ReportGroup {
    QString field;
    ReportBand header;
    ReportBand footer;
    int line = 0;
};

struct SortKey {
    QString field;
    bool descending = false;
    int line = 0;
};

struct TemplateError {
    int line = 0;
    QString message;
    QString text() const;
};

// A field name as the template uses it, with the line that names it.
struct FieldUse {
    QString field;
    int line = 0;
};

struct ReportTemplate {
    QString title;
    QString table;
    QSizeF paper{210, 297};       // portrait
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10}; // left, top, right, bottom
    ReportFont font;
    QList<SortKey> order;
    int columns = 1;
    qreal columnWidth = 0;        // distance from one column to the next; 0: the width shared out

    ReportBand reportHeader;
    ReportBand pageHeader;
    ReportBand detail;
    ReportBand pageFooter;
    ReportBand reportFooter;
    QList<ReportGroup> groups;    // outermost first

    // The page as printed: the paper turned when landscape.
    QSizeF pageSize() const;
    qreal contentWidth() const;
    // Every field the template reads, so that each can be checked against the table.
    QList<FieldUse> fieldUses() const;

    static std::optional<ReportTemplate> parse(const QString &text, TemplateError *error);
};

// What an element line of a template may say, as the parser reads it: each element keyword, and
// each option with the keywords of the elements that take it.
struct ElementOptionUse {
    QString option;
    QStringList elements;
};
QStringList reportElementKeywords();
QList<ElementOptionUse> reportElementOptions();

// Measures text as the printed page sets it, the same on every screen: the layout and the
// painting use the same unhinted metrics.
namespace textMetrics {
QFont font(const ReportFont &font);
qreal lineHeight(const ReportFont &font);
QStringList wrap(const QString &text, const ReportFont &font, qreal width);
} // namespace textMetrics

} // namespace platform
