/*
 * Shows, for the year and month picked in two lists, the rows that estatisticaDoMes reads, and
 * prints them through a report. The constructor builds the controls and wires them. It then fills
 * the year list with fifty years on either side of today, selects today's year and month, and
 * loads once. After that, a choice in either list reloads the grid. Printing reads the month again
 * and stages it with preparaEstatistica. It then points Report1 at the staged file and previews
 * it.
 */
#include "enrolment/estati.h"

#include "enrolment/records/estatistica.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/rules/date_texts.h"

#include <QFrame>
#include <QLabel>
#include <QShortcut>

namespace enrolment {

using platform::services;

namespace {

// The month names in capitals, January first, as the program names them everywhere.
QStringList meses()
{
    QStringList nomes;
    // Months 1 to 12 in order, so a month's position in the list is its number minus one; the
    // constructor and both reads depend on that.
    for (int mes = 1; mes <= 12; ++mes)
        nomes << shell::NomeMes(mes).toString();
    return nomes;
}

} // namespace

Estati::Estati(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Estati"));
    setWindowTitle(QStringLiteral("Estatística"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(platform::fromTwips(12240), platform::fromTwips(6960));
    montaControles();
    ligaCampos();
    shell::CentraForm(this);

    // Cut back to the heading row before anything is loaded.
    Grid1->setRows(1);
    const int hoje = services().today().year();
    QStringList anos;
    // With today's year Y the list runs from Y-50 to Y+50, 101 entries, so today's year is always
    // in it and indexOf finds it.
    for (int ano = hoje - 50; ano <= hoje + 50; ++ano)
        anos << QString::number(ano);
    shell::replaceItems(A1, anos);
    A1->setCurrentIndex(int(anos.indexOf(QString::number(hoje))));
    // January is index 0, so month m is index m-1.
    A2->setCurrentIndex(services().today().month() - 1);
    CarregaEstatistica();
}

void Estati::montaControles()
{
    const platform::TwipsLayout at(this);
    Frame1 = at.place(new QFrame(this), "Frame1", 120, 60, 12000, 1020);
    Frame1->setFrameShape(QFrame::Box);
    const platform::TwipsLayout noTopo(Frame1);
    A1 = noTopo.field(new platform::ComboBox(platform::ComboBox::Style::List, Frame1), "A1", QStringLiteral("ANO:"),
                      120, 480, 1320, 315);
    A2 = noTopo.field(new platform::ComboBox(platform::ComboBox::Style::List, Frame1), "A2", QStringLiteral("MÊS:"),
                      1560, 480, 2160, 315);
    shell::replaceItems(A2, meses());
    const auto botao = [&noTopo, this](const char *nome, const QString &legenda, platform::Meaning significado,
                                       int esquerda) {
        auto *b = noTopo.place(new platform::PictureButton(legenda, Frame1), nome, esquerda, 90, 1080, 840);
        platform::showMeaning(b, significado);
        return b;
    };
    Command2 = botao("Command2", QStringLiteral("&Imprime"), platform::Meaning::Print, 9600);
    Command1 = botao("Command1", QStringLiteral("&Volta"), platform::Meaning::Back, 10800);

    Frame2 = at.place(new QFrame(this), "Frame2", 120, 1140, 12000, 5700);
    Frame2->setFrameShape(QFrame::Box);
    const platform::TwipsLayout naGrade(Frame2);
    Grid1 = naGrade.place(new platform::Grid(Frame2), "Grid1", 60, 60, 11880, 5580);
    // Each heading comes with its width counted in blanks; the approved column is widened again
    // below.
    Grid1->setHeadings({{QStringLiteral("Curso"), 81},
                        {QStringLiteral("Inicio"), 19},
                        {QStringLiteral("Alunos"), 8},
                        {QStringLiteral("Término"), 16},
                        {QStringLiteral("Alunos"), 7},
                        {QStringLiteral("Horário"), 36},
                        {QStringLiteral("Turma"), 35}});
    // Seven blanks leave the approved column narrower than its heading in the program's font; it
    // takes the enrolled column's width.
    Grid1->setColWidth(Aprovados, Grid1->colWidth(Alunos));
}

void Estati::ligaCampos()
{
    platform::tabChain({A1, A2, Command2, Command1, Grid1});
    for (platform::ComboBox *lista : {A1, A2}) {
        // activated is emitted only on a user's choice, not on the constructor's setCurrentIndex,
        // which is why the constructor loads once itself.
        connect(lista, &QComboBox::activated, this, &Estati::CarregaEstatistica);
        platform::onKeyPress(lista, [this](int &key) { shell::EnterTab(this, key); });
    }
    connect(Command2, &QToolButton::clicked, this, &Estati::ImprimeEstatistica);
    connect(Command1, &QToolButton::clicked, this, &QWidget::close);
    // "&Imprime" is the window's cancel button: Esc prints.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &Estati::ImprimeEstatistica);
}

void Estati::CarregaEstatistica()
{
    const platform::BusyPointer ocupado;
    // Repainting is held off while the rows are added and turned back on at the end, so the grid
    // draws once.
    Grid1->setUpdatesEnabled(false);
    // Back to the heading row alone, so the month's rows replace the previous ones instead of
    // following them.
    Grid1->setRows(1);
    const platform::ReadResult<QList<LinhaDaEstatistica>> linhas =
        estatisticaDoMes(A1->currentText().toInt(), A2->currentIndex() + 1);
    if (!linhas.ok())
        shell::avisaFalha(QStringLiteral("ler as turmas do mês"), linhas.status());
    for (const LinhaDaEstatistica &linha : *linhas)
        Grid1->addItem({linha.Curso, platform::screenDate(linha.DtIni), QString::number(linha.INICIO),
                        platform::screenDate(linha.DtFin), QString::number(linha.Final), linha.Horario, linha.Turma});
    Grid1->setUpdatesEnabled(true);
}

void Estati::ImprimeEstatistica()
{
    {
        // The busy pointer is scoped to this block, so it is gone before the preview question is
        // asked.
        const platform::BusyPointer ocupado;
        const platform::ReadResult<QList<LinhaDaEstatistica>> linhas =
            estatisticaDoMes(A1->currentText().toInt(), A2->currentIndex() + 1);
        if (!linhas.ok()) {
            shell::avisaFalha(QStringLiteral("ler as turmas do mês"), linhas.status());
            return;
        }
        // The month's name and the year text go to the staging as they are shown in the lists.
        if (const platform::WriteResult preparada = preparaEstatistica(A2->currentText(), A1->currentText(), *linhas);
            !preparada.ok()) {
            shell::avisaFalha(QStringLiteral("preparar a estatística"), preparada.status());
            return;
        }
    }
    // Report1 keeps its settings between prints; here only its file, template and destination are
    // set.
    Report1.dataFile = caminhoEstati();
    Report1.templateName = QStringLiteral("Estati.rpt");
    // Only Yes goes on to the preview; No and Cancel end here, with the staging already written.
    if (services().message(QStringLiteral("Deseja Visualizar impressão?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNoCancel) != platform::Answer::Yes)
        return;
    // Every print from this window goes to the preview.
    Report1.destination = platform::ReportDestination::Preview;
    shell::avisaRelatorio(platform::runReport(Report1));
}

} // namespace enrolment
