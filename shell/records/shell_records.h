#pragma once

#include "platform/data_files.h"
#include "platform/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {

inline const QString arquivoUsuarios = QStringLiteral("a5us.Mdb");
inline const QString arquivoEscola = QStringLiteral("C15.Mdb");
inline const QString arquivoLayout = QStringLiteral("lay.Mdb");

// The thirteen module names, in the order the permissions window lists them. Every permission
// test compares them exactly ("Matricula" has no accent).
const QStringList &modulos();

platform::DataFileSchema esquemaPermissoes();
platform::DataFileSchema esquemaEscola();
platform::DataFileSchema esquemaLayout();
QList<platform::DataFileSchema> arquivosDoShell();

// --- Permissao: table a1 of a5us.Mdb, one row per user and module ---------------------------

struct ModuloAcesso {
    QString modulo; // A4
    QString acesso; // A5, "Sim" or "Não" as stored

    friend bool operator==(const ModuloAcesso &, const ModuloAcesso &) = default;
};

struct Usuario {
    QString nome;              // a1
    QList<ModuloAcesso> linhas; // in the order the file returns them
};

// Passwords. Letter case never mattered in a password, so the typed text is case-folded first.
// The password alone names the user, so what the file keeps of it must be found by equality: a
// key derived from it (Argon2id) with one salt and cost for the whole installation, one key per
// user, and a unique index on the keys keeps a password to one user. A sign-in, a failed sign-in
// and a change of password each derive one key, however many users there are, and no key is ever
// derived while the file is locked for writing.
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

// Whether the users file holds any user at all.
std::optional<bool> haUsuarios(platform::DataStatus *status = nullptr);

// The users whose stored password is the typed one, each with all of its rows: the one user
// holding its key, or else every user without a key whose own hash matches (each hash checked
// once). A single such user is given the key in a short write of its own; should that write
// fail, the sign-in still stands and the next one tries again.
QList<Usuario> usuariosComSenha(const QString &senhaDigitada, platform::DataStatus *status = nullptr);

// Writes a user's rows anew (delete, then one row per module) and the user's key, in one
// transaction. An empty key keeps the password already stored for that user. A key another
// user holds is refused (DataError::Duplicate), as is a key that could not be derived.
platform::DataStatus gravaUsuario(const QString &nome, const ChaveDeSenha &senha, const QList<ModuloAcesso> &linhas);

// User names are compared as the file compares texts: letter case ignored, accents heeded. So
// "ana" and "ANA" are one user.

// Every stored user name, once, in alphabetical order.
QStringList usuariosCadastrados(platform::DataStatus *status = nullptr);

// A user's rows in the order they were written; none when nobody has that name.
QList<ModuloAcesso> linhasDoUsuario(const QString &nome, platform::DataStatus *status = nullptr);

// Whether a user other than `nome` signs in with this password. No value when the file cannot be
// read.
std::optional<bool> senhaDeOutroUsuario(const QString &senhaDigitada, const QString &nome,
                                        platform::DataStatus *status = nullptr);

// The module that opens the permissions window: while one user holds it with "Sim", somebody can
// still manage the users.
inline const QString moduloPermissoes = QStringLiteral("Permissões");

enum class GravacaoUsuario {
    Feita,
    SemSenha,            // a new user without a password
    SenhaEmUso,          // another user signs in with the typed password
    SemModulos,          // no rows to write: the user would vanish
    UltimoAdministrador, // the only user holding "Permissões" would lose it
    Falhou,              // the file could not be read or written (the status says why)
};
// Whatever the outcome but Feita, nothing was written.

// The save of the permissions window: the user's rows are replaced by these, in this order, in
// one transaction. An empty password keeps the stored one, so it is refused for a new user only.
// The rules are checked inside the transaction, so two users never share a password nor does
// the last administrator lose the module, whatever another computer saved meanwhile. The new
// password's key, and its checks against users still without a key, are made before the
// transaction begins: inside it, passwords are compared by key equality.
GravacaoUsuario gravaPermissoes(const QString &nome, const QString &senhaDigitada, const QList<ModuloAcesso> &linhas,
                                platform::DataStatus *status = nullptr);

// Deletes the user's rows (Feita also when there were none), unless the user is the last one
// holding "Permissões" (UltimoAdministrador).
GravacaoUsuario apagaUsuario(const QString &nome, platform::DataStatus *status = nullptr);

// --- Escola: the row of table C15 in C15.Mdb ------------------------------------------------

// The school's name: NOME of the first row in the order of NOME; no value when the table has no
// row.
std::optional<QString> nomeDaEscola(platform::DataStatus *status = nullptr);

// The school's data, column by column (NOME, FONE, FAX, END, COMP, BAIRRO, CIDADE, UF, CEP, CNPJ,
// EMAIL), as text.
using Escola = QHash<QString, QString>;
const QStringList &colunasDaEscola();
// The row the school-data window shows: the first one written; no value when there is none.
std::optional<Escola> escolaGravada(platform::DataStatus *status = nullptr);
// Writes the given columns into that row, in one transaction, adding the row when the table has
// none; columns not given keep what is stored, whoever wrote it.
platform::DataStatus gravaEscola(const Escola &mudancas);

// --- The layout record: the row of table lay in lay.Mdb ------------------------------------

// The lay field of the first row; no value when the table is empty.
std::optional<QString> layoutEscolhido(platform::DataStatus *status = nullptr);
// Writes the choice into the first row, adding the row when the table has none.
platform::DataStatus gravaLayout(const QString &layout);

} // namespace shell
