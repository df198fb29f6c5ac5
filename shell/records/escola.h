#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"

#include <QString>

#include <optional>

namespace shell {

// The school's own data, shown on the main windows and kept by the school-data window.
inline const QString arquivoEscola = QStringLiteral("C15.Mdb");

// A row of table C15. The program keeps one; every field is text, as typed (an empty field is the
// empty text), compared as the file compares names.
struct Escola {
    QString NOME;
    QString FONE;
    QString FAX;
    QString END;
    QString COMP;
    QString BAIRRO;
    QString CIDADE;
    QString UF;
    QString CEP;  // digits only, as the box clips them
    QString CNPJ; // with its literals, or empty
    QString EMAIL;

    friend bool operator==(const Escola &, const Escola &) = default;
};
const platform::RecordTable<Escola> &tabelaEscola();
platform::DataFileSchema esquemaEscola();

// Each read and write comes twice: a step that runs on an open connection holding C15.Mdb (as its
// own file or attached) and begins no transaction of its own, and a wrapper that opens the file
// for that one operation, within a transaction where the write needs one.

// The school's name: NOME of the first row in the order of NOME; no value when the table has no
// row.
platform::ReadResult<std::optional<QString>> nomeDaEscola(platform::Database &db);
platform::ReadResult<std::optional<QString>> nomeDaEscola();

// The row the school-data window shows: the first one written; no value when there is none.
platform::ReadResult<std::optional<Escola>> escolaGravada(platform::Database &db);
platform::ReadResult<std::optional<Escola>> escolaGravada();

// Writes into that row the fields in which `nova` differs from `lida` (the row as the caller last
// read or wrote it); the others keep what is stored, whoever wrote it. A table without a row is
// given `nova` as its row.
platform::WriteResult gravaEscola(platform::Database &db, const Escola &lida, const Escola &nova);
platform::WriteResult gravaEscola(const Escola &lida, const Escola &nova);

// The save of the row a window loaded (`lida`), as the window has it now (`minha`): the fields the
// window changed are written over the stored row, compared with it inside the write
// (platform::rewriteAsLoaded), so another computer's change to the others stays and a field both
// changed is left to the window to ask about; a table left without its row is Deleted.
platform::RewriteResult<Escola> regravaEscola(const Escola &lida, const Escola &minha);

} // namespace shell
