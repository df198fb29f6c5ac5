/*
 * Registers the four account search windows with the window registry, each under its name from
 * janelas.
 */
#include "account_search/account_search.h"

#include "account_search/buscon.h"
#include "account_search/buspla.h"
#include "account_search/conbx.h"
#include "account_search/conclie.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

namespace account_search {

// Each call pairs a window name with a factory that builds a fresh window; the registry calls it
// when that name is opened.
void registraJanelasDasBuscasDeContas()
{
    platform::windows().add(janelas::BUSCON, [] { return new BUSCON; });
    platform::windows().add(janelas::CONBX, [] { return new CONBX; });
    platform::windows().add(janelas::CONCLIE, [] { return new CONCLIE; });
    platform::windows().add(janelas::BUSPLA, [] { return new BUSPLA; });
}

} // namespace account_search
