#include "shell/navegacao.h"

#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/sessao.h"

#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace shell {

QString moduloDaJanela(const QString &janela)
{
    static const QHash<QString, QString> modulos = {
        {QStringLiteral("uso"), QStringLiteral("Permissões")},
        {QStringLiteral("INSTRUTO"), QStringLiteral("Instrutores")},
        {QStringLiteral("CDHORA"), QStringLiteral("Cursos")},
        {QStringLiteral("ALUNOS"), QStringLiteral("Alunos")},
        {QStringLiteral("HORA"), QStringLiteral("Horários")},
        {QStringLiteral("MATRI"), QStringLiteral("Matricula")},
        {QStringLiteral("RECIBO"), QStringLiteral("Recibo")},
        {QStringLiteral("CAIXA"), QStringLiteral("Caixa")},
        {QStringLiteral("Contas"), QStringLiteral("Contas a pagar e receber")},
        {QStringLiteral("Estati"), QStringLiteral("Estatística")},
        {QStringLiteral("TELE"), QStringLiteral("Contatos")},
    };
    return modulos.value(janela);
}

void abrePeloMenu(const QString &janela)
{
    const QString modulo = moduloDaJanela(janela);
    if (!modulo.isEmpty() && !TemPermissao(modulo))
        return;
    platform::windows().show(janela);
}

void abreContrato()
{
    auto *contrato = dynamic_cast<RestauraPonteiro *>(platform::windows().load(QStringLiteral("contra")));
    if (!contrato)
        return;
    platform::services().setBusy(true);
    contrato->restauraPonteiroNoPrimeiroCampo();
    platform::windows().show(QStringLiteral("contra"));
}

void abreManual()
{
    const QString programa = platform::programFile(programaManual);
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
