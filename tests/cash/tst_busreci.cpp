// The receipt search: the receipts of a period, all or one payer's; the hand-back of a receipt's
// number to the receipt window; the period report's rows.

#include "cash/busreci.h"
#include "cash/cash.h"
#include "cash/recibo.h"
#include "cash/records/data_files.h"
#include "cash/records/recibo.h"
#include "platform/desktop/window_registry.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/data_files.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "accounts/records/data_files.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace cash;
using platform::Money;

namespace {

// Every date check in these tests compares against this day, which the test services report as
// today.
const QDate hoje(2024, 3, 15); // the scripted services' today

// Puts a receipt straight into the receipts database with the table's own insert statement, so no
// window takes part; every receipt gets the history "Mensalidade" and "Carla" in R13, which is why
// "Carla" ends each grid row below.
void umRecibo(const QString &codigo, const QString &pagador, const QDate &dia, const QString &valor)
{
    Recibo r;
    r.CODIGO = codigo;
    r.R2 = pagador;
    r.R4 = dia;
    r.R9 = Money::parse(valor);
    r.R11 = QStringLiteral("Mensalidade");
    r.R13 = QStringLiteral("Carla");
    platform::Database db(arquivoRecibos);
    // QVERIFY fails the test but returns only from this helper, so init goes on to the next
    // receipt.
    QVERIFY(db.exec(tabelaRecibo().insertStatement(), tabelaRecibo().values(r)));
}

// One string per data row, starting after the fixed heading rows, with the cells joined by '|';
// for example "15/03/2024|Bruno|00003|1.234,50|Carla".
QStringList linhas(platform::Grid *g)
{
    QStringList l;
    for (int r = g->fixedRows(); r < g->rows(); ++r) {
        QStringList c;
        for (int col = 0; col < g->cols(); ++col)
            c << g->textMatrix(r, col);
        l << c.join(u'|');
    }
    return l;
}

} // namespace

class BusreciTest : public QObject, public WindowTest {
    Q_OBJECT

    BUSRECI *w = nullptr;

    // Each date box is left rather than confirmed with Enter, so the date is committed before the
    // next box is typed.
    void periodo(const QString &inicio, const QString &fim)
    {
        typeOver(w->A2, inicio);
        leave(w->A2);
        typeOver(w->A3, fim);
        leave(w->A3);
    }

private slots:
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros() + accounts::arquivosDeContas()
                      + cash::arquivosDoCaixa()));
        // Registers the cash windows so that openByName and windows().find can reach BUSRECI and
        // RECIBO by name.
        cash::registraJanelasDoCaixa();
        umRecibo(QStringLiteral("00001"), QStringLiteral("Ana"), QDate(2024, 3, 5), "150,00");
        // The payer "ANA" differs from "Ana" only in letter case, and 50 cents tests how an amount
        // below one is shown.
        umRecibo(QStringLiteral("00002"), QStringLiteral("ANA"), QDate(2024, 3, 10), ",50");
        umRecibo(QStringLiteral("00003"), QStringLiteral("Bruno"), QDate(2024, 3, 15), "1234,50");
        // Dated a day before receipt 00001, so in a search sorted by date it comes first even
        // though it was inserted last.
        umRecibo(QStringLiteral("00004"), QStringLiteral("Ana"), QDate(2024, 3, 4), "10,00");
        w = openByName<BUSRECI>(janelas::BUSRECI);
        QVERIFY(w);
    }

    void cleanup()
    {
        w = nullptr;
        // The previews are held through QPointer, so one destroyed while another is deleted
        // becomes null, and deleting null does nothing.
        QList<QPointer<QWidget>> previas;
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (qobject_cast<platform::ReportPreview *>(janela))
                previas.append(janela);
        qDeleteAll(previas);
        finish();
    }

    // Today in both dates and only the headings; searching at once finds today's receipts.
    void opensOnToday()
    {
        QCOMPARE(w->A2->date(), hoje);
        QCOMPARE(w->A3->date(), hoje);
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(w->Grid1->textMatrix(0, 2), QStringLiteral("Nr.Rec."));
        w->Command2->click();
        // Only receipt 00003 is dated today, and its 1234,50 shows with a thousands dot.
        QCOMPARE(linhas(w->Grid1), QStringList{"15/03/2024|Bruno|00003|1.234,50|Carla"});
    }

    void search_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("nome"); // empty: the search by period alone
        QTest::addColumn<QStringList>("numeros");
        // Both ends are included: 5 and 10 March find 00001 and 00002, while 00004 on 4 March is
        // left out.
        QTest::newRow("both ends") << "05032024" << "10032024" << "" << QStringList{"00001", "00002"};
        QTest::newRow("end before start") << "10032024" << "05032024" << "" << QStringList{};
        // The name is matched exactly, so "ANA" (00002) is left out; 00004 (4 March) comes before
        // 00001 (5 March).
        QTest::newRow("exact name") << "01032024" << "31032024" << "Ana" << QStringList{"00004", "00001"};
        QTest::newRow("other case") << "01032024" << "31032024" << "ANA" << QStringList{"00002"};
    }

    void search()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, nome);
        QFETCH(QStringList, numeros);
        periodo(inicio, fim);
        if (nome.isEmpty()) {
            w->Command2->click();
        } else {
            w->R2->setEditText(nome);
            w->Command3->click();
        }
        QStringList achados;
        // Column 2 holds the receipt number.
        for (int r = 1; r < w->Grid1->rows(); ++r)
            achados << w->Grid1->textMatrix(r, 2);
        QCOMPARE(achados, numeros);
    }

    void amountsInTheGridsForm()
    {
        periodo(QStringLiteral("10032024"), QStringLiteral("10032024"));
        w->Command2->click();
        // An amount below one shows without a leading zero, as ",50".
        QCOMPARE(linhas(w->Grid1), QStringList{"10/03/2024|ANA|00002|,50|Carla"});
    }

    void anImpossibleDateBecomesToday()
    {
        typeOver(w->A2, QStringLiteral("31022026"));
        leave(w->A2);
        QCOMPARE(w->A2->date(), hoje);
    }

    // A double click hands the number to the receipt window, opened again when it was closed,
    // and closes the search; the receipt shows when the number is left.
    void aDoubleClickHandsTheNumberBack()
    {
        periodo(QStringLiteral("01032024"), QStringLiteral("31032024"));
        w->Command2->click();
        QPointer<BUSRECI> busca = w;
        // In the March list, row 1 is 00004 (4 March) and row 2 is 00001 (5 March), so 00001 is
        // the number handed back.
        w->DevolveRecibo(2);
        // Closing may happen after the call returns, so the test waits, and the QPointer guards
        // against the window having been deleted.
        QTRY_VERIFY(!busca || !busca->isVisible());
        auto *recibo = platform::windows().find<RECIBO>(janelas::RECIBO);
        QVERIFY(recibo);
        QCOMPARE(recibo->R1->text(), QStringLiteral("00001"));
        QTRY_VERIFY(recibo->R1->hasFocus());
        // Leaving the number box is what loads the receipt's payer and its R13.
        leave(recibo->R1);
        QCOMPARE(recibo->R2->currentText(), QStringLiteral("Ana"));
        QCOMPARE(recibo->R13->currentText(), QStringLiteral("Carla"));
        // The search window is gone, so cleanup must not touch it.
        w = nullptr;
        recibo->close();
    }

    // The report covers the period whatever the name box holds.
    void theReportTakesThePeriod()
    {
        QFile modelo(QFINDTESTDATA("../../templates/Rreci.rpt"));
        QVERIFY(modelo.open(QIODevice::ReadOnly));
        folder().writeText(QStringLiteral("RRECI.RPT"), QString::fromUtf8(modelo.readAll()));
        periodo(QStringLiteral("05032024"), QStringLiteral("10032024"));
        w->R2->setEditText(QStringLiteral("Bruno"));
        w->Command1->click();
        QVERIFY(services().messageTexts().isEmpty());
        platform::RenderedReport paginas;
        QVERIFY(platform::renderReport(w->Report1, &paginas).ok());
        const QString impresso = paginas.describe();
        QVERIFY(impresso.contains(QStringLiteral("00001")));
        QVERIFY(impresso.contains(QStringLiteral("00002")));
        // The name box holds "Bruno", yet Bruno's 00003 on 15 March is missing because only the
        // period filters the report.
        QVERIFY(!impresso.contains(QStringLiteral("00003")));
        QVERIFY(!impresso.contains(QStringLiteral("00004")));
        QVERIFY(impresso.contains(QStringLiteral("05/03/2024 a 10/03/2024")));
    }
};

QTEST_MAIN(BusreciTest)
#include "tst_busreci.moc"
