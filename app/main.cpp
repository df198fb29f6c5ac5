#include "platform/locale.h"
#include "platform/desktop/qt_services.h"
#include "platform/single_instance.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/program_font.h"
#include "shell/records/data_files.h"
#include "shell/shell_windows.h"
#include "shell/veri.h"
#include "accounts/accounts.h"
#include "accounts/records/data_files.h"
#include "account_reports/account_reports.h"
#include "account_reports/records/data_files.h"
#include "agenda/agenda.h"
#include "agenda/records/data_files.h"
#include "contracts/contracts.h"
#include "contracts/records/data_files.h"
#include "enrolment/enrolment.h"
#include "enrolment/records/data_files.h"
#include "registrations/registrations.h"
#include "registrations/records/data_files.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Vesdra"));
    // Closing a window other than the main one never ends the program; the main windows end it
    // themselves.
    app.setQuitOnLastWindowClosed(false);
    platform::installPortuguese(app);
    platform::useProgramFont();

    platform::QtServices services;
    platform::setServices(&services);

    shell::registraJanelasDoShell();
    registrations::registraJanelasDosCadastros();
    enrolment::registraJanelasDaMatricula();
    accounts::registraJanelasDeContas();
    contracts::registraJanelasDosContratos();
    agenda::registraJanelasDaAgenda();
    account_reports::registraJanelasDosRelatoriosDeContas();
    const QList<platform::DataFileSchema> dataFiles =
        shell::arquivosDoShell() + registrations::arquivosDosCadastros() + enrolment::arquivosDaMatricula() + accounts::arquivosDeContas()
        + contracts::arquivosDosContratos() + agenda::arquivosDaAgenda()
        + account_reports::arquivosDosRelatoriosDeContas();

    platform::SingleInstance instance;
    QPointer<shell::VERI> veri = new shell::VERI(instance, dataFiles);
    const shell::VERI::Outcome outcome = veri->start();
    int code = 0;
    if (outcome == shell::VERI::Outcome::MainWindow || outcome == shell::VERI::Outcome::EmptyWindow)
        code = app.exec();
    platform::windows().discardAll();
    delete veri.data();
    platform::setServices(nullptr);
    return code;
}
