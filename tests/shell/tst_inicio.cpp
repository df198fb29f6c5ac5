#include "platform/program_folder.h"
#include "platform/desktop/window_registry.h"
#include "shell/inicio.h"
#include "shell/navegacao.h"
#include "shell/common/sessao.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/usuarios.h"
#include "shell/shell_windows.h"
#include "platform/widgets/picture_button.h"
#include "shell/submenus.h"
#include "school_fixtures.h"
#include "window_helpers.h"
#include "window_test.h"
#include "platform/widgets/colours.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using platform::windows;

namespace {

// Every window a menu entry, key or submenu opens in these tests. Registering each as a bare
// QWidget in init lets a test see it open without that window's own code running.
const QStringList workWindows = {janelas::INSTRUTO, janelas::CDHORA, janelas::ALUNOS, janelas::HORA,
                                 janelas::MATRI,    janelas::RECIBO, janelas::CAIXA,  janelas::Contas,
                                 janelas::Estati,   janelas::TELE,   janelas::CADEMPE, janelas::CONTRA1,
                                 janelas::AUTO,     janelas::uso,    janelas::lay,     janelas::REPARA};

// Counts how often the shell asks the contract window to put the cursor in its first field. asked
// is static because the registry creates the widget and the test holds no pointer to it, and init
// sets it back to zero before each test.
class FakeContract : public QWidget, public shell::RestauraPonteiro {
public:
    void restauraPonteiroNoPrimeiroCampo() override { ++asked; }
    static inline int asked = 0;
};

} // namespace

class InicioTest : public QObject, public WindowTest {
    Q_OBJECT

    shell::INICIO *abre() { return openByName<shell::INICIO>(QStringLiteral("INICIO")); }

    // Types the password and clicks Command7. Any earlier sign-in is replaced by the result,
    // whether the password is right or wrong.
    static void login(shell::INICIO *w, const QString &password)
    {
        w->A1->setText(password);
        QTest::mouseClick(w->Command7, Qt::LeftButton);
    }

    static bool isOpen(const QString &name)
    {
        QWidget *w = windows().find(name);
        return w && w->isVisible();
    }

private slots:
    void init()
    {
        QVERIFY(begin());
        // site.txt gets a first line before each test, and the caption test rewrites it for each
        // row.
        folder().writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br\n"));
        QVERIFY(folder().prepare(shell::arquivosDoShell()));
        umUsuario(QStringLiteral("TODOS"), QStringLiteral("tudo"));
        // The false argument makes NENHUM a user whom the guarded entries refuse, as entries shows
        // with the password nada.
        umUsuario(QStringLiteral("NENHUM"), QStringLiteral("nada"), false);
        windows().clear();
        shell::registraJanelasDoShell();
        for (const QString &name : workWindows)
            windows().add(name, [] { return new QWidget; });
        windows().add(janelas::contra, [] { return new FakeContract; });
        FakeContract::asked = 0;
    }

    void cleanup() { finish(); }

    void caption_data()
    {
        // content is written to site.txt as raw bytes, and its first line, without the line end,
        // goes after "Vesdra - ". For example, "Escola Modelo\r\nx" gives "Vesdra - Escola
        // Modelo", with the carriage return dropped.
        QTest::addColumn<QByteArray>("content"); // "-" for no file
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("messages");
        QTest::newRow("first line only") << QByteArray("Escola Modelo\nsegunda\n") << "Vesdra - Escola Modelo" << 0;
        QTest::newRow("windows line end") << QByteArray("Escola Modelo\r\nx") << "Vesdra - Escola Modelo" << 0;
        QTest::newRow("no line end") << QByteArray("Escola") << "Vesdra - Escola" << 0;
        // A leading line break makes the first line empty, so nothing follows the prefix.
        QTest::newRow("leading line break") << QByteArray("\nEscola") << "Vesdra - " << 0;
        // A single-byte Latin file is read into the accented caption shown, not taken as UTF-8.
        QTest::newRow("latin alphabet") << QByteArray("Educa\xe7\xe3o") << "Vesdra - Educação" << 0;
        // An empty file puts the file's own path after the prefix. The expected caption is built
        // at run time because the path depends on the test folder.
        QTest::newRow("zero bytes") << QByteArray() << "PATH" << 0;
        // A missing file leaves only the prefix and shows one message.
        QTest::newRow("missing") << QByteArray("-") << "Vesdra - " << 1;
    }

    void caption()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, caption);
        QFETCH(int, messages);
        // Removing the file first makes sure the "-" row really runs with no file.
        QFile::remove(folder().filePath(QStringLiteral("site.txt")));
        if (content != "-") {
            QFile f(folder().filePath(QStringLiteral("site.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        shell::INICIO *w = abre();
        if (caption == u"PATH")
            caption = QStringLiteral("Vesdra - ") + folder().filePath(QStringLiteral("site.txt"));
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(services().messages().size(), messages);
    }

    // The grey login box is not the password box's: it is white, and light yellow while it has
    // the focus, as every other box.
    void passwordBoxTakesTheFocusColour()
    {
        shell::INICIO *w = abre();
        QVERIFY(showActive(w));
        w->A1->setFocus();
        QCOMPARE(shownBackground(w->A1), platform::focusColour);
        w->Command7->setFocus();
        QCOMPARE(shownBackground(w->A1), platform::fieldColour);
    }

    void schoolNameIsTheFirstAlphabetically()
    {
        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Zênite Cursos'")));
            // With two rows, N1 and the session's NomeEscola take the name that sorts first. ábaco
            // comes before Zênite although its first byte in UTF-8 is greater than Z, so the order
            // is not a plain byte order.
            QVERIFY(db.exec(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('ábaco idiomas')")));
        }
        shell::INICIO *w = abre();
        QCOMPARE(w->N1->text(), QStringLiteral("ábaco idiomas"));
        QCOMPARE(shell::sessao().NomeEscola(), QStringLiteral("ábaco idiomas"));
    }

    void emptySchoolTableIsReported()
    {
        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM C15")));
        }
        // With no row, N1 is empty and one message reports the missing school.
        shell::INICIO *w = abre();
        QCOMPARE(w->N1->text(), QString());
        QCOMPARE(services().messages().size(), 1);
    }

    // Maximized or taller by hand, the footer and what it holds keep to the bottom edge, and the
    // header and footer span the window's width.
    void footerStaysOnTheBottomEdge()
    {
        shell::INICIO *w = abre();
        // nomeuse's distance below Command3 is taken at the opening size, so the check can show
        // that both move together when the window grows.
        const int nomeAbaixoDoManual = w->nomeuse->y() - w->Command3->y();
        // The first pass uses the opening size and the second a window 120 wider and 300 taller.
        // The footer must stay anchored at both.
        for (const QSize tamanho : {w->size(), w->size() + QSize(120, 300)}) {
            w->resize(tamanho);
            QTRY_COMPARE(w->size(), tamanho);
            const QWidget *fundo = w->centralWidget();
            // The pixel at the bottom-left corner of the central widget belongs to the footer
            // strip. The strip must end on the last row, span the full width and start above
            // Command3.
            const QWidget *faixa = fundo->childAt(1, fundo->height() - 1);
            QVERIFY(faixa);
            QCOMPARE(faixa->geometry().bottom(), fundo->height() - 1);
            QCOMPARE(faixa->width(), fundo->width());
            QVERIFY(faixa->y() < w->Command3->y());
            QCOMPARE(w->nomeuse->y() - w->Command3->y(), nomeAbaixoDoManual);
        }
    }

    void loginShowsTheNameOrTheLayoutOneMessage()
    {
        shell::INICIO *w = abre();
        // The count is taken after the window opens, so the check below sees only what the login
        // added.
        const int ampulhetas = services().busySpells();
        login(w, QStringLiteral("TUDO"));
        QCOMPARE(w->nomeuse->text(), QStringLiteral("TODOS"));
        QVERIFY(services().messages().isEmpty());
        // The key derivation shows the busy pointer, and takes it down.
        QCOMPARE(services().busySpells(), ampulhetas + 1);
        QVERIFY(!services().busy());
        login(w, QStringLiteral("errada"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Senha não cadastrada, digite novamente ou consulte o Manual."));
        QCOMPARE(w->A1->text(), QString());
        QCOMPARE(w->nomeuse->text(), QString());
        QVERIFY(!shell::TemPermissao(QStringLiteral("Alunos")));
    }

    // Each row gives a menu path as menuEntry takes it, the registry name of the window it opens,
    // and whether a permission is needed. A guarded entry opens nothing for nobody or for NENHUM,
    // while an unguarded one opens at every step.
    void entries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("guarded");
        QTest::newRow("staff") << "Cadastros   |/01-Funcionários" << "INSTRUTO" << true;
        QTest::newRow("courses") << "Cadastros   |/02-Cursos" << "CDHORA" << true;
        QTest::newRow("students") << "Cadastros   |/03-Alunos" << "ALUNOS" << true;
        QTest::newRow("timetable") << "Horários    |" << "HORA" << true;
        QTest::newRow("enrolment") << "Financeiro  |/01-Matrícula" << "MATRI" << true;
        QTest::newRow("receipt") << "Financeiro  |/02-Recibo" << "RECIBO" << true;
        QTest::newRow("cash") << "Financeiro  |/03-Caixa" << "CAIXA" << true;
        QTest::newRow("accounts") << "Financeiro  |/04-Contas a pagar e receber" << "Contas" << true;
        QTest::newRow("statistics") << "Financeiro  |/05-Estatística" << "Estati" << true;
        QTest::newRow("agenda") << "Contatos   |" << "TELE" << true;
        QTest::newRow("school") << "Operacional  |/01-Cadastro da escola" << "CADEMPE" << false;
        QTest::newRow("terms") << "Operacional  |/02-Contrato de licença de uso" << "CONTRA1" << false;
        QTest::newRow("backup") << "Operacional  |/03-Backup" << "AUTO" << false;
        QTest::newRow("permissions") << "Operacional  |/04-Permissões" << "uso" << true;
        QTest::newRow("layout") << "Operacional  |/05-Altera Layout" << "lay" << false;
    }

    void entries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, window);
        QFETCH(bool, guarded);
        shell::INICIO *w = abre();
        QAction *action = menuEntry(w, menu);
        QVERIFY(action);

        choose(action); // nobody signed in
        QCOMPARE(isOpen(window), !guarded);
        login(w, QStringLiteral("nada"));
        choose(action);
        QCOMPARE(isOpen(window), !guarded);
        login(w, QStringLiteral("tudo"));
        choose(action);
        QVERIFY(isOpen(window));
        // The window is kept so the next choose can be shown to return the same instance.
        QWidget *first = windows().find(window);
        choose(action);
        QCOMPARE(windows().find(window), first); // brought forward, not opened twice
        QVERIFY(services().messages().isEmpty());
    }

    // The function keys act from A1 or Command7 alike. F2 is guarded and does nothing before a
    // login, while Shift+F1 opens OPERA8 and leaves the half-typed password alone. After the
    // login, F2, F4, F5, F6 and F3 open HORA, OPERA2, TELE, OPERA and contra in turn.
    void functionKeysActWhereverTheFocusIs()
    {
        shell::INICIO *w = abre();
        QTest::keyClicks(w->A1, QStringLiteral("tu"));
        QTest::keyClick(w->A1, Qt::Key_F2); // no login yet: nothing
        QVERIFY(!isOpen(QStringLiteral("HORA")));
        QTest::keyClick(w->A1, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(isOpen(QStringLiteral("OPERA8")));
        QCOMPARE(w->A1->text(), QStringLiteral("tu"));
        QTest::keyClicks(w->A1, QStringLiteral("do"));
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        QTest::keyClick(w->Command7, Qt::Key_F2);
        QVERIFY(isOpen(QStringLiteral("HORA")));
        QTest::keyClick(w->A1, Qt::Key_F4);
        QVERIFY(isOpen(QStringLiteral("OPERA2")));
        QTest::keyClick(w->A1, Qt::Key_F5);
        QVERIFY(isOpen(QStringLiteral("TELE")));
        QTest::keyClick(w->A1, Qt::Key_F6);
        QVERIFY(isOpen(QStringLiteral("OPERA")));
        QTest::keyClick(w->A1, Qt::Key_F3);
        QVERIFY(isOpen(QStringLiteral("contra")));
        // F3 asks the contract window once to place its cursor. The busy pointer stays up
        // afterwards because the counting widget never lets a first field take the focus.
        QCOMPARE(FakeContract::asked, 1);
        QVERIFY(services().busy()); // until the contract's first field takes the focus
    }

    void tileTitlesAndPicturesAct()
    {
        shell::INICIO *w = abre();
        // Label12 and Image13 are tool buttons that open OPERA and OPERA2. The descriptive line
        // under a tile is a QLabel, and a click on it opens nothing.
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("Label12")), Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("OPERA")));
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("Image13")), Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("OPERA2")));
        const auto labels = w->findChildren<QLabel *>();
        const auto line = std::find_if(labels.begin(), labels.end(), [](QLabel *l) {
            return l->text() == QStringLiteral("Alunos , Instrutores e Cursos");
        });
        QVERIFY(line != labels.end());
        QTest::mouseClick(*line, Qt::LeftButton);
        QVERIFY(!isOpen(QStringLiteral("OPERA8")));
    }

    void contractNeedsItsWindowForTheHourglass()
    {
        // Only the shell's own registrations are present here, without those from init. Choosing
        // Contrato must then leave the busy pointer down.
        windows().clear();
        shell::registraJanelasDoShell();
        abre();
        choose(QStringLiteral("Contrato   |"));
        QVERIFY(!services().busy());
    }

    void footerButtons()
    {
        shell::INICIO *w = abre();
        // Each answer is queued before its click, so only Command5, answered Yes, opens its
        // address. The No to Command4 records no event.
        services().answer(platform::Answer::No);
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        services().answer(platform::Answer::Yes);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(services().messageTexts(),
                 (QStringList{"Deseja abrir o site para assistir as vídeo aulas do nosso software?",
                              "Deseja abrir o site da nossa empresa, para entrar em contato com nosso setor de "
                              "atendimento?"}));
        QCOMPARE(services().messages().first().icon, platform::Icon::Question);
        QCOMPARE(services().events(), QStringList{QStringLiteral("url:") + shell::enderecoSuporte});

        // Command3 runs programaManual only once that file exists in the folder and is executable.
        // Before that it records no event and shows no message.
        QTest::mouseClick(w->Command3, Qt::LeftButton); // no manual program: nothing at all
        QCOMPARE(services().events().size(), 1);
        QFile manual(folder().filePath(shell::programaManual));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.write("#!/bin/sh\n");
        manual.close();
        manual.setPermissions(manual.permissions() | QFile::ExeUser);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(services().events().last(), QStringLiteral("program:") + manual.fileName());
    }

    void exitEndsTheProgram()
    {
        shell::INICIO *w = abre();
        // Saída and closing the window each end the program once, as the two counts show.
        choose(QStringLiteral("Saída"));
        QCOMPARE(services().endProgramCalls(), 1);
        w->close();
        QCOMPARE(services().endProgramCalls(), 2);
    }

    void subMenusTestThePermissionAtEachPress()
    {
        shell::INICIO *w = abre();
        // OPERA8 is shown through the registry and starts with option 0 marked.
        auto *menu = windows().show<shell::OPERA8>(QStringLiteral("OPERA8"));
        QCOMPARE(menu->opcaoMarcada(), 0);
        menu->marcaOpcao(2);
        // Command1 checks the permission at each press, not when the menu opened. The same click
        // opens nothing before the login and ALUNOS after it, and a third press brings back the
        // same window.
        QTest::mouseClick(menu->Command1, Qt::LeftButton);
        QVERIFY(!isOpen(QStringLiteral("ALUNOS")));
        login(w, QStringLiteral("tudo")); // a new login applies at once
        QTest::mouseClick(menu->Command1, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("ALUNOS")));
        QWidget *students = windows().find(QStringLiteral("ALUNOS"));
        QTest::mouseClick(menu->Command1, Qt::LeftButton);
        QCOMPARE(windows().find(QStringLiteral("ALUNOS")), students);
        QCOMPARE(menu->opcaoMarcada(), 2);

        QCOMPARE(windows().show(QStringLiteral("OPERA8")), menu); // same window, option kept
        QCOMPARE(menu->opcaoMarcada(), 2);
        // Command5 closes and removes OPERA8, so the next one shown starts again at option 0.
        QTest::mouseClick(menu->Command5, Qt::LeftButton);
        QTRY_VERIFY(!windows().find(QStringLiteral("OPERA8")));
        QCOMPARE(windows().show<shell::OPERA8>(QStringLiteral("OPERA8"))->opcaoMarcada(), 0);
    }

    void operationalOptionsWithoutModuleOpenForEveryone()
    {
        shell::INICIO *w = abre();
        login(w, QStringLiteral("nada"));
        auto *menu = windows().show<shell::OPERA>(QStringLiteral("OPERA"));
        // Signed in as NENHUM, options 0 to 4 lead to these windows. Only uso is refused, and it
        // is refused without a message.
        const QStringList targets = {"CADEMPE", "CONTRA1", "AUTO", "uso", "lay"};
        for (int i = 0; i < targets.size(); ++i) {
            menu->marcaOpcao(i);
            QTest::mouseClick(menu->Command1, Qt::LeftButton);
            QCOMPARE(isOpen(targets[i]), targets[i] != u"uso");
        }
        QList<QRadioButton *> visible;
        for (QRadioButton *option : menu->findChildren<QRadioButton *>()) {
            if (option->isVisible())
                visible << option;
        }
        // Only five option buttons are visible, though opcoes holds six.
        QCOMPARE(visible.size(), 5);
        QVERIFY(services().messages().isEmpty());
    }

    // The maintenance of the data files sits behind an option no user sees: after "05> ALTERA
    // LAYOUT", hidden and below the window's visible area. Only the program can mark it.
    void theHiddenMaintenanceOption()
    {
        auto *menu = windows().show<shell::OPERA>(QStringLiteral("OPERA"));
        QCOMPARE(menu->opcoes().size(), 6);
        QCOMPARE(menu->opcoes().at(5).legenda, QStringLiteral("04> MANUTENÇÃO EM BANCO DE DADOS"));
        auto *hidden = menu->findChild<QRadioButton *>(QStringLiteral("Option6"));
        QVERIFY(hidden);
        QVERIFY(!hidden->isVisible());
        QVERIFY(hidden->geometry().top() >= menu->height());
        QCOMPARE(menu->findChild<QRadioButton *>(QStringLiteral("Option5"))->text(), QStringLiteral("05> ALTERA LAYOUT"));

        // marcaOpcao reaches the hidden index 5 from code, and Command1 then opens REPARA.
        menu->marcaOpcao(5);
        QTest::mouseClick(menu->Command1, Qt::LeftButton);
        QVERIFY(isOpen(janelas::REPARA));
    }
};

QTEST_MAIN(InicioTest)
#include "tst_inicio.moc"
