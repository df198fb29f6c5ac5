#pragma once

#include "platform/report/report_layout.h"
#include "platform/report/selection.h"
#include "platform/services.h"

#include <QMap>
#include <QPointer>
#include <QString>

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

// Reads the template and the rows, lays the report out and sends it to the destination. Nothing
// is shown to the user on failure: the result says what went wrong, and each window tells it in
// its own words. When the printer destination finds no printer, the PDF written instead is
// announced to the user here, since every window would say the same.
ReportResult runReport(const ReportSettings &settings);

// The same reading and layout without a destination: for tests and for windows that need the
// pages themselves.
ReportResult renderReport(const ReportSettings &settings, RenderedReport *rendered);

// An already laid out report to the printer named (empty: the program's printer), with the
// PDF stand-in announced as runReport does.
ReportResult printRenderedReport(const RenderedReport &rendered, const QString &printerName);
// An already laid out report as a PDF file, written whole or not at all.
ReportResult writeReportPdf(const RenderedReport &rendered, const QString &pdfPath);

// Plain text straight to the program's printer (a receipt printer's voucher): the text's lines
// as they are, in the font given. Without a printer the text becomes a PDF in "Impressos" and
// the user is told where.
ReportResult printTextDocument(const QString &text, const QString &documentName, const TextFont &font = {});

} // namespace platform
