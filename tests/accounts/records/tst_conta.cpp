/*
 * Checks the account records (storing, look-ups, numbering, guarded writes, cash entries and kept
 * totals) against data files made fresh for every test slot. Each test writes rows directly
 * through the helpers in the anonymous namespace, or through the record functions. It then reads
 * them back through the record functions, or counts and inspects them in the Cada table with plain
 * SQL. QtTest runs init before and cleanup after each slot, so no test sees another's rows.
 * Data-driven slots pair a _data method that builds rows with a body that fetches them by column
 * name.
 */
#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "kept_totals.h"
#include "platform/data_files.h"
#include "platform/database.h"
#include "query_plans.h"
#include "record_round_trip.h"
#include "scripted_services.h"
#include "test_folder.h"

#include "platform/dates.h"

#include <QTest>

using namespace accounts;
using platform::Money;

namespace {

// Writes one account as the account window and the settlement window will store it. A null name
// is stored as no value at all, an empty one as the empty text: the look-up by name takes both.
void grava(const Conta &c)
{
    // Each call opens its own connection, so an account written here is visible to any connection
    // the record functions open afterwards.
    platform::Database db(arquivoContas);
    // The row is built from the same table description the round-trip test uses, so this helper
    // and the readers agree on the column list and its order.
    QVERIFY2(db.exec(tabelaConta().insertStatement(), tabelaConta().values(c)), qPrintable(db.status().detail));
    // The extra UPDATE makes a null D9 end up as SQL NULL whatever values() produced for it, so
    // the look-up tests can tell a NULL row (000005) from an empty-text one (000006).
    if (c.D9.isNull())
        QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D9 = NULL WHERE CODIGO = ?"), {c.CODIGO}));
}

// Builds an open account of operacaoReceber with fixed issue date and amount. Callers change only
// what a test is about, so two accounts made here differ only in code, D9 and due date.
Conta conta(const QString &codigo, const QString &cliente, const QDate &vencimento)
{
    // Starts from a default Conta, so members not set below keep their default values, which the
    // writer tests rely on when comparing whole records.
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

// Gives back an empty Conta when the read fails or finds no row, so a comparison against an
// expected account fails visibly instead of dereferencing an empty optional.
Conta lida(const QString &codigo)
{
    const platform::ReadResult<std::optional<Conta>> conta = contaPorCodigo(codigo);
    // Both checks are needed: ok() guards the read status and *conta guards the optional inside
    // it.
    return conta.ok() && *conta ? **conta : Conta{};
}

// Counts rows straight from Cada, bypassing the record functions, so it also sees rows that a
// failed write should not have left behind.
int quantasContas()
{
    platform::Database db(arquivoContas);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada")).toInt();
}

// Keeps the list order, so comparing its result checks the order in which the readers returned the
// accounts as well as which ones.
QStringList codigos(const QList<Conta> &contas)
{
    QStringList lista;
    for (const Conta &c : contas)
        lista << c.CODIGO;
    return lista;
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry Conta, GravacaoConta and an optional
// Money as row values in the data-driven tests.
Q_DECLARE_METATYPE(accounts::Conta)
Q_DECLARE_METATYPE(accounts::GravacaoConta)
Q_DECLARE_METATYPE(std::optional<platform::Money>)

class ContaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Created after the folder and destroyed before it in cleanup, the reverse of the order init
    // builds them.
    std::unique_ptr<ScriptedServices> m_services;

private slots:
    // The accounts file, the journal file and the cash file are all prepared because lancaConta
    // also writes a journal row and baixaConta a cash entry; a test fails at once if any file
    // cannot be made.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        QVERIFY(m_folder->prepare({esquemaContas(), esquemaDiario(), esquemaCaixa()}));
    }

    void cleanup()
    {
        m_services.reset();
        m_folder.reset();
    }

    // The four rows cover a settled account with every member set, present-but-zero G1, G2 and G3,
    // absent D5 and D3, and a default Conta.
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
        // Copied from the settled row so that only G1 to G3 differ: present zero values must come
        // back as present zeros, not as absent ones.
        Conta emDia = quitada;
        emDia.G1 = 0;
        emDia.G2 = JurosPorDia();
        emDia.G3 = Money();
        QTest::newRow("paid on time: zero, not absent") << emDia;
        Conta semValor = conta(QStringLiteral("000002"), QStringLiteral("Ana"), QDate());
        semValor.D5.reset();
        QTest::newRow("open, no amount nor due date") << semValor;
        // A default-constructed Conta must also survive the round trip, including its empty key.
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
        // Stored through grava and inspected with raw SQL, so the check is on the file's column
        // types rather than on what the reader converts them back to.
        Conta c = conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 5));
        c.D5 = Money::parse(QStringLiteral("1.234,56"));
        c.G2 = JurosPorDia::parse(QStringLiteral("0,3333"));
        grava(c);
        platform::Database db(arquivoContas);
        const auto row = db.first(QStringLiteral("SELECT typeof(D5) AS t, D5, typeof(G2) AS g, G2, D3 FROM Cada"));
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("t")), QStringLiteral("integer"));
        // Worked example: the typed "1.234,56" is stored as the integer 123456, and "0,3333" for
        // G2 as 3333.
        QCOMPARE(row->number(QStringLiteral("D5")), 123456);
        QCOMPARE(row->text(QStringLiteral("g")), QStringLiteral("integer"));
        QCOMPARE(row->number(QStringLiteral("G2")), 3333);
        QCOMPARE(row->text(QStringLiteral("D3")), QStringLiteral("2024-03-05"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada WHERE BX = ?"), {QStringLiteral("a")}).toInt(), 0);
    }

    // The insert below bypasses the record functions, so the Duplicate status comes from the
    // file's own key constraint on CODIGO.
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
        // Rows are stored in the body below; 000001 and 000004 share the exact name and come back
        // ordered by due date (10 January, then 10 February).
        QTest::newRow("stored name") << "João Silva" << QStringList{"000001", "000004"};
        QTest::newRow("other case") << "JOÃO SILVA" << QStringList{"000002"};
        QTest::newRow("without accent") << "Joao Silva" << QStringList{};
        QTest::newRow("part of the name") << "João" << QStringList{};
        QTest::newRow("a quote in the name") << "Papelaria D'Ávila" << QStringList{"000003"};
        // The empty name matches both the NULL row 000005 and the empty-text row 000006, again in
        // due-date order.
        QTest::newRow("empty name finds the accounts without one") << "" << QStringList{"000005", "000006"};
    }

    // All six accounts are stored before each row's look-up, so every row searches the same set
    // and differs only in the name asked for.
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
        // 000001 and 000004 share 5 March 2024, so the expected list also fixes their relative
        // order: 000001 before 000004.
        const QString ana = QStringLiteral("Ana");
        grava(conta(QStringLiteral("000001"), ana, QDate(2024, 3, 5)));
        grava(conta(QStringLiteral("000002"), ana, QDate(2023, 12, 31)));
        grava(conta(QStringLiteral("000003"), ana, QDate(2024, 1, 10)));
        grava(conta(QStringLiteral("000004"), ana, QDate(2024, 3, 5)));
        grava(conta(QStringLiteral("000005"), ana, QDate(2023, 2, 28)));
        const platform::ReadResult<QList<Conta>> contas = contasEmNomeDe(ana);
        QVERIFY(contas.ok());
        // Worked example: as dd/MM/yyyy text, "05/03/2024" would sort before "28/02/2023", but by
        // date the 2023 accounts come first.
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

    // queryPlans runs the lambda on this connection and gathers the plans of the queries it
    // issued. The overload taking db is used so those queries run where the plans are captured.
    void lookUpByNameUsesTheIndex()
    {
        QFETCH(QString, nome);
        grava(conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 1, 10)));
        platform::Database db(arquivoContas);
        const QStringList plans = queryPlans(db, [&] { QVERIFY(contasEmNomeDe(db, nome).ok()); });
        // One row is enough data; the check is on how the query reads the table, not on what it
        // returns.
        verifyReadsThroughIndex(plans, QStringLiteral("Cada_D9"));
    }

    // ProximoCodigo: six digits from "000001", by number, so that 000010 follows 000009 and a key
    // past six digits still counts.
    void nextControlNumber_data()
    {
        QTest::addColumn<QStringList>("gravados");
        QTest::addColumn<QString>("proximo");
        QTest::newRow("empty table") << QStringList{} << "000001";
        QTest::newRow("after 000009") << QStringList{"000009", "000003"} << "000010";
        // Worked example: as text "999999" is the greatest key, but by number 1000000 is, so the
        // next number is 1000001, not 1000000.
        QTest::newRow("past six digits") << QStringList{"999999", "1000000"} << "1000001";
    }

    // Each stored code is written as given, without padding, so the rows test how
    // proximoCodigoConta orders what is already in the file.
    void nextControlNumber()
    {
        QFETCH(QStringList, gravados);
        QFETCH(QString, proximo);
        for (const QString &codigo : gravados)
            grava(conta(codigo, QStringLiteral("Ana"), QDate(2024, 3, 5)));
        const platform::ReadResult<QString> lido = proximoCodigoConta();
        QVERIFY(lido.ok());
        QCOMPARE(*lido, proximo);
        // The code "qualquer" passed in is not kept: incluiConta stores the account under the
        // number proximoCodigoConta just returned.
        const ResultadoConta incluida = incluiConta(conta(QStringLiteral("qualquer"), QStringLiteral("Bia"), {}));
        QCOMPARE(incluida.resultado, GravacaoConta::Feita);
        QCOMPARE(incluida.codigo, proximo);
        QCOMPARE(lida(proximo).D9, QStringLiteral("Bia"));
    }

    // All three look-ups run against a file with one row; the check is only that each reads
    // through the named index instead of scanning Cada.
    void nextNumberAndLastAccountReadThroughTheIndex()
    {
        grava(conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 1, 10)));
        platform::Database db(arquivoContas);
        verifyReadsThroughIndex(queryPlans(db, [&] { QVERIFY(proximoCodigoConta(db).ok()); }),
                                QStringLiteral("Cada_numero"));
        verifyReadsThroughIndex(queryPlans(db, [&] { QVERIFY(ultimaConta(db).ok()); }), QStringLiteral("Cada_numero"));
        verifyReadsThroughIndex(
            queryPlans(db, [&] { QVERIFY(contasQueVencemEm(db, operacaoReceber, QDate(2024, 1, 10)).ok()); }),
            QStringLiteral("Cada_periodo"));
    }

    // Another computer stores an account between the window's look and its save: the save takes
    // the number after it, never a number already used, and never stores nothing while saying
    // it did. While the other computer holds the file, nothing is stored and the lock is told.
    void anotherComputerTakesTheNextNumber()
    {
        // A second connection stands in for the other computer; its open transaction keeps the
        // file locked until commit.
        platform::Database outro(arquivoContas);
        {
            platform::Transaction segura(outro);
            QVERIFY(segura.ok());
            QVERIFY(outro.exec(tabelaConta().insertStatement(),
                               tabelaConta().values(conta(QStringLiteral("000001"), QStringLiteral("Bia"), {}))));
            // The wait is shortened to 50 so the blocked lancaConta gives up quickly with Locked,
            // and is restored at once so later writes wait as usual.
            const int espera = platform::Database::busyWait();
            platform::Database::setBusyWait(50);
            const ResultadoConta bloqueada = lancaConta(conta({}, QStringLiteral("Ana"), {}), {});
            platform::Database::setBusyWait(espera);
            QCOMPARE(bloqueada.resultado, GravacaoConta::Falhou);
            QCOMPARE(bloqueada.status.error, platform::DataError::Locked);
            QVERIFY(segura.commit());
        }
        // After the commit, the save finds 000001 taken and stores 000002.
        const ResultadoConta gravada = lancaConta(conta({}, QStringLiteral("Ana"), {}), {});
        QCOMPARE(gravada.resultado, GravacaoConta::Feita);
        QCOMPARE(gravada.codigo, QStringLiteral("000002"));
        QCOMPARE(lida(QStringLiteral("000001")).D9, QStringLiteral("Bia"));
        QCOMPARE(lida(QStringLiteral("000002")).D9, QStringLiteral("Ana"));
        // The journal has one row, not two: the locked attempt left nothing, and the other
        // connection's raw insert wrote none.
        QCOMPARE(*linhasDoDiario(), 1);
    }

    // The window's addition: refused when the number shown is a stored account's; otherwise the
    // account and one journal row, together or not at all.
    void entryFromTheWindow()
    {
        // 000007 already exists, so showing it back to lancaConta is refused before anything is
        // written.
        grava(conta(QStringLiteral("000007"), QStringLiteral("Ana"), {}));
        const ResultadoConta repetida = lancaConta(conta({}, QStringLiteral("Bia"), {}), QStringLiteral("000007"));
        QCOMPARE(repetida.resultado, GravacaoConta::JaIncluida);
        QCOMPARE(quantasContas(), 1);
        QCOMPARE(*linhasDoDiario(), 0);

        // The number shown, 000012, is free but not used: the stored code is the next after the
        // highest in the file, 000007, giving 000008.
        const ResultadoConta nova = lancaConta(conta({}, QStringLiteral("Bia"), {}), QStringLiteral("000012"));
        QCOMPARE(nova.resultado, GravacaoConta::Feita);
        QCOMPARE(nova.codigo, QStringLiteral("000008"));
        QCOMPARE(*linhasDoDiario(), 1);

        // Without the journal's file nothing is stored: the two writes are one.
        QVERIFY(QFile::remove(m_folder->filePath(arquivoDiario)));
        const ResultadoConta semDiario = lancaConta(conta({}, QStringLiteral("Caio"), {}), {});
        QCOMPARE(semDiario.resultado, GravacaoConta::Falhou);
        QCOMPARE(semDiario.status.error, platform::DataError::Missing);
        // Still two accounts after the failure: the account insert that preceded the missing
        // journal was not kept.
        QCOMPARE(quantasContas(), 2);
    }

    // What each writer writes, and what it leaves as stored.
    void writersKeepWhatTheyDoNotWrite()
    {
        // D10 is set to a value that neither writer below should touch, so each comparison also
        // proves that D10 was left as stored.
        Conta original = conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 5));
        original.D10 = QStringLiteral("3333-4444");
        grava(original);

        Conta mudada = original;
        mudada.D10 = QStringLiteral("outro telefone");
        mudada.D6 = QStringLiteral("Mensalidade de abril");
        mudada.VP = Money::fromUnits(100);
        mudada.BX = contaQuitada;
        // Passing the original as what the window showed lets the write's check pass; expected
        // afterwards: only D6 and VP changed, with D10 and BX as stored.
        QCOMPARE(alteraConta(mudada, original).resultado, GravacaoConta::Feita);
        Conta esperada = original;
        esperada.D6 = mudada.D6;
        esperada.VP = mudada.VP;
        QCOMPARE(lida(QStringLiteral("000001")), esperada);

        Conta quitada = esperada;
        quitada.D10 = QStringLiteral("outro telefone");
        quitada.VP = Money::fromUnits(15500);
        quitada.DVP = QStringLiteral("DOC 9");
        quitada.G1 = 3;
        quitada.G2 = JurosPorDia::parse(QStringLiteral("0,3333"));
        quitada.G3 = Money::fromUnits(500);
        quitada.PG = QDate(2024, 3, 8);
        // nullptr means no cash entry is asked for. The settlement writes VP, DVP, G1 to G3 and PG
        // and sets BX to contaQuitada, but D10 stays as stored.
        QCOMPARE(baixaConta(quitada, esperada, nullptr).resultado, GravacaoConta::Feita);
        esperada = quitada;
        esperada.D10 = original.D10;
        esperada.BX = contaQuitada;
        QCOMPARE(lida(QStringLiteral("000001")), esperada);

        // An account that was never stored, with nothing shown, comes back NaoEncontrada rather
        // than being inserted.
        QCOMPARE(alteraConta(conta(QStringLiteral("000099"), QStringLiteral("X"), {}), std::nullopt).resultado,
                 GravacaoConta::NaoEncontrada);
    }

    // A write of the settlement window checks, inside its own transaction, that the account is
    // still as the window showed it: whatever another computer did meanwhile is kept, and nothing
    // of this write is made, the cash entry included.
    void writesCheckWhatTheWindowShowed_data()
    {
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QString>("entretanto");
        QTest::addColumn<GravacaoConta>("resultado");
        // Every writer meets the same four cases: no change, settled by a receipt, a column
        // outside the window changed, or the row deleted.
        for (const char *escrita : {"baixa", "altera", "apaga"}) {
            const QString e = QString::fromLatin1(escrita);
            QTest::newRow(qPrintable(e + QStringLiteral(", nothing meanwhile"))) << e << "nada" << GravacaoConta::Feita;
            QTest::newRow(qPrintable(e + QStringLiteral(", settled by a receipt")))
                << e << "recibo" << GravacaoConta::JaBaixada;
            QTest::newRow(qPrintable(e + QStringLiteral(", a column the window hides changed")))
                << e << "telefone" << GravacaoConta::Alterada;
            QTest::newRow(qPrintable(e + QStringLiteral(", deleted"))) << e << "apagada" << GravacaoConta::NaoEncontrada;
        }
        // With nothing shown, a settlement of an already settled account is refused as JaBaixada
        // and an edit as Alterada. The body stores the account settled or open to match each row.
        QTest::newRow("baixa, shown none") << "baixa" << "nao mostrada" << GravacaoConta::JaBaixada;
        QTest::newRow("altera, shown none") << "altera" << "nao mostrada" << GravacaoConta::Alterada;
    }

    void writesCheckWhatTheWindowShowed()
    {
        QFETCH(QString, escrita);
        QFETCH(QString, entretanto);
        QFETCH(GravacaoConta, resultado);
        const QString codigo = QStringLiteral("000001");
        Conta aberta = conta(codigo, QStringLiteral("Ana"), QDate(2024, 3, 5));
        aberta.D10 = QStringLiteral("3333-4444");
        // Only the nao mostrada rows change the stored status: settled for baixa, open for altera.
        if (entretanto == u"nao mostrada")
            aberta.BX = escrita == u"baixa" ? contaQuitada : contaAberta;
        grava(aberta);
        const std::optional<Conta> mostrada =
            entretanto == u"nao mostrada" ? std::nullopt : std::optional(lida(codigo));

        // Another computer, while the window waits.
        if (entretanto == u"recibo") {
            QVERIFY(quitaContaPorRecibo(codigo, Money::fromUnits(15000), QDate(2024, 3, 20)).ok());
        } else if (entretanto == u"telefone") {
            platform::Database db(arquivoContas);
            QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D10 = '9999-0000' WHERE CODIGO = ?"), {codigo}));
        } else if (entretanto == u"apagada") {
            platform::Database db(arquivoContas);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM Cada WHERE CODIGO = ?"), {codigo}));
        }
        // Read after the interference, so for a refused write the file must still equal this
        // state; for apagada it is nullopt.
        const std::optional<Conta> antes = *contaPorCodigo(codigo);

        // With nothing shown, the stored account itself is what the window edits.
        Conta naJanela = mostrada.value_or(aberta);
        naJanela.D6 = QStringLiteral("Mensalidade corrigida");
        naJanela.VP = Money::fromUnits(15000);
        naJanela.PG = QDate(2024, 3, 21);
        Lancamento credito;
        credito.A1 = QDate(2024, 3, 21);
        // The credit entry is passed only to baixaConta; the cash file must stay empty unless a
        // baixa succeeds.
        credito.A2 = lancamentoCredito;
        credito.A5 = naJanela.VP;
        ResultadoConta r;
        if (escrita == u"baixa")
            r = baixaConta(naJanela, mostrada, &credito);
        else if (escrita == u"altera")
            r = alteraConta(naJanela, mostrada);
        else
            r = apagaConta(codigo, mostrada);
        QCOMPARE(r.resultado, resultado);

        const std::optional<Conta> depois = *contaPorCodigo(codigo);
        const platform::ReadResult<QList<Lancamento>> caixa = todosOsLancamentos();
        QVERIFY(caixa.ok());
        // Whatever the refusal, the row and the cash file must be exactly as the other computer
        // left them.
        if (resultado != GravacaoConta::Feita) {
            QCOMPARE(depois, antes);
            QVERIFY(caixa->isEmpty());
        } else if (escrita == u"apaga") {
            QCOMPARE(depois, std::nullopt);
        } else {
            QVERIFY(depois);
            QCOMPARE(depois->D6, QStringLiteral("Mensalidade corrigida"));
            QCOMPARE(depois->BX, escrita == u"baixa" ? contaQuitada : contaAberta);
            QCOMPARE(caixa->size(), escrita == u"baixa" ? 1 : 0);
        }
    }

    // The settlement window's cash entry: the side of the book from the operation, compared
    // exactly (any other operation offers nothing), the rest from the settled account, the amount
    // being what was paid, never the account's value.
    void cashEntryOfASettlement_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<std::optional<Money>>("pago");
        QTest::addColumn<QString>("lado"); // empty: no entry
        // The amount paid differs from the account's 15000 in the payable row, so the entry's
        // amount is seen to come from VP.
        QTest::newRow("payable") << operacaoPagar << std::optional(Money::fromUnits(20660)) << lancamentoDebito;
        QTest::newRow("receivable") << operacaoReceber << std::optional(Money::fromUnits(15000)) << lancamentoCredito;
        // With nothing paid the entry is still made, carrying an absent amount.
        QTest::newRow("receivable, nothing paid") << operacaoReceber << std::optional<Money>() << lancamentoCredito;
        // A lower-case spelling of the operation offers no entry; the empty expected side means
        // none.
        QTest::newRow("other letter case") << QStringLiteral("receber") << std::optional(Money::fromUnits(15000))
                                           << QString();
        QTest::newRow("no operation") << QString() << std::optional(Money::fromUnits(15000)) << QString();
    }

    void cashEntryOfASettlement()
    {
        QFETCH(QString, operacao);
        QFETCH(std::optional<Money>, pago);
        QFETCH(QString, lado);
        Conta c = conta(QStringLiteral("000007"), QStringLiteral("Ana"), QDate(2024, 3, 5));
        c.D1 = operacao;
        c.D4 = QStringLiteral("NF 123");
        c.D7 = QStringLiteral("BOLETO");
        c.D8 = QStringLiteral("Receita com mensalidade.");
        c.VP = pago;
        const QDate dia(2024, 3, 20);
        // The entry is only built here, not stored, so no file is involved.
        const std::optional<Lancamento> l = lancamentoDaBaixa(c, dia);
        QCOMPARE(l.has_value(), !lado.isEmpty());
        if (!l)
            return;
        Lancamento esperado;
        esperado.A1 = dia;
        esperado.A2 = lado;
        esperado.A3 = QStringLiteral("NF 123");
        esperado.A4 = QStringLiteral("BOLETO");
        esperado.A5 = pago;
        // Worked example: the account's description "Mensalidade" gives "Mensalidade (*) " in the
        // entry, trailing blank included.
        esperado.A6 = QStringLiteral("Mensalidade (*) ");
        esperado.PLANO = QStringLiteral("Receita com mensalidade.");
        QCOMPARE(*l, esperado);
    }

    // A receipt settles by code alone, with no shown account to check against.
    void settledByAReceipt()
    {
        Conta aberta = conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 5));
        aberta.D10 = QStringLiteral("3333-4444");
        grava(aberta);
        const QDate dia(2024, 3, 20);
        QCOMPARE(quitaContaPorRecibo(QStringLiteral("000001"), Money::fromUnits(15000), dia).resultado,
                 GravacaoConta::Feita);
        Conta esperada = aberta;
        esperada.BX = contaQuitada;
        esperada.VP = Money::fromUnits(15000);
        // DVP is set from the day as dd/MM/yyyy text.
        esperada.DVP = QStringLiteral("20/03/2024");
        esperada.PG = dia;
        QCOMPARE(lida(QStringLiteral("000001")), esperada);
        // Checked on the expected copy, which the stored account has just equalled, so the receipt
        // left G1 to G3 absent.
        QVERIFY(!esperada.G1 && !esperada.G2 && !esperada.G3);
    }

    // A file made before the count and total were kept has them summed from its accounts when it
    // is opened, an amount that is none counted apart, and they follow its writes from then on.
    void anOlderFileHasItsTotalsSummedOnOpening()
    {
        // The files are closed before the accounts file is removed, and it is remade from the
        // schema minus its last step, so the totals are not kept while rows are written.
        platform::closeDataFiles();
        QVERIFY(QFile::remove(m_folder->filePath(arquivoContas)));
        platform::DataFileSchema antes = esquemaContas();
        antes.steps.removeLast();
        QVERIFY(platform::prepareDataFile(antes).ok());
        grava(conta(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 1)));
        Conta devolvida = conta(QStringLiteral("000002"), QStringLiteral("Bia"), QDate(2024, 3, 2));
        devolvida.D5 = Money::fromUnits(-4000);
        grava(devolvida);
        Conta semValor = conta(QStringLiteral("000003"), QStringLiteral("Caio"), QDate(2024, 3, 3));
        semValor.D5.reset();
        grava(semValor);
        // The raw UPDATE below puts text in D5, a value the totals count apart rather than add.
        grava(conta(QStringLiteral("000004"), QStringLiteral("Davi"), QDate(2024, 3, 4)));
        {
            platform::Database db(arquivoContas);
            QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D5 = '12,50' WHERE CODIGO = '000004'")));
        }

        // Preparing with the full schema runs the missing step, which sums the rows already
        // present.
        QVERIFY(platform::prepareDataFile(esquemaContas()).ok());
        QCOMPARE(totaisDasContasQueDiferem(), QStringList());
        platform::Database db(arquivoContas);
        // Worked example: four rows; the sum is 15000 − 4000 = 11000; the absolute values are
        // 15000 + 4000 = 19000; 000003 has no amount and 000004's text is the one value counted
        // apart.
        QCOMPARE(db.texts(QStringLiteral("SELECT LINHAS || ' ' || SOMA || ' ' || MAGNITUDES || ' ' || ESTRANHOS FROM CadaTotal")),
                 QStringList{QStringLiteral("4 11000 19000 1")});
        // Raw SQL rather than the record functions, so the totals are shown to follow any write to
        // the file.
        QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET D5 = 50 WHERE CODIGO = '000004'")));
        QVERIFY(db.exec(QStringLiteral("DELETE FROM Cada WHERE CODIGO = '000001'")));
        QCOMPARE(totaisDasContasQueDiferem(), QStringList());
        // After the writes: three rows; −4000 + 50 = −3950; 4000 + 50 = 4050; no odd value left.
        QCOMPARE(db.texts(QStringLiteral("SELECT LINHAS || ' ' || SOMA || ' ' || MAGNITUDES || ' ' || ESTRANHOS FROM CadaTotal")),
                 QStringList{QStringLiteral("3 -3950 4050 0")});
    }

    void deletingOneOrAll()
    {
        grava(conta(QStringLiteral("000001"), QStringLiteral("Ana"), {}));
        Conta quitada = conta(QStringLiteral("000002"), QStringLiteral("Bia"), {});
        quitada.BX = contaQuitada;
        grava(quitada);
        grava(conta(QStringLiteral("000003"), QStringLiteral("Caio"), {}));
        // A settled account can be deleted. Deleting it again with the same shown account finds
        // nothing and reports NaoEncontrada.
        QCOMPARE(apagaConta(QStringLiteral("000002"), quitada).resultado, GravacaoConta::Feita);
        QCOMPARE(apagaConta(QStringLiteral("000002"), quitada).resultado, GravacaoConta::NaoEncontrada);
        QCOMPARE(quantasContas(), 2);
        QVERIFY(apagaTodasAsContas().ok());
        QCOMPARE(quantasContas(), 0);
    }

    // The accounts due today: the exact operation, open ones only, that day only, in control
    // number order.
    void dueOnADay()
    {
        const QDate hoje(2024, 3, 15);
        // Written out of code order (000010 before 000002) so the result's order is seen to come
        // from the query.
        grava(conta(QStringLiteral("000010"), QStringLiteral("Ana"), hoje));
        grava(conta(QStringLiteral("000002"), QStringLiteral("Bia"), hoje));
        Conta quitada = conta(QStringLiteral("000003"), QStringLiteral("Caio"), hoje);
        quitada.BX = contaQuitada;
        grava(quitada);
        Conta pagar = conta(QStringLiteral("000004"), QStringLiteral("Luz"), hoje);
        pagar.D1 = operacaoPagar;
        grava(pagar);
        grava(conta(QStringLiteral("000005"), QStringLiteral("Ontem"), hoje.addDays(-1)));
        grava(conta(QStringLiteral("000006"), QStringLiteral("Amanhã"), hoje.addDays(1)));
        grava(conta(QStringLiteral("000007"), QStringLiteral("Sem data"), {}));
        Conta minuscula = conta(QStringLiteral("000008"), QStringLiteral("Outra grafia"), hoje);
        minuscula.D1 = QStringLiteral("receber");
        grava(minuscula);

        // Excluded: settled 000003, payable 000004, 000005 and 000006 on other days, 000007 with
        // no date, and 000008 whose operation differs only in case.
        QCOMPARE(codigos(*contasQueVencemEm(operacaoReceber, hoje)), (QStringList{"000002", "000010"}));
        QCOMPARE(codigos(*contasQueVencemEm(operacaoPagar, hoje)), QStringList{"000004"});
        // An empty operation matches no account.
        QCOMPARE(codigos(*contasQueVencemEm(QString(), hoje)), QStringList{});
    }

    void lastAccountIsTheHighestNumber()
    {
        // With no rows the read succeeds and holds no account.
        QVERIFY(!*ultimaConta());
        grava(conta(QStringLiteral("000009"), QStringLiteral("Ana"), {}));
        grava(conta(QStringLiteral("000010"), QStringLiteral("Bia"), {}));
        grava(conta(QStringLiteral("000002"), QStringLiteral("Caio"), {}));
        // 000010 is the highest number although 000002 was written last, and "000010" is also
        // above "000009" as text.
        QCOMPARE((*ultimaConta())->D9, QStringLiteral("Bia"));
    }

    void enrolmentFeeHistory()
    {
        QCOMPARE(historicoDaTaxaDeMatricula(QStringLiteral("Inglês"), QStringLiteral("T01"), QStringLiteral("0007")),
                 QStringLiteral("TX de matricula curso: Inglês turma: T01 aluno: 0007"));
    }

    void controlNumberAsTyped_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("numero");
        // Only all-digit input shorter than six is padded with leading zeros; longer digits, empty
        // text and non-digit text come back as typed.
        QTest::newRow("short") << "12" << "000012";
        QTest::newRow("six digits") << "000012" << "000012";
        QTest::newRow("seven digits") << "1000001" << "1000001";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a number") << "12a" << "12a";
    }

    void controlNumberAsTyped()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, numero);
        QCOMPARE(numeroDoControle(digitado), numero);
    }

    void aMissingFileIsToldApart()
    {
        // The prepared folder is dropped and a new TestFolder is made without prepare, so the
        // accounts file does not exist there.
        m_folder.reset();
        TestFolder vazia;
        const platform::ReadResult<QList<Conta>> contas = contasEmNomeDe(QStringLiteral("Ana"));
        // On Missing the result still holds a list, empty, and the status tells the missing file
        // apart from a file with no matching accounts.
        QVERIFY(contas->isEmpty());
        QCOMPARE(contas.status().error, platform::DataError::Missing);
    }
};

QTEST_MAIN(ContaTest)
#include "tst_conta.moc"
