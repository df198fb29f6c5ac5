#pragma once

#include "account_reports/impressao.h"

class QRadioButton;

namespace account_reports {

// The accounts of a period: payable or receivable, open or settled, as the chooser's title says,
// by due, issue or payment date.
class IMPECON2 : public JanelaDeImpressao {
    Q_OBJECT
public:
    explicit IMPECON2(QWidget *parent = nullptr);

    static const QString aPagar;     // "RELATÓRIO DE CONTAS A PAGAR"
    static const QString aReceber;   // "RELATÓRIO DE CONTAS A RECEBER"
    static const QString pagas;      // "RELATÓRIO DE CONTAS PAGAS"
    static const QString recebidas;  // "RELATÓRIO DE CONTAS RECEBIDAS"

    QRadioButton *T1 = nullptr; // "Ordem de Vencimento."
    QRadioButton *T2 = nullptr; // "Ordem de Emissão."
    QRadioButton *T3 = nullptr; // "Ordem de Operação."

protected:
    std::optional<Secao> secao(const QDate &inicio, const QDate &fim) const override;
};

} // namespace account_reports
