/*
 * Describes the enrolment file's table and counts a class's approved enrolments straight from it.
 * The schema text fills each %1 with the platform's text type. The count opens its own connection
 * and gives a value only when that connection ends without error.
 */
#include "enrolment/matricula.h"

namespace enrolment {

using platform::Database;
using platform::DataStatus;

platform::DataFileSchema esquemaMatriculas()
{
    const QString text = QString::fromLatin1(platform::textType);
    return {arquivoMatriculas,
            {{QStringLiteral("CREATE TABLE Matri (Codigo INTEGER, A1 %1, A2 %1, A3 TEXT, A4 %1, A5 %1, A6 %1, "
                             "A7 INTEGER, A8 %1, A9 INTEGER, A10 %1, A11 %1, A12 TEXT, A13 TEXT, A14 %1, "
                             "k1 %1, k2 %1, k3 %1)")
                  .arg(text),
              QStringLiteral("CREATE UNIQUE INDEX Matri_codigo ON Matri (Codigo)"),
              QStringLiteral("CREATE INDEX Matri_turma ON Matri (A1, A2)")}}};
}

std::optional<int> aprovadosNaTurma(const QString &curso, const QString &turma, DataStatus *status)
{
    Database db(arquivoMatriculas);
    const QVariant count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Matri WHERE A1 = ? AND A2 = ? AND A14 = ?"),
                                     {curso, turma, posicaoAprovado});
    // The status is copied whether the count worked or not.
    if (status)
        *status = db.status();
    // A failed read gives no number rather than a count of 0.
    if (!db.ok())
        return std::nullopt;
    return int(count.toLongLong());
}

} // namespace enrolment
