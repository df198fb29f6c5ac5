#include "cash/buscaixa.h"

#include "cash/caixa.h"

#include "accounts/records/item_lista.h"
#include "accounts/records/lancamento.h"
#include "platform/dates.h"
#include "platform/row_pages.h"
#include "platform/services.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/value_boxes.h"

#include <QStyle>

namespace cash {

using platform::services;

namespace {

constexpr int larguraDaJanela = 11955;
constexpr int alturaDaJanela = 8820;
constexpr int h = 315;

const QString zero = QStringLiteral("0,00");
const QDate inicioProposto(2000, 1, 1);
// Offered after the plans of the list, on every opening.
const QString vendasBalcao = QStringLiteral("Vendas-Balcão.");

} // namespace

BUSCAIXA::BUSCAIXA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BUSCAIXA"));
    setWindowTitle(QStringLiteral("Busca - Caixa"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(platform::fromTwips(larguraDaJanela), platform::fromTwips(alturaDaJanela));

    constroiCampos();
    ligaCampos();
    shell::CentraForm(this);
    carrega();
    A2->setFocus();
}

void BUSCAIXA::constroiCampos()
{
    const platform::TwipsLayout at(this);
    A2 = at.field(new shell::DateBox(this, u' '), "A2", QStringLiteral("DATA INICIAL:"), 240, 360, 1335, h);
    A3 = at.field(new shell::DateBox(this, u' '), "A3", QStringLiteral("DATA FINAL:"), 1680, 360, 1335, h);
    Combo1 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "Combo1",
                      QStringLiteral("PLANO DE CONTAS:"), 3120, 360, 4095, h);

    using C = platform::Command<BUSCAIXA>;
    platform::addCommands(this, nullptr, this,
                          {C{"SSCommand1", nullptr, QStringLiteral("&Volta"), platform::Meaning::Back, &BUSCAIXA::Volta,
                             &SSCommand1}},
                          platform::ButtonRow(10800, 60, 915, 720, 915));

    Grid1 = at.place(new platform::Grid(this), "Grid1", 240, 900, 11475, 6975);
    Grid1->setFocusPolicy(Qt::ClickFocus);

    const auto total = [&](const char *nome, const QString &legenda, int esquerda) {
        auto *caixa = at.field(new platform::MaskedEdit(this), nome, legenda, esquerda, 8280, 1215, h);
        caixa->setFormat(QStringLiteral("#,##0.00"));
        caixa->setAlignment(Qt::AlignRight);
        return caixa;
    };
    A7 = total("A7", QStringLiteral("DEBITO:"), 7560);
    A8 = total("A8", QStringLiteral("CRÉDITO:"), 8880);
    A9 = total("A9", QStringLiteral("TOTAL:"), 10200);
}

void BUSCAIXA::ligaCampos()
{
    platform::tabChain({A2, A3, Combo1, SSCommand1, Grid1, A7, A8, A9});
    platform::onKeyPress(Combo1, [this](int &key) { shell::CompletaCombo(Combo1, key); });
    // The fields keep their colour; Enter sends a Tab and stays a key of the box.
    for (QWidget *campo : QList<QWidget *>{A2, A3, Combo1}) {
        platform::onKeyPress(campo, [this](int &key) {
            if (key == 13)
                platform::postTab(this);
        });
    }
    platform::onEnter(A2, [this] { iniciaPeriodo(); });
    platform::onLeave(A2, [this] { A2->todayWhenInvalid(); });
    platform::onEnter(A3, [this] { A3->selectAll(); });
    platform::onLeave(A3, [this] {
        if (A3->todayWhenInvalid())
            BuscaPeriodo();
    });
    platform::onLeave(Combo1, [this] { BuscaPlano(); });
    connect(Grid1, &platform::Grid::gridClicked, this, &BUSCAIXA::ordena);
}

void BUSCAIXA::carrega()
{
    for (platform::MaskedEdit *caixa : {A7, A8, A9})
        caixa->setText(zero);
    const platform::ReadResult<QStringList> planos = accounts::itensDaLista(accounts::arquivoPlanoDeContas);
    shell::replaceItems(Combo1, planos, QStringLiteral("ler a lista de planos de contas"));
    Combo1->addItem(vendasBalcao);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    A2->setDate(inicioProposto);
    A3->setDate(services().today());
    cabecalhoDosLancamentos(Grid1, 5800, QStringLiteral("Plano de Contas"), 5100);
}

// Entering the start date begins a new period: both dates proposed again and the list emptied.
void BUSCAIXA::iniciaPeriodo()
{
    // Coming back to a date the user is told was put right is no new period, nor is a press on
    // this box that a refused leaving of the other took the focus back from.
    if (platform::leavingRefused(A2) || !A2->hasFocus())
        return;
    A2->setDate(inicioProposto);
    A3->setDate(services().today());
    Grid1->setRows(Grid1->fixedRows());
}

void BUSCAIXA::BuscaPeriodo()
{
    busca(false);
}

void BUSCAIXA::BuscaPlano()
{
    busca(true);
}

void BUSCAIXA::busca(bool doPlano)
{
    for (platform::MaskedEdit *caixa : {A7, A8, A9})
        caixa->setText(zero);
    const platform::BusyPointer ampulheta;
    if (!A2->realDateForCommand() || !A3->realDateForCommand())
        return;
    const std::optional<QString> plano = doPlano ? std::optional(Combo1->currentText()) : std::nullopt;

    // The list holds the period; the totals run from the first entry to the period's end.
    const Busca antes = m_busca;
    m_busca = {A2->date(), A3->date(), plano, {}};
    if (!lista()) {
        m_busca = antes;
        return;
    }

    const platform::ReadResult<accounts::TotaisDoCaixa> totais = accounts::totaisDoCaixa(std::nullopt, A3->date(), plano);
    if (!totais.ok()) {
        shell::avisaFalha(QStringLiteral("somar os lançamentos do caixa"), totais.status());
        return;
    }
    A7->setText(totais->debitos.formatPlain());
    A8->setText(totais->creditos.formatPlain());
    A9->setText(totais->saldo()->formatPlain());
}

// A click on a heading, or on the second data row or below, orders the rows by that column; rows
// equal in it keep the order they had, so that each click refines the one before.
void BUSCAIXA::ordena(int linha, int coluna)
{
    const int primeira = Grid1->fixedRows();
    const int dados = Grid1->rows() - primeira;
    if (linha == primeira || coluna < 0 || coluna >= Grid1->cols() || dados < 2)
        return;
    const QList<int> antes = m_busca.ordem;
    m_busca.ordem.removeAll(coluna);
    m_busca.ordem.prepend(coluna);
    const platform::BusyPointer ampulheta;
    if (!lista())
        m_busca.ordem = antes;
}

// The grid's order of each column, through the query: the cells' texts as the grid shows them.
bool BUSCAIXA::lista()
{
    // The grid's columns are the entry's, in the record's order.
    QList<accounts::ColunaDoCaixa> ordem;
    for (int coluna : std::as_const(m_busca.ordem))
        ordem << accounts::ColunaDoCaixa(coluna);
    const auto lidos = platform::RowPages::open(
        accounts::consultaDoPeriodo(m_busca.inicio, m_busca.fim, m_busca.plano, ordem),
        [](const platform::Row &row) { return linhaDoLancamento(accounts::tabelaLancamento().read(row)); });
    if (!lidos->ok()) {
        shell::avisaFalha(QStringLiteral("ler os lançamentos do caixa"), lidos->status());
        return false;
    }
    Grid1->setRows(Grid1->fixedRows());
    Grid1->setSource(lidos);
    return true;
}

void BUSCAIXA::Volta()
{
    close();
}

} // namespace cash
