/*
 * Tests the class-roster save `gravaRol` and the helpers around it: due-date spacing, billing of
 * new students into the accounts file, all-or-nothing writing, renumbering of taken enrolment
 * numbers, saves that race another computer's, vacancy quantities, position changes and deletions
 * by number, and the per-line merge of the print lines. Each test starts from a fresh `TestFolder`
 * built in `init()`, with the enrolment, schedule, account and school files prepared, the school
 * named and class T1 of the course stored, and `cleanup()` discards it. The namespace helpers
 * build rosters and billing settings with fixed values, then read the files back so each test can
 * compare what the save stored. The `OtherComputer` steps run against the same folder from a
 * separate process, so a save can be made from a read that is already stale.
 */
#include "accounts/records/conta.h"
#include "class_fixtures.h"
#include "enrolment/records/dados_de_impressao.h"
#include "enrolment/records/data_files.h"
#include "enrolment/records/matricula.h"
#include "enrolment/records/rol_da_turma.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "registrations/records/turma.h"
#include "scripted_services.h"
#include "shell/records/escola.h"
#include "test_folder.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace enrolment;

// Lets QTest data columns hold an optional set of print lines, which the print-line merge table
// needs for "nothing was read" and "no stored row".
Q_DECLARE_METATYPE(std::optional<enrolment::DadosDeImpressao>)
using platform::Money;

namespace {

// Every helper and most assertions use this course and class, so a roster built by `rolDe` lands
// in the class that `init()` stored.
const QString curso = QStringLiteral("Informática");
const QString turma = QStringLiteral("T1");
// The fixed "today" passed through `cobrando()`, which is why every expected account shows
// 15/03/2024 as its issue date and the fee's due date.
const QDate hoje(2024, 3, 15);

// Builds one roster row for student `codigo`. It is new by default, so it is billed whenever
// billing is on. `taxa` and `mensalidade` are in money units: the billing test expects 125000 to
// show as 1.250,00 and 30000 as 300,00.
AlunoDoRol aluno(qint64 codigo, const QString &numero, const QString &nome, bool novo = true,
                 qint64 taxa = 125000, qint64 mensalidade = 30000)
{
    AlunoDoRol a;
    a.novo = novo;
    Matricula &m = a.matricula;
    m.Codigo = codigo;
    m.A7 = Money::fromUnits(taxa);
    m.A8 = QStringLiteral("2");
    m.A9 = Money::fromUnits(mensalidade);
    m.A10 = numero;
    m.A11 = nome;
    // The billing test expects the first instalment due on this date, 31/01/2024, with the next
    // ones 30 days apart.
    m.A12 = QDate(2024, 1, 31);
    m.A13 = hoje;
    // A14 is the position text that `posicoesDoRol`, `mudaPosicao` and the conflict tests read and
    // change.
    m.A14 = QStringLiteral("Matriculado");
    return a;
}

// Builds the window's side of a save. The class data set here (places, inicio, k2) are checked
// later on every stored row as A6, A3 and k2. k1 reappears in each account as "BOLETO". The two
// print lines are written to the print-data file. `lidas` and `impressaoLida` are left at their
// defaults unless a test sets them.
RolDaTurma rolDe(const QList<AlunoDoRol> &alunos)
{
    RolDaTurma rol;
    rol.curso = curso;
    rol.turma = turma;
    rol.inicio = QDate(2024, 3, 4);
    rol.turno = QStringLiteral("NOITE");
    rol.horario = QStringLiteral("19:00");
    rol.vagas = QStringLiteral("17");
    rol.k1 = QStringLiteral("BOLETO");
    rol.k2 = QStringLiteral("Maria");
    rol.k3 = QStringLiteral("Observação");
    rol.impressao = {QStringLiteral("Linha 1"), QStringLiteral("Linha 2")};
    rol.alunos = alunos;
    return rol;
}

// Billing on, with the instalment count as text; tests pass "0" and "" to get no instalment
// account. Due dates are 30 days apart and issued on `hoje`.
Cobranca cobrando(const QString &parcelas = QStringLiteral("2"))
{
    Cobranca c;
    c.lancar = true;
    c.parcelas = parcelas;
    c.dias = 30;
    c.hoje = hoje;
    return c;
}

// Reads every account in code order through its own connection, so each call sees what the last
// save committed.
QList<accounts::Conta> contas()
{
    platform::Database db(accounts::arquivoContas);
    return accounts::tabelaConta().readAll(
        db.select(accounts::tabelaConta().selectFrom(QStringLiteral("Cada"), QStringLiteral("ORDER BY CODIGO"))));
}

// A failed read gives an empty list, so an emptiness check here cannot tell a failed read from an
// empty class.
QList<Matricula> daTurma(const QString &c = curso, const QString &t = turma)
{
    const platform::ReadResult<QList<Matricula>> lidas = matriculasDaTurma(c, t);
    // Dereferences the result only after `ok()` confirms it holds a value.
    return lidas.ok() ? *lidas : QList<Matricula>{};
}

// One "code:number" entry per row in stored order, e.g. "3:0011", so tests can check renumbering
// and row order together.
QStringList numerosDoRol(const QList<Matricula> &rol)
{
    QStringList numeros;
    for (const Matricula &m : rol)
        numeros << QString::number(m.Codigo) + u':' + m.A10;
    return numeros;
}

// A class's rows as "number:student:position", in stored order.
QStringList posicoesDoRol(const QList<Matricula> &rol)
{
    QStringList linhas;
    for (const Matricula &m : rol)
        linhas << QStringLiteral("%1:%2:%3").arg(m.Codigo).arg(m.A10, m.A14);
    return linhas;
}

// Only the student numbers (A10), used to compare the rows a save reports as changed elsewhere or
// refused.
QStringList numerosDe(const QList<Matricula> &rol)
{
    QStringList numeros;
    for (const Matricula &m : rol)
        numeros << m.A10;
    return numeros;
}

// What the other computer does to the class meanwhile, each from its own window.
const bool mudaPosicaoLa = OtherComputer::define(QStringLiteral("posicao"), [](const QStringList &args) {
    // `args[0]` is the enrolment code and `args[1]` the new position text.
    const LinhasDaMatricula feita = mudaPosicao(args.at(0).toLongLong(), args.at(1));
    return feita.ok() && feita.linhas == 1 ? 0 : 1;
});
const bool apagaLa = OtherComputer::define(QStringLiteral("apaga"), [](const QStringList &args) {
    const LinhasDaMatricula feita = apagaMatricula(args.at(0).toLongLong());
    return feita.ok() && feita.linhas == 1 ? 0 : 1;
});
// The class read and saved with one new student (number, name), billed.
const bool matriculaLa = OtherComputer::define(QStringLiteral("matricula"), [](const QStringList &args) {
    const QList<Matricula> lidas = daTurma();
    QList<AlunoDoRol> alunos;
    for (const Matricula &m : lidas)
        alunos << AlunoDoRol{m, false};
    alunos << aluno(lidas.size() + 1, args.at(0), args.at(1));
    RolDaTurma rol = rolDe(alunos);
    // Setting `lidas` makes this a save that states what it read, just like the one the test makes
    // afterwards.
    rol.lidas = lidas;
    rol.k3 = QStringLiteral("do outro computador");
    // Billed with `cobrando()`, so in the "same student enrolled there" row the other computer
    // creates Ana's three accounts before this computer saves.
    return gravaRol(rol, cobrando()).ok() ? 0 : 1;
});

// The content of every file the save writes, to compare before and after.
QStringList retrato()
{
    QStringList linhas;
    const platform::ReadResult<QList<Matricula>> matriculas = todasAsMatriculas();
    for (const Matricula &m : *matriculas)
        linhas << QStringLiteral("matri %1 %2 %3 %4 %5").arg(m.Codigo).arg(m.A1, m.A2, m.A10, m.A6);
    for (const accounts::Conta &c : contas())
        linhas << QStringLiteral("conta %1 %2").arg(c.CODIGO, c.D6);
    // A class that is not stored gives a default `Turma`, so the snapshot still has a "hora" line
    // to compare.
    const registrations::Turma t = registrations::turmaDoCurso(curso, turma).value().value_or(registrations::Turma());
    linhas << QStringLiteral("hora %1 %2 %3").arg(t.QT1, t.QT2, t.qt7);
    const DadosDeImpressao x1 = dadosDeImpressao().value();
    linhas << QStringLiteral("x1 %1 %2").arg(x1.A1, x1.A2);
    return linhas;
}

} // namespace

// Each slot runs against the folder in `m_folder`, which `init()` recreates before every test.
class RolDaTurmaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        // Prepares the enrolment files together with the schedule, account and school files that
        // the save also reads and writes. A failure here aborts the test before it touches any
        // data.
        QVERIFY(m_folder->prepare(arquivosDaMatricula() + QList<platform::DataFileSchema>{
                                      registrations::esquemaHorarios(), accounts::esquemaContas(),
                                      shell::esquemaEscola()}));
        platform::Database escola(shell::arquivoEscola);
        // The school name set here is what the billing test expects in each account's NOME column.
        QVERIFY(escola.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Modelo'")));
        // Stores the class the rosters belong to. Expecting `Incluida` also confirms the new
        // folder held no such class.
        QCOMPARE(registrations::gravaTurma(umaTurma(curso, turma)).resultado,
                 registrations::GravacaoTurma::Resultado::Incluida);
    }

    // Dropping the folder means no file written by one test is seen by the next.
    void cleanup() { m_folder.reset(); }

    // `vencimentos` steps by days, not months. 2024-01-31 plus 30 days is 2024-03-01, because
    // February 2024 has 29 days, and 30 more is 2024-03-31. Zero instalments give no dates. Zero
    // days repeat the first date once per instalment.
    void dueDatesEveryNDays_data()
    {
        QTest::addColumn<QDate>("primeira");
        QTest::addColumn<int>("parcelas");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QList<QDate>>("esperadas");
        QTest::newRow("across month ends") << QDate(2024, 1, 31) << 3 << 30
                                           << QList<QDate>{{2024, 1, 31}, {2024, 3, 1}, {2024, 3, 31}};
        QTest::newRow("across the year") << QDate(2024, 12, 15) << 2 << 31
                                         << QList<QDate>{{2024, 12, 15}, {2025, 1, 15}};
        QTest::newRow("no instalment") << QDate(2024, 1, 31) << 0 << 30 << QList<QDate>{};
        QTest::newRow("zero days") << QDate(2024, 1, 31) << 2 << 0 << QList<QDate>{{2024, 1, 31}, {2024, 1, 31}};
    }

    void dueDatesEveryNDays()
    {
        QFETCH(QDate, primeira);
        QFETCH(int, parcelas);
        QFETCH(int, dias);
        QFETCH(QList<QDate>, esperadas);
        QCOMPARE(vencimentos(primeira, parcelas, dias), esperadas);
    }

    // Three new students, each billed in roster order: the fee, then the instalments, numbered
    // on from the highest account stored.
    void billsEachNewStudentFeeThenInstalments()
    {
        {
            // Seeds account 000007, so the save numbers its own accounts from 000008 up. The block
            // closes this connection before the save runs.
            platform::Database db(accounts::arquivoContas);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D6) VALUES ('000007', 'Pagar', 'Aluguel')")));
        }
        const GravacaoDoRol gravado = gravaRol(
            rolDe({aluno(1, QStringLiteral("0011"), QStringLiteral("Ana")), aluno(2, QStringLiteral("0012"), QStringLiteral("Bia")),
                   aluno(3, QStringLiteral("0013"), QStringLiteral("Caio"), true, 0)}),
            cobrando());
        QVERIFY2(gravado.ok(), qPrintable(gravado.status.detail));
        // Eight accounts in roster order: three each for Ana and Bia (fee and two instalments),
        // and only two for Caio, whose fee is zero.
        QCOMPARE(gravado.contas, (QStringList{"000008", "000009", "000010", "000011", "000012", "000013", "000014",
                                              "000015"}));

        const QList<accounts::Conta> lidas = contas();
        // The seeded row plus the eight new ones. `mid(1)` below skips the seeded row because the
        // list is in code order.
        QCOMPARE(lidas.size(), 9);
        QStringList linhas;
        for (const accounts::Conta &c : lidas.mid(1)) {
            // Columns joined as code, kind, issue date, due date, D4, amount (or "-" when empty),
            // description, D7, D8, student, school and BX. In the expected rows D4 is the class
            // name for a fee and "n -2" for instalment n of 2.
            linhas << QStringList{c.CODIGO, c.D1, platform::screenDate(c.D2), platform::screenDate(c.D3), c.D4,
                                  c.D5 ? c.D5->format() : QStringLiteral("-"), c.D6, c.D7, c.D8, c.D9, c.NOME, c.BX}
                          .join(u'|');
            QVERIFY(c.D10.isEmpty());
            // Billing leaves these account fields at their defaults.
            QVERIFY(!c.VP && !c.G1 && !c.G2 && !c.G3 && !c.PG.isValid() && c.DVP.isEmpty());
        }
        // D7 of every account, taken from the roster's k1.
        const QString fixo = QStringLiteral("|BOLETO|");
        QCOMPARE(linhas, (QStringList{
                             "000008|Receber|15/03/2024|15/03/2024|T1|1.250,00|TX de matricula curso: Informática "
                             "turma: T1 aluno: 0011"
                                 + fixo + "Receita com matricula.|Ana|Escola Modelo|A",
                             "000009|Receber|15/03/2024|31/01/2024|1 -2|300,00|Mensalidade do curso: Informática "
                             "turma: T1 aluno: 0011"
                                 + fixo + "Receita com mensalidade.|Ana|Escola Modelo|A",
                             "000010|Receber|15/03/2024|01/03/2024|2 -2|300,00|Mensalidade do curso: Informática "
                             "turma: T1 aluno: 0011"
                                 + fixo + "Receita com mensalidade.|Ana|Escola Modelo|A",
                             "000011|Receber|15/03/2024|15/03/2024|T1|1.250,00|TX de matricula curso: Informática "
                             "turma: T1 aluno: 0012"
                                 + fixo + "Receita com matricula.|Bia|Escola Modelo|A",
                             "000012|Receber|15/03/2024|31/01/2024|1 -2|300,00|Mensalidade do curso: Informática "
                             "turma: T1 aluno: 0012"
                                 + fixo + "Receita com mensalidade.|Bia|Escola Modelo|A",
                             "000013|Receber|15/03/2024|01/03/2024|2 -2|300,00|Mensalidade do curso: Informática "
                             "turma: T1 aluno: 0012"
                                 + fixo + "Receita com mensalidade.|Bia|Escola Modelo|A",
                             // No fee, no fee account: the instalments alone.
                             "000014|Receber|15/03/2024|31/01/2024|1 -2|300,00|Mensalidade do curso: Informática "
                             "turma: T1 aluno: 0013"
                                 + fixo + "Receita com mensalidade.|Caio|Escola Modelo|A",
                             "000015|Receber|15/03/2024|01/03/2024|2 -2|300,00|Mensalidade do curso: Informática "
                             "turma: T1 aluno: 0013"
                                 + fixo + "Receita com mensalidade.|Caio|Escola Modelo|A",
                         }));

        // The class's rows carry the window's class data and each student's own terms.
        const QList<Matricula> rol = daTurma();
        // Every proposed code was free, so the save kept them all.
        QCOMPARE(numerosDoRol(rol), (QStringList{"1:0011", "2:0012", "3:0013"}));
        // The window's places ("17"), k2 and start date are stored on each row of the class.
        QCOMPARE(rol[0].A6, QStringLiteral("17"));
        QCOMPARE(rol[0].k2, QStringLiteral("Maria"));
        QCOMPARE(rol[0].A3, QDate(2024, 3, 4));
        // Caio's zero fee is stored as a value equal to a default `Money`.
        QCOMPARE(rol[2].A7, Money());
        QCOMPARE(dadosDeImpressao().value(), (DadosDeImpressao{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")}));
    }

    // Whether a student is billed: new, billing on, and not billed in this class before (by the
    // fee's history, or the instalments' for a student without a fee).
    void billsOnlyNewStudentsNotBilledBefore_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("lancar");
        QTest::addColumn<QString>("cobradoAntes");
        QTest::addColumn<qint64>("taxa");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<int>("contasNovas");
        QTest::newRow("new, billed") << true << true << QString() << qint64(125000) << "2" << 3;
        QTest::newRow("loaded from the file") << false << true << QString() << qint64(125000) << "2" << 0;
        QTest::newRow("billing off") << true << false << QString() << qint64(125000) << "2" << 0;
        QTest::newRow("fee billed before")
            << true << true << "TX de matricula curso: Informática turma: T1 aluno: 0011" << qint64(125000) << "2" << 0;
        QTest::newRow("fee billed before, other letter case")
            << true << true << "TX DE MATRICULA CURSO: INFORMÁTICA TURMA: t1 ALUNO: 0011" << qint64(125000) << "2" << 0;
        QTest::newRow("zero fee, instalments billed before")
            << true << true << "Mensalidade do curso: Informática turma: T1 aluno: 0011" << qint64(0) << "2" << 0;
        QTest::newRow("billed in another class")
            << true << true << "TX de matricula curso: Informática turma: T2 aluno: 0011" << qint64(125000) << "2" << 3;
        QTest::newRow("no instalment") << true << true << QString() << qint64(125000) << "0" << 1;
        QTest::newRow("instalments not a number") << true << true << QString() << qint64(125000) << "" << 1;
        QTest::newRow("zero fee, no instalment") << true << true << QString() << qint64(0) << "0" << 0;
    }

    void billsOnlyNewStudentsNotBilledBefore()
    {
        QFETCH(bool, novo);
        QFETCH(bool, lancar);
        QFETCH(QString, cobradoAntes);
        QFETCH(qint64, taxa);
        QFETCH(QString, parcelas);
        QFETCH(int, contasNovas);
        // Seeds one account carrying the earlier description, which the save must find in the
        // accounts file.
        if (!cobradoAntes.isEmpty()) {
            platform::Database db(accounts::arquivoContas);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Cada (CODIGO, D6) VALUES ('000001', ?)"), {cobradoAntes}));
        }
        // Counts existing accounts first, so the seeded row is not taken as one the save wrote.
        const int antes = int(contas().size());
        Cobranca cobranca = cobrando(parcelas);
        cobranca.lancar = lancar;
        const GravacaoDoRol gravado =
            gravaRol(rolDe({aluno(1, QStringLiteral("0011"), QStringLiteral("Ana"), novo, taxa)}), cobranca);
        QVERIFY2(gravado.ok(), qPrintable(gravado.status.detail));
        QCOMPARE(contas().size() - antes, contasNovas);
        // The roster row is stored in every case, whether or not the student was billed.
        QCOMPARE(daTurma().size(), 1);
    }

    // Accounts written by this save make a student billed for a later row of the same roster too.
    void aStudentTwiceInOneSaveIsBilledOnce()
    {
        const GravacaoDoRol gravado = gravaRol(
            rolDe({aluno(1, QStringLiteral("0011"), QStringLiteral("Ana")), aluno(2, QStringLiteral("0011"), QStringLiteral("Ana"))}),
            cobrando());
        QVERIFY(gravado.ok());
        QCOMPARE(gravado.contas.size(), 3);
    }

    // A save that fails half-way (here the fifth account refused by the file) leaves every file
    // as it was: the stored roster, the class's quantities, the print data, the accounts.
    void aFailureHalfWayLeavesEveryFileAsItWas()
    {
        // Zé is loaded rather than new, so this first save stores a roster row and no accounts.
        QVERIFY(gravaRol(rolDe({aluno(1, QStringLiteral("0001"), QStringLiteral("Zé"), false)}), cobrando()).ok());
        {
            platform::Database db(accounts::arquivoContas);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Cada (CODIGO, D6) VALUES ('000001', 'Aluguel')")));
            // With the seeded account the table holds one row. Ana's three accounts make it 2, 3
            // and 4. The trigger then aborts the next insert, Bia's fee, which would be the file's
            // fifth row.
            QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER disco_cheio BEFORE INSERT ON Cada "
                                           "WHEN (SELECT COUNT(*) FROM Cada) >= 4 "
                                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        }
        // The snapshot is taken after the setup saves, so only the failing save can make the later
        // snapshot differ.
        const QStringList antes = retrato();

        RolDaTurma rol = rolDe({aluno(2, QStringLiteral("0011"), QStringLiteral("Ana")),
                                aluno(3, QStringLiteral("0012"), QStringLiteral("Bia"))});
        // Places and print lines differ from the stored ones, so a partial write of the class
        // quantities or print data would show in the snapshot.
        rol.vagas = QStringLiteral("5");
        rol.impressao = {QStringLiteral("outra"), QStringLiteral("outra")};
        const GravacaoDoRol gravado = gravaRol(rol, cobrando());
        QVERIFY(!gravado.ok());
        // The trigger's message reaches the save's status detail.
        QVERIFY2(gravado.status.detail.contains(QStringLiteral("disk full")), qPrintable(gravado.status.detail));
        QCOMPARE(retrato(), antes);
        QCOMPARE(numerosDoRol(daTurma()), QStringList{"1:0001"});
    }

    // A number another computer gave meanwhile is not taken from it: the new student gets the
    // next free one and the save says so; a stored student keeps his.
    void aNewStudentWhoseNumberWasTakenIsRenumbered()
    {
        // Codes 5 and 9 are taken by another course's class before the save runs.
        umaMatricula(5, QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("Matriculado"));
        umaMatricula(9, QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("Matriculado"));
        QVERIFY(gravaRol(rolDe({aluno(3, QStringLiteral("0001"), QStringLiteral("Zé"), false)}), Cobranca{}).ok());

        // Ana proposes 5, which is taken, and gets 10, one above the highest stored code 9, as
        // `proximaMatricula` gives. Bia's 6 is free and kept. Caio's proposed 10 is now Ana's, so
        // he gets 11. Only Ana and Caio appear in `renumeradas`, in roster order.
        const GravacaoDoRol gravado = gravaRol(rolDe({aluno(3, QStringLiteral("0001"), QStringLiteral("Zé"), false),
                                                      aluno(5, QStringLiteral("0011"), QStringLiteral("Ana")),
                                                      aluno(6, QStringLiteral("0012"), QStringLiteral("Bia")),
                                                      aluno(10, QStringLiteral("0013"), QStringLiteral("Caio"))}),
                                               Cobranca{});
        QVERIFY2(gravado.ok(), qPrintable(gravado.status.detail));
        QCOMPARE(numerosDoRol(daTurma()), (QStringList{"3:0001", "10:0011", "6:0012", "11:0013"}));
        QCOMPARE(gravado.renumeradas.size(), 2);
        QCOMPARE(gravado.renumeradas[0].aluno, QStringLiteral("Ana"));
        QCOMPARE(gravado.renumeradas[0].proposto, 5);
        QCOMPARE(gravado.renumeradas[0].gravado, 10);
        QCOMPARE(gravado.renumeradas[1].proposto, 10);
        QCOMPARE(gravado.renumeradas[1].gravado, 11);
        QCOMPARE(daTurma(QStringLiteral("Inglês"), QStringLiteral("I1")).size(), 2);
    }

    // The save replaces the class's rows only (course and class compared without letter case).
    void replacesTheRowsOfTheClassOnly()
    {
        // Stored in upper-case course and lower-case class, yet treated as the same class and
        // replaced. T2 counts as another class and is kept.
        umaMatricula(1, QStringLiteral("INFORMÁTICA"), QStringLiteral("t1"), QStringLiteral("Matriculado"));
        umaMatricula(2, curso, QStringLiteral("T2"), QStringLiteral("Matriculado"));
        QVERIFY(gravaRol(rolDe({aluno(3, QStringLiteral("0011"), QStringLiteral("Ana"))}), Cobranca{}).ok());
        QCOMPARE(numerosDoRol(daTurma()), QStringList{"3:0011"});
        QCOMPARE(daTurma(curso, QStringLiteral("T2")).size(), 1);

        // An empty roster removes every row of the class and still leaves T2 alone.
        QVERIFY(gravaRol(rolDe({}), Cobranca{}).ok());
        QVERIFY(daTurma().isEmpty());
        QCOMPARE(daTurma(curso, QStringLiteral("T2")).size(), 1);
    }

    // Two computers with the class's roster open: each saves the rows it read and its own new
    // student. The one saving second keeps the student the other enrolled meanwhile (who takes a
    // place too), and still removes a row it read and took out.
    void aRosterReadBeforeAnotherComputersSaveKeepsWhatThatSaveAdded()
    {
        // Two loaded students stored without billing. Both computers then start from this same
        // read.
        QVERIFY(gravaRol(rolDe({aluno(1, QStringLiteral("0001"), QStringLiteral("Zé"), false),
                                aluno(2, QStringLiteral("0002"), QStringLiteral("Lia"), false)}),
                         Cobranca{})
                    .ok());
        const QList<Matricula> lidas = daTurma();

        RolDaTurma primeiro = rolDe({aluno(1, QStringLiteral("0001"), QStringLiteral("Zé"), false),
                                     aluno(2, QStringLiteral("0002"), QStringLiteral("Lia"), false),
                                     aluno(3, QStringLiteral("0011"), QStringLiteral("Ana"))});
        // Saying what was read lets the save tell rows it read and dropped from rows that another
        // save added.
        primeiro.lidas = lidas;
        primeiro.vagas = QStringLiteral("17");
        // The first computer adds Ana under code 3 and bills her.
        QVERIFY(gravaRol(primeiro, cobrando()).ok());

        // The second computer read the same two rows, took "Lia" out and added "Bia" under the
        // number the first one has just used.
        RolDaTurma segundo = rolDe({aluno(1, QStringLiteral("0001"), QStringLiteral("Zé"), false),
                                    aluno(3, QStringLiteral("0012"), QStringLiteral("Bia"))});
        segundo.lidas = lidas;
        segundo.vagas = QStringLiteral("18");
        // Lia was read and left out, so her row is removed. Ana was not in the read, so she stays,
        // and Bia's proposed 3 is taken, so she becomes 4.
        const GravacaoDoRol gravado = gravaRol(segundo, cobrando());
        QVERIFY2(gravado.ok(), qPrintable(gravado.status.detail));

        QCOMPARE(numerosDoRol(daTurma()), (QStringList{"3:0011", "1:0001", "4:0012"}));
        // The window said 18 places for its two rows, but Ana is kept as a third row, so 17 are
        // stored.
        QCOMPARE(linhaDe(turma).text(QStringLiteral("QT1")), QStringLiteral("17"));
        // Both new students billed: a fee and two instalments each.
        QCOMPARE(contas().size(), 6);
    }

    // This computer read the class (Zé and Lia stored, 18 places left), then the other computer
    // changed it; this one then saves from its read, with Ana added and perhaps Lia taken out. A
    // row the other changed or deleted stays as it left it and is told; a student it enrolled is
    // refused here and billed once; the vacancies count the rows the class holds in the end.
    void aSaveFromAnOldReadKeepsWhatAnotherComputerSaved_data()
    {
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<bool>("tiraLia");
        QTest::addColumn<QStringList>("rol");
        QTest::addColumn<QStringList>("alteradas");
        QTest::addColumn<QStringList>("recusados");
        QTest::addColumn<QString>("vagas");
        // Lia's row, changed to "Desistente" there, is stored as the other left it and named in
        // `alteradas`. This holds even when this window took her out, and Ana's place leaves 17.
        QTest::newRow("position changed there, row untouched here")
            << "posicao" << QStringList{"2", "Desistente"} << false
            << QStringList{"2:0002:Desistente", "1:0001:Matriculado", "3:0011:Matriculado"} << QStringList{"0002"}
            << QStringList{} << "17";
        QTest::newRow("position changed there, taken out here")
            << "posicao" << QStringList{"2", "Desistente"} << true
            << QStringList{"2:0002:Desistente", "1:0001:Matriculado", "3:0011:Matriculado"} << QStringList{"0002"}
            << QStringList{} << "17";
        // A row the other deleted stays deleted even though this window kept it, and it is
        // reported. When this window dropped it too there is nothing to report. Two rows remain in
        // either case, so 18 places.
        QTest::newRow("deleted there, kept here")
            << "apaga" << QStringList{"2"} << false << QStringList{"1:0001:Matriculado", "3:0011:Matriculado"}
            << QStringList{"0002"} << QStringList{} << "18";
        QTest::newRow("deleted there and here")
            << "apaga" << QStringList{"2"} << true << QStringList{"1:0001:Matriculado", "3:0011:Matriculado"}
            << QStringList{} << QStringList{} << "18";
        // Ana is already stored under code 3 by the other computer, so this computer's Ana is
        // refused into `jaNaTurma`. Zé and Lia are rewritten, and the stored rows leave 17 places.
        QTest::newRow("the same student enrolled there")
            << "matricula" << QStringList{"0011", "Ana"} << false
            << QStringList{"3:0011:Matriculado", "1:0001:Matriculado", "2:0002:Matriculado"} << QStringList{}
            << QStringList{"0011"} << "17";
    }

    void aSaveFromAnOldReadKeepsWhatAnotherComputerSaved()
    {
        QFETCH(QString, passo);
        QFETCH(QStringList, argumentos);
        QFETCH(bool, tiraLia);
        QFETCH(QStringList, rol);
        QFETCH(QStringList, alteradas);
        QFETCH(QStringList, recusados);
        QFETCH(QString, vagas);
        RolDaTurma antes = rolDe({aluno(1, QStringLiteral("0001"), QStringLiteral("Zé"), false),
                                  aluno(2, QStringLiteral("0002"), QStringLiteral("Lia"), false)});
        antes.vagas = QStringLiteral("18");
        // Two loaded students and 18 places stored without billing, the state both computers read.
        QVERIFY(gravaRol(antes, Cobranca{}).ok());
        const QList<Matricula> lidas = daTurma();

        // Runs the named step in a separate process against the same folder and expects it to exit
        // 0.
        QCOMPARE(OtherComputer::run(m_folder->path(), passo, argumentos), 0);

        QList<AlunoDoRol> alunos;
        // Rebuilds the window's roster from its stale read, leaving Lia (0002) out when the row
        // asks for it.
        for (const Matricula &m : lidas) {
            if (!(tiraLia && m.A10 == QStringLiteral("0002")))
                alunos << AlunoDoRol{m, false};
        }
        alunos << aluno(3, QStringLiteral("0011"), QStringLiteral("Ana"));
        RolDaTurma aqui = rolDe(alunos);
        aqui.lidas = lidas;
        // Eighteen stored places, plus one if Lia is dropped and minus one for Ana, gives 18;
        // keeping Lia gives 17.
        aqui.vagas = tiraLia ? QStringLiteral("18") : QStringLiteral("17");
        const GravacaoDoRol gravado = gravaRol(aqui, cobrando());
        QVERIFY2(gravado.ok(), qPrintable(gravado.status.detail));

        QCOMPARE(posicoesDoRol(daTurma()), rol);
        QCOMPARE(numerosDe(gravado.alteradasPorOutro), alteradas);
        QCOMPARE(numerosDe(gravado.jaNaTurma), recusados);
        QCOMPARE(gravado.vagas, vagas);
        QCOMPARE(linhaDe(turma).text(QStringLiteral("QT1")), vagas);
        // Ana billed once: here, or there and not here again.
        QCOMPARE(contas().size(), 3);
        // With Ana refused, this save wrote no accounts, and the three counted above are the other
        // computer's.
        QCOMPARE(gravado.contas.size(), recusados.isEmpty() ? 3 : 0);
    }

    // The vacancies go into every quantity of the class that holds a value.
    void vacanciesGoIntoTheQuantitiesThatHoldAValue_data()
    {
        QTest::addColumn<QString>("vagas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("a number") << "17" << "17";
        QTest::newRow("below zero") << "-1" << "-1";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("no number") << "abc" << "0";
    }

    void vacanciesGoIntoTheQuantitiesThatHoldAValue()
    {
        QFETCH(QString, vagas);
        QFETCH(QString, esperado);
        {
            platform::Database db(registrations::arquivoHorarios);
            // Leaves QT2 empty and QT4 NULL while QT3 and qt7 hold values. The save must overwrite
            // only the quantities that hold a value, and QT1 is expected to change as well.
            QVERIFY(db.exec(QStringLiteral("UPDATE HORA SET QT2 = '', QT3 = '8', QT4 = NULL, qt7 = '9' WHERE A4 = 'T1'")));
        }
        RolDaTurma rol = rolDe({});
        rol.vagas = vagas;
        QVERIFY(gravaRol(rol, Cobranca{}).ok());
        const platform::Row t = linhaDe(turma);
        QCOMPARE(t.text(QStringLiteral("QT1")), esperado);
        QCOMPARE(t.text(QStringLiteral("QT2")), QString());
        QCOMPARE(t.text(QStringLiteral("QT3")), esperado);
        QCOMPARE(t.text(QStringLiteral("qt7")), esperado);
        QVERIFY(t.isNull(QStringLiteral("QT4")));

        // A class that is not stored: its roster is written all the same.
        rol.turma = QStringLiteral("T9");
        rol.alunos = {aluno(1, QStringLiteral("0011"), QStringLiteral("Ana"))};
        QVERIFY(gravaRol(rol, Cobranca{}).ok());
        QCOMPARE(daTurma(curso, QStringLiteral("T9")).size(), 1);
    }

    // A position changed on a stored student, and the two deletions by number.
    void positionsAndDeletionsByNumber()
    {
        umaMatricula(4, curso, turma, QStringLiteral("Matriculado"));
        // Both calls report how many rows they touched: 1 for the stored code 4, and 0 for the
        // absent code 5, which is not an error.
        QCOMPARE(mudaPosicao(4, QStringLiteral("APROVADO")).linhas, 1);
        QCOMPARE(daTurma().value(0).A14, QStringLiteral("APROVADO"));
        QCOMPARE(mudaPosicao(5, QStringLiteral("APROVADO")).linhas, 0);
        QCOMPARE(apagaMatricula(5).linhas, 0);
        QCOMPARE(apagaMatricula(4).linhas, 1);
        QVERIFY(daTurma().isEmpty());
        // With no row stored the next code is 1. After code 57 it is 58, one above the highest.
        QCOMPARE(proximaMatricula().value(), 1);
        umaMatricula(57, curso, turma, QStringLiteral("Matriculado"));
        QCOMPARE(proximaMatricula().value(), 58);
        // The code as text, zero-padded to eleven digits.
        QCOMPARE(codigoDaMatricula(58), QStringLiteral("00000000058"));
    }

    // A new position on its own compares the student's own columns only: the class's, restamped
    // by every roster save, are no change of the student's to name. The row is the one read while
    // its number still holds this class's enrolment of this student.
    void aPositionComparesTheStudentsOwnRow_data()
    {
        QTest::addColumn<QString>("depois"); // the statement run after the read
        QTest::addColumn<platform::AsLoaded>("resultado");
        QTest::addColumn<QStringList>("mantidos");
        QTest::addColumn<QString>("posicao"); // of row 4 of the class after
        // Changing only A14 against the row that was read: A6 and k3, rewritten by any roster
        // save, do not count as the student's change. A changed A13 is kept from the stored row
        // and listed. A changed class or student number makes the outcome `Deleted` and leaves the
        // stored row as it is: gone from the class in one case, still "Matriculado" in the other.
        QTest::newRow("nothing") << QString() << platform::AsLoaded::Written << QStringList{} << "APROVADO";
        QTest::newRow("the class's columns saved again")
            << "UPDATE Matri SET A6 = '16', k3 = 'outra' WHERE Codigo = 4" << platform::AsLoaded::Written
            << QStringList{} << "APROVADO";
        QTest::newRow("the student's date") << "UPDATE Matri SET A13 = '2024-03-02' WHERE Codigo = 4"
                                            << platform::AsLoaded::Written << QStringList{"A13"} << "APROVADO";
        QTest::newRow("the number another class's now")
            << "UPDATE Matri SET A2 = 'T2' WHERE Codigo = 4" << platform::AsLoaded::Deleted << QStringList{} << "";
        QTest::newRow("the number another student's now")
            << "UPDATE Matri SET A10 = '0099' WHERE Codigo = 4" << platform::AsLoaded::Deleted << QStringList{}
            << "Matriculado";
    }

    void aPositionComparesTheStudentsOwnRow()
    {
        QFETCH(QString, depois);
        QFETCH(platform::AsLoaded, resultado);
        QFETCH(QStringList, mantidos);
        QFETCH(QString, posicao);
        // Ana is stored under code 4, so `regravaMatricula` below works on that code.
        QVERIFY(gravaRol(rolDe({aluno(4, QStringLiteral("0011"), QStringLiteral("Ana"))}), Cobranca{}).ok());
        const Matricula lida = daTurma().value(0);
        if (!depois.isEmpty()) {
            platform::Database db(arquivoMatriculas);
            QVERIFY(db.exec(depois));
        }
        Matricula minha = lida;
        minha.A14 = QStringLiteral("APROVADO");
        // Compares `lida` with the row now stored and writes `minha` merged with any change made
        // after the read.
        const platform::RewriteResult<Matricula> r = regravaMatricula(lida, minha);
        QCOMPARE(r.outcome, resultado);
        QCOMPARE(r.merge.keptFromOther, mantidos);
        QCOMPARE(daTurma().value(0).A14, posicao);
    }

    // The print lines the window read, as it has them, and as another computer left them: only the
    // line changed here is written, within the roster's save; a line both changed to different
    // texts stops the whole save (the window asks); a table without its row is given one.
    void theRosterSaveWritesOnlyThePrintLinesChangedHere_data()
    {
        using D = DadosDeImpressao;
        QTest::addColumn<std::optional<D>>("lidas"); // none: the save does not say what it read
        QTest::addColumn<D>("minhas");
        QTest::addColumn<std::optional<D>>("la"); // stored when the save runs; none: no row
        QTest::addColumn<platform::AsLoaded>("resultado");
        QTest::addColumn<D>("guardadas");
        QTest::addColumn<QStringList>("mantidas");

        // A1 and A2 are the two print lines. Each line is compared on its own between what was
        // read, what the window has, and what is stored. Only a line changed both here and there,
        // to different texts, gives `BothChanged`. Without a read, the window's lines are written
        // whole.
        const D lidas{QStringLiteral("Multa de 2%."), QStringLiteral("Juros de 1%.")};
        const D minhas{QStringLiteral("Multa de 10%."), QStringLiteral("Juros de 1%.")};
        QTest::newRow("the other line changed there")
            << std::optional(lidas) << minhas << std::optional(D{lidas.A1, QStringLiteral("Juros de 2%.")})
            << platform::AsLoaded::Written << D{minhas.A1, QStringLiteral("Juros de 2%.")} << QStringList{"A2"};
        QTest::newRow("nothing changed here keeps both of there")
            << std::optional(lidas) << lidas << std::optional(D{QStringLiteral("Multa lá"), QStringLiteral("Juros lá")})
            << platform::AsLoaded::Written << D{QStringLiteral("Multa lá"), QStringLiteral("Juros lá")}
            << QStringList{"A1", "A2"};
        QTest::newRow("the same line, the same text") << std::optional(lidas) << minhas << std::optional(minhas)
                                                      << platform::AsLoaded::Written << minhas << QStringList{};
        QTest::newRow("the same line, another text")
            << std::optional(lidas) << minhas << std::optional(D{QStringLiteral("Multa de 5%."), lidas.A2})
            << platform::AsLoaded::BothChanged << D{QStringLiteral("Multa de 5%."), lidas.A2} << QStringList{};
        QTest::newRow("the row deleted there") << std::optional(lidas) << minhas << std::optional<D>()
                                               << platform::AsLoaded::Written << minhas << QStringList{};
        QTest::newRow("not said what was read: both written")
            << std::optional<D>() << minhas << std::optional(D{QStringLiteral("Multa lá"), QStringLiteral("Juros lá")})
            << platform::AsLoaded::Written << minhas << QStringList{};
    }
    void theRosterSaveWritesOnlyThePrintLinesChangedHere()
    {
        QFETCH(std::optional<DadosDeImpressao>, lidas);
        QFETCH(DadosDeImpressao, minhas);
        QFETCH(std::optional<DadosDeImpressao>, la);
        QFETCH(platform::AsLoaded, resultado);
        QFETCH(DadosDeImpressao, guardadas);
        QFETCH(QStringList, mantidas);
        {
            platform::Database db(arquivoDadosDeImpressao);
            // Makes the stored print data exactly `la`, or leaves the table with no row.
            QVERIFY(db.exec(QStringLiteral("DELETE FROM X1")));
            if (la)
                QVERIFY(db.exec(QStringLiteral("INSERT INTO X1 (A1, A2) VALUES (?, ?)"), {la->A1, la->A2}));
        }
        RolDaTurma rol = rolDe({aluno(1, QStringLiteral("0011"), QStringLiteral("Ana"))});
        // The print lines the window read, or none, which disables the per-line comparison.
        rol.impressaoLida = lidas;
        rol.impressao = minhas;

        const GravacaoDoRol gravado = gravaRol(rol, Cobranca());
        QCOMPARE(gravado.impressao.outcome, resultado);
        // A print-line conflict fails the whole save, not just the print data.
        QCOMPARE(gravado.ok(), resultado == platform::AsLoaded::Written);
        // In a conflict the other computer's text stays stored. When the row was gone, the
        // window's lines are written into a new one.
        QCOMPARE(dadosDeImpressao().value(), guardadas);
        // A line both changed stops the roster too: nothing of the save is stored.
        QCOMPARE(daTurma().size(), resultado == platform::AsLoaded::Written ? 1 : 0);
        if (gravado.ok()) {
            // On success the merged record is exactly what was stored, and `keptFromOther` names
            // the lines taken from the stored row.
            QCOMPARE(gravado.impressao.merge.record, guardadas);
            QCOMPARE(gravado.impressao.merge.keptFromOther, mantidas);
        }
    }

    // A missing data file stops the save before anything is written.
    void aMissingFileWritesNothing()
    {
        // Removes the accounts file, so the save must stop even though billing would be the last
        // thing it writes.
        QVERIFY(QFile::remove(m_folder->filePath(accounts::arquivoContas)));
        const GravacaoDoRol gravado = gravaRol(rolDe({aluno(1, QStringLiteral("0011"), QStringLiteral("Ana"))}), cobrando());
        // The status reports the file as `Missing`. The roster and print data are checked to
        // confirm nothing was written before that check.
        QCOMPARE(gravado.status.error, platform::DataError::Missing);
        QVERIFY(daTurma().isEmpty());
        QCOMPARE(dadosDeImpressao().value(), DadosDeImpressao{});
    }
};

VESDRA_TEST_MAIN(RolDaTurmaTest)
#include "tst_rol_da_turma.moc"
