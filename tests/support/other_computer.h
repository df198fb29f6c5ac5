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
#include <optional>

namespace OtherComputer {

// A step answers its exit code: 0 when it did what it was asked.
using Step = std::function<int(const QStringList &arguments)>;

// Registers a step under `name`; answers true, for a namespace-scope initialiser.
bool define(const QString &name, Step step);

// Works the step on the other computer over the program folder `folder` and waits for it; the
// answer is the step's exit code, or none when it could not be run or did not end. What the child
// wrote to its standard error is passed on as a warning.
std::optional<int> run(const QString &folder, const QString &step, const QStringList &arguments = {});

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
