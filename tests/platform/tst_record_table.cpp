/*
 * Checks that a RecordTable built from member pointers yields the expected CREATE, INSERT and
 * UPDATE text, stores and reads back a record of every member kind unchanged, and keeps values in
 * the forms that queries rely on. Each data test prepares a fresh TestFolder holding the table,
 * opens it through Database and inserts with the table's own insert statement and values, then
 * reads the row back or queries it directly.
 */
#include "platform/database.h"
#include "platform/record_table.h"
#include "test_folder.h"

#include <QTest>

using platform::Column;
using platform::Database;
using platform::Money;

namespace {

// One member of every kind a record may hold.
struct Sample {
    QString nome;
    QString situacao;
    QDate vencimento;
    Money mensalidade;
    std::optional<Money> valor;
    qint64 numero = 0;
    std::optional<qint64> dias;
    std::optional<platform::Fixed<4>> juros;
    // cd is bound to the generated key, so the insert leaves it out and the file assigns it;
    // roundTrip expects 1 for the first row.
    qint64 cd = 0;
    QString obs;

    friend bool operator==(const Sample &, const Sample &) = default;
};

const platform::RecordTable<Sample> &sampleTable()
{
    // A function-local static, built on first call and shared by every test; column order here is
    // the order of the CREATE, INSERT and UPDATE column lists.
    static const platform::RecordTable<Sample> table{
        QStringLiteral("sample.mdb"),
        QStringLiteral("T"),
        {
            {"NOME", &Sample::nome},
            Column<Sample>::exact("BX", &Sample::situacao),
            {"D3", &Sample::vencimento},
            {"V2", &Sample::mensalidade},
            {"D5", &Sample::valor},
            {"N", &Sample::numero},
            {"G1", &Sample::dias},
            {"G2", &Sample::juros},
            Column<Sample>::generatedKey("CD", &Sample::cd),
            Column<Sample>("OBS", &Sample::obs).constrained("NOT NULL"),
        }};
    return table;
}

} // namespace

// Lets Sample serve as a data column type in roundTrip_data.
Q_DECLARE_METATYPE(Sample)

class RecordTableTest : public QObject {
    Q_OBJECT

private slots:
    void declaresEachKindOnce()
    {
        // Plain text columns get COLLATE PT while the exact one gets none, optional and plain
        // amounts alike map to INTEGER, the generated key becomes INTEGER PRIMARY KEY
        // AUTOINCREMENT, and a constraint is appended after the collation.
        QCOMPARE(sampleTable().createStatement(),
                 QStringLiteral("CREATE TABLE T (NOME TEXT COLLATE PT, BX TEXT, D3 TEXT, V2 INTEGER, D5 INTEGER, "
                                "N INTEGER, G1 INTEGER, G2 INTEGER, CD INTEGER PRIMARY KEY AUTOINCREMENT, OBS TEXT COLLATE PT NOT NULL)"));
        // The generated key CD is left out of both INSERT and UPDATE, leaving nine placeholders;
        // the UPDATE adds a tenth for the column named in its WHERE.
        QCOMPARE(sampleTable().insertStatement(),
                 QStringLiteral("INSERT INTO T (NOME, BX, D3, V2, D5, N, G1, G2, OBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QCOMPARE(sampleTable().updateStatement(QStringLiteral("N")),
                 QStringLiteral("UPDATE T SET NOME = ?, BX = ?, D3 = ?, V2 = ?, D5 = ?, N = ?, G1 = ?, G2 = ?, "
                                "OBS = ? WHERE N = ?"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<Sample>("record");
        Sample full{QStringLiteral("João d'Ávila"), QStringLiteral("A"), QDate(2024, 2, 29),
                    Money::fromUnits(123456), Money::fromUnits(-5), 7, 0, platform::Fixed<4>::fromUnits(3333), 99,
                    QStringLiteral("linha 1\nlinha 2")};
        QTest::newRow("every field") << full;
        QTest::newRow("nothing typed") << Sample{};
        // Each optional holds a zero, which must come back as a zero and not as absent.
        Sample zeros;
        zeros.valor = Money();
        zeros.dias = 0;
        zeros.juros = platform::Fixed<4>();
        QTest::newRow("zero is not absent") << zeros;
    }

    void roundTrip()
    {
        QFETCH(Sample, record);
        TestFolder folder;
        QVERIFY(folder.prepare({{sampleTable().file, {{sampleTable().createStatement()}}}}));
        Database db(sampleTable().file);
        QVERIFY(db.exec(sampleTable().insertStatement(), sampleTable().values(record)));
        const platform::Rows rows = db.select(sampleTable().select());
        QCOMPARE(rows.size(), 1);
        Sample stored = record;
        stored.cd = 1; // the file's number for its first row, whatever the record held
        QCOMPARE(sampleTable().read(rows.first()), stored);
    }

    void storedForms()
    {
        TestFolder folder;
        QVERIFY(folder.prepare({{sampleTable().file, {{sampleTable().createStatement()}}}}));
        Database db(sampleTable().file);
        Sample s;
        s.nome = QStringLiteral("JOÃO");
        s.vencimento = QDate(2024, 1, 31);
        QVERIFY(db.exec(sampleTable().insertStatement(), sampleTable().values(s)));
        // Dates are ISO so ranges are chronological; no amount is Null, not zero.
        QCOMPARE(db.scalar(QStringLiteral("SELECT D3 FROM T")).toString(), QStringLiteral("2024-01-31"));
        QVERIFY(db.scalar(QStringLiteral("SELECT D5 IS NULL FROM T")).toBool());
        // Text columns compare as names do; exact ones heed case.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE NOME = ?"), {QStringLiteral("joão")}).toInt(),
                 1);
        QVERIFY(db.exec(QStringLiteral("UPDATE T SET BX = 'A'")));
        // BX now holds 'A'; looking up 'a' finds nothing because the exact column has no
        // case-folding collation.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE BX = ?"), {QStringLiteral("a")}).toInt(), 0);
    }
};


QTEST_GUILESS_MAIN(RecordTableTest)
#include "tst_record_table.moc"
