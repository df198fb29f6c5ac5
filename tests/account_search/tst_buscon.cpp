// The account search: the period search and its quick periods around month ends, the orders, the
// count and total, the searches by document, by client and of all accounts, the hand-over to the
// settlement window with its end-date correction, and "&Volta".

#include "account_search/account_search.h"
#include "account_search/buscon.h"
#include "accounts/records/data_files.h"
#include "contas_de_teste.h"
#include "platform/desktop/window_registry.h"
#include "platform/program_folder.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/data_files.h"
#include "shell/common/hand_overs.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace account_search;
using accounts::Conta;

namespace {

// What the settlement window does with a control number, as far as the search can see: it takes
// the number and, after a change, deletion or settlement, corrects the search's end date.
QStringList controlesRecebidos;

class BaixaDeTeste : public QWidget, public shell::MostraContaNaBaixa {
public:
    void mostraConta(const QString &controle) override
    {
        controlesRecebidos << controle;
        if (auto *busca = dynamic_cast<shell::DataFinalDaBusca *>(platform::windows().find(janelas::BUSCON)))
            busca->CorrigeDataFinal();
    }
};

} // namespace

class BusconTest : public QObject, public WindowTest {
    Q_OBJECT

    BUSCON *abre(const QDate &hoje = QDate(2024, 2, 10))
    {
        services().setToday(hoje);
        return openByName<BUSCON>(janelas::BUSCON);
    }

    void duploCliqueNaLinha(BUSCON *w, int linha)
    {
        const QRect celula = w->Grid1->visualItemRect(w->Grid1->item(linha - w->Grid1->fixedRows(), 0));
        QTest::mouseDClick(w->Grid1->viewport(), Qt::LeftButton, {}, celula.center());
    }

private slots:
    void init()
    {
        QVERIFY(begin(registrations::arquivosDosCadastros() + accounts::arquivosDeContas()));
        registraJanelasDasBuscasDeContas();
        controlesRecebidos.clear();
    }

    void cleanup() { finish(); }

    void opensWithItsDefaults()
    {
        BUSCON *w = abre(QDate(2024, 2, 10));
        QCOMPARE(w->windowTitle(), QStringLiteral("Busca - Contas"));
        QCOMPARE(w->A26->currentText(), QStringLiteral("CONTAS A RECEBER"));
        QCOMPARE(w->A2->text(), QStringLiteral("10/02/2024"));
        QCOMPARE(w->A3->text(), QStringLiteral("08/08/2024"));
        QCOMPARE(w->NN->text(), QStringLiteral("0"));
        QCOMPARE(w->D11->text(), QStringLiteral("0,00"));
        QCOMPARE(w->Grid1->rows(), 1);
        QVERIFY(!w->SSCommand3->isVisibleTo(w));
    }

    // Both ends of the period listed; settled accounts and the other kind neither listed, counted
    // nor totalled. The total is "###,##0.00", the grid's amounts "###,###.00"; an account without
    // a value is counted and left out of the total.
    void periodCountAndTotal()
    {
        guarda(umaConta(QStringLiteral("000001"), QDate(2024, 2, 1), QStringLiteral("Ana"), accounts::operacaoReceber,
                        QStringLiteral("100,00")));
        guarda(umaConta(QStringLiteral("000002"), QDate(2024, 2, 29), QStringLiteral("Ana"), accounts::operacaoReceber,
                        QStringLiteral("1.000,00")));
        guarda(umaConta(QStringLiteral("000003"), QDate(2024, 2, 15), QStringLiteral("Ana"), accounts::operacaoReceber,
                        QStringLiteral("0,50")));
        guarda(umaConta(QStringLiteral("000004"), QDate(2024, 2, 16), QStringLiteral("Ana"), accounts::operacaoReceber,
                        QString()));
        guarda(umaConta(QStringLiteral("000005"), QDate(2024, 2, 16), QStringLiteral("Ana"), accounts::operacaoPagar));
        guarda(quitada(umaConta(QStringLiteral("000006"), QDate(2024, 2, 16)), QDate(2024, 2, 16),
                       QStringLiteral("150,00")));
        guarda(umaConta(QStringLiteral("000007"), QDate(2024, 3, 1)));
        BUSCON *w = abre();
        w->A2->setDate(QDate(2024, 2, 1));
        w->A3->setDate(QDate(2024, 2, 29));
        click(QStringLiteral("Command1"));

        QCOMPARE(coluna(w->Grid1, 5), (QStringList{"000001", "000003", "000004", "000002"}));
        QCOMPARE(coluna(w->Grid1, 0), (QStringList{"01/02/2024", "15/02/2024", "16/02/2024", "29/02/2024"}));
        QCOMPARE(coluna(w->Grid1, 2), (QStringList{"100,00", ",50", "", "1.000,00"}));
        QCOMPARE(coluna(w->Grid1, 9), (QStringList{"A", "A", "A", "A"}));
        QCOMPARE(w->NN->text(), QStringLiteral("4"));
        QCOMPARE(w->D11->text(), QStringLiteral("1.100,50"));
        QCOMPARE(w->Grid1->cellBackground(1, 0), w->Grid1->backColor());
        QCOMPARE(w->Grid1->cellBackground(2, 0), platform::stripeColour);
        QVERIFY(!services().busy());

        // The other kind: one account.
        w->A26->setCurrentIndex(0);
        click(QStringLiteral("Command1"));
        QCOMPARE(coluna(w->Grid1, 5), QStringList{"000005"});
        QCOMPARE(w->D11->text(), QStringLiteral("150,00"));

        // Nothing in the period: the heading row alone, "0" and "0,00".
        w->A2->setDate(QDate(2025, 1, 1));
        w->A3->setDate(QDate(2025, 1, 31));
        click(QStringLiteral("Command1"));
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(w->NN->text(), QStringLiteral("0"));
        QCOMPARE(w->D11->text(), QStringLiteral("0,00"));
    }

    // Empty boxes take the widest period before the search, and show it.
    void emptyDatesTakeTheWidestPeriod()
    {
        guarda(umaConta(QStringLiteral("000001"), QDate(1900, 1, 1)));
        guarda(umaConta(QStringLiteral("000002"), QDate(2999, 12, 30)));
        guarda(umaConta(QStringLiteral("000003"), QDate(2999, 12, 31)));
        BUSCON *w = abre();
        w->A2->setText(QString());
        w->A3->setText(QString());
        click(QStringLiteral("Command1"));
        QCOMPARE(w->A2->text(), QStringLiteral("01/01/1900"));
        QCOMPARE(w->A3->text(), QStringLiteral("30/12/2999"));
        QCOMPARE(coluna(w->Grid1, 5), (QStringList{"000001", "000002"}));
    }

    // Leaving a date box empty or impossible puts today's date there.
    void leavingADateBoxWithoutADate()
    {
        BUSCON *w = abre(QDate(2026, 3, 4));
        typeOver(w->A3, QStringLiteral("31022026"));
        leave(w->A3);
        QCOMPARE(w->A3->text(), QStringLiteral("04/03/2026"));
        typeOver(w->A2, QString());
        w->A2->setText(QString());
        leave(w->A2);
        QCOMPARE(w->A2->text(), QStringLiteral("04/03/2026"));
    }

    // Enter in the end date goes on to the period-search button, where Enter runs the search.
    void enterFromTheEndDateRunsTheSearch()
    {
        guarda(umaConta(QStringLiteral("000001"), QDate(2024, 2, 12)));
        BUSCON *w = abre(QDate(2024, 2, 10));
        w->A3->setFocus();
        QTest::keyClick(w->A3, Qt::Key_Return);
        QTRY_VERIFY(w->Command1->hasFocus());
        QCOMPARE(w->Grid1->rows(), 1);
        QTest::keyClick(w->Command1, Qt::Key_Return);
        QCOMPARE(coluna(w->Grid1, 5), QStringList{"000001"});
    }

    // "03 DIAS" is today and the three days after it, across the end of the month and of the year,
    // and in a leap February.
    void nextDaysAroundMonthEnds_data()
    {
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("listadas");
        QTest::newRow("03 DIAS into February") << QDate(2024, 1, 29) << "03" << "01/02/2024"
                                               << QStringList{"000002", "000003"};
        QTest::newRow("07 DIAS into the next year") << QDate(2023, 12, 30) << "07" << "06/01/2024"
                                                    << QStringList{"000005", "000006"};
        QTest::newRow("30 DIAS over a leap February") << QDate(2024, 1, 31) << "30" << "01/03/2024"
                                                      << QStringList{"000003", "000004", "000008"};
        QTest::newRow("30 DIAS from the end of February") << QDate(2023, 2, 28) << "30" << "30/03/2023"
                                                          << QStringList{"000009"};
    }

    void nextDaysAroundMonthEnds()
    {
        QFETCH(QDate, hoje);
        QFETCH(QString, digitado);
        QFETCH(QString, fim);
        QFETCH(QStringList, listadas);
        const QList<QDate> vencimentos = {QDate(2024, 1, 28), QDate(2024, 1, 29), QDate(2024, 2, 1),
                                          QDate(2024, 2, 2),  QDate(2023, 12, 30), QDate(2024, 1, 6),
                                          QDate(2024, 1, 7),  QDate(2024, 3, 1),  QDate(2023, 3, 30),
                                          QDate(2023, 3, 31), QDate(2024, 3, 2)};
        for (int i = 0; i < vencimentos.size(); ++i)
            guarda(umaConta(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), vencimentos.at(i)));
        BUSCON *w = abre(hoje);
        typeOver(w->Combo2, digitado);
        QVERIFY(w->Combo2->currentText().endsWith(QStringLiteral(" DIAS")));
        QCOMPARE(w->A2->date(), hoje);
        QCOMPARE(w->A3->text(), fim);
        QCOMPARE(coluna(w->Grid1, 5), listadas);
        QCOMPARE(w->NN->text(), QString::number(listadas.size()));
    }

    // A text that is no item changes nothing when the box is left.
    void anotherTextInTheQuickPeriods()
    {
        BUSCON *w = abre(QDate(2024, 2, 10));
        w->A2->setDate(QDate(2024, 1, 1));
        typeOver(w->Combo2, QStringLiteral("5"));
        leave(w->Combo2);
        QCOMPARE(w->A2->text(), QStringLiteral("01/01/2024"));
        QCOMPARE(w->Grid1->rows(), 1);
    }

    // Each order lists the same accounts with the same count and total, dates chronologically,
    // unstriped, and without the payment columns.
    void ordersChosenInTheList_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("controles");
        QTest::newRow("VENCIMENTO") << 0 << QStringList{"000002", "000003", "000001"};
        QTest::newRow("Nº DOC") << 1 << QStringList{"000003", "000001", "000002"};
        QTest::newRow("VALOR") << 2 << QStringList{"000003", "000002", "000001"};
        QTest::newRow("TIPO") << 3 << QStringList{"000001", "000002", "000003"};
        QTest::newRow("CLIENTE") << 4 << QStringList{"000001", "000003", "000002"};
        QTest::newRow("HISTÓRICO") << 5 << QStringList{"000002", "000001", "000003"};
    }

    void ordersChosenInTheList()
    {
        QFETCH(int, item);
        QFETCH(QStringList, controles);
        const auto conta = contaOrdenavel;
        guarda(conta("000001", QDate(2024, 3, 5), "B-2", "10.000,00", "BOLETO", "Álvaro", "Material"));
        guarda(conta("000002", QDate(2023, 12, 31), "C-1", "900,00", "CHEQUE", "Zeca", "Apostila"));
        guarda(conta("000003", QDate(2024, 1, 10), "B-10", ",50", "DINHEIRO", "ana", "Taxa"));
        BUSCON *w = abre();
        w->A2->setDate(QDate(2023, 1, 1));
        w->A3->setDate(QDate(2024, 12, 31));
        w->Combo1->setCurrentIndex(item);
        emit w->Combo1->activated(item);

        QCOMPARE(coluna(w->Grid1, 5), controles);
        QCOMPARE(w->NN->text(), QStringLiteral("3"));
        QCOMPARE(w->D11->text(), QStringLiteral("10.900,50"));
        for (int c : {7, 8, 9})
            QCOMPARE(coluna(w->Grid1, c), (QStringList{"", "", ""}));
        QCOMPARE(w->Grid1->cellBackground(2, 0), w->Grid1->backColor());
        if (item == 0)
            QCOMPARE(coluna(w->Grid1, 0), (QStringList{"31/12/2023", "10/01/2024", "05/03/2024"}));
    }

    // The client search ignores letter case (accented capitals too) but not accents; it lists
    // both kinds, open and settled, with the payment columns, and totals every value listed.
    void clientInOtherCaseAndWithAccents_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("controles");
        QTest::newRow("as stored") << "João D'Ávila" << QStringList{"000001", "000002"};
        QTest::newRow("capitals") << "JOÃO D'ÁVILA" << QStringList{"000001", "000002"};
        QTest::newRow("without accents") << "Joao D'Avila" << QStringList{"000003"};
        QTest::newRow("nobody") << "Ninguém" << QStringList{};
    }

    void clientInOtherCaseAndWithAccents()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, controles);
        const QString joao = QStringLiteral("João D'Ávila");
        guarda(umaConta(QStringLiteral("000001"), QDate(2024, 2, 1), joao, accounts::operacaoPagar));
        guarda(quitada(umaConta(QStringLiteral("000002"), QDate(2024, 2, 29), joao), QDate(2024, 3, 2),
                       QStringLiteral("155,00")));
        guarda(umaConta(QStringLiteral("000003"), QDate(2024, 2, 10), QStringLiteral("Joao D'Avila")));
        guarda(umaConta(QStringLiteral("000004"), QDate(2024, 3, 1), joao));
        BUSCON *w = abre();
        w->A2->setDate(QDate(2024, 2, 1));
        w->A3->setDate(QDate(2024, 2, 29));
        w->D8->setEditText(digitado);
        click(QStringLiteral("Command5"));
        QCOMPARE(coluna(w->Grid1, 5), controles);
        QCOMPARE(w->NN->text(), QString::number(controles.size()));
        QCOMPARE(w->D11->text(), controles.isEmpty()      ? QStringLiteral("0,00")
                                 : controles.size() == 2 ? QStringLiteral("300,00")
                                                         : QStringLiteral("150,00"));
        if (controles.size() == 2) {
            QCOMPARE(coluna(w->Grid1, 9), (QStringList{"A", "F"}));
            QCOMPARE(coluna(w->Grid1, 7), (QStringList{"", "02/03/2024"}));
            QCOMPARE(coluna(w->Grid1, 8), (QStringList{"", "155,00"}));
        }
    }

    // Open accounts of the number, of either kind and at any date, oldest first; the focus then
    // goes to the control box. An empty box changes nothing.
    void byDocumentNumber()
    {
        Conta a = umaConta(QStringLiteral("000001"), QDate(2030, 1, 1));
        a.D4 = QStringLiteral("NF \"10\"");
        Conta b = umaConta(QStringLiteral("000002"), QDate(2020, 1, 1), QStringLiteral("Bia"), accounts::operacaoPagar);
        b.D4 = a.D4;
        Conta c = quitada(a, QDate(2030, 1, 1), QStringLiteral("1,00"));
        c.CODIGO = QStringLiteral("000003");
        guarda(a);
        guarda(b);
        guarda(c);
        BUSCON *w = abre();
        w->Text2->setText(a.D4);
        click(QStringLiteral("Command3"));
        QCOMPARE(coluna(w->Grid1, 5), (QStringList{"000002", "000001"}));
        QTRY_VERIFY(w->Text1->hasFocus());

        w->Text2->clear();
        click(QStringLiteral("Command3"));
        QCOMPARE(coluna(w->Grid1, 5), (QStringList{"000002", "000001"}));
    }

    void everyAccount()
    {
        guarda(umaConta(QStringLiteral("000001"), QDate(2024, 3, 5)));
        guarda(quitada(umaConta(QStringLiteral("000002"), QDate(2023, 12, 31), QStringLiteral("Bia"),
                                accounts::operacaoPagar),
                       QDate(2024, 1, 2), QStringLiteral("10,00")));
        guarda(umaConta(QStringLiteral("000003"), QDate(2024, 1, 10)));
        BUSCON *w = abre();
        click(QStringLiteral("Command6"));
        QCOMPARE(coluna(w->Grid1, 5), (QStringList{"000002", "000003", "000001"}));
        QCOMPARE(w->D11->text(), QStringLiteral("450,00"));
        QCOMPARE(w->Grid1->cellBackground(2, 0), platform::stripeColour);
    }

    // "25" goes as "000025"; the settlement window then corrects an end date that is no date and
    // leaves a valid one as it is. The double click hands the row's number over.
    void handOverToSettlementCorrectsTheEndDate()
    {
        platform::windows().add(janelas::bxx, [] { return new BaixaDeTeste; });
        guarda(umaConta(QStringLiteral("25"), QDate(2024, 2, 10)));
        guarda(umaConta(QStringLiteral("000026"), QDate(2024, 2, 11)));
        BUSCON *w = abre(QDate(2024, 2, 10));

        w->Text1->setText(QStringLiteral("25"));
        w->A3->setText(QStringLiteral("3102"));
        click(QStringLiteral("Command2"));
        QCOMPARE(w->Text1->text(), QStringLiteral("000025"));
        QCOMPARE(controlesRecebidos, QStringList{"000025"});
        QCOMPARE(w->A3->text(), QStringLiteral("10/02/2024"));
        QVERIFY(!services().busy());

        w->A2->setDate(QDate(2024, 2, 1));
        w->A3->setDate(QDate(2024, 2, 28));
        click(QStringLiteral("Command1"));
        duploCliqueNaLinha(w, 2);
        QCOMPARE(controlesRecebidos, (QStringList{"000025", "000026"}));
        QCOMPARE(w->A3->text(), QStringLiteral("28/02/2024"));
        duploCliqueNaLinha(w, 1);
        QCOMPARE(w->Grid1->textMatrix(1, 5), QStringLiteral("000025"));
        QCOMPARE(controlesRecebidos.last(), QStringLiteral("000025"));
        QCOMPARE(w->A2->text(), QStringLiteral("01/02/2024"));
    }

    // Nothing to hand over: an empty control box, a grid without accounts, or a settlement window
    // not there to take it.
    void nothingToHandOver()
    {
        platform::windows().add(janelas::bxx, [] { return new BaixaDeTeste; });
        BUSCON *w = abre();
        click(QStringLiteral("Command2"));
        QTest::mouseDClick(w->Grid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(controlesRecebidos.isEmpty());
        QVERIFY(!services().busy());

        platform::windows().clear();
        registraJanelasDasBuscasDeContas();
        BUSCON *semBaixa = abre();
        semBaixa->Text1->setText(QStringLiteral("7"));
        click(QStringLiteral("Command2"));
        QCOMPARE(semBaixa->Text1->text(), QStringLiteral("000007"));
        QVERIFY(services().messages().isEmpty());
    }

    // A file that cannot be read is told, and the list stays empty.
    void aMissingAccountsFileIsTold()
    {
        BUSCON *w = abre();
        platform::closeDataFiles();
        QVERIFY(QFile::remove(folder().filePath(accounts::arquivoContas)));
        click(QStringLiteral("Command6"));
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Não foi possível ler as contas")));
        QCOMPARE(w->NN->text(), QStringLiteral("0"));
        QVERIFY(!services().busy());
    }

    // "&Volta" closes the search and puts the focus on the account window's operation field.
    void backToTheAccountWindow()
    {
        platform::windows().add(janelas::Contas, [] {
            auto *contas = new QWidget;
            contas->setObjectName(janelas::Contas);
            auto *outro = new QLineEdit(contas);
            outro->setObjectName(QStringLiteral("D2"));
            auto *d1 = new QLineEdit(contas);
            d1->setObjectName(QStringLiteral("D1"));
            d1->move(0, 40);
            return contas;
        });
        QWidget *contas = openByName(janelas::Contas);
        contas->findChild<QWidget *>(QStringLiteral("D2"))->setFocus();
        abre();
        click(QStringLiteral("SSCommand5"));
        QTRY_VERIFY(!platform::windows().find(janelas::BUSCON));
        QTRY_VERIFY(contas->findChild<QWidget *>(QStringLiteral("D1"))->hasFocus());
    }

    // The client search's hand-back puts the number into Text1 with the focus there.
    void numberHandedBackByTheClientSearch()
    {
        BUSCON *w = abre();
        w->DevolveControle(QStringLiteral("000042"));
        QCOMPARE(w->Text1->text(), QStringLiteral("000042"));
        QTRY_VERIFY(w->Text1->hasFocus());
        QCOMPARE(w->Text1->selectedText(), QStringLiteral("000042"));
    }

    void openersShowTheSearchesModal_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("janela");
        QTest::newRow("Busca Baixas") << "SSCommand2" << janelas::CONBX;
        QTest::newRow("Busca Cliente") << "SSCommand1" << janelas::CONCLIE;
    }

    void openersShowTheSearchesModal()
    {
        QFETCH(QString, botao);
        QFETCH(QString, janela);
        abre();
        click(botao);
        QWidget *aberta = platform::windows().find(janela);
        QVERIFY(aberta && aberta->isVisible());
        QVERIFY(aberta->isModal());
        QVERIFY(!services().busy());
    }
};

QTEST_MAIN(BusconTest)
#include "tst_buscon.moc"
