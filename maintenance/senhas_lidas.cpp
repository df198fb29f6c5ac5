/*
 * Reads the passwords row; on a read failure it warns the user, naming the passwords file, and
 * gives no value.
 */
#include "maintenance/senhas_lidas.h"

#include "shell/common/data_messages.h"

namespace maintenance {

std::optional<SenhasDeArea> leSenhas()
{
    const platform::ReadResult<std::optional<SenhasDeArea>> senhas = senhasDeArea();
    if (!senhas.ok()) {
        shell::avisaFalha(QStringLiteral("ler as senhas (%1)").arg(arquivoSenhas), senhas.status());
        return std::nullopt;
    }
    return *senhas;
}

} // namespace maintenance
