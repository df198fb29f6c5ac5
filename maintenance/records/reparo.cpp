#include "maintenance/records/reparo.h"

#include "platform/data_file_copy.h"
#include "platform/program_folder.h"

#include <QDir>

namespace maintenance {

QStringList arquivosParaReparar()
{
    QDir programa(platform::programFolder());
    programa.setNameFilters({QStringLiteral("*.Mdb")});
    // Name filters ignore case unless told otherwise: "alunos.mdb" and "CDSE.MDB" are listed too.
    return programa.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool ficaForaDoReparoGeral(const QString &nomeDoArquivo)
{
    const QString nome = nomeDoArquivo.toUpper();
    return nome == u"A5US.MDB" || nome == u"TMP16.MDB" || nome == u"TMP18.MDB";
}

Reparo reparaArquivo(const QString &nomeDoArquivo, const QString &temporario)
{
    const QDir programa(platform::programFolder());
    const platform::Compaction feita =
        platform::compactDataFile(programa.filePath(nomeDoArquivo), programa.filePath(temporario));
    Reparo reparo;
    reparo.reparado = feita.replaced;
    if (feita.temporaryLeft)
        reparo.aviso = QStringLiteral("O arquivo temporário %1 ficou na pasta do programa e deve ser apagado antes "
                                      "do próximo reparo.")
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
    default:
        reparo.falha = QStringLiteral("não pôde ser compactado no arquivo temporário %1").arg(temporario);
        break;
    }
    return reparo;
}

} // namespace maintenance
