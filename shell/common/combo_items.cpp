#include "shell/common/combo_items.h"

#include "shell/common/data_messages.h"

#include <QComboBox>

namespace shell {

void replaceItems(QComboBox *box, const QStringList &items)
{
    const QString typed = box->currentText();
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

void appendItem(QComboBox *box, const QString &item)
{
    const int chosen = box->currentIndex();
    const QString shown = box->currentText();
    box->addItem(item);
    if (box->currentIndex() != chosen) {
        box->setCurrentIndex(chosen);
        box->setEditText(shown);
    }
}

void replaceItems(QComboBox *box, const platform::ReadResult<QStringList> &read, const QString &whatFailed)
{
    replaceItems(box, *read);
    if (!read.ok())
        avisaFalha(whatFailed, read.status());
}

} // namespace shell
