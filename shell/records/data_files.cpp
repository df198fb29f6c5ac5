/*
 * Gathers the schemas of the shell's three own data files, in this order.
 */
#include "shell/records/data_files.h"

#include "shell/records/escola.h"
#include "shell/records/layout.h"
#include "shell/records/usuarios.h"

namespace shell {

QList<platform::DataFileSchema> arquivosDoShell()
{
    return {esquemaPermissoes(), esquemaEscola(), esquemaLayout()};
}

} // namespace shell
