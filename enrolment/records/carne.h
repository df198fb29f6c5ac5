#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "registrations/records/numeracao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace enrolment {

// The payment booklet: one coupon per monthly instalment, numbered from a counter that the whole
// school shares (table Carne of Carne.mdb, one row, field Codigo: the number after the last
// booklet's last coupon), and staged for its template in ImCarne.mdb, a file of this computer's
// own folder, so that two offices printing at once never mix their coupons.
inline const QString arquivoCarne = QStringLiteral("Carne.mdb");
inline const QString arquivoImCarne = QStringLiteral("ImCarne.mdb");

platform::DataFileSchema esquemaCarne();
// The staging file's schema, at its place in this computer's folder.
platform::DataFileSchema esquemaImCarne();
// The staging file's full path, as the report is given it.
QString caminhoImCarne();

// What every coupon of one booklet carries, as the enrolment window shows it.
struct DadosDoCarne {
    QString Nome;  // student name
    QString Turma; // class code
    QString Curso; // course name
    QString Valor; // monthly fee as the box holds it ("150,00")
    QString Hora;  // class time
    QString X1, X2, X3, X4; // the four print-data lines
    QDate primeiroVencimento;
    int parcelas = 0;
};

// One staged coupon.
struct Cupom {
    QString Codigo; // the coupon's number, at least five digits
    QDate Vencimento;
};

// The due dates of the instalments: one a calendar month after the other, each on the first due
// date's day, or on the month's last day when the month is shorter; a short month does not move
// the day of the months after it (31/01 → 29/02 → 31/03 → 30/04).
QList<QDate> vencimentosDoCarne(const QDate &primeiro, int parcelas);

// A coupon's number as printed: at least five digits with leading zeros, never cut.
QString numeroDoCupom(qint64 numero);

// The number the next booklet proposes: the counter plus one, or 1 when the counter holds no value.
platform::ReadResult<qint64> numeroPropostoDoCarne(platform::Database &db);
platform::ReadResult<qint64> numeroPropostoDoCarne();

// The staged coupons, in the order they print.
platform::ReadResult<QList<Cupom>> cuponsPreparados();

// How a booklet's staging ended: the counter's new value on success, and the first coupon's number,
// which differs from the one asked for when another computer used the proposal in the meantime.
struct [[nodiscard]] CarnePreparado {
    qint64 contador = 0;
    platform::DataStatus status;
    qint64 primeiro = 0;
    // Staged, perhaps with a disk error reported afterwards (the status says so).
    bool ok() const { return status.written(); }
};

// Empties the staging table and stages one coupon per instalment numbered from `primeiro`, then
// sets the counter to the number after the last coupon (a counter without its row is given one).
// Both files are written in one transaction: a failure leaves the coupons of the booklet before
// and the counter as they were.
// The counter is read again under the write lock. A number typed is used as typed, and the counter
// follows it even below what is stored. A proposal left as it was belongs to nobody yet: when
// another computer's booklet reached it while the prompt waited, the coupons start at the stored
// counter instead, and the counter never goes below what is stored.
CarnePreparado preparaCarne(const DadosDoCarne &dados, qint64 primeiro,
                            registrations::OrigemDoNumero origem = registrations::OrigemDoNumero::Digitado);

} // namespace enrolment
