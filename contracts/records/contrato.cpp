/*
 * Describes the three record types as tables of their data files, through RecordTable descriptions
 * built once on first use, and the schemas that create those files. Each read or write exists as a
 * step on an open Database and as a wrapper that opens the file for that one call. Contract saves
 * either insert under a fresh code or update by code and insert when no row was touched. Rewrites
 * and deletes of what a window showed go through platform::rewriteAsLoaded, rewriteSingleRow and
 * deleteAsLoaded. The default clauses live in one row of CLA, and sellers are stored in upper case
 * under a unique index.
 */
#include "contracts/records/contrato.h"

#include "platform/dates.h"

namespace contracts {

using platform::Database;
using platform::DataError;

namespace {

using ColunaContrato = platform::Column<Contrato>;
using ColunaClausula = platform::Column<ClausulasPadrao>;

// The clauses of both records, in order, so that the sixteen are listed once.
constexpr QString Contrato::*clausulasDoContrato[quantidadeDeClausulas] = {
    &Contrato::c1,  &Contrato::c2,  &Contrato::c3,  &Contrato::c4,  &Contrato::c5,  &Contrato::c6,
    &Contrato::c7,  &Contrato::c8,  &Contrato::c9,  &Contrato::c10, &Contrato::c11, &Contrato::c12,
    &Contrato::c13, &Contrato::c14, &Contrato::c15, &Contrato::c16};
// Sized by quantidadeDeClausulas, so an extra initializer fails to compile. Index i names the same
// clause as in clausulasDoContrato.
constexpr QString ClausulasPadrao::*clausulasPadraoDaTabela[quantidadeDeClausulas] = {
    &ClausulasPadrao::C1,  &ClausulasPadrao::C2,  &ClausulasPadrao::C3,  &ClausulasPadrao::C4,
    &ClausulasPadrao::C5,  &ClausulasPadrao::C6,  &ClausulasPadrao::C7,  &ClausulasPadrao::C8,
    &ClausulasPadrao::C9,  &ClausulasPadrao::C10, &ClausulasPadrao::C11, &ClausulasPadrao::C12,
    &ClausulasPadrao::C13, &ClausulasPadrao::C14, &ClausulasPadrao::C15, &ClausulasPadrao::C16};

// N is deduced from the member array, so the list always holds N texts, in the array's order.
template <class R, std::size_t N>
QStringList lista(const R &registro, QString R::*const (&membros)[N])
{
    QStringList textos;
    for (QString R::*membro : membros)
        textos << registro.*membro;
    return textos;
}

// QStringList::value gives an empty text past the end, and the loop stops at N. Example: three
// texts set c1 to c3 and empty c4 to c16; a seventeenth text is ignored.
template <class R, std::size_t N>
void define(R &registro, QString R::*const (&membros)[N], const QStringList &textos)
{
    for (std::size_t i = 0; i < N; ++i)
        registro.*membros[i] = textos.value(qsizetype(i));
}

// A failed save carrying the database's current status and no code.
GravacaoContrato falhou(const Database &db)
{
    return {false, db.status(), {}};
}

bool insere(Database &db, const Contrato &contrato)
{
    // values() lists the fields in the column order of tabelaContrato, matching insertStatement.
    return db.exec(tabelaContrato().insertStatement(), tabelaContrato().values(contrato));
}

} // namespace

QStringList Contrato::clausulas() const
{
    return lista(*this, clausulasDoContrato);
}

void Contrato::defineClausulas(const QStringList &textos)
{
    define(*this, clausulasDoContrato, textos);
}

QStringList ClausulasPadrao::clausulas() const
{
    return lista(*this, clausulasPadraoDaTabela);
}

void ClausulasPadrao::defineClausulas(const QStringList &textos)
{
    define(*this, clausulasPadraoDaTabela, textos);
}

const platform::RecordTable<Contrato> &tabelaContrato()
{
    // A function-local static, built once on first call. This column order decides the order of
    // values(), the insert and the select. a1 is the only column marked identifying().
    static const platform::RecordTable<Contrato> tabela{
        arquivoContratos,
        QStringLiteral("consi"),
        {
            ColunaContrato("CODIGO", &Contrato::CODIGO),
            ColunaContrato("DATA", &Contrato::DATA),
            ColunaContrato("a1", &Contrato::a1).identifying(),
            ColunaContrato("a2", &Contrato::a2),
            ColunaContrato("a3", &Contrato::a3),
            ColunaContrato("a4", &Contrato::a4),
            ColunaContrato("a5", &Contrato::a5),
            ColunaContrato("a6", &Contrato::a6),
            ColunaContrato("a7", &Contrato::a7),
            ColunaContrato("a8", &Contrato::a8),
            ColunaContrato("a9", &Contrato::a9),
            ColunaContrato("a10", &Contrato::a10),
            ColunaContrato("a11", &Contrato::a11),
            ColunaContrato("a12", &Contrato::a12),
            ColunaContrato("a13", &Contrato::a13),
            ColunaContrato("a14", &Contrato::a14),
            ColunaContrato("a15", &Contrato::a15),
            ColunaContrato("X1", &Contrato::X1),
            ColunaContrato("X2", &Contrato::X2),
            ColunaContrato("X3", &Contrato::X3),
            ColunaContrato("X4", &Contrato::X4),
            ColunaContrato("c17", &Contrato::c17),
            ColunaContrato("c18", &Contrato::c18),
            ColunaContrato("a20", &Contrato::a20),
            ColunaContrato("a21", &Contrato::a21),
            ColunaContrato("a22", &Contrato::a22),
            ColunaContrato("a23", &Contrato::a23),
            ColunaContrato("a16", &Contrato::a16),
            ColunaContrato("a17", &Contrato::a17),
            ColunaContrato("a24", &Contrato::a24),
            ColunaContrato("a25", &Contrato::a25),
            ColunaContrato("a18", &Contrato::a18),
            ColunaContrato("c1", &Contrato::c1),
            ColunaContrato("c2", &Contrato::c2),
            ColunaContrato("c3", &Contrato::c3),
            ColunaContrato("c4", &Contrato::c4),
            ColunaContrato("c5", &Contrato::c5),
            ColunaContrato("c6", &Contrato::c6),
            ColunaContrato("c7", &Contrato::c7),
            ColunaContrato("c8", &Contrato::c8),
            ColunaContrato("c9", &Contrato::c9),
            ColunaContrato("c10", &Contrato::c10),
            ColunaContrato("c11", &Contrato::c11),
            ColunaContrato("c12", &Contrato::c12),
            ColunaContrato("c13", &Contrato::c13),
            ColunaContrato("c14", &Contrato::c14),
            ColunaContrato("c15", &Contrato::c15),
            ColunaContrato("c16", &Contrato::c16),
            ColunaContrato("c30", &Contrato::c30),
            ColunaContrato("c31", &Contrato::c31),
            ColunaContrato("n1", &Contrato::n1),
            ColunaContrato("n2", &Contrato::n2),
            ColunaContrato("n3", &Contrato::n3),
            ColunaContrato("n4", &Contrato::n4),
            ColunaContrato("n5", &Contrato::n5),
        }};
    return tabela;
}

platform::DataFileSchema esquemaContratos()
{
    // The unique index on CODIGO makes a second row with an existing code fail to insert; the DATA
    // index serves the period queries.
    return {arquivoContratos,
            {{tabelaContrato().createStatement(), QStringLiteral("CREATE UNIQUE INDEX consi_codigo ON consi (CODIGO)"),
              QStringLiteral("CREATE INDEX consi_data ON consi (DATA)")}}};
}

const platform::RecordTable<ClausulasPadrao> &tabelaClausulas()
{
    static const platform::RecordTable<ClausulasPadrao> tabela{
        arquivoClausulas,
        QStringLiteral("CLA"),
        {
            ColunaClausula("C1", &ClausulasPadrao::C1),
            ColunaClausula("C2", &ClausulasPadrao::C2),
            ColunaClausula("C3", &ClausulasPadrao::C3),
            ColunaClausula("C4", &ClausulasPadrao::C4),
            ColunaClausula("C5", &ClausulasPadrao::C5),
            ColunaClausula("C6", &ClausulasPadrao::C6),
            ColunaClausula("C7", &ClausulasPadrao::C7),
            ColunaClausula("C8", &ClausulasPadrao::C8),
            ColunaClausula("C9", &ClausulasPadrao::C9),
            ColunaClausula("C10", &ClausulasPadrao::C10),
            ColunaClausula("C11", &ClausulasPadrao::C11),
            ColunaClausula("C12", &ClausulasPadrao::C12),
            ColunaClausula("C13", &ClausulasPadrao::C13),
            ColunaClausula("C14", &ClausulasPadrao::C14),
            ColunaClausula("C15", &ClausulasPadrao::C15),
            ColunaClausula("C16", &ClausulasPadrao::C16),
            ColunaClausula("C30", &ClausulasPadrao::C30),
            ColunaClausula("C31", &ClausulasPadrao::C31),
        }};
    return tabela;
}

platform::DataFileSchema esquemaClausulas()
{
    const QStringList colunas = tabelaClausulas().writtenNames();
    // One '' per written column, joined by commas, so the seeded row has every column empty.
    const QString vazias = QStringList(colunas.size(), QStringLiteral("''")).join(QStringLiteral(", "));
    return {arquivoClausulas,
            {{tabelaClausulas().createStatement(),
              QStringLiteral("INSERT INTO CLA (%1) VALUES (%2)").arg(colunas.join(QStringLiteral(", ")), vazias)}}};
}

const platform::RecordTable<Vendedor> &tabelaVendedor()
{
    // Table A1 of the sellers' file, with one column also named A1.
    static const platform::RecordTable<Vendedor> tabela{
        arquivoVendedores, QStringLiteral("A1"), {platform::Column<Vendedor>("A1", &Vendedor::A1)}};
    return tabela;
}

platform::DataFileSchema esquemaVendedores()
{
    // One row per name, whatever its letter case: two computers adding the same seller at once
    // store it once.
    return {arquivoVendedores,
            {{QStringLiteral("CREATE TABLE A1 (A1 %1)").arg(QLatin1String(platform::textType)),
              QStringLiteral("CREATE UNIQUE INDEX A1_nome ON A1 (A1)")}}};
}

// --- Contracts ----------------------------------------------------------------------------------

platform::ReadResult<QString> ProximoCodigo(Database &db)
{
    // A closed database is not queried; the code stays empty.
    const QString codigo = db.isOpen() ? db.nextKey(tabelaContrato().table, QStringLiteral("CODIGO"), digitosDoCodigo,
                                                    digitosMaximosDoCodigo)
                                       : QString();
    // On a failed status the code is dropped, so callers see either a full code or an empty one.
    return {db, db.ok() ? codigo : QString()};
}

platform::ReadResult<QString> ProximoCodigo()
{
    Database db(arquivoContratos);
    return ProximoCodigo(db);
}

platform::ReadResult<std::optional<Contrato>> contratoPorCodigo(Database &db, const QString &codigo)
{
    // A failed read also gives no row; the status in the result distinguishes that from an absent
    // code.
    const std::optional<platform::Row> row =
        db.first(tabelaContrato().select() + QStringLiteral(" WHERE CODIGO = ?"), {codigo});
    if (!row)
        return {db, std::nullopt};
    return {db, tabelaContrato().read(*row)};
}

platform::ReadResult<std::optional<Contrato>> contratoPorCodigo(const QString &codigo)
{
    Database db(arquivoContratos);
    return contratoPorCodigo(db, codigo);
}

platform::ReadResult<QList<Contrato>> contratosDoPeriodo(Database &db, const QDate &inicio, const QDate &fim)
{
    // The days are passed as ISO text, which sorts like the dates themselves, so BETWEEN and ORDER
    // BY compare them correctly. rowid orders contracts of one day.
    const platform::Rows rows = db.select(
        tabelaContrato().select() + QStringLiteral(" WHERE DATA BETWEEN ? AND ? ORDER BY DATA, rowid"),
        {platform::isoDate(inicio), platform::isoDate(fim)});
    // A failed read gives an empty list, never a partial one.
    return {db, db.ok() ? tabelaContrato().readAll(rows) : QList<Contrato>()};
}

platform::ReadResult<QList<Contrato>> contratosDoPeriodo(const QDate &inicio, const QDate &fim)
{
    Database db(arquivoContratos);
    return contratosDoPeriodo(db, inicio, fim);
}

platform::RowQuery consultaContratosDoPeriodo(const QDate &inicio, const QDate &fim)
{
    // Same condition and parameters as contratosDoPeriodo, ordered by DATA alone. The rows are
    // read later, by the grid's RowPages.
    return {arquivoContratos,
            tabelaContrato().table,
            QStringLiteral("DATA BETWEEN ? AND ?"),
            {platform::isoDate(inicio), platform::isoDate(fim)},
            QStringLiteral("DATA"),
            tabelaContrato().selectList(),
            {}};
}

GravacaoContrato GravaContrato(Database &db, const Contrato &contrato, Origem origem)
{
    // A copy, so the caller's contract keeps its fields. c30 and c31 are always written empty.
    Contrato gravado = contrato;
    gravado.c30.clear();
    gravado.c31.clear();
    if (origem == Origem::Novo) {
        // The code is taken here, inside the caller's transaction; an empty code or a failed
        // insert ends the save.
        gravado.CODIGO = db.nextKey(tabelaContrato().table, QStringLiteral("CODIGO"), digitosDoCodigo,
                                    digitosMaximosDoCodigo);
        if (gravado.CODIGO.isEmpty() || !insere(db, gravado))
            return falhou(db);
        return {true, db.status(), gravado.CODIGO};
    }
    QVariantList valores = tabelaContrato().values(gravado);
    // The update statement's WHERE parameter follows the SET values, so CODIGO goes last.
    valores << gravado.CODIGO;
    if (!db.exec(tabelaContrato().updateStatement(QStringLiteral("CODIGO")), valores))
        return falhou(db);
    // No row touched means the contract was deleted meanwhile; it is stored again under the same
    // code.
    if (db.rowsAffected() == 0 && !insere(db, gravado))
        return falhou(db);
    return {true, db.status(), gravado.CODIGO};
}

GravacaoContrato GravaContrato(const Contrato &contrato, Origem origem)
{
    // One connection per save.
    Database db(arquivoContratos);
    // The write lock is taken first, so that the next code stays free until the row takes it.
    platform::Transaction tx(db);
    // No transaction, no save.
    if (!tx.ok())
        return falhou(db);
    GravacaoContrato gravacao = GravaContrato(db, contrato, origem);
    // Only a save that was made is committed; a failed commit reports the database's status in
    // place of the save's.
    if (gravacao.feita && !tx.commit())
        return falhou(db);
    return gravacao;
}

platform::RewriteResult<Contrato> regravaContrato(Database &db, const Contrato &carregado, const Contrato &meu,
                                                  const QDate &dia)
{
    // semData carries the loaded DATA, so the comparison never sees this window's day as a change
    // of its own.
    Contrato semData = meu;
    semData.DATA = carregado.DATA;
    platform::RewriteResult<Contrato> r =
        platform::rewriteAsLoaded(db, tabelaContrato(), {QStringLiteral("CODIGO")}, carregado, semData);
    // A failed rewrite returns as it is, and the day is not stamped.
    if (!r.ok())
        return r;
    // Another computer's save stamped its own day: this save's day takes its place all the same.
    r.merge.keptFromOther.removeAll(QStringLiteral("DATA"));
    // nameIn gives the table's name on this connection. The day is written by its own update after
    // the rewrite; its failure turns the whole result into Failed.
    if (!db.exec(QStringLiteral("UPDATE %1 SET DATA = ? WHERE CODIGO = ?").arg(tabelaContrato().nameIn(db)),
                 {platform::isoDate(dia), carregado.CODIGO})) {
        r.outcome = platform::AsLoaded::Failed;
        r.status = db.status();
        return r;
    }
    // The merged record returned to the window carries the new day.
    r.merge.record.DATA = dia;
    r.status = db.status();
    return r;
}

platform::RewriteResult<Contrato> regravaContrato(const Contrato &carregado, const Contrato &meu, const QDate &dia)
{
    Database db(arquivoContratos);
    // The step runs inside a transaction the platform helper opens on this connection.
    return platform::rewriteInOwnTransaction<Contrato>(db, [&] { return regravaContrato(db, carregado, meu, dia); });
}

platform::WriteResult excluiContrato(Database &db, const QString &codigo)
{
    // The exec result is not checked here; the returned WriteResult carries the connection's
    // status, and zero rows deleted is not a failure.
    db.exec(QStringLiteral("DELETE FROM consi WHERE CODIGO = ?"), {codigo});
    return db;
}

platform::WriteResult excluiContrato(const QString &codigo)
{
    Database db(arquivoContratos);
    return excluiContrato(db, codigo);
}

platform::RewriteResult<Contrato> excluiContratoMostrado(const Contrato &mostrado)
{
    // DATA is passed as the column left out of the comparison.
    return platform::deleteAsLoaded(tabelaContrato(), {QStringLiteral("CODIGO")}, mostrado, {QStringLiteral("DATA")});
}

// --- Default clauses ----------------------------------------------------------------------------

platform::ReadResult<QStringList> clausulasPadrao(Database &db)
{
    // The lowest rowid is the row that esquemaClausulas seeds.
    const std::optional<platform::Row> row = db.first(tabelaClausulas().select() + QStringLiteral(" ORDER BY rowid"));
    // Sixteen empty texts, given on a failed read as well as on an empty table.
    const QStringList vazias(quantidadeDeClausulas);
    if (!db.ok())
        return {db, vazias};
    return {db, row ? tabelaClausulas().read(*row).clausulas() : vazias};
}

platform::ReadResult<QStringList> clausulasPadrao()
{
    Database db(arquivoClausulas);
    return clausulasPadrao(db);
}

platform::WriteResult gravaClausulasPadrao(Database &db, const QStringList &textos)
{
    ClausulasPadrao padrao;
    // defineClausulas pads or cuts the list to sixteen; C30 and C31 keep their default empty text.
    padrao.defineClausulas(textos);
    QVariantList valores = tabelaClausulas().values(padrao);
    // The first row is the default one; the file never holds another.
    const QString altera = QStringLiteral("UPDATE CLA SET %1 WHERE rowid = (SELECT MIN(rowid) FROM CLA)")
                               .arg(platform::RecordTable<ClausulasPadrao>::setList(tabelaClausulas().writtenNames()));
    if (!db.exec(altera, valores))
        return db;
    // An empty table gets its row by insert; the insert's status is what gets returned.
    if (db.rowsAffected() == 0)
        db.exec(tabelaClausulas().insertStatement(), valores);
    return db;
}

platform::WriteResult gravaClausulasPadrao(const QStringList &textos)
{
    Database db(arquivoClausulas);
    // One transaction spans the update and the possible insert.
    platform::Transaction tx(db);
    if (!tx.ok())
        return db;
    const platform::WriteResult gravacao = gravaClausulasPadrao(db, textos);
    // A commit is tried only after a successful write; a failed commit returns the connection's
    // status.
    if (gravacao.ok() && !tx.commit())
        return db;
    return gravacao;
}

platform::RewriteResult<ClausulasPadrao> regravaClausulasPadrao(Database &db, const ClausulasPadrao &lidas,
                                                                const ClausulasPadrao &minhas)
{
    // The compare-and-write of the single row is left entirely to platform::rewriteSingleRow.
    return platform::rewriteSingleRow(db, tabelaClausulas(), lidas, minhas);
}

platform::RewriteResult<ClausulasPadrao> regravaClausulasPadrao(const ClausulasPadrao &lidas,
                                                                const ClausulasPadrao &minhas)
{
    return platform::rewriteSingleRow(tabelaClausulas(), lidas, minhas);
}

// --- Sellers ------------------------------------------------------------------------------------

platform::ReadResult<QStringList> ListaVendedores(Database &db)
{
    const QStringList nomes = db.texts(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1"));
    // A failed read gives an empty list.
    return {db, db.ok() ? nomes : QStringList()};
}

platform::ReadResult<QStringList> ListaVendedores()
{
    Database db(arquivoVendedores);
    return ListaVendedores(db);
}

platform::ReadResult<bool> existeVendedor(Database &db, const QString &nome)
{
    // LIMIT 1: only whether some row matches is needed.
    const bool existe = db.first(QStringLiteral("SELECT A1 FROM A1 WHERE A1 = ? LIMIT 1"), {nome}).has_value();
    return {db, existe};
}

platform::ReadResult<bool> existeVendedor(const QString &nome)
{
    Database db(arquivoVendedores);
    return existeVendedor(db, nome);
}

platform::WriteResult incluiVendedor(Database &db, const QString &nome)
{
    // A duplicate, caught by the unique index, returns a default WriteResult in place of the
    // database's error; any other failure returns the connection's status.
    if (!db.exec(QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"), {nome.toUpper()})
        && db.status().error == DataError::Duplicate)
        return platform::WriteResult();
    return db;
}

platform::WriteResult incluiVendedor(const QString &nome)
{
    Database db(arquivoVendedores);
    return incluiVendedor(db, nome);
}

platform::ReadResult<std::optional<QString>> vendedorGravado(const QString &nome)
{
    // The lookup by column A1 is left to platform::storedName.
    return platform::storedName(tabelaVendedor(), QStringLiteral("A1"), &Vendedor::A1, nome);
}

platform::RewriteResult<Vendedor> excluiVendedorMostrado(const QString &gravado)
{
    // The whole Vendedor is its one name, so the comparison is of that name alone.
    return platform::deleteAsLoaded(tabelaVendedor(), {QStringLiteral("A1")}, Vendedor{gravado});
}

platform::WriteResult excluiVendedor(Database &db, const QString &nome)
{
    // Every row with that name goes; none is no failure, and the result carries the status.
    db.exec(QStringLiteral("DELETE FROM A1 WHERE A1 = ?"), {nome});
    return db;
}

platform::WriteResult excluiVendedor(const QString &nome)
{
    Database db(arquivoVendedores);
    return excluiVendedor(db, nome);
}

} // namespace contracts
