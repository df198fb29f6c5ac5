/*
 * Maps table C15 of the school file onto Escola through one static RecordTable, and builds on it
 * the schema, the reads of the name and row, and the writes. Each step taking a Database& first
 * looks up the table's name on that connection; an empty name is reported as notOnConnection. Each
 * wrapper opens arquivoEscola for one call, and the write wrapper adds a transaction committed
 * only after the step succeeds. gravaEscola writes only the changed columns, and regravaEscola
 * hands the same comparison to platform::rewriteAsLoaded.
 */
#include "shell/records/escola.h"

#include "platform/record_table.h"

#include <QStringList>
#include <QVariantList>

namespace shell {

using platform::Database;
using platform::DataStatus;
using platform::ReadResult;
using platform::WriteResult;

const platform::RecordTable<Escola> &tabelaEscola()
{
    // Built once on the first call and shared by every function here; each entry binds a column
    // name to an Escola member.
    static const platform::RecordTable<Escola> tabela{
        arquivoEscola,
        QStringLiteral("C15"),
        {
            {"NOME", &Escola::NOME},
            {"FONE", &Escola::FONE},
            {"FAX", &Escola::FAX},
            {"END", &Escola::END},
            {"COMP", &Escola::COMP},
            {"BAIRRO", &Escola::BAIRRO},
            {"CIDADE", &Escola::CIDADE},
            {"UF", &Escola::UF},
            {"CEP", &Escola::CEP},
            {"CNPJ", &Escola::CNPJ},
            {"EMAIL", &Escola::EMAIL},
        }};
    return tabela;
}

platform::DataFileSchema esquemaEscola()
{
    // The one row, every field empty, is there from the start.
    const platform::RecordTable<Escola> &t = tabelaEscola();
    // One '' per column, joined by commas, so the seed insert fills every column of selectList()
    // with empty text; with 11 columns this gives 11 values.
    const QString vazios = QStringList(t.columns.size(), QStringLiteral("''")).join(QStringLiteral(", "));
    return {arquivoEscola,
            {{t.createStatement(),
              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, t.selectList(), vazios)}}};
}

ReadResult<std::optional<QString>> nomeDaEscola(Database &db)
{
    const QString tabela = tabelaEscola().nameIn(db);
    if (tabela.isEmpty())
        return ReadResult<std::optional<QString>>::failed(tabelaEscola().notOnConnection());
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT NOME FROM %1 ORDER BY NOME LIMIT 1").arg(tabela));
    return {db, row ? std::optional<QString>(row->text(QStringLiteral("NOME"))) : std::nullopt};
}

ReadResult<std::optional<QString>> nomeDaEscola()
{
    Database db(arquivoEscola);
    return nomeDaEscola(db);
}

ReadResult<std::optional<Escola>> escolaGravada(Database &db)
{
    const QString tabela = tabelaEscola().nameIn(db);
    if (tabela.isEmpty())
        return ReadResult<std::optional<Escola>>::failed(tabelaEscola().notOnConnection());
    const std::optional<platform::Row> row =
        db.first(tabelaEscola().selectFrom(tabela, QStringLiteral("ORDER BY rowid LIMIT 1")));
    return {db, row ? std::optional<Escola>(tabelaEscola().read(*row)) : std::nullopt};
}

ReadResult<std::optional<Escola>> escolaGravada()
{
    Database db(arquivoEscola);
    return escolaGravada(db);
}

WriteResult gravaEscola(Database &db, const Escola &lida, const Escola &nova)
{
    const QString tabela = tabelaEscola().nameIn(db);
    if (tabela.isEmpty())
        return tabelaEscola().notOnConnection();
    // The row count decides between inserting a first row and updating the existing one.
    const QVariant linhas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela));
    if (!db.ok())
        return WriteResult(db);
    // With no row there is nothing to compare against, so lida is ignored and all of nova is
    // inserted.
    if (linhas.toLongLong() == 0) {
        db.exec(tabelaEscola().insertInto(tabela), tabelaEscola().values(nova));
        return WriteResult(db);
    }

    // Only the columns the user changed, so another computer's change to the others survives.
    const auto mudadas = tabelaEscola().part(
        nova, [&](const platform::Column<Escola> &c) { return c.value(nova) != c.value(lida); });
    // When nothing changed, no statement runs and the result is the status left by the count.
    if (!mudadas.names.isEmpty())
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT MIN(rowid) FROM %1)")
                    .arg(tabela, tabelaEscola().setList(mudadas.names)),
                mudadas.values);
    return WriteResult(db);
}

WriteResult gravaEscola(const Escola &lida, const Escola &nova)
{
    Database db(arquivoEscola);
    // The count and the write run inside one transaction; on any failed step the function returns
    // without committing.
    platform::Transaction tx(db);
    if (!tx.ok())
        return WriteResult(db);
    const WriteResult gravada = gravaEscola(db, lida, nova);
    if (!gravada.ok())
        return gravada;
    tx.commit();
    return WriteResult(db);
}

platform::RewriteResult<Escola> regravaEscola(const Escola &lida, const Escola &minha)
{
    // No key: the table's one row.
    return platform::rewriteAsLoaded(tabelaEscola(), {}, lida, minha);
}

} // namespace shell
