/*
 * Tests linhasDoComprovante, which turns a DadosDoComprovante into the printed lines of a payment
 * voucher, or returns an empty optional when the amount to pay cannot be computed. Each test
 * starts from the fixed record built by dados() and changes only the fields it checks. One test
 * compares all 36 lines of a full voucher. A data-driven test swaps value, interest and amount
 * paid and compares only the five money lines. The remaining tests cover empty text fields and
 * values that are not numbers.
 */
#include "accounts/comprovante.h"

#include <QTest>

using accounts::DadosDoComprovante;
using accounts::linhasDoComprovante;

namespace {

// Baseline voucher record shared by every test; because each test overrides only its own fields,
// every other line of the output stays predictable.
DadosDoComprovante dados()
{
    DadosDoComprovante d;
    d.escola = QStringLiteral("Escola Modelo");
    // The expected header reads "DATA: 10/12/2025", so hoje is printed as dd/MM/yyyy regardless of
    // the pagamento text.
    d.hoje = QDate(2025, 12, 10);
    d.controle = QStringLiteral("000123");
    d.cliente = QStringLiteral("Ana Souza");
    d.documento = QStringLiteral("1/10");
    d.vencimento = QStringLiteral("01/12/2025");
    d.pagamento = QStringLiteral("10/12/2025");
    d.valor = QStringLiteral("200,00");
    // Interest and amount paid are given with one decimal; the expected output shows them as 6,60
    // and 206,60, and the amount to pay as 200,00 + 6,60 = 206,60.
    d.juros = QStringLiteral("6,6");
    d.valorPago = QStringLiteral("206,6");
    return d;
}

} // namespace

class ComprovanteTest : public QObject {
    Q_OBJECT

private slots:
    void wholeVoucher()
    {
        const std::optional<QStringList> linhas = linhasDoComprovante(dados());
        QVERIFY(linhas);
        // Count of the literal lines: 16 text lines, five empty strings, then the dash line and
        // the signature label, which makes 23.
        QStringList esperado{
            QStringLiteral("========================================="),
            QStringLiteral("  Escola Modelo"),
            QStringLiteral("  COMPROVANTE DE PAGAMENTO - DATA: 10/12/2025"),
            QStringLiteral("========================================="),
            QStringLiteral("  CONTROLE....000123"),
            QStringLiteral("  CLIENTE.....Ana Souza"),
            QStringLiteral("  NR.DOC......1/10"),
            QStringLiteral("  VENCIMENTO..01/12/2025"),
            QStringLiteral("  DT.PGTO.....10/12/2025"),
            QStringLiteral("  VLR.PARC....200,00(+)"),
            QStringLiteral("  VLR.JUROS...6,60(-)"),
            QStringLiteral("  VLR.A PAGAR.206,60(=)"),
            QStringLiteral("  "),
            QStringLiteral("  VLR.PAGO....206,60"),
            QStringLiteral("  "),
            QStringLiteral(" E POR SER A EXPRESSAO DA VERDADE FIRMAMOS O PRESENTE."),
            {}, {}, {}, {}, {},
            QStringLiteral(" ----------------------------"),
            QStringLiteral(" ASS.RESPONSAVEL E CARIMBO"),
        };
        // Twelve single-space lines plus the closing escape string bring the list to 23 + 12 + 1 =
        // 36, the size checked below.
        for (int i = 0; i < 12; ++i)
            esperado << QStringLiteral(" ");
        esperado << QStringLiteral("\x1bi");
        // The size is checked before the contents so that a missing or extra line fails with a
        // plain count difference.
        QCOMPARE(linhas->size(), 36);
        QCOMPARE(*linhas, esperado);
    }

    // The last column holds the expected lines at list indices 9 to 13: parcel value, interest,
    // amount to pay, a blank line and amount paid.
    void amounts_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QStringList>("linhas10a14");
        QTest::newRow("no interest") << "150,00" << "0,00" << "150"
                                     << QStringList{"  VLR.PARC....150,00(+)", "  VLR.JUROS...0,00(-)",
                                                    "  VLR.A PAGAR.150,00(=)", "  ", "  VLR.PAGO....150,00"};
        // The amount to pay is value plus interest, whatever was paid.
        QTest::newRow("paid another amount") << "200,00" << "6,6" << "180"
                                             << QStringList{"  VLR.PARC....200,00(+)", "  VLR.JUROS...6,60(-)",
                                                            "  VLR.A PAGAR.206,60(=)", "  ", "  VLR.PAGO....180,00"};
        // Negative interest is still added, not subtracted: 100,00 + (-5,00) gives 95,00, and the
        // interest line keeps its "(-)" mark.
        QTest::newRow("negative interest") << "100,00" << "-5" << "95"
                                           << QStringList{"  VLR.PARC....100,00(+)", "  VLR.JUROS...-5,00(-)",
                                                          "  VLR.A PAGAR.95,00(=)", "  ", "  VLR.PAGO....95,00"};
        // Worked example: 1500 + 0,23331 = 1500,23331, printed as 1.500,23; the amount paid
        // "1.500,2333" is read with the dot as a thousands separator and also printed as 1.500,23.
        QTest::newRow("thousands") << "1500" << "0,23331" << "1.500,2333"
                                   << QStringList{"  VLR.PARC....1.500,00(+)", "  VLR.JUROS...0,23(-)",
                                                  "  VLR.A PAGAR.1.500,23(=)", "  ", "  VLR.PAGO....1.500,23"};
        // An amount paid that does not parse does not stop the voucher; only valor and juros can
        // do that, as tested below.
        QTest::newRow("amount paid that is no number prints as it stands")
            << "100,00" << "0,00" << "cem"
            << QStringList{"  VLR.PARC....100,00(+)", "  VLR.JUROS...0,00(-)", "  VLR.A PAGAR.100,00(=)", "  ",
                           "  VLR.PAGO....cem"};
    }

    void amounts()
    {
        QFETCH(QString, valor);
        QFETCH(QString, juros);
        QFETCH(QString, pago);
        QFETCH(QStringList, linhas10a14);
        DadosDoComprovante d = dados();
        d.valor = valor;
        d.juros = juros;
        d.valorPago = pago;
        const std::optional<QStringList> linhas = linhasDoComprovante(d);
        QVERIFY(linhas);
        // mid(9, 5) takes the five money lines, so the header and signature lines do not matter in
        // this test.
        QCOMPARE(linhas->mid(9, 5), linhas10a14);
    }

    // Empty text fields still produce a voucher: the school line keeps its two-space indent, and
    // the due-date line keeps its label with nothing after it.
    void emptySchoolAndDates()
    {
        DadosDoComprovante d = dados();
        d.escola.clear();
        d.vencimento.clear();
        const std::optional<QStringList> linhas = linhasDoComprovante(d);
        QVERIFY(linhas);
        QCOMPARE(linhas->at(1), QStringLiteral("  "));
        QCOMPARE(linhas->at(7), QStringLiteral("  VENCIMENTO.."));
    }

    // The amount to pay cannot be worked out: nothing is printed.
    void valueOrInterestThatIsNoNumber_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("juros");
        QTest::newRow("value") << "abc" << "0,00";
        QTest::newRow("empty value") << "" << "0,00";
        QTest::newRow("interest") << "100,00" << "x";
    }

    void valueOrInterestThatIsNoNumber()
    {
        QFETCH(QString, valor);
        QFETCH(QString, juros);
        DadosDoComprovante d = dados();
        d.valor = valor;
        d.juros = juros;
        // A value or interest that is not a number, including an empty value, yields no lines at
        // all rather than a voucher with a blank total.
        QVERIFY(!linhasDoComprovante(d));
    }
};

QTEST_GUILESS_MAIN(ComprovanteTest)
#include "tst_comprovante.moc"
