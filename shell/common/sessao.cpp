/*
 * Keeps the program's one sign-in state. sessao() first makes sure the INICIO window exists, so
 * its loading has run before the state is handed out. login clears the permissions, the user and
 * the last failure, reads the users whose password matches, and keeps the modules of a single
 * match that say "Sim". mensagem turns a login result into the text to show.
 */
#include "shell/common/sessao.h"

#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "shell/common/data_messages.h"
#include "shell/records/usuarios.h"

namespace shell {

Sessao &estadoDaSessao()
{
    // This static is built on the first call and shared by every later one.
    static Sessao state;
    return state;
}

Sessao &sessao()
{
    // The state belongs to the layout-1 main window: make sure it exists and has loaded.
    if (!platform::windows().find(janelas::INICIO))
        platform::windows().load(janelas::INICIO);
    return estadoDaSessao();
}

bool TemPermissao(const QString &modulo)
{
    return sessao().TemPermissao(modulo);
}

void Sessao::defineUsuario(const QString &nome)
{
    m_usuario = nome;
    emit usuarioMudou(nome);
}

Sessao::Resultado Sessao::login(const QString &senhaDigitada)
{
    m_permissoes.clear();
    // Clearing the user emits usuarioMudou, so any label connected to it goes blank even when the
    // login then fails.
    defineUsuario(QString());
    m_falha = {};

    const platform::ReadResult<QList<Usuario>> usuarios = usuariosComSenha(senhaDigitada);
    // The status is kept so that mensagem can still describe the failure after login returns.
    m_falha = usuarios.status();
    if (!usuarios.ok())
        return Resultado::Falhou;
    if (usuarios->isEmpty())
        return Resultado::NaoCadastrada;
    // A password must name one user; were two users to share one, signing in either of them
    // would be a guess.
    if (usuarios->size() > 1)
        return Resultado::Ambigua;

    const Usuario &usuario = usuarios->first();
    for (const ModuloAcesso &linha : usuario.linhas) {
        // The comparison is exact: "sim" or "SIM" grants nothing.
        if (linha.acesso == u"Sim")
            m_permissoes.append(linha.modulo);
    }
    defineUsuario(usuario.nome);
    return Resultado::Entrou;
}

bool Sessao::TemPermissao(const QString &modulo) const
{
    return m_permissoes.contains(modulo, Qt::CaseSensitive);
}

QString Sessao::mensagem(Resultado resultado, const QString &senhaNaoCadastrada) const
{
    switch (resultado) {
    case Sessao::Resultado::Entrou:
        return {};
    case Sessao::Resultado::NaoCadastrada:
        return senhaNaoCadastrada;
    case Sessao::Resultado::Ambigua:
        return QStringLiteral("Esta senha está cadastrada para mais de um usuário; ninguém foi conectado. "
                              "Peça ao administrador que dê a cada usuário uma senha própria.");
    case Sessao::Resultado::Falhou:
        break;
    }
    // Only Falhou reaches this line. It uses the status saved by the most recent login.
    return mensagemDeFalha(QStringLiteral("ler os usuários (%1)").arg(arquivoUsuarios), m_falha);
}

} // namespace shell
