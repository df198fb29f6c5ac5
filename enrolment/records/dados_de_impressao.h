#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QString>

namespace enrolment {

// The two free lines the enrolment window prints on the payment booklet: the one row of table X1
// in X1.Mdb, which comes with the program.
inline const QString arquivoDadosDeImpressao = QStringLiteral("X1.Mdb");

struct DadosDeImpressao {
    QString A1; // first line
    QString A2; // second line

    friend bool operator==(const DadosDeImpressao &, const DadosDeImpressao &) = default;
};

const platform::RecordTable<DadosDeImpressao> &tabelaDadosDeImpressao();
platform::DataFileSchema esquemaDadosDeImpressao();

// The lines as stored; both empty when the table has no row.
platform::ReadResult<DadosDeImpressao> dadosDeImpressao(platform::Database &db);
platform::ReadResult<DadosDeImpressao> dadosDeImpressao();

// Writes both lines into the table's row (a table that lost its row is given one again).
platform::WriteResult gravaDadosDeImpressao(platform::Database &db, const DadosDeImpressao &dados);
platform::WriteResult gravaDadosDeImpressao(const DadosDeImpressao &dados);

} // namespace enrolment
