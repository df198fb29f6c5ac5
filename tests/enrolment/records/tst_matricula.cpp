#include "class_fixtures.h"
#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace enrolment;

class MatriculaTest : public QObject {
    Q_OBJECT


private slots:
    // Only the class's own rows in the position APROVADO count; names and codes match as the data
    // files match texts, without regard to letter case.
    void approvedOfOneClass()
    {
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas()}));
        QCOMPARE(aprovadosNaTurma(QStringLiteral("Informática"), QStringLiteral("T1")).value_or(-1), 0);

        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        umaMatricula(2, QStringLiteral("informática"), QStringLiteral("t1"), QStringLiteral("APROVADO"));
        umaMatricula(3, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("REPROVADO"));
        umaMatricula(4, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Concluído"));
        umaMatricula(5, QStringLiteral("Informática"), QStringLiteral("T12"), QStringLiteral("APROVADO"));
        umaMatricula(6, QStringLiteral("Informatica"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        QCOMPARE(aprovadosNaTurma(QStringLiteral("Informática"), QStringLiteral("T1")).value_or(-1), 2);
    }

    void enrolmentNumberIsANumberAndUnique()
    {
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas()}));
        umaMatricula(58, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Matriculado"));
        umaMatricula(9, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Matriculado"));

        platform::Database db(arquivoMatriculas);
        QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(Codigo) FROM Matri")).toLongLong(), 58);
        QVERIFY(!db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1) VALUES (?, ?)"), {58, QStringLiteral("Inglês")}));
        QCOMPARE(db.status().error, platform::DataError::Duplicate);
    }

    void missingFileIsNoCount()
    {
        TestFolder folder;
        ScriptedServices services;
        platform::DataStatus status;
        QVERIFY(!aprovadosNaTurma(QStringLiteral("Informática"), QStringLiteral("T1"), &status));
        QCOMPARE(status.error, platform::DataError::Missing);
    }
};

QTEST_MAIN(MatriculaTest)
#include "tst_matricula.moc"
