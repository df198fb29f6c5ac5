#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"
#include "registrations/records/numeracao.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace registrations {

inline const QString arquivoInstrutores = QStringLiteral("instruto.mdb");

// One member of the staff or one instructor: a row of table INSTRUTOR. Every other window refers
// to a staff member by name (A2) only, and keeps its own copy of it; the number finds the row in
// the staff window alone.
struct Instrutor {
    QString A1;  // number, four digits ("0001")
    QString A2;  // name; not unique
    QDate A3;    // entry date (stored ISO)
    QString A4;  // CPF: eleven digits, or empty
    QString A5;  // identity card (RG)
    QString A6;  // sex: "MASC.", "FEM." or as typed
    QString A7;  // home telephone
    QString A8;  // work telephone
    QString A9;  // street address
    QString A10; // district
    QString A11; // city
    QString A12; // state
    QString A13; // postal code, as typed
    QString A14; // subjects and timetable, several lines
    QString A15; // remarks and bank account, several lines

    friend bool operator==(const Instrutor &, const Instrutor &) = default;
};

// Every column is text compared as the file compares names, the entry date A3 included, which is
// an ISO date (Null when none).
const platform::RecordTable<Instrutor> &tabelaInstrutor();
platform::DataFileSchema esquemaInstrutores();

// --- Rules of the staff number, the entry date and the CPF --------------------------------------

// A typed number in its stored form: digits get leading zeros up to four ("7" -> "0007",
// "12345" stays); the empty text stays empty and a text that is not a number stays as it is.
QString numeroDoInstrutor(const QString &digitado);

// The entry date a save stores: the eight typed digits (ddmmyyyy) when they name a real day,
// otherwise today.
QDate dataDeEntrada(const QString &digitos, const QDate &hoje);

// What becomes of the digits typed as a CPF when the box is left or the staff member is saved.
enum class RegraCpf {
    Mantem,  // eleven digits that pass the check (or that the check could not read): kept
    Apaga,   // fewer than eleven digits, or none: the box is emptied and the entry goes on
    Recusa,  // eleven digits that fail the check: emptied, and the user is sent back to the box
};
RegraCpf regraDoCpf(const QString &digitos);

// --- Reads --------------------------------------------------------------------------------------
// Each read and write comes twice: a step that runs on an open connection holding instruto.mdb (as
// its own file or attached), inside whatever transaction the caller has begun and beginning none
// of its own, and a wrapper that opens the file for that operation alone (and begins the
// transaction the write needs).

// The number the next staff member gets: the highest stored number plus one, four digits at
// least ("0001" for an empty table); a stored number longer than digitosDoNumero is passed over
// (Database::nextKey). Empty when the file cannot be read.
platform::ReadResult<QString> proximoNumeroInstrutor(platform::Database &db);
platform::ReadResult<QString> proximoNumeroInstrutor();

// The staff member of that number.
platform::ReadResult<std::optional<Instrutor>> instrutorPorNumero(platform::Database &db, const QString &numero);
platform::ReadResult<std::optional<Instrutor>> instrutorPorNumero(const QString &numero);

// The first staff member of that name, in the order the rows were written. The name is compared
// as the data file compares texts: letter case ignored, accents heeded.
platform::ReadResult<std::optional<Instrutor>> instrutorPorNome(platform::Database &db, const QString &nome);
platform::ReadResult<std::optional<Instrutor>> instrutorPorNome(const QString &nome);

// Every staff name in alphabetical order, one entry per staff member (two people of the same name
// give two entries). Every window that offers staff names fills its list from here.
platform::ReadResult<QStringList> ListaFuncionarios(platform::Database &db);
platform::ReadResult<QStringList> ListaFuncionarios();

// The query a list bound to the staff file shows: every staff member's number, name and home
// telephone, in the order of the names.
extern const QString consultaDaListaDeInstrutores;

// --- Writes -------------------------------------------------------------------------------------

enum class Gravacao {
    Feita,
    NumeroJaExiste,  // Inclui: another staff member has that number; nothing was written
    NumeroNaoExiste, // Altera: no staff member has that number; nothing was written
    Falhou,          // the file could not be read or written (the status says why); nothing changed
};

// How a write of a staff member ended.
struct [[nodiscard]] GravacaoInstrutor {
    Gravacao resultado = Gravacao::Falhou;
    platform::DataStatus status; // Falhou: why
    QString numero;              // Feita: the number written
};

// Adds a staff member under its number. When the number is taken, a typed one is refused
// (NumeroJaExiste); a proposed one is replaced, inside the same transaction, by the next number,
// which `numero` gives. The step relies on the caller's transaction having taken the write lock
// before it looks at the numbers, so that the next number stays free until the row takes it.
GravacaoInstrutor incluiInstrutor(platform::Database &db, const Instrutor &instrutor,
                                  OrigemDoNumero origem = OrigemDoNumero::Digitado);
GravacaoInstrutor incluiInstrutor(const Instrutor &instrutor, OrigemDoNumero origem = OrigemDoNumero::Digitado);
// Rewrites every field of the staff member of that number.
GravacaoInstrutor alteraInstrutor(platform::Database &db, const Instrutor &instrutor);
GravacaoInstrutor alteraInstrutor(const Instrutor &instrutor);
// The save of a staff member a window loaded (`carregado`), as the window has it now (`meu`): only
// the fields the window changed are written over the stored row, compared with it inside the write
// (platform::rewriteAsLoaded), so another computer's change to the others stays.
platform::RewriteResult<Instrutor> regravaInstrutor(const Instrutor &carregado, const Instrutor &meu);
// Deletes the staff member the window showed (`mostrado`, as loaded or as last saved there), found
// by its number and compared with the stored row inside the delete (platform::deleteAsLoaded): a
// staff member another computer changed since, or another one who took the number, stays.
platform::RewriteResult<Instrutor> excluiInstrutor(platform::Database &db, const Instrutor &mostrado);
platform::RewriteResult<Instrutor> excluiInstrutor(const Instrutor &mostrado);

} // namespace registrations
