#pragma once

// The other computer's writes by plain statements on the same folder, for the tests of saves and
// deletes beside another computer, to be defined as OtherComputer steps.

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace plainWrites {

// Arguments: file, table, condition, column, value, then the condition's values. 0 when a row
// was changed.
inline int setColumn(const QStringList &a)
{
    platform::Database db(a.value(0));
    QVariantList valores{a.value(4)};
    for (const QString &v : a.mid(5))
        valores << v;
    return db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(a.value(1), a.value(3), a.value(2)), valores)
                   && db.rowsAffected() > 0
               ? 0
               : 1;
}

// Arguments: file, table, condition, then the condition's values. 0 when a row was deleted.
inline int deleteRows(const QStringList &a)
{
    platform::Database db(a.value(0));
    QVariantList valores;
    for (const QString &v : a.mid(3))
        valores << v;
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(a.value(1), a.value(2)), valores)
                   && db.rowsAffected() > 0
               ? 0
               : 1;
}

} // namespace plainWrites
