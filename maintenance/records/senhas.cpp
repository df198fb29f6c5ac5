/*
 * Reads and writes the per-area passwords in row CODIGO "1" of table CDSEN, and hashes and checks
 * typed passwords. One list pairs each column name with its SenhasDeArea member. The field lookup,
 * the field names, the table's columns and the write's field check all come from that list. Each
 * read and write either takes an open Database or opens the password file itself; the write then
 * wraps its work in a transaction.
 */
#include "maintenance/records/senhas.h"

#include "platform/password_hash.h"

namespace maintenance {

using platform::Database;
using platform::DataError;
using platform::ReadResult;
using platform::WriteResult;

namespace {

using Membro = QString SenhasDeArea::*;

// Also the order of camposDeSenha and of the columns after CODIGO; A12 to A18 are absent, so no
// lookup or write accepts them.
const QList<std::pair<QString, Membro>> &membros()
{
    static const QList<std::pair<QString, Membro>> lista = {
        {QStringLiteral("A1"), &SenhasDeArea::A1},   {QStringLiteral("A2"), &SenhasDeArea::A2},
        {QStringLiteral("A3"), &SenhasDeArea::A3},   {QStringLiteral("A4"), &SenhasDeArea::A4},
        {QStringLiteral("A5"), &SenhasDeArea::A5},   {QStringLiteral("A6"), &SenhasDeArea::A6},
        {QStringLiteral("A7"), &SenhasDeArea::A7},   {QStringLiteral("A8"), &SenhasDeArea::A8},
        {QStringLiteral("A9"), &SenhasDeArea::A9},   {QStringLiteral("A10"), &SenhasDeArea::A10},
        {QStringLiteral("A11"), &SenhasDeArea::A11}, {QStringLiteral("A19"), &SenhasDeArea::A19},
        {QStringLiteral("A20"), &SenhasDeArea::A20},
    };
    return lista;
}

} // namespace

// A linear search over the 13 pairs; "a1" or "A12" answers empty, like a field never set.
QString SenhasDeArea::senha(const QString &campo) const
{
    for (const auto &[nome, membro] : membros()) {
        if (nome == campo)
            return this->*membro;
    }
    return {};
}

const QStringList &camposDeSenha()
{
    static const QStringList campos = [] {
        QStringList nomes;
        for (const auto &par : membros())
            nomes << par.first;
        return nomes;
    }();
    return campos;
}

const platform::RecordTable<SenhasDeArea> &tabelaSenhas()
{
    using C = platform::Column<SenhasDeArea>;
    // Hashes and the row code are compared exactly.
    static const platform::RecordTable<SenhasDeArea> tabela{
        arquivoSenhas, QStringLiteral("CDSEN"), [] {
            QList<C> colunas{C::exact("CODIGO", &SenhasDeArea::CODIGO)};
            for (const auto &[nome, membro] : membros())
                colunas << C::exact(nome.toLatin1().constData(), membro);
            return colunas;
        }()};
    return tabela;
}

platform::DataFileSchema esquemaSenhas()
{
    // Only CODIGO is inserted, so the row senhasDeArea looks for exists from the start with every
    // password field left without value.
    return {arquivoSenhas,
            {{tabelaSenhas().createStatement(), QStringLiteral("INSERT INTO CDSEN (CODIGO) VALUES ('1')")}}};
}

QString guardaSenha(const QString &digitada)
{
    // Typed text is upper-cased before hashing, so "abc" and "ABC" store alike and callers must
    // upper-case before confereSenha.
    return platform::hashPassword(digitada.toUpper());
}

bool confereSenha(const QString &guardada, const QString &digitada)
{
    // Checked first, so an unset field is matched by no text, an empty one included.
    if (guardada.isEmpty())
        return false;
    if (platform::looksLikePasswordHash(guardada))
        return platform::verifyPassword(guardada, digitada);
    return guardada == digitada;
}

ReadResult<std::optional<SenhasDeArea>> senhasDeArea(Database &db)
{
    const QString tabela = tabelaSenhas().nameIn(db);
    if (tabela.isEmpty())
        return ReadResult<std::optional<SenhasDeArea>>::failed(tabelaSenhas().notOnConnection());
    // Of several rows with CODIGO "1", the one with the lowest rowid is read, the same one
    // gravaSenhas writes.
    const std::optional<platform::Row> row =
        db.first(tabelaSenhas().selectFrom(tabela, QStringLiteral("WHERE CODIGO = ? ORDER BY rowid LIMIT 1")),
                 {codigoDasSenhas});
    return {db, row ? std::optional(tabelaSenhas().read(*row)) : std::nullopt};
}

ReadResult<std::optional<SenhasDeArea>> senhasDeArea()
{
    Database db(arquivoSenhas);
    if (!db.ok())
        return ReadResult<std::optional<SenhasDeArea>>::failed(db.status());
    return senhasDeArea(db);
}

WriteResult gravaSenhas(Database &db, const QHash<QString, QString> &hashes)
{
    const QString tabela = tabelaSenhas().nameIn(db);
    if (tabela.isEmpty())
        return tabelaSenhas().notOnConnection();
    QStringList atribuicoes;
    QVariantList valores;
    // Field names come from our own list, never from the caller's text.
    for (const QString &campo : camposDeSenha()) {
        if (hashes.contains(campo)) {
            atribuicoes << campo + QStringLiteral(" = ?");
            valores << hashes.value(campo);
        }
    }
    // Each listed field matches at most one key, so a shorter list means a foreign key. For
    // example, {"A1", "x"} gives one assignment for two keys and is refused before the file is
    // read.
    if (atribuicoes.size() != hashes.size())
        return platform::DataStatus{DataError::Refused, QStringLiteral("not a password field")};
    const QVariant linha = db.scalar(
        QStringLiteral("SELECT rowid FROM %1 WHERE CODIGO = ? ORDER BY rowid LIMIT 1").arg(tabela), {codigoDasSenhas});
    if (!db.ok())
        return WriteResult(db);
    if (linha.isNull())
        return platform::DataStatus{DataError::Missing, QStringLiteral("no row 1")};
    // With empty hashes the row's existence is still checked, then nothing is written and success
    // is answered.
    if (atribuicoes.isEmpty())
        return {};
    // Table and field names come from the table definition and the list; only values are bound,
    // with the rowid last for the WHERE.
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabela, atribuicoes.join(QStringLiteral(", "))),
            valores << linha);
    return WriteResult(db);
}

WriteResult gravaSenhas(const QHash<QString, QString> &hashes)
{
    Database db(arquivoSenhas);
    platform::Transaction tx(db);
    if (!tx.ok())
        return WriteResult(db);
    const WriteResult gravado = gravaSenhas(db, hashes);
    // On a failure the commit is skipped and that failure is answered.
    if (!gravado.ok())
        return gravado;
    tx.commit();
    return WriteResult(db);
}

} // namespace maintenance
