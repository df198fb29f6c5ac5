#include "accounts/records/conta.h"

#include "platform/dates.h"

namespace accounts {

using platform::Column;
using platform::Database;
using platform::DataStatus;

const platform::RecordTable<Conta> &tabelaConta()
{
    static const platform::RecordTable<Conta> tabela{
        arquivoContas,
        QStringLiteral("Cada"),
        {
            {"CODIGO", &Conta::CODIGO},
            {"D1", &Conta::D1},
            {"D2", &Conta::D2},
            {"D3", &Conta::D3},
            {"D4", &Conta::D4},
            {"D5", &Conta::D5},
            {"D6", &Conta::D6},
            {"D7", &Conta::D7},
            {"D8", &Conta::D8},
            Column<Conta>("D9", &Conta::D9).identifying(),
            {"D10", &Conta::D10},
            {"NOME", &Conta::NOME},
            Column<Conta>::exact("BX", &Conta::BX),
            {"VP", &Conta::VP},
            {"DVP", &Conta::DVP},
            {"G1", &Conta::G1},
            {"G2", &Conta::G2},
            {"G3", &Conta::G3},
            {"PG", &Conta::PG},
        }};
    return tabela;
}

namespace {

// "Ver Todas" shows the count and the total of every account, and reading them from the table
// costs its whole length: they are kept in a row beside it, brought up to date by the file itself
// in the statement that adds, changes or deletes an account, so whatever writes the table keeps
// them. An amount stored as anything but a whole number within the largest amount is counted
// apart (ESTRANHOS), and while there is one the list reads the table as before. The sums' columns
// take a value as it comes: a sum beyond 64 bits, which the engine leaves as a real number, stays
// one, and the list does not take it either.
QStringList totaisGuardados()
{
    const QString simples = QStringLiteral("(typeof(%1D5) = 'integer' AND %1D5 BETWEEN -%2 AND %2)")
                                .arg(QStringLiteral("%1"), QString::number(platform::Money::largest));
    // `linha` is NEW or OLD, `sinal` + or -.
    const auto ajusta = [&](const QString &linha, const QString &sinal, bool conta) {
        const QString desta = simples.arg(linha + QLatin1Char('.'));
        return QStringLiteral("UPDATE CadaTotal SET %1SOMA = SOMA %2 CASE WHEN %3 THEN %4.D5 ELSE 0 END, "
                              "MAGNITUDES = MAGNITUDES %2 CASE WHEN %3 THEN abs(%4.D5) ELSE 0 END, "
                              "ESTRANHOS = ESTRANHOS %2 (%4.D5 IS NOT NULL AND NOT %3);")
            .arg(conta ? QStringLiteral("LINHAS = LINHAS %1 1, ").arg(sinal) : QString(), sinal, desta, linha);
    };
    const QString deCada = simples.arg(QString());
    // Summed in floating point, which never stops on an overflow as SUM does, and exact while
    // the magnitudes' sum, which bounds every running sum, stays below 2^53.
    const QString exata = QStringLiteral("CASE WHEN TOTAL(CASE WHEN %1 THEN abs(D5) END) < 9007199254740992 "
                                         "THEN CAST(TOTAL(CASE WHEN %1 THEN %2 END) AS INTEGER) "
                                         "ELSE TOTAL(CASE WHEN %1 THEN %2 END) END");
    return {
        QStringLiteral("CREATE TABLE CadaTotal (LINHAS INTEGER NOT NULL, SOMA NOT NULL, MAGNITUDES NOT NULL, "
                       "ESTRANHOS INTEGER NOT NULL)"),
        // A file made before keeps its accounts: they are summed once, here.
        QStringLiteral("INSERT INTO CadaTotal (LINHAS, SOMA, MAGNITUDES, ESTRANHOS) SELECT COUNT(*), %1, %2, "
                       "COUNT(CASE WHEN D5 IS NOT NULL AND NOT %3 THEN 1 END) FROM Cada")
            .arg(exata.arg(deCada, QStringLiteral("D5")), exata.arg(deCada, QStringLiteral("abs(D5)")), deCada),
        QStringLiteral("CREATE TRIGGER Cada_inclui AFTER INSERT ON Cada BEGIN %1 END")
            .arg(ajusta(QStringLiteral("NEW"), QStringLiteral("+"), true)),
        QStringLiteral("CREATE TRIGGER Cada_altera AFTER UPDATE OF D5 ON Cada BEGIN %1 %2 END")
            .arg(ajusta(QStringLiteral("OLD"), QStringLiteral("-"), false),
                 ajusta(QStringLiteral("NEW"), QStringLiteral("+"), false)),
        QStringLiteral("CREATE TRIGGER Cada_apaga AFTER DELETE ON Cada BEGIN %1 END")
            .arg(ajusta(QStringLiteral("OLD"), QStringLiteral("-"), true)),
    };
}

} // namespace

platform::DataFileSchema esquemaContas()
{
    return {arquivoContas,
            {{tabelaConta().createStatement(), QStringLiteral("CREATE UNIQUE INDEX Cada_CODIGO ON Cada (CODIGO)"),
              QStringLiteral("CREATE INDEX Cada_D3 ON Cada (D3)"), QStringLiteral("CREATE INDEX Cada_D9 ON Cada (D9)")},
             // The next control number and the last account read the highest number through this
             // index (Database::nextKey), whatever the number of accounts.
             {QStringLiteral("CREATE INDEX Cada_numero ON Cada (CAST(CODIGO AS INTEGER) COLLATE BINARY)")},
             // The enrolment save finds a student's earlier billing by the history.
             {QStringLiteral("CREATE INDEX Cada_D6 ON Cada (D6)")},
             // The account reports choose a period by the issue date or the payment date as well as
             // by the due date.
             {QStringLiteral("CREATE INDEX Cada_D2 ON Cada (D2)"), QStringLiteral("CREATE INDEX Cada_PG ON Cada (PG)"),
              // The account search finds an account by its document number.
              QStringLiteral("CREATE INDEX Cada_D4 ON Cada (D4)")},
             // The searches list a month's open or settled accounts of one kind with their total:
             // this index holds all they read, so the list does not visit rows spread over the
             // whole file.
             {QStringLiteral("CREATE INDEX Cada_periodo ON Cada (D3, BX, D1 COLLATE BINARY, D5)")},
             // The search lists a period's open accounts of one kind in the order of a column as
             // well. The indexes on those columns hold the due date, the status, the kind and the
             // amount beside the column, so that the list comes in its order straight from the
             // index, reading no row and sorting only the accounts that share a value, by the order
             // they were stored in; they serve the look-ups by the column as before. By amount, the
             // period index serves: whole numbers sort quickly.
             {QStringLiteral("DROP INDEX Cada_D4"),
              QStringLiteral("CREATE INDEX Cada_D4 ON Cada (D4, D3, BX, D1 COLLATE BINARY, D5)"),
              QStringLiteral("DROP INDEX Cada_D6"),
              QStringLiteral("CREATE INDEX Cada_D6 ON Cada (D6, D3, BX, D1 COLLATE BINARY, D5)"),
              QStringLiteral("CREATE INDEX Cada_D7 ON Cada (D7, D3, BX, D1 COLLATE BINARY, D5)"),
              QStringLiteral("DROP INDEX Cada_D9"),
              QStringLiteral("CREATE INDEX Cada_D9 ON Cada (D9, D3, BX, D1 COLLATE BINARY, D5)")},
             totaisGuardados()}};
}

namespace {

// The control number as a number, as the next key reads it: the order of the numbering.
const QString ordemDoControle = QStringLiteral("CAST(CODIGO AS INTEGER) COLLATE BINARY");

ResultadoConta resultado(const DataStatus &status, GravacaoConta r, const QString &codigo = {})
{
    return {r, status, codigo};
}

ResultadoConta resultado(const Database &db, GravacaoConta r, const QString &codigo = {})
{
    return resultado(db.status(), r, codigo);
}

ResultadoConta semArquivo()
{
    return resultado(tabelaConta().notOnConnection(), GravacaoConta::Falhou);
}

// A write of one account's columns, found by its control number.
ResultadoConta reescreve(Database &db, const QString &codigo, const QStringList &colunas, const QVariantList &valores)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return semArquivo();
    QVariantList parametros = valores;
    parametros << codigo;
    if (!db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE CODIGO = ?")
                     .arg(tabela, platform::RecordTable<Conta>::setList(colunas)),
                 parametros))
        return resultado(db, GravacaoConta::Falhou);
    return resultado(db, db.rowsAffected() == 0 ? GravacaoConta::NaoEncontrada : GravacaoConta::Feita, codigo);
}

ResultadoConta reescreve(Database &db, const Conta &conta, const QStringList &colunas)
{
    const auto parte = tabelaConta().part(conta, [&](const Column<Conta> &c) { return colunas.contains(c.name()); });
    return reescreve(db, conta.CODIGO, parte.names, parte.values);
}

// One write in a transaction of its own on Contas.Mdb.
template <class Step>
ResultadoConta numaTransacao(Step step)
{
    return platform::inOwnTransaction(
        arquivoContas, step, [](const ResultadoConta &r) { return r.ok(); },
        [](const DataStatus &s) { return resultado(s, GravacaoConta::Falhou); });
}

const QStringList descritivas = {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3"),
                                 QStringLiteral("D4"), QStringLiteral("D5"), QStringLiteral("D6"),
                                 QStringLiteral("D7"), QStringLiteral("D8"), QStringLiteral("D9")};

} // namespace

platform::ReadResult<QList<Conta>> contasEmNomeDe(Database &db, const QString &nome)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<Conta>>::failed(tabelaConta().notOnConnection());
    // The name column ignores letter case; this link does not, so the comparison is made binary.
    // The first comparison, in the column's own order, is the one its index serves; the binary one
    // then keeps only the exact name. The empty name also finds the accounts stored without one.
    const QString exato = nome.isNull() ? QStringLiteral("") : nome;
    const QString condicao = exato.isEmpty() ? QStringLiteral("(D9 = ? AND D9 = ? COLLATE BINARY) OR D9 IS NULL")
                                             : QStringLiteral("D9 = ? AND D9 = ? COLLATE BINARY");
    const platform::Rows rows =
        db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY D3, rowid")
                      .arg(tabelaConta().selectList(), tabela, condicao),
                  {exato, exato});
    return {db, tabelaConta().readAll(rows)};
}

platform::ReadResult<QList<Conta>> contasEmNomeDe(const QString &nome)
{
    Database db(arquivoContas);
    return contasEmNomeDe(db, nome);
}

QString numeroDoControle(const QString &digitado)
{
    const QString numero = digitado.trimmed();
    if (numero.isEmpty() || numero.size() > digitosMaximosDoControle)
        return digitado;
    for (const QChar c : numero) {
        if (c < u'0' || c > u'9')
            return digitado;
    }
    return QStringLiteral("%1").arg(numero.toLongLong(), digitosDoControle, 10, QLatin1Char('0'));
}

QString historicoDaTaxaDeMatricula(const QString &curso, const QString &turma, const QString &numeroDoAluno)
{
    return QStringLiteral("TX de matricula curso: ") + curso + QStringLiteral(" turma: ") + turma
           + QStringLiteral(" aluno: ") + numeroDoAluno;
}

platform::ReadResult<std::optional<Conta>> contaPorCodigo(Database &db, const QString &codigo)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<std::optional<Conta>>::failed(tabelaConta().notOnConnection());
    const std::optional<platform::Row> row =
        db.first(tabelaConta().selectFrom(tabela, QStringLiteral("WHERE CODIGO = ? LIMIT 1")), {codigo});
    if (!row)
        return {db, std::nullopt};
    return {db, tabelaConta().read(*row)};
}

platform::ReadResult<std::optional<Conta>> contaPorCodigo(const QString &codigo)
{
    Database db(arquivoContas);
    return contaPorCodigo(db, codigo);
}

platform::ReadResult<std::optional<Conta>> ultimaConta(Database &db)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<std::optional<Conta>>::failed(tabelaConta().notOnConnection());
    const std::optional<platform::Row> row = db.first(tabelaConta().selectFrom(
        tabela, QStringLiteral("ORDER BY %1 DESC, CODIGO DESC LIMIT 1").arg(ordemDoControle)));
    if (!row)
        return {db, std::nullopt};
    return {db, tabelaConta().read(*row)};
}

platform::ReadResult<std::optional<Conta>> ultimaConta()
{
    Database db(arquivoContas);
    return ultimaConta(db);
}

platform::ReadResult<QString> proximoCodigoConta(Database &db)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QString>::failed(tabelaConta().notOnConnection());
    const QString codigo =
        db.nextKey(tabela, QStringLiteral("CODIGO"), digitosDoControle, digitosMaximosDoControle);
    return {db, db.ok() ? codigo : QString()};
}

platform::ReadResult<QString> proximoCodigoConta()
{
    Database db(arquivoContas);
    return proximoCodigoConta(db);
}

platform::ReadResult<QList<Conta>> contasQueVencemEm(Database &db, const QString &operacao, const QDate &dia)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<Conta>>::failed(tabelaConta().notOnConnection());
    if (operacao.isEmpty() || !dia.isValid())
        return QList<Conta>{};
    // The operation column ignores letter case; the choice is compared exactly. The day finds the
    // rows through the index on the due date.
    const platform::Rows rows = db.select(
        tabelaConta().selectFrom(tabela, QStringLiteral("WHERE D3 = ? AND D1 = ? COLLATE BINARY AND BX = ? "
                                                        "ORDER BY %1, CODIGO")
                                             .arg(ordemDoControle)),
        {platform::isoDate(dia), operacao, contaAberta});
    return {db, tabelaConta().readAll(rows)};
}

platform::ReadResult<QList<Conta>> contasQueVencemEm(const QString &operacao, const QDate &dia)
{
    Database db(arquivoContas);
    return contasQueVencemEm(db, operacao, dia);
}

ResultadoConta incluiConta(Database &db, const Conta &conta)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return semArquivo();
    const platform::ReadResult<QString> codigo = proximoCodigoConta(db);
    if (!codigo.ok() || codigo->isEmpty())
        return resultado(codigo.status().ok() ? db.status() : codigo.status(), GravacaoConta::Falhou);
    Conta nova = conta;
    nova.CODIGO = *codigo;
    if (!db.exec(tabelaConta().insertInto(tabela), tabelaConta().values(nova)))
        return resultado(db, GravacaoConta::Falhou);
    return resultado(db, GravacaoConta::Feita, nova.CODIGO);
}

ResultadoConta incluiConta(const Conta &conta)
{
    return numaTransacao([&](Database &db) { return incluiConta(db, conta); });
}

ResultadoConta lancaConta(const Conta &conta, const QString &controleMostrado)
{
    Database db(arquivoContas);
    if (!db.attach(arquivoDiario))
        return resultado(db, GravacaoConta::Falhou);
    platform::Transaction tx(db);
    if (!tx.ok())
        return resultado(db, GravacaoConta::Falhou);
    if (!controleMostrado.isEmpty()) {
        const platform::ReadResult<std::optional<Conta>> mostrada = contaPorCodigo(db, controleMostrado);
        if (!mostrada.ok())
            return resultado(mostrada.status(), GravacaoConta::Falhou);
        if (*mostrada)
            return resultado(db, GravacaoConta::JaIncluida);
    }
    ResultadoConta incluida = incluiConta(db, conta);
    if (!incluida.ok())
        return incluida;
    const platform::WriteResult diario = registraNoDiario(db);
    if (!diario.ok())
        return resultado(diario.status(), GravacaoConta::Falhou);
    if (!tx.commit())
        return resultado(db, GravacaoConta::Falhou);
    incluida.status = db.status(); // a disk error after the commit: written all the same
    return incluida;
}

ResultadoConta alteraConta(Database &db, const Conta &conta)
{
    return reescreve(db, conta, descritivas + QStringList{QStringLiteral("VP")});
}

ResultadoConta quitaConta(Database &db, const Conta &conta)
{
    Conta quitada = conta;
    quitada.BX = contaQuitada;
    return reescreve(db, quitada,
                     descritivas
                         + QStringList{QStringLiteral("BX"), QStringLiteral("VP"), QStringLiteral("DVP"),
                                       QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3"),
                                       QStringLiteral("PG")});
}

ResultadoConta confereConta(Database &db, const QString &codigo, const std::optional<Conta> &mostrada)
{
    const platform::ReadResult<std::optional<Conta>> guardada = contaPorCodigo(db, codigo);
    if (!guardada.ok())
        return resultado(guardada.status(), GravacaoConta::Falhou);
    if (!*guardada)
        return resultado(db, GravacaoConta::NaoEncontrada);
    const Conta &agora = **guardada;
    if (mostrada && agora == *mostrada)
        return resultado(db, GravacaoConta::Feita, codigo);
    const bool baixadaDesde = agora.BX == contaQuitada && (!mostrada || mostrada->BX != contaQuitada);
    return resultado(db, baixadaDesde ? GravacaoConta::JaBaixada : GravacaoConta::Alterada, codigo);
}

ResultadoConta confereConta(const QString &codigo, const std::optional<Conta> &mostrada)
{
    Database db(arquivoContas);
    return confereConta(db, codigo, mostrada);
}

namespace {

// A write of the settlement window: the account checked against what the window showed, then the
// step, under one transaction on a connection holding Contas.Mdb and `outros` files.
template <class Step>
ResultadoConta comoFoiMostrada(const QString &codigo, const std::optional<Conta> &mostrada,
                               const QStringList &outros, Step step)
{
    Database db(arquivoContas);
    for (const QString &arquivo : outros) {
        if (!db.attach(arquivo))
            return resultado(db, GravacaoConta::Falhou);
    }
    platform::Transaction tx(db);
    if (!tx.ok())
        return resultado(db, GravacaoConta::Falhou);
    if (ResultadoConta conferida = confereConta(db, codigo, mostrada); !conferida.ok())
        return conferida;
    ResultadoConta feito = step(db);
    if (!feito.ok())
        return feito;
    if (!tx.commit())
        return resultado(db, GravacaoConta::Falhou);
    feito.status = db.status(); // a disk error after the commit: written all the same
    return feito;
}

} // namespace

ResultadoConta alteraConta(const Conta &conta, const std::optional<Conta> &mostrada)
{
    return comoFoiMostrada(conta.CODIGO, mostrada, {}, [&](Database &db) { return alteraConta(db, conta); });
}

ResultadoConta baixaConta(const Conta &conta, const std::optional<Conta> &mostrada, Lancamento *lancamento)
{
    const QStringList outros = lancamento ? QStringList{arquivoCaixa} : QStringList{};
    return comoFoiMostrada(conta.CODIGO, mostrada, outros, [&](Database &db) {
        ResultadoConta baixa = quitaConta(db, conta);
        if (!baixa.ok() || !lancamento)
            return baixa;
        if (const platform::WriteResult r = lancaNoCaixa(db, *lancamento); !r.ok())
            return resultado(r.status(), GravacaoConta::Falhou);
        return baixa;
    });
}

ResultadoConta apagaConta(const QString &codigo, const std::optional<Conta> &mostrada)
{
    return comoFoiMostrada(codigo, mostrada, {}, [&](Database &db) { return apagaConta(db, codigo); });
}

platform::RewriteResult<Conta> apagaContaMostrada(const Conta &mostrada)
{
    return platform::deleteAsLoaded(tabelaConta(), {QStringLiteral("CODIGO")}, mostrada);
}

std::optional<Lancamento> lancamentoDaBaixa(const Conta &conta, const QDate &dia)
{
    const bool pagar = conta.D1 == operacaoPagar;
    if (!pagar && conta.D1 != operacaoReceber)
        return std::nullopt;
    Lancamento l;
    l.A1 = dia;
    l.A2 = pagar ? lancamentoDebito : lancamentoCredito;
    l.A3 = conta.D4;
    l.A4 = conta.D7;
    l.A5 = conta.VP;
    l.A6 = conta.D6 + marcaDeLancamentoAutomatico;
    l.PLANO = conta.D8;
    return l;
}

ResultadoConta quitaContaPorRecibo(Database &db, const QString &codigo, const platform::Money &valor,
                                   const QDate &dia)
{
    Conta quitada;
    quitada.CODIGO = codigo;
    quitada.BX = contaQuitada;
    quitada.VP = valor;
    quitada.DVP = platform::screenDate(dia);
    quitada.PG = dia;
    return reescreve(db, quitada,
                     {QStringLiteral("BX"), QStringLiteral("VP"), QStringLiteral("DVP"), QStringLiteral("PG")});
}

ResultadoConta quitaContaPorRecibo(const QString &codigo, const platform::Money &valor, const QDate &dia)
{
    return numaTransacao([&](Database &db) { return quitaContaPorRecibo(db, codigo, valor, dia); });
}

ResultadoConta apagaConta(Database &db, const QString &codigo)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return semArquivo();
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE CODIGO = ?").arg(tabela), {codigo}))
        return resultado(db, GravacaoConta::Falhou);
    return resultado(db, db.rowsAffected() == 0 ? GravacaoConta::NaoEncontrada : GravacaoConta::Feita, codigo);
}

platform::WriteResult apagaTodasAsContas(Database &db)
{
    const QString tabela = tabelaConta().nameIn(db);
    if (tabela.isEmpty())
        return tabelaConta().notOnConnection();
    db.exec(QStringLiteral("DELETE FROM %1").arg(tabela));
    return db;
}

platform::WriteResult apagaTodasAsContas()
{
    Database db(arquivoContas);
    platform::Transaction tx(db);
    if (!tx.ok())
        return db;
    const platform::WriteResult apagadas = apagaTodasAsContas(db);
    if (apagadas.ok() && !tx.commit())
        return db;
    return apagadas;
}

const platform::RecordTable<LinhaDoDiario> &tabelaDiario()
{
    static const platform::RecordTable<LinhaDoDiario> tabela{
        arquivoDiario, QStringLiteral("Dt"), {Column<LinhaDoDiario>("Dt", &LinhaDoDiario::Dt)}};
    return tabela;
}

platform::DataFileSchema esquemaDiario()
{
    return {arquivoDiario, {{tabelaDiario().createStatement()}}};
}

platform::WriteResult registraNoDiario(Database &db)
{
    const QString tabela = tabelaDiario().nameIn(db);
    if (tabela.isEmpty())
        return tabelaDiario().notOnConnection();
    db.exec(tabelaDiario().insertInto(tabela), tabelaDiario().values({textoDoDiario}));
    return db;
}

platform::ReadResult<qint64> linhasDoDiario()
{
    Database db(arquivoDiario);
    const QVariant linhas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Dt"));
    return {db, db.ok() ? linhas.toLongLong() : 0};
}

} // namespace accounts
