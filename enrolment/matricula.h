#pragma once

#include "platform/data_files.h"
#include "platform/database.h"

#include <QString>

#include <optional>

namespace enrolment {

// Matricula: a student's place in one class, one row of table Matri in Matri.mdb. The rows of a
// class are those with the same course A1 and class code A2.
inline const QString arquivoMatriculas = QStringLiteral("Matri.mdb");

// The position of a student who passed the class.
inline const QString posicaoAprovado = QStringLiteral("APROVADO");

// Codigo is the enrolment number, kept as a plain number; the fees A7 and A9 are centavos; the
// start date A3, the first due date A12 and the enrolment date A13 are ISO dates.
platform::DataFileSchema esquemaMatriculas();

// How many enrolments of the class (course and class code, letter case aside) hold the position
// "APROVADO". No value when the file could not be read; the status then says why.
std::optional<int> aprovadosNaTurma(const QString &curso, const QString &turma,
                                    platform::DataStatus *status = nullptr);

} // namespace enrolment
