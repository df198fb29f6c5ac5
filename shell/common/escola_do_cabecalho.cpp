/*
 * Chooses the school named in a report heading, falling back from the staged rows to the stored
 * record to the name read at start.
 */
#include "shell/common/escola_do_cabecalho.h"

#include "platform/database.h"
#include "platform/services.h"
#include "shell/common/sessao.h"
#include "shell/records/escola.h"

namespace shell {

QString escolaDoCabecalho(const platform::ReadResult<std::optional<QString>> &dasLinhas)
{
    // The staged rows' school wins when that read worked and found one.
    if (dasLinhas.ok() && *dasLinhas)
        return **dasLinhas;
    const platform::ReadResult<std::optional<QString>> gravada = nomeDaEscola();
    // A stored record that was read but holds no school prints an empty name, with no warning.
    if (gravada.ok())
        return gravada->value_or(QString());
    const QString lida = sessao().NomeEscola();
    const QString emUso = lida.isEmpty()
                              ? QStringLiteral("O relatório será impresso sem o nome da escola.")
                              : QStringLiteral("O relatório será impresso com o nome da escola lido quando o "
                                               "programa foi aberto: \"%1\".")
                                    .arg(lida);
    // The warning names the file, the read failure and which name will print.
    platform::services().message(QStringLiteral("Não foi possível ler os dados da escola (%1). %2\n\n%3")
                                     .arg(arquivoEscola, platform::readFailureMessage(gravada.status()), emUso),
                                 {}, platform::Icon::Warning);
    // The name read at start is used even when it is empty.
    return lida;
}

} // namespace shell
