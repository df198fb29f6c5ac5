/*
 * Checks window names in two directions. Every name in the full list must be either registered in
 * the window registry or on the not-built list, never both, and each registered name must load as
 * a widget with that object name. Every way the shell opens a window must also name a window that
 * is registered or listed as not built; these ways are the menu bars and listed buttons of INICIO
 * and ini2, INICIO's F1 to F6 keys, and the options of the three submenus. initTestCase prepares
 * the data folder and registers the windows once. Each data function then collects pairs of a row
 * label and a window name.
 */
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "shell/ini2.h"
#include "shell/inicio.h"
#include "shell/navegacao.h"
#include "shell/submenus.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using platform::windows;

namespace {

// The menu entries that open no window.
const QStringList entradasSemJanela = {QStringLiteral("Saída")};

// The buttons of the main windows that open a window: the tiles of layout 1 and the picture
// buttons of layout 2.
const QStringList botoesDoINICIO = {"Label4", "Image12", "CC1",  "Image8K", "Label3",  "Image14",
                                    "Label9", "Image13", "Label5", "Image3", "Label12", "Image2"};
const QStringList botoesDoIni2 = {"Command6", "Command7", "Command5", "Command8", "Command1", "Command11", "Command12"};

// Walks a menu tree depth first and builds each row label from the path of action texts. A submenu
// adds its text to the path and recurses, so only leaf actions become entries, each with the
// window name held in its data. For example, the path "INICIO menu " with submenu "A" holding
// action "B" gives the label "INICIO menu /A/B".
void acoesDoMenu(const QString &caminho, const QList<QAction *> &acoes, QList<std::pair<QString, QString>> &entradas)
{
    for (QAction *acao : acoes) {
        // Separators carry no text and no window, so they add no row.
        if (acao->isSeparator())
            continue;
        const QString aqui = caminho + u'/' + acao->text();
        if (acao->menu())
            acoesDoMenu(aqui, acao->menu()->actions(), entradas);
        else if (!entradasSemJanela.contains(acao->text()))
            entradas.append({aqui, acao->data().toString()});
    }
}

// Adds one entry per listed button name, labelled by window and button. A button that is not found
// gives an empty window name, so its row fails with "the entry names no window" rather than being
// dropped from the table.
void botoes(const QString &janela, QWidget *w, const QStringList &nomes, QList<std::pair<QString, QString>> &entradas)
{
    for (const QString &nome : nomes) {
        auto *botao = w->findChild<QAbstractButton *>(nome);
        entradas.append({janela + u' ' + nome, botao ? botao->property(shell::propriedadeJanela).toString() : QString()});
    }
}

} // namespace

class NomesDeJanelasTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    // The registry is cleared before registering, so knows() later reports only what
    // registraTodasAsJanelas added.
    void initTestCase()
    {
        QVERIFY(begin());
        folder().writeText(QStringLiteral("site.txt"), QStringLiteral("x\n"));
        QVERIFY(folder().prepare(todosOsArquivos()));
        windows().clear();
        registraTodasAsJanelas();
    }

    void cleanupTestCase() { finish(); }

    void everyWindowIsRegisteredOrListedAsNotBuilt_data()
    {
        QTest::addColumn<QString>("janela");
        // One row per name in janelas::todas, and each row is named by its window.
        for (const QString &janela : janelas::todas())
            QTest::newRow(qPrintable(janela)) << janela;
    }

    // Registering a window and leaving it on the not-built list, or forgetting to register a
    // window taken off it, both show here.
    void everyWindowIsRegisteredOrListedAsNotBuilt()
    {
        QFETCH(QString, janela);
        const bool registrada = windows().knows(janela);
        const bool naoConstruida = janelas::naoConstruidas().contains(janela);
        // Exactly one of the two must hold: a window both registered and listed as not built
        // contradicts itself, and one that is neither opens nothing.
        QVERIFY2(registrada != naoConstruida,
                 qPrintable(registrada ? janela + " is registered and listed as not built"
                                       : janela + " is neither registered nor listed as not built"));
        if (registrada) {
            // Discarding before the load makes load build a fresh widget, and discarding after it
            // leaves none behind for the next row.
            windows().discardAll();
            QWidget *w = windows().load(janela);
            QVERIFY(w);
            QCOMPARE(w->objectName(), janela);
            windows().discardAll();
        }
    }

    void everyEntryOpensAKnownWindow_data()
    {
        QTest::addColumn<QString>("janela");
        QList<std::pair<QString, QString>> entradas;

        // The windows are loaded in the data function because the entries are read from their live
        // menus and buttons. They are discarded at the end, so the test rows check the registry
        // alone.
        windows().discardAll();
        auto *inicio = windows().load<shell::INICIO>(janelas::INICIO);
        QVERIFY(inicio);
        acoesDoMenu(QStringLiteral("INICIO menu "), inicio->menuBar()->actions(), entradas);
        botoes(janelas::INICIO, inicio, botoesDoINICIO, entradas);
        // The keys F1 to F6 have consecutive codes, so tecla - Qt::Key_F1 + 1 gives the digit:
        // Qt::Key_F3 yields the label "INICIO F3".
        for (int tecla = Qt::Key_F1; tecla <= Qt::Key_F6; ++tecla)
            entradas.append({QStringLiteral("INICIO F%1").arg(tecla - Qt::Key_F1 + 1), shell::INICIO::janelaDaTecla(tecla)});

        auto *segunda = windows().load<shell::ini2>(janelas::ini2);
        QVERIFY(segunda);
        acoesDoMenu(QStringLiteral("ini2 menu "), segunda->menuBar()->actions(), entradas);
        botoes(janelas::ini2, segunda, botoesDoIni2, entradas);

        // Each of the three submenus must offer at least one option, and each option's caption and
        // window become an entry.
        for (const QString &nome : {janelas::OPERA8, janelas::OPERA2, janelas::OPERA}) {
            auto *submenu = windows().load<shell::SubMenu>(nome);
            QVERIFY(submenu);
            QVERIFY(!submenu->opcoes().isEmpty());
            for (const shell::SubMenu::Opcao &opcao : submenu->opcoes())
                entradas.append({nome + u' ' + opcao.legenda, opcao.janela});
        }
        windows().discardAll();

        for (const auto &[entrada, janela] : entradas)
            QTest::newRow(qPrintable(entrada)) << janela;
    }

    void everyEntryOpensAKnownWindow()
    {
        QFETCH(QString, janela);
        // An empty name, from a missing button or an action with no window in its data, fails here
        // before the registry is asked.
        QVERIFY2(!janela.isEmpty(), "the entry names no window");
        QVERIFY2(windows().knows(janela) || janelas::naoConstruidas().contains(janela),
                 qPrintable(janela + " is neither registered nor listed as not built"));
    }
};

QTEST_MAIN(NomesDeJanelasTest)
#include "tst_nomes_de_janelas.moc"
