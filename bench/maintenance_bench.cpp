// The maintenance: the backup of the whole folder, the repair of the largest file, an area's
// password checked.

#include "bench/group.h"
#include "bench/school.h"

#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "maintenance/records/backup.h"
#include "maintenance/records/reparo.h"
#include "maintenance/records/senhas.h"
#include "platform/data_file_copy.h"
#include "platform/desktop/window_registry.h"
#include "platform/password_hash.h"
#include "platform/program_folder.h"
#include "platform/text_matching.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bench {

namespace {

// Times each maintenance record beside lower-level ways of doing the same work, whose labels start
// with two spaces. The fields below are set when the group is built, before actions() runs.
class MaintenanceTimings : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        // The area password is stored before any action runs, so the SENHA2 check and the hash
        // check read a stored hash. If storing fails, the group reports that it is not ready and
        // returns no actions.
        if (!maintenance::gravaSenhas({{QStringLiteral("A3"), maintenance::guardaSenha(QStringLiteral("contas"))}}).ok())
            return notReady("could not store the area passwords");
        // The hash is read back from the stored passwords, so the hash checked alone is the one
        // the record holds.
        areaHash = maintenance::senhasDeArea()->value().A3;
        return {
            {"AUTO: \"Realiza BACKUP \", whole folder",
             [&](int) {
                 auto *w = platform::windows().show(janelas::AUTO);
                 auto *realiza = w ? child<QAbstractButton>(w, "Command1") : nullptr;
                 // The button is clicked only when the window opened, has the button and became
                 // active.
                 if (!realiza || !showActive(w))
                     return false;
                 realiza->click();
                 const QStringList told = services.takeTold();
                 // The backup counts only when the services were told exactly two messages, the
                 // last one asking about opening today's backup folder, and the accounts file lies
                 // in the folder named for today.
                 return told.size() == 2 && told.last() == u"Deseja abrir a pasta de backup de hoje?"
                        && QFileInfo::exists(QDir(expectedBackup).filePath(accounts::arquivoContas));
             },
             {}, 1, [] { platform::windows().discardAll(); }},
            {"  plain copy of the same files (QFile::copy)",
             [&](int) {
                 // The copy from the previous repetition is removed first, because QFile::copy
                 // does not overwrite a file that is already there.
                 QDir(plainCopy).removeRecursively();
                 bool copied = QDir().mkpath(plainCopy);
                 for (const QString &name : folderFiles)
                     copied = copied && QFile::copy(programFolder.filePath(name), QDir(plainCopy).filePath(name));
                 return copied;
             },
             {}, -1},
            {"  C API backup of each data file, copy of the rest",
             [&](int) {
                 QDir(plainCopy).removeRecursively();
                 bool copied = QDir().mkpath(plainCopy);
                 for (const QString &name : folderFiles) {
                     const QString from = programFolder.filePath(name);
                     const QString to = QDir(plainCopy).filePath(name);
                     if (!platform::isDataFile(from)) {
                         copied = copied && QFile::copy(from, to);
                         continue;
                     }
                     sqlite3 *source = nullptr;
                     sqlite3 *target = nullptr;
                     const QByteArray fromName = QFile::encodeName(from);
                     const QByteArray toName = QFile::encodeName(to);
                     // sqlite3_open_v2 can leave a handle even when it fails, so both handles are
                     // closed below whatever happened.
                     copied = copied
                              && sqlite3_open_v2(fromName.constData(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
                              && sqlite3_open_v2(toName.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                                 nullptr) == SQLITE_OK;
                     sqlite3_backup *backup = copied ? sqlite3_backup_init(target, "main", source, "main") : nullptr;
                     // A step of -1 copies every page in one call.
                     copied = copied && backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                     // Finish is called before copied is tested, so it always runs. This includes
                     // the case where init was skipped and backup is null.
                     copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
                     sqlite3_close(target);
                     sqlite3_close(source);
                 }
                 return copied;
             },
             {}, 1},
            {"REPARA: repair of Contas.Mdb (record)",
             [&](int) {
                 return maintenance::reparaArquivo(accounts::arquivoContas, maintenance::temporarioDoReparoDeUm).reparado;
             },
             {}, 4},
            {"  C API: VACUUM INTO a new file",
             [&](int) {
                 // VACUUM INTO refuses a target file that exists and is not empty, so the last
                 // repetition's output is removed first.
                 QFile::remove(vacuumed);
                 sqlite3 *handle = nullptr;
                 const QByteArray contasName = QFile::encodeName(contasPath);
                 bool done = sqlite3_open_v2(contasName.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                             && platform::registerTextFunctions(handle);
                 const QByteArray sql = "VACUUM INTO '" + QFile::encodeName(vacuumed) + "'";
                 done = done && sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
                 sqlite3_close(handle);
                 // The vacuumed file is removed at once. The action also fails when that file was
                 // never made.
                 return done && QFile::remove(vacuumed);
             },
             {}, -1},
            {"SENHA2: area password checked (record)",
             [&](int) {
                 const auto senhas = maintenance::senhasDeArea();
                 // The stored passwords are read on each repetition, so the time includes that
                 // read as well as the check.
                 return senhas.ok() && *senhas && maintenance::confereSenha((*senhas)->A3, QStringLiteral("CONTAS"));
             },
             {}, 6},
            {"  one check of the hash alone",
             [&](int) { return platform::verifyPassword(areaHash, QStringLiteral("CONTAS")); }, {}, -1},
        };
    }

    bool after() override
    {
        // Only the copy folder is left to remove, since every vacuum action already deletes its
        // own output.
        QDir(plainCopy).removeRecursively();
        return true;
    }

private:
    const QDir programFolder{shared.folder};
    // This list is made once, when the group is built, and holds plain files only, sorted by name.
    // The backup and copy folders made later are therefore never copied into themselves.
    const QStringList folderFiles = programFolder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    const QString plainCopy = programFolder.filePath(QStringLiteral("copia simples"));
    // The folder name comes from the services' date at construction, so it stays fixed for the
    // whole run.
    const QString expectedBackup = programFolder.filePath(maintenance::nomeDaPastaDeBackup(services.today()));
    QString areaHash;
    const QString contasPath = platform::programFile(accounts::arquivoContas);
    // This is the output of the VACUUM INTO action, placed in the program folder beside the data
    // files.
    const QString vacuumed = programFolder.filePath(QStringLiteral("vacuum.Mdb"));
};

} // namespace

std::unique_ptr<Group> maintenanceTimings(Bench &bench)
{
    return std::make_unique<MaintenanceTimings>(bench);
}

} // namespace bench
