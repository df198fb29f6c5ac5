#pragma once

// Accounts as the account window, the enrolment and the settlement window store them, for the
// tests of the account searches.

#include "accounts/records/conta.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QTest>

#include <optional>

inline accounts::Conta umaConta(const QString &codigo, const QDate &vencimento, const QString &cliente = QStringLiteral("Ana"),
                                const QString &operacao = accounts::operacaoReceber,
                                const QString &valor = QStringLiteral("150,00"))
{
    accounts::Conta c;
    c.CODIGO = codigo;
    c.D1 = operacao;
    c.D2 = QDate(2024, 1, 2);
    c.D3 = vencimento;
    c.D4 = QStringLiteral("DOC-") + codigo;
    c.D5 = valor.isEmpty() ? std::nullopt : platform::Money::parse(valor);
    c.D6 = QStringLiteral("Mensalidade");
    c.D7 = QStringLiteral("BOLETO");
    c.D8 = QStringLiteral("Receita com mensalidade");
    c.D9 = cliente;
    c.NOME = QStringLiteral("Escola Modelo");
    c.BX = accounts::contaAberta;
    return c;
}

// The same account settled on the day given, with the amount paid (none when empty).
inline accounts::Conta quitada(accounts::Conta c, const QDate &pagamento, const QString &pago)
{
    c.BX = accounts::contaQuitada;
    c.PG = pagamento;
    c.VP = pago.isEmpty() ? std::nullopt : platform::Money::parse(pago);
    return c;
}

inline void guarda(const accounts::Conta &c)
{
    platform::Database db(accounts::arquivoContas);
    QVERIFY2(db.exec(accounts::tabelaConta().insertStatement(), accounts::tabelaConta().values(c)),
             qPrintable(db.status().detail));
}

inline int contasGuardadas()
{
    platform::Database db(accounts::arquivoContas);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada")).toInt();
}
