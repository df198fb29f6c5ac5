/*
 * Drives the shell::uso window through its permissions work in a test harness. Before each case,
 * init seeds a users file with ANA, who has every module as Sim, and BIA, who has two rows. Each
 * case then types and clicks as a person would and checks the grid, the recorded messages and the
 * stored rows. Helpers read the users file back as "name|module|access" strings and sign in
 * through a Sessao to see which modules a password opens. Two OtherComputer actions, registered
 * during static initialisation, let a separate process save or delete a user partway through a
 * case, so conflict handling can be tested.
 */
#include "other_computer.h"
#include "platform/database.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/sessao.h"
#include "shell/records/data_files.h"
#include "shell/records/usuarios.h"
#include "shell/uso.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

using platform::Answer;
using shell::ModuloAcesso;

namespace {

// These texts are compared word for word against what services() recorded, so any change to the
// window's wording must be matched here.
const QString feito = QStringLiteral("Operação realizada.");
const QString emUso = QStringLiteral("A senha digitada já está em uso para outro usuário.");
const QString semSenha = QStringLiteral("O campo [Senha], não pode ficar em branco.");

// Builds a full access list in shell::modulos() order, with each module Sim when it is named in
// sim and Não otherwise. For example, rows({"Alunos","Caixa"}) gives all modules, with only those
// two as Sim. A name that is not in modulos() has no effect.
QList<ModuloAcesso> rows(const QStringList &sim)
{
    QList<ModuloAcesso> out;
    for (const QString &m : shell::modulos())
        out.append({m, sim.contains(m) ? QStringLiteral("Sim") : QStringLiteral("Não")});
    return out;
}

// Every row of the users file, as "name|module|access", in the order written.
QStringList stored()
{
    platform::Database db(shell::arquivoUsuarios);
    QStringList all;
    // A new Database is opened on each call, so this reads what was committed, not any window's
    // state. ORDER BY rowid keeps the write order, so a before-and-after comparison catches
    // reordering as well as changed values.
    for (const platform::Row &row : db.select(QStringLiteral("SELECT a1, A4, A5 FROM a1 ORDER BY rowid")))
        all << row.text(QStringLiteral("a1")) + u'|' + row.text(QStringLiteral("A4")) + u'|'
                   + row.text(QStringLiteral("A5"));
    return all;
}

// Who the password signs in, and the modules that user may open.
QString signIn(const QString &password)
{
    shell::Sessao s;
    // Any result other than Entrou collapses to "<nobody>", so a case can compare one string;
    // otherwise the result looks like "BIA:Recibo,Alunos".
    if (s.login(password) != shell::Sessao::Resultado::Entrou)
        return QStringLiteral("<nobody>");
    return s.NomeUsuario() + u':' + s.ListaPermissoes().join(u',');
}

// Another computer's saves of a user: one module's access (its row added when the user has none),
// keeping the password; the user's deletion.
const bool outroAcesso = OtherComputer::define(QStringLiteral("acesso"), [](const QStringList &a) {
    // Takes the arguments user, module and access, writes the user's rows back with the change,
    // and exits 0 on a good write and 1 otherwise; the test expects 0.
    QList<ModuloAcesso> linhas = *shell::linhasDoUsuario(a.value(0));
    const auto linha = std::find_if(linhas.begin(), linhas.end(),
                                    [&](const ModuloAcesso &l) { return l.modulo == a.value(1); });
    if (linha != linhas.end())
        linha->acesso = a.value(2);
    else
        linhas.append({a.value(1), a.value(2)});
    return shell::gravaUsuario(a.value(0), shell::ChaveDeSenha(), linhas).ok() ? 0 : 1;
});
const bool outroApaga = OtherComputer::define(QStringLiteral("apaga"), [](const QStringList &a) {
    // Takes the user name as its only argument and exits 0 only when the deletion reports Feita.
    return shell::apagaUsuario(a.value(0)).resultado == shell::GravacaoUsuario::Feita ? 0 : 1;
});

// The staff names the window offers, as the staff register would give them.
platform::ReadResult<QStringList> threeStaff()
{
    // The repeated Carla lets a case check that the names are offered exactly as given, repeats
    // included.
    return QStringList{"Bruno", "Carla", "Carla"};
}

} // namespace

// Each private slot is one QtTest case, and init and cleanup run around every case, so each starts
// from the same two users. Helpers such as open, click, typeOver, leave, services and finish come
// from the WindowTest base.
class UsoTest : public QObject, public WindowTest {
    Q_OBJECT

    // Press, release, double click, release, as a person's double click arrives.
    static void doubleClick(platform::Grid *grid, int row)
    {
        // Grid row numbers count the fixed heading rows, so the item index subtracts fixedRows().
        // Scrolling first gives the cell an on-screen rectangle to click.
        QTableWidgetItem *cell = grid->item(row - grid->fixedRows(), 0);
        grid->scrollToItem(cell);
        const QPoint at = grid->visualItemRect(cell).center();
        // The click before the double click and the release after it reproduce the full event
        // order of a real double click, so handlers tied to press or release also see it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // Scans body rows only and returns -1 when the module is not listed.
    static int rowOf(platform::Grid *grid, const QString &module)
    {
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            if (grid->textMatrix(r, 0) == module)
                return r;
        return -1;
    }

    // Returns the body rows in the same "module|access" form that allModules produces, so the two
    // lists compare directly.
    static QStringList shown(platform::Grid *grid)
    {
        QStringList out;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            out << grid->textMatrix(r, 0) + u'|' + grid->textMatrix(r, 1);
        return out;
    }

    // The expected grid when every module has the same access, in modulos() order.
    static QStringList allModules(const QString &access)
    {
        QStringList out;
        for (const QString &m : shell::modulos())
            out << m + u'|' + access;
        return out;
    }

    // Every item text of A1 in index order, with repeats kept.
    static QStringList offered(shell::uso *w)
    {
        QStringList items;
        for (int i = 0; i < w->A1->count(); ++i)
            items << w->A1->itemText(i);
        return items;
    }

private slots:
    // begin prepares the shell's data files. The two users then give each case one user with every
    // module Sim (ANA) and one with a partial list (BIA: Recibo Sim, Alunos Não).
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell()));
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")),
                                    rows(shell::modulos()))
                    .ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("lua")),
                                    {{QStringLiteral("Recibo"), QStringLiteral("Sim")},
                                     {QStringLiteral("Alunos"), QStringLiteral("Não")}})
                    .ok());
    }

    void cleanup()
    {
        // busy is read before finish so that an operation left pending by the case is caught.
        // Verifying only after finish lets the teardown run even when the check fails.
        const bool busy = services().busy();
        finish();
        QVERIFY(!busy);
    }

    void opensWithTheStaffNamesAndTheThirteenModules()
    {
        shell::uso *w = open(new shell::uso(threeStaff));
        QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Permissões"));
        QCOMPARE(offered(w), (QStringList{"Bruno", "Carla", "Carla"}));
        QVERIFY(w->A1->currentText().isEmpty());
        QVERIFY(w->A2->text().isEmpty());
        QCOMPARE(w->Grid1->textMatrix(0, 0), QStringLiteral("Módulo"));
        QCOMPARE(w->Grid1->textMatrix(0, 1), QStringLiteral("Acesso"));
        // A new window lists every module as Não.
        QCOMPARE(shown(w->Grid1), allModules(QStringLiteral("Não")));
        QVERIFY(w->Grid1->rowHeight(0) >= 30);
        // The second body row carries the stripe and the first does not.
        QCOMPARE(w->Grid1->cellBackground(2, 0), platform::stripeColour);
        QVERIFY(w->Grid1->cellBackground(1, 0) != platform::stripeColour);

        // Typing three characters shows three masking characters while the text itself is kept.
        typeOver(w->A2, QStringLiteral("Lua"));
        QCOMPARE(w->A2->displayText(), QStringLiteral("***"));
        QVERIFY(services().messages().isEmpty());
    }

    void anUnreadableStaffListIsTold()
    {
        shell::uso *w = open(new shell::uso(
            [] { return platform::ReadResult<QStringList>::failed({platform::DataError::Missing, {}}); }));
        // A failed read gives exactly one message and an empty list. The grid still has 14 rows:
        // one heading and thirteen modules.
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Não foi possível ler os nomes dos funcionários.")));
        QCOMPARE(w->A1->count(), 0);
        QCOMPARE(w->Grid1->rows(), 14);
    }

    void aNewUserSignsInWithTheChosenModules()
    {
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("Carla"));
        typeOver(w->A2, QStringLiteral("Flor de Lis"));
        // A double click switches a Não row to Sim. The stored rows still follow modulos() order
        // whatever order the clicks came in.
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Caixa")));
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Alunos")));
        click(QStringLiteral("Command16"));
        QCOMPARE(services().messageTexts(), QStringList{feito});
        QCOMPARE(shell::linhasDoUsuario(QStringLiteral("Carla")).value(), rows({"Alunos", "Caixa"}));
        // The upper-case password still signs in, so the comparison ignores case. The last check
        // shows that the stored password field holds none of the typed text.
        QCOMPARE(signIn(QStringLiteral("FLOR DE LIS")), QStringLiteral("Carla:Alunos,Caixa"));
        platform::Database db(shell::arquivoUsuarios);
        QVERIFY(!db.scalar(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = 'Carla'")).toString().contains(u"Flor"));
    }

    void doubleClickSwitchesTheAccess_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Only an exact Sim or Não flips, and an empty cell becomes Sim; any other text, including
        // lower-case sim, is left as it is.
        QTest::newRow("Sim") << "Sim" << "Não";
        QTest::newRow("Não") << "Não" << "Sim";
        QTest::newRow("empty") << "" << "Sim";
        QTest::newRow("lower case") << "sim" << "sim";
        QTest::newRow("other text") << "Talvez" << "Talvez";
    }

    void doubleClickSwitchesTheAccess()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        shell::uso *w = open(new shell::uso(threeStaff));
        // Row 3 is the third body row. Row 2 is checked afterwards to show that only the clicked
        // row changed.
        w->Grid1->setTextMatrix(3, 1, before);
        doubleClick(w->Grid1, 3);
        QCOMPARE(w->Grid1->textMatrix(3, 1), after);
        QCOMPARE(w->Grid1->textMatrix(2, 1), QStringLiteral("Não"));

        // A double click on the Acesso heading must change neither the body rows nor the heading
        // text.
        const QStringList grid = shown(w->Grid1);
        QHeaderView *header = w->Grid1->horizontalHeader();
        const QPoint heading(header->sectionViewportPosition(1) + 5, 5);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, heading);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, heading);
        QCOMPARE(shown(w->Grid1), grid);
        QCOMPARE(w->Grid1->textMatrix(0, 1), QStringLiteral("Acesso"));
    }

    void searchShowsTheStoredRowsButNeverThePassword()
    {
        shell::uso *w = open(new shell::uso(threeStaff));
        // The lower-case name still finds BIA, so the lookup ignores case. A found user clears the
        // typed password and shows only the stored rows, in stored order.
        typeOver(w->A1, QStringLiteral("bia"));
        typeOver(w->A2, QStringLiteral("digitada"));
        click(QStringLiteral("Command6"));
        QCOMPARE(shown(w->Grid1), (QStringList{"Recibo|Sim", "Alunos|Não"}));
        QCOMPARE(w->Grid1->cellBackground(2, 1), platform::stripeColour);
        QVERIFY(w->A2->text().isEmpty());

        // An unknown name leaves only the heading row and keeps the typed password.
        typeOver(w->A1, QStringLiteral("Fulano"));
        typeOver(w->A2, QStringLiteral("digitada"));
        click(QStringLiteral("Command6"));
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(w->A2->text(), QStringLiteral("digitada"));

        // An empty name also clears the grid down to its heading, with no message.
        w->A1->setEditText(QString());
        click(QStringLiteral("Command6"));
        QCOMPARE(w->Grid1->rows(), 1);
        QVERIFY(services().messages().isEmpty());
    }

    void savingAnEmptyGridIsRefused()
    {
        const QStringList before = stored();
        shell::uso *w = open(new shell::uso(threeStaff));
        // Searching an unknown name empties the grid. A save then gets one refusal, and the users
        // file is unchanged.
        typeOver(w->A1, QStringLiteral("Fulano"));
        click(QStringLiteral("Command6"));
        typeOver(w->A2, QStringLiteral("nova"));
        click(QStringLiteral("Command16"));
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("A lista de módulos está vazia")));
        QCOMPARE(stored(), before);
    }

    // Another computer holds the users file: the save is told as not done, and nothing changes.
    void aSaveOnALockedFileIsToldAndWritesNothing()
    {
        // Captured before the window opens, so any write made during the case shows in the final
        // comparison.
        const QStringList before = stored();
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("Carla"));
        typeOver(w->A2, QStringLiteral("nova"));
        // Command5 fills every module, so the grid is not empty and the refusal can only come from
        // the held file.
        click(QStringLiteral("Command5"));
        platform::Database other(shell::arquivoUsuarios);
        // A second connection keeps a transaction open on the users file through the save. It is
        // rolled back before stored() reads the file.
        platform::Transaction holding(other);
        QVERIFY(holding.ok());
        click(QStringLiteral("Command16"));
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(
            QStringLiteral("Operação não realizada. O arquivo de dados está em uso")));
        QCOMPARE(services().messages().first().icon, platform::Icon::Warning);
        holding.rollback();
        QCOMPARE(stored(), before);
    }

    void simParaTodosReplacesTheSearchedRows()
    {
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("BIA"));
        click(QStringLiteral("Command6"));
        // Command5 replaces BIA's two rows with all thirteen as Sim and keeps the name typed.
        click(QStringLiteral("Command5"));
        QCOMPARE(shown(w->Grid1), allModules(QStringLiteral("Sim")));
        QCOMPARE(w->A1->currentText(), QStringLiteral("BIA"));
        QCOMPARE(w->Grid1->cellBackground(12, 0), platform::stripeColour);
        // Command27 saves changes to an existing user. Signing in with her unchanged password then
        // opens every module.
        click(QStringLiteral("Command27"));
        QCOMPARE(services().messageTexts(), QStringList{feito});
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("BIA:") + shell::modulos().join(u','));
    }

    // Another computer saves the user between the search and Altera: each module's access is
    // compared on its own, so a module this window left alone keeps what the other stored, a
    // module both gave different accesses is asked about, a user deleted there is told.
    void aSaveKeepsWhatAnotherComputerSaved_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("aqui"); // the module double-clicked, or "todos" for "Sim para todos"
        QTest::addColumn<QString>("outro");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QList<Answer>>("respostas");
        QTest::addColumn<QStringList>("linhas"); // the user's rows then
        QTest::addColumn<QString>("ultima");

        // The expected rows are built from the all-Sim list by index: index 3 is Alunos, 7 is
        // Recibo and 8 is Caixa in modulos() order, as the replaced texts show.
        QStringList anaSemAlunos = allModules(QStringLiteral("Sim"));
        anaSemAlunos.replace(3, QStringLiteral("Alunos|Não"));
        QStringList anaSemAlunosNemRecibo = anaSemAlunos;
        anaSemAlunosNemRecibo.replace(7, QStringLiteral("Recibo|Não"));
        QStringList biaSemCaixa = allModules(QStringLiteral("Sim"));
        biaSemCaixa.replace(8, QStringLiteral("Caixa|Não"));

        // ANA's Alunos becomes Não here and her Recibo becomes Não there. These are different
        // modules, so both survive, and the notice names Recibo.
        QTest::newRow("another module")
            << "ANA" << "Alunos" << "acesso" << QStringList{"ANA", "Recibo", "Não"} << QList<Answer>{}
            << anaSemAlunosNemRecibo
            << feito + QStringLiteral("\n\nOutro computador alterou Recibo depois que esta janela carregou o "
                                      "registro; o que ele gravou foi mantido.");
        // Both sides set Alunos to Não. Equal accesses are no conflict, so only the plain success
        // text appears.
        QTest::newRow("the same module, alike")
            << "ANA" << "Alunos" << "acesso" << QStringList{"ANA", "Alunos", "Não"} << QList<Answer>{}
            << anaSemAlunos << feito;
        // BIA starts with only Recibo and Alunos. Here every module is added as Sim, and there
        // Caixa is added as Não. The question that follows is answered with Yes in this row and No
        // in the next, which decides whose Caixa is stored.
        QTest::newRow("a module both added, this window's kept")
            << "BIA" << "todos" << "acesso" << QStringList{"BIA", "Caixa", "Não"} << QList<Answer>{Answer::Yes}
            << allModules(QStringLiteral("Sim")) << feito;
        QTest::newRow("a module both added, the other's kept")
            << "BIA" << "todos" << "acesso" << QStringList{"BIA", "Caixa", "Não"} << QList<Answer>{Answer::No}
            << biaSemCaixa << feito;
        // With BIA deleted in the other process, nothing is written and she has no rows
        // afterwards.
        QTest::newRow("deleted there")
            << "BIA" << "Alunos" << "apaga" << QStringList{"BIA"} << QList<Answer>{} << QStringList{}
            << QStringLiteral("Este registro foi apagado em outro computador depois que esta janela o carregou. "
                              "Nada foi gravado.\n\nSe gravar de novo, o que está nesta janela será gravado como um registro novo.");
    }

    void aSaveKeepsWhatAnotherComputerSaved()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, aqui);
        QFETCH(QString, outro);
        QFETCH(QStringList, argumentos);
        QFETCH(QList<Answer>, respostas);
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, usuario);
        click(QStringLiteral("Command6"));
        if (aqui == u"todos")
            click(QStringLiteral("Command5"));
        else
            doubleClick(w->Grid1, rowOf(w->Grid1, aqui));
        // The other process must run to completion and exit 0, so its write falls between this
        // window's search and its save.
        QCOMPARE(OtherComputer::run(folder().path(), outro, argumentos), 0);
        // Answers are queued before the click so that any question asked during the save finds
        // them waiting.
        for (const Answer resposta : respostas)
            services().answer(resposta);
        click(QStringLiteral("Command27"));

        QTEST(services().lastMessage(), "ultima");
        QStringList linhas;
        // Keeps only this user's rows and strips the name prefix to match the expected
        // "module|access" form.
        for (const QString &linha : stored()) {
            if (linha.startsWith(usuario + u'|'))
                linhas << linha.mid(usuario.size() + 1);
        }
        QTEST(linhas, "linhas");
        // When a question was answered, the first message must be the conflict question naming
        // Caixa with both accesses.
        if (!respostas.isEmpty())
            QVERIFY2(services().messageTexts().value(0).contains(
                         QStringLiteral("Caixa: \"Não\" no outro computador, \"Sim\" nesta janela.")),
                     qPrintable(services().messageTexts().value(0)));
        // The grid shows what is stored, and the next save compares with it.
        if (!linhas.isEmpty())
            QCOMPARE(shown(w->Grid1), linhas);
    }

    void alteraKeepsThePasswordUnlessANewOneIsTyped()
    {
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("BIA"));
        click(QStringLiteral("Command6"));
        // Alunos switches from Não to Sim. With the password box left empty, the save that follows
        // still signs in with lua.
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Alunos")));
        click(QStringLiteral("Command27"));
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("BIA:Recibo,Alunos"));

        // A newly typed password replaces the old one. Because case is ignored, estrela signs in,
        // and the old password no longer signs anyone in.
        typeOver(w->A2, QStringLiteral("Estrela"));
        click(QStringLiteral("Command27"));
        QCOMPARE(services().messageTexts(), (QStringList{feito, feito}));
        QCOMPARE(signIn(QStringLiteral("estrela")), QStringLiteral("BIA:Recibo,Alunos"));
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("<nobody>"));
    }

    void emptyBoxesStopTheSave_data()
    {
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusOnName");
        // altera chooses Command27 over Command16. With no name, the two buttons give different
        // messages. With a new name and no password, both give semSenha and move the focus to A2
        // rather than A1.
        QTest::newRow("Grava, no user") << false << "" << "O campo [Evento], não pode ficar em branco." << true;
        QTest::newRow("Altera, no user") << true << "" << "Consulte o usuário para depois alterar." << true;
        QTest::newRow("Grava, new user without password") << false << "Caio" << semSenha << false;
        QTest::newRow("Altera, new user without password") << true << "Caio" << semSenha << false;
    }

    void emptyBoxesStopTheSave()
    {
        QFETCH(bool, altera);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(bool, focusOnName);
        const QStringList before = stored();
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, name);
        click(altera ? QStringLiteral("Command27") : QStringLiteral("Command16"));
        QCOMPARE(services().messageTexts(), QStringList{message});
        // QTRY_VERIFY lets pending events run, so focus moved after the message has returned still
        // counts.
        QTRY_VERIFY((focusOnName ? static_cast<QWidget *>(w->A1) : w->A2)->hasFocus());
        QCOMPARE(stored(), before);
    }

    void anotherUsersPasswordIsRefusedWhenTheBoxIsLeft()
    {
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("bia"));
        typeOver(w->A2, QStringLiteral("LUA")); // her own: no message
        // The password is checked at the moment the box is left.
        leave(w->A2);
        QCOMPARE(w->A2->text(), QStringLiteral("LUA"));
        QVERIFY(services().messages().isEmpty());

        // For a different name, ANA's password in any case is refused on leaving the box: one
        // message and a cleared box.
        typeOver(w->A1, QStringLiteral("Caio"));
        typeOver(w->A2, QStringLiteral("girassol"));
        leave(w->A2);
        QCOMPARE(services().messageTexts(), QStringList{emUso});
        QVERIFY(w->A2->text().isEmpty());
        QTRY_VERIFY(w->Command5->hasFocus()); // where the Tab sent it
    }

    void aRefusedPasswordStopsTheSaveItsClickStarted()
    {
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("BIA"));
        click(QStringLiteral("Command6"));
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Alunos")));
        // Girassol is ANA's password, typed here for BIA.
        typeOver(w->A2, QStringLiteral("Girassol"));
        click(QStringLiteral("Command16")); // leaving the box refuses the password first
        // There are two messages. The password is refused when the box is left, and the save that
        // the same click started then finds the box empty and stops. The sign-ins show that
        // neither BIA's change nor ANA's password was written.
        QCOMPARE(services().messageTexts(), (QStringList{emUso, semSenha}));
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("BIA:Recibo"));
        QCOMPARE(signIn(QStringLiteral("girassol")), QStringLiteral("ANA:") + shell::modulos().join(u','));

        click(QStringLiteral("Command16")); // asked again, the stored password is kept
        QCOMPARE(services().lastMessage(), feito);
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("BIA:Recibo,Alunos"));
    }

    void anotherUsersPasswordIsRefusedInTheSave()
    {
        const QStringList before = stored();
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("Caio"));
        typeOver(w->A2, QStringLiteral("GIRASSOL"));
        w->menuGrava->trigger(); // a menu command leaves the box first, as a click does
        // A menu command gives the same pair of messages as a click, and nothing is written.
        QCOMPARE(services().messageTexts(), (QStringList{emUso, semSenha}));
        QVERIFY(w->A2->text().isEmpty());
        QCOMPARE(stored(), before);
    }

    void theLastAdministratorIsKept()
    {
        const QStringList before = stored();
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("ANA"));
        click(QStringLiteral("Command6"));
        // Permissões is the first body row. ANA is the only user who has it, so switching it off
        // is refused on save.
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Permissões")));
        QCOMPARE(w->Grid1->textMatrix(1, 1), QStringLiteral("Não"));
        click(QStringLiteral("Command27"));
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Este é o único usuário com acesso a \"Permissões\"")));
        QCOMPARE(stored(), before);

        // The queued Yes answers the delete confirmation. The refusal that follows brings the
        // count to three, including the earlier message, and the name stays in place.
        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        QCOMPARE(services().messages().size(), 3);
        QVERIFY(services().lastMessage().contains(QStringLiteral("não pode ser excluído")));
        QCOMPARE(stored(), before);
        QCOMPARE(w->A1->currentText(), QStringLiteral("ANA"));

        // with a second administrator, the first may go
        typeOver(w->A1, QStringLiteral("BIA"));
        // Giving BIA every module and saving makes her a second holder of Permissões. ANA's
        // deletion then goes through, and the confirmation is the last message.
        click(QStringLiteral("Command5"));
        click(QStringLiteral("Command16"));
        typeOver(w->A1, QStringLiteral("ANA"));
        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Confirma exclusão?"));
        QCOMPARE(shell::usuariosCadastrados().value(), QStringList{"BIA"});
    }

    void apagaDeletesOnYesAndThenOffersTheStoredUsers()
    {
        // Caio is stored with every module as Não.
        QVERIFY(shell::gravaUsuario(QStringLiteral("Caio"), shell::hashSenha(QStringLiteral("c")), rows({})).ok());
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("Caio"));
        // No at the confirmation deletes nothing and keeps the name.
        services().answer(Answer::No);
        click(QStringLiteral("Command11"));
        QCOMPARE(shell::usuariosCadastrados().value(), (QStringList{"ANA", "BIA", "Caio"}));
        QCOMPARE(w->A1->currentText(), QStringLiteral("Caio"));

        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        // On Yes, the confirmation is the only new message and is a Yes/No question. Afterwards
        // the window offers the stored users in place of the staff names and resets the form.
        QCOMPARE(services().messages().size(), 2);
        QCOMPARE(services().messages().last().icon, platform::Icon::Question);
        QCOMPARE(services().messages().last().buttons, platform::Buttons::YesNo);
        QCOMPARE(shell::usuariosCadastrados().value(), (QStringList{"ANA", "BIA"}));
        QCOMPARE(offered(w), (QStringList{"ANA", "BIA"}));
        QVERIFY(w->A1->currentText().isEmpty());
        QCOMPARE(shown(w->Grid1), allModules(QStringLiteral("Não")));
        QTRY_VERIFY(w->A1->hasFocus());
    }

    void limpaOffersTheStoredUsers()
    {
        shell::uso *w = open(new shell::uso(threeStaff));
        typeOver(w->A1, QStringLiteral("BIA"));
        click(QStringLiteral("Command6"));
        typeOver(w->A2, QStringLiteral("x"));
        // Command8 resets the form without any message and, as after a deletion, offers the stored
        // users.
        click(QStringLiteral("Command8"));
        QCOMPARE(offered(w), (QStringList{"ANA", "BIA"}));
        QVERIFY(w->A1->currentText().isEmpty());
        QVERIFY(w->A2->text().isEmpty());
        QCOMPARE(shown(w->Grid1), allModules(QStringLiteral("Não")));
        QTRY_VERIFY(w->A1->hasFocus());
        QVERIFY(services().messages().isEmpty());
    }
};

// The moc include below is needed because this .cpp declares a Q_OBJECT class.
VESDRA_TEST_MAIN(UsoTest)
#include "tst_uso.moc"
