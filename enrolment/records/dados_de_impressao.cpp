#include "enrolment/records/dados_de_impressao.h"

namespace enrolment {

using platform::Database;

const platform::RecordTable<DadosDeImpressao> &tabelaDadosDeImpressao()
{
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
    return {db, row ? tabelaDadosDeImpressao().read(*row) : DadosDeImpressao{}};
}

platform::ReadResult<DadosDeImpressao> dadosDeImpressao()
{
    Database db(arquivoDadosDeImpressao);
    return dadosDeImpressao(db);
}

platform::WriteResult gravaDadosDeImpressao(Database &db, const DadosDeImpressao &dados)
{
    const QString tabela = tabelaDadosDeImpressao().nameIn(db);
    if (tabela.isEmpty())
        return tabelaDadosDeImpressao().notOnConnection();
    const QVariantList valores = tabelaDadosDeImpressao().values(dados);
    if (!db.exec(QStringLiteral("UPDATE %1 SET A1 = ?, A2 = ? WHERE rowid = (SELECT MIN(rowid) FROM %1)").arg(tabela),
                 valores))
        return db;
    if (db.rowsAffected() == 0)
        db.exec(tabelaDadosDeImpressao().insertInto(tabela), valores);
    return db;
}

platform::WriteResult gravaDadosDeImpressao(const DadosDeImpressao &dados)
{
    Database db(arquivoDadosDeImpressao);
    return gravaDadosDeImpressao(db, dados);
}

} // namespace enrolment
