#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QDate>
#include <QString>

#include <optional>

namespace accounts {

// Lancamento: one entry of the school's cash book, one row of table Cada in Caixa.Mdb (the account
// file has a table Cada of its own: a step on a connection holding both names it through its file).
// An entry is written once and never changed; the cash book deletes entries.
inline const QString arquivoCaixa = QStringLiteral("Caixa.Mdb");

// The kinds of entry, compared exactly wherever they are counted.
inline const QString lancamentoDebito = QStringLiteral("Débito");
inline const QString lancamentoCredito = QStringLiteral("Crédito");
// What ends the history of an entry the program posted by itself (a settlement, a receipt).
inline const QString marcaDeLancamentoAutomatico = QStringLiteral(" (*) ");

struct Lancamento {
    QString codigo;                    // seven digits, "0000001" upwards
    QDate A1;                          // the day of the entry
    QString A2;                        // "Débito" or "Crédito"
    QString A3;                        // document number
    QString A4;                        // type of operation
    std::optional<platform::Money> A5; // amount
    QString A6;                        // history
    QString PLANO;                     // account plan
    QString NOME;                      // the school, on the cash book's own entries only

    friend bool operator==(const Lancamento &, const Lancamento &) = default;
};

// codigo is the key (unique); A1 is ISO, A5 centavos; A2 is compared as stored, letter case and
// accents included.
const platform::RecordTable<Lancamento> &tabelaLancamento();
platform::DataFileSchema esquemaCaixa();

// Adds the entry under the next code, which it writes into `l.codigo`. The step runs on a
// connection holding Caixa.Mdb (its own or attached) inside the caller's transaction, so that the
// code read and the row added are one write: two computers posting at once get two codes, and an
// entry is never left out because its code was taken meanwhile. The wrapper opens the file and
// runs the step in a transaction of its own.
platform::WriteResult lancaNoCaixa(platform::Database &db, Lancamento &l);
platform::WriteResult lancaNoCaixa(Lancamento &l);

} // namespace accounts
