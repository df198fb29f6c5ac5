// The cash-book search: a period's entries, both ends included, with totals from the first entry
// up to the period's end; a plan's entries compared exactly; the period reset on entering the
// start date; the sort by a column.

#include "accounts/records/data_files.h"
#include "accounts/records/lancamento.h"
#include "cash/buscaixa.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "shell/common/value_boxes.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

using accounts::Lancamento;
using cash::BUSCAIXA;

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today
const QString debito = accounts::lancamentoDebito;
const QString credito = accounts::lancamentoCredito;

void lanca(const QDate &dia, const QString &tipo, const char *valor, const QString &plano)
{
    Lancamento l;
    l.A1 = dia;
    l.A2 = tipo;
    l.A5 = platform::Money::parse(QString::fromLatin1(valor));
    l.A6 = QStringLiteral("Histórico");
    l.PLANO = plano;
    QVERIFY(accounts::lancaNoCaixa(l).ok());
}

} // namespace

class BuscaixaTest : public QObject, public WindowTest {
    Q_OBJECT

    static QStringList codigos(BUSCAIXA *w)
    {
        QStringList r;
        for (int i = 1; i < w->Grid1->rows(); ++i)
            r << w->Grid1->textMatrix(i, 6);
        return r;
    }

    static QStringList totais(BUSCAIXA *w) { return {w->A7->formattedText(), w->A8->formattedText(), w->A9->formattedText()}; }

    // A period typed as a person types it: the start date, Enter, the end date, Enter.
    void periodo(BUSCAIXA *w, const QString &inicio, const QString &fim)
    {
        typeOver(w->A2, inicio);
        QTest::keyClick(w->A2, Qt::Key_Return);
        QCoreApplication::processEvents(); // the Tab that Enter sends
        typeOver(w->A3, fim);
        QTest::keyClick(w->A3, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        QVERIFY(begin(accounts::arquivosDeContas()));
        lanca(QDate(2024, 2, 29), debito, "100,00", QStringLiteral("Receita"));  // 0000001 before the start
        lanca(QDate(2024, 3, 1), debito, "30,00", QStringLiteral("Receita"));    // 0000002 the start
        lanca(QDate(2024, 3, 5), QStringLiteral("crédito"), "9,00", QStringLiteral("Receita")); // 0000003
        lanca(QDate(2024, 3, 10), credito, "50,00", QStringLiteral("receita"));  // 0000004 the end
        lanca(QDate(2024, 3, 11), credito, "1.000,00", QStringLiteral("Receita")); // 0000005 after it
        lanca(QDate(2024, 3, 2), credito, "0,50", QString());                     // 0000006
    }

    void cleanup() { finish(); }

    void opening()
    {
        auto *w = open<BUSCAIXA>();
        QCOMPARE(w->A2->date(), QDate(2000, 1, 1));
        QCOMPARE(w->A3->date(), hoje);
        QCOMPARE(totais(w), (QStringList{"0,00", "0,00", "0,00"}));
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(w->Grid1->textMatrix(0, 7), QStringLiteral("Plano de Contas"));
        QCOMPARE(w->Combo1->itemText(w->Combo1->count() - 1), QStringLiteral("Vendas-Balcão."));
        QVERIFY(w->Combo1->currentText().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w->A2);
        QVERIFY(w->isModal());
    }

    // Both ends are listed; an entry before the start counts in the totals; one after the end
    // counts nowhere; a kind in another letter case is listed and counts nowhere.
    void periodSearchBoundaries()
    {
        auto *w = open<BUSCAIXA>();
        periodo(w, QStringLiteral("01032024"), QStringLiteral("10032024"));
        QCOMPARE(codigos(w), (QStringList{"0000002", "0000006", "0000003", "0000004"}));
        QCOMPARE(w->Grid1->textMatrix(2, 4), QStringLiteral(",50"));
        QCOMPARE(totais(w), (QStringList{"130,00", "50,50", "79,50"}));
        QCOMPARE(QApplication::focusWidget(), w->Combo1);

        // A start after the end lists nothing; the totals still run up to the end.
        periodo(w, QStringLiteral("05032024"), QStringLiteral("04032024"));
        QCOMPARE(codigos(w), QStringList());
        QCOMPARE(totais(w), (QStringList{"130,00", "0,50", "129,50"}));

        // Credits beyond the debits: a negative difference.
        periodo(w, QStringLiteral("01032024"), QStringLiteral("11032024"));
        QCOMPARE(totais(w), (QStringList{"130,00", "1.050,50", "-920,50"}));
    }

    // The plan is compared exactly, letter case included; the totals are the plan's own. An empty
    // plan box finds the entries without a plan.
    void planSearch()
    {
        auto *w = open<BUSCAIXA>();
        periodo(w, QStringLiteral("01032024"), QStringLiteral("10032024"));
        w->Combo1->setEditText(QStringLiteral("Receita"));
        QTest::keyClick(w->Combo1, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(codigos(w), (QStringList{"0000002", "0000003"}));
        QCOMPARE(totais(w), (QStringList{"130,00", "0,00", "130,00"}));

        w->Combo1->setFocus();
        w->Combo1->setEditText(QString());
        leave(w->Combo1);
        QCOMPARE(codigos(w), QStringList{QStringLiteral("0000006")});
        QCOMPARE(totais(w), (QStringList{"0,00", "0,50", "-0,50"}));
    }

    // Going back from the end date to the start date runs the period search, then proposes the
    // period again and empties the list; the totals stay. An impossible start date becomes today's.
    void enteringTheStartResetsThePeriod()
    {
        auto *w = open<BUSCAIXA>();
        typeOver(w->A2, QStringLiteral("01032024"));
        typeOver(w->A3, QStringLiteral("10032024"));
        QTest::keyClick(w->A3, Qt::Key_Backtab);
        QCOMPARE(w->A2->date(), QDate(2000, 1, 1));
        QCOMPARE(w->A3->date(), hoje);
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(totais(w), (QStringList{"130,00", "50,50", "79,50"}));
        typeOver(w->A2, QStringLiteral("31022024"));
        leave(w->A2);
        QCOMPARE(w->A2->date(), hoje);
    }

    // An impossible end date left for the start date: told, and neither the month's search nor a
    // new period runs; the start date stays as typed and the list as it was.
    void anImpossibleEndLeftForTheStartRunsNothing()
    {
        auto *w = open<BUSCAIXA>();
        periodo(w, QStringLiteral("01032024"), QStringLiteral("10032024"));
        typeOver(w->A3, QStringLiteral("31022024"));
        const QStringList antes = codigos(w);
        QVERIFY(!antes.isEmpty());
        QTest::keyClick(w->A3, Qt::Key_Backtab);
        QCOMPARE(services().messageTexts().last(), shell::avisoDeDataInexistente(hoje, false));
        QVERIFY(w->A3->hasFocus());
        QCOMPARE(w->A2->date(), QDate(2024, 3, 1));
        QCOMPARE(w->A3->date(), hoje);
        QCOMPARE(codigos(w), antes);
    }

    // The cash book held by another computer: "Operação não realizada.", and the list and the
    // totals of the last search stay.
    void aLockedCashBookStopsTheSearch()
    {
        auto *w = open<BUSCAIXA>();
        periodo(w, QStringLiteral("01032024"), QStringLiteral("10032024"));
        sqlite3 *outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(folder().filePath(accounts::arquivoCaixa)).constData(), &outro),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        platform::Database::setBusyWait(50);
        typeOver(w->A3, QStringLiteral("11032024"));
        leave(w->A3);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        QCOMPARE(codigos(w), (QStringList{"0000002", "0000006", "0000003", "0000004"}));
        QCOMPARE(sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(outro);
    }

    // A click on a heading orders the rows by that column; a click on the first data row does not.
    void sortByAColumn()
    {
        auto *w = open<BUSCAIXA>();
        periodo(w, QStringLiteral("01012024"), QStringLiteral("31122024"));
        const QStringList porData = codigos(w);
        QCOMPARE(porData, (QStringList{"0000001", "0000002", "0000006", "0000003", "0000004", "0000005"}));
        emit w->Grid1->gridClicked(1, 6);
        QCOMPARE(codigos(w), porData);
        emit w->Grid1->gridClicked(0, 6);
        QCOMPARE(codigos(w), (QStringList{"0000001", "0000002", "0000003", "0000004", "0000005", "0000006"}));
        QCOMPARE(totais(w), (QStringList{"130,00", "1.050,50", "-920,50"}));
    }
};

QTEST_MAIN(BuscaixaTest)
#include "tst_buscaixa.moc"
