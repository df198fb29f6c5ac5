#pragma once

#include "platform/database.h"

#include <QStringList>
#include <QTest>

// An option list's entries as stored, in the order they were written.
inline QStringList entradasGravadas(const QString &arquivo)
{
    platform::Database db(arquivo);
    return db.texts(QStringLiteral("SELECT A1 FROM A1 ORDER BY rowid"));
}

// Entries stored straight into an option list, as a file that came with them holds them.
inline void guardaEntradas(const QString &arquivo, const QStringList &textos)
{
    platform::Database db(arquivo);
    for (const QString &texto : textos)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"), {texto}));
}
