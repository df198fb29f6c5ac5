// The agenda: a contact loaded and saved, and its searches, beside the same statements by the C
// API on an open connection.

#include "bench/group.h"
#include "bench/school.h"

#include "agenda/records/contato.h"
#include "agenda/records/data_files.h"
#include "platform/dates.h"
#include "platform/sqlite_handle.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/grid.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace bench {

namespace {

// Times each step of the agenda window, driven through its controls, beside the same work done by
// statements prepared on the program's own connection to the agenda file.
class AgendaWindow : public Group {
public:
    using Group::Group;

    // Opens the window, finds its controls by object name and builds the steps. Any failure
    // returns notReady instead, so the steps run only after every control kept in a member was
    // found.
    QList<Action> actions() override
    {
        teleWindow = platform::windows().show(janelas::TELE);
        // The checks short-circuit left to right: the window is shown only if it exists, and the
        // services must be quiet once it is shown.
        if (!teleWindow || !showActive(teleWindow) || !services.quiet())
            return notReady("the agenda window did not open");
        a2 = child<QComboBox>(teleWindow, "a2");
        a3 = child<QLineEdit>(teleWindow, "a3");
        gridX = child<platform::Grid>(teleWindow, "GridX");
        grava = child<QAbstractButton>(teleWindow, "SSCommand1");
        nomeBusca = child<QLineEdit>(teleWindow, "NOME");
        lista = child<QAbstractItemView>(teleWindow, "DBGrid1");
        a5x = child<QLineEdit>(teleWindow, "A5X");
        combo1 = child<QComboBox>(teleWindow, "Combo1");
        buscar = child<QAbstractButton>(teleWindow, "Command5");
        grid2Tele = child<platform::Grid>(teleWindow, "Grid2");
        if (!a2 || !a3 || !gridX || !grava || !nomeBusca || !lista || !a5x || !combo1 || !buscar || !grid2Tele)
            return notReady("a control of the agenda window is missing");
        // Copies the window pointer found here, so the restorer brings this agenda window back to
        // the front after the steps that take it.
        const auto backToAgenda = [teleWindow = teleWindow] { showActive(teleWindow); };
        return {
            {"TELE: name typed, Tab (contact of 3 lines)",
             [&](int i) {
                 // Typing the name and leaving with Tab loads that contact. The grid must show one
                 // row more than the contact's lines (four for three), and A3 must show the "Sr.
                 // Contato" that lineOf stores.
                 typeOver(a2, contactName(someContact(i)), Qt::Key_Tab);
                 return gridX->rows() == linesPerContact + 1 && a3->text() == QStringLiteral("Sr. Contato") && services.quiet();
             },
             {}, 1, backToAgenda},
            {"  C API read of the contact, open connection",
             [&](int i) {
                 // Reads the same contact by A2 on the agenda's own connection and passes only
                 // with exactly linesPerContact rows.
                 const auto rows = contactByName.rows({contactName(someContact(i))});
                 return rows && rows->size() == linesPerContact;
             },
             {}, -1},
            {"TELE: \"Grava\" (3 rows replaced in one transaction)",
             [&](int) {
                 grava->click();
                 // Passes only when the sole message the services received is the success notice.
                 return services.toldOnly(QStringLiteral("Operação realizada com sucesso."));
             },
             {}, 3, backToAgenda},
            {"  C API: BEGIN, DELETE, 3 INSERT, COMMIT",
             [&](int i) {
                 // This is the same connection the Prepared members use, so BEGIN IMMEDIATE covers
                 // the delete and the inserts. The contact is someContact(i + 1), one place
                 // further along the sequence than the contact typed for the same i.
                 sqlite3 *h = platform::sqliteHandle(tele);
                 const int c = someContact(i + 1);
                 bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                             && deleteContact.rows({contactName(c)}).has_value();
                 // The loop stops at the first insert that fails, leaving done false.
                 for (int line = 0; line < linesPerContact && done; ++line)
                     done = insertLine.rows(lineOf(c, line)).has_value();
                 // Any failure rolls back. The step passes only when every statement and the
                 // COMMIT succeeded.
                 return sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
             },
             {}, -1},
            {"TELE: \"Busca por nome\", one more letter",
             [&](int) {
                 // Setting the shorter text first makes the last setText a real change on every
                 // repetition, even when the field still holds the full prefix from the one
                 // before.
                 nomeBusca->setText(QStringLiteral("Empresa 000"));
                 nomeBusca->setText(QStringLiteral("Empresa 0001"));
                 // ofPrefix counts the generated names that start with the same prefix, ignoring
                 // case.
                 return lista->model()->rowCount() == ofPrefix && services.quiet();
             },
             {}, 5, backToAgenda},
            {"  C API, the same statement, open connection",
             [&](int) {
                 // Runs the record's own statement with the record's own parameters for that
                 // prefix.
                 const auto rows = contactsByName.rows(porNome.parametros);
                 return rows && rows->size() == ofPrefix;
             },
             {}, -1},
            {"TELE: \"DT.RETORNO\" of PESQUISA 1 left",
             [&](int) {
                 // Moves SSTab1 to its second page, then types contact 0's return date as ddMMyyyy
                 // (5 March 2024 would be 05032024) and leaves the field. The list must then hold
                 // ofDay rows.
                 child<QTabWidget>(teleWindow, "SSTab1")->setCurrentIndex(1);
                 typeOver(a5x, returnDateOf(0).toString(QStringLiteral("ddMMyyyy")), Qt::Key_Tab);
                 return lista->model()->rowCount() == ofDay && services.quiet();
             },
             {}, 7, backToAgenda},
            {"  C API, the same statement, open connection",
             [&](int) {
                 const auto rows = contactsOfDay.rows(doDia.parametros);
                 return rows && rows->size() == ofDay;
             },
             {}, -1},
            {"TELE: \"< BUSCAR\", a month of one scheduler, painted",
             [&](int) {
                 // The window takes its dates as ddMMyyyy, while the C API step binds them as ISO
                 // dates.
                 child<QLineEdit>(teleWindow, "DI")->setText(agendaMonthStart.toString(QStringLiteral("ddMMyyyy")));
                 child<QLineEdit>(teleWindow, "DF")->setText(agendaMonthEnd.toString(QStringLiteral("ddMMyyyy")));
                 combo1->setEditText(schedulerOf(0));
                 buscar->click();
                 // The window must have painted during the step, and the grid holds one row more
                 // than the ofMonth matches.
                 return paintedNow(teleWindow) && grid2Tele->rows() == ofMonth + 1 && services.quiet();
             },
             {}, 9, backToAgenda},
            {"  C API, the same statement, open connection",
             [&](int) {
                 // Binds in order to the two ends of the BETWEEN on A5 and to the LIKE on A10.
                 const auto rows = scheduled.rows({platform::isoDate(agendaMonthStart), platform::isoDate(agendaMonthEnd), schedulerOf(0)});
                 return rows && rows->size() == ofMonth;
             },
             {}, -1},
        };
    }

private:
    // Walks the contacts in a scattered order. With 100 contacts, i = 0 gives 11 and i = 1 gives
    // 7930 % 100 = 30. contacts must be above zero.
    int someContact(int i) const { return (i * 7919 + 11) % contacts; }
    // Builds one stored line of contact c in the table's column order, which is the order
    // insertLine's statement takes. A contact's lines differ only in a11's comment number, which
    // counts from 1.
    static QVariantList lineOf(int c, int line)
    {
        agenda::Contato contato;
        contato.A2 = contactName(c);
        contato.A5 = returnDateOf(c);
        contato.A3 = QStringLiteral("Sr. Contato");
        contato.A1 = QStringLiteral("(19) 3000-0000");
        contato.A10 = schedulerOf(c);
        contato.a4 = QStringLiteral("10/01/2024");
        contato.a7 = QStringLiteral("10:00:00");
        contato.a11 = QStringLiteral("Comentário %1").arg(line + 1);
        return agenda::tabelaContato().values(contato);
    }
    // Counts, over every generated contact, the names that start with prefix in any case; this is
    // the row count the name search must reach.
    int countStartingWith(const QString &prefix) const
    {
        int n = 0;
        for (int c = 0; c < contacts; ++c)
            n += contactName(c).startsWith(prefix, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }

    // Declared first because members are initialized in declaration order and the counts below
    // read it.
    const int contacts = contactsOf(students);
    QWidget *teleWindow = nullptr;
    QComboBox *a2 = nullptr;
    QLineEdit *a3 = nullptr;
    platform::Grid *gridX = nullptr;
    QAbstractButton *grava = nullptr;
    QLineEdit *nomeBusca = nullptr;
    QAbstractItemView *lista = nullptr;
    QLineEdit *a5x = nullptr;
    QComboBox *combo1 = nullptr;
    QAbstractButton *buscar = nullptr;
    platform::Grid *grid2Tele = nullptr;
    // Constructed before the Prepared members that take it.
    platform::Database tele{agenda::arquivoAgenda};
    // Uses the record's own select list, so the C API rows have the same columns as a record read.
    const QString contatoColumns = agenda::tabelaContato().selectList();
    Prepared contactByName{tele, QStringLiteral("SELECT %1 FROM TELE WHERE A2 = ? ORDER BY rowid").arg(contatoColumns)};
    Prepared deleteContact{tele, QStringLiteral("DELETE FROM TELE WHERE A2 = ?")};
    Prepared insertLine{tele, agenda::tabelaContato().insertStatement()};
    // The record's own query for the prefix. Its sql is prepared once below, and its parametros
    // are bound on each run.
    const agenda::ConsultaDeContatos porNome = agenda::contatosPeloNome(QStringLiteral("Empresa 0001"));
    Prepared contactsByName{tele, porNome.sql};
    const agenda::ConsultaDeContatos doDia = agenda::contatosDoDia(returnDateOf(0));
    Prepared contactsOfDay{tele, doDia.sql};
    // Groups on the six selected columns, so lines that agree on all six come back as one row,
    // newest A5 first.
    Prepared scheduled{tele, QStringLiteral("SELECT A5, Ax1, A2, A3, A1, A9 FROM TELE WHERE A5 BETWEEN ? AND ? AND "
                                            "A10 LIKE ? GROUP BY A5, Ax1, A2, A3, A1, A9 ORDER BY A5 DESC")};
    const int ofPrefix = countStartingWith(QStringLiteral("Empresa 0001"));
    // Counts the contacts that share contact 0's return date, contact 0 included, so the count is
    // at least one.
    const int ofDay = [this] {
        int n = 0;
        for (int c = 0; c < contacts; ++c)
            n += returnDateOf(c) == returnDateOf(0) ? 1 : 0;
        return n;
    }();
    // The month searched by both the window step and the C API step.
    const QDate agendaMonthStart{2024, 3, 1};
    const QDate agendaMonthEnd{2024, 3, 31};
    // Counts the contacts whose return date falls within the month, both ends included, and whose
    // scheduler is contact 0's.
    const int ofMonth = [this] {
        int n = 0;
        for (int c = 0; c < contacts; ++c)
            n += returnDateOf(c) >= agendaMonthStart && returnDateOf(c) <= agendaMonthEnd && schedulerOf(c) == schedulerOf(0) ? 1 : 0;
        return n;
    }();
};

} // namespace

std::unique_ptr<Group> agendaWindow(Bench &bench)
{
    return std::make_unique<AgendaWindow>(bench);
}

} // namespace bench
