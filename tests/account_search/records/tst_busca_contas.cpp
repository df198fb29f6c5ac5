// The reads of the account searches: which accounts each lists, in which order, and that the
// reads of one period or one client go through an index.

#include "../contas_de_teste.h"
#include "account_search/records/busca_contas.h"
#include "kept_totals.h"
#include "platform/database.h"
#include "platform/row_pages.h"
#include "query_plans.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

using namespace account_search;
using accounts::Conta;

namespace {

QStringList codigos(const Contas &lidas)
{
    // QVERIFY2 returns from the function it sits in on failure, and that return needs a void
    // function, so it runs inside a lambda called on the spot. A failed read still marks the test
    // failed, but the list is then built from whatever the result holds.
    [&] { QVERIFY2(lidas.ok(), qPrintable(lidas.status().detail)); }();
    QStringList lista;
    for (const Conta &c : *lidas)
        lista << c.CODIGO;
    return lista;
}

// The period used by most tests is February 2024. It is a leap year, so the 29th is the period's
// last day.
const QDate inicio(2024, 2, 1);
const QDate fim(2024, 2, 29);

} // namespace

// Registering Ordem lets QTest::addColumn<Ordem> and QFETCH carry it as a data-row value.
Q_DECLARE_METATYPE(account_search::Ordem)

class BuscaContasTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Like m_folder, it is made anew before each test and released after it, so no test sees
    // another's state.
    std::unique_ptr<ScriptedServices> m_services;

private slots:
    // Runs before every test function: a new folder and services, then the accounts schema is laid
    // down in the folder. A failed prepare fails that test before its body runs.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        QVERIFY(m_folder->prepare({accounts::esquemaContas()}));
    }

    void cleanup()
    {
        // Released in the reverse of the order init created them in.
        m_services.reset();
        m_folder.reset();
    }

    // Both ends of the period are in it; a settled account, one of the other kind and a kind
    // written in another case are not listed.
    void openAccountsOfThePeriod()
    {
        // Due 31 January, one day before the period, so no list includes it.
        guarda(umaConta(QStringLiteral("000001"), QDate(2024, 1, 31)));
        guarda(umaConta(QStringLiteral("000002"), inicio));
        // A payable account, listed only when the search asks for operacaoPagar.
        guarda(umaConta(QStringLiteral("000003"), QDate(2024, 2, 15), QStringLiteral("Bia"), accounts::operacaoPagar));
        // Settled on its due date, so the open-account search skips it even though the date is in
        // the period.
        guarda(quitada(umaConta(QStringLiteral("000004"), QDate(2024, 2, 16)), QDate(2024, 2, 16), QStringLiteral("150,00")));
        Conta minuscula = umaConta(QStringLiteral("000005"), QDate(2024, 2, 17));
        // Same letters as the receivable kind in another case; the kind is compared exactly, so
        // this account is never listed.
        minuscula.D1 = QStringLiteral("receber");
        guarda(minuscula);
        guarda(umaConta(QStringLiteral("000006"), fim));
        // Due 1 March, one day after the period.
        guarda(umaConta(QStringLiteral("000007"), QDate(2024, 3, 1)));

        // The receivable accounts come out 000002 then 000006, the earlier due date first.
        QCOMPARE(codigos(contasAbertasDoPeriodo(accounts::operacaoReceber, inicio, fim)),
                 (QStringList{"000002", "000006"}));
        QCOMPARE(codigos(contasAbertasDoPeriodo(accounts::operacaoPagar, inicio, fim)), QStringList{"000003"});
        // With the ends swapped no date can fall inside, so the read succeeds with an empty list
        // rather than failing.
        QCOMPARE(codigos(contasAbertasDoPeriodo(accounts::operacaoReceber, fim, inicio)), QStringList{});
        // A one-day period still holds its single day.
        QCOMPARE(codigos(contasAbertasDoPeriodo(accounts::operacaoReceber, fim, fim)), QStringList{"000006"});
    }

    // Each order by its column's own kind: dates by the calendar (not as day/month/year texts),
    // amounts by value (900,00 before 10.000,00), texts the Portuguese way ("Álvaro" among the
    // A's, "B-10" before "B-2"); ties as stored.
    void ordersOfTheList_data()
    {
        // Each row pairs an order with the codes expected. The four accounts below differ in every
        // column, so any wrong order shows.
        QTest::addColumn<Ordem>("ordem");
        QTest::addColumn<QStringList>("esperadas");
        // 000002 is due 31/12/2023 and 000003 is due 10/01/2024. As day/month/year texts
        // "05/03/2024" would sort first. 000001 and 000004 share 5 March and keep their stored
        // order.
        QTest::newRow("VENCIMENTO") << Ordem::Vencimento << QStringList{"000002", "000003", "000001", "000004"};
        // "B-10" precedes "B-2" because texts are compared character by character and '1' < '2'.
        QTest::newRow("Nº DOC") << Ordem::Documento << QStringList{"000004", "000003", "000001", "000002"};
        // ",50" is the smallest amount. The two 900,00 tie and keep stored order (000002, 000004),
        // and 10.000,00 is the largest.
        QTest::newRow("VALOR") << Ordem::Valor << QStringList{"000003", "000002", "000004", "000001"};
        // "boleto" and "Boleto" tie because case is ignored, and stay in stored order ahead of
        // CHEQUE and DINHEIRO.
        QTest::newRow("TIPO") << Ordem::Tipo << QStringList{"000002", "000004", "000001", "000003"};
        QTest::newRow("CLIENTE") << Ordem::Cliente << QStringList{"000001", "000003", "000004", "000002"};
        // "Material" precedes "Matrícula" because 'e' < 'r' at the fourth letter.
        QTest::newRow("HISTÓRICO") << Ordem::Historico << QStringList{"000004", "000002", "000003", "000001"};
    }

    void ordersOfTheList()
    {
        QFETCH(Ordem, ordem);
        QFETCH(QStringList, esperadas);
        // A short local name for contaOrdenavel, so the four rows below fit one line each.
        const auto conta = contaOrdenavel;
        guarda(conta("000001", QDate(2024, 3, 5), "B-2", "10.000,00", "CHEQUE", "Álvaro", "Taxa"));
        guarda(conta("000002", QDate(2023, 12, 31), "C-1", "900,00", "boleto", "Zeca", "Material"));
        guarda(conta("000003", QDate(2024, 1, 10), "B-10", ",50", "DINHEIRO", "ana", "Matrícula"));
        guarda(conta("000004", QDate(2024, 3, 5), "A-9", "900,00", "Boleto", "Beto", "Apostila"));
        // The period runs from 2023 through 2024, so all four accounts are listed and only the
        // order is under test.
        QCOMPARE(codigos(contasAbertasDoPeriodo(accounts::operacaoReceber, QDate(2023, 1, 1), QDate(2024, 12, 31), ordem)),
                 esperadas);
    }

    // Open accounts of either kind at any date; the number typed is bound, so quotes are just
    // characters, and it is compared as the file compares texts.
    void byDocument_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QStringList>("esperadas");
        // One payable account due 2021 and one receivable due 2026 are both found, listed by due
        // date. The settled 000003 with the same number is left out.
        QTest::newRow("both kinds, years apart") << "NF 10" << QStringList{"000002", "000001"};
        QTest::newRow("other case") << "nf 10" << QStringList{"000002", "000001"};
        // The quote is passed as a bound value, so it matches the stored text instead of ending a
        // literal.
        QTest::newRow("double quote") << "12\"A" << QStringList{"000004"};
        QTest::newRow("single quote") << "O'Neil" << QStringList{"000005"};
        QTest::newRow("no such number") << "NF 11" << QStringList{};
    }

    void byDocument()
    {
        QFETCH(QString, documento);
        QFETCH(QStringList, esperadas);
        // Takes the account by value and returns the changed copy, so it can wrap the builders'
        // results directly.
        const auto comDocumento = [](Conta c, const QString &d) {
            c.D4 = d;
            return c;
        };
        guarda(comDocumento(umaConta(QStringLiteral("000001"), QDate(2026, 5, 1)), QStringLiteral("NF 10")));
        guarda(comDocumento(umaConta(QStringLiteral("000002"), QDate(2021, 5, 1), QStringLiteral("Ana"), accounts::operacaoPagar),
                            QStringLiteral("NF 10")));
        guarda(comDocumento(quitada(umaConta(QStringLiteral("000003"), QDate(2024, 5, 1)), QDate(2024, 5, 1), QStringLiteral("1,00")),
                            QStringLiteral("NF 10")));
        guarda(comDocumento(umaConta(QStringLiteral("000004"), QDate(2024, 5, 1)), QStringLiteral("12\"A")));
        guarda(comDocumento(umaConta(QStringLiteral("000005"), QDate(2024, 5, 1)), QStringLiteral("O'Neil")));
        QCOMPARE(codigos(contasAbertasDoDocumento(documento)), esperadas);
    }

    // The account search's client: letter case ignored, accented capitals included; accents heeded.
    // Open and settled, both kinds, both ends of the period.
    void clientWithinThePeriod_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("esperadas");
        // Finds the open 000001 and 000003 at both ends of the period and the settled payable
        // 000002. 000004, due in March, is left out.
        QTest::newRow("as stored") << "João D'Ávila" << QStringList{"000001", "000002", "000003"};
        // Ã and Á must fold to ã and á as well, not only the unaccented letters.
        QTest::newRow("capitals") << "JOÃO D'ÁVILA" << QStringList{"000001", "000002", "000003"};
        QTest::newRow("small letters") << "joão d'ávila" << QStringList{"000001", "000002", "000003"};
        // Dropping the accents names another client, so only the account stored without them
        // matches.
        QTest::newRow("without accents: somebody else") << "Joao D'Avila" << QStringList{"000005"};
        // The whole name is compared, so a leading part of it finds nothing.
        QTest::newRow("part of the name") << "João" << QStringList{};
    }

    void clientWithinThePeriod()
    {
        QFETCH(QString, cliente);
        QFETCH(QStringList, esperadas);
        const QString joao = QStringLiteral("João D'Ávila");
        guarda(umaConta(QStringLiteral("000001"), inicio, joao));
        guarda(quitada(umaConta(QStringLiteral("000002"), QDate(2024, 2, 10), joao, accounts::operacaoPagar),
                       QDate(2024, 2, 10), QStringLiteral("150,00")));
        guarda(umaConta(QStringLiteral("000003"), fim, joao));
        guarda(umaConta(QStringLiteral("000004"), QDate(2024, 3, 1), joao));
        guarda(umaConta(QStringLiteral("000005"), QDate(2024, 2, 10), QStringLiteral("Joao D'Avila")));
        QCOMPARE(codigos(contasDoClienteNoPeriodo(cliente, inicio, fim)), esperadas);
    }

    // The client search compares exactly: another case or a blank after the name is another client.
    void clientWrittenExactly_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("esperadas");
        // Payable 000001 is listed as well as receivable 000003. Settled 000002 and March's 000004
        // are not.
        QTest::newRow("as stored") << "João D'Ávila" << QStringList{"000001", "000003"};
        QTest::newRow("other case") << "JOÃO D'ÁVILA" << QStringList{};
        // 000005's name differs from both searches, in case and by the trailing blank, so neither
        // row finds it.
        QTest::newRow("blank after") << "João D'Ávila " << QStringList{};
    }

    void clientWrittenExactly()
    {
        QFETCH(QString, cliente);
        QFETCH(QStringList, esperadas);
        const QString joao = QStringLiteral("João D'Ávila");
        guarda(umaConta(QStringLiteral("000001"), inicio, joao, accounts::operacaoPagar));
        // An empty amount paid is stored as no amount at all.
        guarda(quitada(umaConta(QStringLiteral("000002"), QDate(2024, 2, 10), joao), QDate(2024, 2, 10), {}));
        guarda(umaConta(QStringLiteral("000003"), fim, joao));
        guarda(umaConta(QStringLiteral("000004"), QDate(2024, 3, 1), joao));
        guarda(umaConta(QStringLiteral("000005"), inicio, QStringLiteral("JOÃO D'ÁVILA ")));
        QCOMPARE(codigos(contasAbertasDoClienteExato(cliente, inicio, fim)), esperadas);
    }

    void settledOfAKindAndPlans()
    {
        guarda(quitada(umaConta(QStringLiteral("000001"), inicio, QStringLiteral("Ana"), accounts::operacaoPagar), inicio,
                       QStringLiteral("10,00")));
        guarda(quitada(umaConta(QStringLiteral("000002"), fim), fim, QStringLiteral("10,00")));
        guarda(umaConta(QStringLiteral("000003"), fim, QStringLiteral("Ana"), accounts::operacaoPagar));
        // Paid on the period's first day but due 1 March, so the settled search does not list it:
        // the period is checked against the due date, not the payment date.
        guarda(quitada(umaConta(QStringLiteral("000004"), QDate(2024, 3, 1), QStringLiteral("Ana"), accounts::operacaoPagar),
                       inicio, QStringLiteral("10,00")));
        QCOMPARE(codigos(contasQuitadasDoPeriodo(accounts::operacaoPagar, inicio, fim)), QStringList{"000001"});
        QCOMPARE(codigos(contasQuitadasDoPeriodo(accounts::operacaoReceber, inicio, fim)), QStringList{"000002"});

        // The same plan text umaConta gives every account.
        const QString plano = QStringLiteral("Receita com mensalidade");
        QCOMPARE(codigos(contasDoPlano(accounts::contaAberta, accounts::operacaoPagar, plano, inicio, fim)),
                 QStringList{"000003"});
        QCOMPARE(codigos(contasDoPlano(accounts::contaQuitada, accounts::operacaoPagar, plano, inicio, fim)),
                 QStringList{"000001"});
        // Plan names are compared with case heeded, so the upper-case text finds nothing.
        QCOMPARE(codigos(contasDoPlano(accounts::contaQuitada, accounts::operacaoPagar, plano.toUpper(), inicio, fim)),
                 QStringList{});
        // Every stored account is listed, open or settled, of either kind.
        QCOMPARE(codigos(todasAsContas()), (QStringList{"000001", "000002", "000003", "000004"}));
    }

    // "Ver Todas" takes its count and total from what the file keeps. Whatever writes the accounts
    // (a save, a deletion, another program's change, an amount that is no amount), what is kept
    // stays what the accounts add up to, and the list's count and total are those read from the
    // table; an amount that is no whole number within the largest sends the list to the table.
    void everyAccountsCountAndTotalAsKept()
    {
        // A fixed seed makes every run replay the same 240 writes, so a failure can be reproduced
        // step for step.
        QRandomGenerator sorte(61);
        // Values another program could leave in D5: none, a text, a fraction, both extremes of
        // Money, one past the largest, and the smallest 64-bit integer.
        const QList<QVariant> valoresEstranhos{QVariant(), QStringLiteral("12,50"), 1.5,
                                               platform::Money::largest, -platform::Money::largest,
                                               platform::Money::largest + 1, std::numeric_limits<qint64>::min()};
        int proximo = 1;
        // Opens the query as a paged list. The row formatter returns empty texts because only the
        // row count and the amount total are compared.
        const auto lida = [](platform::RowQuery q) {
            const auto lista = platform::RowPages::open(std::move(q), [](const platform::Row &) { return QStringList(); });
            [&] { QVERIFY2(lista->ok(), qPrintable(lista->status().detail)); }();
            return std::pair(lista->count(), totalDaLista(*lista, Somada::Valor));
        };
        // First the kept totals must equal what the rows add up to. Then the same query with
        // keptTotals cleared is counted from the table and must give the same pair. The !isEmpty
        // check keeps the comparison from setting the table against itself, and a failed QVERIFY
        // leaves only this lambda, so the loop goes on.
        const auto confere = [&](const QString &onde) {
            QVERIFY2(totaisDasContasQueDiferem().isEmpty(), qPrintable(onde + u'\n' + totaisDasContasQueDiferem().join(u'\n')));
            platform::RowQuery daTabela = consultaDeTodasAsContas();
            QVERIFY(!daTabela.keptTotals.isEmpty());
            daTabela.keptTotals.clear();
            QVERIFY2(lida(consultaDeTodasAsContas()) == lida(daTabela), qPrintable(onde));
        };
        for (int passo = 1; passo <= 240; ++passo) {
            const QStringList guardadas = codigos(todasAsContas());
            // 0–4 saves (half the steps), 5–6 deletes, 7–8 rewrites an amount, and 9 leaves an odd
            // value. An empty file always saves, since there is no code to pick.
            const int escolha = guardadas.isEmpty() ? 0 : sorte.bounded(10);
            const QString codigo = guardadas.isEmpty() ? QString() : guardadas.at(sorte.bounded(int(guardadas.size())));
            platform::Database db(accounts::arquivoContas);
            if (escolha < 5) {
                const qint64 centavos = sorte.bounded(-100000, 500000);
                // Codes are zero-padded to six digits, so proximo 7 gives "000007". proximo only
                // grows, so a deleted code is never reused. Amounts are drawn from [-100000,
                // 500000) units, and one save in eight stores no amount.
                guarda(umaConta(QStringLiteral("%1").arg(proximo++, 6, 10, QLatin1Char('0')), inicio, QStringLiteral("Ana"),
                                accounts::operacaoReceber,
                                sorte.bounded(8) == 0 ? QString() : platform::Money::fromUnits(centavos).formatPlain()));
            } else if (escolha < 7) {
                // Writes straight to the table, past the accounts code, yet the kept totals must
                // still follow.
                QVERIFY(db.exec(QStringLiteral("DELETE FROM Cada WHERE CODIGO = ?"), {codigo}));
            } else if (escolha < 9) {
                QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D5 = ? WHERE CODIGO = ?"), {sorte.bounded(1, 900000), codigo}));
            } else {
                // Another program's amount, put there and, most times, taken away again.
                const QVariant estranho = valoresEstranhos.at(sorte.bounded(int(valoresEstranhos.size())));
                QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D5 = ?, D3 = ? WHERE CODIGO = ?"),
                                {estranho, platform::isoDate(fim), codigo}));
                // Two times in three the odd value is checked at once and then replaced by 100.
                // Otherwise it stays for the later steps to meet.
                if (sorte.bounded(3) > 0) {
                    confere(QStringLiteral("an odd amount at step %1").arg(passo));
                    QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D5 = 100 WHERE CODIGO = ?"), {codigo}));
                }
            }
            if (passo % 40 == 0)
                confere(QStringLiteral("after %1 writes").arg(passo));
        }
        confere(QStringLiteral("at the end"));

        // The list does take what is kept, once every amount is one: a kept total made wrong on
        // purpose shows in it.
        {
            platform::Database db(accounts::arquivoContas);
            // Every D5 that is neither an integer nor null, or lies outside ±100000000, becomes
            // 100. After that the kept row's ESTRANHOS must read 0.
            QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D5 = 100 WHERE typeof(D5) NOT IN ('integer', 'null') "
                                           "OR D5 NOT BETWEEN -100000000 AND 100000000")));
            QCOMPARE(db.scalar(QStringLiteral("SELECT ESTRANHOS FROM CadaTotal")).toInt(), 0);
        }
        confere(QStringLiteral("every amount an amount"));
        const auto antes = lida(consultaDeTodasAsContas());
        {
            platform::Database db(accounts::arquivoContas);
            // Making the kept sum one unit too high shows, in the next line, that the list reads
            // it rather than summing the rows.
            QVERIFY(db.exec(QStringLiteral("UPDATE CadaTotal SET SOMA = SOMA + 1")));
        }
        QVERIFY(lida(consultaDeTodasAsContas()).second == antes.second->plus(platform::Money::fromUnits(1)));

        QVERIFY(accounts::apagaTodasAsContas().ok());
        {
            platform::Database db(accounts::arquivoContas);
            // The extra unit outlives the deletion, so it is taken off here before confere expects
            // the kept sum to match an empty table.
            QVERIFY(db.exec(QStringLiteral("UPDATE CadaTotal SET SOMA = SOMA - 1")));
        }
        confere(QStringLiteral("after deleting every account"));
        QCOMPARE(lida(consultaDeTodasAsContas()).first, 0);

        // A file left without the kept row's table lists from the table all the same.
        guarda(umaConta(QStringLiteral("900001"), inicio));
        {
            platform::Database db(accounts::arquivoContas);
            QVERIFY(db.exec(QStringLiteral("DROP TABLE CadaTotal")));
        }
        // With CadaTotal gone, the single default account still counts as 1 with a total of 15000
        // units, the 150,00 umaConta gives it.
        QVERIFY(lida(consultaDeTodasAsContas()) == std::pair(1, std::optional(platform::Money::fromUnits(15000))));
    }

    void deletingEveryAccount()
    {
        guarda(umaConta(QStringLiteral("000001"), inicio));
        // A settled payable with no amount paid is deleted along with an open receivable.
        guarda(quitada(umaConta(QStringLiteral("000002"), fim, QStringLiteral("Bia"), accounts::operacaoPagar), fim, {}));
        QVERIFY(accounts::apagaTodasAsContas().ok());
        QCOMPARE(contasGuardadas(), 0);
    }

    // Another computer writing the file: nothing is deleted, and the caller is told it was a lock.
    void deletingWhileAnotherComputerWrites()
    {
        guarda(umaConta(QStringLiteral("000001"), inicio));
        guarda(umaConta(QStringLiteral("000002"), fim));
        // The QCOMPARE runs while the other connection's write is still open.
        comContasOcupadas([] { QCOMPARE(accounts::apagaTodasAsContas().status().error, platform::DataError::Locked); });
        // Both accounts remain after the locked attempt.
        QCOMPARE(contasGuardadas(), 2);
    }

    // A read of one period, one client or one document goes through an index, never the whole file.
    void readsOfAPeriodOrAClientUseAnIndex_data()
    {
        // leitura picks the read in the switch below. Row 5 is served by its default branch.
        QTest::addColumn<int>("leitura");
        QTest::addColumn<QString>("indice");
        QTest::newRow("open, period") << 0 << "Cada_D3";
        QTest::newRow("open, period, by value") << 1 << "Cada_D3";
        QTest::newRow("client within the period") << 2 << "Cada_D9";
        QTest::newRow("settled, period") << 3 << "Cada_D3";
        QTest::newRow("client written exactly") << 4 << "Cada_D9";
        QTest::newRow("plan, period") << 5 << "Cada_D3";
        QTest::newRow("document number") << 6 << "Cada_D4";
    }

    void readsOfAPeriodOrAClientUseAnIndex()
    {
        QFETCH(int, leitura);
        QFETCH(QString, indice);
        // Fifty accounts due 2 January to 20 February 2024, each with its own client "Aluno n", so
        // the plan is taken over a table with rows.
        for (int i = 1; i <= 50; ++i)
            guarda(umaConta(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QDate(2024, 1, 1).addDays(i),
                            QStringLiteral("Aluno %1").arg(i)));
        platform::Database db(accounts::arquivoContas);
        // Also passed as the plan name in the default branch; only the plan of that read is
        // checked, not what it returns.
        const QString ana = QStringLiteral("Aluno 7");
        // Each read goes through db, the same connection handed to queryPlans.
        const QStringList plans = queryPlans(db, [&] {
            switch (leitura) {
            case 0: QVERIFY(contasAbertasDoPeriodo(db, accounts::operacaoReceber, inicio, fim).ok()); break;
            case 1: QVERIFY(contasAbertasDoPeriodo(db, accounts::operacaoReceber, inicio, fim, Ordem::Valor).ok()); break;
            case 2: QVERIFY(contasDoClienteNoPeriodo(db, ana, inicio, fim).ok()); break;
            case 3: QVERIFY(contasQuitadasDoPeriodo(db, accounts::operacaoPagar, inicio, fim).ok()); break;
            case 4: QVERIFY(contasAbertasDoClienteExato(db, ana, inicio, fim).ok()); break;
            // No account has the number "NF 7" (they hold "DOC-…"), so the read returns nothing
            // and only its plan matters.
            case 6: QVERIFY(contasAbertasDoDocumento(db, QStringLiteral("NF 7")).ok()); break;
            default:
                QVERIFY(contasDoPlano(db, accounts::contaAberta, accounts::operacaoPagar, ana, inicio, fim).ok());
            }
        });
        verifyReadsThroughIndex(plans, indice);
    }

    // Removing the prepared folder and entering an empty one leaves no accounts file. Both the
    // read and the deletion report Missing instead of an empty success, though the read's list
    // still exists and is empty.
    void aMissingFileIsToldApart()
    {
        m_folder.reset();
        TestFolder vazia;
        const Contas lidas = todasAsContas();
        QVERIFY(lidas->isEmpty());
        QCOMPARE(lidas.status().error, platform::DataError::Missing);
        QCOMPARE(accounts::apagaTodasAsContas().status().error, platform::DataError::Missing);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output included below is needed to
// build it.
QTEST_MAIN(BuscaContasTest)
#include "tst_busca_contas.moc"
