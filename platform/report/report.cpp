/*
 * Opens a report template from the program folder, copies the rows it prints from a data file into
 * a temporary table on that file's own connection, and then lays them out for preview, printer or
 * PDF. openReport checks each step and fills a ReportDocument's shared Content. RowsSetAside keeps
 * the Database and gives each layout pass a fresh reader: RowsRead steps a raw SQLite statement
 * over the copy, and RowsCounted only counts. A document holds either pages laid out already or
 * lays them out anew from the copy on each layOut call. runReport picks the destination; printing
 * and PDF both paint through paintDocument, and every failure becomes a ReportResult whose message
 * is for the user and whose detail carries the underlying error.
 */
#include "platform/report/report.h"

#include "platform/computer_folder.h"
#include "platform/database.h"
#include "platform/desktop/printing.h"
#include "platform/program_folder.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_preview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlDriver>

#include <optional>

#include <sqlite3.h>

namespace platform {

namespace {

// Every failure path builds its result here. The detail is left empty unless the caller has an
// underlying error text or path to pass on.
ReportResult failed(ReportStatus status, const QString &message, const QString &detail = {})
{
    ReportResult result;
    result.status = status;
    result.message = message;
    result.detail = detail;
    return result;
}

// Maps a Database failure to the report's own status: a missing file, a file locked by another
// computer (the user is told to try again), or any other read failure. The database's explanation
// passes on as the detail.
ReportResult dataFailure(const DataStatus &status, const QString &fileName)
{
    switch (status.error) {
    case DataError::Missing:
        return failed(ReportStatus::MissingData,
                      QStringLiteral("O arquivo de dados %1 não foi encontrado na pasta do programa. "
                                     "Nada foi impresso.")
                          .arg(fileName),
                      status.detail);
    case DataError::Locked:
        return failed(ReportStatus::Locked,
                      QStringLiteral("O arquivo de dados %1 está em uso em outro computador. "
                                     "Tente imprimir novamente em instantes.")
                          .arg(fileName),
                      status.detail);
    default:
        return failed(ReportStatus::DataFailed,
                      QStringLiteral("Não foi possível ler o arquivo de dados %1. Nada foi impresso.").arg(fileName),
                      status.detail);
    }
}

// The windows name their files as the program always did, sometimes with a leading "\"; only the
// file's own name counts, so nothing outside the program folder is ever read.
QString programFileName(const QString &name)
{
    QString n = name.trimmed();
    n.replace(u'\\', u'/');
    // Example: " \dados\vendas.db " becomes "vendas.db". A name with no separator gives
    // lastIndexOf -1, so mid(0) keeps it whole. A name ending in a separator gives an empty name,
    // which the callers refuse.
    return n.mid(n.lastIndexOf(u'/') + 1);
}

// The data file a report reads: a file of the program folder, named by its name alone, or a staging
// file of this computer's own folder (computer_folder.h), named by its path there. No other path
// is followed.
QString dataFileName(const QString &name)
{
    const QFileInfo given(name.trimmed());
    const QString mine = computerFolder();
    // Comparing QDir values compares the folder paths. With no computer folder the exception is
    // off, so every name falls back to the program folder.
    if (!mine.isEmpty() && given.isAbsolute() && QDir(given.absolutePath()) == QDir(mine))
        return given.absoluteFilePath();
    return programFileName(name);
}

// A new top-level window over whatever modal window is open, so that it can be used at once.
QWidget *previewParent()
{
    // Null when no modal window is open, so the preview then has no parent.
    return QApplication::activeModalWidget();
}

// The rows a report prints, copied in print order into a table of the connection's own temporary
// database when the report is opened: the data file is read once, in one statement, and free
// again at once, however long the pages take to draw; each pass then reads the copy, which no
// other computer sees. SQLite keeps that database on disk beyond a small cache, so the copy costs
// no memory that grows with the rows.
class RowsSetAside : public ReportSource {
public:
    // Takes the Database whose connection holds the temporary table. count is the number of rows
    // the INSERT copied, and counting passes yield exactly that many.
    RowsSetAside(std::unique_ptr<Database> db, QStringList fields, qint64 count)
        : m_db(std::move(db)), m_fields(std::move(fields)), m_count(count)
    {
    }
    // The connection may serve other operations on the file once the report is done with it.
    ~RowsSetAside() override { (void)m_db->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)); }
    // Only one owner may drop the table, so copies are refused.
    RowsSetAside(const RowsSetAside &) = delete;
    RowsSetAside &operator=(const RowsSetAside &) = delete;

    // The "temp." schema puts the table in the connection's temporary database and never in the
    // data file. The INSERT, every read and the drop all use this one name.
    static const QString table;

    QStringList fields() const override { return m_fields; }
    // Each call returns a new reader that starts at the first row, so layout can make as many
    // passes as it needs.
    std::unique_ptr<ReportRows> rows(const QStringList &fields) const override;

private:
    std::unique_ptr<Database> m_db;
    QStringList m_fields;
    qint64 m_count;
};

const QString RowsSetAside::table = QStringLiteral("temp.\"vesdra_relatorio\"");

// Read through one statement, one row at a time, each value as the data file's driver gives it.
class RowsRead : public ReportRows {
public:
    // The copy was filled in print order, so reading it in rowid order replays that order. Only
    // the requested columns are selected, in the order given, which sets the order of the values
    // in each row.
    RowsRead(const QSqlDatabase &connection, const QStringList &fields) : m_width(int(fields.size()))
    {
        QStringList columns;
        for (const QString &field : fields)
            columns.append(quotedColumn(field));
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                   .arg(columns.join(QStringLiteral(", ")), RowsSetAside::table)
                                   .toUtf8();
        const QVariant handle = connection.driver()->handle();
        // The raw handle is used only when the driver reports it as a sqlite3 pointer. Otherwise,
        // or if preparing fails, m_ok stays false: next yields no rows and ok() reports the pass
        // as failed.
        sqlite3 *db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                          ? *static_cast<sqlite3 *const *>(handle.data())
                          : nullptr;
        m_ok = db && sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_statement, nullptr) == SQLITE_OK;
    }
    // sqlite3_finalize accepts a null statement, so a reader that never prepared one is destroyed
    // without harm.
    ~RowsRead() override { sqlite3_finalize(m_statement); }
    RowsRead(const RowsRead &) = delete;
    RowsRead &operator=(const RowsRead &) = delete;

    bool next(QVariantList &values) override
    {
        if (!m_ok)
            return false;
        const int step = sqlite3_step(m_statement);
        // SQLITE_DONE ends a good pass. Any other code, such as busy or an I/O error, leaves m_ok
        // false so the caller can tell a failure from an end. Later calls then return false at
        // once.
        if (step != SQLITE_ROW) {
            m_ok = step == SQLITE_DONE;
            return false;
        }
        values.clear();
        // The caller's list is cleared and reused row after row instead of being rebuilt.
        values.reserve(m_width);
        for (int i = 0; i < m_width; ++i)
            values.append(value(i));
        return true;
    }
    bool ok() const override { return m_ok; }

private:
    // The same values as the Qt driver reads from a row.
    QVariant value(int i) const
    {
        // A NULL becomes a null QVariant typed QString, not an empty string. Text and blob
        // pointers are fetched before their byte counts, the order SQLite needs for the count to
        // match the converted value.
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, i)),
                              sqlite3_column_bytes(m_statement, i));
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_statement, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, i);
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        default:
            // bytes16 counts bytes, so 10 bytes of UTF-16 give 5 QChars.
            return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(m_statement, i)),
                           sqlite3_column_bytes16(m_statement, i) / qsizetype(sizeof(QChar)));
        }
    }

    sqlite3_stmt *m_statement = nullptr;
    int m_width;
    bool m_ok = false;
};

// A pass that needs no value only counts the rows.
class RowsCounted : public ReportRows {
public:
    explicit RowsCounted(qint64 count) : m_left(count) {}
    bool next(QVariantList &values) override
    {
        values.clear();
        // The post-decrement makes a count of 2 give true, true, false. A count of zero gives no
        // rows at all.
        return m_left-- > 0;
    }
    // Nothing is read from storage, so this pass cannot fail.
    bool ok() const override { return true; }

private:
    qint64 m_left;
};

std::unique_ptr<ReportRows> RowsSetAside::rows(const QStringList &fields) const
{
    // An empty field list means the pass needs only the number of rows, so no statement is
    // prepared.
    if (fields.isEmpty())
        return std::make_unique<RowsCounted>(m_count);
    return std::make_unique<RowsRead>(m_db->connection(), fields);
}

// A column's declared type, so that the copy holds each value as the data file does; anything
// but a plain type name is left out.
QString declaredType(const QString &type)
{
    // The type is pasted unquoted into CREATE TABLE, so only these characters pass. "VARCHAR(40)"
    // is kept, while a type holding "-" or a quote becomes empty and the column is left with no
    // declared type.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_ (),]*$"));
    return plain.match(type).hasMatch() ? type : QString();
}

} // namespace

// Copies of a document share this content. pages is set only by the RenderedReport constructor;
// otherwise report, formulas, today and rows lay the pages out anew each time.
struct ReportDocument::Content {
    QString title;
    QSizeF pageSize;
    std::optional<RenderedReport> pages; // laid out already
    ReportTemplate report;
    QMap<QString, QString> formulas;
    // Fixed when the report is opened, so every pass prints the same date.
    QDate today;
    std::shared_ptr<const ReportSource> rows;
};

// The pages are kept as given, and layOut replays them in order.
ReportDocument::ReportDocument(RenderedReport pages)
{
    auto content = std::make_shared<Content>();
    content->title = pages.title;
    content->pageSize = pages.pageSize;
    content->pages = std::move(pages);
    m_content = std::move(content);
}

QString ReportDocument::title() const
{
    return m_content ? m_content->title : QString();
}

QSizeF ReportDocument::pageSize() const
{
    return m_content ? m_content->pageSize : QSizeF();
}

LayoutEnd ReportDocument::layOut(const PageSink &page) const
{
    // A document that was never opened has no content and lays out nothing.
    if (!m_content)
        return LayoutEnd::Done;
    if (m_content->pages) {
        for (const ReportPage &p : m_content->pages->pages)
            if (!page(p))
                return LayoutEnd::Stopped;
        return LayoutEnd::Done;
    }
    // A fresh layout reads the rows again through the source on every call.
    return layOutReport(m_content->report, *m_content->rows, m_content->formulas, m_content->today, page);
}

RenderedReport ReportDocument::render(LayoutEnd *end) const
{
    // Pages laid out already are returned as stored and counted as Done.
    if (m_content && m_content->pages) {
        if (end)
            *end = LayoutEnd::Done;
        return *m_content->pages;
    }
    RenderedReport rendered;
    rendered.title = title();
    rendered.pageSize = pageSize();
    // This sink never stops, so any end other than Done comes from the layout itself, for example
    // rows that failed to read.
    const LayoutEnd ended = layOut([&rendered](const ReportPage &page) {
        rendered.pages.append(page);
        return true;
    });
    if (end)
        *end = ended;
    return rendered;
}

ReportResult openReport(const ReportSettings &settings, ReportDocument *document)
{
    const QString templateName = programFileName(settings.templateName);
    const QString templatePath = programFile(templateName);
    // The template is looked up by its name alone in the program folder, and an empty name is
    // refused at once.
    if (templateName.isEmpty() || !QFileInfo(templatePath).isFile())
        return failed(ReportStatus::MissingTemplate,
                      QStringLiteral("O modelo de relatório %1 não foi encontrado na pasta do programa. "
                                     "Nada foi impresso.")
                          .arg(templateName),
                      templatePath);
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly))
        return failed(ReportStatus::BadTemplate,
                      QStringLiteral("O modelo de relatório %1 não pôde ser lido. Nada foi impresso.").arg(templateName),
                      file.errorString());
    TemplateError error;
    // The template text is read as UTF-8. The parser's error text goes into both the message and
    // the detail.
    const std::optional<ReportTemplate> report = ReportTemplate::parse(QString::fromUtf8(file.readAll()), &error);
    if (!report)
        return failed(ReportStatus::BadTemplate,
                      QStringLiteral("O modelo de relatório %1 tem um erro (%2). Nada foi impresso.")
                          .arg(templateName, error.text()),
                      error.text());

    const QString dataFile = dataFileName(settings.dataFile);
    // Empty when no data file was given, or when the given name ends in a separator.
    if (dataFile.isEmpty())
        return failed(ReportStatus::MissingData,
                      QStringLiteral("O relatório %1 não recebeu o arquivo de dados. Nada foi impresso.").arg(templateName));
    auto db = std::make_unique<Database>(dataFile);
    if (!db->ok())
        return dataFailure(db->status(), dataFile);

    const QString wantedTable = report->table;
    // NOCASE lets the template name the table in any case, so "Vendas" finds "VENDAS". The stored
    // spelling is read back and used for every later statement.
    const std::optional<Row> table =
        db->first(QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view') "
                                 "AND name = ? COLLATE NOCASE"),
                  {wantedTable});
    // A failed read is checked before the missing row, so a locked or unreadable file is never
    // reported as a missing table.
    if (!db->ok())
        return dataFailure(db->status(), dataFile);
    if (!table)
        return failed(ReportStatus::MissingData,
                      QStringLiteral("O arquivo de dados %1 não tem a tabela %2. Nada foi impresso.")
                          .arg(dataFile, wantedTable));
    const QString tableName = table->text(QStringLiteral("name"));

    QStringList columns;
    QHash<QString, QString> types;
    // Collects the table's columns in order together with their declared types, for the checks and
    // for the copy's declaration.
    for (const Row &row : db->select(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tableName})) {
        columns.append(row.text(QStringLiteral("name")));
        types.insert(columns.last(), row.text(QStringLiteral("type")));
    }
    if (!db->ok())
        return dataFailure(db->status(), dataFile);

    // Only the fields the template prints are set aside, each once.
    QStringList used;
    // The first field the table lacks stops the open and names that field's template line. A field
    // used several times is copied once, in the order of its first use, and that order becomes the
    // copy's column order.
    for (const FieldUse &use : report->fieldUses()) {
        const QString column = realColumn(columns, use.field);
        if (column.isEmpty())
            return failed(ReportStatus::BadTemplate,
                          QStringLiteral("O modelo de relatório %1 usa o campo %2 (linha %3), que a tabela %4 não "
                                         "tem. Nada foi impresso.")
                              .arg(templateName, use.field)
                              .arg(use.line)
                              .arg(tableName));
        if (!used.contains(column))
            used.append(column);
    }
    // The selection becomes a WHERE clause with bound parameters. A field the table lacks is
    // refused, as it is for the template.
    const Selection::Sql where = settings.selection.toSql(columns);
    if (!where.ok())
        return failed(ReportStatus::BadSelection,
                      QStringLiteral("A seleção do relatório %1 usa o campo %2, que a tabela %3 não tem. "
                                     "Nada foi impresso.")
                          .arg(templateName, where.unknownField, tableName));

    QStringList declared;
    QStringList selected;
    for (const QString &column : used) {
        declared.append(quotedColumn(column) + u' ' + declaredType(types.value(column)));
        selected.append(quotedColumn(column));
    }
    // A template that prints no field still prints once for each row.
    if (used.isEmpty()) {
        // A placeholder column filled with NULL gives the copy one row per selected row, so the
        // count and the counting passes still match.
        declared.append(QStringLiteral("\"vesdra_linha\""));
        selected.append(QStringLiteral("NULL"));
    }
    // "main." reads the data file's table even when a temporary table has the same name.
    QString sql = QStringLiteral("INSERT INTO %1 SELECT %2 FROM main.%3")
                      .arg(RowsSetAside::table, selected.join(QStringLiteral(", ")), quotedColumn(tableName));
    if (!where.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.where;
    QStringList order;
    // The order is the groups' fields first, then the sort keys, each sort key descending when the
    // template asks.
    for (const ReportGroup &group : report->groups)
        order.append(quotedColumn(realColumn(columns, group.field)));
    for (const SortKey &key : report->order)
        order.append(quotedColumn(realColumn(columns, key.field)) + (key.descending ? QStringLiteral(" DESC") : QString()));
    // Rows that the order leaves equal keep the order in which they were written, as a staging
    // table's rows were meant to be read.
    const bool hasRowid = table->text(QStringLiteral("type")) == u"table"
                          && !table->text(QStringLiteral("sql")).contains(QStringLiteral("WITHOUT ROWID"), Qt::CaseInsensitive);
    if (hasRowid)
        order.append(QStringLiteral("rowid"));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    // The earlier copy on this connection is dropped first so its rows never mix with these. Any
    // of the three steps failing is reported as a data failure.
    if (!db->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(RowsSetAside::table))
        || !db->exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(RowsSetAside::table, declared.join(QStringLiteral(", "))))
        || !db->exec(sql, where.params))
        return dataFailure(db->status(), dataFile);
    // The INSERT's count of changed rows is the number of rows copied: a selection matching 120
    // rows gives 120.
    const qint64 count = db->rowsAffected();

    auto content = std::make_shared<ReportDocument::Content>();
    content->report = *report;
    if (content->report.title.isEmpty())
        content->report.title = QFileInfo(templateName).completeBaseName();
    content->title = content->report.title;
    content->pageSize = content->report.pageSize();
    content->formulas = settings.formulas;
    content->today = services().today();
    // The Database moves into the source, so the connection and its copy last as long as the
    // document's content.
    content->rows = std::make_shared<RowsSetAside>(std::move(db), used, count);
    // The document is changed only when opening succeeds; every failure above leaves it as it was.
    document->m_content = std::move(content);
    return {};
}

ReportResult renderReport(const ReportSettings &settings, RenderedReport *rendered)
{
    ReportDocument document;
    ReportResult result = openReport(settings, &document);
    if (!result.ok())
        return result;
    LayoutEnd end = LayoutEnd::Done;
    *rendered = document.render(&end);
    // render never stops on its own, so any end but Done means the rows could not be read.
    if (end != LayoutEnd::Done)
        return failed(ReportStatus::DataFailed,
                      QStringLiteral("Não foi possível ler os dados do relatório %1. Nada foi impresso.")
                          .arg(document.title()));
    return result;
}

namespace {

// The pages as they are laid out, to a printer made ready for them.
ReportResult paintDocument(QPrinter &printer, const ReportDocument &document, const ReportResult &refused)
{
    // An inactive painter means the printer or file refused the job. finish is always called
    // before the outcome is judged, so the output is closed even after a failed layout.
    setUpPrinter(printer, document.title(), document.pageSize());
    PagePainter painter(printer);
    if (!painter.isActive())
        return refused;
    const LayoutEnd end = document.layOut([&painter](const ReportPage &page) { return painter.paint(page); });
    const bool printed = painter.finish();
    // A read failure gets its own message. A stopped layout (paint returned false) or a failed
    // finish gets the caller's refusal instead.
    if (end == LayoutEnd::RowsFailed)
        return failed(ReportStatus::DataFailed,
                      QStringLiteral("Não foi possível ler os dados do relatório %1. Nada foi impresso.")
                          .arg(document.title()));
    if (end != LayoutEnd::Done || !printed)
        return refused;
    return {};
}

} // namespace

ReportResult printReport(const ReportDocument &document, const QString &printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    // A non-empty pdfPath means the output goes to that file instead of a printer. It picks the
    // refusal message below, and the file is removed if painting fails.
    const PrintOutcome outcome = preparePrinter(printer, printerName, document.title());
    if (!outcome.printed)
        return failed(ReportStatus::PrinterFailed, outcome.error, outcome.error);
    const ReportResult refused =
        failed(ReportStatus::PrinterFailed,
               outcome.pdfPath.isEmpty()
                   ? QStringLiteral("A impressora não respondeu. Nada foi impresso.")
                   : QStringLiteral("Nenhuma impressora está instalada e o arquivo %1 não pôde ser gravado.")
                         .arg(QDir::toNativeSeparators(outcome.pdfPath)));
    ReportResult result = paintDocument(printer, document, refused);
    if (!result.ok()) {
        if (!outcome.pdfPath.isEmpty())
            QFile::remove(outcome.pdfPath);
        return result;
    }
    result.pdfPath = outcome.pdfPath;
    if (!result.pdfPath.isEmpty())
        announcePdf(result.pdfPath);
    return result;
}

ReportResult writeReportPdf(const ReportDocument &document, const QString &pdfPath)
{
    const QString target = QFileInfo(pdfPath).absoluteFilePath();
    // Painting goes to a ".part" file beside the target (for example "C:/out/r.pdf.part"), so a
    // failed attempt never leaves a truncated PDF under the real name.
    const QString partial = target + QStringLiteral(".part");
    const ReportResult refused = failed(ReportStatus::PrinterFailed,
                                        QStringLiteral("O arquivo %1 não pôde ser gravado.")
                                            .arg(QDir::toNativeSeparators(target)));
    // A blank path or a missing folder is refused before anything is written.
    if (pdfPath.trimmed().isEmpty() || !QFileInfo(target).dir().exists())
        return refused;
    // A leftover partial file from an earlier attempt is cleared first.
    QFile::remove(partial);
    {
        // The printer exists only inside this block, so it is gone before the partial file is
        // checked and renamed.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(partial);
        const ReportResult painted = paintDocument(printer, document, refused);
        if (!painted.ok()) {
            QFile::remove(partial);
            return painted;
        }
    }
    // Whole or not at all: the finished file takes the place of any earlier one.
    if (!QFileInfo(partial).isFile() || (QFileInfo::exists(target) && !QFile::remove(target))
        || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        return refused;
    }
    ReportResult result;
    // The result names the absolute path that was written.
    result.pdfPath = target;
    return result;
}

ReportResult runReport(const ReportSettings &settings)
{
    ReportDocument document;
    ReportResult result = openReport(settings, &document);
    if (!result.ok())
        return result;
    switch (settings.destination) {
    case ReportDestination::Preview: {
        auto *preview = new ReportPreview(std::move(document), previewParent());
        // The preview is application-modal only when the settings ask. It is shown, raised and
        // activated so it comes in front of any modal window it sits over.
        if (settings.modalPreview)
            preview->setWindowModality(Qt::ApplicationModal);
        preview->show();
        preview->raise();
        preview->activateWindow();
        result.preview = preview;
        return result;
    }
    case ReportDestination::Printer:
        // Printer output goes to the printer name the services report.
        return printReport(document, services().printerName());
    case ReportDestination::Pdf:
        return writeReportPdf(document, settings.pdfPath);
    }
    return result;
}

ReportResult printTextDocument(const QString &text, const QString &documentName, const TextFont &font)
{
    // Plain text skips templates and data files entirely. An empty error is replaced by a general
    // message for the user, while the detail keeps the original text, even when it is empty.
    const PrintOutcome outcome = services().printText(text, documentName, font);
    if (!outcome.printed)
        return failed(ReportStatus::PrinterFailed,
                      outcome.error.isEmpty() ? QStringLiteral("A impressora não respondeu. Nada foi impresso.")
                                              : outcome.error,
                      outcome.error);
    ReportResult result;
    result.pdfPath = outcome.pdfPath;
    if (!result.pdfPath.isEmpty())
        announcePdf(result.pdfPath);
    return result;
}

} // namespace platform
