/*
 * Reads and writes the one-field option lists (account plans, operation types, histories), each a
 * table A1 in a file of its own. Every step first asks that file's table for its name on the
 * connection and fails with notOnConnection when the file is not there. Include and delete go
 * through comOIgual, which finds the earliest row equal to the text before the step decides what
 * to write. The wrappers open the file and run a step in its own transaction through
 * numaTransacao, while the schemas create the table, an index on A1 and any entries the list
 * starts with.
 */
#include "accounts/records/item_lista.h"

#include <QHash>

namespace accounts {

using platform::Database;

namespace {

// The status is the connection's at the moment of the call, so a failed step carries the reason
// the database gave; the stored text is left empty.
ResultadoItem resultado(const Database &db, GravacaoItem r)
{
    return {r, db.status(), {}};
}

// A single list of steps: the table, an index on A1, then one INSERT per starting entry, in the
// order given.
platform::DataFileSchema esquema(const QString &arquivo, const QStringList &iniciais = {})
{
    QStringList passos{tabelaItemLista(arquivo).createStatement(), QStringLiteral("CREATE INDEX A1_A1 ON A1 (A1)")};
    for (const QString &item : iniciais)
        passos << QStringLiteral("INSERT INTO A1 (A1) VALUES ('%1')").arg(item);
    return {arquivo, {passos}};
}

// The first stored entry equal to the text, by its row; none when there is none.
std::optional<qint64> linhaIgual(Database &db, const QString &tabela, const QString &texto)
{
    // ORDER BY rowid LIMIT 1 picks the earliest stored of several equal entries; equality is the
    // column's own comparison, letter case ignored.
    const QVariant linha =
        db.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE A1 = ? ORDER BY rowid LIMIT 1").arg(tabela), {texto});
    // A read error also gives none, so callers test db.ok() afterwards to tell a failure from an
    // absent entry.
    if (!db.ok() || !linha.isValid() || linha.isNull())
        return std::nullopt;
    return linha.toLongLong();
}

// A write that first looks for the stored entry equal to the text: `passo` gets the table's name
// on this connection and that entry's row, if any.
template <class Passo>
ResultadoItem comOIgual(Database &db, const QString &arquivo, const QString &texto, Passo passo)
{
    const platform::RecordTable<ItemLista> &tabela = tabelaItemLista(arquivo);
    const QString nome = tabela.nameIn(db);
    if (nome.isEmpty())
        return {GravacaoItem::Falhou, tabela.notOnConnection(), {}};
    const std::optional<qint64> igual = linhaIgual(db, nome, texto);
    // Needed because linhaIgual returns none both for no match and for an error.
    if (!db.ok())
        return resultado(db, GravacaoItem::Falhou);
    return passo(nome, igual);
}

// Only Feita counts as success for the transaction; JaExiste, NaoExiste and Alterada are not, and
// a status the transaction itself reports is turned into Falhou.
template <class Step>
ResultadoItem numaTransacao(const QString &arquivo, Step step)
{
    return platform::inOwnTransaction(
        arquivo, step, [](const ResultadoItem &r) { return r.resultado == GravacaoItem::Feita; },
        [](const platform::DataStatus &s) { return ResultadoItem{GravacaoItem::Falhou, s, {}}; });
}

} // namespace

// Keyed by the lower-cased file name, so "C6.Mdb" and "c6.mdb" share one table, built with the
// spelling first asked for.
const platform::RecordTable<ItemLista> &tabelaItemLista(const QString &arquivo)
{
    // One table per file, made once and kept, so that a step can ask each its name on a connection.
    static QHash<QString, platform::RecordTable<ItemLista>> tabelas;
    auto achada = tabelas.find(arquivo.toLower());
    if (achada == tabelas.end())
        achada = tabelas.insert(arquivo.toLower(), {arquivo,
                                                    QStringLiteral("A1"),
                                                    {platform::Column<ItemLista>("A1", &ItemLista::A1)}});
    return *achada;
}

// The plans the enrolment writes into its receivables come with the program; the other lists start
// empty and are the school's own.
platform::DataFileSchema esquemaPlanoDeContas()
{
    // These two plans are inserted when the file is created; the other two lists start with no
    // entries.
    return esquema(arquivoPlanoDeContas,
                   {QStringLiteral("Receita com matricula."), QStringLiteral("Receita com mensalidade.")});
}

platform::DataFileSchema esquemaTiposDeOperacao()
{
    return esquema(arquivoTiposDeOperacao);
}

platform::DataFileSchema esquemaHistoricos()
{
    return esquema(arquivoHistoricos);
}

platform::ReadResult<QStringList> itensDaLista(Database &db, const QString &arquivo)
{
    const platform::RecordTable<ItemLista> &tabela = tabelaItemLista(arquivo);
    const QString nome = tabela.nameIn(db);
    if (nome.isEmpty())
        return platform::ReadResult<QStringList>::failed(tabela.notOnConnection());
    // rowid after A1 keeps entries with equal text in the order they were stored.
    const QStringList itens = db.texts(QStringLiteral("SELECT A1 FROM %1 ORDER BY A1, rowid").arg(nome));
    // On a read error the list is empty and the result carries the status.
    return {db, db.ok() ? itens : QStringList()};
}

platform::ReadResult<QStringList> itensDaLista(const QString &arquivo)
{
    Database db(arquivo);
    return itensDaLista(db, arquivo);
}

ResultadoItem incluiItem(Database &db, const QString &arquivo, const QString &texto)
{
    return comOIgual(db, arquivo, texto, [&](const QString &nome, std::optional<qint64> igual) {
        // An entry equal but for letter case also counts, so "ALUGUEL" blocks adding "Aluguel";
        // nothing is written.
        if (igual)
            return resultado(db, GravacaoItem::JaExiste);
        const platform::RecordTable<ItemLista> &tabela = tabelaItemLista(arquivo);
        // The text goes in exactly as given, blanks and case included.
        if (!db.exec(tabela.insertInto(nome), tabela.values({texto})))
            return resultado(db, GravacaoItem::Falhou);
        return resultado(db, GravacaoItem::Feita);
    });
}

ResultadoItem incluiItem(const QString &arquivo, const QString &texto)
{
    return numaTransacao(arquivo, [&](Database &db) { return incluiItem(db, arquivo, texto); });
}

ResultadoItem apagaItem(Database &db, const QString &arquivo, const QString &texto)
{
    return comOIgual(db, arquivo, texto, [&](const QString &nome, std::optional<qint64> igual) {
        if (!igual)
            return resultado(db, GravacaoItem::NaoExiste);
        // Deleting by rowid removes only the earliest equal entry; any other equal ones stay.
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(nome), {*igual}))
            return resultado(db, GravacaoItem::Falhou);
        return resultado(db, GravacaoItem::Feita);
    });
}

ResultadoItem apagaItem(const QString &arquivo, const QString &texto)
{
    return numaTransacao(arquivo, [&](Database &db) { return apagaItem(db, arquivo, texto); });
}

ResultadoItem apagaItemListado(Database &db, const QString &arquivo, const QString &texto)
{
    const platform::RecordTable<ItemLista> &tabela = tabelaItemLista(arquivo);
    const QString nome = tabela.nameIn(db);
    if (nome.isEmpty())
        return {GravacaoItem::Falhou, tabela.notOnConnection(), {}};
    // The file compares the entries without regard to letter case; the one listed is told apart here.
    const platform::Rows iguais =
        db.select(QStringLiteral("SELECT rowid, A1 FROM %1 WHERE A1 = ? ORDER BY rowid").arg(nome), {texto});
    if (!db.ok())
        return resultado(db, GravacaoItem::Falhou);
    // The first row whose stored text matches exactly, letter case included, is deleted; rows
    // equal only when case is ignored are skipped.
    for (const platform::Row &igual : iguais) {
        if (igual.text(QStringLiteral("A1")) != texto)
            continue;
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(nome),
                     {igual.value(QStringLiteral("rowid"))}))
            return resultado(db, GravacaoItem::Falhou);
        return resultado(db, GravacaoItem::Feita);
    }
    // No row at all means the entry was deleted elsewhere.
    if (iguais.isEmpty())
        return resultado(db, GravacaoItem::NaoExiste);
    // Only case-differing rows remain: listed "Aluguel" with only "ALUGUEL" stored gives Alterada,
    // gravada "ALUGUEL", and nothing is deleted.
    return {GravacaoItem::Alterada, db.status(), iguais.first().text(QStringLiteral("A1"))};
}

ResultadoItem apagaItemListado(const QString &arquivo, const QString &texto)
{
    return numaTransacao(arquivo, [&](Database &db) { return apagaItemListado(db, arquivo, texto); });
}

} // namespace accounts
