#pragma once

// The program as it is composed: every subsystem's windows and data files, for the executable,
// the tests that look at every window, the screenshots and the benchmark. A new subsystem is
// added here and to the library vesdra_program (CMakeLists.txt), which links them all.

#include "account_reports/account_reports.h"
#include "account_reports/records/data_files.h"
#include "account_search/account_search.h"
#include "accounts/accounts.h"
#include "accounts/records/data_files.h"
#include "agenda/agenda.h"
#include "cash/cash.h"
#include "cash/records/data_files.h"
#include "agenda/records/data_files.h"
#include "contracts/contracts.h"
#include "contracts/records/data_files.h"
#include "enrolment/enrolment.h"
#include "enrolment/records/data_files.h"
#include "maintenance/maintenance.h"
#include "maintenance/records/data_files.h"
#include "registrations/records/data_files.h"
#include "registrations/registrations.h"
#include "shell/records/data_files.h"
#include "shell/shell_windows.h"

inline void registraTodasAsJanelas()
{
    shell::registraJanelasDoShell();
    registrations::registraJanelasDosCadastros();
    enrolment::registraJanelasDaMatricula();
    accounts::registraJanelasDeContas();
    contracts::registraJanelasDosContratos();
    agenda::registraJanelasDaAgenda();
    account_search::registraJanelasDasBuscasDeContas();
    maintenance::registraJanelasDaManutencao();
    cash::registraJanelasDoCaixa();
    account_reports::registraJanelasDosRelatoriosDeContas();
}

inline QList<platform::DataFileSchema> todosOsArquivos()
{
    return shell::arquivosDoShell() + registrations::arquivosDosCadastros() + enrolment::arquivosDaMatricula()
           + accounts::arquivosDeContas() + contracts::arquivosDosContratos() + agenda::arquivosDaAgenda()
           + maintenance::arquivosDaManutencao() + cash::arquivosDoCaixa()
           + account_reports::arquivosDosRelatoriosDeContas();
}
