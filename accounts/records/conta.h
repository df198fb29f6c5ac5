#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace accounts {

// Conta: one account payable or receivable of the school, one row of table Cada in Contas.Mdb.
// Another file (the cash book) has a table Cada of its own, so a step run on a connection that
// holds both names the table through its file.
inline const QString arquivoContas = QStringLiteral("Contas.Mdb");

// The operations and the status letters, compared exactly wherever they are tested.
inline const QString operacaoPagar = QStringLiteral("Pagar");
inline const QString operacaoReceber = QStringLiteral("Receber");
inline const QString contaAberta = QStringLiteral("A");
inline const QString contaQuitada = QStringLiteral("F");

// The interest per day, in percent, keeps four decimals ("0,3333").
using JurosPorDia = platform::Fixed<4>;

struct Conta {
    QString CODIGO;                     // control number, "000001" upwards
    QString D1;                         // operation: "Pagar" or "Receber"
    QDate D2;                           // issue date
    QDate D3;                           // due date
    QString D4;                         // document number
    std::optional<platform::Money> D5;  // amount
    QString D6;                         // history
    QString D7;                         // operation type
    QString D8;                         // account plan
    QString D9;                         // the other party's name: the link to a student, by text
    QString D10;                        // the other party's telephone
    QString NOME;                       // the school that keeps the account
    QString BX;                         // "A" open, "F" settled
    std::optional<platform::Money> VP;  // amount paid or received
    QString DVP;                        // payment document
    std::optional<qint64> G1;           // days late at settlement
    std::optional<JurosPorDia> G2;      // interest per day, percent
    std::optional<platform::Money> G3;  // interest amount
    QDate PG;                           // payment date

    friend bool operator==(const Conta &, const Conta &) = default;
};

// CODIGO is the key (six digits, unique); the dates D2, D3 and PG are ISO; the amounts D5, VP and
// G3 are centavos, and G2 is ten-thousandths of a percent; G1 is a whole number of days. The
// status BX is compared as stored, letter case included.
const platform::RecordTable<Conta> &tabelaConta();
platform::DataFileSchema esquemaContas();

// Each read below comes twice: a step that runs on an open connection holding Contas.Mdb (as its
// own file or attached), inside whatever transaction the caller has begun, and a wrapper that
// opens the file for that read alone.

// The accounts whose other party bears exactly this name (same letters, same case; an absent name
// counts as the empty one), in ascending order of due date, accounts without one first. Names are
// the only link between an account and a student, so a client who is no student is found the same
// way, and a name that differs only in case is somebody else's.
platform::ReadResult<QList<Conta>> contasEmNomeDe(platform::Database &db, const QString &nome);
platform::ReadResult<QList<Conta>> contasEmNomeDe(const QString &nome);

} // namespace accounts
