/*
 * Both overloads read the picked row again through lida, which turns the read result into an
 * optional row and tells the user when the read failed or the row has left the list.
 */
#include "shell/common/linha_da_lista.h"

#include "platform/services.h"
#include "platform/widgets/grid.h"
#include "shell/common/data_messages.h"

namespace shell {

const QString linhaMudouEmOutroComputador =
    QStringLiteral("Este registro foi alterado ou apagado em outro computador. Faça a busca novamente.");

namespace {

template <class Linha>
std::optional<Linha> lida(const platform::ReadResult<std::optional<Linha>> &relida, const QString &oQue)
{
    if (!relida.ok()) {
        avisaFalha(oQue, relida.status());
        return std::nullopt;
    }
    // A good read with no row means the row left the list: the user is warned, and the empty value
    // is still returned so the caller stops.
    if (!*relida)
        platform::services().message(linhaMudouEmOutroComputador, {}, platform::Icon::Warning);
    return *relida;
}

} // namespace

std::optional<QStringList> linhaDaLista(platform::Grid *grade, int linha, const QString &oQue)
{
    return lida(grade->rowAsStored(linha), oQue);
}

std::optional<platform::ListedRow> linhaDaLista(platform::BoundList *lista, int linha, const QString &oQue)
{
    return lida(lista->rowAsStored(linha), oQue);
}

} // namespace shell
