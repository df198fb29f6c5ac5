#pragma once

#include <QString>

namespace bench {

// The search grids filled in a fresh process, as the first search after the program starts (the
// account search's, then the others', see fresh_searches.h): the bench's own program run again
// for each action, which opens the window, clicks and tells the time from the click until the
// window is painted and its own peak of memory. Each beside a reference run the same way. Prints
// its tables; answers the exit code.
int freshProcessTimings(const QString &program, const QString &folder, int students, int everyAccount,
                        int repetitions);

// Only the account search's fresh lines and the start's: what grows with the school, for a school
// too large to run every group on (its own argument, see README.md).
int freshAccountSearchTimings(const QString &program, const QString &folder, int students, int everyAccount,
                              int repetitions);

// In the child: the program folder and the services are set, the windows registered. Runs the
// one action named, prints its milliseconds; answers the exit code.
int freshProcessAction(const QString &action, int expected);

inline const QString freshProcessArgument = QStringLiteral("--fresh");

} // namespace bench
