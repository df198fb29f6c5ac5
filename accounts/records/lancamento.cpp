#include "accounts/records/lancamento.h"

namespace accounts {

using platform::Column;
using platform::Database;

namespace {
constexpr int digitosDoCodigo = 7;
} // namespace

const platform::RecordTable<Lancamento> &tabelaLancamento()
{
    static const platform::RecordTable<Lancamento> tabela{arquivoCaixa,
                                                          QStringLiteral("Cada"),
                                                          {
                                                              {"codigo", &Lancamento::codigo},
                                                              {"A1", &Lancamento::A1},
                                                              Column<Lancamento>::exact("A2", &Lancamento::A2),
                                                              {"A3", &Lancamento::A3},
                                                              {"A4", &Lancamento::A4},
                                                              {"A5", &Lancamento::A5},
                                                              {"A6", &Lancamento::A6},
                                                              {"PLANO", &Lancamento::PLANO},
                                                              {"NOME", &Lancamento::NOME},
                                                          }};
    return tabela;
}

platform::DataFileSchema esquemaCaixa()
{
    return {arquivoCaixa,
            {{tabelaLancamento().createStatement(),
              QStringLiteral("CREATE UNIQUE INDEX Cada_codigo ON Cada (codigo)"),
              // The next code reads the highest one through this index (Database::nextKey).
              QStringLiteral("CREATE INDEX Cada_numero ON Cada (CAST(codigo AS INTEGER) COLLATE BINARY)"),
              // A day's entries, and a period's.
              QStringLiteral("CREATE INDEX Cada_A1 ON Cada (A1)")}}};
}

platform::WriteResult lancaNoCaixa(Database &db, Lancamento &l)
{
    const QString tabela = tabelaLancamento().nameIn(db);
    if (tabela.isEmpty())
        return tabelaLancamento().notOnConnection();
    const QString codigo = db.nextKey(tabela, QStringLiteral("codigo"), digitosDoCodigo);
    if (!db.ok())
        return db;
    Lancamento gravado = l;
    gravado.codigo = codigo;
    if (!db.exec(tabelaLancamento().insertInto(tabela), tabelaLancamento().values(gravado)))
        return db;
    l.codigo = codigo;
    return {};
}

platform::WriteResult lancaNoCaixa(Lancamento &l)
{
    Database db(arquivoCaixa);
    platform::Transaction tx(db);
    if (!tx.ok())
        return db;
    Lancamento gravado = l;
    if (const platform::WriteResult r = lancaNoCaixa(db, gravado); !r.ok())
        return r;
    if (!tx.commit())
        return db;
    l = gravado;
    return {};
}

} // namespace accounts
