#pragma once

#include "platform/widgets/bound_list.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Grid;
}

namespace shell {

// What the user is told when the row picked from a list was deleted on another computer, or
// changed there so that it no longer belongs to the list, after the list was read.
extern const QString linhaMudouEmOutroComputador;

// The row the user picked from a list, read again as it is stored now before anything is handed
// over from it: its cells (a grid) or fields (a bound list) while it still belongs to the list.
// None when it no longer does, and the user is told so (the row then shows blank), or when it
// could not be read, told in the program's wording for a failed read of `oQue` ("ler as contas").
std::optional<QStringList> linhaDaLista(platform::Grid *grade, int linha, const QString &oQue);
std::optional<platform::ListedRow> linhaDaLista(platform::BoundList *lista, int linha, const QString &oQue);

} // namespace shell
