/*
 * Tests BoundList, a read-only list that fills itself from a query on a named data file and shows
 * chosen fields under captions. Each test starts from a fresh folder holding the ALUNOS table of
 * three text fields and three rows, built by init() and dropped by cleanup(). A list is pointed at
 * its data by setSource, either with query text and bound parameters or with a RowQuery. Cells are
 * then read through shownText, by shown column, and through text, by field name, and status() is
 * checked after failures. Other Database connections write to the same file while a list is open,
 * and the list sees those writes only after refresh().
 */
#include "platform/widgets/bound_list.h"

#include "platform/data_files.h"
#include "platform/database.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QFile>
#include <QHeaderView>
#include <QTest>

using platform::BoundList;
using platform::DataError;

namespace {

// The rows are stored out of key order and one birth date is NULL, so both ORDER BY and empty
// dates show in the results.
platform::DataFileSchema students()
{
    return {QStringLiteral("alunos.mdb"),
            {{QStringLiteral("CREATE TABLE ALUNOS (C1 %1, C2 %1, C3 %1)").arg(platform::textType),
              QStringLiteral("INSERT INTO ALUNOS VALUES ('0002', 'beatriz', '2001-02-03')"),
              QStringLiteral("INSERT INTO ALUNOS VALUES ('0001', 'ANA', NULL)"),
              QStringLiteral("INSERT INTO ALUNOS VALUES ('0003', 'Carlos', '1999-12-31')")}}};
}

QList<BoundList::Column> studentColumns()
{
    // Each column gives a caption, a field name and a width; 600 shows as 40 pixels, at 15 per
    // pixel. The last column's true turns the stored ISO date into day/month/year, so 2001-02-03
    // shows as 03/02/2001, and its lowercase "c3" still finds field C3.
    return {{QStringLiteral("Número"), QStringLiteral("C1"), 600},
            {QStringLiteral("Nome do Aluno(a)"), QStringLiteral("C2")},
            {QStringLiteral("Nascimento"), QStringLiteral("c3"), 0, true}};
}

} // namespace

class TestBoundList : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new folder for each test, so inserts and deletes made by one test never reach the
        // next.
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({students()}));
    }
    void cleanup() { m_folder.reset(); }

    void showsTheQueryThroughItsColumns();
    void everyFieldWithoutColumns();
    void fieldsReadByNameWhateverTheShownColumns();
    void refreshShowsOtherWritesAndNeverBlocksThem();
    void aLongListDoesNotHoldTheFile();
    void failures();
    void aListReadAsShown();

private:
    std::unique_ptr<TestFolder> m_folder;
};

// A list often shows fewer columns, in another order, than its query reads.
void TestBoundList::fieldsReadByNameWhateverTheShownColumns()
{
    BoundList list;
    // Only C3 and C2 are shown, C3 first, while the query reads all three fields.
    list.setColumns({{QStringLiteral("Nascimento"), QStringLiteral("C3"), 0, true},
                     {QStringLiteral("Nome"), QStringLiteral("C2")}});
    QVERIFY(list.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT * FROM ALUNOS ORDER BY C1")));
    // Row 0 is 0001 ANA, whose NULL date shows as an empty string rather than a formatted date.
    QCOMPARE(list.shownText(0, 0), QString());
    QCOMPARE(list.shownText(1, 0), QStringLiteral("03/02/2001"));
    QCOMPARE(list.shownText(1, 1), QStringLiteral("beatriz"));
    // text finds C1 though no column shows it.
    QCOMPARE(list.text(1, QStringLiteral("C1")), QStringLiteral("0002"));
    QCOMPARE(list.text(1, QStringLiteral("C2")), QStringLiteral("beatriz"));
    QCOMPARE(list.text(2, QStringLiteral("C3")), QStringLiteral("1999-12-31"));
}

void TestBoundList::showsTheQueryThroughItsColumns()
{
    BoundList list;
    list.setColumns(studentColumns());
    // Found without regard to case, and the parameter is bound, never joined into the text.
    QVERIFY(list.setSource(QStringLiteral("ALUNOS.MDB"), QStringLiteral("SELECT * FROM ALUNOS WHERE C2 LIKE ? ORDER BY C2"),
                           {QStringLiteral("*a*")}));
    QVERIFY(list.status().ok());
    // The pattern '*a*' matches all three names, ANA included, so matching ignores case; ORDER BY
    // C2 then gives ANA, beatriz, Carlos, which also ignores case, since byte order would put
    // Carlos before beatriz.
    QCOMPARE(list.rows(), 3);
    QCOMPARE(list.model()->columnCount(), 3);
    QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do Aluno(a)"));
    QCOMPARE(list.shownText(0, 1), QStringLiteral("ANA"));
    QCOMPARE(list.shownText(1, 1), QStringLiteral("beatriz"));
    QCOMPARE(list.shownText(1, 2), QStringLiteral("03/02/2001"));
    // Row 0 is ANA, whose date is NULL.
    QCOMPARE(list.shownText(0, 2), QString());
    QCOMPARE(list.text(2, QStringLiteral("C1")), QStringLiteral("0003"));
    QCOMPARE(list.text(2, QStringLiteral("c3")), QStringLiteral("1999-12-31"));
    // Row 5 lies past the three rows and gives an empty string.
    QCOMPARE(list.text(5, QStringLiteral("C1")), QString());
    // 600 / 15 = 40 pixels.
    QCOMPARE(list.columnWidth(0), 40);
    QCOMPARE(list.editTriggers(), QAbstractItemView::NoEditTriggers);

    // Loading makes the first row current.
    QCOMPARE(list.currentRow(), 0);
    list.setCurrentRow(2);
    QCOMPARE(list.currentRow(), 2);
    QVERIFY(list.selectionModel()->isRowSelected(2, {}));

    // A second setSource replaces the rows, reading only 0002.
    QVERIFY(list.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT * FROM ALUNOS WHERE C1 = ?"),
                           {QStringLiteral("0002")}));
    QCOMPARE(list.rows(), 1);
    QCOMPARE(list.shownText(0, 1), QStringLiteral("beatriz"));
}

void TestBoundList::everyFieldWithoutColumns()
{
    BoundList list;
    // With no columns set, the shown columns are the query's own fields in query order, C2 then
    // C1.
    QVERIFY(list.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT C2, C1 FROM ALUNOS ORDER BY C1")));
    QCOMPARE(list.model()->columnCount(), 2);
    QCOMPARE(list.shownText(0, 0), QStringLiteral("ANA"));
    QCOMPARE(list.shownText(0, 1), QStringLiteral("0001"));
}

void TestBoundList::refreshShowsOtherWritesAndNeverBlocksThem()
{
    BoundList list;
    list.setColumns(studentColumns());
    QVERIFY(list.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT * FROM ALUNOS ORDER BY C1")));
    QCOMPARE(list.rows(), 3);

    // A separate connection on the same file writes and commits while the list still holds its
    // rows; the commit has to succeed while the list is open.
    platform::Database other(QStringLiteral("alunos.mdb"));
    {
        platform::Transaction write(other);
        QVERIFY(write.ok());
        // The QDate parameter is stored as ISO text, 2010-05-06, which the date column later shows
        // as 06/05/2010.
        QVERIFY(other.exec(QStringLiteral("INSERT INTO ALUNOS VALUES (?, ?, ?)"),
                           {QStringLiteral("0004"), QStringLiteral("Davi"), QDate(2010, 5, 6)}));
        QVERIFY2(write.commit(), qPrintable(other.status().detail));
    }
    QCOMPARE(list.rows(), 3); // until asked
    // refresh reruns the last source and picks up 0004 Davi, last by C1.
    QVERIFY(list.refresh());
    QCOMPARE(list.rows(), 4);
    QCOMPARE(list.shownText(3, 2), QStringLiteral("06/05/2010"));

    // A date parameter is compared with the stored ISO text.
    QVERIFY(list.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT * FROM ALUNOS WHERE C3 > ?"),
                           {QDate(2005, 1, 1)}));
    // Of 2001-02-03, 1999-12-31, NULL and 2010-05-06, only the last is later than 2005-01-01.
    QCOMPARE(list.rows(), 1);
    QCOMPARE(list.text(0, QStringLiteral("C2")), QStringLiteral("Davi"));
}

void TestBoundList::aLongListDoesNotHoldTheFile()
{
    {
        platform::Database db(QStringLiteral("alunos.mdb"));
        platform::Transaction fill(db);
        // Keys run from 0010 to 1009 (i + 10 padded to four digits), so they never clash with 0001
        // to 0003 and the list holds 1003 rows.
        for (int i = 0; i < 1000; ++i)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS VALUES (?, ?, NULL)"),
                            {QStringLiteral("%1").arg(i + 10, 4, 10, QLatin1Char('0')), QStringLiteral("Aluno %1").arg(i)}));
        QVERIFY(fill.commit());
    }
    BoundList list;
    QVERIFY(list.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT * FROM ALUNOS ORDER BY C1")));
    QCOMPARE(list.rows(), 1003);

    // Deleting and committing through another connection must succeed while a list of 1003 rows is
    // alive.
    platform::Database other(QStringLiteral("alunos.mdb"));
    platform::Transaction write(other);
    QVERIFY2(write.ok(), qPrintable(other.status().detail));
    QVERIFY(other.exec(QStringLiteral("DELETE FROM ALUNOS WHERE C1 = ?"), {QStringLiteral("0001")}));
    QVERIFY2(write.commit(), qPrintable(other.status().detail));
}

void TestBoundList::failures()
{
    BoundList list;
    list.setColumns(studentColumns());
    // A missing file fails with DataError::Missing and leaves an empty list with no current row,
    // so refresh has nothing to rerun.
    QVERIFY(!list.setSource(QStringLiteral("nada.mdb"), QStringLiteral("SELECT * FROM ALUNOS")));
    QCOMPARE(list.status().error, DataError::Missing);
    QCOMPARE(list.rows(), 0);
    QCOMPARE(list.currentRow(), -1);
    QVERIFY(!list.refresh());

    // A file that appears later is found by the next pointing.
    QVERIFY(QFile::copy(m_folder->filePath(QStringLiteral("alunos.mdb")), m_folder->filePath(QStringLiteral("nada.mdb"))));
    QVERIFY(list.setSource(QStringLiteral("nada.mdb"), QStringLiteral("SELECT * FROM ALUNOS")));
    QCOMPARE(list.rows(), 3);

    // Pointing back to the first file works after that.
    QVERIFY(list.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT * FROM ALUNOS")));
    QCOMPARE(list.rows(), 3);
    // A query on an unknown table fails as DataError::Failed and clears the three rows read
    // before.
    QVERIFY(!list.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT * FROM NADA")));
    QCOMPARE(list.status().error, DataError::Failed);
    QCOMPARE(list.rows(), 0);
}

// A long list read in pages shows the same fields, dates and order as one read whole; going from
// one kind of list to the other and back shows each; a failed reading leaves the list empty.
void TestBoundList::aListReadAsShown()
{
    {
        platform::Database db(QStringLiteral("alunos.mdb"));
        platform::Transaction fill(db);
        // Even i get a date from 2000-01-01 to 2000-01-28 through i % 28 + 1, odd i get NULL;
        // every name "Aluno i" holds an a, so the LIKE below matches all 453 rows.
        for (int i = 0; i < 450; ++i)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ALUNOS VALUES (?, ?, ?)"),
                            {QStringLiteral("%1").arg(i + 10, 4, 10, QLatin1Char('0')), QStringLiteral("Aluno %1").arg(i),
                             i % 2 ? QVariant()
                                   : QVariant(QStringLiteral("2000-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')))}));
        QVERIFY(fill.commit());
    }
    // Given field by field: file, table, condition, its parameters, order and field list, with the
    // last member left empty; it asks for the same rows as the query text below.
    const platform::RowQuery alunos{QStringLiteral("alunos.mdb"), QStringLiteral("ALUNOS"), QStringLiteral("C2 LIKE ?"),
                                    {QStringLiteral("*a*")},      QStringLiteral("C2"),     QStringLiteral("C1, C2, C3"),
                                    {}};
    BoundList inteira;
    inteira.setColumns(studentColumns());
    // rowid breaks ties between equal names, so the whole read has a fixed order to compare the
    // other with.
    QVERIFY(inteira.setSource(QStringLiteral("alunos.mdb"),
                              QStringLiteral("SELECT * FROM ALUNOS WHERE C2 LIKE ? ORDER BY C2, rowid"),
                              {QStringLiteral("*a*")}));

    BoundList lista;
    lista.setColumns(studentColumns());
    QVERIFY(lista.setSource(alunos));
    QVERIFY(lista.status().ok());
    QCOMPARE(lista.rows(), inteira.rows());
    // The three seed rows plus 450.
    QCOMPARE(lista.rows(), 453);
    QCOMPARE(lista.currentRow(), 0);
    // Rows from the start, one past the middle and the last are compared cell by cell.
    for (int r : {0, 1, 2, 250, 452}) {
        for (int c = 0; c < 3; ++c)
            QCOMPARE(lista.shownText(r, c), inteira.shownText(r, c));
        QCOMPARE(lista.text(r, QStringLiteral("c3")), inteira.text(r, QStringLiteral("C3")));
    }
    // Ordered by C2 ignoring case, "Aluno 0", "Aluno 1" and "Aluno 10" come first, all before
    // "ANA" since l sorts before n; row 2 is i = 10, even, dated 2000-01-(10 % 28 + 1) =
    // 2000-01-11.
    QCOMPARE(lista.text(2, QStringLiteral("C3")), QStringLiteral("2000-01-11"));
    QCOMPARE(lista.shownText(2, 2), QStringLiteral("11/01/2000"));

    // Without columns, every field read, under its own name.
    BoundList campos;
    QVERIFY(campos.setSource(alunos));
    QCOMPARE(campos.model()->columnCount(), 3);
    // With no columns the header is the field name itself.
    QCOMPARE(campos.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("C2"));
    // Row 452 is the last row.
    QCOMPARE(campos.shownText(452, 0), inteira.text(452, QStringLiteral("C1")));

    // Switching from a RowQuery to query text and back shows each source's own rows.
    QVERIFY(lista.setSource(QStringLiteral("alunos.mdb"), QStringLiteral("SELECT * FROM ALUNOS WHERE C1 = ?"),
                            {QStringLiteral("0003")}));
    QCOMPARE(lista.rows(), 1);
    QCOMPARE(lista.shownText(0, 1), QStringLiteral("Carlos"));
    QVERIFY(lista.setSource(alunos));
    QCOMPARE(lista.rows(), 453);

    // A copy of the query with only the table changed to one that does not exist.
    platform::RowQuery nada = alunos;
    nada.table = QStringLiteral("NADA");
    QVERIFY(!lista.setSource(nada));
    QCOMPARE(lista.status().error, DataError::Failed);
    QCOMPARE(lista.rows(), 0);
    // After a failed read there is no source to rerun.
    QVERIFY(!lista.refresh());
}

QTEST_MAIN(TestBoundList)
#include "tst_bound_list.moc"
