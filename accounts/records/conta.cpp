#include "accounts/records/conta.h"

namespace accounts {

using platform::Column;
using platform::Database;
using platform::DataStatus;

const platform::RecordTable<Conta> &tabelaConta()
{
    static const platform::RecordTable<Conta> tabela{
        arquivoContas,
        QStringLiteral("Cada"),
        {
            {"CODIGO", &Conta::CODIGO},
            {"D1", &Conta::D1},
            {"D2", &Conta::D2},
            {"D3", &Conta::D3},
            {"D4", &Conta::D4},
            {"D5", &Conta::D5},
            {"D6", &Conta::D6},
            {"D7", &Conta::D7},
            {"D8", &Conta::D8},
            {"D9", &Conta::D9},
            {"D10", &Conta::D10},
            {"NOME", &Conta::NOME},
            Column<Conta>::exact("BX", &Conta::BX),
            {"VP", &Conta::VP},
            {"DVP", &Conta::DVP},
            {"G1", &Conta::G1},
            {"G2", &Conta::G2},
            {"G3", &Conta::G3},
            {"PG", &Conta::PG},
        }};
    return tabela;
}

platform::DataFileSchema esquemaContas()
{
    return {arquivoContas,
            {{tabelaConta().createStatement(), QStringLiteral("CREATE UNIQUE INDEX Cada_CODIGO ON Cada (CODIGO)"),
              QStringLiteral("CREATE INDEX Cada_D3 ON Cada (D3)"), QStringLiteral("CREATE INDEX Cada_D9 ON Cada (D9)")},
             // The next control number and the last account read the highest number through this
             // index (Database::nextKey), whatever the number of accounts.
             {QStringLiteral("CREATE INDEX Cada_numero ON Cada (CAST(CODIGO AS INTEGER) COLLATE BINARY)")},
             // The enrolment save finds a student's earlier billing by the history.
             {QStringLiteral("CREATE INDEX Cada_D6 ON Cada (D6)")}}};
}

platform::ReadResult<QList<Conta>> contasEmNomeDe(Database &db, const QString &nome)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<Conta>>::failed(tabelaConta().notOnConnection());
    // The name column ignores letter case; this link does not, so the comparison is made binary.
    // The first comparison, in the column's own order, is the one its index serves; the binary one
    // then keeps only the exact name. The empty name also finds the accounts stored without one.
    const QString exato = nome.isNull() ? QStringLiteral("") : nome;
    const QString condicao = exato.isEmpty() ? QStringLiteral("(D9 = ? AND D9 = ? COLLATE BINARY) OR D9 IS NULL")
                                             : QStringLiteral("D9 = ? AND D9 = ? COLLATE BINARY");
    const platform::Rows rows =
        db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY D3, rowid")
                      .arg(tabelaConta().selectList(), tabela, condicao),
                  {exato, exato});
    return {db, tabelaConta().readAll(rows)};
}

platform::ReadResult<QList<Conta>> contasEmNomeDe(const QString &nome)
{
    Database db(arquivoContas);
    return contasEmNomeDe(db, nome);
}

} // namespace accounts
