#include "accounts/records/conta.h"

namespace accounts {

using platform::Database;
using platform::DataStatus;

namespace {

Conta lida(const platform::Row &row)
{
    Conta c;
    c.CODIGO = row.text(QStringLiteral("CODIGO"));
    c.D1 = row.text(QStringLiteral("D1"));
    c.D2 = row.date(QStringLiteral("D2"));
    c.D3 = row.date(QStringLiteral("D3"));
    c.D4 = row.text(QStringLiteral("D4"));
    c.D5 = row.money(QStringLiteral("D5"));
    c.D6 = row.text(QStringLiteral("D6"));
    c.D7 = row.text(QStringLiteral("D7"));
    c.D8 = row.text(QStringLiteral("D8"));
    c.D9 = row.text(QStringLiteral("D9"));
    c.D10 = row.text(QStringLiteral("D10"));
    c.NOME = row.text(QStringLiteral("NOME"));
    c.BX = row.text(QStringLiteral("BX"));
    c.VP = row.money(QStringLiteral("VP"));
    c.DVP = row.text(QStringLiteral("DVP"));
    if (!row.isNull(QStringLiteral("G1")))
        c.G1 = row.number(QStringLiteral("G1"));
    if (!row.isNull(QStringLiteral("G2")))
        c.G2 = JurosPorDia::fromUnits(row.number(QStringLiteral("G2")));
    c.G3 = row.money(QStringLiteral("G3"));
    c.PG = row.date(QStringLiteral("PG"));
    return c;
}

} // namespace

platform::DataFileSchema esquemaContas()
{
    const QString text = QString::fromLatin1(platform::textType);
    return {arquivoContas,
            {{QStringLiteral("CREATE TABLE Cada (CODIGO %1, D1 %1, D2 TEXT, D3 TEXT, D4 %1, D5 INTEGER, D6 %1, "
                             "D7 %1, D8 %1, D9 %1, D10 %1, NOME %1, BX TEXT, VP INTEGER, DVP %1, G1 INTEGER, "
                             "G2 INTEGER, G3 INTEGER, PG TEXT)")
                  .arg(text),
              QStringLiteral("CREATE UNIQUE INDEX Cada_CODIGO ON Cada (CODIGO)"),
              QStringLiteral("CREATE INDEX Cada_D3 ON Cada (D3)"),
              QStringLiteral("CREATE INDEX Cada_D9 ON Cada (D9)")}}};
}

QList<Conta> contasEmNomeDe(const QString &nome, DataStatus *status)
{
    QList<Conta> contas;
    Database db(arquivoContas);
    // The name column ignores letter case; this link does not, so the comparison is made binary.
    // An empty name is bound as a text, not as Null, so that it finds the accounts without one.
    const platform::Rows rows =
        db.select(QStringLiteral("SELECT * FROM Cada WHERE IFNULL(D9, '') = ? COLLATE BINARY ORDER BY D3, rowid"),
                  {nome.isNull() ? QStringLiteral("") : nome});
    for (const platform::Row &row : rows)
        contas << lida(row);
    if (status)
        *status = db.status();
    return contas;
}

} // namespace accounts
