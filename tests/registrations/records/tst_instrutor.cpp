/*
 * Exercises the staff record functions against a new folder that init prepares with only the staff
 * schema. init also creates a ScriptedServices, and cleanup fails the test if it collected any
 * problems before both are dropped. Most rows are added through incluiInstrutor, while
 * storeNumbers writes raw rows with numbers exactly as given. Adds and changes return a
 * GravacaoInstrutor, whereas deletion returns a RewriteResult that compares the record shown with
 * the one stored.
 */
#include "platform/database.h"
#include "record_round_trip.h"
#include "registrations/records/instrutor.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace registrations;

// Registering the type lets QTest::addColumn and QFETCH carry a whole Instrutor through data rows.
Q_DECLARE_METATYPE(Instrutor)

class InstrutorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Created in init, and its collected problems must be empty when cleanup runs.
    std::unique_ptr<ScriptedServices> m_services;

    // The number is kept as passed, and the fixed date makes records built here compare equal
    // field by field.
    static Instrutor staff(const QString &numero, const QString &nome)
    {
        Instrutor i;
        i.A1 = numero;
        i.A2 = nome;
        i.A3 = QDate(2020, 2, 3);
        return i;
    }

    // Rows written straight into the file, as another computer (or an older program) left them.
    static void storeNumbers(const QStringList &numeros)
    {
        // Only A1 and A2 are filled, with a constant second value, and each text goes in exactly
        // as written.
        platform::Database db(arquivoInstrutores);
        for (const QString &n : numeros)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO INSTRUTOR (A1, A2) VALUES (?, 'X')"), {n}));
    }

    static int rowCount()
    {
        platform::Database db(arquivoInstrutores);
        // Counts the rows directly, without going through the record functions.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM INSTRUTOR")).toInt();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        m_folder->prepare({esquemaInstrutores()});
    }

    void cleanup()
    {
        // Any problem the services collected during the test fails it here, with the list printed.
        // The services are checked before they are released.
        QVERIFY2(m_services->problems().isEmpty(), qPrintable(m_services->problems().join(u'\n')));
        m_services.reset();
        m_folder.reset();
    }

    void emptyTable()
    {
        const platform::ReadResult<QString> numero = proximoNumeroInstrutor();
        QVERIFY(numero.ok());
        QCOMPARE(*numero, QStringLiteral("0001"));
        const platform::ReadResult<QStringList> nomes = ListaFuncionarios();
        QVERIFY(nomes.ok());
        QCOMPARE(*nomes, QStringList());
        QVERIFY(!*instrutorPorNumero(QStringLiteral("0001")));
        // An empty name finds nothing in an empty file.
        QVERIFY(!*instrutorPorNome(QString()));
    }

    void nextNumber_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // The rows are stored out of order, and the highest value, 10, still gives 0011.
        QTest::newRow("after 0009 and 0010") << QStringList{"0010", "0009"} << "0011";
        QTest::newRow("after 9999") << QStringList{"9999"} << "10000";
        // Text order would keep proposing 10000, which the number already taken refuses.
        QTest::newRow("after 10000 is stored") << QStringList{"9999", "10000"} << "10001";
        // 'abc' alone counts as 0, so the proposal is 0001.
        QTest::newRow("a number that is no number counts as 0") << QStringList{"abc"} << "0001";
        // The twenty-digit number is ignored, so 0004 leads to 0005.
        QTest::newRow("a twenty-digit number is passed over") << QStringList{"0004", "12345678901234567890"}
                                                              << "0005";
    }

    void nextNumber()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        storeNumbers(stored);
        QCOMPARE(*proximoNumeroInstrutor(), next);
    }

    void typedNumberInStoredForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Digit-only input is padded to four digits, and extra leading zeros are dropped down to
        // four ('00007' → '0007'). Longer runs of digits are kept, and anything else stays as
        // typed.
        QTest::newRow("one digit") << "7" << "0007";
        QTest::newRow("four digits") << "0123" << "0123";
        QTest::newRow("five digits") << "12345" << "12345";
        QTest::newRow("extra zeros") << "00007" << "0007";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a number") << "7a" << "7a";
    }

    void typedNumberInStoredForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(numeroDoInstrutor(typed), stored);
    }

    void entryDate_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QDate>("date");
        const QDate today(2024, 3, 15);
        // Digits are read as day, month and year: '05012023' gives 5 January 2023. An impossible
        // date, a wrong length or no digits falls back to the date passed in, here 15 March 2024.
        QTest::newRow("valid") << "05012023" << QDate(2023, 1, 5);
        QTest::newRow("leap day") << "29022024" << QDate(2024, 2, 29);
        QTest::newRow("31st of February") << "31022023" << today;
        QTest::newRow("month 13") << "01132023" << today;
        QTest::newRow("incomplete") << "0501202" << today;
        QTest::newRow("empty") << "" << today;
    }

    void entryDate()
    {
        QFETCH(QString, digits);
        QFETCH(QDate, date);
        QCOMPARE(dataDeEntrada(digits, QDate(2024, 3, 15)), date);
    }

    void cpfRule_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("rule");
        // Eleven digits with both check digits right give Mantem, and a wrong check digit gives
        // Recusa. Fewer than eleven digits, or none, give Apaga.
        QTest::newRow("valid") << "52998224725" << int(RegraCpf::Mantem);
        QTest::newRow("first check digit wrong") << "52998224735" << int(RegraCpf::Recusa);
        QTest::newRow("second check digit wrong") << "52998224726" << int(RegraCpf::Recusa);
        QTest::newRow("too few digits") << "5299822472" << int(RegraCpf::Apaga);
        QTest::newRow("empty") << "" << int(RegraCpf::Apaga);
    }

    void cpfRule()
    {
        QFETCH(QString, digits);
        QFETCH(int, rule);
        QCOMPARE(int(regraDoCpf(digits)), rule);
        // Judging the digits shows no message through the services.
        QVERIFY(m_services->messages().isEmpty());
    }

    void roundTrip_data()
    {
        QTest::addColumn<Instrutor>("sample");
        Instrutor i;
        i.A1 = QStringLiteral("0003");
        i.A2 = QStringLiteral("Joana D'Ávila");
        // The sample holds an apostrophe, accents, line breaks in two fields and a year-end date,
        // so the round trip must keep each of them.
        i.A3 = QDate(2019, 12, 31);
        i.A4 = QStringLiteral("52998224725");
        i.A5 = QStringLiteral("12.345.678-9");
        i.A6 = QStringLiteral("FEM.");
        i.A7 = QStringLiteral("(11) 5555-0101");
        i.A8 = QStringLiteral("(11) 5555-0202");
        i.A9 = QStringLiteral("Rua das Flores, 10");
        i.A10 = QStringLiteral("Centro");
        i.A11 = QStringLiteral("São Paulo");
        i.A12 = QStringLiteral("SP");
        i.A13 = QStringLiteral("01001-000");
        i.A14 = QStringLiteral("Inglês\nSeg e Qua 19h");
        i.A15 = QStringLiteral("Banco 001\nAg. 1234");
        QTest::newRow("every field") << i;
        QTest::newRow("nothing typed") << Instrutor{};
    }

    void roundTrip()
    {
        QFETCH(Instrutor, sample);
        verifyRoundTrip(esquemaInstrutores(), tabelaInstrutor(), sample);
    }

    void nameLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // number, or empty for none
        // The lookup is by the whole name, with letter case ignored (accented capitals included),
        // but accents still count and part of a name does not match.
        QTest::newRow("as stored") << "José da Conceição" << "0002";
        QTest::newRow("capitals") << "JOSÉ DA CONCEIÇÃO" << "0002";
        QTest::newRow("small letters") << "josé da conceição" << "0002";
        QTest::newRow("without the accents") << "Jose da Conceicao" << "";
        QTest::newRow("part of the name") << "José" << "";
        QTest::newRow("apostrophe") << "ana d'ÁVILA" << "0003";
        // Bruno is added as 0005 and then as 0001, and the one written first, 0005, is found
        // rather than the lower number.
        QTest::newRow("same name twice: the first written") << "Bruno" << "0005";
    }

    void nameLookUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("José da Conceição"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0005", QStringLiteral("Bruno"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0003", QStringLiteral("Ana D'Ávila"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Bruno"))).resultado, Gravacao::Feita);
        const platform::ReadResult<std::optional<Instrutor>> i = instrutorPorNome(typed);
        QVERIFY(i.ok());
        // An empty found column means no record is expected.
        QCOMPARE(*i ? i.value()->A1 : QString(), found);
    }

    void staffNamesInAlphabeticalOrderWithRepeats()
    {
        const QStringList names = {"Zé Carlos", "bruno", "Álvaro", "Bruno", "Ana", "Érica"};
        for (qsizetype n = 0; n < names.size(); ++n) {
            // n + 1 is padded to four digits, giving 0001 to 0006.
            const QString numero = QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
            QCOMPARE(incluiInstrutor(staff(numero, names.at(n))).resultado, Gravacao::Feita);
        }
        // Accents do not steer the order, so Álvaro comes before Ana and Érica after Bruno.
        // 'bruno', added first, is listed before 'Bruno'.
        QCOMPARE(*ListaFuncionarios(), (QStringList{"Álvaro", "Ana", "bruno", "Bruno", "Érica", "Zé Carlos"}));
    }

    void addingATakenNumberWritesNothing()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Outra Pessoa"))).resultado, Gravacao::NumeroJaExiste);
        // The refusal wrote no row and left Ana under 0001.
        QCOMPARE(rowCount(), 1);
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A2, QStringLiteral("Ana"));
    }

    // Two computers read the same proposal; the second save takes the next free number.
    void aProposedNumberTakenByAnotherComputer()
    {
        const QString proposto = *proximoNumeroInstrutor();
        QCOMPARE(*proximoNumeroInstrutor(), proposto);
        // The first save with the proposal keeps 0001.
        GravacaoInstrutor g = incluiInstrutor(staff(proposto, QStringLiteral("Ana")), OrigemDoNumero::Proposto);
        QCOMPARE(g.resultado, Gravacao::Feita);
        QCOMPARE(g.numero, QStringLiteral("0001"));
        // The same proposal, now taken, is saved under the next free number, 0002.
        g = incluiInstrutor(staff(proposto, QStringLiteral("Bia")), OrigemDoNumero::Proposto);
        QCOMPARE(g.resultado, Gravacao::Feita);
        QCOMPARE(g.numero, QStringLiteral("0002"));
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A2, QStringLiteral("Ana"));
        QCOMPARE(instrutorPorNumero(QStringLiteral("0002")).value()->A2, QStringLiteral("Bia"));
        // A typed number that is already taken is refused instead of being moved to the next free
        // number.
        QCOMPARE(incluiInstrutor(staff(proposto, QStringLiteral("Caio")), OrigemDoNumero::Digitado).resultado,
                 Gravacao::NumeroJaExiste);
        QCOMPARE(rowCount(), 2);
    }

    void changingRewritesEveryFieldOfThatNumber()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Bia"))).resultado, Gravacao::Feita);
        Instrutor changed = staff("0002", QStringLiteral("Beatriz"));
        changed.A3 = QDate(2021, 7, 1);
        // A field emptied and others changed show that the change rewrites every field, blanks
        // included.
        changed.A4 = QString();
        changed.A14 = QStringLiteral("Piano");
        QCOMPARE(alteraInstrutor(changed).resultado, Gravacao::Feita);
        QCOMPARE(*instrutorPorNumero(QStringLiteral("0002")), std::optional(changed));
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A2, QStringLiteral("Ana"));

        QCOMPARE(alteraInstrutor(staff("0009", QStringLiteral("Ninguém"))).resultado, Gravacao::NumeroNaoExiste);
        QCOMPARE(rowCount(), 2);
    }

    // The window shows 0002 Bia as stored, but for what each case changes in what it showed.
    void deletingTakesOnlyTheStaffMemberShown_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("differing");
        QTest::addColumn<int>("rowsLeft");
        // Only the record exactly as stored is deleted, which gives Written. A different name
        // gives Taken and a changed phone gives Refused, each naming the differing field in
        // merge.refused. A number with no row gives Deleted and removes nothing.
        QTest::newRow("as stored") << "0002" << "Bia" << "" << int(platform::AsLoaded::Written) << QStringList{} << 1;
        QTest::newRow("another's name under the number")
            << "0002" << "Ana" << "" << int(platform::AsLoaded::Taken) << QStringList{"A2"} << 2;
        QTest::newRow("a phone stored since") << "0002" << "Bia" << "3333-1111" << int(platform::AsLoaded::Refused)
                                              << QStringList{"A7"} << 2;
        QTest::newRow("a number nobody has")
            << "0007" << "Bia" << "" << int(platform::AsLoaded::Deleted) << QStringList{} << 2;
    }

    void deletingTakesOnlyTheStaffMemberShown()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QStringList, differing);
        QFETCH(int, rowsLeft);
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Bia"))).resultado, Gravacao::Feita);
        Instrutor shown = staff(number, name);
        shown.A7 = phone;
        const platform::RewriteResult<Instrutor> r = excluiInstrutor(shown);
        // QTEST compares against the 'outcome' column, fetched by its name.
        QTEST(int(r.outcome), "outcome");
        QCOMPARE(r.merge.refused, differing);
        QCOMPARE(rowCount(), rowsLeft);
        // 0001 is never the record shown, so it survives every case.
        QVERIFY(*instrutorPorNumero(QStringLiteral("0001")));
    }

    void aFileLockedElsewhereChangesNothing()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        platform::Database other(arquivoInstrutores);
        // A transaction held open on a second connection keeps the file locked, so each write
        // below fails with DataError::Locked.
        platform::Transaction holding(other);
        QVERIFY(holding.ok());

        GravacaoInstrutor g = incluiInstrutor(staff("0002", QStringLiteral("Bia")));
        QCOMPARE(g.resultado, Gravacao::Falhou);
        QCOMPARE(g.status.error, platform::DataError::Locked);
        g = alteraInstrutor(staff("0001", QStringLiteral("Bia")));
        QCOMPARE(g.resultado, Gravacao::Falhou);
        QCOMPARE(g.status.error, platform::DataError::Locked);
        const platform::RewriteResult<Instrutor> e = excluiInstrutor(staff("0001", QStringLiteral("Ana")));
        QCOMPARE(e.outcome, platform::AsLoaded::Failed);
        QCOMPARE(e.status.error, platform::DataError::Locked);
        // Rolling back releases the lock before listing, and only Ana remains stored.
        holding.rollback();
        QCOMPARE(*ListaFuncionarios(), QStringList{"Ana"});
    }

    void aMissingFileIsReported()
    {
        // With the file gone, each read returns an empty value with DataError::Missing, and adding
        // fails with the same error.
        QVERIFY(QFile::remove(m_folder->filePath(arquivoInstrutores)));
        const platform::ReadResult<QString> numero = proximoNumeroInstrutor();
        QCOMPARE(*numero, QString());
        QCOMPARE(numero.status().error, platform::DataError::Missing);
        const platform::ReadResult<QStringList> nomes = ListaFuncionarios();
        QCOMPARE(*nomes, QStringList());
        QCOMPARE(nomes.status().error, platform::DataError::Missing);
        const platform::ReadResult<std::optional<Instrutor>> porNumero = instrutorPorNumero(QStringLiteral("0001"));
        QVERIFY(!*porNumero);
        QCOMPARE(porNumero.status().error, platform::DataError::Missing);
        const platform::ReadResult<std::optional<Instrutor>> porNome = instrutorPorNome(QStringLiteral("Ana"));
        QVERIFY(!*porNome);
        QCOMPARE(porNome.status().error, platform::DataError::Missing);
        const GravacaoInstrutor g = incluiInstrutor(staff("0001", QStringLiteral("Ana")));
        QCOMPARE(g.resultado, Gravacao::Falhou);
        QCOMPARE(g.status.error, platform::DataError::Missing);
    }
};

QTEST_MAIN(InstrutorTest)
#include "tst_instrutor.moc"
