#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace enrolment {

// Matricula: a student's place in one class, one row of table Matri in Matri.mdb. The rows of a
// class are those with the same course A1 and class code A2.
inline const QString arquivoMatriculas = QStringLiteral("Matri.mdb");

// The position of a student who passed the class.
inline const QString posicaoAprovado = QStringLiteral("APROVADO");

// One enrolment row as stored.
struct Matricula {
    qint64 Codigo = 0;                  // enrolment number
    QString A1;                         // course name
    QString A2;                         // class code
    QDate A3;                           // the class's start date
    QString A4;                         // shift
    QString A5;                         // class time
    QString A6;                         // the class's remaining vacancies at the last save
    std::optional<platform::Money> A7;  // enrolment fee
    QString A8;                         // number of instalments
    std::optional<platform::Money> A9;  // monthly fee
    QString A10;                        // student number
    QString A11;                        // student name: the link to the student, by text
    QDate A12;                          // first due date of the monthly fees
    QDate A13;                          // enrolment date
    QString A14;                        // position in the class
    QString k1;                         // payment method
    QString k2;                         // staff member
    QString k3;                         // remarks

    friend bool operator==(const Matricula &, const Matricula &) = default;
};

// Codigo is the enrolment number, kept as a plain number; the fees A7 and A9 are centavos; the
// start date A3, the first due date A12 and the enrolment date A13 are ISO dates.
const platform::RecordTable<Matricula> &tabelaMatricula();
platform::DataFileSchema esquemaMatriculas();

// Each read below comes twice: a step that runs on an open connection holding Matri.mdb (as its
// own file or attached), inside whatever transaction the caller has begun, and a wrapper that
// opens the file for that read alone.

// How many enrolments the class (course and class code, letter case aside) holds, whatever their
// position.
platform::ReadResult<int> alunosNaTurma(platform::Database &db, const QString &curso, const QString &turma);

// How many enrolments of the class (course and class code, letter case aside) hold the position
// "APROVADO".
platform::ReadResult<int> aprovadosNaTurma(platform::Database &db, const QString &curso, const QString &turma);
platform::ReadResult<int> aprovadosNaTurma(const QString &curso, const QString &turma);

// The enrolments under exactly this student name (same letters, same case; an absent name counts
// as the empty one), in the order they were enrolled. A student renamed after enrolling keeps the
// old rows under the old name.
platform::ReadResult<QList<Matricula>> matriculasEmNomeDe(platform::Database &db, const QString &nome);
platform::ReadResult<QList<Matricula>> matriculasEmNomeDe(const QString &nome);

// The class's enrolments (course and class code, letter case aside) in the order they were
// written, which is the order of the roster they were saved from.
platform::ReadResult<QList<Matricula>> matriculasDaTurma(platform::Database &db, const QString &curso,
                                                         const QString &turma);
platform::ReadResult<QList<Matricula>> matriculasDaTurma(const QString &curso, const QString &turma);

// Every enrolment of every class, in order of the student's name.
platform::ReadResult<QList<Matricula>> todasAsMatriculas(platform::Database &db);
platform::ReadResult<QList<Matricula>> todasAsMatriculas();

// The enrolment number the next student added gets: the highest stored one plus one, 1 for an
// empty table.
platform::ReadResult<qint64> proximaMatricula(platform::Database &db);
platform::ReadResult<qint64> proximaMatricula();

// The enrolment number as the window shows a proposed one: eleven digits.
QString codigoDaMatricula(qint64 codigo);

// How a write of one enrolment ended: how many rows it touched (0 when no row has that number).
struct [[nodiscard]] LinhasDaMatricula {
    int linhas = 0;
    platform::DataStatus status;
    bool ok() const { return status.ok(); }
};

// The position of the enrolment with that number.
LinhasDaMatricula mudaPosicao(platform::Database &db, qint64 codigo, const QString &posicao);
LinhasDaMatricula mudaPosicao(qint64 codigo, const QString &posicao);

// Removes the enrolment with that number. The student's accounts and the class's quantities stay.
LinhasDaMatricula apagaMatricula(platform::Database &db, qint64 codigo);
LinhasDaMatricula apagaMatricula(qint64 codigo);

// The delete of an enrolment as a list showed it: only that enrolment, compared inside the delete
// with what is stored under its number (platform::deleteAsLoaded), so another student's enrolment
// that took the number since, or one changed there, stays.
platform::RewriteResult<Matricula> apagaMatriculaMostrada(const Matricula &mostrada);

} // namespace enrolment
