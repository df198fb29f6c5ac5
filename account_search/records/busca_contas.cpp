#include "account_search/records/busca_contas.h"

#include <algorithm>

namespace account_search {

using accounts::tabelaConta;
using platform::Database;

namespace {

// The kind and the status columns hold a few fixed words, compared exactly: "pagar" is no kind.
const QString operacaoExata = QStringLiteral("D1 = ? COLLATE BINARY");

QString colunaDaOrdem(Ordem ordem)
{
    switch (ordem) {
    case Ordem::Vencimento:
        return QStringLiteral("D3");
    case Ordem::Documento:
        return QStringLiteral("D4");
    case Ordem::Valor:
        return QStringLiteral("D5");
    case Ordem::Tipo:
        return QStringLiteral("D7");
    case Ordem::Cliente:
        return QStringLiteral("D9");
    case Ordem::Historico:
        return QStringLiteral("D6");
    }
    return QStringLiteral("D3");
}

// The rows the condition keeps, in the order given and then as stored. Only the column names and
// fixed words go into the text; every value typed or chosen is bound.
Contas le(Database &db, const QString &condicao, const QVariantList &valores,
          const QString &ordem = QStringLiteral("D3"))
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return Contas::failed(tabelaConta().notOnConnection());
    const QString onde = condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + QLatin1Char(' ');
    const platform::Rows rows =
        db.select(tabelaConta().selectFrom(tabela, onde + QStringLiteral("ORDER BY %1, rowid").arg(ordem)), valores);
    return {db, tabelaConta().readAll(rows)};
}

// The total of a Somada: the amounts it adds up (a '?' for each value), added in the list's order.
platform::RowTotal totalDa(Somada somada)
{
    const auto total = [somada](const QString &expressao, const QVariantList &valores = {}) {
        return platform::RowTotal(expressao, valores, platform::RowTotal::Kind::Amounts, int(somada));
    };
    const QString daOperacao = QStringLiteral("CASE WHEN D1 = ? COLLATE BINARY THEN D5 END");
    switch (somada) {
    case Somada::Valor:
        break;
    case Somada::Pago:
        return total(QStringLiteral("VP"));
    case Somada::APagar:
        return total(daOperacao, {accounts::operacaoPagar});
    case Somada::AReceber:
        return total(daOperacao, {accounts::operacaoReceber});
    }
    return total(QStringLiteral("D5"));
}

// A list's query as a grid reads it: the same condition, values and order as le() reads, and the
// total of each Somada asked for.
platform::RowQuery consulta(const QString &condicao, const QVariantList &valores, const QList<Somada> &somadas,
                            const QString &ordem = QStringLiteral("D3"))
{
    platform::RowQuery q{accounts::arquivoContas, tabelaConta().table, condicao, valores, ordem,
                         tabelaConta().selectList()};
    for (Somada somada : somadas)
        q.totals << totalDa(somada);
    return q;
}

const QString condicaoDoPeriodo = QStringLiteral("D3 BETWEEN ? AND ? AND BX = ? AND ") + operacaoExata;
const QString condicaoAbertasDoDocumento = QStringLiteral("D4 = ? AND BX = ?");
const QString condicaoDoClienteNoPeriodo = QStringLiteral("D9 = ? AND D3 BETWEEN ? AND ?");
// The first comparison, in the column's own order, is the one the index on the name serves; the
// binary one then keeps only the name written exactly so.
const QString condicaoAbertasDoClienteExato =
    QStringLiteral("D9 = ? AND D9 = ? COLLATE BINARY AND BX = ? AND D3 BETWEEN ? AND ?");
const QString condicaoDoPlano =
    QStringLiteral("D3 BETWEEN ? AND ? AND BX = ? AND ") + operacaoExata + QStringLiteral(" AND D8 = ? COLLATE BINARY");

// The index that holds all a period's list reads in each order (see esquemaContas): the period's
// own by due date and by amount; in the other orders the one led by the order's column.
QString indiceDaOrdem(Ordem ordem)
{
    switch (ordem) {
    case Ordem::Vencimento:
    case Ordem::Valor:
        return QStringLiteral("Cada_periodo");
    case Ordem::Documento:
    case Ordem::Tipo:
    case Ordem::Cliente:
    case Ordem::Historico:
        return QStringLiteral("Cada_") + colunaDaOrdem(ordem);
    }
    return QStringLiteral("Cada_periodo");
}

// A month's open or settled accounts of one kind lie spread over the whole file; an index holds
// all their list reads, so none of their rows is visited.
platform::RowQuery consultaDoPeriodo(const QString &situacao, const QString &operacao, const QDate &inicio,
                                     const QDate &fim, Ordem ordem, const QList<Somada> &somadas)
{
    platform::RowQuery q =
        consulta(condicaoDoPeriodo, {inicio, fim, situacao, operacao}, somadas, colunaDaOrdem(ordem));
    const bool somaSoValores = std::all_of(somadas.begin(), somadas.end(), [](Somada s) { return s == Somada::Valor; });
    if (somaSoValores)
        q.index = indiceDaOrdem(ordem);
    return q;
}

} // namespace

platform::RowQuery consultaAbertasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim, Ordem ordem,
                                            const QList<Somada> &somadas)
{
    return consultaDoPeriodo(accounts::contaAberta, operacao, inicio, fim, ordem, somadas);
}

platform::RowQuery consultaAbertasDoDocumento(const QString &documento, const QList<Somada> &somadas)
{
    return consulta(condicaoAbertasDoDocumento, {documento, accounts::contaAberta}, somadas);
}

platform::RowQuery consultaDoClienteNoPeriodo(const QString &cliente, const QDate &inicio, const QDate &fim,
                                              const QList<Somada> &somadas)
{
    return consulta(condicaoDoClienteNoPeriodo, {cliente, inicio, fim}, somadas);
}

platform::RowQuery consultaDeTodasAsContas(const QList<Somada> &somadas)
{
    platform::RowQuery q = consulta(QString(), {}, somadas);
    // The count and the total of every amount, as the file keeps them (see esquemaContas).
    if (somadas == QList<Somada>{Somada::Valor})
        q.keptTotals = QStringLiteral("SELECT LINHAS, SOMA, MAGNITUDES FROM CadaTotal WHERE ESTRANHOS = 0");
    return q;
}

platform::RowQuery consultaQuitadasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim,
                                             const QList<Somada> &somadas)
{
    return consultaDoPeriodo(accounts::contaQuitada, operacao, inicio, fim, Ordem::Vencimento, somadas);
}

platform::RowQuery consultaAbertasDoClienteExato(const QString &cliente, const QDate &inicio, const QDate &fim,
                                                 const QList<Somada> &somadas)
{
    return consulta(condicaoAbertasDoClienteExato, {cliente, cliente, accounts::contaAberta, inicio, fim}, somadas);
}

platform::RowQuery consultaDoPlano(const QString &situacao, const QString &operacao, const QString &plano,
                                  const QDate &inicio, const QDate &fim, const QList<Somada> &somadas)
{
    return consulta(condicaoDoPlano, {inicio, fim, situacao, operacao, plano}, somadas);
}

std::optional<platform::Money> totalDaLista(const platform::RowPages &lista, Somada somada)
{
    const std::optional<qint64> total = lista.total(int(somada));
    return total ? std::optional(platform::Money::fromUnits(*total)) : std::nullopt;
}

Contas contasAbertasDoPeriodo(Database &db, const QString &operacao, const QDate &inicio, const QDate &fim,
                              Ordem ordem)
{
    return le(db, condicaoDoPeriodo, {inicio, fim, accounts::contaAberta, operacao}, colunaDaOrdem(ordem));
}

Contas contasAbertasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim, Ordem ordem)
{
    Database db(accounts::arquivoContas);
    return contasAbertasDoPeriodo(db, operacao, inicio, fim, ordem);
}

Contas contasAbertasDoDocumento(Database &db, const QString &documento)
{
    return le(db, condicaoAbertasDoDocumento, {documento, accounts::contaAberta});
}

Contas contasAbertasDoDocumento(const QString &documento)
{
    Database db(accounts::arquivoContas);
    return contasAbertasDoDocumento(db, documento);
}

Contas contasDoClienteNoPeriodo(Database &db, const QString &cliente, const QDate &inicio, const QDate &fim)
{
    return le(db, condicaoDoClienteNoPeriodo, {cliente, inicio, fim});
}

Contas contasDoClienteNoPeriodo(const QString &cliente, const QDate &inicio, const QDate &fim)
{
    Database db(accounts::arquivoContas);
    return contasDoClienteNoPeriodo(db, cliente, inicio, fim);
}

Contas todasAsContas(Database &db)
{
    return le(db, QString(), {});
}

Contas todasAsContas()
{
    Database db(accounts::arquivoContas);
    return todasAsContas(db);
}

Contas contasQuitadasDoPeriodo(Database &db, const QString &operacao, const QDate &inicio, const QDate &fim)
{
    return le(db, condicaoDoPeriodo, {inicio, fim, accounts::contaQuitada, operacao});
}

Contas contasQuitadasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim)
{
    Database db(accounts::arquivoContas);
    return contasQuitadasDoPeriodo(db, operacao, inicio, fim);
}

Contas contasAbertasDoClienteExato(Database &db, const QString &cliente, const QDate &inicio, const QDate &fim)
{
    return le(db, condicaoAbertasDoClienteExato, {cliente, cliente, accounts::contaAberta, inicio, fim});
}

Contas contasAbertasDoClienteExato(const QString &cliente, const QDate &inicio, const QDate &fim)
{
    Database db(accounts::arquivoContas);
    return contasAbertasDoClienteExato(db, cliente, inicio, fim);
}

Contas contasDoPlano(Database &db, const QString &situacao, const QString &operacao, const QString &plano,
                     const QDate &inicio, const QDate &fim)
{
    return le(db, condicaoDoPlano, {inicio, fim, situacao, operacao, plano});
}

Contas contasDoPlano(const QString &situacao, const QString &operacao, const QString &plano, const QDate &inicio,
                     const QDate &fim)
{
    Database db(accounts::arquivoContas);
    return contasDoPlano(db, situacao, operacao, plano, inicio, fim);
}

} // namespace account_search
