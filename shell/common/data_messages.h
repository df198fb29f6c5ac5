#pragma once

#include "platform/database.h"
#include "platform/services.h"

#include <QString>

namespace platform {
struct ReportResult;
}

namespace shell {

// The program's one wording for a data failure the window's own design leaves open. `oQue` ends
// the sentence "Não foi possível …" ("gravar o aluno", "ler a lista de cursos"). A file held by
// another computer is the ordinary "Operação não realizada." with the reason after it. A save that
// was made, but after which the disk reported an error, is no failure to do it: the message says it
// was written and must not be repeated.
QString mensagemDeFalha(const QString &oQue, const platform::DataStatus &status);

// Tells the user in that wording, in a message box with the critical icon (a warning for a lock).
void avisaFalha(const QString &oQue, const platform::DataStatus &status);

// After a save that was made (`status.written()`): the window's own message of success (none when
// empty), or, when the disk reported an error as the save ended, that the data were written and
// that the disk must be checked before going on.
void avisaGravacao(const QString &sucesso, const platform::DataStatus &status,
                   platform::Icon icone = platform::Icon::None);

// After a print, preview or PDF that did not happen: the report engine's own words for it, as a
// warning; nothing when it did.
void avisaRelatorio(const platform::ReportResult &resultado);

} // namespace shell
