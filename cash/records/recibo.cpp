/*
 * Stores and reads issued receipts in RECI.Mdb through one shared column map, tabelaRecibo, which
 * the receipt reads, inserts, partial updates and as-loaded rewrites and deletes all use. Each
 * read takes either a caller's Database, so it runs inside that caller's transaction, or opens its
 * own connection to RECI.Mdb. emiteRecibo attaches Caixa.Mdb, and Contas.Mdb when an account was
 * chosen, and opens one transaction. It makes every refusal check before the first write, then
 * writes the receipt row, the cash-book credit and the account settlement in that order and
 * commits them together. Every write reports through ResultadoRecibo, whose status says why when
 * the result is Falhou.
 */
#include "cash/records/recibo.h"

#include "platform/dates.h"

namespace cash {

using platform::Column;
using platform::Database;
using platform::DataStatus;

const platform::RecordTable<Recibo> &tabelaRecibo()
{
    // Built once, on the first call, and shared by every function below. The column order here is
    // the order that read, values, selectList and insertInto work in. R2 is marked identifying,
    // and R4, R9 and R10 are marked neverMerged; what those marks do is decided inside
    // platform::RecordTable.
    static const platform::RecordTable<Recibo> tabela{arquivoRecibos,
                                                      QStringLiteral("reci"),
                                                      {
                                                          {"CODIGO", &Recibo::CODIGO},
                                                          Column<Recibo>("R2", &Recibo::R2).identifying(),
                                                          {"R3", &Recibo::R3},
                                                          Column<Recibo>("R4", &Recibo::R4).neverMerged("amount"),
                                                          {"R5", &Recibo::R5},
                                                          {"R6", &Recibo::R6},
                                                          {"R7", &Recibo::R7},
                                                          {"R8", &Recibo::R8},
                                                          Column<Recibo>("R9", &Recibo::R9).neverMerged("amount"),
                                                          Column<Recibo>("R10", &Recibo::R10).neverMerged("amount"),
                                                          {"R11", &Recibo::R11},
                                                          {"R12", &Recibo::R12},
                                                          {"R13", &Recibo::R13},
                                                          {"R15", &Recibo::R15},
                                                          {"R16", &Recibo::R16},
                                                          {"R17", &Recibo::R17},
                                                          {"R18", &Recibo::R18},
                                                          {"R19", &Recibo::R19},
                                                          {"R20", &Recibo::R20},
                                                          {"R21", &Recibo::R21},
                                                      }};
    return tabela;
}

platform::DataFileSchema esquemaRecibos()
{
    // The unique index on CODIGO is what makes a second insert of the same number fail with
    // DataError::Duplicate, which incluiRecibo turns into JaIncluido. CODIGO is text, so the
    // expression index orders it by its integer value. For example, "123456" (six digits, which
    // numeroDoRecibo lets through) sorts after "99999" by number, while by text it would sort
    // before it.
    return {arquivoRecibos,
            {{tabelaRecibo().createStatement(), QStringLiteral("CREATE UNIQUE INDEX reci_CODIGO ON reci (CODIGO)"),
              // The next number reads the highest one through this index (Database::nextKey).
              QStringLiteral("CREATE INDEX reci_numero ON reci (CAST(CODIGO AS INTEGER) COLLATE BINARY)"),
              // The receipt search reads one period's rows.
              QStringLiteral("CREATE INDEX reci_R4 ON reci (R4)")}}};
}

namespace {

// Sets only the outcome and the status; lancamento, numero and the flags keep their defaults
// (empty, false, nullopt), which emiteRecibo fills in only on success.
ResultadoRecibo resultado(const DataStatus &status, GravacaoRecibo r)
{
    ResultadoRecibo feito;
    feito.resultado = r;
    feito.status = status;
    return feito;
}

ResultadoRecibo falhou(const DataStatus &status)
{
    return resultado(status, GravacaoRecibo::Falhou);
}

// Used when the connection does not hold the reci table: nameIn gave an empty name.
ResultadoRecibo semArquivo()
{
    return falhou(tabelaRecibo().notOnConnection());
}

// Every column but the key, for a change.
const QStringList reescritas = {
    QStringLiteral("R2"),  QStringLiteral("R3"),  QStringLiteral("R4"),  QStringLiteral("R5"),  QStringLiteral("R6"),
    QStringLiteral("R7"),  QStringLiteral("R8"),  QStringLiteral("R9"),  QStringLiteral("R10"), QStringLiteral("R11"),
    QStringLiteral("R12"), QStringLiteral("R13"), QStringLiteral("R15"), QStringLiteral("R16"), QStringLiteral("R17"),
    QStringLiteral("R18"), QStringLiteral("R19"), QStringLiteral("R20"), QStringLiteral("R21")};

// One write in a transaction of its own on RECI.Mdb.
template <class Step>
ResultadoRecibo numaTransacao(Step step)
{
    // The predicate makes only Feita count as success, because ok() is false for JaIncluido and
    // NaoEncontrado too. falhou turns a status from inOwnTransaction into a Falhou result.
    return platform::inOwnTransaction(
        arquivoRecibos, step, [](const ResultadoRecibo &r) { return r.ok(); }, falhou);
}

} // namespace

QString numeroDoRecibo(const QString &digitado)
{
    // Surrounding spaces are dropped only for the check and the padding; every early return gives
    // back the text exactly as typed, so "  " stays "  ".
    const QString numero = digitado.trimmed();
    // Nine digits at most, so toLongLong below never overflows.
    if (numero.isEmpty() || numero.size() > 9)
        return digitado;
    for (const QChar c : numero) {
        // Only ASCII digits pass; a sign, a space inside the number or any other character leaves
        // the text unchanged.
        if (c < u'0' || c > u'9')
            return digitado;
    }
    // The field width of five is a minimum, so "7" becomes "00007" while "123456" keeps its six
    // digits.
    return QStringLiteral("%1").arg(numero.toLongLong(), digitosDoRecibo, 10, QLatin1Char('0'));
}

platform::ReadResult<QString> proximoNumeroDeRecibo(Database &db)
{
    const QString tabela = tabelaRecibo().nameIn(db);
    // A connection without the reci table fails here rather than in nextKey.
    if (tabela.isEmpty())
        return platform::ReadResult<QString>::failed(tabelaRecibo().notOnConnection());
    const QString codigo = db.nextKey(tabela, QStringLiteral("CODIGO"), digitosDoRecibo);
    // The status comes from db. When the read failed, the value is empty, not a partial number.
    return {db, db.ok() ? codigo : QString()};
}

platform::ReadResult<QString> proximoNumeroDeRecibo()
{
    // A connection of its own, outside any transaction, so the number is only an offer;
    // emiteRecibo takes the next one again when another computer stored this one first.
    Database db(arquivoRecibos);
    return proximoNumeroDeRecibo(db);
}

platform::ReadResult<std::optional<Recibo>> reciboPorNumero(Database &db, const QString &codigo)
{
    const QString tabela = tabelaRecibo().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<std::optional<Recibo>>::failed(tabelaRecibo().notOnConnection());
    // The comparison is on CODIGO exactly as stored, so "7" does not find "00007"; numbers are put
    // in stored form with numeroDoRecibo first.
    const std::optional<platform::Row> row =
        db.first(tabelaRecibo().selectFrom(tabela, QStringLiteral("WHERE CODIGO = ? LIMIT 1")), {codigo});
    // No row can mean either no receipt or a failed read. The status taken from db tells the two
    // apart, which is why callers check ok() before looking at the optional.
    if (!row)
        return {db, std::nullopt};
    return {db, tabelaRecibo().read(*row)};
}

platform::ReadResult<std::optional<Recibo>> reciboPorNumero(const QString &codigo)
{
    Database db(arquivoRecibos);
    return reciboPorNumero(db, codigo);
}

namespace {

// The condition of a period's receipts, with its values; empty when the period finds nothing.
std::optional<std::pair<QString, QVariantList>> condicaoDoPeriodo(const QDate &inicio, const QDate &fim,
                                                                  const std::optional<QString> &pagador)
{
    // Invalid dates or an end before the start give no condition; the callers turn that into an
    // empty list or a query that matches nothing.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return std::nullopt;
    QString condicao = QStringLiteral("R4 BETWEEN ? AND ?");
    // The dates are bound as ISO text, and R4 holds ISO text too, so BETWEEN compares strings
    // whose order is the order of the dates, both ends included.
    QVariantList valores{platform::isoDate(inicio), platform::isoDate(fim)};
    if (pagador) {
        // The name column ignores letter case; the search does not.
        const QString nome = pagador->isNull() ? QStringLiteral("") : *pagador;
        condicao += QStringLiteral(" AND R2 = ? COLLATE BINARY");
        valores << nome;
    }
    return std::pair(condicao, valores);
}

} // namespace

platform::ReadResult<QList<Recibo>> recibosDoPeriodo(const QDate &inicio, const QDate &fim,
                                                     const std::optional<QString> &pagador)
{
    const auto periodo = condicaoDoPeriodo(inicio, fim, pagador);
    // The query is never run: the result is an empty list with an ok status, and no connection is
    // opened.
    if (!periodo)
        return QList<Recibo>{};
    Database db(arquivoRecibos);
    // rowid breaks ties within one date, so receipts of the same day come back in the order they
    // were stored.
    const platform::Rows rows = db.select(
        tabelaRecibo().selectFrom(QStringLiteral("reci"), QStringLiteral("WHERE ") + periodo->first
                                                              + QStringLiteral(" ORDER BY R4, rowid")),
        periodo->second);
    return {db, tabelaRecibo().readAll(rows)};
}

platform::RowQuery consultaRecibosDoPeriodo(const QDate &inicio, const QDate &fim,
                                            const std::optional<QString> &pagador)
{
    const auto periodo = condicaoDoPeriodo(inicio, fim, pagador);
    return {arquivoRecibos,
            tabelaRecibo().table,
            periodo ? periodo->first : QStringLiteral("0"),
            periodo ? periodo->second : QVariantList(),
            QStringLiteral("R4"),
            tabelaRecibo().selectList(),
            {}};
}

platform::ReadResult<QList<accounts::Conta>> contasAReceberEmAberto(const QString &pagador, const QDate &de,
                                                                    const QDate &ate)
{
    // Same rule as condicaoDoPeriodo: invalid or reversed dates give an empty list without opening
    // Contas.Mdb.
    if (!de.isValid() || !ate.isValid() || ate < de)
        return QList<accounts::Conta>{};
    Database db(accounts::arquivoContas);
    const QString tabela = accounts::tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<accounts::Conta>>::failed(accounts::tabelaConta().notOnConnection());
    // The name and the operation ignore letter case in their columns; here both are compared
    // exactly. The first comparison of the name is the one its index serves.
    const QString nome = pagador.isNull() ? QStringLiteral("") : pagador;
    // Example: for the payer "Ana", the first D9 comparison also lets "ana" through, and the
    // binary one that follows keeps only "Ana". BX and D1 then keep the open receivables, and D3
    // limits them to the period by ISO text.
    const platform::Rows rows = db.select(
        accounts::tabelaConta().selectFrom(
            tabela, QStringLiteral("WHERE D9 = ? AND D9 = ? COLLATE BINARY AND BX = ? AND D1 = ? COLLATE BINARY "
                                   "AND D3 BETWEEN ? AND ? ORDER BY D3, rowid")),
        {nome, nome, accounts::contaAberta, accounts::operacaoReceber, platform::isoDate(de), platform::isoDate(ate)});
    return {db, accounts::tabelaConta().readAll(rows)};
}

ResultadoRecibo incluiRecibo(Database &db, const Recibo &recibo)
{
    const QString tabela = tabelaRecibo().nameIn(db);
    if (tabela.isEmpty())
        return semArquivo();
    // The look-up runs on the caller's connection, so inside emiteRecibo it happens under the same
    // transaction as the insert.
    const platform::ReadResult<std::optional<Recibo>> guardado = reciboPorNumero(db, recibo.CODIGO);
    if (!guardado.ok())
        return falhou(guardado.status());
    if (*guardado)
        return resultado({}, GravacaoRecibo::JaIncluido);
    // tabelaRecibo().values gives every mapped column, CODIGO included, in the column order of
    // insertInto.
    if (!db.exec(tabelaRecibo().insertInto(tabela), tabelaRecibo().values(recibo))) {
        // Another computer stored the number between the look-up and the insert.
        if (db.status().error == platform::DataError::Duplicate)
            return resultado({}, GravacaoRecibo::JaIncluido);
        return falhou(db.status());
    }
    return resultado({}, GravacaoRecibo::Feita);
}

ResultadoRecibo alteraRecibo(Database &db, const Recibo &recibo)
{
    const QString tabela = tabelaRecibo().nameIn(db);
    if (tabela.isEmpty())
        return semArquivo();
    // part keeps every column in reescritas, which is all of them but CODIGO, and pairs names with
    // values in column order.
    const auto parte =
        tabelaRecibo().part(recibo, [](const Column<Recibo> &c) { return reescritas.contains(c.name()); });
    QVariantList valores = parte.values;
    // CODIGO goes last because its placeholder, in the WHERE clause, comes after all the SET
    // placeholders.
    valores << recibo.CODIGO;
    // Every column but the key is overwritten with no comparison against what is stored;
    // regravaRecibo is the path that writes only the fields that changed.
    if (!db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE CODIGO = ?")
                     .arg(tabela, platform::RecordTable<Recibo>::setList(parte.names)),
                 valores))
        return falhou(db.status());
    // When the number matches no row, the UPDATE still succeeds, and rowsAffected of zero is what
    // reports NaoEncontrado.
    return resultado({}, db.rowsAffected() == 0 ? GravacaoRecibo::NaoEncontrado : GravacaoRecibo::Feita);
}

ResultadoRecibo alteraRecibo(const Recibo &recibo)
{
    return numaTransacao([&](Database &db) { return alteraRecibo(db, recibo); });
}

platform::RewriteResult<Recibo> regravaRecibo(const Recibo &carregado, const Recibo &meu)
{
    // CODIGO alone is the key that rewriteAsLoaded and deleteAsLoaded use to find the stored row.
    return platform::rewriteAsLoaded(tabelaRecibo(), {QStringLiteral("CODIGO")}, carregado, meu);
}

platform::RewriteResult<Recibo> apagaComoCarregado(Database &db, const Recibo &carregado)
{
    return platform::deleteAsLoaded(db, tabelaRecibo(), {QStringLiteral("CODIGO")}, carregado);
}

platform::RewriteResult<Recibo> apagaComoCarregado(const Recibo &carregado)
{
    return platform::deleteAsLoaded(tabelaRecibo(), {QStringLiteral("CODIGO")}, carregado);
}

accounts::Lancamento creditoDoRecibo(const Recibo &recibo, const QDate &dia)
{
    // The entry's codigo is left unset here; emiteRecibo reads credito.codigo only after
    // lancaNoCaixa has posted it.
    accounts::Lancamento l;
    l.A1 = dia;
    l.A2 = accounts::lancamentoCredito;
    l.A3 = recibo.CODIGO;
    l.A4 = QStringLiteral("Recibo");
    // The optional amount is copied as it is, so a receipt with an empty amount box posts a credit
    // with no amount.
    l.A5 = recibo.R9;
    l.A6 = recibo.R11 + accounts::marcaDeLancamentoAutomatico;
    l.PLANO = QStringLiteral("Receita");
    return l;
}

ResultadoRecibo emiteRecibo(const Recibo &recibo, const std::optional<accounts::Conta> &escolhida, const QDate &dia,
                            registrations::OrigemDoNumero origem)
{
    // One connection with every file attached, so the single transaction below covers the receipt,
    // the cash book and, when an account was chosen, the accounts.
    Database db(arquivoRecibos);
    if (!db.attach(accounts::arquivoCaixa) || (escolhida && !db.attach(accounts::arquivoContas)))
        return falhou(db.status());
    platform::Transaction tx(db);
    if (!tx.ok())
        return falhou(db.status());

    // Every refusal comes before the first write, under the transaction's write lock, so what is
    // checked here still holds when the rows are written.
    Recibo novo = recibo;
    // Stays empty unless an offered number had to be replaced.
    QString tomado;
    const platform::ReadResult<std::optional<Recibo>> guardado = reciboPorNumero(db, novo.CODIGO);
    if (!guardado.ok())
        return falhou(guardado.status());
    // The number is stored already, either by another computer or by an earlier save of this same
    // receipt.
    if (*guardado) {
        if (origem == registrations::OrigemDoNumero::Digitado)
            return resultado({}, GravacaoRecibo::JaIncluido);
        // The number was only offered, and another computer saved a receipt under it first: this
        // one takes the next free number, which stays free under the write lock until it is used.
        const platform::ReadResult<QString> proximo = proximoNumeroDeRecibo(db);
        // An empty next number with an ok read falls back to db's status for the reason.
        if (!proximo.ok() || proximo->isEmpty())
            return falhou(proximo.ok() ? db.status() : proximo.status());
        tomado = novo.CODIGO;
        // The credit is built from novo further down, so its document follows the new number as
        // well.
        novo.CODIGO = *proximo;
    }
    bool quita = false;
    bool apagada = false;
    // The account check comes before incluiRecibo, so a refused account leaves nothing written in
    // any of the three files.
    if (escolhida) {
        const accounts::ResultadoConta conferida = accounts::confereConta(db, escolhida->CODIGO, escolhida);
        switch (conferida.resultado) {
        case accounts::GravacaoConta::Feita:
            // An account the window showed settled is never settled again by a receipt.
            if (escolhida->BX == accounts::contaQuitada)
                return resultado({}, GravacaoRecibo::ContaQuitada);
            quita = true;
            break;
        // The receipt is still issued; only the settlement is skipped, and contaApagada reports
        // it.
        case accounts::GravacaoConta::NaoEncontrada:
            apagada = true;
            break;
        case accounts::GravacaoConta::JaBaixada:
            return resultado({}, GravacaoRecibo::ContaQuitada);
        case accounts::GravacaoConta::Alterada: {
            // Read again inside the same transaction, so the window gets the account exactly as
            // the check found it.
            const platform::ReadResult<std::optional<accounts::Conta>> agora =
                accounts::contaPorCodigo(db, escolhida->CODIGO);
            if (!agora.ok())
                return falhou(agora.status());
            ResultadoRecibo alterada = resultado({}, GravacaoRecibo::ContaAlterada);
            alterada.contaGuardada = *agora;
            return alterada;
        }
        default:
            return falhou(conferida.status);
        }
    }

    // Its look-up repeats the check above; under the write lock it finds no receipt, because a
    // stored number has already returned or been replaced.
    ResultadoRecibo feito = incluiRecibo(db, novo);
    if (!feito.ok())
        return feito;
    accounts::Lancamento credito = creditoDoRecibo(novo, dia);
    if (const platform::WriteResult r = accounts::lancaNoCaixa(db, credito); !r.ok())
        return falhou(r.status());
    if (quita) {
        // A receipt with no amount settles the account by a default-constructed Money.
        const platform::Money valor = novo.R9.value_or(platform::Money());
        const accounts::ResultadoConta baixa = accounts::quitaContaPorRecibo(db, escolhida->CODIGO, valor, dia);
        if (!baixa.ok())
            return falhou(baixa.status);
    }
    // A failed commit reports Falhou even though every step before it succeeded.
    if (!tx.commit())
        return falhou(db.status());
    feito.status = db.status(); // a disk error after the commit: written all the same
    feito.lancamento = credito.codigo;
    feito.contaQuitada = quita;
    feito.contaApagada = apagada;
    // The stored number, which differs from recibo.CODIGO only when numeroTomado is set.
    feito.numero = novo.CODIGO;
    feito.numeroTomado = tomado;
    return feito;
}

} // namespace cash
