#include "maintenance/records/backup.h"

#include "platform/data_file_copy.h"
#include "platform/program_folder.h"
#include "platform/run_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace maintenance {

namespace {

QString motivo(const platform::DataStatus &status)
{
    switch (status.error) {
    case platform::DataError::Locked:
        return QStringLiteral("está em uso em outro computador; tente novamente em instantes");
    case platform::DataError::Damaged:
        return QStringLiteral("está danificado");
    case platform::DataError::Missing:
    case platform::DataError::ReadOnly:
        return QStringLiteral("não pôde ser lido");
    default:
        return QStringLiteral("não pôde ser copiado (disco cheio ou sem permissão?)");
    }
}

QString semAlteracao()
{
    return QStringLiteral(" O backup não foi feito e a pasta de backup de hoje não foi alterada.");
}

// The lock that keeps backups one at a time, in the program folder; hidden, so never copied.
const QString travaDoBackup = QStringLiteral(".backup.lock");

// Puts the finished copy in the day folder's place. Where the file system can, the two swap names in
// one step, so the day folder holds the earlier backup or the new one at every moment; elsewhere the
// earlier one is set aside first, noted to be put back should the run be cut before the new one
// stands, and removed only once it does. What is left of the earlier backup is removed last.
QString substitui(platform::RunLock &vez, const QString &nova, const QString &pasta)
{
    const QString falhou = QStringLiteral("A pasta %1 não pôde ser substituída; feche as janelas que a mostram e "
                                          "repita o backup.")
                               .arg(pasta);
    const QString nomeNova = QFileInfo(nova).fileName();
    if (!QFileInfo::exists(pasta) && !QFileInfo(pasta).isSymLink()) {
        if (!platform::renamePath(nova, pasta))
            return falhou + semAlteracao();
        vez.forget(nomeNova);
        return {};
    }
    if (platform::exchangePaths(nova, pasta)) {
        // The earlier backup now lies under the new copy's noted name: removed now or by the next run.
        if (platform::removePath(nova))
            vez.forget(nomeNova);
        return {};
    }
    const QString antiga = nova + QStringLiteral(".anterior");
    const QString nomeAntiga = QFileInfo(antiga).fileName();
    if (!vez.note(nomeAntiga, QFileInfo(pasta).fileName()) || !platform::renamePath(pasta, antiga))
        return falhou + semAlteracao();
    if (!platform::renamePath(nova, pasta)) {
        if (platform::renamePath(antiga, pasta))
            vez.forget(nomeAntiga);
        return falhou + semAlteracao();
    }
    vez.forget(nomeNova);
    if (platform::removePath(antiga))
        vez.forget(nomeAntiga);
    return {};
}

} // namespace

QString nomeDaPastaDeBackup(const QDate &dia)
{
    return QStringLiteral("Backup ") + dia.toString(QStringLiteral("dd.MM.yyyy"));
}

bool ficaForaDoBackup(const QString &nomeDoArquivo)
{
    return nomeDoArquivo == u"DT.MDB" || nomeDoArquivo == u"DT.ldb";
}

bool arrumaSobrasDeBackup()
{
    platform::RunLock vez(travaDoBackup);
    return vez.held() && vez.clearLeftovers();
}

Backup fazBackup(const QDate &dia, const std::function<void()> &aCadaArquivo)
{
    Backup backup;
    const QDir programa(platform::programFolder());
    backup.pasta = programa.filePath(nomeDaPastaDeBackup(dia));

    // One backup at a time over the folder; what a backup cut short left (its copy under way, or
    // the day's earlier backup it had set aside) is put right before anything else.
    platform::RunLock vez(travaDoBackup);
    if (!vez.held()) {
        backup.falha = vez.status().error == platform::DataError::Locked
                           ? QStringLiteral("Outro backup está sendo feito neste ou em outro computador; espere "
                                            "que ele termine e repita o backup.")
                           : QStringLiteral("Não foi possível gravar o arquivo %1 na pasta do programa (%2): disco "
                                            "cheio ou sem permissão de gravação?")
                                 .arg(travaDoBackup, programa.path());
        backup.falha += semAlteracao();
        return backup;
    }
    vez.clearLeftovers();

    // A folder of the day that holds folders of its own was not made by a backup: it is never
    // emptied, and is looked at before anything is copied.
    const QFileInfo existente(backup.pasta);
    if (existente.isDir()
        && !QDir(backup.pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty()) {
        backup.falha = QStringLiteral("A pasta %1 contém outras pastas e não pode ser substituída; mova-as para "
                                      "outro lugar e repita o backup.")
                           .arg(backup.pasta)
                       + semAlteracao();
        return backup;
    }

    // The copy is made in a hidden folder of its own, noted before it exists so that a run cut
    // short leaves nothing the next one does not remove.
    const QString nomeNova = QStringLiteral(".") + nomeDaPastaDeBackup(dia) + QStringLiteral(".novo");
    const QString nova = programa.filePath(nomeNova);
    const auto desfaz = [&] {
        if (platform::removePath(nova))
            vez.forget(nomeNova);
    };
    if (QFileInfo::exists(nova) || !vez.note(nomeNova) || !QDir().mkdir(nova)) {
        if (vez.isNoted(nomeNova) && !QFileInfo::exists(nova))
            vez.forget(nomeNova);
        backup.falha = QStringLiteral("Não foi possível criar uma pasta na pasta do programa (%1): disco cheio ou "
                                      "sem permissão de gravação?")
                           .arg(programa.path())
                       + semAlteracao();
        return backup;
    }

    // Hidden and system files are not listed, nor folders (the photographs, the messages and the
    // earlier backups among them).
    const QFileInfoList arquivos = programa.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &arquivo : arquivos) {
        const QString nome = arquivo.fileName();
        const QString copia = QDir(nova).filePath(nome);
        if (!ficaForaDoBackup(nome) && !platform::isEngineSideFile(nome)) {
            if (platform::isDataFile(arquivo.filePath())) {
                const platform::DataStatus copiado = platform::copyDataFile(arquivo.filePath(), copia);
                if (!copiado.ok()) {
                    desfaz();
                    backup.falha = QStringLiteral("O arquivo %1 %2.").arg(nome, motivo(copiado)) + semAlteracao();
                    return backup;
                }
            } else if (!QFile::copy(arquivo.filePath(), copia)) {
                desfaz();
                backup.falha = QStringLiteral("O arquivo %1 não pôde ser copiado (em uso, disco cheio ou sem "
                                              "permissão?).")
                                   .arg(nome)
                               + semAlteracao();
                return backup;
            }
        }
        ++backup.listados;
        if (aCadaArquivo)
            aCadaArquivo();
    }

    backup.falha = substitui(vez, nova, backup.pasta);
    if (!backup.falha.isEmpty())
        desfaz();
    backup.feito = backup.falha.isEmpty();
    return backup;
}

} // namespace maintenance
