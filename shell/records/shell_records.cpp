#include "shell/records/shell_records.h"

#include "platform/password_hash.h"

#include <algorithm>

namespace shell {

using platform::Database;
using platform::DataStatus;

namespace {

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
    return std::any_of(linhas.cbegin(), linhas.cend(), [](const ModuloAcesso &l) {
        return l.modulo == moduloPermissoes && l.acesso == u"Sim";
    });
}

QList<ModuloAcesso> linhasDe(Database &db, const QString &nome)
{
    QList<ModuloAcesso> linhas;
    const platform::Rows rows = db.select(QStringLiteral("SELECT A4, A5 FROM a1 WHERE a1 = ? ORDER BY rowid"), {texto(nome)});
    for (const platform::Row &row : rows)
        linhas.append({row.text(QStringLiteral("A4")), row.text(QStringLiteral("A5"))});
    return linhas;
}

bool confereSenha(const QString &hash, const QString &senhaDigitada)
{
    return platform::verifyPassword(hash, senhaDigitada.toCaseFolded());
}

DataStatus semChave()
{
    return {platform::DataError::Failed, QStringLiteral("the password key could not be derived")};
}

// The installation's salt and the cost its keys are derived at.
struct Sal {
    QByteArray bytes;
    platform::KeyCost custo;
};

// No value when the file has no salt yet, or could not be read (the status tells which).
std::optional<Sal> salGravado(Database &db)
{
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT sal, ops, mem FROM instalacao WHERE id = 1"));
    if (!row)
        return std::nullopt;
    return Sal{QByteArray::fromHex(row->text(QStringLiteral("sal")).toLatin1()),
               {row->number(QStringLiteral("ops")), row->number(QStringLiteral("mem"))}};
}

// The salt, made when missing with the cost in force: a short write of its own, with no hashing
// in it. Should another computer make one at the same moment, both go on with the one stored.
std::optional<Sal> salDaInstalacao(Database &db)
{
    std::optional<Sal> sal = salGravado(db);
    if (sal || !db.ok())
        return sal;
    const QByteArray novo = platform::newKeySalt();
    const platform::KeyCost custo = platform::passwordKeyCost();
    platform::Transaction tx(db);
    if (!tx.ok())
        return std::nullopt;
    if (!db.exec(QStringLiteral("INSERT OR IGNORE INTO instalacao (id, sal, ops, mem) VALUES (1, ?, ?, ?)"),
                 {QString::fromLatin1(novo.toHex()), custo.operations, custo.memoryBytes})
        || !tx.commit())
        return std::nullopt;
    return salGravado(db);
}

// The key is kept as hex text in a column compared byte by byte.
QString derivaChave(const QString &senhaDigitada, const Sal &sal)
{
    return QString::fromLatin1(platform::derivePasswordKey(senhaDigitada.toCaseFolded(), sal.bytes, sal.custo).toHex());
}

// A user is without a key when written before keys existed; a1 is both the table and its column.
const QString semChaveGravada = QStringLiteral("NOT EXISTS (SELECT 1 FROM senhas WHERE senhas.a1 = a1.a1)");

// The hashes of users without a key other than `nome`, each once.
QStringList hashesSemChave(Database &db, const QString &nome)
{
    return db.texts(QStringLiteral("SELECT DISTINCT a2 FROM a1 WHERE (a1 IS NULL OR a1 <> ?) AND %1")
                        .arg(semChaveGravada),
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
std::optional<bool> senhaDeOutro(Database &db, const QString &senhaDigitada, const QString &chave, const QString &nome,
                                 QHash<QString, bool> &conferidas)
{
    if (!chave.isEmpty()) {
        const QVariant outro = db.scalar(QStringLiteral("SELECT COUNT(*) FROM senhas WHERE chave = ? AND a1 <> ?"),
                                         {chave, texto(nome)});
        if (!db.ok())
            return std::nullopt;
        if (outro.toLongLong() > 0)
            return true;
    }
    const QStringList hashes = hashesSemChave(db, nome);
    if (!db.ok())
        return std::nullopt;
    confereHashes(hashes, senhaDigitada, conferidas);
    return std::any_of(hashes.cbegin(), hashes.cend(), [&](const QString &hash) { return conferidas.value(hash); });
}

// The user's key, replacing any other it had, inside the caller's transaction. A user without
// rows keeps none.
bool gravaChave(Database &db, const QString &nome, const QString &chave, bool semLinhas)
{
    if (!db.exec(QStringLiteral("DELETE FROM senhas WHERE a1 = ?"), {texto(nome)}))
        return false;
    if (semLinhas || chave.isEmpty())
        return true;
    return db.exec(QStringLiteral("INSERT INTO senhas (a1, chave) VALUES (?, ?)"), {texto(nome), chave});
}

// Adds one row to the user it belongs to, in the order the rows come.
void acrescenta(QList<Usuario> &usuarios, const platform::Row &row)
{
    const QString nome = row.text(QStringLiteral("a1"));
    auto user = std::find_if(usuarios.begin(), usuarios.end(), [&](const Usuario &u) { return u.nome == nome; });
    if (user == usuarios.end()) {
        usuarios.append({nome, {}});
        user = std::prev(usuarios.end());
    }
    user->linhas.append({row.text(QStringLiteral("A4")), row.text(QStringLiteral("A5"))});
}

// A user without a key has just signed in with its own hash: from now on it is found by key. Only
// if nobody changed the user meanwhile. A failure is left for the next sign-in to repair.
void guardaChaveDoUsuario(const QString &nome, const QString &hashAntigo, const QString &senhaDigitada, QString chave)
{
    Database db(arquivoUsuarios);
    if (chave.isEmpty()) {
        const std::optional<Sal> sal = salDaInstalacao(db);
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
        QStringLiteral("SELECT COUNT(*) FROM a1 WHERE a1 = ? AND a2 = ? AND %1").arg(semChaveGravada),
        {texto(nome), hashAntigo});
    if (!db.ok() || igual.toLongLong() == 0)
        return;
    // The user's own hash is no longer needed.
    if (gravaChave(db, nome, chave, false)
        && db.exec(QStringLiteral("UPDATE a1 SET a2 = '' WHERE a1 = ?"), {texto(nome)}))
        tx.commit();
}

std::optional<bool> outroAdministrador(Database &db, const QString &nome)
{
    QList<ModuloAcesso> linhas;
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
    return {arquivoUsuarios,
            {// a2 holds a hash, compared by our own code, never by the file.
             {QStringLiteral("CREATE TABLE a1 (a1 %1, a2 TEXT, A4 %1, A5 %1)").arg(text),
              QStringLiteral("CREATE UNIQUE INDEX a1_usuario_modulo ON a1 (a1, A4)")},
             // Passwords found by key. The one salt and its cost are made with the first key, at the
             // cost then in force. Keys sit in a table of their own, one row per user, since a1
             // repeats the password on each module's row and so cannot hold a unique index on it.
             // A key is hex, compared byte by byte.
             {QStringLiteral("CREATE TABLE instalacao (id INTEGER PRIMARY KEY CHECK (id = 1), sal TEXT NOT NULL, "
                             "ops INTEGER NOT NULL, mem INTEGER NOT NULL)"),
              QStringLiteral("CREATE TABLE senhas (a1 %1 NOT NULL, chave TEXT NOT NULL)").arg(text),
              QStringLiteral("CREATE UNIQUE INDEX senhas_usuario ON senhas (a1)"),
              QStringLiteral("CREATE UNIQUE INDEX senhas_chave ON senhas (chave)")}},
            /*guarded=*/true};
}

platform::DataFileSchema esquemaEscola()
{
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

ChaveDeSenha hashSenha(const QString &senhaDigitada)
{
    std::optional<Sal> sal;
    DataStatus status;
    {
        Database db(arquivoUsuarios);
        sal = salDaInstalacao(db);
        status = db.status();
    }
    if (!sal)
        return {{}, status.ok() ? semChave() : status};
    const QString chave = derivaChave(senhaDigitada, *sal);
    return chave.isEmpty() ? ChaveDeSenha{{}, semChave()} : ChaveDeSenha{chave, {}};
}

std::optional<bool> haUsuarios(DataStatus *status)
{
    Database db(arquivoUsuarios);
    const QVariant count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM a1"));
    if (!db.ok())
        return platform::reportStatus(db, status, std::optional<bool>());
    return platform::reportStatus(db, status, std::optional<bool>(count.toLongLong() > 0));
}

QList<Usuario> usuariosComSenha(const QString &senhaDigitada, DataStatus *status)
{
    QList<Usuario> found;
    Database db(arquivoUsuarios);
    const std::optional<Sal> sal = salGravado(db);
    if (!db.ok())
        return platform::reportStatus(db, status, found);

    // rowid keeps the order in which the rows were written, the order the file returns them.
    QString chave;
    if (sal) {
        chave = derivaChave(senhaDigitada, *sal);
        if (chave.isEmpty())
            return platform::reportStatus(semChave(), status, found);
        const platform::Rows rows = db.select(QStringLiteral("SELECT a1.a1, A4, A5 FROM senhas JOIN a1 ON a1.a1 = "
                                                             "senhas.a1 WHERE senhas.chave = ? ORDER BY a1.rowid"),
                                              {chave});
        if (!db.ok())
            return platform::reportStatus(db, status, found);
        for (const platform::Row &row : rows)
            acrescenta(found, row);
        if (!found.isEmpty())
            return platform::reportStatus(db, status, found);
    }

    const platform::Rows rows =
        db.select(QStringLiteral("SELECT a1, a2, A4, A5 FROM a1 WHERE %1 ORDER BY rowid").arg(semChaveGravada));
    if (!db.ok())
        return platform::reportStatus(db, status, found);
    QHash<QString, bool> conferidas; // hash -> matches
    QString hashAchado;
    for (const platform::Row &row : rows) {
        const QString hash = row.text(QStringLiteral("a2"));
        confereHashes({hash}, senhaDigitada, conferidas);
        if (!conferidas.value(hash))
            continue;
        hashAchado = hash;
        acrescenta(found, row);
    }
    const DataStatus lido = db.status();
    if (found.size() == 1)
        guardaChaveDoUsuario(found.first().nome, hashAchado, senhaDigitada, chave);
    return platform::reportStatus(lido, status, found);
}

DataStatus gravaUsuario(const QString &nome, const ChaveDeSenha &senha, const QList<ModuloAcesso> &linhas)
{
    if (!senha.falha.ok())
        return senha.falha;
    Database db(arquivoUsuarios);
    platform::Transaction tx(db);
    if (!tx.ok())
        return db.status();
    QString hash;
    if (senha.chave.isEmpty()) {
        hash = db.scalar(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = ? LIMIT 1"), {texto(nome)}).toString();
        if (!db.ok())
            return db.status();
    }
    if (!substituiLinhas(db, nome, hash, linhas))
        return db.status();
    if ((!senha.chave.isEmpty() || linhas.isEmpty()) && !gravaChave(db, nome, senha.chave, linhas.isEmpty()))
        return db.status();
    tx.commit();
    return db.status();
}

QStringList usuariosCadastrados(DataStatus *status)
{
    Database db(arquivoUsuarios);
    const QStringList nomes = db.texts(QStringLiteral("SELECT a1 FROM a1 GROUP BY a1 ORDER BY a1"));
    return platform::reportStatus(db, status, nomes);
}

QList<ModuloAcesso> linhasDoUsuario(const QString &nome, DataStatus *status)
{
    Database db(arquivoUsuarios);
    const QList<ModuloAcesso> linhas = linhasDe(db, nome);
    return platform::reportStatus(db, status, db.ok() ? linhas : QList<ModuloAcesso>());
}

std::optional<bool> senhaDeOutroUsuario(const QString &senhaDigitada, const QString &nome, DataStatus *status)
{
    Database db(arquivoUsuarios);
    const std::optional<Sal> sal = salGravado(db);
    if (!db.ok())
        return platform::reportStatus(db, status, std::optional<bool>());
    // Without a salt nobody has a key yet.
    const QString chave = sal ? derivaChave(senhaDigitada, *sal) : QString();
    if (sal && chave.isEmpty())
        return platform::reportStatus(semChave(), status, std::optional<bool>());
    QHash<QString, bool> conferidas;
    const std::optional<bool> usada = senhaDeOutro(db, senhaDigitada, chave, nome, conferidas);
    return platform::reportStatus(db, status, usada);
}

namespace {

// Whether taking "Permissões" away from this user (by a save or a deletion) must be refused: it
// must when the user holds it now and nobody else does, so the administration is never locked out.
std::optional<GravacaoUsuario> impedeUltimoAdministrador(Database &db, const QString &nome)
{
    const QList<ModuloAcesso> atuais = linhasDe(db, nome);
    if (!db.ok())
        return GravacaoUsuario::Falhou;
    if (!concedePermissoes(atuais))
        return std::nullopt;
    const std::optional<bool> outro = outroAdministrador(db, nome);
    if (!outro)
        return GravacaoUsuario::Falhou;
    return *outro ? std::nullopt : std::optional<GravacaoUsuario>(GravacaoUsuario::UltimoAdministrador);
}

} // namespace

GravacaoUsuario gravaPermissoes(const QString &nome, const QString &senhaDigitada, const QList<ModuloAcesso> &linhas,
                                DataStatus *status)
{
    // Every slow step comes before the file is locked: the new password's key, and its checks
    // against the users still without a key.
    ChaveDeSenha nova;
    QHash<QString, bool> conferidas;
    if (!senhaDigitada.isEmpty()) {
        nova = hashSenha(senhaDigitada);
        if (!nova.falha.ok())
            return platform::reportStatus(nova.falha, status, GravacaoUsuario::Falhou);
        Database db(arquivoUsuarios);
        const QStringList hashes = hashesSemChave(db, nome);
        if (!db.ok())
            return platform::reportStatus(db, status, GravacaoUsuario::Falhou);
        confereHashes(hashes, senhaDigitada, conferidas);
    }

    Database db(arquivoUsuarios);
    const auto fim = [&](GravacaoUsuario resultado) { return platform::reportStatus(db, status, resultado); };
    platform::Transaction tx(db);
    if (!tx.ok())
        return fim(GravacaoUsuario::Falhou);

    const std::optional<platform::Row> gravado =
        db.first(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = ? ORDER BY rowid LIMIT 1"), {texto(nome)});
    if (!db.ok())
        return fim(GravacaoUsuario::Falhou);
    if (nova.chave.isEmpty() && !gravado)
        return fim(GravacaoUsuario::SemSenha);

    if (!nova.chave.isEmpty()) {
        const std::optional<bool> usada = senhaDeOutro(db, senhaDigitada, nova.chave, nome, conferidas);
        if (!usada)
            return fim(GravacaoUsuario::Falhou);
        if (*usada)
            return fim(GravacaoUsuario::SenhaEmUso);
    }

    if (linhas.isEmpty())
        return fim(GravacaoUsuario::SemModulos);

    if (!concedePermissoes(linhas)) {
        if (const auto impedido = impedeUltimoAdministrador(db, nome))
            return fim(*impedido);
    }

    // A new password leaves no hash of the user's own: the key stands for it.
    const QString hash = nova.chave.isEmpty() ? gravado->text(QStringLiteral("a2")) : QString();
    if (!substituiLinhas(db, nome, hash, linhas) || (!nova.chave.isEmpty() && !gravaChave(db, nome, nova.chave, false))
        || !tx.commit())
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
    if (const auto impedido = impedeUltimoAdministrador(db, nome))
        return fim(*impedido);
    if (!db.exec(QStringLiteral("DELETE FROM a1 WHERE a1 = ?"), {texto(nome)})
        || !db.exec(QStringLiteral("DELETE FROM senhas WHERE a1 = ?"), {texto(nome)}) || !tx.commit())
        return fim(GravacaoUsuario::Falhou);
    return fim(GravacaoUsuario::Feita);
}

std::optional<QString> nomeDaEscola(DataStatus *status)
{
    Database db(arquivoEscola);
    const std::optional<platform::Row> row = db.first(QStringLiteral("SELECT NOME FROM C15 ORDER BY NOME LIMIT 1"));
    return platform::reportStatus(db, status,
                                  row ? std::optional<QString>(row->text(QStringLiteral("NOME"))) : std::nullopt);
}

const QStringList &colunasDaEscola()
{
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
    if (linhas.toLongLong() == 0 && !db.exec(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('')")))
        return db.status();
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
    const QVariant first = db.scalar(QStringLiteral("SELECT rowid FROM lay ORDER BY rowid LIMIT 1"));
    if (!db.ok())
        return db.status();
    const bool written = first.isNull()
                             ? db.exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {layout})
                             : db.exec(QStringLiteral("UPDATE lay SET lay = ? WHERE rowid = ?"), {layout, first});
    if (written)
        tx.commit();
    return db.status();
}

} // namespace shell
