/*
 * Tests the date texts of the shell rules. DataSQL turns a typed day-first date into month-first
 * text, queryDate turns it into a QDate, FormataData puts slashes into eight digits, and NomeMes
 * converts between month numbers and upper-case Portuguese month names. ScriptedServices fixes
 * today at 5 March 2024 for the tests where an empty text stands for today. initTestCase sets
 * Brazilian Portuguese as the default locale before any test runs.
 */
#include "shell/common/rules/date_texts.h"

#include "scripted_services.h"

#include <QLocale>
#include <QTest>

using namespace shell;

class TestDateTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void dataSql_data();
    void dataSql();
    void queryDate_data();
    void queryDate();
    void formataData_data();
    void formataData();
    void monthNames_data();
    void monthNames();
};

void TestDateTexts::dataSql_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sql");
    // An empty text gives today from ScriptedServices, written month first: 5 March 2024 becomes
    // "03/05/2024".
    QTest::newRow("empty is today") << "" << "03/05/2024";
    // Eight digits are read as day, month, year, so "01022024" is 1 February and gives
    // "02/01/2024".
    QTest::newRow("eight digits") << "01022024" << "02/01/2024";
    QTest::newRow("ten characters") << "01/02/2024" << "02/01/2024";
    QTest::newRow("end of year") << "31122023" << "12/31/2023";
    // Only texts of eight or ten characters are read. Any other length, a day the month lacks, or
    // non-digits in an eight-character text give the empty text.
    QTest::newRow("nine characters") << "1/02/2024" << "";
    QTest::newRow("six characters") << "010224" << "";
    QTest::newRow("no such day, digits") << "31042024" << "";
    QTest::newRow("no such day, text") << "30/02/2024" << "";
    QTest::newRow("eight characters, not digits") << "01/02/24" << "";
    // A ten-character text must also be a real date, so the blank mask "__/__/____" gives nothing.
    QTest::newRow("ten characters, not a date") << "__/__/____" << "";
}

void TestDateTexts::dataSql()
{
    // The services object must exist and have its date set before DataSQL runs, because the
    // empty-text row takes today from it.
    ScriptedServices services;
    services.setToday(QDate(2024, 3, 5));
    QFETCH(QString, text);
    QTEST(DataSQL(text), "sql");
}

void TestDateTexts::queryDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("empty is today") << "" << QDate(2024, 3, 5);
    QTest::newRow("eight digits, day first") << "01022024" << QDate(2024, 2, 1);
    QTest::newRow("ten characters, day first") << "12/03/2024" << QDate(2024, 3, 12);
    QTest::newRow("leap day") << "29022024" << QDate(2024, 2, 29);
    // A text that cannot be read gives a null QDate, which QTEST compares equal to QDate(). 29
    // February passes only in a leap year.
    QTest::newRow("not a leap year") << "29022023" << QDate();
    QTest::newRow("nine characters") << "1/02/2024" << QDate();
    // Four typed characters give no date; no partial reading is done.
    QTest::newRow("partly typed") << "0102" << QDate();
    QTest::newRow("month thirteen") << "01132024" << QDate();
}

void TestDateTexts::queryDate()
{
    ScriptedServices services;
    services.setToday(QDate(2024, 3, 5));
    QFETCH(QString, text);
    QTEST(shell::queryDate(text), "date");
}

void TestDateTexts::formataData_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("eight digits") << "25122023" << "25/12/2023";
    QTest::newRow("ten characters as they are") << "25/12/2023" << "25/12/2023";
    QTest::newRow("empty") << "" << "";
    // Lengths other than eight or ten give the empty text, as does eight characters that are not
    // all digits. Ten characters come back unchanged.
    QTest::newRow("six characters") << "251223" << "";
    QTest::newRow("nine characters") << "5/12/2023" << "";
    QTest::newRow("eight characters, not digits") << "25/12/23" << "";
}

void TestDateTexts::formataData()
{
    QFETCH(QString, value);
    QTEST(FormataData(value), "text");
}

void TestDateTexts::monthNames_data()
{
    // QVariant columns are needed because NomeMes works both ways: a number, or text holding one,
    // gives the upper-case name, and a full name in any letter case gives the month number as an
    // int.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("result");
    QTest::newRow("number 3") << QVariant(3) << QVariant(QStringLiteral("MARÇO"));
    QTest::newRow("text 3") << QVariant(QStringLiteral("3")) << QVariant(QStringLiteral("MARÇO"));
    QTest::newRow("number 12") << QVariant(12) << QVariant(QStringLiteral("DEZEMBRO"));
    // A double of 1.0 counts as month 1, but the text "2,5" is not a whole number and gives no
    // result.
    QTest::newRow("number 1 as double") << QVariant(1.0) << QVariant(QStringLiteral("JANEIRO"));
    QTest::newRow("13") << QVariant(13) << QVariant();
    QTest::newRow("0") << QVariant(0) << QVariant();
    QTest::newRow("fraction") << QVariant(QStringLiteral("2,5")) << QVariant();
    QTest::newRow("março, small letters") << QVariant(QStringLiteral("março")) << QVariant(3);
    QTest::newRow("Março, mixed") << QVariant(QStringLiteral("Março")) << QVariant(3);
    QTest::newRow("DEZEMBRO") << QVariant(QStringLiteral("DEZEMBRO")) << QVariant(12);
    // Only the full name with its cedilla matches; "JAN" and "MARCO" give an invalid QVariant.
    QTest::newRow("abbreviation") << QVariant(QStringLiteral("JAN")) << QVariant();
    QTest::newRow("without cedilla") << QVariant(QStringLiteral("MARCO")) << QVariant();
    QTest::newRow("empty") << QVariant(QString()) << QVariant();
}

void TestDateTexts::monthNames()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, result);
    const QVariant got = NomeMes(value);
    QCOMPARE(got.isValid(), result.isValid());
    if (result.isValid()) {
        // Comparing the meta types as well as the values means a returned text "3" cannot pass
        // where the int 3 is expected.
        QCOMPARE(got.metaType(), result.metaType());
        QCOMPARE(got, result);
    }
    // The empty value reads as the empty text.
    if (!result.isValid())
        QCOMPARE(got.toString(), QString());
}

QTEST_GUILESS_MAIN(TestDateTexts)
#include "tst_date_texts.moc"
