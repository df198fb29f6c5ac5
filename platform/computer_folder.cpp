#include "platform/computer_folder.h"

#include "platform/database.h"
#include "platform/program_folder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {
QString &overriddenFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString computerFolder()
{
    QString folder = overriddenFolder();
    if (folder.isEmpty()) {
        // Two installations on one computer keep their files apart.
        const QByteArray installation = QCryptographicHash::hash(QDir(programFolder()).absolutePath().toUtf8(),
                                                                 QCryptographicHash::Sha256)
                                            .toHex()
                                            .left(16);
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                     .filePath(QString::fromLatin1(installation));
    }
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

QString computerFile(const QString &name)
{
    const QString folder = computerFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

void setComputerFolder(const QString &folder)
{
    overriddenFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

namespace {

// A journal travels with its file: left beside the new file, a journal of a print cut short would
// be played back into it.
const QString journal = QStringLiteral("-journal");

void removeWithJournal(const QString &path)
{
    QFile::remove(path + journal);
    QFile::remove(path);
}

bool renameWithJournal(const QString &from, const QString &to)
{
    if (!QFile::rename(from, to))
        return false;
    if (QFile::exists(from + journal) && !QFile::rename(from + journal, to + journal)) {
        QFile::rename(to, from);
        return false;
    }
    return true;
}

// One staging of a file at a time in this folder, whatever runs the program on this computer: a
// lock the system holds on a hidden file beside the staging file, let go of however the process
// ends. So its holder knows that every passing or set-aside file of that staging there is a
// leftover of a run cut short, never a file another run is making or using; a lock that cannot be
// had is waited for as long as a data file is.
class StagingLock {
public:
    explicit StagingLock(const QString &path)
    {
        const QFileInfo file(path);
        const QString lockFile = file.dir().filePath(QStringLiteral(".%1.trava").arg(file.fileName()));
        m_fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_status = {DataError::Failed, QString::fromLocal8Bit(std::strerror(errno))};
            return;
        }
        const QDeadlineTimer deadline(Database::busyWait());
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                m_status = {errno == EWOULDBLOCK ? DataError::Locked : DataError::Failed,
                            QStringLiteral("%1 is being staged by another run").arg(path)};
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            QThread::msleep(10);
        }
    }
    ~StagingLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StagingLock(const StagingLock &) = delete;
    StagingLock &operator=(const StagingLock &) = delete;

    const DataStatus &status() const { return m_status; }

private:
    int m_fd = -1;
    DataStatus m_status;
};

// What runs cut short left of one staging file: the file a print set aside, and the new files
// begun under a passing name (platform::prepareDataFile), each with its journal.
void removeLeftovers(const QString &path)
{
    removeWithJournal(path + QStringLiteral(".anterior"));
    const QFileInfo file(path);
    const QRegularExpression passing(QStringLiteral("^%1\\.novo-[0-9a-f]{8}(-journal|-wal|-shm)?$")
                                         .arg(QRegularExpression::escape(file.fileName())));
    const QDir folder = file.dir();
    const QStringList begun = folder.entryList({file.fileName() + QStringLiteral(".novo-*")}, QDir::Files);
    for (const QString &name : begun)
        if (passing.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}

} // namespace

DataStatus stageAfresh(const DataFileSchema &schema, const std::function<DataStatus()> &step)
{
    const QString path = schema.fileName;
    const QString aside = path + QStringLiteral(".anterior");
    const StagingLock lock(path);
    if (!lock.status().ok())
        return lock.status();
    removeLeftovers(path);
    // Where the file cannot be moved (opened elsewhere on a system that forbids it), the print
    // empties it in place, as it would an old one.
    const bool setAside = QFile::exists(path) && renameWithJournal(path, aside);
    const DataStatus made = prepareDataFile(schema);
    const DataStatus done = made.ok() ? step() : made;
    if (setAside) {
        if (done.written()) {
            removeWithJournal(aside);
        } else {
            removeWithJournal(path);
            renameWithJournal(aside, path);
        }
    }
    return done;
}

namespace {

constexpr QCryptographicHash::Algorithm keptDigest = QCryptographicHash::Blake2b_256;
constexpr qsizetype keptDigestSize = 32;

} // namespace

std::optional<QByteArray> readKeptFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() <= keptDigestSize)
        return std::nullopt;
    QByteArray body = bytes.left(bytes.size() - keptDigestSize);
    if (QCryptographicHash::hash(body, keptDigest) != bytes.right(keptDigestSize))
        return std::nullopt;
    return body;
}

void writeKeptFile(const QString &path, const QByteArray &body)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(body);
    file.write(QCryptographicHash::hash(body, keptDigest));
    file.commit();
}

} // namespace platform
