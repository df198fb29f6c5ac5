/*
 * Repairs and compacts the program folder's .Mdb files. A lock file in that folder makes repairs
 * take turns across computers. reparaArquivo takes the lock and clears temporaries noted by
 * repairs cut short. It refuses a temporary it did not note, notes its own before compacting, and
 * forgets it only once the file is gone. Platform errors become short Portuguese reasons that
 * follow the file's name in a message.
 */
#include "maintenance/records/reparo.h"

#include "platform/data_file_copy.h"
#include "platform/program_folder.h"
#include "platform/run_lock.h"

#include <QDir>
#include <QFileInfo>

namespace maintenance {

namespace {

// The lock that keeps repairs one at a time, in the program folder; hidden, so never listed.
const QString travaDoReparo = QStringLiteral(".reparo.lock");

// Locked means another repair holds the lock; any other error is put down to the lock file not
// being writable.
QString motivoDaTrava(const platform::RunLock &vez)
{
    if (vez.status().error == platform::DataError::Locked)
        return QStringLiteral("outro reparo está sendo feito neste ou em outro computador; espere que ele termine "
                              "e repita o reparo");
    return QStringLiteral("não foi possível gravar o arquivo %1 na pasta do programa (disco cheio ou sem permissão "
                          "de gravação?)")
        .arg(travaDoReparo);
}

} // namespace

// A lock held elsewhere makes held() false, and the && then answers false without clearing
// anything.
bool limpaSobrasDeReparos()
{
    platform::RunLock vez(travaDoReparo);
    return vez.held() && vez.clearLeftovers();
}

QStringList arquivosParaReparar()
{
    QDir programa(platform::programFolder());
    programa.setNameFilters({QStringLiteral("*.Mdb")});
    // Name filters ignore case unless told otherwise: "alunos.mdb" and "CDSE.MDB" are listed too.
    return programa.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// Upper-casing first makes the check blind to case, so "a5us.mdb" and "Tmp16.Mdb" are left out
// too.
bool ficaForaDoReparoGeral(const QString &nomeDoArquivo)
{
    const QString nome = nomeDoArquivo.toUpper();
    return nome == u"A5US.MDB" || nome == u"TMP16.MDB" || nome == u"TMP18.MDB";
}

Reparo reparaArquivo(const QString &nomeDoArquivo, const QString &temporario)
{
    const QDir programa(platform::programFolder());
    Reparo reparo;
    // One repair at a time over the folder: the temporary file a repair cut short left is removed
    // first, and one the repair never made is left where it is, and named.
    platform::RunLock vez(travaDoReparo);
    if (!vez.held()) {
        reparo.falha = motivoDaTrava(vez);
        return reparo;
    }
    const QString caminhoTemporario = programa.filePath(temporario);
    // A failed clearing stops the repair only when this temporary is still noted; a failure over
    // the other repair's temporary does not stop it.
    if (!vez.clearLeftovers() && vez.isNoted(temporario)) {
        reparo.falha = QStringLiteral("o arquivo temporário %1, deixado por um reparo interrompido, não pôde ser "
                                      "apagado da pasta do programa; apague-o e repita o reparo")
                           .arg(temporario);
        return reparo;
    }
    // Noted temporaries were just cleared, so one that still exists was made by no repair. The
    // comparison ignores case, so repairing "tmp.mdb" through "TMP.Mdb" is refused as well.
    if (QFileInfo::exists(caminhoTemporario) || nomeDoArquivo.compare(temporario, Qt::CaseInsensitive) == 0) {
        reparo.falha = QStringLiteral("o arquivo %1 já está na pasta do programa e não foi feito por um reparo; "
                                      "mova-o para outra pasta e repita o reparo")
                           .arg(temporario);
        return reparo;
    }
    // Noted before the compaction creates the file, so a run stopped midway leaves the name for
    // the next clearing.
    if (!vez.note(temporario)) {
        reparo.falha = motivoDaTrava(vez);
        return reparo;
    }

    const platform::Compaction feita =
        platform::compactDataFile(programa.filePath(nomeDoArquivo), caminhoTemporario);
    // A temporary the compaction could not delete stays noted, so the next repair or clearing
    // removes it.
    if (!QFileInfo::exists(caminhoTemporario))
        vez.forget(temporario);
    reparo.reparado = feita.replaced;
    if (feita.temporaryLeft)
        reparo.aviso = QStringLiteral("O arquivo temporário %1 não pôde ser apagado da pasta do programa; o próximo "
                                      "reparo tentará apagá-lo de novo.")
                           .arg(temporario);
    if (reparo.reparado)
        return reparo;
    switch (feita.status.error) {
    case platform::DataError::Locked:
        reparo.falha = QStringLiteral("está em uso neste ou em outro computador");
        break;
    case platform::DataError::Damaged:
        reparo.falha = QStringLiteral("está danificado e não pôde ser lido por inteiro");
        break;
    case platform::DataError::Missing:
        reparo.falha = QStringLiteral("não foi encontrado");
        break;
    case platform::DataError::ReadOnly:
        reparo.falha = QStringLiteral("está sem permissão de gravação");
        break;
    // Any other status, an empty one included, is told as a failed write of the temporary.
    default:
        reparo.falha = QStringLiteral("não pôde ser compactado no arquivo temporário %1 (disco cheio ou sem "
                                      "permissão de gravação?)")
                           .arg(temporario);
        break;
    }
    return reparo;
}

} // namespace maintenance
