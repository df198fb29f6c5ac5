#pragma once

#include "account_reports/impressao.h"

class QLineEdit;
class QPushButton;

namespace account_reports {

// The accounts of one client in a period of due dates: payable or receivable, open or settled,
// as the chooser's title says.
class IMPECON4 : public JanelaDeImpressao {
    Q_OBJECT
public:
    explicit IMPECON4(QWidget *parent = nullptr);

    static const QString aPagar;     // "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE"
    static const QString aReceber;   // "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE"
    static const QString pagas;      // "RELATÓRIO DE CONTAS PAGAS POR CLIENTE"
    static const QString recebidas;  // "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE"

    QLineEdit *A1 = nullptr;          // "SELECIONE O CLIENTE:"
    QPushButton *SSCommand2 = nullptr; // "&Busca"

protected:
    bool faltaCriterio() override;
    std::optional<Secao> secao(const QDate &inicio, const QDate &fim) const override;
    platform::Buttons botoesDaPergunta() const override { return platform::Buttons::YesNo; }
};

} // namespace account_reports
