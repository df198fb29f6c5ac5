// The student list to PDF: the report engine as the student window runs it, beside the same
// page drawn by a plain QPainter loop over the same rows, read by the SQLite C API.

#include "bench/report_bench.h"

#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/sqlite_handle.h"
#include "platform/report/report.h"
#include "platform/services.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// Both prints read this file, so the engine and the plain loop list the same rows; listTemplate is
// the name benchReports copies the template to in the program folder, and school goes to the
// engine as formula X1 and is drawn by the plain loop as the title.
const QString studentsFile = QStringLiteral("alunos.mdb");
const QString listTemplate = QStringLiteral("R1.rpt");
const QString school = QStringLiteral("Escola Modelo de Cursos");

// ---- Memory: the peak of resident memory during one print, above what was resident before it.

qint64 statusKiB(const char *field)
{
    // Reads the first line that starts with field and takes the first space-separated token after
    // it, in the kB that /proc reports. For example, "VmHWM:\t  51200 kB" is trimmed to "51200 kB"
    // and gives 51200. Answers -1 when the file cannot be opened or no line matches.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name(field);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Linux sets the high-water mark back to what is resident now; elsewhere the process's own
// peak is all there is, and a print shows only what it adds to it.
bool resetPeak()
{
    // Writing "5" to clear_refs resets the peak resident size. The call counts as a success only
    // if the file opens and exactly one byte is written, so elsewhere it answers false and
    // measured falls back to getrusage.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// ru_maxrss is the peak over the whole life of the process, in kilobytes on Linux. It never goes
// down, so two readings differ only when the work pushes past every earlier peak.
qint64 maxResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One measured print: its wall time, the pages it printed, and how far resident memory rose above
// its level before the print.
struct Run {
    double ms = 0;
    int pages = 0;
    double peakMiB = 0;
};

// The work answers the number of pages it printed, -1 when it failed.
std::optional<Run> measured(const std::function<int()> &work)
{
    // Hands freed heap back to the system before the baseline is read, so memory left over from
    // the previous repetition does not raise the starting level.
    malloc_trim(0);
    const bool reset = resetPeak();
    // With a working reset, the baseline is the current resident size and the peak is read later
    // from VmHWM. Without one, both readings are ru_maxrss.
    const qint64 before = reset ? statusKiB("VmRSS:") : maxResidentKiB();
    QElapsedTimer clock;
    clock.start();
    const int pages = work();
    Run run;
    // nsecsElapsed is converted to milliseconds. The time is taken at once after the work, before
    // anything else is read.
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    if (pages < 0)
        return std::nullopt;
    const qint64 peak = reset ? statusKiB("VmHWM:") : maxResidentKiB();
    run.pages = pages;
    // Clamped at zero, because with the fallback a print that stays under the earlier peak gives
    // no rise. For example, a baseline of 102400 KiB and a peak of 153600 KiB give 51200 / 1024 =
    // 50 MiB.
    run.peakMiB = double(std::max<qint64>(0, peak - before)) / 1024;
    return run;
}

// The pages of a PDF as Qt writes them: one "/Type /Page" object each.
int pdfPages(const QString &path)
{
    // Answers -1 when the file cannot be read, which every caller treats as a failed print.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    int pages = 0;
    const QByteArray mark("/Type /Page");
    for (qsizetype at = pdf.indexOf(mark); at >= 0; at = pdf.indexOf(mark, at + mark.size()))
        pages += pdf.at(at + mark.size()) == 's' ? 0 : 1;
    return pages;
}

// ---- The engine, as a window prints the list.

int engineList(const QString &pdfPath)
{
    // The settings follow the comment above: a named template, a data file, formula X1, and PDF
    // output to pdfPath. The page count comes from the written file rather than from the engine,
    // so it can be compared with the plain loop's.
    platform::ReportSettings settings;
    settings.templateName = listTemplate;
    settings.dataFile = studentsFile;
    settings.formulas.insert(QStringLiteral("X1"), school);
    settings.destination = platform::ReportDestination::Pdf;
    settings.pdfPath = pdfPath;
    const platform::ReportResult result = platform::runReport(settings);
    if (!result.ok()) {
        std::fprintf(stderr, "vesdra_bench: the student list failed: %s\n", qPrintable(result.message));
        return -1;
    }
    return pdfPages(pdfPath);
}

// ---- The same list drawn by hand: R1.rpt's places and fonts written out, one drawText a value.

QFont listFont(qreal size, bool bold = false)
{
    // Every font of the plain page is built here, so they all share the family and the hinting
    // preference; only the size and weight change.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Positions and widths are given in millimetres from the paper's corner and turned into printer
// dots. The current font and its line spacing are kept, so a run of values in one font costs a
// single setFont.
class PlainPage {
public:
    // The painter begins on the printer here, and isActive reports whether that worked. Dots per
    // millimetre are dots per inch over 25.4, so 1200 dpi gives about 47.24.
    explicit PlainPage(QPrinter &printer) : m_painter(&printer), m_dotsPerMm(printer.resolution() / 25.4) {}
    bool isActive() const { return m_painter.isActive(); }
    void end() { m_painter.end(); }

    void text(const QFont &font, qreal x, qreal y, qreal w, Qt::Alignment align, const QString &text)
    {
        // Empty values draw nothing. This includes NULL columns and dates that did not parse.
        if (text.isEmpty())
            return;
        // The font and the metrics are set only when the font changes. The line spacing is
        // measured on the printer device, so the rectangle height is already in dots.
        if (!(font == m_font)) {
            m_painter.setFont(font);
            m_font = font;
            m_lineHeight = QFontMetricsF(font, m_painter.device()).lineSpacing();
        }
        // Each value gets a rectangle one line high at its column, aligned to the top and kept to
        // a single line.
        m_painter.drawText(QRectF(x * m_dotsPerMm, y * m_dotsPerMm, w * m_dotsPerMm, m_lineHeight),
                           int(align | Qt::AlignTop | Qt::TextSingleLine), text);
    }

    void line(qreal x, qreal y, qreal w)
    {
        // The rule is 0.3 mm thick, turned into dots. Afterwards the pen goes back to a plain
        // black pen for the text that follows.
        m_painter.setPen(QPen(Qt::black, 0.3 * m_dotsPerMm));
        m_painter.drawLine(QPointF(x * m_dotsPerMm, y * m_dotsPerMm), QPointF((x + w) * m_dotsPerMm, y * m_dotsPerMm));
        m_painter.setPen(Qt::black);
    }

private:
    QPainter m_painter;
    qreal m_dotsPerMm;
    QFont m_font;
    // The line spacing of m_font in device dots; text() updates it whenever it switches fonts.
    qreal m_lineHeight = 0;
};

// The text is decoded by its byte length rather than by a terminator. A NULL column gives a null
// pointer and zero bytes, so the result is empty and text() skips it.
QString columnText(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// Pages are counted before drawing, because every footer prints "page n of total". Answers the
// number of pages drawn, or -1 when the database, the query, the printer or the row scan fails, or
// when the PDF's own count differs from the pages drawn.
int plainList(const QString &pdfPath, const QDate &today)
{
    platform::Database db(studentsFile);
    if (!db.ok())
        return -1;
    // The row count is taken before any row is stepped: the page estimate and the total line both
    // need it.
    const int count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALUNOS")).toInt();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(platform::sqliteHandle(db), "SELECT C1, C2, C3, C9, C6, C7 FROM ALUNOS ORDER BY C2, C1, rowid", -1,
                           &statement, nullptr)
        != SQLITE_OK)
        return -1;

    // A4, margins 15 10 15 10; a 20 mm page header, 5 mm rows, a 5 mm page footer.
    const qreal left = 10;
    const qreal bodyTop = 15 + 20;
    const qreal footerTop = 297 - 15 - 5;
    // bodyTop is 35 and footerTop is 277, so perPage = int(242.01 / 5) = 48. The 0.01 keeps
    // rounding error from losing a row.
    const int perPage = int((footerTop - bodyTop + 0.01) / 5);
    // Ceiling division, and at least one page even with no students. For example, 100 students
    // give (100 + 47) / 48 = 3 pages.
    int pages = std::max(1, (count + perPage - 1) / perPage);
    // The total needs 8 mm below the last row. With 96 students the last page holds 48 rows, and
    // 35 + 240 + 8 = 283 > 277.01, so there are 3 pages. With 100 students, 35 + 20 + 8 = 63 fits
    // and there are still 3.
    if (bodyTop + 5 * (count - (pages - 1) * perPage) + 8 > footerTop + 0.01)
        ++pages; // the total goes on a page of its own

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    // A full page with zero margins puts the painter's origin at the paper's corner. The 10 mm
    // left and 15 mm top margins are then drawn in by hand.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    PlainPage page(printer);
    if (!page.isActive()) {
        // The prepared statement is released on this failure path too.
        sqlite3_finalize(statement);
        return -1;
    }
    const QFont body = listFont(9);
    const QFont bold = listFont(9, true);
    const QFont title = listFont(12, true);
    const QFont subtitle = listFont(10, true);
    const QFont date = listFont(8);
    const QFont footer = listFont(7);
    const QString dateText = today.toString(QStringLiteral("dd/MM/yyyy"));
    int pageNumber = 1;
    // Title at 15 mm, subtitle and date at 21 mm, the headings at 28 mm using the same offsets as
    // the row columns, and a rule at 33 mm, just above bodyTop.
    const auto header = [&] {
        page.text(title, left, 15, 190, Qt::AlignHCenter, school);
        page.text(subtitle, left, 21, 190, Qt::AlignHCenter, QStringLiteral("LISTA DE ALUNOS"));
        page.text(date, left, 21, 190, Qt::AlignRight, dateText);
        const QList<std::pair<qreal, QString>> headings{{0, "Número"},       {15, "Nome"},   {85, "Nascimento"},
                                                         {107, "Telefone"}, {137, "Cidade"}, {182, "UF"}};
        for (const auto &[x, heading] : headings)
            page.text(bold, left + x, 28, 190 - x, Qt::AlignLeft, heading);
        page.line(left, 33, 190);
    };
    // Reads pageNumber when it is called, so it must be called before pageNumber is raised for the
    // next page.
    const auto pageFooter = [&] {
        page.text(footer, left, footerTop + 1, 190, Qt::AlignHCenter,
                  QStringLiteral("Página %1 de %2").arg(pageNumber).arg(pages));
    };

    header();
    qreal y = bodyTop;
    int row = 0;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        // A new page starts before every row that is a nonzero multiple of perPage. With 48, rows
        // 48 and 96 open pages 2 and 3, each after the previous page's footer.
        if (row > 0 && row % perPage == 0) {
            pageFooter();
            printer.newPage();
            ++pageNumber;
            header();
            y = bodyTop;
        }
        // Column 2 is C3, read as an ISO date. A value that does not parse gives an invalid date,
        // which formats as empty and is not drawn.
        const QDate born = QDate::fromString(columnText(statement, 2), Qt::ISODate);
        page.text(body, left, y, 15, Qt::AlignLeft, columnText(statement, 0));
        page.text(body, left + 15, y, 69, Qt::AlignLeft, columnText(statement, 1));
        page.text(body, left + 85, y, 22, Qt::AlignLeft, born.toString(QStringLiteral("dd/MM/yyyy")));
        page.text(body, left + 107, y, 29, Qt::AlignLeft, columnText(statement, 3));
        page.text(body, left + 137, y, 44, Qt::AlignLeft, columnText(statement, 4));
        page.text(body, left + 182, y, 8, Qt::AlignLeft, columnText(statement, 5));
        y += 5;
        ++row;
    }
    // The statement is finalized before the step result is checked, so it is released on error
    // too. Any result other than SQLITE_DONE means the scan stopped early.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        return -1;
    // The same 8 mm test as the estimate above. When the total does not fit, it goes on a fresh
    // page that has a header and no rows.
    if (y + 8 > footerTop + 0.01) {
        pageFooter();
        printer.newPage();
        ++pageNumber;
        header();
        y = bodyTop;
    }
    page.line(left, y + 1, 190);
    page.text(bold, left, y + 3, 30, Qt::AlignLeft, QStringLiteral("Total de alunos:"));
    page.text(body, left + 30, y + 3, 20, Qt::AlignLeft, QString::number(count));
    pageFooter();
    page.end();
    // Must agree with the PDF itself; an unreadable file also gives -1.
    return pdfPages(pdfPath) == pageNumber ? pageNumber : -1;
}

// ---- The table.

double median(QList<double> values)
{
    // Sorts its own copy. An odd count answers the middle value, an even count the mean of the two
    // middle ones: {4, 1, 3, 2} gives 2.5.
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// One row of the table: the work, its time and memory rise for each repetition, and the pages of
// its last run.
struct Line {
    const char *name;
    std::function<int()> work;
    QList<double> ms = {};
    QList<double> peaks = {};
    int pages = 0;
};

} // namespace

int benchReports(int students, int repetitions)
{
    // The old copy is removed first, because QFile::copy does not overwrite an existing file. Each
    // run then prints from the source tree's template.
    QFile::remove(platform::programFile(listTemplate));
    if (!QFile::copy(QStringLiteral(VESDRA_TEMPLATE_FOLDER "/R1.rpt"), platform::programFile(listTemplate))) {
        std::fprintf(stderr, "vesdra_bench: the template R1.rpt was not found in %s\n", VESDRA_TEMPLATE_FOLDER);
        return 1;
    }
    const QString enginePdf = platform::programFile(QStringLiteral("lista-motor.pdf"));
    const QString plainPdf = platform::programFile(QStringLiteral("lista-simples.pdf"));
    const QDate today = platform::services().today();

    QList<Line> lines = {
        {"student list to PDF (report engine)", [&] { return engineList(enginePdf); }},
        {"  same rows, plain QPainter loop", [&] { return plainList(plainPdf, today); }},
    };
    // The two prints alternate within each repetition, so neither one always runs on a warmer
    // process.
    for (int i = 0; i < repetitions; ++i) {
        for (Line &line : lines) {
            const std::optional<Run> run = measured(line.work);
            if (!run) {
                std::fprintf(stderr, "vesdra_bench: \"%s\" did not do its work\n", line.name);
                return 1;
            }
            line.ms.append(run->ms);
            line.peaks.append(run->peakMiB);
            // Only the last run's page count is kept; the check below compares those.
            line.pages = run->pages;
        }
    }
    if (lines.at(0).pages != lines.at(1).pages) {
        std::fprintf(stderr, "vesdra_bench: the engine printed %d pages, the plain loop %d\n", lines.at(0).pages,
                     lines.at(1).pages);
        return 1;
    }

    // students is only printed here; the page count comes from the prints themselves.
    std::printf("\nthe student list of %d students, %d pages, to PDF\n", students, lines.at(0).pages);
    std::printf("%-44s %9s %9s %8s %9s %7s\n", "action", "min ms", "median ms", "pages/s", "peak MiB", "ratio");
    // The plain loop's median is the reference, so its own ratio is 1.00. Pages per second divide
    // by the median in seconds: 21 pages in 350 ms give 60. The peak column is the largest rise
    // over all repetitions.
    const double reference = median(lines.at(1).ms);
    for (const Line &line : lines) {
        const double m = median(line.ms);
        std::printf("%-44s %9.1f %9.1f %8.0f %9.1f %7.2f\n", line.name, *std::min_element(line.ms.cbegin(), line.ms.cend()),
                    m, line.pages / (m / 1000), *std::max_element(line.peaks.cbegin(), line.peaks.cend()),
                    m / reference);
    }
    std::printf("\npeak MiB: the most resident memory rose above its level before the print, over the "
                "repetitions\nratio: median over the median of the plain loop\n");
    return 0;
}
