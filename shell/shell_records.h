#pragma once

#include "platform/data_files.h"
#include "platform/database.h"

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
};

struct Usuario {
    QString nome;              // a1
    QList<ModuloAcesso> linhas; // in the order the file returns them
};

// Passwords are kept only as salted hashes. Letter case never mattered in a password, so the
// typed text is case-folded before it is hashed or checked.
QString hashSenha(const QString &senhaDigitada);
bool confereSenha(const QString &hash, const QString &senhaDigitada);

// Whether the users file holds any user at all.
std::optional<bool> haUsuarios(platform::DataStatus *status = nullptr);

// The users whose stored password is the typed one, each with all of its rows. Each user's hash
// is checked once, whatever its number of rows.
QList<Usuario> usuariosComSenha(const QString &senhaDigitada, platform::DataStatus *status = nullptr);

// Writes a user's rows anew (delete, then one row per module) in one transaction. An empty
// hash keeps the password already stored for that user.
platform::DataStatus gravaUsuario(const QString &nome, const QString &hash, const QList<ModuloAcesso> &linhas);

// --- Escola: the row of table C15 in C15.Mdb ------------------------------------------------

// The school's name: NOME of the first row in the order of NOME.
QString nomeDaEscola(platform::DataStatus *status = nullptr);

// --- The layout record: the row of table lay in lay.Mdb ------------------------------------

// The lay field of the first row; no value when the table is empty.
std::optional<QString> layoutEscolhido(platform::DataStatus *status = nullptr);
// Writes the choice into the first row, adding the row when the table has none.
platform::DataStatus gravaLayout(const QString &layout);

} // namespace shell
