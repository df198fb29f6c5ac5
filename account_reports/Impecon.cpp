/*
 * Shows the report chooser: a list of twelve reports and a back button. Choosing an item, by Enter
 * or by a click in the dropped list, loads the report window registered under that item's name,
 * hands it the item's title and shows it. That title is what the window's especie later matches to
 * decide which accounts to print. opcoes is the single table behind both the list's items and this
 * lookup.
 */
#include "account_reports/Impecon.h"

#include "account_reports/IMPECON2.h"
#include "account_reports/IMPECON3.h"
#include "account_reports/IMPECON4.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/window_names.h"

#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace account_reports {

const QList<Impecon::Opcao> &Impecon::opcoes()
{
    // This order is the list's order: item i of Combo1 is entry i here, so reordering or inserting
    // changes which window and title each item opens. The titles are the windows' own static
    // strings, so the chooser and especie compare the same text.
    static const QList<Opcao> lista{
        {QStringLiteral("CONTAS A PAGAR."), janelas::IMPECON2, IMPECON2::aPagar},
        {QStringLiteral("CONTAS PAGAS."), janelas::IMPECON2, IMPECON2::pagas},
        {QStringLiteral("CONTAS A RECEBER."), janelas::IMPECON2, IMPECON2::aReceber},
        {QStringLiteral("CONTAS RECEBIDAS."), janelas::IMPECON2, IMPECON2::recebidas},
        {QStringLiteral("CONTAS A PAGAR POR PLANO DE CONTAS."), janelas::IMPECON3, IMPECON3::aPagar},
        {QStringLiteral("CONTAS A RECEBER POR PLANO DE CONTAS."), janelas::IMPECON3, IMPECON3::aReceber},
        {QStringLiteral("CONTAS RECEBIDAS POR PLANO DE CONTAS."), janelas::IMPECON3, IMPECON3::recebidas},
        {QStringLiteral("CONTAS PAGAS POR PLANO DE CONTAS."), janelas::IMPECON3, IMPECON3::pagas},
        {QStringLiteral("CONTAS A PAGAR POR CLIENTE."), janelas::IMPECON4, IMPECON4::aPagar},
        {QStringLiteral("CONTAS PAGAS POR CLIENTE."), janelas::IMPECON4, IMPECON4::pagas},
        {QStringLiteral("CONTAS A RECEBER POR CLIENTE."), janelas::IMPECON4, IMPECON4::aReceber},
        {QStringLiteral("CONTAS RECEBIDAS POR CLIENTE."), janelas::IMPECON4, IMPECON4::recebidas},
    };
    return lista;
}

Impecon::Impecon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Impecon"));
    setWindowTitle(QStringLiteral("Impressão"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(6270), platform::fromTwips(2820));
    move(platform::fromTwips(4845), platform::fromTwips(4515));
    platform::fillBackground(this, platform::windowColour);

    const platform::TwipsLayout at(this);
    at.title(QStringLiteral("Impressão"), "Label1", 24, 120, 60, 2760, 720);

    using C = platform::Command<Impecon>;
    platform::addCommands(this, nullptr, this,
                          {C{"SSCommand5", nullptr, QStringLiteral("&Volta"), platform::Meaning::Back,
                             &Impecon::VoltaContas, &SSCommand5}},
                          platform::ButtonRow(5355, 60, 795, 720, 810));

    Combo1 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, this), "Combo1",
                      QStringLiteral("Selecione a opção de impressão e tecle [ENTER]:"), 240, 1320, 5790, 315);
    for (const Opcao &o : opcoes())
        Combo1->addItem(o.item);
    // Nothing is chosen when the window opens, and TituloRelatorio does nothing until an item is
    // picked.
    Combo1->setCurrentIndex(-1);
    at.place(new QLabel(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), this), "Label3", 240, 2160, 5790, 240);

    platform::tabChain({Combo1, SSCommand5});
    // The list turns yellow as it takes the focus and keeps that colour; it drops open at once.
    platform::onEnter(Combo1, [this] {
        QPalette amarelo = Combo1->palette();
        amarelo.setColor(QPalette::Base, platform::focusColour);
        amarelo.setColor(QPalette::Button, platform::focusColour);
        Combo1->setPalette(amarelo);
        // The zero-delay timer lets the focus change finish before the list drops. If the focus
        // has moved on by then, the list stays closed.
        QTimer::singleShot(0, Combo1, [this] {
            if (Combo1->hasFocus())
                Combo1->showPopup();
        });
    });
    platform::onKeyPress(Combo1, [this](int &key) {
        if (key != 13)
            return;
        // The focus moves on before the report window is loaded and shown.
        platform::postTab(this);
        TituloRelatorio();
    });
    // A click on an item of the dropped list takes it as Enter would (Enter there takes the item
    // and then reaches the box as its own Enter, above); the arrow keys and the wheel over the
    // closed list only move the choice.
    connect(Combo1, &platform::ComboBox::chosenFromList, this, [this] {
        platform::postTab(this);
        TituloRelatorio();
    });
    platform::onActivation(this, [this] { Combo1->setFocus(); });
}

void Impecon::TituloRelatorio()
{
    const int escolhido = Combo1->currentIndex();
    // Covers the blank choice (-1) and any index beyond the table.
    if (escolhido < 0 || escolhido >= int(opcoes().size()))
        return;
    const Opcao &o = opcoes().at(escolhido);
    auto *janela = platform::windows().load<JanelaDeImpressao>(o.janela);
    // A null window from the registry shows nothing and leaves the chooser as it was.
    if (!janela)
        return;
    // The title is set before show, so the window appears with it already in TT.
    janela->recebeTitulo(o.titulo);
    platform::windows().show(o.janela);
}

void Impecon::VoltaContas()
{
    // The chooser closes first. The account window is raised only when both it and its D1 child
    // are found; otherwise nothing else happens.
    close();
    // Back to the operation of the account window, when it is still open.
    if (QWidget *contas = platform::windows().find(janelas::Contas)) {
        if (auto *operacao = contas->findChild<QWidget *>(QStringLiteral("D1"))) {
            contas->activateWindow();
            operacao->setFocus();
        }
    }
}

} // namespace account_reports
