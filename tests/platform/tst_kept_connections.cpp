#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/text_matching.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>

using platform::Database;
using platform::DataError;

Q_DECLARE_METATYPE(platform::DataError)

namespace {

platform::DataFileSchema students()
{
    return {QStringLiteral("alunos.mdb"),
            {{QStringLiteral("CREATE TABLE ALUNOS (C1 %1, C2 %1)").arg(QLatin1String(platform::textType)),
              QStringLiteral("CREATE UNIQUE INDEX ALUNOS_C1 ON ALUNOS (C1)")}}};
}

platform::DataFileSchema accounts()
{
    return {QStringLiteral("Contas.Mdb"),
            {{QStringLiteral("CREATE TABLE Cada (CODIGO %1)").arg(QLatin1String(platform::textType))}}};
}

sqlite3 *handleOf(const Database &db)
{
    return *static_cast<sqlite3 *const *>(db.connection().driver()->handle().data());
}

// Another computer on the same file: a connection of its own, which gives up at once on a lock, so
// that a lock our connection still held would make its statement fail.
class OtherComputer {
public:
    explicit OtherComputer(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
        platform::registerTextFunctions(m_handle);
    }
    ~OtherComputer() { sqlite3_close(m_handle); }
    OtherComputer(const OtherComputer &) = delete;
    OtherComputer &operator=(const OtherComputer &) = delete;

    // SQLITE_OK, or the engine's code (SQLITE_BUSY while another connection holds the file).
    int run(const char *sql) { return sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr); }
    // Writes a row and takes the file to itself for a moment: refused while any reader remains.
    int writeExclusively(const QString &number)
    {
        const QByteArray sql = "BEGIN EXCLUSIVE; INSERT INTO ALUNOS (C1, C2) VALUES ('" + number.toLatin1()
                               + "', 'Outro'); COMMIT";
        const int rc = run(sql.constData());
        if (rc != SQLITE_OK)
            run("ROLLBACK");
        return rc;
    }

private:
    sqlite3 *m_handle = nullptr;
};

int countOf(const QString &file, const QString &table)
{
    Database db(file);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

QStringList namesIn(const QString &file)
{
    Database db(file);
    return db.texts(QStringLiteral("SELECT C2 FROM ALUNOS ORDER BY C1"));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether this process still holds a descriptor on the file.
bool heldOpen(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : descriptors.entryList(QDir::Files | QDir::System)) {
        const QString linked = QFileInfo(descriptors.filePath(fd)).symLinkTarget();
        if (linked == target || linked == path)
            return true;
    }
    return false;
}

} // namespace

// The connection an operation ends with is kept open for the next one on the same file. These
// tests show that keeping it changes nothing another computer or the start-up could notice.
class KeptConnectionsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { platform::closeDataFiles(); }

    // The next operation on the file gets the same connection: the cases below would prove
    // nothing if it did not.
    void nextOperationReusesTheConnection()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({students()}));
        sqlite3 *first = nullptr;
        {
            Database db(QStringLiteral("alunos.mdb"));
            QVERIFY(db.ok());
            first = handleOf(db);
        }
        Database again(QStringLiteral("ALUNOS.MDB"));
        QCOMPARE(handleOf(again), first);
        // Two operations at once on one file each have a connection of their own.
        Database meanwhile(QStringLiteral("alunos.mdb"));
        QVERIFY(meanwhile.ok());
        QVERIFY(handleOf(meanwhile) != first);
    }

    // A statement run again with fewer values than it takes is refused, as it was the first time,
    // rather than run with the values left from its last run.
    void statementGivenTooFewValuesIsRefused()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({students()}));
        Database db(QStringLiteral("alunos.mdb"));
        const QString insert = QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, ?)");
        QVERIFY(db.exec(insert, {QStringLiteral("0001"), QStringLiteral("Ana")}));
        QVERIFY(!db.exec(insert, {QStringLiteral("0002")}));
        QVERIFY(db.exec(insert, {QStringLiteral("0003"), QStringLiteral("Caio")}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALUNOS WHERE C2 = 'Ana'")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALUNOS")).toInt(), 2);
    }

    // However the last operation ended, the file is left free: another computer can take it
    // to itself at once, and what it wrote is what the next read sees.
    void fileIsLeftFreeAfterEachOperation_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("rows read to the end") << "select";
        QTest::newRow("first row only") << "first";
        QTest::newRow("one value") << "scalar";
        QTest::newRow("write") << "exec";
        QTest::newRow("write refused: duplicate key") << "duplicate";
        QTest::newRow("read failing half-way") << "failing read";
        QTest::newRow("transaction committed") << "commit";
        QTest::newRow("transaction rolled back") << "rollback";
        QTest::newRow("transaction left open") << "begin";
        QTest::newRow("another file attached") << "attach";
        QTest::newRow("next number") << "nextKey";
    }

    void fileIsLeftFreeAfterEachOperation()
    {
        QFETCH(QString, ending);
        TestFolder folder;
        QVERIFY(folder.prepare({students(), accounts()}));
        {
            Database db(QStringLiteral("alunos.mdb"));
            for (int i = 1; i <= 3; ++i)
                QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, ?)"),
                                {QStringLiteral("000%1").arg(i), QStringLiteral("Aluno %1").arg(i)}));
        }
        {
            Database db(QStringLiteral("alunos.mdb"));
            if (ending == u"select") {
                QCOMPARE(db.select(QStringLiteral("SELECT * FROM ALUNOS")).size(), 3);
            } else if (ending == u"first") {
                QVERIFY(db.first(QStringLiteral("SELECT * FROM ALUNOS ORDER BY C1")));
            } else if (ending == u"scalar") {
                QCOMPARE(db.scalar(QStringLiteral("SELECT C2 FROM ALUNOS ORDER BY C1")).toString(),
                         QStringLiteral("Aluno 1"));
            } else if (ending == u"exec") {
                QVERIFY(db.exec(QStringLiteral("UPDATE ALUNOS SET C2 = 'Ana' WHERE C1 = '0001'")));
            } else if (ending == u"duplicate") {
                QVERIFY(!db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Bia')")));
                QCOMPARE(db.status().error, DataError::Duplicate);
            } else if (ending == u"failing read") {
                // The error comes at the first row compared, with the file already being read.
                QVERIFY(db.select(QStringLiteral("SELECT C1 FROM ALUNOS WHERE C2 LIKE ? ESCAPE ?"),
                                  {QStringLiteral("A*"), QStringLiteral("xy")})
                            .isEmpty());
                QCOMPARE(db.status().error, DataError::Failed);
            } else if (ending == u"commit" || ending == u"rollback") {
                platform::Transaction tx(db);
                QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0004', 'Dora')")));
                if (ending == u"commit")
                    QVERIFY(tx.commit());
            } else if (ending == u"begin") {
                QVERIFY(db.exec(QStringLiteral("BEGIN IMMEDIATE")));
                QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0005', 'Eva')")));
            } else if (ending == u"attach") {
                QVERIFY(db.attach(QStringLiteral("Contas.Mdb")));
                QVERIFY(db.exec(QStringLiteral("INSERT INTO f1.Cada (CODIGO) VALUES ('0000001')")));
            } else if (ending == u"nextKey") {
                QCOMPARE(db.nextKey(QStringLiteral("ALUNOS"), QStringLiteral("C1"), 4), QStringLiteral("0004"));
            }
        }
        OtherComputer other(folder.filePath(QStringLiteral("alunos.mdb")));
        QCOMPARE(other.writeExclusively(QStringLiteral("0009")), SQLITE_OK);
        if (ending == u"attach") {
            OtherComputer accountsComputer(folder.filePath(QStringLiteral("Contas.Mdb")));
            QCOMPARE(accountsComputer.run("BEGIN EXCLUSIVE; COMMIT"), SQLITE_OK);
        }

        Database next(QStringLiteral("alunos.mdb"));
        const QStringList numbers = next.texts(QStringLiteral("SELECT C1 FROM ALUNOS ORDER BY C1"));
        QVERIFY(next.ok());
        QVERIFY2(numbers.contains(QStringLiteral("0009")), qPrintable(numbers.join(u' ')));
        // What a transaction left open had written went with it.
        QVERIFY(!numbers.contains(QStringLiteral("0005")));
        QCOMPARE(numbers.contains(QStringLiteral("0004")), ending == u"commit");
        // Nothing attached before is attached still.
        QCOMPARE(next.table(QStringLiteral("Contas.Mdb"), QStringLiteral("Cada")), QString());
        QCOMPARE(next.texts(QStringLiteral("PRAGMA database_list")).size(), 1);
    }

    // Another computer's writes between two reads of a connection that stays open.
    void writesOfAnotherComputerAreSeenByTheNextRead()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({students()}));
        OtherComputer other(folder.filePath(QStringLiteral("alunos.mdb")));
        QCOMPARE(namesIn(QStringLiteral("alunos.mdb")), QStringList());
        QCOMPARE(other.run("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')"), SQLITE_OK);
        QCOMPARE(namesIn(QStringLiteral("alunos.mdb")), QStringList{QStringLiteral("Ana")});
        QCOMPARE(other.run("UPDATE ALUNOS SET C2 = 'Ana Maria'"), SQLITE_OK);
        QCOMPARE(namesIn(QStringLiteral("alunos.mdb")), QStringList{QStringLiteral("Ana Maria")});
        {
            Database db(QStringLiteral("alunos.mdb"));
            QCOMPARE(db.nextKey(QStringLiteral("ALUNOS"), QStringLiteral("C1"), 4), QStringLiteral("0002"));
        }
        QCOMPARE(other.run("INSERT INTO ALUNOS (C1, C2) VALUES ('0002', 'Bia')"), SQLITE_OK);
        Database db(QStringLiteral("alunos.mdb"));
        QCOMPARE(db.nextKey(QStringLiteral("ALUNOS"), QStringLiteral("C1"), 4), QStringLiteral("0003"));
    }

    // A file held by another computer is reported locked, within the wait set now, as when every
    // operation opened the file.
    void fileHeldByAnotherComputerIsReportedLocked()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({students()}));
        // The connection kept from here was opened with a wait long enough to tell from the short
        // one set below, by seconds rather than milliseconds.
        Database::setBusyWait(20000);
        QCOMPARE(namesIn(QStringLiteral("alunos.mdb")), QStringList());

        OtherComputer other(folder.filePath(QStringLiteral("alunos.mdb")));
        QCOMPARE(other.run("BEGIN EXCLUSIVE"), SQLITE_OK);
        Database::setBusyWait(50);
        {
            Database db(QStringLiteral("alunos.mdb"));
            QElapsedTimer timer;
            timer.start();
            QVERIFY(!db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
            QCOMPARE(db.status().error, DataError::Locked);
            QVERIFY(db.select(QStringLiteral("SELECT * FROM ALUNOS")).isEmpty());
            QCOMPARE(db.status().error, DataError::Locked);
            platform::Transaction tx(db);
            QVERIFY(!tx.ok());
            QCOMPARE(db.status().error, DataError::Locked);
            // Three waits of 50 ms, not three of the 20 s the connection was opened with.
            QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        }
        QCOMPARE(other.run("COMMIT"), SQLITE_OK);
        Database::setBusyWait(200);
        Database db(QStringLiteral("alunos.mdb"));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
    }

    // The file at the name is read, whatever became of the one read before: put back from a
    // backup, renamed aside, deleted, overwritten with something that is not a data file.
    void fileReplacedOnDiskIsTheOneRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<DataError>("error");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("backup copied over it") << "copy over" << DataError::None << QStringList{"Ana"};
        QTest::newRow("backup put in its place") << "remove and copy" << DataError::None << QStringList{"Ana"};
        QTest::newRow("backup renamed over it") << "rename over" << DataError::None << QStringList{"Ana"};
        QTest::newRow("renamed aside") << "rename aside" << DataError::Missing << QStringList{};
        QTest::newRow("deleted") << "remove" << DataError::Missing << QStringList{};
        QTest::newRow("text in place") << "text" << DataError::Damaged << QStringList{};
    }

    void fileReplacedOnDiskIsTheOneRead()
    {
        QFETCH(QString, change);
        QFETCH(DataError, error);
        QFETCH(QStringList, names);
        TestFolder folder;
        QVERIFY(folder.prepare({students()}));
        const QString path = folder.filePath(QStringLiteral("alunos.mdb"));
        const QString backup = folder.filePath(QStringLiteral("backup.mdb"));
        {
            Database db(QStringLiteral("alunos.mdb"));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
        }
        QVERIFY(QFile::copy(path, backup));
        {
            Database db(QStringLiteral("alunos.mdb"));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0002', 'Bia')")));
            QCOMPARE(db.texts(QStringLiteral("SELECT C2 FROM ALUNOS ORDER BY C1")).size(), 2);
        }

        if (change == u"copy over") {
            writeBytes(path, bytesOf(backup));
        } else if (change == u"remove and copy") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::copy(backup, path));
        } else if (change == u"rename over") {
            QVERIFY(std::rename(QFile::encodeName(backup).constData(), QFile::encodeName(path).constData()) == 0);
        } else if (change == u"rename aside") {
            QVERIFY(QFile::rename(path, path + QStringLiteral(".danificado")));
        } else if (change == u"remove") {
            QVERIFY(QFile::remove(path));
        } else if (change == u"text") {
            writeBytes(path, QByteArrayLiteral("Nome;Telefone\nAna;5555-1234\n"));
        }

        Database db(QStringLiteral("alunos.mdb"));
        const QStringList read = db.texts(QStringLiteral("SELECT C2 FROM ALUNOS ORDER BY C1"));
        QCOMPARE(db.status().error, error);
        QCOMPARE(read, names);
    }

    // WAL would leave the file out of a save over several files: a file an outside tool switched to
    // it while the connection was kept is brought back before the next write.
    void fileSwitchedToWalMeanwhileIsBroughtBack()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({students()}));
        const QString path = folder.filePath(QStringLiteral("alunos.mdb"));
        QCOMPARE(namesIn(QStringLiteral("alunos.mdb")), QStringList());
        {
            OtherComputer outsideTool(path);
            QCOMPARE(outsideTool.run("PRAGMA journal_mode = WAL"), SQLITE_OK);
        }
        Database db(QStringLiteral("alunos.mdb"));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }

    // A start-up that sets a damaged file aside lets go of it, whether the user goes on with a new
    // file or stops: the file kept aside is held by no connection.
    void fileSetAsideAtTheStartIsLetGo_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("goes on with a new file") << true;
        QTest::newRow("stops") << false;
    }

    void fileSetAsideAtTheStartIsLetGo()
    {
        QFETCH(bool, goOn);
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({students()}));
        const QString path = folder.filePath(QStringLiteral("alunos.mdb"));
        {
            Database db(QStringLiteral("alunos.mdb"));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
        }
        QVERIFY(heldOpen(path));
        // Its last page broken in place by something other than the program: the file still opens
        // and reads its header, and only the start's check finds the damage.
        QByteArray bytes = bytesOf(path);
        const int pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
        QVERIFY(bytes.size() >= 3 * pageSize);
        bytes.replace(bytes.size() - pageSize, pageSize, QByteArray(pageSize, '\xA5'));
        writeBytes(path, bytes);

        services.answer(goOn ? platform::Answer::Yes : platform::Answer::No);
        const platform::DataFilesReport report = platform::prepareDataFiles({students()});
        QCOMPARE(report.ok(), goOn);
        QCOMPARE(report.keptAside.size(), 1);
        QVERIFY(!heldOpen(folder.filePath(report.keptAside.first())));
        if (goOn)
            QCOMPARE(namesIn(QStringLiteral("alunos.mdb")), QStringList());
    }

    // Each connection names its journals relative to the program folder it was opened under: a
    // file of the same name in another folder is another file.
    void anotherProgramFolderHasItsOwnFiles()
    {
        TestFolder first;
        QVERIFY(first.prepare({students()}));
        {
            Database db(QStringLiteral("alunos.mdb"));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Ana')")));
        }
        TestFolder second;
        QVERIFY(second.prepare({students()}));
        QCOMPARE(namesIn(QStringLiteral("alunos.mdb")), QStringList());
        {
            Database db(QStringLiteral("alunos.mdb"));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES ('0001', 'Bia')")));
        }
        platform::setProgramFolder(first.path());
        QCOMPARE(namesIn(QStringLiteral("alunos.mdb")), QStringList{QStringLiteral("Ana")});
    }

    void closeDataFilesLetsGoOfEveryFile()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({students(), accounts()}));
        QCOMPARE(countOf(QStringLiteral("alunos.mdb"), QStringLiteral("ALUNOS")), 0);
        QCOMPARE(countOf(QStringLiteral("Contas.Mdb"), QStringLiteral("Cada")), 0);
        QVERIFY(heldOpen(folder.filePath(QStringLiteral("alunos.mdb"))));
        platform::closeDataFiles();
        QVERIFY(!heldOpen(folder.filePath(QStringLiteral("alunos.mdb"))));
        QVERIFY(!heldOpen(folder.filePath(QStringLiteral("Contas.Mdb"))));
    }
};

QTEST_GUILESS_MAIN(KeptConnectionsTest)
#include "tst_kept_connections.moc"
