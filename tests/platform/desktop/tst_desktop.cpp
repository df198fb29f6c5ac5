#include "platform/password_hash.h"
#include "platform/single_instance.h"
#include "platform/desktop/window_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The desktop stand-ins: one running copy, one window per name, password hashes.
class DesktopTest : public QObject {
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

    void eachWindowExistsOnce()
    {
        auto &registry = platform::windows();
        registry.clear();
        int made = 0;
        registry.add(QStringLiteral("ALUNOS"), [&] {
            ++made;
            return new QWidget;
        });
        QVERIFY(!registry.show(QStringLiteral("NAOEXISTE")));

        QWidget *first = registry.show(QStringLiteral("ALUNOS"));
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->objectName(), QStringLiteral("ALUNOS"));
        QCOMPARE(registry.show(QStringLiteral("ALUNOS")), first);
        QCOMPARE(registry.load(QStringLiteral("ALUNOS")), first);
        QCOMPARE(made, 1);

        first->close(); // closing discards: the next opening starts afresh
        QTRY_VERIFY(!registry.find(QStringLiteral("ALUNOS")));
        QWidget *second = registry.load(QStringLiteral("ALUNOS"));
        QVERIFY(second && !second->isVisible());
        QCOMPARE(made, 2);
        registry.clear();
    }

    void passwordHashes()
    {
        platform::setPasswordHashCost(platform::HashCost::Minimum);
        const QString a = platform::hashPassword(QStringLiteral("segredo"));
        const QString b = platform::hashPassword(QStringLiteral("segredo"));
        QVERIFY(platform::looksLikePasswordHash(a));
        QVERIFY(a != b); // salted
        QVERIFY(!a.contains(QStringLiteral("segredo")));
        QVERIFY(platform::verifyPassword(a, QStringLiteral("segredo")));
        QVERIFY(platform::verifyPassword(b, QStringLiteral("segredo")));
        QVERIFY(!platform::verifyPassword(a, QStringLiteral("Segredo")));
        QVERIFY(!platform::verifyPassword(QStringLiteral("segredo"), QStringLiteral("segredo")));
    }
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
