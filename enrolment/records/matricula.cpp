#include "enrolment/records/matricula.h"

namespace enrolment {

using platform::Database;
using platform::DataStatus;

namespace {

Matricula lida(const platform::Row &row)
{
    Matricula m;
    m.Codigo = row.number(QStringLiteral("Codigo"));
    m.A1 = row.text(QStringLiteral("A1"));
    m.A2 = row.text(QStringLiteral("A2"));
    m.A3 = row.date(QStringLiteral("A3"));
    m.A4 = row.text(QStringLiteral("A4"));
    m.A5 = row.text(QStringLiteral("A5"));
    m.A6 = row.text(QStringLiteral("A6"));
    m.A7 = row.money(QStringLiteral("A7"));
    m.A8 = row.text(QStringLiteral("A8"));
    m.A9 = row.money(QStringLiteral("A9"));
    m.A10 = row.text(QStringLiteral("A10"));
    m.A11 = row.text(QStringLiteral("A11"));
    m.A12 = row.date(QStringLiteral("A12"));
    m.A13 = row.date(QStringLiteral("A13"));
    m.A14 = row.text(QStringLiteral("A14"));
    m.k1 = row.text(QStringLiteral("k1"));
    m.k2 = row.text(QStringLiteral("k2"));
    m.k3 = row.text(QStringLiteral("k3"));
    return m;
}

} // namespace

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
    if (status)
        *status = db.status();
    if (!db.ok())
        return std::nullopt;
    return int(count.toLongLong());
}

QList<Matricula> matriculasEmNomeDe(const QString &nome, DataStatus *status)
{
    QList<Matricula> matriculas;
    Database db(arquivoMatriculas);
    // The name column ignores letter case; this link does not, so the comparison is made binary.
    // An empty name is bound as a text, not as Null, so that it finds the rows without one.
    const platform::Rows rows =
        db.select(QStringLiteral("SELECT * FROM Matri WHERE IFNULL(A11, '') = ? COLLATE BINARY ORDER BY Codigo, rowid"),
                  {nome.isNull() ? QStringLiteral("") : nome});
    for (const platform::Row &row : rows)
        matriculas << lida(row);
    if (status)
        *status = db.status();
    return matriculas;
}

} // namespace enrolment
