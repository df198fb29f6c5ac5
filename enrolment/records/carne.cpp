/*
 * Stages one payment booklet's coupons in this computer's ImCarne file and advances the
 * school-wide counter in Carne.mdb. preparaCarne has stageAfresh run a step that does its work in
 * one transaction: it clears the old coupons and settles the first number. It then inserts one row
 * per due date from vencimentosDoCarne and stores the number after the last coupon through
 * gravaContador. cuponsPreparados reads the rows back through the same column mapping, in the
 * order they were written.
 */
#include "enrolment/records/carne.h"

#include "platform/computer_folder.h"
#include "platform/record_table.h"

#include <algorithm>

namespace enrolment {

using platform::Database;

namespace {

struct LinhaDoCupom {
    QString Codigo, Nome, Turma, Curso, Valor, Hora;
    QDate Vencimento;
    QString X1, X2, X3, X4;
};

// The staging table's file lies in this computer's folder, which tests move: the table is made
// for the folder of the moment.
platform::RecordTable<LinhaDoCupom> tabelaImCarne()
{
    return {caminhoImCarne(),
            QStringLiteral("ImCarne"),
            {
                {"Codigo", &LinhaDoCupom::Codigo},
                {"Nome", &LinhaDoCupom::Nome},
                {"Turma", &LinhaDoCupom::Turma},
                {"Curso", &LinhaDoCupom::Curso},
                {"Valor", &LinhaDoCupom::Valor},
                {"Hora", &LinhaDoCupom::Hora},
                {"Vencimento", &LinhaDoCupom::Vencimento},
                {"X1", &LinhaDoCupom::X1},
                {"X2", &LinhaDoCupom::X2},
                {"X3", &LinhaDoCupom::X3},
                {"X4", &LinhaDoCupom::X4},
            }};
}

// The one counter row: the update names no row, so every row there may be keeps the same value.
bool gravaContador(Database &db, const QString &tabela, qint64 valor)
{
    if (!db.exec(QStringLiteral("UPDATE %1 SET Codigo = ?").arg(tabela), {valor}))
        return false;
    if (db.rowsAffected() > 0)
        return true;
    return db.exec(QStringLiteral("INSERT INTO %1 (Codigo) VALUES (?)").arg(tabela), {valor});
}

} // namespace

platform::DataFileSchema esquemaCarne()
{
    // The seed row of 0 makes the first proposal 1, that is MAX 0 plus one.
    return {arquivoCarne,
            {{QStringLiteral("CREATE TABLE Carne (Codigo INTEGER)"),
              QStringLiteral("INSERT INTO Carne (Codigo) VALUES (0)")}}};
}

platform::DataFileSchema esquemaImCarne()
{
    return {caminhoImCarne(), {{tabelaImCarne().createStatement()}}};
}

QString caminhoImCarne()
{
    return platform::computerFile(arquivoImCarne);
}

QList<QDate> vencimentosDoCarne(const QDate &primeiro, int parcelas)
{
    QList<QDate> datas;
    // An invalid first date gives no dates and so no coupons, and so does a count of zero or less.
    if (!primeiro.isValid())
        return datas;
    for (int k = 0; k < parcelas; ++k) {
        // Adding months to the first of the month keeps each step in its own calendar month, and
        // the day is clamped only afterwards. So 31/01/2024 gives 29/02 for k = 1 but 31/03 for k
        // = 2.
        const QDate mes = QDate(primeiro.year(), primeiro.month(), 1).addMonths(k);
        datas.append(QDate(mes.year(), mes.month(), std::min(primeiro.day(), mes.daysInMonth())));
    }
    return datas;
}

QString numeroDoCupom(qint64 numero)
{
    // Width 5 pads with zeros and does not truncate: 42 gives "00042", and 123456 stays "123456".
    return QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
}

platform::ReadResult<qint64> numeroPropostoDoCarne(Database &db)
{
    // This is the name under which the connection sees table Carne of Carne.mdb, which differs
    // when the file is attached. It is empty when the file is not on the connection.
    const QString tabela = db.table(arquivoCarne, QStringLiteral("Carne"));
    if (tabela.isEmpty())
        return platform::ReadResult<qint64>::failed({platform::DataError::Missing, arquivoCarne});
    const QVariant maior = db.scalar(QStringLiteral("SELECT MAX(Codigo) FROM %1").arg(tabela));
    if (!db.ok())
        return platform::ReadResult<qint64>::failed(db.status());
    // MAX over no rows is NULL, hence 1; a counter of 41 proposes 42.
    return {db, maior.isNull() ? 1 : maior.toLongLong() + 1};
}

platform::ReadResult<qint64> numeroPropostoDoCarne()
{
    Database db(arquivoCarne);
    if (!db.ok())
        return platform::ReadResult<qint64>::failed(db.status());
    return numeroPropostoDoCarne(db);
}

platform::ReadResult<QList<Cupom>> cuponsPreparados()
{
    Database db(caminhoImCarne());
    if (!db.ok())
        return platform::ReadResult<QList<Cupom>>::failed(db.status());
    const platform::Rows rows = db.select(QStringLiteral("SELECT Codigo, Vencimento FROM ImCarne ORDER BY rowid"));
    QList<Cupom> cupons;
    for (const platform::Row &row : rows)
        cupons.append({row.text(QStringLiteral("Codigo")), row.date(QStringLiteral("Vencimento"))});
    return {db, cupons};
}

CarnePreparado preparaCarne(const DadosDoCarne &dados, qint64 primeiro, registrations::OrigemDoNumero origem)
{
    // Without a folder of this computer's own there is nowhere private to stage the coupons.
    if (caminhoImCarne().isEmpty())
        return {0, {platform::DataError::Failed, QStringLiteral("no folder of this computer's own")}, 0};
    // The step writes both through its reference capture; proximo stays 0 unless the commit is
    // reached.
    qint64 proximo = 0;
    qint64 inicio = primeiro;
    const platform::DataStatus feito = platform::stageAfresh(esquemaImCarne(), [&]() -> platform::DataStatus {
        const auto tabela = tabelaImCarne();
        Database db(caminhoImCarne());
        if (!db.ok() || !db.attach(arquivoCarne))
            return db.status();
        platform::Transaction transacao(db);
        if (!transacao.ok())
            return db.status();
        if (!db.exec(QStringLiteral("DELETE FROM ImCarne")))
            return db.status();
        const QString contador = db.table(arquivoCarne, QStringLiteral("Carne"));
        if (origem == registrations::OrigemDoNumero::Proposto) {
            // The stored counter, the proposal less the number it skips, is the first number no
            // booklet has used yet.
            const platform::ReadResult<qint64> proposto = numeroPropostoDoCarne(db);
            if (!proposto.ok())
                return proposto.status();
            // Asked 42 with the counter still at 42, the coupons start at 42; if another booklet
            // moved the counter to 50, they start at 50.
            inicio = std::max(primeiro, *proposto - 1);
        }
        LinhaDoCupom linha{{}, dados.Nome, dados.Turma, dados.Curso, dados.Valor, dados.Hora, {},
                           dados.X1, dados.X2, dados.X3, dados.X4};
        qint64 numero = inicio;
        const QString insere = tabela.insertStatement();
        for (const QDate &vencimento : vencimentosDoCarne(dados.primeiroVencimento, dados.parcelas)) {
            // The post-increment leaves numero one past the last coupon: three coupons from 50 are
            // 50, 51 and 52, and the counter becomes 53.
            linha.Codigo = numeroDoCupom(numero++);
            linha.Vencimento = vencimento;
            if (!db.exec(insere, tabela.values(linha)))
                return db.status();
        }
        // With no due dates no coupon is written, yet the counter is still set to inicio.
        if (!gravaContador(db, contador, numero) || !transacao.commit())
            return db.status();
        proximo = numero;
        return db.status();
    });
    // On any status not counted as written, both numbers come back as 0.
    return {feito.written() ? proximo : 0, feito, feito.written() ? inicio : 0};
}

} // namespace enrolment
