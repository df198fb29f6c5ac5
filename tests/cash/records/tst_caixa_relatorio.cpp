// The cash-book reports' staging: which entries each kind stages and with what, the balance up to
// the end of the period, and the staging file kept on this computer.

#include "accounts/records/lancamento.h"
#include "cash/records/caixa_relatorio.h"
#include "platform/computer_folder.h"
#include "platform/program_folder.h"
#include "test_folder.h"

#include <QDir>
#include <QTest>

using namespace cash;
using accounts::Lancamento;
using platform::Money;

namespace {

Money reais(const char *texto)
{
    return *Money::parse(QString::fromLatin1(texto));
}

void lanca(const QDate &dia, const QString &tipo, const char *valor, const QString &plano)
{
    Lancamento l;
    l.A1 = dia;
    l.A2 = tipo;
    l.A3 = QStringLiteral("D-") + QString::number(dia.day());
    l.A4 = QStringLiteral("Dinheiro");
    l.A5 = reais(valor);
    l.A6 = QStringLiteral("Histórico ") + QString::fromLatin1(valor);
    l.PLANO = plano;
    l.NOME = QStringLiteral("Escola Modelo");
    QVERIFY(accounts::lancaNoCaixa(l).ok());
}

const QString debito = accounts::lancamentoDebito;
const QString credito = accounts::lancamentoCredito;
const QString receita = QStringLiteral("Receita");

// Entries before 1980, on its first day, before the period, on both ends and after it.
void umCaixa()
{
    lanca(QDate(1979, 12, 31), debito, "5000,00", receita);   // 0000001: counts nowhere
    lanca(QDate(1980, 1, 1), debito, "10,00", receita);       // 0000002: balance only
    lanca(QDate(2026, 12, 1), credito, "100,00", receita);    // 0000003: balance only
    lanca(QDate(2026, 12, 5), debito, "30,00", receita);      // 0000004: start day
    lanca(QDate(2026, 12, 7), credito, "12,50", QStringLiteral("Despesas")); // 0000005
    lanca(QDate(2026, 12, 7), QStringLiteral("Outro"), "1,00", receita);     // 0000006: neither kind
    lanca(QDate(2026, 12, 10), debito, "2,50", QStringLiteral("receita"));   // 0000007: end day
    lanca(QDate(2026, 12, 11), credito, "999,00", receita);   // 0000008: after the end
}

const QDate inicio(2026, 12, 5);
const QDate fim(2026, 12, 10);

// The rows a print stages, made from the entries as the program reads them: what the staging's one
// statement must store, column for column.
QList<LinhaRelatorioCaixa> comoLidas(TipoRelatorioCaixa tipo, const QString &plano, const QDate &de,
                                     const QDate &ate, const QString &saldo)
{
    QList<LinhaRelatorioCaixa> linhas;
    const auto periodo = tipo == TipoRelatorioCaixa::PorPlano ? accounts::lancamentosDoPeriodo(de, ate, plano)
                                                              : accounts::lancamentosDoPeriodo(de, ate);
    if (!periodo.ok())
        return linhas;
    for (const Lancamento &l : *periodo) {
        const bool deb = l.A2 == debito;
        const bool cre = l.A2 == credito;
        if ((tipo == TipoRelatorioCaixa::SomenteDebitos && !deb) || (tipo == TipoRelatorioCaixa::SomenteCreditos && !cre)
            || (tipo == TipoRelatorioCaixa::PorPlano && l.PLANO != plano))
            continue;
        LinhaRelatorioCaixa linha{l.codigo, l.A1, l.A2, l.A3, l.A4, l.A6, diaDoPeriodo(de), diaDoPeriodo(ate),
                                  l.NOME, saldo, {}, {}, {}};
        if (deb)
            linha.DE = l.A5;
        if (cre)
            linha.CR = l.A5;
        linha.L = tipo == TipoRelatorioCaixa::PorPlano ? plano
                  : deb                                 ? QStringLiteral("D")
                  : cre                                 ? QStringLiteral("C")
                                                        : QString();
        linhas << linha;
    }
    return linhas;
}

// The staged rows as stored: each value with its type, so an empty text and none differ.
QStringList comoGuardadas()
{
    platform::Database db(caminhoDoRelatorioCaixa());
    QStringList colunas;
    for (const QString &nome : tabelaRelatorioCaixa().writtenNames())
        colunas << QStringLiteral("quote(%1)").arg(nome);
    return db.texts(
        QStringLiteral("SELECT %1 FROM Rela2 ORDER BY rowid").arg(colunas.join(QStringLiteral(" || ' ' || "))));
}

QStringList resumo(const QList<LinhaRelatorioCaixa> &linhas)
{
    QStringList r;
    for (const LinhaRelatorioCaixa &l : linhas)
        r << QStringLiteral("%1 %2 L=%3 DE=%4 CR=%5")
                 .arg(l.CODIGO, l.A2, l.L, l.DE ? l.DE->formatPlain() : QStringLiteral("-"),
                      l.CR ? l.CR->formatPlain() : QStringLiteral("-"));
    return r;
}

} // namespace

class CaixaRelatorioTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    QList<LinhaRelatorioCaixa> prepara(TipoRelatorioCaixa tipo, const QString &plano = {}, QDate de = inicio,
                                       QDate ate = fim, QString *saldo = nullptr)
    {
        const platform::WriteResult r = preparaRelatorioCaixa(tipo, plano, de, ate, saldo);
        if (!r.ok())
            return {};
        return *linhasPreparadas();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({accounts::esquemaCaixa()}));
        umCaixa();
    }

    void cleanup() { m_folder.reset(); }

    void texts()
    {
        QCOMPARE(diaDoPeriodo(QDate(2026, 12, 5)), QStringLiteral("5/12/2026"));
        QCOMPARE(diaDoPeriodo(QDate(2026, 1, 15)), QStringLiteral("15/01/2026"));
        const QList<std::pair<const char *, const char *>> saldos = {
            {"-70,00", "-70"}, {"22,50", "22,5"}, {"0,00", "0"}, {"1234,50", "1234,5"}, {"0,05", "0,05"},
            {"-0,10", "-0,1"}};
        for (const auto &[valor, texto] : saldos)
            QCOMPARE(textoDoSaldo(reais(valor)), QString::fromLatin1(texto));
    }

    // Each kind stages the period's entries it keeps, in date order, with its own L; amounts go
    // only into DE or CR by the entry's kind.
    void eachKindStagesItsEntries_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("plano");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("completo") << int(TipoRelatorioCaixa::Completo) << QString()
                                  << QStringList{"0000004 Débito L=D DE=30,00 CR=-",
                                                 "0000005 Crédito L=C DE=- CR=12,50",
                                                 "0000006 Outro L= DE=- CR=-",
                                                 "0000007 Débito L=D DE=2,50 CR=-"};
        QTest::newRow("débitos") << int(TipoRelatorioCaixa::SomenteDebitos) << QString()
                                 << QStringList{"0000004 Débito L=D DE=30,00 CR=-",
                                                "0000007 Débito L=D DE=2,50 CR=-"};
        QTest::newRow("créditos") << int(TipoRelatorioCaixa::SomenteCreditos) << QString()
                                  << QStringList{"0000005 Crédito L=C DE=- CR=12,50"};
        // The plan is compared exactly: "receita" is another plan.
        QTest::newRow("plano") << int(TipoRelatorioCaixa::PorPlano) << receita
                               << QStringList{"0000004 Débito L=Receita DE=30,00 CR=-",
                                              "0000006 Outro L=Receita DE=- CR=-"};
    }

    void eachKindStagesItsEntries()
    {
        QFETCH(int, tipo);
        QFETCH(QString, plano);
        QFETCH(QStringList, linhas);
        QString saldo;
        const QList<LinhaRelatorioCaixa> preparadas = prepara(TipoRelatorioCaixa(tipo), plano, inicio, fim, &saldo);
        QCOMPARE(resumo(preparadas), linhas);
        // The balance runs from 01/01/1980 to the end, whatever the start, kind or plan:
        // 10 + 30 + 2,50 debits minus 100 + 12,50 credits.
        QCOMPARE(saldo, QStringLiteral("-70"));
        for (const LinhaRelatorioCaixa &l : preparadas) {
            QCOMPARE(l.DI, QStringLiteral("5/12/2026"));
            QCOMPARE(l.DF, QStringLiteral("10/12/2026"));
            QCOMPARE(l.SALDO, QStringLiteral("-70"));
            QCOMPARE(l.NOME, QStringLiteral("Escola Modelo"));
            QCOMPARE(l.A3, QStringLiteral("D-") + QString::number(l.A1.day()));
            QCOMPARE(l.A4, QStringLiteral("Dinheiro"));
            QVERIFY(l.A1 >= inicio && l.A1 <= fim);
        }
    }

    void periodsAndBalance()
    {
        QString saldo;
        // A start after the end stages nothing; the balance is still the one up to the end.
        QCOMPARE(prepara(TipoRelatorioCaixa::Completo, {}, fim, inicio, &saldo).size(), 0);
        QCOMPARE(saldo, QStringLiteral("-60")); // 10 + 30 - 100
        prepara(TipoRelatorioCaixa::Completo, {}, QDate(1900, 1, 1), QDate(1980, 1, 1), &saldo);
        QCOMPARE(saldo, QStringLiteral("10"));
        // Debits alone: 12,50 and 10,00 give 22,5.
        {
            platform::Database db(accounts::arquivoCaixa);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM Cada")));
        }
        lanca(QDate(2026, 12, 1), debito, "12,50", receita);
        lanca(QDate(2026, 12, 2), debito, "10,00", receita);
        prepara(TipoRelatorioCaixa::SomenteCreditos, {}, inicio, fim, &saldo);
        QCOMPARE(saldo, QStringLiteral("22,5"));
    }

    // Entries another program or an older version may have left: no texts, no kind, no amount, a
    // kind in other letters, an amount kept as text, a day that is no day. Each kind stages them
    // as reading each entry and writing its row would, value for value and type for type.
    void oddEntriesStagedAsRead_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("plano");
        QTest::newRow("completo") << int(TipoRelatorioCaixa::Completo) << QString();
        QTest::newRow("débitos") << int(TipoRelatorioCaixa::SomenteDebitos) << QString();
        QTest::newRow("créditos") << int(TipoRelatorioCaixa::SomenteCreditos) << QString();
        QTest::newRow("plano") << int(TipoRelatorioCaixa::PorPlano) << receita;
        QTest::newRow("plano vazio") << int(TipoRelatorioCaixa::PorPlano) << QString();
    }

    void oddEntriesStagedAsRead()
    {
        QFETCH(int, tipo);
        QFETCH(QString, plano);
        {
            platform::Database db(accounts::arquivoCaixa);
            const QStringList estranhos = {
                "'0000101', '2026-12-06', NULL, NULL, NULL, 500, NULL, NULL, NULL",
                "'0000102', '2026-12-06', 'Débito', '', '', NULL, '', '', ''",
                "'0000103', '2026-12-08', 'débito', 'x', 'y', 700, 'z', 'Receita', 'E'",
                "'0000104', '2026-12-08', 'Crédito', 'x', 'y', '1234', 'z', 'Receita', 'E'",
                "'0000105', '2026-12-08x', 'Crédito', 'x', 'y', 900, 'z', 'Receita', 'E'",
                "NULL, '2026-12-09', 'Débito', 'x', 'y', 50, 'z', 'Receita', NULL",
                "'0000106', '2026-12-09T10:00', 'Débito', 'x', 'y', 60, 'z', 'Receita', 'E'",
                "'0000107', '2026-12-0912', 'Débito', 'x', 'y', 70, 'z', 'Receita', 'E'",
                "'0000108', '2026-12-07 ', NULL, 'x', 'y', 80, 'z', '', 'E'",
            };
            for (const QString &valores : estranhos)
                QVERIFY(db.exec(QStringLiteral("INSERT INTO Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME) VALUES (%1)")
                                    .arg(valores)));
        }
        QString saldo;
        QVERIFY(preparaRelatorioCaixa(TipoRelatorioCaixa(tipo), plano, inicio, fim, &saldo).ok());
        const QStringList copiadas = comoGuardadas();

        const QList<LinhaRelatorioCaixa> lidas = comoLidas(TipoRelatorioCaixa(tipo), plano, inicio, fim, saldo);
        {
            platform::Database db(caminhoDoRelatorioCaixa());
            QVERIFY(db.exec(QStringLiteral("DELETE FROM Rela2")));
            for (const LinhaRelatorioCaixa &l : lidas)
                QVERIFY(db.exec(tabelaRelatorioCaixa().insertStatement(), tabelaRelatorioCaixa().values(l)));
        }
        QCOMPARE(copiadas, comoGuardadas());
        QVERIFY(!copiadas.isEmpty() || TipoRelatorioCaixa(tipo) == TipoRelatorioCaixa::PorPlano);
    }

    // Each print empties the table first; the file lies in this computer's folder, never in the
    // shared program folder.
    void stagingIsRefilledAndPrivate()
    {
        QCOMPARE(prepara(TipoRelatorioCaixa::Completo).size(), 4);
        QCOMPARE(prepara(TipoRelatorioCaixa::SomenteCreditos).size(), 1);
        QVERIFY(!platform::programFileExists(arquivoRelatorioCaixa));
        const QString caminho = caminhoDoRelatorioCaixa();
        QVERIFY(QFile::exists(caminho));
        QVERIFY(caminho.startsWith(platform::computerFolder()));
        QVERIFY(!QDir(platform::programFolder()).entryList(QDir::Files).contains(arquivoRelatorioCaixa,
                                                                                  Qt::CaseInsensitive));
    }

    // A cash book that cannot be read stages nothing and leaves the previous print's rows.
    void aFailedReadKeepsThePreviousRows()
    {
        QCOMPARE(prepara(TipoRelatorioCaixa::SomenteDebitos).size(), 2);
        QVERIFY(QFile::rename(m_folder->filePath(accounts::arquivoCaixa), m_folder->filePath(QStringLiteral("x"))));
        platform::closeDataFiles();
        QVERIFY(!preparaRelatorioCaixa(TipoRelatorioCaixa::Completo, {}, inicio, fim).ok());
        QCOMPARE(linhasPreparadas()->size(), 2);
    }
};

QTEST_GUILESS_MAIN(CaixaRelatorioTest)
#include "tst_caixa_relatorio.moc"
