/*
 * Tests the VERI start-up sequence: refusing a second copy, creating the first administrator in a
 * new folder, checking each data file, and choosing the main window from the layout table. Each
 * case sets up a TestFolder and a ScriptedServices, which records messages, prompts and
 * end-program calls and hands out queued answers, and then runs start(). start() takes a
 * SingleInstance on a lock file in a separate temporary directory, runs VERI::start, and deletes
 * the VERI unless it became the main window or the caller keeps it. init rebuilds the window
 * registry, so platform::windows().find shows which main window opened.
 */
#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "platform/desktop/window_registry.h"
#include "school_fixtures.h"
#include "scripted_services.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/layout.h"
#include "shell/records/usuarios.h"
#include "shell/shell_windows.h"
#include "shell/veri.h"
#include "test_folder.h"

#include <QDir>
#include <QPointer>
#include <QTest>

using shell::VERI;

// m_lockDir is created again in init, so each case has its own lock path.
class VeriTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_lockDir;

    QString lockPath() const { return m_lockDir->filePath(QStringLiteral("vesdra.lock")); }

    // Replaces every row of the lay table with the given values in order. An empty list leaves the
    // table empty.
    static void setLayoutRows(const QStringList &values)
    {
        platform::Database db(shell::arquivoLayout);
        QVERIFY(db.exec(QStringLiteral("DELETE FROM lay")));
        for (const QString &v : values)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {v}));
    }

    // A folder as an installed school has it: every file, one user.
    static void installedFolder(TestFolder &folder)
    {
        folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br\n"));
        folder.prepare(shell::arquivosDoShell());
        umUsuario(QStringLiteral("ADMIN"), QStringLiteral("x"));
    }

    // When keep is given, the VERI is handed back through a QPointer and not deleted here.
    // Otherwise it is deleted unless the outcome is MainWindow. Sending the DeferredDelete events
    // afterwards runs any pending deleteLater, so a VERI that scheduled its own deletion is gone
    // before the caller checks.
    VERI::Outcome start(QPointer<VERI> *keep = nullptr)
    {
        // The instance is scoped to this call and is a separate object from any SingleInstance a
        // case holds on the same path.
        platform::SingleInstance instance(lockPath());
        auto *veri = new VERI(instance, shell::arquivosDoShell());
        QPointer<VERI> guard(veri);
        const VERI::Outcome outcome = veri->start();
        if (keep)
            *keep = guard;
        else if (outcome != VERI::Outcome::MainWindow)
            delete veri;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return outcome;
    }

private slots:
    void init()
    {
        // The registry is cleared and the shell windows are registered again, so find() sees only
        // windows opened in this case.
        m_lockDir = std::make_unique<QTemporaryDir>();
        platform::windows().clear();
        shell::registraJanelasDoShell();
    }
    void cleanup() { platform::windows().clear(); }

    void layoutChoosesTheMainWindow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("window"); // empty: only the start-up window
        // Only the first row counts, and only an exact 1 or 2 picks a window: 1 opens INICIO and 2
        // opens ini2. Any other value, padding, an empty field or an empty table leaves only the
        // start-up window.
        QTest::newRow("1") << QStringList{"1"} << "INICIO";
        QTest::newRow("2") << QStringList{"2"} << "ini2";
        QTest::newRow("first row decides") << QStringList{"2", "1"} << "ini2";
        QTest::newRow("other value") << QStringList{"3"} << "";
        QTest::newRow("blank padded") << QStringList{"1 "} << "";
        QTest::newRow("empty field") << QStringList{""} << "";
        QTest::newRow("empty table") << QStringList{} << "";
    }

    void layoutChoosesTheMainWindow()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, window);
        TestFolder folder;
        ScriptedServices services;
        installedFolder(folder);
        setLayoutRows(rows);

        QPointer<VERI> veri;
        const VERI::Outcome outcome = start(&veri);
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        QVERIFY(services.messages().isEmpty());
        if (window.isEmpty()) {
            // With no main window, VERI itself stays visible with an empty title.
            QCOMPARE(outcome, VERI::Outcome::EmptyWindow);
            QVERIFY(veri && veri->isVisible());
            QCOMPARE(veri->windowTitle(), QString());
            QVERIFY(!platform::windows().find(QStringLiteral("INICIO")));
            QVERIFY(!platform::windows().find(QStringLiteral("ini2")));
            veri->close(); // the only window: closing it ends the program
            QCOMPARE(services.endProgramCalls(), 1);
            // Deleted here because start() handed it back without deleting it.
            delete veri.data();
        } else {
            QCOMPARE(outcome, VERI::Outcome::MainWindow);
            // Otherwise VERI was never shown and its deferred deletion has run. The main window is
            // visible, and only ini2 is maximised.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!veri); // never shown, gone once the start is over
            QWidget *main = platform::windows().find(window);
            QVERIFY(main && main->isVisible());
            QCOMPARE(bool(main->windowState() & Qt::WindowMaximized), window == u"ini2");
            QCOMPARE(services.endProgramCalls(), 0);
        }
    }

    void secondCopyIsRefusedAndTouchesNothing()
    {
        TestFolder folder;
        ScriptedServices services;
        // A SingleInstance that already holds the same lock path plays the copy that is running.
        platform::SingleInstance running(lockPath());
        QVERIFY(running.acquire());

        QCOMPARE(start(), VERI::Outcome::SecondCopy);
        // The case expects exactly one Ok message followed by one end-program call.
        QCOMPARE(services.messageTexts(),
                 QStringList{QStringLiteral("O software já está aberto. Se não conseguir entrar reinicie o computador.")});
        QCOMPARE(services.messages().first().buttons, platform::Buttons::Ok);
        QCOMPARE(services.endProgramCalls(), 1);
        QVERIFY(QDir(folder.path()).isEmpty()); // no data file opened or made
        QVERIFY(!platform::windows().find(QStringLiteral("INICIO")));
    }

    // The start takes this computer's note of a clean end before it writes anything, so that a run
    // cut short is checked page by page at the next start; a second copy runs no start and leaves
    // the note of the copy that is running.
    void startTakesTheNoteOfACleanEnd()
    {
        TestFolder folder;
        ScriptedServices services;
        installedFolder(folder);
        platform::endRunCleanly();
        {
            platform::SingleInstance running(lockPath());
            QVERIFY(running.acquire());
            QCOMPARE(start(), VERI::Outcome::SecondCopy);
        }
        // Because the refused copy never took the note, beginRun still finds the clean end and
        // asks only for a header check.
        QCOMPARE(platform::beginRun(), platform::StartCheck::Header);

        platform::endRunCleanly();
        services.reset();
        QCOMPARE(start(), VERI::Outcome::MainWindow);
        // A completed start took the note, so the next beginRun asks for every page to be checked.
        QCOMPARE(platform::beginRun(), platform::StartCheck::EveryPage);
    }

    void newFolderAsksForTheFirstAdministrator()
    {
        TestFolder folder;
        folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br"));
        ScriptedServices services;
        // Answers are used in order: name, password, confirmation. abc against abd mismatches,
        // gives one message, and both passwords are asked again.
        services.inputAnswer(QStringLiteral("Marta"));
        services.inputAnswer(QStringLiteral("abc"));
        services.inputAnswer(QStringLiteral("abd")); // mistyped: asked again
        services.inputAnswer(QStringLiteral("Abc"));
        services.inputAnswer(QStringLiteral("Abc"));

        QCOMPARE(start(), VERI::Outcome::MainWindow);
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        QCOMPARE(services.messageTexts(), QStringList{QStringLiteral("As senhas digitadas não conferem.")});
        QVERIFY(platform::windows().find(QStringLiteral("INICIO")));

        // The lookup with ABC finds Marta although she typed Abc, so passwords match without
        // regard to case. The first administrator gets all 13 modules as Sim.
        const QList<shell::Usuario> users = shell::usuariosComSenha(QStringLiteral("ABC")).value();
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.first().nome, QStringLiteral("Marta"));
        QCOMPARE(users.first().linhas.size(), 13);
        for (const auto &row : users.first().linhas)
            QCOMPARE(row.acesso, QStringLiteral("Sim"));
    }

    // A blank name or password is asked for again, never taken for giving up: only Cancel ends.
    void blankAnswersAreAskedAgain()
    {
        TestFolder folder;
        folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br"));
        ScriptedServices services;
        // A name made only of spaces counts as blank, as does an empty password. Each gives one
        // message and the prompt repeats, so five answers produce a name and a matching pair.
        services.inputAnswer(QStringLiteral("   "));
        services.inputAnswer(QStringLiteral("Marta"));
        services.inputAnswer(QString());
        services.inputAnswer(QStringLiteral("abc"));
        services.inputAnswer(QStringLiteral("abc"));

        QCOMPARE(start(), VERI::Outcome::MainWindow);
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        QCOMPARE(services.endProgramCalls(), 0);
        QCOMPARE(services.messageTexts(),
                 (QStringList{QStringLiteral("O nome do administrador não pode ficar em branco."),
                              QStringLiteral("A senha do administrador não pode ficar em branco.")}));
        QCOMPARE(shell::usuariosComSenha(QStringLiteral("abc")).value().first().nome, QStringLiteral("Marta"));
    }

    // Given up, the first start leaves the folder new, so the next start asks again rather than
    // finding a folder with data files and nobody in the users file.
    void firstStartEndsWhenNoAdministratorIsGiven()
    {
        TestFolder folder;
        folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br"));
        ScriptedServices services;
        // std::nullopt is a Cancel at the first prompt.
        services.inputAnswer(std::nullopt);
        QCOMPARE(start(), VERI::Outcome::Stopped);
        QCOMPARE(services.endProgramCalls(), 1);
        QCOMPARE(services.messages().size(), 1);
        QVERIFY(!platform::windows().find(QStringLiteral("INICIO")));
        // Only site.txt remains, so no data file was created.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("site.txt")});

        services.reset();
        // The second start shows its prompt again, which shows the folder still counts as new.
        services.inputAnswer(std::nullopt);
        QCOMPARE(start(), VERI::Outcome::Stopped);
        QCOMPARE(services.inputPrompts().size(), 1);
    }

    // Only a new folder is a first start: an empty users table beside other data files is a lost
    // users file, and offering the prompt would make whoever starts next an administrator.
    void emptyUsersFileInAnInstalledFolderStops()
    {
        TestFolder folder;
        ScriptedServices services;
        folder.prepare(shell::arquivosDoShell()); // every file, nobody in the users file

        QCOMPARE(start(), VERI::Outcome::Stopped);
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        QVERIFY(services.inputPrompts().isEmpty());
        QCOMPARE(services.messages().size(), 1);
        QVERIFY(services.lastMessage().contains(shell::arquivoUsuarios));
        QVERIFY(services.lastMessage().contains(QStringLiteral("nenhum usuário")));
        QCOMPARE(services.endProgramCalls(), 1);
        // The users table reads without error and is empty, so the stop comes from having no
        // users, not from a failed read.
        const platform::ReadResult<bool> anyone = shell::haUsuarios();
        QVERIFY(anyone.ok());
        QVERIFY(!*anyone);
    }

    // An empty users file used to be made anew, and whoever started next became administrator.
    void damagedUsersFileStopsAndIsKept()
    {
        TestFolder folder;
        ScriptedServices services;
        installedFolder(folder);
        QFile users(platform::programFile(shell::arquivoUsuarios));
        // The file still exists but has zero bytes, which start reports as damaged.
        QVERIFY(users.resize(0));

        QCOMPARE(start(), VERI::Outcome::Stopped);
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        QVERIFY(services.inputPrompts().isEmpty());
        QCOMPARE(services.messages().size(), 1);
        QCOMPARE(services.messages().first().icon, platform::Icon::Critical);
        QVERIFY(services.lastMessage().contains(QStringLiteral("O arquivo de dados a5us.Mdb está danificado")));
        QCOMPARE(services.endProgramCalls(), 1);
        // The damaged file is moved aside under a new name and kept at zero bytes, not repaired or
        // made again.
        QVERIFY(!platform::programFileExists(shell::arquivoUsuarios));
        const QFileInfo kept(folder.filePath(QStringLiteral("a5us.Mdb.danificado-2024-03-15-1030")));
        QVERIFY(kept.exists());
        QCOMPARE(kept.size(), 0);

        services.reset(); // and it stays refused: the users file is never made again here
        QCOMPARE(start(), VERI::Outcome::Stopped);
        QVERIFY(services.inputPrompts().isEmpty());
        QVERIFY(!platform::programFileExists(shell::arquivoUsuarios));
    }

    void damagedOtherFileIsReplacedOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<int>("answer");
        // Yes goes on with a replaced file, and No stops the start.
        QTest::newRow("go on") << int(platform::Answer::Yes);
        QTest::newRow("stop") << int(platform::Answer::No);
    }

    void damagedOtherFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        QFETCH(int, answer);
        TestFolder folder;
        ScriptedServices services;
        installedFolder(folder);
        // Plain text stands where a database is expected, so start finds the file damaged and asks
        // what to do.
        folder.writeText(shell::arquivoEscola, QStringLiteral("Nome da escola;Telefone\n"));
        services.answer(platform::Answer(answer));

        const bool goesOn = answer == int(platform::Answer::Yes);
        QCOMPARE(start(), goesOn ? VERI::Outcome::MainWindow : VERI::Outcome::Stopped);
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        QCOMPARE(services.messages().size(), 1); // the question alone: no second notice either way
        QVERIFY(services.lastMessage().contains(QStringLiteral("O arquivo de dados C15.Mdb está danificado")));
        QCOMPARE(services.endProgramCalls(), goesOn ? 0 : 1);
        QCOMPARE(bool(platform::windows().find(QStringLiteral("INICIO"))), goesOn);
        QCOMPARE(platform::programFileExists(shell::arquivoEscola), goesOn);
        // Either way, the damaged content is kept byte for byte beside the folder's files under a
        // new name.
        QFile kept(folder.filePath(QStringLiteral("C15.Mdb.danificado-2024-03-15-1030")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("Nome da escola;Telefone\n"));
    }

    void missingFileIsMadeAndTheUserTold()
    {
        TestFolder folder;
        ScriptedServices services;
        installedFolder(folder);
        // A missing file other than the users file is made again with one notice, and the start
        // goes on.
        QVERIFY(QFile::remove(platform::programFile(shell::arquivoLayout)));

        QCOMPARE(start(), VERI::Outcome::MainWindow);
        QCOMPARE(services.messages().size(), 1);
        QVERIFY(services.lastMessage().contains(shell::arquivoLayout));
        QVERIFY(platform::windows().find(QStringLiteral("INICIO"))); // seeded with layout 1
    }

    void missingUsersFileStopsTheProgram()
    {
        TestFolder folder;
        ScriptedServices services;
        installedFolder(folder);
        // Unlike the layout file, a missing users file is not made again, and the start stops.
        QVERIFY(QFile::remove(platform::programFile(shell::arquivoUsuarios)));

        QCOMPARE(start(), VERI::Outcome::Stopped);
        QCOMPARE(services.endProgramCalls(), 1);
        QCOMPARE(services.messages().size(), 1);
        QVERIFY(services.lastMessage().contains(shell::arquivoUsuarios));
        QVERIFY(!platform::programFileExists(shell::arquivoUsuarios));
        QVERIFY(!platform::windows().find(QStringLiteral("INICIO")));
    }
};

// The moc include below is needed because VeriTest declares Q_OBJECT in this .cpp.
QTEST_MAIN(VeriTest)
#include "tst_veri.moc"
