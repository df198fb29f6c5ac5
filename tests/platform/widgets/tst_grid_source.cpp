// A grid over rows read as they are shown: the rows' number and order come from the query, the
// cells of a row not yet shown are read when asked for, scrolling reads the pages coming into
// view down to the last, and no read stays open while the grid is shown, so another computer's
// save does not wait on it.

#include "other_computer.h"
#include "platform/database.h"
#include "platform/row_pages.h"
#include "platform/widgets/grid.h"
#include "test_folder.h"

#include <QScrollBar>
#include <algorithm>
#include <QTest>

using platform::Database;
using platform::Grid;
using platform::RowPages;
using platform::RowQuery;

namespace {

const QString arquivo = QStringLiteral("Lista.Mdb");
constexpr int linhas = 2500;

platform::DataFileSchema esquema()
{
    return {arquivo,
            {{QStringLiteral("CREATE TABLE T (N INTEGER, NOME TEXT COLLATE PT, V INTEGER)"),
              QStringLiteral("CREATE INDEX T_NOME ON T (NOME)")}}};
}

// Row i (1 to linhas) is named after i modulo 7, so that many names repeat and the tie-break
// decides their order; its value is i centavos.
bool preenche()
{
    Database db(arquivo);
    platform::Transaction tx(db);
    for (int i = 1; i <= linhas; ++i) {
        if (!db.exec(QStringLiteral("INSERT INTO T (N, NOME, V) VALUES (?, ?, ?)"),
                     {i, QStringLiteral("Nome %1").arg(i % 7), qint64(i)}))
            return false;
    }
    return tx.commit();
}

RowQuery consulta(const QString &where = {}, const QVariantList &values = {})
{
    return {arquivo, QStringLiteral("T"), where, values, QStringLiteral("NOME"), QStringLiteral("N, NOME, V"),
            {QStringLiteral("V")}};
}

std::shared_ptr<RowPages> abre(const RowQuery &q)
{
    return RowPages::open(q, [](const platform::Row &row) {
        return QStringList{row.text(QStringLiteral("N")), row.text(QStringLiteral("NOME"))};
    });
}

// Counts the pages a source is asked for.
class Contada : public platform::RowSource {
public:
    explicit Contada(std::shared_ptr<RowPages> pages) : m_pages(std::move(pages)) {}
    int count() const override { return m_pages->count(); }
    QList<QStringList> read(int first, int n) override
    {
        lidas << first;
        return m_pages->read(first, n);
    }
    QList<int> lidas;

private:
    std::shared_ptr<RowPages> m_pages;
};

// A source whose file another computer may hold: while it is held, every read comes back short.
class Retida : public platform::RowSource {
public:
    int count() const override { return 1000; }
    QList<QStringList> read(int first, int n) override
    {
        ++lidas;
        QList<QStringList> rows;
        for (int i = 0; !presa && i < n; ++i)
            rows << QStringList{QString::number(first + i)};
        return rows;
    }
    bool presa = false;
    int lidas = 0;
};

// The other computer saves one row and deletes another, with hardly any wait for the file.
const bool outroGrava = OtherComputer::define(QStringLiteral("grava"), [](const QStringList &) {
    Database::setBusyWait(20);
    Database db(arquivo);
    platform::Transaction tx(db);
    if (!tx.ok() || !db.exec(QStringLiteral("UPDATE T SET NOME = 'Mudado' WHERE N = 1"))
        || !db.exec(QStringLiteral("DELETE FROM T WHERE N = ?"), {linhas}))
        return 1;
    return tx.commit() ? 0 : 2;
});

} // namespace

class GridSourceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({esquema()}));
        QVERIFY(preenche());
    }
    void cleanup() { m_folder.reset(); }

    // Rows taken out of a long list (a pick) leave the others unread and in place: a cell changed or
    // coloured below moves up with its row, as its stripe does, and reading every row
    // afterwards (a sort) gives the list without the rows taken.
    void rowsTakenOutLeaveTheRestUnread()
    {
        auto contada = std::make_shared<Contada>(abre(consulta()));
        Grid grade;
        grade.setCols(2);
        grade.setSource(contada);
        grade.setStripes(Qt::cyan);
        QCOMPARE(grade.cellBackground(2, 0), QColor(Qt::cyan)); // every second row, none written yet
        QCOMPARE(grade.cellBackground(3, 0), grade.backColor());
        QCOMPARE(grade.cellBackground(grade.rows() - 1, 1), QColor(Qt::cyan));
        QStringList esperadas;
        for (int r = 1; r < grade.rows(); ++r)
            esperadas << grade.textMatrix(r, 0);
        const QString mudadaN = grade.textMatrix(1500, 0);
        grade.setTextMatrix(1500, 1, QStringLiteral("mudada"));
        grade.setCellBackground(1500, 0, Qt::red);
        contada->lidas.clear();

        grade.removeItem(1000);
        grade.removeItem(1);
        esperadas.removeAt(999);
        esperadas.removeAt(0);
        QVERIFY(grade.source());
        QCOMPARE(grade.rows(), linhas - 1);
        QCOMPARE(grade.textMatrix(1, 0), esperadas.at(0));
        QCOMPARE(grade.textMatrix(998, 0), esperadas.at(997));
        QCOMPARE(grade.textMatrix(999, 0), esperadas.at(998));
        QCOMPARE(grade.textMatrix(1498, 1), QStringLiteral("mudada"));
        QCOMPARE(grade.cellBackground(1498, 0), QColor(Qt::red));
        QCOMPARE(grade.textMatrix(grade.rows() - 1, 0), esperadas.last());
        QVERIFY(contada->lidas.size() <= 6); // only the pages of the rows looked at
        QCOMPARE(grade.cellBackground(1, 1), QColor(Qt::cyan)); // the second row, striped, now first

        grade.sort(0); // every row read into the grid
        QVERIFY(!grade.source());
        QCOMPARE(grade.rows(), linhas - 1);
        QStringList lidas;
        for (int r = 1; r < grade.rows(); ++r)
            lidas << grade.textMatrix(r, 0);
        std::sort(esperadas.begin(), esperadas.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        QCOMPARE(lidas, esperadas);
        int comMudada = 0;
        for (int r = 1; r < grade.rows(); ++r) {
            if (grade.textMatrix(r, 1) == QStringLiteral("mudada")) {
                QCOMPARE(grade.textMatrix(r, 0), mudadaN);
                ++comMudada;
            }
        }
        QCOMPARE(comMudada, 1);
    }

    // The count, the total and every row in the query's order, ties as stored, the same as the
    // whole list read at once; a condition's values are bound.
    void sameRowsAsTheWholeList_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("every row") << QString() << QVariantList{};
        QTest::newRow("a condition") << QStringLiteral("N BETWEEN ? AND ?") << QVariantList{100, 1234};
        QTest::newRow("nothing") << QStringLiteral("N > ?") << QVariantList{linhas};
    }
    void sameRowsAsTheWholeList()
    {
        QFETCH(QString, where);
        QFETCH(QVariantList, values);
        Database db(arquivo);
        const QString onde = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
        const platform::Rows todas =
            db.select(QStringLiteral("SELECT N, V FROM T%1 ORDER BY NOME, rowid").arg(onde), values);
        qint64 soma = 0;
        QStringList esperadas;
        for (const platform::Row &r : todas) {
            esperadas << r.text(QStringLiteral("N"));
            soma += r.number(QStringLiteral("V"));
        }

        const auto pages = abre(consulta(where, values));
        QVERIFY(pages->ok());
        QCOMPARE(pages->count(), int(todas.size()));
        QCOMPARE(pages->sum(0), std::optional<qint64>(soma));

        Grid grid;
        grid.setCols(2);
        grid.setSource(pages);
        QCOMPARE(grid.rows(), 1 + int(todas.size()));
        QStringList lidas;
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            lidas << grid.textMatrix(r, 0);
        QCOMPARE(lidas, esperadas);
        QCOMPARE(grid.textMatrix(grid.rows(), 0), QString());
    }

    // A row far down is read when asked for, alone with its page; the first screen reads the first
    // page only, and scrolling to the end reads the last one. The stripes are the view's.
    void pagesReadAsShown()
    {
        auto contada = std::make_shared<Contada>(abre(consulta()));
        QWidget janela;
        janela.resize(500, 300);
        Grid grid(&janela);
        grid.setGeometry(0, 0, 500, 300);
        grid.setCols(2);
        grid.setSource(contada);
        grid.setStripes(QColor(0, 255, 255));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCoreApplication::processEvents();
        QCOMPARE(contada->lidas, QList<int>{0});
        QCOMPARE(grid.cellBackground(1, 0), grid.backColor());
        QCOMPARE(grid.cellBackground(2, 1), QColor(0, 255, 255));
        QCOMPARE(grid.cellBackground(linhas, 1), QColor(0, 255, 255));

        QCOMPARE(grid.textMatrix(1701, 1), QStringLiteral("Nome 4"));
        QCOMPARE(contada->lidas.last(), 1700);

        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QCOMPARE(contada->lidas.last(), 2400);
        const QModelIndex ultima = grid.model()->index(linhas - 1, 0);
        QVERIFY(grid.viewport()->rect().intersects(grid.visualRect(ultima)));
        QCOMPARE(grid.model()->data(ultima).toString(), grid.textMatrix(linhas, 0));
        QVERIFY(!grid.textMatrix(linhas, 0).isEmpty());

        // Letting the source go empties the grid.
        grid.setRows(grid.fixedRows());
        QCOMPARE(grid.rows(), 1);
        QVERIFY(!grid.source());
    }

    // While the grid is shown, another computer saves at once: no read of the grid holds the file.
    // Scrolling on reads its rows as they are now; a row it deleted shows empty cells, and the
    // count stays the one the list was taken with.
    void anotherComputerSavesWhileShown()
    {
        Grid grid;
        grid.resize(500, 300);
        grid.setCols(2);
        const auto pages = abre(consulta());
        grid.setSource(pages);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCoreApplication::processEvents();
        const int ultima = grid.rows() - 1;
        const QString ultimoN = QString::number(linhas);
        // The last row is Nome 1 ... the highest N with i % 7 == linhas % 7, read before the save.
        QCOMPARE(OtherComputer::run(m_folder->path(), QStringLiteral("grava")), std::optional<int>(0));

        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(grid.rows(), 1 + linhas);
        QStringList ns;
        for (int r = 1; r <= ultima; ++r)
            ns << grid.textMatrix(r, 0);
        QVERIFY(!ns.contains(ultimoN));
        QCOMPARE(ns.count(QString()), 1);
        // Row N = 1 was renamed after the list was taken: it keeps its place, with its new name.
        const int primeira = int(ns.indexOf(QStringLiteral("1"))) + 1;
        QCOMPARE(grid.textMatrix(primeira, 1), QStringLiteral("Mudado"));
        QVERIFY(pages->ok());
    }

    // A page that cannot be read shows blank, and is not asked for again at every cell painted, each
    // ask waiting for the file: it is asked for once more at each scroll, or after a short pause,
    // when the rows shown come back by themselves.
    void aPageNotReadIsAskedForAgainAtAScrollOrAfterAPause()
    {
        auto fonte = std::make_shared<Retida>();
        Grid grid;
        grid.resize(300, 200);
        grid.setCols(1);
        grid.setSource(fonte);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCoreApplication::processEvents();
        QCOMPARE(fonte->lidas, 1);

        fonte->presa = true;
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        grid.viewport()->repaint();
        grid.viewport()->repaint();
        QCOMPARE(grid.textMatrix(1000, 0), QString());
        QCOMPARE(fonte->lidas, 2);
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() - 1);
        grid.viewport()->repaint();
        QCOMPARE(fonte->lidas, 3);

        fonte->presa = false;
        grid.viewport()->repaint();
        QCOMPARE(grid.textMatrix(1000, 0), QString());
        QCOMPARE(fonte->lidas, 3);
        QTRY_COMPARE(fonte->lidas, 4);
        QCOMPARE(grid.textMatrix(1000, 0), QStringLiteral("999"));
        QCOMPARE(fonte->lidas, 4);
    }

    // Adding or sorting rows of a grid over a source reads every row into the grid first, with what
    // was changed in them and the rows taken out left out.
    void heldOnceChanged()
    {
        Grid grid;
        grid.setCols(2);
        grid.setSource(abre(consulta(QStringLiteral("N <= ?"), {250})));
        grid.setTextMatrix(3, 1, QStringLiteral("x"));
        grid.setStripes(QColor(Qt::cyan));
        const QString segunda = grid.textMatrix(2, 0);
        grid.removeItem(1);
        QVERIFY(grid.source());
        grid.addItem({QStringLiteral("novo")});
        QVERIFY(!grid.source());
        QCOMPARE(grid.rows(), 251);
        QCOMPARE(grid.textMatrix(1, 0), segunda);
        QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("x"));
        QCOMPARE(grid.cellBackground(1, 0), QColor(Qt::cyan)); // it was the second row, striped
        QCOMPARE(grid.textMatrix(250, 0), QStringLiteral("novo"));
    }
};

VESDRA_TEST_MAIN(GridSourceTest)
#include "tst_grid_source.moc"
