/*
 * Tests the layout choice kept in table lay. It checks a Layout round trip, that gravaLayout
 * writes whether or not the table has a row, and that a missing file reports DataError::Missing
 * instead of reading as empty.
 */
#include "platform/database.h"
#include "record_round_trip.h"
#include "shell/records/layout.h"
#include "test_folder.h"

#include <QTest>

// Lets the QTest data column hold a Layout by value.
Q_DECLARE_METATYPE(shell::Layout)

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<shell::Layout>("row");
        QTest::newRow("a choice") << shell::Layout{QStringLiteral("2")};
        QTest::newRow("a stray text") << shell::Layout{QStringLiteral("d'Ávila\nsegunda linha")};
        QTest::newRow("nothing") << shell::Layout{};
    }

    void roundTrip()
    {
        QFETCH(shell::Layout, row);
        // The file starts with layout 1; the round trip wants the table to itself.
        platform::DataFileSchema schema = shell::esquemaLayout();
        // The DELETE runs after the starting row is inserted, leaving the table empty for
        // verifyRoundTrip.
        schema.steps.last() << QStringLiteral("DELETE FROM lay");
        verifyRoundTrip(schema, shell::tabelaLayout(), row);
    }

    void layoutIsWrittenEvenIntoAnEmptyTable()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaLayout()});
        // A new file starts with layout "1".
        QCOMPARE(shell::layoutEscolhido()->value_or(QString()), QStringLiteral("1"));
        QVERIFY(shell::gravaLayout(QStringLiteral("2")).ok());
        QCOMPARE(shell::layoutEscolhido()->value_or(QString()), QStringLiteral("2"));
        {
            platform::Database db(shell::arquivoLayout);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM lay")));
        }
        const platform::ReadResult<std::optional<QString>> none = shell::layoutEscolhido();
        QVERIFY(none.ok());
        // An empty table reads as ok with no value, which is distinct from the Missing status
        // below.
        QVERIFY(!none->has_value());
        QVERIFY(shell::gravaLayout(QStringLiteral("1")).ok());
        QCOMPARE(shell::layoutEscolhido()->value_or(QString()), QStringLiteral("1"));
    }

    void aMissingFileIsToldNotReadAsEmpty()
    {
        TestFolder folder;
        QCOMPARE(shell::layoutEscolhido().status().error, platform::DataError::Missing);
        // Writing into a missing file also reports Missing instead of creating the file.
        QCOMPARE(shell::gravaLayout(QStringLiteral("2")).status().error, platform::DataError::Missing);
    }
};

QTEST_GUILESS_MAIN(LayoutTest)
#include "tst_layout.moc"
