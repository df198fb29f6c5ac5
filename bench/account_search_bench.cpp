// The account search's grid filled with a month's open receivables and with one client's
// accounts, beside the same rows read by the C API. (Its whole-list reads, which the tests compare
// the windows' paged lists with, are called by no window, so they are not timed.)

#include "bench/group.h"
#include "bench/school.h"

#include "account_search/buscon.h"
#include "accounts/records/conta.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QComboBox>

namespace bench {

namespace {

// The account search, open beside nothing else: a month's open receivables (one row per
// student) and one client's accounts, each filling the grid.
class AccountSearchGrids : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        buscon = platform::windows().show<account_search::BUSCON>(janelas::BUSCON);
        if (!buscon || !showActive(buscon) || !services.quiet())
            return notReady("the account search did not open");
        return {
            {"BUSCON: a month's open accounts, grid filled, painted",
             [&](int) {
                 buscon->A2->setDate(monthStart);
                 buscon->A3->setDate(monthEnd);
                 buscon->Command1->click();
                 return paintedNow(buscon) && buscon->Grid1->rows() == students + 1 && services.quiet();
             },
             {}, 1,
             // The next search starts from a short list, as it would after a search of one client.
             [&] { buscon->Grid1->setRows(buscon->Grid1->fixedRows()); }},
            {"  C API: the same rows",
             [&](int) {
                 return counted(openOfPeriod.rows({iso(monthStart), iso(monthEnd), accounts::contaAberta,
                                                   accounts::operacaoReceber}),
                                students);
             },
             {}, -1},
            {"BUSCON: one client's accounts, grid filled, painted",
             [&](int) {
                 buscon->A2->setDate(wideStart);
                 buscon->A3->setDate(wideEnd);
                 buscon->D8->setEditText(busy);
                 buscon->Command5->click();
                 return paintedNow(buscon) && buscon->Grid1->rows() == accountsOfBusyStudent + 1 && services.quiet();
             },
             {}, 3},
            {"  C API: the same rows",
             [&](int) { return counted(clientOfPeriod.rows({busy, iso(wideStart), iso(wideEnd)}), accountsOfBusyStudent); },
             {}, -1},
        };
    }

    bool after() override
    {
        platform::windows().discardAll();
        return true;
    }

private:
    account_search::BUSCON *buscon = nullptr;
};

} // namespace

std::unique_ptr<Group> accountSearchGrids(Bench &bench)
{
    return std::make_unique<AccountSearchGrids>(bench);
}

} // namespace bench
