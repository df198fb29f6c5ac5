#pragma once

#include "accounts/records/conta.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/row_pages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace account_search {

// The reads of the account searches. Each comes twice: a step that runs on an open connection
// holding Contas.Mdb, inside whatever transaction the caller has begun, and a wrapper that opens
// the file for that read alone. Every list comes earliest due date first unless an order is
// chosen, accounts due on the same day in the order they were stored; both ends of a period are
// included, and a start after the end lists nothing. The kind ("Pagar"/"Receber") and the status
// ("A"/"F") are compared exactly, letter case included.

// The column the open accounts of a period are ordered by.
enum class Ordem { Vencimento, Documento, Valor, Tipo, Cliente, Historico };

using Contas = platform::ReadResult<QList<accounts::Conta>>;

// The open accounts of one kind due in the period, in the order chosen.
Contas contasAbertasDoPeriodo(platform::Database &db, const QString &operacao, const QDate &inicio,
                              const QDate &fim, Ordem ordem = Ordem::Vencimento);
Contas contasAbertasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim,
                              Ordem ordem = Ordem::Vencimento);

// The open accounts of either kind whose document number is this one, at any due date. The
// number is compared as the data file compares texts (letter case ignored).
Contas contasAbertasDoDocumento(platform::Database &db, const QString &documento);
Contas contasAbertasDoDocumento(const QString &documento);

// Every account of the client due in the period, of either kind, open or settled. The name is
// compared as the data file compares names: letter case ignored, accented capitals included,
// accents heeded.
Contas contasDoClienteNoPeriodo(platform::Database &db, const QString &cliente, const QDate &inicio,
                                const QDate &fim);
Contas contasDoClienteNoPeriodo(const QString &cliente, const QDate &inicio, const QDate &fim);

// Every account of the file.
Contas todasAsContas(platform::Database &db);
Contas todasAsContas();

// The settled accounts of one kind due in the period.
Contas contasQuitadasDoPeriodo(platform::Database &db, const QString &operacao, const QDate &inicio,
                               const QDate &fim);
Contas contasQuitadasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim);

// The open accounts of either kind due in the period whose client bears exactly this name: the
// same letters in the same case, the same blanks.
Contas contasAbertasDoClienteExato(platform::Database &db, const QString &cliente, const QDate &inicio,
                                   const QDate &fim);
Contas contasAbertasDoClienteExato(const QString &cliente, const QDate &inicio, const QDate &fim);

// The accounts of one status and kind due in the period whose account plan is exactly this one
// (letter case and blanks included).
Contas contasDoPlano(platform::Database &db, const QString &situacao, const QString &operacao,
                     const QString &plano, const QDate &inicio, const QDate &fim);
Contas contasDoPlano(const QString &situacao, const QString &operacao, const QString &plano,
                     const QDate &inicio, const QDate &fim);

// What a list's total adds up: the values (D5), the amounts paid (VP), or the values of the
// accounts to pay or to receive alone (the kind compared exactly).
enum class Somada { Valor, Pago, APagar, AReceber };

// The same lists for a grid that reads them as it shows them (platform::RowPages): the condition,
// values and order of each list above, the account's columns read for each row, and the totals
// asked for, which totalDaLista gives.
platform::RowQuery consultaAbertasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim,
                                            Ordem ordem = Ordem::Vencimento,
                                            const QList<Somada> &somadas = {Somada::Valor});
platform::RowQuery consultaAbertasDoDocumento(const QString &documento,
                                              const QList<Somada> &somadas = {Somada::Valor});
platform::RowQuery consultaDoClienteNoPeriodo(const QString &cliente, const QDate &inicio, const QDate &fim,
                                              const QList<Somada> &somadas = {Somada::Valor});
platform::RowQuery consultaDeTodasAsContas(const QList<Somada> &somadas = {Somada::Valor});
platform::RowQuery consultaQuitadasDoPeriodo(const QString &operacao, const QDate &inicio, const QDate &fim,
                                             const QList<Somada> &somadas = {Somada::Valor});
platform::RowQuery consultaAbertasDoClienteExato(const QString &cliente, const QDate &inicio, const QDate &fim,
                                                 const QList<Somada> &somadas = {Somada::Valor});
platform::RowQuery consultaDoPlano(const QString &situacao, const QString &operacao, const QString &plano,
                                  const QDate &inicio, const QDate &fim,
                                  const QList<Somada> &somadas = {Somada::Valor});

// One of the totals a list taken with one of the queries above asked for, as the searches add it
// in the list's order: an amount that would take the running total beyond the largest amount is
// passed over. Read with the list's ids, in the same snapshot of the file. No value for a total
// the query did not ask for.
std::optional<platform::Money> totalDaLista(const platform::RowPages &lista, Somada somada);

// Deleting every account is the account record's own (accounts::apagaTodasAsContas), and the plan
// list is the option list of the accounts (accounts::itensDaLista).

} // namespace account_search
