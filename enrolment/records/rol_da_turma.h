#pragma once

#include "enrolment/records/dados_de_impressao.h"
#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/rewrite_as_loaded.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace enrolment {

// --- What the enrolment window reads of the classes ----------------------------------------------

// The distinct class codes of the course (letter case aside), in code order.
platform::ReadResult<QStringList> turmasDoCurso(platform::Database &db, const QString &curso);
platform::ReadResult<QStringList> turmasDoCurso(const QString &curso);

// --- Saving a class roster -----------------------------------------------------------------------

// One row of the roster as the window holds it. Of the enrolment only the student's own columns
// are read (Codigo, A7 to A14); the class's come from RolDaTurma.
struct AlunoDoRol {
    Matricula matricula;
    bool novo = false; // added since the roster was loaded: the only rows that may be billed
};

// The class and its roster, as the window's fields and grid hold them.
struct RolDaTurma {
    QString curso;       // A1
    QString turma;       // A2
    QDate inicio;        // A3
    QString turno;       // A4
    QString horario;     // A5
    QString vagas;       // A6, the remaining vacancies
    QString k1, k2, k3;  // payment method, staff member, remarks
    DadosDeImpressao impressao;
    // The print lines as the window read them (or last saved them): with them known, only the line
    // the window changed since is written, so a line another computer saved meanwhile stays.
    // Without them both lines are written as `impressao` holds them.
    std::optional<DadosDeImpressao> impressaoLida;
    QList<AlunoDoRol> alunos;
    // The class's rows as the window read them. Another computer may enrol, change or take out a
    // student of the class between that read and the save: with them known, the save replaces only
    // the rows still stored as they were read, keeps every other row as the other computer left it
    // and counts the vacancies from the rows the class then holds. Without them the save replaces
    // every row of the class.
    std::optional<QList<Matricula>> lidas;
};

// How the new students are billed.
struct Cobranca {
    bool lancar = false; // "Lancar no financeiro." ticked and a payment method chosen
    QString parcelas;    // "NR.PARC." as typed: the number of instalments of every new student
    int dias = 30;       // "NR.DIAS:", days between two due dates
    QDate hoje;          // the day of the save: issue date, and the fee's due date
};

// An enrolment number another computer had taken meanwhile: the student was stored under the next
// free one.
struct Renumeracao {
    QString aluno; // student name
    qint64 proposto = 0;
    qint64 gravado = 0;
};

struct [[nodiscard]] GravacaoDoRol {
    platform::DataStatus status;
    QList<Renumeracao> renumeradas;
    QStringList contas; // the control numbers of the accounts written, in the order written
    // The rows read that another computer changed or deleted since (a student's own columns
    // compared): left as that computer left them, the window's copy not written. A row both took
    // out is not listed. Each as stored, or as read when deleted.
    QList<Matricula> alteradasPorOutro;
    // New students of the roster that the class already holds (enrolled by another computer
    // meanwhile, by student number): neither written nor billed.
    QList<Matricula> jaNaTurma;
    QString vagas; // the remaining vacancies as stored
    // The print lines (regravaDadosDeImpressao): when written, merge.record holds them as stored
    // and merge.keptFromOther the line another computer changed meanwhile. BothChanged: another
    // computer changed a line this window changed too, to another text; nothing of the save was
    // written, and the window asks which to keep and saves again.
    platform::RewriteResult<DadosDeImpressao> impressao;
    // Written, perhaps with a disk error reported afterwards (the status says so).
    bool ok() const { return status.written() && impressao.ok(); }
};

// A roster row as stored: the student's own columns, and the class's from the window.
Matricula matriculaDoRol(const RolDaTurma &rol, const Matricula &doRol);

// The histories by which an account names the student it bills.
QString historicoDaTaxa(const QString &curso, const QString &turma, const QString &aluno);
QString historicoDaMensalidade(const QString &curso, const QString &turma, const QString &aluno);

// The due dates of `parcelas` instalments, the first on `primeira` and each next `dias` calendar
// days after the one before (31/01/2024 with 30 days: 31/01/2024, 01/03/2024, 31/03/2024).
QList<QDate> vencimentos(const QDate &primeira, int parcelas, int dias);

// AtualizaVagas: every quantity of the class (QT1 to QT6 and qt7) that holds a value takes the
// number of remaining vacancies (a text that is no number gives 0); empty ones stay empty. A class
// that is not stored is left alone.
platform::WriteResult atualizaVagas(platform::Database &db, const QString &curso, const QString &turma,
                                    const QString &vagas);

// The save of the class roster, as one whole: the print data (the lines the window changed), the
// class's quantities, the class's
// enrolments (those read and still stored as read, when `lidas` says which) replaced by the
// roster's rows in roster order, and, when billing, for each new student in roster order not billed
// in this class before, the enrolment-fee account (unless the fee is zero) followed by one account
// per instalment. A student counts as billed when an account holds the fee's or the instalments'
// history for this course, class and student number, so a student without a fee taken back and
// added again is not billed twice. What another computer saved since the read is checked here,
// inside the transaction, and never overwritten (see GravacaoDoRol).
//
// The step needs, on the connection, Matri.mdb, X1.Mdb, HORA.mdb and Contas.Mdb (C15.Mdb too when
// billing, for the school name written into each account), and runs inside the caller's write
// transaction; the wrapper opens and attaches them and runs it in one transaction of its own, so
// a failure part-way leaves every file as it was.
GravacaoDoRol gravaRol(platform::Database &db, const RolDaTurma &rol, const Cobranca &cobranca);
GravacaoDoRol gravaRol(const RolDaTurma &rol, const Cobranca &cobranca);

// --- A saved student's row changed on its own ----------------------------------------------------

// The enrolment window's "Nova Posição" of a student already saved: `lida` is his row as the
// window read it, `minha` the same row as the window has it now (its position changed). Inside
// the write the row is read again and compared as the roster's save compares it: the student's
// own columns (A7 to A14), the class's being the window's, stamped on every row at each save. Only
// what the window changed is written; what another computer changed meanwhile stays
// (merge.keptFromOther); a column both changed, to different values, writes nothing (BothChanged:
// the window asks and calls again). The row is the one of that number while it is still this
// class's enrolment of this student: one deleted meanwhile, or whose number another enrolment
// took since, is Deleted and nothing is written.
platform::RewriteResult<Matricula> regravaMatricula(platform::Database &db, const Matricula &lida,
                                                    const Matricula &minha);
platform::RewriteResult<Matricula> regravaMatricula(const Matricula &lida, const Matricula &minha);

} // namespace enrolment
