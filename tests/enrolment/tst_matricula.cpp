/*
 * Checks the enrolment count and the enrolment file's code column against a fresh folder. Each
 * test prepares the enrolment schema, adds rows through the helper, then reads them back through
 * aprovadosNaTurma or a direct database query.
 */
#include "enrolment/matricula.h"
#include "platform/database.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace enrolment;

class MatriculaTest : public QObject {
    Q_OBJECT

    static void matricula(qint64 codigo, const QString &curso, const QString &turma, const QString &posicao)
    {
        // A1, A2 and A14 hold the course, class and position, in the way the tests read them.
        platform::Database db(arquivoMatriculas);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1, A2, A14) VALUES (?, ?, ?, ?)"),
                        {codigo, curso, turma, posicao}));
    }

private slots:
    // Only the class's own rows in the position APROVADO count; names and codes match as the data
    // files match texts, without regard to letter case.
    void approvedOfOneClass()
    {
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas()}));
        // value_or(-1) tells an empty result apart from a real count of zero on an empty file.
        QCOMPARE(aprovadosNaTurma(QStringLiteral("Informática"), QStringLiteral("T1")).value_or(-1), 0);

        matricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        matricula(2, QStringLiteral("informática"), QStringLiteral("t1"), QStringLiteral("APROVADO"));
        matricula(3, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("REPROVADO"));
        matricula(4, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Concluído"));
        matricula(5, QStringLiteral("Informática"), QStringLiteral("T12"), QStringLiteral("APROVADO"));
        matricula(6, QStringLiteral("Informatica"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        // Rows 1 and 2 count, since they differ only in case. Rows 3 and 4 have other positions.
        // Row 5's T12 is not T1, and row 6 lacks the accent.
        QCOMPARE(aprovadosNaTurma(QStringLiteral("Informática"), QStringLiteral("T1")).value_or(-1), 2);
    }

    void enrolmentNumberIsANumberAndUnique()
    {
        TestFolder folder;
        ScriptedServices services;
        QVERIFY(folder.prepare({esquemaMatriculas()}));
        matricula(58, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Matriculado"));
        matricula(9, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("Matriculado"));

        platform::Database db(arquivoMatriculas);
        // A text comparison would rank "9" above "58", so a maximum of 58 shows Codigo is compared
        // as a number.
        QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(Codigo) FROM Matri")).toLongLong(), 58);
        QVERIFY(!db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1) VALUES (?, ?)"), {58, QStringLiteral("Inglês")}));
        QCOMPARE(db.status().error, platform::DataError::Duplicate);
    }

    void missingFileIsNoCount()
    {
        TestFolder folder;
        ScriptedServices services;
        platform::DataStatus status;
        // Without prepare the file does not exist, so the result is empty and the status says
        // Missing instead of reporting zero.
        QVERIFY(!aprovadosNaTurma(QStringLiteral("Informática"), QStringLiteral("T1"), &status));
        QCOMPARE(status.error, platform::DataError::Missing);
    }
};

QTEST_MAIN(MatriculaTest)
#include "tst_matricula.moc"
