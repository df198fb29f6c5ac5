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

        QTest::newRow("ten days at 0,33 %") << "10" << "0,33" << "200,00" << "0,00" << "6,6" << "206,6";
        QTest::newRow("the interest keeps its digits") << "1" << "0,7" << "33,33" << "0,00" << "0,23331" << "33,5633";
        QTest::newRow("paid before the due date") << "-5" << "1" << "100,00" << "0,00" << "-5" << "95";
        QTest::newRow("no rate") << "12" << "" << "150,00" << "0,00" << "0" << "150";
        QTest::newRow("zero rate as shown") << "12" << "0,00" << "150,00" << "7,00" << "0" << "150";
        QTest::newRow("thousands in the value") << "3" << "0,5" << "1.250,00" << "0,00" << "18,75" << "1268,75";
        QTest::newRow("rate beyond four decimals is read with four")
            << "1" << "0,33335" << "100" << "0,00" << "0,3334" << "100,3334";
        QTest::newRow("days times rate rounded to four decimals")
            << "3" << "0,3333" << "100" << "0,00" << "0,9999" << "100,9999";
        // A value that is no number: neither box changes, no message.
        QTest::newRow("letter in the value") << "10" << "0,33" << "2OO,00" << "1,00" << "-" << "-";
        QTest::newRow("empty value") << "10" << "0,33" << "" << "1,00" << "-" << "-";
        // Days that are no number: the interest keeps what it held and the amount to pay adds it.
        QTest::newRow("no days") << "" << "0,33" << "200,00" << "4,00" << "-" << "204";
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

    // Fifteen significant digits at the most, as the office's interest was always written.
    void longInterestKeepsFifteenDigits()
    {
        const accounts::Juros j = calculaJuros(QStringLiteral("9999"), QStringLiteral("9,9999"),
                                               QStringLiteral("12.345.678,9999"), QStringLiteral("0,00"));
        QCOMPARE(j.valorDosJuros, std::optional(QStringLiteral("12344320987,5557")));
        QCOMPARE(j.valorAPagar, std::optional(QStringLiteral("12356666666,5556")));
    }
};

QTEST_GUILESS_MAIN(JurosTest)
#include "tst_juros.moc"
