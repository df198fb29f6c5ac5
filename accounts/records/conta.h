#pragma once

#include "accounts/records/lancamento.h"
#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace accounts {

// Conta: one account payable or receivable of the school, one row of table Cada in Contas.Mdb.
// Another file (the cash book) has a table Cada of its own, so a step run on a connection that
// holds both names the table through its file.
inline const QString arquivoContas = QStringLiteral("Contas.Mdb");

// The operations and the status letters, compared exactly wherever they are tested.
inline const QString operacaoPagar = QStringLiteral("Pagar");
inline const QString operacaoReceber = QStringLiteral("Receber");
inline const QString contaAberta = QStringLiteral("A");
inline const QString contaQuitada = QStringLiteral("F");

// The interest per day, in percent, keeps four decimals ("0,3333").
using JurosPorDia = platform::Fixed<4>;

struct Conta {
    QString CODIGO;                     // control number, "000001" upwards
    QString D1;                         // operation: "Pagar" or "Receber"
    QDate D2;                           // issue date
    QDate D3;                           // due date
    QString D4;                         // document number
    std::optional<platform::Money> D5;  // amount
    QString D6;                         // history
    QString D7;                         // operation type
    QString D8;                         // account plan
    QString D9;                         // the other party's name: the link to a student, by text
    QString D10;                        // the other party's telephone
    QString NOME;                       // the school that keeps the account
    QString BX;                         // "A" open, "F" settled
    std::optional<platform::Money> VP;  // amount paid or received
    QString DVP;                        // payment document
    std::optional<qint64> G1;           // days late at settlement
    std::optional<JurosPorDia> G2;      // interest per day, percent
    std::optional<platform::Money> G3;  // interest amount
    QDate PG;                           // payment date

    friend bool operator==(const Conta &, const Conta &) = default;
};

// CODIGO is the key (six digits, unique); the dates D2, D3 and PG are ISO; the amounts D5, VP and
// G3 are centavos, and G2 is ten-thousandths of a percent; G1 is a whole number of days. The
// status BX is compared as stored, letter case included.
const platform::RecordTable<Conta> &tabelaConta();
platform::DataFileSchema esquemaContas();

// Each read below comes twice: a step that runs on an open connection holding Contas.Mdb (as its
// own file or attached), inside whatever transaction the caller has begun, and a wrapper that
// opens the file for that read alone.

// The accounts whose other party bears exactly this name (same letters, same case; an absent name
// counts as the empty one), in ascending order of due date, accounts without one first. Names are
// the only link between an account and a student, so a client who is no student is found the same
// way, and a name that differs only in case is somebody else's.
platform::ReadResult<QList<Conta>> contasEmNomeDe(platform::Database &db, const QString &nome);
platform::ReadResult<QList<Conta>> contasEmNomeDe(const QString &nome);

// The most digits a control number has. Six are written ("000001"); after "999999" the numbering
// goes on with seven, read as numbers so that the highest stays the highest.
inline constexpr int digitosDoControle = 6;
inline constexpr int digitosMaximosDoControle = 9;

// A typed control number in its stored form: digits get leading zeros up to six ("12" ->
// "000012"); the empty text stays empty and a text that is not a number stays as typed.
QString numeroDoControle(const QString &digitado);

// The account of that control number, compared as the key is stored.
platform::ReadResult<std::optional<Conta>> contaPorCodigo(platform::Database &db, const QString &codigo);
platform::ReadResult<std::optional<Conta>> contaPorCodigo(const QString &codigo);

// The account of the highest control number, whichever window stored it, open or settled; none
// for an empty table.
platform::ReadResult<std::optional<Conta>> ultimaConta(platform::Database &db);
platform::ReadResult<std::optional<Conta>> ultimaConta();

// The control number the next account gets (ProximoCodigo): the highest stored one plus one, six
// digits ("000001" for an empty table). Empty when the file cannot be read.
platform::ReadResult<QString> proximoCodigoConta(platform::Database &db);
platform::ReadResult<QString> proximoCodigoConta();

// The open accounts ("A") of exactly this operation ("Pagar" or "Receber", letter case heeded)
// that fall due on that day, in ascending control number. An empty operation matches nothing.
platform::ReadResult<QList<Conta>> contasQueVencemEm(platform::Database &db, const QString &operacao,
                                                     const QDate &dia);
platform::ReadResult<QList<Conta>> contasQueVencemEm(const QString &operacao, const QDate &dia);

// The history of an enrolment-fee account. The enrolment save writes it, and takes an account
// bearing exactly this history as the mark that the student was already billed for the class.
QString historicoDaTaxaDeMatricula(const QString &curso, const QString &turma, const QString &numeroDoAluno);

// --- Writes -------------------------------------------------------------------------------------
// Each write comes as a step on an open connection holding Contas.Mdb (its own file or attached),
// inside the caller's transaction and beginning none of its own, and a wrapper that opens the file
// and runs the step in a transaction of its own.

enum class GravacaoConta {
    Feita,
    JaIncluida,      // the control number shown belongs to a stored account: nothing was added
    NaoEncontrada,   // no account has that control number: nothing was written
    JaBaixada,       // settled since the window showed it unsettled: nothing was written
    Alterada,        // not as the window showed it (another computer changed it): nothing was written
    Falhou,          // the file could not be read or written (the status says why); nothing changed
};

struct [[nodiscard]] ResultadoConta {
    GravacaoConta resultado = GravacaoConta::Falhou;
    platform::DataStatus status; // Falhou: why; Feita: a disk error reported after the write, if any
    QString codigo;              // Feita: the control number written
    bool ok() const { return resultado == GravacaoConta::Feita; }
};

// Adds a new account under the next control number, which the step takes itself: the number is
// read and the row written under the caller's transaction (which has taken the write lock), and
// the key is unique, so the account is stored under a number nobody else holds or not at all.
// CODIGO of `conta` is not used; BX is written as given ("A" for a new account).
ResultadoConta incluiConta(platform::Database &db, const Conta &conta);
ResultadoConta incluiConta(const Conta &conta);

// The account window's "&Inclui": when `controleMostrado` names a stored account, nothing is
// added (JaIncluida); otherwise the account is added under the next control number, open, with
// one row of the entry journal, both in one transaction over Contas.Mdb and dt.Mdb.
ResultadoConta lancaConta(const Conta &conta, const QString &controleMostrado);

// The settlement window's change: D1 to D9 and VP; BX, D10 and the settlement fields stay.
ResultadoConta alteraConta(platform::Database &db, const Conta &conta);

// The settlement window's settlement: BX "F", VP, DVP, G1, G2, G3, PG and D1 to D9; D10 stays.
// A settled account settled again takes the new values.
ResultadoConta quitaConta(platform::Database &db, const Conta &conta);

// Whether the account of that control number is still as a window showed it (`mostrada`, none
// when the window showed no account), read under the caller's write lock: Feita when it is;
// NaoEncontrada when no account has the number; JaBaixada when it is settled and the window
// showed it unsettled (or showed none); Alterada when it differs otherwise, from a column the
// window does not even show (another computer's change) to the status.
ResultadoConta confereConta(platform::Database &db, const QString &codigo, const std::optional<Conta> &mostrada);
ResultadoConta confereConta(const QString &codigo, const std::optional<Conta> &mostrada);

// The settlement window's writes. Each first checks, inside its own transaction, that the
// account is still as the window showed it (confereConta) and writes nothing when it is not, so
// a settlement, change or deletion made on another computer meanwhile is never overwritten and
// one payment never gives two settlements or two cash entries. The account written is the one of
// `conta.CODIGO` (of `codigo` for a deletion).
// The change (alteraConta).
ResultadoConta alteraConta(const Conta &conta, const std::optional<Conta> &mostrada);
// The settlement (quitaConta) and, when an entry is given, that entry posted to the cash book (its
// code written into it), in one transaction over Contas.Mdb and Caixa.Mdb: both or neither.
ResultadoConta baixaConta(const Conta &conta, const std::optional<Conta> &mostrada, Lancamento *lancamento);
// The deletion of the account's row.
ResultadoConta apagaConta(const QString &codigo, const std::optional<Conta> &mostrada);
// The settlement window's "A&paga" of the account it shows: deleted only while it is stored as
// shown, compared inside the delete (platform::deleteAsLoaded); a settlement or a change made on
// another computer since refuses it (Refused, merge.refused naming the fields), another client's
// account stored there under its number is Taken, one deleted there is Deleted.
platform::RewriteResult<Conta> apagaContaMostrada(const Conta &mostrada);

// The cash-book entry of a settlement the settlement window posts on the user's word, dated `dia`:
// a payable's payment is a debit and a receivable's a credit (the operation compared exactly), with
// the account's document, operation type, amount paid, history followed by " (*) " and plan. None
// for an account of any other operation: nothing is offered to the cash book for it.
std::optional<Lancamento> lancamentoDaBaixa(const Conta &conta, const QDate &dia);

// A receipt that pays a receivable: BX "F", VP the receipt's amount, DVP the day's date as
// day/month/year text and PG that day; G1 to G3 and every other field stay.
ResultadoConta quitaContaPorRecibo(platform::Database &db, const QString &codigo, const platform::Money &valor,
                                   const QDate &dia);
ResultadoConta quitaContaPorRecibo(const QString &codigo, const platform::Money &valor, const QDate &dia);

// Removes one account.
ResultadoConta apagaConta(platform::Database &db, const QString &codigo);

// Removes every account, open or settled.
platform::WriteResult apagaTodasAsContas(platform::Database &db);
platform::WriteResult apagaTodasAsContas();

// --- The entry journal --------------------------------------------------------------------------
// Table Dt of dt.Mdb: one row per account the account window stores, each holding the same fixed
// text; nothing reads it but a count.
inline const QString arquivoDiario = QStringLiteral("dt.Mdb");
struct LinhaDoDiario {
    QString Dt;
    friend bool operator==(const LinhaDoDiario &, const LinhaDoDiario &) = default;
};
const platform::RecordTable<LinhaDoDiario> &tabelaDiario();
platform::DataFileSchema esquemaDiario();
// The text every row holds: an empty date, as the window always wrote it.
inline const QString textoDoDiario = QStringLiteral("");

// One row added to the journal, on a connection holding dt.Mdb.
platform::WriteResult registraNoDiario(platform::Database &db);
platform::ReadResult<qint64> linhasDoDiario();

} // namespace accounts
