/*
 * Implements the base of the account-report windows: the shared frame, buttons and period boxes,
 * and the print path. Imprime checks the window's criterion and puts both dates right. It then
 * asks the subclass's secao for the section its title and order stand for and stages the matching
 * accounts into Rela3. Finally it asks whether to preview and runs the template on Report1 or
 * Report2. Subclasses must call moldura before TT is used, and caixasDoPeriodo before the print
 * reads A2 and A3.
 */
#include "account_reports/impressao.h"

#include "platform/computer_folder.h"
#include "platform/dates.h"

#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/escola_do_cabecalho.h"
#include "shell/common/value_boxes.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

namespace account_reports {

using platform::services;

const QString JanelaDeImpressao::inicioPadrao = QStringLiteral("30/12/1900");
const QString JanelaDeImpressao::fimPadrao = QStringLiteral("30/12/2099");

namespace {

// One message serves every failure: clearing rows, staging rows and running the report.
const QString falhou = QStringLiteral("Operação não realizada. Verifique a impressora.");

} // namespace

JanelaDeImpressao::JanelaDeImpressao(const char *nome, int largura, int altura, int esquerda, int topo,
                                     const char *selecionaNome, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(QStringLiteral("Impressão"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(largura), platform::fromTwips(altura));
    // The report windows open where they were designed, beside the chooser, not centred.
    move(platform::fromTwips(esquerda), platform::fromTwips(topo));
    platform::fillBackground(this, platform::windowColour);

    platform::TwipsLayout(this).title(QStringLiteral("Impressão"), "Label1", 24, 120, 60, 2760, 720);

    using C = platform::Command<JanelaDeImpressao>;
    platform::addCommands(
        this, nullptr, this,
        {C{"SSCommand7", nullptr, QStringLiteral("&Imprime"), platform::Meaning::Print,
           &JanelaDeImpressao::Imprime, &SSCommand7},
         C{selecionaNome, nullptr, QStringLiteral("&Seleciona"), platform::Meaning::ChoosePrinter, &JanelaDeImpressao::Seleciona,
           &Seleciona_},
         C{"SSCommand5", nullptr, QStringLiteral("&Volta"), platform::Meaning::Back, &JanelaDeImpressao::Volta,
           &SSCommand5}},
        platform::ButtonRow(largura - 2550, 60, 795, 720, 810));

    // In Imprime the answer Yes uses Report1, the preview, and No uses Report2, the printer.
    Report1.destination = platform::ReportDestination::Preview;
    Report2.destination = platform::ReportDestination::Printer;
}

QFrame *JanelaDeImpressao::moldura(const platform::TwipsLayout &at, int altura)
{
    // The frame starts 120 twips in and is 240 narrower than the window, leaving equal margins. TT
    // starts 120 further in and is 240 narrower again, so it also ends 120 short of the frame's
    // right edge.
    const int largura = platform::toTwips(width()) - 240;
    auto *frame = at.place(new QFrame(this), "Frame1", 120, 840, largura, altura);
    frame->setFrameShape(QFrame::Box);
    TT = at.place(new QLabel(this), "TT", 240, 930, largura - 240, 300);
    QFont negrito = TT->font();
    negrito.setBold(true);
    TT->setFont(negrito);
    return frame;
}

void JanelaDeImpressao::dica(const platform::TwipsLayout &at, const QString &texto, int topo)
{
    at.place(new QLabel(texto, this), "Label5", 120, topo, platform::toTwips(width()) - 240, 240);
}

void JanelaDeImpressao::recebeTitulo(const QString &titulo)
{
    TT->setText(titulo);
}

QString JanelaDeImpressao::textoDoPeriodo(const QDate &data)
{
    // Example: 1 January 2021 becomes "1/01/2021".
    return data.toString(QStringLiteral("d/MM/yyyy"));
}

bool JanelaDeImpressao::corrigeData(shell::DateBox *box, const QString &padrao)
{
    // Only whether a date results is reported; Imprime reads the corrected date back from the box
    // itself.
    return box->dateForCommand(platform::fromScreenDate(padrao)).has_value();
}

void JanelaDeImpressao::corrigeAoSair(shell::DateBox *box, const QString &padrao)
{
    // padrao is captured by value, so the string passed in need not outlive the call.
    platform::onLeave(box, [box, padrao] {
        if (padrao.isEmpty())
            box->todayWhenInvalid();
        else
            box->replaceWhenInvalid(platform::fromScreenDate(padrao));
    });
}

void JanelaDeImpressao::enterVaiPara(QWidget *box, QWidget *proxima)
{
    platform::onKeyPress(box, [proxima](int &key) {
        if (key == 13)
            proxima->setFocus();
    });
}

void JanelaDeImpressao::caixasDoPeriodo(const platform::TwipsLayout &at)
{
    A2 = at.field(new shell::DateBox(this), "A2", QStringLiteral("DATA INICIAL:"), 240, 1560, 1335, 315);
    A3 = at.field(new shell::DateBox(this), "A3", QStringLiteral("DATA FINAL:"), 1740, 1560, 1335, 315);
}

JanelaDeImpressao::Ordens JanelaDeImpressao::ordens(const platform::TwipsLayout &at)
{
    Ordens o{at.place(new QRadioButton(QStringLiteral("Ordem de Vencimento."), this), "T1", 3480, 1260, 2640, 285),
             at.place(new QRadioButton(QStringLiteral("Ordem de Emissão."), this), "T2", 3480, 1560, 2640, 285),
             at.place(new QRadioButton(QStringLiteral("Ordem de Operação."), this), "T3", 3480, 1860, 2640, 285)};
    // The three buttons share one parent, so as radio buttons they exclude one another; checking
    // T1 makes the due date the starting order.
    o.T1->setChecked(true);
    return o;
}

bool JanelaDeImpressao::faltaTexto(const QString &texto, QWidget *caixa, const QString &mensagem)
{
    if (!texto.isEmpty())
        return false;
    services().message(mensagem);
    caixa->setFocus();
    return true;
}

JanelaDeImpressao::Secao JanelaDeImpressao::secaoDa(const Especie &e, const QDate &inicio, const QDate &fim)
{
    Secao s;
    // Both the period's date and the order start as the due date, and the plan and client start
    // empty, for the windows that set them.
    s.escolha = {e.operacao, e.situacao, DataDoPeriodo::Vencimento, DataDoPeriodo::Vencimento, inicio, fim, {}, {}};
    s.cabecalho.RELA = e.titulo;
    s.cabecalho.DI = textoDoPeriodo(inicio);
    s.cabecalho.DF = textoDoPeriodo(fim);
    s.cabecalho.quitadas = e.quitadas();
    return s;
}

std::optional<JanelaDeImpressao::Especie> JanelaDeImpressao::especie(const QString &aPagar, const QString &aReceber,
                                                                     const QString &pagas,
                                                                     const QString &recebidas) const
{
    using accounts::contaAberta;
    using accounts::contaQuitada;
    // The list is built on each call from the window's four titles. The first title that matches
    // wins, so each kind is reachable only while the four titles differ.
    const QList<Especie> especies{{aPagar, accounts::operacaoPagar, contaAberta},
                                  {aReceber, accounts::operacaoReceber, contaAberta},
                                  {pagas, accounts::operacaoPagar, contaQuitada},
                                  {recebidas, accounts::operacaoReceber, contaQuitada}};
    // The title is compared as the chooser wrote it, letter for letter.
    for (const Especie &e : especies) {
        if (TT->text().compare(e.titulo, Qt::CaseSensitive) == 0)
            return e;
    }
    return std::nullopt;
}

void JanelaDeImpressao::Imprime()
{
    // The checks run in order (criterion, dates, section), and each failing step returns before
    // anything is staged.
    if (faltaCriterio())
        return;
    // Because of the short-circuit, an invalid start date stops the print before the end date is
    // checked or corrected.
    if (!corrigeData(A2, inicioPadrao) || !corrigeData(A3, fimPadrao))
        return;
    // The dates are read after corrigeData, so they hold the corrected values.
    const std::optional<Secao> escolhida = secao(A2->date(), A3->date());
    if (!escolhida) {
        // A title or order that stands for no report still leaves no earlier report's rows behind.
        if (!substituiLinhas(QList<Rela3>{}).ok())
            services().message(falhou);
        return;
    }
    // Staged whole or not at all: a failure leaves the last report's rows and prints nothing, so
    // no report ever mixes two runs' rows or prints under a heading rows it did not choose.
    if (!substituiPelasEscolhidas(escolhida->escolha, escolhida->cabecalho).ok()) {
        services().message(falhou);
        return;
    }
    switch (services().message(QStringLiteral("Deseja visualizar a impressão?"), {}, platform::Icon::Question,
                               botoesDaPergunta())) {
    case platform::Answer::Yes:
        imprimeNo(Report1, *escolhida);
        break;
    case platform::Answer::No:
        imprimeNo(Report2, *escolhida);
        break;
    // With YesNoCancel, Cancel or closing the question lands here: nothing prints, though the rows
    // are already staged.
    default:
        break;
    }
}

void JanelaDeImpressao::imprimeNo(platform::ReportSettings &relatorio, const Secao &secao)
{
    // This computer's own staging file, named by its path there.
    relatorio.dataFile = platform::computerFile(nomeDoArquivoRela3);
    // The same ReportSettings is reused on every print, so each field is set afresh: the file, the
    // template, an empty selection and the five heading formulas.
    relatorio.templateName = secao.modelo;
    // The rows were filtered when staged, so no selection narrows them here.
    relatorio.selection = {};
    // The heading is the window's, not the rows': a period with nothing in it still prints whose
    // report it is, which one, and of when.
    relatorio.formulas = {{QStringLiteral("EMPRESA"), shell::escolaDoCabecalho(escolaDasLinhas())},
                          {QStringLiteral("RELA"), secao.cabecalho.RELA},
                          {QStringLiteral("DI"), secao.cabecalho.DI},
                          {QStringLiteral("DF"), secao.cabecalho.DF},
                          {QStringLiteral("TIPO"), secao.cabecalho.TIPO}};
    // A failed run shows the same printer message as a failed staging.
    if (!platform::runReport(relatorio).ok())
        services().message(falhou);
}

void JanelaDeImpressao::Seleciona()
{
    services().printSetup();
}

void JanelaDeImpressao::Volta()
{
    close();
}

} // namespace account_reports
