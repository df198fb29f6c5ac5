#pragma once

// What every timing of the bench is made of: an action and its repetitions, the table printed,
// the services of a run nobody watches, and the hands that drive a window.

#include "platform/services.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace bench {

struct Timing {
    double min = 0;
    double median = 0;
};

// An action to time; it answers whether it did its work, so that a smoke run catches a broken
// build. It is told the number of the repetition. Its median is compared with the median of the
// action at `reference` in the same list; a reference of its own (-1) prints no ratio. `tidy`
// runs after the clock stops (a window closed, so that the next opening builds it anew), `before`
// before it starts (the focus put in the box whose keys are timed). An action that repeats one
// step (a key typed) `steps` times is printed per step.
struct Action {
    const char *name;
    std::function<bool(int)> run;
    QList<double> ms = {};
    int reference = 0;
    std::function<void()> tidy = {};
    int steps = 1;
    std::function<void()> before = {};
};

Timing timingOf(QList<double> ms);

// Each repetition runs every action once, so that a change in the machine's load while the
// bench runs reaches every action alike. False when a list points a ratio at no reference line or
// an action did not do its work (told on the error output).
bool timeAll(QList<Action> &actions, int repetitions);

void printTable(const QList<Action> &actions, bool heading = true);

// Tells what went wrong on the error output; answers the exit code of a failed run.
int fail(const char *what);

// The services of a run nobody watches: every dialog is answered at once and remembered, so that
// an action that had something to say is taken as not having done its work.
class BenchServices : public platform::Services {
public:
    platform::Answer message(const QString &text, const QString &, platform::Icon, platform::Buttons buttons) override;
    std::optional<QString> input(const QString &prompt, const QString &, const QString &, bool) override;
    QString openFileName(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    bool printSetup() override { return false; }
    QString printerName() const override { return {}; }
    platform::PrintOutcome printText(const QString &, const QString &, const platform::TextFont &) override
    {
        return {};
    }
    bool printerTakesRawText() override { return false; }
    platform::PrintOutcome printRawText(const QByteArray &, const QString &) override { return {}; }
    QDate today() override { return QDate(2024, 3, 15); }
    QTime now() override { return QTime(10, 30); }
    bool openUrl(const QUrl &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
    bool openFolder(const QString &) override { return false; }
    bool openMailMessage(const QString &) override { return false; }
    void setBusy(bool) override {}
    void endProgram() override { m_told << QStringLiteral("(end of the program)"); }

    // Whether the one thing told since the last call was `expected`: a window that confirms its
    // work in a message box. Anything else goes to the error output.
    bool toldOnly(const QString &expected);
    // What was told since the last call, taken.
    QStringList takeTold();
    // Whether nothing was told since the last call; what was told goes to the error output.
    bool quiet();

private:
    QStringList m_told;
};

// ---- Windows, driven as a person drives them.

bool showActive(QWidget *window);

template <class W = QWidget>
W *child(QWidget *window, const char *name)
{
    return window ? window->findChild<W *>(QLatin1String(name)) : nullptr;
}

// Puts the focus in the box, types over what it holds and leaves it with the key given.
void typeOver(QWidget *box, const QString &text, Qt::Key leaveWith);

// A window of plain Qt widgets as many as the program's window has, the floor an opening is
// compared with.
class PlainWindow : public QMainWindow {
public:
    explicit PlainWindow(int widgets);
};

int widgetsOf(QWidget *window);

// Lets the pending events run until the window has been painted since the call began: a paint
// reached it or one of its widgets (the work just done made them dirty); painted at once when
// none came. False when the window is not shown.
bool paintedNow(QWidget *window);

// A staging file of a reference's own beside the program's (a copy of it): the program begins its
// staging file afresh at every print, so a connection held on that file would be left on one
// already let go. Empty when it could not be copied.
QString referenceStagingFile(const QString &stagingFile);

// The offscreen platform cannot raise a window, pass its size limits to a window manager or grab
// the keyboard for a popup, and says so each time a window does: such a line tells nothing of the
// program, and the bench drops it from its own output and from its children's.
bool isOffscreenLimit(const QString &message);

} // namespace bench
