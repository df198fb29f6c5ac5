#include "account_search/records/busca_contas.h"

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

} // namespace

Contas contasAbertasDoPeriodo(Database &db, const QString &operacao, const QDate &inicio, const QDate &fim,
                              Ordem ordem)
{
    return le(db, QStringLiteral("D3 BETWEEN ? AND ? AND BX = ? AND ") + operacaoExata,
              {inicio, fim, accounts::contaAberta, operacao}, colunaDaOrdem(ordem));
}

Contas contasAbertasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim, Ordem ordem)
{
    Database db(accounts::arquivoContas);
    return contasAbertasDoPeriodo(db, operacao, inicio, fim, ordem);
}

Contas contasAbertasDoDocumento(Database &db, const QString &documento)
{
    return le(db, QStringLiteral("D4 = ? AND BX = ?"), {documento, accounts::contaAberta});
}

Contas contasAbertasDoDocumento(const QString &documento)
{
    Database db(accounts::arquivoContas);
    return contasAbertasDoDocumento(db, documento);
}

Contas contasDoClienteNoPeriodo(Database &db, const QString &cliente, const QDate &inicio, const QDate &fim)
{
    return le(db, QStringLiteral("D9 = ? AND D3 BETWEEN ? AND ?"), {cliente, inicio, fim});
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
    return le(db, QStringLiteral("D3 BETWEEN ? AND ? AND BX = ? AND ") + operacaoExata,
              {inicio, fim, accounts::contaQuitada, operacao});
}

Contas contasQuitadasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim)
{
    Database db(accounts::arquivoContas);
    return contasQuitadasDoPeriodo(db, operacao, inicio, fim);
}

Contas contasAbertasDoClienteExato(Database &db, const QString &cliente, const QDate &inicio, const QDate &fim)
{
    // The first comparison, in the column's own order, is the one the index on the name serves;
    // the binary one then keeps only the name written exactly so.
    return le(db, QStringLiteral("D9 = ? AND D9 = ? COLLATE BINARY AND BX = ? AND D3 BETWEEN ? AND ?"),
              {cliente, cliente, accounts::contaAberta, inicio, fim});
}

Contas contasAbertasDoClienteExato(const QString &cliente, const QDate &inicio, const QDate &fim)
{
    Database db(accounts::arquivoContas);
    return contasAbertasDoClienteExato(db, cliente, inicio, fim);
}

Contas contasDoPlano(Database &db, const QString &situacao, const QString &operacao, const QString &plano,
                     const QDate &inicio, const QDate &fim)
{
    return le(db,
              QStringLiteral("D3 BETWEEN ? AND ? AND BX = ? AND ") + operacaoExata
                  + QStringLiteral(" AND D8 = ? COLLATE BINARY"),
              {inicio, fim, situacao, operacao, plano});
}

Contas contasDoPlano(const QString &situacao, const QString &operacao, const QString &plano, const QDate &inicio,
                     const QDate &fim)
{
    Database db(accounts::arquivoContas);
    return contasDoPlano(db, situacao, operacao, plano, inicio, fim);
}

} // namespace account_search
