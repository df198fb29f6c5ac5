#pragma once

#include "platform/outcome.h"

#include <QString>
#include <QStringList>

class QComboBox;

namespace shell {

// The list of an editable combo box replaced by `items`, with no item chosen: the box keeps the
// text typed in it, so a list read again never changes what the user sees in the box.
void replaceItems(QComboBox *box, const QStringList &items);

// One item added at the end of the list; the box keeps the text shown in it (Qt would choose the
// first item added to an empty list).
void appendItem(QComboBox *box, const QString &item);

// The same with a list read from a data file; a read that failed leaves the list empty and is told
// as "Não foi possível <whatFailed>" (avisaFalha).
void replaceItems(QComboBox *box, const platform::ReadResult<QStringList> &read, const QString &whatFailed);

} // namespace shell
