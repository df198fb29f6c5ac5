#pragma once

// The program as app/main.cpp composes it: every subsystem's windows and data files.

#include "account_reports/account_reports.h"
#include "account_reports/records/data_files.h"
#include "accounts/accounts.h"
#include "accounts/records/data_files.h"
#include "agenda/agenda.h"
#include "agenda/records/data_files.h"
#include "contracts/contracts.h"
#include "contracts/records/data_files.h"
#include "enrolment/enrolment.h"
#include "enrolment/records/data_files.h"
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
    account_reports::registraJanelasDosRelatoriosDeContas();
}

inline QList<platform::DataFileSchema> todosOsArquivos()
{
    return shell::arquivosDoShell() + registrations::arquivosDosCadastros() + enrolment::arquivosDaMatricula()
           + accounts::arquivosDeContas() + contracts::arquivosDosContratos()
           + agenda::arquivosDaAgenda() + account_reports::arquivosDosRelatoriosDeContas();
}
