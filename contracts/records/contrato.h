#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"
#include "platform/row_pages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace contracts {

inline const QString arquivoContratos = QStringLiteral("consi.mdb");
inline const QString arquivoClausulas = QStringLiteral("CLA.Mdb");
inline const QString arquivoVendedores = QStringLiteral("vende.mdb");

// A contract's code: five digits, "00001" upward. After "99999" come six digits; a code never
// takes more than digitosMaximosDoCodigo.
inline constexpr int digitosDoCodigo = 5;
inline constexpr int digitosMaximosDoCodigo = 9;
inline constexpr int quantidadeDeClausulas = 16;

// One course sale contract: a row of table consi. A contract is a document: it copies the data of
// the student, the buyer, the course and the school as they were when it was composed and refers
// to no other record by key. Texts are stored as typed (an empty field is the empty text).
struct Contrato {
    QString CODIGO; // the key
    QDate DATA;     // the day of the last save
    QString a1;     // student: name
    QString a2;     // RG
    QString a3;     // CPF
    QString a4;     // address
    QString a5;     // district
    QString a6;     // city and state
    QString a7;     // home telephone
    QString a8;     // work telephone
    QDate a9;       // birth date; invalid when none
    QString a10;    // buyer: name
    QString a11;    // RG
    QString a12;    // CPF
    QString a13;    // city and state
    QString a14;    // address
    QString a15;    // district
    QString X1;     // guarantor's name
    QString X2;     // guarantor's CPF
    QString X3;     // responsible person's name
    QString X4;     // responsible person's CPF
    QString c17;    // course module
    QString c18;    // what the module is made of
    QString a20;    // total hours
    QString a21;    // time of the lessons
    QDate a22;      // start date; invalid when none
    QDate a23;      // end date; invalid when none
    std::optional<platform::Money> a16; // amount; none when the box was left empty
    QString a17;    // amount in words
    QString a24;    // payment terms
    QString a25;    // seller
    QString a18;    // place and date of signing
    QString c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15, c16; // the clauses
    QString c30, c31; // never used: written empty
    QString n1;     // school: name
    QString n2;     // "Telefone(s): " and its telephones
    QString n3;     // address and district
    QString n4;     // city and state
    QString n5;     // CNPJ

    // The clauses in order, 0 to 15.
    QStringList clausulas() const;
    void defineClausulas(const QStringList &textos);

    friend bool operator==(const Contrato &, const Contrato &) = default;
};

const platform::RecordTable<Contrato> &tabelaContrato();
platform::DataFileSchema esquemaContratos();

// The texts every new contract starts with: the single row of table CLA.
struct ClausulasPadrao {
    QString C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16;
    QString C30, C31; // never shown: written empty

    QStringList clausulas() const;
    void defineClausulas(const QStringList &textos);

    friend bool operator==(const ClausulasPadrao &, const ClausulasPadrao &) = default;
};

const platform::RecordTable<ClausulasPadrao> &tabelaClausulas();
// The file comes with its one row, the sixteen clauses empty until the school saves its own.
platform::DataFileSchema esquemaClausulas();

// The sellers the contract window offers: table A1 of vende.mdb, one name per row.
struct Vendedor {
    QString A1;

    friend bool operator==(const Vendedor &, const Vendedor &) = default;
};
const platform::RecordTable<Vendedor> &tabelaVendedor();
platform::DataFileSchema esquemaVendedores();

// Each read and write comes twice: a step that runs on an open connection holding the file (as its
// own file or attached) and begins no transaction of its own, and a wrapper that opens the file for
// that one operation, within a transaction where the write needs one.

// --- Contracts ----------------------------------------------------------------------------------

// The code a new contract is offered: the highest stored code plus one, five digits ("00001" for
// an empty file). Only a proposal: the save of a new contract takes the code afresh. Empty when
// the file cannot be read.
platform::ReadResult<QString> ProximoCodigo(platform::Database &db);
platform::ReadResult<QString> ProximoCodigo();

platform::ReadResult<std::optional<Contrato>> contratoPorCodigo(platform::Database &db, const QString &codigo);
platform::ReadResult<std::optional<Contrato>> contratoPorCodigo(const QString &codigo);

// The contracts whose last save lies between the two days, both included, in the order of those
// days (and of their saving on one day).
platform::ReadResult<QList<Contrato>> contratosDoPeriodo(platform::Database &db, const QDate &inicio,
                                                         const QDate &fim);
platform::ReadResult<QList<Contrato>> contratosDoPeriodo(const QDate &inicio, const QDate &fim);
// The same contracts for a grid that reads them as they are shown (platform::RowPages), each row
// read with every column (tabelaContrato().read gives the contract).
platform::RowQuery consultaContratosDoPeriodo(const QDate &inicio, const QDate &fim);

// Whether the contract is one the window composes anew or one stored before (loaded or saved).
enum class Origem { Novo, Gravado };

struct [[nodiscard]] GravacaoContrato {
    bool feita = false;
    platform::DataStatus status; // not feita: why
    QString codigo;              // feita: the code the contract is stored under
};

// Saves the contract. A new one is stored under the next free code, taken inside the caller's
// transaction (which holds the write lock), whatever code the window proposed: two windows that
// proposed the same code store two contracts. A stored one rewrites its row by its code; when
// another computer deleted it meanwhile, it is stored again under the same code.
GravacaoContrato GravaContrato(platform::Database &db, const Contrato &contrato, Origem origem);
GravacaoContrato GravaContrato(const Contrato &contrato, Origem origem);

// A stored contract saved again by the window that loaded it (`carregado`, as it read it; `meu`,
// as it has it now): only the fields the window changed since are written, compared inside the
// write with what is stored (platform::rewriteAsLoaded), so what another computer saved meanwhile
// in the others stays; a contract deleted meanwhile is not stored again. DATA, the day of the last
// save, is this save's `dia` whenever it writes, and never counts as another computer's change.
platform::RewriteResult<Contrato> regravaContrato(platform::Database &db, const Contrato &carregado,
                                                  const Contrato &meu, const QDate &dia);
platform::RewriteResult<Contrato> regravaContrato(const Contrato &carregado, const Contrato &meu, const QDate &dia);

// Deletes the contract of that code; none stored is no failure.
platform::WriteResult excluiContrato(platform::Database &db, const QString &codigo);
platform::WriteResult excluiContrato(const QString &codigo);

// "> Exclui" of the contract as its window showed it (loaded or last saved): deleted only when it
// is stored so, compared inside the delete (platform::deleteAsLoaded); another computer's contract
// under the code, or a change there, is not deleted. DATA, the day a save stamps without showing
// it, is not compared.
platform::RewriteResult<Contrato> excluiContratoMostrado(const Contrato &mostrado);

// --- Default clauses ----------------------------------------------------------------------------

// The sixteen default clauses; sixteen empty texts when the table holds no row.
platform::ReadResult<QStringList> clausulasPadrao(platform::Database &db);
platform::ReadResult<QStringList> clausulasPadrao();

// Writes the sixteen texts into the default row (C30 and C31 empty); a table without a row is
// given one. Texts beyond the sixteenth are ignored, missing ones are empty.
platform::WriteResult gravaClausulasPadrao(platform::Database &db, const QStringList &textos);
platform::WriteResult gravaClausulasPadrao(const QStringList &textos);

// The default clauses saved by the window that read them (`lidas`, as it read them or last saved
// them; `minhas`, as it has them now): only the clauses the window changed since are written over
// what is stored, so a clause another computer saved meanwhile stays; a clause both changed, to
// different texts, writes nothing (BothChanged: the window asks and calls again). A table without
// its row is given one.
platform::RewriteResult<ClausulasPadrao> regravaClausulasPadrao(platform::Database &db, const ClausulasPadrao &lidas,
                                                                const ClausulasPadrao &minhas);
platform::RewriteResult<ClausulasPadrao> regravaClausulasPadrao(const ClausulasPadrao &lidas,
                                                                const ClausulasPadrao &minhas);

// --- Sellers ------------------------------------------------------------------------------------

// Every seller's name, in alphabetical order.
platform::ReadResult<QStringList> ListaVendedores(platform::Database &db);
platform::ReadResult<QStringList> ListaVendedores();

// Whether a seller of that name is stored (letter case ignored, accents heeded).
platform::ReadResult<bool> existeVendedor(platform::Database &db, const QString &nome);
platform::ReadResult<bool> existeVendedor(const QString &nome);

// Stores the name in upper case; a name stored meanwhile by another computer is no failure.
platform::WriteResult incluiVendedor(platform::Database &db, const QString &nome);
platform::WriteResult incluiVendedor(const QString &nome);

// Deletes every seller of that name.
platform::WriteResult excluiVendedor(platform::Database &db, const QString &nome);
platform::WriteResult excluiVendedor(const QString &nome);

// The seller list's delete: the seller stored under a name (letter case aside) as the file holds
// it, none when none; then that seller deleted only while it is stored so (platform::
// deleteAsLoaded), so a seller deleted meanwhile is told and another one is never taken for it.
platform::ReadResult<std::optional<QString>> vendedorGravado(const QString &nome);
platform::RewriteResult<Vendedor> excluiVendedorMostrado(const QString &gravado);

} // namespace contracts
