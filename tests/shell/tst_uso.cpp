#include "platform/database.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "scripted_services.h"
#include "shell/common/sessao.h"
#include "shell/records/data_files.h"
#include "shell/records/usuarios.h"
#include "shell/uso.h"
#include "test_folder.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using platform::Answer;
using shell::ModuloAcesso;

namespace {

const QString feito = QStringLiteral("Operação realizada.");
const QString emUso = QStringLiteral("A senha digitada já está em uso para outro usuário.");
const QString semSenha = QStringLiteral("O campo [Senha], não pode ficar em branco.");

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
    for (const platform::Row &row : db.select(QStringLiteral("SELECT a1, A4, A5 FROM a1 ORDER BY rowid")))
        all << row.text(QStringLiteral("a1")) + u'|' + row.text(QStringLiteral("A4")) + u'|'
                   + row.text(QStringLiteral("A5"));
    return all;
}

// Who the password signs in, and the modules that user may open.
QString signIn(const QString &password)
{
    shell::Sessao s;
    if (s.login(password) != shell::Sessao::Resultado::Entrou)
        return QStringLiteral("<nobody>");
    return s.NomeUsuario() + u':' + s.ListaPermissoes().join(u',');
}

} // namespace

class UsoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;
    QPointer<shell::uso> m_window;

    shell::uso *open(shell::uso::NomesDaEquipe staff = [] { return QStringList{"Bruno", "Carla", "Carla"}; })
    {
        m_window = new shell::uso(std::move(staff));
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        if (!showActive(m_window))
            qWarning("the permissions window did not become active");
        return m_window;
    }

    static void typeName(shell::uso *w, const QString &name)
    {
        w->A1->setFocus();
        w->A1->lineEdit()->selectAll();
        QTest::keyClicks(w->A1, name);
    }

    static void typePassword(shell::uso *w, const QString &password)
    {
        w->A2->setFocus();
        w->A2->selectAll();
        QTest::keyClicks(w->A2, password);
    }

    static void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Press, release, double click, release, as a person's double click arrives.
    static void doubleClick(platform::Grid *grid, int row)
    {
        QTableWidgetItem *cell = grid->item(row - grid->fixedRows(), 0);
        grid->scrollToItem(cell);
        const QPoint at = grid->visualItemRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    }

    static int rowOf(platform::Grid *grid, const QString &module)
    {
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            if (grid->textMatrix(r, 0) == module)
                return r;
        return -1;
    }

    static QStringList shown(platform::Grid *grid)
    {
        QStringList out;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            out << grid->textMatrix(r, 0) + u'|' + grid->textMatrix(r, 1);
        return out;
    }

    static QStringList allModules(const QString &access)
    {
        QStringList out;
        for (const QString &m : shell::modulos())
            out << m + u'|' + access;
        return out;
    }

    static QStringList offered(shell::uso *w)
    {
        QStringList items;
        for (int i = 0; i < w->A1->count(); ++i)
            items << w->A1->itemText(i);
        return items;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        m_folder->prepare(shell::arquivosDoShell());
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
        delete m_window.data();
        QVERIFY2(m_services->problems().isEmpty(), qPrintable(m_services->problems().join(u'\n')));
        QVERIFY(!m_services->busy());
        m_services.reset();
        m_folder.reset();
    }

    void opensWithTheStaffNamesAndTheThirteenModules()
    {
        shell::uso *w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Permissões"));
        QCOMPARE(offered(w), (QStringList{"Bruno", "Carla", "Carla"}));
        QVERIFY(w->A1->currentText().isEmpty());
        QVERIFY(w->A2->text().isEmpty());
        QCOMPARE(w->Grid1->textMatrix(0, 0), QStringLiteral("Módulo"));
        QCOMPARE(w->Grid1->textMatrix(0, 1), QStringLiteral("Acesso"));
        QCOMPARE(shown(w->Grid1), allModules(QStringLiteral("Não")));
        QVERIFY(w->Grid1->rowHeight(0) >= 30);
        QCOMPARE(w->Grid1->cellBackground(2, 0), platform::stripeColour);
        QVERIFY(w->Grid1->cellBackground(1, 0) != platform::stripeColour);

        typePassword(w, QStringLiteral("Lua"));
        QCOMPARE(w->A2->displayText(), QStringLiteral("***"));
        QVERIFY(m_services->messages().isEmpty());
    }

    void anUnreadableStaffListIsTold()
    {
        shell::uso *w =
            open([] { return platform::ReadResult<QStringList>::failed({platform::DataError::Missing, {}}); });
        QCOMPARE(m_services->messages().size(), 1);
        QVERIFY(m_services->lastMessage().startsWith(QStringLiteral("Não foi possível ler os nomes dos funcionários.")));
        QCOMPARE(w->A1->count(), 0);
        QCOMPARE(w->Grid1->rows(), 14);
    }

    void aNewUserSignsInWithTheChosenModules()
    {
        shell::uso *w = open();
        typeName(w, QStringLiteral("Carla"));
        typePassword(w, QStringLiteral("Flor de Lis"));
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Caixa")));
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Alunos")));
        click(w->Command16);
        QCOMPARE(m_services->messageTexts(), QStringList{feito});
        QCOMPARE(shell::linhasDoUsuario(QStringLiteral("Carla")).value(), rows({"Alunos", "Caixa"}));
        QCOMPARE(signIn(QStringLiteral("FLOR DE LIS")), QStringLiteral("Carla:Alunos,Caixa"));
        platform::Database db(shell::arquivoUsuarios);
        QVERIFY(!db.scalar(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = 'Carla'")).toString().contains(u"Flor"));
    }

    void doubleClickSwitchesTheAccess_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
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
        shell::uso *w = open();
        w->Grid1->setTextMatrix(3, 1, before);
        doubleClick(w->Grid1, 3);
        QCOMPARE(w->Grid1->textMatrix(3, 1), after);
        QCOMPARE(w->Grid1->textMatrix(2, 1), QStringLiteral("Não"));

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
        shell::uso *w = open();
        typeName(w, QStringLiteral("bia"));
        typePassword(w, QStringLiteral("digitada"));
        click(w->Command6);
        QCOMPARE(shown(w->Grid1), (QStringList{"Recibo|Sim", "Alunos|Não"}));
        QCOMPARE(w->Grid1->cellBackground(2, 1), platform::stripeColour);
        QVERIFY(w->A2->text().isEmpty());

        typeName(w, QStringLiteral("Fulano"));
        typePassword(w, QStringLiteral("digitada"));
        click(w->Command6);
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(w->A2->text(), QStringLiteral("digitada"));

        w->A1->setEditText(QString());
        click(w->Command6);
        QCOMPARE(w->Grid1->rows(), 1);
        QVERIFY(m_services->messages().isEmpty());
    }

    void savingAnEmptyGridIsRefused()
    {
        const QStringList before = stored();
        shell::uso *w = open();
        typeName(w, QStringLiteral("Fulano"));
        click(w->Command6);
        typePassword(w, QStringLiteral("nova"));
        click(w->Command16);
        QCOMPARE(m_services->messages().size(), 1);
        QVERIFY(m_services->lastMessage().startsWith(QStringLiteral("A lista de módulos está vazia")));
        QCOMPARE(stored(), before);
    }

    // Another computer holds the users file: the save is told as not done, and nothing changes.
    void aSaveOnALockedFileIsToldAndWritesNothing()
    {
        const QStringList before = stored();
        shell::uso *w = open();
        typeName(w, QStringLiteral("Carla"));
        typePassword(w, QStringLiteral("nova"));
        click(w->Command5);
        platform::Database other(shell::arquivoUsuarios);
        platform::Transaction holding(other);
        QVERIFY(holding.ok());
        click(w->Command16);
        QCOMPARE(m_services->messages().size(), 1);
        QVERIFY(m_services->lastMessage().startsWith(
            QStringLiteral("Operação não realizada. O arquivo de dados está em uso")));
        QCOMPARE(m_services->messages().first().icon, platform::Icon::Warning);
        holding.rollback();
        QCOMPARE(stored(), before);
    }

    void simParaTodosReplacesTheSearchedRows()
    {
        shell::uso *w = open();
        typeName(w, QStringLiteral("BIA"));
        click(w->Command6);
        click(w->Command5);
        QCOMPARE(shown(w->Grid1), allModules(QStringLiteral("Sim")));
        QCOMPARE(w->A1->currentText(), QStringLiteral("BIA"));
        QCOMPARE(w->Grid1->cellBackground(12, 0), platform::stripeColour);
        click(w->Command27);
        QCOMPARE(m_services->messageTexts(), QStringList{feito});
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("BIA:") + shell::modulos().join(u','));
    }

    void alteraKeepsThePasswordUnlessANewOneIsTyped()
    {
        shell::uso *w = open();
        typeName(w, QStringLiteral("BIA"));
        click(w->Command6);
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Alunos")));
        click(w->Command27);
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("BIA:Recibo,Alunos"));

        typePassword(w, QStringLiteral("Estrela"));
        click(w->Command27);
        QCOMPARE(m_services->messageTexts(), (QStringList{feito, feito}));
        QCOMPARE(signIn(QStringLiteral("estrela")), QStringLiteral("BIA:Recibo,Alunos"));
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("<nobody>"));
    }

    void emptyBoxesStopTheSave_data()
    {
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusOnName");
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
        shell::uso *w = open();
        typeName(w, name);
        click(altera ? w->Command27 : w->Command16);
        QCOMPARE(m_services->messageTexts(), QStringList{message});
        QTRY_VERIFY((focusOnName ? static_cast<QWidget *>(w->A1) : w->A2)->hasFocus());
        QCOMPARE(stored(), before);
    }

    void anotherUsersPasswordIsRefusedWhenTheBoxIsLeft()
    {
        shell::uso *w = open();
        typeName(w, QStringLiteral("bia"));
        typePassword(w, QStringLiteral("LUA")); // her own: no message
        QTest::keyClick(w->A2, Qt::Key_Tab);
        QCOMPARE(w->A2->text(), QStringLiteral("LUA"));
        QVERIFY(m_services->messages().isEmpty());

        typeName(w, QStringLiteral("Caio"));
        typePassword(w, QStringLiteral("girassol"));
        QTest::keyClick(w->A2, Qt::Key_Tab);
        QCOMPARE(m_services->messageTexts(), QStringList{emUso});
        QVERIFY(w->A2->text().isEmpty());
        QTRY_VERIFY(w->Command5->hasFocus()); // where the Tab sent it
    }

    void aRefusedPasswordStopsTheSaveItsClickStarted()
    {
        shell::uso *w = open();
        typeName(w, QStringLiteral("BIA"));
        click(w->Command6);
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Alunos")));
        typePassword(w, QStringLiteral("Girassol"));
        click(w->Command16); // leaving the box refuses the password first
        QCOMPARE(m_services->messageTexts(), (QStringList{emUso, semSenha}));
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("BIA:Recibo"));
        QCOMPARE(signIn(QStringLiteral("girassol")), QStringLiteral("ANA:") + shell::modulos().join(u','));

        click(w->Command16); // asked again, the stored password is kept
        QCOMPARE(m_services->lastMessage(), feito);
        QCOMPARE(signIn(QStringLiteral("lua")), QStringLiteral("BIA:Recibo,Alunos"));
    }

    void anotherUsersPasswordIsRefusedInTheSave()
    {
        const QStringList before = stored();
        shell::uso *w = open();
        typeName(w, QStringLiteral("Caio"));
        typePassword(w, QStringLiteral("GIRASSOL"));
        w->menuGrava->trigger(); // a menu command: the box is not left
        QCOMPARE(m_services->messageTexts(), QStringList{emUso});
        QVERIFY(w->A2->text().isEmpty());
        QCOMPARE(stored(), before);
    }

    void theLastAdministratorIsKept()
    {
        const QStringList before = stored();
        shell::uso *w = open();
        typeName(w, QStringLiteral("ANA"));
        click(w->Command6);
        doubleClick(w->Grid1, rowOf(w->Grid1, QStringLiteral("Permissões")));
        QCOMPARE(w->Grid1->textMatrix(1, 1), QStringLiteral("Não"));
        click(w->Command27);
        QCOMPARE(m_services->messages().size(), 1);
        QVERIFY(m_services->lastMessage().startsWith(QStringLiteral("Este é o único usuário com acesso a \"Permissões\"")));
        QCOMPARE(stored(), before);

        m_services->answer(Answer::Yes);
        click(w->Command11);
        QCOMPARE(m_services->messages().size(), 3);
        QVERIFY(m_services->lastMessage().contains(QStringLiteral("não pode ser excluído")));
        QCOMPARE(stored(), before);
        QCOMPARE(w->A1->currentText(), QStringLiteral("ANA"));

        // with a second administrator, the first may go
        typeName(w, QStringLiteral("BIA"));
        click(w->Command5);
        click(w->Command16);
        typeName(w, QStringLiteral("ANA"));
        m_services->answer(Answer::Yes);
        click(w->Command11);
        QCOMPARE(m_services->lastMessage(), QStringLiteral("Confirma exclusão?"));
        QCOMPARE(shell::usuariosCadastrados().value(), QStringList{"BIA"});
    }

    void apagaDeletesOnYesAndThenOffersTheStoredUsers()
    {
        QVERIFY(shell::gravaUsuario(QStringLiteral("Caio"), shell::hashSenha(QStringLiteral("c")), rows({})).ok());
        shell::uso *w = open();
        typeName(w, QStringLiteral("Caio"));
        m_services->answer(Answer::No);
        click(w->Command11);
        QCOMPARE(shell::usuariosCadastrados().value(), (QStringList{"ANA", "BIA", "Caio"}));
        QCOMPARE(w->A1->currentText(), QStringLiteral("Caio"));

        m_services->answer(Answer::Yes);
        click(w->Command11);
        QCOMPARE(m_services->messages().size(), 2);
        QCOMPARE(m_services->messages().last().icon, platform::Icon::Question);
        QCOMPARE(m_services->messages().last().buttons, platform::Buttons::YesNo);
        QCOMPARE(shell::usuariosCadastrados().value(), (QStringList{"ANA", "BIA"}));
        QCOMPARE(offered(w), (QStringList{"ANA", "BIA"}));
        QVERIFY(w->A1->currentText().isEmpty());
        QCOMPARE(shown(w->Grid1), allModules(QStringLiteral("Não")));
        QTRY_VERIFY(w->A1->hasFocus());
    }

    void limpaOffersTheStoredUsers()
    {
        shell::uso *w = open();
        typeName(w, QStringLiteral("BIA"));
        click(w->Command6);
        typePassword(w, QStringLiteral("x"));
        click(w->Command8);
        QCOMPARE(offered(w), (QStringList{"ANA", "BIA"}));
        QVERIFY(w->A1->currentText().isEmpty());
        QVERIFY(w->A2->text().isEmpty());
        QCOMPARE(shown(w->Grid1), allModules(QStringLiteral("Não")));
        QTRY_VERIFY(w->A1->hasFocus());
        QVERIFY(m_services->messages().isEmpty());
    }
};

QTEST_MAIN(UsoTest)
#include "tst_uso.moc"
