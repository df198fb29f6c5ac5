#pragma once

// The search grids besides the account search's, each filled as the first search after the program
// starts, in a fresh process, beside a plain table view over the same query: the settled-account
// and client searches, the cash-book search, the receipt search, the student search, the contract
// search and the agenda's search. The windows are driven only through what a person sees: the
// boxes filled, the click or the key, the window painted, the count it shows (its count label, or
// the rows its list holds); so the timings hold whether a grid reads its rows at once or as they
// are shown.

#include <QList>
#include <QString>

#include <optional>

namespace bench {

struct FreshLine {
    const char *argument;
    const char *name;
    int reference; // the line compared with; -1: a reference itself
};

// In the order printed: each window's line, then its reference.
const QList<FreshLine> &freshSearchLines();

// In the parent, before the first child: a month of receivables settled, for the settled-account
// search to list (the month no other timing counts). False when it could not be done.
bool prepareFreshSearches();

// In the parent: how many rows each line must show, counted by the same statement. None when the
// argument is not one of these lines or the count failed.
std::optional<int> freshSearchExpected(const QString &argument, int students);

// In the child: the line's action, timed from the click or key until the window is painted; -1
// when it did not show `expected` rows; nullopt when the argument is not one of these lines.
std::optional<double> freshSearchAction(const QString &argument, int students, int expected);

} // namespace bench
