#pragma once

#include "platform/outcome.h"
#include "platform/rewrite_as_loaded.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;

namespace shell {

// How the delete of a list's entry ended (platform::deleteAsLoaded's outcome, for any list).
struct [[nodiscard]] ItemApagado {
    platform::AsLoaded resultado = platform::AsLoaded::Failed;
    platform::DataStatus status;
};
template <class R>
ItemApagado itemApagado(const platform::RewriteResult<R> &r)
{
    return {r.outcome, r.status};
}

// The list of an editable combo box replaced by `items`, with no item chosen: the box keeps the
// text typed in it, so a list read again never changes what the user sees in the box.
void replaceItems(QComboBox *box, const QStringList &items);

// One item added at the end of the list; the box keeps the text shown in it (Qt would choose the
// first item added to an empty list).
void appendItem(QComboBox *box, const QString &item);

// The same with a list read from a data file; a read that failed leaves the list empty and is told
// as "Não foi possível <whatFailed>" (avisaFalha).
void replaceItems(QComboBox *box, const platform::ReadResult<QStringList> &read, const QString &whatFailed);

// A list of answers the user edits through one input box: a text the list holds is deleted after
// "Confirma exclusão: <text>?", any other is added. The words of its failures ("ler a lista de
// vendedores", "excluir o vendedor", "incluir o vendedor").
struct ListaEditavel {
    QString tituloDaEntrada;  // the input box's title
    QString tituloDaPergunta; // the delete question's title
    // The entry stored under the text (letter case aside), as the file holds it; none when none.
    std::function<platform::ReadResult<std::optional<QString>>(const QString &)> gravado;
    std::function<platform::WriteResult(const QString &)> inclui;
    // The entry found so deleted only while it is stored so (platform::deleteAsLoaded).
    std::function<ItemApagado(const QString &gravado)> exclui;
    QString aoLer, aoExcluir, aoIncluir;
};

// Asks for the text (offering the text of `caixa`, the box that shows the list) and adds or deletes
// it. A text of blanks alone is no answer, and blanks around the text are not kept. An addition
// another computer made first counts as made. An entry another computer deleted, while the box still
// lists it or while the question waited, is told, and nothing is added or deleted; so is one another
// computer added that the box does not list yet, which nothing here asked to delete. True when the
// list changed (or may have, elsewhere), so the window reads it again.
bool CadastraOuApaga(const QString &pergunta, const ListaEditavel &lista, const QComboBox *caixa);

} // namespace shell
