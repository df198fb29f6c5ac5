/*
 * Lists the receipts of a date range in a five-column grid, either all of them or only those
 * matched to the payer named in R2, and prints the range's report. The constructor builds and
 * wires the widgets, then proposes today for both dates, fills R2 with the student list and leaves
 * the grid with its heading row only. Both searches go through lista, which empties the grid
 * before it reads, so a failed read leaves an empty grid. A double click reads the row's receipt
 * number, closes this window and hands the number to the receipt window.
 */
#include "cash/busreci.h"

#include "cash/recibo.h"
#include "cash/records/recibo.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/report/selection.h"
#include "platform/row_pages.h"
#include "platform/services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/records/aluno.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QPushButton>
#include <QStyle>

namespace cash {

using platform::services;

BUSRECI::BUSRECI(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BUSRECI"));
    setWindowTitle(QStringLiteral("Busca Recibo"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(9540), platform::fromTwips(7320));
    constroiCampos();
    ligaCampos();

    shell::CentraForm(this);
    A2->setDate(services().today());
    A3->setDate(services().today());
    shell::replaceItems(R2, registrations::ListaAlunos(), QStringLiteral("ler a lista de alunos"));
    // One row: the headings stay, and no receipt is listed until a search runs.
    Grid1->setRows(1);
}

void BUSRECI::constroiCampos()
{
    const platform::TwipsLayout at(this);
    // Each search button is the same small picture button with the search meaning, 480 by 375
    // twips on the row of the fields; only its name, left edge and tip differ.
    const auto figura = [this, &at](const char *nome, int esquerda, const QString &dica) {
        auto *botao = at.place(new platform::PictureButton(QString(), this), nome, esquerda, 330, 480, 375);
        platform::showMeaning(botao, platform::Meaning::Search, platform::smallPictureSize);
        botao->setToolTip(dica);
        return botao;
    };

    A2 = at.field(new shell::DateBox(this), "A2", QStringLiteral("DATA INICIAL"), 240, 360, 1335, 315);
    A3 = at.field(new shell::DateBox(this), "A3", QStringLiteral("DATA FINAL:"), 1680, 360, 1335, 315);
    Command2 = figura("Command2", 3120, QStringLiteral("Busca por período"));
    R2 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, this), "R2",
                  QStringLiteral("BUSCA POR NOME:"), 3840, 360, 4695, 315);
    Command3 = figura("Command3", 8640, QStringLiteral("Busca por período e nome"));

    at.caption(QStringLiteral("PARA CONSULTAR UM PEDIDO, DE UM DUPLO CLIQUE SOBRE O MESMO."), 240, 900, 9060);
    Grid1 = at.place(new platform::Grid(this), "Grid1", 240, 1140, 9060, 5280);
    Grid1->setCols(5);
    const QStringList titulos = {QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Nr.Rec."),
                                 QStringLiteral("Valor"), QStringLiteral("Recebido por")};
    // Wider together than the grid, so that long names show whole; "Recebido por" is reached by
    // scrolling sideways.
    const int larguras[] = {1000, 4500, 800, 1100, 2800};
    // Row 0 holds the headings, in the order lista builds each row: date, payer, number, value,
    // receiver.
    for (int c = 0; c < 5; ++c) {
        Grid1->setTextMatrix(0, c, titulos.at(c));
        Grid1->setColWidth(c, larguras[c]);
    }
    Grid1->setFocusPolicy(Qt::ClickFocus);

    Command1 = at.place(new platform::Button(QStringLiteral("&Relatório"), this), "Command1", 240, 6600, 1695, 480);
    SSCommand5 = at.place(new platform::Button(QStringLiteral("&Volta"), platform::Meaning::Back, this), "SSCommand5",
                          7605, 6600, 1695, 480);
}

void BUSRECI::ligaCampos()
{
    platform::tabChain({A2, A3, Command2, R2, Command3, Grid1, Command1, SSCommand5});

    // The dates keep their colour and their text on entry; Enter moves on and stays their key.
    for (shell::DateBox *caixa : {A2, A3}) {
        platform::onKeyPress(caixa, [this](int &key) {
            if (key == 13)
                platform::postTab(this);
        });
        // Each box captures itself, so leaving A2 or A3 acts only on that box.
        platform::onLeave(caixa, [caixa] { caixa->todayWhenInvalid(); });
    }
    connect(Command2, &QAbstractButton::clicked, this, &BUSRECI::BuscaPeriodo);
    connect(Command3, &QAbstractButton::clicked, this, &BUSRECI::BuscaPeriodoENome);
    connect(Grid1, &platform::Grid::gridDoubleClicked, this, [this](int row, int) { DevolveRecibo(row); });
    connect(Command1, &QPushButton::clicked, this, &BUSRECI::Relatorio);
    connect(SSCommand5, &QPushButton::clicked, this, &QWidget::close);
}

// Empties the grid down to its headings before reading, so a failed read leaves none of the
// previous search's rows. With no pagador every receipt of the period is asked for; otherwise the
// query is also given that payer.
void BUSRECI::lista(const std::optional<QString> &pagador)
{
    Grid1->setRows(1);
    const auto recibos = platform::RowPages::open(consultaRecibosDoPeriodo(A2->date(), A3->date(), pagador),
                                                  [](const platform::Row &row) {
                                                      // Each stored receipt becomes one grid row; a
                                                      // receipt with no value in R9 shows an empty Valor
                                                      // cell rather than a zero.
                                                      const Recibo r = tabelaRecibo().read(row);
                                                      return QStringList{platform::screenDate(r.R4), r.R2, r.CODIGO,
                                                                         r.R9 ? r.R9->formatGrid() : QString(), r.R13};
                                                  });
    if (!recibos->ok()) {
        shell::avisaFalha(QStringLiteral("ler os recibos"), recibos->status());
        return;
    }
    Grid1->setSource(recibos);
}

void BUSRECI::BuscaPeriodo()
{
    lista(std::nullopt);
}

void BUSRECI::BuscaPeriodoENome()
{
    // R2's text is passed as it stands, an empty one included, so this is always a search by name.
    lista(R2->currentText());
}

void BUSRECI::DevolveRecibo(int row)
{
    // The headings are no receipt.
    if (row < Grid1->fixedRows() || row >= Grid1->rows())
        return;
    Grid1->setCol(2);
    const std::optional<QStringList> linha = shell::linhaDaLista(Grid1, row, QStringLiteral("ler os recibos"));
    if (!linha)
        return;
    // Column 2 is Nr.Rec., filled from the receipt's CODIGO in lista; value gives an empty string
    // should the row hold fewer cells.
    const QString numero = linha->value(2);
    // The receipt window may have been closed meanwhile: it opens again to take the number.
    auto *recibo = platform::windows().show<RECIBO>(janelas::RECIBO);
    // The number is read from the grid before this window closes, and handed over only when the
    // receipt window could be shown.
    close();
    if (recibo)
        recibo->recebeNumero(numero);
}

void BUSRECI::Relatorio()
{
    Report1.dataFile = arquivoRecibos;
    Report1.templateName = QStringLiteral("Rreci.rpt");
    // The same range as the grid: R4 is the receipt date shown in the Data column.
    Report1.selection = platform::Selection::between(QStringLiteral("R4"), A2->date(), A3->date());
    // insert replaces an earlier value under the same key, so each print carries the current
    // school name and period even though Report1 is kept between prints.
    Report1.formulas.insert(QStringLiteral("X1"), shell::sessao().NomeEscola());
    Report1.formulas.insert(QStringLiteral("PERIODO"), platform::screenDate(A2->date()) + QStringLiteral(" a ")
                                                           + platform::screenDate(A3->date()));
    shell::avisaRelatorio(platform::runReport(Report1));
}

} // namespace cash
