/*
 * Checks how amounts are written out in Portuguese words. CentenaExtenso turns one three-character
 * group into words, and ValorExtenso reads a whole "reais,centavos" text group by group, joining
 * scale words and the currency. Each *_data function feeds rows to the test of the same name, so a
 * new case needs only a new row. The expected texts fix the exact blanks, commas, capitalised
 * first word and final full stop that the functions must produce.
 */
#include "shell/common/rules/amount_words.h"

#include <QTest>

using shell::CentenaExtenso;
using shell::ValorExtenso;

class TestAmountWords : public QObject {
    Q_OBJECT
private slots:
    void groups_data();
    void groups();
    void amounts_data();
    void amounts();
    void zeroGroupsSayNothing_data();
    void zeroGroupsSayNothing();
    void belowOneReal_data();
    void belowOneReal();
    void oversizedAmountsDoNotFail();
};

void TestAmountWords::groups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("words");
    QTest::newRow("hundreds, tens and units") << "123" << "cento e vinte e três";
    QTest::newRow("round hundred") << "100" << "cem";
    // When the hundreds digit is zero, the group keeps a leading blank before its words: "010"
    // gives " dez" and "021" gives " vinte e um". An all-zero group gives the empty text.
    QTest::newRow("ten") << "010" << " dez";
    QTest::newRow("twenty-one") << "021" << " vinte e um";
    QTest::newRow("zeros") << "000" << "";
    QTest::newRow("teen after a hundred") << "115" << "cento e quinze";
    QTest::newRow("hundred and unit") << "905" << "novecentos e cinco";
    // The middle "x" counts as a zero digit, so "1x1" reads like "101".
    QTest::newRow("non-digit reads as zero") << "1x1" << "cento e um";
}

void TestAmountWords::groups()
{
    QFETCH(QString, group);
    QTEST(CentenaExtenso(group), "words");
}

void TestAmountWords::amounts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one real") << "1,00" << "Hum real.";
    QTest::newRow("one real and cents") << "1,50" << "Hum real e cinquenta centavos.";
    QTest::newRow("one centavo") << "2,01" << "Dois reais e um centavo.";
    QTest::newRow("twenty-one") << "21,00" << "Vinte e um reais.";
    QTest::newRow("hundred") << "100,00" << "Cem reais.";
    QTest::newRow("hundred and one") << "101,00" << "Cento e um reais.";
    QTest::newRow("hundred and ten") << "110,00" << "Cento e dez reais.";
    QTest::newRow("teen and ten centavos") << "115,10" << "Cento e quinze reais e dez centavos.";
    // Groups are joined by a comma with no blank after it. A lone one in a later group stays "um";
    // only the sentence's first word becomes "Hum".
    QTest::newRow("thousand and one") << "1001,00" << "Hum mil,um reais.";
    QTest::newRow("thousands") << "1234,56"
                               << "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.";
    QTest::newRow("thousands, hundreds") << "2500,00" << "Dois mil,quinhentos reais.";
    QTest::newRow("millions") << "1234567,89"
                              << "Hum milhão,duzentos e trinta e quatro mil,quinhentos e sessenta e sete reais "
                                 "e oitenta e nove centavos.";
    // In 1001000 the thousands group "001" says "um mil", and the zero units group adds nothing.
    QTest::newRow("one million and one thousand") << "1001000,00" << "Hum milhão,um mil reais.";
    QTest::newRow("twenty-one thousand: only the first um is Hum") << "21001,00" << "Vinte e um mil,um reais.";
    // Blanks before the digits are skipped, so "  7,00" reads as 7.
    QTest::newRow("leading blanks") << "  7,00" << "Sete reais.";
}

void TestAmountWords::amounts()
{
    QFETCH(QString, amount);
    QTEST(ValorExtenso(amount), "words");
}

void TestAmountWords::zeroGroupsSayNothing_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    // A "000" group adds neither words nor a comma. Round millions and billions take "de reais",
    // while a round thousand takes plain "reais".
    QTest::newRow("thousand") << "1000,00" << "Hum mil reais.";
    QTest::newRow("thousand and cents") << "2000,05" << "Dois mil reais e cinco centavos.";
    QTest::newRow("million") << "1000000,00" << "Hum milhão de reais.";
    QTest::newRow("millions and cents") << "3000000,50" << "Três milhões de reais e cinquenta centavos.";
    QTest::newRow("billion") << "1000000000,00" << "Hum bilhão de reais.";
    // A million with units after it drops the "de": "Hum milhão,um reais".
    QTest::newRow("million and units") << "1000001,00" << "Hum milhão,um reais.";
    QTest::newRow("zero thousands in the middle") << "5000300,00" << "Cinco milhões,trezentos reais.";
    // Leading zero digits read like the number without them, so "0001,00" is the singular "real".
    QTest::newRow("leading zeros") << "0001,00" << "Hum real.";
}

void TestAmountWords::zeroGroupsSayNothing()
{
    QFETCH(QString, amount);
    QTEST(ValorExtenso(amount), "words");
}

void TestAmountWords::belowOneReal_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    // With no reais the sentence opens, capitalised, on the centavos. A missing integer part and a
    // zero integer part read alike.
    QTest::newRow("no integer part") << ",50" << "Cinquenta centavos.";
    QTest::newRow("zero integer part") << "0,50" << "Cinquenta centavos.";
    QTest::newRow("one centavo") << ",01" << "Hum centavo.";
    QTest::newRow("twenty-one centavos") << "0,21" << "Vinte e um centavos.";
    // Only when both parts are zero does the text say "Zero reais.".
    QTest::newRow("zero") << ",00" << "Zero reais.";
    QTest::newRow("zero with integer digit") << "0,00" << "Zero reais.";
}

void TestAmountWords::belowOneReal()
{
    QFETCH(QString, amount);
    QTEST(ValorExtenso(amount), "words");
}

void TestAmountWords::oversizedAmountsDoNotFail()
{
    // Eighteen digits are the most the scale words can name.
    QCOMPARE(ValorExtenso(QStringLiteral("1000000000000000,00")), QStringLiteral("Hum quadrilhão de reais."));
    // The largest eighteen-digit amount still opens with the plural quadrilhões.
    QVERIFY(ValorExtenso(QStringLiteral("999999999999999999,99")).startsWith(QStringLiteral("Novecentos e noventa e nove quadrilhões,")));
    // Nineteen digits, or four hundred nines, give the empty text instead of words.
    QCOMPARE(ValorExtenso(QStringLiteral("1000000000000000000,00")), QString());
    QCOMPARE(ValorExtenso(QString(400, u'9') + QStringLiteral(",00")), QString());
    // Texts too short to hold a comma and two digits are read without failing.
    (void)ValorExtenso(QStringLiteral("5"));
    (void)ValorExtenso(QStringLiteral(","));
}

// Runs without a widget application, since only text functions are called.
QTEST_GUILESS_MAIN(TestAmountWords)
#include "tst_amount_words.moc"
