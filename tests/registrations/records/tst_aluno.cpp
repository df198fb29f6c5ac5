/*
 * Exercises the student and option record functions against a new database folder that init
 * prepares for each test, so no rows carry over from one test to the next. Most tests add rows
 * through incluiAluno and read them back through the record's own lookups. The guardaNumeros
 * helper writes raw rows instead, to set up numbers the record functions would reformat or refuse.
 * numerosGravados reads back exactly what was written, in insertion order. Query-plan tests run a
 * step inside queryPlans on one connection and then check which index the plans name.
 */
#include "platform/database.h"
#include "query_plans.h"
#include "record_round_trip.h"
#include "registrations/records/aluno.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

using registrations::Aluno;
using registrations::GravacaoAluno;
using registrations::Opcao;

// Registering both types lets QTest::addColumn and QFETCH carry whole records through data rows.
Q_DECLARE_METATYPE(Aluno)
Q_DECLARE_METATYPE(Opcao)

namespace {

// Keeps numero and nome exactly as passed, with no four-digit formatting, so each caller decides
// whether the record functions normalize the number. The fixed date makes any two records built
// here compare equal field by field.
Aluno aluno(const QString &numero, const QString &nome)
{
    Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    a.C3 = QDate(2001, 5, 9);
    return a;
}

// Reads the stored numbers in rowid order, so a test sees both which numbers exist and in what
// form they were written: for example, '7' added through incluiAluno reads back as '0007'.
QStringList numerosGravados()
{
    // Opens its own connection on each call and starts no transaction, so it sees only committed
    // rows.
    platform::Database db(registrations::arquivoAlunos);
    QStringList numeros;
    for (const platform::Row &row : db.select(QStringLiteral("SELECT C1 FROM ALUNOS ORDER BY rowid")))
        numeros << row.text(QStringLiteral("C1"));
    return numeros;
}

// Students stored under these numbers exactly as written, in this order.
void guardaNumeros(const QStringList &numeros)
{
    // Runs the table's own insert statement and skips incluiAluno's formatting and duplicate
    // checks, which is how '7' and '0007', an empty number and numbers with letters can all be
    // stored side by side.
    platform::Database db(registrations::arquivoAlunos);
    for (const QString &numero : numeros)
        QVERIFY(db.exec(registrations::tabelaAluno().insertStatement(),
                        registrations::tabelaAluno().values(aluno(numero, QStringLiteral("Aluno ") + numero))));
}

// A step of the navigator by its name, as a text for the comparisons: "<nenhum>" when it goes nowhere.
platform::ReadResult<std::optional<QString>> passoDoNavegador(platform::Database &db, const QString &passo,
                                                             const QString &de)
{
    // Any name that is not 'primeiro', 'ultimo' or 'anterior' runs the next step, so a misspelled
    // step in a data row runs 'seguinte'.
    if (passo == u"primeiro")
        return registrations::primeiroNumeroDeAluno(db);
    if (passo == u"ultimo")
        return registrations::ultimoNumeroDeAluno(db);
    if (passo == u"anterior")
        return registrations::numeroDeAlunoAnterior(db, de);
    return registrations::numeroDeAlunoSeguinte(db, de);
}

// Creates or truncates the file and writes a single byte, so the path exists for caminhoDaFoto; no
// comparison here depends on the content.
void escreve(const QString &caminho)
{
    QFile file(caminho);
    // A failing QVERIFY returns from this helper only; the test is already marked failed at that
    // point.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

// QTest runs each private slot in turn, calling init before it and cleanup after it.
class AlunoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // Adds with the default number origin and fails the test unless the outcome is Feita. A short
    // number such as '7' is accepted and stored as '0007'.
    void inclui(const QString &numero, const QString &nome)
    {
        QCOMPARE(registrations::incluiAluno(aluno(numero, nome)).resultado, GravacaoAluno::Feita);
    }

    // excluiAluno needs the stored name as well as the number, so the record is read first;
    // dereferencing the ReadResult gives an optional that is empty when no student has that
    // number.
    void exclui(const QString &numero)
    {
        const std::optional<Aluno> a = *registrations::AlunoPorNumero(numero);
        QVERIFY(a);
        QCOMPARE(registrations::excluiAluno(numero, a->C2).resultado, GravacaoAluno::Feita);
    }

private slots:
    // Each test gets a new TestFolder with both schemas prepared, so the student and option files
    // start empty.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_folder->prepare({registrations::esquemaAlunos(), registrations::esquemaOpcoes()});
    }

    // Releasing the folder after every test keeps one test's files from reaching the next.
    void cleanup() { m_folder.reset(); }

    // Digit-only input is padded to four digits ('7' → '0007'), and leading zeros beyond four are
    // dropped ('00012' → '0012'). Longer numbers keep all their digits ('10000'), even past any
    // integer width. Surrounding blanks are trimmed. Text with a letter or a sign, or an empty
    // text, passes through unchanged.
    void numberIsWrittenWithFourDigits_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("short") << "7" << "0007";
        QTest::newRow("already four") << "0126" << "0126";
        QTest::newRow("extra zeros") << "00012" << "0012";
        QTest::newRow("zero") << "0" << "0000";
        QTest::newRow("five digits") << "10000" << "10000";
        QTest::newRow("blanks around") << " 7 " << "0007";
        QTest::newRow("longer than any integer") << "123456789012345678901234" << "123456789012345678901234";
        QTest::newRow("not a number") << "7a" << "7a";
        QTest::newRow("sign") << "-7" << "-7";
        QTest::newRow("empty") << "" << "";
    }

    void numberIsWrittenWithFourDigits()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QCOMPARE(registrations::numeroDoAluno(digitado), gravado);
    }

    void nextNumberAndCount()
    {
        // On an empty file the proposal starts at 0001 and the count is 0.
        QCOMPARE(*registrations::proximoNumeroDeAluno(), QStringLiteral("0001"));
        QCOMPARE(*registrations::quantidadeDeAlunos(), 0);

        inclui(QStringLiteral("0001"), QStringLiteral("Ana"));
        inclui(QStringLiteral("0002"), QStringLiteral("Bia"));
        inclui(QStringLiteral("0003"), QStringLiteral("Caio"));
        QCOMPARE(*registrations::proximoNumeroDeAluno(), QStringLiteral("0004"));
        QCOMPARE(*registrations::quantidadeDeAlunos(), 3);

        // The highest number freed is proposed again; a gap lower down is not.
        exclui(QStringLiteral("0003"));
        QCOMPARE(*registrations::proximoNumeroDeAluno(), QStringLiteral("0003"));
        // After 0001 is deleted only 0002 remains, but the proposal stays 0003 because the freed
        // lower number is never reused.
        exclui(QStringLiteral("0001"));
        QCOMPARE(*registrations::proximoNumeroDeAluno(), QStringLiteral("0003"));
        QCOMPARE(*registrations::quantidadeDeAlunos(), 1);
    }

    // Past four digits, numbers are written unpadded. The highest is compared by value, not by
    // text: as text, '10000' sorts before '9999' and would make 10000 the proposal again.
    void numbersGoOnPast9999()
    {
        inclui(QStringLiteral("9999"), QStringLiteral("Ana"));
        QCOMPARE(*registrations::proximoNumeroDeAluno(), QStringLiteral("10000"));
        inclui(QStringLiteral("10000"), QStringLiteral("Bia"));
        QCOMPARE(*registrations::proximoNumeroDeAluno(), QStringLiteral("10001"));
        inclui(*registrations::proximoNumeroDeAluno(), QStringLiteral("Caio"));
        // The proposed 10001 was stored exactly as proposed, after the other two.
        QCOMPARE(numerosGravados(), (QStringList{"9999", "10000", "10001"}));
    }

    void numbersTooLongForTheRecordDoNotSteerTheNumbering()
    {
        // The twenty-digit and ten-digit numbers are passed over when the highest is chosen, so
        // 0007 still sets the proposal to 0008.
        inclui(QStringLiteral("0007"), QStringLiteral("Ana"));
        inclui(QStringLiteral("12345678901234567890"), QStringLiteral("Engano"));
        inclui(QStringLiteral("1234567890"), QStringLiteral("Outro engano"));
        QCOMPARE(*registrations::proximoNumeroDeAluno(), QStringLiteral("0008"));
        // The nine-digit number does take part, and after it is stored the proposal is expected to
        // fall back to 0001 rather than 0008.
        inclui(QStringLiteral("999999999"), QStringLiteral("Nove noves"));
        QCOMPARE(*registrations::proximoNumeroDeAluno(), QStringLiteral("0001"));
    }

    // The highest number is read through the index on the numbers, whatever the school's size.
    void nextNumberReadsTheIndex()
    {
        inclui(QStringLiteral("0001"), QStringLiteral("Ana"));
        platform::Database db(registrations::arquivoAlunos);
        // proximoNumeroDeAluno runs on the same db that is handed to queryPlans, so its statements
        // are the ones whose plans are gathered.
        const QStringList plans =
            queryPlans(db, [&] { QCOMPARE(*registrations::proximoNumeroDeAluno(db), QStringLiteral("0002")); });
        // ALUNOS_numero is the index the gathered plans must name.
        verifyReadsThroughIndex(plans, QStringLiteral("ALUNOS_numero"));
    }

    // The navigator's order: digits alone by value, equal values in the order they were added, then
    // every other number by its characters' codes. The number is looked up as numeroDoAluno writes
    // it and then exactly.
    void navigator_data()
    {
        QTest::addColumn<bool>("vazio");
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("esperado");
        const QString nenhum = QStringLiteral("<nenhum>");
        // Every row except the empty-file ones runs against the fourteen numbers that navigator
        // stores. 0003 has the lowest value among the digit-only numbers, so it comes first. 'abc'
        // has the highest character codes among the rest, so it comes last.
        QTest::newRow("first") << false << "primeiro" << "" << "0003";
        QTest::newRow("last is the last other number") << false << "ultimo" << "" << "abc";
        QTest::newRow("next") << false << "seguinte" << "0003" << "7";
        // '3' is first written as '0003', which is stored, so the step moves from there to the
        // next value, 7.
        QTest::newRow("typed short, looked up with four digits") << false << "seguinte" << "3" << "7";
        // ' 10 ' is trimmed and padded to '0010', and the next value after 10 is 9999.
        QTest::newRow("blanks around a number") << false << "seguinte" << " 10 " << "9999";
        // '7' and '0007' share the value 7, and '7' was added first, so going back from '0007'
        // lands on '7'.
        QTest::newRow("one value twice, in the order added") << false << "anterior" << "0007" << "7";
        // '7' is looked up as '0007' before it is looked up exactly, so the step starts from
        // '0007' and skips '7', arriving at '0010'.
        QTest::newRow("stored short, found only with four digits") << false << "seguinte" << "7" << "0010";
        QTest::newRow("previous on the first") << false << "anterior" << "0003" << nenhum;
        QTest::newRow("next after 9999") << false << "seguinte" << "9999" << "10000";
        QTest::newRow("previous before 10000") << false << "anterior" << "10000" << "9999";
        // The twenty-digit numbers exceed a signed 64-bit integer, yet they still sort with the
        // digit-only numbers, after every number that fits. The two of them are ordered by their
        // digits.
        QTest::newRow("too long for 64 bits, after the rest")
            << false << "seguinte" << "10000" << "12345678901234567890";
        QTest::newRow("too long for 64 bits, by its digits")
            << false << "seguinte" << "12345678901234567890" << "12345678901234567891";
        QTest::newRow("too long for 64 bits, back by its digits")
            << false << "anterior" << "12345678901234567891" << "12345678901234567890";
        // The empty number has the lowest character codes among the non-digit numbers, so it
        // follows the last digit-only number and comes before '-5'.
        QTest::newRow("from the last digits to the first other number")
            << false << "seguinte" << "12345678901234567891" << "";
        QTest::newRow("from the first other number back to the digits")
            << false << "anterior" << "-5" << "";
        QTest::newRow("an empty number stored") << false << "anterior" << "" << "12345678901234567891";
        // The non-digit numbers follow character codes: '' then '-5', '12a', 'ABD', 'a1', 'abc',
        // since '-' < '1' < 'A' < 'a'.
        QTest::newRow("others by character codes") << false << "seguinte" << "-5" << "12a";
        QTest::newRow("capitals before small letters") << false << "seguinte" << "ABD" << "a1";
        QTest::newRow("back among the others") << false << "anterior" << "a1" << "ABD";
        QTest::newRow("next on the last") << false << "seguinte" << "abc" << nenhum;
        // Going back from a number that is not stored returns that number in written form: '500'
        // becomes '0500'. Going on from such a number returns the first number instead.
        QTest::newRow("unstored, going back stays") << false << "anterior" << "500" << "0500";
        QTest::newRow("unstored, going on goes first") << false << "seguinte" << "0500" << "0003";
        // 'A1' and 'ABC' are not stored ('a1' and 'ABD' are), so lookups heed letter case and
        // these rows behave like unstored numbers.
        QTest::newRow("letter case heeded: back stays") << false << "anterior" << "A1" << "A1";
        QTest::newRow("letter case heeded: on goes first") << false << "seguinte" << "ABC" << "0003";
        QTest::newRow("empty file: first") << true << "primeiro" << "" << nenhum;
        QTest::newRow("empty file: last") << true << "ultimo" << "" << nenhum;
        // With no rows stored, both directions return the starting number in written form, '5' →
        // '0005', while first and last return nothing.
        QTest::newRow("empty file: going back stays") << true << "anterior" << "5" << "0005";
        QTest::newRow("empty file: going on stays") << true << "seguinte" << "5" << "0005";
    }

    void navigator()
    {
        QFETCH(bool, vazio);
        QFETCH(QString, passo);
        QFETCH(QString, de);
        QFETCH(QString, esperado);
        // The numbers go in raw through guardaNumeros, so none is reformatted, and rowid order
        // fixes which of the equal values 7 comes first.
        if (!vazio)
            guardaNumeros({"0010", "7", "0007", "abc", "ABD", "12345678901234567891", "12345678901234567890", "9999",
                           "10000", "", "a1", "-5", "12a", "0003"});
        platform::Database db(registrations::arquivoAlunos);
        const platform::ReadResult<std::optional<QString>> numero = passoDoNavegador(db, passo, de);
        QVERIFY(numero.ok());
        // An empty optional means the step leads nowhere, and it is shown as '<nenhum>' to match
        // the data rows.
        QCOMPARE(numero->value_or(QStringLiteral("<nenhum>")), esperado);
    }

    // Each step reads a few rows through an index, never the whole file nor a sort of it.
    void navigatorReadsThroughTheIndexes_data()
    {
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("indice");
        // Steps among digit-only numbers go through ALUNOS_numero, and steps among the other
        // numbers go through ALUNOS_outros.
        QTest::newRow("first") << "primeiro" << "" << "ALUNOS_numero";
        QTest::newRow("next") << "seguinte" << "0002" << "ALUNOS_numero";
        QTest::newRow("previous") << "anterior" << "0003" << "ALUNOS_numero";
        QTest::newRow("last, an other number") << "ultimo" << "" << "ALUNOS_outros";
        QTest::newRow("next among the others") << "seguinte" << "a1" << "ALUNOS_outros";
        // 'a1' is the first non-digit number stored, so its previous step crosses back to the
        // highest digit-only number, 0003, and reads ALUNOS_numero.
        QTest::newRow("previous from the others") << "anterior" << "a1" << "ALUNOS_numero";
    }

    void navigatorReadsThroughTheIndexes()
    {
        QFETCH(QString, passo);
        QFETCH(QString, de);
        QFETCH(QString, indice);
        guardaNumeros({"0001", "0002", "0003", "a1", "b2"});
        platform::Database db(registrations::arquivoAlunos);
        const QStringList plans = queryPlans(db, [&] { QVERIFY(passoDoNavegador(db, passo, de).ok()); });
        verifyReadsThroughIndex(plans, indice);
        // A temporary B-tree for ORDER BY in the SQLite plans would mean the rows were sorted
        // rather than walked in index order. The plans are printed if this check fails.
        QVERIFY2(!plans.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")), qPrintable(plans.join(u'\n')));
    }

    // Two computers read the same proposal; the second save takes the next free number.
    void aProposedNumberTakenByAnotherComputer()
    {
        inclui(QStringLiteral("0001"), QStringLiteral("Ana"));
        // Two reads with nothing saved between them stand for two computers that were shown the
        // same proposal.
        const QString primeiro = *registrations::proximoNumeroDeAluno();
        const QString segundo = *registrations::proximoNumeroDeAluno();
        QCOMPARE(primeiro, QStringLiteral("0002"));
        QCOMPARE(segundo, primeiro);
        using registrations::OrigemDoNumero;

        // With OrigemDoNumero::Proposto, the first save keeps 0002 and leaves numeroTomado empty.
        GravacaoAluno g = registrations::incluiAluno(aluno(primeiro, QStringLiteral("Bia")), OrigemDoNumero::Proposto);
        QCOMPARE(g.resultado, GravacaoAluno::Feita);
        QCOMPARE(g.numero, QStringLiteral("0002"));
        QVERIFY(g.numeroTomado.isEmpty());

        // The second save finds 0002 taken. It stores the record under the next free number, 0003,
        // and reports the taken 0002 in numeroTomado.
        g = registrations::incluiAluno(aluno(segundo, QStringLiteral("Caio")), OrigemDoNumero::Proposto);
        QCOMPARE(g.resultado, GravacaoAluno::Feita);
        QCOMPARE(g.numero, QStringLiteral("0003"));
        QCOMPARE(g.numeroTomado, QStringLiteral("0002"));
        QCOMPARE(registrations::AlunoPorNumero(QStringLiteral("0003")).value()->C2, QStringLiteral("Caio"));
        QCOMPARE(registrations::AlunoPorNumero(QStringLiteral("0002")).value()->C2, QStringLiteral("Bia"));

        // A number the user typed is refused when taken, as always.
        g = registrations::incluiAluno(aluno(QStringLiteral("2"), QStringLiteral("Davi")), OrigemDoNumero::Digitado);
        QCOMPARE(g.resultado, GravacaoAluno::NumeroJaExiste);
        // '2' is written as '0002', which is taken, so nothing was added.
        QCOMPARE(numerosGravados(), (QStringList{"0001", "0002", "0003"}));
    }

    // The sample holds apostrophes, accents, a line break and a leap-day date, so a round trip
    // that lost quoting, encoding or line breaks would differ. The empty record checks that
    // default values survive as well.
    void roundTrip_data()
    {
        QTest::addColumn<Aluno>("sample");
        Aluno a;
        a.C1 = QStringLiteral("0042");
        a.C2 = QStringLiteral("Maria D'Ávila Conceição");
        a.C3 = QDate(2000, 2, 29);
        const QStringList textos = {"Rua das Flores, 10", "Centro", "São Paulo", "SP", "01001-000", "(11) 5555-1234",
                                    "maria@exemplo.com.br", "123.456.789-09", "12.345.678-9", "FEM.", "Engenheira",
                                    "SIM", "Construtora Ômega", "(11) 4444-0000", "Superior", "NÃO", "Indicação"};
        // The seventeen pointers pair with the seventeen texts in order, so the loop index stays
        // inside both arrays.
        QString *campos[] = {&a.C4,  &a.C5,  &a.C6,  &a.C7,  &a.C8,  &a.C9,  &a.C10, &a.C11, &a.C12,
                             &a.C13, &a.C14, &a.C15, &a.C16, &a.C17, &a.C18, &a.C19, &a.C20};
        for (int i = 0; i < textos.size(); ++i)
            *campos[i] = textos.at(i);
        a.C21 = QStringLiteral("primeira linha\nsegunda linha");
        a.M29 = QStringLiteral("maria d'ávila.jpg");
        a.C39 = QStringLiteral("José d'Ávila");
        a.C40 = QStringLiteral("Ana O'Neil");
        QTest::newRow("every field") << a;
        QTest::newRow("nothing typed") << Aluno{};
    }

    void roundTrip()
    {
        QFETCH(Aluno, sample);
        verifyRoundTrip(registrations::esquemaAlunos(), registrations::tabelaAluno(), sample);
    }

    void optionRoundTrip_data()
    {
        QTest::addColumn<Opcao>("sample");
        QTest::newRow("accents and apostrophe") << Opcao{QStringLiteral("Rádio D'Ouro")};
        QTest::newRow("empty") << Opcao{};
    }

    void optionRoundTrip()
    {
        QFETCH(Opcao, sample);
        verifyRoundTrip(registrations::esquemaOpcoes(), registrations::tabelaOpcao(), sample);
    }

    // Steps start no transaction of their own: an action that joins the options' file to the
    // students' runs both writes in one, and they are kept or undone together.
    void stepsOfTwoFilesInOneTransaction_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }

    void stepsOfTwoFilesInOneTransaction()
    {
        QFETCH(bool, commit);
        {
            // The options' file is attached to the students' connection, so the single Transaction
            // below covers the writes to both files.
            platform::Database db(registrations::arquivoAlunos);
            QVERIFY(db.attach(registrations::arquivoOpcoes));
            platform::Transaction tx(db);
            QVERIFY(tx.ok());
            // These overloads take the open db and run inside tx instead of opening a connection
            // of their own.
            const GravacaoAluno g = registrations::incluiAluno(db, aluno(QStringLiteral("1"), QStringLiteral("Ana")));
            QCOMPARE(g.resultado, GravacaoAluno::Feita);
            QVERIFY(registrations::incluiOpcao(db, QStringLiteral("Jornal")).ok());
            // Counting on the same connection sees the row that is not yet committed.
            QCOMPARE(*registrations::quantidadeDeAlunos(db), 1);
            // Without a commit, tx leaves scope at the closing brace, and the test expects both
            // writes to be undone.
            if (commit)
                QVERIFY(tx.commit());
        }
        // The counts are read through new connections after the block, and both files must show
        // the same outcome.
        QCOMPARE(*registrations::quantidadeDeAlunos(), commit ? 1 : 0);
        QCOMPARE(*registrations::listaDeOpcoes(), commit ? QStringList{"Jornal"} : QStringList());
    }

    void nameWithApostropheAndAccents()
    {
        const QString nome = QStringLiteral("Joana D'Arc Conceição");
        // The second name differs only by accents, so the lookups below must tell the two apart.
        inclui(QStringLiteral("0001"), nome);
        inclui(QStringLiteral("0002"), QStringLiteral("Joana D'Arc Conceicao"));

        // Found ignoring letter case, accented capitals included, but not ignoring accents.
        QCOMPARE(registrations::AlunoPorNome(QStringLiteral("JOANA D'ARC CONCEIÇÃO")).value()->C1,
                 QStringLiteral("0001"));
        QCOMPARE(registrations::AlunoPorNome(QStringLiteral("Joana D'Arc Conceicao")).value()->C1,
                 QStringLiteral("0002"));
        // Without the apostrophe nothing matches, because the apostrophe is part of the stored
        // name.
        QVERIFY(!*registrations::AlunoPorNome(QStringLiteral("Joana DArc Conceição")));
        QVERIFY(registrations::ListaAlunos()->contains(nome));

        // Deleting 0001 with its name removes only that record. 0002, whose name differs only by
        // accents, stays.
        QCOMPARE(registrations::excluiAluno(QStringLiteral("0001"), nome).resultado, GravacaoAluno::Feita);
        QVERIFY(!*registrations::AlunoPorNome(nome));
        QCOMPARE(numerosGravados(), QStringList{"0002"});
    }

    void nameListInPortugueseOrderWithRepeats()
    {
        inclui(QStringLiteral("0001"), QStringLiteral("Zé"));
        inclui(QStringLiteral("0002"), QStringLiteral("ana"));
        inclui(QStringLiteral("0003"), QStringLiteral("Álvaro"));
        inclui(QStringLiteral("0004"), QStringLiteral("Ana"));
        inclui(QStringLiteral("0005"), QStringLiteral("Bruno"));
        // Álvaro sorts before Ana because accents do not steer the order. 'ana', added first, is
        // listed before 'Ana', and both repeats of the name remain.
        QCOMPARE(*registrations::ListaAlunos(), (QStringList{"Álvaro", "ana", "Ana", "Bruno", "Zé"}));
        // Of two students of one name, the one added first.
        QCOMPARE(registrations::AlunoPorNome(QStringLiteral("ANA")).value()->C1, QStringLiteral("0002"));
    }

    void additionRefusesATakenNumberWrittenAnyWay()
    {
        // '7' is stored as '0007', so both '0007' and '7' collide with it below.
        inclui(QStringLiteral("7"), QStringLiteral("Ana"));
        QCOMPARE(numerosGravados(), QStringList{"0007"});
        const GravacaoAluno g = registrations::incluiAluno(aluno(QStringLiteral("0007"), QStringLiteral("Bia")));
        QCOMPARE(g.resultado, GravacaoAluno::NumeroJaExiste);
        QCOMPARE(registrations::incluiAluno(aluno(QStringLiteral("7"), QStringLiteral("Bia"))).resultado,
                 GravacaoAluno::NumeroJaExiste);
        // The refusals left the first record as it was and added no row.
        QCOMPARE(registrations::AlunoPorNumero(QStringLiteral("0007")).value()->C2, QStringLiteral("Ana"));
        QCOMPARE(*registrations::quantidadeDeAlunos(), 1);
    }

    void changeRewritesTheRowOfItsNumber()
    {
        inclui(QStringLiteral("0007"), QStringLiteral("Ana"));
        inclui(QStringLiteral("0008"), QStringLiteral("Bia"));
        // The change is given the short number '7' and rewrites the row stored as 0007.
        Aluno novo = aluno(QStringLiteral("7"), QStringLiteral("Ana Maria"));
        novo.C6 = QStringLiteral("Recife");
        QCOMPARE(registrations::alteraAluno(novo).resultado, GravacaoAluno::Feita);
        // The stored record carries '0007', so the expected copy is set to that before the whole
        // records are compared.
        novo.C1 = QStringLiteral("0007");
        QCOMPARE(*registrations::AlunoPorNumero(QStringLiteral("0007")), novo);
        QCOMPARE(registrations::AlunoPorNumero(QStringLiteral("0008")).value()->C2, QStringLiteral("Bia"));

        // Changing a number that nobody has is refused and adds no row.
        QCOMPARE(registrations::alteraAluno(aluno(QStringLiteral("0009"), QStringLiteral("Caio"))).resultado,
                 GravacaoAluno::NumeroNaoExiste);
        QCOMPARE(numerosGravados(), (QStringList{"0007", "0008"}));
    }

    void deletionOnlyOfTheStudentNamed_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("restam");
        // A deletion goes through only when the given name matches the stored one with letter case
        // ignored. A different name, an added accent or an empty name gives OutroNome. An unknown
        // number gives NumeroNaoExiste. A short number is written with four digits first.
        QTest::newRow("number and name") << "0007" << "Ana Lima" << int(GravacaoAluno::Feita) << QStringList{"0008"};
        QTest::newRow("number typed short") << "7" << "Ana Lima" << int(GravacaoAluno::Feita) << QStringList{"0008"};
        QTest::newRow("another student's name")
            << "0007" << "Bia Souza" << int(GravacaoAluno::OutroNome) << QStringList{"0007", "0008"};
        QTest::newRow("name in another case") << "0007" << "ANA LIMA" << int(GravacaoAluno::Feita) << QStringList{"0008"};
        QTest::newRow("name with an accent it lacks")
            << "0007" << "Ána Lima" << int(GravacaoAluno::OutroNome) << QStringList{"0007", "0008"};
        QTest::newRow("empty name") << "0007" << "" << int(GravacaoAluno::OutroNome) << QStringList{"0007", "0008"};
        QTest::newRow("no such number")
            << "0009" << "Ana Lima" << int(GravacaoAluno::NumeroNaoExiste) << QStringList{"0007", "0008"};
    }

    void deletionOnlyOfTheStudentNamed()
    {
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QFETCH(int, resultado);
        QFETCH(QStringList, restam);
        inclui(QStringLiteral("0007"), QStringLiteral("Ana Lima"));
        inclui(QStringLiteral("0008"), QStringLiteral("Bia Souza"));
        const GravacaoAluno g = registrations::excluiAluno(numero, nome);
        QCOMPARE(int(g.resultado), resultado);
        // On OutroNome, the stored name comes back in nomeGravado.
        if (g.resultado == GravacaoAluno::OutroNome)
            QCOMPARE(g.nomeGravado, QStringLiteral("Ana Lima"));
        QCOMPARE(numerosGravados(), restam);
    }

    void aLockedFileWritesNothing()
    {
        inclui(QStringLiteral("0001"), QStringLiteral("Ana"));
        platform::Database outro(registrations::arquivoAlunos);
        // A second connection holding an open transaction keeps the file locked, so both the add
        // and the delete report Falhou with DataError::Locked.
        auto segura = std::make_unique<platform::Transaction>(outro);
        QVERIFY(segura->ok());

        GravacaoAluno g = registrations::incluiAluno(aluno(QStringLiteral("0002"), QStringLiteral("Bia")));
        QCOMPARE(g.resultado, GravacaoAluno::Falhou);
        QCOMPARE(g.status.error, platform::DataError::Locked);
        g = registrations::excluiAluno(QStringLiteral("0001"), QStringLiteral("Ana"));
        QCOMPARE(g.resultado, GravacaoAluno::Falhou);
        QCOMPARE(g.status.error, platform::DataError::Locked);

        // The holding transaction ends first, so the read-back runs with no lock held.
        segura.reset();
        QCOMPARE(numerosGravados(), QStringList{"0001"});
    }

    void aMissingFileIsReported()
    {
        // The students' file is removed after init. Reads then report DataError::Missing with an
        // empty value, and adding fails.
        QVERIFY(QFile::remove(m_folder->filePath(registrations::arquivoAlunos)));
        const platform::ReadResult<QString> numero = registrations::proximoNumeroDeAluno();
        QVERIFY(numero->isEmpty());
        QCOMPARE(numero.status().error, platform::DataError::Missing);
        const platform::ReadResult<std::optional<Aluno>> a = registrations::AlunoPorNumero(QStringLiteral("0001"));
        QVERIFY(!*a);
        QCOMPARE(a.status().error, platform::DataError::Missing);
        QCOMPARE(registrations::incluiAluno(aluno(QStringLiteral("0001"), QStringLiteral("Ana"))).resultado,
                 GravacaoAluno::Falhou);
        QCOMPARE(registrations::primeiroNumeroDeAluno().status().error, platform::DataError::Missing);
        QCOMPARE(registrations::numeroDeAlunoSeguinte(QStringLiteral("0001")).status().error,
                 platform::DataError::Missing);
    }

    void optionsInAlphabeticalOrder()
    {
        platform::Database db(registrations::arquivoOpcoes);
        // Options are inserted raw in mixed order and case. The list comes back ordered with
        // letter case ignored, so 'indicação' falls between 'Amigos' and 'Internet'.
        for (const char *opcao : {"Rádio", "indicação", "Internet", "Amigos"})
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ope (ope) VALUES (?)"), {QString::fromUtf8(opcao)}));
        QCOMPARE(*registrations::listaDeOpcoes(), (QStringList{"Amigos", "indicação", "Internet", "Rádio"}));
    }

    void optionsAddedAndDeletedAsTheFileComparesTexts()
    {
        using registrations::existeOpcao;
        QVERIFY(registrations::incluiOpcao(QStringLiteral("Jornal")).ok());
        QVERIFY(registrations::incluiOpcao(QStringLiteral("Rádio")).ok());
        // Existence is checked with letter case ignored, accented capitals included ('RÁDIO'), but
        // accents still count, so 'Radio' is not 'Rádio'.
        platform::ReadResult<bool> existe = existeOpcao(QStringLiteral("JORNAL"));
        QVERIFY(existe.ok());
        QVERIFY(*existe);
        QVERIFY(*existeOpcao(QStringLiteral("RÁDIO")));
        existe = existeOpcao(QStringLiteral("Radio"));
        QVERIFY(existe.ok());
        QVERIFY(!*existe);
        // One answer whatever its case.
        QCOMPARE(registrations::incluiOpcao(QStringLiteral("jornal")).status().error, platform::DataError::Duplicate);
        // Deletion also ignores letter case: 'jORNAL' removes 'Jornal'.
        QVERIFY(registrations::excluiOpcao(QStringLiteral("jORNAL")).ok());
        QCOMPARE(*registrations::listaDeOpcoes(), QStringList{QStringLiteral("Rádio")});

        // With the options' file gone, existence, adding and deleting each report
        // DataError::Missing.
        QVERIFY(QFile::remove(m_folder->filePath(registrations::arquivoOpcoes)));
        existe = existeOpcao(QStringLiteral("Rádio"));
        QVERIFY(!*existe);
        QCOMPARE(existe.status().error, platform::DataError::Missing);
        QCOMPARE(registrations::incluiOpcao(QStringLiteral("Rádio")).status().error, platform::DataError::Missing);
        QCOMPARE(registrations::excluiOpcao(QStringLiteral("Rádio")).status().error, platform::DataError::Missing);
    }

    void photographIsOnlyAFileOfTheFolder_data()
    {
        QTest::addColumn<QString>("m29");
        QTest::addColumn<QString>("encontrado"); // relative to the program folder; empty: none
        // Only a plain file directly inside Fotos is found, matched with letter case ignored, and
        // the result is an absolute path. Paths that go upward, absolute paths, backslashes,
        // sub-folders and folder names all give an empty result.
        QTest::newRow("file of the folder") << "ana.png" << "Fotos/ana.png";
        QTest::newRow("name in another case") << "ANA.PNG" << "Fotos/ana.png";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no such file") << "bia.png" << "";
        QTest::newRow("up and out") << "../alunos.mdb" << "";
        // The test replaces '<pasta>' with the folder's path, giving an absolute path to a file
        // that exists outside Fotos.
        QTest::newRow("absolute path") << "<pasta>/fora.png" << "";
        QTest::newRow("backslash path") << "..\\alunos.mdb" << "";
        QTest::newRow("sub-folder") << "sub/caio.png" << "";
        QTest::newRow("the folder itself") << "." << "";
        QTest::newRow("its parent") << ".." << "";
        QTest::newRow("a folder inside") << "sub" << "";
    }

    void photographIsOnlyAFileOfTheFolder()
    {
        QFETCH(QString, m29);
        QFETCH(QString, encontrado);
        QDir pasta(m_folder->path());
        // The files in sub and beside Fotos really exist, so those rows test that the path is
        // refused, not merely that the file is absent.
        QVERIFY(pasta.mkpath(QStringLiteral("Fotos/sub")));
        escreve(m_folder->filePath(QStringLiteral("Fotos/ana.png")));
        escreve(m_folder->filePath(QStringLiteral("Fotos/sub/caio.png")));
        escreve(m_folder->filePath(QStringLiteral("fora.png")));
        m29.replace(QStringLiteral("<pasta>"), m_folder->path());
        // QFileInfo makes the expected path absolute, so it is compared in the same form that
        // caminhoDaFoto returns.
        const QString esperado =
            encontrado.isEmpty() ? QString() : QFileInfo(m_folder->filePath(encontrado)).absoluteFilePath();
        QCOMPARE(registrations::caminhoDaFoto(m29), esperado);
    }
};

// QTEST_MAIN supplies main. The moc include is needed because a Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(AlunoTest)
#include "tst_aluno.moc"
