#pragma once

// The desktop's own message and input boxes as the program shows them: a few of the kinds the
// windows show, each put up by the desktop services and handed, shown, to the caller before it is
// closed unanswered. The scripted services answer boxes without showing any; these are the real
// ones, for the screen test and the pictures.

#include "platform/desktop/printing.h"
#include "platform/desktop/qt_services.h"
#include "platform/report/report_preview.h"
#include "platform/services.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QString>
#include <QTimer>

#include <functional>

struct CaixaDaTela {
    const char *nome; // of the picture
    QString legenda;  // empty: the program's name
    QString texto;
    platform::Buttons botoes = platform::Buttons::Ok;
    bool pergunta = false; // an input box rather than a message
};

inline QList<CaixaDaTela> caixasDaTela()
{
    const QString primeiroAcesso = QStringLiteral("Primeiro acesso");
    return {
        {"caixa-curta", {}, QStringLiteral("Operação realizada.")},
        {"caixa-sim-nao", {}, QStringLiteral("Confirma exclusão?"), platform::Buttons::YesNo},
        {"caixa-primeiro-acesso", primeiroAcesso, QStringLiteral("As senhas digitadas não conferem.")},
        {"caixa-primeiro-acesso-nome", primeiroAcesso,
         QStringLiteral("Nenhum usuário está cadastrado. Digite o nome do administrador, que terá acesso a todos os "
                        "módulos:"),
         platform::Buttons::OkCancel, true},
        {"caixa-primeiro-acesso-senha", primeiroAcesso, QStringLiteral("Digite a senha novamente:"),
         platform::Buttons::OkCancel, true},
        {"caixa-nada-apagado", {},
         QStringLiteral("Este registro foi alterado em outro computador depois que esta janela o mostrou (VALOR e "
                        "HISTÓRICO). Nada foi apagado.\n\nDeseja carregá-lo de novo para conferir?"),
         platform::Buttons::YesNo},
        {"caixa-outro-registro", {},
         QStringLiteral("Outro computador mudou este registro depois que esta janela o mostrou: NOME agora é "
                        "\"Ana Lina\". Pode ser uma correção ou outro registro gravado com este número. Nada foi "
                        "apagado.\n\nDeseja carregá-lo para conferir?"),
         platform::Buttons::YesNo},
        {"caixa-incluida-em-outro", QStringLiteral("Cadastro"),
         QStringLiteral("\"TV\" foi incluído em outro computador depois que esta janela leu a lista. Nada foi "
                        "apagado.\n\nA lista mostra agora o que está gravado.")},
        {"caixa-data-trocada", {},
         QStringLiteral("A data digitada não existe e foi trocada pela data de hoje. Confira e repita o comando.")},
    };
}

// Shows the box through the desktop services (the services in place are put back after), hands it
// to `olha` once it is laid out on the screen, and closes it.
inline void mostraCaixa(const CaixaDaTela &caixa, const std::function<void(QDialog *)> &olha)
{
    platform::Services *antes = &platform::services();
    platform::QtServices desktop;
    platform::setServices(&desktop);
    QTimer::singleShot(0, qApp, [&olha] {
        QDialog *box = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
                box = dialog;
        }
        if (!box)
            return;
        QApplication::processEvents();
        olha(box);
        box->done(QDialog::Rejected);
    });
    if (caixa.pergunta)
        (void)desktop.input(caixa.texto, caixa.legenda, {}, false);
    else
        (void)desktop.message(caixa.texto, caixa.legenda, platform::Icon::None, caixa.botoes);
    platform::setServices(antes);
}

// The print preview of one A4 page, shown: taller than a small screen, as a printed page is.
inline platform::ReportPreview *umaVisualizacaoMostrada()
{
    platform::ignorePrinters(true);
    platform::RenderedReport report;
    report.title = QStringLiteral("Relação de alunos por turma");
    report.pageSize = QSizeF(210, 297);
    report.pages.append(platform::ReportPage{});
    auto *preview = new platform::ReportPreview(std::move(report));
    preview->show();
    return preview;
}
