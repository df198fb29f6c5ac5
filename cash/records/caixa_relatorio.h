#pragma once

#include "accounts/records/lancamento.h"
#include "platform/data_files.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace cash {

// The staging table of the cash-book reports: table Rela2 of Rela2.Mdb, one row per entry of the
// last print, which the templates R5.rpt and PLA.rpt read. The file is this computer's own
// (platform::computerFile), so two computers printing at the same moment never mix their rows; it
// is made at the first print.
inline const QString arquivoRelatorioCaixa = QStringLiteral("Rela2.Mdb");
inline const QString templateDoCaixa = QStringLiteral("R5.rpt");
inline const QString templateDoPlano = QStringLiteral("PLA.rpt");

struct LinhaRelatorioCaixa {
    QString CODIGO;                     // the entry's code
    QDate A1;                           // the entry's day
    QString A2;                         // "Débito" or "Crédito"
    QString A3;                         // document number
    QString A4;                         // type
    QString A6;                         // history
    QString DI;                         // start of the period, "5/12/2026"
    QString DF;                         // end of the period, the same way
    QString NOME;                       // the entry's school name
    QString SALDO;                      // the balance up to the end, "1234,5", "-80", "0"
    QString L;                          // "D", "C", or the plan of the plan report
    std::optional<platform::Money> DE;  // a debit's amount
    std::optional<platform::Money> CR;  // a credit's amount

    friend bool operator==(const LinhaRelatorioCaixa &, const LinhaRelatorioCaixa &) = default;
};

const platform::RecordTable<LinhaRelatorioCaixa> &tabelaRelatorioCaixa();
// The schema, named by its path on this computer; empty name when that folder cannot be made.
platform::DataFileSchema esquemaRelatorioCaixa();
// Where the staging file lies (a path, not a name of the program folder).
QString caminhoDoRelatorioCaixa();

// The report kinds, the items of the report window's list in their order.
enum class TipoRelatorioCaixa { Completo, SomenteDebitos, SomenteCreditos, PorPlano };
inline const QString tipoCompleto = QStringLiteral("COMPLETO");
inline const QString tipoSomenteDebitos = QStringLiteral("SOMENTE DÉBITOS");
inline const QString tipoSomenteCreditos = QStringLiteral("SOMENTE CRÉDITOS");
inline const QString tipoPorPlano = QStringLiteral("POR PLANO DE CONTAS");

// The first day the balance counts.
inline const QDate inicioDoSaldo(1980, 1, 1);

// A day as the staged period writes it: the day without a leading zero ("5/12/2026").
QString diaDoPeriodo(const QDate &dia);
// A balance as the staged rows write it: plain, decimal comma, no trailing zeros ("22,5", "-70").
QString textoDoSaldo(const platform::Money &saldo);

// A print's reading and staging: the balance from 01/01/1980 to `fim` (debits minus credits), read
// when the print runs; the entries of the period the kind keeps; and the staging table emptied and
// refilled in one transaction, so that it holds this print whole or, when a step fails, the
// previous one. `saldo` receives the balance text staged.
platform::WriteResult preparaRelatorioCaixa(TipoRelatorioCaixa tipo, const QString &plano, const QDate &inicio,
                                            const QDate &fim, QString *saldo = nullptr);

// The school the first row staged that carries one names (NOME, the entry's own: a settlement's or
// a receipt's posting carries none); no value when no row staged does.
platform::ReadResult<std::optional<QString>> escolaDasLinhasPreparadas();

// The rows staged, in their order (for tests and for the bench).
platform::ReadResult<QList<LinhaRelatorioCaixa>> linhasPreparadas();

} // namespace cash
