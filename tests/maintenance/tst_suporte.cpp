#include "maintenance/contra1.h"
#include "maintenance/msn.h"
#include "platform/widgets/picture_button.h"
#include "window_test.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>

using maintenance::CONTRA1;
using maintenance::msn;

class SuporteTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(begin()); }
    void cleanup() { finish(); }

    // Opening connects to nothing; each click opens the page again and says so.
    void theSupportPage()
    {
        auto *w = open<msn>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Suporte On-Line"));
        QVERIFY(!w->WebBrowser1->isVisible());
        QVERIFY(!w->Text2->isVisible());
        QVERIFY(services().events().isEmpty());

        const QString address = QStringLiteral("url:") + w->Text2->text();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(services().events(), QStringList(2, address));
        QCOMPARE(services().messageTexts(), QStringList(2, QStringLiteral("Aguarde alguns segundos para conectar.")));
        QVERIFY(w->WebBrowser1->isVisible());
    }

    // The text's layout: 97 lines, 19 of them empty, the longest 112 characters, a title first
    // and the company with its CNPJ last.
    void theTermsOfUse()
    {
        auto *w = open<CONTRA1>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Contrato"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Contrato de licença de uso."));
        QCOMPARE(w->List1->count(), 97);
        int empty = 0;
        int longest = 0;
        for (int i = 0; i < w->List1->count(); ++i) {
            const QString line = w->List1->item(i)->text();
            empty += line.isEmpty() ? 1 : 0;
            longest = std::max(longest, int(line.size()));
        }
        QCOMPARE(empty, 19);
        QCOMPARE(longest, 112);
        QVERIFY(w->List1->item(96)->text().contains(QStringLiteral("CNPJ")));
        QVERIFY(w->List1->item(10)->text().startsWith(QStringLiteral("     ")));
    }

    // Neither the desktop's close nor Esc closes it; the exit door does.
    void onlyTheExitDoorCloses()
    {
        auto *w = open<CONTRA1>();
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        // As the desktop closes a window (Alt+F4, the task bar).
        QVERIFY(w->windowHandle());
        w->windowHandle()->close();
        QVERIFY(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QTest::mouseClick(w->SSCommand5, Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(SuporteTest)
#include "tst_suporte.moc"
