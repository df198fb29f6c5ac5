#pragma once

#include "platform/relative_vfs.h"

// While it lives, the disk reports an error at the sync that ends every commit over several files,
// after the commit was made (the super-journal deleted).
class DiskFailsAfterCommit {
public:
    DiskFailsAfterCommit() { platform::setFolderSyncAfterCommitFails(true); }
    ~DiskFailsAfterCommit() { platform::setFolderSyncAfterCommitFails(false); }
    DiskFailsAfterCommit(const DiskFailsAfterCommit &) = delete;
    DiskFailsAfterCommit &operator=(const DiskFailsAfterCommit &) = delete;
};
