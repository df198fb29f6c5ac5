/*
 * Runs the settled-account search window. The constructor sets both dates to today and selects
 * paid accounts. Command3 runs Busca, which reads the initial and then the final date, maps the
 * choice to an operation, and queries settled accounts due in the period with the Valor and Pago
 * sums. It then fills the grid and both totals. ApagaTodas asks once, deletes every account in the
 * file, and closes the window on success.
 */
#include "account_search/conbx.h"

#include "account_search/campos_de_busca.h"
#include "account_search/records/busca_contas.h"
#include "platform/services.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/value_boxes.h"


namespace account_search {

using platform::services;

namespace {

// Busca compares A26's text with these; any text other than contasRecebidas searches payables.
const QString contasPagas = QStringLiteral("CONTAS PAGAS");
const QString contasRecebidas = QStringLiteral("CONTAS RECEBIDAS");

} // namespace

CONBX::CONBX(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CONBX"));
    setWindowTitle(QStringLiteral("Busca Contas Pagas ou Recebidas"));
    janelaModal(this, 15000, 7680);
    montaControles();
    ligaCampos();

    shell::CentraForm(this);
    // Both dates start at today, so the first search lists accounts due today.
    const QDate hoje = services().today();
    A2->setDate(hoje);
    A3->setDate(hoje);
    A26->addItems({contasPagas, contasRecebidas});
    A26->setCurrentIndex(0);
}

void CONBX::montaControles()
{
    platform::TwipsLayout at(this);
    at.setCaptionFont(fonteDasLegendas(this));
    A26 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, this), "A26",
                   QStringLiteral("SELECIONE O TIPO DE BUSCA:"), 120, 360, 2640, 315);
    A2 = at.field(new shell::DateBox(this, u' '), "A2", QStringLiteral("DATA INICIAL:"), 2880, 360, 1155, 315);
    A3 = at.field(new shell::DateBox(this, u' '), "A3", QStringLiteral("DATA FINAL:"), 4155, 360, 1155, 315);
    // At 375 twips high this button shows the small picture. With no caption, the tip names it.
    Command3 = botao(at, "Command3", {}, platform::Meaning::Search, {5430, 330, 420, 375},
                     QStringLiteral("Busca"));
    SSCommand3 = botao(at, "SSCommand3", QStringLiteral("&Apaga"), platform::Meaning::Delete, {13080, 60, 855, 735});
    SSCommand5 = botao(at, "SSCommand5", QStringLiteral("&Volta"), platform::Meaning::Back, {14025, 60, 855, 735});

    Grid1 = at.place(new platform::Grid(this), "Grid1", 120, 900, 14760, 5880);
    defineColunas(Grid1, {
        {QStringLiteral("Venc."), 1050},  {QStringLiteral("NºDoc."), 800},  {QStringLiteral("Valor"), 1100},
        {QStringLiteral("Vlr.Operação"), 1100}, {QStringLiteral("DT.Oper."), 1050}, {QStringLiteral("Tipo"), 1500},
        {QStringLiteral("Cliente"), 2800}, {QStringLiteral("Controle"), 900}, {QStringLiteral("Histórico"), 4300},
    });

    // Each caption sits 720 twips left of its box: D11's box starts at 9360, and its caption runs
    // from 8640 to 9300.
    const auto total = [&at](const char *nome, int esquerda) {
        at.caption(QStringLiteral("TOTAL:"), esquerda - 720, 6960, 660);
        return caixaDeTotal(at, nome, {esquerda, 6900, 1680, 315});
    };
    D11 = total("D11", 9360);
    D12 = total("D12", 12000);
}

void CONBX::ligaCampos()
{
    platform::tabChain({A26, A2, A3, SSCommand3, SSCommand5, D11, D12, Grid1, Command3});
    // The fields keep their colour; Enter sends a Tab and is left in place.
    enterEnviaTab(this, {A26, A2, A3});
    // Entering the choice box opens its list at once.
    platform::onEnter(A26, [this] { A26->showPopup(); });
    const QDate inicioSemData(1900, 1, 1);
    platform::onLeave(A2, [this, inicioSemData] { A2->replaceWhenInvalid(inicioSemData); });
    // An invalid final date becomes today, not a far date as in the other searches. This matches
    // the default Busca passes for A3.
    platform::onLeave(A3, [this] { A3->todayWhenInvalid(); });

    connect(Command3, &QAbstractButton::clicked, this, &CONBX::Busca);
    connect(SSCommand3, &QAbstractButton::clicked, this, &CONBX::ApagaTodas);
    connect(SSCommand5, &QAbstractButton::clicked, this, &QWidget::close);
}

void CONBX::Busca()
{
    // The totals and grid are cleared first, so a stop on a bad date or a failed read shows no old
    // result.
    D11->setText(platform::Money().formatPlain());
    D12->setText(platform::Money().formatPlain());
    const platform::BusyPointer ampulheta;
    Grid1->setRows(Grid1->fixedRows());
    // A box the user is still in may hold no valid date yet: it gets what leaving it would give.
    const std::optional<QDate> inicio = dataOu(A2, QDate(1900, 1, 1));
    // The final box is read only when the initial one was valid, so the user gets at most one
    // bad-date message.
    const std::optional<QDate> fim = inicio ? dataOu(A3, services().today()) : std::nullopt;
    if (!fim)
        return;
    const QString operacao =
        A26->currentText() == contasRecebidas ? accounts::operacaoReceber : accounts::operacaoPagar;
    // Both sums are asked for here, so totalDe returns the real totals for D11 and D12 rather than
    // zero.
    const platform::RowQuery consulta = consultaQuitadasDoPeriodo(operacao, *inicio, *fim, {Somada::Valor, Somada::Pago});
    const auto lidas = listaDeContas(Grid1, consulta, [](const accounts::Conta &c) {
        // The nine cells follow the headings: due D3, document D4, value D5, operation value VP,
        // payment date PG, kind D7, client D9, control CODIGO, history D6.
        return QStringList{dataNaGrade(c.D3), c.D4, valorNaGrade(c.D5), valorNaGrade(c.VP), dataNaGrade(c.PG),
                           c.D7,              c.D9, c.CODIGO,           c.D6};
    });
    if (!lidas)
        return;
    D11->setText(totalDe(*lidas, Somada::Valor).formatPlain());
    D12->setText(totalDe(*lidas, Somada::Pago).formatPlain());
}

void CONBX::ApagaTodas()
{
    // Any answer other than Yes leaves everything as it was.
    if (services().message(QStringLiteral("Deseja apagar todas as contas registradas?"), {},
                           platform::Icon::Question, platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // The busy pointer is released before the failure or success message appears.
    const platform::WriteResult apagadas = [] {
        const platform::BusyPointer ampulheta;
        return accounts::apagaTodasAsContas();
    }();
    if (!apagadas.ok()) {
        // Nothing was deleted: the window stays open with its listing.
        shell::avisaFalha(QStringLiteral("apagar as contas (%1)").arg(accounts::arquivoContas), apagadas.status());
        return;
    }
    // On success the window closes, since its listing shows accounts that no longer exist.
    services().message(QStringLiteral("Exclusão realizada com sucesso."));
    close();
}

} // namespace account_search
