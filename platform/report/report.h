#pragma once

#include "platform/report/report_layout.h"
#include "platform/report/selection.h"
#include "platform/services.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>

namespace platform {

class ReportPreview;

enum class ReportDestination {
    Preview, // the preview window: zoom, page through, print from it
    Printer, // the program's printer; without any printer, a PDF in the program folder's "Impressos"
    Pdf,     // a PDF file at pdfPath
};

// What a window gives the report engine, kept by the window between prints like the settings of
// a report control: each print sets what it names and runs.
struct ReportSettings {
    QString templateName;   // "Ficha.rpt": a file of the program folder, found without regard to case
    QString dataFile;       // "alunos.mdb": the data file the report reads, at the table its template names
    bool dataOnThisComputer = false; // the data file is this computer's own (computerFolder), not the program folder's
    Selection selection;    // empty: every row
    QMap<QString, QString> formulas; // named values the template prints: school name, titles, periods
    ReportDestination destination = ReportDestination::Preview;
    QString pdfPath;        // for ReportDestination::Pdf
    bool modalPreview = false; // the preview blocks the other windows until it closes (never waits)
};

enum class ReportStatus {
    Done,            // shown, printed, or written as PDF
    MissingTemplate, // no template of that name in the program folder
    BadTemplate,     // the template has an error (its line is in the message)
    MissingData,     // the data file, or the table in it, is not there
    Locked,          // another computer holds the data file
    BadSelection,    // the selection names a field the table does not have
    DataFailed,      // the data file could not be read
    PrinterFailed,   // the printer (or the PDF file) could not take the document
};

struct ReportResult {
    ReportStatus status = ReportStatus::Done;
    QString message;   // a Portuguese text for the user, for windows whose design gives none
    QString detail;    // the engine's own words, for diagnosis
    QString pdfPath;   // the PDF written (PDF destination, or the printer's stand-in)
    QPointer<ReportPreview> preview; // the preview window opened by this run
    bool ok() const { return status == ReportStatus::Done; }
};

// A report ready to be laid out page by page, as often as it is shown or printed: its template,
// its named values and its rows, set aside in print order when it was opened, so that every pass
// reads the same rows without holding the data file. A pass keeps no page but the one at hand.
class ReportDocument {
public:
    ReportDocument() = default;
    // Pages laid out already, kept as they are.
    explicit ReportDocument(RenderedReport pages);

    QString title() const;
    QSizeF pageSize() const; // millimetres, as printed
    // Every page in turn, each handed to `page` as soon as it is laid out.
    LayoutEnd layOut(const PageSink &page) const;
    // Every page kept: for tests, and for windows that need the pages themselves.
    RenderedReport render(LayoutEnd *end = nullptr) const;

private:
    friend ReportResult openReport(const ReportSettings &settings, ReportDocument *document);
    struct Content;
    std::shared_ptr<const Content> m_content;
};

// Reads the template, checks it against the data file and sets the chosen rows aside. Nothing is
// shown to the user on failure: the result says what went wrong, and each window tells it in its
// own words.
ReportResult openReport(const ReportSettings &settings, ReportDocument *document);

// Opens the report and sends it to the destination, page by page. When the printer destination
// finds no printer, the PDF written instead is announced to the user here, since every window
// would say the same.
ReportResult runReport(const ReportSettings &settings);

// The same reading and layout without a destination, every page kept: for tests and for windows
// that need the pages themselves.
ReportResult renderReport(const ReportSettings &settings, RenderedReport *rendered);

// A report to the printer named (empty: the program's printer), with the PDF stand-in announced
// as runReport does.
ReportResult printReport(const ReportDocument &document, const QString &printerName);
// A report as a PDF file, written whole or not at all.
ReportResult writeReportPdf(const ReportDocument &document, const QString &pdfPath);

// Plain text straight to the program's printer (a receipt printer's voucher): the text's lines
// as they are, in the font given. Without a printer the text becomes a PDF in "Impressos" and
// the user is told where.
ReportResult printTextDocument(const QString &text, const QString &documentName, const TextFont &font = {});

} // namespace platform
