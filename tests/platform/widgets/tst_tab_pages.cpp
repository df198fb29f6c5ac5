// Tabs whose pages follow the focus: a box given the focus on a page not in front brings its page
// forward, also when the focus was given while another window was active; the user's own change
// of page is never undone.

#include "platform/widgets/tab_pages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Janela {
    QWidget janela;
    QTabWidget *abas = new QTabWidget(&janela);
    QLineEdit *primeira = new QLineEdit;
    QLineEdit *segunda = new QLineEdit;

    Janela()
    {
        auto *layout = new QVBoxLayout(&janela);
        layout->addWidget(abas);
        for (QLineEdit *caixa : {primeira, segunda}) {
            auto *pagina = new QWidget;
            (new QVBoxLayout(pagina))->addWidget(caixa);
            abas->addTab(pagina, caixa == primeira ? QStringLiteral("01") : QStringLiteral("02"));
        }
        platform::pagesFollowFocus(abas);
        janela.show();
        janela.activateWindow();
    }

    void clicaNaAba(int aba)
    {
        QTabBar *barra = abas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(aba).center());
    }
};

} // namespace

class TabPagesTest : public QObject {
    Q_OBJECT

private slots:
    void theFocusGivenToAHiddenPageBringsItForward()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        j.primeira->setFocus();
        j.clicaNaAba(1);
        QTRY_COMPARE(QApplication::focusWidget(), j.segunda);

        // As a message sends the focus back to a box of the first page.
        j.primeira->setFocus();
        QTRY_COMPARE(j.abas->currentIndex(), 0);
        QVERIFY(j.primeira->isVisible());
        QCOMPARE(QApplication::focusWidget(), j.primeira);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QCOMPARE(j.primeira->text(), QStringLiteral("abc"));
    }

    void theFocusGivenWhileAnotherWindowIsActiveBringsThePageAsItReturns()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        j.clicaNaAba(1);
        QWidget outra; // the message box the user answers
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        j.primeira->setFocus();
        outra.close();
        j.janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        QTRY_COMPARE(QApplication::focusWidget(), j.primeira);
        QCOMPARE(j.abas->currentIndex(), 0);
    }

    // A tab clicked takes its page to the front, with the focus, however often the user does it.
    void theUsersTabClickIsKept()
    {
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.janela));
        j.primeira->setFocus();
        for (const int aba : {1, 0, 1}) {
            j.clicaNaAba(aba);
            QTest::qWait(20);
            QCOMPARE(j.abas->currentIndex(), aba);
        }
    }
};

QTEST_MAIN(TabPagesTest)
#include "tst_tab_pages.moc"
