#include "platform/database.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "platform/window_registry.h"
#include "scripted_services.h"
#include "shell/shell_records.h"
#include "shell/shell_windows.h"
#include "shell/veri.h"
#include "test_folder.h"

#include <QDir>
#include <QPointer>
#include <QTest>

using shell::VERI;

class VeriTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_lockDir;

    QString lockPath() const { return m_lockDir->filePath(QStringLiteral("vesdra.lock")); }

    static void setLayoutRows(const QStringList &values)
    {
        platform::Database db(shell::arquivoLayout);
        QVERIFY(db.exec(QStringLiteral("DELETE FROM lay")));
        for (const QString &v : values)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {v}));
    }

    static void addAdministrator()
    {
        QList<shell::ModuloAcesso> rows;
        for (const QString &m : shell::modulos())
            rows.append({m, QStringLiteral("Sim")});
        QVERIFY(shell::gravaUsuario(QStringLiteral("ADMIN"), shell::hashSenha(QStringLiteral("x")), rows).ok());
    }

    // A folder as an installed school has it: every file, one user.
    static void installedFolder(TestFolder &folder)
    {
        folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br\n"));
        folder.prepare(shell::arquivosDoShell());
        addAdministrator();
    }

    VERI::Outcome start(QPointer<VERI> *keep = nullptr)
    {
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
        m_lockDir = std::make_unique<QTemporaryDir>();
        platform::windows().clear();
        shell::registraJanelasDoShell();
    }
    void cleanup() { platform::windows().clear(); }

    void layoutChoosesTheMainWindow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("window"); // empty: only the start-up window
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
            QCOMPARE(outcome, VERI::Outcome::EmptyWindow);
            QVERIFY(veri && veri->isVisible());
            QCOMPARE(veri->windowTitle(), QString());
            QVERIFY(!platform::windows().find(QStringLiteral("INICIO")));
            QVERIFY(!platform::windows().find(QStringLiteral("ini2")));
            veri->close(); // the only window: closing it ends the program
            QCOMPARE(services.endProgramCalls(), 1);
            delete veri.data();
        } else {
            QCOMPARE(outcome, VERI::Outcome::MainWindow);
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
        platform::SingleInstance running(lockPath());
        QVERIFY(running.acquire());

        QCOMPARE(start(), VERI::Outcome::SecondCopy);
        QCOMPARE(services.messageTexts(),
                 QStringList{QStringLiteral("O software já está aberto. Se não conseguir entrar reinicie o computador.")});
        QCOMPARE(services.messages().first().buttons, platform::Buttons::Ok);
        QCOMPARE(services.endProgramCalls(), 1);
        QVERIFY(QDir(folder.path()).isEmpty()); // no data file opened or made
        QVERIFY(!platform::windows().find(QStringLiteral("INICIO")));
    }

    void newFolderAsksForTheFirstAdministrator()
    {
        TestFolder folder;
        folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br"));
        ScriptedServices services;
        services.inputAnswer(QStringLiteral("Marta"));
        services.inputAnswer(QStringLiteral("abc"));
        services.inputAnswer(QStringLiteral("abd")); // mistyped: asked again
        services.inputAnswer(QStringLiteral("Abc"));
        services.inputAnswer(QStringLiteral("Abc"));

        QCOMPARE(start(), VERI::Outcome::MainWindow);
        QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(u'\n')));
        QCOMPARE(services.messageTexts(), QStringList{QStringLiteral("As senhas digitadas não conferem.")});
        QVERIFY(platform::windows().find(QStringLiteral("INICIO")));

        const auto users = shell::usuariosComSenha(QStringLiteral("ABC"));
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.first().nome, QStringLiteral("Marta"));
        QCOMPARE(users.first().linhas.size(), 13);
        for (const auto &row : users.first().linhas)
            QCOMPARE(row.acesso, QStringLiteral("Sim"));
    }

    void firstStartEndsWhenNoAdministratorIsGiven()
    {
        TestFolder folder;
        ScriptedServices services;
        services.inputAnswer(std::nullopt);
        QCOMPARE(start(), VERI::Outcome::Stopped);
        QCOMPARE(services.endProgramCalls(), 1);
        QCOMPARE(services.messages().size(), 1);
        QCOMPARE(shell::haUsuarios().value_or(true), false);
        QVERIFY(!platform::windows().find(QStringLiteral("INICIO")));
    }

    void missingFileIsMadeAndTheUserTold()
    {
        TestFolder folder;
        ScriptedServices services;
        installedFolder(folder);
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
        QVERIFY(QFile::remove(platform::programFile(shell::arquivoUsuarios)));

        QCOMPARE(start(), VERI::Outcome::Stopped);
        QCOMPARE(services.endProgramCalls(), 1);
        QCOMPARE(services.messages().size(), 1);
        QVERIFY(services.lastMessage().contains(shell::arquivoUsuarios));
        QVERIFY(!platform::programFileExists(shell::arquivoUsuarios));
        QVERIFY(!platform::windows().find(QStringLiteral("INICIO")));
    }
};

QTEST_MAIN(VeriTest)
#include "tst_veri.moc"
