#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace manual {

// The manual's text as the program carries it (Markdown, Brazilian Portuguese); empty when the
// resource is missing.
QString manualText();

// The manual: the contents on the left, one entry a chapter ("##") with its sections ("###"), and
// the text on the right. Choosing an entry shows its heading at the top of the text.
class ManualWindow : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget *parent = nullptr);

    // Scrolls the text so that the entry's heading stands at its top.
    void showEntry(QTreeWidgetItem *entry);

    QTreeWidget *contents = nullptr;
    QTextBrowser *text = nullptr;

private:
    void fillContents();
};

} // namespace manual
