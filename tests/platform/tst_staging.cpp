// A print's staging file in this computer's folder: what a print killed while its new file was
// being made leaves there is removed by the next staging, and a staging under way in another run
// of the program on this computer is never touched.

#include "other_computer.h"
#include "platform/computer_folder.h"
#include "platform/database.h"
#include "platform/relative_vfs.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

using platform::Database;
using platform::DataError;
using platform::DataStatus;

namespace {

const QString stagingName = QStringLiteral("Relatorio.mdb");

QString stagingFile()
{
    return platform::computerFile(stagingName);
}

platform::DataFileSchema stagingSchema()
{
    return {stagingFile(), {{QStringLiteral("CREATE TABLE Linhas (A %1)").arg(QLatin1String(platform::textType))}}};
}

// The print's own step: the last print's rows replaced by one row naming who staged.
DataStatus stage(const QString &who)
{
    return platform::stageAfresh(stagingSchema(), [&]() -> DataStatus {
        Database db(stagingFile());
        platform::Transaction tx(db);
        if (!tx.ok() || !db.exec(QStringLiteral("DELETE FROM Linhas"))
            || !db.exec(QStringLiteral("INSERT INTO Linhas (A) VALUES (?)"), {who}) || !tx.commit())
            return db.status();
        return db.status();
    });
}

QStringList stagedRows()
{
    Database db(stagingFile());
    return db.texts(QStringLiteral("SELECT A FROM Linhas"));
}

// Whether the new file is being made under its passing name, with its journal beside it.
bool makingTheNewFile()
{
    return !QDir(platform::computerFolder())
                .entryList({stagingName + QStringLiteral(".novo-*-journal")}, QDir::Files)
                .isEmpty();
}

enum class AtTheNewFile { GoOn, Die, Wait };
AtTheNewFile atTheNewFile = AtTheNewFile::GoOn;

void stopAtTheNewFile()
{
    if (!makingTheNewFile())
        return;
    if (atTheNewFile == AtTheNewFile::Die)
        std::raise(SIGKILL);
    if (atTheNewFile == AtTheNewFile::Wait) {
        atTheNewFile = AtTheNewFile::GoOn;
        OtherComputer::tell(QStringLiteral("making"));
        OtherComputer::awaitRelease();
    }
}

// Another run of the program on one computer stages the print: "die" kills it while the new file is
// made, "wait" holds it there until the test lets it go on.
const bool staging = OtherComputer::define(QStringLiteral("staging"), [](const QStringList &args) {
    const QString how = args.value(0);
    atTheNewFile = how == u"die" ? AtTheNewFile::Die : how == u"wait" ? AtTheNewFile::Wait : AtTheNewFile::GoOn;
    platform::setStorageStepHook(stopAtTheNewFile);
    return stage(QStringLiteral("outra")).ok() ? 0 : 1;
});

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class StagingTest : public QObject {
    Q_OBJECT

private slots:
    // A print killed while its new file was made left it under its passing name with its journal:
    // the next staging of that file removes both, and nothing of another file or of another name.
    void leftoversOfAKilledPrintGoAtTheNextStaging()
    {
        TestFolder folder;
        const QString computer = folder.filePath(QStringLiteral("outro-computador"));
        QCOMPARE(OtherComputer::run(folder.path(), QStringLiteral("staging")), 0);
        QVERIFY(!OtherComputer::run(folder.path(), QStringLiteral("staging"), {QStringLiteral("die")}).has_value());
        QStringList left = filesIn(computer).filter(QStringLiteral(".novo-"));
        QCOMPARE(left.size(), 2);
        QVERIFY(left.at(1).endsWith(QStringLiteral("-journal")));
        const QStringList others{QStringLiteral("Outro.mdb.novo-0badcafe"), stagingName + QStringLiteral(".novo-nota.txt")};
        for (const QString &name : others) {
            QFile file(QDir(computer).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QCOMPARE(OtherComputer::run(folder.path(), QStringLiteral("staging")), 0);
        QCOMPARE(filesIn(computer).filter(QStringLiteral(".novo-")), others);
        platform::setComputerFolder(computer);
        QCOMPARE(stagedRows(), QStringList{QStringLiteral("outra")});
    }

    // Another run of the program on this computer making the new file at the same moment: this
    // staging waits for it, is told the file is in use, and leaves that run's files alone; that run
    // ends its print, and the next staging here is made whole.
    void aStagingUnderWayInAnotherRunIsLeftAlone()
    {
        TestFolder folder;
        const QString computer = folder.filePath(QStringLiteral("outro-computador"));
        QCOMPARE(OtherComputer::run(folder.path(), QStringLiteral("staging")), 0);
        const auto other = OtherComputer::start(folder.path(), QStringLiteral("staging"), {QStringLiteral("wait")});
        QVERIFY(other->reached(QStringLiteral("making")));
        platform::setComputerFolder(computer);
        const QStringList making = filesIn(computer);

        QCOMPARE(stage(QStringLiteral("esta")).error, DataError::Locked);
        QCOMPARE(filesIn(computer), making);

        QCOMPARE(other->release(), 0);
        QCOMPARE(stagedRows(), QStringList{QStringLiteral("outra")});
        QVERIFY(stage(QStringLiteral("esta")).ok());
        QCOMPARE(stagedRows(), QStringList{QStringLiteral("esta")});
        QVERIFY(filesIn(computer).filter(QStringLiteral(".novo-")).isEmpty());
        QVERIFY(!QFile::exists(stagingFile() + QStringLiteral(".anterior")));
    }
};

VESDRA_TEST_MAIN(StagingTest)
#include "tst_staging.moc"
