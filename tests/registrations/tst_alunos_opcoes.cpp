// The option list of "COMO SOUBE DO CURSO:": the button beside C20 adds the text typed, or deletes
// it after a question when the list has it (letter case aside), and C20 offers the list afresh.

#include "platform/database.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/aluno.h"
#include "registrations/alunos.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using platform::Answer;
using registrations::ALUNOS;

// Registers std::optional<QString> so it can serve as a QTest data column; an empty optional
// stands for a cancelled input box.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The input box prompt, trailing blank included; it is compared exactly.
const QString pergunta = QStringLiteral("Digite a nova opção e clique no botão OK ");
const QString realizada = QStringLiteral("Operação realizada com sucesso.");

// Lists the combo's items in order, for comparison with the stored list.
QStringList itens(const QComboBox *box)
{
    QStringList todos;
    for (int i = 0; i < box->count(); ++i)
        todos << box->itemText(i);
    return todos;
}

// Inserts each text into table ope. init passes Jornal, Amigos, Rádio, so getting Amigos first
// afterwards shows the list is offered sorted.
void opcoes(const QStringList &textos)
{
    platform::Database db(registrations::arquivoOpcoes);
    for (const QString &t : textos)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ope (ope) VALUES (?)"), {t}));
}

} // namespace

class AlunosOpcoesTest : public QObject, public WindowTest {
    Q_OBJECT


private slots:
    void init()
    {
        QVERIFY(begin({registrations::esquemaAlunos(), registrations::esquemaOpcoes()}));
        opcoes({QStringLiteral("Jornal"), QStringLiteral("Amigos"), QStringLiteral("Rádio")});
    }

    void cleanup() { finish(); }

    void addingOrDeleting_data()
    {
        QTest::addColumn<QString>("textoDeC20");
        QTest::addColumn<std::optional<QString>>("digitado");
        QTest::addColumn<QList<Answer>>("respostas"); // to the question, when it is asked
        QTest::addColumn<QString>("questao");         // empty: none asked
        QTest::addColumn<QStringList>("lista");       // the answers stored and offered afterwards
        QTest::addColumn<QString>("textoDepois");
        QTest::addColumn<QStringList>("mensagens");   // besides the question

        // The three answers from init in the order the list offers them.
        const QStringList todas{"Amigos", "Jornal", "Rádio"};
        // Internet is not in the list, so it is inserted with no question and no message, and C20
        // is left empty.
        QTest::newRow("a new answer is added")
            << "Jornal" << std::optional<QString>("Internet") << QList<Answer>{} << ""
            << QStringList{"Amigos", "Internet", "Jornal", "Rádio"} << "" << QStringList{};
        QTest::newRow("an answer of the list is deleted")
            << "Jornal" << std::optional<QString>("Jornal") << QList<Answer>{Answer::Yes} << "Confirma exclusão: Jornal?"
            << QStringList{"Amigos", "Rádio"} << "" << QStringList{realizada};
        QTest::newRow("No keeps the list and the text")
            << "Jornal" << std::optional<QString>("Jornal") << QList<Answer>{Answer::No} << "Confirma exclusão: Jornal?"
            << todas << "Jornal" << QStringList{};
        // The list compares as the file does: another case is the same answer.
        QTest::newRow("another case deletes the stored answer")
            << "" << std::optional<QString>("JORNAL") << QList<Answer>{Answer::Yes} << "Confirma exclusão: JORNAL?"
            << QStringList{"Amigos", "Rádio"} << "" << QStringList{realizada};
        // Radio without the accent is a different answer and is added, sorting before Rádio.
        QTest::newRow("accents heeded: another answer")
            << "" << std::optional<QString>("Radio") << QList<Answer>{} << ""
            << QStringList{"Amigos", "Jornal", "Radio", "Rádio"} << "" << QStringList{};
        // An empty optional cancels the box: the list is unchanged and C20 keeps its text.
        QTest::newRow("cancelled") << "Jornal" << std::optional<QString>() << QList<Answer>{} << "" << todas
                                   << "Jornal" << QStringList{};
        QTest::newRow("emptied") << "Jornal" << std::optional<QString>("") << QList<Answer>{} << "" << todas
                                 << "Jornal" << QStringList{};
        // Input made only of blanks is ignored, just as an empty input is.
        QTest::newRow("blanks only") << "Jornal" << std::optional<QString>("   ") << QList<Answer>{} << "" << todas
                                     << "Jornal" << QStringList{};
        // A quote is an ordinary character.
        QTest::newRow("an apostrophe") << "" << std::optional<QString>("D'Ávila") << QList<Answer>{} << ""
                                       << QStringList{"Amigos", "D'Ávila", "Jornal", "Rádio"} << ""
                                       << QStringList{};
    }

    void addingOrDeleting()
    {
        QFETCH(QString, textoDeC20);
        QFETCH(std::optional<QString>, digitado);
        QFETCH(QList<Answer>, respostas);
        QFETCH(QString, questao);
        QFETCH(QStringList, lista);
        QFETCH(QString, textoDepois);
        QFETCH(QStringList, mensagens);

        ALUNOS w;
        w.C20->setEditText(textoDeC20);
        // Queued before the click: the text the input box returns and, when the question is asked,
        // the reply to it.
        services().inputAnswer(digitado);
        for (const Answer a : respostas)
            services().answer(a);
        w.Command4->click();

        // The box offers the text of C20, so choosing an answer and confirming deletes it.
        QCOMPARE(services().inputPrompts(), QStringList{pergunta});
        QCOMPARE(services().lastInputCaption, QStringLiteral("Cadastro de Opções."));
        QCOMPARE(services().lastInputInitial, textoDeC20);

        QStringList esperadas = mensagens;
        // When a deletion is asked about, the Yes/No question comes first among the messages,
        // under its own caption.
        if (!questao.isEmpty()) {
            esperadas.prepend(questao);
            const ScriptedServices::Message &q = services().messages().first();
            QCOMPARE(q.caption, QStringLiteral("Cadastro de Opções"));
            QCOMPARE(q.icon, platform::Icon::Question);
            QCOMPARE(q.buttons, platform::Buttons::YesNo);
        }
        QCOMPARE(services().messageTexts(), esperadas);
        if (!mensagens.isEmpty())
            QCOMPARE(services().messages().last().icon, platform::Icon::Information);

        // Both the stored list and the combo are checked, so C20 must be refilled after the
        // change.
        QCOMPARE(*registrations::listaDeOpcoes(), lista);
        QCOMPARE(itens(w.C20), lista);
        QCOMPARE(w.C20->currentText(), textoDepois);
    }

    void afterAChangeTheFocusIsOnC20()
    {
        ALUNOS &w = *open<ALUNOS>();
        services().inputAnswer(QStringLiteral("Internet"));
        w.Command4->click();
        // Checked after an addition, with no question asked.
        QCOMPARE(QApplication::focusWidget(), w.C20);
    }

    void deletingAnAnswerChangesNoStudent()
    {
        registrations::Aluno ana;
        ana.C1 = QStringLiteral("0001");
        ana.C2 = QStringLiteral("Ana");
        ana.C20 = QStringLiteral("Jornal");
        QCOMPARE(registrations::incluiAluno(ana).resultado, registrations::GravacaoAluno::Feita);
        ALUNOS w;
        services().inputAnswer(QStringLiteral("Jornal"));
        services().answer(Answer::Yes);
        w.Command4->click();
        // Deleting Jornal from the list leaves the student whose C20 holds Jornal unchanged.
        QCOMPARE(registrations::AlunoPorNumero(QStringLiteral("0001")).value()->C20, QStringLiteral("Jornal"));
    }

    void aMissingListIsToldAndTheTextKept()
    {
        ALUNOS w;
        // The file is removed after the window filled C20, so it is the change that fails to read
        // the list.
        QVERIFY(QFile::remove(folder().filePath(registrations::arquivoOpcoes)));
        w.C20->setEditText(QStringLiteral("Internet"));
        services().inputAnswer(QStringLiteral("Internet"));
        w.Command4->click();
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Não foi possível ler a lista de opções.")));
        // The error carries the Critical icon; C20 keeps the typed text and the items loaded
        // before the file was removed.
        QCOMPARE(services().messages().last().icon, platform::Icon::Critical);
        QCOMPARE(w.C20->currentText(), QStringLiteral("Internet"));
        QCOMPARE(itens(w.C20), (QStringList{"Amigos", "Jornal", "Rádio"}));
    }
};

QTEST_MAIN(AlunosOpcoesTest)
#include "tst_alunos_opcoes.moc"
