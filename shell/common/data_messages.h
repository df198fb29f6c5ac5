#pragma once

#include "platform/database.h"

#include <QString>

namespace shell {

// The program's one wording for a data failure the window's own design leaves open. `oQue` ends
// the sentence "Não foi possível …" ("gravar o aluno", "ler a lista de cursos"). A file held by
// another computer is the ordinary "Operação não realizada." with the reason after it.
QString mensagemDeFalha(const QString &oQue, const platform::DataStatus &status);

// Tells the user in that wording, in a message box with the critical icon (a warning for a lock).
void avisaFalha(const QString &oQue, const platform::DataStatus &status);

} // namespace shell
