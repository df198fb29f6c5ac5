#include "shell/records/usuarios.h"

#include "platform/password_hash.h"
#include "platform/record_table.h"

#include <algorithm>

namespace shell {

using platform::Column;
using platform::Database;
using platform::DataStatus;
using platform::ReadResult;
using platform::WriteResult;

namespace {

// An empty box is looked for as the empty text: a null QString would be bound as NULL, which no
// comparison ever matches. The column tables store it the same way.
QString texto(const QString &valor)
{
    return valor.isNull() ? QStringLiteral("") : valor;
}

// The users file's tables as the connection names them: empty names when it holds no a5us.Mdb.
struct Tabelas {
    QString a1;
    QString senhas;
    QString instalacao;

    bool presentes() const { return !a1.isEmpty(); }
};

Tabelas tabelasDe(const Database &db)
{
    return {db.table(arquivoUsuarios, tabelaPermissao().table), db.table(arquivoUsuarios, tabelaSenha().table),
            db.table(arquivoUsuarios, tabelaInstalacao().table)};
}

DataStatus semChave()
{
    return {platform::DataError::Failed, QStringLiteral("the password key could not be derived")};
}

GravacaoUsuario falhou(const DataStatus &status)
{
    return {GravacaoUsuario::Falhou, status};
}

GravacaoUsuario resultado(GravacaoUsuario::Resultado r)
{
    return {r, {}};
}

QList<ModuloAcesso> modulosDe(const QList<Permissao> &linhas)
{
    QList<ModuloAcesso> modulos;
    modulos.reserve(linhas.size());
    for (const Permissao &linha : linhas)
        modulos.append({linha.A4, linha.A5});
    return modulos;
}

// Replaces a user's rows inside the caller's transaction.
bool substituiLinhas(Database &db, const Tabelas &t, const QString &nome, const QString &hash,
                     const QList<ModuloAcesso> &linhas)
{
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE a1 = ?").arg(t.a1), {texto(nome)}))
        return false;
    const QString insere = tabelaPermissao().insertInto(t.a1);
    for (const ModuloAcesso &linha : linhas) {
        if (!db.exec(insere, tabelaPermissao().values({nome, hash, linha.modulo, linha.acesso})))
            return false;
    }
    return true;
}

// The same test the sign-in makes: module name and access exactly as written.
bool concedePermissoes(const QList<ModuloAcesso> &linhas)
{
    return std::any_of(linhas.cbegin(), linhas.cend(), [](const ModuloAcesso &l) {
        return l.modulo == moduloPermissoes && l.acesso == u"Sim";
    });
}

QList<ModuloAcesso> linhasDe(Database &db, const Tabelas &t, const QString &nome)
{
    const platform::Rows rows =
        db.select(tabelaPermissao().selectFrom(t.a1, QStringLiteral("WHERE a1 = ? ORDER BY rowid")), {texto(nome)});
    return modulosDe(tabelaPermissao().readAll(rows));
}

bool confereSenha(const QString &hash, const QString &senhaDigitada)
{
    return platform::verifyPassword(hash, senhaDigitada.toCaseFolded());
}

// The installation's salt and the cost its keys are derived at.
struct Sal {
    QByteArray bytes;
    platform::KeyCost custo;
};

// No value when the file has no salt yet, or could not be read (the status tells which).
std::optional<Sal> salGravado(Database &db, const Tabelas &t)
{
    const std::optional<platform::Row> row =
        db.first(tabelaInstalacao().selectFrom(t.instalacao, QStringLiteral("WHERE id = 1")));
    if (!row)
        return std::nullopt;
    const Instalacao instalacao = tabelaInstalacao().read(*row);
    return Sal{QByteArray::fromHex(instalacao.sal.toLatin1()), {instalacao.ops, instalacao.mem}};
}

// The salt, made when missing with the cost in force: a short write of its own, with no hashing
// in it. Should another computer make one at the same moment, both go on with the one stored.
std::optional<Sal> salDaInstalacao(Database &db, const Tabelas &t)
{
    std::optional<Sal> sal = salGravado(db, t);
    if (sal || !db.ok())
        return sal;
    const QByteArray novo = platform::newKeySalt();
    const platform::KeyCost custo = platform::passwordKeyCost();
    platform::Transaction tx(db);
    if (!tx.ok())
        return std::nullopt;
    // "INSERT OR IGNORE": the row another computer made first stays.
    const QString insere = QStringLiteral("INSERT OR IGNORE") + tabelaInstalacao().insertInto(t.instalacao).mid(6);
    if (!db.exec(insere, tabelaInstalacao().values({1, QString::fromLatin1(novo.toHex()), custo.operations,
                                                     custo.memoryBytes}))
        || !tx.commit())
        return std::nullopt;
    return salGravado(db, t);
}

// The key is kept as hex text in a column compared byte by byte.
QString derivaChave(const QString &senhaDigitada, const Sal &sal)
{
    return QString::fromLatin1(platform::derivePasswordKey(senhaDigitada.toCaseFolded(), sal.bytes, sal.custo).toHex());
}

// A user is without a key when written before keys existed. The table a1, which also has a
// column a1, is named p in the query this goes into.
QString semChaveGravada(const Tabelas &t)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 s WHERE s.a1 = p.a1)").arg(t.senhas);
}

// The hashes of users without a key other than `nome`, each once.
QStringList hashesSemChave(Database &db, const Tabelas &t, const QString &nome)
{
    return db.texts(QStringLiteral("SELECT DISTINCT p.a2 FROM %1 p WHERE (p.a1 IS NULL OR p.a1 <> ?) AND %2")
                        .arg(t.a1, semChaveGravada(t)),
                    {texto(nome)});
}

// Which of these hashes the typed password matches; one derivation each.
void confereHashes(const QStringList &hashes, const QString &senhaDigitada, QHash<QString, bool> &conferidas)
{
    for (const QString &hash : hashes) {
        if (!conferidas.contains(hash))
            conferidas.insert(hash, confereSenha(hash, senhaDigitada));
    }
}

// Whether a user other than `nome` signs in with this password: by key equality, or by the own
// hash of a user without a key. The hashes already in `conferidas` cost nothing; only one written
// after they were checked is checked here.
std::optional<bool> senhaDeOutro(Database &db, const Tabelas &t, const QString &senhaDigitada, const QString &chave,
                                 const QString &nome, QHash<QString, bool> &conferidas)
{
    if (!chave.isEmpty()) {
        const QVariant outro =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE chave = ? AND a1 <> ?").arg(t.senhas),
                      {chave, texto(nome)});
        if (!db.ok())
            return std::nullopt;
        if (outro.toLongLong() > 0)
            return true;
    }
    const QStringList hashes = hashesSemChave(db, t, nome);
    if (!db.ok())
        return std::nullopt;
    confereHashes(hashes, senhaDigitada, conferidas);
    return std::any_of(hashes.cbegin(), hashes.cend(), [&](const QString &hash) { return conferidas.value(hash); });
}

// The user's key, replacing any other it had, inside the caller's transaction. A user without
// rows keeps none.
bool gravaChave(Database &db, const Tabelas &t, const QString &nome, const QString &chave, bool semLinhas)
{
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE a1 = ?").arg(t.senhas), {texto(nome)}))
        return false;
    if (semLinhas || chave.isEmpty())
        return true;
    return db.exec(tabelaSenha().insertInto(t.senhas), tabelaSenha().values({nome, chave}));
}

// Adds one row to the user it belongs to, in the order the rows come.
void acrescenta(QList<Usuario> &usuarios, const Permissao &linha)
{
    auto user =
        std::find_if(usuarios.begin(), usuarios.end(), [&](const Usuario &u) { return u.nome == linha.a1; });
    if (user == usuarios.end()) {
        usuarios.append({linha.a1, {}});
        user = std::prev(usuarios.end());
    }
    user->linhas.append({linha.A4, linha.A5});
}

// A user without a key has just signed in with its own hash: from now on it is found by key. Only
// if nobody changed the user meanwhile. A failure is left for the next sign-in to repair.
void guardaChaveDoUsuario(const QString &nome, const QString &hashAntigo, const QString &senhaDigitada, QString chave)
{
    Database db(arquivoUsuarios);
    const Tabelas t = tabelasDe(db);
    if (chave.isEmpty()) {
        const std::optional<Sal> sal = salDaInstalacao(db, t);
        if (!sal)
            return;
        chave = derivaChave(senhaDigitada, *sal);
        if (chave.isEmpty())
            return;
    }
    platform::Transaction tx(db);
    if (!tx.ok())
        return;
    const QVariant igual = db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 p WHERE p.a1 = ? AND p.a2 = ? AND %2").arg(t.a1, semChaveGravada(t)),
        {texto(nome), hashAntigo});
    if (!db.ok() || igual.toLongLong() == 0)
        return;
    // The user's own hash is no longer needed.
    if (gravaChave(db, t, nome, chave, false)
        && db.exec(QStringLiteral("UPDATE %1 SET a2 = '' WHERE a1 = ?").arg(t.a1), {texto(nome)}))
        tx.commit();
}

std::optional<bool> outroAdministrador(Database &db, const Tabelas &t, const QString &nome)
{
    const platform::Rows rows =
        db.select(tabelaPermissao().selectFrom(t.a1, QStringLiteral("WHERE (a1 IS NULL OR a1 <> ?) AND A4 = ?")),
                  {texto(nome), moduloPermissoes});
    if (!db.ok())
        return std::nullopt;
    return concedePermissoes(modulosDe(tabelaPermissao().readAll(rows)));
}

// Whether taking "Permissões" away from this user (by a save or a deletion) must be refused: it
// must when the user holds it now and nobody else does, so the administration is never locked out.
// Falhou when the file could not be read (its status says why).
std::optional<GravacaoUsuario::Resultado> impedeUltimoAdministrador(Database &db, const Tabelas &t,
                                                                    const QString &nome)
{
    const QList<ModuloAcesso> atuais = linhasDe(db, t, nome);
    if (!db.ok())
        return GravacaoUsuario::Falhou;
    if (!concedePermissoes(atuais))
        return std::nullopt;
    const std::optional<bool> outro = outroAdministrador(db, t, nome);
    if (!outro)
        return GravacaoUsuario::Falhou;
    return *outro ? std::nullopt : std::optional(GravacaoUsuario::UltimoAdministrador);
}

} // namespace

const QStringList &modulos()
{
    static const QStringList names = {
        QStringLiteral("Permissões"), QStringLiteral("Instrutores"), QStringLiteral("Cursos"),
        QStringLiteral("Alunos"), QStringLiteral("Horários"), QStringLiteral("Contrato"),
        QStringLiteral("Matricula"), QStringLiteral("Recibo"), QStringLiteral("Caixa"),
        QStringLiteral("Caixa - Apaga"), QStringLiteral("Contas a pagar e receber"),
        QStringLiteral("Estatística"), QStringLiteral("Contatos"),
    };
    return names;
}

const platform::RecordTable<Permissao> &tabelaPermissao()
{
    // a2 holds a hash, compared by our own code, never by the file.
    static const platform::RecordTable<Permissao> tabela{arquivoUsuarios,
                                                         QStringLiteral("a1"),
                                                         {
                                                             {"a1", &Permissao::a1},
                                                             Column<Permissao>::exact("a2", &Permissao::a2),
                                                             {"A4", &Permissao::A4},
                                                             {"A5", &Permissao::A5},
                                                         }};
    return tabela;
}

const platform::RecordTable<Instalacao> &tabelaInstalacao()
{
    static const platform::RecordTable<Instalacao> tabela{
        arquivoUsuarios,
        QStringLiteral("instalacao"),
        {
            Column<Instalacao>("id", &Instalacao::id).constrained("PRIMARY KEY CHECK (id = 1)"),
            Column<Instalacao>::exact("sal", &Instalacao::sal).constrained("NOT NULL"),
            Column<Instalacao>("ops", &Instalacao::ops).constrained("NOT NULL"),
            Column<Instalacao>("mem", &Instalacao::mem).constrained("NOT NULL"),
        }};
    return tabela;
}

const platform::RecordTable<Senha> &tabelaSenha()
{
    // A key is hex, compared byte by byte.
    static const platform::RecordTable<Senha> tabela{arquivoUsuarios,
                                                     QStringLiteral("senhas"),
                                                     {
                                                         Column<Senha>("a1", &Senha::a1).constrained("NOT NULL"),
                                                         Column<Senha>::exact("chave", &Senha::chave)
                                                             .constrained("NOT NULL"),
                                                     }};
    return tabela;
}

platform::DataFileSchema esquemaPermissoes()
{
    return {arquivoUsuarios,
            {{tabelaPermissao().createStatement(),
              QStringLiteral("CREATE UNIQUE INDEX a1_usuario_modulo ON a1 (a1, A4)")},
             // Passwords found by key: the installation's salt and the users' keys.
             {tabelaInstalacao().createStatement(), tabelaSenha().createStatement(),
              QStringLiteral("CREATE UNIQUE INDEX senhas_usuario ON senhas (a1)"),
              QStringLiteral("CREATE UNIQUE INDEX senhas_chave ON senhas (chave)")}},
            /*guarded=*/true};
}

ChaveDeSenha hashSenha(const QString &senhaDigitada)
{
    std::optional<Sal> sal;
    DataStatus status;
    {
        Database db(arquivoUsuarios);
        sal = salDaInstalacao(db, tabelasDe(db));
        status = db.status();
    }
    if (!sal)
        return {{}, status.ok() ? semChave() : status};
    const QString chave = derivaChave(senhaDigitada, *sal);
    return chave.isEmpty() ? ChaveDeSenha{{}, semChave()} : ChaveDeSenha{chave, {}};
}

ReadResult<bool> haUsuarios(Database &db)
{
    const Tabelas t = tabelasDe(db);
    if (!t.presentes())
        return ReadResult<bool>::failed(tabelaPermissao().notOnConnection());
    const QVariant count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.a1));
    return {db, db.ok() && count.toLongLong() > 0};
}

ReadResult<bool> haUsuarios()
{
    Database db(arquivoUsuarios);
    return haUsuarios(db);
}

ReadResult<QList<Usuario>> usuariosComSenha(const QString &senhaDigitada)
{
    using Lidos = ReadResult<QList<Usuario>>;
    QList<Usuario> found;
    Database db(arquivoUsuarios);
    const Tabelas t = tabelasDe(db);
    const std::optional<Sal> sal = salGravado(db, t);
    if (!db.ok())
        return Lidos::failed(db.status());

    // rowid keeps the order in which the rows were written, the order the file returns them.
    QString chave;
    if (sal) {
        chave = derivaChave(senhaDigitada, *sal);
        if (chave.isEmpty())
            return Lidos::failed(semChave());
        const QString daChave =
            QStringLiteral("WHERE a1 IN (SELECT s.a1 FROM %1 s WHERE s.chave = ?) ORDER BY rowid").arg(t.senhas);
        const platform::Rows rows = db.select(tabelaPermissao().selectFrom(t.a1, daChave), {chave});
        if (!db.ok())
            return Lidos::failed(db.status());
        for (const Permissao &linha : tabelaPermissao().readAll(rows))
            acrescenta(found, linha);
        if (!found.isEmpty())
            return {db, found};
    }

    const platform::Rows rows = db.select(tabelaPermissao().selectFrom(
        t.a1, QStringLiteral("p WHERE %1 ORDER BY p.rowid").arg(semChaveGravada(t))));
    if (!db.ok())
        return Lidos::failed(db.status());
    QHash<QString, bool> conferidas; // hash -> matches
    QString hashAchado;
    for (const Permissao &linha : tabelaPermissao().readAll(rows)) {
        confereHashes({linha.a2}, senhaDigitada, conferidas);
        if (!conferidas.value(linha.a2))
            continue;
        hashAchado = linha.a2;
        acrescenta(found, linha);
    }
    const DataStatus lido = db.status();
    if (found.size() == 1)
        guardaChaveDoUsuario(found.first().nome, hashAchado, senhaDigitada, chave);
    return {lido, found};
}

WriteResult gravaUsuario(Database &db, const QString &nome, const ChaveDeSenha &senha,
                         const QList<ModuloAcesso> &linhas)
{
    if (!senha.falha.ok())
        return senha.falha;
    const Tabelas t = tabelasDe(db);
    if (!t.presentes())
        return tabelaPermissao().notOnConnection();
    QString hash;
    if (senha.chave.isEmpty()) {
        hash = db.scalar(QStringLiteral("SELECT a2 FROM %1 WHERE a1 = ? LIMIT 1").arg(t.a1), {texto(nome)}).toString();
        if (!db.ok())
            return WriteResult(db);
    }
    // The outcome of the last statement run: a failed one ends the step.
    if (substituiLinhas(db, t, nome, hash, linhas) && (!senha.chave.isEmpty() || linhas.isEmpty()))
        gravaChave(db, t, nome, senha.chave, linhas.isEmpty());
    return WriteResult(db);
}

WriteResult gravaUsuario(const QString &nome, const ChaveDeSenha &senha, const QList<ModuloAcesso> &linhas)
{
    // A key that could not be derived locks nothing.
    if (!senha.falha.ok())
        return senha.falha;
    Database db(arquivoUsuarios);
    platform::Transaction tx(db);
    if (!tx.ok())
        return WriteResult(db);
    const WriteResult gravado = gravaUsuario(db, nome, senha, linhas);
    if (!gravado.ok())
        return gravado;
    tx.commit();
    return WriteResult(db);
}

ReadResult<QStringList> usuariosCadastrados(Database &db)
{
    const Tabelas t = tabelasDe(db);
    if (!t.presentes())
        return ReadResult<QStringList>::failed(tabelaPermissao().notOnConnection());
    const QStringList nomes = db.texts(QStringLiteral("SELECT a1 FROM %1 GROUP BY a1 ORDER BY a1").arg(t.a1));
    return {db, nomes};
}

ReadResult<QStringList> usuariosCadastrados()
{
    Database db(arquivoUsuarios);
    return usuariosCadastrados(db);
}

ReadResult<QList<ModuloAcesso>> linhasDoUsuario(Database &db, const QString &nome)
{
    const Tabelas t = tabelasDe(db);
    if (!t.presentes())
        return ReadResult<QList<ModuloAcesso>>::failed(tabelaPermissao().notOnConnection());
    const QList<ModuloAcesso> linhas = linhasDe(db, t, nome);
    return {db, db.ok() ? linhas : QList<ModuloAcesso>()};
}

ReadResult<QList<ModuloAcesso>> linhasDoUsuario(const QString &nome)
{
    Database db(arquivoUsuarios);
    return linhasDoUsuario(db, nome);
}

ReadResult<bool> senhaDeOutroUsuario(const QString &senhaDigitada, const QString &nome)
{
    Database db(arquivoUsuarios);
    const Tabelas t = tabelasDe(db);
    const std::optional<Sal> sal = salGravado(db, t);
    if (!db.ok())
        return ReadResult<bool>::failed(db.status());
    // Without a salt nobody has a key yet.
    const QString chave = sal ? derivaChave(senhaDigitada, *sal) : QString();
    if (sal && chave.isEmpty())
        return ReadResult<bool>::failed(semChave());
    QHash<QString, bool> conferidas;
    const std::optional<bool> usada = senhaDeOutro(db, t, senhaDigitada, chave, nome, conferidas);
    return {db, usada.value_or(false)};
}

SenhaPreparada preparaSenha(const QString &senhaDigitada, const QString &nome)
{
    SenhaPreparada senha;
    senha.digitada = senhaDigitada;
    if (senhaDigitada.isEmpty())
        return senha;
    const ChaveDeSenha chave = hashSenha(senhaDigitada);
    if (!chave.falha.ok()) {
        senha.falha = chave.falha;
        return senha;
    }
    senha.chave = chave.chave;
    Database db(arquivoUsuarios);
    const QStringList hashes = hashesSemChave(db, tabelasDe(db), nome);
    if (!db.ok()) {
        senha.falha = db.status();
        return senha;
    }
    confereHashes(hashes, senhaDigitada, senha.hashesConferidos);
    return senha;
}

GravacaoUsuario gravaPermissoes(Database &db, const QString &nome, const SenhaPreparada &senha,
                                const QList<ModuloAcesso> &linhas)
{
    if (!senha.falha.ok())
        return falhou(senha.falha);
    const Tabelas t = tabelasDe(db);
    if (!t.presentes())
        return falhou(tabelaPermissao().notOnConnection());

    const std::optional<platform::Row> gravado = db.first(
        QStringLiteral("SELECT a2 FROM %1 WHERE a1 = ? ORDER BY rowid LIMIT 1").arg(t.a1), {texto(nome)});
    if (!db.ok())
        return falhou(db.status());
    if (senha.chave.isEmpty() && !gravado)
        return resultado(GravacaoUsuario::SemSenha);

    if (!senha.chave.isEmpty()) {
        QHash<QString, bool> conferidos = senha.hashesConferidos;
        const std::optional<bool> usada = senhaDeOutro(db, t, senha.digitada, senha.chave, nome, conferidos);
        if (!usada)
            return falhou(db.status());
        if (*usada)
            return resultado(GravacaoUsuario::SenhaEmUso);
    }

    if (linhas.isEmpty())
        return resultado(GravacaoUsuario::SemModulos);

    if (!concedePermissoes(linhas)) {
        if (const auto impedido = impedeUltimoAdministrador(db, t, nome))
            return *impedido == GravacaoUsuario::Falhou ? falhou(db.status()) : resultado(*impedido);
    }

    // A new password leaves no hash of the user's own: the key stands for it.
    const QString hash = senha.chave.isEmpty() ? gravado->text(QStringLiteral("a2")) : QString();
    if (!substituiLinhas(db, t, nome, hash, linhas)
        || (!senha.chave.isEmpty() && !gravaChave(db, t, nome, senha.chave, false)))
        return falhou(db.status());
    return resultado(GravacaoUsuario::Feita);
}

GravacaoUsuario gravaPermissoes(const QString &nome, const QString &senhaDigitada, const QList<ModuloAcesso> &linhas)
{
    // Every slow step comes before the file is locked: the new password's key, and its checks
    // against the users still without a key.
    const SenhaPreparada senha = preparaSenha(senhaDigitada, nome);
    if (!senha.falha.ok())
        return falhou(senha.falha);
    Database db(arquivoUsuarios);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db.status());
    GravacaoUsuario gravacao = gravaPermissoes(db, nome, senha, linhas);
    if (gravacao.resultado == GravacaoUsuario::Feita && !tx.commit())
        return falhou(db.status());
    return gravacao;
}

namespace {

// A module's access in a user's rows; the empty text when the module has no row.
QString acessoDe(const QList<ModuloAcesso> &linhas, const QString &modulo)
{
    for (const ModuloAcesso &linha : linhas) {
        if (linha.modulo == modulo)
            return linha.acesso;
    }
    return {};
}

bool temModulo(const QList<ModuloAcesso> &linhas, const QString &modulo)
{
    return std::any_of(linhas.cbegin(), linhas.cend(), [&](const ModuloAcesso &l) { return l.modulo == modulo; });
}

// The user's rows as stored, read again inside a save or a delete of the rows a window showed;
// none when they could not be read (r.gravacao says why) or there are none (r.resultado Deleted).
template <class Resultado>
std::optional<QList<ModuloAcesso>> linhasGuardadas(Database &db, const QString &nome, Resultado &r)
{
    const Tabelas t = tabelasDe(db);
    if (!t.presentes()) {
        r.gravacao = falhou(tabelaPermissao().notOnConnection());
        return std::nullopt;
    }
    QList<ModuloAcesso> guardadas = linhasDe(db, t, nome);
    if (!db.ok()) {
        r.gravacao = falhou(db.status());
        return std::nullopt;
    }
    if (guardadas.isEmpty()) {
        r.resultado = platform::AsLoaded::Deleted;
        return std::nullopt;
    }
    return guardadas;
}

// Every module either list names, once each.
QStringList modulosDe(const QList<ModuloAcesso> &umas, const QList<ModuloAcesso> &outras)
{
    QStringList modulos;
    for (const QList<ModuloAcesso> *linhas : {&umas, &outras}) {
        for (const ModuloAcesso &linha : *linhas)
            modulos << linha.modulo;
    }
    modulos.removeDuplicates();
    return modulos;
}

} // namespace

RegravacaoUsuario regravaPermissoes(Database &db, const QString &nome, const SenhaPreparada &senha,
                                    const QList<ModuloAcesso> &carregadas, const QList<ModuloAcesso> &minhas)
{
    RegravacaoUsuario r;
    const std::optional<QList<ModuloAcesso>> lidas = linhasGuardadas(db, nome, r);
    if (!lidas)
        return r;
    const QList<ModuloAcesso> &guardadas = *lidas;
    const QStringList modulos = modulosDe(minhas, guardadas);
    QList<ModuloAcesso> mescladas;
    for (const QString &modulo : modulos) {
        const auto linha = [&](const QList<ModuloAcesso> &de) {
            return Permissao{nome, {}, modulo, acessoDe(de, modulo)};
        };
        const platform::Merge<Permissao> m =
            tabelaPermissao().merge(linha(carregadas), linha(minhas), linha(guardadas));
        if (!m.bothChanged.isEmpty())
            r.ambos.append({modulo, acessoDe(guardadas, modulo), acessoDe(minhas, modulo)});
        if (!m.keptFromOther.isEmpty())
            r.mantidos << modulo;
        // A module left without an access has no row, unless the window and the file both keep
        // one so.
        if (!m.record.A5.isEmpty() || (temModulo(minhas, modulo) && temModulo(guardadas, modulo)))
            mescladas.append({modulo, m.record.A5});
    }
    if (!r.ambos.isEmpty()) {
        r.resultado = platform::AsLoaded::BothChanged;
        return r;
    }
    r.gravacao = gravaPermissoes(db, nome, senha, mescladas);
    if (r.gravacao.resultado == GravacaoUsuario::Feita) {
        r.resultado = platform::AsLoaded::Written;
        r.gravadas = mescladas;
    }
    return r;
}

RegravacaoUsuario regravaPermissoes(const QString &nome, const QString &senhaDigitada,
                                    const QList<ModuloAcesso> &carregadas, const QList<ModuloAcesso> &minhas)
{
    RegravacaoUsuario r;
    // As in gravaPermissoes: the new password's slow steps come before the file is locked.
    const SenhaPreparada senha = preparaSenha(senhaDigitada, nome);
    if (!senha.falha.ok()) {
        r.gravacao = falhou(senha.falha);
        return r;
    }
    Database db(arquivoUsuarios);
    platform::Transaction tx(db);
    if (!tx.ok()) {
        r.gravacao = falhou(db.status());
        return r;
    }
    r = regravaPermissoes(db, nome, senha, carregadas, minhas);
    if (r.resultado != platform::AsLoaded::Written)
        return r;
    if (!tx.commit()) {
        r.resultado = platform::AsLoaded::Failed;
        r.gravacao = falhou(db.status());
        return r;
    }
    // A disk error reported after the commit stays in the status, with the rows written.
    r.gravacao.status = db.status();
    return r;
}

GravacaoUsuario apagaUsuario(Database &db, const QString &nome)
{
    const Tabelas t = tabelasDe(db);
    if (!t.presentes())
        return falhou(tabelaPermissao().notOnConnection());
    if (const auto impedido = impedeUltimoAdministrador(db, t, nome))
        return *impedido == GravacaoUsuario::Falhou ? falhou(db.status()) : resultado(*impedido);
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE a1 = ?").arg(t.a1), {texto(nome)})
        || !db.exec(QStringLiteral("DELETE FROM %1 WHERE a1 = ?").arg(t.senhas), {texto(nome)}))
        return falhou(db.status());
    return resultado(GravacaoUsuario::Feita);
}

GravacaoUsuario apagaUsuario(const QString &nome)
{
    Database db(arquivoUsuarios);
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db.status());
    GravacaoUsuario exclusao = apagaUsuario(db, nome);
    if (exclusao.resultado == GravacaoUsuario::Feita && !tx.commit())
        return falhou(db.status());
    return exclusao;
}

ExclusaoUsuario apagaUsuarioMostrado(const Usuario &mostrado)
{
    ExclusaoUsuario r;
    Database db(arquivoUsuarios);
    platform::Transaction tx(db);
    if (!tx.ok()) {
        r.gravacao = falhou(db.status());
        return r;
    }
    const std::optional<QList<ModuloAcesso>> lidas = linhasGuardadas(db, mostrado.nome, r);
    if (!lidas)
        return r;
    const QList<ModuloAcesso> &guardadas = *lidas;
    const QStringList modulos = modulosDe(mostrado.linhas, guardadas);
    for (const QString &modulo : modulos) {
        if (acessoDe(guardadas, modulo) != acessoDe(mostrado.linhas, modulo))
            r.mudados << modulo;
    }
    if (!r.mudados.isEmpty()) {
        r.resultado = platform::AsLoaded::Refused;
        return r;
    }
    r.gravacao = apagaUsuario(db, mostrado.nome);
    if (r.gravacao.resultado != GravacaoUsuario::Feita)
        return r;
    if (!tx.commit()) {
        r.gravacao = falhou(db.status());
        return r;
    }
    // A disk error reported after the commit stays in the status, with the user deleted.
    r.gravacao.status = db.status();
    r.resultado = platform::AsLoaded::Written;
    return r;
}

} // namespace shell
