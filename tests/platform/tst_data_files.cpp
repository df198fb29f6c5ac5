#include "other_computer.h"
#include "platform/computer_folder.h"
#include "platform/data_files.h"
#include "platform/program_folder.h"
#include "platform/relative_vfs.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <thread>
#include <utility>

using platform::Database;
using platform::DataFileSchema;
using Problem = platform::DataFilesReport::Problem;

namespace {

enum class Damage { ZeroBytes, HalfFile, TextRenamed, BrokenPage };
enum class Permission { Full, FileReadOnly, FolderReadOnly };

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Root, and some file systems, write whatever the permissions say; the permission cases then
// prove nothing.
bool permissionsEnforced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe"));
    writeBytes(path, "x");
    QFile::setPermissions(path, QFile::ReadOwner);
    QFile file(path);
    return !file.open(QIODevice::WriteOnly | QIODevice::Append);
}

const QFile::Permissions readOnlyFile = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
const QFile::Permissions readOnlyFolder = readOnlyFile | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

// Takes permissions away until it goes out of scope and gives them back even when the test fails, so
// the temporary folder can still be removed.
class Restrict {
public:
    Restrict(const QString &path, QFile::Permissions restricted)
        : m_path(path), m_saved(QFile::permissions(path))
    {
        QFile::setPermissions(path, restricted);
    }
    ~Restrict() { QFile::setPermissions(m_path, m_saved); }

private:
    QString m_path;
    QFile::Permissions m_saved;
};

// Where a start keeps the tables the data files' steps make.
QString keptTables()
{
    return platform::computerFile(QStringLiteral("tabelas-esperadas"));
}

// Names and bytes of every file directly in the folder.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> all;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        all.insert(name, bytesOf(QDir(folder).filePath(name)));
    return all;
}

// The newer version's step runs hold() after its change: on the other computer it stops there, its
// transaction open, until the test lets it go on; here it does nothing. Every connection of either
// process has it.
bool holdHere = false;

void hold(sqlite3_context *context, int, sqlite3_value **)
{
    if (std::exchange(holdHere, false)) {
        OtherComputer::tell(QStringLiteral("upgrading"));
        OtherComputer::awaitRelease();
    }
    sqlite3_result_int(context, 0);
}

int giveHold(sqlite3 *handle, char **, const sqlite3_api_routines *)
{
    return sqlite3_create_function(handle, "hold", 0, SQLITE_UTF8, nullptr, hold, nullptr, nullptr);
}

const bool holdGiven = sqlite3_auto_extension(reinterpret_cast<void (*)()>(giveHold)) == SQLITE_OK;

// The same file, one version on: a column added.
DataFileSchema secondVersion()
{
    return {QStringLiteral("x.mdb"),
            {{QStringLiteral("CREATE TABLE T (A TEXT)"), QStringLiteral("INSERT INTO T VALUES ('seed')")},
             {QStringLiteral("ALTER TABLE T ADD COLUMN B TEXT"), QStringLiteral("SELECT hold()")}}};
}

// Another computer's start of the newer version, held in the middle of its upgrade.
const bool upgradeHeld = OtherComputer::define(QStringLiteral("upgrade held"), [](const QStringList &) {
    holdHere = true;
    return platform::prepareDataFile(secondVersion()).ok() ? 0 : 1;
});

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Permission)
Q_DECLARE_METATYPE(Problem)

class DataFilesTest : public QObject {
    Q_OBJECT

    static DataFileSchema plain(const QString &name)
    {
        return {name, {{QStringLiteral("CREATE TABLE T (A TEXT)"), QStringLiteral("INSERT INTO T VALUES ('seed')")}}};
    }
    static DataFileSchema users()
    {
        DataFileSchema s = plain(QStringLiteral("a5us.Mdb"));
        s.guarded = true;
        return s;
    }
    static QList<DataFileSchema> populated() { return {users(), plain(QStringLiteral("alunos.mdb"))}; }

    // The bytes of a damaged copy of a file the folder holds: pages enough that half of it, or
    // one page overwritten, leaves a header SQLite still reads.
    static QByteArray damage(TestFolder &folder, const QString &name, Damage kind)
    {
        const QString path = folder.filePath(name);
        {
            Database db(name);
            platform::Transaction tx(db);
            for (int i = 0; i < 300; ++i)
                db.exec(QStringLiteral("INSERT INTO T VALUES (?)"), {QString(200, QChar(u'a' + i % 26))});
            tx.commit();
        }
        QByteArray bytes = bytesOf(path);
        switch (kind) {
        case Damage::ZeroBytes:
            return {};
        case Damage::HalfFile:
            return bytes.left(bytes.size() / 2);
        case Damage::TextRenamed:
            return QStringLiteral("Nome;Telefone\nJoão da Silva;(11) 5555-1234\n").toUtf8();
        case Damage::BrokenPage: {
            const int pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
            const qsizetype middle = (bytes.size() / pageSize / 2) * pageSize;
            bytes.replace(middle, pageSize, QByteArray(pageSize, '\xA5'));
            return bytes;
        }
        }
        return bytes;
    }

private slots:
    void newFolderGetsEveryFileSilently()
    {
        TestFolder folder;
        const auto report = platform::prepareDataFiles({plain(QStringLiteral("lay.Mdb")), users()});
        QVERIFY(report.ok());
        QVERIFY(report.newFolder);
        QCOMPARE(report.created, (QStringList{QStringLiteral("lay.Mdb"), QStringLiteral("a5us.Mdb")}));
        Database db(QStringLiteral("lay.Mdb"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT A FROM T")).toString(), QStringLiteral("seed"));
    }

    void fileMissingFromAnExistingFolderIsMadeAndNamed()
    {
        TestFolder folder;
        folder.prepare({plain(QStringLiteral("lay.Mdb")), users()});
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("lay.Mdb"))));
        const auto report = platform::prepareDataFiles({plain(QStringLiteral("lay.Mdb")), users()});
        QVERIFY(report.ok());
        QVERIFY(!report.newFolder);
        QCOMPARE(report.created, QStringList{QStringLiteral("lay.Mdb")});
    }

    // Recreating the users file would make whoever starts next an administrator.
    void guardedFileIsNeverRecreatedInAPopulatedFolder()
    {
        TestFolder folder;
        folder.prepare({plain(QStringLiteral("lay.Mdb"))});
        const auto report = platform::prepareDataFiles({plain(QStringLiteral("lay.Mdb")), users()});
        QVERIFY(!report.ok());
        QVERIFY(report.refusal.contains(QStringLiteral("a5us.Mdb")));
        QVERIFY(!platform::programFileExists(QStringLiteral("a5us.Mdb")));
    }

    void upgradeKeepsStoredRows()
    {
        TestFolder folder;
        folder.prepare({plain(QStringLiteral("x.mdb"))});
        {
            Database db(QStringLiteral("x.mdb"));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO T VALUES ('mine')")));
        }
        DataFileSchema v2 = plain(QStringLiteral("x.mdb"));
        v2.steps.append({QStringLiteral("ALTER TABLE T ADD COLUMN B TEXT")});
        const auto report = platform::prepareDataFiles({v2});
        QVERIFY(report.ok());
        QVERIFY(report.created.isEmpty());
        Database db(QStringLiteral("x.mdb"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE B IS NULL")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    }

    // Two computers start the newer version at once: this one reads the old version while the other
    // upgrades, and waits for the write lock until that one commits; it then finds the file up to
    // date and starts too, and the step ran once.
    void twoStartsOfANewerVersionAtOnceBothGoOn()
    {
        QVERIFY(holdGiven);
        TestFolder folder;
        folder.prepare({plain(QStringLiteral("x.mdb"))});
        const auto other = OtherComputer::start(folder.path(), QStringLiteral("upgrade held"));
        QVERIFY(other->reached(QStringLiteral("upgrading")));
        Database::setBusyWait(30000);
        platform::DataStatus here;
        std::thread start([&here] {
            here = platform::prepareDataFile(secondVersion());
            platform::closeDataFiles();
        });
        // Time for this start to read the version and come to the lock the other one holds.
        QTest::qSleep(500);
        const std::optional<int> there = other->release();
        start.join();
        Database::setBusyWait(200);
        QCOMPARE(there, 0);
        QVERIFY2(here.ok(), qPrintable(here.detail));
        Database db(QStringLiteral("x.mdb"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE B IS NULL")).toInt(), 1);
    }

    void fileFromANewerProgramIsRefused()
    {
        TestFolder folder;
        DataFileSchema v2 = plain(QStringLiteral("x.mdb"));
        v2.steps.append({QStringLiteral("ALTER TABLE T ADD COLUMN B TEXT")});
        folder.prepare({v2});
        const auto report = platform::prepareDataFiles({plain(QStringLiteral("x.mdb"))});
        QVERIFY(!report.ok());
        QVERIFY(report.refusal.contains(QStringLiteral("versão mais nova")));
    }

    void failedUpgradeLeavesTheFileAsItWas()
    {
        TestFolder folder;
        folder.prepare({plain(QStringLiteral("x.mdb"))});
        DataFileSchema broken = plain(QStringLiteral("x.mdb"));
        broken.steps.append({QStringLiteral("ALTER TABLE T ADD COLUMN B TEXT"), QStringLiteral("NOT SQL")});
        QVERIFY(!platform::prepareDataFiles({broken}).ok());
        Database db(QStringLiteral("x.mdb"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        QCOMPARE(db.select(QStringLiteral("SELECT * FROM T")).first().record().count(), 1);
    }

    // A damaged file is never rebuilt in place: it is renamed aside with its bytes as they were;
    // the users file then stops the start, another file is replaced only when the user says so.
    void damagedFileIsKeptAsideNeverRebuilt_data()
    {
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<Damage>("kind");
        QTest::addColumn<Permission>("permission");
        QTest::addColumn<int>("answer");  // the answer to the question; -1: no question is asked
        QTest::addColumn<Problem>("problem");

        const int none = -1, yes = int(platform::Answer::Yes), no = int(platform::Answer::No);
        QTest::newRow("users: zero bytes") << true << Damage::ZeroBytes << Permission::Full << none << Problem::Damaged;
        QTest::newRow("users: half a file") << true << Damage::HalfFile << Permission::Full << none << Problem::Damaged;
        QTest::newRow("users: text renamed") << true << Damage::TextRenamed << Permission::Full << none << Problem::Damaged;
        QTest::newRow("users: broken page") << true << Damage::BrokenPage << Permission::Full << none << Problem::Damaged;
        QTest::newRow("users: read-only file") << true << Damage::TextRenamed << Permission::FileReadOnly << none
                                               << Problem::Damaged;
        QTest::newRow("users: read-only folder") << true << Damage::ZeroBytes << Permission::FolderReadOnly << none
                                                 << Problem::ReadOnly;
        QTest::newRow("other: zero bytes, go on") << false << Damage::ZeroBytes << Permission::Full << yes << Problem::None;
        QTest::newRow("other: zero bytes, stop") << false << Damage::ZeroBytes << Permission::Full << no << Problem::Damaged;
        QTest::newRow("other: half a file, go on") << false << Damage::HalfFile << Permission::Full << yes << Problem::None;
        QTest::newRow("other: text renamed, stop") << false << Damage::TextRenamed << Permission::Full << no
                                                   << Problem::Damaged;
        QTest::newRow("other: broken page, go on") << false << Damage::BrokenPage << Permission::Full << yes
                                                   << Problem::None;
        QTest::newRow("other: read-only file, go on") << false << Damage::HalfFile << Permission::FileReadOnly << yes
                                                      << Problem::None;
        QTest::newRow("other: read-only folder") << false << Damage::TextRenamed << Permission::FolderReadOnly << none
                                                 << Problem::ReadOnly;
    }

    void damagedFileIsKeptAsideNeverRebuilt()
    {
        QFETCH(bool, guarded);
        QFETCH(Damage, kind);
        QFETCH(Permission, permission);
        QFETCH(int, answer);
        QFETCH(Problem, problem);
        if (permission != Permission::Full && !permissionsEnforced())
            QSKIP("permissions are not enforced for this user (root?)");

        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare(populated()));
        const QString name = guarded ? QStringLiteral("a5us.Mdb") : QStringLiteral("alunos.mdb");
        const QString other = guarded ? QStringLiteral("alunos.mdb") : QStringLiteral("a5us.Mdb");
        const QByteArray damaged = damage(folder, name, kind);
        writeBytes(folder.filePath(name), damaged);
        const QByteArray otherBytes = bytesOf(folder.filePath(other));
        if (answer >= 0)
            services.answer(platform::Answer(answer));

        platform::DataFilesReport report;
        {
            std::optional<Restrict> restricted;
            if (permission == Permission::FileReadOnly)
                restricted.emplace(folder.filePath(name), readOnlyFile);
            if (permission == Permission::FolderReadOnly)
                restricted.emplace(folder.path(), readOnlyFolder);
            report = platform::prepareDataFiles(populated());
        }
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        QCOMPARE(report.problem, problem);
        QVERIFY(!report.newFolder);
        QVERIFY(report.created.isEmpty());
        QCOMPARE(bytesOf(folder.filePath(other)), otherBytes);

        // The message: which file, that it is damaged, and why it could not be set aside.
        const QString told = answer >= 0 ? services.lastMessage() : report.refusal;
        QVERIFY2(told.contains(name) && told.contains(QStringLiteral("danificado")), qPrintable(told));
        if (permission == Permission::FolderReadOnly)
            QVERIFY2(told.contains(QStringLiteral("sem permissão de gravação")), qPrintable(told));
        if (answer >= 0) {
            QCOMPARE(services.messages().size(), 1);
            QCOMPARE(services.messages().first().buttons, platform::Buttons::YesNo);
            QVERIFY(report.refusal.isEmpty()); // the user chose: nothing more to tell
        } else {
            QVERIFY(services.messages().isEmpty());
        }

        // The damaged bytes survive, aside or (when they could not be moved) in place.
        if (permission == Permission::FolderReadOnly) {
            QVERIFY(report.keptAside.isEmpty());
            QCOMPARE(bytesOf(folder.filePath(name)), damaged);
            return;
        }
        const QString keptAs = name + QStringLiteral(".danificado-2024-03-15-1030");
        QCOMPARE(report.keptAside, QStringList{keptAs});
        QVERIFY(told.contains(keptAs));
        QVERIFY(QFileInfo::exists(folder.filePath(keptAs)));
        QCOMPARE(bytesOf(folder.filePath(keptAs)), damaged);

        const bool goesOn = answer == int(platform::Answer::Yes);
        QCOMPARE(platform::programFileExists(name), goesOn);
        if (goesOn) {
            Database db(name);
            QCOMPARE(db.texts(QStringLiteral("SELECT A FROM T")), QStringList{QStringLiteral("seed")});
        }
    }

    // A start reads every page only when this computer's last run in the folder is not known to have
    // ended cleanly: a first run here, or one cut short. Each computer keeps its own note, so
    // another computer's clean end never vouches for a run of this one that crashed.
    void everyPageIsCheckedUnlessThisComputerEndedCleanly()
    {
        TestFolder folder;
        using platform::StartCheck;
        const QString here = folder.filePath(QStringLiteral("este-computador"));
        const QString other = folder.filePath(QStringLiteral("outro-computador"));
        QCOMPARE(platform::beginRun(), StartCheck::EveryPage); // first run here
        platform::endRunCleanly();
        QCOMPARE(platform::beginRun(), StartCheck::Header);
        // This run is cut short; meanwhile another computer runs and ends cleanly.
        platform::setComputerFolder(other);
        QCOMPARE(platform::beginRun(), StartCheck::EveryPage);
        platform::endRunCleanly();
        platform::setComputerFolder(here);
        QCOMPARE(platform::beginRun(), StartCheck::EveryPage);
        QCOMPARE(platform::beginRun(), StartCheck::EveryPage); // nor did the check's own run end
        platform::endRunCleanly();
        QCOMPARE(platform::beginRun(), StartCheck::Header);
    }

    // After a clean end a start reads no more than the header and the tables' shape. What these
    // show (a file cut short, emptied, or not a data file) is still refused at the start; a page
    // broken further in is not read then, and the first read that reaches it fails as damaged. After
    // a run cut short, the same page stops the start.
    void damageAfterACleanEnd_data()
    {
        QTest::addColumn<Damage>("kind");
        QTest::addColumn<bool>("cleanEnd");
        QTest::addColumn<bool>("refusedAtStart");
        QTest::newRow("zero bytes") << Damage::ZeroBytes << true << true;
        QTest::newRow("half a file") << Damage::HalfFile << true << true;
        QTest::newRow("text renamed") << Damage::TextRenamed << true << true;
        QTest::newRow("broken page") << Damage::BrokenPage << true << false;
        QTest::newRow("broken page, run cut short") << Damage::BrokenPage << false << true;
    }

    void damageAfterACleanEnd()
    {
        QFETCH(Damage, kind);
        QFETCH(bool, cleanEnd);
        QFETCH(bool, refusedAtStart);
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare(populated()));
        const QString name = QStringLiteral("alunos.mdb");
        const QByteArray damaged = damage(folder, name, kind);
        platform::closeDataFiles();
        writeBytes(folder.filePath(name), damaged);
        QCOMPARE(platform::beginRun(), platform::StartCheck::EveryPage);
        if (cleanEnd)
            platform::endRunCleanly();
        if (refusedAtStart)
            services.answer(platform::Answer::No);

        const auto report = platform::prepareDataFiles(populated(), platform::beginRun());
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        if (refusedAtStart) {
            QCOMPARE(report.problem, Problem::Damaged);
            QVERIFY(services.lastMessage().contains(QStringLiteral("O arquivo de dados alunos.mdb está danificado")));
            QCOMPARE(bytesOf(folder.filePath(report.keptAside.value(0))), damaged);
            return;
        }
        QVERIFY2(report.ok(), qPrintable(report.refusal));
        QVERIFY(services.messages().isEmpty());
        {
            Database db(name);
            QVERIFY(db.texts(QStringLiteral("SELECT A FROM T")).size() < 301);
            QCOMPARE(db.status().error, platform::DataError::Damaged);
            QVERIFY(platform::failureMessage(db.status()).startsWith(QStringLiteral("O arquivo de dados está danificado")));
        }
        platform::closeDataFiles();
        QCOMPARE(bytesOf(folder.filePath(name)), damaged);
    }

    void restoreAdviceNamesTheNewestBackupHoldingTheFile()
    {
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare(populated()));
        const QString copy = folder.filePath(QStringLiteral("a5us.Mdb"));
        for (const QString &backup : {QStringLiteral("Backup 28.02.2024"), QStringLiteral("Backup 05.01.2024"),
                                      QStringLiteral("Backup 10.03.2024"), QStringLiteral("Backup 31.02.2024"),
                                      QStringLiteral("Backup 12.03.2024"), QStringLiteral("Backup 2024.03.14")}) {
            QVERIFY(QDir(folder.path()).mkdir(backup));
            if (backup != u"Backup 10.03.2024") // newer, but holds no copy of this file
                QVERIFY(QFile::copy(copy, folder.filePath(backup + QStringLiteral("/A5US.MDB"))));
        }
        writeBytes(folder.filePath(QStringLiteral("Backup 12.03.2024/A5US.MDB")), {}); // an empty copy restores nothing
        QCOMPARE(platform::latestBackupHolding(QStringLiteral("a5us.Mdb")), QStringLiteral("Backup 28.02.2024"));
        QCOMPARE(platform::latestBackupHolding(QStringLiteral("alunos.mdb")), QString());

        writeBytes(copy, {});
        const auto report = platform::prepareDataFiles(populated());
        QVERIFY(report.refusal.contains(QStringLiteral("\"Backup 28.02.2024\"")));
    }

    // The date and time in the name tell two findings apart; within one minute a number does.
    void earlierDamagedCopyIsNeverOverwritten()
    {
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare(populated()));
        const QString first = QStringLiteral("alunos.mdb.danificado-2024-03-15-1030");
        writeBytes(folder.filePath(first), "first");
        writeBytes(folder.filePath(QStringLiteral("alunos.mdb")), {});
        // A journal beside the damaged file goes with it: left behind, it would be played back
        // into the new file of the same name (a start cut short while making a file leaves an
        // empty file and its journal).
        writeBytes(folder.filePath(QStringLiteral("alunos.mdb-journal")), QByteArray(4096, '\x01'));
        services.answer(platform::Answer::Yes);

        const auto report = platform::prepareDataFiles(populated());
        QVERIFY(report.ok());
        QCOMPARE(report.keptAside, QStringList{first + QStringLiteral("-2")});
        QCOMPARE(bytesOf(folder.filePath(first)), QByteArray("first"));
        QVERIFY(QFileInfo::exists(folder.filePath(first + QStringLiteral("-2"))));
        QCOMPARE(QFileInfo(folder.filePath(first + QStringLiteral("-2"))).size(), 0);
        QCOMPARE(bytesOf(folder.filePath(first + QStringLiteral("-2-journal"))), QByteArray(4096, '\x01'));
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("alunos.mdb-journal"))));
        Database db(QStringLiteral("alunos.mdb"));
        QCOMPARE(db.texts(QStringLiteral("SELECT A FROM T")), QStringList{QStringLiteral("seed")});
    }

    // Files the start cannot use are named with what is wrong, and nothing in the folder changes.
    void startRefusedForAFileItCannotUse_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("told");
        QTest::newRow("locked by another computer") << "locked" << Problem::Locked << "em uso em outro computador";
        QTest::newRow("read-only file") << "read-only file" << Problem::ReadOnly << "sem permissão de gravação";
        QTest::newRow("unreadable file") << "unreadable file" << Problem::Unreadable << "sem permissão de leitura";
        QTest::newRow("read-only folder, a file missing") << "read-only folder" << Problem::ReadOnly
                                                         << "sem permissão de gravação";
        QTest::newRow("read-only new folder") << "read-only new folder" << Problem::ReadOnly
                                              << "sem permissão de gravação";
    }

    void startRefusedForAFileItCannotUse()
    {
        QFETCH(QString, situation);
        QFETCH(Problem, problem);
        QFETCH(QString, told);
        if (situation != u"locked" && !permissionsEnforced())
            QSKIP("permissions are not enforced for this user (root?)");

        TestFolder folder;
        ScriptedServices services;
        if (situation != u"read-only new folder")
            QVERIFY(folder.prepare(populated()));
        // A start after a clean end keeps what the files' steps make: the refusals below read it.
        if (situation != u"read-only new folder") {
            QVERIFY(platform::prepareDataFiles(populated(), platform::StartCheck::Header).ok());
            QVERIFY(QFileInfo::exists(keptTables()));
        }
        if (situation == u"read-only folder")
            QVERIFY(QFile::remove(folder.filePath(QStringLiteral("alunos.mdb"))));
        const auto before = contents(folder.path());

        std::optional<Database> holder;
        std::optional<Restrict> restricted;
        if (situation == u"locked") {
            holder.emplace(QStringLiteral("alunos.mdb"));
            QVERIFY(holder->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else if (situation == u"read-only file") {
            restricted.emplace(folder.filePath(QStringLiteral("alunos.mdb")), readOnlyFile);
        } else if (situation == u"unreadable file") {
            restricted.emplace(folder.filePath(QStringLiteral("alunos.mdb")), QFile::Permissions());
        } else {
            restricted.emplace(folder.path(), readOnlyFolder);
        }
        // The same whatever the start checks: after a clean end too, the file is looked at whole
        // before the start goes on.
        QList<platform::DataFilesReport> reports;
        for (const platform::StartCheck check : {platform::StartCheck::EveryPage, platform::StartCheck::Header})
            reports << platform::prepareDataFiles(populated(), check);
        restricted.reset();
        holder.reset();

        for (const platform::DataFilesReport &report : std::as_const(reports)) {
            QCOMPARE(report.problem, problem);
            QVERIFY2(report.refusal.contains(told), qPrintable(report.refusal));
            QVERIFY2(!report.refusal.contains(QStringLiteral("não foi encontrado")), qPrintable(report.refusal));
            QVERIFY(report.refusal.contains(QStringLiteral("O programa será fechado.")));
        }
        QVERIFY(services.messages().isEmpty());
        QCOMPARE(contents(folder.path()), before);
    }

    // A sound file of the right version whose tables are not those its name stands for (another
    // file copied under this name, a table changed by another tool) stops the start before any save
    // can fail in it; nothing in the folder changes. Names are compared as SQLite compares them.
    void fileWithOtherTablesIsRefusedUntouched_data()
    {
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<bool>("refused");
        const QString accounts = QStringLiteral("CREATE TABLE T (A TEXT, B INTEGER)");
        QTest::newRow("another file's copy") << QStringList{QStringLiteral("CREATE TABLE U (A TEXT, B INTEGER)")} << true;
        QTest::newRow("a column missing") << QStringList{QStringLiteral("CREATE TABLE T (A TEXT)")} << true;
        QTest::newRow("a column renamed") << QStringList{QStringLiteral("CREATE TABLE T (A TEXT, C INTEGER)")} << true;
        QTest::newRow("a column more") << QStringList{QStringLiteral("CREATE TABLE T (A TEXT, B INTEGER, C TEXT)")}
                                       << true;
        QTest::newRow("a table more") << QStringList{accounts, QStringLiteral("CREATE TABLE V (A TEXT)")} << true;
        QTest::newRow("no table at all") << QStringList{} << true;
        QTest::newRow("other letter case") << QStringList{QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER)")}
                                           << false;
        QTest::newRow("counter of a generated key")
            << QStringList{QStringLiteral("CREATE TABLE T (A TEXT, B INTEGER PRIMARY KEY AUTOINCREMENT)"),
                           QStringLiteral("INSERT INTO T (A) VALUES ('x')")}
            << false;
    }

    void fileWithOtherTablesIsRefusedUntouched()
    {
        QFETCH(QStringList, made);
        QFETCH(bool, refused);
        const QString name = QStringLiteral("contas.mdb");
        const DataFileSchema accounts{name, {{QStringLiteral("CREATE TABLE T (A TEXT, B INTEGER)")}}};
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({users()}));
        {
            Database db(name, Database::Open::CreateIfMissing);
            for (const QString &statement : made)
                QVERIFY2(db.exec(statement), qPrintable(db.status().detail));
            QVERIFY(db.exec(QStringLiteral("PRAGMA user_version = 1")));
        }
        const auto before = contents(folder.path());

        // After a run cut short and after a clean end alike; the second clean end's start compares
        // with the tables the first one kept.
        for (const platform::StartCheck check :
             {platform::StartCheck::EveryPage, platform::StartCheck::Header, platform::StartCheck::Header}) {
            const auto report = platform::prepareDataFiles({users(), accounts}, check);
            QVERIFY(check == platform::StartCheck::EveryPage || QFileInfo::exists(keptTables()));

            QVERIFY(services.messages().isEmpty());
            QCOMPARE(contents(folder.path()), before);
            if (!refused) {
                QVERIFY2(report.ok(), qPrintable(report.refusal));
                continue;
            }
            QCOMPARE(report.problem, Problem::WrongTables);
            QVERIFY2(report.refusal.startsWith(QStringLiteral("O arquivo de dados contas.mdb não tem as tabelas e "
                                                              "os campos que o programa usa")),
                     qPrintable(report.refusal));
            QVERIFY(report.refusal.contains(QStringLiteral("Nada foi alterado nele")));
            // What to do: put back the copy of a backup.
            QVERIFY(report.refusal.contains(QStringLiteral("recoloque o arquivo contas.mdb a partir de outra cópia "
                                                           "do backup")));
            QVERIFY(report.refusal.endsWith(QStringLiteral("O programa será fechado.")));
        }
    }

    // The files are looked at one after another: what one file's steps make is no part of what the
    // next file must hold, whichever of the two the next one is.
    void eachFileIsComparedWithItsOwnStepsAlone()
    {
        const DataFileSchema first{QStringLiteral("a.mdb"), {{QStringLiteral("CREATE TABLE P (A TEXT)")}}};
        const DataFileSchema second{QStringLiteral("b.mdb"), {{QStringLiteral("CREATE TABLE Q (A TEXT)")}}};
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({first, second}));
        QVERIFY(platform::prepareDataFiles({first, second}, platform::StartCheck::Header).ok());
        {
            Database db(QStringLiteral("b.mdb"));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE P (A TEXT)")));
        }
        for (const platform::StartCheck check : {platform::StartCheck::EveryPage, platform::StartCheck::Header})
            QCOMPARE(platform::prepareDataFiles({first, second}, check).problem, Problem::WrongTables);
    }

    // A file of an earlier version is compared with what its own version had, not the latest.
    void earlierVersionIsComparedWithItsOwnTables()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({plain(QStringLiteral("x.mdb"))}));
        DataFileSchema v2 = plain(QStringLiteral("x.mdb"));
        v2.steps.append({QStringLiteral("ALTER TABLE T ADD COLUMN B TEXT")});
        DataFileSchema v3 = v2;
        v3.steps.append({QStringLiteral("CREATE TABLE U (A TEXT)")});
        QVERIFY(platform::prepareDataFiles({v2}).ok());
        QVERIFY(platform::prepareDataFiles({v3}).ok());
        QVERIFY(platform::prepareDataFiles({v3}).ok());
        QVERIFY(platform::prepareDataFiles({v3}, platform::StartCheck::Header).ok());
        // Down to the first version's table, it is not the third version's file.
        {
            Database db(QStringLiteral("x.mdb"));
            QVERIFY(db.exec(QStringLiteral("DROP TABLE U")));
        }
        for (const platform::StartCheck check : {platform::StartCheck::EveryPage, platform::StartCheck::Header})
            QCOMPARE(platform::prepareDataFiles({v3}, check).problem, Problem::WrongTables);
    }

    // What the steps make is kept from one start to the next, never trusted beyond what made it: a
    // program whose steps changed finds nothing kept for them, and a kept file changed on the disk
    // is not read. A file that is not the one its name stands for is refused either way.
    void keptTablesLetNoWrongFileThrough_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("kept by another build of the program") << "another build";
        QTest::newRow("kept texts edited to the wrong file's") << "edited";
    }

    void keptTablesLetNoWrongFileThrough()
    {
        QFETCH(QString, change);
        const QString name = QStringLiteral("contas.mdb");
        const auto made = [&](const QString &table) {
            return DataFileSchema{name, {{QStringLiteral("CREATE TABLE T (A TEXT, %1 TEXT)").arg(table)}}};
        };
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({users(), made(QStringLiteral("B"))}));
        QVERIFY(platform::prepareDataFiles({users(), made(QStringLiteral("B"))}, platform::StartCheck::Header).ok());
        QVERIFY(QFileInfo::exists(keptTables()));

        DataFileSchema program = made(QStringLiteral("B"));
        if (change == u"another build") {
            // Same version, another column: the file of the build before is not this build's.
            program = made(QStringLiteral("C"));
        } else {
            // The file is swapped for one with another column, and the kept text made to say so.
            QVERIFY(QFile::remove(folder.filePath(name)));
            QVERIFY(folder.prepare({made(QStringLiteral("C"))}));
            QByteArray kept = bytesOf(keptTables());
            const auto utf16 = [](const QString &text) {
                QByteArray bytes;
                for (const QChar c : text)
                    bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
                return bytes;
            };
            QVERIFY(kept.contains(utf16(QStringLiteral("B TEXT"))));
            kept.replace(utf16(QStringLiteral("B TEXT")), utf16(QStringLiteral("C TEXT")));
            writeBytes(keptTables(), kept);
        }
        const auto before = contents(folder.path());
        const auto report = platform::prepareDataFiles({users(), program}, platform::StartCheck::Header);
        QCOMPARE(report.problem, Problem::WrongTables);
        QCOMPARE(contents(folder.path()), before);
    }

    // A kept file that is not whole is not read: the steps are replayed as without it, the start
    // takes a sound file and refuses a wrong one as ever, and what it replayed is kept whole again.
    // A start that found everything kept writes nothing.
    void damagedKeptTablesAreReplayed_data()
    {
        QTest::addColumn<Damage>("kind");
        QTest::newRow("cut short") << Damage::HalfFile;
        QTest::newRow("empty") << Damage::ZeroBytes;
        QTest::newRow("another kind of file") << Damage::TextRenamed;
        QTest::newRow("a byte changed") << Damage::BrokenPage;
    }

    void damagedKeptTablesAreReplayed()
    {
        QFETCH(Damage, kind);
        const DataFileSchema right{QStringLiteral("b.mdb"), {{QStringLiteral("CREATE TABLE Q (A TEXT)")}}};
        const DataFileSchema wrong{QStringLiteral("c.mdb"), {{QStringLiteral("CREATE TABLE R (A TEXT)")}}};
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({right, wrong}));
        QVERIFY(platform::prepareDataFiles({right, wrong}, platform::StartCheck::Header).ok());
        const QByteArray whole = bytesOf(keptTables());
        QVERIFY(!whole.isEmpty());
        // Nothing new replayed, nothing written.
        const QDateTime long_ago = QDateTime::currentDateTime().addYears(-1);
        {
            QFile kept(keptTables());
            QVERIFY(kept.open(QIODevice::ReadWrite));
            QVERIFY(kept.setFileTime(long_ago, QFileDevice::FileModificationTime));
        }
        QVERIFY(platform::prepareDataFiles({right, wrong}, platform::StartCheck::Header).ok());
        QCOMPARE(QFileInfo(keptTables()).lastModified(), long_ago);

        QByteArray damaged = whole;
        switch (kind) {
        case Damage::HalfFile:
            damaged.truncate(whole.size() / 2);
            break;
        case Damage::ZeroBytes:
            damaged.clear();
            break;
        case Damage::TextRenamed:
            damaged = "SQLite format 3";
            break;
        case Damage::BrokenPage:
            damaged[whole.size() / 2] = char(whole.at(whole.size() / 2) ^ 0x01);
            break;
        }
        writeBytes(keptTables(), damaged);
        QVERIFY(platform::prepareDataFiles({right, wrong}, platform::StartCheck::Header).ok());
        QCOMPARE(bytesOf(keptTables()), whole);

        writeBytes(keptTables(), damaged);
        {
            Database db(QStringLiteral("c.mdb"));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE P (A TEXT)")));
        }
        QCOMPARE(platform::prepareDataFiles({right, wrong}, platform::StartCheck::Header).problem,
                 Problem::WrongTables);
    }

    // What would otherwise first show at a save, or as a file "not found", stops the start with what
    // happened and where: a folder under a data file's name, a program folder that takes no new
    // file (its saves' journals), a full disk. The storage faults are made the way the system
    // reports them, since root, who runs these tests, writes in any folder.
    void startSaysWhatStopsEverySave_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("told");
        QTest::newRow("folder named like a file") << "folder" << Problem::NotAFile
                                                  << "Na pasta do programa (%1) há uma pasta chamada alunos.mdb, no "
                                                     "lugar do arquivo de dados de mesmo nome";
        QTest::newRow("folder named like a file, new folder") << "folder, new" << Problem::NotAFile
                                                              << "há uma pasta chamada alunos.mdb";
        QTest::newRow("read-only program folder") << "read-only" << Problem::ReadOnly
                                                  << "A pasta do programa (%1) está sem permissão de gravação para "
                                                     "este usuário do computador: nada poderia ser gravado";
        QTest::newRow("full disk") << "full" << Problem::DiskFull
                                   << "O disco da pasta do programa (%1) está cheio: nada poderia ser gravado";
    }

    void startSaysWhatStopsEverySave()
    {
        QFETCH(QString, situation);
        QFETCH(Problem, problem);
        QFETCH(QString, told);
        TestFolder folder;
        ScriptedServices services;
        if (situation != u"folder, new")
            QVERIFY(folder.prepare(populated()));
        if (situation.startsWith(u"folder")) {
            QFile::remove(folder.filePath(QStringLiteral("alunos.mdb")));
            QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("alunos.mdb/dentro")));
        }
        const auto before = contents(folder.path());
        const QStringList entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        platform::setStorageFault(situation == u"read-only" ? platform::StorageFault::FolderReadOnly
                                  : situation == u"full"    ? platform::StorageFault::DiskFull
                                                            : platform::StorageFault::None);
        const auto report = platform::prepareDataFiles(populated());
        platform::setStorageFault(platform::StorageFault::None);

        QCOMPARE(report.problem, problem);
        QVERIFY2(report.refusal.contains(told.arg(QDir::toNativeSeparators(folder.path()))), qPrintable(report.refusal));
        QVERIFY(report.refusal.endsWith(QStringLiteral("O programa será fechado.")));
        QVERIFY(services.messages().isEmpty());
        QCOMPARE(contents(folder.path()), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
        // With the fault gone, the start goes on as before.
        if (!situation.startsWith(u"folder"))
            QVERIFY(platform::prepareDataFiles(populated()).ok());
    }

    // A new file takes its name only once complete: making it may fail (or the start be cut
    // short) without leaving an empty file that the next start would have to take as damaged.
    void newFileThatCouldNotBeMadeLeavesNothing()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({users()}));
        DataFileSchema broken = plain(QStringLiteral("alunos.mdb"));
        broken.steps.first().append(QStringLiteral("NOT SQL"));
        const auto report = platform::prepareDataFiles({users(), broken});
        QCOMPARE(report.problem, Problem::Failed);
        QVERIFY(report.refusal.contains(QStringLiteral("alunos.mdb")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("a5us.Mdb")});

        const auto next = platform::prepareDataFiles(populated());
        QVERIFY(next.ok());
        QCOMPARE(next.created, QStringList{QStringLiteral("alunos.mdb")});
    }

    // A first start that ended before it was done leaves the folder new again.
    void discardedNewFolderIsNewAgain()
    {
        TestFolder folder;
        folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br"));
        const auto first = platform::prepareDataFiles(populated());
        QVERIFY(first.newFolder);
        platform::discardNewFolder(first);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("site.txt")});
        QVERIFY(platform::prepareDataFiles(populated()).newFolder);

        // Outside a new folder nothing is ever removed.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("alunos.mdb"))));
        const auto later = platform::prepareDataFiles(populated());
        QCOMPARE(later.created, QStringList{QStringLiteral("alunos.mdb")});
        platform::discardNewFolder(later);
        QVERIFY(platform::programFileExists(QStringLiteral("alunos.mdb")));
    }
};

VESDRA_TEST_MAIN(DataFilesTest)
#include "tst_data_files.moc"
