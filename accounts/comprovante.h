#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace accounts {

// What the payment voucher prints, as the settlement window's boxes hold it at the click.
struct DadosDoComprovante {
    QString escola;
    QDate hoje;
    QString controle;    // NN
    QString cliente;     // D9
    QString documento;   // D4
    QString vencimento;  // D3, as the date box shows it (day/month/year, or blank)
    QString pagamento;   // PG, likewise
    QString valor;       // D5
    QString juros;       // G3
    QString valorPago;   // VP
};

// The voucher's 36 lines for a receipt printer, the last one the command that cuts the paper.
// Empty when the value or the interest is no number: the amount to pay cannot be printed then.
std::optional<QStringList> linhasDoComprovante(const DadosDoComprovante &d);

// The printer's font for the voucher.
inline const QString fonteDoComprovante = QStringLiteral("ARIAL");
constexpr int tamanhoDaFonteDoComprovante = 9;

} // namespace accounts
