#pragma once

#include "accounts/records/conta.h"
#include "platform/database.h"

#include <QString>

namespace enrolment {

// How adding one receivable ended, in the shape the account record's own results take.
struct [[nodiscard]] ContaIncluida {
    platform::DataStatus status; // why it failed
    QString codigo;              // the control number written
    bool ok() const { return status.ok(); }
};

// Adds an account under the next control number (ProximoCodigo: the highest stored one plus one,
// six digits), taken here, on a connection holding Contas.Mdb and inside the caller's write
// transaction, so no other computer can take the same number between the reading and the writing.
// CODIGO of `conta` is not used. The enrolment save bills through this one door, so the account
// record's own insert step can take its place unchanged.
ContaIncluida incluiConta(platform::Database &db, const accounts::Conta &conta);

} // namespace enrolment
