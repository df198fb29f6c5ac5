#include "maintenance/records/reparo.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/relative_vfs.h"
#include "platform/run_lock.h"
#include "platform/text_matching.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <csignal>

using namespace maintenance;

namespace {

constexpr int rowsMade = 2000;

int stepsLeft = 0;

void killAtTheChosenStep()
{
    if (--stepsLeft == 0)
        std::raise(SIGKILL);
}

// The repair of one file on the other computer, killed just before its n-th storage step (each
// sync of the lock's file, of the compacted copy and of the file written back, each removal).
const bool cutRepair = OtherComputer::define("reparo parado", [](const QStringList &args) {
    stepsLeft = args.value(0).toInt();
    platform::setStorageStepHook(killAtTheChosenStep);
    return reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoDeUm).reparado ? 0 : 1;
});

// A data file with a table of many rows and an index on it, then most rows deleted, so that a
// compaction has pages to give back.
void dataFileWithFreePages(const QString &name)
{
    platform::Database db(name, platform::Database::Open::CreateIfMissing);
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a TEXT COLLATE PT, b TEXT)")));
    QVERIFY(db.exec(QStringLiteral("CREATE INDEX t_a ON t (a)")));
    platform::Transaction tx(db);
    for (int i = 0; i < rowsMade; ++i)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"),
                        {QStringLiteral("Aluno %1").arg(i, 5, 10, QLatin1Char('0')), QString(200, u'x')}));
    QVERIFY(tx.commit());
    QVERIFY(db.exec(QStringLiteral("DELETE FROM t WHERE rowid > 100")));
    // A key the file gives, whose sequence must survive, and the file's schema version.
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE h (CD INTEGER PRIMARY KEY AUTOINCREMENT, x TEXT)")));
    for (int i = 0; i < 5; ++i)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO h (x) VALUES ('x')")));
    QVERIFY(db.exec(QStringLiteral("DELETE FROM h WHERE CD = 5")));
    QVERIFY(db.exec(QStringLiteral("PRAGMA user_version = 3")));
}

// The first page of a table or index, as the file records it.
int rootPage(const QString &name, const QString &object)
{
    platform::Database db(name);
    return db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {object}).toInt();
}

// Overwrites one page of the file with zeros, as a failing disk would leave it.
void zeroPage(const QString &path, int page)
{
    platform::closeDataFiles();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(qint64(page - 1) * 4096));
    QVERIFY(file.write(QByteArray(4096, '\0')) == 4096);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList integrity(const QString &name)
{
    platform::closeDataFiles();
    platform::Database db(name);
    return db.texts(QStringLiteral("PRAGMA integrity_check"));
}

} // namespace

class ReparoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;

    QString inFolder(const QString &name) const { return m_folder->filePath(name); }
    void write(const QString &name, const QByteArray &content)
    {
        QFile file(inFolder(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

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

    void theListedFiles()
    {
        for (const char *name : {"alunos.mdb", "CDSE.MDB", "Contas.Mdb", "site.txt", "R1.rpt", ".oculto.Mdb",
                                 "alunos.mdb-journal"})
            write(QString::fromLatin1(name), "x");
        QVERIFY(QDir().mkpath(inFolder("pasta.Mdb")));
        QCOMPARE(arquivosParaReparar(), (QStringList{"alunos.mdb", "CDSE.MDB", "Contas.Mdb"}));
    }

    void filesLeftOutOfTheRepairOfAll_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("users file") << "A5US.MDB" << true;
        QTest::newRow("users file, as installed") << "a5us.Mdb" << true;
        QTest::newRow("temporary 16") << "tmp16.mdb" << true;
        QTest::newRow("temporary 18") << "TMP18.MDB" << true;
        QTest::newRow("a data file") << "alunos.mdb" << false;
        QTest::newRow("our own temporary") << "TMPZ.Mdb" << false;
    }

    void filesLeftOutOfTheRepairOfAll()
    {
        QFETCH(QString, name);
        QFETCH(bool, leftOut);
        QCOMPARE(ficaForaDoReparoGeral(name), leftOut);
    }

    // The rows stay, the free pages go, and the temporary file with them.
    void aRepairCompacts()
    {
        dataFileWithFreePages(QStringLiteral("alunos.mdb"));
        platform::closeDataFiles();
        const qint64 before = QFileInfo(inFolder("alunos.mdb")).size();
        const Reparo reparo = reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoGeral);
        QVERIFY2(reparo.reparado, qPrintable(reparo.falha));
        QVERIFY(reparo.aviso.isEmpty());
        QVERIFY(QFileInfo(inFolder("alunos.mdb")).size() < before / 4);
        QVERIFY(!QFileInfo::exists(inFolder(temporarioDoReparoGeral)));
        platform::Database db(QStringLiteral("alunos.mdb"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 100);
        QCOMPARE(db.scalar(QStringLiteral("SELECT b FROM t WHERE a = 'ALUNO 00042'")).toString(), QString(200, u'x'));
        QCOMPARE(db.scalar(QStringLiteral("SELECT rowid FROM t WHERE a = 'ALUNO 00042'")).toInt(), 43);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 3);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO h (x) VALUES ('y')")));
        QCOMPARE(db.lastInsertId(), 6);
        QCOMPARE(db.texts(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    }

    // A broken index is rebuilt from the table's rows: the file comes back whole.
    void aDamagedIndexIsRepaired()
    {
        dataFileWithFreePages(QStringLiteral("alunos.mdb"));
        zeroPage(inFolder("alunos.mdb"), rootPage(QStringLiteral("alunos.mdb"), QStringLiteral("t_a")));
        QVERIFY(integrity(QStringLiteral("alunos.mdb")) != QStringList{QStringLiteral("ok")});

        const Reparo reparo = reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoDeUm);
        QVERIFY2(reparo.reparado, qPrintable(reparo.falha));
        QCOMPARE(integrity(QStringLiteral("alunos.mdb")), QStringList{QStringLiteral("ok")});
        platform::Database db(QStringLiteral("alunos.mdb"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE a >= 'Aluno'")).toInt(), 100);
    }

    // A file whose rows cannot be read whole, or that is no data file at all, is never replaced.
    void aFileDamagedBeyondRepairStaysAsItWas_data()
    {
        QTest::addColumn<bool>("dataFile");
        QTest::newRow("a table's pages lost") << true;
        QTest::newRow("not a data file") << false;
    }

    void aFileDamagedBeyondRepairStaysAsItWas()
    {
        QFETCH(bool, dataFile);
        if (dataFile) {
            dataFileWithFreePages(QStringLiteral("alunos.mdb"));
            zeroPage(inFolder("alunos.mdb"), rootPage(QStringLiteral("alunos.mdb"), QStringLiteral("t")));
        } else {
            write(QStringLiteral("alunos.mdb"), QByteArray("Standard Jet DB").repeated(500));
        }
        const QByteArray before = contentOf(inFolder("alunos.mdb"));

        const Reparo reparo = reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoGeral);
        QVERIFY(!reparo.reparado);
        QCOMPARE(reparo.falha, QStringLiteral("está danificado e não pôde ser lido por inteiro"));
        QCOMPARE(contentOf(inFolder("alunos.mdb")), before);
        QVERIFY(!QFileInfo::exists(inFolder(temporarioDoReparoGeral)));
    }

    // A file someone is reading at that moment is not replaced under them.
    void aFileInUseIsLeftAlone()
    {
        dataFileWithFreePages(QStringLiteral("alunos.mdb"));
        platform::closeDataFiles();
        const QByteArray before = contentOf(inFolder("alunos.mdb"));
        platform::Database reader(QStringLiteral("alunos.mdb"));
        QVERIFY(reader.exec(QStringLiteral("BEGIN")));
        QCOMPARE(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 100);

        const Reparo reparo = reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoGeral);
        QVERIFY(!reparo.reparado);
        QCOMPARE(reparo.falha, QStringLiteral("está em uso neste ou em outro computador"));
        QVERIFY(reader.exec(QStringLiteral("COMMIT")));
        QCOMPARE(contentOf(inFolder("alunos.mdb")), before);
    }

    // A file of the temporary file's name that no repair made is neither overwritten nor removed,
    // empty or not; the data file stays as it was, and the user is told what to do.
    void aTemporaryFileNoRepairMade_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("some text") << QByteArray("de outra execução");
        QTest::newRow("empty") << QByteArray();
    }

    void aTemporaryFileNoRepairMade()
    {
        QFETCH(QByteArray, content);
        dataFileWithFreePages(QStringLiteral("alunos.mdb"));
        platform::closeDataFiles();
        const QByteArray before = contentOf(inFolder("alunos.mdb"));
        write(temporarioDoReparoGeral, content);

        QVERIFY(limpaSobrasDeReparos());
        const Reparo reparo = reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoGeral);
        QVERIFY(!reparo.reparado);
        QCOMPARE(reparo.falha, QStringLiteral("o arquivo TMPZ.Mdb já está na pasta do programa e não foi feito por um "
                                              "reparo; mova-o para outra pasta e repita o reparo"));
        QCOMPARE(contentOf(inFolder("alunos.mdb")), before);
        QVERIFY(QFileInfo::exists(inFolder(temporarioDoReparoGeral)));
        QCOMPARE(contentOf(inFolder(temporarioDoReparoGeral)), content);
        // Asked to repair that file itself, the repair says the same.
        QCOMPARE(reparaArquivo(temporarioDoReparoGeral, temporarioDoReparoGeral).falha, reparo.falha);
        QCOMPARE(contentOf(inFolder(temporarioDoReparoGeral)), content);
    }

    // A repair killed at each of its steps: the file is whole, with all its rows, and the repair
    // that follows is made, leaving no temporary file behind.
    void aRepairKilledAtEachStep()
    {
        bool killedWithTheCopyLeft = false;
        for (int step = 1;; ++step) {
            QVERIFY2(step < 300, "the repair never ended");
            cleanup();
            init();
            dataFileWithFreePages(QStringLiteral("alunos.mdb"));
            platform::closeDataFiles();

            const std::optional<int> end =
                OtherComputer::run(m_folder->path(), QStringLiteral("reparo parado"), {QString::number(step)});
            const QString here = QStringLiteral("killed at step %1").arg(step);
            if (end) {
                QCOMPARE(*end, 0);
                QVERIFY2(killedWithTheCopyLeft, "no kill left the compacted copy behind");
                qInfo("killed at each of %d steps", step - 1);
                break;
            }
            killedWithTheCopyLeft = killedWithTheCopyLeft || QFileInfo(inFolder(temporarioDoReparoDeUm)).size() > 0;
            QVERIFY2(integrity(QStringLiteral("alunos.mdb")) == QStringList{QStringLiteral("ok")}, qPrintable(here));
            {
                platform::Database db(QStringLiteral("alunos.mdb"));
                QVERIFY2(db.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt() == 100, qPrintable(here));
            }
            platform::closeDataFiles();

            const Reparo next = reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoDeUm);
            QVERIFY2(next.reparado, qPrintable(here + QStringLiteral(": ") + next.falha));
            QVERIFY2(next.aviso.isEmpty(), qPrintable(here + QStringLiteral(": ") + next.aviso));
            QVERIFY2(!QFileInfo::exists(inFolder(temporarioDoReparoDeUm)), qPrintable(here));
            QCOMPARE(integrity(QStringLiteral("alunos.mdb")), QStringList{QStringLiteral("ok")});
        }
    }

    // The temporary file of a repair cut short is removed when the window lists the files, so it is
    // not offered as a data file; one no repair made stays.
    void leftoversClearedBeforeTheList()
    {
        write(QStringLiteral("alunos.mdb"), "x");
        {
            platform::RunLock cutShort(QStringLiteral(".reparo.lock"));
            QVERIFY(cutShort.note(temporarioDoReparoGeral));
            write(temporarioDoReparoGeral, "compactação pela metade");
        }
        write(temporarioDoReparoDeUm, "de outra pessoa");
        QVERIFY(limpaSobrasDeReparos());
        QCOMPARE(arquivosParaReparar(), (QStringList{"alunos.mdb", "TMP.Mdb"}));
    }

    // A repair under way elsewhere holds the lock: the second one waits, then says why.
    void aRepairUnderWayElsewhere()
    {
        dataFileWithFreePages(QStringLiteral("alunos.mdb"));
        platform::closeDataFiles();
        const QByteArray before = contentOf(inFolder("alunos.mdb"));
        platform::RunLock other(QStringLiteral(".reparo.lock"));
        QVERIFY(other.held());
        const Reparo reparo = reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoDeUm);
        QVERIFY(!reparo.reparado);
        QCOMPARE(reparo.falha, QStringLiteral("outro reparo está sendo feito neste ou em outro computador; espere que "
                                              "ele termine e repita o reparo"));
        QCOMPARE(contentOf(inFolder("alunos.mdb")), before);
        QVERIFY(!limpaSobrasDeReparos());
    }
};

VESDRA_TEST_MAIN(ReparoTest)
#include "tst_reparo.moc"
