#pragma once

#include "enrolment/records/carne.h"
#include "platform/database.h"

#include <QStringList>
#include <QTest>

// The booklet's counter as stored, and set to a value.
inline qint64 contadorDoCarne()
{
    platform::Database db(enrolment::arquivoCarne);
    return db.scalar(QStringLiteral("SELECT Codigo FROM Carne")).toLongLong();
}

inline void guardaContadorDoCarne(qint64 valor)
{
    platform::Database db(enrolment::arquivoCarne);
    QVERIFY(db.exec(QStringLiteral("UPDATE Carne SET Codigo = ?"), {valor}));
}

// The numbers of the coupons staged on this computer, in print order.
inline QStringList cuponsDoCarne()
{
    QStringList lista;
    const platform::ReadResult<QList<enrolment::Cupom>> cupons = enrolment::cuponsPreparados();
    for (const enrolment::Cupom &c : *cupons)
        lista << c.Codigo;
    return lista;
}
