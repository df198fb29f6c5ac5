// Keys from the X server itself (xdotool under the virtual display of scripts/smoke), where a
// dropped list gets them as a person's keyboard gives them: as a shortcut override before the
// press, which QTest's synthetic keys do not send the same way. Run by scripts/smoke, not by CTest.

#include "account_reports/Impecon.h"
#include "app/programa.h"
#include "class_fixtures.h"
#include "enrolment/matri.h"
#include "enrolment/records/data_files.h"
#include "platform/widgets/grid.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "window_test.h"
#include "x_events.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QApplication>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

using account_reports::Impecon;
using enrolment::MATRI;
using xEvents::clica;
using xEvents::tecla;
using xEvents::xdotool;

namespace {

const QString curso = QStringLiteral("INFORMATICA");

} // namespace

class TeclasXTest : public QObject, public WindowTest {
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

    // The first Enter on a chosen item opens its report, however the list was opened, and does it
    // once: the chooser steps on to "&Volta" and no second report is asked for.
    void theChooserOpensOnTheFirstEnter_data()
    {
        QTest::addColumn<QString>("comoAbre");
        QTest::newRow("ao entrar") << QStringLiteral("entrada");
        QTest::newRow("F4") << QStringLiteral("F4");
        QTest::newRow("Alt+Seta") << QStringLiteral("alt+Down");
        QTest::newRow("clique") << QStringLiteral("clique");
    }
    void theChooserOpensOnTheFirstEnter()
    {
        QFETCH(QString, comoAbre);
        auto *w = openByName<Impecon>(janelas::Impecon);
        QVERIFY(w);
        QTRY_VERIFY(w->Combo1->view()->isVisible());
        if (comoAbre != QStringLiteral("entrada")) {
            tecla(QStringLiteral("Escape"));
            QTRY_VERIFY(!w->Combo1->view()->isVisible());
            if (comoAbre == QStringLiteral("clique"))
                clica(w->Combo1);
            else
                tecla(comoAbre);
            QTRY_VERIFY(w->Combo1->view()->isVisible());
        }
        tecla(QStringLiteral("Down"));
        tecla(QStringLiteral("Down"));
        const int destacado = w->Combo1->view()->currentIndex().row();
        QVERIFY(destacado >= 0);
        tecla(QStringLiteral("Return"));
        const QString relatorio = Impecon::opcoes().at(destacado).janela;
        QTRY_VERIFY(platform::windows().find(relatorio) && platform::windows().find(relatorio)->isVisible());
        QTest::qWait(300);
        QCOMPARE(w->Combo1->currentIndex(), destacado);
        QVERIFY(!w->Combo1->view()->isVisible());
        QCOMPARE(w->focusWidget(), w->SSCommand5);
        platform::windows().find(relatorio)->close();
    }

    // Nothing highlighted when the list drops: the first Down goes to the first item; Escape
    // closes the list and takes nothing; a click on an item opens its report.
    void theChooserEscapeAndClick()
    {
        auto *w = openByName<Impecon>(janelas::Impecon);
        QVERIFY(w);
        QTRY_VERIFY(w->Combo1->view()->isVisible());
        QVERIFY(!w->Combo1->view()->currentIndex().isValid());
        tecla(QStringLiteral("Down"));
        QCOMPARE(w->Combo1->view()->currentIndex().row(), 0);
        tecla(QStringLiteral("Escape"));
        QTRY_VERIFY(!w->Combo1->view()->isVisible());
        QCOMPARE(w->Combo1->currentIndex(), -1);
        QVERIFY(w->Combo1->hasFocus());
        for (const Impecon::Opcao &o : Impecon::opcoes())
            QVERIFY(!platform::windows().find(o.janela));

        tecla(QStringLiteral("F4"));
        QTRY_VERIFY(w->Combo1->view()->isVisible());
        QAbstractItemView *lista = w->Combo1->view();
        const QRect item = lista->visualRect(lista->model()->index(4, 0));
        const QPoint ponto = lista->viewport()->mapToGlobal(item.center());
        xdotool({QStringLiteral("mousemove"), QString::number(ponto.x()), QString::number(ponto.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        const QString relatorio = Impecon::opcoes().at(4).janela;
        QTRY_VERIFY(platform::windows().find(relatorio) && platform::windows().find(relatorio)->isVisible());
        QCOMPARE(w->Combo1->currentIndex(), 4);
        platform::windows().find(relatorio)->close();
    }

    // Enter in the list dropped as the chooser opens, nothing highlighted: the list closes and the
    // focus moves on to "&Volta"; nothing opens.
    void theChooserEnterWithNothingHighlighted()
    {
        auto *w = openByName<Impecon>(janelas::Impecon);
        QVERIFY(w);
        QTRY_VERIFY(w->Combo1->view()->isVisible());
        QVERIFY(!w->Combo1->view()->currentIndex().isValid());
        tecla(QStringLiteral("Return"));
        QTRY_VERIFY(!w->Combo1->view()->isVisible());
        QTRY_COMPARE(w->focusWidget(), static_cast<QWidget *>(w->SSCommand5));
        QTest::qWait(300);
        QCOMPARE(w->Combo1->currentIndex(), -1);
        for (const Impecon::Opcao &o : Impecon::opcoes())
            QVERIFY(!platform::windows().find(o.janela));
    }

    // "Grava" clicked from the student's page with no employee: the message's box comes forward
    // with its page, and the keys typed next land in it.
    void theEmployeeMessageBringsItsPage()
    {
        auto *w = open<MATRI>();
        QTRY_VERIFY(w->A1->hasFocus());
        QTabBar *barra = w->SSTab1->tabBar();
        const QPoint aba = barra->mapToGlobal(barra->tabRect(1).center());
        xdotool({QStringLiteral("mousemove"), QString::number(aba.x()), QString::number(aba.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTRY_COMPARE(w->SSTab1->currentIndex(), 1);
        clica(w->SSCommand1);
        QTRY_COMPARE(services().messageTexts(), QStringList{QStringLiteral("Selecione o nome do funcionário.")});
        QTRY_COMPARE(w->SSTab1->currentIndex(), 0);
        QTRY_VERIFY(w->K2->hasFocus());
        QVERIFY(w->K2->isVisible());
        xdotool({QStringLiteral("type"), QStringLiteral("Carla")});
        QTRY_COMPARE(w->K2->currentText(), QStringLiteral("Carla"));
    }

    // The class list: a letter highlights the class, Tab takes it and moves on; "Busca Turma"
    // with no class says so.
    void aLetterThenTabTakesTheClass()
    {
        for (const QString &turma : {QStringLiteral("INF-01"), QStringLiteral("INF-02")})
            QCOMPARE(registrations::gravaTurma(umaTurma(curso, turma)).resultado,
                     registrations::GravacaoTurma::Resultado::Incluida);
        auto *w = open<MATRI>();
        QTRY_VERIFY(w->A1->hasFocus());
        xdotool({QStringLiteral("type"), curso});
        tecla(QStringLiteral("Tab"));
        QTRY_VERIFY(w->A2->hasFocus());
        QCOMPARE(w->A2->count(), 2);

        clica(w->Command4);
        QTRY_COMPARE(services().messageTexts(), QStringList{QStringLiteral("Selecione a turma antes de buscar.")});
        QTRY_VERIFY(w->A2->hasFocus());

        tecla(QStringLiteral("F4"));
        QTRY_VERIFY(w->A2->view()->isVisible());
        tecla(QStringLiteral("I"));

        tecla(QStringLiteral("Tab"));
        QTRY_COMPARE(w->A2->currentText(), QStringLiteral("INF-01"));
        QTRY_VERIFY(w->A3->hasFocus());
        QCOMPARE(w->A4->text(), QStringLiteral("NOITE"));

        services().reset();
        clica(w->Command4);
        QVERIFY(services().messages().isEmpty());
        QCOMPARE(w->A2->currentText(), QStringLiteral("INF-01"));
    }

    // Enter in the dropped list of a box that takes typing: the item taken, the list closed, and
    // the box's own Enter after it, which moves on once, as Tab from the box does.
    void enterInTheDroppedListOfATypedBox()
    {
        auto *w = open<MATRI>();
        QTRY_VERIFY(w->A1->hasFocus());
        clica(w->K1);
        QTRY_VERIFY(w->K1->hasFocus());
        tecla(QStringLiteral("Tab"));
        QWidget *seguinte = QApplication::focusWidget();
        QVERIFY(seguinte && seguinte != w->K1);
        clica(w->K1);
        QTRY_VERIFY(w->K1->hasFocus());

        tecla(QStringLiteral("F4"));
        QTRY_VERIFY(w->K1->view()->isVisible());
        tecla(QStringLiteral("Down"));
        tecla(QStringLiteral("Down"));
        tecla(QStringLiteral("Escape"));
        QTRY_VERIFY(!w->K1->view()->isVisible());
        QCOMPARE(w->K1->currentText(), QString());
        QVERIFY(w->K1->hasFocus());

        tecla(QStringLiteral("F4"));
        QTRY_VERIFY(w->K1->view()->isVisible());
        tecla(QStringLiteral("Down"));
        tecla(QStringLiteral("Down"));
        tecla(QStringLiteral("Return"));
        QTRY_VERIFY(!w->K1->view()->isVisible());
        QCOMPARE(w->K1->currentText(), QStringLiteral("CHEQUE"));
        QTRY_COMPARE(QApplication::focusWidget(), seguinte);
        QTest::qWait(300);
        QCOMPARE(QApplication::focusWidget(), seguinte);
    }

    // Escape in a dropped list closes the list and takes nothing, also in the statistics window,
    // whose Esc otherwise prints.
    void escapeInTheStatisticsList()
    {
        QWidget *w = openByName(janelas::Estati);
        QVERIFY(w);
        auto *ano = w->findChild<platform::ComboBox *>(QStringLiteral("A1"));
        QVERIFY(ano);
        clica(ano);
        QTRY_VERIFY(ano->view()->isVisible());
        const int antes = ano->currentIndex();
        tecla(QStringLiteral("Up"));
        tecla(QStringLiteral("Escape"));
        QTRY_VERIFY(!ano->view()->isVisible());
        QTest::qWait(300);
        QCOMPARE(ano->currentIndex(), antes);
        QVERIFY(services().messages().isEmpty());
    }

    // Tab into the class roster and Enter: the new position is asked for the first student.
    void enterInTheRosterAsksForTheFirstStudent()
    {
        QCOMPARE(registrations::gravaTurma(umaTurma(curso, QStringLiteral("INF-01"))).resultado,
                 registrations::GravacaoTurma::Resultado::Incluida);
        {
            platform::Database db(enrolment::arquivoMatriculas);
            for (int i = 1; i <= 40; ++i)
                QVERIFY(db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1, A2, A10, A11, A14) VALUES (?, ?, ?, ?, ?, ?)"),
                                {i, curso, QStringLiteral("INF-01"), QString::number(i),
                                 QStringLiteral("Aluno %1").arg(i), QStringLiteral("Matriculado")}));
        }
        auto *w = open<MATRI>();
        QTRY_VERIFY(w->A1->hasFocus());
        xdotool({QStringLiteral("type"), curso});
        tecla(QStringLiteral("Tab"));
        QTRY_VERIFY(w->A2->hasFocus());
        tecla(QStringLiteral("F4"));
        QTRY_VERIFY(w->A2->view()->isVisible());
        tecla(QStringLiteral("Down"));
        tecla(QStringLiteral("Return"));
        QTRY_COMPARE(w->A2->currentText(), QStringLiteral("INF-01"));
        QTRY_COMPARE(w->Grid1->rows(), 41);
        w->SSTab1->setCurrentIndex(1);
        w->A13->setFocus();
        QTRY_VERIFY(w->A13->hasFocus());
        tecla(QStringLiteral("Tab"));
        QTRY_VERIFY(w->Grid1->hasFocus());
        QCOMPARE(w->Grid1->row(), 1);
        // The position dialog waits for the user: it is read and closed by Escape from within.
        QString aluno;
        QTimer::singleShot(500, this, [&aluno, w] {
            if (QApplication::activeModalWidget())
                aluno = w->Grid1->textMatrix(w->Grid1->row(), MATRI::Nome);
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        });
        tecla(QStringLiteral("Return"));
        QTRY_COMPARE(aluno, QStringLiteral("Aluno 1"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w->Grid1->row(), 1);
        tecla(QStringLiteral("ctrl+End"));
        QTRY_COMPARE(w->Grid1->row(), 40);
    }

    // Alt and a command's letter, pressed by the X server's keyboard in a box of a window that has
    // no menu bar, run that command and type nothing into the box.
    void altAndTheLetterFromABox_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("teclas");
        QTest::newRow("Contas Inclui from Nº DOC.") << janelas::Contas << "D4" << "SSCommand3" << "alt+i";
        QTest::newRow("Contas Busca from Nº DOC.") << janelas::Contas << "D4" << "SSCommand4" << "alt+b";
        QTest::newRow("bxx Confirma") << janelas::bxx << "" << "SSCommand4" << "alt+c";
        // The chooser drops its list as it opens: the list holds the keys, and Alt closes it.
        QTest::newRow("Impecon Volta from its dropped list") << janelas::Impecon << "" << "SSCommand5" << "alt+v";
    }
    void altAndTheLetterFromABox()
    {
        QFETCH(QString, janela);
        QFETCH(QString, caixa);
        QFETCH(QString, botao);
        QFETCH(QString, teclas);
        QWidget *w = openByName(janela);
        QVERIFY(w);
        auto *b = w->findChild<QAbstractButton *>(botao);
        QVERIFY(b);
        QLineEdit *box = caixa.isEmpty() ? nullptr : w->findChild<QLineEdit *>(caixa);
        if (box) {
            clica(box);
            QTRY_VERIFY(box->hasFocus());
            xdotool({QStringLiteral("type"), QStringLiteral("12")});
            QTRY_COMPARE(box->text(), QStringLiteral("12"));
        }
        if (auto *escolha = qobject_cast<Impecon *>(w))
            QTRY_VERIFY(escolha->Combo1->view()->isVisible());
        QSignalSpy clicado(b, &QAbstractButton::clicked);
        tecla(teclas);
        QTRY_COMPARE(clicado.count(), 1);
        if (box)
            QCOMPARE(box->text(), QStringLiteral("12"));
        services().reset();
        platform::windows().discardAll();
    }
};

QTEST_MAIN(TeclasXTest)
#include "teclas_x.moc"
