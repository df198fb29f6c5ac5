#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "record_round_trip.h"
#include "test_folder.h"

#include <QTest>

#include <sqlite3.h>

using namespace accounts;
using platform::Money;

namespace {

Lancamento lancamento(const QString &historico)
{
    Lancamento l;
    l.A1 = QDate(2025, 12, 10);
    l.A2 = lancamentoCredito;
    l.A3 = QStringLiteral("1/10");
    l.A4 = QStringLiteral("BOLETO");
    l.A5 = Money::parse(QStringLiteral("206,60"));
    l.A6 = historico + marcaDeLancamentoAutomatico;
    l.PLANO = QStringLiteral("Receita com mensalidade.");
    return l;
}

QStringList codigosNoCaixa()
{
    platform::Database db(arquivoCaixa);
    QStringList codigos;
    for (const platform::Row &row : db.select(QStringLiteral("SELECT codigo FROM Cada ORDER BY rowid")))
        codigos << row.text(QStringLiteral("codigo"));
    return codigos;
}

} // namespace

Q_DECLARE_METATYPE(accounts::Lancamento)

class LancamentoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({esquemaContas(), esquemaCaixa()}));
    }

    void cleanup() { m_folder.reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<Lancamento>("lancamento");
        Lancamento cheio = lancamento(QStringLiteral("Mensalidade de março"));
        cheio.codigo = QStringLiteral("0000001");
        cheio.NOME = QStringLiteral("Escola Modelo");
        QTest::newRow("every field") << cheio;
        QTest::newRow("none") << Lancamento{};
    }

    void roundTrip()
    {
        QFETCH(Lancamento, lancamento);
        verifyRoundTrip(esquemaCaixa(), tabelaLancamento(), lancamento);
    }

    // Codes keep their seven digits and follow the highest stored one, also past a gap.
    void codesFollowTheHighest()
    {
        Lancamento primeiro = lancamento(QStringLiteral("A"));
        QVERIFY(lancaNoCaixa(primeiro).ok());
        QCOMPARE(primeiro.codigo, QStringLiteral("0000001"));
        {
            platform::Database db(arquivoCaixa);
            Lancamento nono = lancamento(QStringLiteral("B"));
            nono.codigo = QStringLiteral("0000009");
            QVERIFY(db.exec(tabelaLancamento().insertStatement(), tabelaLancamento().values(nono)));
        }
        Lancamento decimo = lancamento(QStringLiteral("C"));
        QVERIFY(lancaNoCaixa(decimo).ok());
        QCOMPARE(decimo.codigo, QStringLiteral("0000010"));
        QCOMPARE(codigosNoCaixa(), (QStringList{"0000001", "0000009", "0000010"}));
    }

    // Another computer writing the cash book: the entry waits for nothing and is not written,
    // and the caller hears that the file was locked, never that it was posted.
    void lockedCashBookWritesNothing()
    {
        sqlite3 *outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_folder->filePath(arquivoCaixa)).constData(), &outro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        platform::Database::setBusyWait(50);
        Lancamento l = lancamento(QStringLiteral("Mensalidade"));
        const platform::WriteResult r = lancaNoCaixa(l);
        QCOMPARE(r.status().error, platform::DataError::Locked);
        QVERIFY(l.codigo.isEmpty());
        QCOMPARE(sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(outro);
        QCOMPARE(codigosNoCaixa(), QStringList());
        QVERIFY(lancaNoCaixa(l).ok());
        QCOMPARE(l.codigo, QStringLiteral("0000001"));
    }

    // A settlement posts its entry on the connection that holds the account: the entry goes into
    // the cash book's table, not into the account file's table of the same name.
    void stepWritesTheCashBooksTableWhenAttached()
    {
        platform::Database db(arquivoContas);
        QVERIFY(db.attach(arquivoCaixa));
        platform::Transaction tx(db);
        QVERIFY(tx.ok());
        Lancamento l = lancamento(QStringLiteral("Mensalidade"));
        QVERIFY(lancaNoCaixa(db, l).ok());
        QVERIFY(tx.commit());
        QCOMPARE(l.codigo, QStringLiteral("0000001"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada")).toInt(), 0);
        QCOMPARE(codigosNoCaixa(), QStringList{QStringLiteral("0000001")});
    }

    void stepNeedsTheCashBookOnItsConnection()
    {
        platform::Database db(arquivoContas);
        Lancamento l = lancamento(QStringLiteral("Mensalidade"));
        QCOMPARE(lancaNoCaixa(db, l).status().error, platform::DataError::Missing);
    }
};

QTEST_GUILESS_MAIN(LancamentoTest)
#include "tst_lancamento.moc"
