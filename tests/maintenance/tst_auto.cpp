/*
 * Tests of the AUTO backup window, using scripted services and a test program folder. Each test
 * opens the window, clicks its buttons, and checks the fields, the messages shown, the events
 * recorded and what the day's backup folder holds. init fixes the day and time and adds a report
 * template and DT.MDB beside the maintenance files, so every run lists the same files; cleanup
 * finishes the window test. The count shown in QTDE adds up across the runs of one opening.
 */
#include "maintenance/auto.h"
#include "maintenance/records/data_files.h"
#include "platform/program_folder.h"
#include "platform/relative_vfs.h"
#include "platform/widgets/picture_button.h"
#include "window_test.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <sqlite3.h>

using maintenance::AUTO;
using platform::Answer;

namespace {

// The success text, with its CR-LF line breaks, must match word for word the first message after a
// run.
const QString sucesso = QStringLiteral(
    "Operação realizada com sucesso.\r\n"
    "Backup realizado no computador, porém é importante que se faça uma cópia da pasta toda do backup em um,\r\n"
    "PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso de problemas com o computador.");
// The second message, asked with Yes/No; the answer scripted before the click decides whether the
// day's folder is opened.
const QString pergunta = QStringLiteral("Deseja abrir a pasta de backup de hoje?");

} // namespace

class AutoTest : public QObject, public WindowTest {
    Q_OBJECT

    QString dayFolder(const QString &day) const { return folder().filePath(QStringLiteral("Backup ") + day); }

private slots:
    void init()
    {
        // The passwords file, a report template and the one name that is never copied.
        QVERIFY(begin(maintenance::arquivosDaManutencao()));
        folder().writeText(QStringLiteral("R1.rpt"), QStringLiteral("modelo"));
        // DT.MDB is listed and counted by the backup but never copied, so the count runs one above
        // the files copied.
        folder().writeText(QStringLiteral("DT.MDB"), QStringLiteral("fica fora"));
        services().setToday(QDate(2024, 3, 5));
        services().setNow(QTime(9, 15, 30));
    }

    void cleanup() { finish(); }

    void opening()
    {
        auto *w = open<AUTO>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Backup"));
        QCOMPARE(w->Text1->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(w->Text2->text(), QStringLiteral("09:15:30"));
        QVERIFY(w->Label4->text().isEmpty());
        QVERIFY(w->QTDE->text().isEmpty());
        QCOMPARE(w->Command1->toolTip(), QStringLiteral("Clique aqui para iniciar o backup."));
        QVERIFY(services().messages().isEmpty());
    }

    // The count, the path, the three lines without an icon, then the question; "Não" leaves the
    // window as it is.
    void aRun()
    {
        auto *w = open<AUTO>();
        services().answer(Answer::No);
        QTest::mouseClick(w->Command1, Qt::LeftButton);

        QCOMPARE(services().messageTexts(), (QStringList{sucesso, pergunta}));
        QCOMPARE(services().messages().at(0).icon, platform::Icon::None);
        QCOMPARE(services().messages().at(1).icon, platform::Icon::Question);
        QCOMPARE(services().messages().at(1).buttons, platform::Buttons::YesNo);
        // 3 counts CDSE.Mdb, R1.rpt and DT.MDB, while only two files land in the folder.
        QCOMPARE(w->QTDE->text(), QStringLiteral("3"));
        QCOMPARE(w->Label4->text(), QDir::toNativeSeparators(dayFolder(QStringLiteral("05.03.2024"))));
        QCOMPARE(QDir(dayFolder(QStringLiteral("05.03.2024"))).entryList(QDir::Files, QDir::Name),
                 (QStringList{"CDSE.Mdb", "R1.rpt"}));
        QVERIFY(services().events().isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(!services().busy());
    }

    // A second run in the same opening adds its count to the first; "Sim" shows the folder.
    void aSecondRunOpensTheFolder()
    {
        auto *w = open<AUTO>();
        services().answer(Answer::No);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        folder().writeText(QStringLiteral("novo.txt"), QStringLiteral("depois"));
        services().answer(Answer::Yes);
        QTest::mouseClick(w->Command1, Qt::LeftButton);

        // The first run counts 3; the second also lists novo.txt, giving 4, and the field shows
        // their sum, 7.
        QCOMPARE(w->QTDE->text(), QStringLiteral("7"));
        QCOMPARE(services().events(), QStringList{QStringLiteral("folder:") + dayFolder(QStringLiteral("05.03.2024"))});
        QVERIFY(QFileInfo::exists(QDir(dayFolder(QStringLiteral("05.03.2024"))).filePath("novo.txt")));
    }

    // A window opened before midnight names the folder by the day of the click.
    void theDayOfTheClickNamesTheFolder()
    {
        auto *w = open<AUTO>();
        // The date changes after the window opens: Text1 keeps the opening day, but the folder
        // takes the day of the click.
        services().setToday(QDate(2024, 3, 6));
        services().answer(Answer::No);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(w->Text1->text(), QStringLiteral("05/03/2024"));
        QCOMPARE(w->Label4->text(), QDir::toNativeSeparators(dayFolder(QStringLiteral("06.03.2024"))));
        QVERIFY(!QFileInfo::exists(dayFolder(QStringLiteral("05.03.2024"))));
    }

    // A file that cannot be copied: the user is told which, and neither the success box nor the
    // question follows.
    void aFailedRun()
    {
        auto *w = open<AUTO>();
        platform::closeDataFiles();
        sqlite3 *holder = nullptr;
        // The holder opens the data file through the same relative VFS URI, so the backup sees its
        // lock.
        const QByteArray uri = platform::relativeVfsUri(platform::programFile(QStringLiteral("CDSE.Mdb"))).toUtf8();
        QCOMPARE(sqlite3_open_v2(uri.constData(), &holder, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr),
                 SQLITE_OK);
        // In exclusive locking mode the lock taken by BEGIN EXCLUSIVE is kept after COMMIT until
        // the handle closes, so the file stays held through the click.
        QCOMPARE(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // Closed only after the click, so the lock spans the whole backup attempt.
        sqlite3_close(holder);

        QCOMPARE(services().messages().size(), 1);
        QVERIFY2(services().lastMessage().contains(QStringLiteral("CDSE.Mdb está em uso")),
                 qPrintable(services().lastMessage()));
        QCOMPARE(services().messages().first().icon, platform::Icon::Warning);
        // On a failed run Label4 stays empty and no folder of the day is left behind.
        QVERIFY(w->Label4->text().isEmpty());
        QVERIFY(!QFileInfo::exists(dayFolder(QStringLiteral("05.03.2024"))));
    }

    void voltaCloses()
    {
        auto *w = open<AUTO>();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(AutoTest)
#include "tst_auto.moc"
