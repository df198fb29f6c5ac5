#include "registrations/registrations.h"

#include "platform/window_registry.h"
#include "registrations/aluno.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/instruto.h"
#include "registrations/instrutor.h"
#include "registrations/turma.h"

namespace registrations {

QList<platform::DataFileSchema> arquivosDosCadastros()
{
    return {esquemaAlunos(), esquemaOpcoes(), esquemaInstrutores(), esquemaHorarios()};
}

void registraJanelasDosCadastros()
{
    platform::windows().add(QStringLiteral("ALUNOS"), [] { return new ALUNOS; });
    platform::windows().add(QStringLiteral("INSTRUTO"), [] { return new INSTRUTO; });
    platform::windows().add(QStringLiteral("CDHORA"), [] { return new CDHORA; });
}

} // namespace registrations
