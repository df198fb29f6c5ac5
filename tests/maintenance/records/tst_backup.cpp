#include "maintenance/records/backup.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/relative_vfs.h"
#include "platform/run_lock.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <csignal>

using namespace maintenance;

namespace {

const QDate dia(2024, 3, 5);

int passosAteParar = 0;

void paraNoPassoEscolhido()
{
    if (--passosAteParar == 0)
        std::raise(SIGKILL);
}

// The backup of the day made on the other computer, which is killed just before its n-th step
// (each file copied, each rename and removal in the program folder, each sync of the lock's file).
// Arguments: n, and "duas" to do without the one-step swap of two folders.
const bool backupParado = OtherComputer::define("backup parado", [](const QStringList &args) {
    platform::setPathExchangeUnavailable(args.value(1) == QLatin1String("duas"));
    passosAteParar = args.value(0).toInt();
    platform::setStorageStepHook(paraNoPassoEscolhido);
    const Backup backup = fazBackup(dia, [] { platform::beforeStorageStep(); });
    return backup.feito ? 0 : 1;
});

// The backup of the day after, killed once its first file is copied.
const bool backupParadoNoArquivo = OtherComputer::define("backup parado no arquivo", [](const QStringList &) {
    return fazBackup(dia.addDays(1), [] { std::raise(SIGKILL); }).feito ? 0 : 1;
});

// A data file of the program folder with `rows` rows in table t.
void dataFile(const QString &name, int rows)
{
    platform::Database db(name, platform::Database::Open::CreateIfMissing);
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (a TEXT)")));
    platform::Transaction tx(db);
    for (int i = 0; i < rows; ++i)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QStringLiteral("linha %1").arg(i)}));
    QVERIFY(tx.commit());
}

// The rows of table t in a copy, read as a plain file outside the program's data files.
int rowsIn(const QString &path)
{
    sqlite3 *handle = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM t", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return count;
}

void textFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList everythingIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The hidden entries of a folder but the backup's own lock.
QStringList hiddenLeftIn(const QString &folder)
{
    QStringList found;
    for (const QString &name : everythingIn(folder))
        if (name.startsWith(u'.') && !name.startsWith(QLatin1String(".backup.lock")))
            found << name;
    return found;
}

// What a backup folder shows: each file with its report text or its rows; "(nenhuma)" when there
// is no such folder.
QString backupShown(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("(nenhuma)");
    QStringList shown;
    for (const QString &name : everythingIn(folder))
        shown << (name.endsWith(QLatin1String(".mdb"))
                      ? QStringLiteral("%1: %2 linhas").arg(name).arg(rowsIn(QDir(folder).filePath(name)))
                      : QStringLiteral("%1: %2").arg(name, QString::fromUtf8(contentOf(QDir(folder).filePath(name)))));
    return shown.join(QStringLiteral("; "));
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;

    QString inFolder(const QString &name) const { return m_folder->filePath(name); }
    QString dayFolder() const { return inFolder(nomeDaPastaDeBackup(dia)); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
    }

    void cleanup()
    {
        platform::closeDataFiles();
        m_services.reset();
        m_folder.reset();
    }

    void folderName()
    {
        QCOMPARE(nomeDaPastaDeBackup(QDate(2024, 3, 5)), QStringLiteral("Backup 05.03.2024"));
        QCOMPARE(nomeDaPastaDeBackup(QDate(2025, 12, 31)), QStringLiteral("Backup 31.12.2025"));
    }

    // Every file directly in the folder but the two exact names, hidden files and the engine's side
    // files; folders neither copied nor counted; every listed file counted.
    void contentsAndExclusions()
    {
        dataFile(QStringLiteral("alunos.mdb"), 25);
        dataFile(QStringLiteral("dt.Mdb"), 3);
        for (const char *name : {"DT.MDB", "DT.ldb", "DT.LDB", "dt.ldb", "R1.rpt", "site.txt", "velho.Mdb-journal",
                                 "velho.Mdb-wal", "velho.Mdb-shm", ".oculto"})
            textFile(inFolder(QString::fromLatin1(name)), QByteArray("conteúdo de ") + name);
        textFile(inFolder(QStringLiteral("fotos/0001.jpg")), "foto");
        textFile(inFolder(QStringLiteral("E-mail/msg.eml")), "mensagem");
        textFile(inFolder(QStringLiteral("Backup 04.03.2024/alunos.mdb")), "o backup de ontem");
        platform::closeDataFiles();

        int counted = 0;
        const Backup backup = fazBackup(dia, [&] { ++counted; });
        QVERIFY2(backup.feito, qPrintable(backup.falha));
        QCOMPARE(backup.pasta, dayFolder());
        // alunos.mdb, dt.Mdb, the ten plain files but the hidden one.
        QCOMPARE(backup.listados, 11);
        QCOMPARE(counted, 11);
        QCOMPARE(everythingIn(dayFolder()), (QStringList{"DT.LDB", "R1.rpt", "alunos.mdb", "dt.Mdb", "dt.ldb",
                                                         "site.txt"}));
        QCOMPARE(rowsIn(QDir(dayFolder()).filePath("alunos.mdb")), 25);
        QCOMPARE(rowsIn(QDir(dayFolder()).filePath("dt.Mdb")), 3);
        QCOMPARE(contentOf(QDir(dayFolder()).filePath("R1.rpt")), QByteArray("conteúdo de R1.rpt"));
        // Earlier days and the other folders untouched; nothing else left in the program folder.
        QCOMPARE(contentOf(inFolder("Backup 04.03.2024/alunos.mdb")), QByteArray("o backup de ontem"));
        QCOMPARE(everythingIn(inFolder("fotos")), QStringList{"0001.jpg"});
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"Backup 04.03.2024", "Backup 05.03.2024", "E-mail", "fotos"}));
    }

    // The day's folder is made anew: what the first backup held and the folder no longer has is
    // gone, what changed is copied again.
    void aSecondBackupOfTheSameDay()
    {
        dataFile(QStringLiteral("alunos.mdb"), 5);
        textFile(inFolder("R1.rpt"), "primeiro");
        textFile(inFolder("apagado.txt"), "só no primeiro");
        platform::closeDataFiles();
        QVERIFY(fazBackup(dia).feito);

        dataFile(QStringLiteral("alunos.mdb"), 5);
        textFile(inFolder("R1.rpt"), "segundo");
        QVERIFY(QFile::remove(inFolder("apagado.txt")));
        const Backup second = fazBackup(dia);
        QVERIFY2(second.feito, qPrintable(second.falha));
        QCOMPARE(second.listados, 2);
        QCOMPARE(everythingIn(dayFolder()), (QStringList{"R1.rpt", "alunos.mdb"}));
        QCOMPARE(contentOf(QDir(dayFolder()).filePath("R1.rpt")), QByteArray("segundo"));
        QCOMPARE(rowsIn(QDir(dayFolder()).filePath("alunos.mdb")), 10);
    }

    // A folder of the day that is empty is replaced like any; one holding a folder of its own is
    // refused before anything is copied, and left as it was.
    void anExistingFolderOfTheDay()
    {
        textFile(inFolder("R1.rpt"), "relatório");
        QVERIFY(QDir().mkpath(dayFolder()));
        QVERIFY(fazBackup(dia).feito);
        QCOMPARE(everythingIn(dayFolder()), QStringList{"R1.rpt"});

        textFile(QDir(dayFolder()).filePath("guardado/nota.txt"), "do usuário");
        const Backup refused = fazBackup(dia);
        QVERIFY(!refused.feito);
        QVERIFY(refused.falha.contains(dayFolder()));
        QVERIFY(refused.falha.contains(QStringLiteral("não foi alterada")));
        QCOMPARE(everythingIn(dayFolder()), (QStringList{"R1.rpt", "guardado"}));
        QCOMPARE(contentOf(QDir(dayFolder()).filePath("guardado/nota.txt")), QByteArray("do usuário"));
    }

    // Another connection in the middle of a save: the copy holds what was committed, not the rows
    // of the save under way, and the save goes on to commit.
    void aBackupWhileAnotherConnectionWrites()
    {
        dataFile(QStringLiteral("alunos.mdb"), 10);
        platform::Database other(QStringLiteral("alunos.mdb"));
        platform::Transaction saving(other);
        QVERIFY(saving.ok());
        for (int i = 0; i < 500; ++i)
            QVERIFY(other.exec(QStringLiteral("INSERT INTO t (a) VALUES ('não gravada ainda')")));

        const Backup backup = fazBackup(dia);
        QVERIFY2(backup.feito, qPrintable(backup.falha));
        QCOMPARE(rowsIn(QDir(dayFolder()).filePath("alunos.mdb")), 10);
        QVERIFY(!QFileInfo::exists(QDir(dayFolder()).filePath("alunos.mdb-journal")));
        QVERIFY(saving.commit());
        QCOMPARE(other.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 510);
    }

    // A file another computer holds locked for writing past the wait: the backup is not made, the
    // user is told which file, and the day's earlier backup stays whole.
    void aFileLockedPastTheWait()
    {
        dataFile(QStringLiteral("alunos.mdb"), 10);
        textFile(inFolder("R1.rpt"), "relatório");
        platform::closeDataFiles();
        QVERIFY(fazBackup(dia).feito);

        sqlite3 *holder = nullptr;
        const QByteArray uri = platform::relativeVfsUri(inFolder("alunos.mdb")).toUtf8();
        QCOMPARE(sqlite3_open_v2(uri.constData(), &holder, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                      "INSERT INTO t (a) VALUES ('x'); COMMIT",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        textFile(inFolder("R1.rpt"), "mudado");
        const Backup backup = fazBackup(dia);
        sqlite3_close(holder);

        QVERIFY(!backup.feito);
        QVERIFY2(backup.falha.contains(QStringLiteral("alunos.mdb está em uso")), qPrintable(backup.falha));
        QCOMPARE(contentOf(QDir(dayFolder()).filePath("R1.rpt")), QByteArray("relatório"));
        QCOMPARE(rowsIn(QDir(dayFolder()).filePath("alunos.mdb")), 10);
        // No half-made copy is left behind.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{nomeDaPastaDeBackup(dia)});
    }

    // A backup killed at each of its steps in turn, with the folders swapped in one step and with
    // two renames: the day's folder shows the earlier backup or the new one (with one step, at the
    // very moment of the kill; with two, once what the kill left is put right), and the next backup
    // leaves no hidden copy of the cut one behind.
    void aBackupKilledAtEachStep_data()
    {
        QTest::addColumn<QString>("troca");
        QTest::newRow("one-step swap") << QStringLiteral("uma");
        QTest::newRow("two renames") << QStringLiteral("duas");
    }

    void aBackupKilledAtEachStep()
    {
        QFETCH(QString, troca);
        const QString anterior = QStringLiteral("R1.rpt: primeiro; alunos.mdb: 5 linhas");
        const QString nova = QStringLiteral("R1.rpt: segundo; alunos.mdb: 10 linhas");
        bool viuAnterior = false;
        bool viuNova = false;
        for (int passo = 1;; ++passo) {
            QVERIFY2(passo < 300, "the backup never ended");
            cleanup();
            init();
            dataFile(QStringLiteral("alunos.mdb"), 5);
            textFile(inFolder("R1.rpt"), "primeiro");
            platform::closeDataFiles();
            QVERIFY(fazBackup(dia).feito);
            QCOMPARE(backupShown(dayFolder()), anterior);
            dataFile(QStringLiteral("alunos.mdb"), 5);
            textFile(inFolder("R1.rpt"), "segundo");
            platform::closeDataFiles();

            const std::optional<int> fim =
                OtherComputer::run(m_folder->path(), QStringLiteral("backup parado"), {QString::number(passo), troca});
            const QString aqui = QStringLiteral("killed at step %1").arg(passo);
            if (fim) {
                // Fewer steps than that: the backup ran to its end.
                QCOMPARE(*fim, 0);
                QVERIFY2(passo > 3, qPrintable(aqui + QStringLiteral(": never killed")));
                QCOMPARE(backupShown(dayFolder()), nova);
                QCOMPARE(hiddenLeftIn(m_folder->path()), QStringList());
                qInfo("%s: killed at each of %d steps", qPrintable(troca), passo - 1);
                break;
            }
            const QString agora = backupShown(dayFolder());
            if (troca == QLatin1String("uma"))
                QVERIFY2(agora == anterior || agora == nova, qPrintable(aqui + QStringLiteral(": ") + agora));
            QVERIFY2(arrumaSobrasDeBackup(), qPrintable(aqui));
            const QString arrumada = backupShown(dayFolder());
            QVERIFY2(arrumada == anterior || arrumada == nova, qPrintable(aqui + QStringLiteral(": ") + arrumada));
            QVERIFY2(hiddenLeftIn(m_folder->path()).isEmpty(),
                     qPrintable(aqui + QStringLiteral(": ") + hiddenLeftIn(m_folder->path()).join(u' ')));
            viuAnterior = viuAnterior || arrumada == anterior;
            viuNova = viuNova || arrumada == nova;

            // The next backup is made as if nothing had happened.
            const Backup seguinte = fazBackup(dia);
            QVERIFY2(seguinte.feito, qPrintable(aqui + QStringLiteral(": ") + seguinte.falha));
            QCOMPARE(backupShown(dayFolder()), nova);
            QCOMPARE(hiddenLeftIn(m_folder->path()), QStringList());
        }
        QVERIFY(viuAnterior);
        QVERIFY(viuNova);
    }

    // What a backup cut short left is removed by the next one, also on another day; a hidden folder
    // that no backup made is left alone.
    void leftoversOfACutBackupOnAnotherDay()
    {
        textFile(inFolder("R1.rpt"), "relatório");
        QVERIFY(!OtherComputer::run(m_folder->path(), QStringLiteral("backup parado no arquivo")));
        textFile(inFolder(".minha pasta/nota.txt"), "do usuário");
        QCOMPARE(hiddenLeftIn(m_folder->path()).size(), 2);
        const Backup hoje = fazBackup(dia);
        QVERIFY2(hoje.feito, qPrintable(hoje.falha));
        QCOMPARE(hiddenLeftIn(m_folder->path()), QStringList{".minha pasta"});
        QVERIFY(!QFileInfo::exists(inFolder(nomeDaPastaDeBackup(dia.addDays(1)))));
    }

    // A backup under way elsewhere holds the lock: the second is refused, says why, and touches
    // nothing of the first one's.
    void aBackupUnderWayElsewhere()
    {
        textFile(inFolder("R1.rpt"), "relatório");
        QVERIFY(fazBackup(dia).feito);
        platform::RunLock outro(QStringLiteral(".backup.lock"));
        QVERIFY(outro.held());
        const Backup backup = fazBackup(dia);
        QVERIFY(!backup.feito);
        QCOMPARE(backup.falha, QStringLiteral("Outro backup está sendo feito neste ou em outro computador; espere que "
                                              "ele termine e repita o backup. O backup não foi feito e a pasta de "
                                              "backup de hoje não foi alterada."));
        QCOMPARE(backupShown(dayFolder()), QStringLiteral("R1.rpt: relatório"));
    }
};

VESDRA_TEST_MAIN(BackupTest)
#include "tst_backup.moc"
