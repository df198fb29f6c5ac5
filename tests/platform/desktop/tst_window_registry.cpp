#include "platform/desktop/window_registry.h"

#include <QTest>
#include <QWidget>

// One window per name: shown again, the same window comes forward; closed, it starts afresh.
class WindowRegistryTest : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_MAIN(WindowRegistryTest)
#include "tst_window_registry.moc"
