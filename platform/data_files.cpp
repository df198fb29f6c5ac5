#include "platform/data_files.h"

#include "platform/program_folder.h"

#include <algorithm>

namespace platform {

DataStatus prepareDataFile(const DataFileSchema &schema)
{
    Database db(schema.fileName, Database::Open::CreateIfMissing);
    if (!db.ok())
        return db.status();
    const int stored = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (!db.ok())
        return db.status();
    if (stored > schema.version())
        return {DataError::Failed, QStringLiteral("newer schema %1").arg(stored)};
    if (stored == schema.version())
        return {};

    Transaction tx(db);
    if (!tx.ok())
        return db.status();
    for (int step = stored; step < schema.version(); ++step) {
        for (const QString &statement : schema.steps.at(step)) {
            if (!db.exec(statement))
                return db.status();
        }
    }
    // PRAGMA takes no bound parameter; the number is ours, never typed.
    if (!db.exec(QStringLiteral("PRAGMA user_version = %1").arg(schema.version())))
        return db.status();
    if (!tx.commit())
        return db.status();
    return {};
}

DataFilesReport prepareDataFiles(const QList<DataFileSchema> &schemas)
{
    DataFilesReport report;
    report.newFolder = std::none_of(schemas.cbegin(), schemas.cend(),
                                    [](const DataFileSchema &s) { return programFileExists(s.fileName); });
    for (const DataFileSchema &schema : schemas) {
        const bool existed = programFileExists(schema.fileName);
        if (!existed && schema.guarded && !report.newFolder) {
            report.refusal = QStringLiteral("O arquivo de dados %1 não foi encontrado na pasta do programa (%2). "
                                            "Ele não será criado de novo, para não perder os usuários e as "
                                            "permissões. Recoloque o arquivo a partir de um backup. "
                                            "O programa será fechado.")
                                 .arg(schema.fileName, programFolder());
            return report;
        }
        const DataStatus status = prepareDataFile(schema);
        if (!status.ok()) {
            report.refusal = QStringLiteral("O arquivo de dados %1 não pôde ser preparado: %2 "
                                            "O programa será fechado.")
                                 .arg(schema.fileName,
                                      status.error == DataError::Failed && status.detail.startsWith(u"newer")
                                          ? QStringLiteral("ele foi gravado por uma versão mais nova do programa.")
                                          : failureMessage(status));
            return report;
        }
        if (!existed)
            report.created.append(schema.fileName);
    }
    return report;
}

} // namespace platform
