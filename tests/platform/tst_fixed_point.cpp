#include "platform/fixed_point.h"

#include <QTest>

using platform::Fixed;
using platform::Money;

Q_DECLARE_METATYPE(std::optional<qint64>)

class FixedPointTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("cents");
        QTest::newRow("grouped") << "1.234,56" << std::optional<qint64>(123456);
        QTest::newRow("one decimal") << "1234,5" << std::optional<qint64>(123450);
        QTest::newRow("comma first") << ",50" << std::optional<qint64>(50);
        QTest::newRow("whole") << "12" << std::optional<qint64>(1200);
        QTest::newRow("empty is zero") << "" << std::optional<qint64>(0);
        QTest::newRow("lone comma is zero") << "," << std::optional<qint64>(0);
        QTest::newRow("negative") << "-3,00" << std::optional<qint64>(-300);
        QTest::newRow("rounds half up") << "0,005" << std::optional<qint64>(1);
        QTest::newRow("rounds down") << "0,0049" << std::optional<qint64>(0);
        QTest::newRow("carry") << "9,999" << std::optional<qint64>(1000);
        QTest::newRow("letters") << "12a" << std::optional<qint64>();
        QTest::newRow("two commas") << "1,2,3" << std::optional<qint64>();
        QTest::newRow("absurdly long") << QString(40, u'9') << std::optional<qint64>();
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, cents);
        const auto parsed = Money::parse(text);
        QCOMPARE(parsed.has_value(), cents.has_value());
        if (cents)
            QCOMPARE(parsed->units(), *cents);
    }

    void format_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("standard"); // #,##0.00
        QTest::addColumn<QString>("grid");     // ###,###.00
        QTest::newRow("zero") << qint64(0) << "0,00" << ",00";
        QTest::newRow("half") << qint64(50) << "0,50" << ",50";
        QTest::newRow("thousands") << qint64(123456) << "1.234,56" << "1.234,56";
        QTest::newRow("millions") << qint64(123456789) << "1.234.567,89" << "1.234.567,89";
        QTest::newRow("negative") << qint64(-150000) << "-1.500,00" << "-1.500,00";
    }

    void format()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, standard);
        QFETCH(QString, grid);
        QCOMPARE(Money::fromUnits(cents).format(), standard);
        QCOMPARE(Money::fromUnits(cents).formatGrid(), grid);
    }

    void interestIsExact()
    {
        // 0,1 per day is kept with four digits; 3 reais at 0,0333 a day for 7 days.
        const auto rate = Fixed<4>::parse(QStringLiteral("0,0333"));
        QVERIFY(rate);
        QCOMPARE(Money::fromUnits(300).times(*rate).units(), qint64(10)); // 0,0999 → 0,10
        QCOMPARE(Money::fromUnits(300).times(*rate).times(7).format(), QStringLiteral("0,70"));
        QCOMPARE(Money::fromUnits(-5).rescaled<1>().units(), qint64(-1)); // -0,05 → -0,1: half away from zero
        QCOMPARE(Money::fromUnits(110).rescaled<4>().units(), qint64(11000));
        QCOMPARE(Fixed<4>::fromUnits(12345).format(), QStringLiteral("1,2345"));
    }
};

QTEST_GUILESS_MAIN(FixedPointTest)
#include "tst_fixed_point.moc"
