#pragma once

// Accounts as the account window, the enrolment and the settlement window store them, for the
// tests of the account searches.

#include "accounts/records/conta.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

inline accounts::Conta umaConta(const QString &codigo, const QDate &vencimento,
                                const QString &cliente = QStringLiteral("Ana"),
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

// An account differing from others in every column a list can be ordered by.
inline accounts::Conta contaOrdenavel(const char *codigo, const QDate &vencimento, const char *documento,
                                      const char *valor, const char *tipo, const char *cliente, const char *historico)
{
    accounts::Conta c = umaConta(QString::fromLatin1(codigo), vencimento, QString::fromUtf8(cliente),
                                 accounts::operacaoReceber, QString::fromLatin1(valor));
    c.D4 = QString::fromLatin1(documento);
    c.D7 = QString::fromUtf8(tipo);
    c.D6 = QString::fromUtf8(historico);
    return c;
}

// Runs `acao` while another computer holds the accounts file in a write, with a short wait.
inline void comContasOcupadas(const std::function<void()> &acao)
{
    const int espera = platform::Database::busyWait();
    platform::Database::setBusyWait(50);
    {
        platform::Database outro(accounts::arquivoContas);
        platform::Transaction escrevendo(outro);
        QVERIFY(escrevendo.ok());
        acao();
    }
    platform::Database::setBusyWait(espera);
}

// The texts of one column of a result grid's data rows.
template <class Grade>
QStringList coluna(const Grade *grade, int c)
{
    QStringList celulas;
    for (int r = grade->fixedRows(); r < grade->rows(); ++r)
        celulas << grade->textMatrix(r, c);
    return celulas;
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
