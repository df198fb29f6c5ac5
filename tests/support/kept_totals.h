#pragma once

// Totals the data files keep beside their rows, so that a list need not read the whole history:
// the cash book's debits and credits per month and plan, the accounts' count and total. What a test
// checks of them: that what is kept is what the rows themselves add up to.

#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "platform/fixed_point.h"
#include "platform/database.h"

#include <QStringList>

// The months and plans whose kept totals differ from their entries' sums, one line each ("kept" or
// "summed", then month, plan, debits, credits); empty when every kept total is right. A month or
// plan whose totals are both zero may be kept or not.
inline QStringList totaisGuardadosQueDiferem()
{
    platform::Database db(accounts::arquivoCaixa);
    const QString somados = QStringLiteral(
        "SELECT substr(A1, 1, 7) AS MES, PLANO COLLATE BINARY AS PLANO, "
        "IFNULL(SUM(CASE WHEN A2 = ? THEN A5 END), 0) AS D, IFNULL(SUM(CASE WHEN A2 = ? THEN A5 END), 0) AS C "
        "FROM Cada WHERE A1 IS NOT NULL GROUP BY 1, 2");
    const QString guardados =
        QStringLiteral("SELECT MES, PLANO, SUM(DEBITOS) AS D, SUM(CREDITOS) AS C FROM CadaPorMes GROUP BY 1, 2");
    const auto semZeros = [](const QString &select) {
        return QStringLiteral("SELECT * FROM (%1) WHERE D <> 0 OR C <> 0").arg(select);
    };
    QStringList linhas;
    const auto diferenca = [&](const QString &nome, const QString &de, const QString &menos) {
        const platform::Rows rows = db.select(QStringLiteral("%1 EXCEPT %2").arg(semZeros(de), semZeros(menos)),
                                              {accounts::lancamentoDebito, accounts::lancamentoCredito});
        for (const platform::Row &row : rows)
            linhas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(nome, row.text(QStringLiteral("MES")),
                               row.isNull(QStringLiteral("PLANO")) ? QStringLiteral("∅") : row.text(QStringLiteral("PLANO")))
                          .arg(row.number(QStringLiteral("D")))
                          .arg(row.number(QStringLiteral("C")));
    };
    diferenca(QStringLiteral("kept"), guardados, somados);
    diferenca(QStringLiteral("summed"), somados, guardados);
    if (!db.ok())
        linhas << db.status().detail;
    return linhas;
}

// The accounts' kept count and totals against the accounts' own, "kept …" and "summed …"; empty
// when they agree. An amount that is no whole number within the largest amount is counted apart.
inline QStringList totaisDasContasQueDiferem()
{
    platform::Database db(accounts::arquivoContas);
    const QString simples =
        QStringLiteral("(typeof(D5) = 'integer' AND D5 BETWEEN -%1 AND %1)").arg(platform::Money::largest);
    const QString somados = db.texts(QStringLiteral("SELECT COUNT(*) || ' ' || IFNULL(SUM(CASE WHEN %1 THEN D5 END), 0) "
                                                    "|| ' ' || IFNULL(SUM(CASE WHEN %1 THEN abs(D5) END), 0) || ' ' "
                                                    "|| COUNT(CASE WHEN D5 IS NOT NULL AND NOT %1 THEN 1 END) FROM Cada")
                                         .arg(simples))
                                .value(0);
    const QStringList guardados = db.texts(QStringLiteral(
        "SELECT LINHAS || ' ' || quote(SOMA) || ' ' || quote(MAGNITUDES) || ' ' || ESTRANHOS FROM CadaTotal"));
    if (!db.ok())
        return {db.status().detail};
    if (guardados == QStringList{somados})
        return {};
    return {QStringLiteral("kept ") + guardados.join(QStringLiteral(" / ")), QStringLiteral("summed ") + somados};
}
