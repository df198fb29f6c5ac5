#include "shell/shell_records.h"

#include "platform/password_hash.h"

namespace shell {

using platform::Database;
using platform::DataStatus;

namespace {

template <class T>
T report(const Database &db, DataStatus *status, T value)
{
    if (status)
        *status = db.status();
    return value;
}

const QString text = QString::fromLatin1(platform::textType);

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
    // a2 holds a hash, compared by our own code, never by the file.
    return {arquivoUsuarios,
            {{QStringLiteral("CREATE TABLE a1 (a1 %1, a2 TEXT, A4 %1, A5 %1)").arg(text),
              QStringLiteral("CREATE UNIQUE INDEX a1_usuario_modulo ON a1 (a1, A4)")}},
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

QString hashSenha(const QString &senhaDigitada)
{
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
    if (!db.ok())
        return report(db, status, std::optional<bool>());
    return report(db, status, std::optional<bool>(count.toLongLong() > 0));
}

QList<Usuario> usuariosComSenha(const QString &senhaDigitada, DataStatus *status)
{
    QList<Usuario> found;
    Database db(arquivoUsuarios);
    // rowid keeps the order in which the rows were written, the order the file returns them.
    const platform::Rows rows = db.select(QStringLiteral("SELECT a1, a2, A4, A5 FROM a1 ORDER BY rowid"));
    if (!db.ok())
        return report(db, status, found);

    QHash<QString, bool> checked; // hash -> matches
    for (const platform::Row &row : rows) {
        const QString hash = row.text(QStringLiteral("a2"));
        auto verdict = checked.constFind(hash);
        if (verdict == checked.cend())
            verdict = checked.insert(hash, confereSenha(hash, senhaDigitada));
        if (!*verdict)
            continue;
        const QString nome = row.text(QStringLiteral("a1"));
        auto user = std::find_if(found.begin(), found.end(), [&](const Usuario &u) { return u.nome == nome; });
        if (user == found.end()) {
            found.append({nome, {}});
            user = std::prev(found.end());
        }
        user->linhas.append({row.text(QStringLiteral("A4")), row.text(QStringLiteral("A5"))});
    }
    return report(db, status, found);
}

DataStatus gravaUsuario(const QString &nome, const QString &hash, const QList<ModuloAcesso> &linhas)
{
    Database db(arquivoUsuarios);
    platform::Transaction tx(db);
    if (!tx.ok())
        return db.status();
    QString senha = hash;
    if (senha.isEmpty()) {
        senha = db.scalar(QStringLiteral("SELECT a2 FROM a1 WHERE a1 = ? LIMIT 1"), {nome}).toString();
        if (!db.ok())
            return db.status();
    }
    if (!db.exec(QStringLiteral("DELETE FROM a1 WHERE a1 = ?"), {nome}))
        return db.status();
    for (const ModuloAcesso &linha : linhas) {
        if (!db.exec(QStringLiteral("INSERT INTO a1 (a1, a2, A4, A5) VALUES (?, ?, ?, ?)"),
                     {nome, senha, linha.modulo, linha.acesso}))
            return db.status();
    }
    tx.commit();
    return db.status();
}

QString nomeDaEscola(DataStatus *status)
{
    Database db(arquivoEscola);
    const QVariant nome = db.scalar(QStringLiteral("SELECT NOME FROM C15 ORDER BY NOME LIMIT 1"));
    return report(db, status, nome.isNull() ? QString() : nome.toString());
}

std::optional<QString> layoutEscolhido(DataStatus *status)
{
    Database db(arquivoLayout);
    const std::optional<platform::Row> row = db.first(QStringLiteral("SELECT lay FROM lay ORDER BY rowid LIMIT 1"));
    if (!row)
        return report(db, status, std::optional<QString>());
    return report(db, status, std::optional<QString>(row->text(QStringLiteral("lay"))));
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
