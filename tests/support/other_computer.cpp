/*
 * Runs a named step of a test in a second copy of the test executable, standing for another
 * computer on the same program folder. Steps are registered by name in a table shared by define()
 * and workIfAsked(). The parent starts the child with the switch, the folder, the step name and
 * its arguments. run() waits for the child to end, while start() returns a Running that reads the
 * lines the child writes with tell() and writes the newline that ends its awaitRelease(). In the
 * child, workIfAsked() points the platform at the folder before it calls the step.
 */
#include "other_computer.h"

#include "platform/computer_folder.h"
#include "platform/database.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

namespace OtherComputer {

namespace {

// The executable runs itself with this switch: --other-computer <folder> <step> <arguments...>
constexpr const char *stepSwitch = "--other-computer";

// A function-local static is built on first use, so define() calls from namespace-scope
// initialisers in any file find the table ready, whatever order the files initialise in.
QHash<QString, Step> &steps()
{
    static QHash<QString, Step> defined;
    return defined;
}

} // namespace

bool define(const QString &name, Step step)
{
    // A second step under a name already taken replaces the first.
    steps().insert(name, std::move(step));
    return true;
}

std::optional<int> run(const QString &folder, const QString &step, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(stepSwitch), folder, step} + arguments);
    // A safety net only: a step that hangs fails the test rather than stall the run.
    if (!child.waitForFinished(60000)) {
        // Waiting after the kill reaps the child before the failure is reported.
        child.kill();
        child.waitForFinished();
        qWarning("the other computer's step %s did not end", qPrintable(step));
        return std::nullopt;
    }
    const QByteArray errors = child.readAllStandardError().trimmed();
    if (!errors.isEmpty())
        qWarning("other computer, %s: %s", qPrintable(step), errors.constData());
    // A crashed child answers none even though exitCode() would still give a number.
    if (child.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return child.exitCode();
}

Running::Running(std::unique_ptr<QProcess> child) : m_child(std::move(child)) {}

Running::~Running()
{
    release();
}

bool Running::reached(const QString &point)
{
    // A safety net only, as in run().
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        // Only whole lines are read; a partial line waits for the next pass. Lines other than
        // `point` are consumed and dropped, so a point told while the test waited for another one
        // is lost.
        while (m_child->canReadLine()) {
            if (QString::fromUtf8(m_child->readLine()).trimmed() == point)
                return true;
        }
        // Checked after the output is drained, so a point told just before the step ended still
        // counts.
        if (m_child->state() == QProcess::NotRunning)
            return false;
        // Waits at most 100 ms, so the 60-second limit is checked at least that often.
        m_child->waitForReadyRead(100);
    }
    qWarning("the other computer's step did not come to %s", qPrintable(point));
    return false;
}

std::optional<int> Running::release()
{
    // A second call, such as the destructor's after an explicit release(), answers the saved code
    // without writing to the child again.
    if (m_ended)
        return m_code;
    m_ended = true;
    // The newline ends the readLine() in awaitRelease(); closing the channel gives end of input,
    // so any further read by the step does not block.
    m_child->write("\n");
    m_child->closeWriteChannel();
    if (!m_child->waitForFinished(60000)) {
        m_child->kill();
        m_child->waitForFinished();
        qWarning("the other computer's step did not end");
        return std::nullopt;
    }
    const QByteArray errors = m_child->readAllStandardError().trimmed();
    if (!errors.isEmpty())
        qWarning("other computer: %s", errors.constData());
    // m_code stays none when the child crashed.
    if (m_child->exitStatus() == QProcess::NormalExit)
        m_code = m_child->exitCode();
    return m_code;
}

std::unique_ptr<Running> start(const QString &folder, const QString &step, const QStringList &arguments)
{
    auto child = std::make_unique<QProcess>();
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(QCoreApplication::applicationFilePath(),
                 QStringList{QString::fromLatin1(stepSwitch), folder, step} + arguments);
    // A child that failed to start still yields a Running: reached() then finds it not running and
    // answers false.
    if (!child->waitForStarted())
        qWarning("the other computer's step %s did not start", qPrintable(step));
    return std::make_unique<Running>(std::move(child));
}

void tell(const QString &point)
{
    // Qt::endl flushes, so the parent's canReadLine() sees the point at once.
    QTextStream(stdout) << point << Qt::endl;
}

void awaitRelease()
{
    QTextStream(stdin).readLine();
}

std::optional<int> workIfAsked(int argc, char **argv)
{
    // Four arguments at least: the program, the switch, the folder and the step name.
    if (argc < 4 || qstrcmp(argv[1], stepSwitch) != 0)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    const QStringList all = app.arguments();
    const QString folder = all.at(2);
    const auto step = steps().constFind(all.at(3));
    if (step == steps().constEnd()) {
        qWarning("no step named %s", qPrintable(all.at(3)));
        return 2;
    }
    platform::setProgramFolder(folder);
    // A subfolder of the program folder serves as the other computer's own folder, apart from the
    // test's.
    platform::setComputerFolder(QDir(folder).filePath(QStringLiteral("outro-computador")));
    platform::Database::setBusyWait(200);
    return (*step)(all.mid(4));
}

} // namespace OtherComputer
