// The statistics of a month: which classes it lists, how it counts their students, and its
// staging, private to this computer and left whole by a failure.

#include "class_fixtures.h"
#include "enrolment/records/estatistica.h"
#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "platform/computer_folder.h"
#include "registrations/records/turma.h"
#include "staging_failure.h"
#include "test_folder.h"

#include <QFile>
#include <QTest>

using namespace enrolment;

namespace {

// Builds an expected row from braced values in LinhaDaEstatistica's member order: the student
// count lands in INICIO and the approved count in Final, as the quote test reads them, with the
// hour fixed at 19:00.
LinhaDaEstatistica linha(const QString &curso, const QString &turma, const QDate &inicio, const QDate &termino,
                         qint64 alunos, qint64 aprovados)
{
    return {curso, inicio, alunos, termino, aprovados, turma, QStringLiteral("19:00")};
}

} // namespace

class EstatisticaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        // Each test gets a fresh folder holding the class schedule and enrolment files.
        QVERIFY(m_folder->prepare({registrations::esquemaHorarios(), esquemaMatriculas()}));
        // A file from before class codes were kept unique may hold one class twice.
        platform::Database db(registrations::arquivoHorarios);
        QVERIFY(db.exec(QStringLiteral("DROP INDEX HORA_turma")));
    }

    void cleanup()
    {
        platform::closeDataFiles();
        m_folder.reset();
    }

    // March 2024: a closed class, an open one, one stored twice, one closed but begun in April.
    void listsTheClosedClassesBegunInTheMonth()
    {
        // Every closed class ends on 28 June 2024; T02 has no end date, which makes it the open
        // one.
        const QDate fim(2024, 6, 28);
        turmaComDatas(QStringLiteral("Inglês"), QStringLiteral("I01"), QDate(2024, 3, 4), fim);
        turmaComDatas(QStringLiteral("Informática"), QStringLiteral("T01"), QDate(2024, 3, 31), fim);
        turmaComDatas(QStringLiteral("Informática"), QStringLiteral("T01"), QDate(2024, 3, 31), fim);
        turmaComDatas(QStringLiteral("Informática"), QStringLiteral("T02"), QDate(2024, 3, 1), QDate());
        turmaComDatas(QStringLiteral("Informática"), QStringLiteral("T03"), QDate(2024, 4, 1), fim);
        // D01 begins in March of 2023, so March 2024 leaves it out.
        turmaComDatas(QStringLiteral("Desenho"), QStringLiteral("D01"), QDate(2023, 3, 10), fim);
        // Enrolments 1 to 3 match T01 whatever the letter case, giving T01 three students, two of
        // them APROVADO; I01 has two students and none approved, Concluído not counting.
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T01"), QStringLiteral("APROVADO"));
        umaMatricula(2, QStringLiteral("INFORMÁTICA"), QStringLiteral("t01"), QStringLiteral("APROVADO"));
        umaMatricula(3, QStringLiteral("Informática"), QStringLiteral("T01"), QStringLiteral("Desistente"));
        umaMatricula(4, QStringLiteral("Informática"), QStringLiteral("T02"), QStringLiteral("APROVADO"));
        umaMatricula(5, QStringLiteral("Inglês"), QStringLiteral("I01"), QStringLiteral("Matriculado"));
        umaMatricula(6, QStringLiteral("Inglês"), QStringLiteral("I01"), QStringLiteral("Concluído"));

        const platform::ReadResult<QList<LinhaDaEstatistica>> marco = estatisticaDoMes(2024, 3);
        QVERIFY(marco.ok());
        // T01 appears once although its class is stored twice.
        QCOMPARE(*marco, (QList<LinhaDaEstatistica>{
                             linha(QStringLiteral("Informática"), QStringLiteral("T01"), QDate(2024, 3, 31), fim, 3, 2),
                             linha(QStringLiteral("Inglês"), QStringLiteral("I01"), QDate(2024, 3, 4), fim, 2, 0),
                         }));
        // April lists only T03, and May nothing.
        QCOMPARE(estatisticaDoMes(2024, 4)->size(), 1);
        QVERIFY(estatisticaDoMes(2024, 5)->isEmpty());
    }

    // A quote in a name is a value like any other.
    void aQuoteInANameCountsLikeAnyOther()
    {
        turmaComDatas(QStringLiteral("Pintura d'água"), QStringLiteral("P'1"), QDate(2024, 3, 4), QDate(2024, 5, 1));
        umaMatricula(1, QStringLiteral("Pintura d'água"), QStringLiteral("P'1"), QStringLiteral("APROVADO"));
        const platform::ReadResult<QList<LinhaDaEstatistica>> marco = estatisticaDoMes(2024, 3);
        QVERIFY(marco.ok());
        QCOMPARE(marco->size(), 1);
        // The quoted course and class still match their one enrolment, which counts both as a
        // student and as approved.
        QCOMPARE(marco->first().INICIO, 1);
        QCOMPARE(marco->first().Final, 1);
    }

    void stagesTheListAfreshOnEachPrint()
    {
        const QList<LinhaDaEstatistica> duas{
            linha(QStringLiteral("Inglês"), QStringLiteral("I01"), QDate(2024, 3, 4), QDate(2024, 6, 1), 5, 4),
            linha(QStringLiteral("Informática"), QStringLiteral("T01"), QDate(2024, 3, 5), QDate(2024, 6, 2), 3, 1)};
        // Each row staged carries the month and year given, here MARÇO 2024.
        QVERIFY(preparaEstatistica(QStringLiteral("MARÇO"), QStringLiteral("2024"), duas).ok());
        QCOMPARE(*estatisticaPreparada(), duas);
        {
            platform::Database db(caminhoEstati());
            QCOMPARE(db.texts(QStringLiteral("SELECT mes || ' ' || ano FROM Estati")),
                     (QStringList{QStringLiteral("MARÇO 2024"), QStringLiteral("MARÇO 2024")}));
        }
        // A second print replaces the staging: only April's one row remains.
        QVERIFY(preparaEstatistica(QStringLiteral("ABRIL"), QStringLiteral("2024"), {duas.at(1)}).ok());
        QCOMPARE(*estatisticaPreparada(), (QList<LinhaDaEstatistica>{duas.at(1)}));
        // The staging file is not written into the shared test folder.
        QVERIFY(!QFile::exists(m_folder->filePath(arquivoEstati)));

        // A staging that fails half-way leaves the previous list whole.
        {
            // The trigger aborts the insert of the second row, the one whose class is X, after the
            // first row already went in.
            testsupport::OnTheNewStagingFile falha(
                caminhoEstati(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Estati WHEN NEW.Turma = 'X' "
                                      "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
            const bool preparada =
                preparaEstatistica(QStringLiteral("MAIO"), QStringLiteral("2024"),
                                   {duas.at(0), linha(QStringLiteral("A"), QStringLiteral("X"), {}, {}, 0, 0)})
                    .ok();
            QVERIFY(falha.came());
            QVERIFY(!preparada);
        }
        // The April list is still read back whole.
        QCOMPARE(*estatisticaPreparada(), (QList<LinhaDaEstatistica>{duas.at(1)}));
    }
};

QTEST_MAIN(EstatisticaTest)
#include "tst_estatistica.moc"
