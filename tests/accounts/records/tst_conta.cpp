#include "accounts/records/conta.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace accounts;
using platform::Money;

namespace {

// Writes one account as the account window and the settlement window will store it.
void grava(const Conta &c)
{
    platform::Database db(arquivoContas);
    const auto centavos = [](const std::optional<Money> &m) { return m ? QVariant(m->units()) : QVariant(); };
    const auto data = [](const QDate &d) { return d.isValid() ? QVariant(platform::isoDate(d)) : QVariant(); };
    QVERIFY2(db.exec(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX, VP, "
                                    "DVP, G1, G2, G3, PG) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {c.CODIGO, c.D1, data(c.D2), data(c.D3), c.D4, centavos(c.D5), c.D6, c.D7, c.D8,
                      c.D9.isNull() ? QVariant() : QVariant(c.D9), c.D10, c.NOME, c.BX, centavos(c.VP), c.DVP,
                      c.G1 ? QVariant(*c.G1) : QVariant(), c.G2 ? QVariant(c.G2->units()) : QVariant(), centavos(c.G3),
                      data(c.PG)}),
             qPrintable(db.status().detail));
}

Conta conta(const QString &codigo, const QString &cliente, const QDate &vencimento)
{
    Conta c;
    c.CODIGO = codigo;
    c.D1 = operacaoReceber;
    c.D2 = QDate(2024, 1, 2);
    c.D3 = vencimento;
    c.D5 = Money::fromUnits(15000);
    c.D6 = QStringLiteral("Mensalidade");
    c.D9 = cliente;
    c.NOME = QStringLiteral("Escola Modelo");
    c.BX = contaAberta;
    return c;
}

QStringList codigos(const QList<Conta> &contas)
{
    QStringList lista;
    for (const Conta &c : contas)
        lista << c.CODIGO;
    return lista;
}

} // namespace

class ContaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        QVERIFY(m_folder->prepare({esquemaContas()}));
    }

    void cleanup()
    {
        m_services.reset();
        m_folder.reset();
    }

    // A settled account comes back exactly as written: amounts to the centavo, the interest rate
    // to four decimals, dates as dates.
    void everyFieldReadsBackExactly()
    {
        Conta c = conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 5));
        c.D4 = QStringLiteral("1/10");
        c.D5 = Money::parse(QStringLiteral("1.234,56"));
        c.D7 = QStringLiteral("BOLETO");
        c.D8 = QStringLiteral("Receita com mensalidade.");
        c.D10 = QStringLiteral("(19) 3333-4444");
        c.BX = contaQuitada;
        c.VP = Money::parse(QStringLiteral("1.275,30"));
        c.DVP = QStringLiteral("DOC 77");
        c.G1 = 10;
        c.G2 = JurosPorDia::parse(QStringLiteral("0,3333"));
        c.G3 = Money::parse(QStringLiteral("40,74"));
        c.PG = QDate(2024, 3, 15);
        grava(c);

        const QList<Conta> lidas = contasEmNomeDe(QStringLiteral("Ana"));
        QCOMPARE(lidas.size(), 1);
        QCOMPARE(lidas.first(), c);
        QCOMPARE(lidas.first().G2->units(), 3333);
        QCOMPARE(lidas.first().D5->units(), 123456);

        // Stored as ISO text and whole centavos, never as a floating-point number.
        platform::Database db(arquivoContas);
        const auto row = db.first(QStringLiteral("SELECT typeof(D5) AS t, D3, D5 FROM Cada"));
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("t")), QStringLiteral("integer"));
        QCOMPARE(row->text(QStringLiteral("D3")), QStringLiteral("2024-03-05"));
    }

    void absentValuesAreNotZero()
    {
        Conta c = conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate());
        c.D5.reset();
        grava(c);
        const Conta lida = contasEmNomeDe(QStringLiteral("Ana")).value(0);
        QVERIFY(!lida.D5);
        QVERIFY(!lida.VP);
        QVERIFY(!lida.G1);
        QVERIFY(!lida.G2);
        QVERIFY(!lida.PG.isValid());
        QVERIFY(!lida.D3.isValid());
    }

    void theKeyIsUnique()
    {
        grava(conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 5)));
        platform::Database db(arquivoContas);
        QVERIFY(!db.exec(QStringLiteral("INSERT INTO Cada (CODIGO, D9) VALUES (?, ?)"),
                         {QStringLiteral("000001"), QStringLiteral("Bia")}));
        QCOMPARE(db.status().error, platform::DataError::Duplicate);
    }

    // The name is the only link, and it is exact: a client who is no student is found the same
    // way, and a name that differs in case or accent is somebody else.
    void accountsOfExactlyThatName_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("stored name") << "João Silva" << QStringList{"000001", "000004"};
        QTest::newRow("other case") << "JOÃO SILVA" << QStringList{"000002"};
        QTest::newRow("without accent") << "Joao Silva" << QStringList{};
        QTest::newRow("part of the name") << "João" << QStringList{};
        QTest::newRow("a quote in the name") << "Papelaria D'Ávila" << QStringList{"000003"};
        QTest::newRow("empty name finds the accounts without one") << "" << QStringList{"000005", "000006"};
    }

    void accountsOfExactlyThatName()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, esperadas);
        grava(conta(QStringLiteral("000001"), QStringLiteral("João Silva"), QDate(2024, 1, 10)));
        grava(conta(QStringLiteral("000002"), QStringLiteral("JOÃO SILVA"), QDate(2024, 1, 10)));
        grava(conta(QStringLiteral("000003"), QStringLiteral("Papelaria D'Ávila"), QDate(2024, 1, 10)));
        grava(conta(QStringLiteral("000004"), QStringLiteral("João Silva"), QDate(2024, 2, 10)));
        grava(conta(QStringLiteral("000005"), QString(), QDate(2024, 2, 10)));
        grava(conta(QStringLiteral("000006"), QStringLiteral(""), QDate(2024, 3, 10)));
        platform::DataStatus status;
        QCOMPARE(codigos(contasEmNomeDe(nome, &status)), esperadas);
        QVERIFY(status.ok());
    }

    // By date, not by the day/month/year text: 05/03/2024 comes after 31/12/2023 and 10/01/2024.
    void chronologicalOrderOfDueDates()
    {
        const QString ana = QStringLiteral("Ana");
        grava(conta(QStringLiteral("000001"), ana, QDate(2024, 3, 5)));
        grava(conta(QStringLiteral("000002"), ana, QDate(2023, 12, 31)));
        grava(conta(QStringLiteral("000003"), ana, QDate(2024, 1, 10)));
        grava(conta(QStringLiteral("000004"), ana, QDate(2024, 3, 5)));
        grava(conta(QStringLiteral("000005"), ana, QDate(2023, 2, 28)));
        QCOMPARE(codigos(contasEmNomeDe(ana)), (QStringList{"000005", "000002", "000003", "000001", "000004"}));
    }

    void aMissingFileIsToldApart()
    {
        m_folder.reset();
        TestFolder vazia;
        platform::DataStatus status;
        QVERIFY(contasEmNomeDe(QStringLiteral("Ana"), &status).isEmpty());
        QCOMPARE(status.error, platform::DataError::Missing);
    }
};

QTEST_MAIN(ContaTest)
#include "tst_conta.moc"
