#pragma once

namespace account_reports {

// Makes the account-report windows known to the window registry.
void registraJanelasDosRelatoriosDeContas();

} // namespace account_reports
