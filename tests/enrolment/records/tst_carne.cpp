// The payment booklet's rules: the monthly due dates, the coupon numbers, the shared counter, and
// the staging that a failure leaves whole and that each computer keeps to itself.

#include "carne_fixtures.h"
#include "enrolment/records/carne.h"
#include "platform/database.h"
#include "platform/computer_folder.h"
#include "staging_failure.h"
#include "test_folder.h"

#include <QDir>
#include <QTest>

using namespace enrolment;

namespace {

// Booklet data with fixed class, course, value, hour and free lines; only the name, the number of
// instalments and the first due date vary, the date defaulting to 31 January 2024 so month ends
// are exercised.
DadosDoCarne umCarne(const QString &nome, int parcelas, const QDate &primeiro = QDate(2024, 1, 31))
{
    DadosDoCarne d;
    d.Nome = nome;
    d.Turma = QStringLiteral("T01");
    d.Curso = QStringLiteral("Informática");
    d.Valor = QStringLiteral("150,00");
    d.Hora = QStringLiteral("19:00");
    d.X1 = QStringLiteral("Linha livre");
    d.X3 = QStringLiteral("Escola Modelo");
    d.primeiroVencimento = primeiro;
    d.parcelas = parcelas;
    return d;
}

// Turns a braced list of dates into the QList<QDate> that the data column holds.
QList<QDate> datas(std::initializer_list<QDate> lista)
{
    return QList<QDate>(lista);
}

} // namespace

class CarneTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({esquemaCarne()}));
    }

    // The data files are closed before the folder is removed.
    void cleanup()
    {
        platform::closeDataFiles();
        m_folder.reset();
    }

    // Each due date keeps the first date's day when the month has it and falls back to the month's
    // last day otherwise, without carrying the shortened day on: 31 January gives 29 February,
    // then 31 March again.
    void dueDatesKeepTheFirstDay_data()
    {
        QTest::addColumn<QDate>("primeiro");
        QTest::addColumn<int>("parcelas");
        QTest::addColumn<QList<QDate>>("esperadas");
        QTest::newRow("31 January across a leap February")
            << QDate(2024, 1, 31) << 4
            << datas({QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31), QDate(2024, 4, 30)});
        QTest::newRow("30 December into the next year")
            << QDate(2023, 12, 30) << 3 << datas({QDate(2023, 12, 30), QDate(2024, 1, 30), QDate(2024, 2, 29)});
        QTest::newRow("15 November") << QDate(2024, 11, 15) << 3
                                     << datas({QDate(2024, 11, 15), QDate(2024, 12, 15), QDate(2025, 1, 15)});
        QTest::newRow("31 January of a common year")
            << QDate(2023, 1, 31) << 2 << datas({QDate(2023, 1, 31), QDate(2023, 2, 28)});
        QTest::newRow("29 February every month after")
            << QDate(2024, 2, 29) << 3 << datas({QDate(2024, 2, 29), QDate(2024, 3, 29), QDate(2024, 4, 29)});
        // Zero instalments or an invalid first date give no due dates at all.
        QTest::newRow("no instalment") << QDate(2024, 1, 31) << 0 << QList<QDate>();
        QTest::newRow("no first date") << QDate() << 3 << QList<QDate>();
    }
    void dueDatesKeepTheFirstDay()
    {
        QFETCH(QDate, primeiro);
        QFETCH(int, parcelas);
        QFETCH(QList<QDate>, esperadas);
        QCOMPARE(vencimentosDoCarne(primeiro, parcelas), esperadas);
    }

    void couponNumbersPadWithoutCutting()
    {
        // Numbers are padded with zeros to five digits; a longer number is kept whole, never cut.
        QCOMPARE(numeroDoCupom(12), QStringLiteral("00012"));
        QCOMPARE(numeroDoCupom(0), QStringLiteral("00000"));
        QCOMPARE(numeroDoCupom(123456), QStringLiteral("123456"));
    }

    // A counter of 21 and ten coupons: 00022 to 00031, the counter 32 and the next proposal 33.
    void numbersTheCouponsAndSkipsOneBetweenBooklets()
    {
        guardaContadorDoCarne(21);
        // The proposal is the counter plus one; after a booklet the counter is its first number
        // plus its instalments, here 22 + 10 = 32.
        QCOMPARE(*numeroPropostoDoCarne(), 22);
        const CarnePreparado feito = preparaCarne(umCarne(QStringLiteral("Ana"), 10), 22);
        QVERIFY(feito.ok());
        QCOMPARE(feito.contador, 32);
        QCOMPARE(contadorDoCarne(), 32);
        QStringList esperados;
        for (int n = 22; n <= 31; ++n)
            esperados << numeroDoCupom(n);
        QCOMPARE(cuponsDoCarne(), esperados);
        QCOMPARE(*numeroPropostoDoCarne(), 33);

        // The same booklet again: new numbers, and only its coupons staged.
        QVERIFY(preparaCarne(umCarne(QStringLiteral("Ana"), 2), 33).ok());
        // The staging holds only the latest booklet: the ten coupons 00022 to 00031 are gone, and
        // the counter is 33 + 2 = 35.
        QCOMPARE(cuponsDoCarne(), (QStringList{QStringLiteral("00033"), QStringLiteral("00034")}));
        QCOMPARE(contadorDoCarne(), 35);
    }

    // A number typed lower than earlier booklets is taken, and the counter follows it.
    void aLowerTypedNumberMovesTheCounterBack()
    {
        guardaContadorDoCarne(500);
        // The typed number wins over the counter: 7 with three instalments stages 00007 to 00009
        // and leaves the counter at 7 + 3 = 10, below its earlier 500.
        QVERIFY(preparaCarne(umCarne(QStringLiteral("Ana"), 3), 7).ok());
        QCOMPARE(cuponsDoCarne(), (QStringList{QStringLiteral("00007"), QStringLiteral("00008"), QStringLiteral("00009")}));
        QCOMPARE(contadorDoCarne(), 10);
    }

    void noInstalmentStagesNothingAndSetsTheCounterToTheFirstNumber()
    {
        guardaContadorDoCarne(40);
        // With zero instalments the counter becomes 41 + 0 = 41.
        QVERIFY(preparaCarne(umCarne(QStringLiteral("Ana"), 0), 41).ok());
        QVERIFY(cuponsDoCarne().isEmpty());
        QCOMPARE(contadorDoCarne(), 41);
    }

    // A counter that lost its row proposes 1 and is given its row again by the booklet.
    void aMissingCounterRowIsCreated()
    {
        {
            // The counter row is deleted inside a block so this connection is closed before the
            // booklet code reads the file.
            platform::Database db(arquivoCarne);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM Carne")));
        }
        QCOMPARE(*numeroPropostoDoCarne(), 1);
        QVERIFY(preparaCarne(umCarne(QStringLiteral("Ana"), 4), 1).ok());
        QCOMPARE(contadorDoCarne(), 5);
        QCOMPARE(*numeroPropostoDoCarne(), 6);
        platform::Database db(arquivoCarne);
        // The booklet leaves exactly one counter row in the table.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Carne")).toInt(), 1);
    }

    // Both rows of a two-instalment booklet carry its name, value and school line, and the second
    // falls due on 29 February 2024, one month after the default 31 January.
    void everyCouponCarriesTheBookletsValues()
    {
        QVERIFY(preparaCarne(umCarne(QStringLiteral("Ana Souza"), 2), 1).ok());
        platform::Database db(caminhoImCarne());
        const platform::Rows rows = db.select(QStringLiteral("SELECT * FROM ImCarne ORDER BY rowid"));
        QCOMPARE(rows.size(), 2);
        for (const platform::Row &row : rows) {
            QCOMPARE(row.text(QStringLiteral("Nome")), QStringLiteral("Ana Souza"));
            QCOMPARE(row.text(QStringLiteral("Valor")), QStringLiteral("150,00"));
            QCOMPARE(row.text(QStringLiteral("X3")), QStringLiteral("Escola Modelo"));
        }
        QCOMPARE(rows.at(1).date(QStringLiteral("Vencimento")), QDate(2024, 2, 29));
    }

    // A staging that fails half-way prints nothing: the coupons of the booklet before and the
    // counter stay as they were.
    void aFailedStagingLeavesCouponsAndCounter()
    {
        guardaContadorDoCarne(9);
        QVERIFY(preparaCarne(umCarne(QStringLiteral("Ana"), 2), 10).ok());
        QCOMPARE(contadorDoCarne(), 12);
        {
            // The trigger, placed on the staging file as it is made anew, aborts the insert of
            // 00014, the second of Bruno's three coupons 00013 to 00015.
            testsupport::OnTheNewStagingFile falha(
                caminhoImCarne(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON ImCarne WHEN NEW.Codigo = '00014' "
                                      "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
            const CarnePreparado falhou = preparaCarne(umCarne(QStringLiteral("Bruno"), 3), 13);
            // came() confirms the failure point was reached, so the checks below follow a real
            // half-way failure.
            QVERIFY(falha.came());
            QVERIFY(!falhou.ok());
        }
        // The counter stays at 10 + 2 = 12 and Ana's coupons remain staged.
        QCOMPARE(contadorDoCarne(), 12);
        QCOMPARE(cuponsDoCarne(), (QStringList{QStringLiteral("00010"), QStringLiteral("00011")}));
    }

    // Two computers share the counter but each keeps its own coupons.
    void eachComputerStagesItsOwnCoupons()
    {
        // Two computer folders inside the test folder; switching between them changes where
        // coupons are staged, while the counter stays shared.
        const QString primeiro = m_folder->filePath(QStringLiteral("estacao-1"));
        const QString segundo = m_folder->filePath(QStringLiteral("estacao-2"));
        platform::setComputerFolder(primeiro);
        QVERIFY(preparaCarne(umCarne(QStringLiteral("Ana"), 2), 1).ok());
        platform::setComputerFolder(segundo);
        // The second computer's proposal follows the first booklet: counter 1 + 2 = 3, proposal 4,
        // so Bruno's coupons are 00004 to 00006 and the counter ends at 4 + 3 = 7.
        QVERIFY(preparaCarne(umCarne(QStringLiteral("Bruno"), 3), *numeroPropostoDoCarne()).ok());
        QCOMPARE(cuponsDoCarne(), (QStringList{QStringLiteral("00004"), QStringLiteral("00005"), QStringLiteral("00006")}));
        platform::setComputerFolder(primeiro);
        QCOMPARE(cuponsDoCarne(), (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
        // No staging file is written in the shared test folder itself.
        QVERIFY(!QFile::exists(m_folder->filePath(arquivoImCarne)));
        QCOMPARE(contadorDoCarne(), 7);
    }
};

QTEST_MAIN(CarneTest)
#include "tst_carne.moc"
