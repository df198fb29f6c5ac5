#pragma once

#include "platform/outcome.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;

namespace shell {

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
    std::function<platform::ReadResult<bool>(const QString &)> existe;
    std::function<platform::WriteResult(const QString &)> inclui;
    std::function<platform::WriteResult(const QString &)> exclui;
    QString aoLer, aoExcluir, aoIncluir;
};

// Asks for the text (offering `atual`) and adds or deletes it. A text of blanks alone is no answer,
// and blanks around the text are not kept. An addition another computer made first counts as made.
// True when the list changed, so the window reads it again.
bool CadastraOuApaga(const QString &pergunta, const ListaEditavel &lista, const QString &atual);

} // namespace shell
