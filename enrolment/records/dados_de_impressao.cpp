/*
 * Reads and rewrites the one row of print lines in X1.Mdb through a single RecordTable that maps
 * A1 and A2 to table X1. Each read or rewrite takes the caller's connection or opens its own.
 * Rewrites hand the row as read and the row as edited to the platform's single-row rewrite.
 */
#include "enrolment/records/dados_de_impressao.h"

namespace enrolment {

using platform::Database;

const platform::RecordTable<DadosDeImpressao> &tabelaDadosDeImpressao()
{
    // Built on the first call and shared by every later one.
    static const platform::RecordTable<DadosDeImpressao> tabela{arquivoDadosDeImpressao,
                                                                QStringLiteral("X1"),
                                                                {
                                                                    {"A1", &DadosDeImpressao::A1},
                                                                    {"A2", &DadosDeImpressao::A2},
                                                                }};
    return tabela;
}

platform::DataFileSchema esquemaDadosDeImpressao()
{
    // The seed row of two empty lines gives a new file its one row.
    return {arquivoDadosDeImpressao,
            {{tabelaDadosDeImpressao().createStatement(), QStringLiteral("INSERT INTO X1 (A1, A2) VALUES ('', '')")}}};
}

platform::ReadResult<DadosDeImpressao> dadosDeImpressao(Database &db)
{
    const QString tabela = tabelaDadosDeImpressao().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<DadosDeImpressao>::failed(tabelaDadosDeImpressao().notOnConnection());
    const std::optional<platform::Row> row =
        db.first(tabelaDadosDeImpressao().selectFrom(tabela, QStringLiteral("ORDER BY rowid LIMIT 1")));
    // No row reads as two empty lines.
    return {db, row ? tabelaDadosDeImpressao().read(*row) : DadosDeImpressao{}};
}

platform::ReadResult<DadosDeImpressao> dadosDeImpressao()
{
    Database db(arquivoDadosDeImpressao);
    return dadosDeImpressao(db);
}

platform::RewriteResult<DadosDeImpressao> regravaDadosDeImpressao(Database &db, const DadosDeImpressao &lidos,
                                                                  const DadosDeImpressao &meus)
{
    return platform::rewriteSingleRow(db, tabelaDadosDeImpressao(), lidos, meus);
}

platform::RewriteResult<DadosDeImpressao> regravaDadosDeImpressao(const DadosDeImpressao &lidos,
                                                                  const DadosDeImpressao &meus)
{
    return platform::rewriteSingleRow(tabelaDadosDeImpressao(), lidos, meus);
}

} // namespace enrolment
