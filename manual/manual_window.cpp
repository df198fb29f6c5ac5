/*
 * Shows the manual, carried as a Markdown resource, in a text browser beside a contents tree. The
 * constructor loads the text and builds the tree from the document's level-2 and level-3 headings,
 * storing each heading's character position on its item. Choosing an item, by click or by keys,
 * passes it to showEntry, which finds the block at that position, puts the cursor there and
 * scrolls the heading to the top.
 */
#include "manual/manual_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

namespace manual {

namespace {

// Where an entry's heading starts in the document.
constexpr int headingPosition = Qt::UserRole;

} // namespace

QString manualText()
{
    QFile file(QStringLiteral(":/manual/manual.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

ManualWindow::ManualWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ajuda"));
    setWindowTitle(QStringLiteral("Vesdra — Manual"));
    resize(1000, 700);

    contents = new QTreeWidget;
    contents->setObjectName(QStringLiteral("contents"));
    contents->setHeaderHidden(true);
    contents->setRootIsDecorated(false);
    contents->setIndentation(14);

    text = new QTextBrowser;
    text->setObjectName(QStringLiteral("text"));
    // The manual names web sites and files as text; a click on one must not replace the manual.
    text->setOpenLinks(false);
    text->document()->setDocumentMargin(16);
    text->setMarkdown(manualText());

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(contents);
    splitter->addWidget(text);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 700});
    splitter->setChildrenCollapsible(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // This must follow setMarkdown, because the tree is built from the document's blocks.
    fillContents();
    // The keys move through the contents as well as the mouse does.
    connect(contents, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { showEntry(current); });
    // itemClicked also covers a click on the entry that is already current, which
    // currentItemChanged does not report.
    connect(contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { showEntry(item); });
}

void ManualWindow::fillContents()
{
    QTreeWidgetItem *chapter = nullptr;
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level != 2 && level != 3)
            continue;
        QTreeWidgetItem *entry = nullptr;
        // A section (###) before any chapter becomes a top-level entry of its own, and the
        // sections after it become its children.
        if (level == 2 || !chapter) {
            entry = new QTreeWidgetItem(contents);
            chapter = entry;
        } else {
            entry = new QTreeWidgetItem(chapter);
        }
        entry->setText(0, block.text());
        entry->setToolTip(0, block.text());
        // The item keeps the heading's character position rather than the block itself; showEntry
        // looks the block up again with findBlock.
        entry->setData(0, headingPosition, block.position());
    }
    contents->expandAll();
}

void ManualWindow::showEntry(QTreeWidgetItem *entry)
{
    if (!entry)
        return;
    const QTextBlock heading = text->document()->findBlock(entry->data(0, headingPosition).toInt());
    if (!heading.isValid())
        return;
    text->setTextCursor(QTextCursor(heading));
    const QRectF place = text->document()->documentLayout()->blockBoundingRect(heading);
    // The block's top, in document coordinates, is the scroll value that puts the heading at the
    // top of the view.
    text->verticalScrollBar()->setValue(qRound(place.top()));
}

} // namespace manual
