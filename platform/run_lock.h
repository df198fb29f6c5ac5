#pragma once

#include "platform/database.h"

#include <QString>

struct sqlite3;

namespace platform {

// One run at a time of an action that makes files or folders of its own in the program folder (a
// backup's copy under way, a repair's compacted copy), on this computer or any other sharing the
// folder: a lock the system keeps on a hidden file of the program folder while the run lasts and
// lets go of however the process ends, a crash included. The same file notes each name the action
// is about to make, before it is made, and forgets it once it is gone again. So a run that holds
// the lock and finds a name still noted knows a run cut short left it there, and may remove it;
// a file of that name the action never noted is somebody else's and is left alone.
class RunLock {
public:
    // Takes the lock kept in the hidden file `fileName` of the program folder, made when missing; a
    // run under way elsewhere is waited for as long as any operation waits (Database::busyWait()).
    explicit RunLock(const QString &fileName);
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

    // Locked: another run holds it; anything else: the lock file could not be made or written.
    const DataStatus &status() const { return m_status; }
    bool held() const { return m_status.ok(); }

    // Puts right what runs cut short left: each noted name that still exists is put back under
    // `restoreAs` when one was given and that name is free, and is otherwise removed whole (a
    // folder with everything in it, a file with its journal); a name once gone is forgotten. False
    // when something noted could not be removed (it stays noted, for the next run).
    bool clearLeftovers();

    // Notes, before it is made, that the name `fileName` of the program folder is this run's; when
    // the run is cut short, the next one puts it back as `restoreAs` (a name of the program folder),
    // or removes it. False when the note could not be written: the name must not be made then.
    bool note(const QString &fileName, const QString &restoreAs = {});
    bool isNoted(const QString &fileName);
    // Forgets a name this run made once it no longer exists (removed, or renamed into its place).
    bool forget(const QString &fileName);

private:
    bool exec(const char *sql, const QStringList &values = {});

    sqlite3 *m_handle = nullptr;
    DataStatus m_status;
};

// Swaps the entries of two paths of one folder in one step of the file system, so that no moment
// finds either name missing. False, nothing changed, where the system or the file system cannot.
bool exchangePaths(const QString &first, const QString &second);
// Tests take the one-step swap away, as a system or file system without it would. The program
// never sets it.
void setPathExchangeUnavailable(bool unavailable);

// A rename or removal in the program folder, each preceded by the storage step tests stop at.
bool renamePath(const QString &from, const QString &to);
bool removePath(const QString &path);

} // namespace platform
