/*
 * Builds the window that prints one client's accounts over a period of due dates, for the four
 * kinds its title can name. The client is the name typed in A1. faltaCriterio stops the print
 * while that name is empty, and secao puts the name into the rows' choice and the heading and
 * picks the settled or open template. Its preview question offers only Yes and No.
 */
#include "account_reports/IMPECON4.h"

#include "platform/services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/value_boxes.h"

#include <QLineEdit>
#include <QPushButton>

namespace account_reports {

const QString IMPECON4::aPagar = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR POR CLIENTE");
const QString IMPECON4::aReceber = QStringLiteral("RELATÓRIO DE CONTAS A RECEBER POR CLIENTE");
const QString IMPECON4::pagas = QStringLiteral("RELATÓRIO DE CONTAS PAGAS POR CLIENTE");
const QString IMPECON4::recebidas = QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE");

IMPECON4::IMPECON4(QWidget *parent) : JanelaDeImpressao("IMPECON4", 6405, 3750, 4185, 4095, "SSCommand1", parent)
{
    const platform::TwipsLayout at(this);
    moldura(at, 2400);
    caixasDoPeriodo(at);
    A1 = at.field(new QLineEdit(this), "A1", QStringLiteral("SELECIONE O CLIENTE:"), 240, 2640, 4800, 315);
    SSCommand2 = at.place(new platform::Button(QStringLiteral("&Busca"), this), "SSCommand2", 5160, 2580, 1005, 435);
    // The report needs only the name as typed; the button offers nothing more.
    SSCommand2->setEnabled(false);
    dica(at, QStringLiteral("DIGITE A DATA INICIAL,FINAL O NOME DO CLIENTE E CLIQUE NO BOTÃO IMPRIME."), 3360);

    platform::tabChain({A2, A3, A1, SSCommand5, Seleciona_, SSCommand7, SSCommand2});
    // The buttons were made first; the window opens on the start date all the same, so that the
    // digits typed at once land there.
    A2->setFocus();
    platform::fieldEntry(this, {A2, A3, A1}, platform::EnterKey::Typed, platform::Entering::SelectsAll);
    enterVaiPara(A2, A3);
    enterVaiPara(A3, A1);
    // Unlike the other two windows, an invalid start date becomes inicioPadrao rather than today's
    // date.
    corrigeAoSair(A2, inicioPadrao);
    corrigeAoSair(A3, fimPadrao);
}

bool IMPECON4::faltaCriterio()
{
    // Only an empty text counts as missing; a name of spaces alone passes.
    return faltaTexto(A1->text(), A1, QStringLiteral("Selecione o Cliente."));
}

std::optional<JanelaDeImpressao::Secao> IMPECON4::secao(const QDate &inicio, const QDate &fim) const
{
    const std::optional<Especie> e = especie(aPagar, aReceber, pagas, recebidas);
    if (!e)
        return std::nullopt;
    Secao s = secaoDa(*e, inicio, fim);
    // This window has no order options, so secaoDa's due date stays as both the period's date and
    // the order.
    s.escolha.cliente = A1->text();
    s.cabecalho.TIPO = QStringLiteral("CLIENTE: ") + A1->text();
    // Example: recebidas has quitadas true and prints with R13.rpt; aPagar prints with R12.rpt.
    s.modelo = e->quitadas() ? QStringLiteral("R13.rpt") : QStringLiteral("R12.rpt");
    return s;
}

} // namespace account_reports
