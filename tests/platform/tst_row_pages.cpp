// A long list read in pages: its totals come from the same snapshot as its ids, each added as its
// kind says (exactly, or as amounts passing over one that would go beyond the largest); its pages
// are read by their ids and under the list's condition, never through an index the condition
// would tempt the engine into; and a row read again for a hand-over is found only while it still
// belongs to the list.

#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/row_pages.h"
#include "platform/sqlite_handle.h"
#include "test_folder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <limits>

using platform::Database;
using platform::DataError;
using platform::Money;
using platform::RowPages;
using platform::RowQuery;
using platform::RowTotal;

namespace {

const QString arquivo = QStringLiteral("Lista.Mdb");

platform::DataFileSchema esquema()
{
    return {arquivo,
            {{QStringLiteral("CREATE TABLE T (N INTEGER, NOME TEXT COLLATE PT, V INTEGER)"),
              QStringLiteral("CREATE INDEX T_NOME ON T (NOME)"), QStringLiteral("CREATE INDEX T_N ON T (N, NOME, V)")}}};
}

void guarda(int n, const QString &nome, const QVariant &v)
{
    Database db(arquivo);
    QVERIFY(db.exec(QStringLiteral("INSERT INTO T (N, NOME, V) VALUES (?, ?, ?)"), {n, nome, v}));
}

RowQuery consulta(const QString &where, const QVariantList &values, const QList<RowTotal> &totals = {})
{
    return {arquivo, QStringLiteral("T"), where, values, QStringLiteral("N"), QStringLiteral("N, NOME"), totals};
}

std::shared_ptr<RowPages> abre(const RowQuery &q)
{
    return RowPages::open(q, [](const platform::Row &row) {
        return QStringList{row.text(QStringLiteral("N")), row.text(QStringLiteral("NOME"))};
    });
}

// The plans of the statements `call` runs on the file's kept connection: the connection is put
// away idle catching each statement as it runs, the call takes it up as its operations do, and it
// is taken back to explain them.
QStringList planosNaConexaoGuardada(const std::function<void()> &call)
{
    QStringList statements;
    const auto catchStatement = [](unsigned, void *context, void *statement, void *) -> int {
        if (const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement)))
            static_cast<QStringList *>(context)->append(QString::fromUtf8(sql));
        return 0;
    };
    {
        Database db(arquivo);
        sqlite3_trace_v2(platform::sqliteHandle(db), SQLITE_TRACE_STMT, catchStatement, &statements);
    }
    call();
    Database db(arquivo);
    sqlite3_trace_v2(platform::sqliteHandle(db), 0, nullptr, nullptr);
    QStringList plans;
    for (const QString &sql : std::as_const(statements)) {
        if (!sql.startsWith(QLatin1String("SELECT")))
            continue;
        QStringList steps;
        for (const platform::Row &step : db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
            steps << step.text(QStringLiteral("detail"));
        plans << sql + QStringLiteral(" => ") + steps.join(QStringLiteral(" | "));
    }
    return plans;
}

} // namespace

class RowPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({esquema()}));
    }
    void cleanup() { m_folder.reset(); }

    // Each total over the rows listed, in the list's order (N), whether the list keeps every row
    // (its totals then read apart from its ids) or some (read with them); a row the condition
    // leaves out, worth much, counts in none.
    void totals_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QList<qint64>>("valores");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("temValor");
        QTest::addColumn<qint64>("esperado");
        constexpr qint64 maior64 = std::numeric_limits<qint64>::max();
        const int soma = int(RowTotal::Kind::Sum);
        const int montantes = int(RowTotal::Kind::Amounts);
        for (const QString &where : {QString(), QStringLiteral("N < ?")}) {
            const QString de = where.isEmpty() ? QStringLiteral("every row: ") : QStringLiteral("some rows: ");
            QTest::newRow(qPrintable(de + QStringLiteral("sum")))
                << where << QList<qint64>{10, 20, -5} << soma << true << qint64(25);
            QTest::newRow(qPrintable(de + QStringLiteral("sum beyond 64 bits")))
                << where << QList<qint64>{maior64, 1} << soma << false << qint64(0);
            QTest::newRow(qPrintable(de + QStringLiteral("amounts within the largest")))
                << where << QList<qint64>{10, 20, -5} << montantes << true << qint64(25);
            QTest::newRow(qPrintable(de + QStringLiteral("amount passed over")))
                << where << QList<qint64>{Money::largest - 100, 200, -50} << montantes << true
                << qint64(Money::largest - 150);
            QTest::newRow(qPrintable(de + QStringLiteral("amounts beyond 64 bits")))
                << where << QList<qint64>{maior64, 5, maior64, -2} << montantes << true << qint64(3);
        }
    }
    void totals()
    {
        QFETCH(QString, where);
        QFETCH(QList<qint64>, valores);
        QFETCH(int, tipo);
        QFETCH(bool, temValor);
        QFETCH(qint64, esperado);
        for (int i = 0; i < valores.size(); ++i)
            guarda(i + 1, QStringLiteral("Nome"), valores.at(i));
        if (!where.isEmpty())
            guarda(1000, QStringLiteral("Fora"), qint64(999999));
        const QVariantList values = where.isEmpty() ? QVariantList() : QVariantList{1000};
        const RowTotal total(QStringLiteral("V"), {}, RowTotal::Kind(tipo), 7);
        const RowTotal linhas(QStringLiteral("CASE WHEN NOME = ? THEN 1 END"), {QStringLiteral("Nome")},
                              RowTotal::Kind::Sum, 8);
        const auto pages = abre(consulta(where, values, {linhas, total}));
        QVERIFY(pages->ok());
        QCOMPARE(pages->count(), int(valores.size()));
        QCOMPARE(pages->total(8), std::optional<qint64>(valores.size()));
        QCOMPARE(pages->total(7), temValor ? std::optional<qint64>(esperado) : std::nullopt);
        QCOMPARE(pages->total(9), std::nullopt);
    }

    // Ids far apart (a file whose rows were given ids by hand) are kept whole: every row is listed
    // and read by its own id, in the list's order.
    void idsFarApart()
    {
        const QList<qint64> ids = {5, qint64(1) << 40, -(qint64(1) << 35), std::numeric_limits<qint64>::max(), 6};
        for (int i = 0; i < ids.size(); ++i) {
            Database db(arquivo);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO T (rowid, N, NOME, V) VALUES (?, ?, ?, ?)"),
                            {ids.at(i), i, QStringLiteral("Nome %1").arg(i), i}));
        }
        const auto pages = abre(consulta({}, {}, {RowTotal(QStringLiteral("V"))}));
        QVERIFY(pages->ok());
        QCOMPARE(pages->count(), 5);
        QCOMPARE(pages->sum(0), std::optional<qint64>(10));
        const QList<QStringList> lidas = pages->read(0, 5);
        QCOMPARE(lidas.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(lidas.at(i), (QStringList{QString::number(i), QStringLiteral("Nome %1").arg(i)}));
    }

    // A page is read by the rowids it holds, whatever index the condition or the ids' read use.
    void pagesAreReadByTheirIds()
    {
        for (int i = 1; i <= 300; ++i)
            guarda(i, QStringLiteral("Nome %1").arg(i % 3), i);
        RowQuery q = consulta(QStringLiteral("NOME = ? AND N > ?"), {QStringLiteral("Nome 1"), 10},
                              {RowTotal(QStringLiteral("V"))});
        q.index = QStringLiteral("T_N");
        std::shared_ptr<RowPages> pages;
        const QStringList ids = planosNaConexaoGuardada([&] { pages = abre(q); });
        QVERIFY2(ids.size() == 1 && ids.first().contains(QLatin1String("INDEX T_N ")), qPrintable(ids.join(u'\n')));
        QCOMPARE(pages->count(), 96);

        QList<QStringList> lidas;
        const QStringList pagina = planosNaConexaoGuardada([&] { lidas = pages->read(0, 50); });
        QCOMPARE(pagina.size(), 1);
        QVERIFY2(pagina.first().contains(QLatin1String("=> SEARCH T USING INTEGER PRIMARY KEY (rowid=?)")),
                 qPrintable(pagina.first()));
        QVERIFY2(!pagina.first().contains(QLatin1String("INDEX T_")), qPrintable(pagina.first()));
        QCOMPARE(lidas.size(), 50);
        QCOMPARE(lidas.first(), (QStringList{QStringLiteral("13"), QStringLiteral("Nome 1")}));
    }

    // A row read again is found while it still belongs to the list: not once deleted, changed out
    // of the condition, or its rowid taken by a new row that does not belong; a row changed within
    // the list is found as it is now. A page shows such rows blank.
    void aRowReadAgainBelongsOrIsNone_data()
    {
        QTest::addColumn<QStringList>("mudanca");
        QTest::addColumn<bool>("pertence");
        QTest::newRow("unchanged") << QStringList{} << true;
        QTest::newRow("changed within the list") << QStringList{QStringLiteral("UPDATE T SET N = 4 WHERE N = 3")}
                                                 << true;
        QTest::newRow("deleted") << QStringList{QStringLiteral("DELETE FROM T WHERE N = 3")} << false;
        QTest::newRow("changed out of the list")
            << QStringList{QStringLiteral("UPDATE T SET NOME = 'Bia' WHERE N = 3")} << false;
        QTest::newRow("rowid taken by another's row")
            << QStringList{QStringLiteral("DELETE FROM T WHERE N = 3"),
                           QStringLiteral("INSERT INTO T (N, NOME, V) VALUES (3, 'Bia', 1)")}
            << false;
    }
    void aRowReadAgainBelongsOrIsNone()
    {
        QFETCH(QStringList, mudanca);
        QFETCH(bool, pertence);
        for (int n = 1; n <= 3; ++n)
            guarda(n, QStringLiteral("Ana"), n);
        const auto pages = abre(consulta(QStringLiteral("NOME = ?"), {QStringLiteral("ana")}));
        QCOMPARE(pages->count(), 3);
        {
            Database db(arquivo);
            for (const QString &sql : mudanca)
                QVERIFY(db.exec(sql));
            if (mudanca.join(u' ').contains(QLatin1String("INSERT")))
                QCOMPARE(db.scalar(QStringLiteral("SELECT rowid FROM T WHERE NOME = 'Bia'")).toInt(), 3);
        }
        const platform::ReadResult<std::optional<QStringList>> lida = pages->reread(2);
        QVERIFY(lida.ok());
        QCOMPARE(lida->has_value(), pertence);
        if (pertence)
            QCOMPARE(lida->value().at(1), QStringLiteral("Ana"));
        const QList<QStringList> pagina = pages->read(0, 3);
        QCOMPARE(pagina.size(), 3);
        QCOMPARE(pagina.at(2).isEmpty(), !pertence);
        QCOMPARE(pagina.at(0), (QStringList{QStringLiteral("1"), QStringLiteral("Ana")}));
    }

    // While another computer holds the file, a page comes back short after a brief wait, for the
    // view to show blank and ask again; a row read again for a hand-over says the file is held.
    void aHeldFileIsTold()
    {
        for (int n = 1; n <= 3; ++n)
            guarda(n, QStringLiteral("Ana"), n);
        const auto pages = abre(consulta({}, {}));
        sqlite3 *outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_folder->filePath(arquivo)).constData(), &outro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        const int espera = Database::busyWait();
        Database::setBusyWait(300);
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(pages->read(0, 3).isEmpty());
        QVERIFY2(relogio.elapsed() < 250, qPrintable(QString::number(relogio.elapsed())));
        QCOMPARE(pages->status().error, DataError::Locked);
        const platform::ReadResult<std::optional<QStringList>> lida = pages->reread(0);
        QCOMPARE(lida.status().error, DataError::Locked);
        Database::setBusyWait(espera);
        QCOMPARE(sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(outro);
        QCOMPARE(pages->read(0, 3).size(), 3);
    }
};

QTEST_MAIN(RowPagesTest)
#include "tst_row_pages.moc"
