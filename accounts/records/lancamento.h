#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"
#include "platform/row_pages.h"

#include <QDate>
#include <QString>

#include <optional>

namespace accounts {

// Lancamento: one entry of the school's cash book, one row of table Cada in Caixa.Mdb (the account
// file has a table Cada of its own: a step on a connection holding both names it through its file).
// An entry is written once and never changed; the cash book deletes entries.
inline const QString arquivoCaixa = QStringLiteral("Caixa.Mdb");

// The kinds of entry, compared exactly wherever they are counted.
inline const QString lancamentoDebito = QStringLiteral("Débito");
inline const QString lancamentoCredito = QStringLiteral("Crédito");
// What ends the history of an entry the program posted by itself (a settlement, a receipt).
inline const QString marcaDeLancamentoAutomatico = QStringLiteral(" (*) ");

struct Lancamento {
    QString codigo;                    // seven digits, "0000001" upwards
    QDate A1;                          // the day of the entry
    QString A2;                        // "Débito" or "Crédito"
    QString A3;                        // document number
    QString A4;                        // type of operation
    std::optional<platform::Money> A5; // amount
    QString A6;                        // history
    QString PLANO;                     // account plan
    QString NOME;                      // the school, on the cash book's own entries only

    friend bool operator==(const Lancamento &, const Lancamento &) = default;
};

// codigo is the key (unique); A1 is ISO, A5 centavos; A2 is compared as stored, letter case and
// accents included.
const platform::RecordTable<Lancamento> &tabelaLancamento();
platform::DataFileSchema esquemaCaixa();

// Adds the entry under the next code, which it writes into `l.codigo`. The step runs on a
// connection holding Caixa.Mdb (its own or attached) inside the caller's transaction, so that the
// code read and the row added are one write: two computers posting at once get two codes, and an
// entry is never left out because its code was taken meanwhile. The wrapper opens the file and
// runs the step in a transaction of its own.
platform::WriteResult lancaNoCaixa(platform::Database &db, Lancamento &l);
platform::WriteResult lancaNoCaixa(Lancamento &l);

// --- The cash book's reads and deletions ----------------------------------------------------------
// Each comes as a step on an open connection holding Caixa.Mdb (its own or attached), beginning no
// transaction of its own, and a wrapper that opens the file for it alone. Lists come in date order,
// entries of one day in the order of their codes.

// The entries of one day.
platform::ReadResult<QList<Lancamento>> lancamentosDoDia(platform::Database &db, const QDate &dia);
platform::ReadResult<QList<Lancamento>> lancamentosDoDia(const QDate &dia);

// The entry of that code; none when there is none.
platform::ReadResult<std::optional<Lancamento>> lancamentoPorCodigo(const QString &codigo);

// Every stored entry.
platform::ReadResult<QList<Lancamento>> todosOsLancamentos(platform::Database &db);
platform::ReadResult<QList<Lancamento>> todosOsLancamentos();

// The entries dated from `inicio` to `fim`, both included (none when `inicio` is after `fim`);
// with a plan, only those whose plan is exactly that text (letter case and accents heeded; the
// empty plan matches the entries without one).
platform::ReadResult<QList<Lancamento>> lancamentosDoPeriodo(platform::Database &db, const QDate &inicio,
                                                             const QDate &fim,
                                                             const std::optional<QString> &plano = std::nullopt);
platform::ReadResult<QList<Lancamento>> lancamentosDoPeriodo(const QDate &inicio, const QDate &fim,
                                                             const std::optional<QString> &plano = std::nullopt);

// The debit and credit totals of some entries. The balance is debits minus credits: money taken in
// is posted as a credit and lowers it. An entry whose kind is neither text joins neither sum.
struct TotaisDoCaixa {
    platform::Money debitos;
    platform::Money creditos;
    // Empty only beyond the largest amount, which the reads below refuse.
    std::optional<platform::Money> saldo() const { return debitos.minus(creditos); }
    // Counts one entry in; false when a sum would pass the largest amount.
    [[nodiscard]] bool soma(const Lancamento &l);
    friend bool operator==(const TotaisDoCaixa &, const TotaisDoCaixa &) = default;
};

// The totals of a list of entries, as the cash book shows them under its grid. Refused when a sum
// or the balance passes the largest amount, so that a total read has its balance.
platform::ReadResult<TotaisDoCaixa> totaisDe(const QList<Lancamento> &lancamentos);

// The columns of an entry as the cash-book search lists them, in its order.
enum class ColunaDoCaixa { Dia, Operacao, Documento, Tipo, Valor, Historico, Codigo, Plano };

// The same entries for a grid that reads them as they are shown (platform::RowPages), each row
// read with every column (tabelaLancamento().read gives the entry). `ordem`: the columns the list
// is ordered by, the first first, each as a grid orders the texts it shows (platform::gridOrder:
// the day as dd/MM/yyyy, an amount as a number); then, and when empty, date then code.
platform::RowQuery consultaDoPeriodo(const QDate &inicio, const QDate &fim,
                                     const std::optional<QString> &plano = std::nullopt,
                                     const QList<ColunaDoCaixa> &ordem = {});

// Every stored entry that way, in date order, with the debit and credit totals of the list from
// the same reading, which totaisDaConsulta gives.
platform::RowQuery consultaDeTodos();
// The totals of a list read with consultaDeTodos, refused as totaisDe refuses them.
platform::ReadResult<TotaisDoCaixa> totaisDaConsulta(const platform::RowPages &lista);

// The totals of the entries dated from `desde` (none: the first entry) up to `ate`, both included;
// with a plan, only its entries, compared as lancamentosDoPeriodo compares them. Summed by the file
// in whole centavos.
platform::ReadResult<TotaisDoCaixa> totaisDoCaixa(platform::Database &db, const std::optional<QDate> &desde,
                                                  const QDate &ate,
                                                  const std::optional<QString> &plano = std::nullopt);
platform::ReadResult<TotaisDoCaixa> totaisDoCaixa(const std::optional<QDate> &desde, const QDate &ate,
                                                  const std::optional<QString> &plano = std::nullopt);

// The cash book's "Apaga" of the entry its window showed (picked from a list, or just saved): only
// that entry, compared inside the delete with what is stored under its code
// (platform::deleteAsLoaded). An entry another computer saved under the code since, or one deleted
// there meanwhile, is not deleted.
platform::RewriteResult<Lancamento> apagaLancamentoMostrado(platform::Database &db, const Lancamento &mostrado);
platform::RewriteResult<Lancamento> apagaLancamentoMostrado(const Lancamento &mostrado);

// Deletes the entry of that code, whatever it holds (a code typed, naming no entry the window
// showed); `value()` says whether there was one.
platform::ReadResult<bool> apagaLancamento(platform::Database &db, const QString &codigo);
platform::ReadResult<bool> apagaLancamento(const QString &codigo);

// Deletes every entry, whoever posted it.
platform::WriteResult apagaTodosOsLancamentos(platform::Database &db);
platform::WriteResult apagaTodosOsLancamentos();

// The cash book's "Apaga tudo": every entry, and with `contasTambem` every account payable and
// receivable as well, in one transaction over Caixa.Mdb and Contas.Mdb, so that both go or neither.
platform::WriteResult apagaOCaixa(bool contasTambem);

} // namespace accounts
