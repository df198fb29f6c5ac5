#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace maintenance {

// SenhasDeArea: the per-area passwords, the row of table CDSEN in CDSE.Mdb whose CODIGO is "1".
// Each password is kept as a salted hash of its upper-case text; a field without value is a
// password never set, which no typed text matches.
inline const QString arquivoSenhas = QStringLiteral("CDSE.Mdb");
inline const QString codigoDasSenhas = QStringLiteral("1");

struct SenhasDeArea {
    QString CODIGO;
    QString A1;  // main password: unlocks the register
    QString A2;  // "CADASTRO"
    QString A3;  // "CONTAS"
    QString A4;  // "PEDIDO"
    QString A5;  // "CAIXA"
    QString A6;  // "ABRE O.S."
    QString A7;  // "VENDAS"
    QString A8;  // "BANCOS"
    QString A9;  // "FECHA O.S."
    QString A10; // "ESTOQUE"
    QString A11; // access password
    QString A19; // "RECIBO"
    QString A20; // "DUPLICATA"

    // The field of that name ("A1", "A19", ...); empty for a name that is no password field.
    QString senha(const QString &campo) const;

    friend bool operator==(const SenhasDeArea &, const SenhasDeArea &) = default;
};

// The password fields, in the order the register writes them.
const QStringList &camposDeSenha();

const platform::RecordTable<SenhasDeArea> &tabelaSenhas();
// The file comes with its one row in place and no password set.
platform::DataFileSchema esquemaSenhas();

// What is stored for a typed password: the hash of its upper-case text.
QString guardaSenha(const QString &digitada);
// Whether a typed text matches a stored password, exactly as typed (the caller upper-cases it
// first where the check ignores case). A field without value matches nothing. A value that is no
// hash of ours (put in the file by other means) is compared as it stands, case included.
bool confereSenha(const QString &guardada, const QString &digitada);

// Row "1"; no value when the file holds none.
platform::ReadResult<std::optional<SenhasDeArea>> senhasDeArea(platform::Database &db);
platform::ReadResult<std::optional<SenhasDeArea>> senhasDeArea();

// Stores the given hashes (by field name; other names are refused as Refused) into row "1",
// leaving every other field as it is. Nothing is written, and Missing is answered, when there is
// no row "1".
platform::WriteResult gravaSenhas(platform::Database &db, const QHash<QString, QString> &hashes);
platform::WriteResult gravaSenhas(const QHash<QString, QString> &hashes);

} // namespace maintenance
