#pragma once

#include "account_reports/impressao.h"

class QRadioButton;

namespace platform {
class ComboBox;
} // namespace platform

namespace account_reports {

// The accounts of one account plan in a period: payable or receivable, open or settled, as the
// chooser's title says, by due, issue or payment date.
class IMPECON3 : public JanelaDeImpressao {
    Q_OBJECT
public:
    explicit IMPECON3(QWidget *parent = nullptr);

    static const QString aPagar;     // "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS"
    static const QString aReceber;   // "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS"
    static const QString pagas;      // "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS"
    static const QString recebidas;  // "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS"

    platform::ComboBox *A1 = nullptr; // "SELECIONE O PLANO DE CONTAS:"
    QRadioButton *T1 = nullptr;       // "Ordem de Vencimento."
    QRadioButton *T2 = nullptr;       // "Ordem de Emissão."
    QRadioButton *T3 = nullptr;       // "Ordem de Operação."

protected:
    bool faltaCriterio() override;
    std::optional<Secao> secao(const QDate &inicio, const QDate &fim) const override;
};

} // namespace account_reports
