// Enter runs the focused button's command in every window, as Space does: the user walks a
// window's tab order with Enter and the last stop is often a button.

#include "platform/desktop/window_registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/window_names.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

using platform::windows;

class EnterNosBotoesTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(begin());
        QVERIFY(instalaOProgramaTodo(folder()));
    }
    void cleanup() { finish(); }

    // Every button a window's tab order reaches is one of the kit's, which answer Enter: a plain
    // Qt button would answer only Space.
    void everyButtonInATabChainAnswersEnter()
    {
        QStringList mudos;
        for (const QString &janela : janelas::todas()) {
            if (!windows().knows(janela))
                continue;
            QWidget *w = windows().load(janela);
            QVERIFY2(w, qPrintable(janela));
            for (QWidget *parada = w->nextInFocusChain(); parada && parada != w; parada = parada->nextInFocusChain()) {
                auto *botao = qobject_cast<QAbstractButton *>(parada);
                if (!botao || !(botao->focusPolicy() & Qt::TabFocus) || botao->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                if (qobject_cast<QCheckBox *>(botao) || qobject_cast<QRadioButton *>(botao))
                    continue; // a choice, not a command
                if (qobject_cast<QTabBar *>(botao->parentWidget()))
                    continue; // the tab bar's own scrolling arrows
                if (!qobject_cast<platform::Button *>(botao) && !qobject_cast<platform::PictureButton *>(botao))
                    mudos << janela + u' ' + botao->objectName();
            }
            windows().discardAll();
        }
        QVERIFY2(mudos.isEmpty(), qPrintable(mudos.join(u", ")));
    }

    // The buttons a secretary reaches by Enter: the key from the main keys and from the keypad.
    void enterOnAFocusedButtonRunsIt_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("teclado");
        QTest::newRow("BUSCON Ver Todas") << janelas::BUSCON << "Command6" << false;
        QTest::newRow("BUSCON Ver Todas, keypad") << janelas::BUSCON << "Command6" << true;
        QTest::newRow("CAIXA < BUSCA") << janelas::CAIXA << "Command3" << false;
        QTest::newRow("CAIXA > VER TODOS") << janelas::CAIXA << "Command4" << true;
        QTest::newRow("BUSRECI Volta") << janelas::BUSRECI << "SSCommand5" << false;
        QTest::newRow("CAIXA Grava (picture), keypad") << janelas::CAIXA << "Command16" << true;
    }

    void enterOnAFocusedButtonRunsIt()
    {
        QFETCH(QString, janela);
        QFETCH(QString, botao);
        QFETCH(bool, teclado);
        QWidget *w = openByName(janela);
        QVERIFY(w);
        auto *b = w->findChild<QAbstractButton *>(botao);
        QVERIFY(b);
        QSignalSpy clicado(b, &QAbstractButton::clicked);
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        if (teclado)
            QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(clicado.count(), 1);
    }
};

QTEST_MAIN(EnterNosBotoesTest)
#include "tst_enter_nos_botoes.moc"
