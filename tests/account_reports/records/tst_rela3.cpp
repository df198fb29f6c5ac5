// The account reports' records: which accounts a report chooses (the exact comparisons the data
// files would not make), the staged row of an account, and the staging file kept on this computer
// and replaced whole.

#include "account_reports/records/rela3.h"
#include "accounts/records/conta.h"
#include "platform/program_folder.h"
#include "query_plans.h"
#include "test_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace account_reports;
using accounts::Conta;

namespace {

Conta conta(const QString &doc, const QString &d1, const QString &bx, const QDate &vencimento,
            const QString &plano = QStringLiteral("Aluguel"), const QString &cliente = QStringLiteral("Ana Souza"))
{
    Conta c;
    c.D1 = d1;
    c.BX = bx;
    c.D2 = vencimento.addDays(-20);
    c.D3 = vencimento;
    c.D4 = doc;
    c.D5 = platform::Money::fromUnits(12345);
    c.D6 = QStringLiteral("Histórico ") + doc;
    c.D8 = plano;
    c.D9 = cliente;
    c.NOME = QStringLiteral("Escola Modelo");
    return c;
}

QStringList documentos(const QList<Conta> &contas)
{
    QStringList docs;
    for (const Conta &c : contas)
        docs << c.D4;
    return docs;
}

} // namespace

class Rela3Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({accounts::esquemaContas()}));
    }
    void cleanup() { m_folder.reset(); }

    void theTestsAreExact_data()
    {
        QTest::addColumn<QString>("plano");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("no criterion") << QString() << QString() << QStringList{"01", "02", "06", "07", "08"};
        QTest::newRow("plan, exactly") << "Aluguel" << QString() << QStringList{"01", "02", "06", "08"};
        QTest::newRow("plan in other letters") << "ALUGUEL" << QString() << QStringList{"07"};
        QTest::newRow("plan with a trailing blank") << "Aluguel " << QString() << QStringList{};
        QTest::newRow("client, exactly") << QString() << "Ana Souza" << QStringList{"01", "02", "07", "08"};
        QTest::newRow("client in other letters") << QString() << "ana souza" << QStringList{"06"};
    }

    void theTestsAreExact()
    {
        QFETCH(QString, plano);
        QFETCH(QString, cliente);
        QFETCH(QStringList, esperados);
        const QDate marco(2020, 3, 1);
        // Stored out of order, so the staged order is the due date's.
        for (const Conta &c : {conta("08", "Pagar", "A", QDate(2020, 3, 31)), conta("01", "Pagar", "A", marco),
                               conta("02", "Pagar", "A", QDate(2020, 3, 15)),
                               conta("03", "pagar", "A", QDate(2020, 3, 15)), // operation in other letters
                               conta("04", "Pagar", "a", QDate(2020, 3, 15)), // status in other letters
                               conta("05", "Pagar", "A", QDate(2020, 4, 1)),  // after the period
                               conta("06", "Pagar", "A", QDate(2020, 3, 16), "Aluguel", "ana souza"),
                               conta("07", "Pagar", "A", QDate(2020, 3, 17), "ALUGUEL"),
                               conta("09", "Receber", "A", QDate(2020, 3, 15)), conta("10", "Pagar", "F", marco),
                               conta("11", "Pagar", "A", QDate(2020, 2, 29))}) {
            QVERIFY(accounts::incluiConta(c).ok());
        }
        Escolha e{accounts::operacaoPagar, accounts::contaAberta, DataDoPeriodo::Vencimento, DataDoPeriodo::Vencimento,
                  marco, QDate(2020, 3, 31), {}, {}};
        if (!plano.isNull())
            e.plano = plano;
        if (!cliente.isNull())
            e.cliente = cliente;
        const auto escolhidas = contasEscolhidas(e);
        QVERIFY(escolhidas.ok());
        QCOMPARE(documentos(*escolhidas), esperados);
    }

    void aDateNotStoredIsNeverInThePeriod()
    {
        Conta aberta = conta("01", "Receber", "F", QDate(2020, 3, 5));
        QVERIFY(accounts::incluiConta(aberta).ok()); // settled, but no payment date stored
        Conta paga = conta("02", "Receber", "F", QDate(2020, 1, 5));
        paga.PG = QDate(2020, 3, 10);
        QVERIFY(accounts::incluiConta(paga).ok());
        Escolha e{accounts::operacaoReceber, accounts::contaQuitada, DataDoPeriodo::Pagamento,
                  DataDoPeriodo::Pagamento, QDate(1900, 12, 30), QDate(2099, 12, 30), {}, {}};
        QCOMPARE(documentos(*contasEscolhidas(e)), QStringList{"02"});
        e.inicio = QDate(2020, 4, 1); // a period the wrong way round chooses nothing
        e.fim = QDate(2020, 3, 1);
        QCOMPARE(documentos(*contasEscolhidas(e)), QStringList{});
    }

    // A report reads one period's accounts through the index of the date it chooses by, whichever
    // that date is, never the whole file.
    void aPeriodIsReadThroughItsDatesIndex_data()
    {
        QTest::addColumn<int>("data");
        QTest::addColumn<QString>("indice");
        QTest::newRow("due date") << int(DataDoPeriodo::Vencimento) << "Cada_D3";
        QTest::newRow("issue date") << int(DataDoPeriodo::Emissao) << "Cada_D2";
        QTest::newRow("payment date") << int(DataDoPeriodo::Pagamento) << "Cada_PG";
    }

    void aPeriodIsReadThroughItsDatesIndex()
    {
        QFETCH(int, data);
        QFETCH(QString, indice);
        for (int dia = 1; dia <= 5; ++dia) {
            Conta c = conta(QString::number(dia), "Pagar", "A", QDate(2020, 3, dia));
            c.PG = QDate(2020, 3, dia);
            QVERIFY(accounts::incluiConta(c).ok());
        }
        platform::Database db(accounts::arquivoContas);
        const Escolha e{accounts::operacaoPagar, accounts::contaAberta, DataDoPeriodo(data), DataDoPeriodo::Vencimento,
                        QDate(2020, 3, 2), QDate(2020, 3, 3), {}, {}};
        const QStringList plans = queryPlans(db, [&] { QVERIFY(contasEscolhidas(db, e).ok()); });
        verifyReadsThroughIndex(plans, indice);
    }

    void theStagedRow()
    {
        Conta c = conta("07", "Pagar", "F", QDate(2020, 3, 5));
        c.D7 = QStringLiteral("Boleto");
        c.D10 = QStringLiteral("3232-0000");
        c.PG = QDate(2020, 3, 10);
        c.VP = platform::Money::fromUnits(13000);
        c.DVP = QStringLiteral("CH 12");
        const Cabecalho aberta{QStringLiteral("RELA"), QStringLiteral("1/03/2020"), QStringLiteral("31/03/2020"),
                               QStringLiteral("CLIENTE: Ana Souza"), false, false};
        const Rela3 linha = linhaDoRelatorio(c, aberta);
        QCOMPARE(linha.D2, c.D2);
        QCOMPARE(linha.D3, c.D3);
        QCOMPARE(linha.D5, c.D5);
        QCOMPARE(linha.D7, c.D7);
        QCOMPARE(linha.D10, c.D10);
        QCOMPARE(linha.EMPRESA, c.NOME);
        QCOMPARE(linha.TIPO, aberta.TIPO);
        QVERIFY(!linha.PG.isValid() && !linha.VP && linha.DVP.isEmpty());
        Cabecalho quitada = aberta;
        quitada.quitadas = true;
        quitada.emissaoEhPagamento = true;
        const Rela3 paga = linhaDoRelatorio(c, quitada);
        QCOMPARE(paga.D2, c.PG);
        QCOMPARE(paga.PG, c.PG);
        QCOMPARE(paga.VP, c.VP);
        QCOMPARE(paga.DVP, c.DVP);
    }

    // The file is made on this computer, outside the shared folder, and each run replaces the
    // last one's rows whole.
    void stagingReplacesTheRowsOnThisComputer()
    {
        QVERIFY(QFileInfo(arquivoRela3()).absolutePath() != QDir(platform::programFolder()).absolutePath());
        QVERIFY(!platform::programFileExists(nomeDoArquivoRela3));
        Rela3 a;
        a.D4 = QStringLiteral("A");
        Rela3 b;
        b.D4 = QStringLiteral("B");
        QVERIFY(substituiLinhas({a, b}).ok());
        QVERIFY(QFileInfo::exists(arquivoRela3()));
        QVERIFY(!platform::programFileExists(nomeDoArquivoRela3));
        QCOMPARE(*linhasDeRela3(), (QList<Rela3>{a, b}));
        QVERIFY(substituiLinhas({b}).ok());
        QCOMPARE(*linhasDeRela3(), QList<Rela3>{b});
        QVERIFY(substituiLinhas(QList<Rela3>{}).ok());
        QVERIFY(linhasDeRela3()->isEmpty());
    }
};

QTEST_MAIN(Rela3Test)
#include "tst_rela3.moc"
