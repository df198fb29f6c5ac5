#include "other_computer.h"

#include "platform/computer_folder.h"
#include "platform/database.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>

namespace OtherComputer {

namespace {

// The executable runs itself with this switch: --other-computer <folder> <step> <arguments...>
constexpr const char *stepSwitch = "--other-computer";

QHash<QString, Step> &steps()
{
    static QHash<QString, Step> defined;
    return defined;
}

} // namespace

bool define(const QString &name, Step step)
{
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
        child.kill();
        child.waitForFinished();
        qWarning("the other computer's step %s did not end", qPrintable(step));
        return std::nullopt;
    }
    const QByteArray errors = child.readAllStandardError().trimmed();
    if (!errors.isEmpty())
        qWarning("other computer, %s: %s", qPrintable(step), errors.constData());
    if (child.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return child.exitCode();
}

std::optional<int> workIfAsked(int argc, char **argv)
{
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
    platform::setComputerFolder(QDir(folder).filePath(QStringLiteral("outro-computador")));
    platform::Database::setBusyWait(200);
    return (*step)(all.mid(4));
}

} // namespace OtherComputer
