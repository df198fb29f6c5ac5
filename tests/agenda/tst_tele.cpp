// The agenda window: loading a contact by its name, the history, the save, the clearing and the
// deletion, the list of follow-up actions, the e-mail to the contact and the two searches.

#include "agenda/agenda.h"
#include "agenda/records/contato.h"
#include "agenda/records/data_files.h"
#include "agenda/tele.h"
#include "platform/database.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/turma.h"
#include "shell/common/cale.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "other_computer.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace agenda;
using platform::Answer;

namespace {

// The time the scripted services give as now; the contact's time box shows it when the window
// opens and again after each launched comment.
const QString hoje = QStringLiteral("15/03/2024"); // the scripted services' today
const QString agora = QStringLiteral("10:30:00");
// The plain success message; a save that merged another computer's work appends more text to it,
// so some tests compare with startsWith or with a concatenation.
const QString sucesso = QStringLiteral("Operação realizada com sucesso.");

// Builds a contact whose text fields all derive from the name, so a box filled by a load shows
// which contact filled it: "Bar Lua" gives A15 "Cidade de Bar Lua". The return date defaults to an
// invalid QDate.
Contato contato(const QString &nome, const QString &fone, const QString &pessoa, const QDate &retorno = {})
{
    Contato c;
    c.A2 = nome;
    c.A5 = retorno;
    c.Ax1 = QStringLiteral("09:00");
    c.A3 = pessoa;
    c.A1 = fone;
    c.A8 = pessoa.isEmpty() ? QString() : pessoa.toLower() + QStringLiteral("@exemplo.com.br");
    c.A13 = QStringLiteral("Rua de ") + nome;
    c.A14 = QStringLiteral("Bairro de ") + nome;
    c.A15 = QStringLiteral("Cidade de ") + nome;
    c.A6 = QStringLiteral("Curso de ") + nome;
    c.A9 = QStringLiteral("Ação de ") + nome;
    // Every contact built here carries A10 "Ana", which the scheduler search in
    // searchTwoByPeriodAndScheduler finds by typing "ANA"; the test gives the contact "Bar" a
    // different value to keep it out.
    c.A10 = QStringLiteral("Ana");
    return c;
}

// Builds numbered history lines from 1 to linhas. For de "Sol" and linhas 2 it gives "01/03/2024",
// "08:01:00", "Sol, linha 1" and "02/03/2024", "08:02:00", "Sol, linha 2". The literal 0 keeps day
// and minute two digits only while linhas stays at most 9.
QList<LinhaDoHistorico> historico(const QString &de, int linhas)
{
    QList<LinhaDoHistorico> h;
    for (int i = 1; i <= linhas; ++i)
        h.append({QStringLiteral("0%1/03/2024").arg(i), QStringLiteral("08:0%1:00").arg(i),
                  QStringLiteral("%1, linha %2").arg(de).arg(i)});
    return h;
}

// Stores a contact with its history in one replace and records a test failure unless the result is
// Feita; tests use it to set up stored state without the window.
void guarda(const Contato &c, const QList<LinhaDoHistorico> &h)
{
    QCOMPARE(substituiContato(c, h).resultado, Substituicao::Feita);
}

// Row 0 is skipped, so a grid whose rows() is 1 gives an empty list. Each other row becomes its
// cells joined by '|', for example "01/03/2024|08:01:00|Sol, linha 1".
QStringList linhasDaGrade(const platform::Grid *grade)
{
    QStringList linhas;
    for (int r = 1; r < grade->rows(); ++r) {
        QStringList celulas;
        for (int c = 0; c < grade->cols(); ++c)
            celulas << grade->textMatrix(r, c);
        linhas << celulas.join(u'|');
    }
    return linhas;
}

// Reads the A2 column of every row from 0, the names the search list shows, in the order it shows
// them.
QStringList nomesDaLista(const platform::BoundList *lista)
{
    QStringList nomes;
    for (int r = 0; r < lista->rows(); ++r)
        nomes << lista->text(r, QStringLiteral("A2"));
    return nomes;
}

// Every entry of a combo box in order, so a test can check both the contents and the sorting of a
// list.
QStringList itens(const QComboBox *box)
{
    QStringList lista;
    for (int i = 0; i < box->count(); ++i)
        lista << box->itemText(i);
    return lista;
}

// Counts the rows stored under a name; a saved contact has one row per history line, so 0 means
// nothing is stored.
int linhasGravadas(const QString &nome)
{
    return int(leContato(nome)->size());
}

// The comment of each stored row, in stored order, which is the history order the tests expect.
QStringList comentariosGravados(const QString &nome)
{
    QStringList comentarios;
    const platform::ReadResult<QList<Contato>> lido = leContato(nome);
    for (const Contato &c : *lido)
        comentarios << c.a11;
    return comentarios;
}

// The other computer's saves of a contact, each over the contact as it reads it then.
const bool outroAcrescenta = OtherComputer::define(QStringLiteral("acrescenta"), [](const QStringList &args) {
    const platform::ReadResult<QList<Contato>> leitura = leContato(args.value(0));
    const QList<Contato> lido = *leitura;
    QList<LinhaDoHistorico> linhas;
    // Rebuilds the history from every stored row, so the replace keeps each line already stored
    // and only adds one.
    for (const Contato &c : lido)
        linhas.append({c.a4, c.a7, c.a11});
    // The added line is dated 14/03/2024 at 16:00, before the scripted today, and takes its
    // comment from the second argument.
    linhas.append({QStringLiteral("14/03/2024"), QStringLiteral("16:00:00"), args.value(1)});
    // With nothing stored it creates the contact with telephone "7777". That differs from the
    // "1111" typed in the window, and the difference is what makes the window ask in the "created
    // there" case. Otherwise the last row's fields are kept.
    const Contato dados = lido.isEmpty() ? contato(args.value(0), QStringLiteral("7777"), QStringLiteral("Rita"))
                                         : lido.last();
    // The exit code is 0 only when the replace is Feita; the tests compare OtherComputer::run with
    // std::optional<int>(0).
    return substituiContato(dados, linhas).resultado == Substituicao::Feita ? 0 : 1;
});

// A line added there and the telephone changed: arguments name, comment, telephone.
const bool outroMudaOFone = OtherComputer::define(QStringLiteral("fone"), [](const QStringList &args) {
    const QList<Contato> lido = *leContato(args.value(0));
    QList<LinhaDoHistorico> linhas;
    for (const Contato &c : lido)
        linhas.append({c.a4, c.a7, c.a11});
    linhas.append({QStringLiteral("14/03/2024"), QStringLiteral("16:00:00"), args.value(1)});
    // value(0) yields a default Contato when nothing is stored. The check below then returns 1
    // without saving anything.
    Contato dados = lido.value(0);
    // The third argument replaces the telephone; every other field stays as it was read.
    dados.A1 = args.value(2);
    // The isEmpty check comes first, so with no stored rows substituiContato is never called.
    return !lido.isEmpty() && substituiContato(dados, linhas).resultado == Substituicao::Feita ? 0 : 1;
});

const bool outroExclui = OtherComputer::define(QStringLiteral("exclui"), [](const QStringList &args) {
    // Exit 0 when the deletion reports ok(), 1 otherwise.
    return excluiContato(args.value(0)).ok() ? 0 : 1;
});

} // namespace

// Each slot opens a fresh TELE on the files that init begins, drives it through typing and clicks,
// and checks the window, the stored rows and the messages and events that services() recorded.
class TeleTest : public QObject, public WindowTest {
    Q_OBJECT

    // Types a name into the name box and leaves it, as a person does.
    static void carrega(TELE *w, const QString &nome)
    {
        // typeOver replaces the box's whole text; leave then moves focus away, which is what
        // triggers the load.
        typeOver(w->a2, nome);
        leave(w->a2);
    }

    static void lanca(TELE *w, const QString &comentario)
    {
        // Command4 launches the comment as a new history line in GridX; with no comment typed it
        // adds nothing.
        typeOver(w->a11, comentario);
        QTest::mouseClick(w->Command4, Qt::LeftButton);
    }

private slots:
    void init()
    {
        // Begins with the agenda's files plus the schedule schema, since the course list reads
        // HORA. QVERIFY stops the test if setup fails.
        QVERIFY(begin(arquivosDaAgenda() + QList{registrations::esquemaHorarios()}));
        // Runs after begin on every test, so each test starts with the agenda's windows
        // registered.
        agenda::registraJanelasDaAgenda();
    }

    void cleanup()
    {
        // busy is read before finish and checked after it. QVERIFY returns early on failure, so
        // this order lets finish always run.
        const bool busy = services().busy();
        finish();
        QVERIFY(!busy);
    }

    void opensWithTodayAndItsLists()
    {
        {
            // The connection is scoped so it closes before the window opens and reads the same
            // file.
            platform::Database db(registrations::arquivoHorarios);
            // "inglês" repeats "Inglês" with a different case. The window's list holds just
            // "Informática" and "Inglês", sorted, so case-only duplicates show once.
            for (const char *curso : {"Inglês", "Informática", "inglês"})
                QVERIFY(db.exec(QStringLiteral("INSERT INTO HORA (A1) VALUES (?)"), {QString::fromUtf8(curso)}));
        }
        // Actions are stored in lowercase here; the window lists them uppercased and sorted:
        // "LIGAR", "VISITAR".
        QVERIFY(incluiProvidencia(QStringLiteral("visitar")).ok());
        QVERIFY(incluiProvidencia(QStringLiteral("ligar")).ok());
        guarda(contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo")),
               historico(QStringLiteral("Sol"), 2));

        TELE *w = open<TELE>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Agenda - Contatos"));
        QCOMPARE(w->a4->text(), hoje);
        QCOMPARE(w->a5->text(), hoje);
        QCOMPARE(w->a7->text(), agora);
        QCOMPARE(w->A5X->text(), hoje);
        QCOMPARE(w->DI->text(), hoje);
        QCOMPARE(w->DF->text(), hoje);
        QCOMPARE(itens(w->A6), (QStringList{"Informática", "Inglês"}));
        QCOMPARE(itens(w->a9), (QStringList{"LIGAR", "VISITAR"}));
        // A rows() of 1 means the grid holds only row 0 and no lines.
        QCOMPARE(w->GridX->rows(), 1);
        QCOMPARE(w->Grid2->rows(), 1);
        QCOMPARE(nomesDaLista(w->DBGrid1), QStringList{"Padaria Sol"});
        QVERIFY(w->PP6->isHidden());
        // QTRY because focus settles through the event loop after the window shows.
        QTRY_VERIFY(w->a2->hasFocus());
    }

    // A stored contact takes the boxes whole: nothing of the contact shown before it is left to be
    // saved under its name.
    void leavingTheNameLoadsTheContact()
    {
        Contato sol = contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo"),
                              QDate(2024, 3, 20));
        // Ax5 is what PP6 shows once this contact loads.
        sol.Ax5 = QStringLiteral("Bia");
        guarda(sol, historico(QStringLiteral("Sol"), 3));
        Contato lua = contato(QStringLiteral("Bar Lua"), QStringLiteral("2222"), QString());
        lua.A3.clear();
        guarda(lua, historico(QStringLiteral("Lua"), 1));

        TELE *w = open<TELE>();
        // Set before the load so the check further on shows that the load leaves a10 alone.
        w->a10->setText(QStringLiteral("Carla"));
        // Typed in lowercase, yet it loads "Padaria Sol", so the name lookup ignores case.
        carrega(w, QStringLiteral("padaria sol"));
        QCOMPARE(w->a3->text(), QStringLiteral("Paulo"));
        QCOMPARE(w->a1->text(), QStringLiteral("1111"));
        QCOMPARE(w->a8->text(), QStringLiteral("paulo@exemplo.com.br"));
        QCOMPARE(w->A13->text(), QStringLiteral("Rua de Padaria Sol"));
        QCOMPARE(w->a5->text(), QStringLiteral("20/03/2024"));
        QCOMPARE(w->A6->currentText(), QStringLiteral("Curso de Padaria Sol"));
        QCOMPARE(w->a9->currentText(), QStringLiteral("Ação de Padaria Sol"));
        QCOMPARE(w->AX1->text(), QStringLiteral("09:00"));
        QCOMPARE(w->PP6->currentText(), QStringLiteral("Bia"));
        QCOMPARE(w->a10->text(), QStringLiteral("Carla")); // a load never changes who schedules
        QCOMPARE(linhasDaGrade(w->GridX),
                 (QStringList{"01/03/2024|08:01:00|Sol, linha 1", "02/03/2024|08:02:00|Sol, linha 2",
                              "03/03/2024|08:03:00|Sol, linha 3"}));
        // Row 2, the second history line, has the stripe colour.
        QCOMPARE(w->GridX->cellBackground(2, 0), platform::stripeColour);

        carrega(w, QStringLiteral("Bar Lua"));
        // The second contact has no person, and the load empties the box instead of keeping
        // "Paulo".
        QCOMPARE(w->a3->text(), QString()); // not the first contact's person
        QCOMPARE(w->a8->text(), QString());
        QCOMPARE(w->a1->text(), QStringLiteral("2222"));
        QCOMPARE(w->A15->text(), QStringLiteral("Cidade de Bar Lua"));
        // An invalid stored return date leaves a5 empty.
        QVERIFY(w->a5->clipText().isEmpty());
        QCOMPARE(w->PP6->currentText(), QString());
        QCOMPARE(linhasDaGrade(w->GridX), QStringList{"01/03/2024|08:01:00|Lua, linha 1"});
    }

    void aNameNotStoredEmptiesOnlyTheHistory()
    {
        guarda(contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo")),
               historico(QStringLiteral("Sol"), 2));
        TELE *w = open<TELE>();
        carrega(w, QStringLiteral("Padaria Sol"));
        lanca(w, QStringLiteral("ainda não gravado"));
        // Header plus the two stored lines plus the launched one.
        QCOMPARE(w->GridX->rows(), 4);
        carrega(w, QStringLiteral("Empresa Nova"));
        // A name with no stored contact empties only the history; the boxes below keep the
        // previous contact's values, and nothing is said.
        QCOMPARE(w->GridX->rows(), 1);
        QCOMPARE(w->a3->text(), QStringLiteral("Paulo"));
        QCOMPARE(w->a1->text(), QStringLiteral("1111"));
        QVERIFY(services().messages().isEmpty());
    }

    void launchingAComment()
    {
        TELE *w = open<TELE>();
        // Clicked with an empty comment.
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QCOMPARE(w->GridX->rows(), 1); // no comment, no line

        // Digits only; leaving the box formats them as 01/02/2024.
        typeOver(w->a4, QStringLiteral("01022024"));
        leave(w->a4);
        // The time stays as typed, "08:15", and the grid shows it without seconds.
        typeOver(w->a7, QStringLiteral("08:15"));
        // Enter in the comment starts a new line of it.
        typeOver(w->a11, QStringLiteral("Primeira linha"));
        // Return here inserts a line break into the comment, and the grid cell keeps it.
        QTest::keyClick(w->a11, Qt::Key_Return);
        type(w->a11, QStringLiteral("segunda linha"));
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QCOMPARE(linhasDaGrade(w->GridX), QStringList{"01/02/2024|08:15|Primeira linha\nsegunda linha"});
        // After a launch, date and time return to the scripted today and now, the comment empties
        // and focus goes back to it.
        QCOMPARE(w->a4->text(), hoje);
        QCOMPARE(w->a7->text(), agora);
        QVERIFY(w->a11->toPlainText().isEmpty());
        QTRY_VERIFY(w->a11->hasFocus());

        // An impossible contact date becomes today's; an impossible return date is emptied.
        typeOver(w->a4, QStringLiteral("31022024"));
        leave(w->a4);
        QCOMPARE(w->a4->text(), hoje);
        // "3102" gives no full date, so the return date is emptied.
        typeOver(w->a5, QStringLiteral("3102"));
        leave(w->a5);
        QVERIFY(w->a5->clipText().isEmpty());
    }

    void savingStoresOneRowPerLine()
    {
        TELE *w = open<TELE>();
        // A name not yet stored, so the save creates the contact.
        carrega(w, QStringLiteral("Escola Parceira"));
        typeOver(w->a1, QStringLiteral("3232-0000"));
        typeOver(w->a8, QStringLiteral("contato@parceira.com.br"));
        // Half a return date is emptied, and the user is told.
        typeOver(w->a5, QStringLiteral("12"));
        leave(w->a5);
        QCOMPARE(services().lastMessage(), QStringLiteral("A data digitada não existe e foi apagada."));
        // Focus stays in the return date after the message; the events are then processed before
        // typing goes on.
        QVERIFY(w->a5->hasFocus());
        QCoreApplication::processEvents();
        w->a10->setText(QStringLiteral("Ana"));
        lanca(w, QStringLiteral("um"));
        lanca(w, QStringLiteral("dois"));
        // SSCommand1 saves.
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), sucesso);
        const QList<Contato> gravado = *leContato(QStringLiteral("Escola Parceira"));
        // Two launched comments give two rows, in launch order.
        QCOMPARE(gravado.size(), 2);
        QCOMPARE(gravado.at(0).a11, QStringLiteral("um"));
        QCOMPARE(gravado.at(1).a11, QStringLiteral("dois"));
        QCOMPARE(gravado.at(1).A8, QStringLiteral("contato@parceira.com.br"));
        QCOMPARE(gravado.at(1).A10, QStringLiteral("Ana"));
        // The emptied return date is stored as an invalid QDate.
        QVERIFY(!gravado.at(1).A5.isValid());
        QCOMPARE(w->a1->text(), QStringLiteral("3232-0000")); // the boxes keep what they show
    }

    void savingWithoutTelephoneStoresNothingAndSaysNothing()
    {
        TELE *w = open<TELE>();
        carrega(w, QStringLiteral("Escola Parceira"));
        lanca(w, QStringLiteral("um"));
        // No telephone was typed: nothing is stored, no message shows and focus moves to the
        // telephone box.
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QVERIFY(services().messages().isEmpty());
        QTRY_VERIFY(w->a1->hasFocus());
        QCOMPARE(linhasGravadas(QStringLiteral("Escola Parceira")), 0);
    }

    // A save of no line would delete the stored contact (here one another computer saved after
    // this window found none): it is refused and the rows stay.
    void savingWithoutHistoryIsRefused()
    {
        TELE *w = open<TELE>();
        // Nothing is stored under this name yet, so the window loads an empty history.
        carrega(w, QStringLiteral("Padaria Sol"));
        typeOver(w->a1, QStringLiteral("9999"));
        // Stored after the load, standing for another computer's save that this window never read.
        guarda(contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo")),
               historico(QStringLiteral("Sol"), 2));
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(),
                 QStringList{"Lance ao menos um comentário no histórico antes de gravar o contato."});
        // The refused save leaves both stored rows and the stored telephone "1111", not the "9999"
        // typed.
        QCOMPARE(linhasGravadas(QStringLiteral("Padaria Sol")), 2);
        QCOMPARE(leContato(QStringLiteral("Padaria Sol"))->first().A1, QStringLiteral("1111"));
    }

    // The save replaces the contact's rows: comments another computer saved since this window read
    // the contact are kept, never overwritten by a screen that did not show them.
    void savingKeepsWhatAnotherComputerSavedMeanwhile_data()
    {
        QTest::addColumn<bool>("guardadoAntes");
        QTest::addColumn<QString>("outro"); // the other computer's step, or none
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<bool>("avisa");
        QTest::addColumn<bool>("pergunta"); // the telephone typed here and saved there differ: asked
        const QStringList lidas = {QStringLiteral("Sol, linha 1"), QStringLiteral("Sol, linha 2")};
        // Nobody else saved: the stored lines plus this window's one, with no warning and no
        // question.
        QTest::newRow("nobody else") << true << QString() << lidas + QStringList{"daqui"} << false << false;
        // The other computer's line is stored before the one launched here, and the success
        // message carries a warning.
        QTest::newRow("a line added there")
            << true << "acrescenta" << lidas + QStringList{"de lá", "daqui"} << true << false;
        // Nothing was stored when the window loaded. The other computer creates the contact with
        // "7777", which differs from the "1111" typed here, so the window asks.
        QTest::newRow("created there after none was found")
            << false << "acrescenta" << QStringList{"de lá", "daqui"} << true << true;
    }

    void savingKeepsWhatAnotherComputerSavedMeanwhile()
    {
        QFETCH(bool, guardadoAntes);
        QFETCH(QString, outro);
        QFETCH(QStringList, esperado);
        QFETCH(bool, avisa);
        QFETCH(bool, pergunta);
        const QString nome = QStringLiteral("Padaria Sol");
        if (guardadoAntes)
            guarda(contato(nome, QStringLiteral("1111"), QStringLiteral("Paulo")), historico(QStringLiteral("Sol"), 2));
        TELE *w = open<TELE>();
        carrega(w, nome);
        // Typing "1111" matches the telephone stored in the first two rows, so only the "created
        // there" row meets a differing telephone.
        typeOver(w->a1, QStringLiteral("1111"));
        lanca(w, QStringLiteral("daqui"));
        if (!outro.isEmpty())
            QCOMPARE(OtherComputer::run(folder().path(), outro, {nome, QStringLiteral("de lá")}), std::optional<int>(0));
        // The answer is queued before the click, so the question the save asks takes it.
        if (pergunta)
            services().answer(Answer::Yes);
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        // When asked, the question and the result make two messages; otherwise only the result.
        QCOMPARE(services().messages().size(), pergunta ? 2 : 1);
        if (pergunta) {
            QVERIFY2(services().messageTexts().first().contains(
                         QStringLiteral("TELEFONE(S): \"7777\" no outro computador, \"1111\" nesta janela.")),
                     qPrintable(services().messageTexts().first()));
            // After Yes the telephone typed here is the one stored.
            QCOMPARE(leContato(nome)->first().A1, QStringLiteral("1111"));
        }
        QCOMPARE(services().lastMessage().startsWith(sucesso), true);
        // The success text has more appended exactly when another computer saved in between.
        QCOMPARE(services().lastMessage() != sucesso, avisa);
        QCOMPARE(comentariosGravados(nome), esperado);
        // linhasDaGrade skips row 0, so its size equals the number of stored lines.
        QCOMPARE(linhasDaGrade(w->GridX).size(), esperado.size()); // the screen shows what is stored

        // A second save adds only what was launched since the first.
        lanca(w, QStringLiteral("depois"));
        // After the first save the window holds the stored state, so this one adds just "depois"
        // and warns of nothing.
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), sucesso);
        QCOMPARE(comentariosGravados(nome), esperado + QStringList{"depois"});
    }

    // While this window holds the contact, another computer adds a line and changes the telephone;
    // this window changes the return date and the action. Every row then carries both computers'
    // changes, the history both lines, and the message names what was kept of the other's.
    void theContactsFieldsKeepWhatAnotherComputerSaved()
    {
        const QString nome = QStringLiteral("Padaria Sol");
        guarda(contato(nome, QStringLiteral("1111"), QStringLiteral("Paulo")), historico(QStringLiteral("Sol"), 2));
        TELE *w = open<TELE>();
        carrega(w, nome);
        // Only the return date and the action change here; the telephone box is left as loaded.
        typeOver(w->a5, QStringLiteral("22032024"));
        leave(w->a5);
        typeOver(w->a9, QStringLiteral("VISITAR"));
        lanca(w, QStringLiteral("daqui"));
        // Adds "de lá" and sets the telephone to "9999" on the other computer.
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("fone"), {nome, QStringLiteral("de lá"), "9999"}),
                 std::optional<int>(0));
        // Only the other computer changed the telephone, so nothing is asked and its value is
        // kept.
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(),
                 QStringList{sucesso
                             + QStringLiteral(" Outro computador gravou este contato depois que ele foi aberto aqui: o "
                                              "histórico gravado lá foi mantido e os comentários lançados aqui foram "
                                              "acrescentados.\n\nOutro computador alterou TELEFONE(S) depois que esta "
                                              "janela carregou o registro; o que ele gravou foi mantido.")});
        const QList<Contato> gravado = *leContato(nome);
        QCOMPARE(comentariosGravados(nome),
                 (QStringList{"Sol, linha 1", "Sol, linha 2", "de lá", "daqui"}));
        // Every row carries the other's telephone together with this window's return date and
        // action; the person neither side touched stays "Paulo".
        for (const Contato &c : gravado) {
            QCOMPARE(c.A1, QStringLiteral("9999"));
            QCOMPARE(c.A5, QDate(2024, 3, 22));
            QCOMPARE(c.A9, QStringLiteral("VISITAR"));
            QCOMPARE(c.A3, QStringLiteral("Paulo"));
        }
        // The window's telephone box is refreshed to the kept value.
        QCOMPARE(w->a1->text(), QStringLiteral("9999"));
    }

    // The telephone changed on both computers is asked; while the question waits, the other
    // computer saves another line. The save made with her answer reads the contact again: the
    // line saved meanwhile is kept too.
    void aLineSavedWhileTheQuestionWaitsIsKept()
    {
        const QString nome = QStringLiteral("Padaria Sol");
        guarda(contato(nome, QStringLiteral("1111"), QStringLiteral("Paulo")), historico(QStringLiteral("Sol"), 1));
        TELE *w = open<TELE>();
        carrega(w, nome);
        // "5555" differs from both the loaded "1111" and the "9999" the other computer saves next,
        // so the save asks.
        typeOver(w->a1, QStringLiteral("5555"));
        lanca(w, QStringLiteral("daqui"));
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("fone"), {nome, QStringLiteral("de lá"), "9999"}),
                 std::optional<int>(0));
        // The callback runs while the question is showing, so a second line gets saved after the
        // first read and before the save.
        services().whileAsking([this, nome] {
            QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("acrescenta"), {nome, QStringLiteral("de lá 2")}),
                     std::optional<int>(0));
        });
        // Yes keeps this window's "5555".
        services().answer(Answer::Yes);
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messages().size(), 2);
        // The final message has only the history note; with the telephone answered, no telephone
        // note is added.
        QCOMPARE(services().lastMessage(),
                 sucesso
                     + QStringLiteral(" Outro computador gravou este contato depois que ele foi aberto aqui: o histórico "
                                      "gravado lá foi mantido e os comentários lançados aqui foram acrescentados."));
        // Stored line first, then the other computer's lines in saving order, then this window's.
        QCOMPARE(comentariosGravados(nome), (QStringList{"Sol, linha 1", "de lá", "de lá 2", "daqui"}));
        QCOMPARE(leContato(nome)->last().A1, QStringLiteral("5555"));
        QCOMPARE(linhasDaGrade(w->GridX).size(), 4);
    }

    // A contact this window loaded and another computer deleted meanwhile is not stored again by a
    // save that never knew of the deletion: it is told, with the word that saving again stores it
    // anew. A second save stores the window's contact anew, every line of its history new to it,
    // and says so.
    void aContactDeletedElsewhereIsToldAndNotStoredAgain()
    {
        const QString nome = QStringLiteral("Padaria Sol");
        guarda(contato(nome, QStringLiteral("1111"), QStringLiteral("Paulo")), historico(QStringLiteral("Sol"), 2));
        TELE *w = open<TELE>();
        carrega(w, nome);
        lanca(w, QStringLiteral("daqui"));
        // The other computer deletes the contact after this window loaded it.
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("exclui"), {nome}), std::optional<int>(0));
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(),
                 QStringList{"Este registro foi apagado em outro computador depois que esta janela o carregou. Nada "
                             "foi gravado.\n\nSe gravar de novo, o que está nesta janela será gravado como um registro novo."});
        // The refused save stores nothing.
        QCOMPARE(linhasGravadas(nome), 0);

        // Clears the recorded messages so the next check sees only the second save's.
        services().reset();
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{sucesso + "\n\nO registro apagado em outro computador foi gravado de novo, como um registro novo."});
        // Every line in the window's grid is stored anew, the old lines included.
        QCOMPARE(comentariosGravados(nome), (QStringList{"Sol, linha 1", "Sol, linha 2", "daqui"}));
        QCOMPARE(leContato(nome)->first().A3, QStringLiteral("Paulo"));
    }

    // From the menu the focus stays in the name box: the name just typed is loaded before the save,
    // so it never takes the history of the contact shown before it.
    void savingFromTheMenuLoadsTheTypedNameFirst()
    {
        guarda(contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo")),
               historico(QStringLiteral("Sol"), 2));
        guarda(contato(QStringLiteral("Bar Lua"), QStringLiteral("2222"), QStringLiteral("Rita")),
               historico(QStringLiteral("Lua"), 1));
        TELE *w = open<TELE>();
        carrega(w, QStringLiteral("Padaria Sol"));
        // The name is typed but the box is never left, so no load happens from typing.
        typeOver(w->a2, QStringLiteral("Outra Empresa"));
        // The menu caption has two trailing spaces. The save first loads "Outra Empresa", which
        // has no history, and is refused, so "Padaria Sol" stays with its two rows.
        choose(QStringLiteral("Grava  "));
        QCOMPARE(linhasGravadas(QStringLiteral("Outra Empresa")), 0);
        QCOMPARE(linhasGravadas(QStringLiteral("Padaria Sol")), 2);
        QCOMPARE(services().messageTexts(),
                 QStringList{"Lance ao menos um comentário no histórico antes de gravar o contato."});

        services().reset();
        // Focus goes back to the name box so the next typing lands there.
        w->a2->setFocus();
        typeOver(w->a2, QStringLiteral("Bar Lua"));
        choose(QStringLiteral("Grava  "));
        QCOMPARE(services().messageTexts(), QStringList{sucesso});
        // One row with Lua's own line and person "Rita": nothing of Padaria Sol's went into the
        // save.
        const QList<Contato> lua = *leContato(QStringLiteral("Bar Lua"));
        QCOMPARE(lua.size(), 1);
        QCOMPARE(lua.first().a11, QStringLiteral("Lua, linha 1"));
        QCOMPARE(lua.first().A3, QStringLiteral("Rita"));
    }

    // A name carried from elsewhere in the hidden box becomes who scheduled, in every row.
    void aCarriedSchedulerIsSavedAsWhoScheduled()
    {
        Contato sol = contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo"));
        sol.Ax5 = QStringLiteral("Bia");
        guarda(sol, historico(QStringLiteral("Sol"), 2));
        TELE *w = open<TELE>();
        // Set before the load so the save can show that the loaded Ax5 replaces it.
        w->a10->setText(QStringLiteral("Carla"));
        carrega(w, QStringLiteral("Padaria Sol"));
        // The two loaded history lines are enough for the save to go ahead without a launch.
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        // After the save a10 shows "Bia", the contact's Ax5, and every row stores it in both
        // fields.
        QCOMPARE(w->a10->text(), QStringLiteral("Bia"));
        const QList<Contato> gravado = *leContato(QStringLiteral("Padaria Sol"));
        QCOMPARE(gravado.size(), 2);
        for (const Contato &c : gravado) {
            QCOMPARE(c.A10, QStringLiteral("Bia"));
            QCOMPARE(c.Ax5, QStringLiteral("Bia"));
        }
    }

    void aFileLockedElsewhereIsToldAndLosesNothing()
    {
        guarda(contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo")),
               historico(QStringLiteral("Sol"), 2));
        TELE *w = open<TELE>();
        carrega(w, QStringLiteral("Padaria Sol"));
        lanca(w, QStringLiteral("nova"));
        // A second connection on the agenda file, whose open transaction makes the window's save
        // fail.
        platform::Database other(arquivoAgenda);
        platform::Transaction holding(other);
        QVERIFY(holding.ok());
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        // The failure message starts with "Operação não realizada.".
        QVERIFY2(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")),
                 qPrintable(services().lastMessage()));
        // Released before the stored rows are read back.
        holding.rollback();
        QCOMPARE(linhasGravadas(QStringLiteral("Padaria Sol")), 2);
        QCOMPARE(w->GridX->rows(), 4); // the lines typed are still there to save again
    }

    void deletingAsksFirst()
    {
        guarda(contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo")),
               historico(QStringLiteral("Sol"), 2));
        guarda(contato(QStringLiteral("Bar Lua"), QStringLiteral("2222"), QStringLiteral("Rita")),
               historico(QStringLiteral("Lua"), 1));
        TELE *w = open<TELE>();
        w->a10->setText(QStringLiteral("Carla"));
        carrega(w, QStringLiteral("Padaria Sol"));
        // No is queued, so the first delete is declined and both the rows and the name stay.
        services().answer(Answer::No);
        QTest::mouseClick(w->SSCommand3, Qt::LeftButton);
        QCOMPARE(linhasGravadas(QStringLiteral("Padaria Sol")), 2);
        QCOMPARE(w->a2->currentText(), QStringLiteral("Padaria Sol"));

        services().answer(Answer::Yes);
        QTest::mouseClick(w->SSCommand3, Qt::LeftButton);
        // Each delete asks the same question with the Question icon.
        QCOMPARE(services().messageTexts(), (QStringList{"Confirma exclusão?", "Confirma exclusão?"}));
        QCOMPARE(services().messages().last().icon, platform::Icon::Question);
        QCOMPARE(linhasGravadas(QStringLiteral("Padaria Sol")), 0);
        // Only the loaded contact is deleted.
        QCOMPARE(linhasGravadas(QStringLiteral("Bar Lua")), 1);
        // The deleted contact's boxes and history are emptied, but a10 keeps "Carla".
        QVERIFY(w->a2->currentText().isEmpty());
        QVERIFY(w->a3->text().isEmpty());
        QCOMPARE(w->GridX->rows(), 1);
        QCOMPARE(w->a10->text(), QStringLiteral("Carla"));
    }

    void newClearsAllButWhoSchedules()
    {
        guarda(contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo"),
                       QDate(2024, 4, 1)),
               historico(QStringLiteral("Sol"), 2));
        TELE *w = open<TELE>();
        w->a10->setText(QStringLiteral("Carla"));
        carrega(w, QStringLiteral("Padaria Sol"));
        typeOver(w->a11, QStringLiteral("rascunho"));
        // Typed into the search box so the check below can show that SSCommand2 leaves it alone.
        typeOver(w->NOME, QStringLiteral("Pad"));
        // SSCommand2 clears the contact, a draft comment included.
        QTest::mouseClick(w->SSCommand2, Qt::LeftButton);
        for (const QLineEdit *campo : {w->a3, w->a1, w->a8, w->A13, w->A14, w->A15, w->AX1})
            QVERIFY2(campo->text().isEmpty(), qPrintable(campo->objectName()));
        // The boxes are cast to QComboBox so they fit one initializer list.
        for (const QComboBox *campo : {static_cast<QComboBox *>(w->a2), static_cast<QComboBox *>(w->A6),
                                        static_cast<QComboBox *>(w->a9), static_cast<QComboBox *>(w->PP6)})
            QVERIFY2(campo->currentText().isEmpty(), qPrintable(campo->objectName()));
        QVERIFY(w->a11->toPlainText().isEmpty());
        QCOMPARE(w->GridX->rows(), 1);
        // The return date is reset to today, not emptied.
        QCOMPARE(w->a5->text(), hoje);
        QCOMPARE(w->a10->text(), QStringLiteral("Carla"));
        QCOMPARE(w->NOME->text(), QStringLiteral("Pad"));
        QTRY_VERIFY(w->a2->hasFocus());
    }

    void theFollowUpListEditor()
    {
        TELE *w = open<TELE>();
        // Queues the text the input prompt will return; Command1 stores it uppercased and
        // refreshes a9, with no message.
        services().inputAnswer(QStringLiteral("enviar proposta"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(services().inputPrompts(), QStringList{"Digite a nova opção e clique no botão OK "});
        QCOMPARE(services().lastInputCaption, QStringLiteral("Cadastro"));
        QCOMPARE(*listaProvidencias(), QStringList{"ENVIAR PROPOSTA"});
        QCOMPARE(itens(w->a9), QStringList{"ENVIAR PROPOSTA"});
        QVERIFY(services().messages().isEmpty());

        // The box's text is offered; an action already stored, in any case, asks to be deleted.
        w->a9->setEditText(QStringLiteral("Enviar Proposta"));
        services().inputAnswer(w->a9->currentText());
        services().answer(Answer::No);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // The prompt was pre-filled with the box's text.
        QCOMPARE(services().lastInputInitial, QStringLiteral("Enviar Proposta"));
        // Matching ignores case, so an existing action asks to be deleted; with No the list keeps
        // its one entry.
        QCOMPARE(services().lastMessage(), QStringLiteral("Confirma exclusão: Enviar Proposta?"));
        QCOMPARE(services().messages().last().caption, QStringLiteral("Cadastro"));
        QCOMPARE(listaProvidencias()->size(), 1);

        services().inputAnswer(QStringLiteral("enviar proposta"));
        // With Yes the action is deleted, an Information success message shows and a9 empties.
        services().answer(Answer::Yes);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), sucesso);
        QCOMPARE(services().messages().last().icon, platform::Icon::Information);
        QVERIFY(listaProvidencias()->isEmpty());
        QCOMPARE(w->a9->count(), 0);

        // nullopt stands for a cancelled prompt, and nothing is stored.
        services().inputAnswer(std::nullopt);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(listaProvidencias()->isEmpty());
    }

    void theCalendarGivesTheReturnDate()
    {
        TELE *w = open<TELE>();
        // Queued before the click, so it runs inside the calendar's event loop. It finds the
        // visible Cale, picks 2 April 2024 and accepts.
        QTimer::singleShot(0, this, [] {
            for (QWidget *janela : QApplication::topLevelWidgets())
                if (auto *cale = qobject_cast<shell::Cale *>(janela); cale && cale->isVisible()) {
                    QCOMPARE(cale->windowTitle(), QStringLiteral("Data Retorno"));
                    cale->selecionaData(QDate(2024, 4, 2));
                    cale->aceita();
                }
        });
        // Command3 opens the calendar for the return date.
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(w->a5->text(), QStringLiteral("02/04/2024"));
    }

    void theEMailToTheContact()
    {
        TELE *w = open<TELE>();
        // With no e-mail typed the window asks for one first, moves focus to a8 and writes no
        // file.
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{"Primeiro busque o e-mail."});
        QTRY_VERIFY(w->a8->hasFocus());
        QVERIFY(!QFile::exists(folder().filePath(QStringLiteral("E-mail/E-mail 1.eml"))));

        services().reset();
        typeOver(w->a8, QStringLiteral("lucia@padaria.com.br"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        // The first message is written as "E-mail 1.eml" in the E-mail folder under the test
        // folder.
        const QString arquivo = folder().filePath(QStringLiteral("E-mail/E-mail 1.eml"));
        QVERIFY(services().messages().isEmpty());
        // The mail program is handed that file, recorded as a single "mail:" event.
        QCOMPARE(services().events(), QStringList{"mail:" + arquivo});
        QFile mensagem(arquivo);
        QVERIFY(mensagem.open(QIODevice::ReadOnly));
        // The address is quoted in the To header, followed by a fixed Subject.
        QVERIFY(mensagem.readAll().startsWith("To: \"lucia@padaria.com.br\"\r\nSubject:Contato\r\n"));
    }

    // A character the message cannot carry would arrive as "?": the address is refused, and
    // neither the message nor the mail program is touched.
    void theEMailRefusesWhatItCannotCarry()
    {
        TELE *w = open<TELE>();
        // "ş" is refused, while the Portuguese accents further on are carried.
        typeOver(w->a8, QStringLiteral("şahin@padaria.com.br"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(services().messageTexts(),
                 QStringList{"O e-mail \"şahin@padaria.com.br\" tem o caractere \"ş\", que a mensagem não pode "
                             "levar. Corrija o e-mail."});
        // Refused before anything is written or handed over: no event and no file.
        QVERIFY(services().events().isEmpty());
        QVERIFY(!QFile::exists(folder().filePath(QStringLiteral("E-mail/E-mail 1.eml"))));
        QTRY_VERIFY(w->a8->hasFocus());

        // The accents of Portuguese are carried.
        services().reset();
        typeOver(w->a8, QStringLiteral("joão.conceição@padaria.com.br"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QVERIFY(services().messages().isEmpty());
        // Accented Portuguese letters pass, and the mail program is handed the message once.
        QCOMPARE(services().events().size(), 1);
    }

    // Without a mail program the message is still written, and the user is told where.
    void theEMailWithoutAMailProgram()
    {
        TELE *w = open<TELE>();
        // Simulates a computer with no mail program.
        services().setMailProgramMissing(true);
        typeOver(w->a8, QStringLiteral("lucia@padaria.com.br"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        // The file is still written, and one Critical message is shown.
        QVERIFY(QFile::exists(folder().filePath(QStringLiteral("E-mail/E-mail 1.eml"))));
        QCOMPARE(services().messages().size(), 1);
        QCOMPARE(services().messages().first().caption, QStringLiteral("Pedido eletrônico."));
        QCOMPARE(services().messages().first().icon, platform::Icon::Critical);
    }

    void searchOneByNameTelephoneAndDay()
    {
        guarda(contato(QStringLiteral("Padaria Sol"), QStringLiteral("3200-1111"), QStringLiteral("Paulo"),
                       QDate(2024, 3, 15)),
               historico(QStringLiteral("Sol"), 3));
        guarda(contato(QStringLiteral("Padaria Lua"), QStringLiteral("9900-2222"), QStringLiteral("Rita"),
                       QDate(2024, 3, 16)),
               historico(QStringLiteral("Lua"), 1));
        guarda(contato(QStringLiteral("Bar Central"), QStringLiteral("3211-0000"), QStringLiteral("Zé"),
                       QDate(2024, 3, 15)),
               historico(QStringLiteral("Bar"), 1));
        TELE *w = open<TELE>();
        // Tab 1 holds the search by name, telephone and day.
        w->SSTab1->setCurrentIndex(1);
        // With no filter every stored contact is listed, one row each.
        QCOMPARE(w->DBGrid1->rows(), 3);
        // type appends, so the filter becomes "pa" and matches both "Padaria" names, listed Lua
        // before Sol.
        type(w->NOME, QStringLiteral("pa"));
        QCOMPARE(nomesDaLista(w->DBGrid1), (QStringList{"Padaria Lua", "Padaria Sol"}));
        // Appended to "pa", the filter is "padaria l", leaving only Padaria Lua.
        type(w->NOME, QStringLiteral("daria l"));
        QCOMPARE(nomesDaLista(w->DBGrid1), QStringList{"Padaria Lua"});
        typeOver(w->NOME, QString());
        w->NOME->clear();
        QCOMPARE(w->DBGrid1->rows(), 3);

        // The name filter is empty now. "32" matches 3200-1111 and 3211-0000 but not 9900-2222.
        type(w->Text1, QStringLiteral("32"));
        QCOMPARE(nomesDaLista(w->DBGrid1), (QStringList{"Padaria Sol", "Bar Central"}));

        // Only Padaria Lua returns on 16/03.
        typeOver(w->A5X, QStringLiteral("16032024"));
        leave(w->A5X);
        QCOMPARE(nomesDaLista(w->DBGrid1), QStringList{"Padaria Lua"});
        // A day that does not exist is told and lists nothing; left again, the box lists today's.
        typeOver(w->A5X, QStringLiteral("99"));
        leave(w->A5X);
        QCOMPARE(w->A5X->text(), hoje);
        QCOMPARE(services().lastMessage(), QStringLiteral("A data digitada não existe e foi trocada pela data de hoje."));
        QCOMPARE(nomesDaLista(w->DBGrid1), QStringList{"Padaria Lua"});
        QCoreApplication::processEvents();
        // Leaving the box again lists today's, 15/03: Padaria Sol and Bar Central.
        leave(w->A5X);
        QCOMPARE(nomesDaLista(w->DBGrid1), (QStringList{"Padaria Sol", "Bar Central"}));

        // A double click loads the contact of the line.
        w->DBGrid1->setCurrentRow(1);
        // The double click on row 1, Bar Central, loads that contact. QTRY waits for the load,
        // after which GridX holds row 0 and its one line.
        emit w->DBGrid1->doubleClicked(w->DBGrid1->model()->index(1, 0));
        QTRY_COMPARE(w->GridX->rows(), 2);
        QCOMPARE(w->a2->currentText(), QStringLiteral("Bar Central"));
        QCOMPARE(w->a3->text(), QStringLiteral("Zé"));
    }

    void searchTwoByPeriodAndScheduler()
    {
        Contato sol = contato(QStringLiteral("Padaria Sol"), QStringLiteral("1111"), QStringLiteral("Paulo"),
                              QDate(2024, 3, 10));
        guarda(sol, historico(QStringLiteral("Sol"), 3));
        Contato lua = contato(QStringLiteral("Padaria Lua"), QStringLiteral("2222"), QStringLiteral("Rita"),
                              QDate(2024, 3, 12));
        guarda(lua, historico(QStringLiteral("Lua"), 1));
        Contato bar = contato(QStringLiteral("Bar"), QStringLiteral("3333"), QStringLiteral("Zé"), QDate(2024, 3, 12));
        bar.A10 = QStringLiteral("Bia");
        guarda(bar, historico(QStringLiteral("Bar"), 1));

        TELE *w = open<TELE>();
        // Tab 2 holds the search by period and scheduler.
        w->SSTab1->setCurrentIndex(2);
        // From 01/03; DF stays at today, 15/03.
        typeOver(w->DI, QStringLiteral("01032024"));
        leave(w->DI);
        // Combo1 is empty, so no search runs and NRX shows "0".
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(w->Grid2->rows(), 1); // no name, no search
        QCOMPARE(w->NRX->text(), QStringLiteral("0"));

        // "ANA" finds the stored "Ana" despite the case. Each contact shows once, not once per
        // history line, newest return date first, and NRX counts the rows.
        typeOver(w->Combo1, QStringLiteral("ANA"));
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(linhasDaGrade(w->Grid2), (QStringList{"12/03/2024|09:00|Padaria Lua|Rita|2222|Ação de Padaria Lua",
                                                       "10/03/2024|09:00|Padaria Sol|Paulo|1111|Ação de Padaria Sol"}));
        QCOMPARE(w->NRX->text(), QStringLiteral("2"));

        typeOver(w->Combo1, QStringLiteral("Carla"));
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(w->Grid2->rows(), 1);
        QCOMPARE(w->NRX->text(), QStringLiteral("0"));

        typeOver(w->Combo1, QStringLiteral("Bia"));
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        // A double click on row 1 of the result loads the contact "Bar".
        emit w->Grid2->gridDoubleClicked(1, 0);
        QTRY_COMPARE(w->a2->currentText(), QStringLiteral("Bar"));
        QTRY_COMPARE(w->a3->text(), QStringLiteral("Zé"));
    }

    void reportsOpenTheReportsWindow()
    {
        open<TELE>();
        // The menu choice opens the reports window, found through its registered name.
        choose(QStringLiteral("Relatórios"));
        QWidget *relatorios = platform::windows().find(janelas::ageimpe);
        QVERIFY(relatorios);
        QVERIFY(relatorios->isVisible());
        relatorios->close();
    }
};

VESDRA_TEST_MAIN(TeleTest)
#include "tst_tele.moc"
