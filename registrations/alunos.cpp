/*
 * The student register: a row of picture commands mirrored in the menu bar, a print menu, a
 * four-button navigator, and a tab widget with the form, the student's enrolments and the
 * student's accounts. The constructor builds the widgets, ties focus and keys, and binds each box
 * to a field of Aluno through m_tela, which also remembers the student last shown or stored.
 * Altera and Exclui compare that remembered student's number with C1 to choose between rewriting
 * what was loaded and writing what was typed. m_numeroProposto holds the number NUMERO proposed
 * until a student is shown or stored; while C1 still holds it, leaving C1 loads nothing.
 */
#include "registrations/alunos.h"

#include "accounts/records/conta.h"
#include "enrolment/records/matricula.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/tab_pages.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/hand_overs.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/common/load_on_leave.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace registrations {

using platform::PictureButton;
using platform::services;
using shell::avisaFalha;

namespace {

// The register's rows: a caption over its box, one row every 585 twips.
constexpr int alturaRotulo = 225;
// Caption 225 plus box 315 makes 540 of each 585-twip row, leaving 45 twips above the next
// caption.
constexpr int alturaCaixa = 315;

// Row n's caption top in twips: linha(1) is 120, linha(3) is 120 + 2 × 585 = 1290, which fromTwips
// makes (1290 + 7) / 15 = 86 pixels.
constexpr int linha(int n)
{
    return 120 + (n - 1) * 585;
}

// A small picture button with its tip; no tip when `dica` is empty.
PictureButton *figura(const platform::TwipsLayout &at, const char *nome, platform::Meaning significado,
                      const QString &dica, int esquerda, int topo, int largura, int altura)
{
    // The button has no text; only the meaning's picture, at the small size, shows what it does.
    auto *botao = at.place(new PictureButton(QString(), at.area()), nome, esquerda, topo, largura, altura);
    platform::showMeaning(botao, significado, platform::smallPictureSize);
    botao->setToolTip(dica);
    return botao;
}

// Dropping the current item first keeps an item from staying selected under the new edit text;
// with an empty text it blanks the box while its list stays.
void poeTexto(platform::ComboBox *box, const QString &texto)
{
    box->setCurrentIndex(-1);
    box->setEditText(texto);
}

// The position of an account as the financial tab words it; an operation it does not know, or an
// account without a status, has none.
QString situacaoDaConta(const accounts::Conta &conta)
{
    // Without a status nothing is shown, whatever the operation.
    if (conta.BX.isEmpty())
        return {};
    // Only the closing word depends on the operation: an open account reads "Em aberto" either
    // way, a closed receivable "Recebida", a closed payable "Pago".
    const bool aberta = conta.BX == accounts::contaAberta;
    if (conta.D1 == accounts::operacaoReceber)
        return aberta ? QStringLiteral("Em aberto") : QStringLiteral("Recebida");
    if (conta.D1 == accounts::operacaoPagar)
        return aberta ? QStringLiteral("Em aberto") : QStringLiteral("Pago");
    return {};
}

} // namespace

// The build steps run in this order because constroiComandos makes SSTab1, which the next two add
// their pages to, and ligaCampos and ligaAoAluno need every box already made.
ALUNOS::ALUNOS(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ALUNOS"));
    setWindowTitle(QStringLiteral("Cadastro de Alunos"));

    auto *fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("fundo"));
    platform::fillBackground(fundo, platform::windowColour);
    setCentralWidget(fundo);

    constroiComandos(fundo);
    constroiCadastro();
    constroiGrades();
    ligaCampos();
    ligaAoAluno();

    // 11400 × 8700 twips is (11400 + 7) / 15 = 760 by (8700 + 7) / 15 = 580 pixels; the menu bar's
    // height is added because it sits above the central widget.
    setFixedSize(platform::fromTwips(11400), platform::fromTwips(8700) + menuBar()->sizeHint().height());
    // A new number and the student count are proposed, then the option and name lists are filled,
    // before the window is centred.
    NUMERO();
    OPCAO();
    shell::CentraForm(this);
    // Both grids start with one row; preencheHistorico and preencheFinanceiro return them to that
    // before refilling.
    for (platform::Grid *grid : {Grid1, Grid2}) {
        grid->setRows(1);
        grid->setRowHeightMin(500);
    }
    // The window opens on the name box, ready for a Busca.
    C2->setFocus();
}

void ALUNOS::constroiComandos(QWidget *fundo)
{
    using C = platform::Command<ALUNOS>;
    using platform::Meaning;
    // menuBar() belongs to the main window, not to fundo, so addCommands finds no menu bar drawn
    // over fundo and returns 0, which is not needed. The row starts at 120 twips and steps 660, so
    // the sixth button (Volta) spans 3420 to 4020, short of NR at 4200. With a menu bar present,
    // the Alt letters go to the menu entries and the tips show the captions without '&' and
    // trailing blanks.
    platform::addCommands(this, menuBar(), fundo,
                          {C{"SSCommand1", "mnuInclui", QStringLiteral("&Inclui    "), Meaning::Save, &ALUNOS::Inclui,
                             &SSCommand1, &mnuInclui},
                           C{"SSCommand2", "mnuLimpa", QStringLiteral("&Limpa"), Meaning::Clear, &ALUNOS::Limpa,
                             &SSCommand2, &mnuLimpa},
                           C{"SSCommand3", "mnuPesquisa", QStringLiteral("&Pesquisa"), Meaning::Search,
                             &ALUNOS::Pesquisa, &SSCommand3, &mnuPesquisa},
                           C{"SSCommand4", "mnuAltera", QStringLiteral("&Altera   "), Meaning::Change, &ALUNOS::Altera,
                             &SSCommand4, &mnuAltera},
                           C{"SSCommand5", "mnuExclui", QStringLiteral("&Exclui"), Meaning::Delete, &ALUNOS::Exclui,
                             &SSCommand5, &mnuExclui},
                           C{"SSCommand8", "mnuVolta", QStringLiteral("&Volta               "), Meaning::Back,
                             &ALUNOS::Volta, &SSCommand8, &mnuVolta}},
                          platform::ButtonRow(120, 60, 600, 540, 660, platform::ButtonRow::Text::TipOnly));
    // The toolbar's buttons have no accessible name of their own beside the tip.
    for (PictureButton *botao : {SSCommand1, SSCommand2, SSCommand3, SSCommand4, SSCommand5, SSCommand8})
        botao->setAccessibleName(QString());

    // The prints stand in a menu of their own, before "Volta".
    mnuImpressao = new QMenu(QStringLiteral("I&mpressão"), menuBar());
    // mnuVolta was filled in by addCommands through its actionMember, so the print menu can be put
    // before it only after that call.
    mnuImpressao->setObjectName(QStringLiteral("mnuImpressao"));
    menuBar()->insertMenu(mnuVolta, mnuImpressao);
    // One row of the print menu: where the action is kept, its objectName, its text and the method
    // it runs.
    struct Impressao {
        QAction **acao;
        const char *nome;
        QString texto;
        void (ALUNOS::*imprime)();
    };
    // Each print becomes an action of the submenu, kept in its member and named as the window
    // names it.
    for (const Impressao &i : std::initializer_list<Impressao>{
             {&mnuFicha, "mnuFicha", QStringLiteral("Ficha Cadastral"), &ALUNOS::FichaCadastral},
             {&mnuCarteira, "mnuCarteira", QStringLiteral("Carteira de Identificação"),
              &ALUNOS::CarteiraDeIdentificacao},
             {&mnuEtiqueta, "mnuEtiqueta", QStringLiteral("Etiqueta Individual"), &ALUNOS::EtiquetaIndividual},
             {&mnuLista, "mnuLista", QStringLiteral("Lista de Alunos"), &ALUNOS::ListaDeAlunos},
             {&mnuMalaDireta, "mnuMalaDireta", QStringLiteral("Etiquetas p/ Mala Direta"),
              &ALUNOS::EtiquetasMalaDireta}}) {
        *i.acao = mnuImpressao->addAction(i.texto, this, i.imprime);
        (*i.acao)->setObjectName(QLatin1String(i.nome));
    }

    const platform::TwipsLayout at(fundo);
    // NR shows the number of students NUMERO counted.
    NR = at.place(new QLabel(fundo), "NR", 4200, 150, 1200, 360);
    NR->setAlignment(Qt::AlignCenter);
    NR->setFrameShape(QFrame::Box);
    NR->setStyleSheet(QStringLiteral("QLabel { background: white; color: red; font-weight: bold; }"));
    at.place(new QLabel(QStringLiteral("NAVEGADOR:"), fundo), "Navegador", 8760, 0, 2400, alturaRotulo);
    // The tabs start at 720 twips, below the command row, which ends at 60 + 540 = 600.
    SSTab1 = at.place(new QTabWidget(fundo), "SSTab1", 120, 720, 11160, 7860);
    // A required or refused box on a page not in front brings that page forward when the focus is
    // sent back to it.
    platform::pagesFollowFocus(SSTab1);

    struct Passo {
        PictureButton **botao;
        const char *nome;
        QString dica;
        platform::Meaning significado;
        void (ALUNOS::*vai)();
    };
    // The navigator buttons stand at 8760, 9345, 9930 and 10515 twips; the last ends at 11085,
    // inside the window's 11400.
    int esquerda = 8760;
    for (const Passo &p :
         {Passo{&Command9, "Command9", QStringLiteral("Primeiro"), platform::Meaning::First, &ALUNOS::Primeiro},
          Passo{&Command10, "Command10", QStringLiteral("Anterior"), platform::Meaning::Previous, &ALUNOS::Anterior},
          Passo{&Command11, "Command11", QStringLiteral("Próximo"), platform::Meaning::Next, &ALUNOS::Proximo},
          Passo{&Command12, "Command12", QStringLiteral("Último"), platform::Meaning::Last, &ALUNOS::Ultimo}}) {
        *p.botao = figura(at, p.nome, p.significado, p.dica, esquerda, 240, 570, 450);
        (*p.botao)->setAccessibleName(p.dica);
        connect(*p.botao, &QAbstractButton::clicked, this, p.vai);
        esquerda += 585;
    }
}

void ALUNOS::constroiCadastro()
{
    // The page is made without a parent; addTab gives it to the tab widget.
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("Cadastro"));
    SSTab1->addTab(p, QStringLiteral("01- Cadastro"));
    const platform::TwipsLayout at(p);
    // The caption is as wide as its box, and no shortcut of it leads there.
    const auto campo = [&at](auto *box, const char *nome, const QString &rotulo, int n, int esquerda, int largura,
                             int altura = alturaCaixa) {
        // The caption sits at the row's top and the box 225 twips below it; `altura` lets the
        // remarks box be taller than the rest.
        at.place(new QLabel(rotulo, at.area()), "", esquerda, linha(n), largura, alturaRotulo);
        return at.place(box, nome, esquerda, linha(n) + alturaRotulo, largura, altura);
    };
    // Plain text boxes and editable lists, each made on the register page.
    const auto texto = [p] { return new QLineEdit(p); };
    const auto lista = [p] { return new platform::ComboBox(platform::ComboBox::Style::Editable, p); };

    C1 = campo(texto(), "C1", QStringLiteral("NÚMERO:"), 1, 120, 900);
    C2 = campo(lista(), "C2", QStringLiteral("NOME:"), 1, 1140, 3600);
    // The button beside the name box, at the box's own height, runs Busca by the name typed.
    Command1 = at.place(new PictureButton(QStringLiteral("< Busca"), p), "Command1", 4800, linha(1) + alturaRotulo,
                        900, alturaCaixa);
    C13 = campo(lista(), "C13", QStringLiteral("SEXO:"), 1, 5820, 1200);
    C9 = campo(texto(), "C9", QStringLiteral("TELEFONE:"), 1, 7140, 1800);
    C11 = campo(new platform::MaskedEdit(p), "C11", QStringLiteral("CPF/CNPJ: "), 2, 120, 3000);
    C12 = campo(texto(), "C12", QStringLiteral("RG/INSC. ESTADUAL:"), 2, 3240, 3000);
    C4 = campo(texto(), "C4", QStringLiteral("ENDEREÇO:"), 3, 120, 7440);
    C5 = campo(texto(), "C5", QStringLiteral("BAIRRO:"), 4, 120, 2400);
    C6 = campo(texto(), "C6", QStringLiteral("CIDADE:"), 4, 2640, 2600);
    C7 = campo(texto(), "C7", QStringLiteral("UF.:"), 4, 5360, 600);
    C8 = campo(texto(), "C8", QStringLiteral("CEP:"), 4, 6080, 1480);
    C10 = campo(texto(), "C10", QStringLiteral("E-MAIL:"), 5, 120, 5400);
    C3 = campo(new shell::DateBox(p), "C3", QStringLiteral("DATA NASC.:"), 5, 5640, 1920);
    C14 = campo(texto(), "C14", QStringLiteral("PROFISSÃO:"), 6, 120, 3600);
    C15 = campo(lista(), "C15", QStringLiteral("EMPREGADO:"), 6, 3840, 1300);
    C17 = campo(texto(), "C17", QStringLiteral("TELEFONE COM.:"), 6, 5260, 2300);
    C16 = campo(texto(), "C16", QStringLiteral("NOME DA EMPRESA:"), 7, 120, 7440);
    C18 = campo(texto(), "C18", QStringLiteral("GRAU DE ESCOLARIDADE:"), 8, 120, 3000);
    C19 = campo(lista(), "C19", QStringLiteral("CONCLUIDO:"), 8, 3240, 1300);
    C20 = campo(lista(), "C20", QStringLiteral("COMO SOUBE DO CURSO:"), 8, 4660, 2460);
    // The small button beside C20 opens the editing of the "how they heard" option list.
    Command4 = figura(at, "Command4", platform::Meaning::OptionList, {}, 7180, linha(8) + alturaRotulo, 360,
                      alturaCaixa);
    C39 = campo(texto(), "C39", QStringLiteral("NOME DO PAI:"), 9, 120, 7440);
    C40 = campo(texto(), "C40", QStringLiteral("NOME DA MÃE:"), 10, 120, 7440);
    C21 = campo(new QPlainTextEdit(p), "C21", QStringLiteral("OBSERVAÇÕES:"), 11, 120, 7440, 945);

    // C1 takes no more characters than a student number has digits.
    platform::limitTypedLength(C1, digitosDoNumero);
    C11->setMaxLength(64);
    // Tab leaves the remarks like any other box; Enter starts a new line.
    C21->setTabChangesFocus(true);
    // The sex and the two yes/no boxes have fixed items; C2 and C20 are filled from the files in
    // OPCAO.
    shell::replaceItems(C13, {QStringLiteral("MASC."), QStringLiteral("FEM.")});
    for (platform::ComboBox *simOuNao : {C15, C19})
        shell::replaceItems(simOuNao, {QStringLiteral("SIM"), QStringLiteral("NÃO")});

    // The photograph, to the right of rows 2 to 11; the picture is 206 x 208 pixels. Beside its
    // file name M29 stands the button that picks it.
    auto *moldura = at.place(new QFrame(p), "Frame1", 7800, linha(2), 3240, 3480);
    // The photo frame's own layout: coordinates inside it count from the frame's corner.
    const platform::TwipsLayout naMoldura(moldura);
    naMoldura.place(new QLabel(QStringLiteral("FOTO:"), moldura), "", 60, 0, 1200, alturaRotulo);
    IMG1 = naMoldura.place(new QLabel(moldura), "IMG1", 60, alturaRotulo + 60, 3090, 3120);
    IMG1->setFrameShape(QFrame::Box);
    // A picture of any size is stretched to the label.
    IMG1->setScaledContents(true);
    // M29 holds the photo's file name; mostraFoto and LocalizaFoto read and write it, and it is
    // stored with the student.
    M29 = new QLineEdit(p);
    at.place(new QLabel(QStringLiteral("FOTO: (dimensões 206 x 208 pixels)"), p), "", 7860, 4245, 3180, alturaRotulo);
    at.place(M29, "M29", 7860, 4470, 2700, alturaCaixa);
    Command5 = figura(at, "Command5", platform::Meaning::Photo,
                      QStringLiteral("Localiza foto (a foto deve estar salva dentro da pasta do software)."), 10620,
                      4470, 360, alturaCaixa);

    // The enrolment button under the photo, in bold, hands this student to the enrolment window.
    Command2 = at.place(new PictureButton(QStringLiteral("Fazer matrícula"), p), "Command2", 7800, 4905, 3240, 495);
    QFont negrito = Command2->font();
    negrito.setBold(true);
    Command2->setFont(negrito);
}

void ALUNOS::constroiGrades()
{
    // Each grid page is one grid filling the page, on a page of its own.
    const auto grade = [this](const QString &titulo, const char *nome) {
        auto *pagina = new QWidget;
        SSTab1->addTab(pagina, titulo);
        return platform::TwipsLayout(pagina).place(new platform::Grid(pagina), nome, 120, 120, 10860, 7140);
    };
    Grid1 = grade(QStringLiteral("02- Histórico"), "Grid1");
    Grid2 = grade(QStringLiteral("03- Financeiro"), "Grid2");
    // Grid1's columns are in the order preencheHistorico fills them; Grid2's in the order
    // preencheFinanceiro does.
    Grid1->setHeadings({{QStringLiteral("CURSO"), 70}, {QStringLiteral("TURMA"), 14},
                        {QStringLiteral("DATA INICIO"), 14}, {QStringLiteral("HORÁRIO"), 19},
                        {QStringLiteral("POSIÇÃO"), 24}, {QStringLiteral("DATA"), 21}});
    Grid2->setHeadings({{QStringLiteral("DESCRITIVO / CURSO"), 65}, {QStringLiteral("PARCELA"), 12},
                        {QStringLiteral("DATA VENCIMENTO"), 17}, {QStringLiteral("VALOR"), 14},
                        {QStringLiteral("POSIÇÃO"), 24}});
}

void ALUNOS::ligaCampos()
{
    // The order is a circle from C2 round to C1 and back to C2. Qt's focus chain holds the
    // window's other widgets too, so the run starts at the toolbar, the first focusable widget the
    // window made: the circle then closes from C21 to the toolbar through widgets that are hidden
    // while the register tab is shown.
    platform::tabChain({SSCommand1, SSCommand2, SSCommand3, SSCommand4, SSCommand5, SSCommand8, Command9, Command10,
                        Command11, Command12, SSTab1, Command2, M29, Command5, Command1, Command4, C1, C2, C13, C9,
                        C11, C12, C4, C5, C6, C7, C8, C10, C3, C14, C15, C17, C16, C18, C19, C20, C39, C40, C21});

    // These handlers are added before fieldEntry's, so they see each key, the Enter too, before
    // fieldEntry does.
    platform::onKeyPress(C2, [this](int &key) { shell::CompletaCombo(C2, key); });
    platform::onKeyPress(C20, [this](int &key) { shell::CompletaCombo(C20, key); });
    using platform::EnterKey;
    // C1 and the parents' names select their whole text on entering; the other boxes keep the
    // caret where it falls; the remarks keep Enter as a new line.
    platform::fieldEntry(this, {C1, C39, C40}, EnterKey::NextField, platform::Entering::SelectsAll);
    platform::fieldEntry(this, {C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, C17, C18, C19, C20});
    platform::fieldEntry(this, {C21}, EnterKey::Typed);
    // Leaving the number box decides between keeping the proposed number and loading the student
    // typed.
    shell::CarregaAoSair(C1, [this] { saiDoNumero(); });
    platform::onLeave(C3, [this] { C3->todayWhenInvalid(); });

    connect(Command1, &QAbstractButton::clicked, this, &ALUNOS::Busca);
    connect(Command4, &QAbstractButton::clicked, this, &ALUNOS::CadastraOuApaga);
    connect(Command5, &QAbstractButton::clicked, this, &ALUNOS::LocalizaFoto);
    connect(Command2, &QAbstractButton::clicked, this, &ALUNOS::FazerMatricula);
}

// The count is read only once the number was; a failure of either is told once and leaves C1 and
// NR as they were.
void ALUNOS::NUMERO()
{
    const platform::ReadResult<QString> numero = proximoNumeroDeAluno();
    m_numeroProposto = *numero;
    const platform::ReadResult<qint64> quantidade =
        numero.ok() ? quantidadeDeAlunos() : platform::ReadResult<qint64>::failed(numero.status());
    if (!quantidade.ok()) {
        avisaFalha(QStringLiteral("ler o cadastro de alunos"), quantidade.status());
        return;
    }
    C1->setText(*numero);
    NR->setText(QString::number(*quantidade));
}

// A failed read of either list is told with its own wording.
void ALUNOS::OPCAO()
{
    shell::replaceItems(C20, listaDeOpcoes(), QStringLiteral("ler a lista de opções"));
    shell::replaceItems(C2, ListaAlunos(), QStringLiteral("ler os nomes dos alunos"));
}

// NUMERO puts a fresh proposal into C1 before the other boxes are cleared; forgetting m_tela makes
// Altera and Exclui treat the next number as never loaded.
void ALUNOS::Limpa()
{
    C39->clear();
    C40->clear();
    NUMERO();
    IMG1->clear();
    shell::replaceItems(C2, ListaAlunos(), QStringLiteral("ler os nomes dos alunos"));
    for (QLineEdit *box : {M29, C4, C5, C6, C7, C8, C9, C10, C12, C14, C16, C17, C18})
        box->clear();
    for (platform::ComboBox *box : {C2, C13, C15, C19, C20})
        poeTexto(box, {});
    C3->setText({});
    C11->setText({});
    C21->clear();
    m_tela.forget();
    C1->setFocus();
}

// The number is compared as numeroDoAluno writes it, so a proposal of "0012" matches "12" typed;
// an empty proposal, as after a student is shown or stored, matches nothing.
bool ALUNOS::numeroPropostoNaCaixa() const
{
    return !m_numeroProposto.isEmpty() && numeroDoAluno(C1->text()) == m_numeroProposto;
}

// With the proposal still in C1 nothing is loaded, so a new student being typed keeps the boxes;
// only the number is rewritten whole and the photo redrawn.
void ALUNOS::saiDoNumero()
{
    if (!numeroPropostoNaCaixa()) {
        carregaPorNumero();
        return;
    }
    C1->setText(m_numeroProposto);
    mostraFoto();
}

// A number with no student leaves the boxes as they are; the photo is redrawn from M29 in every
// case.
void ALUNOS::carregaPorNumero()
{
    C1->setText(numeroDoAluno(C1->text()));
    const platform::ReadResult<std::optional<Aluno>> aluno = AlunoPorNumero(C1->text());
    if (!aluno.ok())
        avisaFalha(QStringLiteral("ler o cadastro do aluno"), aluno.status());
    else if (*aluno)
        mostraAluno(**aluno);
    mostraFoto();
}

void ALUNOS::mostraAluno(const Aluno &a)
{
    // Clearing the proposal makes leaving C1 load again and makes Inclui count the number as
    // typed.
    m_numeroProposto.clear();
    m_tela.show(a);
}

Aluno ALUNOS::alunoNaTela() const
{
    // No row of the student refuses what it holds: the birth date's rule has made it a date.
    return *m_tela.read();
}

// Each box is tied to its field of Aluno for showing, reading and comparing; Nome and Número are
// the fields that must be filled.
void ALUNOS::ligaAoAluno()
{
    m_tela.text(C1, &Aluno::C1)
        .text(C4, &Aluno::C4)
        .text(C5, &Aluno::C5)
        .text(C6, &Aluno::C6)
        .text(C7, &Aluno::C7)
        .text(C8, &Aluno::C8)
        .text(C9, &Aluno::C9)
        .text(C10, &Aluno::C10)
        .text(C12, &Aluno::C12)
        .text(C14, &Aluno::C14)
        .text(C16, &Aluno::C16)
        .text(C17, &Aluno::C17)
        .text(C18, &Aluno::C18)
        .text(C39, &Aluno::C39)
        .text(C40, &Aluno::C40)
        .text(M29, &Aluno::M29)
        .list(C2, &Aluno::C2)
        .list(C13, &Aluno::C13)
        .list(C15, &Aluno::C15)
        .list(C19, &Aluno::C19)
        .list(C20, &Aluno::C20)
        .date(C3, &Aluno::C3)
        .text(C11, &Aluno::C11)
        .notes(C21, &Aluno::C21)
        .required(C2, QStringLiteral("Nome"))
        .required(C1, QStringLiteral("Número"));
}

void ALUNOS::mostraFoto()
{
    // A name that gives no image, an empty one included, leaves the photo blank.
    const QImage imagem = fotoDoAluno(M29->text());
    if (imagem.isNull())
        IMG1->clear();
    else
        IMG1->setPixmap(QPixmap::fromImage(imagem));
}

bool ALUNOS::preparaGravacao()
{
    // The birth date is checked before the required fields; either refusal stops the command.
    if (!C3->realDateForCommand())
        return false;
    if (!m_tela.requiredFilled())
        return false;
    // Whether the focus left C1 or the command came from the menu, the number is kept with its
    // four digits, so "7" and "0007" are always one student.
    C1->setText(numeroDoAluno(C1->text()));
    return true;
}

void ALUNOS::Inclui()
{
    if (!preparaGravacao())
        return;
    // Whether the number came from the proposal is decided before the write, from what C1 holds
    // now.
    const OrigemDoNumero origem = numeroPropostoNaCaixa() ? OrigemDoNumero::Proposto : OrigemDoNumero::Digitado;
    // The busy pointer lasts only for the write; it is gone before any message shows.
    const GravacaoAluno gravacao = [&] {
        const platform::BusyPointer ampulheta;
        return incluiAluno(alunoNaTela(), origem);
    }();
    switch (gravacao.resultado) {
    case GravacaoAluno::Feita:
        // The number is the student's now: a second Inclui is refused as a repeat.
        m_numeroProposto.clear();
        if (!gravacao.numeroTomado.isEmpty())
            C1->setText(gravacao.numero);
        // What was stored is what Altera compares with from now on.
        m_tela.remember(alunoNaTela());
        // An empty numeroTomado means the student took the number asked for; otherwise that number
        // had been taken elsewhere and the student got gravacao.numero, which C1 now shows.
        if (gravacao.numeroTomado.isEmpty()) {
            services().message(QStringLiteral("Inclusão realizada com sucesso."));
            break;
        }
        C1->setText(gravacao.numero);
        services().message(QStringLiteral("Inclusão realizada com sucesso. O número %1 foi usado em outro computador "
                                          "antes desta gravação; o aluno foi gravado com o número %2.")
                               .arg(gravacao.numeroTomado, gravacao.numero),
                           {}, platform::Icon::Information);
        break;
    // The number is already stored: told as a repeat of this same inclusion.
    case GravacaoAluno::NumeroJaExiste:
        services().message(QStringLiteral("Está inclusão já foi realizada, verifique."));
        break;
    default:
        avisaFalha(QStringLiteral("incluir o aluno"), gravacao.status);
        break;
    }
}

void ALUNOS::Altera()
{
    if (!preparaGravacao())
        return;
    // The loaded student is rewritten field by field only while C1 still holds its number, already
    // made whole by preparaGravacao.
    const std::optional<Aluno> carregado = m_tela.shown();
    if (carregado && carregado->C1 == C1->text()) {
        alteraCarregado(*carregado);
        return;
    }
    // A number typed over the one loaded names a student this window never showed: every field is
    // written, as typed.
    const GravacaoAluno gravacao = [this] {
        const platform::BusyPointer ampulheta;
        return alteraAluno(alunoNaTela());
    }();
    // NumeroNaoExiste shows no message here; every other outcome that is not Feita is told as a
    // failure.
    if (gravacao.resultado == GravacaoAluno::Feita)
        services().message(QStringLiteral("Alteração realizada com sucesso."));
    else if (gravacao.resultado != GravacaoAluno::NumeroNaoExiste)
        avisaFalha(QStringLiteral("alterar o aluno"), gravacao.status);
}

void ALUNOS::alteraCarregado(const Aluno &carregado)
{
    // The loaded student and the changes read from the boxes go to gravaComoCarregado together
    // with the boxes' captions; the rewrite itself runs under the busy pointer.
    const shell::Regravado<Aluno> r = shell::gravaComoCarregado(
        tabelaAluno(), carregado, *m_tela.readChanges(),
        [](const Aluno &c, const Aluno &m) {
            const platform::BusyPointer ampulheta;
            return regravaAluno(c, m);
        },
        m_tela.rotulos(tabelaAluno()));
    // On success the boxes show what was stored, and m_tela remembers it; otherwise, when
    // avisaNaoRegravado answers true, the student is read again by its number.
    if (r.ok()) {
        mostraAluno(*r.gravado);
        shell::avisaRegravado(QStringLiteral("Alteração realizada com sucesso."), r.mantidos, r.status);
    } else if (shell::avisaNaoRegravado(r, QStringLiteral("alterar o aluno"), QStringLiteral("Inclui"))) {
        carregaPorNumero();
    }
}

void ALUNOS::Exclui()
{
    // An empty name means there is nothing to delete; the question is asked only after that.
    if (C2->currentText().isEmpty()) {
        services().message(QStringLiteral("Realize a pesquisa, para depois apagar."));
        return;
    }
    if (services().message(QStringLiteral("Deseja realmente apagar este cadastro?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    const std::optional<Aluno> mostrado = m_tela.shown();
    // C1 is made whole here before the comparison, as preparaGravacao does for Altera, so "7"
    // typed still finds the loaded "0007".
    if (mostrado && mostrado->C1 == numeroDoAluno(C1->text())) {
        excluiMostrado(*mostrado);
        return;
    }
    // A number typed over the one loaded names a student this window never showed: deleted only
    // under the name the box holds.
    const GravacaoAluno exclusao = excluiAluno(C1->text(), C2->currentText());
    switch (exclusao.resultado) {
    case GravacaoAluno::Feita:
        services().message(QStringLiteral("Exclusão realizada com sucesso."));
        Limpa();
        break;
    // NumeroNaoExiste shows no message here, and the boxes stay as they are.
    case GravacaoAluno::NumeroNaoExiste:
        break;
    case GravacaoAluno::OutroNome:
        services().message(QStringLiteral("O número %1 pertence a outro aluno (%2). Nada foi apagado: carregue o "
                                          "aluno pelo número antes de apagar.")
                               .arg(exclusao.numero, exclusao.nomeGravado),
                           {}, platform::Icon::Warning);
        break;
    default:
        avisaFalha(QStringLiteral("apagar o aluno"), exclusao.status);
        break;
    }
}

void ALUNOS::excluiMostrado(const Aluno &mostrado)
{
    const platform::RewriteResult<Aluno> r = [&] {
        const platform::BusyPointer ampulheta;
        return excluiAlunoMostrado(mostrado);
    }();
    // A deletion carried out clears the window and proposes a new number through Limpa.
    if (r.ok()) {
        shell::avisaGravacao(QStringLiteral("Exclusão realizada com sucesso."), r.status);
        Limpa();
        return;
    }
    // Gone elsewhere: told, and the boxes keep what she saw.
    if (shell::avisaNaoApagado(r, tabelaAluno(), m_tela.rotulos(tabelaAluno()), QStringLiteral("apagar o aluno")))
        carregaPorNumero();
}

void ALUNOS::Pesquisa()
{
    // The search is a window of its own.
    platform::windows().show(janelas::PESALUNO);
}

void ALUNOS::Volta()
{
    close();
}

void ALUNOS::Busca()
{
    // Each step runs on its own: a file that cannot be read is told, and the steps after it run.
    const platform::ReadResult<std::optional<Aluno>> aluno = AlunoPorNome(C2->currentText());
    // A failed read is told and the grids are still filled by the name in C2.
    if (!aluno.ok())
        avisaFalha(QStringLiteral("ler o cadastro do aluno"), aluno.status());
    else if (*aluno)
        mostraAluno(**aluno);
    mostraFoto();
    // A student found has put the name as stored into C2; otherwise the name stays as typed.
    const QString nome = C2->currentText();
    preencheHistorico(nome);
    preencheFinanceiro(nome);
}

void ALUNOS::preencheHistorico(const QString &nome)
{
    // Back to one row before the new rows, so a student with no enrolments shows an empty grid.
    Grid1->setRows(1);
    const platform::ReadResult<QList<enrolment::Matricula>> matriculas = enrolment::matriculasEmNomeDe(nome);
    if (!matriculas.ok())
        avisaFalha(QStringLiteral("ler as matrículas do aluno"), matriculas.status());
    for (const enrolment::Matricula &m : *matriculas)
        Grid1->addItem({m.A1, m.A2, platform::screenDate(m.A3), m.A5, m.A14, platform::screenDate(m.A13)});
    shell::ListraGrade(Grid1, platform::stripeColour);
}

void ALUNOS::preencheFinanceiro(const QString &nome)
{
    // As in the history: one row, then a row per account.
    Grid2->setRows(1);
    const platform::ReadResult<QList<accounts::Conta>> contas = accounts::contasEmNomeDe(nome);
    if (!contas.ok())
        avisaFalha(QStringLiteral("ler as contas do aluno"), contas.status());
    for (const accounts::Conta &c : *contas)
        Grid2->addItem({c.D6, c.D4, platform::screenDate(c.D3), c.D5 ? c.D5->formatGrid() : QString(),
                        situacaoDaConta(c)});
    shell::ListraGrade(Grid2, platform::stripeColour);
}

void ALUNOS::vaiPara(const platform::ReadResult<std::optional<QString>> &numero, bool semNumeroCarrega)
{
    if (!numero.ok()) {
        avisaFalha(QStringLiteral("ler o cadastro de alunos"), numero.status());
        return;
    }
    // Primeiro and Ultimo pass true: with no number found, the student of whatever C1 holds is
    // loaded. Anterior and Proximo pass false, so at either end nothing changes; at the last
    // student Proximo gets no number and C1 stays as it is.
    if (*numero)
        C1->setText(**numero);
    else if (!semNumeroCarrega)
        return;
    carregaPorNumero();
}

void ALUNOS::Primeiro()
{
    vaiPara(primeiroNumeroDeAluno(), true);
}

void ALUNOS::Ultimo()
{
    vaiPara(ultimoNumeroDeAluno(), true);
}

void ALUNOS::Anterior()
{
    // With an empty number there is nothing to step from.
    if (!C1->text().isEmpty())
        vaiPara(numeroDeAlunoAnterior(C1->text()), false);
}

void ALUNOS::Proximo()
{
    if (!C1->text().isEmpty())
        vaiPara(numeroDeAlunoSeguinte(C1->text()), false);
}

void ALUNOS::FazerMatricula()
{
    // Without the permission nothing happens.
    if (!shell::TemPermissao(QStringLiteral("Matricula")))
        return;
    // The enrolment window lands with its own subsystem; until then there is nobody to hand to.
    auto *matricula = dynamic_cast<shell::RecebeAluno *>(platform::windows().load(janelas::MATRI));
    // A loaded window that cannot receive a student is not shown.
    if (!matricula)
        return;
    // The number and name are handed over as the boxes hold them, before the window is shown.
    matricula->recebeAluno(C1->text(), C2->currentText());
    platform::windows().show(janelas::MATRI);
}

void ALUNOS::LocalizaFoto()
{
    // A folder that cannot be made is told below, when the picture cannot be kept in it.
    criaPastaDeFotos();
    // The first dialog opens in the user's pictures; later ones open in the program folder with
    // the last chosen file's name already in place.
    const QString escolhido =
        m_dialogoDeFotoJaAberto
            ? services().openFileName({}, platform::programFolder(), {}, QFileInfo(m_ultimaFotoEscolhida).fileName())
            : services().openFileName({}, platform::userPicturesFolder());
    // Set even when the dialog is cancelled, so the next one opens in the program folder.
    m_dialogoDeFotoJaAberto = true;
    if (escolhido.isEmpty())
        return;
    m_ultimaFotoEscolhida = escolhido;

    // guardaFoto gives the name the photo is kept under; M29 and IMG1 change only when it was
    // kept.
    const GravacaoFoto foto = guardaFoto(escolhido);
    switch (foto.resultado) {
    case GravacaoFoto::Feita:
        M29->setText(foto.nome);
        IMG1->setPixmap(QPixmap::fromImage(foto.imagem));
        break;
    case GravacaoFoto::NaoEImagem:
        services().message(QStringLiteral("O arquivo %1 não é uma imagem que o programa consiga ler. A foto do "
                                          "aluno continua a mesma.")
                               .arg(QFileInfo(escolhido).fileName()),
                           {}, platform::Icon::Warning);
        break;
    case GravacaoFoto::NaoGravada:
        services().message(QStringLiteral("Não foi possível guardar a foto na pasta %1 do programa. A foto do "
                                          "aluno continua a mesma.")
                               .arg(pastaFotos),
                           {}, platform::Icon::Warning);
        break;
    }
}

void ALUNOS::CadastraOuApaga()
{
    // The titles, the three file callbacks and the words for each failure that
    // shell::CadastraOuApaga uses on C20's options.
    const shell::ListaEditavel opcoes{
        QStringLiteral("Cadastro de Opções."),
        QStringLiteral("Cadastro de Opções"),
        [](const QString &t) { return opcaoGravada(t); },
        [](const QString &t) { return incluiOpcao(t); },
        [](const QString &t) { return shell::itemApagado(excluiOpcaoMostrada(t)); },
        QStringLiteral("ler a lista de opções"),
        QStringLiteral("apagar a opção"),
        QStringLiteral("incluir a opção")};
    // When CadastraOuApaga answers false, the list is not read again.
    if (!shell::CadastraOuApaga(QStringLiteral("Digite a nova opção e clique no botão OK "), opcoes, C20))
        return;
    recarregaOpcoes();
    C20->setFocus();
}

void ALUNOS::recarregaOpcoes()
{
    // The list is read again, and C20 is left blank instead of on the option just edited.
    shell::replaceItems(C20, listaDeOpcoes(), QStringLiteral("ler a lista de opções"));
    poeTexto(C20, {});
}

platform::Selection ALUNOS::alunoDaTela() const
{
    // The card, file and label prints choose the student whose C1 field equals the box's text as
    // it stands.
    return platform::Selection::equal(QStringLiteral("C1"), C1->text());
}

void ALUNOS::preparaImpressao(const QString &modelo, const platform::Selection &selecao)
{
    // Every print reads the students' file with the school's name as formula X1; the destination
    // is left as the last print set it.
    Report1.dataFile = arquivoAlunos;
    Report1.templateName = modelo;
    Report1.selection = selecao;
    Report1.formulas.insert(QStringLiteral("X1"), shell::sessao().NomeEscola());
}

void ALUNOS::imprimeComDialogo(const QString &modelo, const platform::Selection &selecao)
{
    // A cancelled print setup prints nothing.
    if (!services().printSetup())
        return;
    preparaImpressao(modelo, selecao);
    // Yes previews, No prints, and Cancel or closing the box prints nothing.
    switch (services().message(QStringLiteral("Deseja visualizar a impressão?"), {}, platform::Icon::Question,
                               platform::Buttons::YesNoCancel)) {
    case platform::Answer::Yes:
        Report1.destination = platform::ReportDestination::Preview;
        break;
    case platform::Answer::No:
        Report1.destination = platform::ReportDestination::Printer;
        break;
    default:
        return;
    }
    // These prints end quietly when the template, the data file or the printer fails.
    platform::runReport(Report1);
}

// The file record and the single label are of the student on screen.
void ALUNOS::FichaCadastral()
{
    imprimeComDialogo(QStringLiteral("Ficha.rpt"), alunoDaTela());
}

void ALUNOS::CarteiraDeIdentificacao()
{
    // No dialog and no question: the card goes where the print before it went.
    preparaImpressao(QStringLiteral("Carte.rpt"), alunoDaTela());
    // The card's result is told through avisaRelatorio, unlike the prints made through
    // imprimeComDialogo.
    shell::avisaRelatorio(platform::runReport(Report1));
}

void ALUNOS::EtiquetaIndividual()
{
    imprimeComDialogo(QStringLiteral("R3.rpt"), alunoDaTela());
}

// The list and the mailing labels take no selection of the student on screen.
void ALUNOS::ListaDeAlunos()
{
    imprimeComDialogo(QStringLiteral("R1.rpt"), {});
}

void ALUNOS::EtiquetasMalaDireta()
{
    imprimeComDialogo(QStringLiteral("R4.rpt"), {});
}

} // namespace registrations
