#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace registrations {

// Turma: one class of a course, one row of table HORA in HORA.mdb. There is no table of courses: a
// course exists through the name A1 of its classes. A class is found by course name and class
// code together (A1, A4), and a class code belongs to one course only.
inline const QString arquivoHorarios = QStringLiteral("HORA.mdb");

struct Turma {
    qint64 CD = 0;             // the class's number, given by the data file when the row is added
    QString A1;                // course name
    QString A4;                // class code
    QString A2;                // shift
    QString A3;                // weekday
    QString A5;                // time of the class
    QString SEGUNDA, TERCA, QUARTA, QUINTA, SEXTA, SABADO; // the time on each day, or "LIVRE"
    QString QT1, QT2, QT3, QT4, QT5, QT6, qt7;             // places; QT1 is also the class's places
    QDate Domingo;             // start date (not a Sunday); invalid when none
    QString A9;                // total hours
    platform::Money V1;        // enrolment fee
    platform::Money V2;        // monthly fee
    platform::Money V3;        // total value of the course
    QString V4;                // number of instalments
    QString PS;                // status: ABERTO, EM CURSO, ENCERRADO, CANCELADO or typed
    QString OB;                // course summary
    QDate A8;                  // closing date; invalid while the class is open
    QString a10;               // approved students, recorded at closing
    QString CODIGO;            // ordering key of the course search; never written here

    bool encerrada() const { return A8.isValid(); }
};

const platform::RecordTable<Turma> &tabelaTurma();
platform::DataFileSchema esquemaHorarios();

// What a save of the course register writes, from its boxes.
struct CamposDaTurma {
    QString A1, A2, A3, A4, A5;
    QString A6; // places: QT1, and the other quantities by the weekday rule
    QDate Domingo;
    QString A9;
    platform::Money V1, V2, V3;
    QString V4;
    QString PS;
    QString OB;
};

// Each read and write below comes twice: a step that runs on an open connection holding HORA.mdb
// (as its own file or attached) and begins no transaction of its own, so that an action over
// several files runs it inside the caller's; and a wrapper that opens the file for that one
// operation, within a transaction where the write needs one.

// The distinct course names in name order, one entry per course; an absent name is an empty text.
platform::ReadResult<QStringList> ListaCurso(platform::Database &db);
platform::ReadResult<QStringList> ListaCurso();

// The class of a course with that code (both compared without regard to letter case).
platform::ReadResult<std::optional<Turma>> turmaDoCurso(platform::Database &db, const QString &curso,
                                                        const QString &codigo);
platform::ReadResult<std::optional<Turma>> turmaDoCurso(const QString &curso, const QString &codigo);
// The first class of a course in the order the classes were added (the contract's module
// look-up); the course name compared without regard to letter case.
platform::ReadResult<std::optional<Turma>> primeiraTurmaDoCurso(platform::Database &db, const QString &curso);
platform::ReadResult<std::optional<Turma>> primeiraTurmaDoCurso(const QString &curso);
// The class with that number.
platform::ReadResult<std::optional<Turma>> turmaPorNumero(platform::Database &db, qint64 cd);
platform::ReadResult<std::optional<Turma>> turmaPorNumero(qint64 cd);

// --- The lists of classes ------------------------------------------------------------------------

// A query of classes for a list bound to HORA.mdb, its values to be bound.
struct ConsultaDeTurmas {
    QString sql;
    QVariantList parametros;
};

// Every class in course-name order, for the list of the course register.
ConsultaDeTurmas todasAsTurmas();
// The open classes (status "ABERTO", compared as the data file compares texts), by course name.
ConsultaDeTurmas turmasAbertas();
// Every class of the course, whatever its status, by class number.
ConsultaDeTurmas turmasDoCurso(const QString &curso);
// Every class of the course in that shift, whatever its status, by class number.
ConsultaDeTurmas turmasDoCursoNoTurno(const QString &curso, const QString &turno);

// --- The course search ---------------------------------------------------------------------------

// The courses that have an open or a running class, in name order, one entry per course and
// status: a course with an open and a running class is named twice. Classes are grouped by course
// and status as the data file compares texts (letter case ignored); a group counts when one of its
// classes holds "ABERTO" or "EM CURSO" written exactly so, so a course whose only open class says
// "Aberto" is not named.
// A closed class as the statistics list it: one row per distinct course, class code, start date,
// closing date and time.
struct TurmaEncerrada {
    QString A1;     // course name
    QString A4;     // class code
    QDate Domingo;  // start date
    QDate A8;       // closing date
    QString A5;     // time of the class

    friend bool operator==(const TurmaEncerrada &, const TurmaEncerrada &) = default;
};

// The closed classes (with a closing date) that began in that month of that year; a class stored
// twice with the same values counts once. In order of course, class code, start date, closing
// date and time.
platform::ReadResult<QList<TurmaEncerrada>> turmasEncerradasIniciadasEm(platform::Database &db, int ano, int mes);
platform::ReadResult<QList<TurmaEncerrada>> turmasEncerradasIniciadasEm(int ano, int mes);

platform::ReadResult<QStringList> cursosAbertosOuEmCurso(platform::Database &db);
platform::ReadResult<QStringList> cursosAbertosOuEmCurso();

// What the course search shows of one class. A fee the class holds no value for (none, or a blank
// text) has none here.
struct ValoresDaTurma {
    qint64 CD = 0;
    QString A1;                              // course name
    QString OB;                              // course summary
    std::optional<platform::Money> V1;       // enrolment fee
    std::optional<platform::Money> V2;       // monthly fee
    std::optional<platform::Money> V3;       // total value of the course
};

// The class with that number.
platform::ReadResult<std::optional<ValoresDaTurma>> valoresDaTurma(platform::Database &db, qint64 cd);
platform::ReadResult<std::optional<ValoresDaTurma>> valoresDaTurma(qint64 cd);

// --- Saving, closing and deleting ----------------------------------------------------------------

struct [[nodiscard]] GravacaoTurma {
    enum class Resultado { Incluida, Alterada, CodigoDeOutroCurso, Falhou };
    Resultado resultado = Resultado::Falhou;
    QString cursoDoCodigo;     // the course that holds the code, when it is another course's
    platform::DataStatus status;
};

// Adds the class, or changes it when its course already has that code. The code is looked up
// without regard to letter case; a class holding it under a course name that differs in any way,
// letter case included, refuses the save and nothing is written. Each save writes QT1 from the
// places and then, by the weekday (compared exactly):
//   "LIVRE": all six day columns "LIVRE" and QT1 to QT6 the places;
//   "SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA", "SÁBADO": that day's column the time and
//   that day's quantity (QT1 to QT6) the places;
//   anything else ("DOMINGO", "TERCA"): nothing more.
// Day columns and quantities a save does not write keep what they held (a new class has none);
// the closing date, the approved count, qt7 and CODIGO are never written here.
// The step looks the code up and writes within the caller's transaction, which keeps another
// computer from slipping the code in between; the wrapper runs both in one of its own.
GravacaoTurma gravaTurma(platform::Database &db, const CamposDaTurma &campos);
GravacaoTurma gravaTurma(const CamposDaTurma &campos);

// The save of a class the course register loaded (`carregada`), as the window has it now
// (`minha`: the boxes' columns, the others as loaded), found by its number. Only the columns the
// window changed are written over the stored row, compared with it inside the write, so what
// another computer saved meanwhile in the others stays; a field both changed, a fee another
// computer changed while this window changed a fee too (the fees, the total and the instalments
// are never merged) or a class deleted meanwhile write nothing (platform::rewriteAsLoaded's
// outcomes); fees changed there alone are kept as stored. When the window changed the weekday, the time or the places, the
// weekday rule of gravaTurma then runs over the class as merged, so the day columns follow what
// is stored.
platform::RewriteResult<Turma> regravaTurma(platform::Database &db, const Turma &carregada, const Turma &minha);
platform::RewriteResult<Turma> regravaTurma(const Turma &carregada, const Turma &minha);

struct [[nodiscard]] EncerramentoTurma {
    bool encontrada = false;
    int aprovados = 0;         // the count stored in a10
    platform::DataStatus status;
};

// Closes the class: its closing date, its total hours and the number of its enrolments in the
// position "APROVADO", counted now. Nothing is written when the class is not stored or the
// enrolments cannot be counted. The status is left as it is.
// The step needs Matri.mdb on the same connection as HORA.mdb (one of them attached); the wrapper
// attaches it, so the count is read in the transaction that records it.
EncerramentoTurma encerraTurma(platform::Database &db, const QString &curso, const QString &codigo,
                               const QDate &encerramento, const QString &horas);
EncerramentoTurma encerraTurma(const QString &curso, const QString &codigo, const QDate &encerramento,
                               const QString &horas);

// The closing of a class the course register loaded (`carregada`), found by its number: `minha`
// holds the closing date and the total hours the window closes it with. Only those two are
// compared, the others are not the closing's: each the window did not change keeps what another
// computer stored meanwhile, one both changed writes nothing (BothChanged). The approved count is
// counted now and always written. Needs Matri.mdb on the same connection; the wrapper attaches it.
platform::RewriteResult<Turma> regravaEncerramento(platform::Database &db, const Turma &carregada,
                                                   const Turma &minha);
platform::RewriteResult<Turma> regravaEncerramento(const Turma &carregada, const Turma &minha);

struct [[nodiscard]] ExclusaoTurma {
    int apagadas = 0;          // rows deleted; 0 when none matched
    platform::DataStatus status;
};

// Deletes the class of the course with that code. The class's enrolments stay as they are.
ExclusaoTurma apagaTurma(platform::Database &db, const QString &curso, const QString &codigo);
ExclusaoTurma apagaTurma(const QString &curso, const QString &codigo);

// Deletes the class the course register showed (`mostrada`, as loaded or as last saved there),
// found by its course and code and compared with the stored row, its number aside, inside the
// delete (platform::deleteAsLoaded): a class another computer changed since (its places taken by
// an enrolment, say) stays, and so does one it stored anew under that course and code. The
// enrolments stay.
platform::RewriteResult<Turma> apagaTurmaMostrada(platform::Database &db, const Turma &mostrada);
platform::RewriteResult<Turma> apagaTurmaMostrada(const Turma &mostrada);

// The total value of a course: the number of instalments times the monthly fee, as a plain
// decimal text (decimal comma, no thousands points, decimals only when the value has them):
// 4 × "150,00" gives "600", 3 × "10,5" gives "31,5". A lone comma or an empty text is a fee of
// zero. No value when the fee is no amount as typed (Money::parseTyped: "1,20050") or the total
// passes the largest amount: a total is never rounded from a wrong fee nor wrapped.
std::optional<QString> totalDoCurso(const QString &parcelas, const QString &mensalidade);

} // namespace registrations
