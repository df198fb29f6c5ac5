// The account reports: a year of receivables staged into this computer's Rela3, as the
// by-period report's run does it, and the by-client report of the busy student printed (to a
// PDF), each beside the same reads and writes by the C API on open connections.

#include "bench/group.h"
#include "bench/school.h"

#include "account_reports/IMPECON4.h"
#include "account_reports/account_reports.h"
#include "account_reports/records/rela3.h"
#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "platform/dates.h"
#include "platform/sqlite_handle.h"
#include "platform/desktop/window_registry.h"
#include "platform/program_folder.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

namespace bench {

namespace {

// The group's members are made in declaration order, so `ready` empties the program's Rela3 before
// `rela3Db` opens its own file, and `contasDb` exists before `ofYear` and the statements that read
// it. `actions()` then finishes the setup that needs the files and the window, and returns the
// timed actions, each C API line (indented) beside the window's line above it.
class AccountReports : public Group {
public:
    using Group::Group;

    // Any failed step returns notReady, so no action of the group runs on a half-made setup.
    QList<Action> actions() override
    {
        // `ready` is false when `substituiLinhas` with an empty list failed, so nothing below
        // could count its rows from zero.
        if (!ready)
            return notReady("the staging file could not be made");
        // The least the staging can cost: the accounts file attached once, the rows copied as they are.
        if (!rela3Db.exec(QStringLiteral("ATTACH DATABASE ? AS contas"), {platform::programFile(accounts::arquivoContas)}))
            return notReady("the accounts file could not be attached for the staging reference");
        // Built only after the ATTACH, since its SELECT names contas.Cada. Its seven ? are bound
        // from plainStagingParams in order: RELA, DI and DF, then the D3 range, D1 and BX. Cada's
        // NOME fills EMPRESA; TIPO and DVP are empty texts, PG and VP are NULL.
        plainStaging.emplace(rela3Db, QStringLiteral("INSERT INTO Rela3 (D2, D3, D4, D5, D6, D7, D8, D9, D10, EMPRESA, "
                                                     "RELA, DI, DF, TIPO, PG, VP, DVP) SELECT D2, D3, D4, D5, D6, D7, D8, "
                                                     "D9, D10, NOME, ?, ?, ?, '', NULL, NULL, '' FROM contas.Cada WHERE D3 "
                                                     "BETWEEN ? AND ? AND D1 = ? AND BX = ? ORDER BY D3, rowid"));
        // Both previews below print with R12.rpt; a failed copy ends the group before any action.
        if (!QFile::copy(QStringLiteral(VESDRA_TEMPLATE_FOLDER "/R12.rpt"), platform::programFile(QStringLiteral("R12.rpt"))))
            return notReady("the template R12.rpt was not found");
        // The typed show gives the IMPECON4 itself, whose fields A1 to A3, SSCommand7 and Report2
        // the actions reach directly.
        impecon4 = platform::windows().show<account_reports::IMPECON4>(janelas::IMPECON4);
        if (!impecon4 || !showActive(impecon4))
            return notReady("the by-client report window did not open");
        // Report2's destination is set to Preview, so each print opens a preview window rather
        // than printing.
        impecon4->recebeTitulo(QStringLiteral("RELATÓRIO DE CONTAS A RECEBER POR CLIENTE"));
        // Answered "No" to "Deseja visualizar a impressão?", the window prints through Report2:
        // here the preview, timed until its first page is painted.
        impecon4->Report2.destination = platform::ReportDestination::Preview;
        // The client is set once for every print; A2 and A3 are set again on each run.
        impecon4->A1->setText(studentName(busyStudent));
        // The index is ignored. The span 30121900 to 30122099 is the one the C API binds as
        // 1900-12-30 to 2099-12-30. A run passes only if the click told the one question and
        // nothing else, and the visible preview has just been painted.
        const auto imprime = [this](int) {
            impecon4->A2->setText(QStringLiteral("30121900"));
            impecon4->A3->setText(QStringLiteral("30122099"));
            impecon4->SSCommand7->click();
            return services.toldOnly(pergunta) && paintedNow(preview());
        };
        // The five values bind ofClient's ?: the D3 range, D1, BX and D9, the busy student's name.
        // The staging fails unless exactly accountsOfBusyStudent rows are read.
        const auto stagedByCApi = [this] {
            return stageByCApi(ofClient, {QStringLiteral("1900-12-30"), QStringLiteral("2099-12-30"),
                                          accounts::operacaoReceber, accounts::contaAberta, studentName(busyStudent)},
                               accountsOfBusyStudent);
        };
        return {
            // "Imprime" first finds what this computer staged last: here one client's 200 rows, as a
            // print of the same report leaves them (staged before the clock).
            {"IMPECON4: \"Imprime\", one client's 200 accounts, the preview's first page painted (after a small print)",
             imprime, {}, 1, [this] { closePreviews(); }, 1, [stagedByCApi] { stagedByCApi(); }},
            {"  C API staging, the engine's preview of the same rows, first page painted",
             [this, stagedByCApi](int) {
                 // The engine's report reads the rows the C API just staged, so a failed staging
                 // fails the run before any report.
                 if (!stagedByCApi())
                     return false;
                 platform::ReportSettings settings;
                 settings.templateName = QStringLiteral("R12.rpt");
                 // The report reads rela3Db's file, the one stageByCApi wrote, not the program's
                 // own Rela3.
                 settings.dataFile = rela3Db.path();
                 settings.destination = platform::ReportDestination::Preview;
                 const platform::ReportResult result = platform::runReport(settings);
                 // Passes only when the report succeeded, opened a preview widget, and that widget
                 // has been painted.
                 return result.ok() && result.preview && paintedNow(result.preview);
             },
             {}, -1, [this] { closePreviews(); }},
            {"Rela3: a year of receivables chosen and staged (the by-period run)",
             [&](int) {
                 // The choice aYear selects open receivables of 2020. The second argument carries
                 // the heading texts: the title and the period as screen dates.
                 const bool staged = account_reports::substituiPelasEscolhidas(
                                         aYear, {QStringLiteral("RELATÓRIO DE CONTAS A RECEBER - VENCIMENTO."),
                                                 QStringLiteral("1/01/2020"), QStringLiteral("31/12/2020"), {}, false, false})
                                         .ok();
                 // A connection opened after the write counts what the by-period run left in the
                 // program's Rela3. It must equal ofYear, which counts the same conditions
                 // straight from Cada.
                 platform::Database staging(account_reports::arquivoRela3());
                 return staged && staging.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela3")).toInt() == ofYear;
             },
             {}, 3},
            {"  C API: a plain INSERT … SELECT in one transaction",
             [&](int) {
                 // The raw handle lets one transaction cover both prepared statements on rela3Db.
                 sqlite3 *h = platform::sqliteHandle(rela3Db);
                 // The DELETE and the INSERT … SELECT run only if the BEGIN succeeded; each later
                 // step is skipped once one step fails.
                 bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                             && emptyRela3.rows({}).has_value() && plainStaging->rows(plainStagingParams).has_value();
                 // Commits only when every step succeeded, and rolls back otherwise. The result is
                 // true only when both the steps and the ending succeeded.
                 done = sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
                 return done && rela3Db.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela3")).toInt() == ofYear;
             },
             {}, -1},
            {"  C API: the same SELECT, BEGIN, DELETE, INSERTs, COMMIT",
             [&](int) {
                 // The four values bind dueInPeriod's D3 range, D1 and BX, the same year and
                 // conditions as the plain INSERT … SELECT.
                 return stageByCApi(dueInPeriod, {platform::isoDate(yearStart), platform::isoDate(yearEnd),
                                                  accounts::operacaoReceber, accounts::contaAberta},
                                    ofYear);
             },
             {}, -1},
            // The same print right after the by-period run left a year's rows staged (the line above
            // leaves them): the reference is still the small print's.
            {"IMPECON4: \"Imprime\", the same, right after a year's by-period report",
             [this, imprime](int i) { return yearStaged && imprime(i); }, {}, 1, [this] { closePreviews(); }, 1,
             [this] {
                 // Checked before the clock. If the program's Rela3 does not hold the year's rows,
                 // yearStaged is false and the timed run fails rather than timing another case.
                 platform::Database staging(account_reports::arquivoRela3());
                 yearStaged = staging.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela3")).toInt() == ofYear;
             }},
        };
    }

    bool after() override
    {
        platform::windows().discardAll();
        return true;
    }

private:
    // The preview the last print opened, a window of its own.
    static QWidget *preview()
    {
        // The first visible ReportPreview among the top-level windows, or null when none is shown.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<platform::ReportPreview *>(w) && w->isVisible())
                return w;
        }
        return nullptr;
    }
    // Hidden previews are closed too. The list is gathered first and held by QPointer, so a
    // preview already destroyed by an earlier delete is skipped as null.
    static void closePreviews()
    {
        QList<QPointer<QWidget>> previews;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<platform::ReportPreview *>(w))
                previews << w;
        }
        for (const QPointer<QWidget> &w : previews)
            delete w.data();
    }

    // The C API's staging: the rows read, each written back as its staged row.
    bool stageByCApi(Prepared &chosen, const QVariantList &params, int expected)
    {
        // The rows are read before the transaction, and nothing is written unless their count is
        // exactly `expected`.
        const auto rows = chosen.rows(params);
        if (!rows || rows->size() != expected)
            return false;
        sqlite3 *h = platform::sqliteHandle(rela3Db);
        // The table is emptied inside the transaction, so its count afterwards is just this run's
        // rows.
        bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && emptyRela3.rows({}).has_value();
        for (const QStringList &row : *rows) {
            if (!done)
                break;
            // D2 to D10 and the school's name, the heading texts, no settlement.
            QVariantList values;
            // Row indices 2 to 11 give ten values. With the seven below, that makes 17 in all, in
            // the order of the plain INSERT's column list.
            for (int c = 2; c <= 11; ++c)
                values << row.value(c);
            values << QStringLiteral("RELATÓRIO") << QStringLiteral("1/01/2020") << QStringLiteral("31/12/2020")
                   << QString() << QVariant() << QVariant() << QString();
            // A failed insert leaves `done` false, and the loop stops at the next row.
            done = insertRela3.rows(values).has_value();
        }
        // Committed only if every insert succeeded, otherwise rolled back.
        return sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
    }

    const QDate yearStart{2020, 1, 1};
    const QDate yearEnd{2020, 12, 31};
    // The year is the same one the plain staging and dueInPeriod bind, so all three select the
    // same receivables.
    const account_reports::Escolha aYear{accounts::operacaoReceber, accounts::contaAberta,
                                         account_reports::DataDoPeriodo::Vencimento,
                                         account_reports::DataDoPeriodo::Vencimento, yearStart, yearEnd, {}, {}};
    // Runs before `rela3Db` is opened, as members are made in declaration order.
    const bool ready = account_reports::substituiLinhas(QList<account_reports::Rela3>{}).ok();
    platform::Database contasDb{accounts::arquivoContas};
    // The year's open receivables as they stand now: the receipts timed above settled some.
    const int ofYear = contasDb
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM Cada WHERE D1 = ? AND BX = ? AND D3 BETWEEN ? AND ?"),
                                   {accounts::operacaoReceber, accounts::contaAberta, yearStart, yearEnd})
                           .toInt();
    // Declared after `contasDb` and before the three statements prepared on it.
    platform::Database rela3Db{referenceStagingFile(account_reports::arquivoRela3())};
    // dueInPeriod shares the plain staging's WHERE and ORDER BY, so both read the same rows in the
    // same order.
    Prepared dueInPeriod{contasDb, accounts::tabelaConta().selectFrom(
                                       QStringLiteral("Cada"), QStringLiteral("WHERE D3 BETWEEN ? AND ? AND D1 = ? AND "
                                                                              "BX = ? ORDER BY D3, rowid"))};
    // This is dueInPeriod with D9, the client's name, as a fifth condition.
    Prepared ofClient{contasDb, accounts::tabelaConta().selectFrom(
                                    QStringLiteral("Cada"), QStringLiteral("WHERE D3 BETWEEN ? AND ? AND D1 = ? AND BX = ? "
                                                                           "AND D9 = ? ORDER BY D3, rowid"))};
    Prepared emptyRela3{rela3Db, QStringLiteral("DELETE FROM Rela3")};
    Prepared insertRela3{rela3Db, account_reports::tabelaRela3().insertStatement()};
    // Optional, because it can only be prepared after actions() has attached the accounts file.
    std::optional<Prepared> plainStaging;
    const QVariantList plainStagingParams{QStringLiteral("RELATÓRIO"), QStringLiteral("1/01/2020"),
                                          QStringLiteral("31/12/2020"), platform::isoDate(yearStart),
                                          platform::isoDate(yearEnd), accounts::operacaoReceber,
                                          accounts::contaAberta};
    // Set in actions(); the action lambdas capture `this` and read it on each run.
    account_reports::IMPECON4 *impecon4 = nullptr;
    // Written by the last action's setup and read by its timed run.
    bool yearStaged = false;
    // The one message a print may tell; any other message fails the run.
    const QString pergunta = QStringLiteral("Deseja visualizar a impressão?");
};

} // namespace

// Each call makes a new group for the given bench.
std::unique_ptr<Group> accountReports(Bench &bench)
{
    return std::make_unique<AccountReports>(bench);
}

} // namespace bench
