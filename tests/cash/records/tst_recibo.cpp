// The receipt record: numbering, the save that stores the receipt, credits the cash book and
// settles the chosen account as one write, its refusals, and the reads of the receipt windows.

#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "cash/records/recibo.h"
#include "platform/database.h"
#include "record_round_trip.h"
#include "test_folder.h"

#include <QTest>

using namespace cash;
using accounts::Conta;
using platform::Money;

// Registering these types lets QTest data columns and QFETCH carry receipts, number origins and
// save results by value; addColumn<T> refuses a type unknown to the meta-type system.
Q_DECLARE_METATYPE(cash::Recibo)
Q_DECLARE_METATYPE(registrations::OrigemDoNumero)
Q_DECLARE_METATYPE(cash::GravacaoRecibo)

namespace {

// One fixed day serves as both the receipt date and the payment day, so every expected settlement
// date, text date and cash-book date can be written out exactly.
const QDate hoje(2026, 3, 10);

// Builds a receipt with payer, document, date and amount set, the amount parsed from comma-decimal
// text and 150,00 when none is given; R11 matters because the cash-book credit's history is made
// from it.
Recibo recibo(const QString &codigo, const QString &pagador, const QDate &dia, const QString &valor = "150,00")
{
    Recibo r;
    r.CODIGO = codigo;
    r.R2 = pagador;
    r.R3 = QStringLiteral("123.456.789-09");
    r.R4 = dia;
    r.R9 = Money::parse(valor);
    r.R10 = QStringLiteral("( Cento e cinquenta reais.' ).");
    r.R11 = QStringLiteral("Pagamento de : Mensalidade 03/10");
    r.R13 = QStringLiteral("Carla");
    r.R15 = QStringLiteral("Escola Modelo");
    return r;
}

// Builds an account whose due amount D5 is always 150,00, so a test can tell the paid amount VP
// apart from it; D1 picks receivable or payable, D9 is the name matched against the payer and BX
// the status.
Conta conta(const QString &codigo, const QString &nome, const QString &operacao, const QString &status,
            const QDate &vencimento, const QString &historico = QStringLiteral("Mensalidade"))
{
    Conta c;
    c.CODIGO = codigo;
    c.D1 = operacao;
    c.D3 = vencimento;
    c.D5 = Money::parse(QStringLiteral("150,00"));
    c.D6 = historico;
    c.D9 = nome;
    c.BX = status;
    return c;
}

// Writes the row straight through the table's insert statement, so accounts can be planted in any
// state, already settled, payable or with another spelling of the name; a failure message carries
// the database's detail text.
void guarda(const Conta &c)
{
    platform::Database db(accounts::arquivoContas);
    QVERIFY2(db.exec(accounts::tabelaConta().insertStatement(), accounts::tabelaConta().values(c)),
             qPrintable(db.status().detail));
}

// Plants a receipt row directly, used to occupy numbers ahead of a save and to seed the period
// searches.
void guarda(const Recibo &r)
{
    platform::Database db(arquivoRecibos);
    QVERIFY2(db.exec(tabelaRecibo().insertStatement(), tabelaRecibo().values(r)), qPrintable(db.status().detail));
}

// Reads the account as stored now; a failed read or a missing code gives a default Conta, so a
// later status comparison fails instead of dereferencing nothing.
Conta lida(const QString &codigo)
{
    const auto c = accounts::contaPorCodigo(codigo);
    return c.ok() && *c ? **c : Conta{};
}

// Counts the rows of one table in one file; the receipts live in table reci of arquivoRecibos.
qint64 linhas(const QString &arquivo, const QString &tabela)
{
    platform::Database db(arquivo);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong();
}

// Reads every cash-book entry ordered by codigo, so first() is the entry with the lowest code.
QList<accounts::Lancamento> lancamentos()
{
    platform::Database db(accounts::arquivoCaixa);
    return accounts::tabelaLancamento().readAll(
        db.select(accounts::tabelaLancamento().select() + QStringLiteral(" ORDER BY codigo")));
}

// Keeps the order the search returned, so the period cases check ordering as well as membership.
QStringList codigos(const QList<Recibo> &recibos)
{
    QStringList c;
    for (const Recibo &r : recibos)
        c << r.CODIGO;
    return c;
}

} // namespace

class ReciboTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    // Every test starts from an empty folder holding all three schemas, because one receipt save
    // writes the receipt, the cash book and the account.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({esquemaRecibos(), accounts::esquemaContas(), accounts::esquemaCaixa()}));
    }

    // Dropping the folder after each test keeps one test's rows out of the next.
    void cleanup() { m_folder.reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<Recibo>("r");
        Recibo cheio = recibo(QStringLiteral("00001"), QStringLiteral("Ana Souza"), hoje);
        // Every text field recibo leaves untouched gets a value, so the full case exercises each
        // column; the empty case checks that a default receipt survives as well.
        for (QString *campo : {&cheio.R5, &cheio.R6, &cheio.R7, &cheio.R8, &cheio.R12, &cheio.R16, &cheio.R17,
                               &cheio.R18, &cheio.R19, &cheio.R20, &cheio.R21})
            *campo = QStringLiteral("x");
        QTest::newRow("every field") << cheio;
        QTest::newRow("none") << Recibo{};
    }

    void roundTrip()
    {
        QFETCH(Recibo, r);
        verifyRoundTrip(esquemaRecibos(), tabelaRecibo(), r);
    }

    // A digits-only entry is padded with zeros to five places, 7 becoming 00007; a five-digit one
    // stays as it is, while empty text and text with letters pass through unchanged.
    void numbers_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("short") << "7" << "00007";
        QTest::newRow("whole") << "00012" << "00012";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no number") << "7a" << "7a";
    }

    void numbers()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        QCOMPARE(numeroDoRecibo(digitado), guardado);
    }

    // The first receipt is 00001; then the highest stored number plus one, past any gap.
    void nextNumberFollowsTheHighest()
    {
        // With an empty table the result is 00001; after 00003 and 00012 it is 00013, still five
        // digits with zero padding.
        QCOMPARE(*proximoNumeroDeRecibo(), QStringLiteral("00001"));
        guarda(recibo(QStringLiteral("00003"), QStringLiteral("Ana"), hoje));
        guarda(recibo(QStringLiteral("00012"), QStringLiteral("Ana"), hoje));
        QCOMPARE(*proximoNumeroDeRecibo(), QStringLiteral("00013"));
    }

    // The whole road of a payment: the receipt stored, the chosen receivable settled by the
    // receipt's amount on the day, and the cash book credited with the receipt's number.
    void aReceiptSettlesTheAccountAndCreditsTheCashBook()
    {
        guarda(conta(QStringLiteral("000001"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 3, 5)));
        guarda(conta(QStringLiteral("000002"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 4, 5)));
        // The paid 152,30 differs from the account's due 150,00, so the checks below can show VP
        // taking the receipt's amount while D5 keeps the due one.
        const Recibo r = recibo(QStringLiteral("00001"), QStringLiteral("Ana"), hoje, QStringLiteral("152,30"));

        // The freshly read account stands for what the window showed; the save settles it only if
        // the stored row still matches it, as the changed-meanwhile cases show.
        const ResultadoRecibo feito = emiteRecibo(r, lida(QStringLiteral("000001")), hoje);
        QVERIFY(feito.ok());
        QVERIFY(feito.contaQuitada);
        QVERIFY(!feito.contaApagada);
        // Cash-book codes have seven digits and start at 0000001, apart from the five-digit
        // receipt numbers, which go into the entry's A3 instead.
        QCOMPARE(feito.lancamento, QStringLiteral("0000001"));

        QCOMPARE(**reciboPorNumero(QStringLiteral("00001")), r);
        const Conta quitada = lida(QStringLiteral("000001"));
        QCOMPARE(quitada.BX, accounts::contaQuitada);
        QCOMPARE(quitada.VP, Money::parse(QStringLiteral("152,30")));
        QCOMPARE(quitada.PG, hoje);
        // DVP is the payment day as day/month/year text with two-digit day and month: 10 March
        // 2026 gives 10/03/2026.
        QCOMPARE(quitada.DVP, QStringLiteral("10/03/2026"));
        QCOMPARE(quitada.D5, Money::parse(QStringLiteral("150,00")));
        // The payer's other open receivable is untouched: only the chosen account is settled.
        QCOMPARE(lida(QStringLiteral("000002")).BX, accounts::contaAberta);

        const QList<accounts::Lancamento> caixa = lancamentos();
        QCOMPARE(caixa.size(), 1);
        const accounts::Lancamento &l = caixa.first();
        QCOMPARE(l.A1, hoje);
        QCOMPARE(l.A2, QStringLiteral("Crédito"));
        QCOMPARE(l.A3, QStringLiteral("00001"));
        QCOMPARE(l.A4, QStringLiteral("Recibo"));
        QCOMPARE(l.A5, Money::parse(QStringLiteral("152,30")));
        // The credit's history is R11 followed by " (*) ", which is why an empty R11 yields " (*)
        // " alone.
        QCOMPARE(l.A6, QStringLiteral("Pagamento de : Mensalidade 03/10 (*) "));
        // The plan is fixed at Receita and the name is left empty, even though the receipt's R15
        // holds a school name.
        QCOMPARE(l.PLANO, QStringLiteral("Receita"));
        QVERIFY(l.NOME.isEmpty());
    }

    // Without a chosen account, or with one another computer deleted meanwhile, the receipt and
    // its credit are stored and nothing is settled; the deletion is said. An empty reference gives
    // the credit " (*) ".
    void withoutAnAccountNothingIsSettled_data()
    {
        QTest::addColumn<QString>("escolhida"); // empty: none chosen
        QTest::newRow("none chosen") << "";
        QTest::newRow("deleted meanwhile") << "000009";
    }

    void withoutAnAccountNothingIsSettled()
    {
        QFETCH(QString, escolhida);
        guarda(conta(QStringLiteral("000001"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 3, 5)));
        Recibo r = recibo(QStringLiteral("00001"), QStringLiteral("Ana"), hoje);
        r.R11.clear();
        // No choice passes nullopt; the other case passes account 000009, which was never stored
        // and so behaves like one deleted since the window showed it.
        const std::optional<Conta> mostrada =
            escolhida.isEmpty() ? std::nullopt
                                : std::optional(conta(escolhida, QStringLiteral("Ana"), accounts::operacaoReceber,
                                                      accounts::contaAberta, QDate(2026, 3, 5)));
        const ResultadoRecibo feito = emiteRecibo(r, mostrada, hoje);
        QVERIFY(feito.ok());
        QVERIFY(!feito.contaQuitada);
        // contaApagada is set only when an account was passed and can no longer be found.
        QCOMPARE(feito.contaApagada, !escolhida.isEmpty());
        QCOMPARE(linhas(arquivoRecibos, QStringLiteral("reci")), 1);
        QCOMPARE(lancamentos().size(), 1);
        QCOMPARE(lancamentos().first().A6, QStringLiteral(" (*) "));
        // Account 000001 exists and is open but was not chosen, so it stays open.
        QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaAberta);
    }

    // A number already stored and an account already settled stop the save before anything is
    // written: no second credit, no second settlement, the stored receipt untouched.
    void refusalsWriteNothing()
    {
        // Stored already settled, with a paid amount and a payment day, to test the refusal of a
        // second settlement.
        Conta quitada = conta(QStringLiteral("000001"), QStringLiteral("Ana"), accounts::operacaoReceber,
                              accounts::contaQuitada, QDate(2026, 3, 5));
        quitada.VP = Money::parse(QStringLiteral("150,00"));
        quitada.PG = QDate(2026, 3, 6);
        guarda(quitada);
        guarda(conta(QStringLiteral("000002"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 4, 5)));
        const Conta aberta = lida(QStringLiteral("000002"));
        const Recibo primeiro = recibo(QStringLiteral("00001"), QStringLiteral("Ana"), hoje);
        // This first save takes number 00001, writes one credit and settles 000002, which the
        // refusals below must leave intact.
        QVERIFY(emiteRecibo(primeiro, aberta, hoje).ok());

        Recibo outro = recibo(QStringLiteral("00001"), QStringLiteral("Bruno"), hoje, QStringLiteral("99,00"));
        // The number is refused even though the account is still the one shown; with no origin
        // argument a taken number is refused as a typed one is, never moved on.
        QCOMPARE(emiteRecibo(outro, aberta, hoje).resultado, GravacaoRecibo::JaIncluido);
        // A settled account is refused whether the window showed it settled or open.
        outro.CODIGO = QStringLiteral("00002");
        // The stored status decides: the account shown as settled and the one shown open but
        // settled by the first save are both refused.
        QCOMPARE(emiteRecibo(outro, quitada, hoje).resultado, GravacaoRecibo::ContaQuitada);
        QCOMPARE(emiteRecibo(outro, aberta, hoje).resultado, GravacaoRecibo::ContaQuitada);

        QCOMPARE(linhas(arquivoRecibos, QStringLiteral("reci")), 1);
        QCOMPARE((*reciboPorNumero(QStringLiteral("00001")))->R2, QStringLiteral("Ana"));
        QCOMPARE(lancamentos().size(), 1);
        QCOMPARE(lida(QStringLiteral("000001")), quitada);
        // 000002 keeps the first receipt's 150,00 rather than the refused 99,00.
        QCOMPARE(lida(QStringLiteral("000002")).VP, Money::parse(QStringLiteral("150,00")));
    }

    // The account is settled only as the window showed it: corrected meanwhile, in what the window
    // shows or in a column it does not, or settled, the save writes nothing anywhere; a change comes
    // back with the account as stored now, for the window to tell.
    void aChosenAccountChangedMeanwhileWritesNothing_data()
    {
        // The change is read by substring: valor edits D5 through alteraConta, telefone rewrites
        // D10 with raw SQL, a column the window does not show, and baixa settles through
        // baixaConta.
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<GravacaoRecibo>("resultado");
        QTest::newRow("amount corrected") << "valor" << GravacaoRecibo::ContaAlterada;
        QTest::newRow("telephone changed") << "telefone" << GravacaoRecibo::ContaAlterada;
        QTest::newRow("settled") << "baixa" << GravacaoRecibo::ContaQuitada;
        QTest::newRow("corrected and settled") << "valor e baixa" << GravacaoRecibo::ContaQuitada;
    }

    void aChosenAccountChangedMeanwhileWritesNothing()
    {
        QFETCH(QString, mudanca);
        QFETCH(GravacaoRecibo, resultado);
        guarda(conta(QStringLiteral("000001"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 3, 5)));
        const Conta mostrada = lida(QStringLiteral("000001"));
        Conta agora = mostrada;
        if (mudanca.contains(QStringLiteral("valor"))) {
            agora.D5 = Money::parse(QStringLiteral("180,00"));
            QVERIFY(accounts::alteraConta(agora, mostrada).ok());
        }
        if (mudanca == u"telefone") {
            platform::Database db(accounts::arquivoContas);
            // The raw update changes every row of Cada, which here holds only account 000001.
            QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D10 = '3232-1111'")));
        }
        if (mudanca.contains(QStringLiteral("baixa"))) {
            agora.VP = agora.D5;
            agora.PG = hoje.addDays(-1);
            // The account is read again as the loaded version, so after an amount edit baixaConta
            // compares against the edited row and accepts it.
            QVERIFY(accounts::baixaConta(agora, lida(QStringLiteral("000001")), nullptr).ok());
        }
        // Captured after every change, so it is both what the save must leave stored and what a
        // ContaAlterada result must hand back.
        const Conta comoFicou = lida(QStringLiteral("000001"));

        const ResultadoRecibo feito =
            emiteRecibo(recibo(QStringLiteral("00001"), QStringLiteral("Ana"), hoje), mostrada, hoje);
        QCOMPARE(feito.resultado, resultado);
        // Only a change returns the stored account; for a settled account the test requires only
        // the refusal and the absence of writes.
        if (resultado == GravacaoRecibo::ContaAlterada)
            QCOMPARE(feito.contaGuardada, std::optional(comoFicou));
        QCOMPARE(linhas(arquivoRecibos, QStringLiteral("reci")), 0);
        QCOMPARE(lancamentos().size(), 0);
        QCOMPARE(lida(QStringLiteral("000001")), comoFicou);
    }

    // A number the window proposed that another computer stored meanwhile gives way to the next
    // free one, for the receipt and its credit alike; a typed number that is stored is refused.
    void aNumberTakenMeanwhile_data()
    {
        using registrations::OrigemDoNumero;
        // Proposto is a number the window suggested, Digitado one the user typed; the origin
        // decides whether a taken number moves on or is refused.
        QTest::addColumn<OrigemDoNumero>("origem");
        QTest::addColumn<bool>("tomado");
        QTest::addColumn<QString>("gravado"); // empty: refused, nothing written
        // 00004 is always stored: a free 00003 is kept, while a taken proposed 00003 moves to the
        // highest stored plus one, 00004 + 1 = 00005, not to the first gap.
        QTest::newRow("proposed, free") << OrigemDoNumero::Proposto << false << "00003";
        QTest::newRow("proposed, taken") << OrigemDoNumero::Proposto << true << "00005";
        QTest::newRow("typed, free") << OrigemDoNumero::Digitado << false << "00003";
        QTest::newRow("typed, taken") << OrigemDoNumero::Digitado << true << "";
    }

    void aNumberTakenMeanwhile()
    {
        QFETCH(registrations::OrigemDoNumero, origem);
        QFETCH(bool, tomado);
        QFETCH(QString, gravado);
        guarda(conta(QStringLiteral("000001"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 3, 5)));
        guarda(recibo(QStringLiteral("00004"), QStringLiteral("Bruno"), hoje));
        if (tomado)
            guarda(recibo(QStringLiteral("00003"), QStringLiteral("Bruno"), hoje));

        const ResultadoRecibo feito =
            emiteRecibo(recibo(QStringLiteral("00003"), QStringLiteral("Ana"), hoje), lida(QStringLiteral("000001")),
                        hoje, origem);
        // On refusal the planted receipts (00004, plus 00003 in the taken case) are the only rows,
        // with no credit written and the account still open.
        if (gravado.isEmpty()) {
            QCOMPARE(feito.resultado, GravacaoRecibo::JaIncluido);
            QCOMPARE(linhas(arquivoRecibos, QStringLiteral("reci")), 2);
            QCOMPARE(lancamentos().size(), 0);
            QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaAberta);
            return;
        }
        QVERIFY(feito.ok());
        QCOMPARE(feito.numero, gravado);
        // numeroTomado names the proposed number lost to another writer and is empty when the
        // proposed number was free.
        QCOMPARE(feito.numeroTomado, tomado ? QStringLiteral("00003") : QString());
        QCOMPARE((*reciboPorNumero(gravado))->R2, QStringLiteral("Ana"));
        QCOMPARE((*reciboPorNumero(QStringLiteral("00003")))->R2,
                 tomado ? QStringLiteral("Bruno") : QStringLiteral("Ana"));
        QCOMPARE(lancamentos().size(), 1);
        // The credit carries the number actually stored, 00005 in the taken case, not the proposed
        // one.
        QCOMPARE(lancamentos().first().A3, gravado);
        QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaQuitada);
    }

    // The three files are one write: while another computer holds the account file, neither the
    // receipt nor its credit is stored, and the number stays free for the next try.
    void aLockedAccountFileWritesNothingAnywhere()
    {
        guarda(conta(QStringLiteral("000001"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 3, 5)));
        const Recibo r = recibo(QStringLiteral("00001"), QStringLiteral("Ana"), hoje);
        const Conta mostrada = lida(QStringLiteral("000001"));
        {
            // A second connection holds an open transaction with a pending write to Cada, keeping
            // the accounts file locked until this block ends.
            platform::Database outro(accounts::arquivoContas);
            platform::Transaction segura(outro);
            QVERIFY(segura.ok());
            QVERIFY(outro.exec(QStringLiteral("UPDATE Cada SET D6 = 'x'")));
            // The busy wait is cut to 50 so the save gives up quickly with Locked, and restored
            // before the comparisons so a failing check cannot leave the short wait for later
            // tests.
            const int espera = platform::Database::busyWait();
            platform::Database::setBusyWait(50);
            const ResultadoRecibo bloqueado = emiteRecibo(r, mostrada, hoje);
            platform::Database::setBusyWait(espera);
            QCOMPARE(bloqueado.resultado, GravacaoRecibo::Falhou);
            QCOMPARE(bloqueado.status.error, platform::DataError::Locked);
        }
        // After the lock is gone, no receipt and no credit exist, even though the receipt and
        // cash-book files were never locked themselves.
        QCOMPARE(linhas(arquivoRecibos, QStringLiteral("reci")), 0);
        QCOMPARE(lancamentos().size(), 0);
        QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaAberta);
        // The same receipt and number now go through, showing that the failed attempt left number
        // 00001 free.
        QVERIFY(emiteRecibo(r, mostrada, hoje).ok());
        QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaQuitada);
    }

    // A change rewrites every field but the number; a change or deletion of a number nobody
    // stored finds nothing; a deletion leaves the credit and the settlement as they were.
    void changeAndDeleteActOnTheReceiptAlone()
    {
        guarda(conta(QStringLiteral("000001"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 3, 5)));
        QVERIFY(
            emiteRecibo(recibo(QStringLiteral("00001"), QStringLiteral("Ana"), hoje), lida(QStringLiteral("000001")), hoje)
                .ok());
        // Payer, date, amount and R15 all differ from the stored receipt, so the comparison below
        // proves every field but the number was rewritten.
        Recibo mudado = recibo(QStringLiteral("00001"), QStringLiteral("Ana Souza"), hoje.addDays(1),
                               QStringLiteral("10,00"));
        mudado.R15 = QStringLiteral("Escola Nova");
        QVERIFY(alteraRecibo(mudado).ok());
        QCOMPARE(**reciboPorNumero(QStringLiteral("00001")), mudado);
        // The credit keeps the original 150,00: changing a receipt does not touch the cash book.
        QCOMPARE(lancamentos().first().A5, Money::parse(QStringLiteral("150,00")));

        mudado.CODIGO = QStringLiteral("00002");
        QCOMPARE(alteraRecibo(mudado).resultado, GravacaoRecibo::NaoEncontrado);
        QCOMPARE(apagaComoCarregado(mudado).outcome, platform::AsLoaded::Deleted);
        mudado.CODIGO = QStringLiteral("00001");
        // mudado with number 00001 matches the row as stored after the change, which is what
        // deleting as loaded needs.
        QVERIFY(apagaComoCarregado(mudado).ok());
        QCOMPARE(linhas(arquivoRecibos, QStringLiteral("reci")), 0);
        QCOMPARE(lancamentos().size(), 1);
        QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaQuitada);
    }

    void period_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        // "-" selects the overload without a payer, because an empty payer is itself a filter and
        // matches only the receipt with no payer.
        QTest::addColumn<QString>("pagador"); // "-": every payer
        QTest::addColumn<QStringList>("achados");
        // Results come by date and then by number: 00003 on 3/5, 00001 on 3/7, then 00002 and
        // 00004, both on 3/10; 00006 on 3/4 and 00005 on 3/11 fall outside.
        QTest::newRow("both ends included") << QDate(2026, 3, 5) << QDate(2026, 3, 10) << "-"
                                            << QStringList{"00003", "00001", "00002", "00004"};
        QTest::newRow("one day") << QDate(2026, 3, 10) << QDate(2026, 3, 10) << "-"
                                 << QStringList{"00002", "00004"};
        QTest::newRow("end before start") << QDate(2026, 3, 10) << QDate(2026, 3, 5) << "-" << QStringList{};
        QTest::newRow("exact name") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "Ana"
                                    << QStringList{"00006", "00001", "00004"};
        QTest::newRow("other case is another payer") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "ANA"
                                                     << QStringList{"00002"};
        // The empty name finds only 00005, stored with an empty payer; the named receipts are not
        // matched.
        QTest::newRow("empty name") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "" << QStringList{"00005"};
    }

    void period()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QString, pagador);
        QFETCH(QStringList, achados);
        guarda(recibo(QStringLiteral("00001"), QStringLiteral("Ana"), QDate(2026, 3, 7)));
        guarda(recibo(QStringLiteral("00002"), QStringLiteral("ANA"), QDate(2026, 3, 10)));
        guarda(recibo(QStringLiteral("00003"), QStringLiteral("Bruno"), QDate(2026, 3, 5)));
        guarda(recibo(QStringLiteral("00004"), QStringLiteral("Ana"), QDate(2026, 3, 10)));
        guarda(recibo(QStringLiteral("00005"), QString(), QDate(2026, 3, 11)));
        guarda(recibo(QStringLiteral("00006"), QStringLiteral("Ana"), QDate(2026, 3, 4)));
        const auto lidos = pagador == u"-" ? recibosDoPeriodo(inicio, fim) : recibosDoPeriodo(inicio, fim, pagador);
        QVERIFY(lidos.ok());
        QCOMPARE(codigos(*lidos), achados);
    }

    // Only the payer's open receivables are offered, by due date: no payable, nothing settled,
    // nobody else's account, the same name in other letters being somebody else.
    void openReceivablesOfThePayer()
    {
        guarda(conta(QStringLiteral("000001"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 5, 5)));
        guarda(conta(QStringLiteral("000002"), QStringLiteral("Ana"), accounts::operacaoPagar,
                     accounts::contaAberta, QDate(2026, 3, 5)));
        guarda(conta(QStringLiteral("000003"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaQuitada, QDate(2026, 3, 5)));
        guarda(conta(QStringLiteral("000004"), QStringLiteral("ANA"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 3, 5)));
        guarda(conta(QStringLiteral("000005"), QStringLiteral("Ana"), accounts::operacaoReceber,
                     accounts::contaAberta, QDate(2026, 4, 5)));
        // An operation spelled receber in lower case does not count as a receivable, so 000006 is
        // left out despite being open and Ana's.
        guarda(conta(QStringLiteral("000006"), QStringLiteral("Ana"), QStringLiteral("receber"),
                     accounts::contaAberta, QDate(2026, 4, 5)));
        // The dates span every due date planted, so any account left out is excluded by payer,
        // operation or status rather than by period.
        const auto contas = contasAReceberEmAberto(QStringLiteral("Ana"), QDate(1900, 1, 1), QDate(2900, 1, 1));
        QVERIFY(contas.ok());
        QStringList achadas;
        for (const Conta &c : *contas)
            achadas << c.CODIGO;
        // Ordered by due date, 000005 due 5 April comes before 000001 due 5 May; the rest are a
        // payable, settled, or another spelling of the name.
        QCOMPARE(achadas, (QStringList{"000005", "000001"}));
    }
};

QTEST_GUILESS_MAIN(ReciboTest)
#include "tst_recibo.moc"
