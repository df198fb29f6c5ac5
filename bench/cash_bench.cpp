// The cash: the receipt saved over three files, the settlement window's "&Confirma", the payer's
// open receivables, a month's receipts and the next number; then the cash book's day, month and
// staging for its reports.

#include "bench/group.h"
#include "bench/school.h"

#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "accounts/records/lancamento.h"
#include "cash/caixa.h"
#include "cash/records/caixa_relatorio.h"
#include "cash/records/data_files.h"
#include "cash/records/recibo.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/program_folder.h"
#include "platform/text_matching.h"
#include "platform/widgets/grid.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QFile>

namespace bench {

namespace {

// The receipt file opened for writing by the C API, the cash book and the accounts attached.
class ReceiptWriter {
public:
    // Opens the receipt file read-write with the program's text functions, then attaches the cash
    // book as caixa and the accounts file as contas, so one transaction on this handle writes all
    // three files. ok turns false at the first step that fails and stays false.
    ReceiptWriter()
    {
        ok = sqlite3_open_v2(QFile::encodeName(platform::programFile(cash::arquivoRecibos)).constData(), &handle,
                             SQLITE_OPEN_READWRITE, nullptr)
                 == SQLITE_OK
             && platform::registerTextFunctions(handle);
        for (const auto &[arquivo, nome] : {std::pair{accounts::arquivoCaixa, QStringLiteral("caixa")},
                                            std::pair{accounts::arquivoContas, QStringLiteral("contas")}}) {
            // The path is bound as a parameter and the alias is joined as text. ATTACH returns no
            // rows, so success is an engaged empty list, which tests true.
            Prepared anexa(handle, QStringLiteral("ATTACH DATABASE ? AS ") + nome);
            ok = ok && anexa.rows({platform::programFile(arquivo)});
        }
    }
    // Closing the handle also closes the two attached files.
    ~ReceiptWriter() { sqlite3_close(handle); }
    ReceiptWriter(const ReceiptWriter &) = delete;
    ReceiptWriter &operator=(const ReceiptWriter &) = delete;

    sqlite3 *handle = nullptr;
    bool ok = false;
};

// Each beside the same statements by the C API on connections opened once.
class Receipts : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        // The C API rows cannot run without the writing connection, so the group reports not
        // ready.
        if (!writer.ok)
            return notReady("the receipt file for the C API");
        return {
            {"RECIBO Grava: receipt, settlement, credit (record)",
             [&](int i) {
                 const int s = payerOf(i);
                 cash::Recibo r;
                 // The receipt number differs at every repetition, so no save repeats an earlier
                 // receipt.
                 r.CODIGO = receiptNumber(i, 0);
                 r.R2 = studentName(s);
                 r.R4 = saveDay;
                 r.R9 = platform::Money::fromUnits(15000);
                 r.R11 = QStringLiteral("Pagamento de : Mensalidade");
                 r.R13 = QStringLiteral("Instrutor 001");
                 // The account as the window's list read it, which the save compares with the stored one.
                 const auto escolhida = accounts::contaPorCodigo(firstAccountOf(s));
                 // Fails when the read fails or finds no account with that code.
                 if (!escolhida.ok() || !*escolhida)
                     return false;
                 const cash::ResultadoRecibo feito = cash::emiteRecibo(r, *escolhida, saveDay);
                 // Passes only when the receipt was issued and the account reported settled.
                 return feito.ok() && feito.contaQuitada;
             },
             {}, 1},
            {"  same statements by the C API, open connection",
             [&](int i) {
                 const int s = payerOf(i);
                 const QString numero = receiptNumber(i, 1);
                 // Uses the account after the one the record row settles, as six digits with zeros
                 // ("000041" gives "000042"), so within one repetition the two rows touch
                 // different accounts.
                 const QString conta =
                     QStringLiteral("%1").arg(firstAccountOf(s).toInt() + 1, 6, 10, QLatin1Char('0'));
                 const QString dia = platform::isoDate(saveDay);
                 // BEGIN IMMEDIATE takes the write lock before the first read, so the checks and
                 // the writes see the same files.
                 if (!exec("BEGIN IMMEDIATE"))
                     return false;
                 const auto guardado = reciboGuardado.rows({numero});
                 const auto status = statusDaConta.rows({conta});
                 // The largest cash entry code is read only when the receipt number is still free
                 // and the account exists and is open. Otherwise maior is nullopt and the
                 // transaction is rolled back.
                 const auto maior = guardado && guardado->isEmpty() && status && status->size() == 1
                                            && status->first().first() == accounts::contaAberta
                                        ? maiorLancamento.rows({})
                                        : std::nullopt;
                 // The credit entry takes the next code as seven digits with zeros. A largest
                 // "0000123" gives "0000124", and an empty cash book, whose MAX reads as an empty
                 // text, gives "0000001".
                 const bool feito =
                     maior && guardaRecibo.rows({numero, studentName(s), dia, qint64(15000), QStringLiteral("Pagamento"),
                                                 QStringLiteral("Instrutor 001")})
                     && lancaCredito.rows({QStringLiteral("%1").arg(maior->first().first().toLongLong() + 1, 7, 10,
                                                                    QLatin1Char('0')),
                                           dia, accounts::lancamentoCredito, numero, QStringLiteral("Recibo"),
                                           qint64(15000), QStringLiteral("Pagamento (*) "), QStringLiteral("Receita")})
                     && quitaConta.rows({qint64(15000), platform::screenDate(saveDay), dia, conta});
                 // Passes only when all three writes and the COMMIT succeeded.
                 return exec(feito ? "COMMIT" : "ROLLBACK") && feito;
             },
             {}, -1},
            // The settlement window's "&Confirma" answered Yes: the account settled and its cash entry
            // posted in one write over both files.
            {"bxx Confirma: account settled with its cash entry (record)",
             [&](int i) {
                 // Offsets 2 and 3 give the settlement rows their own accounts, apart from the
                 // receipt rows' offsets 0 and 1.
                 const QString codigo =
                     QStringLiteral("%1").arg(firstAccountOf(payerOf(i)).toInt() + 2, 6, 10, QLatin1Char('0'));
                 const auto lida = accounts::contaPorCodigo(codigo);
                 if (!lida.ok() || !*lida)
                     return false;
                 // A copy is edited and the read row is passed beside it, so the save gets both
                 // the edited and the original account.
                 accounts::Conta conta = **lida;
                 conta.BX = accounts::contaQuitada;
                 // Settles at the full value D5, dated saveDay, and posts a credit of the same
                 // value marked as automatic.
                 conta.VP = conta.D5;
                 conta.PG = saveDay;
                 accounts::Lancamento l;
                 l.A1 = saveDay;
                 l.A2 = accounts::lancamentoCredito;
                 l.A3 = conta.D4;
                 l.A5 = conta.VP;
                 l.A6 = conta.D6 + accounts::marcaDeLancamentoAutomatico;
                 l.PLANO = conta.D8;
                 // Also requires the posted entry to come back with a code.
                 return accounts::baixaConta(conta, **lida, &l).ok() && !l.codigo.isEmpty();
             },
             {}, 3},
            {"  same statements by the C API, open connection",
             [&](int i) {
                 const QString conta =
                     QStringLiteral("%1").arg(firstAccountOf(payerOf(i)).toInt() + 3, 6, 10, QLatin1Char('0'));
                 const QString dia = platform::isoDate(saveDay);
                 if (!exec("BEGIN IMMEDIATE"))
                     return false;
                 // This row reads the largest code first, then settles the account with an empty
                 // DVP and posts the credit with fixed values.
                 const auto maior = maiorLancamento.rows({});
                 const bool feito =
                     maior && quitaConta.rows({qint64(15000), QString(), dia, conta})
                     && lancaCredito.rows({QStringLiteral("%1").arg(maior->first().first().toLongLong() + 1, 7, 10,
                                                                    QLatin1Char('0')),
                                           dia, accounts::lancamentoCredito, QStringLiteral("1/10"),
                                           QStringLiteral("BOLETO"), qint64(15000), QStringLiteral("Mensalidade (*) "),
                                           QStringLiteral("Receita")});
                 return exec(feito ? "COMMIT" : "ROLLBACK") && feito;
             },
             {}, -1},
            {"RECIBO: payer left, 200 open receivables (record)",
             [&](int) {
                 // The date range is wide enough for every stored account, so only the payer and
                 // status filters decide the count.
                 const auto contasAbertas = cash::contasAReceberEmAberto(busy, QDate(1900, 1, 1), QDate(2900, 1, 1));
                 return contasAbertas.ok() && contasAbertas->size() == accountsOfBusyStudent;
             },
             {}, 5},
            {"  same by the C API, open connection",
             [&](int) {
                 // busy is bound twice: once against D9 under the column's own collation, once
                 // compared byte for byte.
                 return withBusyStudentsCount(receivables.rows({busy, busy, accounts::contaAberta, accounts::operacaoReceber,
                                                                QStringLiteral("1900-01-01"), QStringLiteral("2900-01-01")}));
             },
             {}, -1},
            {"BUSRECI: a month's receipts (record)",
             [&](int) {
                 const auto lidos = cash::recibosDoPeriodo(receiptMonthStart, receiptMonthEnd);
                 return lidos.ok() && lidos->size() == monthCount;
             },
             {}, 7},
            {"  same by the C API, open connection",
             [&](int) {
                 const auto rows = receiptsOfMonth.rows({platform::isoDate(receiptMonthStart), platform::isoDate(receiptMonthEnd)});
                 return rows && rows->size() == monthCount;
             },
             {}, -1},
            {"RECIBO: next number (record)",
             [&](int) {
                 const platform::ReadResult<QString> numero = cash::proximoNumeroDeRecibo();
                 return numero.ok() && !numero->isEmpty();
             },
             {}, 9},
            {"  same by the C API, open connection",
             [&](int) {
                 // An aggregate without GROUP BY always gives one row (NULL when nothing is in
                 // range), so one row is all the check can require.
                 const auto rows = highestReceipt.rows({qint64(999999999)});
                 return rows && rows->size() == 1;
             },
             {}, -1},
        };
    }

private:
    // Runs on the writing connection, where the C API rows' transactions take place.
    bool exec(const char *sql) { return execute(escrita, sql); }
    // A different payer at each repetition, never the busy one whose receivables are read.
    int payerOf(int i) const { return 1 + (i * 7919 + 13) % std::max(1, students - 1); }
    QString receiptNumber(int i, int which) const
    {
        // Numbers start above students, and each repetition uses two. With 100 students, i = 0
        // gives "00101" and "00102", and i = 1 gives "00103" and "00104".
        return QStringLiteral("%1").arg(students + 1 + 2 * i + which, 5, 10, QLatin1Char('0'));
    }

    // The program's own connection to the receipt file, used for the two reads. Writes go through
    // writer.
    platform::Database recibos{cash::arquivoRecibos};
    ReceiptWriter writer;
    // Members are initialized in declaration order, so writer is declared before escrita, and
    // escrita before every statement prepared on it.
    sqlite3 *const escrita = writer.handle;
    Prepared reciboGuardado{escrita, QStringLiteral("SELECT CODIGO FROM main.reci WHERE CODIGO = ? LIMIT 1")};
    // The whole row, as the record compares it with the account the window showed.
    Prepared statusDaConta{escrita,
                           QStringLiteral("SELECT BX, %1 FROM contas.Cada WHERE CODIGO = ? LIMIT 1").arg(contaColumns)};
    Prepared guardaRecibo{escrita, QStringLiteral("INSERT INTO main.reci (CODIGO, R2, R4, R9, R11, R13) "
                                                  "VALUES (?, ?, ?, ?, ?, ?)")};
    // CAST makes the codes compare as numbers, and the range bounds which codes count.
    Prepared maiorLancamento{escrita, QStringLiteral("SELECT MAX(CAST(codigo AS INTEGER) COLLATE BINARY) FROM "
                                                     "caixa.Cada WHERE CAST(codigo AS INTEGER) COLLATE BINARY "
                                                     "BETWEEN 0 AND 999999999")};
    // NOME is always stored empty. The other eight columns are bound in the order listed.
    Prepared lancaCredito{escrita, QStringLiteral("INSERT INTO caixa.Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO, "
                                                  "NOME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')")};
    // Sets BX to the literal 'F'; the paid value, DVP and PG come from the parameters.
    Prepared quitaConta{escrita, QStringLiteral("UPDATE contas.Cada SET BX = 'F', VP = ?, DVP = ?, PG = ? "
                                                "WHERE CODIGO = ?")};
    Prepared receivables{contas, QStringLiteral("SELECT %1 FROM Cada WHERE D9 = ? AND D9 = ? COLLATE BINARY AND BX = ? "
                                                "AND D1 = ? COLLATE BINARY AND D3 BETWEEN ? AND ? ORDER BY D3, rowid")
                                     .arg(contaColumns)};
    // Orders by day, with rowid breaking ties, so equal days keep a fixed order.
    Prepared receiptsOfMonth{recibos, QStringLiteral("SELECT %1 FROM reci WHERE R4 BETWEEN ? AND ? ORDER BY R4, rowid")
                                          .arg(cash::tabelaRecibo().selectList())};
    Prepared highestReceipt{recibos, QStringLiteral("SELECT MAX(CAST(CODIGO AS INTEGER) COLLATE BINARY) FROM reci "
                                                    "WHERE CAST(CODIGO AS INTEGER) COLLATE BINARY BETWEEN 0 AND ?")};
    const QDate receiptMonthStart{2024, 3, 1};
    const QDate receiptMonthEnd{2024, 3, 31};
    // Counts the students whose receipt day falls in March 2024, both ends included, with one
    // receipt per student index.
    const int monthCount = [this] {
        int n = 0;
        for (int r = 0; r < students; ++r)
            n += receiptDay(r) >= receiptMonthStart && receiptDay(r) <= receiptMonthEnd ? 1 : 0;
        return n;
    }();
    // One fixed day for every save, after the month searched.
    const QDate saveDay{2025, 1, 2};
};

// The cash book: a day's entries with their totals ("< BUSCA"), a month's with the totals up to
// its end (the search), and a month staged with its balance (the reports), each beside the same
// reads by the C API on an open connection.
class CashBook : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        // The typed show returns the CAIXA itself, so the steps can set A1, call BuscaDia and read
        // Grid1 directly.
        caixaWindow = platform::windows().show<cash::CAIXA>(janelas::CAIXA);
        if (!caixaWindow || !showActive(caixaWindow) || !services.quiet())
            return notReady("the cash book did not open");
        return {
            {"CAIXA \"< BUSCA\": a day's entries and totals, painted",
             [&](int) {
                 caixaWindow->A1->setDate(cashDay);
                 caixaWindow->BuscaDia();
                 // The grid shows perDay rows plus one.
                 return paintedNow(caixaWindow) && caixaWindow->Grid1->rows() == perDay + 1 && services.quiet();
             },
             {}, 1},
            {"  C API: the day's entries, summed",
             [&](int) { return summed(dayByC.rows({cashIso(cashDay)}), perDay); }, {}, -1},
            // The cash-book reports stage a month with the balance up to its end: beside the month's
            // own entries read plainly, and, on a line of their own, the sums of every entry up to
            // its end (what the balance adds to the month: the book's whole history, which the
            // file keeps per month).
            {"Impecx: a month staged with its balance (record)",
             [&](int) {
                 // Only the success of the staging is checked.
                 return cash::preparaRelatorioCaixa(cash::TipoRelatorioCaixa::Completo, {}, cashMonthStart, cashMonthEnd).ok();
             },
             {}, 3},
            {"  C API: the month's entries, read",
             [&](int) { return summed(periodByC.rows({cashIso(cashMonthStart), cashIso(cashMonthEnd)}), inMonth); },
             {}, -1},
            {"  C API: the sums of every entry up to the month's end",
             [&](int) {
                 // Sums debits and credits separately, from the earliest possible day to the
                 // month's end.
                 const auto somas = totalsByC.rows({accounts::lancamentoDebito, accounts::lancamentoCredito,
                                                    QStringLiteral("0000-01-01"), cashIso(cashMonthEnd)});
                 return somas && somas->size() == 1;
             },
             {}, -1},
        };
    }

    bool after() override
    {
        // Discards every window the registry holds once the group ends, then reports success.
        platform::windows().discardAll();
        return true;
    }

private:
    // Qt::ISODate gives yyyy-MM-dd (for example 2024-03-01), the form the statements compare A1
    // with.
    static QString cashIso(const QDate &d) { return d.toString(Qt::ISODate); }
    // The C API's sum of a list read as texts, as the window sums what it lists.
    static bool summed(const std::optional<QList<QStringList>> &rows, qsizetype count)
    {
        // A wrong count fails, and so does a total of zero or less, so an expected count of zero
        // never passes.
        if (!rows || rows->size() != count)
            return false;
        qint64 total = 0;
        for (const QStringList &row : *rows)
            total += row.at(5).toLongLong();
        return total > 0;
    }

    const int entries = cashEntries(students);
    // The ceiling of entries over cashDays, expected on cashDayOf(0). 1000 entries over 365 days
    // give 2 + 1 = 3.
    const int perDay = entries / cashDays + (entries % cashDays > 0 ? 1 : 0);
    const QDate cashDay = cashDayOf(0);
    // Starts 300 days after the first cash day. The end, 30 days later, makes a 31-day span with
    // both ends included.
    const QDate cashMonthStart = firstCashDay.addDays(300);
    const QDate cashMonthEnd = cashMonthStart.addDays(30);
    // Counts the entries whose day falls within that span.
    const int inMonth = [this] {
        int n = 0;
        for (int e = 0; e < entries; ++e)
            n += cashDayOf(e) >= cashMonthStart && cashDayOf(e) <= cashMonthEnd ? 1 : 0;
        return n;
    }();
    // The program's own connection to the cash-book file, shared by the three statements below.
    platform::Database caixa{accounts::arquivoCaixa};
    const QString lancamentoColumns = accounts::tabelaLancamento().selectList();
    Prepared dayByC{caixa, QStringLiteral("SELECT %1 FROM Cada WHERE A1 = ? ORDER BY codigo").arg(lancamentoColumns)};
    Prepared periodByC{caixa, QStringLiteral("SELECT %1 FROM Cada WHERE A1 BETWEEN ? AND ? ORDER BY A1, codigo")
                                  .arg(lancamentoColumns)};
    // CASE without ELSE gives NULL for the other entry types, which SUM skips. If no entry
    // matches, the sum is NULL.
    Prepared totalsByC{caixa, QStringLiteral("SELECT SUM(CASE WHEN A2 = ? THEN A5 END), SUM(CASE WHEN A2 = ? THEN A5 "
                                             "END) FROM Cada WHERE A1 BETWEEN ? AND ?")};
    // Set in actions when the window opens.
    cash::CAIXA *caixaWindow = nullptr;
};

} // namespace

std::unique_ptr<Group> receipts(Bench &bench)
{
    return std::make_unique<Receipts>(bench);
}

std::unique_ptr<Group> cashBook(Bench &bench)
{
    return std::make_unique<CashBook>(bench);
}

} // namespace bench
