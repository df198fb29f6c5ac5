/*
 * Builds the payment voucher as plain text lines for a receipt printer. The amount, interest and
 * amount paid arrive as text from the settlement window's boxes. They are parsed into integers of
 * four decimal places, then printed at two decimals in the grouped format. The amount to pay is
 * computed here as the amount plus the interest.
 */
#include "accounts/comprovante.h"

#include "accounts/records/juros.h"
#include "platform/fixed_point.h"

namespace accounts {

namespace {

// "###,##0.00" of a number held with four decimals: 1.500,00, 6,60, -5,00.
QString valorImpresso(qint64 quatroDecimais)
{
    // Rescaling to two decimals can give no value, in which case the amount prints as an empty
    // string.
    const std::optional<platform::Money> emCentavos = platform::Fixed<4>::fromUnits(quatroDecimais).rescaled<2>();
    return emCentavos ? emCentavos->format() : QString();
}

} // namespace

std::optional<QStringList> linhasDoComprovante(const DadosDoComprovante &d)
{
    // Both amounts must parse, because the line "VLR.A PAGAR" needs their sum. Example: an amount
    // of 100,00 and interest of 6,60 print a total of 106,60.
    const std::optional<qint64> valor = comQuatroDecimais(d.valor);
    const std::optional<qint64> juros = comQuatroDecimais(d.juros);
    if (!valor || !juros)
        return std::nullopt;
    const std::optional<qint64> pago = comQuatroDecimais(d.valorPago);
    // An amount paid that is no number prints as it stands.
    const QString valorPago = pago ? valorImpresso(*pago) : d.valorPago;

    // The ruler line is 41 '=' characters wide.
    const QString regua(41, u'=');
    QStringList linhas{
        regua,
        QStringLiteral("  ") + d.escola,
        QStringLiteral("  COMPROVANTE DE PAGAMENTO - DATA: ") + d.hoje.toString(QStringLiteral("dd/MM/yyyy")),
        regua,
        QStringLiteral("  CONTROLE....") + d.controle,
        QStringLiteral("  CLIENTE.....") + d.cliente,
        QStringLiteral("  NR.DOC......") + d.documento,
        QStringLiteral("  VENCIMENTO..") + d.vencimento,
        QStringLiteral("  DT.PGTO.....") + d.pagamento,
        QStringLiteral("  VLR.PARC....") + valorImpresso(*valor) + QStringLiteral("(+)"),
        QStringLiteral("  VLR.JUROS...") + valorImpresso(*juros) + QStringLiteral("(-)"),
        QStringLiteral("  VLR.A PAGAR.") + valorImpresso(*valor + *juros) + QStringLiteral("(=)"),
        QStringLiteral("  "),
        QStringLiteral("  VLR.PAGO....") + valorPago,
        QStringLiteral("  "),
        QStringLiteral(" E POR SER A EXPRESSAO DA VERDADE FIRMAMOS O PRESENTE."),
    };
    // Five blank lines, then the signature line, then twelve single-space lines, then the final
    // command; this gives the 36 lines in all.
    for (int i = 0; i < 5; ++i)
        linhas << QString();
    linhas << QStringLiteral(" ") + QString(28, u'-') << QStringLiteral(" ASS.RESPONSAVEL E CARIMBO");
    for (int i = 0; i < 12; ++i)
        linhas << QStringLiteral(" ");
    linhas << QString(QChar(27)) + QLatin1Char('i');
    return linhas;
}

} // namespace accounts
