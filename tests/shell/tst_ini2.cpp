#include "platform/desktop/window_registry.h"
#include "scripted_services.h"
#include "shell/ini2.h"
#include "shell/common/sessao.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/usuarios.h"
#include "shell/shell_windows.h"
#include "test_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using platform::windows;

class Ini2Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;

    static bool isOpen(const QString &name)
    {
        QWidget *w = windows().find(name);
        return w && w->isVisible();
    }

    shell::ini2 *open()
    {
        auto *w = windows().show<shell::ini2>(QStringLiteral("ini2"));
        QApplication::setActiveWindow(w);
        w->A1->setFocus();
        return w;
    }

    static QAction *menu(shell::ini2 *w, const QString &text)
    {
        for (QAction *a : w->menuBar()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        m_folder->writeText(QStringLiteral("site.txt"), QStringLiteral("x\n"));
        m_folder->prepare(shell::arquivosDoShell());
        QList<shell::ModuloAcesso> rows;
        for (const QString &m : shell::modulos())
            rows.append({m, QStringLiteral("Sim")});
        QVERIFY(shell::gravaUsuario(QStringLiteral("DONA"), shell::hashSenha(QStringLiteral("chave")), rows).ok());
        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Modelo'")));
        }
        windows().clear();
        shell::registraJanelasDoShell();
        for (const QString &name : {janelas::HORA, janelas::TELE, janelas::msn})
            windows().add(name, [] { return new QWidget; });
    }

    void cleanup()
    {
        windows().clear();
        QVERIFY2(m_services->problems().isEmpty(), qPrintable(m_services->problems().join(u'\n')));
        m_services.reset();
        m_folder.reset();
    }

    void opensMaximisedWithTheSchoolAndNobodySignedIn()
    {
        shell::ini2 *w = open();
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(w->windowTitle(), QStringLiteral("Software Vesdra"));
        QCOMPARE(w->nome->text(), QStringLiteral("Escola Modelo"));
        QCOMPARE(w->nomeuse->text(), QString());
        QVERIFY(!windows().find(QStringLiteral("INICIO"))); // made only when the sign-in state is used
        QCOMPARE(w->Command6->text(), QString());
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
        shell::ini2 *w = open();
        QTest::keyClicks(w->A1, QStringLiteral("CHAVE"));
        QTest::keyClick(w->A1, Qt::Key(key));
        QTRY_VERIFY(!w->A1->hasFocus());
        QCOMPARE(w->nomeuse->text(), QStringLiteral("DONA"));
        QVERIFY(windows().find(QStringLiteral("INICIO")));
        QVERIFY(!windows().find(QStringLiteral("INICIO"))->isVisible());
        QVERIFY(shell::TemPermissao(QStringLiteral("Horários")));
        QVERIFY(m_services->messages().isEmpty());
    }

    void wrongPasswordKeepsTheTextAndSignsOut()
    {
        shell::ini2 *w = open();
        w->A1->setText(QStringLiteral("chave"));
        w->Logar();
        QCOMPARE(w->nomeuse->text(), QStringLiteral("DONA"));
        w->A1->setFocus();
        w->A1->setText(QStringLiteral("outra"));
        QTest::keyClick(w->A1, Qt::Key_Tab);
        QCOMPARE(m_services->messageTexts(), QStringList{QStringLiteral("Senha não cadastrada.")});
        QCOMPARE(w->A1->text(), QStringLiteral("outra"));
        QCOMPARE(w->nomeuse->text(), QString());
        QVERIFY(!shell::TemPermissao(QStringLiteral("Horários")));
    }

    void emptyBoxLeftIsAnUnknownPassword()
    {
        shell::ini2 *w = open();
        QTest::keyClick(w->A1, Qt::Key_Tab);
        QCOMPARE(m_services->messageTexts(), QStringList{QStringLiteral("Senha não cadastrada.")});
    }

    void clickingLogarFromTheBoxShowsOneMessage()
    {
        shell::ini2 *w = open();
        QTest::keyClicks(w->A1, QStringLiteral("errada"));
        w->Command2->setFocus(Qt::MouseFocusReason); // the press takes the focus first
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(m_services->messages().size(), 1);
        QTest::mouseClick(w->Command2, Qt::LeftButton); // a later click is a login of its own
        QCOMPARE(m_services->messages().size(), 2);
    }

    void buttonsAndMenusBeforeAnyLogin()
    {
        shell::ini2 *w = open();
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(!isOpen(QStringLiteral("HORA")));
        QVERIFY(!isOpen(QStringLiteral("TELE")));
        QTest::mouseClick(w->Command6, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("OPERA8")));
        menu(w, QStringLiteral("Financeiro  "))->trigger();
        QVERIFY(isOpen(QStringLiteral("OPERA2")));
        QTest::mouseClick(w->Command11, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("OPERA")));
        QTest::mouseClick(w->Command12, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("msn")));
        QTest::keyClick(w->A1, Qt::Key_F1);
        QTest::keyClick(w->A1, Qt::Key_F2);
        QCOMPARE(m_services->endProgramCalls(), 0);
        QTest::mouseClick(w->Command14, Qt::LeftButton);
        QCOMPARE(m_services->endProgramCalls(), 1);
        menu(w, QStringLiteral("Saída"))->trigger();
        QCOMPARE(m_services->endProgramCalls(), 2);
    }

    void guardedEntriesAfterLogin()
    {
        shell::ini2 *w = open();
        w->A1->setText(QStringLiteral("chave"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        menu(w, QStringLiteral("Horários     "))->trigger();
        QVERIFY(isOpen(QStringLiteral("HORA")));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(isOpen(QStringLiteral("TELE")));
    }
};

QTEST_MAIN(Ini2Test)
#include "tst_ini2.moc"
