// The settled-account search: what it lists, its two totals, and the deletion of every account
// under its one question.

#include "account_search/account_search.h"
#include "account_search/conbx.h"
#include "accounts/records/data_files.h"
#include "contas_de_teste.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "window_test.h"

#include <QTest>

using namespace account_search;

// Each test gets fresh account files from init and releases them in cleanup, so the six accounts
// saved by guardaContas are the only ones any test sees.
class ConbxTest : public QObject, public WindowTest {
    Q_OBJECT

    CONBX *abre(const QDate &hoje = QDate(2024, 2, 10))
    {
        // Today is fixed before the window opens; leavingTheDatesEmpty expects an emptied end date
        // to become this day, 10/02/2024.
        services().setToday(hoje);
        return openByName<CONBX>(janelas::CONBX);
    }

    // Saves five settled accounts and one open one: 000001 and 000002 fall exactly on the February
    // period's first and last day, 000003 has a zero value, 000004 is open, 000005 takes
    // umaConta's default kind and 000006 is due on 1 March, one day past the end.
    void guardaContas()
    {
        const QDate inicio(2024, 2, 1);
        const QDate fim(2024, 2, 29);
        guarda(quitada(umaConta(QStringLiteral("000001"), inicio, QStringLiteral("Ana"), accounts::operacaoPagar,
                                QStringLiteral("100,00")),
                       QDate(2024, 2, 3), QStringLiteral("110,00")));
        // The empty amount paid shows as a blank cell and adds nothing to the paid total.
        guarda(quitada(umaConta(QStringLiteral("000002"), fim, QStringLiteral("Bia"), accounts::operacaoPagar,
                                QStringLiteral("50,50")),
                       QDate(2024, 2, 3), QString()));
        guarda(quitada(umaConta(QStringLiteral("000003"), QDate(2024, 2, 10), QStringLiteral("Ana"),
                                accounts::operacaoPagar, QStringLiteral("0,00")),
                       QDate(2024, 2, 10), QStringLiteral("0,50")));
        guarda(umaConta(QStringLiteral("000004"), QDate(2024, 2, 10), QStringLiteral("Ana"), accounts::operacaoPagar));
        // Only this account is listed once A26 is moved to its second item, and it is left out
        // under CONTAS PAGAS, so umaConta's default kind is not the payable one.
        guarda(quitada(umaConta(QStringLiteral("000005"), QDate(2024, 2, 10)), QDate(2024, 2, 10),
                       QStringLiteral("9,00")));
        guarda(quitada(umaConta(QStringLiteral("000006"), QDate(2024, 3, 1), QStringLiteral("Ana"),
                                accounts::operacaoPagar),
                       QDate(2024, 3, 1), QStringLiteral("9,00")));
    }

private slots:
    void init()
    {
        QVERIFY(begin(accounts::arquivosDeContas()));
        registraJanelasDasBuscasDeContas();
    }

    void cleanup() { finish(); }

    // Settled accounts of the kind due in the period, both ends included; the value total and the
    // paid total, an empty amount paid adding to the first only.
    void settledAccountsAndTheirTotals()
    {
        guardaContas();
        CONBX *w = abre();
        QCOMPARE(w->A26->currentText(), QStringLiteral("CONTAS PAGAS"));
        QCOMPARE(w->D11->formattedText(), QStringLiteral("0,00"));
        w->A2->setDate(QDate(2024, 2, 1));
        w->A3->setDate(QDate(2024, 2, 29));
        click(QStringLiteral("Command3"));
        // Due-date order, 1, 10 and 29 February; 000004 is left out as open, 000005 as another
        // kind and 000006 as due in March.
        QCOMPARE(coluna(w->Grid1, 7), (QStringList{"000001", "000003", "000002"}));
        // A zero value is written ",00", without the leading zero.
        QCOMPARE(coluna(w->Grid1, 2), (QStringList{"100,00", ",00", "50,50"}));
        QCOMPARE(coluna(w->Grid1, 3), (QStringList{"110,00", ",50", ""}));
        QCOMPARE(coluna(w->Grid1, 4), (QStringList{"03/02/2024", "10/02/2024", "03/02/2024"}));
        QCOMPARE(w->D11->formattedText(), QStringLiteral("150,50"));
        QCOMPARE(w->D12->formattedText(), QStringLiteral("110,50"));
        QVERIFY(!services().busy());

        w->A26->setCurrentIndex(1);
        click(QStringLiteral("Command3"));
        QCOMPARE(coluna(w->Grid1, 7), QStringList{"000005"});
        QCOMPARE(w->D12->formattedText(), QStringLiteral("9,00"));

        // A start after the end lists nothing.
        w->A2->setDate(QDate(2024, 3, 1));
        click(QStringLiteral("Command3"));
        // Only the fixed row is left, and both totals go back to 0,00 rather than keeping the
        // previous search's 9,00.
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(w->D11->formattedText(), QStringLiteral("0,00"));
        QCOMPARE(w->D12->formattedText(), QStringLiteral("0,00"));
    }

    void leavingTheDatesEmpty()
    {
        CONBX *w = abre(QDate(2024, 2, 10));
        for (shell::DateBox *box : {w->A2, w->A3}) {
            box->setFocus();
            box->setText(QString());
            // Leaving the box is what fills it: the start falls back to 01/01/1900 and the end to
            // the day set in abre.
            leave(box);
        }
        QCOMPARE(w->A2->text(), QStringLiteral("01/01/1900"));
        QCOMPARE(w->A3->text(), QStringLiteral("10/02/2024"));
    }

    // No keeps everything and the window; Yes deletes every account, open or settled, tells it and
    // closes.
    void deletingEveryAccount()
    {
        guardaContas();
        CONBX *w = abre();
        // The answer is queued before the click that asks the question.
        services().answer(platform::Answer::No);
        click(QStringLiteral("SSCommand3"));
        // All six accounts remain, the open 000004 among them.
        QCOMPARE(contasGuardadas(), 6);
        QVERIFY(w->isVisible());

        services().answer(platform::Answer::Yes);
        click(QStringLiteral("SSCommand3"));
        QCOMPARE(contasGuardadas(), 0);
        // The question appears once per click, and only the Yes run adds the success message.
        QCOMPARE(services().messageTexts(), (QStringList{"Deseja apagar todas as contas registradas?",
                                                         "Deseja apagar todas as contas registradas?",
                                                         "Exclusão realizada com sucesso."}));
        // Polled, since the window need not be gone at the moment click returns.
        QTRY_VERIFY(!platform::windows().find(janelas::CONBX));
    }

    // Another computer writing the accounts: nothing is deleted, the user is told, the window stays.
    void deletingWhileAnotherComputerWrites()
    {
        guardaContas();
        CONBX *w = abre();
        // The click runs inside comContasOcupadas, while the accounts are held as in use
        // elsewhere; after it returns all six accounts must still be there.
        comContasOcupadas([this] {
            services().answer(platform::Answer::Yes);
            click(QStringLiteral("SSCommand3"));
        });
        QCOMPARE(contasGuardadas(), 6);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(ConbxTest)
#include "tst_conbx.moc"
