#include "maintenance/records/backup.h"

#include "platform/data_file_copy.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

// A folder, or a file, of that name removed whole; false when something of it stays.
bool remove(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (info.isDir() && !info.isSymLink())
        return QDir(caminho).removeRecursively();
    return QFile::remove(caminho);
}

// Puts the finished copy in the day folder's place; the earlier one is set aside first and removed
// only once the new one stands, or put back when it could not.
QString substitui(const QString &nova, const QString &pasta)
{
    const QString falhou = QStringLiteral("A pasta %1 não pôde ser substituída; feche as janelas que a mostram e "
                                          "repita o backup.")
                               .arg(pasta);
    if (!QFileInfo::exists(pasta) && !QFileInfo(pasta).isSymLink())
        return QDir().rename(nova, pasta) ? QString() : falhou + semAlteracao();
    const QString antiga = nova + QStringLiteral(".anterior");
    if (!QDir().rename(pasta, antiga))
        return falhou + semAlteracao();
    if (!QDir().rename(nova, pasta)) {
        QDir().rename(antiga, pasta);
        return falhou + semAlteracao();
    }
    remove(antiga);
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

Backup fazBackup(const QDate &dia, const std::function<void()> &aCadaArquivo)
{
    Backup backup;
    const QDir programa(platform::programFolder());
    backup.pasta = programa.filePath(nomeDaPastaDeBackup(dia));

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

    QTemporaryDir nova(programa.filePath(QStringLiteral(".") + nomeDaPastaDeBackup(dia) + QStringLiteral("-XXXXXX")));
    if (!nova.isValid()) {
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
        const QString copia = QDir(nova.path()).filePath(nome);
        if (!ficaForaDoBackup(nome) && !platform::isEngineSideFile(nome)) {
            if (platform::isDataFile(arquivo.filePath())) {
                const platform::DataStatus copiado = platform::copyDataFile(arquivo.filePath(), copia);
                if (!copiado.ok()) {
                    backup.falha = QStringLiteral("O arquivo %1 %2.").arg(nome, motivo(copiado)) + semAlteracao();
                    return backup;
                }
            } else if (!QFile::copy(arquivo.filePath(), copia)) {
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

    backup.falha = substitui(nova.path(), backup.pasta);
    backup.feito = backup.falha.isEmpty();
    return backup;
}

} // namespace maintenance
