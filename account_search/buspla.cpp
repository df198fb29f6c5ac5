/*
 * Runs the account-plan search window. The constructor builds the date boxes, the kind list D6,
 * the plan list D8, the grid and the total box, then wires them so that leaving D8 runs Busca.
 * Busca reads the final date and then the initial one, and stops on a bad date, a missing kind or
 * an empty plan. Otherwise it clears the grid and the total, queries the kind's status and
 * operation over the plan and period, lets the grid read the rows, and shows the summed value. The
 * tipos table feeds both D6's items and lblTotal's caption by index, so each entry's position is
 * its item's index.
 */
#include "account_search/buspla.h"

#include "account_search/campos_de_busca.h"
#include "account_search/records/busca_contas.h"
#include "accounts/records/item_lista.h"
#include "platform/services.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/value_boxes.h"

#include <QLabel>

namespace account_search {

using platform::services;

namespace {

// These are the defaults for an empty or invalid box: the initial date reaches back to 1900-01-01
// and the final one forward to 2099-12-30, so leaving both empty covers every due date in that
// span.
const QDate inicioSemData(1900, 1, 1);
const QDate fimSemData(2099, 12, 30);

// The kinds of D6, in their order: the status and the kind each selects, and the total's caption.
struct Tipo {
    QString item;
    QString situacao;
    QString operacao;
    QString legenda;
};

const QList<Tipo> &tipos()
{
    // The list is built once, on first call. Entry i becomes D6's item i, so adding an entry here
    // adds both an item and its caption.
    static const QList<Tipo> lista = {
        {QStringLiteral("A PAGAR"), accounts::contaAberta, accounts::operacaoPagar, QStringLiteral("TOTAL A PAGAR:")},
        {QStringLiteral("A RECEBER"), accounts::contaAberta, accounts::operacaoReceber,
         QStringLiteral("TOTAL A RECEBER:")},
        {QStringLiteral("PAGAS"), accounts::contaQuitada, accounts::operacaoPagar, QStringLiteral("TOTAL PAGO:")},
        {QStringLiteral("RECEBIDAS"), accounts::contaQuitada, accounts::operacaoReceber,
         QStringLiteral("TOTAL RECEBIDO:")},
    };
    return lista;
}

// This caption shows while D6 has no current item, including at start, since the constructor
// leaves D6 at -1.
const QString semTipo = QStringLiteral("TOTAL:");

} // namespace

BUSPLA::BUSPLA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BUSPLA"));
    setWindowTitle(QStringLiteral("Busca por Plano de Contas"));
    // The size is given in twips; janelaModal converts it to pixels and fixes it.
    janelaModal(this, 11040, 7680);
    montaControles();
    ligaCampos();

    shell::CentraForm(this);
    for (const Tipo &tipo : tipos())
        D6->addItem(tipo.item);
    // Adding the first item may make it current. Setting -1 afterwards leaves no kind chosen, and
    // the handler wired in ligaCampos puts semTipo back on lblTotal.
    D6->setCurrentIndex(-1);
    // The plan names come from the plan file. The text describes the read, in the same form
    // lerContas gives for accounts.
    shell::replaceItems(D8, accounts::itensDaLista(accounts::arquivoPlanoDeContas),
                        QStringLiteral("ler os planos de contas (%1)").arg(accounts::arquivoPlanoDeContas));
}

void BUSPLA::montaControles()
{
    platform::TwipsLayout at(this);
    at.setCaptionFont(fonteDasLegendas(this));
    A2 = at.field(new shell::DateBox(this, u' '), "A2", QStringLiteral("DATA INICIAL:"), 120, 360, 1155, 315);
    A3 = at.field(new shell::DateBox(this, u' '), "A3", QStringLiteral("DATA FINAL:"), 1395, 360, 1155, 315);
    D6 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, this), "D6",
                  QStringLiteral("TIPO DE CONTAS:"), 2670, 360, 1800, 315);
    D8 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "D8",
                  QStringLiteral("PLANO DE CONTAS:"), 4590, 360, 4200, 315);
    // This button is 735 twips high, at least the 540 botao checks, so it shows the command-row
    // picture.
    SSCommand2 = botao(at, "SSCommand2", QStringLiteral("&Volta"), platform::Meaning::Back, {10065, 60, 855, 735});

    Grid1 = at.place(new platform::Grid(this), "Grid1", 120, 900, 10800, 5880);
    defineColunas(Grid1, {
        {QStringLiteral("Venc."), 1050},    {QStringLiteral("NºDoc."), 1000},    {QStringLiteral("Valor"), 1000},
        {QStringLiteral("Controle"), 900}, {QStringLiteral("Histórico"), 3300}, {QStringLiteral("Cliente"), 3300},
    });
    // The heading row and one empty row until the first search.
    Grid1->setRows(Grid1->fixedRows() + 1);

    // The caption runs from 7320 to 9120, ending 120 twips before D12 at 9240. Right alignment
    // keeps the longer kind captions against the box.
    lblTotal = at.caption(semTipo, 7320, 6960, 1800);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    D12 = caixaDeTotal(at, "D12", {9240, 6900, 1680, 315});
}

void BUSPLA::ligaCampos()
{
    platform::tabChain({A2, A3, D6, D8, SSCommand2, D12, Grid1});
    // The fields keep their colour and select nothing; Enter sends a Tab and is left in place.
    enterEnviaTab(this, {A2, A3, D6});
    // Typing in the plan box completes the text from the listed plans. Enter then also posts a
    // Tab, which leaves D8 and so runs Busca.
    platform::onKeyPress(D8, [this](int &key) { shell::CompletaCombo(D8, key); });
    enterEnviaTab(this, {D8});
    platform::onLeave(A2, [this] { A2->replaceWhenInvalid(inicioSemData); });
    platform::onLeave(A3, [this] { A3->replaceWhenInvalid(fimSemData); });
    // Every exit from D8 searches, whether by Tab, Enter or a click elsewhere.
    platform::onLeave(D8, [this] { Busca(); });
    connect(D6, &QComboBox::currentIndexChanged, this, [this](int escolhido) {
        // The range check also covers -1, the value for no selection, which brings back the plain
        // caption.
        lblTotal->setText(escolhido >= 0 && escolhido < tipos().size() ? tipos().at(escolhido).legenda : semTipo);
    });
    connect(SSCommand2, &QAbstractButton::clicked, this, &QWidget::close);
}

void BUSPLA::Busca()
{
    // The final date is read first. If its box holds a nonexistent date, dataOu has already told
    // the user, and the initial box is not read, so only one message appears.
    const std::optional<QDate> fim = dataOu(A3, fimSemData);
    const std::optional<QDate> inicio = fim ? dataOu(A2, inicioSemData) : std::nullopt;
    if (!inicio)
        return;
    const int escolhido = D6->currentIndex();
    // This runs on each exit from D8, so an unchosen kind brings back a message and the focus
    // instead of a search.
    if (escolhido < 0 || escolhido >= tipos().size()) {
        services().message(QStringLiteral("Selecione o tipo de conta."));
        D6->setFocus();
        return;
    }
    if (D8->currentText().isEmpty()) {
        services().message(QStringLiteral("Selecione o plano de conta."));
        D8->setFocus();
        return;
    }
    const Tipo &tipo = tipos().at(escolhido);
    // The total and grid are cleared before the query, so a failed read leaves no earlier result
    // showing.
    D12->setText(platform::Money().formatPlain());
    Grid1->setRows(Grid1->fixedRows());
    const platform::RowQuery consulta = consultaDoPlano(tipo.situacao, tipo.operacao, D8->currentText(), *inicio, *fim);
    // The lambda runs at once, so the busy pointer lasts only while the list is opened.
    const auto lidas = [&] {
        const platform::BusyPointer ampulheta;
        return listaDeContas(Grid1, consulta, [](const accounts::Conta &c) {
            // The cells follow the heading order: due date D3, document D4, value D5, control
            // CODIGO, history D6, client D9.
            return QStringList{dataNaGrade(c.D3), c.D4, valorNaGrade(c.D5), c.CODIGO, c.D6, c.D9};
        });
    }();
    // On a failed read the user has already been told, and the total stays at zero.
    if (!lidas)
        return;
    // If the query did not ask for the Valor sum, totalDe shows zero.
    D12->setText(totalDe(*lidas, Somada::Valor).formatPlain());
    A2->setFocus();
}

} // namespace account_search
