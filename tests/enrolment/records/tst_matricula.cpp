/*
 * Checks the enrolment record against its data file: a field-by-field round trip, the count of
 * approved students of one class, the numeric and unique enrolment code, and the status given when
 * the file is missing. It also checks that an enrolment and its accounts are written on one
 * connection inside one transaction, however the files are opened and attached, without reading
 * the cash book's table of the same name. The lookup of a student's enrolments is checked for
 * exact matching, Null and empty names, and use of the name index. Each test builds its own
 * TestFolder and ScriptedServices.
 */
#include "accounts/records/conta.h"
#include "class_fixtures.h"
#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "query_plans.h"
#include "record_round_trip.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace enrolment;
using platform::Money;

namespace {

// Gives -1 when the read fails, a value no expected count can equal, so a failed read never passes
// as 0.
int aprovados(const QString &curso, const QString &turma)
{
    const platform::ReadResult<int> lidos = aprovadosNaTurma(curso, turma);
    return lidos.ok() ? *lidos : -1;
}

// A record written into its table as this connection names it, whether the file is the
// connection's own or attached.
template <class R>
bool insere(platform::Database &db, const platform::RecordTable<R> &tabela, const R &registro)
{
    // The table description is copied and only its table name swapped for the one this connection
    // uses for that file, leaving the caller's description as it was.
    platform::RecordTable<R> aqui = tabela;
    aqui.table = db.table(tabela.file, tabela.table);
    return db.exec(aqui.insertStatement(), aqui.values(registro));
}

// An enrolment in class T1 of Informática with status Matriculado; only the code and the student's
// name vary.
Matricula matricula(qint64 codigo, const QString &aluno)
{
    Matricula m;
    m.Codigo = codigo;
    m.A1 = QStringLiteral("Informática");
    m.A2 = QStringLiteral("T1");
    m.A11 = aluno;
    m.A14 = QStringLiteral("Matriculado");
    return m;
}

// An open receivable account for the client, dated 5 March 2024, with a fixed amount and the given
// history.
accounts::Conta conta(const QString &codigo, const QString &cliente, const QString &historico)
{
    accounts::Conta c;
    c.CODIGO = codigo;
    c.D1 = accounts::operacaoReceber;
    c.D3 = QDate(2024, 3, 5);
    c.D5 = Money::fromUnits(15000);
    c.D6 = historico;
    c.D9 = cliente;
    c.BX = accounts::contaAberta;
    return c;
}

// The cash book's file, whose table bears the accounts' name: a step that took the first table of
// that name on the connection would read these rows.
platform::DataFileSchema esquemaDoCaixa()
{
    return {QStringLiteral("Caixa.Mdb"), {{accounts::tabelaConta().createStatement()}}};
}

QStringList codigos(const QList<Matricula> &matriculas)
{
    QStringList lista;
    for (const Matricula &m : matriculas)
        lista << QString::number(m.Codigo);
    return lista;
}

QStringList historicos(const QList<accounts::Conta> &contas)
{
    QStringList lista;
    for (const accounts::Conta &c : contas)
        lista << c.D6;
    return lista;
}

} // namespace

// Registering Matricula as a metatype lets QTest hold it in a data column and QFETCH it.
Q_DECLARE_METATYPE(enrolment::Matricula)

class MatriculaTest : public QObject {
    Q_OBJECT

private slots:
    // Three rows: every field filled, with a quote and a line break in the texts; a zero fee with
    // no monthly fee; and a record with nothing typed.
    void roundTrip_data()
    {
        QTest::addColumn<Matricula>("matricula");
        Matricula cheia;
        cheia.Codigo = 58;
        cheia.A1 = QStringLiteral("Inglês");
        cheia.A2 = QStringLiteral("I1");
        cheia.A3 = QDate(2024, 2, 5);
        cheia.A4 = QStringLiteral("NOITE");
        cheia.A5 = QStringLiteral("19:00 às 21:00");
        cheia.A6 = QStringLiteral("12");
        cheia.A7 = Money::fromUnits(5000);
        cheia.A8 = QStringLiteral("4");
        cheia.A9 = Money::fromUnits(15050);
        cheia.A10 = QStringLiteral("0007");
        cheia.A11 = QStringLiteral("João d'Ávila");
        cheia.A12 = QDate(2024, 3, 10);
        cheia.A13 = QDate(2024, 1, 20);
        cheia.A14 = QStringLiteral("APROVADO");
        cheia.k1 = QStringLiteral("BOLETO");
        cheia.k2 = QStringLiteral("Zuleica");
        cheia.k3 = QStringLiteral("Primeira linha\nSegunda linha");
        QTest::newRow("every field") << cheia;
        Matricula isenta = cheia;
        // A7 is set to a zero amount while A9 is emptied, so the round trip must keep zero and
        // absent apart.
        isenta.A7 = Money();
        isenta.A9.reset();
        QTest::newRow("fee of zero, no monthly fee") << isenta;
        QTest::newRow("nothing typed") << Matricula{};
    }

    void roundTrip()
    {
        QFETCH(Matricula, matricula);
        verifyRoundTrip(esquemaMatriculas(), tabelaMatricula(), matricula);
    }

    // Only the class's own rows in the position APROVADO count; names and codes match as the data
    // files match texts, without regard to letter case.
    void approvedOfOneClass()
    {
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas()}));
        // An existing file without matching rows counts 0 rather than failing.
        QCOMPARE(aprovados(QStringLiteral("Informática"), QStringLiteral("T1")), 0);

        // Rows 1 and 2 count, 2 matching despite its letter case; 3 and 4 hold other positions, 5
        // is class T12, no match for T1, and 6 lacks the accent, so the total is 2.
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        umaMatricula(2, QStringLiteral("informática"), QStringLiteral("t1"), QStringLiteral("APROVADO"));
        umaMatricula(3, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("REPROVADO"));
        umaMatricula(4, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Concluído"));
        umaMatricula(5, QStringLiteral("Informática"), QStringLiteral("T12"), QStringLiteral("APROVADO"));
        umaMatricula(6, QStringLiteral("Informatica"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        QCOMPARE(aprovados(QStringLiteral("Informática"), QStringLiteral("T1")), 2);
    }

    void enrolmentNumberIsANumberAndUnique()
    {
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas()}));
        umaMatricula(58, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Matriculado"));
        // 58 is stored before 9, so MAX returns 58 only because Codigo compares as a number;
        // compared as text, 9 would come last.
        umaMatricula(9, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Matriculado"));

        platform::Database db(arquivoMatriculas);
        QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(Codigo) FROM Matri")).toLongLong(), 58);
        // A second row with code 58 is refused and reported as Duplicate.
        QVERIFY(!db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1) VALUES (?, ?)"), {58, QStringLiteral("Inglês")}));
        QCOMPARE(db.status().error, platform::DataError::Duplicate);
    }

    void missingFileIsNoCount()
    {
        // The folder is left unprepared, so neither read finds its file; both report Missing, and
        // the enrolment list still dereferences to an empty list.
        TestFolder folder;
        ScriptedServices services;
        const platform::ReadResult<int> lidos = aprovadosNaTurma(QStringLiteral("Informática"), QStringLiteral("T1"));
        QVERIFY(!lidos.ok());
        QCOMPARE(lidos.status().error, platform::DataError::Missing);
        const platform::ReadResult<QList<Matricula>> matriculas = matriculasEmNomeDe(QStringLiteral("Ana"));
        QCOMPARE(matriculas.status().error, platform::DataError::Missing);
        QVERIFY(matriculas->isEmpty());
    }

    // An enrolment writes its row and its accounts in one transaction: the steps of both records run
    // on one connection, whichever file it was opened on and whatever else is attached, and what
    // they see inside the transaction is kept only when it is committed.
    void enrolmentAndAccountsInOneTransaction_data()
    {
        QTest::addColumn<QString>("aberto");
        QTest::addColumn<QStringList>("anexos");
        QTest::addColumn<bool>("confirma");
        // Each layout runs twice, rolled back and committed: the enrolments file opened with the
        // accounts attached, the reverse, and Caixa.Mdb opened with both attached, six rows in
        // all.
        const QString matri = arquivoMatriculas;
        const QString contas = accounts::arquivoContas;
        const QString caixa = QStringLiteral("Caixa.Mdb");
        for (const bool confirma : {false, true}) {
            const char *fim = confirma ? "committed" : "rolled back";
            QTest::addRow("accounts attached, %s", fim) << matri << QStringList{contas} << confirma;
            QTest::addRow("enrolments attached, %s", fim) << contas << QStringList{matri} << confirma;
            QTest::addRow("both attached to another Cada, %s", fim) << caixa << QStringList{matri, contas} << confirma;
        }
    }

    void enrolmentAndAccountsInOneTransaction()
    {
        QFETCH(QString, aberto);
        QFETCH(QStringList, anexos);
        QFETCH(bool, confirma);
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas(), accounts::esquemaContas(), esquemaDoCaixa()}));
        {
            // The cash book gets an entry for Ana with its own history; a step reading this table
            // instead of the accounts file would list it beside or in place of the enrolment's
            // account.
            platform::Database caixa(QStringLiteral("Caixa.Mdb"));
            const accounts::Conta lancamento =
                conta(QStringLiteral("000001"), QStringLiteral("Ana"), QStringLiteral("Lançamento do caixa"));
            QVERIFY(caixa.exec(accounts::tabelaConta().insertStatement(), accounts::tabelaConta().values(lancamento)));
        }
        {
            platform::Database db(aberto);
            for (const QString &anexo : anexos)
                QVERIFY2(db.attach(anexo), qPrintable(db.status().detail));
            // Both inserts and both reads below run on db inside this transaction.
            platform::Transaction tx(db);
            QVERIFY(tx.ok());
            QVERIFY2(insere(db, tabelaMatricula(), matricula(1, QStringLiteral("Ana"))), qPrintable(db.status().detail));
            QVERIFY(insere(db, accounts::tabelaConta(),
                           conta(QStringLiteral("000001"), QStringLiteral("Ana"), QStringLiteral("Taxa de matrícula"))));

            // The reads inside the transaction already see the uncommitted rows, one enrolment and
            // one account.
            const platform::ReadResult<QList<Matricula>> matriculas = matriculasEmNomeDe(db, QStringLiteral("Ana"));
            QVERIFY2(matriculas.ok(), qPrintable(matriculas.status().detail));
            QCOMPARE(codigos(*matriculas), QStringList{"1"});
            const platform::ReadResult<QList<accounts::Conta>> contas = accounts::contasEmNomeDe(db, QStringLiteral("Ana"));
            QVERIFY2(contas.ok(), qPrintable(contas.status().detail));
            QCOMPARE(historicos(*contas), QStringList{"Taxa de matrícula"});
            // Without commit the rows are discarded once the transaction leaves the block, as the
            // checks below expect.
            if (confirma)
                QVERIFY(tx.commit());
        }
        const QStringList guardadas = confirma ? QStringList{"1"} : QStringList{};
        // Read afresh after the block, the rows are present only when committed, and the cash
        // book's entry never shows.
        QCOMPARE(codigos(*matriculasEmNomeDe(QStringLiteral("Ana"))), guardadas);
        const QStringList contas = confirma ? QStringList{"Taxa de matrícula"} : QStringList{};
        QCOMPARE(historicos(*accounts::contasEmNomeDe(QStringLiteral("Ana"))), contas);
    }

    // The link to the student is exact: letter case and accents count, and the empty name takes
    // the rows stored without one, Null or empty.
    void enrolmentsOfExactlyThatName_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("esperadas");
        // Codes come in ascending order, 1 before 4, although 4 was inserted first.
        QTest::newRow("stored name") << "João Silva" << QStringList{"1", "4"};
        QTest::newRow("other case") << "JOÃO SILVA" << QStringList{"2"};
        QTest::newRow("without accent") << "Joao Silva" << QStringList{};
        // The empty name takes both code 3, stored empty, and code 5, stored Null.
        QTest::newRow("empty name") << "" << QStringList{"3", "5"};
    }

    void enrolmentsOfExactlyThatName()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, esperadas);
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas()}));
        platform::Database db(arquivoMatriculas);
        QVERIFY(insere(db, tabelaMatricula(), matricula(4, QStringLiteral("João Silva"))));
        QVERIFY(insere(db, tabelaMatricula(), matricula(2, QStringLiteral("JOÃO SILVA"))));
        QVERIFY(insere(db, tabelaMatricula(), matricula(1, QStringLiteral("João Silva"))));
        QVERIFY(insere(db, tabelaMatricula(), matricula(3, QStringLiteral(""))));
        // Code 5 is inserted and then set to NULL explicitly, so its name is a true Null and not
        // an empty text.
        QVERIFY(insere(db, tabelaMatricula(), matricula(5, QString())));
        QVERIFY(db.exec(QStringLiteral("UPDATE Matri SET A11 = NULL WHERE Codigo = 5")));
        const platform::ReadResult<QList<Matricula>> matriculas = matriculasEmNomeDe(db, nome);
        QVERIFY(matriculas.ok());
        QCOMPARE(codigos(*matriculas), esperadas);
    }

    // A student's enrolments are read through the index on the name, not by reading every row.
    void lookUpByNameUsesTheIndex_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("a name") << "Ana";
        // The empty name, which must also reach Null rows, has to go through the index as well.
        QTest::newRow("empty name") << "";
    }

    void lookUpByNameUsesTheIndex()
    {
        QFETCH(QString, nome);
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas()}));
        platform::Database db(arquivoMatriculas);
        QVERIFY(insere(db, tabelaMatricula(), matricula(1, QStringLiteral("Ana"))));
        // The plans of the statements run inside the lambda are gathered and then checked for the
        // Matri_A11 index.
        const QStringList plans = queryPlans(db, [&] { QVERIFY(matriculasEmNomeDe(db, nome).ok()); });
        verifyReadsThroughIndex(plans, QStringLiteral("Matri_A11"));
    }

    // A step given a connection that holds neither its file nor an attachment of it says so.
    void aStepWithoutItsFile()
    {
        TestFolder folder;
        ScriptedServices services;
        // Both files exist in the folder, yet db is opened on the enrolments file alone with
        // nothing attached, so the accounts step reports Missing instead of reading.
        QVERIFY(folder.prepare({esquemaMatriculas(), accounts::esquemaContas()}));
        platform::Database db(arquivoMatriculas);
        const platform::ReadResult<QList<accounts::Conta>> contas = accounts::contasEmNomeDe(db, QStringLiteral("Ana"));
        QCOMPARE(contas.status().error, platform::DataError::Missing);
    }
};

QTEST_MAIN(MatriculaTest)
#include "tst_matricula.moc"
