/*
 * Holds the pieces that both main-window layouts share: the module table, the white background,
 * the sign-in box, the sign-in call with its message, the school-data warnings and the program's
 * exit. Each layout calls these while building itself or when the user acts, and the sign-in
 * result goes back to the caller so it can decide what to do with the password box.
 */
#include "shell/menu_principal.h"

#include "platform/services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

namespace shell {

const QList<ModuloPrincipal> &modulosPrincipais()
{
    // Built once on the first call; its order gives the tiles' positions and the F1 to F6 keys.
    static const QList<ModuloPrincipal> modulos = {
        {janelas::OPERA8, platform::Meaning::Registers},   // Cadastros
        {janelas::HORA, platform::Meaning::Schedules},     // Horários
        {janelas::contra, platform::Meaning::Contract},    // Contrato
        {janelas::OPERA2, platform::Meaning::Financial},   // Financeiro
        {janelas::TELE, platform::Meaning::Contacts},      // Contatos
        {janelas::OPERA, platform::Meaning::Operational}, // Operacional
    };
    return modulos;
}

QWidget *fundoBranco(QMainWindow *janela)
{
    auto *fundo = new QWidget(janela);
    fundo->setAutoFillBackground(true);
    QPalette branco = fundo->palette();
    // The white colour only shows because the widget fills its own background.
    branco.setColor(QPalette::Window, Qt::white);
    fundo->setPalette(branco);
    // The window takes ownership of the background widget.
    janela->setCentralWidget(fundo);
    return fundo;
}

CaixaDeSenha caixaDeSenha(QWidget *onde, const char *nomeDoBotao, const QRect &convite, const QRect &senha,
                          const QRect &logar)
{
    const platform::TwipsLayout at(onde);
    auto *texto = new QLabel(QStringLiteral("Digite sua senha:"), onde);
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSizeF(6.75);
    pequena.setBold(true);
    texto->setFont(pequena);
    texto->setToolTip(QStringLiteral("Clique aqui para entrar."));
    texto->setGeometry(at.rect(convite.x(), convite.y(), convite.width(), convite.height()));
    // The box is always named "A1", whichever layout builds it.
    auto *caixa = at.place(new QLineEdit(onde), "A1", senha.x(), senha.y(), senha.width(), senha.height());
    caixa->setEchoMode(QLineEdit::Password);
    auto *botao = at.place(new platform::Button(QStringLiteral("Logar"), onde), nomeDoBotao, logar.x(), logar.y(),
                           logar.width(), logar.height());
    return {texto, caixa, botao};
}

Sessao::Resultado entraComASenha(Sessao &estado, const QString &senha, const QString &senhaNaoCadastrada)
{
    // The lambda limits the busy pointer to the sign-in itself, so it is gone before any message
    // appears.
    const Sessao::Resultado resultado = [&] {
        // The password's key takes a noticeable moment to derive, longer on a busy machine.
        const platform::BusyPointer ampulheta;
        return estado.login(senha);
    }();
    const QString mensagem = estado.mensagem(resultado, senhaNaoCadastrada);
    // An empty message means the outcome has nothing to tell the user.
    if (!mensagem.isEmpty())
        platform::services().message(mensagem);
    return resultado;
}

void avisaFalhaDaEscola(const platform::DataStatus &status)
{
    avisaFalha(QStringLiteral("ler os dados da escola (%1)").arg(arquivoEscola), status);
}

platform::ReadResult<std::optional<QString>> leNomeDaEscola()
{
    platform::ReadResult<std::optional<QString>> escola = nomeDaEscola();
    if (!escola.ok())
        avisaFalhaDaEscola(escola.status());
    return escola;
}

void saiDoPrograma()
{
    platform::services().endProgram();
}

} // namespace shell
