/*
 * Search window for courses and timetables: the list of classes is read through one funnel,
 * `lista`, first with the open classes, then filtered by the course chosen in A38 or by course and
 * shift in A22. A click on a row looks the class up by its CD, shows its course, summary and three
 * fees, and keeps its code in the hidden label XX. The print button runs the INFO report only for
 * the code XX holds, so a class must be looked up before anything can be printed.
 */
#include "registrations/hora.h"

#include "platform/report/selection.h"
#include "platform/services.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/button.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/campos_de_turma.h"
#include "registrations/records/instrutor.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/sessao.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace registrations {

using platform::services;

namespace {

// The window is wider than it was first drawn by this many twips, so that the list shows all its
// seventeen columns, headings whole, without scrolling; the list and the summary take the width,
// and what stands at the right keeps to the right edge.
constexpr int maisLargo = 2760;

// The text each fee label shows after `zeraValores`, before a class is looked up or when a lookup
// finds nothing.
const QString zero = QStringLiteral("0,00");

// Paints both the typed text and the label text red, so the same call serves QLabel captions, the
// combo A38 and the summary box OB.
void textoVermelho(QWidget *box)
{
    QPalette cores = box->palette();
    cores.setColor(QPalette::Text, Qt::red);
    cores.setColor(QPalette::WindowText, Qt::red);
    box->setPalette(cores);
}

} // namespace

// The order matters: `zeraValores` and the list fillers touch widgets that exist only once
// `montaControles` has built them.
HORA::HORA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HORA"));
    setWindowTitle(QStringLiteral("Pesquisa Cursos e Horários"));
    // 11520 + 2760 gives 14280 twips of width by 7440 of height, and the size cannot be changed by
    // the user.
    setFixedSize(platform::fromTwips(11520 + maisLargo), platform::fromTwips(7440));
    montaControles();
    ligaCampos();

    shell::CentraForm(this);
    zeraValores();
    shell::replaceItems(A3, ListaFuncionarios(), QStringLiteral("ler a lista de funcionários"));
    shell::replaceItems(A38, cursosAbertosOuEmCurso(), QStringLiteral("ler a lista de cursos"));
    lista(turmasAbertas());
}

// Every position and size below is in twips and passes through `TwipsLayout`; `figura` makes a
// picture button that shows the given meaning at the given pixel size.
void HORA::montaControles()
{
    const platform::TwipsLayout at(this);
    const auto editavel = [this] { return new platform::ComboBox(platform::ComboBox::Style::Editable, this); };
    const auto figura = [this, &at](const char *nome, platform::Meaning significado, int pixels, int esquerda,
                                    int topo, int largura, int altura) {
        auto *botao = at.place(new platform::PictureButton(QString(), this), nome, esquerda, topo, largura, altura);
        platform::showMeaning(botao, significado, pixels);
        return botao;
    };

    at.caption(QStringLiteral("SELECIONE O CURSO:"), 120, 120, 4200);
    A38 = at.place(editavel(), "A38", 120, 360, 4200, 315);
    Command4 = figura("Command4", platform::Meaning::Search, platform::smallPictureSize, 4380, 330, 420, 375);
    at.caption(QStringLiteral("SELECIONE O TURNO:"), 5040, 120, 1800);
    A22 = at.place(editavel(), "A22", 5040, 360, 1800, 315);
    Command1 = figura("Command1", platform::Meaning::Search, platform::smallPictureSize, 6900, 330, 420, 375);
    // 10800 + 2760 = 13560 twips, so the back button keeps its distance from the right edge of the
    // widened window.
    Command5 = figura("Command5", platform::Meaning::Back, platform::rowPictureSize, 10800 + maisLargo, 120, 600, 540);
    Command5->setToolTip(QStringLiteral("Volta"));

    DBGrid1 = at.place(new platform::BoundList(this), "DBGrid1", 120, 840, 11280 + maisLargo, 3480);
    // Each weekday takes an 870-twip column from its own field, followed by a 495-twip "Qtda"
    // column from QT1 to QT6 in weekday order.
    const auto dia = [](const char *titulo, const char *campo) {
        return platform::BoundList::Column{QString::fromUtf8(titulo), QString::fromLatin1(campo), 870};
    };
    const auto qtda = [](const char *campo) {
        return platform::BoundList::Column{QStringLiteral("Qtda"), QString::fromLatin1(campo), 495};
    };
    DBGrid1->setColumns({
        {QStringLiteral("Curso"), QStringLiteral("A1"), 2100},
        {QStringLiteral("Turma"), QStringLiteral("A4"), 750},
        {QStringLiteral("Data de Início"), QStringLiteral("Domingo"), 1200, true},
        dia("Segunda", "SEGUNDA"), qtda("QT1"),
        dia("Terça", "TERCA"), qtda("QT2"),
        dia("Quarta", "QUARTA"), qtda("QT3"),
        dia("Quinta", "QUINTA"), qtda("QT4"),
        dia("Sexta", "SEXTA"), qtda("QT5"),
        dia("Sabado", "SABADO"), qtda("QT6"),
        {QStringLiteral("Status"), QStringLiteral("PS"), 1005},
        {QStringLiteral("Cód."), QStringLiteral("CD"), 495},
    });
    at.caption(QStringLiteral("PARA CONSULTAR UM CURSO DE UM CLIQUE SOBRE O MESMO."), 120, 4380, 11280 + maisLargo);

    at.caption(QStringLiteral("RESUMO DO CURSO:"), 120, 4740, 6600 + maisLargo);
    OB = at.place(new QPlainTextEdit(this), "OB", 120, 4980, 6600 + maisLargo, 2280);

    // The fees: a framed label under each caption.
    const auto valor = [this, &at](const QString &titulo, const char *nome, int esquerda) {
        at.caption(titulo, esquerda, 4740, 1440);
        auto *label = at.place(new QLabel(this), nome, esquerda, 4980, 1440, 315);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textoVermelho(label);
        return label;
    };
    // The three fee boxes stand 1500 twips apart: 6960, 8460 and 9960, each shifted right by
    // `maisLargo`. Each is 1440 wide, so a 60-twip gap separates them.
    lblMatricula = valor(QStringLiteral("MATRÍCULA:"), "lblMatricula", 6960 + maisLargo);
    lblMensal = valor(QStringLiteral("MENSAL:"), "lblMensal", 8460 + maisLargo);
    lblTotal = valor(QStringLiteral("TOTAL:"), "lblTotal", 9960 + maisLargo);

    at.caption(QStringLiteral("FUNCIONÁRIO:"), 6960 + maisLargo, 5520, 4440);
    A3 = at.place(editavel(), "A3", 6960 + maisLargo, 5760, 4440, 315);

    Command2 = at.place(new platform::Button(QStringLiteral("> Imprimir informações do curso"), this), "Command2",
                        6960 + maisLargo, 6300, 4440, 480);
    QPalette amarelo = Command2->palette();
    amarelo.setColor(QPalette::Button, platform::fromBgr(0xC0FFFF));
    Command2->setPalette(amarelo);
    Command2->setAutoFillBackground(true);

    // Holds the CD of the class last looked up and is never shown; `ImprimeInformacoes` treats an
    // empty text as no class chosen.
    XX = new QLabel(this);
    XX->setObjectName(QStringLiteral("XX"));
    XX->hide();

    shell::replaceItems(A22, turnos());
    textoVermelho(A38);
    OB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OB->setTabChangesFocus(true);
    textoVermelho(OB);
}

void HORA::ligaCampos()
{
    // Tab follows the screen from the top: the filters, the back button, the list, then the
    // summary, the staff box and print.
    platform::tabChain({A38, Command4, A22, Command1, Command5, DBGrid1, OB, A3, Command2});

    // Enter moves on and stays in the box's own hands: these boxes complete nothing typed.
    platform::fieldEntry(this, {A38, A22}, platform::EnterKey::NextFieldTyped);
    // The staff box completes what is typed and keeps its colour when entered.
    platform::onKeyPress(A3, [this](int &key) {
        shell::CompletaCombo(A3, key);
        shell::EnterTab(this, key);
    });

    // The two search buttons use different filters: Command4 filters by course only, Command1 by
    // course and shift together.
    connect(Command4, &QAbstractButton::clicked, this, &HORA::FiltraCurso);
    connect(Command1, &QAbstractButton::clicked, this, &HORA::FiltraCursoETurno);
    connect(Command5, &QAbstractButton::clicked, this, &QWidget::close);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { ConsultaTurma(index.row()); });
    connect(Command2, &QPushButton::clicked, this, &HORA::ImprimeInformacoes);
}

void HORA::zeraValores()
{
    // Resets only the three fee labels; XX, A38 and OB keep what the last lookup put there.
    for (QLabel *valor : {lblMatricula, lblMensal, lblTotal})
        valor->setText(zero);
}

void HORA::lista(const ConsultaDeTurmas &consulta)
{
    // The text passed here names the action in the failure message shown when the list cannot be
    // read.
    listaTurmas(DBGrid1, consulta, QStringLiteral("ler a lista de turmas"));
}

void HORA::FiltraCurso()
{
    // Uses the box text as typed or chosen, so a partly typed course name is passed as it stands.
    lista(turmasDoCurso(A38->currentText()));
}

void HORA::FiltraCursoETurno()
{
    lista(turmasDoCursoNoTurno(A38->currentText(), A22->currentText()));
}

void HORA::ConsultaTurma(int row)
{
    // A click on an empty list finds no class to look up.
    if (row < 0 || row >= DBGrid1->rows())
        return;
    // The row becomes the current one where the user clicked it: moving to the class number's
    // column would scroll the list to its end, out of sight of the course and the class.
    DBGrid1->setCurrentRow(row);
    // A CD that does not parse as a number leaves `numero` false, and the lookup stops with the
    // fees at zero.
    bool numero = false;
    const qint64 cd = DBGrid1->text(row, QStringLiteral("CD")).toLongLong(&numero);

    // Clearing first means a failed read, a missing class or a non-numeric CD shows 0,00 instead
    // of the fees of the class looked up before.
    zeraValores();
    if (!numero)
        return;
    const platform::ReadResult<std::optional<ValoresDaTurma>> lida = valoresDaTurma(cd);
    if (!lida.ok()) {
        shell::avisaFalha(QStringLiteral("ler a turma"), lida.status());
        return;
    }
    const std::optional<ValoresDaTurma> &turma = *lida;
    // Another computer may have deleted the class since the list was read.
    if (!turma)
        return;
    // XX and the boxes change only once the class has really been found, so a failed lookup leaves
    // the previous choice printable.
    XX->setText(QString::number(turma->CD));
    A38->setEditText(turma->A1);
    OB->setPlainText(turma->OB);
    // "###,##0.00"; a fee the class holds no value for shows nothing.
    const auto mostra = [](QLabel *label, const std::optional<platform::Money> &valor) {
        label->setText(valor ? valor->format() : QString());
    };
    mostra(lblMatricula, turma->V1);
    mostra(lblMensal, turma->V2);
    mostra(lblTotal, turma->V3);
}

void HORA::ImprimeInformacoes()
{
    // XX is empty until the first lookup that succeeds, so printing before any click only shows a
    // hint.
    if (XX->text().isEmpty()) {
        services().message(QStringLiteral("Selecione o curso com um clique sobre o mesmo antes da impressão."));
        return;
    }
    Report1.dataFile = arquivoHorarios;
    // X1 carries the school name of the session and X2 the staff name as typed or chosen in A3,
    // which may be empty.
    Report1.formulas.insert(QStringLiteral("X1"), shell::sessao().NomeEscola());
    Report1.formulas.insert(QStringLiteral("X2"), A3->currentText());
    Report1.templateName = QStringLiteral("INFO.rpt");
    // Restricts the report to the one class whose CD XX holds.
    Report1.selection = platform::Selection::equal(QStringLiteral("CD"), XX->text().toLongLong());
    // Whatever `runReport` answers is passed to `avisaRelatorio` to be told to the user.
    shell::avisaRelatorio(platform::runReport(Report1));
}

} // namespace registrations
