// The answer lists a window edits through one input box — the student's "COMO SOUBE DO CURSO:"
// options, the agenda's follow-up actions, the contract's sellers — take an answer the same way:
// blanks alone are no answer, blanks around a text are not kept, and a text the list holds is
// deleted after the question. An entry another computer deleted while this window still lists it
// is told as deleted there, never stored again; one another computer added that the window does
// not list yet is told as added there, never deleted; a text the list does not hold is added.

#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "other_computer.h"
#include "platform/database.h"
#include "registrations/alunos.h"
#include "registrations/records/aluno.h"
#include "window_test.h"
#include "whole_program.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <functional>

namespace {

// Another computer deletes an entry of a list (file, table, column, entry) and adds another.
const bool apagaEAcrescenta = OtherComputer::define(QStringLiteral("apaga e acrescenta"), [](const QStringList &a) {
    platform::Database db(a.at(0));
    const QString tabela = a.at(1);
    const QString coluna = a.at(2);
    const bool feito = db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela, coluna), {a.at(3)})
                       && db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, coluna), {a.at(4)});
    return feito ? 0 : 1;
});

struct Lista {
    QString nome;
    std::function<QWidget *(WindowTest &)> abre;
    QString botao;
    std::function<QStringList()> lida;
    QString caixa; // the box that shows the list
    QString arquivo, tabela, coluna;
};

QStringList itens(const QComboBox *caixa)
{
    QStringList r;
    for (int i = 0; i < caixa->count(); ++i)
        r << caixa->itemText(i);
    return r;
}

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
             QStringLiteral("Command4"), [] { return *registrations::listaDeOpcoes(); }, QStringLiteral("C20"),
             registrations::arquivoOpcoes, QStringLiteral("ope"), QStringLiteral("ope")},
            {QStringLiteral("TELE"),
             [](WindowTest &t) -> QWidget * { return static_cast<ListasEditaveisTest &>(t).open<agenda::TELE>(); },
             QStringLiteral("Command1"), [] { return *agenda::listaProvidencias(); }, QStringLiteral("a9"),
             agenda::arquivoProvidencias, QStringLiteral("A1"), QStringLiteral("A1")},
            {QStringLiteral("contra"),
             [](WindowTest &t) -> QWidget * { return static_cast<ListasEditaveisTest &>(t).open<contracts::contra>(); },
             QStringLiteral("Command1"), [] { return *contracts::ListaVendedores(); }, QStringLiteral("A25"),
             contracts::arquivoVendedores, QStringLiteral("A1"), QStringLiteral("A1")},
        };
    }

    // The list's file holding `textos`, then its window opened, which reads them: its button and
    // the box that shows the list (none when the file refused them).
    std::pair<QAbstractButton *, QComboBox *> abreCom(const Lista &l, const QStringList &textos)
    {
        platform::Database db(l.arquivo);
        for (const QString &texto : textos) {
            if (!db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(l.tabela, l.coluna), {texto}))
                return {};
        }
        QWidget *w = l.abre(*this);
        return {w->findChild<QAbstractButton *>(l.botao), w->findChild<QComboBox *>(l.caixa)};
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

    // An entry another computer deleted while this window lists it, chosen to be deleted (typed as
    // the list shows it, letter case aside): told, not stored again, and the list read again shows
    // what is stored. The same text without its accent is not that entry, and is added.
    void anEntryDeletedElsewhereIsNotAddedBack_data()
    {
        umaLinhaPorCaso("lista", listas());
    }

    void anEntryDeletedElsewhereIsNotAddedBack()
    {
        QFETCH(int, lista);
        const Lista l = listas().at(lista);
        const auto [botao, caixa] = abreCom(l, {QStringLiteral("INDICAÇÃO"), QStringLiteral("RÁDIO")});
        QVERIFY(botao && caixa);
        QVERIFY2(itens(caixa).contains(QStringLiteral("INDICAÇÃO")), qPrintable(itens(caixa).join(u'|')));

        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("apaga e acrescenta"),
                                    {l.arquivo, l.tabela, l.coluna, QStringLiteral("INDICAÇÃO"), QStringLiteral("JORNAL")}),
                 std::optional<int>(0));
        const qsizetype antes = services().messageTexts().size();
        services().inputAnswer(QStringLiteral("indicação"));
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(services().messageTexts().mid(antes),
                 QStringList{QStringLiteral("Este registro já tinha sido apagado em outro computador depois que esta "
                                            "janela o mostrou. Nada mais foi apagado.")});
        QCOMPARE(l.lida(), (QStringList{QStringLiteral("JORNAL"), QStringLiteral("RÁDIO")}));
        QCOMPARE(itens(caixa), l.lida());

        services().inputAnswer(QStringLiteral("Indicacao"));
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(l.lida().size(), 3);
        QVERIFY2(l.lida().contains(QStringLiteral("Indicacao"), Qt::CaseInsensitive), qPrintable(l.lida().join(u'|')));
        QCOMPARE(itens(caixa), l.lida());
    }

    // The mirror: an entry another computer added after this window read its list, typed here to
    // add it. She asked to add, so nothing is asked or deleted, whatever she answers: she is told,
    // the entry stays stored, and the list read again shows it. Typed once the list shows it, it is
    // asked and deleted as any entry.
    void anEntryAddedElsewhereIsNotDeletedFromHere_data()
    {
        umaLinhaPorCaso("lista", listas());
    }

    void anEntryAddedElsewhereIsNotDeletedFromHere()
    {
        QFETCH(int, lista);
        const Lista l = listas().at(lista);
        const auto [botao, caixa] = abreCom(l, {QStringLiteral("RÁDIO")});
        QVERIFY(botao && caixa);
        QVERIFY2(!itens(caixa).contains(QStringLiteral("TV")), qPrintable(itens(caixa).join(u'|')));

        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("apaga e acrescenta"),
                                    {l.arquivo, l.tabela, l.coluna, QStringLiteral("nada"), QStringLiteral("TV")}),
                 std::optional<int>(0));
        const qsizetype antes = services().messageTexts().size();
        services().inputAnswer(QStringLiteral("tv"));
        for (int i = 0; i < 3; ++i)
            services().answer(platform::Answer::Yes);
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(services().messageTexts().mid(antes),
                 QStringList{QStringLiteral("\"TV\" foi incluído em outro computador depois que esta janela leu a "
                                            "lista. Nada foi apagado.\n\nA lista mostra agora o que está gravado.")});
        QCOMPARE(l.lida(), (QStringList{QStringLiteral("RÁDIO"), QStringLiteral("TV")}));
        QCOMPARE(itens(caixa), l.lida());

        services().reset();
        services().inputAnswer(QStringLiteral("tv"));
        services().answer(platform::Answer::Yes);
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(services().messageTexts(),
                 (QStringList{QStringLiteral("Confirma exclusão: tv?"),
                              QStringLiteral("Operação realizada com sucesso.")}));
        QCOMPARE(l.lida(), QStringList{QStringLiteral("RÁDIO")});
    }
};

VESDRA_TEST_MAIN(ListasEditaveisTest)
#include "tst_listas_editaveis.moc"
