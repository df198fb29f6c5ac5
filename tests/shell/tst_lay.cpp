/*
 * Checks the layout chooser window shell::lay against the layout file. Each case seeds the lay
 * table, opens the window through WindowTest, clicks its options and buttons, and then checks
 * three things: the messages the services recorded, how many times the program was asked to end,
 * and the value shell::layoutEscolhido reads back. init prepares the shell's files before every
 * test and cleanup finishes them after it.
 */
#include "platform/database.h"
#include "platform/widgets/picture_button.h"
#include "shell/lay.h"
#include "shell/records/data_files.h"
#include "shell/records/layout.h"
#include "window_test.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

class LayTest : public QObject, public WindowTest {
    Q_OBJECT

    static void store(const QStringList &rows)
    {
        // Replaces every row of the lay table with the given rows, one insert each, so an empty
        // list leaves the table with no row at all.
        platform::Database db(shell::arquivoLayout);
        QVERIFY(db.exec(QStringLiteral("DELETE FROM lay")));
        for (const QString &r : rows)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {r}));
    }

private slots:
    void init() { QVERIFY(begin(shell::arquivosDoShell())); }

    void cleanup() { finish(); }

    void saving_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("preselected"); // 0 none, 1, 2
        QTest::addColumn<int>("choose");      // 0: leave as it is
        QTest::addColumn<QString>("after");   // "" : no row
        QTest::newRow("1 to 2") << QStringList{"1"} << 1 << 2 << "2";
        QTest::newRow("2 to 1") << QStringList{"2"} << 2 << 1 << "1";
        QTest::newRow("same choice still ends") << QStringList{"2"} << 2 << 0 << "2";
        // A stored value that is neither 1 nor 2 leaves both options unchecked, and saving with no
        // choice leaves the stored 7 as it is.
        QTest::newRow("other value kept") << QStringList{"7"} << 0 << 0 << "7";
        // With an empty table, saving must insert a row rather than update one.
        QTest::newRow("missing row is added") << QStringList{} << 0 << 2 << "2";
    }

    void saving()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, preselected);
        QFETCH(int, choose);
        QFETCH(QString, after);
        store(stored);

        auto *w = open<shell::lay>();
        // The option checked at opening follows the stored row: "1" checks Option1, "2" checks
        // Option2, and any other value or no row checks neither.
        QCOMPARE(w->Option1->isChecked(), preselected == 1);
        QCOMPARE(w->Option2->isChecked(), preselected == 2);
        if (choose == 1)
            QTest::mouseClick(w->Option1, Qt::LeftButton);
        if (choose == 2)
            QTest::mouseClick(w->Option2, Qt::LeftButton);
        // Command16 saves. In every data row it yields exactly one message and one end-program
        // call, even when the choice did not change.
        QTest::mouseClick(w->Command16, Qt::LeftButton);

        QCOMPARE(services().messageTexts(),
                 QStringList{QStringLiteral("Operação realizada, o software será fechado para validar a alteração.")});
        QCOMPARE(services().endProgramCalls(), 1);
        QCOMPARE(shell::layoutEscolhido()->value_or(QString()), after);
    }

    // Each option stands under a picture of its main window, built into the program.
    void bothLayoutsArePictured()
    {
        auto *w = open<shell::lay>();
        QList<QImage> figuras;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (!l->pixmap().isNull())
                figuras.append(l->pixmap().toImage());
        QCOMPARE(figuras.size(), 2);
        // Both pictures must be wider than 100 pixels and differ from each other, so the same
        // image shown twice fails.
        QVERIFY(figuras.at(0).width() > 100 && figuras.at(1).width() > 100);
        QVERIFY(figuras.at(0) != figuras.at(1));
    }

    void voltaChangesNothing()
    {
        auto *w = open<shell::lay>();
        QTest::mouseClick(w->Option2, Qt::LeftButton);
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        // Command7 leaves without saving, so the "1" written by the fresh shell files stays in
        // place.
        QCOMPARE(shell::layoutEscolhido()->value_or(QString()), QStringLiteral("1"));
        QCOMPARE(services().endProgramCalls(), 0);
        QVERIFY(services().messages().isEmpty());
    }

    void aLockedFileIsNotReportedAsDone()
    {
        auto *w = open<shell::lay>();
        // A second connection holds an open transaction on the layout file while the window saves.
        // The save must then end in one warning and must not end the program.
        platform::Database other(shell::arquivoLayout);
        platform::Transaction holding(other);
        QTest::mouseClick(w->Option2, Qt::LeftButton);
        QTest::mouseClick(w->Command16, Qt::LeftButton);
        QCOMPARE(services().endProgramCalls(), 0);
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        QCOMPARE(services().messages().first().icon, platform::Icon::Warning);
    }
};

QTEST_MAIN(LayTest)
#include "tst_lay.moc"
