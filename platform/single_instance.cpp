#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

SingleInstance::SingleInstance(const QString &lockPath)
    : m_path(lockPath), m_lock(std::make_unique<QLockFile>(lockPath))
{
    // Stale only when the holder's process is gone, never by age.
    m_lock->setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() != QLockFile::LockFailedError)
        return false;
    // A lock file that does not name its copy in full (empty, cut short, unreadable) was left by a
    // copy that ended while writing it; QLockFile would wait for it to age, which with no age limit
    // is until the runtime folder is emptied at the next restart, or, when what is left of the
    // number is a running process's, for ever. A running copy keeps a native lock on its file, so
    // removeStaleLockFile() refuses it even in the instant before its details are written.
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock->getLockInfo(&pid, &host, &application) && !application.isEmpty())
        return false;
    if (!m_lock->removeStaleLockFile()) {
        // One we may not even open holds no native lock of a copy of ours.
        QFile file(m_path);
        if (file.open(QIODevice::ReadWrite) || !file.remove())
            return false;
    }
    return m_lock->tryLock(0);
}

QString SingleInstance::defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("vesdra-%1.lock").arg(getuid()));
}

} // namespace platform
