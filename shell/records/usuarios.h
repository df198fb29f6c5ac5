#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

// The users, their passwords and the modules each may open.
inline const QString arquivoUsuarios = QStringLiteral("a5us.Mdb");

// The thirteen module names, in the order the permissions window lists them. Every permission
// test compares them exactly ("Matricula" has no accent).
const QStringList &modulos();

// The module that opens the permissions window: while one user holds it with "Sim", somebody can
// still manage the users.
inline const QString moduloPermissoes = QStringLiteral("Permissões");

// --- The tables of a5us.Mdb ------------------------------------------------------------------

// One row of table a1: one user's access to one module. A user has one row per module, in the
// order they were written, and no two for the same module.
struct Permissao {
    QString a1; // the user's name, compared as the file compares names
    QString a2; // the user's own salted hash, kept only by users stored before keys existed;
                // the empty text otherwise. Compared by our own code, never by the file.
    QString A4; // the module, as modulos() names it
    QString A5; // "Sim" or "Não", as stored

    friend bool operator==(const Permissao &, const Permissao &) = default;
};
const platform::RecordTable<Permissao> &tabelaPermissao();

// The one row of table instalacao: the salt every key of this installation is derived with, and
// the cost it was made at (made with the first key, at the cost then in force).
struct Instalacao {
    qint64 id = 1;  // always 1: the table holds one row
    QString sal;    // hex
    qint64 ops = 0; // the derivation's passes
    qint64 mem = 0; // the derivation's memory, in bytes

    friend bool operator==(const Instalacao &, const Instalacao &) = default;
};
const platform::RecordTable<Instalacao> &tabelaInstalacao();

// One row of table senhas: the key a user's password is found by. Keys sit in a table of their
// own, one row per user, since a1 repeats the password on each module's row and so cannot hold a
// unique index on it.
struct Senha {
    QString a1;    // the user's name
    QString chave; // hex, compared byte by byte

    friend bool operator==(const Senha &, const Senha &) = default;
};
const platform::RecordTable<Senha> &tabelaSenha();

platform::DataFileSchema esquemaPermissoes();

// --- Users -----------------------------------------------------------------------------------

struct ModuloAcesso {
    QString modulo; // A4
    QString acesso; // A5, "Sim" or "Não" as stored

    friend bool operator==(const ModuloAcesso &, const ModuloAcesso &) = default;
};

struct Usuario {
    QString nome;               // a1
    QList<ModuloAcesso> linhas; // in the order the file returns them
};

// User names are compared as the file compares texts: letter case ignored, accents heeded. So
// "ana" and "ANA" are one user.
//
// Each read and write below that derives no key comes twice: a step that runs on an open
// connection holding a5us.Mdb (as its own file or attached) and begins no transaction of its own,
// so that an action over several files runs it inside the caller's; and a wrapper that opens the
// file for that one operation, within a transaction where the write needs one. The functions that
// derive a key (hashSenha, usuariosComSenha, senhaDeOutroUsuario, preparaSenha) have no step:
// no key may be derived while the file is locked for writing, so they open the file themselves
// and never run inside a caller's transaction.

// Whether the users file holds any user at all.
platform::ReadResult<bool> haUsuarios(platform::Database &db);
platform::ReadResult<bool> haUsuarios();

// Every stored user name, once, in alphabetical order.
platform::ReadResult<QStringList> usuariosCadastrados(platform::Database &db);
platform::ReadResult<QStringList> usuariosCadastrados();

// A user's rows in the order they were written; none when nobody has that name.
platform::ReadResult<QList<ModuloAcesso>> linhasDoUsuario(platform::Database &db, const QString &nome);
platform::ReadResult<QList<ModuloAcesso>> linhasDoUsuario(const QString &nome);

// --- Passwords -------------------------------------------------------------------------------

// Letter case never mattered in a password, so the typed text is case-folded first. The password
// alone names the user, so what the file keeps of it must be found by equality: a key derived from
// it (Argon2id) with one salt and cost for the whole installation, one key per user, and a unique
// index on the keys keeps a password to one user. A sign-in, a failed sign-in and a change of
// password each derive one key, however many users there are, and no key is ever derived while
// the file is locked for writing.
//
// Users stored before keys existed keep a salted hash of their own (a2) and no key. A sign-in that
// finds no key checks only those hashes, and gives the user found a key, so each such user costs
// the old way once.

// A typed password in the form the users file keeps. Default-made, it stands for "keep the stored
// password".
struct ChaveDeSenha {
    QString chave;              // the key, as hex; empty when none was derived
    platform::DataStatus falha; // why the key could not be derived
};

// The key of a typed password, derived before any write begins. Reads the installation's salt,
// making it (with the cost in force) when the file has none yet.
ChaveDeSenha hashSenha(const QString &senhaDigitada);

// The users whose stored password is the typed one, each with all of its rows: the one user
// holding its key, or else every user without a key whose own hash matches (each hash checked
// once). A single such user is given the key in a short write of its own; should that write
// fail, the sign-in still stands and the next one tries again.
platform::ReadResult<QList<Usuario>> usuariosComSenha(const QString &senhaDigitada);

// Whether a user other than `nome` signs in with this password.
platform::ReadResult<bool> senhaDeOutroUsuario(const QString &senhaDigitada, const QString &nome);

// --- Saving and deleting ---------------------------------------------------------------------

// Writes a user's rows anew (delete, then one row per module) and the user's key. An empty key
// keeps the password already stored for that user. A key another user holds is refused
// (DataError::Duplicate), as is a key that could not be derived. The wrapper runs it in one
// transaction.
platform::WriteResult gravaUsuario(platform::Database &db, const QString &nome, const ChaveDeSenha &senha,
                                   const QList<ModuloAcesso> &linhas);
platform::WriteResult gravaUsuario(const QString &nome, const ChaveDeSenha &senha, const QList<ModuloAcesso> &linhas);

// How a save or a deletion of the permissions window ended.
struct [[nodiscard]] GravacaoUsuario {
    enum Resultado {
        Feita,
        SemSenha,            // a new user without a password
        SenhaEmUso,          // another user signs in with the typed password
        SemModulos,          // no rows to write: the user would vanish
        UltimoAdministrador, // the only user holding "Permissões" would lose it
        Falhou,              // the file could not be read or written (the status says why)
    };
    Resultado resultado = Falhou;
    platform::DataStatus status;
};
// Whatever the outcome but Feita, nothing was written.

// A password typed in the permissions window, made ready before the users file is locked for
// writing: its key, and which of the own hashes of the users without a key (other than the user
// saved) it matches. Made from an empty text it keeps the stored password.
struct SenhaPreparada {
    QString digitada;
    QString chave;                         // hex; empty when the stored password is kept
    QHash<QString, bool> hashesConferidos; // own hash -> whether the typed password matches it
    platform::DataStatus falha;            // why it could not be made ready
};
SenhaPreparada preparaSenha(const QString &senhaDigitada, const QString &nome);

// The save of the permissions window: the user's rows are replaced by these, in this order. An
// empty password keeps the stored one, so it is refused for a new user only. The rules are checked
// in the same transaction as the write, so two users never share a password nor does the last
// administrator lose the module, whatever another computer saved meanwhile. Inside it, passwords
// are compared by key equality; only an own hash written after the password was made ready (by
// another computer, meanwhile) is checked there.
// The step relies on the caller's transaction having taken the write lock before it looks; the
// wrapper makes the password ready, then runs the step in a transaction of its own.
GravacaoUsuario gravaPermissoes(platform::Database &db, const QString &nome, const SenhaPreparada &senha,
                                const QList<ModuloAcesso> &linhas);
GravacaoUsuario gravaPermissoes(const QString &nome, const QString &senhaDigitada, const QList<ModuloAcesso> &linhas);

// One module both the permissions window and another computer changed since the window loaded the
// user's rows, to different accesses: as stored now and as the window has it (empty for no row).
struct AcessoEmConflito {
    QString modulo;
    QString noOutroComputador;
    QString nestaJanela;
};

// How a save of a user the permissions window loaded ended.
struct [[nodiscard]] RegravacaoUsuario {
    // Written; BothChanged or Deleted, nothing written; Failed, nothing written, and `gravacao`
    // says why (a rule of the save, or the file).
    platform::AsLoaded resultado = platform::AsLoaded::Failed;
    GravacaoUsuario gravacao;      // Feita when written, with the status of the commit
    QList<ModuloAcesso> gravadas;  // Written: the user's rows as stored now
    QStringList mantidos;          // modules another computer changed and the window did not: kept
    QList<AcessoEmConflito> ambos; // BothChanged
};

// The save of the permissions window over the rows it loaded (`carregadas`, as the search read
// them), with the rows it has now (`minhas`): each module's row is compared on its own, with what
// is stored now, inside the write. An access the window changed is written; one another computer
// changed meanwhile and the window did not stays as stored, and so does a row only it added; an
// access both changed to different values writes nothing (BothChanged, each named in `ambos`), nor
// does a user deleted meanwhile (Deleted). A module without a row counts as an empty access. The
// merged rows then pass gravaPermissoes' rules and are written by it, in the same transaction, in
// the window's order with the other computer's own rows after them.
RegravacaoUsuario regravaPermissoes(platform::Database &db, const QString &nome, const SenhaPreparada &senha,
                                    const QList<ModuloAcesso> &carregadas, const QList<ModuloAcesso> &minhas);
RegravacaoUsuario regravaPermissoes(const QString &nome, const QString &senhaDigitada,
                                    const QList<ModuloAcesso> &carregadas, const QList<ModuloAcesso> &minhas);

// Deletes the user's rows and key (Feita also when there were none), unless the user is the last
// one holding "Permissões" (UltimoAdministrador). The wrapper runs it in one transaction.
GravacaoUsuario apagaUsuario(platform::Database &db, const QString &nome);
GravacaoUsuario apagaUsuario(const QString &nome);

// How the delete of a user the permissions window showed ended.
struct [[nodiscard]] ExclusaoUsuario {
    // Written, deleted; Deleted, no row of the user any more; Refused, nothing deleted; Failed,
    // nothing deleted, and `gravacao` says why (the last holder of "Permissões", or the file).
    platform::AsLoaded resultado = platform::AsLoaded::Failed;
    QStringList mudados; // Refused: the modules whose access is stored otherwise than shown
    GravacaoUsuario gravacao;
};

// The delete of the user as the search showed its rows (`mostrado`): inside the delete's
// transaction the rows stored now are compared, module by module, with those shown (a module
// without a row counts as an empty access), and the user is deleted (as apagaUsuario deletes it)
// only when they are the same. The password, which the window never shows, is not compared.
ExclusaoUsuario apagaUsuarioMostrado(const Usuario &mostrado);

} // namespace shell
