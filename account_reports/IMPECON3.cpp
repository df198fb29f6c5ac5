/*
 * Builds the window that prints one account plan's accounts in a period. It offers the same four
 * kinds and three orders as the plain period report, plus an editable list of plans. The
 * constructor fills the list from the plans file and leaves it blank. Imprime calls faltaCriterio
 * first, which stops the print while the plan is empty, and then secao, which adds the plan to the
 * rows' choice and to the heading.
 */
#include "account_reports/IMPECON3.h"

#include "accounts/records/item_lista.h"
#include "platform/services.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/value_boxes.h"

#include <QRadioButton>

namespace account_reports {

const QString IMPECON3::aPagar = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS");
const QString IMPECON3::aReceber = QStringLiteral("RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS");
const QString IMPECON3::pagas = QStringLiteral("RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS");
const QString IMPECON3::recebidas = QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS");

IMPECON3::IMPECON3(QWidget *parent) : JanelaDeImpressao("IMPECON3", 6405, 3780, 4170, 4095, "SSCommand1", parent)
{
    const platform::TwipsLayout at(this);
    moldura(at, 2400);
    caixasDoPeriodo(at);
    const Ordens o = ordens(at);
    T1 = o.T1;
    T2 = o.T2;
    T3 = o.T3;
    A1 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "A1",
                  QStringLiteral("SELECIONE O PLANO DE CONTAS:"), 240, 2640, 5925, 315);
    dica(at, QStringLiteral("DIGITE A DATA INICIAL,FINAL O PLANO DE CONTAS E CLIQUE NO BOTÃO IMPRIME."), 3360);

    // The focus goes from the dates to the plan and its orders, then to the buttons, with Imprime
    // last.
    platform::tabChain({A2, A3, A1, T1, T2, T3, SSCommand7, Seleciona_, SSCommand5});
    // The buttons were made first; the window opens on the start date all the same, so that the
    // digits typed at once land there.
    A2->setFocus();
    platform::fieldEntry(this, {A2, A3, A1}, platform::EnterKey::Typed, platform::Entering::SelectsAll);
    enterVaiPara(A2, A3);
    enterVaiPara(A3, A1);
    platform::onKeyPress(A1, [this](int &key) {
        if (key == 13)
            platform::postTab(this);
    });
    // An invalid start date becomes today's date when the box is left; an invalid end date becomes
    // fimPadrao.
    corrigeAoSair(A2, {});
    corrigeAoSair(A3, fimPadrao);

    // The plans as they stand when the window opens.
    const platform::ReadResult<QStringList> planos = accounts::itensDaLista(accounts::arquivoPlanoDeContas);
    if (!planos.ok())
        shell::avisaFalha(QStringLiteral("ler a lista de planos de contas"), planos.status());
    A1->addItems(*planos);
    // Both the index and the edit text are cleared, so the box starts empty and a print stops at
    // faltaCriterio until a plan is chosen or typed. A typed name that is not in the list is taken
    // as it stands.
    A1->setCurrentIndex(-1);
    A1->setEditText(QString());
}

bool IMPECON3::faltaCriterio()
{
    // Only an empty text counts as missing; a plan of spaces alone passes.
    return faltaTexto(A1->currentText(), A1, QStringLiteral("Selecione o Plano de Contas."));
}

std::optional<JanelaDeImpressao::Secao> IMPECON3::secao(const QDate &inicio, const QDate &fim) const
{
    const std::optional<Especie> e = especie(aPagar, aReceber, pagas, recebidas);
    if (!e)
        return std::nullopt;
    Secao s = secaoDa(*e, inicio, fim);
    s.escolha.plano = A1->currentText();
    s.cabecalho.TIPO = QStringLiteral("PLANO DE CONTAS: ") + A1->currentText();
    if (T2->isChecked()) {
        // With T2, both the period's date and the order become the issue date. The default branch
        // keeps secaoDa's due date for both.
        s.escolha.data = s.escolha.ordem = DataDoPeriodo::Emissao;
        s.cabecalho.RELA += QStringLiteral(" - EMISSÃO.");
        s.modelo = QStringLiteral("R101.rpt");
    } else if (T3->isChecked()) {
        s.escolha.data = s.escolha.ordem = DataDoPeriodo::Pagamento;
        s.cabecalho.RELA += QStringLiteral(" - OPERAÇÃO.");
        s.modelo = QStringLiteral("R102.rpt");
    } else {
        s.cabecalho.RELA += QStringLiteral(" - VENCIMENTO.");
        // Example: aReceber with T1 gives open accounts, R10.rpt and the heading "RELATÓRIO DE
        // CONTAS A RECEBER POR PLANO DE CONTAS - VENCIMENTO.".
        s.modelo = e->quitadas() ? QStringLiteral("R11.rpt") : QStringLiteral("R10.rpt");
    }
    return s;
}

} // namespace account_reports
