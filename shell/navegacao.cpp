/*
 * Turns a window name into an opened window for menus, tiles, buttons and keys. abrePeloMenu is
 * the single entry point: the contract window has its own opening path, and a window listed in the
 * module table opens only when the session has permission for that module. The help buttons either
 * start the manual program or ask before opening a web address.
 */
#include "shell/navegacao.h"

#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/sessao.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace shell {

QString moduloDaJanela(const QString &janela)
{
    static const QHash<QString, QString> modulos = {
        {janelas::uso, QStringLiteral("Permissões")},
        {janelas::INSTRUTO, QStringLiteral("Instrutores")},
        {janelas::CDHORA, QStringLiteral("Cursos")},
        {janelas::ALUNOS, QStringLiteral("Alunos")},
        {janelas::HORA, QStringLiteral("Horários")},
        {janelas::MATRI, QStringLiteral("Matricula")},
        {janelas::RECIBO, QStringLiteral("Recibo")},
        {janelas::CAIXA, QStringLiteral("Caixa")},
        {janelas::Contas, QStringLiteral("Contas a pagar e receber")},
        {janelas::Estati, QStringLiteral("Estatística")},
        {janelas::TELE, QStringLiteral("Contatos")},
    };
    // A window missing from the table gives an empty module name, and abrePeloMenu then opens it
    // with no permission check.
    return modulos.value(janela);
}

void abrePeloMenu(const QString &janela)
{
    if (janela == janelas::contra) {
        abreContrato();
        return;
    }
    const QString modulo = moduloDaJanela(janela);
    if (!modulo.isEmpty() && !TemPermissao(modulo))
        return;
    platform::windows().show(janela);
}

void abreContrato()
{
    auto *contrato = dynamic_cast<RestauraPonteiro *>(platform::windows().load(janelas::contra));
    // If the loaded window does not offer RestauraPonteiro, nothing is shown.
    if (!contrato)
        return;
    platform::services().setBusy(true);
    // The contract window's cursor is placed on its first field before the window is shown.
    contrato->restauraPonteiroNoPrimeiroCampo();
    platform::windows().show(janelas::contra);
}

QAction *entradaDeMenu(QWidget *menu, const QString &texto, const QString &janela)
{
    auto *acao = new QAction(texto, menu);
    // The window's name is also stored in the action's data, next to the connection below.
    acao->setData(janela);
    // The lambda keeps its own copy of the name, and using the menu as context drops the
    // connection when the menu is destroyed.
    QObject::connect(acao, &QAction::triggered, menu, [janela] { abrePeloMenu(janela); });
    menu->addAction(acao);
    return acao;
}

void ligaAJanela(QAbstractButton *botao, const QString &janela)
{
    botao->setProperty(propriedadeJanela, janela);
    QObject::connect(botao, &QAbstractButton::clicked, botao, [janela] { abrePeloMenu(janela); });
}

void abreManual()
{
    const QString programa = platform::programFile(programaManual);
    // A manual program that is missing or cannot be executed is skipped without any message.
    if (QFileInfo(programa).isExecutable())
        platform::services().startProgram(programa);
}

namespace {
void perguntaEAbre(const QString &pergunta, const QString &endereco)
{
    if (platform::services().message(pergunta, {}, platform::Icon::Question, platform::Buttons::YesNo) ==
        platform::Answer::Yes)
        platform::services().openUrl(QUrl(endereco));
}
} // namespace

void abreVideoAulas()
{
    perguntaEAbre(QStringLiteral("Deseja abrir o site para assistir as vídeo aulas do nosso software?"),
                  enderecoVideoAulas);
}

void abreSuporte()
{
    perguntaEAbre(
        QStringLiteral("Deseja abrir o site da nossa empresa, para entrar em contato com nosso setor de atendimento?"),
        enderecoSuporte);
}

} // namespace shell
