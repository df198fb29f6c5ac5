#include "accounts/records/lancamento.h"

#include "accounts/records/conta.h"
#include "platform/dates.h"
#include "platform/grid_order.h"

namespace accounts {

using platform::Column;
using platform::Database;

namespace {
constexpr int digitosDoCodigo = 7;

using Lista = platform::ReadResult<QList<Lancamento>>;

// The plan of a search, compared exactly: the column itself ignores letter case.
QString filtroDoPlano(const std::optional<QString> &plano, QVariantList &valores)
{
    if (!plano)
        return {};
    valores << (plano->isNull() ? QStringLiteral("") : *plano);
    return QStringLiteral(" AND PLANO = ? COLLATE BINARY");
}

platform::DataStatus alemDoMaior()
{
    return {platform::DataError::Refused, QStringLiteral("cash-book total beyond the largest amount")};
}

Lista lista(Database &db, const QString &onde, const QVariantList &valores)
{
    const QString tabela = tabelaLancamento().nameIn(db);
    if (tabela.isEmpty())
        return Lista::failed(tabelaLancamento().notOnConnection());
    const platform::Rows rows = db.select(tabelaLancamento().selectFrom(tabela, onde), valores);
    return {db, tabelaLancamento().readAll(rows)};
}
} // namespace

namespace {

// The book's totals up to a day are asked for at every search, and the whole history would be
// read each time: the debits and credits of each month and plan are kept beside the entries,
// brought up to date by the file itself in the statement that adds, changes or deletes an entry,
// so whatever writes the table (this program, another computer, another version) keeps them.
// A month is the first seven characters of the entry's day ("2026-05"); the plan is kept as
// stored, compared exactly, with no plan apart from the empty one. An entry without a day counts
// in no total and is kept in none.
const QString tabelaPorMes = QStringLiteral("CadaPorMes");

QStringList saldosPorMes()
{
    // `sinal` is + for the row as it now is (NEW), - for the row as it was (OLD).
    const auto ajusta = [](const QString &linha, const QString &sinal) {
        const QString mes = QStringLiteral("substr(%1.A1, 1, 7)").arg(linha);
        const QString daLinha = QStringLiteral("MES = %1 AND PLANO IS %2.PLANO").arg(mes, linha);
        const auto doTipo = [&](const QString &tipo) {
            return QStringLiteral("IFNULL(CASE WHEN %1.A2 = '%2' THEN %1.A5 END, 0)").arg(linha, tipo);
        };
        return QStringLiteral("INSERT INTO CadaPorMes (MES, PLANO, DEBITOS, CREDITOS) SELECT %1, %2.PLANO, 0, 0 "
                              "WHERE %3 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CadaPorMes WHERE %4); "
                              "UPDATE CadaPorMes SET DEBITOS = DEBITOS %5 %6, CREDITOS = CREDITOS %5 %7 WHERE %4;")
            .arg(mes, linha, mes, daLinha, sinal, doTipo(lancamentoDebito), doTipo(lancamentoCredito));
    };
    const QString mais = ajusta(QStringLiteral("NEW"), QStringLiteral("+"));
    const QString menos = ajusta(QStringLiteral("OLD"), QStringLiteral("-"));
    return {
        QStringLiteral("CREATE TABLE CadaPorMes (MES TEXT NOT NULL, PLANO TEXT, DEBITOS INTEGER NOT NULL, "
                       "CREDITOS INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX CadaPorMes_MES ON CadaPorMes (MES, PLANO)"),
        // A file made before keeps its entries: their months are summed once, here.
        QStringLiteral("INSERT INTO CadaPorMes (MES, PLANO, DEBITOS, CREDITOS) "
                       "SELECT substr(A1, 1, 7), PLANO COLLATE BINARY, "
                       "IFNULL(SUM(CASE WHEN A2 = '%1' THEN A5 END), 0), IFNULL(SUM(CASE WHEN A2 = '%2' THEN A5 END), 0) "
                       "FROM Cada WHERE A1 IS NOT NULL GROUP BY 1, 2")
            .arg(lancamentoDebito, lancamentoCredito),
        QStringLiteral("CREATE TRIGGER Cada_inclui AFTER INSERT ON Cada BEGIN %1 END").arg(mais),
        QStringLiteral("CREATE TRIGGER Cada_altera AFTER UPDATE OF A1, A2, A5, PLANO ON Cada BEGIN %1 %2 END")
            .arg(menos, mais),
        QStringLiteral("CREATE TRIGGER Cada_apaga AFTER DELETE ON Cada BEGIN %1 END").arg(menos),
    };
}

} // namespace

const platform::RecordTable<Lancamento> &tabelaLancamento()
{
    static const platform::RecordTable<Lancamento> tabela{arquivoCaixa,
                                                          QStringLiteral("Cada"),
                                                          {
                                                              {"codigo", &Lancamento::codigo},
                                                              {"A1", &Lancamento::A1},
                                                              Column<Lancamento>::exact("A2", &Lancamento::A2),
                                                              {"A3", &Lancamento::A3},
                                                              {"A4", &Lancamento::A4},
                                                              {"A5", &Lancamento::A5},
                                                              {"A6", &Lancamento::A6},
                                                              {"PLANO", &Lancamento::PLANO},
                                                              {"NOME", &Lancamento::NOME},
                                                          }};
    return tabela;
}

platform::DataFileSchema esquemaCaixa()
{
    return {arquivoCaixa,
            {{tabelaLancamento().createStatement(),
              QStringLiteral("CREATE UNIQUE INDEX Cada_codigo ON Cada (codigo)"),
              // The next code reads the highest one through this index (Database::nextKey).
              QStringLiteral("CREATE INDEX Cada_numero ON Cada (CAST(codigo AS INTEGER) COLLATE BINARY)"),
              // A day's entries, and a period's.
              QStringLiteral("CREATE INDEX Cada_A1 ON Cada (A1)")},
             saldosPorMes(),
             // The days of a month are summed for the totals up to a day: read from the index alone,
             // the entries' rows are not visited.
             {QStringLiteral("DROP INDEX Cada_A1"), QStringLiteral("CREATE INDEX Cada_A1 ON Cada (A1, A2, A5, PLANO)")}}};
}

platform::WriteResult lancaNoCaixa(Database &db, Lancamento &l)
{
    const QString tabela = tabelaLancamento().nameIn(db);
    if (tabela.isEmpty())
        return tabelaLancamento().notOnConnection();
    const QString codigo = db.nextKey(tabela, QStringLiteral("codigo"), digitosDoCodigo);
    if (!db.ok())
        return db;
    Lancamento gravado = l;
    gravado.codigo = codigo;
    if (!db.exec(tabelaLancamento().insertInto(tabela), tabelaLancamento().values(gravado)))
        return db;
    l.codigo = codigo;
    return {};
}

platform::WriteResult lancaNoCaixa(Lancamento &l)
{
    Database db(arquivoCaixa);
    platform::Transaction tx(db);
    if (!tx.ok())
        return db;
    Lancamento gravado = l;
    if (const platform::WriteResult r = lancaNoCaixa(db, gravado); !r.ok())
        return r;
    if (!tx.commit())
        return db;
    l = gravado;
    return {};
}

Lista lancamentosDoDia(Database &db, const QDate &dia)
{
    if (!dia.isValid())
        return QList<Lancamento>{};
    return lista(db, QStringLiteral("WHERE A1 = ? ORDER BY codigo"), {platform::isoDate(dia)});
}

Lista lancamentosDoDia(const QDate &dia)
{
    Database db(arquivoCaixa);
    return lancamentosDoDia(db, dia);
}

platform::ReadResult<std::optional<Lancamento>> lancamentoPorCodigo(const QString &codigo)
{
    Database db(arquivoCaixa);
    const Lista lidos = lista(db, QStringLiteral("WHERE codigo = ?"), {codigo});
    if (!lidos.ok())
        return platform::ReadResult<std::optional<Lancamento>>::failed(lidos.status());
    return lidos->isEmpty() ? std::optional<Lancamento>() : std::optional(lidos->first());
}

Lista todosOsLancamentos(Database &db)
{
    return lista(db, QStringLiteral("ORDER BY A1, codigo"), {});
}

Lista todosOsLancamentos()
{
    Database db(arquivoCaixa);
    return todosOsLancamentos(db);
}

Lista lancamentosDoPeriodo(Database &db, const QDate &inicio, const QDate &fim, const std::optional<QString> &plano)
{
    if (!inicio.isValid() || !fim.isValid() || inicio > fim)
        return QList<Lancamento>{};
    QVariantList valores{platform::isoDate(inicio), platform::isoDate(fim)};
    const QString doPlano = filtroDoPlano(plano, valores);
    return lista(db, QStringLiteral("WHERE A1 BETWEEN ? AND ?%1 ORDER BY A1, codigo").arg(doPlano), valores);
}

Lista lancamentosDoPeriodo(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano)
{
    Database db(arquivoCaixa);
    return lancamentosDoPeriodo(db, inicio, fim, plano);
}

namespace {

QString ordemDaColuna(ColunaDoCaixa coluna)
{
    switch (coluna) {
    case ColunaDoCaixa::Dia: // shown as dd/MM/yyyy, and ordered as that text
        return platform::gridOrder(
            QStringLiteral("(substr(A1, 9, 2) || '/' || substr(A1, 6, 2) || '/' || substr(A1, 1, 4))"));
    case ColunaDoCaixa::Valor: // a number; none, an empty text after the numbers
        return QStringLiteral("A5 IS NULL, A5");
    case ColunaDoCaixa::Operacao:
        return platform::gridOrder(QStringLiteral("A2"));
    case ColunaDoCaixa::Documento:
        return platform::gridOrder(QStringLiteral("A3"));
    case ColunaDoCaixa::Tipo:
        return platform::gridOrder(QStringLiteral("A4"));
    case ColunaDoCaixa::Historico:
        return platform::gridOrder(QStringLiteral("A6"));
    case ColunaDoCaixa::Codigo:
        return platform::gridOrder(QStringLiteral("codigo"));
    case ColunaDoCaixa::Plano:
        return platform::gridOrder(QStringLiteral("PLANO"));
    }
    return QStringLiteral("A1");
}

} // namespace

platform::RowQuery consultaDoPeriodo(const QDate &inicio, const QDate &fim, const std::optional<QString> &plano,
                                     const QList<ColunaDoCaixa> &ordem)
{
    QStringList ordenada;
    for (ColunaDoCaixa coluna : ordem)
        ordenada << ordemDaColuna(coluna);
    ordenada << QStringLiteral("A1, codigo");
    QVariantList valores;
    QString condicao = QStringLiteral("0");
    if (inicio.isValid() && fim.isValid() && inicio <= fim) {
        valores << platform::isoDate(inicio) << platform::isoDate(fim);
        condicao = QStringLiteral("A1 BETWEEN ? AND ?") + filtroDoPlano(plano, valores);
    }
    return {arquivoCaixa,
            tabelaLancamento().table,
            condicao,
            valores,
            ordenada.join(QStringLiteral(", ")),
            tabelaLancamento().selectList(),
            {}};
}

namespace {

// The totals of the whole book, as its list names them.
enum TotalDoLivro { debitosDoLivro, creditosDoLivro };

} // namespace

platform::RowQuery consultaDeTodos()
{
    const QString doTipo = QStringLiteral("CASE WHEN A2 = ? THEN A5 END");
    using platform::RowTotal;
    return {arquivoCaixa,
            tabelaLancamento().table,
            {},
            {},
            QStringLiteral("A1, codigo"),
            tabelaLancamento().selectList(),
            {RowTotal(doTipo, {lancamentoDebito}, RowTotal::Kind::Sum, debitosDoLivro),
             RowTotal(doTipo, {lancamentoCredito}, RowTotal::Kind::Sum, creditosDoLivro)}};
}

platform::ReadResult<TotaisDoCaixa> totaisDaConsulta(const platform::RowPages &lista)
{
    const std::optional<qint64> debitos = lista.total(debitosDoLivro);
    const std::optional<qint64> creditos = lista.total(creditosDoLivro);
    const auto dentro = [](const std::optional<qint64> &centavos) {
        return centavos && *centavos >= -platform::Money::largest && *centavos <= platform::Money::largest;
    };
    if (!dentro(debitos) || !dentro(creditos))
        return platform::ReadResult<TotaisDoCaixa>::failed(alemDoMaior());
    TotaisDoCaixa totais;
    totais.debitos = platform::Money::fromUnits(*debitos);
    totais.creditos = platform::Money::fromUnits(*creditos);
    if (!totais.saldo())
        return platform::ReadResult<TotaisDoCaixa>::failed(alemDoMaior());
    return totais;
}

bool TotaisDoCaixa::soma(const Lancamento &l)
{
    platform::Money *total = l.A2 == lancamentoDebito ? &debitos : l.A2 == lancamentoCredito ? &creditos : nullptr;
    if (!total || !l.A5)
        return true;
    const std::optional<platform::Money> novo = total->plus(*l.A5);
    if (!novo)
        return false;
    *total = *novo;
    return true;
}

platform::ReadResult<TotaisDoCaixa> totaisDe(const QList<Lancamento> &lancamentos)
{
    TotaisDoCaixa totais;
    for (const Lancamento &l : lancamentos) {
        if (!totais.soma(l))
            return platform::ReadResult<TotaisDoCaixa>::failed(alemDoMaior());
    }
    if (!totais.saldo())
        return platform::ReadResult<TotaisDoCaixa>::failed(alemDoMaior());
    return totais;
}

platform::ReadResult<TotaisDoCaixa> totaisDoCaixa(Database &db, const std::optional<QDate> &desde, const QDate &ate,
                                                  const std::optional<QString> &plano)
{
    using Resultado = platform::ReadResult<TotaisDoCaixa>;
    const QString tabela = tabelaLancamento().nameIn(db);
    if (tabela.isEmpty())
        return Resultado::failed(tabelaLancamento().notOnConnection());
    if (!ate.isValid() || (desde && (!desde->isValid() || *desde > ate)))
        return TotaisDoCaixa{};
    // The kind is compared exactly (its column is declared so); SQLite stops a sum that would pass
    // a 64-bit number with an error, and the range of Money is checked below. The amounts of some
    // days' entries, as debits and credits, added (`sinal` "") or taken away ("-").
    QVariantList valores;
    const auto dosDias = [&](const QString &periodo, const QVariantList &limites, const QString &sinal) {
        valores << lancamentoDebito << lancamentoCredito << limites;
        return QStringLiteral("SELECT %1(CASE WHEN A2 = ? THEN A5 END) AS debitos, %1(CASE WHEN A2 = ? THEN A5 END) "
                              "AS creditos FROM %2 WHERE %3%4")
            .arg(sinal, tabela, periodo, filtroDoPlano(plano, valores));
    };
    QStringList partes;
    const QString primeiroMes = desde ? platform::isoDate(*desde).left(7) : QString();
    const QString ultimoMes = platform::isoDate(ate).left(7);
    if (desde && primeiroMes == ultimoMes) {
        partes << dosDias(QStringLiteral("A1 BETWEEN ? AND ?"), {platform::isoDate(*desde), platform::isoDate(ate)}, {});
    } else {
        // Over more than a month, the whole months come from their kept totals: the months from the
        // first one (or the book's first) to the last one, that one excluded; then the last month's
        // days up to the end are added, and the first month's days before the start taken away. As
        // texts compare, a day is before "2026-05" exactly when its first seven characters are, so
        // every entry from the start to the end is counted once, and no other.
        partes << dosDias(QStringLiteral("A1 BETWEEN ? AND ?"), {ultimoMes, platform::isoDate(ate)}, {});
        QString meses = QStringLiteral("MES < ?");
        valores << ultimoMes;
        if (desde) {
            meses += QStringLiteral(" AND MES >= ?");
            valores << primeiroMes;
        }
        partes << QStringLiteral("SELECT DEBITOS AS debitos, CREDITOS AS creditos FROM %1 WHERE %2%3")
                      .arg(db.table(arquivoCaixa, tabelaPorMes), meses, filtroDoPlano(plano, valores));
        if (desde)
            partes << dosDias(QStringLiteral("A1 >= ? AND A1 < ?"), {primeiroMes, platform::isoDate(*desde)},
                              QStringLiteral("-"));
    }
    const std::optional<platform::Row> lidas =
        db.first(QStringLiteral("SELECT SUM(debitos) AS debitos, SUM(creditos) AS creditos FROM (%1)")
                     .arg(partes.join(QStringLiteral(" UNION ALL "))),
                 valores);
    if (!db.ok())
        return Resultado::failed(db.status());
    TotaisDoCaixa totais;
    if (lidas) {
        const auto dentro = [](qint64 centavos) {
            return centavos >= -platform::Money::largest && centavos <= platform::Money::largest;
        };
        const qint64 debitos = lidas->number(QStringLiteral("debitos"));
        const qint64 creditos = lidas->number(QStringLiteral("creditos"));
        if (!dentro(debitos) || !dentro(creditos))
            return Resultado::failed(alemDoMaior());
        totais.debitos = platform::Money::fromUnits(debitos);
        totais.creditos = platform::Money::fromUnits(creditos);
        if (!totais.saldo())
            return Resultado::failed(alemDoMaior());
    }
    return totais;
}

platform::ReadResult<TotaisDoCaixa> totaisDoCaixa(const std::optional<QDate> &desde, const QDate &ate,
                                                  const std::optional<QString> &plano)
{
    Database db(arquivoCaixa);
    return totaisDoCaixa(db, desde, ate, plano);
}

platform::RewriteResult<Lancamento> apagaLancamentoMostrado(Database &db, const Lancamento &mostrado)
{
    return platform::deleteAsLoaded(db, tabelaLancamento(), {QStringLiteral("codigo")}, mostrado);
}

platform::RewriteResult<Lancamento> apagaLancamentoMostrado(const Lancamento &mostrado)
{
    return platform::deleteAsLoaded(tabelaLancamento(), {QStringLiteral("codigo")}, mostrado);
}

platform::ReadResult<bool> apagaLancamento(Database &db, const QString &codigo)
{
    const QString tabela = tabelaLancamento().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<bool>::failed(tabelaLancamento().notOnConnection());
    if (codigo.isEmpty())
        return false;
    db.exec(QStringLiteral("DELETE FROM %1 WHERE codigo = ?").arg(tabela), {codigo});
    return {db, db.ok() && db.rowsAffected() > 0};
}

platform::ReadResult<bool> apagaLancamento(const QString &codigo)
{
    Database db(arquivoCaixa);
    return apagaLancamento(db, codigo);
}

platform::WriteResult apagaTodosOsLancamentos(Database &db)
{
    const QString tabela = tabelaLancamento().nameIn(db);
    if (tabela.isEmpty())
        return tabelaLancamento().notOnConnection();
    db.exec(QStringLiteral("DELETE FROM %1").arg(tabela));
    return db;
}

platform::WriteResult apagaTodosOsLancamentos()
{
    Database db(arquivoCaixa);
    return apagaTodosOsLancamentos(db);
}

platform::WriteResult apagaOCaixa(bool contasTambem)
{
    Database db(arquivoCaixa);
    if (!db.ok())
        return db;
    if (contasTambem && !db.attach(arquivoContas))
        return db;
    platform::Transaction tx(db);
    if (!tx.ok())
        return db;
    if (const platform::WriteResult r = apagaTodosOsLancamentos(db); !r.ok())
        return r;
    if (contasTambem) {
        if (const platform::WriteResult r = apagaTodasAsContas(db); !r.ok())
            return r;
    }
    // The status tells a disk error reported after the commit, with everything deleted.
    tx.commit();
    return db;
}

} // namespace accounts
