/*
 * Contract search window: the user picks two dates and presses the search button, and Busca fills
 * the grid with the contracts of that period through a query that reads rows page by page. A
 * double click anywhere on the grid's viewport reaches eventFilter, which calls DevolveContrato.
 * It takes the code from the clicked row, hands it to the contract window loaded from the
 * registry, and closes the search. Both dates start at today.
 */
#include "contracts/peconsi.h"

#include "contracts/records/contrato.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/row_pages.h"
#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/hand_overs.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QEvent>
#include <QLabel>

namespace contracts {

using platform::services;

// CustomizeWindowHint drops Qt's default title-bar buttons, so only the listed hints (title,
// system menu, close) appear.
peconsi::peconsi(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("peconsi"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFixedSize(platform::fromTwips(12960), platform::fromTwips(6000));

    const platform::TwipsLayout at(this);
    D1 = at.field(new shell::DateBox(this), "D1", QStringLiteral("DATA INICIAL:"), 120, 360, 1335, 315);
    D2 = at.field(new shell::DateBox(this), "D2", QStringLiteral("DATA FINAL:"), 1575, 360, 1335, 315);
    Command1 = at.place(new platform::PictureButton(QStringLiteral("< BUSCA"), this), "Command1", 3030, 240, 1320, 435);
    Grid1 = at.place(new platform::Grid(this), "Grid1", 120, 840, 12720, 4560);
    Grid1->setHeadings({{QStringLiteral("DATA"), 22},
                        {QStringLiteral("VENDEDOR"), 73},
                        {QStringLiteral("PRODUTO"), 65},
                        {QStringLiteral("VALOR"), 13},
                        {QStringLiteral("CODIGO"), 10}});
    Label3 = at.place(new QLabel(QStringLiteral("PARA CONSULTAR DE UM DUPLO CLIQUE SOBRE O REGISTRO."), this), "Label3",
                      120, 5520, 9360, 255);

    platform::tabChain({D1, D2, Command1, Grid1});
    // Enter moves from D1 to D2 and on, and entering either box selects its whole text.
    platform::fieldEntry(this, {D1, D2}, platform::EnterKey::NextField, platform::Entering::SelectsAll);
    // A date box left with an invalid date falls back to today, so Busca normally finds two dates.
    platform::onLeave(D1, [this] { D1->todayWhenInvalid(); });
    platform::onLeave(D2, [this] { D2->todayWhenInvalid(); });
    connect(Command1, &QAbstractButton::clicked, this, &peconsi::Busca);
    // Anywhere in the list, on a row or on the empty space below the rows.
    Grid1->viewport()->installEventFilter(this);

    shell::CentraForm(this);
    D1->setDate(services().today());
    D2->setDate(services().today());
}

// Only double clicks on the grid's viewport are taken; returning true keeps the grid from handling
// them too. Every other event goes to the default filter.
bool peconsi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        DevolveContrato();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void peconsi::Busca()
{
    // The grid is cut back to its heading rows first, so a refused or failed search leaves an
    // empty list rather than the previous result.
    Grid1->setRows(Grid1->fixedRows());
    if (!D1->realDateForCommand() || !D2->realDateForCommand())
        return;
    // The lambda runs at once, so the busy pointer lasts only while the query opens and is gone
    // before any failure message.
    const auto achados = [this] {
        const platform::BusyPointer ampulheta;
        return platform::RowPages::open(consultaContratosDoPeriodo(D1->date(), D2->date()),
                                        [](const platform::Row &row) {
                                            const Contrato c = tabelaContrato().read(row);
                                            // Five texts per row, in the grid's heading order: the
                                            // date, a25, c17, the formatted a16 (empty when none)
                                            // and CODIGO.
                                            return QStringList{platform::screenDate(c.DATA), c.a25, c.c17,
                                                               c.a16 ? c.a16->format() : QString(), c.CODIGO};
                                        });
    }();
    if (!achados->ok()) {
        shell::avisaFalha(QStringLiteral("pesquisar os contratos"), achados->status());
        return;
    }
    Grid1->setSource(achados);
}

void peconsi::DevolveContrato()
{
    // A click on the headings or below the last row gives no code, and the search just closes.
    const int linha = Grid1->row();
    QString codigo;
    if (linha >= Grid1->fixedRows() && linha < Grid1->rows()) {
        const std::optional<QStringList> contrato =
            shell::linhaDaLista(Grid1, linha, QStringLiteral("pesquisar os contratos"));
        // When the row cannot be read, the search stays open and nothing is handed over.
        if (!contrato)
            return;
        // Index 4 is the CODIGO text built in Busca; value() gives an empty text if the row is
        // shorter.
        codigo = contrato->value(4);
    }
    if (!codigo.isEmpty()) {
        // The contract window closed meanwhile opens again to show the contract.
        auto *contrato = dynamic_cast<shell::RecebeContrato *>(platform::windows().load(janelas::contra));
        // A window that does not implement RecebeContrato receives nothing, and the search still
        // closes.
        if (contrato) {
            contrato->recebeContrato(codigo);
            platform::windows().show(janelas::contra);
        }
    }
    close();
}

} // namespace contracts
