#include "platform/data_files.h"
#include "platform/program_folder.h"
#include "test_folder.h"

#include <QFile>
#include <QTest>

using platform::Database;
using platform::DataFileSchema;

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
};

QTEST_GUILESS_MAIN(DataFilesTest)
#include "tst_data_files.moc"
