/*
 * Builds the window that prints a period's accounts (payable or receivable, open or settled) by
 * due, issue or payment date, and turns its title and chosen order into a report section. The
 * constructor lays out the shared frame, the period boxes and the three order buttons from the
 * base class, then wires Enter and focus. The base class's Imprime calls secao to learn which rows
 * to stage and which template prints them.
 */
#include "account_reports/IMPECON2.h"

#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/value_boxes.h"

#include <QRadioButton>

namespace account_reports {

const QString IMPECON2::aPagar = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR");
const QString IMPECON2::aReceber = QStringLiteral("RELATÓRIO DE CONTAS A RECEBER");
const QString IMPECON2::pagas = QStringLiteral("RELATÓRIO DE CONTAS PAGAS");
const QString IMPECON2::recebidas = QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS");

IMPECON2::IMPECON2(QWidget *parent) : JanelaDeImpressao("IMPECON2", 6375, 3090, 4635, 4320, "SSCommand3", parent)
{
    const platform::TwipsLayout at(this);
    moldura(at, 1740);
    caixasDoPeriodo(at);
    // ordens checks T1, so a new window reports by due date until another order is chosen.
    const Ordens o = ordens(at);
    T1 = o.T1;
    T2 = o.T2;
    T3 = o.T3;
    dica(at, QStringLiteral("DIGITE A DATA INICIAL E FINAL E CLIQUE NO BOTÃO IMPRIME."), 2670);

    platform::tabChain({A2, A3, SSCommand5, Seleciona_, SSCommand7, T1, T2, T3});
    // This window's boxes keep their colour; entering one selects the whole date, slashes included.
    platform::selectAllOnEnter(A2);
    platform::selectAllOnEnter(A3);
    enterVaiPara(A2, A3);
    platform::onKeyPress(A3, [this](int &key) {
        if (key == 13)
            platform::postTab(this);
    });
    // An empty default turns an invalid start date into today's date when the box is left, while
    // the end date falls back to fimPadrao.
    corrigeAoSair(A2, {});
    corrigeAoSair(A3, fimPadrao);
    platform::onActivation(this, [this] { A2->setFocus(); });
}

std::optional<JanelaDeImpressao::Secao> IMPECON2::secao(const QDate &inicio, const QDate &fim) const
{
    const std::optional<Especie> e = especie(aPagar, aReceber, pagas, recebidas);
    // Open accounts have no payment date: there is no report of them by payment.
    if (!e || (T3->isChecked() && !e->quitadas()))
        return std::nullopt;
    Secao s = secaoDa(*e, inicio, fim);
    QString ordem;
    if (T1->isChecked()) {
        ordem = QStringLiteral(" - VENCIMENTO.");
        // Example: the title pagas with T1 gives quitadas true, template R7.rpt and the heading
        // "RELATÓRIO DE CONTAS PAGAS - VENCIMENTO.".
        s.modelo = e->quitadas() ? QStringLiteral("R7.rpt") : QStringLiteral("R6.rpt");
    } else if (T2->isChecked()) {
        // Only the period's date changes here; the order keeps the due date that secaoDa set.
        s.escolha.data = DataDoPeriodo::Emissao;
        ordem = QStringLiteral(" - EMISSÃO.");
        s.modelo = e->quitadas() ? QStringLiteral("R77.rpt") : QStringLiteral("R66.rpt");
    } else {
        s.escolha.data = DataDoPeriodo::Pagamento;
        // The check above guarantees that T3 reaches here only for settled accounts, so one
        // template serves both settled kinds.
        s.cabecalho.emissaoEhPagamento = true;
        ordem = QStringLiteral(" - OPERAÇÃO.");
        s.modelo = QStringLiteral("R777.rpt");
    }
    s.cabecalho.RELA += ordem;
    return s;
}

} // namespace account_reports
