#pragma once

// Another computer on the same program folder, for the tests of what two secretaries do at once:
// the test executable runs itself again as a child process that works one named step over the
// folder and ends. The test waits for it, so the step is done when run() returns, typically while
// a window of the test waits at a question (ScriptedServices::whileAsking).
//
// A test file registers its steps at namespace scope and ends with VESDRA_TEST_MAIN instead of
// QTEST_MAIN:
//
//     const bool baixa = OtherComputer::define("baixa", [](const QStringList &args) {
//         return accounts::baixaConta(...).ok() ? 0 : 1;
//     });
//     ...
//     VESDRA_TEST_MAIN(BxxTest)

#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

class QProcess;

namespace OtherComputer {

// A step answers its exit code: 0 when it did what it was asked.
using Step = std::function<int(const QStringList &arguments)>;

// Registers a step under `name`; answers true, for a namespace-scope initialiser.
bool define(const QString &name, Step step);

// Works the step on the other computer over the program folder `folder` and waits for it; the
// answer is the step's exit code, or none when it could not be run or did not end. What the child
// wrote to its standard error is passed on as a warning.
std::optional<int> run(const QString &folder, const QString &step, const QStringList &arguments = {});

// A step the other computer works while the test goes on: one that holds the file a while, say,
// while a window of the test is used. The step tells the test where it has come (tell()), and may
// wait there for the test to let it go on (awaitRelease()).
class Running {
public:
    explicit Running(std::unique_ptr<QProcess> child);
    ~Running(); // lets the step go on and waits for its end
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

    // Waits until the step tells `point`; false when it ended first or did not come to it.
    bool reached(const QString &point);
    // Lets a step waiting in awaitRelease() go on, and waits for its end: its exit code, or none
    // when it did not end.
    std::optional<int> release();

private:
    std::unique_ptr<QProcess> m_child;
    bool m_ended = false;
    std::optional<int> m_code;
};

// Starts the step on the other computer over `folder` and returns at once.
std::unique_ptr<Running> start(const QString &folder, const QString &step, const QStringList &arguments = {});

// In a step the test started: tells the test the step has come to `point`.
void tell(const QString &point);
// In a step the test started: waits until the test lets it go on (Running::release()).
void awaitRelease();

// In main: when the executable was run as the other computer, works the step and answers its exit
// code; otherwise none, and the tests run.
std::optional<int> workIfAsked(int argc, char **argv);

} // namespace OtherComputer

// QTEST_MAIN, but the executable first works a step when it was run as the other computer.
#define VESDRA_TEST_MAIN(TestObject)                                                                  \
    QTEST_MAIN_WRAPPER(TestObject,                                                                    \
                       if (const std::optional<int> code = OtherComputer::workIfAsked(argc, argv))    \
                           return *code;                                                              \
                       QTEST_MAIN_SETUP())
