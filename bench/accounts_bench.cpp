// The accounts: the account window and the option lists among all the school's accounts, a
// few hundred receivables falling due on the bench's today.

#include "bench/group.h"
#include "bench/school.h"

#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "accounts/records/item_lista.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/grid.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace bench {

namespace {

// Beside each, the same reads and writes by the C API (the save in one transaction over the same
// two files).
class AccountWindow : public Group {
public:
    using Group::Group;

    // The accounts due today are stored before the window opens, so its search finds them. Every
    // control is looked up by object name, and any missing one ends the group.
    QList<Action> actions() override
    {
        // Numbered on from every account stored so far, the enrolment saves' included.
        const int storedBefore = storedNow();
        // If k counts from 0, each code is storedBefore + k + 1 padded to six digits: with 1000
        // stored, the first is "001001", so no code repeats an earlier one.
        if (!store<accounts::Conta>(accounts::tabelaConta(), dueToday, [&](int k) {
                accounts::Conta c;
                c.CODIGO = QStringLiteral("%1").arg(storedBefore + k + 1, 6, 10, QLatin1Char('0'));
                c.D1 = accounts::operacaoReceber;
                c.D2 = QDate(2024, 2, 15);
                c.D3 = today;
                // The instalment text cycles through ten values: k = 0 gives "1/10", k = 9 gives
                // "10/10", and k = 10 gives "1/10" again.
                c.D4 = QStringLiteral("%1/10").arg(k % 10 + 1);
                // Each account's value differs by one unit from the one before.
                c.D5 = platform::Money::fromUnits(15000 + k);
                c.D6 = QStringLiteral("Mensalidade");
                c.D9 = studentName(k + 1); // not the busy student, whose accounts the searches count
                c.NOME = escola;
                c.BX = accounts::contaAberta;
                return c;
            }))
            return notReady("could not store the accounts due today");
        // The untyped show gives a plain QWidget, so the controls are found by object name below.
        contasWindow = platform::windows().show(janelas::Contas);
        if (!contasWindow || !showActive(contasWindow) || !services.quiet())
            return notReady("the account window did not open");
        D1 = child<QComboBox>(contasWindow, "D1");
        D3 = child<QLineEdit>(contasWindow, "D3");
        D5 = child<QLineEdit>(contasWindow, "D5");
        D6 = child<QComboBox>(contasWindow, "D6");
        NN = child<QLineEdit>(contasWindow, "NN");
        contasGrid = child<platform::Grid>(contasWindow, "Grid1");
        inclui = child<QAbstractButton>(contasWindow, "SSCommand3");
        relanca = child<QAbstractButton>(contasWindow, "SSCommand6");
        limpa = child<QAbstractButton>(contasWindow, "SSCommand10");
        planos = child<QAbstractButton>(contasWindow, "Command2");
        if (!D1 || !D3 || !D5 || !D6 || !NN || !contasGrid || !inclui || !relanca || !limpa || !planos)
            return notReady("a control of the account window is missing");
        // The lambda captures copies of the two pointers. Given with each window action, it clears
        // the form and makes the window active again.
        const auto backToContas = [window = contasWindow, limpa = limpa] {
            limpa->click();
            showActive(window);
        };
        return {
            {"Contas: Enter in OPERAÇÃO: (due today), painted",
             [&](int) {
                 // The receivable operation is picked by its text, then Enter in the combo runs
                 // the day's search. The grid holds one row beyond the dueToday accounts.
                 D1->setCurrentIndex(D1->findText(accounts::operacaoReceber));
                 D1->setFocus();
                 QTest::keyClick(D1, Qt::Key_Return);
                 return paintedNow(contasWindow) && contasGrid->rows() == dueToday + 1 && services.quiet();
             },
             {}, 1, backToContas},
            {"  C API: the day's open receivables",
             [&](int) {
                 // The same three conditions as the window's search: due today, receivable, open.
                 const auto rows = dueOnTheDay.rows({platform::isoDate(today), accounts::operacaoReceber, accounts::contaAberta});
                 return rows && rows->size() == dueToday;
             },
             {}, -1},
            {"Contas: NN typed, Tab (an account shown)",
             [&](int i) {
                 // The number is typed without its zeros, since toLongLong turns "000236" into
                 // 236. The run passes only if the window shows the six-digit code after Tab.
                 typeOver(NN, QString::number(accountCodeOf(i).toLongLong()), Qt::Key_Tab);
                 return NN->text() == accountCodeOf(i) && services.quiet();
             },
             {}, 3, backToContas},
            {"  C API: the account by its number",
             [&](int i) {
                 const auto rows = accountByCode.rows({accountCodeOf(i)});
                 return rows && rows->size() == 1;
             },
             {}, -1},
            {"Contas: \"Relança\" (the last account)",
             [&](int) {
                 relanca->click();
                 // Relança must fill NN and tell only its one message.
                 return !NN->text().isEmpty()
                        && services.toldOnly(QStringLiteral("Conta relançada, digite o novo vencimento e inclua."));
             },
             {}, 5, backToContas},
            {"  C API: the last account, the next number",
             [&](int) {
                 // The two reads the Relança makes: the last account, and the highest number for
                 // the next one.
                 const auto lastRow = lastAccount.rows({});
                 const auto highest = highestAccount.rows({});
                 return lastRow && lastRow->size() == 1 && highest && highest->size() == 1;
             },
             {}, -1},
            {"Contas: \"Inclui\" (number, account, journal)",
             [&](int) {
                 // The value 150,50 is the 15050 the C API line writes. The due date is 30 days
                 // after today, like the C API's D3.
                 D6->setEditText(QStringLiteral("Material"));
                 D5->setText(QStringLiteral("150,50"));
                 D3->setText(platform::screenDate(today.addDays(30)));
                 inclui->click();
                 return services.toldOnly(QStringLiteral("Inclusão realizada com sucesso."));
             },
             {}, 7, backToContas},
            {"  C API: one transaction, both files",
             [&](int) {
                 // One transaction on a connection holding both the accounts and the journal
                 // files, so one COMMIT covers both writes.
                 if (!contasWriter.run("BEGIN IMMEDIATE"))
                     return false;
                 // The highest number is read inside the write transaction, so the next number and
                 // the insert belong to the same lock.
                 const auto highest = highestToWrite.rows({});
                 if (!highest || highest->size() != 1) {
                     contasWriter.run("ROLLBACK");
                     return false;
                 }
                 // The next number is the highest plus one, padded to six digits: 1234 gives
                 // "001235".
                 const QString code = QStringLiteral("%1").arg(highest->first().first().toLongLong() + 1, 6, 10,
                                                              QLatin1Char('0'));
                 // D4 and D7 to D10 go in as empty texts; the eight ? take the code, operation,
                 // both dates, value, text, school and open state.
                 const bool written =
                     insertAccount.rows({code, accounts::operacaoReceber, platform::isoDate(today),
                                            platform::isoDate(today.addDays(30)), qint64(15050), QStringLiteral("Material"),
                                            escola, accounts::contaAberta})
                     && insertJournal.rows({});
                 return contasWriter.run(written ? "COMMIT" : "ROLLBACK") && written;
             },
             {}, -1},
            {"C2: \"Inclui\" and \"Apaga\" of a plan",
             [&](int) {
                 // C2 is opened through the Planos button on the first run only. The QPointer
                 // turns null if the window is destroyed, and then it is opened again.
                 if (!c2Window) {
                     planos->click();
                     c2Window = platform::windows().find(janelas::C2);
                     if (!c2Window || !showActive(c2Window))
                         return false;
                 }
                 // Looked up on each run, since C2 may be a newly opened window.
                 auto *nome = child<QComboBox>(c2Window, "NOME");
                 auto *incluiOpcao = child<QAbstractButton>(c2Window, "Command1");
                 auto *apagaOpcao = child<QAbstractButton>(c2Window, "Command2");
                 if (!nome || !incluiOpcao || !apagaOpcao)
                     return false;
                 // Adding and then deleting the same text leaves A1 as it was, so each run starts
                 // with the option absent.
                 nome->setEditText(optionText);
                 incluiOpcao->click();
                 const bool added = services.toldOnly(QStringLiteral("Inclusão realizada com sucesso."));
                 nome->setEditText(optionText);
                 apagaOpcao->click();
                 return added && services.toldOnly(QStringLiteral("Exclusão realizada com sucesso."));
             },
             {}, 9},
            {"  C API: look, add; look, delete",
             [&](int) {
                 // Two transactions, each a look and then a write. The add needs the look to find
                 // nothing, and the delete removes the one rowid the second look found.
                 bool done = planosWriter.run("BEGIN IMMEDIATE");
                 const auto none = optionByText.rows({optionText});
                 done = done && none && none->isEmpty() && insertOption.rows({optionText}) && planosWriter.run("COMMIT");
                 done = done && planosWriter.run("BEGIN IMMEDIATE");
                 const auto one = optionByText.rows({optionText});
                 done = done && one && one->size() == 1 && deleteOption.rows({one->first().first().toLongLong()});
                 // Commits only when every step succeeded, otherwise rolls back; true only if both
                 // succeeded.
                 return planosWriter.run(done ? "COMMIT" : "ROLLBACK") && done;
             },
             {}, -1},
        };
    }

    bool after() override
    {
        // Closes every window the group opened, C2 included, and always reports success.
        platform::windows().discardAll();
        return true;
    }

private:
    // The code of the account shown on run i. If someStudent(i) were 3, accountsPerStudent 12 and
    // accountsOfBusyStudent 200, the code would be 236, shown as "000236".
    QString accountCodeOf(int i) const
    {
        return QStringLiteral("%1").arg(someStudent(i) * accountsPerStudent + accountsOfBusyStudent, 6, 10,
                                        QLatin1Char('0'));
    }

    // A large school has a few hundred receivables falling due on a day.
    const int dueToday = std::max(1, students / 100);
    const QDate today = services.today();
    const QString escola = QStringLiteral("Escola Modelo de Cursos");
    QWidget *contasWindow = nullptr;
    QComboBox *D1 = nullptr;
    QLineEdit *D3 = nullptr;
    QLineEdit *D5 = nullptr;
    QComboBox *D6 = nullptr;
    QLineEdit *NN = nullptr;
    platform::Grid *contasGrid = nullptr;
    QAbstractButton *inclui = nullptr;
    QAbstractButton *relanca = nullptr;
    QAbstractButton *limpa = nullptr;
    QAbstractButton *planos = nullptr;
    // What each account action reads and writes, by the C API.
    Prepared dueOnTheDay{contas, QStringLiteral("SELECT %1 FROM Cada WHERE D3 = ? AND D1 = ? COLLATE BINARY AND BX = ? "
                                                "ORDER BY CAST(CODIGO AS INTEGER) COLLATE BINARY, CODIGO")
                                     .arg(contaColumns)};
    Prepared accountByCode{contas, QStringLiteral("SELECT %1 FROM Cada WHERE CODIGO = ? LIMIT 1").arg(contaColumns)};
    // The account with the highest code number, ties broken by the text taken descending.
    Prepared lastAccount{contas, QStringLiteral("SELECT %1 FROM Cada ORDER BY CAST(CODIGO AS INTEGER) COLLATE BINARY "
                                                "DESC, CODIGO DESC LIMIT 1")
                                     .arg(contaColumns)};
    // Codes whose number falls outside 0 to 999999999 are ignored; a code that casts to 0 still
    // counts as 0.
    const QString highestAccountCode = QStringLiteral("SELECT MAX(CAST(CODIGO AS INTEGER) COLLATE BINARY) FROM Cada WHERE "
                                               "CAST(CODIGO AS INTEGER) COLLATE BINARY BETWEEN 0 AND 999999999");
    Prepared highestAccount{contas, highestAccountCode};
    WritingConnection contasWriter{accounts::arquivoContas, {accounts::arquivoDiario}};
    // Unlike highestAccount, this read runs on the writing connection, inside the write
    // transaction.
    Prepared highestToWrite{contasWriter.handle(), highestAccountCode};
    Prepared insertAccount{contasWriter.handle(),
                           QStringLiteral("INSERT INTO Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX) "
                                          "VALUES (?, ?, ?, ?, '', ?, ?, '', '', '', '', ?, ?)")};
    // Writes one empty entry into the table `f1.Dt`, on the same connection as the account insert.
    Prepared insertJournal{contasWriter.handle(), QStringLiteral("INSERT INTO f1.Dt (Dt) VALUES ('')")};
    // A connection of its own for the plan-of-accounts file, used only by the C API's add and
    // delete of an option.
    WritingConnection planosWriter{accounts::arquivoPlanoDeContas};
    Prepared optionByText{planosWriter.handle(), QStringLiteral("SELECT rowid FROM A1 WHERE A1 = ? ORDER BY rowid LIMIT 1")};
    Prepared insertOption{planosWriter.handle(), QStringLiteral("INSERT INTO A1 (A1) VALUES (?)")};
    Prepared deleteOption{planosWriter.handle(), QStringLiteral("DELETE FROM A1 WHERE rowid = ?")};
    const QString optionText = QStringLiteral("Plano de contas de teste");
    QPointer<QWidget> c2Window;
};

} // namespace

// Each call makes a new group for the given bench.
std::unique_ptr<Group> accountWindow(Bench &bench)
{
    return std::make_unique<AccountWindow>(bench);
}

} // namespace bench
