/*
 * Holds the timing loop and the helpers the groups drive windows with. `timeAll` first checks that
 * every ratio points at a reference line, then runs the actions in interleaved rounds, keeping
 * milliseconds per step; `timingOf` reduces those to a minimum and a median, and `printTable`
 * divides each median by its reference's. `BenchServices` answers every dialog at once and keeps
 * what was said until a check takes it. The window helpers show a window, type into its boxes as
 * keys, and wait until it has painted.
 */
#include "bench/kit.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace bench {

// The list is taken by value, so sorting leaves the action's own list alone. Example: 3, 1, 2, 4
// sorts to 1, 2, 3, 4; the minimum is 1 and, with n = 4 even, the median is (2 + 3) / 2 = 2.5.
Timing timingOf(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const qsizetype n = ms.size();
    return {ms.first(), n % 2 ? ms.at(n / 2) : (ms.at(n / 2 - 1) + ms.at(n / 2)) / 2};
}

bool timeAll(QList<Action> &actions, int repetitions)
{
    // A ratio over the action itself, or over a line that is itself compared, is a list
    // miscounted when a line was added.
    for (qsizetype k = 0; k < actions.size(); ++k) {
        const int r = actions.at(k).reference;
        if (r >= 0 && (r == k || r >= actions.size() || actions.at(r).reference >= 0)) {
            std::fprintf(stderr, "vesdra_bench: \"%s\" is compared with no reference line\n", actions.at(k).name);
            return false;
        }
    }
    for (int i = 0; i < repetitions; ++i) {
        for (Action &action : actions) {
            // `before` runs outside the clock, so its work is not counted.
            if (action.before)
                action.before();
            QElapsedTimer clock;
            clock.start();
            const bool done = action.run(i);
            // Nanoseconds become milliseconds per step: 12 ms for six keys records 2 ms. The time
            // is kept even when the action failed.
            action.ms.append(double(clock.nsecsElapsed()) / 1e6 / action.steps);
            // `tidy` runs before the failure check, so a window is still closed when its action
            // failed.
            if (action.tidy)
                action.tidy();
            if (!done) {
                std::fprintf(stderr, "vesdra_bench: \"%s\" did not do its work\n", action.name);
                return false;
            }
        }
    }
    return true;
}

int fail(const char *what)
{
    std::fprintf(stderr, "vesdra_bench: %s\n", what);
    return 1;
}

void printTable(const QList<Action> &actions, bool heading)
{
    if (heading)
        std::printf("%-48s %9s %9s %7s\n", "action", "min ms", "median ms", "ratio");
    for (const Action &action : actions) {
        const Timing t = timingOf(action.ms);
        if (action.reference < 0) {
            std::printf("%-48s %9.3f %9.3f %7s\n", action.name, t.min, t.median, "");
            continue;
        }
        // `timeAll`'s check is what keeps this index in range and on a reference line. Example: a
        // median of 3.0 against 1.5 prints 2.00.
        const double against = timingOf(actions.at(action.reference).ms).median;
        std::printf("%-48s %9.3f %9.3f %7.2f\n", action.name, t.min, t.median, t.median / against);
    }
}

platform::Answer BenchServices::message(const QString &text, const QString &, platform::Icon, platform::Buttons buttons)
{
    m_told << text;
    // Any button set other than Ok or OkCancel gets No.
    return buttons == platform::Buttons::Ok || buttons == platform::Buttons::OkCancel ? platform::Answer::Ok
                                                                                    : platform::Answer::No;
}

std::optional<QString> BenchServices::input(const QString &prompt, const QString &, const QString &, bool)
{
    m_told << prompt;
    // Every input is cancelled; only its prompt is kept.
    return std::nullopt;
}

bool BenchServices::toldOnly(const QString &expected)
{
    // True only for exactly one entry equal to `expected`; any other state is printed and cleared
    // by `quiet`.
    if (m_told == QStringList{expected}) {
        m_told.clear();
        return true;
    }
    quiet();
    return false;
}

QStringList BenchServices::takeTold()
{
    QStringList told;
    // Swapping leaves `m_told` empty for the next action.
    told.swap(m_told);
    return told;
}

bool BenchServices::quiet()
{
    for (const QString &text : std::as_const(m_told))
        std::fprintf(stderr, "vesdra_bench: told \"%s\"\n", qPrintable(text));
    const bool nothing = m_told.isEmpty();
    m_told.clear();
    return nothing;
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // False when the window did not become active before the wait ran out.
    return QTest::qWaitForWindowActive(window);
}

void typeOver(QWidget *box, const QString &text, Qt::Key leaveWith)
{
    box->setFocus();
    // Selecting all first makes the typed text replace what the box held; a combo box is typed
    // over only when it is editable.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    QTest::keyClick(box, leaveWith);
}

PlainWindow::PlainWindow(int widgets)
{
    auto *centre = new QWidget(this);
    for (int i = 0; i < widgets; ++i) {
        auto *box = new QLineEdit(centre);
        // Six boxes to a row: box 7 sits in the second column of the second row, at (128, 34).
        box->setGeometry(8 + (i % 6) * 120, 8 + (i / 6) * 26, 112, 22);
        box->setText(QStringLiteral("%1").arg(i));
    }
    setCentralWidget(centre);
    // The height fits every row: 13 widgets give 13 / 6 + 1 = 3 rows, 40 + 78 = 118 pixels.
    resize(760, 40 + (widgets / 6 + 1) * 26);
}

namespace {

class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *window) : m_window(window) {}
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees every widget's paint, so one reaching any
        // widget inside the window counts.
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window)
            seen = true;
        // Returning false lets every paint go on as usual.
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

bool paintedNow(QWidget *window)
{
    if (!window || !window->isVisible())
        return false;
    PaintWatch watch(window);
    qApp->installEventFilter(&watch);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
    // With no paint pending, `repaint` paints the window at once, before the call returns.
    if (!watch.seen)
        window->repaint();
    return true;
}

int widgetsOf(QWidget *window)
{
    // Counts every descendant widget, not only direct children; a null window counts 0.
    return window ? int(window->findChildren<QWidget *>().size()) : 0;
}

QString referenceStagingFile(const QString &stagingFile)
{
    const QString copy = stagingFile + QStringLiteral(".referencia");
    // The old copy is removed first, because `QFile::copy` does not overwrite an existing file.
    QFile::remove(copy);
    return QFile::copy(stagingFile, copy) ? copy : QString();
}

bool isOffscreenLimit(const QString &message)
{
    static const QStringList limits = {QStringLiteral("This plugin does not support raise()"),
                                       QStringLiteral("This plugin does not support propagateSizeHints()"),
                                       QStringLiteral("This plugin does not support grabbing the keyboard")};
    // Only an exact match of the whole message is dropped.
    return limits.contains(message);
}

} // namespace bench
