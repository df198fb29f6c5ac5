/*
 * Tests platform::Database against throwaway data files that TestFolder builds from the schemas
 * given to prepare(). Each test makes its own TestFolder, opens Database objects by file name, and
 * checks both results and status().error after each step. Several Database objects may open the
 * same file at once, so the tests can cover locking between connections, transactions that span
 * attached files, key numbering by nextKey, and the commit hook. The count helper opens a
 * connection of its own, so each count is taken from outside the connection under test.
 */
#include "platform/database.h"
#include "platform/program_folder.h"
#include "test_folder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using platform::Database;
using platform::DataError;

class DatabaseTest : public QObject {
    Q_OBJECT

    static platform::DataFileSchema students()
    {
        // The stored name is in mixed case so lookups can be checked to ignore case. The unique
        // index on C1 is what turns a repeated key into a Duplicate error.
        return {QStringLiteral("ALUNOS.Mdb"),
                {{QStringLiteral("CREATE TABLE ALUNOS (C1 %1, C2 %1)").arg(QLatin1String(platform::textType)),
                  QStringLiteral("CREATE UNIQUE INDEX ALUNOS_C1 ON ALUNOS (C1)")}}};
    }
    static platform::DataFileSchema accounts()
    {
        // A second file for the attach tests. Its unique index on CODIGO supplies the duplicate
        // that breaks the multi-file write half-way.
        return {QStringLiteral("Contas.Mdb"),
                {{QStringLiteral("CREATE TABLE Cada (CODIGO %1, D5 INTEGER)").arg(QLatin1String(platform::textType)),
                  QStringLiteral("CREATE UNIQUE INDEX Cada_CODIGO ON Cada (CODIGO)")}}};
    }

    // A fresh Database is made on each call and destroyed on return. The count therefore comes
    // from a separate connection, and that connection keeps no hold on the file afterwards.
    static int count(const QString &file, const QString &table)
    {
        Database db(file);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

private slots:
    void filesAreFoundWithoutRegardToCase()
    {
        TestFolder folder;
        folder.prepare({students()});
        // The name is asked for in lower case, while path() reports the name as it is stored on
        // disk.
        Database db(QStringLiteral("alunos.mdb"));
        QVERIFY(db.ok());
        QCOMPARE(QFileInfo(db.path()).fileName(), QStringLiteral("ALUNOS.Mdb"));
    }

    void missingFileIsReportedNotCreated()
    {
        TestFolder folder;
        // Nothing is prepared, so the folder is empty. The last check shows that opening the file
        // did not create it.
        Database db(QStringLiteral("alunos.mdb"));
        QCOMPARE(db.status().error, DataError::Missing);
        QVERIFY(db.select(QStringLiteral("SELECT 1")).isEmpty());
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("alunos.mdb"))));
    }

    void nextKey_data()
    {
        // Each stored key is inserted before any proposal is made, so stored and proposed keys
        // share one table.
        QTest::addColumn<QStringList>("stored");
        // Because each proposal is inserted before the next call, a second expected key shows how
        // nextKey moves past the one it just gave.
        QTest::addColumn<QStringList>("expected"); // keys proposed one after the other, each then stored
        QTest::newRow("empty table") << QStringList{} << QStringList{"0001", "0002"};
        QTest::newRow("nine to ten") << QStringList{"0009"} << QStringList{"0010"};
        QTest::newRow("after gap") << QStringList{"0009", "0010"} << QStringList{"0011"};
        // Four digits is a minimum width, not a cap: after 9999 the keys grow to 10000 and then
        // 10001.
        QTest::newRow("past four digits") << QStringList{"9999"} << QStringList{"10000", "10001"};
        // As text, "9999" sorts above "10000", yet 10001 is proposed. Keys are therefore compared
        // by numeric value.
        QTest::newRow("numeric, not text, maximum") << QStringList{"10000", "9999"} << QStringList{"10001"};
        QTest::newRow("text without digits reads 0") << QStringList{"abc"} << QStringList{"0001"};
        // Longer than any key may be: passed over, neither overflowing nor steering the numbering.
        QTest::newRow("after a twenty-digit number") << QStringList{"0007", "12345678901234567890"}
                                                     << QStringList{"0008", "0009"};
        // A key at the 64-bit maximum is passed over like the twenty-digit one, so numbering
        // carries on from 0007.
        QTest::newRow("after the largest 64-bit number") << QStringList{"0007", "9223372036854775807"}
                                                         << QStringList{"0008"};
        // A negative key like this one also leaves numbering at 0008.
        QTest::newRow("a wrapped key left by an overflow") << QStringList{"0007", "-9223372036854775808"}
                                                           << QStringList{"0008"};
        // The highest that fits is all nines: the lowest free numbers are given.
        QTest::newRow("eighteen nines") << QStringList{"0001", "0002", "0004", "999999999999999999"}
                                        << QStringList{"0003", "0005", "0006"};
    }

    void nextKeyWhenEveryNumberIsTaken()
    {
        TestFolder folder;
        folder.prepare({students()});
        Database db(QStringLiteral("alunos.mdb"));
        for (int n = 1; n <= 9; ++n)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, 'x')"), {QString::number(n)}));
        // With 1 through 9 all stored and these arguments, no key is free. The result is an empty
        // string, and the status is Refused rather than an engine failure.
        QCOMPARE(db.nextKey(QStringLiteral("ALUNOS"), QStringLiteral("C1"), 1, 1), QString());
        QCOMPARE(db.status().error, DataError::Refused);
        QVERIFY(db.exec(QStringLiteral("DELETE FROM ALUNOS WHERE C1 = '5'")));
        // Deleting 5 opens a gap, and that gap is what comes back. The ok() check that follows
        // shows the earlier Refused was cleared by the successful call.
        QCOMPARE(db.nextKey(QStringLiteral("ALUNOS"), QStringLiteral("C1"), 1, 1), QStringLiteral("5"));
        QVERIFY(db.ok());
    }

    void nextKey()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        TestFolder folder;
        folder.prepare({students()});
        Database db(QStringLiteral("alunos.mdb"));
        for (const QString &key : stored)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, 'x')"), {key}));
        for (const QString &want : expected) {
            // With width 4 the proposals come zero-padded, as the expected lists show, e.g. "0001"
            // for an empty table.
            const QString key = db.nextKey(QStringLiteral("ALUNOS"), QStringLiteral("C1"), 4);
            QCOMPARE(key, want);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, 'x')"), {key}));
        }
    }

    void duplicateKeyIsItsOwnOutcome()
    {
        TestFolder folder;
        folder.prepare({students()});
        Database db(QStringLiteral("alunos.mdb"));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
        // The second row breaks the unique index on C1. This is reported as Duplicate, a distinct
        // value, and failureMessage still gives text to show.
        QVERIFY(!db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Bia')")));
        QCOMPARE(db.status().error, DataError::Duplicate);
        QVERIFY(!platform::failureMessage(db.status()).isEmpty());
    }

    // A read that failed wrote nothing and was to write nothing: its words never speak of a save
    // ("Nada foi gravado"), whatever the engine reported.
    void aReadsFailureIsToldInAReadsWords_data()
    {
        // The DataError value is carried as an int so it can travel through the test data table.
        QTest::addColumn<int>("erro");
        for (const DataError e : {DataError::Missing, DataError::Locked, DataError::Duplicate, DataError::Refused,
                                  DataError::Damaged, DataError::ReadOnly, DataError::FolderReadOnly,
                                  DataError::DiskFull, DataError::Failed, DataError::DiskErrorAfterWrite})
            QTest::addRow("%d", int(e)) << int(e);
    }
    void aReadsFailureIsToldInAReadsWords()
    {
        QFETCH(int, erro);
        // "engine" stands for the engine's own detail. The check below shows that this detail
        // never reaches the message shown to the user.
        const QString texto = platform::readFailureMessage({DataError(erro), QStringLiteral("engine")});
        QVERIFY(!texto.isEmpty());
        QVERIFY2(!texto.contains(QStringLiteral("gravad")), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("engine")), qPrintable(texto));
    }

    void nullReadsAsEmptyTextAndValuesAreBound()
    {
        TestFolder folder;
        folder.prepare({students()});
        Database db(QStringLiteral("alunos.mdb"));
        // The quotes and the SQL inside the value are bound as a parameter. The value is stored
        // verbatim, and the table survives, as the two-row count proves.
        const QString name = QStringLiteral("D'Ávila'); DROP TABLE ALUNOS; --");
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, ?)"), {QStringLiteral("0001"), name}));
        // C2 is left out, so it is NULL. The test shows isNull() is true for it while text()
        // returns an empty QString.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1) VALUES ('0002')")));
        const auto rows = db.select(QStringLiteral("SELECT * FROM ALUNOS ORDER BY C1"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].text(QStringLiteral("C2")), name);
        QVERIFY(rows[1].isNull(QStringLiteral("C2")));
        QCOMPARE(rows[1].text(QStringLiteral("C2")), QString());
    }

    void datesAreStoredIso()
    {
        TestFolder folder;
        folder.prepare({{QStringLiteral("d.mdb"), {{QStringLiteral("CREATE TABLE T (D TEXT)")}}}});
        Database db(QStringLiteral("d.mdb"));
        // 2024-02-29 is a leap day. It is the upper bound of the query below, so the check also
        // shows BETWEEN is inclusive.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO T VALUES (?)"), {QDate(2024, 2, 29)}));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO T VALUES (?)"), {QDate(2023, 12, 31)}));
        // QDate values are bound as ISO text, as row 0's text shows ("2023-12-31"). The text
        // comparison therefore orders dates the same way the calendar does.
        const auto rows = db.select(QStringLiteral("SELECT D FROM T WHERE D BETWEEN ? AND ? ORDER BY D"),
                                    {QDate(2023, 12, 1), QDate(2024, 2, 29)});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].text(QStringLiteral("D")), QStringLiteral("2023-12-31"));
        QCOMPARE(rows[1].date(QStringLiteral("D")), QDate(2024, 2, 29));
    }

    // Another computer holding the file: the second writer is told within its wait, and neither
    // side's data is lost once the first one commits.
    void lockedFileIsReportedWithoutHangingOrLoss()
    {
        TestFolder folder;
        folder.prepare({students()});
        Database holder(QStringLiteral("alunos.mdb"));
        // The open Transaction, together with the insert below, keeps the write hold on the file
        // until commit.
        platform::Transaction held(holder);
        QVERIFY(held.ok());
        QVERIFY(holder.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));

        Database other(QStringLiteral("alunos.mdb"));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!other.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0002', 'Bia')")));
        QCOMPARE(other.status().error, DataError::Locked);
        // The bound is 5 × busyWait() plus one second. The call is allowed to wait for the lock,
        // but it must not wait without limit.
        QVERIFY(timer.elapsed() < 5 * Database::busyWait() + 1000);
        // Even beginning a transaction is refused as Locked while the holder's transaction is
        // open.
        platform::Transaction blocked(other);
        QVERIFY(!blocked.ok());
        QCOMPARE(other.status().error, DataError::Locked);

        QVERIFY(held.commit());
        // Once the holder commits, the same call succeeds, and both rows are counted.
        QVERIFY(other.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0002', 'Bia')")));
        QCOMPARE(count(QStringLiteral("alunos.mdb"), QStringLiteral("ALUNOS")), 2);
    }

    // A reader in the middle of its reading keeps the file: the writer's commit is refused as
    // locked, its changes are rolled back rather than half-kept, and a retry succeeds later.
    void commitBlockedByAReaderIsReportedAndRolledBack()
    {
        TestFolder folder;
        folder.prepare({students()});
        Database reader(QStringLiteral("alunos.mdb"));
        // A plain BEGIN followed by a select leaves the reader inside an open transaction that has
        // read from the file.
        QVERIFY(reader.exec(QStringLiteral("BEGIN")));
        reader.select(QStringLiteral("SELECT * FROM ALUNOS"));

        Database writer(QStringLiteral("alunos.mdb"));
        {
            platform::Transaction tx(writer);
            QVERIFY(tx.ok());
            QVERIFY(writer.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
            // The commit fails with Locked. When tx leaves scope uncommitted, its insert is rolled
            // back, which the count of 0 confirms.
            QVERIFY(!tx.commit());
            QCOMPARE(writer.status().error, DataError::Locked);
        }
        QVERIFY(reader.exec(QStringLiteral("COMMIT")));
        QCOMPARE(count(QStringLiteral("alunos.mdb"), QStringLiteral("ALUNOS")), 0);

        // The same writer connection can retry once the reader has committed.
        platform::Transaction retry(writer);
        QVERIFY(writer.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
        QVERIFY(retry.commit());
        QCOMPARE(count(QStringLiteral("alunos.mdb"), QStringLiteral("ALUNOS")), 1);
    }

    // One user action writing two files: a failure half-way leaves both as they were.
    void multiFileWriteIsAllOrNothing()
    {
        TestFolder folder;
        folder.prepare({students(), accounts()});
        {
            // Cada starts with 000001, so the second insert into it inside the transaction will be
            // a duplicate.
            Database db(QStringLiteral("Contas.Mdb"));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Cada (CODIGO, D5) VALUES ('000001', 100)")));
        }
        {
            Database db(QStringLiteral("alunos.mdb"));
            // The attach name is lower case, while the file on disk is "Contas.Mdb".
            QVERIFY(db.attach(QStringLiteral("contas.mdb")));
            // table() gives the name to use in SQL: attached files are prefixed (here "f1."),
            // while tables of the main file come back bare. Both lookups ignore the case of the
            // file name.
            const QString cada = db.table(QStringLiteral("Contas.Mdb"), QStringLiteral("Cada"));
            QCOMPARE(cada, QStringLiteral("f1.Cada"));
            QCOMPARE(db.table(QStringLiteral("ALUNOS.MDB"), QStringLiteral("ALUNOS")), QStringLiteral("ALUNOS"));
            platform::Transaction tx(db);
            QVERIFY(tx.ok());
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO %1 (CODIGO, D5) VALUES ('000002', 50)").arg(cada)));
            // The duplicate fails in the middle of the transaction. Leaving the scope without
            // commit undoes both earlier inserts, in both files.
            QVERIFY(!db.exec(QStringLiteral("INSERT INTO %1 (CODIGO, D5) VALUES ('000001', 70)").arg(cada)));
            QCOMPARE(db.status().error, DataError::Duplicate);
        } // not committed: rolled back
        QCOMPARE(count(QStringLiteral("alunos.mdb"), QStringLiteral("ALUNOS")), 0);
        QCOMPARE(count(QStringLiteral("Contas.Mdb"), QStringLiteral("Cada")), 1);

        Database db(QStringLiteral("alunos.mdb"));
        QVERIFY(db.attach(QStringLiteral("Contas.Mdb")));
        platform::Transaction tx(db);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
        // The "f1." prefix is written out directly here, relying on the same attach order as
        // above.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO f1.Cada (CODIGO, D5) VALUES ('000002', 50)")));
        QVERIFY(tx.commit());
        QCOMPARE(count(QStringLiteral("alunos.mdb"), QStringLiteral("ALUNOS")), 1);
        // One commit wrote to both files: one row in ALUNOS, and the earlier row plus one new row
        // in Cada.
        QCOMPARE(count(QStringLiteral("Contas.Mdb"), QStringLiteral("Cada")), 2);
    }

    void attachingAMissingFileIsReported()
    {
        TestFolder folder;
        folder.prepare({students()});
        Database db(QStringLiteral("alunos.mdb"));
        // Attaching a file that is absent fails with Missing, and the file is not created.
        QVERIFY(!db.attach(QStringLiteral("Contas.Mdb")));
        QCOMPARE(db.status().error, DataError::Missing);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Contas.Mdb"))));
    }

    // The hook the crash tests stop the program with sees each commit of a write once, before and
    // after it is made, whether a transaction's or a single statement's; reads and writes rolled
    // back are not commits.
    void theCommitHookSeesEachWriteCommittedOnce()
    {
        TestFolder folder;
        folder.prepare({students(), accounts()});
        // Static, so the hook lambda can fill the list without capturing anything.
        static QList<platform::CommitMoment> seen;
        seen.clear();
        platform::setCommitHook([](platform::CommitMoment moment) { seen << moment; });
        const QList<platform::CommitMoment> oneCommit{platform::CommitMoment::Before, platform::CommitMoment::After};
        {
            Database db(QStringLiteral("alunos.mdb"));
            // A single exec outside any transaction counts as one commit, seen as Before followed
            // by After.
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
            QCOMPARE(seen, oneCommit);
            seen.clear();
            // The list was cleared just before this, so the select and the attach add no events;
            // the next check relies on that.
            QCOMPARE(db.select(QStringLiteral("SELECT * FROM ALUNOS")).size(), 1);
            QVERIFY(db.attach(QStringLiteral("Contas.Mdb")));
            {
                platform::Transaction tx(db);
                QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0002', 'Bia')")));
                QVERIFY(db.exec(QStringLiteral("INSERT INTO f1.Cada (CODIGO, D5) VALUES ('000001', 50)")));
                // Inside a transaction, statements fire no hook until commit.
                QVERIFY(seen.isEmpty());
                QVERIFY(tx.commit());
            }
            // One transaction writing to two files is reported as a single commit.
            QCOMPARE(seen, oneCommit);
            seen.clear();
            {
                platform::Transaction tx(db);
                QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0003', 'Caio')")));
            }
            // The uncommitted transaction was rolled back at scope end, and the hook saw nothing.
            QVERIFY(seen.isEmpty());
        }
        // The hook is cleared so later code does not call into a lambda that writes to this test's
        // list.
        platform::setCommitHook(nullptr);
        // Rows 0001 and 0002 were committed; 0003 was rolled back.
        QCOMPARE(count(QStringLiteral("alunos.mdb"), QStringLiteral("ALUNOS")), 2);
    }
};

// The test runs with a QCoreApplication and no GUI. The moc include that follows is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
