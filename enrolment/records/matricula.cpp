/*
 * Reads and changes enrolments in table Matri of Matri.mdb through one RecordTable that maps
 * Matricula's fields to the columns, marking A1, A2 and A10 as identifying. Each step that takes a
 * connection first looks up the table's name on it and fails with notOnConnection when Matri.mdb
 * is not there. An overload without a connection opens its own on Matri.mdb and passes it in. The
 * steps count a class's rows, list enrolments by name, by class or all, give the next enrolment
 * number, change a position and delete.
 */
#include "enrolment/records/matricula.h"

namespace enrolment {

using platform::Database;
using platform::DataStatus;

const platform::RecordTable<Matricula> &tabelaMatricula()
{
    // Built on the first call and shared by every later one, so the mapping is set up once.
    static const platform::RecordTable<Matricula> tabela{
        arquivoMatriculas,
        QStringLiteral("Matri"),
        {
            {"Codigo", &Matricula::Codigo},
            platform::Column<Matricula>("A1", &Matricula::A1).identifying(),
            platform::Column<Matricula>("A2", &Matricula::A2).identifying(),
            {"A3", &Matricula::A3},
            {"A4", &Matricula::A4},
            {"A5", &Matricula::A5},
            {"A6", &Matricula::A6},
            {"A7", &Matricula::A7},
            {"A8", &Matricula::A8},
            {"A9", &Matricula::A9},
            platform::Column<Matricula>("A10", &Matricula::A10).identifying(),
            {"A11", &Matricula::A11},
            {"A12", &Matricula::A12},
            {"A13", &Matricula::A13},
            {"A14", &Matricula::A14},
            {"k1", &Matricula::k1},
            {"k2", &Matricula::k2},
            {"k3", &Matricula::k3},
        }};
    return tabela;
}

platform::DataFileSchema esquemaMatriculas()
{
    // The name index comes in its own group, after the table and its first two indexes.
    return {arquivoMatriculas,
            {{tabelaMatricula().createStatement(), QStringLiteral("CREATE UNIQUE INDEX Matri_codigo ON Matri (Codigo)"),
              QStringLiteral("CREATE INDEX Matri_turma ON Matri (A1, A2)")},
             // A student's enrolments are read by name at every look-up.
             {QStringLiteral("CREATE INDEX Matri_A11 ON Matri (A11)")}}};
}

platform::ReadResult<int> alunosNaTurma(Database &db, const QString &curso, const QString &turma)
{
    const QString tabela = tabelaMatricula().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<int>::failed(tabelaMatricula().notOnConnection());
    const QVariant count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE A1 = ? AND A2 = ?").arg(tabela), {curso, turma});
    // A failed query leaves count empty, which reads as 0; the status in the result carries the
    // failure.
    return {db, int(count.toLongLong())};
}

platform::ReadResult<int> aprovadosNaTurma(Database &db, const QString &curso, const QString &turma)
{
    const QString tabela = tabelaMatricula().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<int>::failed(tabelaMatricula().notOnConnection());
    const QVariant count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE A1 = ? AND A2 = ? AND A14 = ?").arg(tabela),
                  {curso, turma, posicaoAprovado});
    return {db, int(count.toLongLong())};
}

platform::ReadResult<int> aprovadosNaTurma(const QString &curso, const QString &turma)
{
    Database db(arquivoMatriculas);
    return aprovadosNaTurma(db, curso, turma);
}

platform::ReadResult<QList<Matricula>> matriculasEmNomeDe(Database &db, const QString &nome)
{
    const QString tabela = tabelaMatricula().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<Matricula>>::failed(tabelaMatricula().notOnConnection());
    // The name column ignores letter case; this link does not, so the comparison is made binary.
    // The first comparison, in the column's own order, is the one its index serves; the binary one
    // then keeps only the exact name. The empty name also finds the rows stored without one.
    const QString exato = nome.isNull() ? QStringLiteral("") : nome;
    const QString condicao = exato.isEmpty() ? QStringLiteral("(A11 = ? AND A11 = ? COLLATE BINARY) OR A11 IS NULL")
                                             : QStringLiteral("A11 = ? AND A11 = ? COLLATE BINARY");
    // Both placeholders take the same text; rows come in enrolment number order, since Codigo is
    // unique.
    const platform::Rows rows =
        db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY Codigo, rowid")
                      .arg(tabelaMatricula().selectList(), tabela, condicao),
                  {exato, exato});
    return {db, tabelaMatricula().readAll(rows)};
}

platform::ReadResult<QList<Matricula>> matriculasEmNomeDe(const QString &nome)
{
    Database db(arquivoMatriculas);
    return matriculasEmNomeDe(db, nome);
}

namespace {

// The table as the connection names it, or the outcome of a step run where the file is not.
template <class T>
std::optional<platform::ReadResult<T>> semTabela(const Database &db, QString &tabela)
{
    // tabela is filled on every call, and the caller may use it only when nothing is returned.
    tabela = tabelaMatricula().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<T>::failed(tabelaMatricula().notOnConnection());
    return std::nullopt;
}

} // namespace

platform::ReadResult<QList<Matricula>> matriculasDaTurma(Database &db, const QString &curso, const QString &turma)
{
    QString tabela;
    if (auto falta = semTabela<QList<Matricula>>(db, tabela))
        return *falta;
    const platform::Rows rows = db.select(
        tabelaMatricula().selectFrom(tabela, QStringLiteral("WHERE A1 = ? AND A2 = ? ORDER BY rowid")), {curso, turma});
    return {db, tabelaMatricula().readAll(rows)};
}

platform::ReadResult<QList<Matricula>> matriculasDaTurma(const QString &curso, const QString &turma)
{
    Database db(arquivoMatriculas);
    return matriculasDaTurma(db, curso, turma);
}

platform::ReadResult<QList<Matricula>> todasAsMatriculas(Database &db)
{
    QString tabela;
    if (auto falta = semTabela<QList<Matricula>>(db, tabela))
        return *falta;
    // Ordered by student name, then by insertion within a name.
    const platform::Rows rows = db.select(tabelaMatricula().selectFrom(tabela, QStringLiteral("ORDER BY A11, rowid")));
    return {db, tabelaMatricula().readAll(rows)};
}

platform::ReadResult<QList<Matricula>> todasAsMatriculas()
{
    Database db(arquivoMatriculas);
    return todasAsMatriculas(db);
}

platform::ReadResult<qint64> proximaMatricula(Database &db)
{
    QString tabela;
    if (auto falta = semTabela<qint64>(db, tabela))
        return *falta;
    const QVariant maior = db.scalar(QStringLiteral("SELECT MAX(Codigo) FROM %1").arg(tabela));
    // MAX over an empty table is NULL, hence 1; a stored 41 gives 42.
    return {db, maior.isNull() ? 1 : maior.toLongLong() + 1};
}

platform::ReadResult<qint64> proximaMatricula()
{
    Database db(arquivoMatriculas);
    return proximaMatricula(db);
}

QString codigoDaMatricula(qint64 codigo)
{
    // Eleven digits with leading zeros and no truncation: 42 gives "00000000042".
    return QStringLiteral("%1").arg(codigo, 11, 10, QLatin1Char('0'));
}

LinhasDaMatricula mudaPosicao(Database &db, qint64 codigo, const QString &posicao)
{
    const QString tabela = tabelaMatricula().nameIn(db);
    if (tabela.isEmpty())
        return {0, tabelaMatricula().notOnConnection()};
    // Codigo has a unique index, so at most one row changes; 0 rows affected means there is no
    // such enrolment.
    if (!db.exec(QStringLiteral("UPDATE %1 SET A14 = ? WHERE Codigo = ?").arg(tabela), {posicao, codigo}))
        return {0, db.status()};
    return {db.rowsAffected(), db.status()};
}

LinhasDaMatricula mudaPosicao(qint64 codigo, const QString &posicao)
{
    Database db(arquivoMatriculas);
    return mudaPosicao(db, codigo, posicao);
}

LinhasDaMatricula apagaMatricula(Database &db, qint64 codigo)
{
    const QString tabela = tabelaMatricula().nameIn(db);
    if (tabela.isEmpty())
        return {0, tabelaMatricula().notOnConnection()};
    // As with the position, 0 rows deleted means no enrolment had that number.
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(tabela), {codigo}))
        return {0, db.status()};
    return {db.rowsAffected(), db.status()};
}

LinhasDaMatricula apagaMatricula(qint64 codigo)
{
    Database db(arquivoMatriculas);
    return apagaMatricula(db, codigo);
}

platform::RewriteResult<Matricula> apagaMatriculaMostrada(const Matricula &mostrada)
{
    // The row is picked by its Codigo; whatever else of `mostrada` is checked before deleting
    // rests with deleteAsLoaded.
    return platform::deleteAsLoaded(tabelaMatricula(), {QStringLiteral("Codigo")}, mostrada);
}

} // namespace enrolment
