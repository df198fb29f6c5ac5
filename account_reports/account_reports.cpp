/*
 * Registers a factory for the chooser and for each of the three report windows under their names,
 * so the registry can create them by name, as the chooser's load does.
 */
#include "account_reports/account_reports.h"

#include "account_reports/IMPECON2.h"
#include "account_reports/IMPECON3.h"
#include "account_reports/IMPECON4.h"
#include "account_reports/Impecon.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace account_reports {

void registraJanelasDosRelatoriosDeContas()
{
    platform::windows().add(janelas::Impecon, [] { return new Impecon; });
    platform::windows().add(janelas::IMPECON2, [] { return new IMPECON2; });
    platform::windows().add(janelas::IMPECON3, [] { return new IMPECON3; });
    platform::windows().add(janelas::IMPECON4, [] { return new IMPECON4; });
}

} // namespace account_reports
