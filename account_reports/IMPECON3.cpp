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
    A2 = at.field(new shell::DateBox(this), "A2", QStringLiteral("DATA INICIAL:"), 240, 1560, 1335, 315);
    A3 = at.field(new shell::DateBox(this), "A3", QStringLiteral("DATA FINAL:"), 1740, 1560, 1335, 315);
    T1 = at.place(new QRadioButton(QStringLiteral("Ordem de Vencimento."), this), "T1", 3480, 1260, 2640, 285);
    T2 = at.place(new QRadioButton(QStringLiteral("Ordem de Emissão."), this), "T2", 3480, 1560, 2640, 285);
    T3 = at.place(new QRadioButton(QStringLiteral("Ordem de Operação."), this), "T3", 3480, 1860, 2640, 285);
    A1 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "A1",
                  QStringLiteral("SELECIONE O PLANO DE CONTAS:"), 240, 2640, 5925, 315);
    T1->setChecked(true);
    dica(at, QStringLiteral("DIGITE A DATA INICIAL,FINAL O PLANO DE CONTAS E CLIQUE NO BOTÃO IMPRIME."), 3360);

    platform::tabChain({A2, A3, A1, T1, T2, T3, SSCommand7, Seleciona_, SSCommand5});
    platform::fieldEntry(this, {A2, A3, A1}, platform::EnterKey::Typed, platform::Entering::SelectsAll);
    platform::onKeyPress(A2, [this](int &key) {
        if (key == 13)
            A3->setFocus();
    });
    platform::onKeyPress(A3, [this](int &key) {
        if (key == 13)
            A1->setFocus();
    });
    platform::onKeyPress(A1, [this](int &key) {
        if (key == 13)
            platform::postTab(this);
    });
    platform::onLeave(A2, [this] {
        if (!A2->date().isValid())
            A2->setDate(platform::services().today());
    });
    platform::onLeave(A3, [this] { corrigeData(A3, fimPadrao); });

    // The plans as they stand when the window opens.
    const platform::ReadResult<QStringList> planos = accounts::itensDaLista(accounts::arquivoPlanoDeContas);
    if (!planos.ok())
        shell::avisaFalha(QStringLiteral("ler a lista de planos de contas"), planos.status());
    A1->addItems(*planos);
    A1->setCurrentIndex(-1);
    A1->setEditText(QString());
}

bool IMPECON3::faltaCriterio()
{
    if (!A1->currentText().isEmpty())
        return false;
    platform::services().message(QStringLiteral("Selecione o Plano de Contas."));
    A1->setFocus();
    return true;
}

std::optional<JanelaDeImpressao::Secao> IMPECON3::secao(const QDate &inicio, const QDate &fim) const
{
    const std::optional<Especie> e = especie(aPagar, aReceber, pagas, recebidas);
    if (!e)
        return std::nullopt;
    Secao s;
    s.escolha = {e->operacao, e->situacao, DataDoPeriodo::Vencimento, DataDoPeriodo::Vencimento,
                 inicio,      fim,         A1->currentText(),         {}};
    s.cabecalho.DI = textoDoPeriodo(inicio);
    s.cabecalho.DF = textoDoPeriodo(fim);
    s.cabecalho.TIPO = QStringLiteral("PLANO DE CONTAS: ") + A1->currentText();
    s.cabecalho.quitadas = e->quitadas();
    QString ordem;
    if (T2->isChecked()) {
        s.escolha.data = s.escolha.ordem = DataDoPeriodo::Emissao;
        ordem = QStringLiteral(" - EMISSÃO.");
        s.modelo = QStringLiteral("R101.rpt");
    } else if (T3->isChecked()) {
        s.escolha.data = s.escolha.ordem = DataDoPeriodo::Pagamento;
        ordem = QStringLiteral(" - OPERAÇÃO.");
        s.modelo = QStringLiteral("R102.rpt");
    } else {
        ordem = QStringLiteral(" - VENCIMENTO.");
        s.modelo = e->quitadas() ? QStringLiteral("R11.rpt") : QStringLiteral("R10.rpt");
    }
    s.cabecalho.RELA = e->titulo + ordem;
    return s;
}

} // namespace account_reports
