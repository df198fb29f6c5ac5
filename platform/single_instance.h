#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace platform {

// One running copy per user of this computer. The lock lives in the user's runtime folder, never
// in the program folder, which several computers may share; a lock left by a crashed copy, or one
// that names no copy at all (empty or unreadable), is recognised as stale and taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString &lockPath = defaultLockPath());
    // True when this copy is the only one running; the lock is then held until destruction.
    bool acquire();

    static QString defaultLockPath();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
