#pragma once

#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"
#include "platform/row_pages.h"
#include "registrations/records/numeracao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace cash {

// Recibo: one issued receipt, one row of table reci in RECI.Mdb: a copy of what the receipt window
// showed when it was saved, the school's header of that day included. It refers to nothing by key:
// the account it settled and the cash-book entry it posted are not recorded here (the entry holds
// the receipt number as its document).
inline const QString arquivoRecibos = QStringLiteral("RECI.Mdb");

struct Recibo {
    QString CODIGO;                    // receipt number, five digits, "00001" upwards
    QString R2;                        // payer's name
    QString R3;                        // payer's CPF
    QDate R4;                          // receipt date
    QString R5;                        // payer's street address
    QString R6;                        // district
    QString R7;                        // city
    QString R8;                        // state
    std::optional<platform::Money> R9; // amount received; none when the box was left empty
    QString R10;                       // amount in words, "( ... ' )."
    QString R11;                       // what the money pays for
    QString R12;                       // bank and cheque number
    QString R13;                       // the staff member who received it
    QString R15;                       // the school's name, telephone, fax, address, district,
    QString R16;                       // city and CNPJ as they stood when the receipt was saved
    QString R17;
    QString R18;
    QString R19;
    QString R20;
    QString R21;

    friend bool operator==(const Recibo &, const Recibo &) = default;
};

// CODIGO is the key (unique); R4 is ISO, R9 centavos. The amount, its words and the date are never
// merged with another computer's change to one of them when this window changed one too
// (platform::Column::neverMerged).
const platform::RecordTable<Recibo> &tabelaRecibo();
platform::DataFileSchema esquemaRecibos();

inline constexpr int digitosDoRecibo = 5;

// A typed receipt number in its stored form: digits get leading zeros up to five ("7" -> "00007");
// the empty text stays empty and a text that is not a number stays as typed.
QString numeroDoRecibo(const QString &digitado);

// The number the next receipt is offered (ProximoCodigo): the highest stored one plus one, five
// digits ("00001" for an empty file). Empty when the file cannot be read.
platform::ReadResult<QString> proximoNumeroDeRecibo(platform::Database &db);
platform::ReadResult<QString> proximoNumeroDeRecibo();

// The receipt of that number, compared as stored.
platform::ReadResult<std::optional<Recibo>> reciboPorNumero(platform::Database &db, const QString &codigo);
platform::ReadResult<std::optional<Recibo>> reciboPorNumero(const QString &codigo);

// The receipts dated from `inicio` to `fim`, both included, in order of date (then as stored);
// with a payer, only the receipts whose payer is exactly that name, letter case included. A
// period whose end lies before its start finds nothing.
platform::ReadResult<QList<Recibo>> recibosDoPeriodo(const QDate &inicio, const QDate &fim,
                                                     const std::optional<QString> &pagador = std::nullopt);
// The same receipts for a grid that reads them as they are shown (platform::RowPages), each row
// read with every column (tabelaRecibo().read gives the receipt).
platform::RowQuery consultaRecibosDoPeriodo(const QDate &inicio, const QDate &fim,
                                            const std::optional<QString> &pagador = std::nullopt);

// The payer's open receivables the receipt window offers: accounts "Receber", status "A", whose
// other party is exactly that name (letter case included; an empty name finds the accounts stored
// without one), falling due from `de` to `ate`, in ascending order of due date. Payables and
// settled accounts are never offered.
platform::ReadResult<QList<accounts::Conta>> contasAReceberEmAberto(const QString &pagador, const QDate &de,
                                                                    const QDate &ate);

// --- Writes -------------------------------------------------------------------------------------

enum class GravacaoRecibo {
    Feita,
    JaIncluido,    // a receipt of that number is stored: nothing was written
    NaoEncontrado, // no receipt of that number: nothing was written
    ContaQuitada,  // the chosen account is settled already: nothing was written
    ContaAlterada, // the chosen account is no longer as the window showed it: nothing was written
    Falhou,        // a file could not be read or written (the status says why): nothing was written
};

struct [[nodiscard]] ResultadoRecibo {
    GravacaoRecibo resultado = GravacaoRecibo::Falhou;
    platform::DataStatus status; // Falhou: why; Feita: a disk error reported after the write, if any
    QString lancamento;          // emiteRecibo, Feita: the code of the cash-book entry posted
    bool contaQuitada = false;   // emiteRecibo, Feita: whether the chosen account was settled
    bool contaApagada = false;   // emiteRecibo, Feita: the chosen account was deleted, so none was settled
    QString numero;              // emiteRecibo, Feita: the number the receipt was stored under
    QString numeroTomado;        // emiteRecibo, Feita: the proposed number another computer took first, if any
    std::optional<accounts::Conta> contaGuardada; // ContaAlterada: the chosen account as stored now
    bool ok() const { return resultado == GravacaoRecibo::Feita; }
};

// Steps on a connection holding RECI.Mdb, inside the caller's transaction.
ResultadoRecibo incluiRecibo(platform::Database &db, const Recibo &recibo);
ResultadoRecibo alteraRecibo(platform::Database &db, const Recibo &recibo);
ResultadoRecibo alteraRecibo(const Recibo &recibo);

// The receipt window's change of the receipt it loaded (`carregado`, as it read it; `meu`, as it
// has it now): only the fields changed since are written, compared inside the write with what is
// stored (platform::rewriteAsLoaded). Another computer's change of the amount, its words or the
// date refuses a save that changed one of them too (Refused); otherwise it stays, as another
// field's does; a receipt deleted meanwhile is not stored again.
platform::RewriteResult<Recibo> regravaRecibo(const Recibo &carregado, const Recibo &meu);
// The receipt window's deletion of the receipt it loaded: only while it is stored as loaded. Any
// field another computer changed since refuses it (Refused, merge.refused naming the fields); a
// receipt of another payer stored there under its number is Taken; one deleted meanwhile is
// Deleted. Written: it was deleted.
platform::RewriteResult<Recibo> apagaComoCarregado(platform::Database &db, const Recibo &carregado);
platform::RewriteResult<Recibo> apagaComoCarregado(const Recibo &carregado);

// The credit a receipt posts to the cash book: dated `dia`, "Crédito", the receipt number as its
// document, type "Recibo", the receipt's amount, its reference followed by " (*) ", plan "Receita".
accounts::Lancamento creditoDoRecibo(const Recibo &recibo, const QDate &dia);

// The receipt window's save: the receipt stored, its credit posted to the cash book and, when an
// account was chosen (`escolhida`: the account as the window showed it when it was chosen), that
// account settled by the receipt's amount on `dia`, all in one transaction over RECI.Mdb, Caixa.Mdb
// and Contas.Mdb: either all three are written or none. Under that transaction the chosen account
// is compared with the one stored (accounts::confereConta), so a receipt never settles at the old
// amount an account another computer corrected meanwhile. Before anything is written, the save
// stops at a receipt number already stored (JaIncluido), a chosen account settled (ContaQuitada),
// or one changed in any column since it was shown (ContaAlterada, with the account as stored now).
// A chosen account that no longer exists is settled by nobody: the money came in, so the receipt
// and its credit are stored all the same, and contaApagada says so.
// A number the window proposed and the user kept (`origem` Proposto) that another computer stored
// meanwhile is not refused: the receipt, and its credit's document, take the next free number
// instead (numero says which, numeroTomado the one that was taken). A number the user typed that
// is stored is refused (JaIncluido), as is a proposed number saved again.
ResultadoRecibo emiteRecibo(const Recibo &recibo, const std::optional<accounts::Conta> &escolhida, const QDate &dia,
                            registrations::OrigemDoNumero origem = registrations::OrigemDoNumero::Digitado);

} // namespace cash
