#include "accounts/records/juros.h"

#include <QTest>

using accounts::calculaJuros;

class JurosTest : public QObject {
    Q_OBJECT

private slots:
    void interestAndAmountToPay_data()
    {
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("jurosAntes");
        QTest::addColumn<QString>("juros");   // "-" when the box keeps what it held
        QTest::addColumn<QString>("aPagar");  // likewise

        QTest::newRow("ten days at 0,33 %") << "10" << "0,33" << "200,00" << "0,00" << "6,60" << "206,60";
        // What the boxes show is what a settlement stores: centavos, the interest rounded once.
        QTest::newRow("interest rounded to centavos") << "1" << "0,7" << "33,33" << "0,00" << "0,23" << "33,56";
        QTest::newRow("half a centavo away from zero") << "3" << "0,3333" << "100,00" << "0,00" << "1,00" << "101,00";
        QTest::newRow("paid before the due date") << "-5" << "1" << "100,00" << "0,00" << "-5,00" << "95,00";
        QTest::newRow("negative half centavo") << "-1" << "1" << "100,50" << "0,00" << "-1,01" << "99,49";
        QTest::newRow("no rate") << "12" << "" << "150,00" << "0,00" << "0,00" << "150,00";
        QTest::newRow("zero rate as shown") << "12" << "0,00" << "150,00" << "7,00" << "0,00" << "150,00";
        QTest::newRow("thousands in the value") << "3" << "0,5" << "1.250,00" << "0,00" << "18,75" << "1268,75";
        // Each box is read as it is read for a save: what it would refuse is no number here.
        QTest::newRow("point as decimal comma in the value") << "10" << "0,33" << "150.00" << "0,00" << "-" << "-";
        QTest::newRow("third decimal in the value") << "10" << "0,33" << "150,005" << "0,00" << "-" << "-";
        QTest::newRow("fifth decimal in the rate") << "1" << "0,33335" << "100" << "0,00" << "-" << "100,00";
        QTest::newRow("days with decimals") << "1,5" << "1" << "100" << "0,00" << "-" << "100,00";
        QTest::newRow("twenty digits of days") << "12345678901234567890" << "1" << "100" << "0,00" << "-" << "100,00";
        QTest::newRow("letter in the value") << "10" << "0,33" << "2OO,00" << "1,00" << "-" << "-";
        QTest::newRow("empty value") << "10" << "0,33" << "" << "1,00" << "-" << "-";
        // Days that are no number: the interest keeps what it held and the amount to pay adds it.
        QTest::newRow("no days") << "" << "0,33" << "200,00" << "4,00" << "-" << "204,00";
        QTest::newRow("no days, interest typed") << "abc" << "1" << "200,00" << "x" << "-" << "-";
    }

    void interestAndAmountToPay()
    {
        QFETCH(QString, dias);
        QFETCH(QString, taxa);
        QFETCH(QString, valor);
        QFETCH(QString, jurosAntes);
        QFETCH(QString, juros);
        QFETCH(QString, aPagar);
        const accounts::Juros j = calculaJuros(dias, taxa, valor, jurosAntes);
        QCOMPARE(j.valorDosJuros.value_or(QStringLiteral("-")), juros);
        QCOMPARE(j.valorAPagar.value_or(QStringLiteral("-")), aPagar);
    }

    // Leaving the rate again gives the same values: the interest is always on the account's value.
    void computedAgainGivesTheSame()
    {
        const accounts::Juros a = calculaJuros(QStringLiteral("10"), QStringLiteral("0,33"), QStringLiteral("200,00"),
                                               QStringLiteral("0,00"));
        const accounts::Juros b =
            calculaJuros(QStringLiteral("10"), QStringLiteral("0,33"), QStringLiteral("200,00"), *a.valorDosJuros);
        QCOMPARE(b.valorDosJuros, a.valorDosJuros);
        QCOMPARE(b.valorAPagar, a.valorAPagar);
    }

    // Large amounts stay exact; a result beyond the largest amount gives nothing, and says so.
    void largeAmounts()
    {
        const accounts::Juros j = calculaJuros(QStringLiteral("9999"), QStringLiteral("9,9999"),
                                               QStringLiteral("12.345.678,99"), QStringLiteral("0,00"));
        QCOMPARE(j.valorDosJuros, std::optional(QStringLiteral("12344320977,66")));
        QCOMPARE(j.valorAPagar, std::optional(QStringLiteral("12356666656,65")));
        QVERIFY(!j.alemDoMaior);

        const accounts::Juros demais = calculaJuros(QStringLiteral("999999999"), QStringLiteral("99999999999999,9999"),
                                                    QStringLiteral("999.999.999.999.999,99"), QStringLiteral("0,00"));
        QVERIFY(demais.alemDoMaior);
        QVERIFY(!demais.valorDosJuros && !demais.valorAPagar);
        const accounts::Juros somaDemais = calculaJuros(QStringLiteral("1"), QStringLiteral("1"),
                                                        QStringLiteral("999.999.999.999.999,99"), QStringLiteral("0,00"));
        QVERIFY(somaDemais.alemDoMaior);
    }
};

QTEST_GUILESS_MAIN(JurosTest)
#include "tst_juros.moc"
