// A date typed that does not exist, left as a person leaves it, with the events of the X server
// itself (xdotool under the virtual display of scripts/smoke): a click on another tab page, whose
// press moves the focus before its release, a click on the save picture, a click on "Volta", which
// throws the date away with the window, and a click on the agenda's "Novo", which keeps it. Run by
// scripts/smoke, not by CTest.

#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "enrolment/matri.h"
#include "platform/database.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "window_test.h"
#include "x_events.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using xEvents::clica;
using xEvents::clicaEm;
using xEvents::xdotool;

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today

// A click in the box and the digits typed over what it held.
void digita(shell::DateBox *box, const QString &digitos)
{
    clica(box);
    QTRY_VERIFY(box->hasFocus());
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    xdotool({QStringLiteral("type"), digitos});
}

} // namespace

class DatasXTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("só sob um servidor X");
    }

    void init()
    {
        QVERIFY(begin(todosOsArquivos()));
        registraTodasAsJanelas();
    }
    void cleanup() { finish(); }

    // The first instalment's date, then a click on the tab "02- Dados do aluno": told at once, the
    // first page forward again and the box in it with today's date selected.
    void aClickOnAnotherTabPageTellsTheDateReplaced()
    {
        auto *w = open<enrolment::MATRI>();
        QTRY_VERIFY(w->A1->hasFocus());
        digita(w->a12, QStringLiteral("31022027"));
        QVERIFY(!w->a12->date().isValid());
        clicaEm(w->SSTab1->tabBar(), w->SSTab1->tabBar()->tabRect(1).center());
        QTRY_COMPARE(services().messageTexts(),
                     QStringList{QStringLiteral("A data digitada não existe e foi trocada pela data de hoje.")});
        QTest::qWait(300);
        QCOMPARE(services().messages().size(), 1);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QVERIFY(w->a12->hasFocus());
        QCOMPARE(w->a12->date(), hoje);
        QCOMPARE(w->a12->selectedText(), w->a12->text());
    }

    // The return date, then the save picture clicked: the save does not run, the user is told the
    // date was emptied, and nothing is stored.
    void theSavePictureStopsAtTheReturnDateEmptied()
    {
        auto *w = open<agenda::TELE>();
        // The window's own steps on its first activation come from the X server a moment later.
        QTRY_VERIFY(w->isActiveWindow());
        QTest::qWait(300);
        w->a2->setEditText(QStringLiteral("Escola Modelo"));
        w->a1->setText(QStringLiteral("3333-4444"));
        w->a11->setPlainText(QStringLiteral("Ligou pedindo o horário"));
        clica(w->Command4);
        QTRY_VERIFY(w->GridX->rows() > w->GridX->fixedRows());
        digita(w->a5, QStringLiteral("31022027"));
        clica(w->SSCommand1);
        QTRY_COMPARE(services().messageTexts(),
                     QStringList{QStringLiteral("A data digitada não existe e foi apagada. Confira e repita o comando.")});
        QTest::qWait(300);
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(w->a5->hasFocus());
        QVERIFY(w->a5->clipText().isEmpty());
        platform::Database db(agenda::arquivoAgenda);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TELE")).toInt(), 0);
    }

    // An impossible date, then a click on the window's "Volta": a picture button, which takes the
    // focus on the release, or a plain one, whose press takes it. The window closes at the first
    // click and nothing is said, neither then nor once the button is released.
    void aClickOnVoltaClosesTheWindowWhateverTheDate_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("volta");
        QTest::newRow("MATRI, picture button") << janelas::MATRI << QStringLiteral("a12") << QStringLiteral("SSCommand8");
        QTest::newRow("BUSRECI, plain button") << janelas::BUSRECI << QStringLiteral("A2") << QStringLiteral("SSCommand5");
    }
    void aClickOnVoltaClosesTheWindowWhateverTheDate()
    {
        QFETCH(QString, janela);
        QFETCH(QString, caixa);
        QFETCH(QString, volta);
        const QPointer<QWidget> w = openByName(janela);
        QVERIFY(w);
        QTRY_VERIFY(w->isActiveWindow());
        QTest::qWait(300);
        auto *box = w->findChild<shell::DateBox *>(caixa);
        auto *botao = w->findChild<QWidget *>(volta);
        QVERIFY(box && botao);
        digita(box, QStringLiteral("31022027"));
        QVERIFY(!box->date().isValid());
        clica(botao);
        QTRY_VERIFY(!w || !w->isVisible());
        QTest::qWait(300);
        QCOMPARE(services().messageTexts(), QStringList{});
    }

    // "Novo" in the agenda keeps its search tabs: an impossible date there, then a click on "Novo",
    // is told once as a leave of the box tells it, and the window is cleared at the same click.
    void novoTellsOfTheSearchDateItKeeps()
    {
        auto *w = open<agenda::TELE>();
        QTRY_VERIFY(w->isActiveWindow());
        QTest::qWait(300);
        w->a11->setPlainText(QStringLiteral("Ligou pedindo o horário"));
        w->SSTab1->setCurrentIndex(2);
        digita(w->DI, QStringLiteral("31022027"));
        QVERIFY(!w->DI->date().isValid());
        clica(w->SSCommand2);
        QTRY_COMPARE(services().messageTexts(),
                     QStringList{QStringLiteral("A data digitada não existe e foi trocada pela data de hoje.")});
        QTest::qWait(300);
        QCOMPARE(services().messages().size(), 1);
        QCOMPARE(w->DI->date(), hoje);
        QCOMPARE(w->a11->toPlainText(), QString());
    }
};

QTEST_MAIN(DatasXTest)
#include "datas_x.moc"
