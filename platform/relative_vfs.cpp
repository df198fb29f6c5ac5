/*
 * A SQLite VFS wrapping the system's default one, so databases in the program folder are known to
 * SQLite by names relative to that folder. Every name passed down is made absolute again.
 * relativeVfsUri registers the layer once and builds the URI that selects it. Each open file is a
 * File header followed, in the same allocation, by the default layer's file, and every I/O call
 * forwards to that inner file. Atomic switches (full disk, read-only folder, failing folder sync
 * at commit, a step hook) change the answers given at writes, opens, syncs and deletes.
 */
#include "platform/relative_vfs.h"

#include "platform/program_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Registration does not make this layer the default, so only URIs that name it use it.
constexpr const char *vfsName = "vesdra-relative";

// Null means nothing runs before a sync or delete.
std::atomic<StorageStepHook> storageStepHook{nullptr};

// Set in registerVfs, before any connection can use this layer; every forwarded call goes through
// it.
sqlite3_vfs *baseVfs = nullptr;

std::atomic<bool> folderSyncAfterCommitFails{false};
std::atomic<StorageFault> storageFault{StorageFault::None};
// Per thread, because a commit's deletion runs on the committing connection's thread. Only
// forgetCommitMadeDespiteError clears it, so a caller clears it before a commit and reads it
// after.
thread_local bool superJournalGoneDespiteError = false;

// SQLite names a commit's super-journal after its main file: "<main file>-mj" and 8 hex digits.
bool isSuperJournal(const QByteArray &path)
{
    // Matched at the end of the whole path, so the folders in the path never matter.
    static const QRegularExpression name(QStringLiteral("-mj[0-9A-F]{8,9}$"));
    return name.match(QString::fromLatin1(path)).hasMatch();
}

QByteArray folderPrefix()
{
    QByteArray prefix = QFile::encodeName(programFolder());
    // The trailing slash keeps a sibling folder from matching: the prefix "/data/app/" does not
    // match "/data/app2/x.db".
    if (!prefix.endsWith('/'))
        prefix += '/';
    return prefix;
}

bool isAbsolute(const char *name)
{
    return name[0] == '/';
}

// The name SQLite records for a file: relative to the program folder when it lies there.
const char *relativeName(const char *name, const QByteArray &prefix)
{
    // With the prefix "/data/app/", "/data/app/alunos.db" gives "alunos.db". The prefix itself and
    // "/other/x.db" give null, and vfsFullPathname then lets the default layer answer.
    if (!isAbsolute(name))
        return name;
    const size_t size = size_t(prefix.size());
    if (std::strncmp(name, prefix.constData(), size) == 0 && name[size] != '\0')
        return name + size;
    return nullptr;
}

QByteArray resolved(const char *name)
{
    // A relative name is taken against the program folder as it is now, so one recorded name opens
    // the right file wherever the folder lies.
    return isAbsolute(name) ? QByteArray(name) : folderPrefix() + name;
}

// Our file wraps the default layer's, which lies in the same allocation right after it.
struct File {
    // Must come first, so SQLite's sqlite3_file pointer and this struct share one address, which
    // fileOf relies on.
    sqlite3_file base;
    // Points just past this struct, into the extra space szOsFile requests.
    sqlite3_file *real;
    // Each is owned by the open file and freed in releaseNames. At most one is set.
    sqlite3_filename uriName; // from sqlite3_create_filename, for names that carry URI parameters
    char *plainName;          // from sqlite3_mprintf
};

File *fileOf(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file);
}

sqlite3_file *realOf(sqlite3_file *file)
{
    return fileOf(file)->real;
}

void releaseNames(File *file)
{
    // sqlite3_free_filename and sqlite3_free do nothing with null, so this works whichever name,
    // or neither, was set.
    sqlite3_free_filename(file->uriName);
    sqlite3_free(file->plainName);
    file->uriName = nullptr;
    file->plainName = nullptr;
}

int fileClose(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    // The names are freed only after the wrapped close, because the wrapped file was opened with
    // them.
    releaseNames(fileOf(file));
    return rc;
}

int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    // Under DiskFull a write may overwrite existing bytes but not grow the file. In a file of 8192
    // bytes, 4096 bytes at offset 4096 pass; the same write at 8192 ends at 12288 and gets
    // SQLITE_FULL.
    if (storageFault.load() == StorageFault::DiskFull) {
        sqlite3_int64 size = 0;
        if (realOf(file)->pMethods->xFileSize(realOf(file), &size) != SQLITE_OK || offset + amount > size)
            return SQLITE_FULL;
    }
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int fileSync(sqlite3_file *file, int flags)
{
    // The hook runs before each sync and each deletion, the moments a save's state on disk
    // changes.
    beforeStorageStep();
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int fileLock(sqlite3_file *file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int fileUnlock(sqlite3_file *file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int fileCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}

int fileControl(sqlite3_file *file, int op, void *argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}

int fileSectorSize(sqlite3_file *file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int fileDeviceCharacteristics(sqlite3_file *file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

int fileShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, memory);
}

int fileShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
}

void fileShmBarrier(sqlite3_file *file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pointer)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pointer);
}

int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pointer)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, pointer);
}

// The same version as the wrapped file's methods, so SQLite sees the same abilities (shared memory
// for WAL, memory mapping).
sqlite3_io_methods methodsOfVersion(int version)
{
    // Zeroed first, so methods above the chosen version stay null.
    sqlite3_io_methods methods{};
    methods.iVersion = version;
    methods.xClose = fileClose;
    methods.xRead = fileRead;
    methods.xWrite = fileWrite;
    methods.xTruncate = fileTruncate;
    methods.xSync = fileSync;
    methods.xFileSize = fileSize;
    methods.xLock = fileLock;
    methods.xUnlock = fileUnlock;
    methods.xCheckReservedLock = fileCheckReservedLock;
    methods.xFileControl = fileControl;
    methods.xSectorSize = fileSectorSize;
    methods.xDeviceCharacteristics = fileDeviceCharacteristics;
    if (version >= 2) {
        methods.xShmMap = fileShmMap;
        methods.xShmLock = fileShmLock;
        methods.xShmBarrier = fileShmBarrier;
        methods.xShmUnmap = fileShmUnmap;
    }
    if (version >= 3) {
        methods.xFetch = fileFetch;
        methods.xUnfetch = fileUnfetch;
    }
    return methods;
}

const sqlite3_io_methods *methodsLike(const sqlite3_io_methods *real)
{
    // Static, because a file's pMethods must stay valid until close. The clamp maps version 0 to 1
    // and version 4 to 3.
    static const sqlite3_io_methods byVersion[] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};
    return &byVersion[std::clamp(real->iVersion, 1, 3) - 1];
}

// A database, journal or WAL name comes from SQLite with the database's URI parameters around it,
// which the default layer reads; the absolute name is given the same shape.
sqlite3_filename absoluteUriName(sqlite3_filename name)
{
    const char *database = sqlite3_filename_database(name);
    std::vector<QByteArray> texts;
    for (int i = 0; const char *key = sqlite3_uri_key(database, i); ++i) {
        texts.emplace_back(key);
        texts.emplace_back(sqlite3_uri_parameter(database, key));
    }
    // Pointers are collected only after every text is stored, so none points into a vector that is
    // still growing.
    std::vector<const char *> parameters;
    for (const QByteArray &text : texts)
        parameters.push_back(text.constData());
    const QByteArray absoluteDatabase = resolved(database);
    const QByteArray journal = resolved(sqlite3_filename_journal(database));
    const QByteArray wal = resolved(sqlite3_filename_wal(database));
    // Keys and values alternate, so half the list is the parameter count. A null result on lack of
    // memory becomes SQLITE_NOMEM in vfsOpen.
    return sqlite3_create_filename(absoluteDatabase.constData(), journal.constData(), wal.constData(),
                                   int(parameters.size() / 2), parameters.data());
}

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *out, int flags, int *outFlags)
{
    File *file = fileOf(out);
    // pMethods stays null until the wrapped open succeeds, so SQLite never calls fileClose after a
    // failure; cleanup is done here.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + sizeof(File));
    file->real->pMethods = nullptr;
    file->uriName = nullptr;
    file->plainName = nullptr;

    const char *realName = name; // temporary files have no name
    if (name && !isAbsolute(name)) {
        // Only these names carry URI parameters, which the default layer reads from the name it
        // receives, so the absolute name keeps that shape. The inner open then gets its database,
        // journal or WAL part.
        if (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) {
            file->uriName = absoluteUriName(name);
            if (!file->uriName)
                return SQLITE_NOMEM;
            realName = (flags & SQLITE_OPEN_MAIN_DB)        ? file->uriName
                       : (flags & SQLITE_OPEN_MAIN_JOURNAL) ? sqlite3_filename_journal(file->uriName)
                                                            : sqlite3_filename_wal(file->uriName);
        } else {
            // Any other relative name, a super-journal's for one, is copied into SQLite's
            // allocator so it lives as long as the file.
            file->plainName = sqlite3_mprintf("%s", resolved(name).constData());
            if (!file->plainName)
                return SQLITE_NOMEM;
            realName = file->plainName;
        }
    }
    // Under FolderReadOnly an existing file still opens; only creating a new one is refused,
    // before the default layer is asked.
    if (storageFault.load() == StorageFault::FolderReadOnly && realName && (flags & SQLITE_OPEN_CREATE)) {
        int exists = 0;
        if (baseVfs->xAccess(baseVfs, realName, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists) {
            releaseNames(file);
            // What the system's layer answers when the folder refuses a new journal (EACCES), and
            // when it refuses any other new file.
            const bool journal = flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL);
            return journal ? SQLITE_READONLY_DIRECTORY : SQLITE_CANTOPEN;
        }
    }
    const int rc = baseVfs->xOpen(baseVfs, realName, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The default layer may have set pMethods even though it failed, so its file is closed
        // before the names are freed.
        if (file->real->pMethods)
            file->real->pMethods->xClose(file->real);
        releaseNames(file);
        return rc;
    }
    file->base.pMethods = methodsLike(file->real->pMethods);
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs *, const char *name, int syncFolder)
{
    beforeStorageStep();
    const QByteArray path = resolved(name);
    // The commit point deletes the super-journal and syncs the folder; every other deletion of a
    // super-journal (a rollback's, a failed commit's) leaves the folder unsynced.
    const bool commitPoint = syncFolder != 0 && isSuperJournal(path);
    int rc = SQLITE_OK;
    // The super-journal really is deleted, without a sync, yet the call reports the folder-sync
    // error, so the commit has taken effect while SQLite sees a failure.
    if (commitPoint && folderSyncAfterCommitFails.load()) {
        rc = baseVfs->xDelete(baseVfs, path.constData(), 0);
        if (rc == SQLITE_OK)
            rc = SQLITE_IOERR_DIR_FSYNC;
    } else {
        rc = baseVfs->xDelete(baseVfs, path.constData(), syncFolder);
    }
    if (commitPoint && rc != SQLITE_OK) {
        // Gone, the super-journal no longer makes the files' journals roll back: the save stands.
        int exists = 1;
        // exists starts at 1, so a failed access check leaves the flag unset.
        if (baseVfs->xAccess(baseVfs, path.constData(), SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists)
            superJournalGoneDespiteError = true;
    }
    return rc;
}

int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return baseVfs->xAccess(baseVfs, resolved(name).constData(), flags, result);
}

int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    // SQLite keeps this answer as the database's name, so a file inside the folder, and the names
    // derived from it, stay relative.
    const char *relative = relativeName(name, folderPrefix());
    if (!relative)
        return baseVfs->xFullPathname(baseVfs, name, size, out);
    const size_t length = std::strlen(relative);
    // A name that does not fit with its NUL is refused rather than cut: a length equal to size
    // leaves no room.
    if (length >= size_t(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, relative, length + 1);
    return SQLITE_OK;
}

void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return baseVfs->xDlOpen(baseVfs, name);
}

void vfsDlError(sqlite3_vfs *, int size, char *message)
{
    baseVfs->xDlError(baseVfs, size, message);
}

void (*vfsDlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return baseVfs->xDlSym(baseVfs, library, symbol);
}

void vfsDlClose(sqlite3_vfs *, void *library)
{
    baseVfs->xDlClose(baseVfs, library);
}

int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return baseVfs->xRandomness(baseVfs, size, out);
}

int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return baseVfs->xSleep(baseVfs, microseconds);
}

int vfsCurrentTime(sqlite3_vfs *, double *now)
{
    return baseVfs->xCurrentTime(baseVfs, now);
}

int vfsGetLastError(sqlite3_vfs *, int size, char *message)
{
    return baseVfs->xGetLastError(baseVfs, size, message);
}

int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return baseVfs->xCurrentTimeInt64(baseVfs, now);
}

bool registerVfs()
{
    baseVfs = sqlite3_vfs_find(nullptr);
    if (!baseVfs)
        return false;
    static sqlite3_vfs vfs{};
    // Capped at 2 because no version-3 methods are supplied. szOsFile adds the wrapped file's
    // space after File.
    vfs.iVersion = std::min(baseVfs->iVersion, 2);
    vfs.szOsFile = int(sizeof(File)) + baseVfs->szOsFile;
    vfs.mxPathname = baseVfs->mxPathname;
    vfs.zName = vfsName;
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    if (vfs.iVersion >= 2)
        vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 0 leaves the default VFS unchanged.
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
}

// The super-journal a journal names at its end (SQLite's journal format), or nothing.
QByteArray superJournalNamedBy(QFile &journal)
{
    static constexpr unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    const qint64 size = journal.size();
    // The last 16 bytes start with a big-endian name length, and their final 8 must equal magic.
    // Example: for a size of 1000 the tail is read from 984; a length of 40 seeks to 944 and reads
    // the name.
    if (size < 16 || !journal.seek(size - 16))
        return {};
    const QByteArray tail = journal.read(16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, magic, sizeof magic) != 0)
        return {};
    const auto byte = [&](int i) { return quint32(quint8(tail[i])); };
    const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    // A zero length, or one reaching before the file's start, means no name.
    if (length == 0 || qint64(length) > size - 16 || !journal.seek(size - 16 - length))
        return {};
    return journal.read(length);
}

// Whether a journal the super-journal lists would still be rolled back with it: it exists, its
// header reached the disk (SQLite ignores a journal whose first byte is zero) and it names the
// super-journal. A journal that cannot be read counts: the super-journal is kept rather than risk
// a half save.
bool stillNamed(const QString &superJournalPath)
{
    QFile superJournal(superJournalPath);
    if (!superJournal.open(QIODevice::ReadOnly))
        return true;
    const QByteArray contents = superJournal.readAll();
    const QByteArray ownName = QFile::encodeName(QFileInfo(superJournalPath).fileName());
    // Entries are NUL-separated; the empty piece after the last NUL is skipped.
    for (const QByteArray &journalName : contents.split('\0')) {
        if (journalName.isEmpty())
            continue;
        // Listed names are resolved against the program folder like any other relative name.
        QFile journal(QFile::decodeName(resolved(journalName.constData())));
        if (!journal.exists())
            continue;
        if (!journal.open(QIODevice::ReadOnly))
            return true;
        char first = 0;
        // A journal whose header never reached the disk no longer ties the super-journal, so the
        // loop moves on.
        if (!journal.getChar(&first) || first == 0)
            continue;
        // Compared by the last part of the name, so that a super-journal recorded under another path
        // is kept too.
        const QByteArray named = superJournalNamedBy(journal);
        if (named == ownName || named.endsWith('/' + ownName))
            return true;
    }
    return false;
}

} // namespace

QString relativeVfsUri(const QString &path)
{
    // Registration runs once, on the first call, whatever its outcome.
    static const bool registered = registerVfs();
    Q_UNUSED(registered);
    QString name = QFileInfo(path).absoluteFilePath();
    const QString prefix = QFile::decodeName(folderPrefix());
    // Only a path strictly inside the folder becomes relative. Percent-encoding keeps "/" but
    // encodes "?" and "#", which could otherwise end the path part of the URI.
    if (name.startsWith(prefix) && name.size() > prefix.size())
        name = name.mid(prefix.size());
    return QStringLiteral("file:%1?vfs=%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(name, "/")), QLatin1String(vfsName));
}

void removeLeftoverSuperJournals(const QString &folder)
{
    // Capture 1 is the main file's name: "alunos.db-mj0A1B2C3D" gives "alunos.db".
    static const QRegularExpression superJournalName(QStringLiteral("^(.+)-mj[0-9A-F]{8,9}$"));
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = superJournalName.match(entry);
        if (!match.hasMatch())
            continue;
        // A save still writing this super-journal holds its main file's write lock, so the check is
        // made holding that lock; a busy main file is left alone until another open. With the main
        // file gone no save can be writing it.
        const QString mainPath = dir.filePath(match.captured(1));
        sqlite3 *lock = nullptr;
        bool locked = false;
        if (QFileInfo::exists(mainPath)) {
            const QByteArray uri = relativeVfsUri(mainPath).toUtf8();
            // BEGIN IMMEDIATE takes the write lock at once; if another connection holds it, the
            // entry is skipped.
            locked = sqlite3_open_v2(uri.constData(), &lock, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) == SQLITE_OK
                     && sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!locked) {
                // Closed even after a failed open, since sqlite3_open_v2 may still return a
                // handle; a null handle is ignored.
                sqlite3_close(lock);
                continue;
            }
        }
        const QString superJournal = dir.filePath(entry);
        // Checked again under the lock, since another process may have removed it meanwhile.
        if (QFile::exists(superJournal) && !stillNamed(superJournal))
            QFile::remove(superJournal);
        if (locked)
            sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(lock);
    }
}

void forgetCommitMadeDespiteError()
{
    superJournalGoneDespiteError = false;
}

bool commitMadeDespiteError()
{
    return superJournalGoneDespiteError;
}

void setFolderSyncAfterCommitFails(bool fails)
{
    folderSyncAfterCommitFails.store(fails);
}

void setStorageFault(StorageFault fault)
{
    storageFault.store(fault);
}

void setStorageStepHook(StorageStepHook hook)
{
    storageStepHook.store(hook);
}

void beforeStorageStep()
{
    // Loaded once, so the hook tested is the one called even if another thread replaces it.
    if (const StorageStepHook hook = storageStepHook.load())
        hook();
}

} // namespace platform
