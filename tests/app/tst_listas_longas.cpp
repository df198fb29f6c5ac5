// The long lists the grids read as they show them: over a few thousand rows, each window lists the
// same rows in the same order as its whole list read at once, with the same count and totals; the
// cash-book search orders by the columns clicked as the grid itself ordered its rows; and scrolling
// to the end shows the last row.

#include "accounts/records/data_files.h"
#include "accounts/records/lancamento.h"
#include "agenda/records/contato.h"
#include "agenda/records/data_files.h"
#include "agenda/tele.h"
#include "cash/busreci.h"
#include "cash/buscaixa.h"
#include "cash/caixa.h"
#include "cash/records/data_files.h"
#include "cash/records/recibo.h"
#include "contracts/peconsi.h"
#include "contracts/records/contrato.h"
#include "contracts/records/data_files.h"
#include "platform/dates.h"
#include "platform/row_pages.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "registrations/pesaluno.h"
#include "registrations/records/aluno.h"
#include "registrations/records/data_files.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/value_boxes.h"
#include "shell/records/data_files.h"
#include "window_test.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

// A grid orders its texts as the machine's language does, and the school's machines speak
// Brazilian Portuguese: set before Qt reads the machine's language.
const bool emPortugues = [] { return qputenv("LC_ALL", "pt_BR.UTF-8"); }();

constexpr int linhas = 3000;
const QDate primeiroDia(2023, 1, 1);

// A day of the fixture: many rows share one, so that the ties show.
QDate dia(int i)
{
    // The offset is (i * 7) % 400 days, so it repeats every 400 rows and each day from January 1
    // to 399 days later is shared by 7 or 8 of the 3000 rows; for example, i = 58 gives 406 % 400
    // = 6, which is January 7.
    return primeiroDia.addDays((i * 7) % 400);
}

// Texts and amounts of every kind a column can show: numbers written as the grid writes them,
// negative ones, words with and without accents, blanks.
QString texto(int i)
{
    static const QStringList textos = {QStringLiteral("123"),   QStringLiteral("1.234,5"), QStringLiteral("abacate"),
                                       QString(),               QStringLiteral("-5"),      QStringLiteral("Ética"),
                                       QStringLiteral("zebra"), QStringLiteral(",50"),     QStringLiteral("ÁGUA"),
                                       QStringLiteral("12/03"), QStringLiteral("  7 "),    QStringLiteral("Banco")};
    // Since 5 and 12 share no factor, (i * 5) % 12 runs through all twelve texts every twelve
    // rows: i = 1 picks "Ética", i = 2 picks "  7 ", and i = 3 picks the empty string.
    return textos.at((i * 5) % textos.size());
}

std::optional<platform::Money> valor(int i)
{
    // Rows 0, 13, 26 and so on have no amount, so every column that shows an amount also meets
    // blanks.
    if (i % 13 == 0)
        return std::nullopt;
    // The amount in units is (i * 7919) % 250000 minus 20000, which lies between -20000 and
    // 229999; i = 1 gives 7919 - 20000 = -11919. The largest product, 2999 * 7919, stays well
    // inside an int.
    return platform::Money::fromUnits(qint64((i * 7919) % 250000) - 20000);
}

// Writes all rows in one transaction. A failed QVERIFY returns from this helper before the commit,
// and the failure is recorded against the running init.
void preenche(const QString &arquivo, const std::function<bool(platform::Database &, int)> &linha)
{
    platform::Database db(arquivo);
    platform::Transaction tx(db);
    QVERIFY(tx.ok());
    for (int i = 0; i < linhas; ++i)
        QVERIFY(linha(db, i));
    QVERIFY(tx.commit());
}

QList<QStringList> linhasDaGrade(const platform::Grid *grade)
{
    QList<QStringList> todas;
    // Starts after the fixed heading rows, so each entry is one data row, comparable with what a
    // whole-list reading gives.
    for (int r = grade->fixedRows(); r < grade->rows(); ++r) {
        QStringList celulas;
        for (int c = 0; c < grade->cols(); ++c)
            celulas << grade->textMatrix(r, c);
        todas << celulas;
    }
    return todas;
}

QList<QStringList> linhasDaLista(const platform::BoundList *lista)
{
    QList<QStringList> todas;
    // A bound list has no fixed rows; shownText gives each cell as the list displays it, not the
    // stored value.
    for (int r = 0; r < lista->rows(); ++r) {
        QStringList celulas;
        for (int c = 0; c < lista->model()->columnCount(); ++c)
            celulas << lista->shownText(r, c);
        todas << celulas;
    }
    return todas;
}

// What a window shows after its search, and what its whole list read at once gives.
struct Vista {
    // The lambda reads the grid each time linhas is called, not at construction, so it sees rows
    // fetched after scrolling; the figures are captured once, right after the search.
    Vista(platform::Grid *grade, const QStringList &mostradas = {})
        : lista(grade), linhas([grade] { return linhasDaGrade(grade); }), figuras(mostradas)
    {
    }
    // A bound list has no count or totals beside it, so figuras stays empty and must match an
    // Esperado with no figures.
    explicit Vista(platform::BoundList *vinculada)
        : lista(vinculada), linhas([vinculada] { return linhasDaLista(vinculada); })
    {
    }
    // Both kinds are held as a QTableView, so the row-count, scroll and last-row checks treat them
    // alike.
    QTableView *lista;
    std::function<QList<QStringList>()> linhas;
    QStringList figuras; // the count and totals shown beside the list
};
struct Esperado {
    QList<QStringList> linhas;
    QStringList figuras;
};

} // namespace

class ListasLongasTest : public QObject, public WindowTest {
    Q_OBJECT

    void periodo(shell::DateBox *inicio, shell::DateBox *fim, const QString &de, const QString &ate)
    {
        // Each date box is left before the next is typed, so its leave handling runs in the order
        // a person's tabbing would give; processEvents then lets queued work finish before the
        // grid is read.
        typeOver(inicio, de);
        leave(inicio);
        typeOver(fim, ate);
        leave(fim);
        QCoreApplication::processEvents();
    }

    static QStringList figurasDoCaixa(const platform::ReadResult<accounts::TotaisDoCaixa> &t, bool simples)
    {
        // A failed read yields a marker text that cannot equal the shown figures, instead of
        // dereferencing an empty result.
        if (!t.ok())
            return {QStringLiteral("falhou")};
        // BUSCAIXA's figures are compared in the plain format and CAIXA's in the full format,
        // chosen by simples.
        const auto f = [simples](const platform::Money &m) { return simples ? m.formatPlain() : m.format(); };
        return {f(t->debitos), f(t->creditos), f(*t->saldo())};
    }

    struct Caso {
        QString janela;
        std::function<Vista()> busca;
        std::function<Esperado()> esperado;
    };

    // Each case pairs a window's search with an independent reading of the same rows; both lambdas
    // run only inside the test loop, and the search lambdas need this to open windows.
    QList<Caso> casos()
    {
        using namespace accounts;
        // These dates match the texts "01022023" and "31122023" typed into the windows.
        const QDate de(2023, 2, 1);
        const QDate ate(2023, 12, 31);
        return {
            {QStringLiteral("BUSCAIXA"),
             [this] {
                 auto *w = open<cash::BUSCAIXA>();
                 periodo(w->A2, w->A3, QStringLiteral("01022023"), QStringLiteral("31122023"));
                 return Vista(w->Grid1, {w->A7->text(), w->A8->text(), w->A9->text()});
             },
             [de, ate] {
                 Esperado e;
                 const auto lidos = lancamentosDoPeriodo(de, ate);
                 for (const Lancamento &l : *lidos)
                     e.linhas << cash::linhaDoLancamento(l);
                 // The expected totals run from no start date up to ate, so they cover earlier
                 // entries as well as the rows of the period.
                 e.figuras = figurasDoCaixa(accounts::totaisDoCaixa(std::nullopt, ate), true);
                 return e;
             }},
            {QStringLiteral("CAIXA > VER TODOS"),
             [this] {
                 auto *w = open<cash::CAIXA>();
                 // VerTodos lists the whole book, and the totals are then computed from every
                 // entry read.
                 w->VerTodos();
                 return Vista(w->Grid1, {w->A7->text(), w->A8->text(), w->A9->text()});
             },
             [] {
                 Esperado e;
                 const auto todos = todosOsLancamentos();
                 for (const Lancamento &l : *todos)
                     e.linhas << cash::linhaDoLancamento(l);
                 e.figuras = figurasDoCaixa(totaisDe(*todos), false);
                 return e;
             }},
            {QStringLiteral("BUSRECI"),
             [this] {
                 auto *w = open<cash::BUSRECI>();
                 typeOver(w->A2, QStringLiteral("01022023"));
                 leave(w->A2);
                 typeOver(w->A3, QStringLiteral("31122023"));
                 leave(w->A3);
                 // The search runs on the click, after both dates have been left.
                 QTest::mouseClick(w->Command2, Qt::LeftButton);
                 return Vista(w->Grid1);
             },
             [de, ate] {
                 Esperado e;
                 const auto recibos = cash::recibosDoPeriodo(de, ate);
                 for (const cash::Recibo &r : *recibos)
                     e.linhas << QStringList{platform::screenDate(r.R4), r.R2, r.CODIGO,
                                             r.R9 ? r.R9->formatGrid() : QString(), r.R13};
                 return e;
             }},
            {QStringLiteral("peconsi"),
             [this] {
                 auto *w = open<contracts::peconsi>();
                 periodo(w->D1, w->D2, QStringLiteral("01022023"), QStringLiteral("31122023"));
                 QTest::mouseClick(w->Command1, Qt::LeftButton);
                 return Vista(w->Grid1);
             },
             [de, ate] {
                 Esperado e;
                 const auto contratos = contracts::contratosDoPeriodo(de, ate);
                 for (const contracts::Contrato &c : *contratos)
                     e.linhas << QStringList{platform::screenDate(c.DATA), c.a25, c.c17,
                                             c.a16 ? c.a16->format() : QString(), c.CODIGO};
                 return e;
             }},
            {QStringLiteral("TELE > PESQUISA 2"),
             [this] {
                 auto *w = open<agenda::TELE>();
                 // Index 2 is the tab holding the second search, with its own date boxes and
                 // Grid2.
                 w->SSTab1->setCurrentIndex(2);
                 periodo(w->DI, w->DF, QStringLiteral("01022023"), QStringLiteral("31122023"));
                 // "ANA" is passed unchanged to contatosAgendados as well, so the window and the
                 // expectation filter the same way.
                 typeOver(w->Combo1, QStringLiteral("ANA"));
                 QTest::mouseClick(w->Command5, Qt::LeftButton);
                 return Vista(w->Grid2, {w->NRX->text()});
             },
             [de, ate] {
                 Esperado e;
                 const auto achados = agenda::contatosAgendados(de, ate, QStringLiteral("ANA"));
                 for (const agenda::ContatoAgendado &c : *achados)
                     e.linhas << QStringList{platform::screenDate(c.A5), c.Ax1, c.A2, c.A3, c.A1, c.A9};
                 // The single figure is the count of contacts found.
                 e.figuras = QStringList{QString::number(achados->size())};
                 return e;
             }},
            {QStringLiteral("TELE > PESQUISA 1"),
             [this] { return Vista(open<agenda::TELE>()->DBGrid1); },
             [] {
                 // The expectation runs the same SQL and parameters the list is bound to, read at
                 // once.
                 const agenda::ConsultaDeContatos todos = agenda::todosOsContatos();
                 return linhasDaConsulta(agenda::arquivoAgenda, todos.sql, todos.parametros);
             }},
            {QStringLiteral("TELE > PESQUISA 1, por nome"),
             [this] {
                 auto *w = open<agenda::TELE>();
                 // No Return is pressed here: the list follows the name as it is typed.
                 typeOver(w->NOME, QStringLiteral("Empresa 1"));
                 return Vista(w->DBGrid1);
             },
             [] {
                 const agenda::ConsultaDeContatos achados = agenda::contatosPeloNome(QStringLiteral("Empresa 1"));
                 return linhasDaConsulta(agenda::arquivoAgenda, achados.sql, achados.parametros);
             }},
            {QStringLiteral("PESALUNO"),
             [this] {
                 auto *w = open<registrations::PESALUNO>();
                 // PESALUNO searches only on Return, with the pattern built from "a" by
                 // padraoContendo.
                 typeOver(w->NOME, QStringLiteral("a"));
                 QTest::keyClick(w->NOME, Qt::Key_Return);
                 return Vista(w->DBGrid1);
             },
             [] {
                 return linhasDaConsulta(registrations::arquivoAlunos, registrations::consultaAlunosPorPadrao,
                                         {registrations::padraoContendo(QStringLiteral("a"))});
             }},
        };
    }

    // A list bound to a query, read whole, through the columns its window shows.
    static Esperado linhasDaConsulta(const QString &arquivo, const QString &sql, const QVariantList &valores)
    {
        // Only the agenda file gets the agenda's five columns; every other file is read as
        // students, code and name.
        platform::Database db(arquivo);
        const platform::Rows rows = db.select(sql, valores);
        Esperado e;
        const bool agenda = arquivo == agenda::arquivoAgenda;
        for (const platform::Row &row : rows) {
            if (agenda)
                e.linhas << QStringList{platform::screenDate(row.date(QStringLiteral("A5"))),
                                        row.text(QStringLiteral("A2")), row.text(QStringLiteral("A1")),
                                        row.text(QStringLiteral("A9")), row.text(QStringLiteral("A10"))};
            else
                e.linhas << QStringList{row.text(QStringLiteral("C1")), row.text(QStringLiteral("C2"))};
        }
        return e;
    }

private slots:
    // True only when qputenv succeeded; it runs during static initialization, before QTEST_MAIN
    // creates the application that reads the language.
    void initTestCase() { QVERIFY(emPortugues); }

    void init()
    {
        // Each test starts from fresh copies of every file these windows read, then fills five of
        // them with 3000 rows each.
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros() + accounts::arquivosDeContas()
                      + cash::arquivosDoCaixa() + contracts::arquivosDosContratos() + agenda::arquivosDaAgenda()));
        preenche(accounts::arquivoCaixa, [](platform::Database &db, int i) {
            accounts::Lancamento l;
            l.A1 = dia(i);
            // A third of the rows are credits through the constant; other multiples of 7 get a
            // lowercase "crédito" text, and the rest are debits. For example, i = 7 gives
            // "crédito", while i = 21 is a credit.
            l.A2 = i % 3 == 0   ? accounts::lancamentoCredito
                   : i % 7 == 0 ? QStringLiteral("crédito")
                                : accounts::lancamentoDebito;
            l.A3 = texto(i);
            l.A4 = texto(i + 3);
            l.A5 = valor(i);
            l.A6 = QStringLiteral("Histórico %1").arg(i % 17);
            // One row in four gets a plan drawn from the mixed texts; the rest share "Geral",
            // which the ordering test later selects.
            l.PLANO = i % 4 == 0 ? texto(i + 7) : QStringLiteral("Geral");
            return accounts::lancaNoCaixa(db, l).ok();
        });
        preenche(cash::arquivoRecibos, [](platform::Database &db, int i) {
            cash::Recibo r;
            // Codes are five digits, zero-padded: i = 0 gives "00001".
            r.CODIGO = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            r.R2 = QStringLiteral("Pagador %1").arg(i % 31);
            r.R4 = dia(i);
            r.R9 = valor(i);
            r.R13 = texto(i);
            return db.exec(cash::tabelaRecibo().insertStatement(), cash::tabelaRecibo().values(r));
        });
        preenche(contracts::arquivoContratos, [](platform::Database &db, int i) {
            contracts::Contrato c;
            c.DATA = dia(i);
            c.a1 = QStringLiteral("Aluno %1").arg(i);
            c.a25 = texto(i);
            c.c17 = QStringLiteral("Módulo %1").arg(i % 9);
            c.a16 = valor(i);
            return contracts::GravaContrato(db, c, contracts::Origem::Novo).feita;
        });
        preenche(registrations::arquivoAlunos, [](platform::Database &db, int i) {
            return db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, ?)"),
                           {QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                            QStringLiteral("%1 %2").arg(texto(i), i % 3 ? QStringLiteral("Silva")
                                                                        : QStringLiteral("Souza"))});
        });
        preenche(agenda::arquivoAgenda, [](platform::Database &db, int i) {
            // Several history lines of one contact repeat its line of the search.
            agenda::Contato c;
            // Rows 3k, 3k + 1 and 3k + 2 share every field of contact k and differ only in a11,
            // giving 1000 contacts with three history lines each; i = 4 gives "Empresa 1", "09:00"
            // and code "1001".
            c.A2 = QStringLiteral("Empresa %1").arg(i / 3);
            c.A5 = dia(i / 3);
            c.Ax1 = QStringLiteral("%1:00").arg(8 + (i / 3) % 10, 2, 10, QLatin1Char('0'));
            c.A3 = texto(i / 3);
            c.A1 = QStringLiteral("%1").arg(1000 + i / 3);
            c.A9 = texto(i / 3 + 1);
            // Every fifth contact belongs to Bia and the others to Ana, which the "ANA" search
            // filters on.
            c.A10 = (i / 3) % 5 == 0 ? QStringLiteral("Bia") : QStringLiteral("Ana");
            c.a4 = QStringLiteral("01/01/2023");
            c.a11 = QStringLiteral("Linha %1").arg(i % 3);
            return db.exec(agenda::tabelaContato().insertStatement(), agenda::tabelaContato().values(c));
        });
    }

    void cleanup() { finish(); }

    // Every row, in the whole list's order, with its count and totals; the first screen, then the
    // last row shown once scrolled to the end.
    void theSameListAsReadWhole()
    {
        for (const Caso &caso : casos()) {
            const Esperado esperado = caso.esperado();
            // Over a hundred expected rows, so a list that only loads its first screen cannot
            // pass.
            QVERIFY2(esperado.linhas.size() > 100, qPrintable(caso.janela));
            const Vista vista = caso.busca();
            QTableView *grade = vista.lista;
            // A Grid must still hold its source after the search, meaning its rows are fetched as
            // shown rather than all at once.
            if (auto *g = qobject_cast<platform::Grid *>(grade))
                QVERIFY2(g->source(), qPrintable(caso.janela));
            // The model must report the whole count before any scrolling has fetched the rows.
            QCOMPARE(grade->model()->rowCount(), int(esperado.linhas.size()));
            QCOMPARE(vista.figuras, esperado.figuras);

            QCoreApplication::processEvents();
            // The first cell is checked on the first screen, before any scroll.
            QCOMPARE(grade->model()->data(grade->model()->index(0, 0)).toString(), esperado.linhas.first().at(0));
            grade->verticalScrollBar()->setValue(grade->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
            // The point is 2 pixels inside the bottom-left corner of the viewport, so it lands on
            // the last row fully laid out.
            const QModelIndex ultima = grade->indexAt(QPoint(2, grade->viewport()->height() - 2));
            QVERIFY2(ultima.isValid(), qPrintable(caso.janela));
            QCOMPARE(ultima.row(), int(esperado.linhas.size()) - 1);
            QCOMPARE(grade->model()->data(ultima).toString(), esperado.linhas.last().at(0));

            // The whole comparison comes last, after scrolling, and reads every row; the window is
            // then closed so the next case opens its own.
            QCOMPARE(vista.linhas(), esperado.linhas);
            grade->window()->close();
        }
    }

    // A contact's repeated lines are found through the index on its name, not by reading every
    // contact again for each one.
    void theAgendaListsLeaveRepeatedLinesOutThroughTheNameIndex()
    {
        const QList<platform::RowQuery> consultas = {
            agenda::todosOsContatos().linhas, agenda::contatosPeloNome(QStringLiteral("Empresa 1")).linhas,
            agenda::consultaContatosAgendados(QDate(2023, 2, 1), QDate(2023, 12, 31), QStringLiteral("ANA"))};
        platform::Database db(agenda::arquivoAgenda);
        for (const platform::RowQuery &consulta : consultas) {
            // Each query must open as pages before its plan is inspected.
            QVERIFY(platform::RowPages::open(consulta, {})->ok());
            // The statement that takes the list's rows, as the pages take it.
            QStringList planos;
            // The statement is rebuilt as the pages issue it, with rowid after the query's order
            // to break ties, and SQLite's EXPLAIN QUERY PLAN lists its steps.
            for (const platform::Row &passo :
                 db.select(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM %1 WHERE %2 ORDER BY %3, rowid")
                               .arg(consulta.table, consulta.where, consulta.order),
                           consulta.values))
                planos << passo.text(QStringLiteral("detail"));
            // At least one step must search through the TELE_A2 index rather than scan.
            QVERIFY2(!planos.filter(QStringLiteral("SEARCH antes USING INDEX TELE_A2")).isEmpty(),
                     qPrintable(planos.join(u'\n')));
        }
    }

    // A double click far down the whole book copies that entry into the fields and takes its row out
    // alone; an entry deleted since the book was listed shows blank and is no pick, which the user
    // is told.
    void pickingFromTheWholeBook()
    {
        const auto todos = accounts::todosOsLancamentos();
        QVERIFY(todos.ok());
        auto *w = open<cash::CAIXA>();
        w->VerTodos();
        QVERIFY(w->Grid1->source());
        const auto duploClique = [w](int linha) {
            // The grid's row number is turned into a model row by taking off its fixed rows.
            const QModelIndex at = w->Grid1->model()->index(linha - w->Grid1->fixedRows(), 0);
            QCoreApplication::processEvents(); // the grid laid out for its new rows
            w->Grid1->scrollTo(at);
            // A person's double click: a click, then the second press.
            const QPoint ponto = w->Grid1->visualRect(at).center();
            QTest::mouseClick(w->Grid1->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(w->Grid1->viewport(), Qt::LeftButton, {}, ponto);
        };
        // Grid row 2500 is model row 2499, which is entry 2499 of the book read whole.
        const int linha = 2500;
        const accounts::Lancamento &l = todos->at(linha - 1);
        duploClique(linha);
        QCOMPARE(services().lastMessage(), QStringLiteral("Conta selecionada."));
        QCOMPARE(w->NN->text(), l.codigo);
        QCOMPARE(w->A3->text(), l.A3);
        // With the picked row taken out, 3000 grid rows remain, heading included, and row 2500 now
        // holds entry 2500.
        QCOMPARE(w->Grid1->rows(), linhas);
        QVERIFY(w->Grid1->source()); // the rest of the book still unread
        QCOMPARE(w->Grid1->textMatrix(linha, 6), todos->at(linha).codigo);

        // Listing the book again restores its 3001 rows, so grid row 2900 is entry 2899, deleted
        // just before the click.
        w->VerTodos();
        const int mensagens = int(services().messages().size());
        QVERIFY(accounts::apagaLancamento(todos->at(2899).codigo).ok());
        duploClique(2900);
        // Exactly one message is added, and the grid keeps every row while the fields keep the
        // earlier pick.
        QCOMPARE(int(services().messages().size()), mensagens + 1);
        QCOMPARE(services().lastMessage(), shell::linhaMudouEmOutroComputador);
        QCOMPARE(w->Grid1->rows(), linhas + 1);
        QCOMPARE(w->NN->text(), l.codigo);
    }

    // A click on a heading orders the cash-book search by that column, through its query, as the
    // grid orders rows it holds: each click keeps the order of the one before among equal cells.
    void theCashBookSearchOrdersAsTheGridDid()
    {
        auto *w = open<cash::BUSCAIXA>();
        periodo(w->A2, w->A3, QStringLiteral("01022023"), QStringLiteral("31122023"));
        // Leaving the plan for the grid lists the plan's entries; a click on the first row orders
        // nothing.
        typeOver(w->Combo1, QStringLiteral("Geral"));
        QTest::mouseClick(w->Grid1->viewport(), Qt::LeftButton, {},
                          w->Grid1->visualRect(w->Grid1->model()->index(0, 0)).center());
        // One heading row plus every "Geral" entry of the period.
        QCOMPARE(w->Grid1->rows(), 1 + int(accounts::lancamentosDoPeriodo(QDate(2023, 2, 1), QDate(2023, 12, 31),
                                                                          QStringLiteral("Geral"))->size()));
        QVERIFY(w->Grid1->rows() > 1000);
        const QList<QStringList> lidas = linhasDaGrade(w->Grid1);
        // The reference grid holds the same rows in memory and is sorted in the same column
        // sequence, so each step checks the order that the previous sorts leave among equal cells;
        // column 4 is sorted twice.
        platform::Grid referencia;
        referencia.setCols(w->Grid1->cols());
        for (const QStringList &linha : lidas)
            referencia.addItem(linha);
        const QStringList totais{w->A7->text(), w->A8->text(), w->A9->text()};
        for (int coluna : {3, 0, 4, 2, 7, 6, 5, 1, 4}) {
            const QHeaderView *cabecalho = w->Grid1->horizontalHeader();
            // The column is scrolled into view first, so the click 20 pixels into its heading
            // lands on that section.
            w->Grid1->scrollTo(w->Grid1->model()->index(0, coluna));
            QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                              QPoint(cabecalho->sectionViewportPosition(coluna) + 20, cabecalho->height() / 2));
            referencia.sort(coluna);
            // The order must come through the query, with the grid still fetching rows as shown.
            QVERIFY(w->Grid1->source());
            QCOMPARE(linhasDaGrade(w->Grid1), linhasDaGrade(&referencia));
        }
        // Ordering changes no total.
        QCOMPARE((QStringList{w->A7->text(), w->A8->text(), w->A9->text()}), totais);
    }
};

QTEST_MAIN(ListasLongasTest)
#include "tst_listas_longas.moc"
