// The client account search: one client's open accounts written exactly, the two totals, the
// hand-back to the account search; and the account-plan search.

#include "account_search/account_search.h"
#include "accounts/records/item_lista.h"
#include "option_list_fixtures.h"
#include "account_search/buscon.h"
#include "account_search/buspla.h"
#include "account_search/conclie.h"
#include "account_search/records/busca_contas.h"
#include "accounts/records/data_files.h"
#include "contas_de_teste.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "registrations/records/data_files.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace account_search;

namespace {

// Accented letters and an apostrophe make a name that must be matched exactly as written.
const QString joao = QStringLiteral("João D'Ávila");

// Six accounts of one client: 000001 payable on 1 February, 000002 and 000003 receivable on 29 and
// 10 February (the latter worth 0,00), 000004 settled, 000005 due 1 March, and 000006 stored under
// the upper-case name with umaConta's defaults.
void guardaContasDoJoao()
{
    guarda(umaConta(QStringLiteral("000001"), QDate(2024, 2, 1), joao, accounts::operacaoPagar,
                    QStringLiteral("100,00")));
    guarda(umaConta(QStringLiteral("000002"), QDate(2024, 2, 29), joao, accounts::operacaoReceber,
                    QStringLiteral("250,00")));
    guarda(umaConta(QStringLiteral("000003"), QDate(2024, 2, 10), joao, accounts::operacaoReceber,
                    QStringLiteral("0,00")));
    guarda(quitada(umaConta(QStringLiteral("000004"), QDate(2024, 2, 10), joao), QDate(2024, 2, 10),
                   QStringLiteral("1,00")));
    guarda(umaConta(QStringLiteral("000005"), QDate(2024, 3, 1), joao));
    guarda(umaConta(QStringLiteral("000006"), QDate(2024, 2, 10), joao.toUpper()));
}

} // namespace

// Each test starts from fresh registration and account files; abre pins today to 10/02/2024 before
// opening the window.
class ConclieTest : public QObject, public WindowTest {
    Q_OBJECT

    CONCLIE *abre()
    {
        services().setToday(QDate(2024, 2, 10));
        return openByName<CONCLIE>(janelas::CONCLIE);
    }

private slots:
    void init()
    {
        QVERIFY(begin(registrations::arquivosDosCadastros() + accounts::arquivosDeContas()));
        registraJanelasDasBuscasDeContas();
    }

    void cleanup() { finish(); }

    // Payables and receivables together, each in its column and its total; settled accounts and
    // other days left out; the name written in another case is another client.
    void oneClientsOpenAccounts_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("controles");
        QTest::addColumn<QString>("pagar");
        QTest::addColumn<QString>("receber");
        // Due-date order 1, 10, 29 February; 000004 is left out as settled, 000005 as due in March
        // and 000006 as written in upper case. Totals are 100,00 payable and 250,00 + 0,00
        // receivable.
        QTest::newRow("as stored") << joao << QStringList{"000001", "000003", "000002"} << "100,00" << "250,00";
        // Only 000006 matches; the expected 150,00 in the second total is its default value, so
        // the default kind falls on that side.
        QTest::newRow("other case") << joao.toUpper() << QStringList{"000006"} << "0,00" << "150,00";
        // A trailing blank is not trimmed away, so nothing matches and both totals stay 0,00.
        QTest::newRow("blank after") << joao + u' ' << QStringList{} << "0,00" << "0,00";
    }

    void oneClientsOpenAccounts()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, controles);
        QFETCH(QString, pagar);
        QFETCH(QString, receber);
        guardaContasDoJoao();
        CONCLIE *w = abre();
        w->A2->setDate(QDate(2024, 2, 1));
        w->A3->setDate(QDate(2024, 2, 29));
        w->d9->setEditText(nome);
        click(QStringLiteral("Command3"));
        QCOMPARE(coluna(w->Grid1, 4), controles);
        QCOMPARE(w->D11->formattedText(), pagar);
        QCOMPARE(w->D12->formattedText(), receber);
        // Only the three-row case has cells to check: a payable's value sits in column 2 and a
        // receivable's in column 3, the other cell blank, and zero shows as ",00".
        if (controles.size() == 3) {
            QCOMPARE(coluna(w->Grid1, 2), (QStringList{"100,00", "", ""}));
            QCOMPARE(coluna(w->Grid1, 3), (QStringList{"", ",00", "250,00"}));
        }
    }

    // Empty dates become the widest period; an empty client changes nothing but the dates.
    void emptyDatesAndAnEmptyClient()
    {
        guardaContasDoJoao();
        CONCLIE *w = abre();
        w->A2->setText(QString());
        w->A3->setText(QString());
        // The boxes are emptied without being left, so it is the search itself that widens the
        // dates.
        click(QStringLiteral("Command3"));
        QCOMPARE(w->A2->text(), QStringLiteral("01/01/1900"));
        QCOMPARE(w->A3->text(), QStringLiteral("30/12/2099"));
        // With no client name, only the fixed row remains.
        QCOMPARE(w->Grid1->rows(), 1);

        w->d9->setEditText(joao);
        click(QStringLiteral("Command3"));
        // The widest period now takes in 000005, due 1 March, after the three February accounts;
        // 000004 and 000006 stay out.
        QCOMPARE(coluna(w->Grid1, 4), (QStringList{"000001", "000003", "000002", "000005"}));
    }

    // A double click hands the row's number to the account search and closes; before a search it
    // does nothing.
    void handingANumberBack()
    {
        guardaContasDoJoao();
        services().setToday(QDate(2024, 2, 10));
        // The account search is opened first, so the client search has a window to hand the number
        // to.
        auto *busca = openByName<BUSCON>(janelas::BUSCON);
        CONCLIE *w = abre();
        // Before any search the grid has no account rows, so this double click must leave the
        // window open.
        QTest::mouseDClick(w->Grid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(platform::windows().find(janelas::CONCLIE));

        w->A2->setDate(QDate(2024, 2, 1));
        w->A3->setDate(QDate(2024, 2, 29));
        w->d9->setEditText(joao);
        click(QStringLiteral("Command3"));
        // Item row 1 is the second listed account, 000003, the number the account search's Text1
        // then holds.
        const QRect segunda = w->Grid1->visualItemRect(w->Grid1->item(1, 0));
        QTest::mouseDClick(w->Grid1->viewport(), Qt::LeftButton, {}, segunda.center());
        QTRY_VERIFY(!platform::windows().find(janelas::CONCLIE));
        QCOMPARE(busca->Text1->text(), QStringLiteral("000003"));
    }

    // Below the last row, right after a search, the current row is handed back: the first listed,
    // where the keys start too.
    void doubleClickBelowTheRows()
    {
        guardaContasDoJoao();
        services().setToday(QDate(2024, 2, 10));
        auto *busca = openByName<BUSCON>(janelas::BUSCON);
        CONCLIE *w = abre();
        w->A2->setDate(QDate(2024, 2, 1));
        w->A3->setDate(QDate(2024, 2, 29));
        w->d9->setEditText(joao);
        click(QStringLiteral("Command3"));
        // Five pixels above the viewport's bottom lies below the three rows; the hand-back then
        // uses the current row, which a fresh search leaves on the first listed, 000001.
        QTest::mouseDClick(w->Grid1->viewport(), Qt::LeftButton, {}, QPoint(20, w->Grid1->viewport()->height() - 5));
        QCOMPARE(busca->Text1->text(), QStringLiteral("000001"));
    }

    // The plan search: a kind and a plan first, then the plan's accounts of that kind, written
    // exactly, with their total; the focus back in the start date.
    void accountPlanSearch()
    {
        {
            // All plans are deleted inside braces so planos is closed before guardaEntradas writes
            // the two plans to the same file.
            platform::Database planos(accounts::arquivoPlanoDeContas);
            QVERIFY(planos.exec(QStringLiteral("DELETE FROM A1")));
        }
        guardaEntradas(accounts::arquivoPlanoDeContas, {QStringLiteral("Material"), QStringLiteral("Aluguel")});
        // The account is taken by value, so each call returns a copy with its plan set.
        const auto doPlano = [](accounts::Conta c, const QString &plano) {
            c.D8 = plano;
            return c;
        };
        guarda(doPlano(quitada(umaConta(QStringLiteral("000001"), QDate(2024, 2, 1), joao, accounts::operacaoPagar,
                                        QStringLiteral("100,00")),
                               QDate(2024, 2, 1), QStringLiteral("100,00")),
                       QStringLiteral("Material")));
        guarda(doPlano(quitada(umaConta(QStringLiteral("000002"), QDate(2024, 2, 29), joao, accounts::operacaoPagar,
                                        QStringLiteral("50,50")),
                               QDate(2024, 2, 1), QStringLiteral("50,50")),
                       QStringLiteral("Material")));
        guarda(doPlano(umaConta(QStringLiteral("000003"), QDate(2024, 2, 10), joao, accounts::operacaoPagar),
                       QStringLiteral("Material")));
        // Stored under MATERIAL in upper case, so exact matching keeps it out of the Material
        // list.
        guarda(doPlano(quitada(umaConta(QStringLiteral("000004"), QDate(2024, 2, 10), joao, accounts::operacaoPagar),
                               QDate(2024, 2, 1), QStringLiteral("1,00")),
                       QStringLiteral("MATERIAL")));
        services().setToday(QDate(2024, 2, 10));
        auto *w = openByName<BUSPLA>(janelas::BUSPLA);
        QCOMPARE(w->D8->count(), 2);
        // Aluguel is expected first although it was saved second.
        QCOMPARE(w->D8->itemText(0), QStringLiteral("Aluguel"));

        w->D8->setFocus();
        // Leaving the plan box with no kind chosen gives the kind message and sends the focus to
        // D6.
        leave(w->D8);
        QCOMPARE(services().lastMessage(), QStringLiteral("Selecione o tipo de conta."));
        QTRY_VERIFY(w->D6->hasFocus());

        // With a kind chosen but the plan still empty, the plan message comes and the focus stays
        // in D8.
        w->D6->setCurrentIndex(2);
        w->D8->setFocus();
        leave(w->D8);
        QCOMPARE(services().lastMessage(), QStringLiteral("Selecione o plano de conta."));
        QTRY_VERIFY(w->D8->hasFocus());
        QCOMPARE(w->Grid1->rows(), 2);

        w->D8->setEditText(QStringLiteral("Material"));
        leave(w->D8);
        // The empty dates are widened to 01/01/1900 and 30/12/2099.
        QCOMPARE(w->A2->text(), QStringLiteral("01/01/1900"));
        QCOMPARE(w->A3->text(), QStringLiteral("30/12/2099"));
        // The kind at index 2 lists the settled payables 000001 and 000002; the open 000003 and
        // the upper-case 000004 are left out. The total is 100,00 + 50,50 = 150,50.
        QCOMPARE(coluna(w->Grid1, 3), (QStringList{"000001", "000002"}));
        QCOMPARE(w->D12->formattedText(), QStringLiteral("150,50"));
        QCOMPARE(w->lblTotal->text(), QStringLiteral("TOTAL PAGO:"));
        QTRY_VERIFY(w->A2->hasFocus());
        // Only the two earlier messages: the successful search adds none.
        QCOMPARE(services().messages().size(), 2);
    }
};

QTEST_MAIN(ConclieTest)
#include "tst_conclie.moc"
