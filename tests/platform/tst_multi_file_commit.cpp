#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/relative_vfs.h"
#include "disk_faults.h"
#include "test_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>

using platform::Database;
using platform::DataError;

namespace {

// The test executable runs itself with this argument to make the save that gets interrupted.
constexpr const char *saveSwitch = "--interrupted-save";

const QStringList savedFiles = {QStringLiteral("alunos.mdb"), QStringLiteral("Contas.Mdb"),
                                QStringLiteral("Turmas.Mdb")};

platform::DataFileSchema rowsFile(const QString &name)
{
    return {name, {{QStringLiteral("CREATE TABLE Linhas (C1 %1)").arg(QLatin1String(platform::textType))}}};
}

QString rowsTable(const Database &db, const QString &file)
{
    return db.table(file, QStringLiteral("Linhas"));
}

int stepsLeft = 0;

void killAtTheChosenStep()
{
    if (--stepsLeft == 0)
        std::raise(SIGKILL);
}

// One row added to each file in one transaction, the way an action over several files saves; the
// process is killed just before the chosen sync or deletion of its commit.
int saveInterruptedAt(const QString &folder, int step)
{
    platform::setProgramFolder(folder);
    Database db(savedFiles[0]);
    for (const QString &file : savedFiles.mid(1)) {
        if (!db.attach(file))
            return 2;
    }
    platform::Transaction transaction(db);
    for (const QString &file : savedFiles) {
        if (!db.exec(QStringLiteral("INSERT INTO %1 (C1) VALUES ('depois')").arg(rowsTable(db, file))))
            return 2;
    }
    stepsLeft = step;
    platform::setStorageStepHook(killAtTheChosenStep);
    return transaction.commit() ? 0 : 1;
}

QString outsideQuery(const QString &path, const char *sql)
{
    sqlite3 *handle = nullptr;
    QString answer;
    if (sqlite3_open(QFile::encodeName(path).constData(), &handle) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return answer;
}

} // namespace

class MultiFileCommitTest : public QObject {
    Q_OBJECT

private slots:
    // Computers reach the program folder by different paths: a save over several files killed at
    // any step of its commit, then opened from another path, is found whole or not at all.
    void interruptedSaveIsWholeOrAbsentFromAnotherPath()
    {
        bool sawRolledBack = false;
        bool sawKilledAfterCommitPoint = false;
        for (int step = 1;; ++step) {
            QVERIFY2(step < 200, "the save never finished");
            TestFolder root;
            const QString firstPath = root.filePath(QStringLiteral("servidor/vesdra"));
            const QString secondPath = root.filePath(QStringLiteral("rede/secretária 2/vesdra"));
            QVERIFY(QDir().mkpath(firstPath));
            QVERIFY(QDir().mkpath(QFileInfo(secondPath).path()));

            platform::setProgramFolder(firstPath);
            for (const QString &file : savedFiles) {
                QVERIFY(root.prepare({rowsFile(file)}));
                Database db(file);
                QVERIFY(db.exec(QStringLiteral("INSERT INTO Linhas (C1) VALUES ('antes')")));
            }

            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(saveSwitch), firstPath, QString::number(step)});
            QVERIFY(child.waitForFinished(30000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            if (!killed)
                QCOMPARE(child.exitCode(), 0);

            QVERIFY(QDir().rename(firstPath, secondPath));
            platform::setProgramFolder(secondPath);
            // The main file first: its open looks for leftover super-journals while the other
            // files' journals still wait to be rolled back.
            QList<int> rows;
            for (const QString &file : savedFiles) {
                Database db(file);
                QVERIFY2(db.ok(), qPrintable(db.status().detail));
                rows.append(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Linhas")).toInt());
                QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            }
            const QString where = QStringLiteral("stopped at step %1: rows %2, %3, %4")
                                      .arg(step).arg(rows[0]).arg(rows[1]).arg(rows[2]);
            QVERIFY2(rows == QList<int>({1, 1, 1}) || rows == QList<int>({2, 2, 2}), qPrintable(where));
            // Super-journals only: a journal whose header never reached the disk may stay, ignored.
            const QStringList leftovers = QDir(secondPath).entryList({QStringLiteral("*-mj*")}, QDir::Files);
            QVERIFY2(leftovers.isEmpty(), qPrintable(where + QStringLiteral(", left: ") + leftovers.join(u' ')));

            if (!killed) {
                QCOMPARE(rows, QList<int>({2, 2, 2}));
                break;
            }
            (rows[0] == 1 ? sawRolledBack : sawKilledAfterCommitPoint) = true;
        }
        // The kills fell on both sides of the commit point.
        QVERIFY(sawRolledBack);
        QVERIFY(sawKilledAfterCommitPoint);
    }

    void diskErrorAfterTheCommitPoint_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("several files") << 3;
        // A commit over one file has no folder sync after its point of no return.
        QTest::newRow("one file") << 1;
    }

    // The disk reports an error at the folder's sync that ends a commit, after the commit was made:
    // the save is told apart from one not written, and every file holds it when opened anew.
    void diskErrorAfterTheCommitPoint()
    {
        QFETCH(int, files);
        TestFolder folder;
        for (const QString &file : savedFiles)
            QVERIFY(folder.prepare({rowsFile(file)}));
        {
            const DiskFailsAfterCommit disk;
            Database db(savedFiles[0]);
            for (const QString &file : savedFiles.mid(1, files - 1))
                QVERIFY(db.attach(file));
            platform::Transaction transaction(db);
            for (const QString &file : savedFiles.mid(0, files))
                QVERIFY(db.exec(QStringLiteral("INSERT INTO %1 (C1) VALUES ('x')").arg(rowsTable(db, file))));
            QVERIFY(transaction.commit());
            QCOMPARE(db.status().error, files > 1 ? DataError::DiskErrorAfterWrite : DataError::None);
            QCOMPARE(db.status().written(), true);
        }
        platform::closeDataFiles();
        for (const QString &file : savedFiles.mid(0, files)) {
            Database db(file);
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Linhas")).toInt(), 1);
            QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        }
        const QStringList leftovers = QDir(folder.path()).entryList({QStringLiteral("*-mj*")}, QDir::Files);
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u' ')));
    }

    void fileSwitchedToWalIsBroughtBack_data()
    {
        QTest::addColumn<bool>("attached");
        QTest::newRow("opened") << false;
        QTest::newRow("attached") << true;
    }

    // WAL leaves a file out of a commit over several files and is unsafe on a network share.
    void fileSwitchedToWalIsBroughtBack()
    {
        QFETCH(bool, attached);
        TestFolder folder;
        QVERIFY(folder.prepare({rowsFile(savedFiles[0]), rowsFile(savedFiles[1])}));
        const QString walFile = folder.filePath(savedFiles[1]);
        QCOMPARE(outsideQuery(walFile, "PRAGMA journal_mode = WAL"), QStringLiteral("wal"));

        Database db(attached ? savedFiles[0] : savedFiles[1]);
        QVERIFY(db.ok());
        if (attached)
            QVERIFY(db.attach(savedFiles[1]));
        const QString schema = attached ? QStringLiteral("f1") : QStringLiteral("main");
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA %1.journal_mode").arg(schema)).toString(), QStringLiteral("delete"));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO %1 (C1) VALUES ('x')").arg(rowsTable(db, savedFiles[1]))));
        QVERIFY(!QFile::exists(walFile + QStringLiteral("-wal")));
    }

    // Switching back needs the file to itself; the open reports it busy rather than go on in WAL.
    void walFileHeldByAnotherProgramIsReportedLocked()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({rowsFile(savedFiles[0])}));
        sqlite3 *outside = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(folder.filePath(savedFiles[0])).constData(), &outside), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outside, "PRAGMA journal_mode = WAL; SELECT COUNT(*) FROM Linhas", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);

        Database db(savedFiles[0]);
        QCOMPARE(db.status().error, DataError::Locked);
        sqlite3_close(outside);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], saveSwitch) == 0)
        return saveInterruptedAt(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    MultiFileCommitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_multi_file_commit.moc"
