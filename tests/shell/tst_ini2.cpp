/*
 * Tests ini2, the start window that signs a user in from the password typed in A1. init installs a
 * school and adds the user DONA with the password chave. It then registers the shell's windows,
 * plus plain widgets under HORA, TELE and msn, so that opening any of them shows up in the
 * registry. Signing in creates the INICIO window hidden and keeps the sign-in state there. The
 * tests cover the window's first look, signing in by leaving the box or with Logar, wrong and
 * empty passwords, the box's colours, and which buttons and menus act before and after a login.
 */
#include "platform/database.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/picture_button.h"
#include "shell/ini2.h"
#include "shell/common/sessao.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/usuarios.h"
#include "shell/shell_windows.h"
#include "school_fixtures.h"
#include "window_helpers.h"
#include "window_test.h"
#include "platform/widgets/colours.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using platform::windows;

class Ini2Test : public QObject, public WindowTest {
    Q_OBJECT


    static bool isOpen(const QString &name)
    {
        QWidget *w = windows().find(name);
        return w && w->isVisible();
    }

    // Opened as the program opens it, waiting for the password.
    shell::ini2 *abre()
    {
        // The window is opened by name through the registry, and the focus is put in A1 so that
        // tests which leave the box start from inside it.
        auto *w = openByName<shell::ini2>(QStringLiteral("ini2"));
        w->A1->setFocus();
        return w;
    }

private slots:
    void init()
    {
        QVERIFY(begin());
        umaEscolaInstalada(folder(), QStringLiteral("x\n"));
        umUsuario(QStringLiteral("DONA"), QStringLiteral("chave"));
        // Clearing the registry first keeps windows from an earlier test out of this one.
        windows().clear();
        shell::registraJanelasDoShell();
        for (const QString &name : {janelas::HORA, janelas::TELE, janelas::msn})
            windows().add(name, [] { return new QWidget; });
    }

    void cleanup() { finish(); }

    void opensMaximisedWithTheSchoolAndNobodySignedIn()
    {
        shell::ini2 *w = abre();
        // The window opens maximised with a fixed title, and the school name from the installed
        // data goes in nome. nomeuse stays empty until somebody signs in.
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(w->windowTitle(), QStringLiteral("Software Vesdra"));
        QCOMPARE(w->nome->text(), QStringLiteral("Escola Modelo"));
        QCOMPARE(w->nomeuse->text(), QString());
        QVERIFY(!windows().find(QStringLiteral("INICIO"))); // made only when the sign-in state is used
        QCOMPARE(w->Command6->text(), QString());
        // Command6 shows no text of its own but carries the accessible name Cadastros.
        QCOMPARE(w->Command6->accessibleName(), QStringLiteral("Cadastros"));
    }

    void leavingThePasswordBoxSignsIn_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("tab") << int(Qt::Key_Tab);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }

    void leavingThePasswordBoxSignsIn()
    {
        QFETCH(int, key);
        shell::ini2 *w = abre();
        // The password is typed in capitals and still matches chave.
        QTest::keyClicks(w->A1, QStringLiteral("CHAVE"));
        QTest::keyClick(w->A1, Qt::Key(key));
        QTRY_VERIFY(!w->A1->hasFocus());
        QCOMPARE(w->nomeuse->text(), QStringLiteral("DONA"));
        // The login creates INICIO but leaves it hidden, and TemPermissao reads the state held
        // there, so DONA is allowed Horários.
        QVERIFY(windows().find(QStringLiteral("INICIO")));
        QVERIFY(!windows().find(QStringLiteral("INICIO"))->isVisible());
        QVERIFY(shell::TemPermissao(QStringLiteral("Horários")));
        QVERIFY(services().messages().isEmpty());
    }

    // The sign-in state lives in layout 1's hidden window, whose load finds no site.txt and no
    // school here; layout 2 says nothing of either, and neither does that window it never shows.
    void firstLoginTellsNothingOfLayoutOne()
    {
        // QVERIFY on the remove makes sure the file existed, so the test really runs without it.
        QVERIFY(QFile::remove(folder().filePath(QStringLiteral("site.txt"))));
        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM C15")));
        }
        shell::ini2 *w = abre();
        QVERIFY(services().messages().isEmpty());
        w->A1->setText(QStringLiteral("chave"));
        // Logar is called directly without leaving the box, and it still sets the user's name and
        // creates INICIO.
        w->Logar();
        QCOMPARE(w->nomeuse->text(), QStringLiteral("DONA"));
        QVERIFY(windows().find(QStringLiteral("INICIO")));
        QVERIFY(services().messages().isEmpty());
    }

    void wrongPasswordKeepsTheTextAndSignsOut()
    {
        shell::ini2 *w = abre();
        w->A1->setText(QStringLiteral("chave"));
        w->Logar();
        QCOMPARE(w->nomeuse->text(), QStringLiteral("DONA"));
        w->A1->setFocus();
        w->A1->setText(QStringLiteral("outra"));
        // Leaving the box with a wrong password shows one message and keeps the typed text. It
        // also signs out the user from the earlier login, so that user's permissions go too.
        leave(w->A1);
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Senha não cadastrada.")});
        QCOMPARE(w->A1->text(), QStringLiteral("outra"));
        QCOMPARE(w->nomeuse->text(), QString());
        QVERIFY(!shell::TemPermissao(QStringLiteral("Horários")));
    }

    void emptyBoxLeftIsAnUnknownPassword()
    {
        shell::ini2 *w = abre();
        // An empty box is not skipped: leaving it runs the same check and fails as an unknown
        // password.
        leave(w->A1);
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Senha não cadastrada.")});
    }

    void clickingLogarFromTheBoxShowsOneMessage()
    {
        shell::ini2 *w = abre();
        QTest::keyClicks(w->A1, QStringLiteral("errada"));
        // Moving the focus to the button takes it out of A1, and leaving the box alone runs a
        // login. The click that follows must not add a second message for the same attempt.
        w->Command2->setFocus(Qt::MouseFocusReason); // the press takes the focus first
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(services().messages().size(), 1);
        QTest::mouseClick(w->Command2, Qt::LeftButton); // a later click is a login of its own
        QCOMPARE(services().messages().size(), 2);
    }

    // The grey picture behind the box is not the box's: it is white, and light yellow while it
    // has the focus, as every other box.
    void passwordBoxTakesTheFocusColour()
    {
        shell::ini2 *w = abre();
        // The window must be shown and active before the drawn background of A1 can be compared.
        QVERIFY(showActive(w));
        w->A1->setFocus();
        QCOMPARE(shownBackground(w->A1), platform::focusColour);
        w->Command2->setFocus();
        QCOMPARE(shownBackground(w->A1), platform::fieldColour);
    }

    void buttonsAndMenusBeforeAnyLogin()
    {
        shell::ini2 *w = abre();
        // With nobody signed in, neither Command7 nor Command1 opens HORA or TELE.
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(!isOpen(QStringLiteral("HORA")));
        QVERIFY(!isOpen(QStringLiteral("TELE")));
        // Command6, the Financeiro entry, Command11 and Command12 open their windows without a
        // login.
        QTest::mouseClick(w->Command6, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("OPERA8")));
        choose(QStringLiteral("Financeiro  "));
        QVERIFY(isOpen(QStringLiteral("OPERA2")));
        QTest::mouseClick(w->Command11, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("OPERA")));
        QTest::mouseClick(w->Command12, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("msn")));
        QTest::keyClick(w->A1, Qt::Key_F1);
        QTest::keyClick(w->A1, Qt::Key_F2);
        // Neither F1 nor F2 ends the program. Command14 and the Saída entry each end it once, as
        // endProgramCalls counts.
        QCOMPARE(services().endProgramCalls(), 0);
        QTest::mouseClick(w->Command14, Qt::LeftButton);
        QCOMPARE(services().endProgramCalls(), 1);
        choose(QStringLiteral("Saída"));
        QCOMPARE(services().endProgramCalls(), 2);
    }

    void guardedEntriesAfterLogin()
    {
        shell::ini2 *w = abre();
        w->A1->setText(QStringLiteral("chave"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        // The menu captions are matched with their trailing spaces. After the login, both this
        // entry and Command1 open their guarded windows.
        choose(QStringLiteral("Horários     "));
        QVERIFY(isOpen(QStringLiteral("HORA")));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("TELE")));
    }
};

QTEST_MAIN(Ini2Test)
#include "tst_ini2.moc"
