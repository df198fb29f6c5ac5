// The answer lists a window edits through one input box — the student's "COMO SOUBE DO CURSO:"
// options, the agenda's follow-up actions, the contract's sellers — take an answer the same way:
// blanks alone are no answer, blanks around a text are not kept, and a text the list holds is
// deleted after the question.

#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "registrations/alunos.h"
#include "registrations/records/aluno.h"
#include "window_test.h"
#include "whole_program.h"

#include <QAbstractButton>
#include <QTest>

#include <functional>

namespace {

struct Lista {
    QString nome;
    std::function<QWidget *(WindowTest &)> abre;
    QString botao;
    std::function<QStringList()> lida;
};

} // namespace

class ListasEditaveisTest : public QObject, public WindowTest {
    Q_OBJECT

    static QList<Lista> listas()
    {
        return {
            {QStringLiteral("ALUNOS"),
             [](WindowTest &t) -> QWidget * {
                 return static_cast<ListasEditaveisTest &>(t).open<registrations::ALUNOS>();
             },
             QStringLiteral("Command4"), [] { return *registrations::listaDeOpcoes(); }},
            {QStringLiteral("TELE"),
             [](WindowTest &t) -> QWidget * { return static_cast<ListasEditaveisTest &>(t).open<agenda::TELE>(); },
             QStringLiteral("Command1"), [] { return *agenda::listaProvidencias(); }},
            {QStringLiteral("contra"),
             [](WindowTest &t) -> QWidget * { return static_cast<ListasEditaveisTest &>(t).open<contracts::contra>(); },
             QStringLiteral("Command1"), [] { return *contracts::ListaVendedores(); }},
        };
    }

private slots:
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }
    void init() { QVERIFY(begin(todosOsArquivos())); }
    void cleanup() { finish(); }

    void oneWayToTakeAnAnswer_data()
    {
        umaLinhaPorCaso("lista", listas());
    }

    void oneWayToTakeAnAnswer()
    {
        QFETCH(int, lista);
        const Lista l = listas().at(lista);
        QWidget *w = l.abre(*this);
        auto *botao = w->findChild<QAbstractButton *>(l.botao);
        QVERIFY(botao);
        const QStringList antes = l.lida();

        services().inputAnswer(QStringLiteral("   "));
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(l.lida(), antes);

        services().inputAnswer(QStringLiteral("  Indicação  "));
        QTest::mouseClick(botao, Qt::LeftButton);
        const QStringList depois = l.lida();
        QCOMPARE(depois.size(), antes.size() + 1);
        QVERIFY2(depois.contains(QStringLiteral("Indicação"), Qt::CaseInsensitive), qPrintable(depois.join(u'|')));

        services().inputAnswer(QStringLiteral("Indicação "));
        services().answer(platform::Answer::Yes);
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(l.lida(), antes);
        QCOMPARE(services().lastMessage(), QStringLiteral("Operação realizada com sucesso."));
    }
};

QTEST_MAIN(ListasEditaveisTest)
#include "tst_listas_editaveis.moc"
