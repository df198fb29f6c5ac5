// Times user actions at a large school's scale (see README.md): the sign-in, then the school
// made and each subsystem's group of timings run in the order of the table below.

#include "bench/fresh_process.h"
#include "bench/group.h"
#include "bench/report_bench.h"
#include "bench/school.h"
#include "bench/shell_bench.h"

#include "app/programa.h"
#include "platform/computer_folder.h"
#include "platform/password_hash.h"
#include "platform/program_folder.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageLogContext>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace bench;

// Where a group's lines go: at once, when it has run, or with the windows' lines after the last
// group (a heading before the first line of either).
enum class Printed { AtOnceWithHeading, AtOnce, AtTheEndWithHeading, AtTheEnd };

struct GroupRow {
    MakeGroup make;
    Printed printed;
    // Printed after the group's lines.
    const char *note = nullptr;
};

const char *const recordsNote =
    "\nratio: median over the median of the first indented line below the action (the C API on an\n"
    "open connection, SQLite's own LIKE, or a sort of plain texts); an indented line with a ratio\n"
    "is compared with that same line\n\n";
const char *const windowsNote =
    "\nratio: as above; a window's opening over a window of plain line edits as many as its widgets,\n"
    "a look-up over the same reads by the C API on an open connection; the backup over a plain copy\n"
    "of the files, the repair over the engine's own compaction, a password check over the hash alone\n\n";

// In the order they run: each group finds the school as the groups before it left it (the
// enrolment saves add accounts, the receipts settle some).
const GroupRow groups[] = {
    {registrationRecords, Printed::AtOnceWithHeading},
    {enrolmentSave, Printed::AtOnce, recordsNote},
    {receipts, Printed::AtOnce},
    {windowOpenings, Printed::AtTheEndWithHeading},
    {studentWindow, Printed::AtTheEnd},
    {nameBoxFirstKey, Printed::AtTheEnd},
    {accountWindow, Printed::AtTheEnd},
    {contractWindows, Printed::AtTheEnd},
    {agendaWindow, Printed::AtTheEnd},
    {accountSearchGrids, Printed::AtTheEnd},
    {accountReports, Printed::AtTheEnd},
    {enrolmentPrints, Printed::AtTheEnd},
    {startUp, Printed::AtTheEnd},
    {maintenanceTimings, Printed::AtTheEnd},
    {cashBook, Printed::AtTheEnd, windowsNote},
};

struct Ran {
    std::unique_ptr<Group> group;
    QList<Action> actions;
    const GroupRow *row;
};

// The offscreen platform cannot raise a window, pass its size limits to a window manager or grab
// the keyboard for a popup, and says so each time a window does: with hundreds of windows opened,
// those lines bury the table and tell nothing of the program. Every other message goes on.
QtMessageHandler nextHandler = nullptr;

void withoutOffscreenLimits(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && isOffscreenLimit(message))
        return;
    nextHandler(type, context, message);
}

void print(const Ran &ran)
{
    const Printed p = ran.row->printed;
    printTable(ran.actions, p == Printed::AtOnceWithHeading || p == Printed::AtTheEndWithHeading);
    if (ran.row->note)
        std::printf("%s", ran.row->note);
}

} // namespace

int main(int argc, char **argv)
{
    // The windows need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        nextHandler = qInstallMessageHandler(withoutOffscreenLimits);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList args = app.arguments();
    if (args.value(1) == freshProcessArgument) {
        // Run again by the bench itself, in the school it made: one action, its time printed.
        BenchServices services;
        platform::setServices(&services);
        platform::setProgramFolder(args.value(3));
        platform::setComputerFolder(QDir(args.value(3)).filePath(QStringLiteral("este-computador")));
        registraTodasAsJanelas();
        return freshProcessAction(args.value(2), args.value(4).toInt());
    }
    const int users = args.size() > 1 ? args.at(1).toInt() : 200;
    const int repetitions = args.size() > 2 ? args.at(2).toInt() : 9;
    const int students = args.size() > 3 ? args.at(3).toInt() : 250 * users;
    const bool accountSearchOnly = args.value(4) == QLatin1String("account-search");
    if (users < 1 || repetitions < 1 || students < 1 || (args.size() > 4 && !accountSearchOnly))
        return fail("usage: vesdra_bench [users >= 1] [repetitions >= 1] [students >= 1] [account-search]");

    BenchServices services;
    platform::setServices(&services);

    QTemporaryDir folder;
    if (!folder.isValid())
        return fail("no temporary folder");
    // Kept for profiling one action again in the school made (vesdra_bench --fresh <action> <folder> <count>).
    if (qEnvironmentVariableIsSet("VESDRA_BENCH_KEEP")) {
        folder.setAutoRemove(false);
        std::fprintf(stderr, "the school is kept in %s\n", qPrintable(folder.path()));
    }
    platform::setProgramFolder(folder.path());
    platform::setComputerFolder(QDir(folder.path()).filePath(QStringLiteral("este-computador")));
    // The program's own cost: every key, the stored ones included, is derived as in use.
    platform::setPasswordHashCost(platform::HashCost::Interactive);

    if (const int failed = signInTimings(users, repetitions))
        return failed;

    QElapsedTimer setup;
    setup.start();
    if (!makeSchool(students))
        return fail("could not make the school");
    std::printf("%d students, %d accounts, %d classes, %d enrolments stored in %.1f s\n\n", students,
                accountsOf(students), classes, students + enrolmentsOfBusyStudent - 1,
                double(setup.elapsed()) / 1000);

    Bench bench(students, repetitions, services, folder.path());
    // Counted after the groups, whose saves add accounts.
    const auto everyAccount = [&bench]() -> int {
        const auto stored = bench.accountsStored.rows({});
        return stored && !stored->isEmpty() ? stored->first().first().toInt() : -1;
    };
    const QString program = QCoreApplication::applicationFilePath();
    if (accountSearchOnly) {
        const int accounts = everyAccount();
        if (accounts < 0)
            return fail("the accounts could not be counted");
        return freshAccountSearchTimings(program, folder.path(), students, accounts, repetitions);
    }
    std::vector<Ran> ran;
    for (const GroupRow &row : groups) {
        std::unique_ptr<Group> group = row.make(bench);
        QList<Action> actions = group->actions();
        if (actions.isEmpty() || !timeAll(actions, repetitions) || !group->after())
            return 1;
        ran.push_back({std::move(group), std::move(actions), &row});
        if (row.printed == Printed::AtOnce || row.printed == Printed::AtOnceWithHeading)
            print(ran.back());
    }
    for (const Ran &r : ran) {
        if (r.row->printed == Printed::AtTheEnd || r.row->printed == Printed::AtTheEndWithHeading)
            print(r);
    }

    const int accounts = everyAccount();
    if (accounts < 0)
        return fail("the accounts could not be counted");
    if (const int failed = freshProcessTimings(program, folder.path(), students, accounts, repetitions))
        return failed;

    return benchReports(students, repetitions);
}
