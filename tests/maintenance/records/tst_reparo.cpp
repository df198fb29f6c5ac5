#include "maintenance/records/reparo.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/text_matching.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace maintenance;

namespace {

constexpr int rowsMade = 2000;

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

    // A temporary file already lying there is neither overwritten nor removed, and the data file
    // stays as it was.
    void aLeftoverTemporaryFile()
    {
        dataFileWithFreePages(QStringLiteral("alunos.mdb"));
        platform::closeDataFiles();
        const QByteArray before = contentOf(inFolder("alunos.mdb"));
        write(temporarioDoReparoGeral, "de outra execução");

        const Reparo reparo = reparaArquivo(QStringLiteral("alunos.mdb"), temporarioDoReparoGeral);
        QVERIFY(!reparo.reparado);
        QCOMPARE(reparo.falha, QStringLiteral("não pôde ser compactado no arquivo temporário TMPZ.Mdb"));
        QCOMPARE(contentOf(inFolder("alunos.mdb")), before);
        QCOMPARE(contentOf(inFolder(temporarioDoReparoGeral)), QByteArray("de outra execução"));
    }
};

QTEST_GUILESS_MAIN(ReparoTest)
#include "tst_reparo.moc"
