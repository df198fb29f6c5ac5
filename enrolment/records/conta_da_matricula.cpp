#include "enrolment/records/conta_da_matricula.h"

namespace enrolment {

namespace {

// Six digits are written; a longer number typed before the boxes were limited is passed over.
constexpr int digitosDoControle = 6;
constexpr int digitosMaximosDoControle = 9;

} // namespace

ContaIncluida incluiConta(platform::Database &db, const accounts::Conta &conta)
{
    const QString tabela = accounts::tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return {accounts::tabelaConta().notOnConnection(), {}};
    accounts::Conta nova = conta;
    nova.CODIGO = db.nextKey(tabela, QStringLiteral("CODIGO"), digitosDoControle, digitosMaximosDoControle);
    if (nova.CODIGO.isEmpty())
        return {db.status(), {}};
    if (!db.exec(accounts::tabelaConta().insertInto(tabela), accounts::tabelaConta().values(nova)))
        return {db.status(), {}};
    return {db.status(), nova.CODIGO};
}

} // namespace enrolment
