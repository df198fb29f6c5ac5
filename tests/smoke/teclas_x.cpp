// Keys from the X server itself (xdotool under the virtual display of scripts/smoke), where a
// dropped list gets them as a person's keyboard gives them: as a shortcut override before the
// press, which QTest's synthetic keys do not send the same way. Run by scripts/smoke, not by CTest.

#include "account_reports/Impecon.h"
#include "app/programa.h"
#include "class_fixtures.h"
#include "enrolment/matri.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "window_test.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QProcess>
#include <QTest>

using account_reports::Impecon;
using enrolment::MATRI;

namespace {

const QString curso = QStringLiteral("INFORMATICA");

// One xdotool command, then the X server's events are let in.
void xdotool(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumentos);
    QVERIFY2(p.waitForFinished(5000) && p.exitCode() == 0, qPrintable(argumentos.join(u' ')));
    QTest::qWait(150);
}

void tecla(const QString &nome) { xdotool({QStringLiteral("key"), nome}); }

// A click where the widget stands on the screen.
void clica(QWidget *w)
{
    const QPoint meio = w->mapToGlobal(w->rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(meio.x()), QString::number(meio.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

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

    // The first Enter on a chosen item opens its report, however the list was opened.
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
        tecla(QStringLiteral("Return"));
        const QString relatorio = Impecon::opcoes().at(w->Combo1->currentIndex()).janela;
        QTRY_VERIFY(platform::windows().find(relatorio) && platform::windows().find(relatorio)->isVisible());
        platform::windows().find(relatorio)->close();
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
};

QTEST_MAIN(TeclasXTest)
#include "teclas_x.moc"
