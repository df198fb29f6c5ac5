/*
 * Runs the client account search. The constructor sets both dates to today and fills the name box
 * with the student names. Busca reads the final and then the initial date, and only restripes the
 * grid when no name is given. Otherwise it queries that client's open accounts with separate
 * payable and receivable sums, puts each value under Pagar or Receber, and stripes the rows. A
 * double click runs DevolveControle: it reads the current row's control number, closes this window
 * and hands the number to the open account search.
 */
#include "account_search/conclie.h"

#include "account_search/buscon.h"
#include "account_search/campos_de_busca.h"
#include "account_search/records/busca_contas.h"
#include "platform/desktop/window_registry.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/records/aluno.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"


namespace account_search {

using platform::services;

namespace {

// This is the index of "Controle" among the headings (Venc. 0, NºDoc. 1, Pagar 2, Receber 3,
// Controle 4), so it must move if the columns change.
constexpr int colunaControle = 4;
const QDate inicioSemData(1900, 1, 1);
const QDate fimSemData(2099, 12, 30);

} // namespace

CONCLIE::CONCLIE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CONCLIE"));
    setWindowTitle(QStringLiteral("Busca por Cliente"));
    janelaModal(this, 10800, 7680);
    montaControles();
    ligaCampos();

    shell::CentraForm(this);
    Grid1->setRowHeightMin(500);
    const QDate hoje = services().today();
    A2->setDate(hoje);
    A3->setDate(hoje);
    // The text describes the read for the message shown if the names cannot be read.
    shell::replaceItems(d9, registrations::ListaAlunos(), QStringLiteral("ler os nomes dos alunos"));
}

void CONCLIE::montaControles()
{
    platform::TwipsLayout at(this);
    at.setCaptionFont(fonteDasLegendas(this));
    A2 = at.field(new shell::DateBox(this, u' '), "A2", QStringLiteral("DATA INICIAL:"), 120, 360, 1155, 315);
    A3 = at.field(new shell::DateBox(this, u' '), "A3", QStringLiteral("DATA FINAL:"), 1395, 360, 1155, 315);
    d9 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "d9",
                  QStringLiteral("BUSCA POR NOME:"), 2670, 360, 4200, 315);
    Command3 = botao(at, "Command3", {}, platform::Meaning::Search, {6990, 330, 420, 375},
                     QStringLiteral("Busca"));
    SSCommand2 = botao(at, "SSCommand2", QStringLiteral("&Volta"), platform::Meaning::Back, {9825, 60, 855, 735});

    Grid1 = at.place(new platform::Grid(this), "Grid1", 120, 900, 10560, 5880);
    defineColunas(Grid1, {
        {QStringLiteral("Venc."), 1050},   {QStringLiteral("NºDoc."), 1000},   {QStringLiteral("Pagar"), 1000},
        {QStringLiteral("Receber"), 1000}, {QStringLiteral("Controle"), 900}, {QStringLiteral("Histórico"), 5300},
    });

    // Each caption ends 60 twips before its box: D11's caption runs from 4020 to 5460, and its box
    // starts at 5520.
    const auto total = [&at](const char *nome, const QString &legenda, int esquerda) {
        at.caption(legenda, esquerda - 1500, 6960, 1440);
        return caixaDeTotal(at, nome, {esquerda, 6900, 1560, 315});
    };
    D11 = total("D11", QStringLiteral("TOTAL PAGAR:"), 5520);
    D12 = total("D12", QStringLiteral("TOTAL RECEBER:"), 9120);
}

void CONCLIE::ligaCampos()
{
    platform::tabChain({A2, A3, d9, SSCommand2, D11, D12, Grid1, Command3});
    // The fields keep their colour and select nothing on entering. Enter in the dates sends a Tab
    // and is left in place; in the client box it moves on and is swallowed.
    enterEnviaTab(this, {A2, A3});
    // Typing completes the name from the list. EnterTab then handles Enter in this box, unlike the
    // date boxes.
    platform::onKeyPress(d9, [this](int &key) {
        shell::CompletaCombo(d9, key);
        shell::EnterTab(this, key);
    });
    platform::onLeave(A2, [this] { A2->replaceWhenInvalid(inicioSemData); });
    platform::onLeave(A3, [this] { A3->replaceWhenInvalid(fimSemData); });

    connect(Command3, &QAbstractButton::clicked, this, &CONCLIE::Busca);
    // A double click anywhere in the rows area hands back the current row, even below the last
    // row.
    aoDuploClique(Grid1, [this] { DevolveControle(); });
    connect(SSCommand2, &QAbstractButton::clicked, this, &QWidget::close);
}

void CONCLIE::Busca()
{
    // As in the plan search, the final date is read first and the initial one only if it was
    // valid.
    const std::optional<QDate> fim = dataOu(A3, fimSemData);
    const std::optional<QDate> inicio = fim ? dataOu(A2, inicioSemData) : std::nullopt;
    if (!inicio)
        return;
    // With no name the grid, its rows and the totals are left as they were; only the stripes are
    // redrawn.
    if (d9->currentText().isEmpty()) {
        shell::ListraGrade(Grid1, platform::stripeColour);
        return;
    }
    D11->setText(platform::Money().formatPlain());
    D12->setText(platform::Money().formatPlain());
    Grid1->setRows(Grid1->fixedRows());

    // The query matches the client name exactly and asks for both sums that feed D11 and D12.
    const platform::RowQuery consulta =
        consultaAbertasDoClienteExato(d9->currentText(), *inicio, *fim, {Somada::APagar, Somada::AReceber});
    const auto lidas = [&] {
        const platform::BusyPointer ampulheta;
        return listaDeContas(Grid1, consulta, [](const accounts::Conta &c) {
            // An account whose D1 is neither operation shows its value in neither column.
            const bool aPagar = c.D1 == accounts::operacaoPagar;
            const bool aReceber = c.D1 == accounts::operacaoReceber;
            return QStringList{dataNaGrade(c.D3), c.D4, aPagar ? valorNaGrade(c.D5) : QString(),
                               aReceber ? valorNaGrade(c.D5) : QString(), c.CODIGO, c.D6};
        });
    }();
    if (!lidas)
        return;
    D11->setText(totalDe(*lidas, Somada::APagar).formatPlain());
    D12->setText(totalDe(*lidas, Somada::AReceber).formatPlain());
    // The stripes leave the first listed row current, which a double click below the rows hands back.
    shell::ListraGrade(Grid1, platform::stripeColour);
}

void CONCLIE::DevolveControle()
{
    const int linha = Grid1->row();
    // A heading row or a row past the end, as in an empty grid, hands nothing back.
    if (linha < Grid1->fixedRows() || linha >= Grid1->rows())
        return;
    // The row is read back as the list's cells. When that fails there is no value and nothing is
    // handed back.
    const std::optional<QStringList> conta = shell::linhaDaLista(Grid1, linha, lerContas());
    if (!conta)
        return;
    const QString controle = conta->value(colunaControle);
    // The account search is looked up before this window closes. If it is not open, the control
    // number is dropped after the close.
    auto *busca = platform::windows().find<BUSCON>(janelas::BUSCON);
    close();
    if (busca)
        busca->DevolveControle(controle);
}

} // namespace account_search
