#include "manual/manual_window.h"

#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

using platform::windows;

namespace {

// The first line of site.txt as the program is installed with it: the layout-1 main window's
// caption is "Vesdra - " followed by it.
const QString siteInstalado = QStringLiteral("www.vesdra.com.br");

// The headings of one level in the Markdown source, in order.
QStringList headings(const QString &markdown, int level)
{
    const QRegularExpression heading(QStringLiteral("^%1 (.+)$").arg(QString(level, u'#')),
                                     QRegularExpression::MultilineOption);
    QStringList found;
    for (auto m = heading.globalMatch(markdown); m.hasNext();)
        found << m.next().captured(1).trimmed().remove(u'\\');
    return found;
}

// What the viewer shows, with every run of blanks and line breaks as one blank.
QString shownText(const manual::ManualWindow &w)
{
    return w.text->toPlainText().simplified();
}

} // namespace

class ManualTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(begin());
        folder().writeText(QStringLiteral("site.txt"), siteInstalado + u'\n');
        QVERIFY(folder().prepare(todosOsArquivos()));
        windows().clear();
        registraTodasAsJanelas();
    }

    void cleanupTestCase() { finish(); }

    // The text comes from the program's own resource and is shown as a formatted document, its
    // chapters and sections listed in the contents in the order they come.
    void theManualOpensFromTheResource()
    {
        const QString markdown = manual::manualText();
        QVERIFY2(markdown.startsWith(QStringLiteral("# Vesdra")), "the manual is not in the resource");

        auto *w = open(new manual::ManualWindow);
        QCOMPARE(w->windowTitle(), QStringLiteral("Vesdra — Manual"));
        const QTextBlock first = w->text->document()->firstBlock();
        QCOMPARE(first.blockFormat().headingLevel(), 1);
        QCOMPARE(first.text(), headings(markdown, 1).value(0));
        QVERIFY2(!w->text->toPlainText().contains(QStringLiteral("## ")), "the Markdown is shown as plain text");

        const QStringList capitulos = headings(markdown, 2);
        QVERIFY(capitulos.size() >= 10);
        QCOMPARE(w->contents->topLevelItemCount(), capitulos.size());
        QStringList listados;
        int secoes = 0;
        for (int i = 0; i < w->contents->topLevelItemCount(); ++i) {
            listados << w->contents->topLevelItem(i)->text(0);
            secoes += w->contents->topLevelItem(i)->childCount();
        }
        QCOMPARE(listados, capitulos);
        QCOMPARE(secoes, headings(markdown, 3).size());
    }

    void choosingAnEntryShowsItsHeading_data()
    {
        QTest::addColumn<int>("capitulo"); // from the start; -1 for the last
        QTest::addColumn<int>("secao");    // -1 for the chapter itself
        QTest::newRow("first chapter") << 0 << -1;
        QTest::newRow("a section") << -2 << 0; // the first section of the first chapter that has one
        QTest::newRow("last chapter") << -1 << -1;
    }

    void choosingAnEntryShowsItsHeading()
    {
        QFETCH(int, capitulo);
        QFETCH(int, secao);
        auto *w = open(new manual::ManualWindow);
        QTreeWidget *contents = w->contents;
        QTreeWidgetItem *item = nullptr;
        if (capitulo == -1) {
            item = contents->topLevelItem(contents->topLevelItemCount() - 1);
        } else if (capitulo == -2) {
            for (int i = 0; i < contents->topLevelItemCount() && !item; ++i)
                item = contents->topLevelItem(i)->child(secao);
        } else {
            item = contents->topLevelItem(capitulo);
        }
        QVERIFY(item);

        // Away first, so that choosing the entry is a move the text has to follow.
        QTreeWidgetItem *outro = contents->topLevelItem(item == contents->topLevelItem(0) ? 1 : 0);
        contents->setCurrentItem(outro);
        contents->setCurrentItem(item);

        const QTextBlock heading = w->text->textCursor().block();
        QCOMPARE(heading.text(), item->text(0));
        QVERIFY(heading.blockFormat().headingLevel() >= 2);
        // The heading stands at the top of the text, or as near as the end of the text allows.
        const qreal top = w->text->document()->documentLayout()->blockBoundingRect(heading).top();
        const QScrollBar *rolagem = w->text->verticalScrollBar();
        if (rolagem->value() < rolagem->maximum())
            QCOMPARE(rolagem->value(), qRound(top));
        else
            QVERIFY(top >= rolagem->value() && top < rolagem->value() + w->text->viewport()->height());
    }

    // A window that the program opens has its chapter: its caption stands in the manual, so a
    // window registered without one fails here.
    void everyBuiltWindowIsInTheManual_data()
    {
        QTest::addColumn<QString>("janela");
        int construidas = 0;
        for (const QString &janela : janelas::todas()) {
            if (!windows().knows(janela))
                continue;
            QTest::newRow(qPrintable(janela)) << janela;
            ++construidas;
        }
        QVERIFY(construidas > 0);
    }

    void everyBuiltWindowIsInTheManual()
    {
        QFETCH(QString, janela);
        windows().discardAll();
        QWidget *w = windows().load(janela);
        QVERIFY(w);
        const QString titulo = w->windowTitle().simplified();
        windows().discardAll();
        QVERIFY(!titulo.isEmpty());

        const manual::ManualWindow manual;
        QVERIFY2(shownText(manual).contains(titulo),
                 qPrintable(QStringLiteral("the manual never names the window \"%1\" (%2)").arg(titulo, janela)));
    }
};

QTEST_MAIN(ManualTest)
#include "tst_manual.moc"
