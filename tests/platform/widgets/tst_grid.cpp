/*
 * Tests Grid, a read-only table that numbers its rows with the heading as row 0 and its data from
 * row 1, while the underlying table view numbers data rows from 0. Texts go in through
 * setTextMatrix and addItem, rows are dropped with setRows and removeItem, and sizes are given in
 * twips at 15 per pixel. The tests check that cell colours, stripes and texts travel with their
 * rows through removal, addition and sort, that sort compares numbers by value under the Brazilian
 * Portuguese locale set in initTestCase and puts them before texts, and that click signals report
 * cells in grid numbering.
 */
#include "platform/widgets/grid.h"

#include <QHeaderView>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using platform::Grid;

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    // The amounts in sortGeneric_data use dot thousands and comma decimals, which this default
    // locale reads as numbers.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void headingRowIsRowZero();
    void cuttingToTheHeadingRow();
    void removingRows();
    void rowsRemovedAndAddedKeepTheirOwnCells();
    void noFixedRow();
    void sizesInTwips();
    void lastColumnReachesTheRightEdge();
    void cellBackgrounds();
    void sortGeneric_data();
    void sortGeneric();
    void sortMovesWholeRows();
    void clicksInGridNumbering();
};

namespace {

QStringList column(const Grid &grid, int col)
{
    // Starts after the fixed heading rows, so index 0 of the list is the first data row.
    QStringList texts;
    for (int row = grid.fixedRows(); row < grid.rows(); ++row)
        texts.append(grid.textMatrix(row, col));
    return texts;
}

} // namespace

void TestGrid::headingRowIsRowZero()
{
    Grid grid;
    // A new grid holds only its heading row.
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.fixedRows(), 1);
    grid.setCols(3);
    // Row 0 texts land in the horizontal header items.
    grid.setTextMatrix(0, 0, QStringLiteral("Venc."));
    grid.setTextMatrix(0, 2, QStringLiteral("Valor"));
    grid.addItem({QStringLiteral("05/03/2024"), QStringLiteral("123"), QStringLiteral("1.234,56")});
    // Cells not given stay empty.
    grid.addItem({QStringLiteral("06/03/2024")});

    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("Venc."));
    QCOMPARE(grid.horizontalHeaderItem(2)->text(), QStringLiteral("Valor"));
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("1.234,56"));
    QCOMPARE(grid.textMatrix(2, 0), QStringLiteral("06/03/2024"));
    QCOMPARE(grid.textMatrix(2, 1), QString());
    // Row 3 is past the two data rows and reads as empty.
    QCOMPARE(grid.textMatrix(3, 0), QString()); // beyond the last row
    grid.setTextMatrix(2, 1, QStringLiteral("x"));
    // Grid row 2 is view row 1, one less for the heading.
    QCOMPARE(grid.item(1, 1)->text(), QStringLiteral("x"));
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestGrid::cuttingToTheHeadingRow()
{
    Grid grid;
    grid.setCols(2);
    grid.setTextMatrix(0, 1, QStringLiteral("Nome"));
    grid.setRows(4);
    grid.setTextMatrix(3, 1, QStringLiteral("ANA"));
    // Cutting to the fixed row count drops every data row and keeps the heading text.
    grid.setRows(grid.fixedRows());
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("Nome"));
    grid.setRows(2);
    QCOMPARE(grid.textMatrix(1, 1), QString()); // rows added anew are empty
}

void TestGrid::removingRows()
{
    Grid grid;
    grid.setCols(1);
    for (const char *name : {"A", "B", "C"})
        grid.addItem({QString::fromLatin1(name)});
    // Grid row 2 is B, the second data row.
    grid.removeItem(2);
    QCOMPARE(column(grid, 0), QStringList({"A", "C"}));
    // Row 0 is not removed, so the heading and two data rows remain.
    grid.removeItem(0); // the heading row stays
    QCOMPARE(grid.rows(), 3);
    grid.removeItem(1);
    grid.removeItem(1);
    QCOMPARE(grid.rows(), 1);
}

// A row removed frees its cells and colours; the rows added after it, and those that stayed, show
// only their own, striped or not as they were, through removals, additions and a sort.
void TestGrid::rowsRemovedAndAddedKeepTheirOwnCells()
{
    Grid grid;
    grid.setCols(2);
    for (const char *name : {"A", "B", "C", "D"})
        grid.addItem({QString::fromLatin1(name), QStringLiteral("x")});
    const QColor stripe(230, 230, 230);
    // Stripes colour the rows present now; E and F, added later, stay white though they end up at
    // the positions striped rows once held.
    grid.setStripes(stripe);
    const QColor marked(0, 255, 255);
    // Grid numbering: row 2 is B, row 3 is C.
    grid.setCellBackground(2, 1, marked); // B
    grid.setCellBackground(3, 0, marked); // C
    // Removing row 2 first leaves A at row 1 for the next removal.
    grid.removeItem(2);
    grid.removeItem(1);
    grid.addItem({QStringLiteral("E")});
    grid.addItem({QStringLiteral("F"), QStringLiteral("y")});
    QCOMPARE(column(grid, 0), QStringList({"C", "D", "E", "F"}));
    QCOMPARE(column(grid, 1), QStringList({"x", "x", "", "y"}));
    // C moved up to row 1 with its marked cell, while its other cell is white.
    QCOMPARE(grid.cellBackground(1, 0), marked); // C kept its colour
    QCOMPARE(grid.cellBackground(1, 1), QColor(Qt::white));
    QCOMPARE(grid.cellBackground(2, 0), stripe); // D kept its stripe (it was the fourth row)
    QCOMPARE(grid.cellBackground(2, 1), stripe);
    for (int row : {3, 4})
        for (int col : {0, 1})
            QCOMPARE(grid.cellBackground(row, col), QColor(Qt::white));
    // Rows become F, E, D, C; each row's colours go with it, so C's marked cell is now at row 4
    // and D's stripe at row 3.
    grid.sort(0, Qt::DescendingOrder);
    QCOMPARE(column(grid, 0), QStringList({"F", "E", "D", "C"}));
    QCOMPARE(column(grid, 1), QStringList({"y", "", "x", "x"}));
    QCOMPARE(grid.cellBackground(4, 0), marked);
    QCOMPARE(grid.cellBackground(4, 1), QColor(Qt::white));
    QCOMPARE(grid.cellBackground(3, 1), stripe);
    QCOMPARE(grid.cellBackground(1, 0), QColor(Qt::white));
}

void TestGrid::noFixedRow()
{
    Grid grid;
    grid.setCols(2);
    grid.setTextMatrix(0, 0, QStringLiteral("Curso"));
    grid.addItem({QStringLiteral("Inglês")});
    grid.setFixedRows(0);
    // Turning off the fixed row keeps both rows, with the heading text now in data row 0 and the
    // header hidden; turning it back on restores the same texts.
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("Curso"));
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("Inglês"));
    QVERIFY(grid.horizontalHeader()->isHidden());
    grid.setFixedRows(1);
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("Curso"));
    QCOMPARE(grid.textMatrix(1, 0), QStringLiteral("Inglês"));
}

void TestGrid::sizesInTwips()
{
    Grid grid;
    grid.setCols(2);
    grid.setColWidth(0, 1800);
    // 1800 / 15 = 120 pixels, while colWidth returns the twips as given.
    QCOMPARE(grid.columnWidth(0), 120);
    QCOMPARE(grid.colWidth(0), 1800);
    grid.addItem({QStringLiteral("a")});
    // 500 / 15 is about 33.3 pixels; the row added before this and the one added after both reach
    // at least 33 (view rows 0 and 1).
    grid.setRowHeightMin(500);
    grid.addItem({QStringLiteral("b")});
    QVERIFY(grid.rowHeight(0) >= 33);
    QVERIFY(grid.rowHeight(1) >= 33);
    QCOMPARE(grid.rowHeightMin(), 500);
}

// No empty band right of the columns: the last one takes the width the others leave.
void TestGrid::lastColumnReachesTheRightEdge()
{
    Grid grid;
    grid.setCols(2);
    grid.setColWidth(0, 1500);
    grid.setColWidth(1, 1500);
    grid.addItem({QStringLiteral("a"), QStringLiteral("b")});
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // 1500 / 15 = 100 pixels for the first column; the second would end at 200 in a viewport near
    // 400 wide, so it stretches to the edge.
    QCOMPARE(grid.columnWidth(0), 100);
    QCOMPARE(grid.columnViewportPosition(1) + grid.columnWidth(1), grid.viewport()->width());
}

void TestGrid::cellBackgrounds()
{
    Grid grid;
    grid.setCols(2);
    grid.setRows(3);
    // White is the default back colour of every cell.
    QCOMPARE(grid.backColor(), QColor(Qt::white));
    QCOMPARE(grid.cellBackground(1, 0), QColor(Qt::white));
    grid.setCellBackground(2, 1, QColor(0, 255, 255));
    QCOMPARE(grid.cellBackground(2, 1), QColor(0, 255, 255));
    QCOMPARE(grid.cellBackground(2, 0), QColor(Qt::white));
    // Changing the back colour changes plain cells but leaves the one given its own colour.
    grid.setBackColor(QColor(240, 240, 240));
    QCOMPARE(grid.cellBackground(1, 1), QColor(240, 240, 240));
    QCOMPARE(grid.cellBackground(2, 1), QColor(0, 255, 255));
}

void TestGrid::sortGeneric_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("numbers by value") << QStringList{"10", "9", "100"} << true << QStringList{"9", "10", "100"};
    // ",50" reads as 0.5 and "1.234,50" as 1234.5.
    QTest::newRow("amounts by value") << QStringList{"1.234,50", "999,00", ",50"} << true
                                      << QStringList{",50", "999,00", "1.234,50"};
    // Numbers sort before any text when ascending.
    QTest::newRow("numbers before texts") << QStringList{"BETA", "2", "ALFA", "1"} << true
                                          << QStringList{"1", "2", "ALFA", "BETA"};
    QTest::newRow("descending") << QStringList{"1", "3", "2"} << false << QStringList{"3", "2", "1"};
    // "02/03/2024" sorts first on its leading "0", though 10 January is the earlier date.
    QTest::newRow("dates compare as texts") << QStringList{"10/01/2024", "02/03/2024"} << true
                                            << QStringList{"02/03/2024", "10/01/2024"};
    // A "-" alone is not a number, so as text it sorts after 5.
    QTest::newRow("a lone sign is text") << QStringList{"-", "5"} << true << QStringList{"5", "-"};
}

void TestGrid::sortGeneric()
{
    QFETCH(QStringList, cells);
    QFETCH(bool, ascending);
    Grid grid;
    grid.setCols(1);
    for (const QString &cell : cells)
        grid.addItem({cell});
    grid.sort(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QTEST(column(grid, 0), "sorted");
}

void TestGrid::sortMovesWholeRows()
{
    Grid grid;
    grid.setCols(2);
    grid.setTextMatrix(0, 0, QStringLiteral("Data"));
    grid.addItem({QStringLiteral("B"), QStringLiteral("first")});
    grid.addItem({QStringLiteral("A"), QStringLiteral("second")});
    grid.addItem({QStringLiteral("B"), QStringLiteral("third")});
    grid.setCellBackground(1, 1, QColor(Qt::cyan));
    grid.sort(0);
    // Both B rows, first and third, keep their order after A.
    QCOMPARE(column(grid, 1), QStringList({"second", "first", "third"})); // equal keys keep their order
    // The cyan cell was row 1, "first", now row 2.
    QCOMPARE(grid.cellBackground(2, 1), QColor(Qt::cyan));
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("Data"));
}

void TestGrid::clicksInGridNumbering()
{
    Grid grid;
    grid.setCols(2);
    grid.addItem({QStringLiteral("a"), QStringLiteral("b")});
    grid.addItem({QStringLiteral("c"), QStringLiteral("d")});
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &Grid::gridClicked);
    QSignalSpy doubleClicks(&grid, &Grid::gridDoubleClicked);

    // item(1, 1) is grid row 2, the second data row.
    const QRect cell = grid.visualItemRect(grid.item(1, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.last(), QVariantList({2, 1}));
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 1);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(doubleClicks.last(), QVariantList({2, 1}));

    const int x = grid.horizontalHeader()->sectionViewportPosition(0) + 5;
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    // A click on the header reports row 0, the heading row.
    QCOMPARE(clicks.last(), QVariantList({0, 0}));

    grid.setRow(1);
    grid.setCol(0);
    // setRow(1) makes the first data row current, which the view counts as row 0.
    QCOMPARE(grid.currentRow(), 0);
    QCOMPARE(grid.row(), 1);
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
