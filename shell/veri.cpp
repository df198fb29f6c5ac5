/*
 * Runs the program's start-up in a fixed order: it claims the single running copy, prepares the
 * data files, makes sure a first administrator exists, reads the layout choice and opens the main
 * window that choice names. When a step fails, start ends the program and returns an Outcome that
 * says which step stopped it; a second copy and a failed layout read are told to the user here,
 * and the file preparation tells its own refusals. The report from preparing the files is kept in
 * m_arquivos, so the administrator step and the discarding of a new folder work on the same
 * report. When the main window opens, this window deletes itself; otherwise it stays shown, and
 * closing it ends the program.
 */
#include "shell/veri.h"

#include "platform/services.h"
#include "platform/single_instance.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "shell/common/data_messages.h"
#include "shell/primeiro_acesso.h"
#include "shell/records/layout.h"

#include <QCloseEvent>

namespace shell {

using platform::services;

VERI::VERI(platform::SingleInstance &instance, QList<platform::DataFileSchema> dataFiles)
    : m_instance(instance), m_dataFiles(std::move(dataFiles))
{
    setObjectName(QStringLiteral("VERI"));
    setWindowTitle(QString());
    resize(120, 60);
}

VERI::Outcome VERI::start()
{
    // The second copy is turned away before any data file is opened or created, so it never
    // prepares files under a copy that is already running.
    if (!m_instance.acquire()) {
        services().message(QStringLiteral("O software já está aberto. Se não conseguir entrar reinicie o computador."),
                           {}, platform::Icon::None, platform::Buttons::Ok);
        services().endProgram();
        return Outcome::SecondCopy;
    }
    // The date format is the program's own (day/month/year everywhere); the desktop's settings
    // are left as they are.
    if (!preparaArquivos(platform::beginRun())) {
        services().endProgram();
        return Outcome::Stopped;
    }
    if (!garantePrimeiroAdministrador(m_arquivos.newFolder)) {
        // A first start left without its administrator leaves the folder new, so that the next
        // start asks again instead of finding an empty users file.
        platform::discardNewFolder(m_arquivos);
        services().endProgram();
        return Outcome::Stopped;
    }

    const std::optional<QString> layout = leLayout();
    if (!layout) {
        services().endProgram();
        return Outcome::Stopped;
    }
    // The layout "1" opens INICIO and "2" opens ini2. Any other text, including the empty text
    // leLayout gives for an empty table, leaves janela empty.
    const QString janela = *layout == u"1" ? janelas::INICIO : *layout == u"2" ? janelas::ini2 : QString();
    // An empty name, or a window that did not show, leaves this small window as the one on screen,
    // so the user still has a window whose closing ends the program.
    if (janela.isEmpty() || !platform::windows().show(janela)) {
        show();
        return Outcome::EmptyWindow;
    }
    // deleteLater rather than delete, because start is still running on this object and returns
    // its Outcome after this line.
    deleteLater();
    return Outcome::MainWindow;
}

bool VERI::preparaArquivos(platform::StartCheck verificacao)
{
    m_arquivos = platform::prepareDataFiles(m_dataFiles, verificacao);
    const platform::DataFilesReport &report = m_arquivos;
    if (!report.ok()) {
        // Without a text the user has just chosen to stop, when asked about a damaged file.
        if (!report.refusal.isEmpty())
            services().message(report.refusal, {}, platform::Icon::Critical);
        return false;
    }
    // In a new folder every file was just created, so the list is only shown for an existing
    // folder. For example, a folder that lacks one data file gets a warning naming that file on
    // its own line.
    if (!report.newFolder && !report.created.isEmpty()) {
        services().message(QStringLiteral("Os arquivos de dados a seguir não estavam na pasta do programa e foram "
                                          "criados vazios:\n%1")
                               .arg(report.created.join(u'\n')),
                           {}, platform::Icon::Warning);
    }
    return true;
}

std::optional<QString> VERI::leLayout()
{
    const platform::ReadResult<std::optional<QString>> layout = layoutEscolhido();
    if (!layout.ok()) {
        services().message(mensagemDeFalha(QStringLiteral("ler a escolha de layout (%1)").arg(arquivoLayout),
                                           layout.status())
                               + QStringLiteral(" O programa será fechado."),
                           {}, platform::Icon::Critical);
        return std::nullopt;
    }
    // A read that worked but found no choice comes back as the empty text. start treats that text
    // as naming no main window.
    return layout->value_or(QString());
}

void VERI::closeEvent(QCloseEvent *event)
{
    // The window is accepted and the program ended together: once this window is the one left on
    // screen, closing it must not leave the program running without a window.
    event->accept();
    services().endProgram();
}

} // namespace shell
