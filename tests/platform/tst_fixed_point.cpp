/*
 * Checks Money and Fixed<4> through data-driven QTest cases. The cases cover lenient parsing that
 * rounds and reads empty as zero, standard and grid formatting, and exact interest through a rate
 * and rescaling. They also cover strict parsing of typed amounts that reports an AmountProblem,
 * and checked arithmetic that gives no value instead of wrapping. Each *_data slot fills rows that
 * the slot of the same name fetches and compares. Amounts are compared as integer units, cents for
 * Money.
 */
#include "platform/fixed_point.h"

#include <QTest>

#include <limits>

using platform::Fixed;
using platform::Money;

// These declarations let QTest columns hold an optional amount and an AmountProblem; an empty
// optional marks a row whose parse must fail.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(platform::AmountProblem)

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
        // The dropped third decimal is 5, so it rounds up: 0,005 becomes 1 cent.
        QTest::newRow("rounds half up") << "0,005" << std::optional<qint64>(1);
        QTest::newRow("rounds down") << "0,0049" << std::optional<qint64>(0);
        // Rounding carries into the whole part: 9,999 becomes 10,00, which is 1000 units.
        QTest::newRow("carry") << "9,999" << std::optional<qint64>(1000);
        QTest::newRow("letters") << "12a" << std::optional<qint64>();
        QTest::newRow("two commas") << "1,2,3" << std::optional<qint64>();
        // Forty nines cannot fit in qint64, so the parse yields no value instead of an overflowed
        // number.
        QTest::newRow("absurdly long") << QString(40, u'9') << std::optional<qint64>();
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, cents);
        const auto parsed = Money::parse(text);
        // Presence is compared first so that a failed parse is never dereferenced below.
        QCOMPARE(parsed.has_value(), cents.has_value());
        if (cents)
            QCOMPARE(parsed->units(), *cents);
    }

    void format_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("standard"); // #,##0.00
        QTest::addColumn<QString>("grid");     // ###,###.00
        // The grid style drops the leading zero, so zero prints as ",00" while the standard style
        // gives "0,00".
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
        const auto daily = Money::fromUnits(300).times(*rate);
        QVERIFY(daily);
        QCOMPARE(daily->units(), qint64(10)); // 0,0999 → 0,10
        QCOMPARE(daily->times(7).value().format(), QStringLiteral("0,70"));
        QCOMPARE(Money::fromUnits(-5).rescaled<1>().value().units(), qint64(-1)); // -0,05 → -0,1: half away from zero
        // Moving from two to four decimals multiplies by 100: 1,10 becomes 11000 units.
        QCOMPARE(Money::fromUnits(110).rescaled<4>().value().units(), qint64(11000));
        QCOMPARE(Fixed<4>::fromUnits(12345).format(), QStringLiteral("1,2345"));
    }

    // Amounts typed into a box: nothing typed is rounded, cut or read as zero.
    void parseTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("cents");
        QTest::addColumn<platform::AmountProblem>("problem");
        using P = platform::AmountProblem;
        const auto none = std::optional<qint64>();
        QTest::newRow("thousands point and comma") << "1.200,50" << std::optional<qint64>(120050) << P::None;
        QTest::newRow("plain") << "1234,5" << std::optional<qint64>(123450) << P::None;
        QTest::newRow("empty is zero") << "" << std::optional<qint64>(0) << P::None;
        QTest::newRow("lone comma is zero") << "," << std::optional<qint64>(0) << P::None;
        QTest::newRow("negative") << "-3,00" << std::optional<qint64>(-300) << P::None;
        // This is fifteen whole digits and two decimals, the top of Money's range.
        QTest::newRow("largest") << "999.999.999.999.999,99" << std::optional<qint64>(Money::largest) << P::None;
        // Leading zeros are not counted against the fifteen whole digits.
        QTest::newRow("leading zeros do not count") << "0000999999999999999,99" << std::optional<qint64>(Money::largest)
                                                    << P::None;
        // Strict parsing refuses extra decimals instead of rounding, so a point typed as a comma
        // cannot silently become a different amount.
        QTest::newRow("point typed as comma") << "1,20050" << none << P::TooManyDecimals;
        QTest::newRow("three decimals") << "0,005" << none << P::TooManyDecimals;
        QTest::newRow("three zeros are still three") << "1,500" << none << P::TooManyDecimals;
        QTest::newRow("sixteen whole digits") << "1000000000000000" << none << P::TooLarge;
        QTest::newRow("grouped beyond range") << "1.000.000.000.000.000,00" << none << P::TooLarge;
        QTest::newRow("absurdly long") << QString(40, u'9') << none << P::TooLarge;
        // In typed text a point is only a thousands separator, so a point followed by one digit is
        // not an amount.
        QTest::newRow("point as decimal") << "12.5" << none << P::NotAnAmount;
        QTest::newRow("point first") << ".200" << none << P::NotAnAmount;
        QTest::newRow("two points together") << "1..200" << none << P::NotAnAmount;
        QTest::newRow("point after comma") << "1,2.0" << none << P::NotAnAmount;
        QTest::newRow("two commas") << "1,2,3" << none << P::NotAnAmount;
        QTest::newRow("letters") << "12a" << none << P::NotAnAmount;
        QTest::newRow("minus alone") << "-" << none << P::NotAnAmount;
        QTest::newRow("other digits") << QStringLiteral("\u0661\u0662") << none << P::NotAnAmount;
    }

    void parseTyped()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, cents);
        QFETCH(platform::AmountProblem, problem);
        // The value starts as a problem, so rows expecting None prove that parseTyped sets it on
        // success as well.
        platform::AmountProblem why = platform::AmountProblem::NotAnAmount;
        const auto parsed = Money::parseTyped(text, &why);
        QCOMPARE(parsed.has_value(), cents.has_value());
        if (cents)
            QCOMPARE(parsed->units(), *cents);
        QCOMPARE(why, problem);
    }

    // Arithmetic beyond the range has no result: never a wrapped number.
    void checkedArithmetic_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<std::optional<qint64>>("result");
        const qint64 largest = Money::largest;
        const auto none = std::optional<qint64>();
        // The product exceeds Money::largest while still fitting 64 bits, so it is the range check
        // that must refuse it.
        QTest::newRow("course total beyond range") << largest << "×" << qint64(999) << none;
        QTest::newRow("largest times one") << largest << "×" << qint64(1) << std::optional(largest);
        QTest::newRow("negative product beyond") << -largest << "×" << qint64(2) << none;
        // The product overflows qint64 itself, so the check has to catch it before the
        // multiplication wraps.
        QTest::newRow("product that wraps 64 bits") << std::numeric_limits<qint64>::max() << "×" << qint64(2) << none;
        QTest::newRow("product of the largest factor") << qint64(1) << "×" << std::numeric_limits<qint64>::max() << none;
        QTest::newRow("sum up to the largest") << largest - 1 << "+" << qint64(1) << std::optional(largest);
        QTest::newRow("sum beyond") << largest << "+" << qint64(1) << none;
        // Adding 1 to the qint64 maximum would wrap to the minimum; the result must be empty.
        QTest::newRow("sum of stored extremes") << std::numeric_limits<qint64>::max() << "+" << qint64(1) << none;
        QTest::newRow("difference beyond") << -largest << "-" << qint64(1) << none;
        QTest::newRow("difference of stored extremes") << std::numeric_limits<qint64>::min() << "-" << qint64(1) << none;
        QTest::newRow("ordinary difference") << qint64(1000) << "-" << qint64(1250) << std::optional<qint64>(-250);
    }

    void checkedArithmetic()
    {
        QFETCH(qint64, a);
        QFETCH(QString, operation);
        QFETCH(qint64, b);
        QFETCH(std::optional<qint64>, result);
        const Money x = Money::fromUnits(a);
        // The operation column selects times, plus or minus; any text other than × or + falls
        // through to minus.
        const std::optional<Money> got = operation == u"×" ? x.times(b)
                                       : operation == u"+" ? x.plus(Money::fromUnits(b))
                                                           : x.minus(Money::fromUnits(b));
        QCOMPARE(got.has_value(), result.has_value());
        if (result)
            QCOMPARE(got->units(), *result);
    }

    void ratesAndScalesAreChecked()
    {
        // The product of an amount and a rate may pass 64 bits on its way to a result that fits.
        const Money large = Money::fromUnits(Money::largest / 10);
        // The intermediate product here is about 10^16 × 10^4 = 10^20, beyond 64 bits, yet after
        // scaling back the result equals the original amount, since 10000 units is a rate of
        // 1,0000.
        QCOMPARE(large.times(Fixed<4>::fromUnits(10000)).value(), large);
        // A rate of 2,0000 doubles the largest amount past the range.
        QVERIFY(!Money::fromUnits(Money::largest).times(Fixed<4>::fromUnits(20000)));
        // Money keeps fifteen whole digits, a four-decimal rate fourteen.
        QVERIFY(!Money::fromUnits(Money::largest).rescaled<4>());
        QCOMPARE(Money::fromUnits(123).rescaled<4>().value().units(), qint64(12300));
        // Fifteen whole digits exceed the fourteen a four-decimal value keeps.
        QVERIFY(!Fixed<4>::parse(QString(15, u'9')));
        // The qint64 minimum has no positive counterpart in qint64, so negating it gives no value.
        QVERIFY(!Money::fromUnits(std::numeric_limits<qint64>::min()).negated());
        // Formatting still handles the minimum even though negating it fails.
        QCOMPARE(Money::fromUnits(std::numeric_limits<qint64>::min()).format(),
                 QStringLiteral("-92.233.720.368.547.758,08"));
        // Whole units are multiplied by 100 into cents, so a tenth of the qint64 maximum overflows
        // and gives no value.
        QVERIFY(!Money::fromWhole(std::numeric_limits<qint64>::max() / 10));
    }
};

// QTEST_GUILESS_MAIN runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(FixedPointTest)
#include "tst_fixed_point.moc"
