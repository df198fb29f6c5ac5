#include "registrations/registrations.h"

#include "platform/window_registry.h"
#include "registrations/aluno.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/hora.h"
#include "registrations/instruto.h"
#include "registrations/instrutor.h"
#include "registrations/pesaluno.h"
#include "registrations/turma.h"
#include "shell/uso.h"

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
    platform::windows().add(QStringLiteral("HORA"), [] { return new HORA; });
    platform::windows().add(QStringLiteral("PESALUNO"), [] { return new PESALUNO; });
    // The permissions window offers the staff names as users.
    platform::windows().add(QStringLiteral("uso"), [] { return new shell::uso(&ListaFuncionarios); });
}

} // namespace registrations
