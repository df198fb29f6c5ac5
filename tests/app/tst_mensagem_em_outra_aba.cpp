// A message that sends the focus to a box of a tab page not in front brings that page forward with
// it, in every window with tabs: the user sees the box the message speaks of, and what she types
// next goes there. The window is on another page when the command runs, as when she clicks the
// command's picture from there.

#include "app/programa.h"
#include "shell/common/window_names.h"
#include "window_test.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using platform::Answer;

class MensagemEmOutraAbaTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(begin(todosOsArquivos()));
        registraTodasAsJanelas();
    }
    void cleanup() { finish(); }

    void theMessagesBoxComesForward_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("aba");           // the page in front when the command runs
        QTest::addColumn<QStringList>("antes"); // "box=text" typed into the window first
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QList<Answer>>("respostas");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("caixa");
        const QStringList nada;
        QTest::newRow("MATRI Grava, no employee")
            << janelas::MATRI << 1 << nada << "SSCommand1" << QList<Answer>{} << "Selecione o nome do funcionário."
            << "K2";
        QTest::newRow("MATRI Grava, no course")
            << janelas::MATRI << 3 << QStringList{"K2=Carla"} << "SSCommand1" << QList<Answer>{Answer::Yes}
            << "Selecione o curso antes de Confirmar." << "A1";
        QTest::newRow("MATRI Apaga, no search") << janelas::MATRI << 2 << nada << "SSCommand5" << QList<Answer>{}
                                                << "Realize a busca antes de Apagar." << "A1";
        QTest::newRow("ALUNOS Inclui, no name") << janelas::ALUNOS << 1 << nada << "SSCommand1" << QList<Answer>{}
                                                << "O campo [Nome], não pode ficar em branco." << "C2";
        QTest::newRow("CDHORA Grava, no course") << janelas::CDHORA << 1 << nada << "SSCommand1" << QList<Answer>{}
                                                 << "O campo [Nome], não pode ficar em branco." << "A1";
        QTest::newRow("CDHORA Encerrar, no course") << janelas::CDHORA << 1 << nada << "SSCommand4"
                                                    << QList<Answer>{} << "O campo [Curso], não pode ficar em branco."
                                                    << "A1";
    }

    void theMessagesBoxComesForward()
    {
        QFETCH(QString, janela);
        QFETCH(int, aba);
        QFETCH(QStringList, antes);
        QFETCH(QString, comando);
        QFETCH(QList<Answer>, respostas);
        QFETCH(QString, caixa);
        QWidget *w = openByName(janela);
        QVERIFY(w);
        for (const QString &texto : antes) {
            QWidget *box = control(texto.section(u'=', 0, 0));
            if (auto *lista = qobject_cast<QComboBox *>(box))
                lista->setEditText(texto.section(u'=', 1));
            else if (auto *linha = qobject_cast<QLineEdit *>(box))
                linha->setText(texto.section(u'=', 1));
        }
        auto *abas = w->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QVERIFY(abas);
        QTabBar *barra = abas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(aba).center());
        QCOMPARE(abas->currentIndex(), aba);
        QWidget *alvo = control(caixa);
        QVERIFY(!alvo->isVisible());

        for (const Answer resposta : respostas)
            services().answer(resposta);
        click(comando);
        QTEST(services().lastMessage(), "mensagem");
        QTRY_VERIFY2(alvo->isVisible(), qPrintable(caixa));
        QVERIFY(abas->currentWidget()->isAncestorOf(alvo));
        QWidget *foco = QApplication::focusWidget();
        QVERIFY2(foco == alvo || alvo->isAncestorOf(foco), qPrintable(foco ? foco->objectName() : QString()));
    }
};

QTEST_MAIN(MensagemEmOutraAbaTest)
#include "tst_mensagem_em_outra_aba.moc"
