/*
 * Tests the class records kept in the HORA table of the schedules file, through save, read, close,
 * delete, course list and course total. init gives every test a fresh folder holding the schedules
 * and enrolments schemas, plus a ScriptedServices. cleanup fails the test if that service recorded
 * any problem. Most checks read the stored row back with linhaDe. Enrolments come from
 * umaMatricula, which lets the closing and deletion tests show how classes relate to the
 * enrolments file.
 */
#include "class_fixtures.h"
#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "record_round_trip.h"
#include "registrations/records/turma.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QFile>
#include <QTest>

using namespace registrations;
using Resultado = GravacaoTurma::Resultado;
using platform::Money;

namespace {

// Position i in both lists goes together in weekdayRule's data: SEGUNDA with QT1, TERCA with QT2,
// and so on up to SABADO with QT6.
const QStringList colunasDosDias = {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};
const QStringList quantidades = {"QT1", "QT2", "QT3", "QT4", "QT5", "QT6"};

// A class as the course register's boxes hold it.
CamposDaTurma campos(const QString &curso, const QString &codigo, const QString &dia = QStringLiteral("LIVRE"))
{
    CamposDaTurma c = umaTurma(curso, codigo, dia);
    // This is the text weekdayRule expects in the day column written for any day other than LIVRE.
    c.A5 = QStringLiteral("19:00 às 21:00");
    // The two-line text checks that a line break survives saving and reading.
    c.OB = QStringLiteral("Primeira linha\nSegunda linha");
    return c;
}

// The approved count of a class as the enrolments file gives it; -1 when it cannot be read.
int aprovados(const QString &curso, const QString &turma)
{
    const platform::ReadResult<int> lidos = enrolment::aprovadosNaTurma(curso, turma);
    // Returning -1 keeps a failed read apart from a real count of zero.
    return lidos.ok() ? *lidos : -1;
}

} // namespace

// Lets Turma be a QTest data column, as roundTrip_data needs.
Q_DECLARE_METATYPE(registrations::Turma)

class TurmaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        // Both schemas are needed because closing a class counts from the enrolments file.
        QVERIFY(m_folder->prepare({esquemaHorarios(), enrolment::esquemaMatriculas()}));
    }

    void cleanup()
    {
        // Checked before either member is reset, so a problem recorded during the test body fails
        // that test.
        QVERIFY(m_services->problems().isEmpty());
        m_services.reset();
        m_folder.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<Turma>("turma");
        // Every field is set, with an apostrophe, accented letters, a leap day and a two-line
        // text, so that none of them is lost on the way.
        Turma cheia;
        cheia.CD = 7;
        cheia.A1 = QStringLiteral("Inglês d'Ávila");
        cheia.A4 = QStringLiteral("T1");
        cheia.A2 = QStringLiteral("MANHÃ");
        cheia.A3 = QStringLiteral("TERÇA");
        cheia.A5 = QStringLiteral("19:00 às 21:00");
        cheia.SEGUNDA = QStringLiteral("LIVRE");
        cheia.TERCA = QStringLiteral("19:00");
        cheia.QUARTA = QStringLiteral("08:00");
        cheia.QUINTA = QStringLiteral("09:00");
        cheia.SEXTA = QStringLiteral("10:00");
        cheia.SABADO = QStringLiteral("11:00");
        cheia.QT1 = QStringLiteral("20");
        cheia.QT2 = QStringLiteral("19");
        cheia.QT3 = QStringLiteral("18");
        cheia.QT4 = QStringLiteral("17");
        cheia.QT5 = QStringLiteral("16");
        cheia.QT6 = QStringLiteral("15");
        cheia.qt7 = QStringLiteral("14");
        cheia.Domingo = QDate(2024, 2, 29);
        cheia.A9 = QStringLiteral("40");
        cheia.V1 = Money::fromUnits(5000);
        cheia.V2 = Money::fromUnits(15050);
        cheia.V3 = Money::fromUnits(60200);
        cheia.V4 = QStringLiteral("4");
        cheia.PS = QStringLiteral("EM CURSO");
        cheia.OB = QStringLiteral("Primeira linha\nSegunda linha");
        cheia.A8 = QDate(2024, 6, 28);
        cheia.a10 = QStringLiteral("12");
        cheia.CODIGO = QStringLiteral("C1");
        QTest::newRow("every field") << cheia;
        Turma gratuita = cheia;
        // Zero amounts must read back as zero and not as missing values.
        gratuita.V1 = Money();
        gratuita.V3 = Money();
        QTest::newRow("zero fees") << gratuita;
        // A default Turma checks that unset fields survive the round trip too.
        QTest::newRow("nothing typed") << Turma{};
    }

    void roundTrip()
    {
        QFETCH(Turma, turma);
        verifyRoundTrip(esquemaHorarios(), tabelaTurma(), turma);
    }

    // A stored class whose every day column and quantity holds an old value: what the save of
    // another weekday writes changes, the rest keeps its value, the closing data included.
    void weekdayRule_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QStringList>("diasEscritos");
        QTest::addColumn<QStringList>("quantidadesEscritas"); // QT1 is always written
        QTest::newRow("LIVRE") << "LIVRE" << colunasDosDias << quantidades;
        QTest::newRow("SEGUNDA") << "SEGUNDA" << QStringList{"SEGUNDA"} << QStringList{"QT1"};
        QTest::newRow("TERÇA") << "TERÇA" << QStringList{"TERCA"} << QStringList{"QT1", "QT2"};
        QTest::newRow("TERCA without cedilla") << "TERCA" << QStringList{} << QStringList{"QT1"};
        QTest::newRow("QUARTA") << "QUARTA" << QStringList{"QUARTA"} << QStringList{"QT1", "QT3"};
        QTest::newRow("QUINTA") << "QUINTA" << QStringList{"QUINTA"} << QStringList{"QT1", "QT4"};
        QTest::newRow("SEXTA") << "SEXTA" << QStringList{"SEXTA"} << QStringList{"QT1", "QT5"};
        QTest::newRow("SÁBADO") << "SÁBADO" << QStringList{"SABADO"} << QStringList{"QT1", "QT6"};
        QTest::newRow("DOMINGO") << "DOMINGO" << QStringList{} << QStringList{"QT1"};
        QTest::newRow("small letters") << "quarta" << QStringList{} << QStringList{"QT1"};
        QTest::newRow("other text") << "FERIADO" << QStringList{} << QStringList{"QT1"};
    }

    void weekdayRule()
    {
        QFETCH(QString, dia);
        QFETCH(QStringList, diasEscritos);
        QFETCH(QStringList, quantidadesEscritas);
        {
            platform::Database db(arquivoHorarios);
            // Every column the save could touch starts as 'antigo' or '9'. The closing columns
            // start as '7', 2024-01-31, '3' and 'C1', so any write shows up in the checks below.
            QVERIFY(db.exec(QStringLiteral(
                "INSERT INTO HORA (A1, A4, SEGUNDA, TERCA, QUARTA, QUINTA, SEXTA, SABADO, QT1, QT2, QT3, QT4, QT5, "
                "QT6, qt7, A8, a10, CODIGO) VALUES ('Informática', 'T1', 'antigo', 'antigo', 'antigo', 'antigo', "
                "'antigo', 'antigo', '9', '9', '9', '9', '9', '9', '7', '2024-01-31', '3', 'C1')")));
        }
        // The row's CD is read before the save, to show later that the save changed this same row.
        const qint64 cd = linhaDe(QStringLiteral("T1")).number(QStringLiteral("CD"));

        const GravacaoTurma gravacao = gravaTurma(campos(QStringLiteral("Informática"), QStringLiteral("T1"), dia));
        // T1 is already stored, so the save must report Alterada and not insert a second row.
        QCOMPARE(gravacao.resultado, Resultado::Alterada);

        const platform::Row row = linhaDe(QStringLiteral("T1"));
        QCOMPARE(row.number(QStringLiteral("CD")), cd);
        QCOMPARE(row.text(QStringLiteral("A3")), dia);
        // LIVRE writes "LIVRE" itself; any other day writes the hours text from campos.
        const QString horario = dia == u"LIVRE" ? QStringLiteral("LIVRE") : QStringLiteral("19:00 às 21:00");
        // For "QUARTA" only the QUARTA column takes the hours text; the other five still read
        // "antigo".
        for (const QString &coluna : colunasDosDias)
            QCOMPARE(row.text(coluna), diasEscritos.contains(coluna) ? horario : QStringLiteral("antigo"));
        // For "QUARTA" only QT1 and QT3 read "20"; QT2, QT4, QT5 and QT6 keep "9".
        for (const QString &coluna : quantidades)
            QCOMPARE(row.text(coluna), quantidadesEscritas.contains(coluna) ? QStringLiteral("20") : QStringLiteral("9"));
        // None of the closing data changes, whatever the day.
        QCOMPARE(row.text(QStringLiteral("qt7")), QStringLiteral("7"));
        QCOMPARE(row.date(QStringLiteral("A8")), QDate(2024, 1, 31));
        QCOMPARE(row.text(QStringLiteral("a10")), QStringLiteral("3"));
        QCOMPARE(row.text(QStringLiteral("CODIGO")), QStringLiteral("C1"));
    }

    void newClassStoresItsFields()
    {
        QCOMPARE(gravaTurma(campos(QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("QUARTA"))).resultado,
                 Resultado::Incluida);
        QCOMPARE(gravaTurma(campos(QStringLiteral("Inglês"), QStringLiteral("T2"))).resultado, Resultado::Incluida);

        const platform::Row row = linhaDe(QStringLiteral("T1"));
        QCOMPARE(row.text(QStringLiteral("QUARTA")), QStringLiteral("19:00 às 21:00"));
        QCOMPARE(row.text(QStringLiteral("QT1")), QStringLiteral("20"));
        QCOMPARE(row.text(QStringLiteral("QT3")), QStringLiteral("20"));
        // A new class leaves NULL in each column its day does not select, and in the closing
        // columns.
        for (const char *vazio : {"SEGUNDA", "TERCA", "QUINTA", "SEXTA", "SABADO", "QT2", "QT4", "QT5", "QT6", "qt7",
                                  "A8", "a10", "CODIGO"})
            QVERIFY2(row.isNull(QString::fromLatin1(vazio)), vazio);
        // Dates in ISO and amounts in centavos, as every data file keeps them.
        QCOMPARE(row.text(QStringLiteral("Domingo")), QStringLiteral("2024-03-04"));
        // V2 is stored as a plain integer of centavos.
        QCOMPARE(row.value(QStringLiteral("V2")).toLongLong(), 15000);

        // The course and code are asked in small letters and must still find the class.
        const platform::ReadResult<std::optional<Turma>> lida =
            turmaDoCurso(QStringLiteral("informática"), QStringLiteral("t1"));
        QVERIFY(lida.ok());
        const std::optional<Turma> &turma = *lida;
        QVERIFY(turma);
        QVERIFY(turma->CD > 0);
        // Each inserted class gets its own CD.
        QVERIFY(turma->CD != linhaDe(QStringLiteral("T2")).number(QStringLiteral("CD")));
        QCOMPARE(turma->A1, QStringLiteral("Informática"));
        QCOMPARE(turma->Domingo, QDate(2024, 3, 4));
        QCOMPARE(turma->V1.units(), 5000);
        QCOMPARE(turma->V3.units(), 60000);
        QCOMPARE(turma->OB, QStringLiteral("Primeira linha\nSegunda linha"));
        // The class is not closed, since encerraTurma never ran.
        QVERIFY(!turma->encerrada());
        // value_or(Turma()) turns a miss into an empty A4, so the compare fails and nothing
        // crashes.
        QCOMPARE(turmaPorNumero(turma->CD)->value_or(Turma()).A4, QStringLiteral("T1"));
    }

    // The code is found whatever its letter case; the course name must then match exactly.
    void codeOfAnotherCourse_data()
    {
        QTest::addColumn<QString>("curso");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<Resultado>("resultado");
        QTest::addColumn<int>("turmas");
        QTest::newRow("another course") << "Inglês" << "T1" << Resultado::CodigoDeOutroCurso << 1;
        QTest::newRow("another course, code in small letters") << "Inglês" << "t1" << Resultado::CodigoDeOutroCurso << 1;
        QTest::newRow("same course in small letters") << "informática" << "T1" << Resultado::CodigoDeOutroCurso << 1;
        QTest::newRow("same course") << "Informática" << "T1" << Resultado::Alterada << 1;
        QTest::newRow("same course, code in small letters") << "Informática" << "t1" << Resultado::Alterada << 1;
        QTest::newRow("a new code") << "Informática" << "T2" << Resultado::Incluida << 2;
    }

    void codeOfAnotherCourse()
    {
        QFETCH(QString, curso);
        QFETCH(QString, codigo);
        QFETCH(Resultado, resultado);
        QFETCH(int, turmas);
        // T1 belongs to Informática before each row's second save.
        QCOMPARE(gravaTurma(campos(QStringLiteral("Informática"), QStringLiteral("T1"))).resultado, Resultado::Incluida);

        CamposDaTurma outra = campos(curso, codigo);
        // The changed hours text shows afterwards whether the second save wrote anything.
        outra.A5 = QStringLiteral("08:00");
        const GravacaoTurma gravacao = gravaTurma(outra);
        QCOMPARE(gravacao.resultado, resultado);
        QCOMPARE(turmasGuardadas(), turmas);
        // A rejected save names the course that owns the code and leaves T1's hours as they were.
        if (resultado == Resultado::CodigoDeOutroCurso) {
            QCOMPARE(gravacao.cursoDoCodigo, QStringLiteral("Informática"));
            QCOMPARE(linhaDe(QStringLiteral("T1")).text(QStringLiteral("A5")), QStringLiteral("19:00 às 21:00"));
        } else {
            QCOMPARE(linhaDe(codigo).text(QStringLiteral("A5")), QStringLiteral("08:00"));
        }
    }

    // Of the six enrolments only 1 and 2 count. Number 2 differs only in letter case, while 3
    // failed, 4 is still enrolled, 5 is in T2 and 6 is in another course.
    void closingCountsTheApprovedNow()
    {
        QCOMPARE(gravaTurma(campos(QStringLiteral("Informática"), QStringLiteral("T1"))).resultado, Resultado::Incluida);
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        umaMatricula(2, QStringLiteral("INFORMÁTICA"), QStringLiteral("t1"), QStringLiteral("APROVADO"));
        umaMatricula(3, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("REPROVADO"));
        umaMatricula(4, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Matriculado"));
        umaMatricula(5, QStringLiteral("Informática"), QStringLiteral("T2"), QStringLiteral("APROVADO"));
        umaMatricula(6, QStringLiteral("Inglês"), QStringLiteral("T1"), QStringLiteral("APROVADO"));

        const EncerramentoTurma encerramento =
            encerraTurma(QStringLiteral("informática"), QStringLiteral("T1"), QDate(2024, 6, 28), QStringLiteral("42"));
        QVERIFY(encerramento.status.ok());
        QVERIFY(encerramento.encontrada);
        QCOMPARE(encerramento.aprovados, 2);

        const platform::Row row = linhaDe(QStringLiteral("T1"));
        QCOMPARE(row.text(QStringLiteral("A8")), QStringLiteral("2024-06-28"));
        // The count written is the one made at closing time, 2, as text.
        QCOMPARE(row.text(QStringLiteral("a10")), QStringLiteral("2"));
        QCOMPARE(row.text(QStringLiteral("A9")), QStringLiteral("42"));
        QCOMPARE(row.text(QStringLiteral("PS")), QStringLiteral("ABERTO"));
        QVERIFY(turmaDoCurso(QStringLiteral("Informática"), QStringLiteral("T1"))->value_or(Turma()).encerrada());
    }

    void closingWritesNothingWhenItCannotFinish()
    {
        QCOMPARE(gravaTurma(campos(QStringLiteral("Informática"), QStringLiteral("T1"))).resultado, Resultado::Incluida);

        // A class that does not exist is not an error: the status is ok and encontrada is false.
        const EncerramentoTurma ausente =
            encerraTurma(QStringLiteral("Inglês"), QStringLiteral("T1"), QDate(2024, 6, 28), QStringLiteral("42"));
        QVERIFY(ausente.status.ok());
        QVERIFY(!ausente.encontrada);

        // Without the enrolments there is no count to record: the class stays open.
        QVERIFY(QFile::remove(m_folder->filePath(enrolment::arquivoMatriculas)));
        const EncerramentoTurma semMatriculas =
            encerraTurma(QStringLiteral("Informática"), QStringLiteral("T1"), QDate(2024, 6, 28), QStringLiteral("42"));
        // With the enrolments file gone, the closing fails with Missing.
        QCOMPARE(semMatriculas.status.error, platform::DataError::Missing);

        const platform::Row row = linhaDe(QStringLiteral("T1"));
        QVERIFY(row.isNull(QStringLiteral("A8")));
        QVERIFY(row.isNull(QStringLiteral("a10")));
        // A9 keeps 40, not the 42 passed to the failed closing.
        QCOMPARE(row.text(QStringLiteral("A9")), QStringLiteral("40"));
    }

    // The steps name HORA through its file, so they run the same on a connection whose own file is
    // another one, inside that connection's transaction: nothing stays unless it is committed.
    void stepsRunOnTheAttachedFile_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("rolled back") << false;
        QTest::newRow("committed") << true;
    }

    void stepsRunOnTheAttachedFile()
    {
        QFETCH(bool, confirma);
        // The approved enrolment is in the file the connection below opens as its own.
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        {
            platform::Database db(enrolment::arquivoMatriculas);
            // The schedules file is attached, so HORA is reached only by its file-qualified name.
            QVERIFY(db.attach(arquivoHorarios));
            platform::Transaction tx(db);
            QVERIFY(tx.ok());
            QCOMPARE(gravaTurma(db, campos(QStringLiteral("Informática"), QStringLiteral("T1"))).resultado,
                     Resultado::Incluida);
            const EncerramentoTurma encerramento = encerraTurma(db, QStringLiteral("Informática"), QStringLiteral("T1"),
                                                                QDate(2024, 6, 28), QStringLiteral("42"));
            QVERIFY(encerramento.status.ok());
            // The count comes through the same connection, from its own enrolments file.
            QCOMPARE(encerramento.aprovados, 1);
            const platform::ReadResult<std::optional<Turma>> lida =
                turmaDoCurso(db, QStringLiteral("Informática"), QStringLiteral("T1"));
            QVERIFY(lida.ok());
            QVERIFY(lida->has_value());
            // Inside the open transaction the closing is already visible to a read on the same
            // connection.
            QCOMPARE(lida->value().a10, QStringLiteral("1"));
            QCOMPARE(ListaCurso(db).value(), QStringList{"Informática"});
            // When the scope is left without a commit, no class may remain afterwards.
            if (confirma)
                QVERIFY(tx.commit());
        }
        QCOMPARE(turmasGuardadas(), confirma ? 1 : 0);
        // With nothing committed, T1 has no row, and its a10 is expected to read as empty text.
        QCOMPARE(linhaDe(QStringLiteral("T1")).text(QStringLiteral("a10")), confirma ? QStringLiteral("1") : QString());
    }

    void deleting()
    {
        QCOMPARE(gravaTurma(campos(QStringLiteral("Informática"), QStringLiteral("T1"))).resultado, Resultado::Incluida);
        QCOMPARE(gravaTurma(campos(QStringLiteral("Informática"), QStringLiteral("T2"))).resultado, Resultado::Incluida);
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));

        // Deleting a class that does not exist reports zero rows and no error.
        const ExclusaoTurma nenhuma = apagaTurma(QStringLiteral("Inglês"), QStringLiteral("T1"));
        QVERIFY(nenhuma.status.ok());
        QCOMPARE(nenhuma.apagadas, 0);
        QCOMPARE(turmasGuardadas(), 2);

        // Course and code in other letter cases still delete T1 and leave T2 stored.
        const ExclusaoTurma uma = apagaTurma(QStringLiteral("INFORMÁTICA"), QStringLiteral("t1"));
        QVERIFY(uma.status.ok());
        QCOMPARE(uma.apagadas, 1);
        QCOMPARE(turmasGuardadas(), 1);
        QVERIFY(!turmaDoCurso(QStringLiteral("Informática"), QStringLiteral("T1"))->has_value());
        // Deleting the class leaves its enrolments alone: the approved count for T1 is still 1.
        QCOMPARE(aprovados(QStringLiteral("Informática"), QStringLiteral("T1")), 1);

        QVERIFY(QFile::remove(m_folder->filePath(arquivoHorarios)));
        // Without the schedules file the delete fails with Missing rather than reporting zero
        // rows.
        QCOMPARE(apagaTurma(QStringLiteral("Informática"), QStringLiteral("T2")).status.error,
                 platform::DataError::Missing);
    }

    void courseListIsDistinctAndInOrder()
    {
        // Six rows hold four distinct names: "Inglês" appears twice, and "Informática" appears in
        // two letter cases.
        for (const auto &[curso, codigo] : {std::pair{"Zoologia", "Z1"}, std::pair{"Inglês", "I1"},
                                            std::pair{"Álgebra", "A1"}, std::pair{"Informática", "F1"},
                                            std::pair{"INFORMÁTICA", "F2"}, std::pair{"Inglês", "I2"}}) {
            platform::Database db(arquivoHorarios);
            // Only the course and the code are written, so the list is built from those columns
            // alone.
            QVERIFY(db.exec(QStringLiteral("INSERT INTO HORA (A1, A4) VALUES (?, ?)"),
                            {QString::fromUtf8(curso), QString::fromLatin1(codigo)}));
        }
        const platform::ReadResult<QStringList> lidos = ListaCurso();
        QVERIFY(lidos.ok());
        const QStringList &cursos = *lidos;
        QCOMPARE(cursos.size(), 4);
        // Álgebra comes first, among the A's, not after Zoologia.
        QCOMPARE(cursos.at(0), QStringLiteral("Álgebra"));
        // Which spelling of Informática is kept is not fixed, only that one of them appears.
        QCOMPARE(cursos.at(1).compare(QStringLiteral("informática"), Qt::CaseInsensitive), 0);
        QCOMPARE(cursos.at(2), QStringLiteral("Inglês"));
        QCOMPARE(cursos.at(3), QStringLiteral("Zoologia"));
    }

    void courseTotal_data()
    {
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("mensalidade");
        QTest::addColumn<QString>("total");
        QTest::newRow("whole reais") << "4" << "150,00" << "600";
        // 3 × 33,35 = 100,05, with the centavos kept exactly.
        QTest::newRow("centavos kept") << "3" << "33,35" << "100,05";
        // 3 × 10,5 = 31,5, written without a trailing zero.
        QTest::newRow("no trailing zero") << "3" << "10,5" << "31,5";
        QTest::newRow("thousands points read") << "2" << "1.234,56" << "2469,12";
        // A comma with no digits counts as zero, as an empty fee does.
        QTest::newRow("lone comma") << "4" << "," << "0";
        QTest::newRow("empty fee") << "4" << "" << "0";
        QTest::newRow("zero instalments") << "0" << "150,00" << "0";
        QTest::newRow("largest fee once") << "1" << "999.999.999.999.999,99" << "999999999999999,99";
        // No value: never a wrapped number, nor a total of a fee rounded from what was typed.
        QTest::newRow("beyond the largest amount") << "999" << "999.999.999.999.999,99" << QString();
        // 2 × 500.000.000.000.000,00 = 1.000.000.000.000.000,00, one centavo above the largest
        // amount 999.999.999.999.999,99.
        QTest::newRow("just beyond") << "2" << "500.000.000.000.000,00" << QString();
        // A third decimal place gives no value rather than a fee rounded to centavos.
        QTest::newRow("fee with three decimals") << "2" << "1,20050" << QString();
    }

    void courseTotal()
    {
        QFETCH(QString, parcelas);
        QFETCH(QString, mensalidade);
        QFETCH(QString, total);
        const std::optional<QString> calculado = totalDoCurso(parcelas, mensalidade);
        QCOMPARE(calculado.value_or(QString()), total);
        // This tells "no value" apart from a total, since every expected total that has a value is
        // non-empty, "0" included.
        QCOMPARE(calculado.has_value(), !total.isEmpty());
    }
};

QTEST_MAIN(TurmaTest)
#include "tst_turma.moc"
