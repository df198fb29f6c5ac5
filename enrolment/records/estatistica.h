#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"

#include <QDate>
#include <QList>
#include <QString>

namespace enrolment {

// The statistics of a month: every closed class that began in it, with its enrolled and approved
// students. Staged for its template in Estati.mdb, a file of this computer's own folder, so that
// two computers printing at once never mix their lists.
inline const QString arquivoEstati = QStringLiteral("Estati.mdb");

platform::DataFileSchema esquemaEstati();
// The staging file's full path, as the report is given it.
QString caminhoEstati();

struct LinhaDaEstatistica {
    QString Curso;   // course name
    QDate DtIni;     // start date
    qint64 INICIO = 0; // enrolments of the class, whatever their position
    QDate DtFin;     // closing date
    qint64 Final = 0;  // enrolments of the class holding "APROVADO"
    QString Turma;   // class code
    QString Horario; // class time

    friend bool operator==(const LinhaDaEstatistica &, const LinhaDaEstatistica &) = default;
};

// The closed classes that began in that month, counted. Every enrolment of a course and class
// code counts, whatever the start date of the row the class was found by.
platform::ReadResult<QList<LinhaDaEstatistica>> estatisticaDoMes(int ano, int mes);

// The staged rows, in the order they were written.
platform::ReadResult<QList<LinhaDaEstatistica>> estatisticaPreparada();

// Empties the staging table and stages the month's classes under the month's name and the year,
// in one transaction: a failure leaves the previous list whole.
platform::WriteResult preparaEstatistica(const QString &mes, const QString &ano,
                                         const QList<LinhaDaEstatistica> &linhas);

} // namespace enrolment
