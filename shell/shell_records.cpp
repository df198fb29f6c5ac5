/*
 * Keeps three data files through one Database per call: the users file (table a1, one row per user
 * and module, with the user's password hash repeated in a2 on every row), the school's details
 * (C15) and the chosen layout (lay). Each public function opens its file, reads or writes, and
 * hands back the Database's status through reportStatus or as its return value. Writes that touch
 * several rows run in one Transaction, and the rules of a save or deletion are checked inside that
 * same transaction before anything is written. Typed passwords are case-folded before they are
 * hashed or verified, so sign-in and saving treat them alike.
 */
#include "shell/shell_records.h"

#include "platform/password_hash.h"

#include <algorithm>

namespace shell {

using platform::Database;
using platform::DataStatus;

namespace {

// The column type put in for %1 in the CREATE TABLE statements below.
const QString text = QString::fromLatin1(platform::textType);

// An empty box is stored, and looked for, as the empty text: a null QString would be bound as
// NULL, which no comparison ever matches.
QString texto(const QString &valor)
{
    return valor.isNull() ? QStringLiteral("") : valor;
}

// Replaces a user's rows inside the caller's transaction.
bool substituiLinhas(Database &db, const QString &nome, const QString &hash, const QList<ModuloAcesso> &linhas)
{
    // Every inserted row gets the same hash in a2. This stops at the first failed statement and
    // returns false, leaving the rows already deleted or inserted to the caller's transaction. A
    // module listed twice makes the second insert fail against the unique index on (a1, A4).
    if (!db.exec(QStringLiteral("DELETE FROM a1 WHERE a1 = ?"), {texto(nome)}))
        return false;
    for (const ModuloAcesso &linha : linhas) {
        if (!db.exec(QStringLiteral("INSERT INTO a1 (a1, a2, A4, A5) VALUES (?, ?, ?, ?)"),
                     {texto(nome), texto(hash), texto(linha.modulo), texto(linha.acesso)}))
            return false;
    }
    return true;
}

// The same test the sign-in makes: module name and access exactly as written.
bool concedePermissoes(const QList<ModuloAcesso> &linhas)
{
    // False for an empty list. The comparison is exact, so "sim", or "Permissoes" without the
    // accent, grants nothing.
    return std::any_of(linhas.cbegin(), linhas.cend(), [](const ModuloAcesso &l) {
        return l.modulo == moduloPermissoes && l.acesso == u"Sim";
    });
}

QList<ModuloAcesso> linhasDe(Database &db, const QString &nome)
{
    QList<ModuloAcesso> linhas;
    // rowid keeps the written order. Callers must check db.ok() themselves, since a failed select
    // looks like a user with no rows.
    const platform::Rows rows = db.select(QStringLiteral("SELECT A4, A5 FROM a1 WHERE a1 = ? ORDER BY rowid"), {texto(nome)});
    for (const platform::Row &row : rows)
        linhas.append({row.text(QStringLiteral("A4")), row.text(QStringLiteral("A5"))});
    return linhas;
}

std::optional<bool> senhaDeOutro(Database &db, const QString &senhaDigitada, const QString &nome)
{
    // Rows with a NULL name are included because "a1 <> ?" is never true for NULL. DISTINCT
    // verifies each stored hash once, so a user with thirteen module rows costs one verification,
    // not thirteen.
    const platform::Rows rows =
        db.select(QStringLiteral("SELECT DISTINCT a2 FROM a1 WHERE a1 IS NULL OR a1 <> ?"), {texto(nome)});
    if (!db.ok())
        return std::nullopt;
    return std::any_of(rows.cbegin(), rows.cend(), [&](const platform::Row &row) {
        return confereSenha(row.text(QStringLiteral("a2")), senhaDigitada);
    });
}

std::optional<bool> outroAdministrador(Database &db, const QString &nome)
{
    QList<ModuloAcesso> linhas;
    // Only the other users' "Permissões" rows are fetched. concedePermissoes then asks whether any
    // of them says "Sim". If the only other holder has "Não", the result is false.
    const platform::Rows rows = db.select(
        QStringLiteral("SELECT A4, A5 FROM a1 WHERE (a1 IS NULL OR a1 <> ?) AND A4 = ?"), {texto(nome), moduloPermissoes});
    if (!db.ok())
        return std::nullopt;
    for (const platform::Row &row : rows)
        linhas.append({row.text(QStringLiteral("A4")), row.text(QStringLiteral("A5"))});
    return concedePermissoes(linhas);
}

} // namespace

const QStringList &modulos()
{
    // A function-local static, so the list is built on first use and shared by every caller.
    static const QStringList names = {
        QStringLiteral("Permissões"), QStringLiteral("Instrutores"), QStringLiteral("Cursos"),
        QStringLiteral("Alunos"), QStringLiteral("Horários"), QStringLiteral("Contrato"),
        QStringLiteral("Matricula"), QStringLiteral("Recibo"), QStringLiteral("Caixa"),
        QStringLiteral("Caixa - Apaga"), QStringLiteral("Contas a pagar e receber"),
        QStringLiteral("Estatística"), QStringLiteral("Contatos"),
    };
    return names;
}

platform::DataFileSchema esquemaPermissoes()
{
    // a2 holds a hash, compared by our own code, never by the file.
    return {arquivoUsuarios,
            {{QStringLiteral("CREATE TABLE a1 (a1 %1, a2 TEXT, A4 %1, A5 %1)").arg(text),
              QStringLiteral("CREATE UNIQUE INDEX a1_usuario_modulo ON a1 (a1, A4)")}},
            /*guarded=*/true};
}

platform::DataFileSchema esquemaEscola()
{
    // The table is made with one row of empty texts, so a reader finds a row before anything was
    // saved.
    return {arquivoEscola,
            {{QStringLiteral("CREATE TABLE C15 (NOME %1, FONE %1, FAX %1, END %1, COMP %1, BAIRRO %1, "
                             "CIDADE %1, UF %1, CEP %1, CNPJ %1, EMAIL %1)")
                  .arg(text),
              QStringLiteral("INSERT INTO C15 (NOME, FONE, FAX, END, COMP, BAIRRO, CIDADE, UF, CEP, CNPJ, EMAIL) "
                             "VALUES ('', '', '', '', '', '', '', '', '', '', '')")}}};
}

platform::DataFileSchema esquemaLayout()
{
    return {arquivoLayout,
            {{QStringLiteral("CREATE TABLE lay (lay %1)").arg(text),
              QStringLiteral("INSERT INTO lay (lay) VALUES ('1')")}}};
}

QList<platform::DataFileSchema> arquivosDoShell()
{
    return {esquemaPermissoes(), esquemaEscola(), esquemaLayout()};
}

QString hashSenha(const QString &senhaDigitada)
{
    // Case-folding makes "Senha" and "SENHA" hash the same text; confereSenha folds the same way,
    // so both must change together.
    return platform::hashPassword(senhaDigitada.toCaseFolded());
}

bool confereSenha(const QString &hash, const QString &senhaDigitada)
{
    return platform::verifyPassword(hash, senhaDigitada.toCaseFolded());
}

std::optional<bool> haUsuarios(DataStatus *status)
{
    Database db(arquivoUsuarios);
    const QVariant count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM a1"));
    // An unreadable file yields an empty optional rather than false, so the caller can tell "no
    // users" from a failed read.
    if (!db.ok())
        return platform::reportStatus(db, status, std::optional<bool>());
    return platform::reportStatus(db, status, std::optional<bool>(count.toLongLong() > 0));
}

QList<Usuario> usuariosComSenha(const QString &senhaDigitada, DataStatus *status)
{
    QList<Usuario> found;
    Database db(arquivoUsuarios);
    // rowid keeps the order in which the rows were written, the order the file returns them.
    const platform::Rows rows = db.select(QStringLiteral("SELECT a1, a2, A4, A5 FROM a1 ORDER BY rowid"));
    if (!db.ok())
        return platform::reportStatus(db, status, found);

    // A user's hash repeats on each module row, so caching the verdict per hash makes each
    // distinct hash cost one slow verification. A non-matching hash is also remembered, so its
    // later rows are skipped at once.
    QHash<QString, bool> checked; // hash -> matches
    for (const platform::Row &row : rows) {
        const QString hash = row.text(QStringLiteral("a2"));
        auto verdict = checked.constFind(hash);
        if (verdict == checked.cend())
            verdict = checked.insert(hash, confereSenha(hash, senhaDigitada));
        if (!*verdict)
            continue;
        const QString nome = row.text(QStringLiteral("a1"));
        // Matching rows are grouped by name in the order first met, each user keeping its rows in
        // rowid order.
        auto user = std::find_if(found.begin(), found.end(), [&](const Usuario &u) { return u.nome == nome; });
        if (user == found.end()) {
            found.append({nome, {}});
            user = std::prev(found.end());
        }
        user->linhas.append({row.text(QStringLiteral("A4")), row.text(QStringLiteral("A5"))});
    }
    return platform::reportStatus(db, status, found);
}

DataStatus gravaUsuario(const QString &nome, const QString &hash, const QList<ModuloAcesso> &linhas)
{
    Database db(arquivoUsuarios);
    platform::Transaction tx(db);
    if (!tx.ok())
        return db.status();
    QString senha = hash;
    // An empty hash keeps the stored one, taken from the user's first row. For a user with no rows
    // the scalar is empty, and the rows are written with an empty a2.
    if (senha.isEmpty()) {
        senha = db.scalar(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = ? LIMIT 1"), {texto(nome)}).toString();
        if (!db.ok())
            return db.status();
    }
    if (!substituiLinhas(db, nome, senha, linhas))
        return db.status();
    // The commit's outcome is not tested here; it reaches the caller through db.status().
    tx.commit();
    return db.status();
}

QStringList usuariosCadastrados(DataStatus *status)
{
    Database db(arquivoUsuarios);
    // GROUP BY returns each name once, already sorted.
    const QStringList nomes = db.texts(QStringLiteral("SELECT a1 FROM a1 GROUP BY a1 ORDER BY a1"));
    return platform::reportStatus(db, status, nomes);
}

QList<ModuloAcesso> linhasDoUsuario(const QString &nome, DataStatus *status)
{
    Database db(arquivoUsuarios);
    const QList<ModuloAcesso> linhas = linhasDe(db, nome);
    // After a failed read an empty list is returned, never a partial one.
    return platform::reportStatus(db, status, db.ok() ? linhas : QList<ModuloAcesso>());
}

std::optional<bool> senhaDeOutroUsuario(const QString &senhaDigitada, const QString &nome, DataStatus *status)
{
    Database db(arquivoUsuarios);
    // A file that failed to open gives an empty optional without querying.
    const std::optional<bool> usada = db.ok() ? senhaDeOutro(db, senhaDigitada, nome) : std::nullopt;
    return platform::reportStatus(db, status, usada);
}

namespace {

// Whether taking "Permissões" away from this user (by a save or a deletion) must be refused: it
// must when the user holds it now and nobody else does, so the administration is never locked out.
std::optional<GravacaoUsuario> impedeUltimoAdministrador(Database &db, const QString &nome)
{
    // The rows stored now are read inside the caller's transaction, so a concurrent change by
    // another connection is seen before the decision.
    const QList<ModuloAcesso> atuais = linhasDe(db, nome);
    if (!db.ok())
        return GravacaoUsuario::Falhou;
    if (!concedePermissoes(atuais))
        return std::nullopt;
    const std::optional<bool> outro = outroAdministrador(db, nome);
    if (!outro)
        return GravacaoUsuario::Falhou;
    // Refused only when this user holds "Sim" for "Permissões" and no other row does.
    return *outro ? std::nullopt : std::optional<GravacaoUsuario>(GravacaoUsuario::UltimoAdministrador);
}

} // namespace

GravacaoUsuario gravaPermissoes(const QString &nome, const QString &senhaDigitada, const QList<ModuloAcesso> &linhas,
                                DataStatus *status)
{
    // The slow hash is made before the file is locked.
    const QString novoHash = senhaDigitada.isEmpty() ? QString() : hashSenha(senhaDigitada);

    Database db(arquivoUsuarios);
    const auto fim = [&](GravacaoUsuario resultado) { return platform::reportStatus(db, status, resultado); };
    platform::Transaction tx(db);
    if (!tx.ok())
        return fim(GravacaoUsuario::Falhou);

    // The first row's a2 stands for the user's hash. No row at all means a new user.
    const std::optional<platform::Row> gravado =
        db.first(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = ? ORDER BY rowid LIMIT 1"), {texto(nome)});
    if (!db.ok())
        return fim(GravacaoUsuario::Falhou);
    if (novoHash.isEmpty() && !gravado)
        return fim(GravacaoUsuario::SemSenha);

    if (!novoHash.isEmpty()) {
        // The password is tested before the rows, so a reused password is reported as SenhaEmUso
        // even when the rows are empty.
        const std::optional<bool> usada = senhaDeOutro(db, senhaDigitada, nome);
        if (!usada)
            return fim(GravacaoUsuario::Falhou);
        if (*usada)
            return fim(GravacaoUsuario::SenhaEmUso);
    }

    if (linhas.isEmpty())
        return fim(GravacaoUsuario::SemModulos);

    // The last-administrator test is needed only when the new rows drop "Sim" for "Permissões".
    // For example, if ana is the only holder and her rows now say "Não", the save ends as
    // UltimoAdministrador.
    if (!concedePermissoes(linhas)) {
        if (const auto impedido = impedeUltimoAdministrador(db, nome))
            return fim(*impedido);
    }

    // gravado is present here: an empty novoHash without a stored row already returned SemSenha.
    const QString hash = novoHash.isEmpty() ? gravado->text(QStringLiteral("a2")) : novoHash;
    if (!substituiLinhas(db, nome, hash, linhas) || !tx.commit())
        return fim(GravacaoUsuario::Falhou);
    return fim(GravacaoUsuario::Feita);
}

GravacaoUsuario apagaUsuario(const QString &nome, DataStatus *status)
{
    Database db(arquivoUsuarios);
    const auto fim = [&](GravacaoUsuario resultado) { return platform::reportStatus(db, status, resultado); };
    platform::Transaction tx(db);
    if (!tx.ok())
        return fim(GravacaoUsuario::Falhou);
    // The same last-administrator rule as a save, since deleting the user also takes the module
    // away.
    if (const auto impedido = impedeUltimoAdministrador(db, nome))
        return fim(*impedido);
    // Deleting a name with no rows still ends as Feita.
    if (!db.exec(QStringLiteral("DELETE FROM a1 WHERE a1 = ?"), {texto(nome)}) || !tx.commit())
        return fim(GravacaoUsuario::Falhou);
    return fim(GravacaoUsuario::Feita);
}

std::optional<QString> nomeDaEscola(DataStatus *status)
{
    Database db(arquivoEscola);
    // If several rows exist, the alphabetically first name is returned.
    const std::optional<platform::Row> row = db.first(QStringLiteral("SELECT NOME FROM C15 ORDER BY NOME LIMIT 1"));
    return platform::reportStatus(db, status,
                                  row ? std::optional<QString>(row->text(QStringLiteral("NOME"))) : std::nullopt);
}

const QStringList &colunasDaEscola()
{
    // gravaEscola uses this list as the only columns it may name in its UPDATE.
    static const QStringList colunas = {
        QStringLiteral("NOME"), QStringLiteral("FONE"),   QStringLiteral("FAX"),    QStringLiteral("END"),
        QStringLiteral("COMP"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
        QStringLiteral("CEP"),  QStringLiteral("CNPJ"),   QStringLiteral("EMAIL")};
    return colunas;
}

std::optional<Escola> escolaGravada(DataStatus *status)
{
    Database db(arquivoEscola);
    const std::optional<platform::Row> row = db.first(QStringLiteral("SELECT * FROM C15 ORDER BY rowid LIMIT 1"));
    if (!row)
        return platform::reportStatus(db, status, std::optional<Escola>());
    Escola escola;
    for (const QString &coluna : colunasDaEscola())
        escola.insert(coluna, row->text(coluna));
    return platform::reportStatus(db, status, std::optional<Escola>(escola));
}

DataStatus gravaEscola(const Escola &mudancas)
{
    QStringList atribuicoes;
    QVariantList valores;
    // Only the school's own columns, in their fixed order: the values are the user's, and bound.
    for (const QString &coluna : colunasDaEscola()) {
        // Keys of mudancas not in the list are ignored, and only column names from the fixed list
        // are put into the SQL text.
        if (mudancas.contains(coluna)) {
            atribuicoes.append(coluna + QStringLiteral(" = ?"));
            valores.append(mudancas.value(coluna));
        }
    }
    Database db(arquivoEscola);
    platform::Transaction tx(db);
    if (!tx.ok())
        return db.status();
    const QVariant linhas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM C15"));
    if (!db.ok())
        return db.status();
    // An empty table gets a row first, so the UPDATE always has a target.
    if (linhas.toLongLong() == 0 && !db.exec(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('')")))
        return db.status();
    // Only the row with the lowest rowid is changed. With no recognised changes, the call only
    // makes sure a row exists.
    if (!atribuicoes.isEmpty() &&
        !db.exec(QStringLiteral("UPDATE C15 SET %1 WHERE rowid = (SELECT MIN(rowid) FROM C15)")
                     .arg(atribuicoes.join(QStringLiteral(", "))),
                 valores))
        return db.status();
    tx.commit();
    return db.status();
}

std::optional<QString> layoutEscolhido(DataStatus *status)
{
    Database db(arquivoLayout);
    const std::optional<platform::Row> row = db.first(QStringLiteral("SELECT lay FROM lay ORDER BY rowid LIMIT 1"));
    if (!row)
        return platform::reportStatus(db, status, std::optional<QString>());
    return platform::reportStatus(db, status, std::optional<QString>(row->text(QStringLiteral("lay"))));
}

DataStatus gravaLayout(const QString &layout)
{
    Database db(arquivoLayout);
    platform::Transaction tx(db);
    if (!tx.ok())
        return db.status();
    // A null result means the table is empty, so the layout is inserted instead of updated.
    const QVariant first = db.scalar(QStringLiteral("SELECT rowid FROM lay ORDER BY rowid LIMIT 1"));
    if (!db.ok())
        return db.status();
    const bool written = first.isNull()
                             ? db.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {layout})
                             : db.exec(QStringLiteral("UPDATE lay SET lay = ? WHERE rowid = ?"), {layout, first});
    // When the write failed there is no commit, and the returned status carries the failure.
    if (written)
        tx.commit();
    return db.status();
}

} // namespace shell
