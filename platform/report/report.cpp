#include "platform/report/report.h"

#include "platform/database.h"
#include "platform/desktop/printing.h"
#include "platform/program_folder.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_preview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace platform {

namespace {

ReportResult failed(ReportStatus status, const QString &message, const QString &detail = {})
{
    ReportResult result;
    result.status = status;
    result.message = message;
    result.detail = detail;
    return result;
}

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
    return n.mid(n.lastIndexOf(u'/') + 1);
}

void announcePdf(const QString &pdfPath)
{
    services().message(QStringLiteral("Nenhuma impressora está instalada. O documento foi gravado no arquivo:\n%1")
                           .arg(QDir::toNativeSeparators(pdfPath)),
                       {}, Icon::Information);
}

// A new top-level window over whatever modal window is open, so that it can be used at once.
QWidget *previewParent()
{
    return QApplication::activeModalWidget();
}

} // namespace

ReportResult renderReport(const ReportSettings &settings, RenderedReport *rendered)
{
    const QString templateName = programFileName(settings.templateName);
    const QString templatePath = programFile(templateName);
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
    const std::optional<ReportTemplate> report = ReportTemplate::parse(QString::fromUtf8(file.readAll()), &error);
    if (!report)
        return failed(ReportStatus::BadTemplate,
                      QStringLiteral("O modelo de relatório %1 tem um erro (%2). Nada foi impresso.")
                          .arg(templateName, error.text()),
                      error.text());

    const QString dataFile = programFileName(settings.dataFile);
    if (dataFile.isEmpty())
        return failed(ReportStatus::MissingData,
                      QStringLiteral("O relatório %1 não recebeu o arquivo de dados. Nada foi impresso.").arg(templateName));
    Database db(dataFile);
    if (!db.ok())
        return dataFailure(db.status(), dataFile);

    const QString wantedTable = report->table;
    const std::optional<Row> table =
        db.first(QStringLiteral("SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view') "
                                "AND name = ? COLLATE NOCASE"),
                 {wantedTable});
    if (!db.ok())
        return dataFailure(db.status(), dataFile);
    if (!table)
        return failed(ReportStatus::MissingData,
                      QStringLiteral("O arquivo de dados %1 não tem a tabela %2. Nada foi impresso.")
                          .arg(dataFile, wantedTable));
    const QString tableName = table->text(QStringLiteral("name"));

    QStringList columns;
    for (const Row &row : db.select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tableName}))
        columns.append(row.text(QStringLiteral("name")));
    if (!db.ok())
        return dataFailure(db.status(), dataFile);

    for (const FieldUse &use : report->fieldUses()) {
        if (realColumn(columns, use.field).isEmpty())
            return failed(ReportStatus::BadTemplate,
                          QStringLiteral("O modelo de relatório %1 usa o campo %2 (linha %3), que a tabela %4 não "
                                         "tem. Nada foi impresso.")
                              .arg(templateName, use.field)
                              .arg(use.line)
                              .arg(tableName));
    }
    const Selection::Sql where = settings.selection.toSql(columns);
    if (!where.ok())
        return failed(ReportStatus::BadSelection,
                      QStringLiteral("A seleção do relatório %1 usa o campo %2, que a tabela %3 não tem. "
                                     "Nada foi impresso.")
                          .arg(templateName, where.unknownField, tableName));

    QString sql = QStringLiteral("SELECT * FROM %1").arg(quotedColumn(tableName));
    if (!where.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.where;
    QStringList order;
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

    const Rows rows = db.select(sql, where.params);
    if (!db.ok())
        return dataFailure(db.status(), dataFile);

    ReportData data;
    data.columns = columns;
    data.rows.reserve(rows.size());
    for (const Row &row : rows) {
        QVariantList values;
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values.append(row.record().value(i));
        data.rows.append(values);
    }
    ReportTemplate laidOut = *report;
    if (laidOut.title.isEmpty())
        laidOut.title = QFileInfo(templateName).completeBaseName();
    *rendered = layOutReport(laidOut, data, settings.formulas, services().today());
    return {};
}

ReportResult printRenderedReport(const RenderedReport &rendered, const QString &printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    const PrintOutcome outcome = preparePrinter(printer, printerName, rendered.title);
    if (!outcome.printed)
        return failed(ReportStatus::PrinterFailed, outcome.error, outcome.error);
    setUpPrinter(printer, rendered);
    if (!paintReport(printer, rendered)) {
        if (!outcome.pdfPath.isEmpty())
            QFile::remove(outcome.pdfPath);
        return failed(ReportStatus::PrinterFailed,
                      outcome.pdfPath.isEmpty()
                          ? QStringLiteral("A impressora não respondeu. Nada foi impresso.")
                          : QStringLiteral("Nenhuma impressora está instalada e o arquivo %1 não pôde ser gravado.")
                                .arg(QDir::toNativeSeparators(outcome.pdfPath)));
    }
    ReportResult result;
    result.pdfPath = outcome.pdfPath;
    if (!result.pdfPath.isEmpty())
        announcePdf(result.pdfPath);
    return result;
}

ReportResult writeReportPdf(const RenderedReport &rendered, const QString &pdfPath)
{
    const QString target = QFileInfo(pdfPath).absoluteFilePath();
    const QString partial = target + QStringLiteral(".part");
    const ReportResult refused = failed(ReportStatus::PrinterFailed,
                                        QStringLiteral("O arquivo %1 não pôde ser gravado.")
                                            .arg(QDir::toNativeSeparators(target)));
    if (pdfPath.trimmed().isEmpty() || !QFileInfo(target).dir().exists())
        return refused;
    QFile::remove(partial);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(partial);
        setUpPrinter(printer, rendered);
        if (!paintReport(printer, rendered)) {
            QFile::remove(partial);
            return refused;
        }
    }
    // Whole or not at all: the finished file takes the place of any earlier one.
    if (!QFileInfo(partial).isFile() || (QFileInfo::exists(target) && !QFile::remove(target))
        || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        return refused;
    }
    ReportResult result;
    result.pdfPath = target;
    return result;
}

ReportResult runReport(const ReportSettings &settings)
{
    RenderedReport rendered;
    ReportResult result = renderReport(settings, &rendered);
    if (!result.ok())
        return result;
    switch (settings.destination) {
    case ReportDestination::Preview: {
        auto *preview = new ReportPreview(std::move(rendered), previewParent());
        if (settings.modalPreview)
            preview->setWindowModality(Qt::ApplicationModal);
        preview->show();
        preview->raise();
        preview->activateWindow();
        result.preview = preview;
        return result;
    }
    case ReportDestination::Printer:
        return printRenderedReport(rendered, services().printerName());
    case ReportDestination::Pdf:
        return writeReportPdf(rendered, settings.pdfPath);
    }
    return result;
}

ReportResult printTextDocument(const QString &text, const QString &documentName, const TextFont &font)
{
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
