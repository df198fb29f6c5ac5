#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "kept_totals.h"
#include "disk_faults.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "query_plans.h"
#include "record_round_trip.h"
#include "test_folder.h"

#include <QRandomGenerator>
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

// One entry of the cash book's fixture.
Lancamento entrada(const QDate &dia, const QString &tipo, const char *valor, const QString &plano = {})
{
    Lancamento l;
    l.A1 = dia;
    l.A2 = tipo;
    l.A5 = Money::parse(QString::fromLatin1(valor));
    l.A6 = QStringLiteral("Histórico");
    l.PLANO = plano;
    return l;
}

const QDate dia1(2026, 12, 4);
const QDate dia2(2026, 12, 5);
const QDate dia3(2026, 12, 6);

// Several days of entries: debits, credits, an entry of neither kind and one of another case.
void umCaixaDeVariosDias()
{
    const QList<Lancamento> entradas = {
        entrada(dia1, lancamentoDebito, "1.000,00", QStringLiteral("Receita")),
        entrada(dia1, lancamentoCredito, "250,00", QStringLiteral("Despesas")),
        entrada(dia2, lancamentoDebito, "100,00", QStringLiteral("Receita")),
        entrada(dia2, lancamentoCredito, "30,00", QStringLiteral("receita")),
        entrada(dia2, QStringLiteral("Estorno"), "999,00", QStringLiteral("Receita")),
        entrada(dia2, QStringLiteral("débito"), "999,00", QStringLiteral("Receita")),
        entrada(dia3, lancamentoCredito, "50,00", QStringLiteral("Receita")),
    };
    for (Lancamento l : entradas)
        QVERIFY(lancaNoCaixa(l).ok());
}

QStringList codigos(const platform::ReadResult<QList<Lancamento>> &lidos)
{
    QStringList lista;
    for (const Lancamento &l : *lidos)
        lista << l.codigo;
    return lista;
}

Money reais(const char *texto)
{
    return *Money::parse(QString::fromLatin1(texto));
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

    // A day's entries in code order, their totals and the balance as debits minus credits; an
    // entry of any other kind (another letter case too) is listed and counts nowhere.
    void aDaysEntriesAndTotals()
    {
        umCaixaDeVariosDias();
        const auto doDia = lancamentosDoDia(dia2);
        QVERIFY(doDia.ok());
        QCOMPARE(codigos(doDia), (QStringList{"0000003", "0000004", "0000005", "0000006"}));
        const auto totais = totaisDe(*doDia);
        QVERIFY(totais.ok());
        QCOMPARE(totais->debitos, reais("100,00"));
        QCOMPARE(totais->creditos, reais("30,00"));
        QCOMPARE(*totais->saldo(), reais("70,00"));

        const auto soCredito = totaisDe(*lancamentosDoDia(dia3));
        QCOMPARE(*soCredito->saldo(), reais("-50,00"));
        QCOMPARE(codigos(lancamentosDoDia(QDate(2026, 12, 7))), QStringList());
        QCOMPARE(codigos(todosOsLancamentos()).size(), 7);
    }

    // Small amounts add up to the cent however many there are.
    void totalsAreExact()
    {
        for (const char *valor : {"1.234,50", "0,10", "0,20"}) {
            Lancamento l = entrada(dia1, lancamentoDebito, valor);
            QVERIFY(lancaNoCaixa(l).ok());
        }
        for (int i = 0; i < 1000; ++i) {
            Lancamento l = entrada(dia2, lancamentoDebito, "0,10");
            QVERIFY(lancaNoCaixa(l).ok());
        }
        QCOMPARE(totaisDe(*lancamentosDoDia(dia1))->debitos, reais("1.234,80"));
        QCOMPARE(totaisDoCaixa(std::nullopt, dia2)->debitos, reais("1.334,80"));
    }

    // The period includes both ends; a start after the end lists nothing; the plan is compared
    // exactly. The totals up to the end have no lower bound unless one is given.
    void periodBoundariesAndPlans()
    {
        umCaixaDeVariosDias();
        QCOMPARE(codigos(lancamentosDoPeriodo(dia2, dia3)),
                 (QStringList{"0000003", "0000004", "0000005", "0000006", "0000007"}));
        QCOMPARE(codigos(lancamentosDoPeriodo(dia1, dia1)), (QStringList{"0000001", "0000002"}));
        QCOMPARE(codigos(lancamentosDoPeriodo(dia3, dia2)), QStringList());
        QCOMPARE(codigos(lancamentosDoPeriodo(dia1, dia3, QStringLiteral("Receita"))),
                 (QStringList{"0000001", "0000003", "0000005", "0000006", "0000007"}));
        QCOMPARE(codigos(lancamentosDoPeriodo(dia1, dia3, QStringLiteral("receita"))), QStringList{"0000004"});
        QCOMPARE(codigos(lancamentosDoPeriodo(dia1, dia3, QString())), QStringList());

        const auto ateODia2 = totaisDoCaixa(std::nullopt, dia2);
        QVERIFY(ateODia2.ok());
        QCOMPARE(ateODia2->debitos, reais("1.100,00"));
        QCOMPARE(ateODia2->creditos, reais("280,00"));
        QCOMPARE(*ateODia2->saldo(), reais("820,00"));
        QCOMPARE(*totaisDoCaixa(dia2, dia2)->saldo(), reais("70,00"));
        QCOMPARE(*totaisDoCaixa(std::nullopt, dia3, QStringLiteral("Receita"))->saldo(), reais("1.050,00"));
        QCOMPARE(*totaisDoCaixa(std::nullopt, QDate(2026, 12, 3))->saldo(), Money());
        QCOMPARE(*totaisDoCaixa(dia3, dia2)->saldo(), Money());
    }

    // Reads of one day or one period go through the index on the date, never the whole table.
    void daysAndPeriodsReadThroughTheDateIndex()
    {
        umCaixaDeVariosDias();
        platform::Database db(arquivoCaixa);
        verifyReadsThroughIndex(queryPlans(db, [&] { (void)lancamentosDoDia(db, dia2); }), QStringLiteral("Cada_A1"));
        verifyReadsThroughIndex(queryPlans(db, [&] { (void)lancamentosDoPeriodo(db, dia1, dia2); }),
                                QStringLiteral("Cada_A1"));
        verifyReadsThroughIndex(
            queryPlans(db, [&] { (void)lancamentosDoPeriodo(db, dia1, dia2, QStringLiteral("Receita")); }),
            QStringLiteral("Cada_A1"));
        verifyReadsThroughIndex(queryPlans(db, [&] { (void)totaisDoCaixa(db, std::nullopt, dia2); }),
                                QStringLiteral("Cada_A1"));
        verifyReadsThroughIndex(queryPlans(db, [&] { (void)totaisDoCaixa(db, dia1, dia2); }),
                                QStringLiteral("Cada_A1"));
    }

    // The totals over more than a month read the whole months from what the file keeps per month and plan.
    // Whatever writes the entries (a posting, a deletion, a change made by another program, "Apaga
    // tudo"), the kept totals stay what the entries add up to, and the totals up to any day, with or
    // without a plan, are those of the plain sum over every entry.
    void keptTotalsFollowEveryWrite()
    {
        QRandomGenerator sorte(47);
        const QList<QDate> dias{QDate(2025, 11, 30), QDate(2025, 12, 1),  QDate(2025, 12, 15), QDate(2025, 12, 31),
                                QDate(2026, 1, 1),   QDate(2026, 1, 31),  QDate(2026, 2, 28),  QDate(2026, 3, 1)};
        const QStringList tipos{lancamentoDebito, lancamentoCredito, QStringLiteral("débito"), QStringLiteral("Estorno")};
        const QList<QVariant> planos{QStringLiteral("Receita"), QStringLiteral("receita"), QStringLiteral("Despesas"),
                                     QStringLiteral(""), QVariant()};
        const auto umDe = [&](const auto &lista) { return lista.at(sorte.bounded(int(lista.size()))); };
        const auto plano = [&] {
            const QVariant p = umDe(planos);
            return p.isNull() ? QString() : p.toString();
        };

        // The totals as the whole book adds them, for the comparison.
        const auto somaSimples = [](const std::optional<QDate> &desde, const QDate &ate,
                                    const std::optional<QString> &doPlano) {
            platform::Database db(arquivoCaixa);
            QVariantList valores{lancamentoDebito, lancamentoCredito, platform::isoDate(ate)};
            QString onde = QStringLiteral("A1 <= ?");
            if (desde) {
                onde += QStringLiteral(" AND A1 >= ?");
                valores << platform::isoDate(*desde);
            }
            if (doPlano) {
                onde += QStringLiteral(" AND PLANO = ? COLLATE BINARY");
                valores << *doPlano;
            }
            const platform::Row somas = *db.first(QStringLiteral("SELECT SUM(CASE WHEN A2 = ? THEN A5 END) AS d, "
                                                                 "SUM(CASE WHEN A2 = ? THEN A5 END) AS c FROM Cada WHERE %1")
                                                      .arg(onde),
                                                  valores);
            return std::pair(somas.number(QStringLiteral("d")), somas.number(QStringLiteral("c")));
        };
        const auto confere = [&](const QString &onde) {
            QCOMPARE(totaisGuardadosQueDiferem(), QStringList());
            QList<QDate> ates = dias;
            ates << QDate(2025, 11, 1) << QDate(2026, 2, 1) << QDate(2026, 12, 31);
            // From the book's first entry, or from a day (the cash-book reports count from
            // 01/01/1980), to each day.
            QList<std::optional<QDate>> desdes{std::nullopt, QDate(1980, 1, 1)};
            for (const QDate &dia : std::as_const(ates))
                desdes << dia;
            for (const std::optional<QDate> &desde : std::as_const(desdes)) {
                for (const QDate &ate : std::as_const(ates)) {
                    if (desde && *desde > ate)
                        continue;
                    for (const std::optional<QString> &doPlano :
                         {std::optional<QString>(), std::optional(QStringLiteral("Receita")),
                          std::optional(QStringLiteral("receita")), std::optional(QStringLiteral(""))}) {
                        const auto lidos = totaisDoCaixa(desde, ate, doPlano);
                        QVERIFY2(lidos.ok(), qPrintable(onde));
                        const auto [debitos, creditos] = somaSimples(desde, ate, doPlano);
                        const QString caso = QStringLiteral("%1, from %2 to %3, plan %4")
                                                 .arg(onde, desde ? desde->toString(Qt::ISODate) : QStringLiteral("the first"),
                                                      ate.toString(Qt::ISODate), doPlano.value_or(QStringLiteral("none")));
                        QVERIFY2(lidos->debitos == Money::fromUnits(debitos), qPrintable(caso));
                        QVERIFY2(lidos->creditos == Money::fromUnits(creditos), qPrintable(caso));
                    }
                }
            }
        };

        for (int passo = 1; passo <= 300; ++passo) {
            const QStringList guardados = codigosNoCaixa();
            const int escolha = guardados.isEmpty() ? 0 : sorte.bounded(10);
            if (escolha < 6) {
                Lancamento l = entrada(umDe(dias), umDe(tipos), "0,00", plano());
                l.A5 = sorte.bounded(8) == 0 ? std::nullopt : std::optional(Money::fromUnits(sorte.bounded(1, 500000)));
                QVERIFY(lancaNoCaixa(l).ok());
            } else if (escolha < 8) {
                QVERIFY(*apagaLancamento(umDe(guardados)));
            } else {
                // Entries are never changed by the program; one changed by any other means is counted
                // as changed all the same, its day taken away and given back included.
                const QString codigo = umDe(guardados);
                const QList<std::pair<QString, QVariant>> mudancas{
                    {QStringLiteral("A1"), platform::isoDate(umDe(dias))},
                    {QStringLiteral("A1"), QVariant()},
                    {QStringLiteral("A2"), umDe(tipos)},
                    {QStringLiteral("A5"), sorte.bounded(1, 500000)},
                    {QStringLiteral("A5"), QVariant()},
                    {QStringLiteral("PLANO"), umDe(planos)},
                };
                const auto [coluna, valor] = umDe(mudancas);
                platform::Database db(arquivoCaixa);
                QVERIFY(db.exec(QStringLiteral("UPDATE Cada SET %1 = ? WHERE codigo = ?").arg(coluna), {valor, codigo}));
            }
            if (passo % 75 == 0)
                confere(QStringLiteral("after %1 writes").arg(passo));
        }

        // Another computer's writes meet the same file rules: one posting and one deletion in one
        // statement each by the engine alone.
        {
            platform::Database db(arquivoCaixa);
            QVERIFY(db.exec(QStringLiteral("INSERT INTO Cada (codigo, A1, A2, A5, PLANO) VALUES ('9999999', '2026-01-10', ?, 12345, 'Receita')"),
                            {lancamentoDebito}));
            QVERIFY(db.exec(QStringLiteral("DELETE FROM Cada WHERE rowid IN (SELECT rowid FROM Cada ORDER BY rowid LIMIT 20)")));
        }
        confere(QStringLiteral("after the engine's own writes"));

        QVERIFY(apagaOCaixa(false).ok());
        confere(QStringLiteral("after deleting everything"));
        QCOMPARE(totaisDoCaixa(std::nullopt, QDate(2026, 12, 31))->debitos, Money());
    }

    // A file made before the totals were kept has them made from its entries when it is opened,
    // and they follow its writes from then on.
    void anOlderFileHasItsMonthsSummedOnOpening()
    {
        platform::closeDataFiles();
        QVERIFY(QFile::remove(m_folder->filePath(arquivoCaixa)));
        platform::DataFileSchema antes = esquemaCaixa();
        antes.steps = {antes.steps.first()};
        QVERIFY(platform::prepareDataFile(antes).ok());
        umCaixaDeVariosDias();
        Lancamento outroMes = entrada(QDate(2026, 11, 30), lancamentoDebito, "7,00");
        QVERIFY(lancaNoCaixa(outroMes).ok());

        QVERIFY(platform::prepareDataFile(esquemaCaixa()).ok());
        QCOMPARE(totaisGuardadosQueDiferem(), QStringList());
        {
            platform::Database db(arquivoCaixa);
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CadaPorMes")).toInt(), 4);
        }
        QCOMPARE(*totaisDoCaixa(std::nullopt, dia2)->saldo(), reais("827,00"));
        Lancamento l = entrada(QDate(2026, 10, 2), lancamentoCredito, "27,00", QStringLiteral("Receita"));
        QVERIFY(lancaNoCaixa(l).ok());
        QCOMPARE(*totaisDoCaixa(std::nullopt, dia2)->saldo(), reais("800,00"));
        QCOMPARE(*totaisDoCaixa(std::nullopt, dia3, QStringLiteral("Receita"))->saldo(), reais("1.023,00"));
        QCOMPARE(totaisGuardadosQueDiferem(), QStringList());
    }

    void deletingOneEntry()
    {
        umCaixaDeVariosDias();
        const auto apagado = apagaLancamento(QStringLiteral("0000003"));
        QVERIFY(apagado.ok());
        QVERIFY(*apagado);
        QVERIFY(!*apagaLancamento(QStringLiteral("0000003")));
        QVERIFY(!*apagaLancamento(QString()));
        QCOMPARE(codigos(lancamentosDoDia(dia2)), (QStringList{"0000004", "0000005", "0000006"}));
        // The highest code is taken again once deleted: the next follows the highest stored.
        QVERIFY(*apagaLancamento(QStringLiteral("0000007")));
        Lancamento l = entrada(dia3, lancamentoDebito, "1,00");
        QVERIFY(lancaNoCaixa(l).ok());
        QCOMPARE(l.codigo, QStringLiteral("0000007"));
    }

    // "Apaga tudo": the entries alone, or the entries and every account in one write; with the
    // accounts' file held by another computer neither is deleted.
    void deletingEverything()
    {
        const auto umaConta = [] {
            Conta c;
            c.D1 = operacaoReceber;
            c.D3 = dia1;
            c.D5 = reais("10,00");
            c.D6 = QStringLiteral("Mensalidade");
            c.BX = contaAberta;
            QVERIFY(incluiConta(c).ok());
        };
        const auto contas = [] {
            platform::Database db(arquivoContas);
            return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada")).toInt();
        };
        umCaixaDeVariosDias();
        umaConta();
        QVERIFY(apagaOCaixa(false).ok());
        QCOMPARE(codigosNoCaixa(), QStringList());
        QCOMPARE(contas(), 1);

        umCaixaDeVariosDias();
        sqlite3 *outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_folder->filePath(arquivoContas)).constData(), &outro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        platform::Database::setBusyWait(50);
        QCOMPARE(apagaOCaixa(true).status().error, platform::DataError::Locked);
        QCOMPARE(sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(outro);
        QCOMPARE(codigosNoCaixa().size(), 7);
        QCOMPARE(contas(), 1);

        QVERIFY(apagaOCaixa(true).ok());
        QCOMPARE(codigosNoCaixa(), QStringList());
        QCOMPARE(contas(), 0);
    }

    // The disk reports an error once the settlement and its cash entry were committed: the outcome
    // says they were written (a caller that took it for "nothing written" would post them twice),
    // and both files hold them when opened anew.
    void settlementWrittenDespiteTheDisksErrorAfterwards()
    {
        Conta c;
        c.D1 = operacaoReceber;
        c.D5 = reais("150,00");
        c.BX = contaAberta;
        const ResultadoConta incluida = incluiConta(c);
        QVERIFY(incluida.ok());
        c.CODIGO = incluida.codigo;
        const std::optional<Conta> mostrada = *contaPorCodigo(c.CODIGO);
        c.VP = c.D5;
        Lancamento credito = lancamento(QStringLiteral("Mensalidade"));
        credito.A5 = c.D5;

        ResultadoConta baixa;
        {
            const DiskFailsAfterCommit disk;
            baixa = baixaConta(c, mostrada, &credito);
        }
        QCOMPARE(baixa.resultado, GravacaoConta::Feita);
        QCOMPARE(baixa.status.error, platform::DataError::DiskErrorAfterWrite);
        QVERIFY(!credito.codigo.isEmpty());

        platform::closeDataFiles();
        const platform::ReadResult<std::optional<Conta>> lida = contaPorCodigo(c.CODIGO);
        QVERIFY(lida.ok() && *lida);
        QCOMPARE((*lida)->BX, contaQuitada);
        QCOMPARE(codigosNoCaixa(), QStringList{credito.codigo});
    }
};

QTEST_GUILESS_MAIN(LancamentoTest)
#include "tst_lancamento.moc"
