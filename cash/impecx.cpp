/*
 * Builds the modal report window for the cash book: a period in A2 and A3, a report kind in
 * Combo1, and two hidden boxes, TT with the balance's first day and A9 with the balance's text.
 * Leaving A3 can recompute the balance from TT up to A3. Imprime stages the chosen report through
 * preparaRelatorioCaixa, which also hands back the balance, then runs it with Report1 for the
 * preview or Report2 for the printer. The plan report needs the plan chosen in the open CAIXA
 * window, which is looked up through the window registry each time.
 */
#include "cash/impecx.h"

#include "cash/caixa.h"
#include "cash/records/caixa_relatorio.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/fixed_point.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/escola_do_cabecalho.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace cash {

using platform::services;

namespace {

// Window size and field height, in twips, turned into pixels by platform::fromTwips and
// TwipsLayout.
constexpr int larguraDaJanela = 6615;
constexpr int alturaDaJanela = 3375;
constexpr int h = 315;

} // namespace

Impecx::Impecx(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Impecx"));
    setWindowTitle(QStringLiteral("Impressão"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Other windows take no input while this one is open, which is why Imprime closes it before
    // sending the focus to the cash book's plan box.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(platform::fromTwips(larguraDaJanela), platform::fromTwips(alturaDaJanela));
    Report1.destination = platform::ReportDestination::Preview;
    Report2.destination = platform::ReportDestination::Printer;

    constroiCampos();
    ligaCampos();
    // Loading: the window stays where it was designed, not centred.
    A9->setText(QStringLiteral("0,00"));
    A2->setDate(services().today());
    A3->setDate(services().today());
    // The balance always counts from this fixed first day, so A9 holds everything up to the end
    // date, not just the period.
    TT->setDate(inicioDoSaldo);
    // Four kinds, with none chosen at first; Imprime falls back to the complete report when none
    // is chosen.
    Combo1->addItems({tipoCompleto, tipoSomenteDebitos, tipoSomenteCreditos, tipoPorPlano});
    Combo1->setCurrentIndex(-1);
    A2->setFocus();
}

void Impecx::constroiCampos()
{
    const platform::TwipsLayout at(this);
    at.title(QStringLiteral("Impressão"), "Label1", 20.25, 120, 60, 2775, 615);

    using C = platform::Command<Impecx>;
    // Each entry names a button, its caption, its meaning, the method it runs and the member that
    // receives it; ButtonRow lays the three out side by side.
    platform::addCommands(
        this, nullptr, this,
        {C{"SSCommand7", nullptr, QStringLiteral("&Imprime"), platform::Meaning::Print, &Impecx::Imprime,
           &SSCommand7},
         C{"SSCommand1", nullptr, QStringLiteral("&Seleciona"), platform::Meaning::ChoosePrinter, &Impecx::Seleciona,
           &SSCommand1},
         C{"SSCommand5", nullptr, QStringLiteral("&Volta"), platform::Meaning::Back, &Impecx::Volta, &SSCommand5}},
        platform::ButtonRow(3600, 60, 975, 720, 990));

    auto *quadro = at.place(new QFrame(this), "Frame1", 120, 960, 6375, 1095);
    quadro->setFrameShape(QFrame::Box);
    A2 = at.field(new shell::DateBox(this, u' '), "A2", QStringLiteral("DATA INICIAL"), 240, 1500, 1335, h);
    A3 = at.field(new shell::DateBox(this, u' '), "A3", QStringLiteral("DATA FINAL:"), 1680, 1500, 1335, h);
    Combo1 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, this), "Combo1",
                      QStringLiteral("OPÇÃO:"), 3120, 1500, 3255, h);
    at.caption(QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), 120, 2280, 6375)
        ->setAlignment(Qt::AlignCenter);

    // Outside the visible area, as they always were.
    A9 = at.place(new QLineEdit(this), "A9", 120, 4200, 1215, h);
    // Both hidden boxes sit at a top of 4200 twips, below the window's 3375-twip height.
    TT = at.place(new shell::DateBox(this, u' '), "TT", 1440, 4200, 1215, h);
    A9->hide();
    TT->hide();
}

void Impecx::ligaCampos()
{
    // Tab goes through the two dates, then the option, then the three buttons.
    platform::tabChain({A2, A3, Combo1, SSCommand7, SSCommand1, SSCommand5});
    // Each time the window is activated, the focus goes back to the start date.
    platform::onActivation(this, [this] { A2->setFocus(); });
    platform::onKeyPress(A2, [this](int &key) {
        // Key 13 (Enter) in A2 moves on as Tab would.
        if (key == 13)
            platform::postTab(this);
    });
    // Leaving A2 calls todayWhenInvalid, and its result is not used, unlike for A3.
    platform::onLeave(A2, [this] { A2->todayWhenInvalid(); });
    // Entering the end date clears the balance, so the balance of an earlier end date is not kept
    // while this one changes.
    platform::onEnter(A3, [this] { A9->clear(); });
    platform::onKeyPress(A3, [this](int &key) {
        // Enter in A3 skips the buttons and goes straight to the option.
        if (key == 13)
            Combo1->setFocus();
    });
    platform::onLeave(A3, [this] {
        // The balance is recomputed only when todayWhenInvalid returns true.
        if (A3->todayWhenInvalid())
            CalculaSaldo();
    });
}

void Impecx::CalculaSaldo()
{
    const platform::BusyPointer ampulheta;
    // The totals run from TT to A3; if reading fails, a message names the failure and A9 keeps
    // whatever it held.
    const platform::ReadResult<accounts::TotaisDoCaixa> totais = accounts::totaisDoCaixa(TT->date(), A3->date());
    if (!totais.ok()) {
        shell::avisaFalha(QStringLiteral("calcular o saldo do caixa"), totais.status());
        return;
    }
    A9->setText(textoDoSaldo(*totais->saldo()));
}

QWidget *Impecx::planoDoCaixa() const
{
    // A fresh lookup on every call; it is null when no cash book window is open.
    auto *caixa = platform::windows().find<CAIXA>(janelas::CAIXA);
    return caixa ? caixa->Combo1 : nullptr;
}

QString Impecx::textoDoPlano() const
{
    auto *caixa = platform::windows().find<CAIXA>(janelas::CAIXA);
    // With no cash book open this gives an empty plan, which Imprime treats the same as no plan
    // chosen.
    return caixa ? caixa->PlanoDoCaixa() : QString();
}

void Impecx::Imprime()
{
    const QString plano = textoDoPlano();
    // A plan report without a plan prints nothing: the message is shown, this window closes and,
    // if the cash book is open, its plan box takes the focus.
    if (Combo1->currentText() == tipoPorPlano && plano.isEmpty()) {
        services().message(QStringLiteral("Selecione o plano de contas antes de imprimir"), {},
                           platform::Icon::Information);
        QWidget *campo = planoDoCaixa();
        close();
        if (campo) {
            campo->activateWindow();
            campo->setFocus();
        }
        return;
    }
    if (Combo1->currentIndex() < 0)
        Combo1->setCurrentIndex(Combo1->findText(tipoCompleto));
    // If either date fails realDateForCommand, the print stops here and nothing is staged.
    if (!A2->realDateForCommand() || !A3->realDateForCommand())
        return;
    const QString tipoEscolhido = Combo1->currentText();
    // Any text other than the three named kinds maps to the complete report.
    const TipoRelatorioCaixa tipo = tipoEscolhido == tipoSomenteDebitos    ? TipoRelatorioCaixa::SomenteDebitos
                                    : tipoEscolhido == tipoSomenteCreditos ? TipoRelatorioCaixa::SomenteCreditos
                                    : tipoEscolhido == tipoPorPlano        ? TipoRelatorioCaixa::PorPlano
                                                                           : TipoRelatorioCaixa::Completo;

    // The balance is worked out by the print itself, so it is the one up to the end date shown,
    // whichever field the focus was in.
    QString saldo;
    // The busy pointer lasts only while the report data is staged; saldo is filled by the same
    // call.
    const platform::WriteResult preparado = [&] {
        const platform::BusyPointer ampulheta;
        return preparaRelatorioCaixa(tipo, plano, A2->date(), A3->date(), &saldo);
    }();
    if (!preparado.ok()) {
        shell::avisaFalha(QStringLiteral("preparar o relatório do caixa"), preparado.status());
        return;
    }
    // A9 shows the balance the print used, not the one worked out on leaving A3.
    A9->setText(saldo);

    // Yes sends the report to the preview (Report1) and No to the printer (Report2).
    const bool visualiza = services().message(QStringLiteral("Deseja visualizar a impressão?"), {},
                                              platform::Icon::Question, platform::Buttons::YesNo)
                           == platform::Answer::Yes;
    platform::ReportSettings &relatorio = visualiza ? Report1 : Report2;
    relatorio.dataFile = caminhoDoRelatorioCaixa();
    // The plan report has its own template, and every other kind shares the cash book's.
    relatorio.templateName = tipo == TipoRelatorioCaixa::PorPlano ? templateDoPlano : templateDoCaixa;
    // The heading and the balance are the window's, not the rows': a period without entries still
    // prints whose cash book it is, of when, and what it holds up to the end. Its school is the one
    // the entries were kept under, as the account reports name it.
    const std::optional<platform::Money> valorDoSaldo = platform::Money::parse(saldo);
    relatorio.formulas = {{QStringLiteral("NOME"), shell::escolaDoCabecalho(escolaDasLinhasPreparadas())},
                          {QStringLiteral("DI"), platform::screenDate(A2->date())},
                          {QStringLiteral("DF"), platform::screenDate(A3->date())},
                          {QStringLiteral("SALDO"), valorDoSaldo ? valorDoSaldo->format() : saldo}};
    // The busy pointer lasts only while the report runs, and avisaRelatorio then reports how it
    // went.
    const platform::ReportResult resultado = [&] {
        const platform::BusyPointer ampulheta;
        return platform::runReport(relatorio);
    }();
    shell::avisaRelatorio(resultado);
}

void Impecx::Seleciona()
{
    // The result of the printer dialog is ignored here, while RECIBO::Imprime stops when it
    // returns false.
    services().printSetup();
}

void Impecx::Volta()
{
    close();
}

} // namespace cash
