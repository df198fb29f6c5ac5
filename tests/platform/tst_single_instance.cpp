#include "platform/single_instance.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// One running copy of the program at a time, and a lock file left behind never keeps it out.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedUntilTheFirstEnds()
    {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("vesdra.lock"));
        auto first = std::make_unique<platform::SingleInstance>(lock);
        QVERIFY(first->acquire());
        platform::SingleInstance second(lock);
        QVERIFY(!second.acquire());
        first.reset();
        QVERIFY(second.acquire());
    }

    // A copy that ended while writing its lock file leaves it empty or cut short; that must not
    // keep every later start out until the computer restarts.
    void lockFileNamingNoCopyIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("cut short") << QByteArray("1") << true; // the number of a process that always runs
        QTest::newRow("not a lock file") << QByteArray("\xff\xfe\x00garbage") << true;
        QTest::newRow("unreadable") << QByteArray() << false;
    }

    void lockFileNamingNoCopyIsTakenOver()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("vesdra.lock"));
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (!readable)
            QVERIFY(file.setPermissions(QFileDevice::Permissions()));

        platform::SingleInstance instance(lock);
        QVERIFY(instance.acquire());
        platform::SingleInstance second(lock);
        QVERIFY(!second.acquire()); // and the one taking over now keeps the others out
    }

    // A running copy's lock file is empty for an instant while it is being written; the copy
    // holds it all the same.
    void runningCopyKeepsItsLockEvenWhileItIsEmpty()
    {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("vesdra.lock"));
        auto first = std::make_unique<platform::SingleInstance>(lock);
        QVERIFY(first->acquire());
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.close();

        platform::SingleInstance second(lock);
        QVERIFY(!second.acquire());
        first.reset();
        QVERIFY(second.acquire());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
