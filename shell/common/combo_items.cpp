#include "shell/common/combo_items.h"

#include "platform/services.h"
#include "platform/text_matching.h"
#include "platform/widgets/combo_box.h"

#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/regravacao.h"

#include <QComboBox>

namespace shell {

void replaceItems(QComboBox *box, const QStringList &items)
{
    const QString typed = box->currentText();
    // A program box holds the list as given; the same list read again changes nothing in it.
    if (auto *lista = qobject_cast<platform::ComboBox *>(box)) {
        lista->setItems(items);
    } else {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentIndex(-1);
    box->setEditText(typed);
    PreparaCompleta(box);
}

void appendItem(QComboBox *box, const QString &item)
{
    const int chosen = box->currentIndex();
    const QString shown = box->currentText();
    box->addItem(item);
    if (box->currentIndex() != chosen) {
        box->setCurrentIndex(chosen);
        box->setEditText(shown);
    }
}

void replaceItems(QComboBox *box, const platform::ReadResult<QStringList> &read, const QString &whatFailed)
{
    replaceItems(box, *read);
    if (!read.ok())
        avisaFalha(whatFailed, read.status());
}

namespace {

// Whether the box's list holds the text as the data file would find it: letter case aside,
// accents heeded.
bool listaMostra(const QComboBox *caixa, const QString &texto)
{
    for (int i = 0; i < caixa->count(); ++i) {
        if (platform::compareText(caixa->itemText(i), texto) == 0)
            return true;
    }
    return false;
}

} // namespace

bool CadastraOuApaga(const QString &pergunta, const ListaEditavel &lista, const QComboBox *caixa)
{
    using platform::services;
    const std::optional<QString> resposta = services().input(pergunta, lista.tituloDaEntrada, caixa->currentText());
    if (!resposta || resposta->trimmed().isEmpty())
        return false;
    const QString texto = resposta->trimmed();
    const platform::ReadResult<std::optional<QString>> gravado = lista.gravado(texto);
    if (!gravado.ok()) {
        avisaFalha(lista.aoLer, gravado.status());
        return false;
    }
    // An entry this window still lists but another computer deleted was chosen to be deleted:
    // storing it again would undo that delete unseen.
    if (!*gravado && listaMostra(caixa, texto)) {
        avisaNaoApagado(platform::AsLoaded::Deleted, {}, lista.aoExcluir, {}, Recarga::JaRelida);
        return true;
    }
    // An entry another computer added after this window read its list: she asked to add it, and
    // the delete's question would remove an entry she never saw here.
    if (*gravado && !listaMostra(caixa, texto)) {
        services().message(QStringLiteral("\"%1\" foi incluído em outro computador depois que esta janela leu a "
                                          "lista. Nada foi apagado.\n\nA lista mostra agora o que está gravado.")
                               .arg(**gravado),
                           lista.tituloDaPergunta, platform::Icon::Information);
        return true;
    }
    if (*gravado) {
        if (services().message(QStringLiteral("Confirma exclusão: ") + texto + QStringLiteral("?"),
                               lista.tituloDaPergunta, platform::Icon::Question, platform::Buttons::YesNo)
            != platform::Answer::Yes)
            return false;
        const ItemApagado exclusao = lista.exclui(**gravado);
        switch (exclusao.resultado) {
        case platform::AsLoaded::Written:
            avisaGravacao(QStringLiteral("Operação realizada com sucesso."), exclusao.status,
                          platform::Icon::Information);
            return true;
        case platform::AsLoaded::Failed:
            avisaFalha(lista.aoExcluir, exclusao.status);
            return false;
        default:
            avisaNaoApagado(exclusao.resultado, {**gravado}, lista.aoExcluir, exclusao.status, Recarga::JaRelida);
            return true;
        }
    }
    const platform::WriteResult inclusao = lista.inclui(texto);
    if (!inclusao.ok() && inclusao.status().error != platform::DataError::Duplicate) {
        avisaFalha(lista.aoIncluir, inclusao.status());
        return false;
    }
    return true;
}

} // namespace shell
