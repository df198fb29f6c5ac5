/*
 * Reads and writes the students' table ALUNOS and the answers' table ope through
 * platform::Database, and keeps the students' photographs in a folder beside the program. Most
 * operations come as a step on an open connection and a wrapper that opens the file, adding a
 * transaction for additions and deletions of students. Every number is normalized by numeroDoAluno
 * before it is looked up or written. The navigator splits numbers into two Grupo records, digits
 * alone then all others. lugar reads a student's sort keys, and vizinho reads the single next row
 * in one direction. Photograph names are confined to the folder by caminhoDaFoto, and guardaFoto
 * copies a chosen picture under a free name.
 */
#include "registrations/records/aluno.h"

#include "platform/dates.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>


namespace registrations {

using platform::Database;
using platform::DataError;

namespace {

using Coluna = platform::Column<Aluno>;

// The student's first row under a column's value, in the order the rows were added.
platform::ReadResult<std::optional<Aluno>> primeiro(Database &db, const QString &coluna, const QVariant &valor)
{
    // ORDER BY rowid picks the earliest added row when several match, which matters for C2, where
    // names repeat; the unique index on C1 lets at most one row match a number.
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("%1 WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(tabelaAluno().select(), coluna), {valor});
    // The connection travels with the result, so a caller tells a missing student from a failed
    // read by its status.
    if (!row)
        return {db, std::nullopt};
    return {db, tabelaAluno().read(*row)};
}

// The connection's status is copied so the caller learns why; the number reported is the one that
// was looked up.
GravacaoAluno falhou(const Database &db, const QString &numero)
{
    GravacaoAluno g;
    g.resultado = GravacaoAluno::Falhou;
    g.status = db.status();
    g.numero = numero;
    return g;
}

// Builds every result other than a failure; status keeps its default value.
GravacaoAluno resultado(GravacaoAluno::Resultado r, const QString &numero, const QString &nomeGravado = {})
{
    GravacaoAluno g;
    g.resultado = r;
    g.numero = numero;
    g.nomeGravado = nomeGravado;
    return g;
}

// An empty text is not digits alone, and only the ASCII digits count, matching numeros.condicao's
// `length(C1) > 0` and ltrim's '0123456789'; so each number falls in the same group here as in
// SQL.
bool soDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A part of the navigator's order: the numbers it holds, and the keys that order them; an index
// gives the first key in order, so a step reads a few rows whatever the number of students.
struct Grupo {
    // The two conditions are complementary, a NULL C1 included, so every row belongs to exactly
    // one group.
    QString condicao;
    // The ORDER BY keys, most significant first; rowid comes last, so no two rows tie and the
    // order is total.
    QStringList chaves;
    QVariant menor; // no number of the group has a first key below it
};

// The numbers of digits alone, by value through the index ALUNOS_numero; CAST reads a number too
// long for 64 bits as the largest, so those few are then told apart by their digits.
const Grupo numeros{QStringLiteral("length(C1) > 0 AND ltrim(C1, '0123456789') = ''"),
                    {QStringLiteral("CAST(C1 AS INTEGER) COLLATE BINARY"), QStringLiteral("length(ltrim(C1, '0'))"),
                     QStringLiteral("ltrim(C1, '0') COLLATE BINARY"), QStringLiteral("rowid")},
                    0};
// Every other number, through the index ALUNOS_outros, whose condition this is word for word.
const Grupo outros{QStringLiteral("(C1 IS NULL OR length(C1) = 0 OR ltrim(C1, '0123456789') <> '')"),
                   {QStringLiteral("ifnull(C1, '') COLLATE BINARY"), QStringLiteral("rowid")},
                   QStringLiteral("")};

// Expects a number already passed through numeroDoAluno, so "7" is judged as "0007".
const Grupo &grupoDe(const QString &numero)
{
    return soDigitos(numero) ? numeros : outros;
}

// The values of the group's keys for the student stored under exactly that number.
std::optional<QVariantList> lugar(Database &db, const Grupo &grupo, const QString &numero)
{
    // `C1 = ?` compares as the column does and can use the unique index ALUNOS_C1; the BINARY test
    // then keeps only the exact spelling, so "A1" does not find "a1". The number is bound twice,
    // once for each placeholder.
    const std::optional<platform::Row> row = db.first(
        QStringLiteral("SELECT %1 FROM ALUNOS WHERE C1 = ? AND C1 COLLATE BINARY = ?").arg(grupo.chaves.join(u", ")),
        {numero, numero});
    if (!row)
        return std::nullopt;
    // The values come in the order of grupo.chaves, as vizinho compares them in a row value.
    QVariantList valores;
    for (int i = 0; i < row->record().count(); ++i)
        valores << row->record().value(i);
    return valores;
}

// The group's number next to the place `de` going on (or back); with no place, its first (or last).
std::optional<QString> vizinho(Database &db, const Grupo &grupo, bool frente, const QVariantList &de = {})
{
    // Backward reads use descending order on every key.
    const QString ordem = frente ? QString() : QStringLiteral(" DESC");
    QString sql = QStringLiteral("SELECT C1 FROM ALUNOS WHERE ") + grupo.condicao;
    // The first key alone bounds the range of the index, even when it bounds nothing: without a
    // range, SQLite would rather sort the file than read the index for the first key and sort the
    // few numbers that share it by the others.
    QVariantList valores;
    if (de.isEmpty()) {
        // With no place, the bound holds for every row of the group: for numeros, CAST of digits
        // alone is never below 0; for outros, ifnull(C1, '') is never below ''.
        sql += QStringLiteral(" AND %1 >= ?").arg(grupo.chaves.first());
        valores << grupo.menor;
    } else {
        // The row value (k1, k2, ...) > (v1, v2, ...) keeps only rows strictly past the place. The
        // extra `k1 >= v1` repeats its first part as a range. For "0007" at rowid 5, going on
        // reads CAST >= 7 AND (CAST, length, digits, rowid) > (7, 1, '7', 5).
        sql += QStringLiteral(" AND %1 %2 ? AND (%3) %4 (%5)")
                   .arg(grupo.chaves.first(), frente ? QStringLiteral(">=") : QStringLiteral("<="),
                        grupo.chaves.join(u", "), frente ? QStringLiteral(">") : QStringLiteral("<"),
                        QStringList(de.size(), QStringLiteral("?")).join(u", "));
        // One value for the lone bound, then the whole place for the row value: 1 + de.size()
        // values for as many placeholders.
        valores << de.first() << de;
    }
    // Joining with ordem + ", " gives each key but the last its direction, and the trailing ordem
    // covers the last one: "k1 DESC, k2 DESC, rowid DESC".
    sql += QStringLiteral(" ORDER BY %1%2 LIMIT 1").arg(grupo.chaves.join(ordem + QStringLiteral(", ")), ordem);
    const std::optional<platform::Row> row = db.first(sql, valores);
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("C1"));
}

// Files of different sizes are never opened. An empty block means a read failed or ended early,
// and counts as different; the final check requires both files to end together.
bool mesmoConteudo(const QString &a, const QString &b)
{
    QFile x(a);
    QFile y(b);
    if (x.size() != y.size() || !x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly))
        return false;
    while (!x.atEnd()) {
        const QByteArray bloco = x.read(64 * 1024);
        if (bloco.isEmpty() || bloco != y.read(bloco.size()))
            return false;
    }
    return y.atEnd();
}

// "ana.jpg" as the n-th file of that name: "ana (2).jpg".
QString nomeNumerado(const QString &nome, int n)
{
    // completeBaseName stops at the last dot, so "foto.tar.gz" becomes "foto.tar (2).gz", "ana"
    // becomes "ana (2)", and "ana." keeps its trailing dot as "ana (2).".
    const QFileInfo info(nome);
    const QString base = info.completeBaseName();
    const QString extensao = info.suffix();
    const QString numerado = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return extensao.isEmpty() && !nome.endsWith(u'.') ? numerado : numerado + u'.' + extensao;
}

} // namespace

// Built on the first call and kept for the rest of the run; C2 alone is marked identifying.
const platform::RecordTable<Aluno> &tabelaAluno()
{
    // In the order the columns have always had.
    static const platform::RecordTable<Aluno> tabela{
        arquivoAlunos,
        QStringLiteral("ALUNOS"),
        {
            Coluna("C1", &Aluno::C1),   Coluna("C2", &Aluno::C2).identifying(),   Coluna("C3", &Aluno::C3),
            Coluna("C4", &Aluno::C4),   Coluna("C5", &Aluno::C5),   Coluna("C6", &Aluno::C6),
            Coluna("C7", &Aluno::C7),   Coluna("C8", &Aluno::C8),   Coluna("C9", &Aluno::C9),
            Coluna("C10", &Aluno::C10), Coluna("C11", &Aluno::C11), Coluna("C12", &Aluno::C12),
            Coluna("C13", &Aluno::C13), Coluna("C14", &Aluno::C14), Coluna("C15", &Aluno::C15),
            Coluna("C16", &Aluno::C16), Coluna("C17", &Aluno::C17), Coluna("C18", &Aluno::C18),
            Coluna("C19", &Aluno::C19), Coluna("C20", &Aluno::C20), Coluna("C21", &Aluno::C21),
            Coluna("M29", &Aluno::M29), Coluna("C39", &Aluno::C39), Coluna("C40", &Aluno::C40),
        }};
    return tabela;
}

platform::DataFileSchema esquemaAlunos()
{
    // The unique index ALUNOS_C1 refuses a second row under a taken number; incluiAluno reads that
    // refusal as NumeroJaExiste.
    return {arquivoAlunos,
            {{tabelaAluno().createStatement(), QStringLiteral("CREATE UNIQUE INDEX ALUNOS_C1 ON ALUNOS (C1)"),
              QStringLiteral("CREATE INDEX ALUNOS_C2 ON ALUNOS (C2)")},
             // The next number reads the highest one through this index (Database::nextKey).
             {QStringLiteral("CREATE INDEX ALUNOS_numero ON ALUNOS (CAST(C1 AS INTEGER) COLLATE BINARY)")},
             // The navigator reads the numbers that are not digits alone through this one; it
             // holds no row in a file whose numbers are all digits.
             {QStringLiteral("CREATE INDEX ALUNOS_outros ON ALUNOS (ifnull(C1, '') COLLATE BINARY) WHERE C1 IS NULL "
                             "OR length(C1) = 0 OR ltrim(C1, '0123456789') <> ''")}}};
}

const platform::RecordTable<Opcao> &tabelaOpcao()
{
    static const platform::RecordTable<Opcao> tabela{
        arquivoOpcoes, QStringLiteral("ope"), {platform::Column<Opcao>("ope", &Opcao::ope)}};
    return tabela;
}

platform::DataFileSchema esquemaOpcoes()
{
    return {arquivoOpcoes,
            {{tabelaOpcao().createStatement(), QStringLiteral("CREATE UNIQUE INDEX ope_ope ON ope (ope)")}}};
}

// " 00012 " trims to "00012", drops three zeros to "12" and pads to "0012". "0000" keeps one zero
// and comes back as "0000". Text that is not all digits comes back untrimmed, blanks and all.
QString numeroDoAluno(const QString &digitado)
{
    const QString numero = digitado.trimmed();
    // A blank or empty entry is returned as typed, not trimmed.
    if (numero.isEmpty())
        return digitado;
    for (const QChar c : numero) {
        if (c < u'0' || c > u'9')
            return digitado;
    }
    // Digit by digit, so that no length of number overflows.
    qsizetype zeros = 0;
    // Stopping one short of the end keeps a single zero for a number made only of zeros.
    while (zeros < numero.size() - 1 && numero.at(zeros) == u'0')
        ++zeros;
    const QString significativo = numero.mid(zeros);
    // rightJustified pads but never cuts, so "12345" stays five digits.
    return significativo.rightJustified(4, QLatin1Char('0'));
}

platform::ReadResult<QString> proximoNumeroDeAluno(Database &db)
{
    const QString numero = db.nextKey(tabelaAluno().table, QStringLiteral("C1"), 4, digitosDoNumero);
    return {db, numero};
}

platform::ReadResult<QString> proximoNumeroDeAluno()
{
    Database db(arquivoAlunos);
    return proximoNumeroDeAluno(db);
}

platform::ReadResult<qint64> quantidadeDeAlunos(Database &db)
{
    const QVariant count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALUNOS"));
    // A failed count reads as 0; the status carried with it says it failed.
    return {db, db.ok() ? count.toLongLong() : qint64(0)};
}

platform::ReadResult<qint64> quantidadeDeAlunos()
{
    Database db(arquivoAlunos);
    return quantidadeDeAlunos(db);
}

platform::ReadResult<std::optional<Aluno>> AlunoPorNumero(Database &db, const QString &numero)
{
    // Normalized first, so "7" finds the student stored as "0007".
    return primeiro(db, QStringLiteral("C1"), numeroDoAluno(numero));
}

platform::ReadResult<std::optional<Aluno>> AlunoPorNumero(const QString &numero)
{
    Database db(arquivoAlunos);
    return AlunoPorNumero(db, numero);
}

platform::ReadResult<std::optional<Aluno>> AlunoPorNome(Database &db, const QString &nome)
{
    return primeiro(db, QStringLiteral("C2"), nome);
}

platform::ReadResult<std::optional<Aluno>> AlunoPorNome(const QString &nome)
{
    Database db(arquivoAlunos);
    return AlunoPorNome(db, nome);
}

platform::ReadResult<QStringList> ListaAlunos(Database &db)
{
    // rowid after C2 keeps students of the same name in the order they were added.
    const QStringList nomes = db.texts(QStringLiteral("SELECT C2 FROM ALUNOS ORDER BY C2, rowid"));
    return {db, nomes};
}

platform::ReadResult<QStringList> ListaAlunos()
{
    Database db(arquivoAlunos);
    return ListaAlunos(db);
}

platform::ReadResult<std::optional<QString>> primeiroNumeroDeAluno(Database &db)
{
    // Digits-only numbers come first in the order, so the other group is read only when there are
    // none. db.ok() keeps a failed read from being followed by a second query.
    std::optional<QString> numero = vizinho(db, numeros, true);
    if (!numero && db.ok())
        numero = vizinho(db, outros, true);
    return {db, numero};
}

platform::ReadResult<std::optional<QString>> primeiroNumeroDeAluno()
{
    Database db(arquivoAlunos);
    return primeiroNumeroDeAluno(db);
}

platform::ReadResult<std::optional<QString>> ultimoNumeroDeAluno(Database &db)
{
    // The mirror of the first number: the other group ends the order, so it is read first going
    // back.
    std::optional<QString> numero = vizinho(db, outros, false);
    if (!numero && db.ok())
        numero = vizinho(db, numeros, false);
    return {db, numero};
}

platform::ReadResult<std::optional<QString>> ultimoNumeroDeAluno()
{
    Database db(arquivoAlunos);
    return ultimoNumeroDeAluno(db);
}

platform::ReadResult<std::optional<QString>> numeroDeAlunoAnterior(Database &db, const QString &numero)
{
    const QString aqui = numeroDoAluno(numero);
    const Grupo &grupo = grupoDe(aqui);
    const std::optional<QVariantList> de = lugar(db, grupo, aqui);
    // lugar gives no place both for a failed read and for an unknown number, so the status is
    // checked before `de`.
    if (!db.ok())
        return {db, std::nullopt};
    // An unknown number stays where it is going back.
    if (!de)
        return {db, aqui};
    std::optional<QString> antes = vizinho(db, grupo, false, *de);
    // Before the first of the other group comes the last digits-only number; before the first
    // digits-only number there is none.
    if (!antes && db.ok() && &grupo == &outros)
        antes = vizinho(db, numeros, false);
    return {db, antes};
}

platform::ReadResult<std::optional<QString>> numeroDeAlunoAnterior(const QString &numero)
{
    Database db(arquivoAlunos);
    return numeroDeAlunoAnterior(db, numero);
}

platform::ReadResult<std::optional<QString>> numeroDeAlunoSeguinte(Database &db, const QString &numero)
{
    const QString aqui = numeroDoAluno(numero);
    const Grupo &grupo = grupoDe(aqui);
    const std::optional<QVariantList> de = lugar(db, grupo, aqui);
    if (!db.ok())
        return {db, std::nullopt};
    // An unknown number leads to the first number, or to itself when the table is empty; the
    // status is the one of that read.
    if (!de) {
        const platform::ReadResult<std::optional<QString>> primeiro = primeiroNumeroDeAluno(db);
        return {primeiro.status(), primeiro->value_or(aqui)};
    }
    std::optional<QString> depois = vizinho(db, grupo, true, *de);
    // After the last digits-only number comes the first of the other group.
    if (!depois && db.ok() && &grupo == &numeros)
        depois = vizinho(db, outros, true);
    return {db, depois};
}

platform::ReadResult<std::optional<QString>> numeroDeAlunoSeguinte(const QString &numero)
{
    Database db(arquivoAlunos);
    return numeroDeAlunoSeguinte(db, numero);
}

const QString consultaAlunosPorPadrao =
    QStringLiteral("SELECT C1, C2 FROM ALUNOS WHERE C2 LIKE ? ORDER BY rowid");

QString padraoContendo(const QString &digitado)
{
    // "ana" becomes "*ana*", matching the text anywhere in a name.
    return QLatin1Char('*') + digitado + QLatin1Char('*');
}

platform::RowQuery consultaDeAlunosPorPadrao(const QString &padrao)
{
    return {arquivoAlunos, QStringLiteral("ALUNOS"), QStringLiteral("C2 LIKE ?"), {padrao}, QString(),
            QStringLiteral("C1, C2"), {}};
}

GravacaoAluno incluiAluno(Database &db, const Aluno &aluno, OrigemDoNumero origem)
{
    Aluno novo = aluno;
    novo.C1 = numeroDoAluno(aluno.C1);
    // The look-up compares as the column does, the same way the unique index judges a number
    // taken.
    const QVariant existe = db.scalar(QStringLiteral("SELECT 1 FROM ALUNOS WHERE C1 = ?"), {novo.C1});
    if (!db.ok())
        return falhou(db, novo.C1);
    QString tomado;
    if (!existe.isNull()) {
        // A typed number is never replaced: the user is told it is taken.
        if (origem == OrigemDoNumero::Digitado)
            return resultado(GravacaoAluno::NumeroJaExiste, novo.C1);
        tomado = novo.C1;
        // A proposed number that was taken is replaced by the next free one; tomado keeps the
        // taken one for the result.
        novo.C1 = db.nextKey(tabelaAluno().table, QStringLiteral("C1"), 4, digitosDoNumero);
        // An empty next number is read as a failed file, reported under the number that was taken.
        if (novo.C1.isEmpty())
            return falhou(db, tomado);
    }
    if (!db.exec(tabelaAluno().insertStatement(), tabelaAluno().values(novo))) {
        // Another computer took the number between the look-up and the write.
        if (db.status().error == DataError::Duplicate)
            return resultado(GravacaoAluno::NumeroJaExiste, novo.C1);
        return falhou(db, novo.C1);
    }
    GravacaoAluno feita = resultado(GravacaoAluno::Feita, novo.C1);
    // numeroTomado stays empty when the proposed number was free.
    feita.numeroTomado = tomado;
    return feita;
}

GravacaoAluno incluiAluno(const Aluno &aluno, OrigemDoNumero origem)
{
    Database db(arquivoAlunos);
    // The write lock is held from the start of the transaction: the next number stays free until
    // this row takes it.
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db, numeroDoAluno(aluno.C1));
    GravacaoAluno gravacao = incluiAluno(db, aluno, origem);
    // Only a successful addition is committed; any other result returns without committing.
    if (gravacao.resultado == GravacaoAluno::Feita && !tx.commit())
        return falhou(db, gravacao.numero);
    return gravacao;
}

GravacaoAluno alteraAluno(Database &db, const Aluno &aluno)
{
    Aluno gravado = aluno;
    gravado.C1 = numeroDoAluno(aluno.C1);
    // The values include C1, set to the same normalized number, so the number does not change. The
    // number is appended once more for the WHERE placeholder.
    QVariantList valores = tabelaAluno().values(gravado);
    valores << gravado.C1;
    if (!db.exec(tabelaAluno().updateStatement(QStringLiteral("C1")), valores))
        return falhou(db, gravado.C1);
    // No row updated means no student has that number.
    return resultado(db.rowsAffected() > 0 ? GravacaoAluno::Feita : GravacaoAluno::NumeroNaoExiste, gravado.C1);
}

GravacaoAluno alteraAluno(const Aluno &aluno)
{
    Database db(arquivoAlunos);
    return alteraAluno(db, aluno);
}

platform::RewriteResult<Aluno> regravaAluno(const Aluno &carregado, const Aluno &meu)
{
    return platform::rewriteAsLoaded(tabelaAluno(), {QStringLiteral("C1")}, carregado, meu);
}

GravacaoAluno excluiAluno(Database &db, const QString &numero, const QString &nome)
{
    const QString chave = numeroDoAluno(numero);
    // The name compares as the file compares names, so a name retyped in capitals is still the
    // student shown.
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT C2, C2 = ? AS mesmo FROM ALUNOS WHERE C1 = ?"), {nome, chave});
    if (!db.ok())
        return falhou(db, chave);
    if (!row)
        return resultado(GravacaoAluno::NumeroNaoExiste, chave);
    // The stored name is returned, so the window can show whose number it is.
    if (row->number(QStringLiteral("mesmo")) != 1)
        return resultado(GravacaoAluno::OutroNome, chave, row->text(QStringLiteral("C2")));
    if (!db.exec(QStringLiteral("DELETE FROM ALUNOS WHERE C1 = ?"), {chave}))
        return falhou(db, chave);
    return resultado(GravacaoAluno::Feita, chave);
}

GravacaoAluno excluiAluno(const QString &numero, const QString &nome)
{
    Database db(arquivoAlunos);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db, numeroDoAluno(numero));
    GravacaoAluno exclusao = excluiAluno(db, numero, nome);
    // The deletion is committed only when it was made; a refusal returns without committing.
    if (exclusao.resultado == GravacaoAluno::Feita && !tx.commit())
        return falhou(db, exclusao.numero);
    return exclusao;
}

platform::RewriteResult<Aluno> excluiAlunoMostrado(const Aluno &mostrado)
{
    return platform::deleteAsLoaded(tabelaAluno(), {QStringLiteral("C1")}, mostrado);
}

platform::ReadResult<QStringList> listaDeOpcoes(Database &db)
{
    const QStringList opcoes = db.texts(QStringLiteral("SELECT ope FROM ope ORDER BY ope"));
    return {db, opcoes};
}

platform::ReadResult<QStringList> listaDeOpcoes()
{
    Database db(arquivoOpcoes);
    return listaDeOpcoes(db);
}

platform::ReadResult<bool> existeOpcao(Database &db, const QString &opcao)
{
    const QVariant achou = db.scalar(QStringLiteral("SELECT 1 FROM ope WHERE ope = ?"), {opcao});
    // A failed read also gives false; the status tells the two apart.
    return {db, db.ok() && !achou.isNull()};
}

platform::ReadResult<bool> existeOpcao(const QString &opcao)
{
    Database db(arquivoOpcoes);
    return existeOpcao(db, opcao);
}

platform::WriteResult incluiOpcao(Database &db, const QString &opcao)
{
    // The connection's status after the insert is the result, a Duplicate refusal included.
    db.exec(tabelaOpcao().insertStatement(), tabelaOpcao().values({opcao}));
    return db;
}

platform::WriteResult incluiOpcao(const QString &opcao)
{
    Database db(arquivoOpcoes);
    return incluiOpcao(db, opcao);
}

platform::WriteResult excluiOpcao(Database &db, const QString &opcao)
{
    db.exec(QStringLiteral("DELETE FROM ope WHERE ope = ?"), {opcao});
    return db;
}

platform::WriteResult excluiOpcao(const QString &opcao)
{
    Database db(arquivoOpcoes);
    return excluiOpcao(db, opcao);
}

platform::ReadResult<std::optional<QString>> opcaoGravada(const QString &opcao)
{
    return platform::storedName(tabelaOpcao(), QStringLiteral("ope"), &Opcao::ope, opcao);
}

platform::RewriteResult<Opcao> excluiOpcaoMostrada(const QString &gravada)
{
    // The answer is deleted only while it is still stored under that exact text.
    return platform::deleteAsLoaded(tabelaOpcao(), {QStringLiteral("ope")}, Opcao{gravada});
}

QString pastaDeFotos()
{
    return platform::programFile(pastaFotos);
}

QString caminhoDaFoto(const QString &m29)
{
    // The stored name is typed text: it may only name a file of the photographs' folder itself.
    if (m29.isEmpty() || m29 == u"." || m29 == u".." || m29.contains(u'/') || m29.contains(u'\\')
        || m29.contains(QChar(0)))
        return {};
    const QString pasta = pastaDeFotos();
    if (!QFileInfo(pasta).isDir())
        return {};
    // findFileNoCase finds the file whatever the case of its name.
    const QString caminho = platform::findFileNoCase(pasta, m29);
    const QFileInfo arquivo(caminho);
    // The file found must be a regular file directly in the folder, so nothing outside it is ever
    // returned, whatever name was stored.
    if (!arquivo.isFile() || arquivo.absolutePath() != QFileInfo(pasta).absoluteFilePath())
        return {};
    return arquivo.absoluteFilePath();
}

QImage fotoDoAluno(const QString &m29)
{
    const QString arquivo = caminhoDaFoto(m29);
    if (arquivo.isEmpty())
        return {};
    QImageReader leitor(arquivo);
    // The format is chosen from the file's content, not from its suffix.
    leitor.setDecideFormatFromContent(true);
    return leitor.read();
}

bool criaPastaDeFotos()
{
    if (QFileInfo(pastaDeFotos()).isDir())
        return true;
    // A file already bearing the folder's name makes mkdir fail, and false is returned.
    return QDir(platform::programFolder()).mkdir(pastaFotos);
}

GravacaoFoto guardaFoto(const QString &arquivoEscolhido)
{
    GravacaoFoto g;
    const QFileInfo escolhido(arquivoEscolhido);
    // A missing path or a folder is treated like a file that is not a picture.
    if (!escolhido.isFile()) {
        g.resultado = GravacaoFoto::NaoEImagem;
        return g;
    }
    // A picture is known by its content; the name's extension may say anything.
    QImageReader leitor(arquivoEscolhido);
    leitor.setDecideFormatFromContent(true);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        g.resultado = GravacaoFoto::NaoEImagem;
        return g;
    }
    // resultado keeps its default, NaoGravada; detalhe names the folder.
    if (!criaPastaDeFotos()) {
        g.detalhe = QStringLiteral("a pasta %1 não pôde ser criada").arg(pastaDeFotos());
        return g;
    }
    const QString pasta = pastaDeFotos();
    // A picture already directly in the folder is used where it is, under its own name.
    if (escolhido.canonicalPath() == QFileInfo(pasta).canonicalFilePath()) {
        g.resultado = GravacaoFoto::Feita;
        g.nome = escolhido.fileName();
        g.imagem = imagem;
        return g;
    }

    // The name must be one the folder can be asked for by name alone.
    QString nome = escolhido.fileName().trimmed();
    // fileName() holds no '/', but a backslash is replaced, so the name never reads as a path
    // where backslash separates folders.
    nome.replace(u'\\', u'_');
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        nome = QStringLiteral("foto");
    QFile origem(arquivoEscolhido);
    // Candidates run "nome", "nome (2)", ..., "nome (9999)".
    for (int n = 1; n <= 9999; ++n) {
        const QString candidato = n == 1 ? nome : nomeNumerado(nome, n);
        const QString destino = platform::findFileNoCase(pasta, candidato);
        const QFileInfo existente(destino);
        if (existente.exists()) {
            // The same content already stored is reused. A different file, or a folder of that
            // name, moves on to the next candidate.
            if (existente.isFile() && mesmoConteudo(destino, arquivoEscolhido)) {
                g.resultado = GravacaoFoto::Feita;
                g.nome = existente.fileName();
                g.imagem = imagem;
                return g;
            }
            continue;
        }
        // QFile::copy never replaces a file: a name another computer took meanwhile is passed by.
        if (origem.copy(destino)) {
            g.resultado = GravacaoFoto::Feita;
            g.nome = candidato;
            g.imagem = imagem;
            return g;
        }
        // The copy failed with no file in its place, so the failure is real and the system's
        // message is kept; when a file did appear there, the next name is tried.
        if (!QFileInfo::exists(destino)) {
            g.detalhe = origem.errorString();
            return g;
        }
    }
    // Every candidate name was taken by other content.
    g.detalhe = QStringLiteral("a pasta %1 não tem nome livre para %2").arg(pasta, nome);
    return g;
}

} // namespace registrations
