#pragma once

// A group of timings: one subsystem's actions, each beside its reference, made ready in the
// school as the groups before it left it. `main` runs the groups in the order of its table.

#include "bench/c_api.h"
#include "bench/kit.h"

#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace bench {

// What the groups share: the school's size, the services that answer the dialogs, the program
// folder, and the reads by the C API that several groups compare with, prepared once.
struct Bench {
    Bench(int studentCount, int repetitionCount, BenchServices &answers, const QString &programFolder);
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    const int students;
    const int repetitions;
    BenchServices &services;
    const QString folder;

    platform::Database contas;
    platform::Database alunos;
    platform::Database matriculas;
    const QString alunoColumns;
    const QString contaColumns;
    const QString matriculaColumns;
    Prepared studentByNumber;
    Prepared studentByName;
    Prepared accountsByName;
    Prepared enrolmentsByName;
    // The search's own statement with SQLite's LIKE, on a connection without the program's.
    PlainConnection plain;
    Prepared sqliteLike;
    const QString sqlitePattern;
    const int searchedCount;
    // The account searches' month of open receivables and one client's accounts.
    Prepared openOfPeriod;
    Prepared clientOfPeriod;
    Prepared accountsStored;
};

// The account searches' periods: one month of open receivables (one account of each student),
// and a span wide enough for every account of one client.
inline const QDate monthStart{2020, 6, 1};
inline const QDate monthEnd{2020, 6, 30};
inline const QDate wideStart{2000, 1, 1};
inline const QDate wideEnd{2099, 12, 30};

class Group {
public:
    explicit Group(Bench &bench);
    virtual ~Group();
    Group(const Group &) = delete;
    Group &operator=(const Group &) = delete;

    // Makes ready what the actions need (a window open, statements prepared, rows counted) and
    // answers them; none, with the reason told on the error output, when that failed.
    virtual QList<Action> actions() = 0;
    // After the actions ran: the windows closed, the data the next group counts put back.
    virtual bool after() { return true; }

protected:
    // The reason the group could not be made ready, told; no actions.
    static QList<Action> notReady(const char *what);

    // The students looked up, spread over the file, a different one at each repetition.
    int someStudent(int i) const { return (i * 7919 + 13) % students; }
    // The accounts stored now: the enrolment saves add theirs to the school's.
    int storedNow();

    static QVariant iso(const QDate &d) { return QVariant(d.toString(Qt::ISODate)); }
    static bool withBusyStudentsCount(const std::optional<QList<QStringList>> &rows);
    static bool oneRowNamed(const std::optional<QList<QStringList>> &rows, const QString &name);
    static bool counted(const std::optional<QList<QStringList>> &rows, int expected);
    bool searchFound(const std::optional<QList<QStringList>> &rows) const;

    Bench &shared;
    const int students;
    BenchServices &services;
    const QString busy;
    platform::Database &contas;
    const QString &contaColumns;
    Prepared &studentByNumber;
    Prepared &studentByName;
    Prepared &accountsByName;
    Prepared &enrolmentsByName;
    Prepared &sqliteLike;
    const QString &sqlitePattern;
    const int searchedCount;
    Prepared &openOfPeriod;
    Prepared &clientOfPeriod;
};

using MakeGroup = std::unique_ptr<Group> (*)(Bench &);

// The groups, one subsystem's each, in the files named after them.
std::unique_ptr<Group> registrationRecords(Bench &);
std::unique_ptr<Group> enrolmentSave(Bench &);
std::unique_ptr<Group> receipts(Bench &);
std::unique_ptr<Group> windowOpenings(Bench &);
std::unique_ptr<Group> studentWindow(Bench &);
std::unique_ptr<Group> nameBoxFirstKey(Bench &);
std::unique_ptr<Group> accountWindow(Bench &);
std::unique_ptr<Group> contractWindows(Bench &);
std::unique_ptr<Group> agendaWindow(Bench &);
std::unique_ptr<Group> accountSearchGrids(Bench &);
std::unique_ptr<Group> accountReports(Bench &);
std::unique_ptr<Group> enrolmentPrints(Bench &);
std::unique_ptr<Group> startUp(Bench &);
std::unique_ptr<Group> maintenanceTimings(Bench &);
std::unique_ptr<Group> cashBook(Bench &);

} // namespace bench
