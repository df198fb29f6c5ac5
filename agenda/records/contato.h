#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"
#include "platform/row_pages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace agenda {

// Contato: one history line of one contact of the agenda, one row of table TELE in TELE.Mdb. The
// rows that bear one name A2 (compared without regard to letter case) are that contact: every one
// of them repeats the contact's fields, and they differ only in the line's date, time and comment.
// There is no other key: a contact is read, replaced and deleted by its name.
inline const QString arquivoAgenda = QStringLiteral("TELE.Mdb");

struct Contato {
    QString A2;  // name of the company or person: the contact's key
    QDate A5;    // return date; invalid (stored as Null) when none was given
    QString Ax5; // scheduled-for name carried over from rows written elsewhere
    QString Ax1; // return time
    QString A3;  // contact person or persons
    QString A1;  // telephone or telephones
    QString A8;  // e-mail address
    QString A13; // street address
    QString A14; // district
    QString A15; // city, state and postcode
    QString A6;  // course wanted
    QString A9;  // follow-up action
    QString A10; // who scheduled the follow-up
    QString a4;  // date of this history line, dd/MM/yyyy as the history shows it
    QString a7;  // time of this history line
    QString a11; // comment of this history line; Null in the file when it is empty

    friend bool operator==(const Contato &, const Contato &) = default;
};

// One line of a contact's history.
struct LinhaDoHistorico {
    QString a4;
    QString a7;
    QString a11;
    friend bool operator==(const LinhaDoHistorico &, const LinhaDoHistorico &) = default;
};

const platform::RecordTable<Contato> &tabelaContato();
platform::DataFileSchema esquemaAgenda();

// Each operation comes twice: a step on an open connection holding TELE.Mdb, inside whatever
// transaction its caller began, and a wrapper that opens the file for that one operation.

// The rows of the contact of that name, in the order the last save wrote them.
platform::ReadResult<QList<Contato>> leContato(platform::Database &db, const QString &nome);
platform::ReadResult<QList<Contato>> leContato(const QString &nome);

// How a replace ended.
enum class Substituicao {
    Feita,
    SemHistorico, // no history line was given: nothing was changed, the stored rows stay
    Falhou,       // the file failed; nothing was changed
};
struct ResultadoDaSubstituicao {
    Substituicao resultado = Substituicao::Feita;
    platform::DataStatus status;
};

// Replaces every row of the contact named dados.A2 by one row per history line, in their order,
// each carrying the contact fields of `dados` (its a4, a7 and a11 are not used) and the line's own.
// A contact is never replaced by no rows at all, since that would delete it unasked. The step
// begins no transaction; the wrapper runs it in one, so a stop half-way leaves the old rows.
ResultadoDaSubstituicao substituiContato(platform::Database &db, const Contato &dados,
                                         const QList<LinhaDoHistorico> &historico);
ResultadoDaSubstituicao substituiContato(const Contato &dados, const QList<LinhaDoHistorico> &historico);

// The contact's own fields as the agenda shows them from its rows: the contact data (A3, A1, A8,
// A13, A14, A15) from the first row that holds each, the name, the follow-up and who scheduled it
// from the last row; no line's date, time or comment. The empty contact for no rows.
Contato camposDoContato(const QList<Contato> &linhas);

struct [[nodiscard]] GravacaoDoContato {
    // The contact's fields, as platform::rewriteAsLoaded tells of a record: its merge.record the
    // fields every row now carries, its stored the fields as stored before the save.
    platform::RewriteResult<Contato> campos;
    // Another computer had saved other history lines since the window read them: they were kept.
    bool historicoDeOutroComputador = false;
};

// The agenda's save of the contact named meu.A2. `carregado` are its fields as the window read them
// (camposDoContato of the rows it loaded; the empty contact when it found none), `meu` as the window
// has them now; `lidas` the history lines it read, `novas` those it added since. Inside one
// transaction the stored rows are read again. The fields: those the window changed are written,
// those only another computer changed meanwhile stay as it saved them; fields both changed, to
// different values, write nothing (BothChanged: the window asks and saves again). The history:
// when it is still `lidas` it becomes `lidas` then `novas`; when another computer saved other lines
// meanwhile, those are kept and `novas` added after them: the comments typed there are not lost to
// a screen that never showed them. A contact the window read that another computer deleted
// meanwhile is not stored again (Deleted). Every row is rewritten with the fields the save leaves.
GravacaoDoContato gravaContato(const Contato &carregado, const Contato &meu, const QList<LinhaDoHistorico> &lidas,
                               const QList<LinhaDoHistorico> &novas);

// Deletes every row of the contact of that name.
platform::WriteResult excluiContato(platform::Database &db, const QString &nome);
platform::WriteResult excluiContato(const QString &nome);

// The column that names a contact's history among the fields that differ (excluiContatoMostrado).
inline const QString colunaDoHistorico = QStringLiteral("a11");

// The agenda's delete of the contact it showed: `nome` as the window names it, `campos` the fields
// it read (camposDoContato) and `lidas` the history lines it read, or both as it last saved them;
// no lines when it showed no stored contact. Inside one transaction the rows of that name are read
// again and deleted only when they are still that contact, as platform::deleteAsLoaded tells it:
// Written (deleted), Deleted (no row of that name any more), Refused (a field another computer
// changed, named in merge.refused, or its history, named by colunaDoHistorico: a comment added there
// is never deleted unseen), Taken (a contact stored there under a name this window showed none
// for), Failed.
platform::RewriteResult<Contato> excluiContatoMostrado(platform::Database &db, const QString &nome,
                                                       const Contato &campos, const QList<LinhaDoHistorico> &lidas);
platform::RewriteResult<Contato> excluiContatoMostrado(const QString &nome, const Contato &campos,
                                                       const QList<LinhaDoHistorico> &lidas);

// --- The searches --------------------------------------------------------------------------------

// A query of contacts for the list bound to TELE.Mdb, with its values to bind. Each lists one line
// per distinct return date, name, telephone, action and scheduled-by name (A5, A2, A1, A9, A10),
// so one line per contact.
struct ConsultaDeContatos {
    QString sql;
    QVariantList parametros;
    // The same lines for a list that reads them as it shows it (BoundList::setSource(RowQuery)),
    // each line the first stored of the contacts that give it, lines equal in the order kept in
    // the order of their fields.
    platform::RowQuery linhas;
};

// Every contact, by return date.
ConsultaDeContatos todosOsContatos();
// The contacts whose name matches the typed text followed by anything, by name. The text is a
// pattern of the data files' LIKE: the wildcards the user types act as such.
ConsultaDeContatos contatosPeloNome(const QString &inicio);
// The same for the telephone text, by telephone.
ConsultaDeContatos contatosPeloTelefone(const QString &inicio);
// The contacts to be called back on that day, by telephone.
ConsultaDeContatos contatosDoDia(const QDate &dia);

// One line of the search by period and scheduled-by name.
struct ContatoAgendado {
    QDate A5;
    QString Ax1;
    QString A2;
    QString A3;
    QString A1;
    QString A9;
    friend bool operator==(const ContatoAgendado &, const ContatoAgendado &) = default;
};

// The contacts whose return date lies in the period (both days included) and whose scheduled-by
// name matches the pattern as a whole (no wildcard added), the latest return date first.
platform::ReadResult<QList<ContatoAgendado>> contatosAgendados(platform::Database &db, const QDate &inicio,
                                                               const QDate &fim, const QString &padrao);
platform::ReadResult<QList<ContatoAgendado>> contatosAgendados(const QDate &inicio, const QDate &fim,
                                                               const QString &padrao);
// The same lines for a grid that reads them as they are shown (platform::RowPages): each row
// read with the columns A5, Ax1, A2, A3, A1 and A9 (contatoAgendado gives the line), a line
// repeated by several contacts listed once, as the first stored of them; the lines of one return
// date in the order of their values.
platform::RowQuery consultaContatosAgendados(const QDate &inicio, const QDate &fim, const QString &padrao);
ContatoAgendado contatoAgendado(const platform::Row &row);

// --- The follow-up actions -----------------------------------------------------------------------

// Providencias: the list of follow-up actions, table A1 of pr1.mdb, one name a row, stored in
// capitals and each once.
inline const QString arquivoProvidencias = QStringLiteral("pr1.mdb");

struct Providencia {
    QString A1;

    friend bool operator==(const Providencia &, const Providencia &) = default;
};
const platform::RecordTable<Providencia> &tabelaProvidencia();
platform::DataFileSchema esquemaProvidencias();

// Every action, in alphabetical order.
platform::ReadResult<QStringList> listaProvidencias();
// Whether an action of that name is stored (letter case aside).
platform::ReadResult<bool> existeProvidencia(const QString &nome);
// Stores the action in capitals; one already stored (by another computer meanwhile) is no fault.
platform::WriteResult incluiProvidencia(const QString &nome);
platform::WriteResult excluiProvidencia(const QString &nome);
// The list editor's delete: the action stored under a name (letter case aside) as the file holds
// it, none when none; then that action deleted only while it is stored so (platform::
// deleteAsLoaded), so an action deleted meanwhile is told and another one is never taken for it.
platform::ReadResult<std::optional<QString>> providenciaGravada(const QString &nome);
platform::RewriteResult<Providencia> excluiProvidenciaMostrada(const QString &gravada);

} // namespace agenda
