/*
 * Drives the repair window through its cases: each starts from the maintenance data files that
 * begin() lays out, CDSE.Mdb among them, with today fixed, then writes or damages files in the
 * program folder, opens REPARA and clicks or double-clicks. What a repair did is read back through
 * services(), which records each message box with its icon and answers the questions from a queued
 * answer, and through the window's File1 (files found), List1 (files repaired) and A2 boxes. Every
 * raw look at a file goes through helpers that first call platform::closeDataFiles, so no open
 * connection stands between the test and the bytes on disk.
 */
#include "maintenance/records/data_files.h"
#include "maintenance/repara.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/run_lock.h"
#include "platform/widgets/picture_button.h"
#include "window_test.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using maintenance::REPARA;
using platform::Answer;

namespace {

// The closing message of a repair of all files with no failure; onlyTheUsersFile expects it even
// though no file was touched.
const QString feito = QStringLiteral("Operação realizada com sucesso.");

// A data file whose index has lost its first page, as a failing disk leaves it.
void damagedDataFile(const QString &name)
{
    {
        // CreateIfMissing lets this helper make files that begin() does not lay out, such as
        // TMPZ.Mdb or a5us.mdb; the inner scope ends this connection before the file is opened
        // again below.
        platform::Database db(name, platform::Database::Open::CreateIfMissing);
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a TEXT COLLATE PT)")));
        QVERIFY(db.exec(QStringLiteral("CREATE INDEX t_a ON t (a)")));
        // All 1500 inserts run in one transaction and are kept only if the commit succeeds.
        platform::Transaction tx(db);
        for (int i = 0; i < 1500; ++i)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {QStringLiteral("Nome %1").arg(i)}));
        QVERIFY(tx.commit());
    }
    platform::Database db(name);
    // The index's rootpage in sqlite_master numbers pages from 1.
    const int page = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 't_a'")).toInt();
    // Connections are closed so the raw write below meets no open handle on the file.
    platform::closeDataFiles();
    QFile file(platform::programFile(name));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The offset takes pages of 4096 bytes: a root page of 3 starts at byte 2 × 4096 = 8192, and
    // that whole page becomes zeros while the table's own pages stay as written.
    QVERIFY(file.seek(qint64(page - 1) * 4096));
    QVERIFY(file.write(QByteArray(4096, '\0')) == 4096);
}

// Gives the rows of SQLite's integrity check; a sound file gives the single row "ok".
QStringList integrity(const QString &name)
{
    platform::closeDataFiles();
    platform::Database db(name);
    return db.texts(QStringLiteral("PRAGMA integrity_check"));
}

// An unreadable or missing file gives an empty array, so a before-and-after comparison shows
// whether a repair rewrote the bytes.
QByteArray contentOf(const QString &name)
{
    platform::closeDataFiles();
    QFile file(platform::programFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of a list's rows, in display order.
QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void doubleClick(QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    // A name that is not listed fails the case here, before any click.
    QVERIFY(!found.isEmpty());
    // The single click makes the row current; the double click then goes to the same point, as a
    // user's would.
    const QPoint at = list->visualItemRect(found.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Each private slot is one case; init and cleanup run around every one.
class ReparaTest : public QObject, public WindowTest {
    Q_OBJECT

    void write(const QString &name, const QByteArray &content)
    {
        // Creates or overwrites the file in the program folder; only the open is checked, not the
        // write.
        QFile file(folder().filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void init()
    {
        QVERIFY(begin(maintenance::arquivosDaManutencao()));
        // A fixed today keeps the date A2 shows after a repair the same on every run.
        services().setToday(QDate(2024, 12, 25));
    }

    void cleanup() { finish(); }

    void opening()
    {
        write(QStringLiteral("a5us.Mdb"), "x");
        write(QStringLiteral("alunos.mdb"), "x");
        write(QStringLiteral("site.txt"), "x");
        auto *w = open<REPARA>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Manutenção"));
        // CDSE.Mdb comes from begin(); site.txt is left out, and the order is by name without
        // regard to case.
        QCOMPARE(items(w->File1), (QStringList{"a5us.Mdb", "alunos.mdb", "CDSE.Mdb"}));
        QVERIFY(w->List1->count() == 0);
        QVERIFY(w->A2->text().isEmpty());
        QVERIFY(w->A2->isReadOnly());
        // The window offers no close button in its title bar.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    }

    // Every file but the users file is repaired; the question counts them all.
    void theRepairOfAll()
    {
        damagedDataFile(QStringLiteral("alunos.mdb"));
        write(QStringLiteral("a5us.Mdb"), "o arquivo de usuários, nunca mexido");
        auto *w = open<REPARA>();
        services().answer(Answer::Yes);
        QTest::mouseClick(w->Command3, Qt::LeftButton);

        // The question counts a5us.Mdb, alunos.mdb and CDSE.Mdb, 3 in all, while List1 names only
        // the two repaired: the users file is counted but keeps every byte written above.
        QCOMPARE(services().messageTexts(),
                 (QStringList{QStringLiteral("Deseja reparar os 3 Bancos de Dados existentes?"), feito}));
        QCOMPARE(services().messages().at(0).icon, platform::Icon::Question);
        QCOMPARE(services().messages().at(1).icon, platform::Icon::Information);
        QCOMPARE(items(w->List1), (QStringList{"alunos.mdb", "CDSE.Mdb"}));
        QCOMPARE(w->A2->text(), QStringLiteral("04/01/2025"));
        QCOMPARE(integrity(QStringLiteral("alunos.mdb")), QStringList{QStringLiteral("ok")});
        QCOMPARE(contentOf(QStringLiteral("a5us.Mdb")), QByteArray("o arquivo de usuários, nunca mexido"));
        // Neither the compacted copy TMPZ.Mdb nor the busy state outlives the run.
        QVERIFY(!QFileInfo::exists(folder().filePath(QStringLiteral("TMPZ.Mdb"))));
        QVERIFY(!services().busy());
    }

    void answeringNoRepairsNothing()
    {
        damagedDataFile(QStringLiteral("alunos.mdb"));
        const QByteArray before = contentOf(QStringLiteral("alunos.mdb"));
        auto *w = open<REPARA>();
        services().answer(Answer::No);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        // The question is the only message: with No, alunos.mdb keeps every byte and List1 stays
        // empty.
        QCOMPARE(services().messages().size(), 1);
        QCOMPARE(contentOf(QStringLiteral("alunos.mdb")), before);
        QCOMPARE(w->List1->count(), 0);
    }

    // With one file listed the question is the singular one, also when that file is never
    // touched: nothing is repaired and the run still ends as done.
    void onlyTheUsersFile()
    {
        // Connections are closed first so CDSE.Mdb can be removed.
        platform::closeDataFiles();
        QVERIFY(QFile::remove(platform::programFile(QStringLiteral("CDSE.Mdb"))));
        // In lower case a5us.mdb is still the users file, so the one file counted is the one left
        // untouched.
        write(QStringLiteral("a5us.mdb"), "x");
        auto *w = open<REPARA>();
        services().answer(Answer::Yes);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(services().messageTexts(),
                 (QStringList{QStringLiteral("Deseja reparar o Banco de Dado existente?"), feito}));
        QCOMPARE(w->List1->count(), 0);
        // A2 stays empty since no file was repaired.
        QVERIFY(w->A2->text().isEmpty());
    }

    void noFileDoesNothing()
    {
        platform::closeDataFiles();
        QVERIFY(QFile::remove(platform::programFile(QStringLiteral("CDSE.Mdb"))));
        auto *w = open<REPARA>();
        // With no data file at all no question is asked and the click shows nothing.
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QVERIFY(services().messages().isEmpty());
    }

    // A file that cannot be repaired is named and left as it was; the others are repaired.
    void aFailedFileIsNamed()
    {
        // The content is 300 repeats of a short text, no SQLite database, so its repair fails: the
        // question counted 2 files, and the second message is a warning naming velho.mdb while
        // CDSE.Mdb is still repaired.
        write(QStringLiteral("velho.mdb"), QByteArray("Standard Jet DB").repeated(300));
        auto *w = open<REPARA>();
        services().answer(Answer::Yes);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(services().messages().size(), 2);
        QCOMPARE(services().lastMessage(),
                 QStringLiteral("Não foi possível reparar estes arquivos, que ficaram como estavam:\n"
                                "velho.mdb: está danificado e não pôde ser lido por inteiro"));
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        QCOMPARE(items(w->List1), QStringList{"CDSE.Mdb"});
        // The file that failed keeps its bytes.
        QCOMPARE(contentOf(QStringLiteral("velho.mdb")), QByteArray("Standard Jet DB").repeated(300));
    }

    // A file of the temporary file's name that no repair made: it is listed and taken as a file to
    // repair, and every repair of all files fails without changing any data file, saying what to do.
    void aLeftoverTemporaryFile()
    {
        // TMPZ.Mdb is made with no run lock noting it, so the window does not take it for a
        // repair's copy and lists it.
        damagedDataFile(QStringLiteral("TMPZ.Mdb"));
        const QByteArray cdse = contentOf(QStringLiteral("CDSE.Mdb"));
        const QByteArray tmpz = contentOf(QStringLiteral("TMPZ.Mdb"));
        auto *w = open<REPARA>();
        QCOMPARE(items(w->File1), (QStringList{"CDSE.Mdb", "TMPZ.Mdb"}));
        services().answer(Answer::Yes);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        // Both files fail with the same reason, CDSE.Mdb included, and the bytes of each stay as
        // they were.
        QCOMPARE(services().lastMessage(),
                 QStringLiteral("Não foi possível reparar estes arquivos, que ficaram como estavam:\n"
                                "CDSE.Mdb: o arquivo TMPZ.Mdb já está na pasta do programa e não foi feito "
                                "por um reparo; mova-o para outra pasta e repita o reparo\n"
                                "TMPZ.Mdb: o arquivo TMPZ.Mdb já está na pasta do programa e não foi feito "
                                "por um reparo; mova-o para outra pasta e repita o reparo"));
        QCOMPARE(w->List1->count(), 0);
        QVERIFY(w->A2->text().isEmpty());
        QCOMPARE(contentOf(QStringLiteral("CDSE.Mdb")), cdse);
        QCOMPARE(contentOf(QStringLiteral("TMPZ.Mdb")), tmpz);
    }

    // The compacted copy a repair cut short left: gone when the window opens, so it is neither
    // listed nor in the way, and the repair of all files is made.
    void theCopyOfARepairCutShort()
    {
        damagedDataFile(QStringLiteral("alunos.mdb"));
        {
            // The lock's note names TMPZ.Mdb as a repair's copy; the scope ends with the damaged
            // file still in the folder.
            platform::RunLock cutShort(QStringLiteral(".reparo.lock"));
            QVERIFY(cutShort.note(QStringLiteral("TMPZ.Mdb")));
            damagedDataFile(QStringLiteral("TMPZ.Mdb"));
        }
        auto *w = open<REPARA>();
        // Opening the window removes the noted copy, so TMPZ.Mdb is not listed and the repair of
        // all finds nothing in its way.
        QCOMPARE(items(w->File1), (QStringList{"alunos.mdb", "CDSE.Mdb"}));
        services().answer(Answer::Yes);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), feito);
        QCOMPARE(items(w->List1), (QStringList{"alunos.mdb", "CDSE.Mdb"}));
        QVERIFY(!QFileInfo::exists(folder().filePath(QStringLiteral("TMPZ.Mdb"))));
    }

    // A double click repairs that file alone, the users file included, and adds to the list.
    void oneFileByADoubleClick()
    {
        damagedDataFile(QStringLiteral("alunos.mdb"));
        // a5us.mdb is damaged too since a double click repairs the users file as well.
        damagedDataFile(QStringLiteral("a5us.mdb"));
        auto *w = open<REPARA>();
        doubleClick(w->File1, QStringLiteral("alunos.mdb"));
        doubleClick(w->File1, QStringLiteral("a5us.mdb"));
        // One message per double click; the single-file repair's copy TMP.Mdb is gone afterwards.
        QCOMPARE(services().messageTexts(), QStringList(2, QStringLiteral("Banco de Dados reparado com sucesso.")));
        QCOMPARE(items(w->List1), (QStringList{"alunos.mdb", "a5us.mdb"}));
        QCOMPARE(w->A2->text(), QStringLiteral("04/01/2025"));
        QCOMPARE(integrity(QStringLiteral("alunos.mdb")), QStringList{QStringLiteral("ok")});
        QCOMPARE(integrity(QStringLiteral("a5us.mdb")), QStringList{QStringLiteral("ok")});
        QVERIFY(!QFileInfo::exists(folder().filePath(QStringLiteral("TMP.Mdb"))));

        // The repair of all files starts its list afresh.
        services().answer(Answer::Yes);
        // List1 now holds only this run's files: a5us.mdb, repaired before, is no longer listed.
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(items(w->List1), (QStringList{"alunos.mdb", "CDSE.Mdb"}));
    }

    void aFileInUseByDoubleClick()
    {
        damagedDataFile(QStringLiteral("alunos.mdb"));
        const QByteArray before = contentOf(QStringLiteral("alunos.mdb"));
        auto *w = open<REPARA>();
        // A second connection opens a transaction and reads, holding a read lock on alunos.mdb
        // while the double click tries the repair.
        platform::Database reader(QStringLiteral("alunos.mdb"));
        QVERIFY(reader.exec(QStringLiteral("BEGIN")));
        QVERIFY(reader.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt() > 0);
        doubleClick(w->File1, QStringLiteral("alunos.mdb"));
        // The transaction ends before the checks; the repair found the file in use and left its
        // bytes as they were.
        QVERIFY(reader.exec(QStringLiteral("COMMIT")));
        QCOMPARE(services().messageTexts(),
                 QStringList{QStringLiteral("O arquivo alunos.mdb não foi reparado: está em uso neste ou em outro "
                                            "computador. Ele ficou como estava.")});
        QCOMPARE(w->List1->count(), 0);
        QCOMPARE(contentOf(QStringLiteral("alunos.mdb")), before);
    }

    void noFileSelected()
    {
        auto *w = open<REPARA>();
        // Called directly with nothing selected in File1; the answer is an information message.
        w->ReparaSelecionado();
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Selecione o Banco de dados a ser reparado.")});
        QCOMPARE(services().messages().first().icon, platform::Icon::Information);
    }

    void escapeCloses()
    {
        auto *w = open<REPARA>();
        // Esc hides the window.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(ReparaTest)
#include "tst_repara.moc"
