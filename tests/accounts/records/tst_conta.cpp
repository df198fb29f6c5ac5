#include "accounts/records/conta.h"
#include "platform/database.h"
#include "query_plans.h"
#include "record_round_trip.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace accounts;
using platform::Money;

namespace {

// Writes one account as the account window and the settlement window will store it. A null name
// is stored as no value at all, an empty one as the empty text: the look-up by name takes both.
void grava(const Conta &c)
{
    platform::Database db(arquivoContas);
    QVERIFY2(db.exec(tabelaConta().insertStatement(), tabelaConta().values(c)), qPrintable(db.status().detail));
    if (c.D9.isNull())
        QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D9 = NULL WHERE CODIGO = ?"), {c.CODIGO}));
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

Q_DECLARE_METATYPE(accounts::Conta)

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

    void roundTrip_data()
    {
        QTest::addColumn<Conta>("conta");
        Conta quitada = conta(QStringLiteral("000001"), QStringLiteral("Papelaria D'Ávila"), QDate(2024, 3, 5));
        quitada.D4 = QStringLiteral("1/10");
        quitada.D5 = Money::parse(QStringLiteral("1.234,56"));
        quitada.D6 = QStringLiteral("Mensalidade de março\nsegunda linha");
        quitada.D7 = QStringLiteral("BOLETO");
        quitada.D8 = QStringLiteral("Receita com mensalidade.");
        quitada.D10 = QStringLiteral("(19) 3333-4444");
        quitada.BX = contaQuitada;
        quitada.VP = Money::parse(QStringLiteral("1.275,30"));
        quitada.DVP = QStringLiteral("DOC 77");
        quitada.G1 = 10;
        quitada.G2 = JurosPorDia::parse(QStringLiteral("0,3333"));
        quitada.G3 = Money::parse(QStringLiteral("40,74"));
        quitada.PG = QDate(2024, 3, 15);
        QTest::newRow("settled, every field") << quitada;
        Conta emDia = quitada;
        emDia.G1 = 0;
        emDia.G2 = JurosPorDia();
        emDia.G3 = Money();
        QTest::newRow("paid on time: zero, not absent") << emDia;
        Conta semValor = conta(QStringLiteral("000002"), QStringLiteral("Ana"), QDate());
        semValor.D5.reset();
        QTest::newRow("open, no amount nor due date") << semValor;
        QTest::newRow("nothing typed") << Conta{};
    }

    void roundTrip()
    {
        QFETCH(Conta, conta);
        verifyRoundTrip(esquemaContas(), tabelaConta(), conta);
    }

    // Dates as ISO text and amounts as whole centavos, never as floating-point numbers; the status
    // compared as stored.
    void storedForms()
    {
        Conta c = conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 5));
        c.D5 = Money::parse(QStringLiteral("1.234,56"));
        c.G2 = JurosPorDia::parse(QStringLiteral("0,3333"));
        grava(c);
        platform::Database db(arquivoContas);
        const auto row = db.first(QStringLiteral("SELECT typeof(D5) AS t, D5, typeof(G2) AS g, G2, D3 FROM Cada"));
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("t")), QStringLiteral("integer"));
        QCOMPARE(row->number(QStringLiteral("D5")), 123456);
        QCOMPARE(row->text(QStringLiteral("g")), QStringLiteral("integer"));
        QCOMPARE(row->number(QStringLiteral("G2")), 3333);
        QCOMPARE(row->text(QStringLiteral("D3")), QStringLiteral("2024-03-05"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada WHERE BX = ?"), {QStringLiteral("a")}).toInt(), 0);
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
        const platform::ReadResult<QList<Conta>> contas = contasEmNomeDe(nome);
        QVERIFY(contas.ok());
        QCOMPARE(codigos(*contas), esperadas);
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
        const platform::ReadResult<QList<Conta>> contas = contasEmNomeDe(ana);
        QVERIFY(contas.ok());
        QCOMPARE(codigos(*contas), (QStringList{"000005", "000002", "000003", "000001", "000004"}));
    }

    // "< Busca" reads one student's accounts among a school's: through the index on the name,
    // for a name and for the empty one (which also takes the rows stored without a name).
    void lookUpByNameUsesTheIndex_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("a name") << "Ana";
        QTest::newRow("empty name") << "";
    }

    void lookUpByNameUsesTheIndex()
    {
        QFETCH(QString, nome);
        grava(conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 1, 10)));
        platform::Database db(arquivoContas);
        const QStringList plans = queryPlans(db, [&] { QVERIFY(contasEmNomeDe(db, nome).ok()); });
        verifyReadsThroughIndex(plans, QStringLiteral("Cada_D9"));
    }

    void aMissingFileIsToldApart()
    {
        m_folder.reset();
        TestFolder vazia;
        const platform::ReadResult<QList<Conta>> contas = contasEmNomeDe(QStringLiteral("Ana"));
        QVERIFY(contas->isEmpty());
        QCOMPARE(contas.status().error, platform::DataError::Missing);
    }
};

QTEST_MAIN(ContaTest)
#include "tst_conta.moc"
