// The account searches: the records' reads (a month's open receivables, one client's accounts,
// one document number, one client written exactly, every account), then the search window's
// grid filled by them.

#include "bench/group.h"
#include "bench/school.h"

#include "account_search/buscon.h"
#include "account_search/records/busca_contas.h"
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

bool read(const account_search::Contas &contasLidas, int expected)
{
    return contasLidas.ok() && contasLidas->size() == expected;
}

class AccountSearchRecords : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        return {
            {"BUSCON: a month's open accounts (record)",
             [&](int) {
                 return read(account_search::contasAbertasDoPeriodo(accounts::operacaoReceber, monthStart, monthEnd),
                             students);
             },
             {}, 1},
            {"  same by the C API, open connection",
             [&](int) {
                 return counted(openOfPeriod.rows({iso(monthStart), iso(monthEnd), accounts::contaAberta,
                                                   accounts::operacaoReceber}),
                                students);
             },
             {}, -1},
            {"BUSCON: one client's accounts (record)",
             [&](int) { return read(account_search::contasDoClienteNoPeriodo(busy, wideStart, wideEnd), accountsOfBusyStudent); },
             {}, 3},
            {"  same by the C API, open connection",
             [&](int) { return counted(clientOfPeriod.rows({busy, iso(wideStart), iso(wideEnd)}), accountsOfBusyStudent); },
             {}, -1},
            {"CONCLIE: one client, written exactly (record)",
             [&](int) {
                 return read(account_search::contasAbertasDoClienteExato(busy, wideStart, wideEnd), accountsOfBusyStudent);
             },
             {}, 3},
            {"BUSCON: one document number, no index (record)",
             [&](int) { return read(account_search::contasAbertasDoDocumento(onlyDocument), 1); }, {}, 6},
            {"  same by the C API, open connection",
             [&](int) { return counted(openOfDocument.rows({onlyDocument, accounts::contaAberta}), 1); }, {}, -1},
            {"BUSCON: every account, \"Ver Todas\" (record)",
             [&](int) { return read(account_search::todasAsContas(), storedNow()); }, {}, 8},
            {"  same by the C API, open connection",
             [&](int) { return counted(everyAccount.rows({}), storedNow()); }, {}, -1},
        };
    }

private:
    const QString onlyDocument = QStringLiteral("1/%1").arg(accountsOfBusyStudent);
    Prepared openOfDocument{contas, QStringLiteral("SELECT %1 FROM Cada WHERE D4 = ? AND BX = ? ORDER BY D3, rowid")
                                        .arg(contaColumns)};
    Prepared everyAccount{contas, QStringLiteral("SELECT %1 FROM Cada ORDER BY D3, rowid").arg(contaColumns)};
};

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

std::unique_ptr<Group> accountSearchRecords(Bench &bench)
{
    return std::make_unique<AccountSearchRecords>(bench);
}

std::unique_ptr<Group> accountSearchGrids(Bench &bench)
{
    return std::make_unique<AccountSearchGrids>(bench);
}

} // namespace bench
