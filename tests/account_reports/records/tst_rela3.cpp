// The account reports' records: which accounts a report stages (the exact comparisons the data
// files would not make), the staged row of an account, and the staging file kept on this computer
// and replaced whole.

#include "account_reports/records/rela3.h"
#include "accounts/records/conta.h"
#include "other_computer.h"
#include "platform/computer_folder.h"
#include "platform/program_folder.h"
#include "query_plans.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

using namespace account_reports;
using accounts::Conta;

namespace {

Conta conta(const QString &doc, const QString &d1, const QString &bx, const QDate &vencimento,
            const QString &plano = QStringLiteral("Aluguel"), const QString &cliente = QStringLiteral("Ana Souza"))
{
    Conta c;
    c.D1 = d1;
    c.BX = bx;
    c.D2 = vencimento.addDays(-20);
    c.D3 = vencimento;
    c.D4 = doc;
    c.D5 = platform::Money::fromUnits(12345);
    c.D6 = QStringLiteral("Histórico ") + doc;
    c.D8 = plano;
    c.D9 = cliente;
    c.NOME = QStringLiteral("Escola Modelo");
    return c;
}

QStringList documentos(const QList<Rela3> &linhas)
{
    QStringList docs;
    for (const Rela3 &l : linhas)
        docs << l.D4;
    return docs;
}

// The documents of the accounts a run stages, in the order staged.
QStringList escolhidas(const Escolha &e, const Cabecalho &cabecalho = {})
{
    if (!substituiPelasEscolhidas(e, cabecalho).ok())
        return {QStringLiteral("(staging failed)")};
    return documentos(*linhasDeRela3());
}

Rela3 linhaDoDocumento(const QString &documento)
{
    Rela3 r;
    r.D4 = documento;
    return r;
}

// The other computer stages one row of the document it is given.
const bool preparaLa = OtherComputer::define(QStringLiteral("prepara"), [](const QStringList &args) {
    return substituiLinhas({linhaDoDocumento(args.at(0))}).ok() ? 0 : 1;
});

} // namespace

class Rela3Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({accounts::esquemaContas()}));
    }
    void cleanup() { m_folder.reset(); }

    void theTestsAreExact_data()
    {
        QTest::addColumn<QString>("plano");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("no criterion") << QString() << QString() << QStringList{"01", "02", "06", "07", "08"};
        QTest::newRow("plan, exactly") << "Aluguel" << QString() << QStringList{"01", "02", "06", "08"};
        QTest::newRow("plan in other letters") << "ALUGUEL" << QString() << QStringList{"07"};
        QTest::newRow("plan with a trailing blank") << "Aluguel " << QString() << QStringList{};
        QTest::newRow("client, exactly") << QString() << "Ana Souza" << QStringList{"01", "02", "07", "08"};
        QTest::newRow("client in other letters") << QString() << "ana souza" << QStringList{"06"};
    }

    void theTestsAreExact()
    {
        QFETCH(QString, plano);
        QFETCH(QString, cliente);
        QFETCH(QStringList, esperados);
        const QDate marco(2020, 3, 1);
        // Stored out of order, so the staged order is the due date's.
        for (const Conta &c : {conta("08", "Pagar", "A", QDate(2020, 3, 31)), conta("01", "Pagar", "A", marco),
                               conta("02", "Pagar", "A", QDate(2020, 3, 15)),
                               conta("03", "pagar", "A", QDate(2020, 3, 15)), // operation in other letters
                               conta("04", "Pagar", "a", QDate(2020, 3, 15)), // status in other letters
                               conta("05", "Pagar", "A", QDate(2020, 4, 1)),  // after the period
                               conta("06", "Pagar", "A", QDate(2020, 3, 16), "Aluguel", "ana souza"),
                               conta("07", "Pagar", "A", QDate(2020, 3, 17), "ALUGUEL"),
                               conta("09", "Receber", "A", QDate(2020, 3, 15)), conta("10", "Pagar", "F", marco),
                               conta("11", "Pagar", "A", QDate(2020, 2, 29))}) {
            QVERIFY(accounts::incluiConta(c).ok());
        }
        Escolha e{accounts::operacaoPagar, accounts::contaAberta, DataDoPeriodo::Vencimento, DataDoPeriodo::Vencimento,
                  marco, QDate(2020, 3, 31), {}, {}};
        if (!plano.isNull())
            e.plano = plano;
        if (!cliente.isNull())
            e.cliente = cliente;
        QCOMPARE(escolhidas(e), esperados);
    }

    void aDateNotStoredIsNeverInThePeriod()
    {
        Conta aberta = conta("01", "Receber", "F", QDate(2020, 3, 5));
        QVERIFY(accounts::incluiConta(aberta).ok()); // settled, but no payment date stored
        Conta paga = conta("02", "Receber", "F", QDate(2020, 1, 5));
        paga.PG = QDate(2020, 3, 10);
        QVERIFY(accounts::incluiConta(paga).ok());
        Escolha e{accounts::operacaoReceber, accounts::contaQuitada, DataDoPeriodo::Pagamento,
                  DataDoPeriodo::Pagamento, QDate(1900, 12, 30), QDate(2099, 12, 30), {}, {}};
        QCOMPARE(escolhidas(e), QStringList{"02"});
        e.inicio = QDate(2020, 4, 1); // a period the wrong way round chooses nothing
        e.fim = QDate(2020, 3, 1);
        QCOMPARE(escolhidas(e), QStringList{});
    }

    // A report reads one period's accounts through the index of the date it chooses by, whichever
    // that date is, never the whole file.
    void aPeriodIsReadThroughItsDatesIndex_data()
    {
        QTest::addColumn<int>("data");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("indice");
        QTest::newRow("due date") << int(DataDoPeriodo::Vencimento) << QString() << "Cada_D3";
        QTest::newRow("issue date") << int(DataDoPeriodo::Emissao) << QString() << "Cada_D2";
        QTest::newRow("payment date") << int(DataDoPeriodo::Pagamento) << QString() << "Cada_PG";
        // One client's accounts are few among a year's: the name's index, not the period's.
        QTest::newRow("one client, due date") << int(DataDoPeriodo::Vencimento) << "Cliente 3" << "Cada_D9";
    }

    void aPeriodIsReadThroughItsDatesIndex()
    {
        QFETCH(int, data);
        QFETCH(QString, cliente);
        QFETCH(QString, indice);
        for (int dia = 1; dia <= 5; ++dia) {
            Conta c = conta(QString::number(dia), "Pagar", "A", QDate(2020, 3, dia));
            c.PG = QDate(2020, 3, dia);
            c.D9 = QStringLiteral("Cliente %1").arg(dia);
            QVERIFY(accounts::incluiConta(c).ok());
        }
        QVERIFY(platform::prepareDataFile(esquemaRela3()).ok());
        platform::Database db(arquivoRela3());
        QVERIFY(db.attach(accounts::arquivoContas));
        const Escolha e{accounts::operacaoPagar, accounts::contaAberta, DataDoPeriodo(data), DataDoPeriodo::Vencimento,
                        QDate(2020, 3, 2), QDate(2020, 3, 3), {},
                        cliente.isEmpty() ? std::optional<QString>() : std::optional(cliente)};
        const QStringList plans = queryPlans(db, [&] { QVERIFY(substituiPelasEscolhidas(db, e, {}).ok()); });
        verifyReadsThroughIndex(plans, indice);
    }

    void theStagedRow()
    {
        Conta c = conta("07", "Pagar", "F", QDate(2020, 3, 5));
        c.D7 = QStringLiteral("Boleto");
        c.D10 = QStringLiteral("3232-0000");
        c.PG = QDate(2020, 3, 10);
        c.VP = platform::Money::fromUnits(13000);
        c.DVP = QStringLiteral("CH 12");
        QVERIFY(accounts::incluiConta(c).ok());
        Conta semValor = conta("08", "Pagar", "F", QDate(2020, 3, 6));
        semValor.D5.reset();
        QVERIFY(accounts::incluiConta(semValor).ok());
        const Escolha e{accounts::operacaoPagar, accounts::contaQuitada, DataDoPeriodo::Vencimento,
                        DataDoPeriodo::Vencimento, QDate(2020, 3, 1), QDate(2020, 3, 31), {}, {}};
        const Cabecalho aberta{QStringLiteral("RELA"), QStringLiteral("1/03/2020"), QStringLiteral("31/03/2020"),
                               QStringLiteral("CLIENTE: Ana Souza"), false, false};
        QVERIFY(substituiPelasEscolhidas(e, aberta).ok());
        QList<Rela3> linhas = *linhasDeRela3();
        QCOMPARE(linhas.size(), 2);
        Rela3 esperada;
        esperada.D2 = c.D2;
        esperada.D3 = c.D3;
        esperada.D4 = c.D4;
        esperada.D5 = c.D5;
        esperada.D6 = c.D6;
        esperada.D7 = c.D7;
        esperada.D8 = c.D8;
        esperada.D9 = c.D9;
        esperada.D10 = c.D10;
        esperada.EMPRESA = c.NOME;
        esperada.RELA = aberta.RELA;
        esperada.DI = aberta.DI;
        esperada.DF = aberta.DF;
        esperada.TIPO = aberta.TIPO;
        esperada.DVP = QStringLiteral(""); // an open kind's row leaves the settlement out
        QCOMPARE(linhas[0], esperada);
        QVERIFY(!linhas[1].D5); // an amount never typed stays absent
        QCOMPARE(linhas[1].D7, QString());

        Cabecalho quitada = aberta;
        quitada.quitadas = true;
        quitada.emissaoEhPagamento = true;
        QVERIFY(substituiPelasEscolhidas(e, quitada).ok());
        linhas = *linhasDeRela3();
        QCOMPARE(linhas.size(), 2);
        esperada.D2 = c.PG;
        esperada.PG = c.PG;
        esperada.VP = c.VP;
        esperada.DVP = c.DVP;
        QCOMPARE(linhas[0], esperada);
        QVERIFY(!linhas[1].D2.isValid() && !linhas[1].PG.isValid() && !linhas[1].VP); // no payment stored
    }

    // A run that cannot read the accounts leaves the last run's rows as they were.
    void aFailedRunKeepsTheLastRows()
    {
        QVERIFY(accounts::incluiConta(conta("01", "Pagar", "A", QDate(2020, 3, 5))).ok());
        const Escolha e{accounts::operacaoPagar, accounts::contaAberta, DataDoPeriodo::Vencimento,
                        DataDoPeriodo::Vencimento, QDate(2020, 3, 1), QDate(2020, 3, 31), {}, {}};
        QCOMPARE(escolhidas(e), QStringList{"01"});
        platform::closeDataFiles();
        QVERIFY(QFile::remove(platform::programFile(accounts::arquivoContas)));
        QVERIFY(!substituiPelasEscolhidas(e, {}).ok());
        QCOMPARE(documentos(*linhasDeRela3()), QStringList{"01"});
    }

    // The file is made on this computer, outside the shared folder, and each run replaces the
    // last one's rows whole.
    void stagingReplacesTheRowsOnThisComputer()
    {
        QVERIFY(QFileInfo(arquivoRela3()).absolutePath() != QDir(platform::programFolder()).absolutePath());
        QVERIFY(!platform::programFileExists(nomeDoArquivoRela3));
        Rela3 a;
        a.D4 = QStringLiteral("A");
        Rela3 b;
        b.D4 = QStringLiteral("B");
        QVERIFY(substituiLinhas({a, b}).ok());
        QVERIFY(QFileInfo::exists(arquivoRela3()));
        QVERIFY(!platform::programFileExists(nomeDoArquivoRela3));
        QCOMPARE(*linhasDeRela3(), (QList<Rela3>{a, b}));
        QVERIFY(substituiLinhas({b}).ok());
        QCOMPARE(*linhasDeRela3(), QList<Rela3>{b});
        QVERIFY(substituiLinhas(QList<Rela3>{}).ok());
        QVERIFY(linhasDeRela3()->isEmpty());
    }

    // A run begins with a new file: it never reads the last run's rows (here no page of them could
    // be read), and a journal a run cut short left beside them is not played into the new rows.
    void aRunNeverReadsTheLastRunsRows()
    {
        QList<Rela3> muitas;
        for (int i = 0; i < 2000; ++i)
            muitas << linhaDoDocumento(QStringLiteral("doc %1").arg(i));
        QVERIFY(substituiLinhas(muitas).ok());
        platform::closeDataFiles();
        const QString arquivo = arquivoRela3();

        // The last run cut short halfway through emptying the file: its journal holds the pages as
        // they were, the file some of them already emptied.
        const QString cortado = m_folder->filePath(QStringLiteral("cortado"));
        {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(arquivo).constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; DELETE FROM Rela3 WHERE rowid > 1000",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            QVERIFY(QFileInfo(arquivo + QStringLiteral("-journal")).size() > 0);
            QVERIFY(QFile::copy(arquivo, cortado));
            QVERIFY(QFile::copy(arquivo + QStringLiteral("-journal"), cortado + QStringLiteral("-journal")));
            sqlite3_close(db);
        }
        QVERIFY(QFile::remove(arquivo));
        QVERIFY(QFile::rename(cortado, arquivo));
        QVERIFY(QFile::rename(cortado + QStringLiteral("-journal"), arquivo + QStringLiteral("-journal")));
        // And every page after the header made unreadable.
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(4096));
            QVERIFY(f.write(QByteArray(int(f.size() - 4096), '\xff')) > 0);
        }

        QVERIFY(substituiLinhas({linhaDoDocumento(QStringLiteral("novo"))}).ok());
        QCOMPARE(documentos(*linhasDeRela3()), QStringList{"novo"});
        platform::Database db(arquivo);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // Nothing of the last run is left in the folder.
        QCOMPARE(QDir(platform::computerFolder()).entryList(QDir::Files), QStringList{nomeDoArquivoRela3});
    }

    // Two computers on one folder each stage their own rows: neither run empties or reads the
    // other's.
    void eachComputerStagesItsOwnRows()
    {
        QVERIFY(substituiLinhas({linhaDoDocumento(QStringLiteral("daqui"))}).ok());
        QCOMPARE(OtherComputer::run(platform::programFolder(), QStringLiteral("prepara"), {QStringLiteral("de la")}), 0);
        QCOMPARE(documentos(*linhasDeRela3()), QStringList{"daqui"});
        QVERIFY(substituiLinhas({linhaDoDocumento(QStringLiteral("outra daqui"))}).ok());
        QCOMPARE(documentos(*linhasDeRela3()), QStringList{"outra daqui"});
        const QString dela = QDir(platform::programFolder()).filePath(QStringLiteral("outro-computador/") + nomeDoArquivoRela3);
        platform::Database la(dela);
        QCOMPARE(la.texts(QStringLiteral("SELECT D4 FROM Rela3")), QStringList{"de la"});
    }
};

VESDRA_TEST_MAIN(Rela3Test)
#include "tst_rela3.moc"
