/*
 * Maps table lay of the layout file onto Layout, whose one column holds the chosen main window. It
 * builds the schema, reads the first row's value and writes it. The Database& steps and the
 * one-call wrappers are split as in the school file, and the write wrapper commits only after the
 * step succeeds.
 */
#include "shell/records/layout.h"

#include "platform/record_table.h"

namespace shell {

using platform::Database;
using platform::DataStatus;
using platform::ReadResult;
using platform::WriteResult;

const platform::RecordTable<Layout> &tabelaLayout()
{
    // The table and its only column share the name lay.
    static const platform::RecordTable<Layout> tabela{arquivoLayout, QStringLiteral("lay"), {{"lay", &Layout::lay}}};
    return tabela;
}

platform::DataFileSchema esquemaLayout()
{
    // A new installation opens with layout 1.
    return {arquivoLayout,
            {{tabelaLayout().createStatement(), QStringLiteral("INSERT INTO lay (lay) VALUES ('1')")}}};
}

ReadResult<std::optional<QString>> layoutEscolhido(Database &db)
{
    const QString tabela = tabelaLayout().nameIn(db);
    if (tabela.isEmpty())
        return ReadResult<std::optional<QString>>::failed(tabelaLayout().notOnConnection());
    const std::optional<platform::Row> row =
        db.first(tabelaLayout().selectFrom(tabela, QStringLiteral("ORDER BY rowid LIMIT 1")));
    return {db, row ? std::optional<QString>(tabelaLayout().read(*row).lay) : std::nullopt};
}

ReadResult<std::optional<QString>> layoutEscolhido()
{
    Database db(arquivoLayout);
    return layoutEscolhido(db);
}

WriteResult gravaLayout(Database &db, const QString &layout)
{
    const QString tabela = tabelaLayout().nameIn(db);
    if (tabela.isEmpty())
        return tabelaLayout().notOnConnection();
    // A null result means the table has no row, which selects the insert below.
    const QVariant primeira = db.scalar(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(tabela));
    if (!db.ok())
        return WriteResult(db);
    const Layout escolha{layout};
    if (primeira.isNull())
        db.exec(tabelaLayout().insertInto(tabela), tabelaLayout().values(escolha));
    else
        db.exec(QStringLiteral("UPDATE %1 SET lay = ? WHERE rowid = ?").arg(tabela),
                tabelaLayout().values(escolha) << primeira);
    return WriteResult(db);
}

WriteResult gravaLayout(const QString &layout)
{
    Database db(arquivoLayout);
    // Keeps the lookup of the first row and the write together in one transaction.
    platform::Transaction tx(db);
    if (!tx.ok())
        return WriteResult(db);
    const WriteResult gravado = gravaLayout(db, layout);
    if (!gravado.ok())
        return gravado;
    tx.commit();
    return WriteResult(db);
}

} // namespace shell
