#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"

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

// The lines as the window has them now (`meus`) over the row as it read them (`lidos`): only the
// line this window changed is written, so a line another computer saved meanwhile stays; a line
// both changed, to different texts, writes nothing (BothChanged: the window asks and calls again).
// A table that lost its row is given one again. The step runs inside the caller's transaction; the
// wrapper in one of its own.
platform::RewriteResult<DadosDeImpressao> regravaDadosDeImpressao(platform::Database &db,
                                                                  const DadosDeImpressao &lidos,
                                                                  const DadosDeImpressao &meus);
platform::RewriteResult<DadosDeImpressao> regravaDadosDeImpressao(const DadosDeImpressao &lidos,
                                                                  const DadosDeImpressao &meus);

} // namespace enrolment
