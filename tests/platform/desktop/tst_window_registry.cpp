#include "platform/desktop/window_registry.h"

#include <QPointer>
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

    // A window closed in this event pass is deleted at the next: asked for again before then, the
    // registry makes a new one instead of handing out the one about to go.
    void aClosingWindowIsNeverHandedOut()
    {
        auto &registry = platform::windows();
        registry.clear();
        registry.add(QStringLiteral("RECIBO"), [] { return new QWidget; });
        QWidget *first = registry.show(QStringLiteral("RECIBO"));
        QPointer<QWidget> closed(first);
        QVERIFY(first->close());
        QVERIFY(!registry.find(QStringLiteral("RECIBO")));
        QPointer<QWidget> again(registry.show(QStringLiteral("RECIBO")));
        QVERIFY(again && again.data() != closed.data());
        QTRY_VERIFY(!closed);
        QVERIFY(again && again->isVisible());
        QCOMPARE(registry.find(QStringLiteral("RECIBO")), again.data());
        registry.clear();
    }
};

QTEST_MAIN(WindowRegistryTest)
#include "tst_window_registry.moc"
