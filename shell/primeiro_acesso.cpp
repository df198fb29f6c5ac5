/*
 * Runs the first-start check that either confirms the users file already holds someone, creates
 * the first administrator, or decides the program must stop. An empty users file outside a new
 * folder is refused, pointing to the latest backup that holds it. In a new folder the code asks
 * for a non-blank name and a password typed twice, then writes that user with "Sim" on every
 * module listed by modulos(). Each read or write failure, refusal or Cancel shows a message
 * through services() and returns false; true comes only from an existing user or a completed
 * write.
 */
#include "shell/primeiro_acesso.h"

#include "platform/program_folder.h"
#include "platform/services.h"
#include "shell/common/data_messages.h"
#include "shell/records/usuarios.h"

namespace shell {

using platform::services;

namespace {

const QString titulo = QStringLiteral("Primeiro acesso");
// Appended to the failure messages so each one ends by saying the program will close.
const QString fechamento = QStringLiteral(" O programa será fechado.");

// The shared exit for every Cancel in the prompts; it returns false so a caller can return its
// result directly.
bool desiste()
{
    services().message(QStringLiteral("Sem um administrador o programa não pode ser usado. O programa será fechado."),
                       titulo, platform::Icon::Warning);
    return false;
}

} // namespace

bool garantePrimeiroAdministrador(bool pastaNova)
{
    const platform::ReadResult<bool> existe = haUsuarios();
    // A failed read stops the program, since it cannot tell a first start from a lost file.
    if (!existe.ok()) {
        services().message(
            mensagemDeFalha(QStringLiteral("ler os usuários (%1)").arg(arquivoUsuarios), existe.status()) + fechamento,
            {}, platform::Icon::Critical);
        return false;
    }
    if (*existe)
        return true;
    // An empty users table in a folder that already held data is a lost file, not a first start:
    // offering the prompt would hand every module to whoever starts next.
    if (!pastaNova) {
        // Empty when no backup holds the users file; the message then asks for a restore from any
        // backup instead of naming a folder.
        const QString backup = platform::latestBackupHolding(arquivoUsuarios);
        const QString origem = backup.isEmpty()
                                   ? QStringLiteral("a partir de um backup")
                                   : QStringLiteral("da pasta \"%1\" (o backup mais recente, dentro da pasta do "
                                                    "programa)")
                                         .arg(backup);
        services().message(QStringLiteral("O arquivo de usuários %1 não tem nenhum usuário cadastrado, mas a pasta do "
                                          "programa já tinha arquivos de dados. Por segurança, o primeiro "
                                          "administrador só é cadastrado numa pasta nova.\n\nCom o programa "
                                          "fechado, recoloque o arquivo %1 %2. O programa será fechado.")
                               .arg(arquivoUsuarios, origem),
                           {}, platform::Icon::Critical);
        return false;
    }

    // A blank answer is asked again; only Cancel gives up.
    std::optional<QString> nome;
    for (;;) {
        nome = services().input(QStringLiteral("Nenhum usuário está cadastrado. Digite o nome do administrador, que "
                                               "terá acesso a todos os módulos:"),
                                titulo);
        // Cancel gives no value at all, while an empty answer is a value and is asked again below.
        if (!nome)
            return desiste();
        // Trimmed only for this test; the name is also written trimmed, so "  Ana " is stored as
        // "Ana".
        if (!nome->trimmed().isEmpty())
            break;
        services().message(QStringLiteral("O nome do administrador não pode ficar em branco."), titulo,
                           platform::Icon::Warning);
    }

    QString senha;
    for (;;) {
        const std::optional<QString> primeira =
            services().input(QStringLiteral("Digite a senha do administrador:"), titulo, {}, true);
        if (!primeira)
            return desiste();
        // An empty first entry is refused before the confirmation is asked, so a blank password
        // never reaches the comparison.
        if (primeira->isEmpty()) {
            services().message(QStringLiteral("A senha do administrador não pode ficar em branco."), titulo,
                               platform::Icon::Warning);
            continue;
        }
        const std::optional<QString> segunda =
            services().input(QStringLiteral("Digite a senha novamente:"), titulo, {}, true);
        if (!segunda)
            return desiste();
        if (*primeira == *segunda) {
            senha = *primeira;
            break;
        }
        // A mismatch repeats both prompts, not just the second.
        services().message(QStringLiteral("As senhas digitadas não conferem."), titulo, platform::Icon::Warning);
    }

    QList<ModuloAcesso> linhas;
    // The administrator is given every module, including the one that manages permissions.
    for (const QString &modulo : modulos())
        linhas.append({modulo, QStringLiteral("Sim")});
    // The password is turned into its stored form before the write; any failure of that or of the
    // write is shown and stops the program.
    const platform::WriteResult gravado = gravaUsuario(nome->trimmed(), hashSenha(senha), linhas);
    if (!gravado.ok()) {
        services().message(mensagemDeFalha(QStringLiteral("gravar o administrador"), gravado.status()) + fechamento,
                           titulo, platform::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace shell
