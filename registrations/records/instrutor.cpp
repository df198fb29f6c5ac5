/*
 * Stores staff members as rows of the INSTRUTOR table, which one static column table describes and
 * which builds the select, insert, update and create statements. Each read or write is a step on
 * an open connection plus a wrapper that opens the staff file for that call. The insert wrapper
 * begins a transaction, so the free-number check and the insert run under one write lock. Pure
 * helpers put typed numbers, entry dates and CPF digits into stored form, and saves report a
 * Gravacao with the connection status and the number written.
 */
#include "registrations/records/instrutor.h"

#include "platform/dates.h"
#include "shell/common/rules/taxpayer.h"

namespace registrations {

using platform::Database;
using platform::DataError;

namespace {

using Coluna = platform::Column<Instrutor>;

// A failed read also gives false, so callers must check db.ok() before trusting the answer.
bool temNumero(Database &db, const QString &numero)
{
    return db.first(QStringLiteral("SELECT A1 FROM INSTRUTOR WHERE A1 = ? LIMIT 1"), {numero}).has_value();
}

// The outcome, with the status of the file's last statement.
GravacaoInstrutor resultado(const Database &db, Gravacao r, const QString &numero = {})
{
    // The number stays empty unless the caller passes it, which only the successful writes do.
    return {r, db.status(), numero};
}

// The column name is pasted into the SQL text and the value is bound. A missing row and a failed
// read both give nullopt, and only the returned status tells them apart.
platform::ReadResult<std::optional<Instrutor>> primeiro(Database &db, const QString &coluna, const QString &valor)
{
    const std::optional<platform::Row> row = db.first(
        QStringLiteral("%1 WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(tabelaInstrutor().select(), coluna), {valor});
    if (!row)
        return {db, std::nullopt};
    return {db, tabelaInstrutor().read(*row)};
}

} // namespace

// Equal names keep the order the rows were written in, through rowid.
const QString consultaDaListaDeInstrutores = QStringLiteral("SELECT A1, A2, A7 FROM INSTRUTOR ORDER BY A2, rowid");

// Built once, on the first call, and shared by every statement this file builds.
const platform::RecordTable<Instrutor> &tabelaInstrutor()
{
    // In the order the columns have always had. The entry date was declared as every other
    // column of this table, with the names' collation.
    static const platform::RecordTable<Instrutor> tabela{
        arquivoInstrutores,
        QStringLiteral("INSTRUTOR"),
        {
            Coluna("A1", &Instrutor::A1),
            Coluna("A2", &Instrutor::A2).identifying(),
            Coluna("A3", &Instrutor::A3).constrained("COLLATE PT"),
            Coluna("A4", &Instrutor::A4),
            Coluna("A5", &Instrutor::A5),
            Coluna("A6", &Instrutor::A6),
            Coluna("A7", &Instrutor::A7),
            Coluna("A8", &Instrutor::A8),
            Coluna("A9", &Instrutor::A9),
            Coluna("A10", &Instrutor::A10),
            Coluna("A11", &Instrutor::A11),
            Coluna("A12", &Instrutor::A12),
            Coluna("A13", &Instrutor::A13),
            Coluna("A14", &Instrutor::A14),
            Coluna("A15", &Instrutor::A15),
        }};
    return tabela;
}

// The unique index on A1 makes a racing insert of a taken number fail as a duplicate, which
// incluiInstrutor reports as NumeroJaExiste.
platform::DataFileSchema esquemaInstrutores()
{
    return {arquivoInstrutores,
            {{tabelaInstrutor().createStatement(),
              QStringLiteral("CREATE UNIQUE INDEX INSTRUTOR_numero ON INSTRUTOR (A1)"),
              QStringLiteral("CREATE INDEX INSTRUTOR_nome ON INSTRUTOR (A2)")}}};
}

// Worked: " 7 " gives "0007", "000012" gives "0012" and "12345" stays. Eighteen digits at most
// keeps toLongLong within range, and anything refused comes back untrimmed.
QString numeroDoInstrutor(const QString &digitado)
{
    const QString numero = digitado.trimmed();
    if (numero.isEmpty() || numero.size() > 18)
        return digitado;
    for (const QChar c : numero) {
        if (c < u'0' || c > u'9')
            return digitado;
    }
    return QStringLiteral("%1").arg(numero.toLongLong(), 4, 10, QLatin1Char('0'));
}

// The digits are split as dd/mm/yyyy for fromScreenDate. Any other length, or a day that does not
// exist, falls back to hoje.
QDate dataDeEntrada(const QString &digitos, const QDate &hoje)
{
    if (digitos.size() == 8) {
        const QDate data = platform::fromScreenDate(
            QStringLiteral("%1/%2/%3").arg(digitos.left(2), digitos.mid(2, 2), digitos.mid(4)));
        if (data.isValid())
            return data;
    }
    return hoje;
}

// The length is checked first, so ten digits give Apaga without running the check. Only the exact
// answer "False" refuses.
RegraCpf regraDoCpf(const QString &digitos)
{
    if (digitos.size() != 11)
        return RegraCpf::Apaga;
    return shell::ValidaCPF(digitos) == u"False" ? RegraCpf::Recusa : RegraCpf::Mantem;
}

platform::ReadResult<QString> proximoNumeroInstrutor(Database &db)
{
    // A closed connection gives an empty number without a query, and a failed nextKey also gives
    // an empty number.
    const QString numero = db.isOpen() ? db.nextKey(tabelaInstrutor().table, QStringLiteral("A1"), 4, digitosDoNumero)
                                       : QString();
    return {db, db.ok() ? numero : QString()};
}

platform::ReadResult<QString> proximoNumeroInstrutor()
{
    Database db(arquivoInstrutores);
    return proximoNumeroInstrutor(db);
}

platform::ReadResult<std::optional<Instrutor>> instrutorPorNumero(Database &db, const QString &numero)
{
    return primeiro(db, QStringLiteral("A1"), numero);
}

platform::ReadResult<std::optional<Instrutor>> instrutorPorNumero(const QString &numero)
{
    Database db(arquivoInstrutores);
    return instrutorPorNumero(db, numero);
}

platform::ReadResult<std::optional<Instrutor>> instrutorPorNome(Database &db, const QString &nome)
{
    return primeiro(db, QStringLiteral("A2"), nome);
}

platform::ReadResult<std::optional<Instrutor>> instrutorPorNome(const QString &nome)
{
    Database db(arquivoInstrutores);
    return instrutorPorNome(db, nome);
}

platform::ReadResult<QStringList> ListaFuncionarios(Database &db)
{
    // On a failed read the list is empty rather than partial.
    const QStringList nomes = db.texts(QStringLiteral("SELECT A2 FROM INSTRUTOR ORDER BY A2, rowid"));
    return {db, db.ok() ? nomes : QStringList()};
}

platform::ReadResult<QStringList> ListaFuncionarios()
{
    Database db(arquivoInstrutores);
    return ListaFuncionarios(db);
}

// The record is copied, so a replaced number never changes the caller's record. Worked: a proposed
// "0005" that is already taken is swapped for the number nextKey gives, and that number comes back
// in `numero`.
GravacaoInstrutor incluiInstrutor(Database &db, const Instrutor &instrutor, OrigemDoNumero origem)
{
    Instrutor novo = instrutor;
    const bool existe = temNumero(db, novo.A1);
    if (!db.ok())
        return resultado(db, Gravacao::Falhou);
    if (existe) {
        if (origem == OrigemDoNumero::Digitado)
            return resultado(db, Gravacao::NumeroJaExiste);
        // An empty key from nextKey means the read failed.
        novo.A1 = db.nextKey(tabelaInstrutor().table, QStringLiteral("A1"), 4, digitosDoNumero);
        if (novo.A1.isEmpty())
            return resultado(db, Gravacao::Falhou);
    }
    if (!db.exec(tabelaInstrutor().insertStatement(), tabelaInstrutor().values(novo))) {
        // Another computer may have taken the number since it was looked at.
        if (db.status().error == DataError::Duplicate)
            return resultado(db, Gravacao::NumeroJaExiste);
        return resultado(db, Gravacao::Falhou);
    }
    return resultado(db, Gravacao::Feita, novo.A1);
}

GravacaoInstrutor incluiInstrutor(const Instrutor &instrutor, OrigemDoNumero origem)
{
    Database db(arquivoInstrutores);
    // The write lock is held from the start of the transaction: the next number stays free until
    // this row takes it.
    platform::Transaction tx(db);
    // A transaction that cannot begin ends the insert before any read.
    if (!tx.ok())
        return resultado(db, Gravacao::Falhou);
    GravacaoInstrutor gravacao = incluiInstrutor(db, instrutor, origem);
    // Only Feita is committed, and a failed commit turns it into Falhou.
    if (gravacao.resultado == Gravacao::Feita && !tx.commit())
        return resultado(db, Gravacao::Falhou);
    return gravacao;
}

GravacaoInstrutor alteraInstrutor(Database &db, const Instrutor &instrutor)
{
    // The number is appended as the parameter of the WHERE on A1, after every column's value, A1
    // itself included.
    QVariantList valores = tabelaInstrutor().values(instrutor);
    valores << instrutor.A1;
    if (!db.exec(tabelaInstrutor().updateStatement(QStringLiteral("A1")), valores))
        return resultado(db, Gravacao::Falhou);
    // Zero rows changed means no row had that number.
    return resultado(db, db.rowsAffected() == 0 ? Gravacao::NumeroNaoExiste : Gravacao::Feita, instrutor.A1);
}

GravacaoInstrutor alteraInstrutor(const Instrutor &instrutor)
{
    Database db(arquivoInstrutores);
    return alteraInstrutor(db, instrutor);
}

// The row is found by A1 alone.
platform::RewriteResult<Instrutor> regravaInstrutor(const Instrutor &carregado, const Instrutor &meu)
{
    return platform::rewriteAsLoaded(tabelaInstrutor(), {QStringLiteral("A1")}, carregado, meu);
}

platform::RewriteResult<Instrutor> excluiInstrutor(Database &db, const Instrutor &mostrado)
{
    return platform::deleteAsLoaded(db, tabelaInstrutor(), {QStringLiteral("A1")}, mostrado);
}

// Both delete forms find the row by A1 alone.
platform::RewriteResult<Instrutor> excluiInstrutor(const Instrutor &mostrado)
{
    return platform::deleteAsLoaded(tabelaInstrutor(), {QStringLiteral("A1")}, mostrado);
}

} // namespace registrations
