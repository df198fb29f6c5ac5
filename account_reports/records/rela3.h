#pragma once

#include "accounts/records/conta.h"
#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace account_reports {

// Rela3: one account chosen for an account report, one row of table Rela3 in Rela3.Mdb. The
// report templates read nothing else. The file is this computer's own (platform::computerFolder),
// not the shared program folder's: two computers printing account reports at once would
// otherwise empty and fill the same table and print each other's rows.
inline const QString nomeDoArquivoRela3 = QStringLiteral("Rela3.Mdb");
// Where this computer keeps it.
QString arquivoRela3();

struct Rela3 {
    QDate D2;                           // issue date (payment date in the by-period reports by payment)
    QDate D3;                           // due date
    QString D4;                         // document number
    std::optional<platform::Money> D5;  // amount
    QString D6;                         // history
    QString D7;                         // operation type
    QString D8;                         // account plan
    QString D9;                         // client or student
    QString D10;                        // telephone
    QString EMPRESA;                    // the school that keeps the account
    QString RELA;                       // the report's heading
    QString DI;                         // start of the period, as the report prints it
    QString DF;                         // end of the period
    QString TIPO;                       // the criterion line ("PLANO DE CONTAS: …", "CLIENTE: …")
    QDate PG;                           // payment date: settled accounts only
    std::optional<platform::Money> VP;  // amount paid: settled accounts only
    QString DVP;                        // payment document: settled accounts only

    friend bool operator==(const Rela3 &, const Rela3 &) = default;
};

// Dates ISO, amounts centavos, as in the accounts they come from; rows print in the order they
// were written wherever the template's own order leaves them equal.
const platform::RecordTable<Rela3> &tabelaRela3();
platform::DataFileSchema esquemaRela3();

// Which date of an account a report's period applies to.
enum class DataDoPeriodo { Vencimento, Emissao, Pagamento };

// What chooses the accounts of one report. The operation, the status and the criterion are
// compared exactly, letter case and blanks included: "pagar" is not "Pagar", and a plan typed
// with a trailing blank is another plan. Both ends of the period are included; an account without
// the tested date is never chosen.
struct Escolha {
    QString operacao;                  // "Pagar" or "Receber"
    QString situacao;                  // "A" open or "F" settled
    DataDoPeriodo data = DataDoPeriodo::Vencimento;
    DataDoPeriodo ordem = DataDoPeriodo::Vencimento; // the order in which they are staged
    QDate inicio;
    QDate fim;
    std::optional<QString> plano;      // D8, when the report is of one plan
    std::optional<QString> cliente;    // D9, when the report is of one client
};

// What a report writes into every row beside the account's own fields.
struct Cabecalho {
    QString RELA;
    QString DI;
    QString DF;
    QString TIPO;
    bool quitadas = false;            // the settled kinds: PG, VP and DVP too
    bool emissaoEhPagamento = false;  // D2 takes the payment date instead of the issue date
};

// The staging run's step: empties the staging table and writes the staged row of each chosen
// account into it, in ascending order of the `ordem` date (accounts without it first), then in
// the order they were stored. The rows are chosen and written by one statement, inside the
// caller's transaction, on a connection
// holding Rela3.Mdb and Contas.Mdb (one of them attached). A staged row holds the account's
// fields as a read of the account gives them: an absent text as the empty one, a date that is
// none as no date.
platform::WriteResult substituiPelasEscolhidas(platform::Database &db, const Escolha &escolha,
                                               const Cabecalho &cabecalho);

// The staging run: a new file made in this computer's folder in the last run's place
// (platform::stageAfresh), then filled in one transaction, so that it holds either the new rows
// or the last ones.
platform::WriteResult substituiPelasEscolhidas(const Escolha &escolha, const Cabecalho &cabecalho);

// Empties the staging table and writes these rows, in order, inside the caller's transaction, on
// a connection holding Rela3.Mdb.
platform::WriteResult substituiLinhas(platform::Database &db, const QList<Rela3> &linhas);

// The same for rows given whole (an empty list leaves no earlier report's rows behind).
platform::WriteResult substituiLinhas(const QList<Rela3> &linhas);

// Everything the last run staged, in the order written.
platform::ReadResult<QList<Rela3>> linhasDeRela3();

// The school the first row staged that carries one names (EMPRESA, the account's own); no value
// when no row staged does.
platform::ReadResult<std::optional<QString>> escolaDasLinhas();

} // namespace account_reports
