/*
 * Times each search window's first search in a fresh process, and the same query under a plain
 * table model for reference. queryOf maps an action's argument to the SQL the window reads, with
 * its parameters and any sums or count the window shows. freshSearchExpected counts that query's
 * rows to get the number the child must find on screen. freshSearchAction either opens the named
 * window through the registry, fills its boxes and times a click or key until the next paint, or
 * hands "-ref" arguments to modelReference. The settled-account query only finds rows after
 * prepareFreshSearches has settled that month's open receivables.
 */
#include "bench/fresh_searches.h"

#include "bench/c_api.h"
#include "bench/group.h"
#include "bench/kit.h"
#include "bench/school.h"

#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "agenda/records/contato.h"
#include "cash/records/recibo.h"
#include "contracts/records/contrato.h"
#include "platform/dates.h"
#include "platform/fixed_point.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/grid.h"
#include "registrations/records/aluno.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace bench {

namespace {

// The month of receivables settled for the settled-account search: every student has one account
// falling due in it, and no other timing counts it.
const QDate settledStart{2020, 7, 1};
const QDate settledEnd{2020, 7, 31};
// The cash book's month, as the cash-book group searches it.
const QDate cashStart = firstCashDay.addDays(300);
// BETWEEN is inclusive at both ends, so the cash month runs 31 days, from cashStart to cashStart
// plus 30.
const QDate cashEnd = cashStart.addDays(30);
// A year of receipts (one per student) and of the agenda's return dates; every contract.
const QDate yearStart{2024, 1, 1};
const QDate yearEnd{2024, 12, 31};
const QDate contractsStart = firstContractDay;
// The minus one keeps the inclusive range at exactly contractDays days: with contractDays of 10 it
// covers firstContractDay through the ninth day after it.
const QDate contractsEnd = firstContractDay.addDays(contractDays - 1);
// Every student's name holds it: the student search lists the whole school.
const QString everyName = QStringLiteral("da Silva");

// Every date parameter below goes through platform::isoDate, so the queries and the window boxes'
// dates are bound in one form.
QVariant iso(const QDate &d)
{
    return platform::isoDate(d);
}

// What a search reads, as the window's own record reads it, and the sums the window shows beside
// its list.
struct Query {
    // The database file the query opens, for the reference window and for the expected count.
    QString file;
    QString sql;
    QVariantList params;
    // When this is empty, modelReference runs no sums query, so sumParams is then ignored.
    QString sums = {};
    QVariantList sumParams = {};
    // The window shows how many rows it found.
    bool counted = false;
};

// Matches by prefix, so "conbx-ref", "buscaixa-ref" and "buscaixa-ordem" get the same Query as
// their base action. An unknown argument gives nullopt, which both callers pass on.
std::optional<Query> queryOf(const QString &argument)
{
    const QString contaColumns = accounts::tabelaConta().selectList();
    if (argument.startsWith(QLatin1String("conbx"))) {
        // The list and its sums share this clause and the same params, so the totals cover exactly
        // the rows listed.
        const QString where = QStringLiteral("WHERE D3 BETWEEN ? AND ? AND BX = ? AND D1 = ? COLLATE BINARY");
        const QVariantList params{iso(settledStart), iso(settledEnd), accounts::contaQuitada, accounts::operacaoReceber};
        return Query{accounts::arquivoContas,
                     QStringLiteral("SELECT %1 FROM Cada %2 ORDER BY D3, rowid").arg(contaColumns, where), params,
                     QStringLiteral("SELECT SUM(D5), SUM(VP) FROM Cada %1").arg(where), params};
    }
    if (argument.startsWith(QLatin1String("conclie"))) {
        const QString where = QStringLiteral("WHERE D9 = ? AND D9 = ? COLLATE BINARY AND BX = ? AND D3 BETWEEN ? AND ?");
        const QString busy = studentName(busyStudent);
        // The client's name appears twice because the clause has two D9 placeholders, one plain
        // and one COLLATE BINARY.
        const QVariantList params{busy, busy, accounts::contaAberta, iso(wideStart), iso(wideEnd)};
        // The two operation codes come first because the CASE placeholders precede the WHERE in
        // the sums SQL. The list's params then follow in the same order as in the list query.
        QVariantList sumParams{accounts::operacaoPagar, accounts::operacaoReceber};
        sumParams << params;
        return Query{accounts::arquivoContas,
                     QStringLiteral("SELECT %1 FROM Cada %2 ORDER BY D3, rowid").arg(contaColumns, where), params,
                     QStringLiteral("SELECT SUM(CASE WHEN D1 = ? THEN D5 END), SUM(CASE WHEN D1 = ? THEN D5 END) "
                                    "FROM Cada %1")
                         .arg(where),
                     sumParams};
    }
    if (argument.startsWith(QLatin1String("buscaixa"))) {
        return Query{accounts::arquivoCaixa,
                     QStringLiteral("SELECT %1 FROM Cada WHERE A1 BETWEEN ? AND ? ORDER BY A1, codigo")
                         .arg(accounts::tabelaLancamento().selectList()),
                     {iso(cashStart), iso(cashEnd)},
                     // The month's own sums: the window's totals up to the month's end sum the book's
                     // whole history, which a plain read of the month does not.
                     QStringLiteral("SELECT SUM(CASE WHEN A2 = ? THEN A5 END), SUM(CASE WHEN A2 = ? THEN A5 END) "
                                    "FROM Cada WHERE A1 BETWEEN ? AND ?"),
                     {accounts::lancamentoDebito, accounts::lancamentoCredito, iso(cashStart), iso(cashEnd)}};
    }
    if (argument.startsWith(QLatin1String("busreci"))) {
        return Query{cash::arquivoRecibos,
                     QStringLiteral("SELECT %1 FROM reci WHERE R4 BETWEEN ? AND ? ORDER BY R4, rowid")
                         .arg(cash::tabelaRecibo().selectList()),
                     {iso(yearStart), iso(yearEnd)}};
    }
    if (argument.startsWith(QLatin1String("pesaluno"))) {
        return Query{registrations::arquivoAlunos, registrations::consultaAlunosPorPadrao,
                     {registrations::padraoContendo(everyName)}};
    }
    if (argument.startsWith(QLatin1String("peconsi"))) {
        return Query{contracts::arquivoContratos,
                     contracts::tabelaContrato().select() + QStringLiteral(" WHERE DATA BETWEEN ? AND ? ORDER BY DATA, rowid"),
                     {iso(contractsStart), iso(contractsEnd)}};
    }
    if (argument.startsWith(QLatin1String("tele"))) {
        // The only query marked counted, so the reference also runs a COUNT(*) over it; it has no
        // sums.
        return Query{agenda::arquivoAgenda,
                     QStringLiteral("SELECT A5, Ax1, A2, A3, A1, A9 FROM TELE WHERE A5 BETWEEN ? AND ? AND A10 LIKE ? "
                                    "GROUP BY A5, Ax1, A2, A3, A1, A9 ORDER BY A5 DESC"),
                     {iso(yearStart), iso(yearEnd), schedulerOf(0)}, {}, {}, true};
    }
    return std::nullopt;
}

// ---- In the child.

struct Shown {
    // -1 means nothing could be read. shownBy returns this default when the view, its model or the
    // count label is missing, or the label is not a number.
    int rows = -1;
    // The list holds the first rows only and reads the rest as they are shown.
    bool partial = false;
};

// What the window's list shows: its count label when it has one, else the rows of its list (a
// grid's headings not counted).
Shown shownBy(QWidget *window, const char *list, const char *countLabel)
{
    Shown shown;
    auto *view = child<QAbstractItemView>(window, list);
    if (!view || !view->model())
        return shown;
    if (auto *grid = qobject_cast<platform::Grid *>(view)) {
        // A grid keeps its heading rows among its rows, so these fixed rows are subtracted.
        shown.rows = grid->rows() - grid->fixedRows();
    } else {
        shown.rows = view->model()->rowCount();
        // canFetchMore on the root index tells whether the model still has rows it has not yet
        // read.
        shown.partial = view->model()->canFetchMore({});
    }
    // A count label overrides the row count and clears partial, since it states the whole number
    // found.
    if (countLabel) {
        auto *count = child<QLabel>(window, countLabel);
        if (!count)
            return {};
        bool number = false;
        shown.rows = count->text().trimmed().toInt(&number);
        shown.partial = false;
        if (!number)
            return {};
    }
    return shown;
}

bool holds(const Shown &shown, int expected)
{
    // A partial list passes if it holds at least one row and no more than expected. With 500
    // expected, 256 loaded rows pass, while 0 or 600 fail.
    return shown.rows == expected || (shown.partial && shown.rows > 0 && shown.rows <= expected);
}

// The window opened through the registry and painted; the boxes filled as a person fills them;
// then the time from the click or key until the window is painted again.
double searched(const QString &name, const std::function<bool(QWidget *)> &fill,
                const std::function<bool(QWidget *)> &start, const char *list, const char *countLabel, int expected)
{
    QWidget *window = platform::windows().show(name);
    // Any failure to open, show, paint or fill returns -1, the run's failure value.
    if (!window || !showActive(window) || !paintedNow(window) || !fill(window))
        return -1;
    // Painting again before the clock starts keeps repaints caused by filling the boxes out of the
    // timing.
    paintedNow(window);
    QElapsedTimer clock;
    clock.start();
    if (!start(window) || !paintedNow(window))
        return -1;
    // Nanoseconds over 1e6 give milliseconds: 12,500,000 ns becomes 12.5.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const Shown shown = shownBy(window, list, countLabel);
    // The time counts only if the window shows the expected rows; otherwise the mismatch goes to
    // stderr.
    if (!holds(shown, expected)) {
        std::fprintf(stderr, "vesdra_bench: %s shows %d rows, not %d\n", qPrintable(name), shown.rows, expected);
        return -1;
    }
    return ms;
}

bool setDate(QWidget *window, const char *box, const QDate &date)
{
    auto *dateBox = child<shell::DateBox>(window, box);
    if (!dateBox)
        return false;
    dateBox->setDate(date);
    // The run fails if the box rejects the date or keeps a different one.
    return dateBox->date() == date;
}

bool clicked(QWidget *window, const char *button)
{
    auto *b = child<QAbstractButton>(window, button);
    if (!b)
        return false;
    b->click();
    return true;
}

bool editText(QWidget *window, const char *box, const QString &text)
{
    auto *combo = child<QComboBox>(window, box);
    if (!combo)
        return false;
    // Only the combo's edit text is set; no item is chosen from its list.
    combo->setEditText(text);
    return true;
}

// A plain window: a table view over a QSqlQueryModel of the same query (it reads rows as they
// are shown), the count and the sums the window shows beside it; the time from the query's start
// until it is painted.
double modelReference(const Query &q, int expected)
{
    // The window lives on the stack; the view and labels belong to centre and go with it.
    QMainWindow window;
    auto *centre = new QWidget(&window);
    auto *layout = new QVBoxLayout(centre);
    auto *view = new QTableView(centre);
    auto *count = new QLabel(QStringLiteral("0"), centre);
    auto *sums = new QLabel(centre);
    layout->addWidget(view);
    layout->addWidget(count);
    layout->addWidget(sums);
    window.setCentralWidget(centre);
    // A fixed size, so each run paints the same area.
    window.resize(950, 600);
    if (!showActive(&window) || !paintedNow(&window))
        return -1;
    // The file opened with the window, before the clock, as the search windows open theirs.
    platform::Database db(q.file);
    QElapsedTimer clock;
    clock.start();
    // From here on everything the search window itself would do counts: the query, model, sums,
    // count and paint.
    QSqlQuery rows(db.connection());
    if (!rows.prepare(q.sql))
        return -1;
    for (const QVariant &p : q.params)
        rows.addBindValue(p);
    if (!rows.exec())
        return -1;
    QSqlQueryModel model;
    // The prepared and executed query moves into the model, which reads its rows as the view shows
    // them.
    model.setQuery(std::move(rows));
    view->setModel(&model);
    if (!q.sums.isEmpty()) {
        QSqlQuery total(db.connection());
        if (!total.prepare(q.sums))
            return -1;
        for (const QVariant &p : q.sumParams)
            total.addBindValue(p);
        if (!total.exec() || !total.next())
            return -1;
        QStringList shown;
        // Each sum column is formatted as Money from its integer units, and the texts are joined
        // with two spaces.
        for (int c = 0; c < total.record().count(); ++c)
            shown << platform::Money::fromUnits(total.value(c).toLongLong()).format();
        sums->setText(shown.join(QStringLiteral("  ")));
    }
    if (q.counted) {
        QSqlQuery rowsFound(db.connection());
        // The count wraps the list query as a subquery and binds the same params in the same
        // order.
        if (!rowsFound.prepare(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(q.sql)))
            return -1;
        for (const QVariant &p : q.params)
            rowsFound.addBindValue(p);
        if (!rowsFound.exec() || !rowsFound.next())
            return -1;
        count->setText(rowsFound.value(0).toString());
    }
    if (!paintedNow(&window))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    // Judged by the same rule as the real window, with the model's loaded rows and whether it can
    // read more.
    const Shown shown{model.rowCount(), model.canFetchMore()};
    return holds(shown, expected) ? ms : -1;
}

} // namespace

const QList<FreshLine> &freshSearchLines()
{
    // Built once on first call and shared afterwards. The third value is -1 on every reference
    // line and on the ordering line.
    static const QList<FreshLine> lines = {
        {"conbx", "CONBX: a month's settled receivables, painted", 1},
        {"conbx-ref", "  table model over the same query, sums, painted", -1},
        {"conclie", "CONCLIE: one client's open accounts, painted", 3},
        {"conclie-ref", "  table model over the same query, sums, painted", -1},
        {"buscaixa", "BUSCAIXA: a month, A3 left, totals, painted", 5},
        {"buscaixa-ref", "  table model over the same query, the month's own sums, painted", -1},
        {"busreci", "BUSRECI: a year's receipts, painted", 7},
        {"busreci-ref", "  table model over the same query, painted", -1},
        {"pesaluno", "PESALUNO: every student's name, Enter, painted", 9},
        {"pesaluno-ref", "  table model over the same query, painted", -1},
        {"peconsi", "peconsi: every contract, \"< BUSCA\", painted", 11},
        {"peconsi-ref", "  table model over the same query, painted", -1},
        {"tele", "TELE: \"< BUSCAR\", a year of one scheduler, painted", 13},
        {"tele-ref", "  table model over the same query, count, painted", -1},
        // No reference: a table model would sort in the view, not through the query.
        {"buscaixa-ordem", "BUSCAIXA: a heading clicked, the month ordered by it, painted", -1},
    };
    return lines;
}

bool prepareFreshSearches()
{
    platform::Database db(accounts::arquivoContas);
    // Settles each open receivable falling due in the settled month, copying D5 into VP and D3
    // into PG. Those rows then no longer match BX = contaAberta, so a second run changes nothing
    // more.
    return db.exec(QStringLiteral("UPDATE Cada SET BX = ?, VP = D5, PG = D3 WHERE D3 BETWEEN ? AND ? AND "
                                  "D1 = ? COLLATE BINARY AND BX = ?"),
                   {accounts::contaQuitada, iso(settledStart), iso(settledEnd), accounts::operacaoReceber,
                    accounts::contaAberta});
}

std::optional<int> freshSearchExpected(const QString &argument, int)
{
    const std::optional<Query> q = queryOf(argument);
    if (!q)
        return std::nullopt;
    platform::Database db(q->file);
    // Counting over the same query as a subquery gives the number of rows the window must show,
    // with the same params.
    Prepared count(db, QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(q->sql));
    const auto rows = count.rows(q->params);
    // A failed or empty count gives nullopt rather than an expected number.
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->first().first().toInt();
}

std::optional<double> freshSearchAction(const QString &argument, int, int expected)
{
    const std::optional<Query> q = queryOf(argument);
    if (!q)
        return std::nullopt;
    // The reference check comes before the exact names, so every "-ref" argument that queryOf
    // knows runs the plain model.
    if (argument.endsWith(QLatin1String("-ref")))
        return modelReference(*q, expected);
    if (argument == QLatin1String("conbx")) {
        return searched(
            janelas::CONBX,
            [](QWidget *w) {
                auto *kind = child<QComboBox>(w, "A26");
                if (!kind)
                    return false;
                // findText answers -1 when no item has that text, which leaves the index below
                // zero and fails the fill.
                kind->setCurrentIndex(kind->findText(QStringLiteral("CONTAS RECEBIDAS")));
                return kind->currentIndex() >= 0 && setDate(w, "A2", settledStart) && setDate(w, "A3", settledEnd);
            },
            [](QWidget *w) { return clicked(w, "Command3"); }, "Grid1", nullptr, expected);
    }
    if (argument == QLatin1String("conclie")) {
        return searched(
            janelas::CONCLIE,
            [](QWidget *w) {
                return setDate(w, "A2", wideStart) && setDate(w, "A3", wideEnd)
                       && editText(w, "d9", studentName(busyStudent));
            },
            [](QWidget *w) { return clicked(w, "Command3"); }, "Grid1", nullptr, expected);
    }
    if (argument.startsWith(QLatin1String("buscaixa"))) {
        // The end box gets focus before its date is set, so the Tab or click that follows leaves
        // that box, and leaving it lists the period.
        const auto periodo = [](QWidget *w) {
            auto *end = child<shell::DateBox>(w, "A3");
            if (!end || !setDate(w, "A2", cashStart))
                return false;
            end->setFocus();
            return setDate(w, "A3", cashEnd) && end->hasFocus();
        };
        // Leaving the final date lists the period.
        const auto lista = [](QWidget *w) {
            // A Tab in the final date box moves focus on, and that is the step the clock times.
            QTest::keyClick(child<QWidget>(w, "A3"), Qt::Key_Tab);
            return true;
        };
        if (argument == QLatin1String("buscaixa"))
            return searched(janelas::BUSCAIXA, periodo, lista, "Grid1", nullptr, expected);
        // The list shown first, the final date left by a click in the grid (a Tab would stop in the
        // plan box, whose leaving lists the plan); the clock runs from the click on a heading.
        return searched(
            janelas::BUSCAIXA,
            [&](QWidget *w) {
                // The lambda captures periodo by reference; it runs inside searched, while periodo
                // still exists.
                auto *grade = child<platform::Grid>(w, "Grid1");
                if (!grade || !periodo(w))
                    return false;
                // Clicking the grid's centre takes focus from the final date box, which lists the
                // month before the clock starts. The check wants rows beyond the headings.
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->viewport()->rect().center());
                return paintedNow(w) && grade->rows() > grade->fixedRows();
            },
            [](QWidget *w) {
                auto *grade = child<platform::Grid>(w, "Grid1");
                if (!grade)
                    return false;
                QHeaderView *cabecalho = grade->horizontalHeader();
                // The click lands 4 pixels into the heading of column 5, halfway down the header.
                const int coluna = 5;
                QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                                  QPoint(cabecalho->sectionViewportPosition(coluna) + 4, cabecalho->height() / 2));
                return true;
            },
            "Grid1", nullptr, expected);
    }
    if (argument == QLatin1String("busreci")) {
        return searched(
            janelas::BUSRECI, [](QWidget *w) { return setDate(w, "A2", yearStart) && setDate(w, "A3", yearEnd); },
            [](QWidget *w) { return clicked(w, "Command2"); }, "Grid1", nullptr, expected);
    }
    if (argument == QLatin1String("pesaluno")) {
        return searched(
            janelas::PESALUNO,
            [](QWidget *w) {
                auto *nome = child<QLineEdit>(w, "NOME");
                if (!nome)
                    return false;
                // The name box gets focus so that the Return key that follows goes to it.
                nome->setFocus();
                nome->setText(everyName);
                return true;
            },
            [](QWidget *w) {
                // Return in the name box starts the student search and is the timed step.
                QTest::keyClick(child<QWidget>(w, "NOME"), Qt::Key_Return);
                return true;
            },
            "DBGrid1", nullptr, expected);
    }
    if (argument == QLatin1String("peconsi")) {
        return searched(
            janelas::peconsi, [](QWidget *w) { return setDate(w, "D1", contractsStart) && setDate(w, "D2", contractsEnd); },
            [](QWidget *w) { return clicked(w, "Command1"); }, "Grid1", nullptr, expected);
    }
    if (argument == QLatin1String("tele")) {
        return searched(
            janelas::TELE,
            [](QWidget *w) {
                // The search's tab shown, as a person opens it before searching.
                auto *tabs = child<QTabWidget>(w, "SSTab1");
                if (!tabs)
                    return false;
                // Tab index 2 is shown before the boxes are filled, as a person opens it before
                // searching.
                tabs->setCurrentIndex(2);
                return setDate(w, "DI", yearStart) && setDate(w, "DF", yearEnd) && editText(w, "Combo1", schedulerOf(0));
            },
            [](QWidget *w) { return clicked(w, "Command5"); }, "Grid2", "NRX", expected);
    }
    return std::nullopt;
}

} // namespace bench
