/*
 * Runs the enrolment form. A class's roster is loaded, students are added or taken out on screen,
 * and one save writes the roster, the billing and the two stored print lines together. m_lidas
 * keeps the rows as read and m_rol keeps the roster as shown, each entry flagged new or stored.
 * The difference between the two is what counts as unsaved, and a change of course or class asks
 * before dropping it. Saves send the rows as read along with the new ones, so a row that another
 * computer changed meanwhile is reported instead of silently replaced. The print tab runs three
 * reports through Report1, and the search tab lists every enrolment for deletion.
 */
#include "enrolment/matri.h"

#include "enrolment/carne.h"
#include "enrolment/records/carne.h"
#include "enrolment/records/dados_de_impressao.h"
#include "enrolment/records/matricula.h"
#include "enrolment/records/rol_da_turma.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/tab_pages.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/load_on_leave.h"
#include "shell/common/posi.h"
#include "shell/common/regravacao.h"
#include "shell/common/sessao.h"
#include "shell/common/rules/date_texts.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include <algorithm>

namespace enrolment {

using platform::services;

namespace {

// The default position, put back by Lança whenever the position box is empty.
const QString matriculado = QStringLiteral("Matriculado");
// The mark in the last grid column for a student added since the roster was loaded.
const QString marcaNovo = QStringLiteral("N");
const QString realizeABusca = QStringLiteral("Realize a busca antes de Apagar.");
const QString jaNaTurma = QStringLiteral("Já existe um aluno com o mesmo código para este curso.");
// Height, in twips, of every one-line box on the form.
constexpr int alturaDaCaixa = 315;

// A text read as a whole number, as the old boxes read one: anything else counts as 0.
int numeroDe(const QString &texto)
{
    bool ok = false;
    // " 12 " gives 12; "12a" or an empty text gives 0.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// A stored row as a roster row. A fee the row lacks is shown, and saved again, as zero.
AlunoDoRol doArquivo(const Matricula &lida)
{
    AlunoDoRol aluno{lida, false};
    // The two fees are optional in the file; value_or makes a missing one a zero amount, so every
    // roster row holds both.
    aluno.matricula.A7 = lida.A7.value_or(platform::Money());
    aluno.matricula.A9 = lida.A9.value_or(platform::Money());
    return aluno;
}

// A roster row as its grid line shows it. The enrolment number of a new student is the proposal,
// shown with its eleven digits; a stored one as the file holds it.
QStringList celulasDe(const AlunoDoRol &aluno)
{
    const Matricula &m = aluno.matricula;
    return {m.A10,
            m.A11,
            platform::screenDate(m.A13),
            m.A14,
            aluno.novo ? codigoDaMatricula(m.Codigo) : QString::number(m.Codigo),
            m.A7.value_or(platform::Money()).format(),
            m.A8,
            m.A9.value_or(platform::Money()).format(),
            platform::screenDate(m.A12),
            aluno.novo ? marcaNovo : QString()};
}

bool temAlunoNovo(const QList<AlunoDoRol> &alunos)
{
    return std::any_of(alunos.cbegin(), alunos.cend(), [](const AlunoDoRol &aluno) { return aluno.novo; });
}

// The whole number a text begins with, blanks before it skipped: "12 x" gives 12, "x" gives 0.
int numeroInicial(const QString &texto)
{
    const QString limpo = texto.trimmed();
    qsizetype fim = 0;
    // At most nine digits are taken, so the number always fits an int: "1234567890" gives
    // 123456789.
    while (fim < limpo.size() && fim < 9 && limpo.at(fim).isDigit())
        ++fim;
    return limpo.left(fim).toInt();
}

// The student a look-up found, or none; a read that failed is told.
std::optional<registrations::Aluno> encontrado(const platform::ReadResult<std::optional<registrations::Aluno>> &lido)
{
    if (!lido.ok()) {
        shell::avisaFalha(QStringLiteral("procurar o aluno"), lido.status());
        return std::nullopt;
    }
    return *lido;
}

} // namespace

MATRI::MATRI(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MATRI"));
    setWindowTitle(QStringLiteral("Matrícula"));
    platform::fillBackground(this, platform::windowColour);

    // The command bar is built first because its height, topo, shifts every control below it and
    // is added to the window's height.
    const int topo = constroiComandos();
    setFixedSize(platform::fromTwips(10785), platform::fromTwips(8190) + topo);
    const platform::TwipsLayout at(this, topo);
    SSTab1 = at.place(new QTabWidget(this), "SSTab1", 120, 720, 10545, 7350);
    platform::pagesFollowFocus(SSTab1);
    const auto aba = [this](const QString &titulo) {
        auto *pagina = new QWidget;
        SSTab1->addTab(pagina, titulo);
        return pagina;
    };
    montaDados(aba(QStringLiteral("01- Dados da matrícula")));
    montaAluno(aba(QStringLiteral("02- Dados do aluno")));
    montaImpressoes(aba(QStringLiteral("03- Impressões")));
    montaPesquisa(aba(QStringLiteral("04- Pesquisa")));
    ligaCampos();

    shell::CentraForm(this);
    // Thirty days by default; the save also puts 30 back if the box was emptied.
    Text1->setText(QStringLiteral("30"));
    TT->setText(QStringLiteral("0"));
    ps->setEditText(matriculado);
    for (platform::Grid *grade : {Grid1, Grid2}) {
        grade->setRows(1);
        grade->setRowHeightMin(500);
    }
    // Runs after the four pages exist, since it fills their lists; LimpaMatricula then clears the
    // form and proposes the next enrolment number.
    carregaListas();
    LimpaMatricula();
    SSTab1->setCurrentIndex(0);
    A1->setFocus();
}

int MATRI::constroiComandos()
{
    using C = platform::Command<MATRI>;
    menus = new QMenuBar(this);
    // Each entry names a button member and a menu member that the call fills, together with the
    // method that both of them trigger.
    const int topo = platform::addCommands(
        this, menus, this,
        {C{"SSCommand1", "fghrt", QStringLiteral("Grava  "), platform::Meaning::Save, &MATRI::Grava, &SSCommand1,
           &fghrt},
         C{"SSCommand2", nullptr, QStringLiteral("Novo  "), platform::Meaning::Clear, &MATRI::Novo, &SSCommand2, &mnuNovo},
         C{"SSCommand5", "dfgh", QStringLiteral("&Apaga  "), platform::Meaning::Delete, &MATRI::Apaga, &SSCommand5, &dfgh},
         C{"SSCommand8", nullptr, QStringLiteral("&Volta"), platform::Meaning::Back, &MATRI::Volta, &SSCommand8,
           &mnuVolta}},
        platform::ButtonRow(120, 60, 600, 540, 660, platform::ButtonRow::Text::TipOnly));
    for (platform::PictureButton *botao : {SSCommand1, SSCommand2, SSCommand5, SSCommand8}) {
        // The captions end in blanks and are shown only as tooltips, so the tooltip is trimmed and
        // the accessible name cleared.
        botao->setToolTip(botao->toolTip().trimmed());
        botao->setAccessibleName(QString());
    }
    return topo;
}

void MATRI::montaDados(QWidget *aba)
{
    const platform::TwipsLayout at(aba);
    const auto editavel = [aba] { return new platform::ComboBox(platform::ComboBox::Style::Editable, aba); };
    const auto valor = [aba] {
        auto *box = new shell::MoneyBox(aba, QStringLiteral("###,##0.00"));
        box->setAlignment(Qt::AlignRight);
        box->setMaxLength(64);
        return box;
    };
    constexpr int h = alturaDaCaixa;

    A1 = at.field(editavel(), "A1", QStringLiteral("NOME DO CURSO:"), 120, 480, 4200, h);
    A2 = at.field(new platform::ComboBox(platform::ComboBox::Style::List, aba), "A2", QStringLiteral("TURMA:"), 4440,
                  480, 1800, h);
    Command4 = at.place(new platform::PictureButton(QString(), aba), "Command4", 6300, 480, 420, h);
    platform::showMeaning(Command4, platform::Meaning::Search, platform::smallPictureSize);
    Command4->setToolTip(QStringLiteral("Busca Turma"));
    A4 = at.field(new QLineEdit(aba), "A4", QStringLiteral("TURNO:"), 6840, 480, 1680, h);
    A3 = at.field(new shell::DateBox(aba), "A3", QStringLiteral("DATA INÍCIO:"), 8640, 480, 1560, h);

    A7 = at.field(valor(), "A7", QStringLiteral("MATRÍCULA:"), 120, 1200, 1440, h);
    A8 = at.field(new platform::MaskedEdit(aba), "A8", QStringLiteral("NR.PARC."), 1680, 1200, 900, h);
    Text1 = at.field(new QLineEdit(aba), "Text1", QStringLiteral("NR.DIAS:"), 2700, 1200, 900, h);
    A9 = at.field(valor(), "A9", QStringLiteral("MENSALIDADE:"), 3720, 1200, 1440, h);
    a12 = at.field(new shell::DateBox(aba), "a12", QStringLiteral("DATA 1ª MENSALIDADE:"), 5280, 1200, 2160, h);
    A5 = at.field(new QLineEdit(aba), "A5", QStringLiteral("HORÁRIO:"), 7560, 1200, 1560, h);
    A6 = at.field(new QLineEdit(aba), "A6", QStringLiteral("QTDA:"), 9240, 1200, 960, h);

    K1 = at.field(editavel(), "K1", QStringLiteral("FORMA DE PAGAMENTO:"), 120, 1920, 2640, h);
    PS1 = at.field(new QLineEdit(aba), "PS1", QStringLiteral("STATUS DO CURSO:"), 2880, 1920, 2400, h);
    K2 = at.field(editavel(), "K2", QStringLiteral("FUNCIONÁRIO:"), 5400, 1920, 4800, h);

    Check1 = at.place(new QCheckBox(QStringLiteral("Lancar no financeiro."), aba), "Check1", 120, 2400, 3600, h);
    k3 = at.field(new QPlainTextEdit(aba), "k3", QStringLiteral("OBSERVAÇÕES:"), 120, 3000, 10080, 3360);

    A8->setMask(QStringLiteral("###"));
    // Shift, schedule and places come from the class and are only shown here.
    for (QLineEdit *somenteLeitura : {A4, A5, A6})
        somenteLeitura->setEnabled(false);
    // The class status stands out in red.
    QPalette vermelho = PS1->palette();
    vermelho.setColor(QPalette::Text, Qt::red);
    PS1->setPalette(vermelho);
    k3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    k3->setTabChangesFocus(true);
    shell::replaceItems(K1, {QStringLiteral("BOLETO"), QStringLiteral("CHEQUE"), QStringLiteral("CARNE"),
                             QStringLiteral("DINHEIRO"), QStringLiteral("OUTROS")});
}

void MATRI::montaAluno(QWidget *aba)
{
    const platform::TwipsLayout at(aba);
    constexpr int h = alturaDaCaixa;
    a10 = at.field(new QLineEdit(aba), "a10", QStringLiteral("NÚMERO:"), 120, 360, 1080, h);
    a11 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, aba), "a11",
                   QStringLiteral("NOME DO ALUNO:"), 1320, 360, 4680, h);
    ps = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, aba), "ps", QStringLiteral("POSIÇÃO:"),
                  6120, 360, 1800, h);
    A13 = at.field(new shell::DateBox(aba), "A13", QStringLiteral("DATA:"), 8040, 360, 1320, h);
    Command3 = at.place(new platform::Button(QStringLiteral("< Lança"), aba), "Command3", 9480, 300, 840, 375);

    Grid1 = at.place(new platform::Grid(aba), "Grid1", 120, 840, 10200, 5160);
    // The columns follow celulasDe: number, name, date and position, then five unheaded term
    // columns and the mark for a new student.
    Grid1->setHeadings({{QStringLiteral("Número"), 8},
                        {QStringLiteral("Nome"), 60},
                        {QStringLiteral("Data"), 18},
                        {QStringLiteral("Posição"), 20},
                        {QString(), 15},
                        {QString(), 11},
                        {QString(), 11},
                        {QString(), 12},
                        {QString(), 12},
                        {QString(), 12}});
    // The terms' columns hold digits, which the blanks of an empty heading do not measure: they
    // are made as wide as an eleven-digit code, an amount and a date.
    const std::pair<int, int> larguras[] = {
        {Codigo_, 1080}, {Taxa, 780}, {Parcelas, 450}, {Mensalidade, 780}, {Vencimento, 960}};
    for (const auto &[coluna, largura] : larguras)
        Grid1->setColWidth(coluna, largura);

    at.place(new QLabel(QStringLiteral("PARA REMOVER UM ALUNO, DE UM DUPLO CLIQUE SOBRE O NOME DO MESMO."), aba), "",
             120, 6180, 7200, 300);
    at.place(new QLabel(QStringLiteral("TOTAL ALUNOS:"), aba), "", 7560, 6180, 1440, 300);
    TT = at.place(new QLabel(aba), "TT", 9000, 6120, 1320, 420);
    TT->setAlignment(Qt::AlignCenter);
    TT->setFrameShape(QFrame::Box);
    TT->setAutoFillBackground(true);
    QPalette cores = TT->palette();
    cores.setColor(QPalette::Window, Qt::white);
    cores.setColor(QPalette::WindowText, Qt::red);
    TT->setPalette(cores);
    QFont negrito = TT->font();
    negrito.setBold(true);
    TT->setFont(negrito);

    // Hidden and never focused, this box only carries the proposed enrolment code between
    // LimpaMatricula, Lança and the save.
    Codigo = new QLineEdit(aba);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->setFocusPolicy(Qt::NoFocus);
    Codigo->hide();

    shell::replaceItems(ps, {matriculado, QStringLiteral("Desistente"), QStringLiteral("Reprovado"),
                             QStringLiteral("Concluído")});
}

void MATRI::montaImpressoes(QWidget *aba)
{
    const platform::TwipsLayout at(aba);
    Command2 = at.place(new platform::Button(QStringLiteral("01- Imprimir relatório por turma"), aba), "Command2", 120,
                        240, 4200, 495);
    Command5 = at.place(new platform::Button(QStringLiteral("02- Imprimir carnê"), aba), "Command5", 120, 840, 4200, 495);
    Command1 = at.place(new platform::Button(QStringLiteral("03- Imprimir ficha de matrícula"), aba), "Command1", 120,
                        1440, 4200, 495);
    // The three prints read as a list, each caption at the left of its wide button.
    for (platform::Button *impressao : {Command2, Command5, Command1})
        impressao->setCaptionAtLeft(120);
    connect(Command2, &QPushButton::clicked, this, &MATRI::ImprimeTurma);
    connect(Command5, &QPushButton::clicked, this, &MATRI::ImprimeCarne);
    connect(Command1, &QPushButton::clicked, this, &MATRI::ImprimeFicha);
    at.caption(QStringLiteral("DADOS PARA IMPRESSÃO:"), 120, 2280, 4200);
    constexpr int h = alturaDaCaixa;
    X3 = at.place(new QLineEdit(aba), "X3", 120, 2520, 10080, h);
    X4 = at.place(new QLineEdit(aba), "X4", 120, 2880, 10080, h);
    X1 = at.place(new QLineEdit(aba), "X1", 120, 3240, 10080, h);
    X2 = at.place(new QLineEdit(aba), "X2", 120, 3600, 10080, h);
    // The two lines stored have no caption of their own, only the heading above the four boxes.
    X1->setAccessibleName(QStringLiteral("1ª LINHA DOS DADOS PARA IMPRESSÃO"));
    X2->setAccessibleName(QStringLiteral("2ª LINHA DOS DADOS PARA IMPRESSÃO"));
    // Only X1 and X2 are bound to the stored print data; X3 and X4 are refilled from the school
    // record on each load.
    m_impressao.text(X1, &DadosDeImpressao::A1).text(X2, &DadosDeImpressao::A2);
}

void MATRI::montaPesquisa(QWidget *aba)
{
    const platform::TwipsLayout at(aba);
    Command6 = at.place(new platform::Button(QStringLiteral("Ver"), aba), "Command6", 120, 120, 1200, 375);
    Grid2 = at.place(new platform::Grid(aba), "Grid2", 120, 600, 10200, 5520);
    Grid2->setHeadings({{QStringLiteral("Controle"), 10},
                        {QStringLiteral("Aluno"), 100},
                        {QStringLiteral("Curso"), 41},
                        {QStringLiteral("Turma"), 15}});
    // Column 0 holds the control code and gets a fixed width, as the grade's code columns do.
    Grid2->setColWidth(0, 1080);
    at.place(new QLabel(QStringLiteral("PARA REMOVER UM ALUNO, DE UM DUPLO CLIQUE SOBRE O NOME DO MESMO."), aba), "",
             120, 6180, 7200, 300);
}

void MATRI::ligaCampos()
{
    // Each tab page has a Tab chain of its own.
    platform::tabChain({A1, A2, A3, A7, A8, A9, a12, K1, K2, k3, Command4, A4, A5, A6, PS1, Check1, Text1});
    platform::tabChain({ps, Command3, a11, a10, A13, Grid1});
    // The prints take the Tab in their numbers, as they stand from top to bottom.
    platform::tabChain({Command2, Command5, Command1, X3, X4, X1, X2});
    platform::tabChain({Command6, Grid2});

    for (platform::ComboBox *box : {A1, a11, K1, K2, ps})
        platform::onKeyPress(box, [box](int &key) { shell::CompletaCombo(box, key); });
    for (QWidget *box : std::initializer_list<QWidget *>{K1, K2})
        platform::onKeyPress(box, [this](int &key) { shell::EnterTab(this, key); });
    // Only digits and backspace (8) reach NR.DIAS; Enter moves on, and any other key is dropped by
    // setting it to 0.
    platform::onKeyPress(Text1, [this](int &key) {
        if (key == 13)
            shell::EnterTab(this, key);
        else if (key != 8 && (key < '0' || key > '9'))
            key = 0;
    });
    using platform::EnterKey;
    // These boxes select their whole text on entry and pass Enter on; A2 and A3 pass Enter on
    // without selecting.
    platform::fieldEntry(this, {A1, A7, A8, A9, a12, a10, a11, ps, A13}, EnterKey::NextField,
                         platform::Entering::SelectsAll);
    platform::fieldEntry(this, {A2, A3}, EnterKey::NextField);

    // A tab clicked back hands the focus to the course or the class again, and a click on a box
    // leaves the one before: left unchanged, they name the roster shown, which stays as it is.
    shell::CarregaAoSair(A1, [this] { trocaDeCurso(); });
    shell::CarregaAoSair(A2, [this] { trocaDeTurma(); });
    connect(Command4, &QAbstractButton::clicked, this, &MATRI::buscaTurma);
    for (shell::DateBox *caixa : {A3, a12})
        platform::onLeave(caixa, [caixa] { caixa->todayWhenInvalid(); });
    for (shell::MoneyBox *box : {A7, A9}) {
        platform::onLeave(box, [box] {
            // An emptied amount becomes 0,00, so the money() read in Lança finds an amount.
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0,00"));
        });
    }
    platform::onLeave(A8, [this] {
        // An emptied installment count becomes 0.
        if (A8->clipText().isEmpty())
            A8->setText(QStringLiteral("0"));
    });

    // Leaving the number box or the name box looks the student up and fills in the other box.
    platform::onLeave(a10, [this] { ProcuraPorNumero(); });
    platform::onLeave(a11, [this] { ProcuraPorNome(); });
    connect(Command3, &QPushButton::clicked, this, &MATRI::Lanca);
    connect(Grid1, &platform::Grid::gridDoubleClicked, this, [this](int linha, int) { RetiraAluno(linha); });
    // Enter on a roster row asks for a new position for that student.
    platform::onKeyPress(Grid1, [this](int &key) {
        if (key == 13) {
            key = 0;
            MudaPosicao();
        }
    });
    connect(Command6, &QPushButton::clicked, this, &MATRI::Ver);
    connect(Grid2, &platform::Grid::gridDoubleClicked, this, [this](int linha, int) { ApagaDaLista(linha); });
}

void MATRI::carregaListas()
{
    shell::replaceItems(K2, registrations::ListaFuncionarios(), QStringLiteral("ler a lista de funcionários"));

    const platform::ReadResult<DadosDeImpressao> impressao = dadosDeImpressao();
    if (!impressao.ok())
        shell::avisaFalha(QStringLiteral("ler os dados para impressão"), impressao.status());
    m_impressao.show(*impressao);

    const platform::ReadResult<std::optional<shell::Escola>> escola = shell::escolaGravada();
    if (!escola.ok())
        shell::avisaFalha(QStringLiteral("ler os dados da escola"), escola.status());
    // With no stored school record, an empty one fills the two header lines.
    const shell::Escola dados = escola->value_or(shell::Escola());
    X3->setText(dados.NOME);
    // Written as phone, city and state, joined by " - ".
    X4->setText(dados.FONE + QStringLiteral(" - ") + dados.CIDADE + QStringLiteral(" - ") + dados.UF);

    shell::replaceItems(a11, registrations::ListaAlunos(), QStringLiteral("ler a lista de alunos"));
    shell::replaceItems(A1, registrations::ListaCurso(), QStringLiteral("ler a lista de cursos"));
}

void MATRI::recebeAluno(const QString &numero, const QString &nome)
{
    a10->setText(numero);
    a11->setEditText(nome);
}

void MATRI::LimpaMatricula()
{
    K1->setEditText(QString());
    K2->setEditText(QString());
    k3->clear();
    A1->setEditText(QString());
    for (QLineEdit *box : {A4, A5, A6, a10})
        box->clear();
    a11->setEditText(QString());
    A7->setMoney(platform::Money());
    A8->setText(QStringLiteral("0"));
    A9->setMoney(platform::Money());
    for (shell::DateBox *caixa : {A3, a12, A13})
        caixa->setDate(services().today());

    const platform::ReadResult<qint64> proxima = proximaMatricula();
    if (!proxima.ok()) {
        shell::avisaFalha(QStringLiteral("ler o número da próxima matrícula"), proxima.status());
        // The save gives a student the next free number whatever is proposed here.
        if (Codigo->text().isEmpty())
            Codigo->setText(codigoDaMatricula(1));
        return;
    }
    Codigo->setText(codigoDaMatricula(*proxima));
}

void MATRI::Novo()
{
    LimpaMatricula();
    A1->setFocus();
}

void MATRI::Volta()
{
    close();
}

qsizetype MATRI::ProcuraAluno(const QString &numero)
{
    // Matches on the student's number (A10), not on the enrolment code. The first match is
    // selected in the grid below its fixed rows, and its roster index is returned; with no match,
    // -1.
    for (qsizetype i = 0; i < m_rol.size(); ++i) {
        if (m_rol.at(i).matricula.A10 == numero) {
            Grid1->setRow(Grid1->fixedRows() + int(i));
            return i;
        }
    }
    return -1;
}

void MATRI::saiDoCurso()
{
    platform::BusyPointer ampulheta;
    // The class list is refilled for the new course with nothing selected, and the roster is
    // emptied.
    A2->clear();
    const platform::ReadResult<QStringList> turmas = turmasDoCurso(A1->currentText());
    if (!turmas.ok())
        shell::avisaFalha(QStringLiteral("ler as turmas do curso"), turmas.status());
    A2->addItems(*turmas);
    A2->setCurrentIndex(-1);
    mostraRol({});
    m_curso = A1->currentText();
    // The class is recorded as an empty text, not as none. After a course change, leaving A2 still
    // empty therefore matches it and loads nothing, while picking a class differs from it and
    // loads that class.
    m_turma = QString();
}

void MATRI::trocaDeCurso()
{
    // The course already loaded: nothing to ask or reload.
    if (A1->currentText() == m_curso)
        return;
    if (!descartaAlteracoes()) {
        // A refused discard puts the loaded course back, keeping the roster and its unsaved
        // changes.
        A1->setEditText(m_curso);
        return;
    }
    saiDoCurso();
}

void MATRI::trocaDeTurma()
{
    // With no class loaded (for instance after a failed load), leaving always reloads; otherwise
    // only a changed course or class text does.
    if (m_turma && A1->currentText() == m_curso && A2->currentText() == *m_turma)
        return;
    if (!descartaAlteracoes()) {
        // MatchFixedString compares without case; with no class loaded the box goes back to no
        // selection.
        A2->setCurrentIndex(m_turma ? A2->findText(*m_turma, Qt::MatchFixedString) : -1);
        return;
    }
    CarregaTurma();
}

void MATRI::buscaTurma()
{
    // Without a class the search would only empty the roster shown, and say nothing.
    if (A2->currentText().trimmed().isEmpty()) {
        services().message(QStringLiteral("Selecione a turma antes de buscar."), {}, platform::Icon::Warning);
        A2->setFocus();
        return;
    }
    if (descartaAlteracoes())
        CarregaTurma();
}

bool MATRI::descartaAlteracoes()
{
    // Asks only when the roster differs from what was read: Yes discards, No keeps.
    if (!temAlteracaoNaoGravada())
        return true;
    return services().message(QStringLiteral("Os alunos lançados ou retirados nesta turma ainda não foram gravados e "
                                             "serão descartados. Deseja continuar?"),
                              {}, platform::Icon::Question, platform::Buttons::YesNo)
           == platform::Answer::Yes;
}

bool MATRI::temAlteracaoNaoGravada() const
{
    // A new student counts as a change. So does a read row whose code is no longer in the roster:
    // read codes {5, 6} with roster {5} means 6 was taken out, so the answer is true. Position
    // changes do not count, since MudaPosicao saves stored rows at once.
    if (temAlunoNovo(m_rol))
        return true;
    QSet<qint64> noRol;
    for (const AlunoDoRol &aluno : m_rol)
        noRol.insert(aluno.matricula.Codigo);
    return std::any_of(m_lidas.cbegin(), m_lidas.cend(),
                       [&](const Matricula &lida) { return !noRol.contains(lida.Codigo); });
}

void MATRI::CarregaTurma()
{
    platform::BusyPointer ampulheta;
    const QString curso = A1->currentText();
    const QString turma = A2->currentText();
    // A load that fails shows no class: leaving the box loads again.
    m_turma.reset();

    const platform::ReadResult<std::optional<registrations::Turma>> daTurma =
        registrations::turmaDoCurso(curso, turma);
    if (!daTurma.ok()) {
        mostraRol({});
        shell::avisaFalha(QStringLiteral("ler a turma"), daTurma.status());
        return;
    }
    // A class that is found sets the status text; a missing one leaves PS1 as it was.
    if (*daTurma)
        PS1->setText((*daTurma)->PS);

    const platform::ReadResult<QList<Matricula>> rol = matriculasDaTurma(curso, turma);
    if (!rol.ok()) {
        mostraRol({});
        shell::avisaFalha(QStringLiteral("ler as matrículas da turma"), rol.status());
        return;
    }
    mostraRol(*rol);
    // The terms come from the last enrolment when the class has any, and otherwise from the class
    // record. With neither, the boxes keep what they showed.
    if (!rol->isEmpty()) {
        const Matricula &ultima = rol->last();
        A1->setEditText(ultima.A1);
        A2->setCurrentIndex(A2->findText(ultima.A2, Qt::MatchFixedString));
        A3->setDate(ultima.A3);
        A4->setText(ultima.A4);
        A5->setText(ultima.A5);
        A6->setText(ultima.A6);
        A7->setMoney(ultima.A7.value_or(platform::Money()));
        A8->setText(ultima.A8);
        A9->setMoney(ultima.A9.value_or(platform::Money()));
        a12->setDate(ultima.A12);
    } else if (const std::optional<registrations::Turma> &t = *daTurma) {
        A1->setEditText(t->A1);
        A2->setCurrentIndex(A2->findText(t->A4, Qt::MatchFixedString));
        A3->setDate(t->Domingo);
        A4->setText(t->A2);
        A5->setText(t->A5);
        A6->setText(t->QT1);
        A7->setMoney(t->V1);
        A8->setText(t->V4);
        A9->setMoney(t->V2);
    }
    // Recorded only at the end of a full load, so trocaDeTurma sees exactly this course and class
    // as loaded.
    m_curso = A1->currentText();
    m_turma = A2->currentText();
}

void MATRI::mostraRol(const QList<Matricula> &lidas)
{
    // Both lists are replaced together: the rows as read, and a roster built from them with every
    // entry flagged as stored.
    m_lidas = lidas;
    m_rol.clear();
    Grid1->setRedraw(false);
    // The grid keeps only its fixed rows before it is refilled.
    Grid1->setRows(Grid1->fixedRows());
    for (const Matricula &lida : lidas) {
        m_rol << doArquivo(lida);
        Grid1->addItem(celulasDe(m_rol.last()));
    }
    Grid1->setRedraw(true);
    shell::ListraGrade(Grid1, platform::stripeColour);
    TT->setText(QString::number(m_rol.size()));
}

void MATRI::acrescentaAoRol(const AlunoDoRol &aluno)
{
    // Added to the roster only; because m_lidas lacks the row, the save sees the student as new.
    m_rol << aluno;
    Grid1->addItem(celulasDe(aluno));
    shell::ListraGrade(Grid1, platform::stripeColour);
    TT->setText(QString::number(m_rol.size()));
}

void MATRI::retiraDoRol(qsizetype indice)
{
    // Removed from the roster only; m_lidas still holds the row, so temAlteracaoNaoGravada and the
    // save see the removal.
    m_rol.removeAt(indice);
    Grid1->removeItem(Grid1->fixedRows() + int(indice));
    TT->setText(QString::number(m_rol.size()));
}

qsizetype MATRI::indiceNoRol(int linha) const
{
    // Grid row to roster index: with one fixed row, row 1 is index 0, and headings or rows past
    // the end give -1.
    const qsizetype indice = linha - Grid1->fixedRows();
    return indice >= 0 && indice < m_rol.size() ? indice : -1;
}

void MATRI::ProcuraPorNumero()
{
    a10->setText(registrations::numeroDoAluno(a10->text()));
    const std::optional<registrations::Aluno> aluno = encontrado(registrations::AlunoPorNumero(a10->text()));
    if (!aluno)
        return;
    a10->setText(aluno->C1);
    // MatchStartsWith selects the first list entry that begins with the name; the edit text is
    // then set to the exact name anyway.
    const int item = a11->findText(aluno->C2, Qt::MatchStartsWith);
    if (item >= 0)
        a11->setCurrentIndex(item);
    a11->setEditText(aluno->C2);
}

void MATRI::ProcuraPorNome()
{
    const std::optional<registrations::Aluno> aluno = encontrado(registrations::AlunoPorNome(a11->currentText()));
    if (!aluno)
        return;
    a10->setText(aluno->C1);
    a11->setEditText(aluno->C2);
}

void MATRI::somaAoCampo(QLineEdit *campo, int quanto)
{
    // Text that is not a number counts as 0: " x" with -1 gives -1.
    campo->setText(QString::number(numeroDe(campo->text()) + quanto));
}

void MATRI::Lanca()
{
    if (ps->currentText().isEmpty())
        ps->setEditText(matriculado);
    // Without a real date in A13, no student is added.
    if (!A13->realDateForCommand())
        return;

    // The same student number twice in one class is refused.
    if (ProcuraAluno(a10->text()) >= 0) {
        services().message(jaNaTurma, {}, platform::Icon::Warning);
        shell::ListraGrade(Grid1, platform::stripeColour);
        return;
    }
    // An amount that is no amount is told by its box and adds nothing, never read as zero.
    const std::optional<platform::Money> taxa = A7->money();
    if (!taxa)
        return;
    const std::optional<platform::Money> mensalidade = A9->money();
    if (!mensalidade)
        return;

    AlunoDoRol aluno;
    aluno.novo = true;
    Matricula &m = aluno.matricula;
    // The hidden proposal becomes the new row's code, and the next proposal is one more: code 41
    // added, 42 proposed.
    m.Codigo = Codigo->text().toLongLong();
    m.A7 = *taxa;
    m.A8 = A8->clipText();
    m.A9 = *mensalidade;
    m.A10 = a10->text();
    m.A11 = a11->currentText();
    m.A12 = a12->date();
    m.A13 = A13->date();
    m.A14 = ps->currentText();
    acrescentaAoRol(aluno);
    Codigo->setText(codigoDaMatricula(m.Codigo + 1));
    // One place fewer in QTDA: 10 becomes 9.
    somaAoCampo(A6, -1);
    A13->setDate(services().today());
    a10->setFocus();
}

void MATRI::RetiraAluno(int linha)
{
    const qsizetype indice = indiceNoRol(linha);
    if (indice < 0)
        return;
    const Matricula &m = m_rol.at(indice).matricula;
    // The student's details go back into the boxes, so Lança can add him again, and his place is
    // returned to QTDA.
    a10->setText(m.A10);
    a11->setEditText(m.A11);
    A13->setDate(m.A13);
    ps->setEditText(m.A14);
    somaAoCampo(A6, 1);
    retiraDoRol(indice);
}

void MATRI::MudaPosicao()
{
    const qsizetype indice = indiceNoRol(Grid1->row());
    if (indice < 0)
        return;
    // The grid row is kept so that the cell can be rewritten, and restored on failure, after the
    // dialog.
    const int linha = Grid1->row();
    const QString anterior = m_rol.at(indice).matricula.A14;
    QString posicao = anterior;
    // NovaPosição edits posicao in place; false ends here with nothing changed.
    if (!shell::Posi::NovaPosição(posicao))
        return;
    AlunoDoRol &aluno = m_rol[indice];
    aluno.matricula.A14 = posicao;
    Grid1->setTextMatrix(linha, Posicao, posicao);
    // A student added since the load has no stored row yet, and his number may be another's: the
    // save stores his position.
    if (aluno.novo)
        return;
    // The stored row is found by enrolment code; when none is found, the change stays on screen
    // for the roster's save.
    const auto lida = std::find_if(m_lidas.cbegin(), m_lidas.cend(),
                                   [&](const Matricula &m) { return m.Codigo == aluno.matricula.Codigo; });
    if (lida == m_lidas.cend())
        return;
    // Only the position differs from the row as read, so gravaComoCarregado sees a single changed
    // column.
    Matricula minha = *lida;
    minha.A14 = posicao;
    const shell::Regravado<Matricula> r = shell::gravaComoCarregado(
        tabelaMatricula(), *lida, minha,
        [](const Matricula &l, const Matricula &m) {
            const platform::BusyPointer ampulheta;
            return regravaMatricula(l, m);
        },
        [this](const QString &coluna) { return rotulo(coluna); });
    if (!r.ok()) {
        // A failed save puts the old position back in both the roster and the grid.
        m_rol[indice].matricula.A14 = anterior;
        Grid1->setTextMatrix(linha, Posicao, anterior);
        // No column of the row is never merged: no save here is refused outright, so there is no
        // reload to offer.
        shell::avisaNaoRegravado(r, QStringLiteral("gravar a nova posição do aluno"));
        return;
    }
    mostraGravada(indice, *r.gravado);
    // mantidos lists columns that kept another computer's value; when there are none, the plain
    // save message is shown.
    if (r.mantidos.isEmpty())
        shell::avisaGravacao({}, r.status);
    else
        shell::avisaRegravado(QStringLiteral("Posição gravada."), r.mantidos, r.status);
}

void MATRI::mostraGravada(qsizetype indice, const Matricula &gravada)
{
    // The row as read is the row as stored now: the roster's save does not take it for another
    // computer's change, and replaces it with the roster's copy, which now holds what that
    // computer saved in it.
    for (Matricula &lida : m_lidas) {
        if (lida.Codigo == gravada.Codigo)
            lida = gravada;
    }
    // The roster entry becomes the stored row, no longer new, and every cell of its grid line is
    // rewritten.
    m_rol[indice] = doArquivo(gravada);
    const QStringList celulas = celulasDe(m_rol.at(indice));
    const int linha = Grid1->fixedRows() + int(indice);
    for (int coluna = 0; coluna < celulas.size(); ++coluna)
        Grid1->setTextMatrix(linha, coluna, celulas.at(coluna));
}

QString MATRI::rotulo(const QString &coluna) const
{
    // The control number is shown only in the list of every enrolment, under its heading.
    if (coluna == u"Codigo")
        return QStringLiteral("CONTROLE");
    // Stored column names are mapped to the boxes that show them, so conflict messages use the
    // screen captions; an unknown column is named as it stands.
    const QList<std::pair<const char *, const QWidget *>> caixas = {
        {"A1", A1},   {"A2", A2},   {"A3", A3},   {"A4", A4},   {"A5", A5},   {"A6", A6},
        {"A7", A7},   {"A8", A8},   {"A9", A9},   {"A10", a10}, {"A11", a11}, {"A12", a12},
        {"A13", A13}, {"A14", ps},  {"k1", K1},   {"k2", K2},   {"k3", k3}};
    for (const auto &[nome, caixa] : caixas) {
        if (coluna == QLatin1String(nome))
            return shell::rotuloDoCampo(caixa, coluna);
    }
    return coluna;
}

void MATRI::Grava()
{
    confirmaEGrava(rolNaTela());
}

RolDaTurma MATRI::rolNaTela() const
{
    RolDaTurma rol;
    rol.curso = A1->currentText();
    rol.turma = A2->currentText();
    rol.inicio = A3->date();
    rol.turno = A4->text();
    rol.horario = A5->text();
    rol.vagas = A6->text();
    rol.k1 = K1->currentText();
    rol.k2 = K2->currentText();
    rol.k3 = k3->toPlainText();
    // readChanges gives the print lines as edited; when it gives nothing, the two boxes' texts are
    // taken as they are.
    rol.impressao = m_impressao.readChanges().value_or(DadosDeImpressao{X1->text(), X2->text()});
    // The lines as last shown are the base that the save compares against.
    rol.impressaoLida = m_impressao.shown();
    rol.alunos = m_rol;
    rol.lidas = m_lidas;
    return rol;
}

void MATRI::confirmaEGrava(const RolDaTurma &rol)
{
    // An empty NR.DIAS goes back to 30 before the billing reads it.
    if (Text1->text().isEmpty())
        Text1->setText(QStringLiteral("30"));
    if (K2->currentText().trimmed().isEmpty()) {
        services().message(QStringLiteral("Selecione o nome do funcionário."), {}, platform::Icon::Warning);
        K2->setFocus();
        return;
    }
    const bool lancar = Check1->isChecked();
    // Ticked with no payment method, the new students would be saved unbilled for good, also by
    // the save that takes a student out.
    if (lancar && K1->currentText().isEmpty() && temAlunoNovo(rol.alunos)) {
        services().message(QStringLiteral("Escolha a forma de pagamento: sem ela os alunos novos não serão lançados "
                                          "no financeiro."),
                           {}, platform::Icon::Warning);
        K1->setFocus();
        return;
    }
    // When the box is unticked, the user is told once and the save goes on without billing.
    if (!lancar)
        services().message(QStringLiteral("Não será movimentado o financeiro nesta operação."));
    if (services().message(QStringLiteral("Confirma operação?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;

    const auto semTurma = [&](const QString &mensagem, QWidget *campo) {
        const auto grava = [](const DadosDeImpressao &lidos, const DadosDeImpressao &meus) {
            const platform::BusyPointer ampulheta;
            return regravaDadosDeImpressao(lidos, meus);
        };
        // Saved as the roster's save saves them, with no message of its own: the message is why
        // the roster was not saved.
        (void)gravaImpressao(rol, grava, QStringLiteral("gravar os dados para impressão"));
        services().message(mensagem, {}, platform::Icon::Warning);
        campo->setFocus();
    };
    // The course is checked before the class; either way, only the print lines are saved.
    if (rol.curso.trimmed().isEmpty())
        return semTurma(QStringLiteral("Selecione o curso antes de Confirmar."), A1);
    if (rol.turma.trimmed().isEmpty())
        return semTurma(QStringLiteral("Selecione a turma antes de Confirmar."), A2);

    Cobranca cobranca;
    // Billing needs both the tick and a payment method. Ticked without a method can reach this
    // point only when no student is new.
    cobranca.lancar = lancar && !K1->currentText().isEmpty();
    cobranca.parcelas = A8->clipText();
    // A day count that is not a number ("abc") bills with 0.
    cobranca.dias = numeroDe(Text1->text());
    cobranca.hoje = services().today();

    // The roster's save carries the print lines: asked about a line both computers changed, it is
    // done again whole with her answer.
    GravacaoDoRol gravacao;
    // gravaRol runs inside the rewrite of the print lines, so one call saves both. The roster's
    // own result is folded in: a print line written while the roster failed counts as failed, and
    // every outcome but a both-changed conflict takes the roster's status.
    const auto grava = [&](const DadosDeImpressao &lidos, const DadosDeImpressao &meus) {
        const platform::BusyPointer ampulheta;
        RolDaTurma comAsLinhas = rol;
        comAsLinhas.impressaoLida = lidos;
        comAsLinhas.impressao = meus;
        gravacao = gravaRol(comAsLinhas, cobranca);
        platform::RewriteResult<DadosDeImpressao> r = gravacao.impressao;
        if (r.outcome == platform::AsLoaded::Written && !gravacao.ok())
            r.outcome = platform::AsLoaded::Failed;
        if (r.outcome != platform::AsLoaded::BothChanged)
            r.status = gravacao.status;
        return r;
    };
    const shell::Regravado<DadosDeImpressao> impressao =
        gravaImpressao(rol, grava, QStringLiteral("gravar a matrícula; nada foi gravado"));
    // A failure has already been told inside gravaImpressao.
    if (!impressao.ok())
        return;
    const platform::BusyPointer ampulheta;
    // Renumbered students move the next proposal past the highest number given: proposal 42 with
    // one student saved as 45 gives 46.
    qint64 seguinte = Codigo->text().toLongLong();
    for (const Renumeracao &r : gravacao.renumeradas) {
        services().message(QStringLiteral("O número de matrícula %1 já fora dado em outro computador; o aluno \"%2\" "
                                          "foi gravado com o número %3.")
                               .arg(codigoDaMatricula(r.proposto), r.aluno, codigoDaMatricula(r.gravado)),
                           {}, platform::Icon::Information);
        seguinte = std::max(seguinte, r.gravado + 1);
    }
    Codigo->setText(codigoDaMatricula(seguinte));
    // The places left, as the save computed them.
    A6->setText(gravacao.vagas);
    // Counted as saved until the roster as stored is shown.
    TT->setText(QString::number(rol.alunos.size()));
    avisaOQueOutroComputadorGravou(gravacao);
    shell::avisaRegravado(QStringLiteral("Operação realizada com sucesso."), impressao.mantidos, gravacao.status,
                          platform::Icon::Information);

    // The roster as stored: this save's rows and what another computer saved meanwhile.
    const platform::ReadResult<QList<Matricula>> gravadas = matriculasDaTurma(rol.curso, rol.turma);
    if (!gravadas.ok()) {
        shell::avisaFalha(QStringLiteral("ler as matrículas da turma"), gravadas.status());
        return;
    }
    mostraRol(*gravadas);
}

void MATRI::avisaOQueOutroComputadorGravou(const GravacaoDoRol &gravacao)
{
    const auto aluno = [](const Matricula &m) { return m.A10 + QStringLiteral(" - ") + m.A11; };
    // A single message lists every student whose row another computer changed or removed.
    if (!gravacao.alteradasPorOutro.isEmpty()) {
        QStringList alunos;
        for (const Matricula &m : gravacao.alteradasPorOutro)
            alunos << aluno(m);
        services().message(QStringLiteral("Outro computador alterou ou retirou estes alunos da turma depois que ela foi "
                                          "carregada aqui. Ficou gravado o que ele gravou; o que foi feito aqui com "
                                          "eles não foi gravado:\n%1")
                               .arg(alunos.join(u'\n')),
                           {}, platform::Icon::Warning);
    }
    // Enrolled by another computer meanwhile: refused as the roster refuses a student twice.
    for (const Matricula &m : gravacao.jaNaTurma)
        services().message(jaNaTurma + u'\n' + aluno(m), {}, platform::Icon::Warning);
}

shell::Regravado<DadosDeImpressao> MATRI::gravaImpressao(const RolDaTurma &rol, const GravaImpressao &grava,
                                                          const QString &oQue)
{
    // The lines last read are the base; when none were read, the lines being saved serve as their
    // own base.
    const shell::Regravado<DadosDeImpressao> r =
        shell::gravaComoCarregado(tabelaDadosDeImpressao(), rol.impressaoLida.value_or(rol.impressao), rol.impressao,
                                  grava, rotulosDaImpressao());
    // On success the stored lines are shown again, which makes them the base for the next save.
    if (r.ok())
        m_impressao.show(*r.gravado);
    else
        (void)shell::avisaNaoRegravado(r, oQue);
    return r;
}

void MATRI::Apaga()
{
    // Both checks give the same message; only the focus differs, going to the course or else to
    // the class.
    if (A1->currentText().trimmed().isEmpty()) {
        services().message(realizeABusca, {}, platform::Icon::Warning);
        A1->setFocus();
        return;
    }
    if (A2->currentText().trimmed().isEmpty() || a11->currentText().trimmed().isEmpty()) {
        services().message(realizeABusca, {}, platform::Icon::Warning);
        A2->setFocus();
        return;
    }
    platform::BusyPointer ampulheta;
    const QString nome = a11->currentText();
    if (services().message(QStringLiteral("Deseja apagar o aluno \"%1\"?").arg(nome), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // Only the class shown loses the student, and only through its save, once confirmed.
    const qsizetype indice = ProcuraAluno(a10->text());
    if (indice < 0) {
        services().message(QStringLiteral("Não foi possivel encontrar o aluno \"%1\".").arg(nome), {},
                           platform::Icon::Warning);
        return;
    }
    // The save runs on a copy of the roster without the student; m_rol itself changes only when a
    // successful save reloads it.
    RolDaTurma rol = rolNaTela();
    rol.alunos.removeAt(indice);
    // A student deleted frees his place.
    rol.vagas = QString::number(numeroDe(rol.vagas) + 1);
    confirmaEGrava(rol);
}

void MATRI::Ver()
{
    platform::BusyPointer ampulheta;
    // The grid is cut back to its headings first, so a failed read leaves it empty.
    Grid2->setRows(Grid2->fixedRows());
    const platform::ReadResult<QList<Matricula>> todas = todasAsMatriculas();
    if (!todas.ok()) {
        shell::avisaFalha(QStringLiteral("ler as matrículas"), todas.status());
        return;
    }
    m_listadas.clear();
    Grid2->setRedraw(false);
    for (const Matricula &m : *todas) {
        Grid2->addItem({QString::number(m.Codigo), m.A11, m.A1, m.A2});
        // Each listed row is kept by its code, so a double-click finds the row as it was listed.
        m_listadas.insert(m.Codigo, m);
    }
    Grid2->setRedraw(true);
    shell::ListraGrade(Grid2, platform::stripeColour);
}

void MATRI::ApagaDaLista(int linha)
{
    // Heading rows and rows past the end are ignored.
    if (linha < Grid2->fixedRows() || linha >= Grid2->rows())
        return;
    if (services().message(QStringLiteral("Deseja apagar este aluno do módulo matrícula?"), QStringLiteral("Matrícula"),
                           platform::Icon::Question, platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    const QString codigo = Grid2->textMatrix(linha, 0);
    const auto listada = m_listadas.constFind(codigo.toLongLong());
    if (listada == m_listadas.cend())
        return;
    const platform::RewriteResult<Matricula> r = [&] {
        const platform::BusyPointer ampulheta;
        // The deletion is given the row as listed, not a fresh read.
        return apagaMatriculaMostrada(*listada);
    }();
    if (r.ok())
        shell::avisaGravacao(
            QStringLiteral("Operação realizada, não esqueça de excluir os lançamentos do contas a receber."), r.status);
    else if (r.outcome == platform::AsLoaded::Deleted)
        services().message(QStringLiteral("A matrícula %1 não foi encontrada: outro computador pode já tê-la apagado.")
                               .arg(codigo),
                           {}, platform::Icon::Warning);
    else
        shell::avisaNaoApagado(r, tabelaMatricula(), [this](const QString &c) { return rotulo(c); },
                               QStringLiteral("apagar a matrícula"), shell::Recarga::JaRelida);
    // The list is read again whatever the outcome.
    Ver();
}

void MATRI::ImprimeTurma()
{
    // Report1 keeps its settings from earlier prints; this print sets its file, template and
    // selection.
    Report1.dataFile = arquivoMatriculas;
    Report1.templateName = QStringLiteral("Matri.rpt");
    // Only rows whose A1 and A2 equal the course and class shown are printed.
    Report1.selection = platform::Selection::equal(QStringLiteral("A1"), A1->currentText())
                        && platform::Selection::equal(QStringLiteral("A2"), A2->currentText());
    shell::avisaRelatorio(platform::runReport(Report1));
}

void MATRI::ImprimeCarne()
{
    qint64 &numero = NumeroCarne();
    const platform::ReadResult<qint64> proposto = numeroPropostoDoCarne();
    if (proposto.ok())
        numero = *proposto;
    // The installment count is the number that A8's text begins with, so "12" gives twelve
    // coupons.
    const DadosDoCarne dados{a11->currentText(), A2->currentText(), A1->currentText(), A9->text(), A5->text(),
                             X1->text(), X2->text(), X3->text(), X4->text(), a12->date(), numeroInicial(A8->text())};
    // A roster loaded from old enrolments may bring no valid first due date; no coupon can fall
    // due then, and the counter is left alone.
    if (dados.parcelas > 0 && !dados.primeiroVencimento.isValid()) {
        services().message(QStringLiteral("Data da 1ª mensalidade inválida. O carnê não foi impresso."), {},
                           platform::Icon::Warning);
        return;
    }
    const qint64 proposta = numero;
    numero = Carne::pedeNumero(proposta, this);
    // Proposto when the prompt returned the proposal unchanged, Digitado when another number was
    // typed.
    const registrations::OrigemDoNumero origem =
        numero == proposta ? registrations::OrigemDoNumero::Proposto : registrations::OrigemDoNumero::Digitado;
    const CarnePreparado preparado = preparaCarne(dados, numero, origem);
    if (!preparado.ok()) {
        shell::avisaFalha(QStringLiteral("preparar o carnê"), preparado.status);
        return;
    }
    shell::avisaGravacao({}, preparado.status);
    // The booklet's first coupon may carry a different number from the one confirmed; the user is
    // then told both.
    if (preparado.primeiro != numero)
        services().message(QStringLiteral("Outro computador imprimiu um carnê enquanto esta janela esperava: o número "
                                          "%1 pode já ter sido usado. O carnê começa em %2.")
                               .arg(numero)
                               .arg(preparado.primeiro),
                           {}, platform::Icon::Information);
    // The counter takes what preparaCarne reports, and the next booklet in this run proposes from
    // it.
    numero = preparado.contador;
    Report1.dataFile = caminhoImCarne();
    Report1.templateName = QStringLiteral("Carne.rpt");
    Report1.selection = {};
    Report1.destination = platform::ReportDestination::Preview;
    shell::avisaRelatorio(platform::runReport(Report1));
}

void MATRI::ImprimeFicha()
{
    Report1.dataFile = arquivoMatriculas;
    // The school's name goes to the template as formula X1.
    Report1.formulas.insert(QStringLiteral("X1"), shell::sessao().NomeEscola());
    Report1.selection = platform::Selection::equal(QStringLiteral("a1"), A1->currentText())
                        && platform::Selection::equal(QStringLiteral("a11"), a11->currentText());
    Report1.templateName = QStringLiteral("matrix.rpt");
    shell::avisaRelatorio(platform::runReport(Report1));
}

} // namespace enrolment
