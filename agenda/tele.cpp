/*
 * The agenda's contact window: it builds the command row, the boxes, the history grid and two
 * search tabs in twips, then binds the boxes to a Contato through m_tela. A contact is loaded by
 * leaving the name box a2, or by double-clicking a search line, which puts its name in a2 and
 * leaves it. Loading fills the boxes and GridX and copies the grid's lines into m_lidas. Lanca
 * appends lines to the grid only, and Grava saves the boxes' changes over the contact as shown,
 * with the grid lines past m_lidas as the new history. m_cargaPendente makes Grava and Excluir
 * load a typed name that was never left before they act on it.
 */
#include "agenda/tele.h"

#include "agenda/records/rascunho_email.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/program_folder.h"
#include "platform/row_pages.h"
#include "platform/services.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/button.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/tab_pages.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "registrations/records/turma.h"
#include "shell/common/cale.h"
#include "shell/common/combo_items.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/regravacao.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/common/load_on_leave.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace agenda {

using platform::services;

namespace {

// Height in twips of the one-line boxes and buttons. The comment box and "< LANÇA" use 660
// instead.
constexpr int altura = 315;

// The time as the boxes show it.
QString horaAtual()
{
    // Two digits each, seconds included: a time of 9:05:07 gives "09:05:07". It is the text a7
    // gets for the time of a new history line.
    return services().now().toString(QStringLiteral("HH:mm:ss"));
}

QString lerAgenda()
{
    // Names the read in the failure messages of every query of the agenda file: the lists of both
    // search tabs and their double-clicks.
    return QStringLiteral("ler a agenda (%1)").arg(arquivoAgenda);
}

} // namespace

// The commands are built first, because the boxes are laid out below the offset they return. All
// boxes must exist before ligaCampos and ligaRegistro wire them, and before the start state below
// is set.
TELE::TELE(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TELE"));
    setWindowTitle(QStringLiteral("Agenda - Contatos"));
    resize(platform::fromTwips(11040), platform::fromTwips(8880));

    auto *area = new QWidget(this);
    platform::fillBackground(area, platform::windowColour);
    setCentralWidget(area);

    const int topo = constroiComandos(area);
    constroiCampos(area, topo);
    ligaCampos();
    ligaRegistro();

    shell::CentraForm(this);
    // The window starts with no contact: only the header row in GridX, nothing read, nothing
    // shown. A first Grava therefore stores the boxes as a new contact.
    esvaziaHistorico();
    // Only the header row until a "< BUSCAR" fills it.
    Grid2->setRows(1);
    const QDate hoje = services().today();
    DI->setDate(hoje);
    DF->setDate(hoje);
    a5->setDate(hoje);
    A5X->setDate(hoje);
    // PESQUISA 1 opens listing every contact, not just those of A5X's day. That filter runs only
    // when A5X is left.
    listaContatos(todosOsContatos());
    a4->setDate(hoje);
    a7->setText(horaAtual());
    preencheProvidencias();
    preencheCursos();
    A15->clear();
    a2->setFocus();
}

int TELE::constroiComandos(QWidget *area)
{
    using C = platform::Command<TELE>;
    using platform::Meaning;
    // Each command becomes a picture button and a menu action that call the same method. The two
    // are stored in the SSCommand and mnu members named beside it.
    const int topo = platform::addCommands(
        this, menuBar(), area,
        {C{"SSCommand1", "mnuGrava", QStringLiteral("Grava  "), Meaning::Save, &TELE::Grava, &SSCommand1, &mnuGrava},
         C{"SSCommand2", "mnuNovo", QStringLiteral("Novo   "), Meaning::Clear, &TELE::Novo, &SSCommand2, &mnuNovo},
         C{"SSCommand3", "mnuExcluir", QStringLiteral("Excluir   "), Meaning::Delete, &TELE::Excluir, &SSCommand3,
           &mnuExcluir},
         C{"SSCommand4", "mnuRelatorios", QStringLiteral("Relatórios"), Meaning::Print, &TELE::Relatorios,
           &SSCommand4, &mnuRelatorios},
         C{"SSCommand5", "mnuSaida", QStringLiteral("Saída"), Meaning::Back, &TELE::Saida, &SSCommand5, &mnuSaida}},
        platform::ButtonRow(120, 60, 600, 540, 660, platform::ButtonRow::Text::TipOnly));
    return topo;
}

void TELE::constroiCampos(QWidget *area, int topo)
{
    const platform::TwipsLayout at(area, topo);
    // Each call makes a new box owned by area, so every editable combo is its own widget.
    const auto editavel = [area] { return new platform::ComboBox(platform::ComboBox::Style::Editable, area); };
    const auto caixaDeData = [area] { return new shell::DateBox(area, u' '); };
    const auto botao = [&at, area](const QString &texto, const char *nome, int esquerda, int cima, int largura,
                                   int alto) { return at.place(new platform::Button(texto, area), nome, esquerda, cima, largura, alto); };
    constexpr int h = altura;

    // at.field places a box with its caption. at.place, used for the buttons and PP6, places a box
    // without one.
    a2 = at.field(editavel(), "a2", QStringLiteral("NOME DA EMPRESA"), 120, 900, 4680, h);
    a3 = at.field(new QLineEdit(area), "a3", QStringLiteral("CONTATO(S)"), 4920, 900, 3360, h);
    a1 = at.field(new QLineEdit(area), "a1", QStringLiteral("TELEFONE(S)"), 8400, 900, 2520, h);

    a8 = at.field(new QLineEdit(area), "a8", QStringLiteral("E-MAIL"), 120, 1500, 2340, h);
    Command2 = botao(QStringLiteral("< Enviar"), "Command2", 2490, 1500, 960, h);
    A13 = at.field(new QLineEdit(area), "A13", QStringLiteral("ENDEREÇO"), 3540, 1500, 3480, h);
    A14 = at.field(new QLineEdit(area), "A14", QStringLiteral("BAIRRO"), 7140, 1500, 1680, h);
    A15 = at.field(new QLineEdit(area), "A15", QStringLiteral("CIDADE / UF / CEP."), 8940, 1500, 1980, h);

    A6 = at.field(editavel(), "A6", QStringLiteral("CURSO DESEJADO"), 120, 2100, 3600, h);
    a9 = at.field(editavel(), "a9", QStringLiteral("PROVIDÊNCIA"), 3840, 2100, 3120, h);
    // No text, only a picture. The tool tip set next is its only wording.
    Command1 = botao(QString(), "Command1", 6990, 2100, 345, h);
    platform::showMeaning(Command1, platform::Meaning::OptionList, platform::smallPictureSize);
    Command1->setToolTip(QStringLiteral("Cadastro de providências"));
    a5 = at.field(caixaDeData(), "a5", QStringLiteral("DT.RETORNO"), 7440, 2100, 1200, h);
    Command3 = botao(QString(), "Command3", 8670, 2100, 345, h);
    platform::showMeaning(Command3, platform::Meaning::Calendar, platform::smallPictureSize);
    Command3->setToolTip(QStringLiteral("Calendário"));
    AX1 = at.field(new QLineEdit(area), "AX1", QStringLiteral("HORA RETORNO"), 9120, 2100, 1800, h);

    a10 = at.field(new QLineEdit(area), "a10", QStringLiteral("AGENDADO POR"), 120, 2700, 3600, h);
    // The carried scheduled-for name: a box of the window the user never sees nor reaches.
    PP6 = at.place(editavel(), "PP6", 3840, 2700, 3120, h);
    PP6->hide();
    // Its caption, "AGENDAR PARA:", is hidden with it: the messages that name a field still use it.
    PP6->setAccessibleName(QStringLiteral("AGENDAR PARA"));
    // Hidden and unfocusable, PP6 is left out of the tab chain in ligaCampos. It is only filled
    // through m_tela and cleared by Novo.
    PP6->setFocusPolicy(Qt::NoFocus);

    a4 = at.field(caixaDeData(), "a4", QStringLiteral("DT.CONTATO"), 120, 3300, 1200, h);
    a7 = at.field(new QLineEdit(area), "a7", QStringLiteral("HORA"), 1440, 3300, 1080, h);
    a11 = at.field(new QPlainTextEdit(area), "a11", QStringLiteral("COMENTÁRIOS"), 2640, 3300, 6960, 660);
    // Tab leaves the comment instead of typing a tab character, so the chain from ligaCampos runs
    // on through a11 to "< LANÇA".
    a11->setTabChangesFocus(true);
    Command4 = botao(QStringLiteral("< LANÇA"), "Command4", 9720, 3300, 1200, 660);

    SSTab1 = at.place(new QTabWidget(area), "SSTab1", 120, 4080, 10800, 4080);
    platform::pagesFollowFocus(SSTab1);
    // Made without a parent: addTab gives each page to the tab widget, which then owns it.
    auto *comentarios = new QWidget;
    auto *pesquisa1 = new QWidget;
    auto *pesquisa2 = new QWidget;
    SSTab1->addTab(comentarios, QStringLiteral("COMENTÁRIOS"));
    SSTab1->addTab(pesquisa1, QStringLiteral("PESQUISA 1"));
    SSTab1->addTab(pesquisa2, QStringLiteral("PESQUISA 2"));
    constroiHistorico(comentarios);
    constroiPesquisa1(pesquisa1);
    constroiPesquisa2(pesquisa2);
    // "Novo" leaves the searches as they are: a date it would find put right there is told.
    platform::keepWhenCleared(pesquisa1);
    platform::keepWhenCleared(pesquisa2);
}

void TELE::constroiHistorico(QWidget *aba)
{
    const platform::TwipsLayout at(aba);
    // Row 0 holds the captions, and history lines start at row 1. historico, esvaziaHistorico and
    // Grid2's double-click all rely on this layout.
    GridX = at.place(new platform::Grid(aba), "GridX", 60, 60, 10560, 3480);
    GridX->setCols(3);
    GridX->setTextMatrix(0, 0, QStringLiteral("DT.CONTATO"));
    GridX->setTextMatrix(0, 1, QStringLiteral("HORA"));
    GridX->setTextMatrix(0, 2, QStringLiteral("COMENTÁRIOS"));
    GridX->setColWidth(0, 1200);
    GridX->setColWidth(1, 1000);
    // The comment column takes whatever width the first two leave.
    GridX->horizontalHeader()->setStretchLastSection(true);
}

void TELE::constroiPesquisa1(QWidget *aba)
{
    // Offset 0: this page has no command row above it.
    const platform::TwipsLayout at(aba, 0);
    NOME = at.field(new QLineEdit(aba), "NOME", QStringLiteral("Busca por nome"), 60, 300, 4200, altura);
    Text1 = at.field(new QLineEdit(aba), "Text1", QStringLiteral("Busca por telefone"), 4380, 300, 2640, altura);
    A5X = at.field(new shell::DateBox(aba, u' '), "A5X", QStringLiteral("DT.RETORNO"), 7140, 300, 1200, altura);
    DBGrid1 = at.place(new platform::BoundList(aba), "DBGrid1", 60, 720, 10560, 2820);
    // The second value of each column is the Contato field read from the query. The double-click
    // reads "A2", the name, to load the contact.
    DBGrid1->setColumns({{QStringLiteral("Retorno"), QStringLiteral("A5"), 1100, true},
                         {QStringLiteral("Nome"), QStringLiteral("A2"), 3400},
                         {QStringLiteral("Telefone"), QStringLiteral("A1"), 2000},
                         {QStringLiteral("Providência"), QStringLiteral("A9"), 2000},
                         {QStringLiteral("Agendado por"), QStringLiteral("A10"), 1700}});
}

void TELE::constroiPesquisa2(QWidget *aba)
{
    const platform::TwipsLayout at(aba, 0);
    DI = at.field(new shell::DateBox(aba, u' '), "DI", QStringLiteral("DT.INICIO"), 60, 300, 1200, altura);
    DF = at.field(new shell::DateBox(aba, u' '), "DF", QStringLiteral("DT.FINAL"), 1380, 300, 1200, altura);
    Combo1 = at.field(new platform::ComboBox(platform::ComboBox::Style::Editable, aba), "Combo1",
                      QStringLiteral("AGENDADO PARA:"), 2700, 300, 3000, altura);
    Command5 = at.place(new platform::Button(QStringLiteral("< BUSCAR"), aba), "Command5", 5820, 300, 1200, altura);
    // The number of lines the last "< BUSCAR" found. Buscar resets it to "0" before each search.
    NRX = at.place(new QLabel(QStringLiteral("0"), aba), "NRX", 9000, 300, 1620, altura);
    QFont negrito = NRX->font();
    negrito.setBold(true);
    NRX->setFont(negrito);
    NRX->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid2 = at.place(new platform::Grid(aba), "Grid2", 60, 720, 10560, 2820);
    // As wide as the same values are in "PESQUISA 1": a whole date and telephone, a name that
    // reads; the last columns are reached by scrolling sideways.
    const QList<std::pair<QString, int>> colunas = {
        {QStringLiteral("DATA"), 1100},    {QStringLiteral("HORA"), 700},     {QStringLiteral("EMPRESA"), 3400},
        {QStringLiteral("CONTATO"), 2000}, {QStringLiteral("TELEFONE"), 2000}, {QStringLiteral("PROVIDÊNCIA"), 2000}};
    // The order matches the list built in Buscar: date, time, company, contact, telephone,
    // follow-up action. Grid2's double-click reads column 2, the company, so reordering must
    // change all three places.
    Grid2->setCols(int(colunas.size()));
    Grid2->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < int(colunas.size()); ++c) {
        Grid2->setTextMatrix(0, c, colunas.at(c).first);
        Grid2->setColWidth(c, colunas.at(c).second);
    }
}

void TELE::ligaCampos()
{
    // Tab order runs through the contact's boxes and their buttons, then the tabs and searches,
    // then the commands. PP6 is not in it.
    platform::tabChain({a2, a3, a1, a8, A13, A14, A15, A6, a9, a5, AX1, a10, a11, Command4, Command1, Command2, Command3,
                        a7, a4, SSTab1, NOME, Text1, A5X, DBGrid1, DI, DF, Combo1, Command5, Grid2, SSCommand1,
                        SSCommand2, SSCommand3, SSCommand4, SSCommand5});

    using platform::EnterKey;
    using platform::Entering;
    // The handler gets the key by reference, so it can replace or drop the key before the combo
    // sees it.
    platform::onKeyPress(A6, [this](int &key) { shell::CompletaCombo(A6, key); });
    platform::onKeyPress(a9, [this](int &key) { shell::CompletaCombo(a9, key); });
    platform::onKeyPress(Combo1, [this](int &key) { shell::CompletaCombo(Combo1, key); });
    // Enter moves to the next box in these. In the comment box a11, Enter is typed into the text.
    platform::fieldEntry(this, {a2, a3, a1, a8, A13, A14, A15, A6, a9, a5, AX1, a10, a4, a7, A5X, DI, DF, Combo1},
                         EnterKey::NextField, Entering::SelectsAll);
    platform::fieldEntry(this, {a11}, EnterKey::Typed);
    // The search boxes keep their colour and give Enter no meaning.
    for (QLineEdit *busca : {NOME, Text1})
        platform::onKeyPress(busca, [](int &key) {
            // 13 is the carriage return that Enter sends. Setting the key to 0 drops it.
            if (key == 13)
                key = 0;
        });

    // Leaving a2 loads the contact named in it. The handlers below keep m_cargaPendente in step
    // with that load.
    shell::CarregaAoSair(a2, [this] { Carrega(); });
    // Left unchanged, the box names the contact shown: nothing is left to load.
    platform::onLeave(a2, [this] { m_cargaPendente = false; });
    // textEdited fires only on the user's typing, never on setEditText. So a name set by
    // carregaPeloNome, Novo or a load never marks a load as pending.
    connect(a2->lineEdit(), &QLineEdit::textEdited, this, [this] { m_cargaPendente = true; });
    // A contact date that does not exist becomes today. A return date that does not exist becomes
    // empty.
    platform::onLeave(a4, [this] { a4->todayWhenInvalid(); });
    platform::onLeave(a5, [this] { a5->replaceWhenInvalid({}); });
    // Leaving the day box lists that day's contacts.
    platform::onLeave(A5X, [this] { diaDeRetorno(); });
    for (shell::DateBox *periodo : {DI, DF})
        platform::onLeave(periodo, [periodo] { periodo->todayWhenInvalid(); });

    connect(Command4, &QPushButton::clicked, this, &TELE::Lanca);
    connect(Command1, &QPushButton::clicked, this, &TELE::Providencias);
    connect(Command2, &QPushButton::clicked, this, &TELE::Enviar);
    connect(Command3, &QPushButton::clicked, this, &TELE::Calendario);
    connect(Command5, &QPushButton::clicked, this, &TELE::Buscar);
    // Each change of the text queries the agenda again and replaces the list.
    connect(NOME, &QLineEdit::textChanged, this, [this](const QString &texto) { listaContatos(contatosPeloNome(texto)); });
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString &texto) { listaContatos(contatosPeloTelefone(texto)); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // If the line cannot be read, the failure is told with lerAgenda's wording and nothing
        // loads.
        if (const auto contato = shell::linhaDaLista(DBGrid1, index.row(), lerAgenda()))
            carregaPeloNome(contato->text(QStringLiteral("A2")));
    });
    connect(Grid2, &platform::Grid::gridDoubleClicked, this, [this](int linha, int) {
        // Row 0 is the caption row, and a row past the last line holds no contact.
        if (linha < 1 || linha >= Grid2->rows())
            return;
        if (const std::optional<QStringList> contato = shell::linhaDaLista(Grid2, linha, lerAgenda()))
            carregaPeloNome(contato->value(2));
    });
}

void TELE::preencheProvidencias()
{
    // The follow-up combo's list is replaced by the one read from its file. The text describes
    // that read.
    shell::replaceItems(a9, listaProvidencias(), QStringLiteral("ler a lista de providências (%1)").arg(arquivoProvidencias));
}

void TELE::preencheCursos()
{
    shell::replaceItems(A6, registrations::ListaCurso(),
                        QStringLiteral("ler a lista de cursos (%1)").arg(registrations::arquivoHorarios));
}

void TELE::esvaziaHistorico()
{
    // Grid, read lines and shown record are emptied together. With m_lidas empty, every grid line
    // counts as new to Grava; with m_tela forgotten, the next save stores a new contact.
    GridX->setRows(1);
    m_lidas.clear();
    m_tela.forget();
}

QList<LinhaDoHistorico> TELE::historico() const
{
    QList<LinhaDoHistorico> linhas;
    // From row 1, past the captions: each line is date, time and comment as the grid shows them.
    for (int linha = 1; linha < GridX->rows(); ++linha)
        linhas.append({GridX->textMatrix(linha, 0), GridX->textMatrix(linha, 1), GridX->textMatrix(linha, 2)});
    return linhas;
}

void TELE::ligaRegistro()
{
    // The name is the contact's key, typed to load it; who scheduled the follow-up is this
    // secretary's, kept across contacts: both read as the boxes hold them, never shown into.
    m_tela.text(a3, &Contato::A3)
        .text(a1, &Contato::A1)
        .text(a8, &Contato::A8)
        .text(A13, &Contato::A13)
        .text(A14, &Contato::A14)
        .text(A15, &Contato::A15)
        .date(a5, &Contato::A5)
        .list(A6, &Contato::A6)
        .list(a9, &Contato::A9)
        .text(AX1, &Contato::Ax1)
        .list(PP6, &Contato::Ax5)
        .readWith(a2,
                  [this](Contato &c) {
                      // The name is taken from the combo's edit text, exactly as typed.
                      c.A2 = a2->currentText();
                      return true;
                  })
        .text(a10, &Contato::A10, shell::RecordBinding<Contato>::Way::ReadOnly);
}

bool TELE::confereDataDeRetorno()
{
    // No value when a typed return date does not exist. Grava then stops before writing anything.
    return a5->dateForCommand({}).has_value();
}

// The stored contact of that name takes the boxes: its contact data, the follow-up and the whole
// history, so that nothing of a contact shown before stays to be saved under this name.
void TELE::Carrega()
{
    // Cleared first, so a failed read or an unknown name is not loaded again by Grava or Excluir.
    m_cargaPendente = false;
    // Emptied before the read. After a failure, or for a name with no stored contact, nothing
    // shown earlier stays tied to this name.
    esvaziaHistorico();
    const platform::ReadResult<QList<Contato>> lido = leContato(a2->currentText());
    if (!lido.ok()) {
        shell::avisaFalha(QStringLiteral("ler o contato (%1)").arg(arquivoAgenda), lido.status());
        return;
    }
    const QList<Contato> &linhas = *lido;
    // No contact of that name: the other boxes keep their text and nothing is shown. A save then
    // stores them as a new contact.
    if (linhas.isEmpty())
        return;
    // One set of boxes from all the rows. Each row then adds its own history line.
    m_tela.show(camposDoContato(linhas));
    for (const Contato &c : linhas) {
        GridX->addItem({c.a4, c.a7, c.a11});
        // Grid and m_lidas get the same lines in the same order. Right after a load, historico()
        // equals m_lidas and Grava finds no new line.
        m_lidas.append({c.a4, c.a7, c.a11});
    }
    shell::ListraGrade(GridX, platform::stripeColour);
}

QString TELE::rotulo(const QString &coluna) const
{
    // Maps column names to the boxes that show them; the comparison is case sensitive. History
    // columns use lower-case names ("a4", "a7", "a11"). A name not listed comes back unchanged.
    // "Ax5" maps to PP6, whose caption is hidden, so its accessible name is used.
    const QList<std::pair<const char *, const QWidget *>> caixas = {
        {"A2", a2},   {"A5", a5},   {"Ax1", AX1}, {"A3", a3},   {"A1", a1},   {"A8", a8},
        {"A13", A13}, {"A14", A14}, {"A15", A15}, {"A6", A6},   {"A9", a9},   {"A10", a10},
        {"Ax5", PP6}, {"a4", a4},   {"a7", a7},   {"a11", a11}};
    for (const auto &[nome, caixa] : caixas) {
        if (coluna == QLatin1String(nome))
            return shell::rotuloDoCampo(caixa, coluna);
    }
    return coluna;
}

void TELE::Lanca()
{
    // An empty comment adds nothing.
    if (a11->toPlainText().isEmpty())
        return;
    // A contact date that does not exist stops the entry.
    if (!a4->realDateForCommand())
        return;
    // The line goes into the grid only. It is stored by the next Grava, as one of the lines past
    // m_lidas.
    GridX->addItem({platform::screenDate(a4->date()), a7->text(), a11->toPlainText()});
    // Ready for the next comment: today's date, the current time, an empty box.
    a4->setDate(services().today());
    a7->setText(horaAtual());
    a11->clear();
    a11->setFocus();
}

void TELE::Grava()
{
    // From the menu the focus stays in the box, so its leaving steps have not run: a name typed
    // there is loaded first, lest it be saved with the history of the contact shown before it.
    if (m_cargaPendente)
        Carrega();
    // Checked after the pending load, so the date checked belongs to the contact that will be
    // saved.
    if (!confereDataDeRetorno())
        return;
    // A carried scheduled-for name replaces who scheduled it. An empty PP6 leaves a10 as it is.
    if (!PP6->currentText().isEmpty())
        a10->setText(PP6->currentText());
    // A contact without a telephone is not saved. The focus goes to the telephone box.
    if (a1->text().isEmpty()) {
        a1->setFocus();
        return;
    }
    const QList<LinhaDoHistorico> linhas = historico();
    if (linhas.isEmpty()) {
        // Saving no line would delete the stored contact.
        services().message(QStringLiteral("Lance ao menos um comentário no histórico antes de gravar o contato."));
        a11->setFocus();
        return;
    }
    // Lines past those read or last saved. With 3 lines read and 5 in the grid, the last 2 are
    // new. This relies on Lanca only appending.
    const QList<LinhaDoHistorico> novas = linhas.mid(m_lidas.size());
    bool historicoDeLa = false;
    // The change is written over the contact as loaded, or over an empty Contato when none was
    // found, using only the boxes' changes. gravaContato reports whether another computer's
    // history was kept. rotulo words any column named in the messages.
    const shell::Regravado<Contato> r = shell::gravaComoCarregado(
        tabelaContato(), m_tela.shown().value_or(Contato()), *m_tela.readChanges(),
        [&](const Contato &carregado, const Contato &meu) {
            // The busy pointer lasts only for the write inside this lambda.
            const platform::BusyPointer ampulheta;
            GravacaoDoContato g = gravaContato(carregado, meu, m_lidas, novas);
            historicoDeLa = g.historicoDeOutroComputador;
            return g.campos;
        },
        [this](const QString &coluna) { return rotulo(coluna); });
    if (!r.ok()) {
        m_apagado.avisaNaoRegravado(r, QStringLiteral("gravar o contato"),
                                    m_tela.shown().value_or(Contato()).A2.toCaseFolded());
        // Nothing of it is stored any more: every line of the grid is new to the next save.
        if (r.resultado == platform::AsLoaded::Deleted) {
            m_lidas.clear();
            m_tela.forget();
        }
        return;
    }
    // The history stored there is merged with the new lines. Reloading shows the merged history
    // instead of this grid.
    if (historicoDeLa) {
        Carrega();
    } else {
        // What was saved becomes the read state: the grid's lines as m_lidas, the saved fields as
        // the shown record.
        m_lidas = linhas;
        m_tela.show(*r.gravado);
    }
    // a10 is bound read-only, so showing the record does not fill it. It is set from the saved
    // contact here.
    a10->setText(r.gravado->A10);
    const QString sucesso =
        historicoDeLa ? QStringLiteral("Operação realizada com sucesso. Outro computador gravou este contato depois "
                                       "que ele foi aberto aqui: o histórico gravado lá foi mantido e os comentários "
                                       "lançados aqui foram acrescentados.")
                      : m_apagado.sucesso(QStringLiteral("Operação realizada com sucesso."),
                                          r.gravado->A2.toCaseFolded());
    // Success is told together with the values kept and the save's status.
    shell::avisaRegravado(sucesso, r.mantidos, r.status);
}

void TELE::Novo()
{
    // Only the contact's boxes are cleared. The search tabs keep their text and lists.
    for (QLineEdit *campo : {a3, a1, a8, A13, A14, A15, AX1})
        campo->clear();
    for (platform::ComboBox *campo : {a2, A6, a9, PP6})
        campo->setEditText(QString());
    a11->clear();
    // A name typed and then cleared is not loaded by a later Grava or Excluir.
    m_cargaPendente = false;
    esvaziaHistorico();
    const QDate hoje = services().today();
    a4->setDate(hoje);
    a5->setDate(hoje);
    a7->setText(horaAtual());
    a2->setFocus();
}

void TELE::Excluir()
{
    // As Grava: a name typed and not left is loaded first, so that the contact asked about is the
    // one the window shows.
    if (m_cargaPendente)
        Carrega();
    // Anything but Yes leaves the contact as it is.
    if (services().message(QStringLiteral("Confirma exclusão?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // A name the window showed no stored contact for: a contact another computer stored under it
    // since is not this one to delete. The window is cleared without a word, as for a name that
    // holds no contact.
    if (m_lidas.isEmpty()) {
        Novo();
        return;
    }
    // Run at once, so the busy pointer covers only the delete. The name, the fields as shown and
    // the lines read are compared with the file before deleting.
    const platform::RewriteResult<Contato> exclusao = [this] {
        const platform::BusyPointer ampulheta;
        return excluiContatoMostrado(a2->currentText(), m_tela.shown().value_or(Contato()), m_lidas);
    }();
    if (exclusao.ok()) {
        Novo();
        return;
    }
    // Tells why the contact was not deleted. It returns true when the window should reload the
    // contact.
    const bool recarrega = shell::avisaNaoApagado(exclusao, tabelaContato(),
                                                  [this](const QString &coluna) { return rotulo(coluna); },
                                                  QStringLiteral("excluir o contato"));
    if (exclusao.outcome == platform::AsLoaded::Deleted)
        Novo(); // gone as she wanted, though not by this window
    else if (recarrega)
        Carrega();
}

void TELE::Relatorios()
{
    // Opens the reports window by its registered name.
    platform::windows().show(janelas::ageimpe);
}

void TELE::Saida()
{
    close();
}

void TELE::Providencias()
{
    const shell::ListaEditavel providencias{
        QStringLiteral("Cadastro"),
        QStringLiteral("Cadastro"),
        [](const QString &t) { return providenciaGravada(t); },
        [](const QString &t) { return incluiProvidencia(t); },
        [](const QString &t) { return shell::itemApagado(excluiProvidenciaMostrada(t)); },
        QStringLiteral("ler a lista de providências (%1)").arg(arquivoProvidencias),
        QStringLiteral("excluir a providência"),
        QStringLiteral("incluir a providência")};
    // When this returns true, the follow-up list is read again into a9.
    if (shell::CadastraOuApaga(QStringLiteral("Digite a nova opção e clique no botão OK "), providencias, a9))
        preencheProvidencias();
}

void TELE::Calendario()
{
    // The calendar opens on a5's date. Cancelling leaves a5 unchanged.
    QDate retorno = a5->date();
    if (!shell::Cale::GetDate(retorno, QStringLiteral("Data Retorno"), a5))
        return;
    a5->setDate(retorno);
    a5->setFocus();
}

void TELE::Enviar()
{
    if (a8->text().isEmpty()) {
        services().message(QStringLiteral("Primeiro busque o e-mail."));
        a8->setFocus();
        return;
    }
    // Checked before writing, so the character can be named. An empty path from gravaRascunhoEmail
    // then means only that the file could not be written.
    if (const QChar fora = caractereForaDaMensagem(a8->text()); !fora.isNull()) {
        services().message(QStringLiteral("O e-mail \"%1\" tem o caractere \"%2\", que a mensagem não pode levar. "
                                          "Corrija o e-mail.")
                               .arg(a8->text(), QString(fora)),
                           QStringLiteral("Pedido eletrônico."), platform::Icon::Warning);
        a8->setFocus();
        return;
    }
    // Today's date and the current time go into the message's date line.
    const QString mensagem = gravaRascunhoEmail(a8->text(), services().today(), services().now());
    if (mensagem.isEmpty()) {
        services().message(QStringLiteral("Não foi possível gravar a mensagem de e-mail na pasta %1.")
                               .arg(platform::programFile(pastaEmail)),
                           QStringLiteral("Pedido eletrônico."), platform::Icon::Critical);
        return;
    }
    // The message file stays written even when the mail program does not open. The message gives
    // its path.
    if (!services().openMailMessage(mensagem))
        services().message(QStringLiteral("Não foi possível abrir o programa de e-mail deste computador. A mensagem "
                                          "foi gravada em %1.")
                               .arg(mensagem),
                           QStringLiteral("Pedido eletrônico."), platform::Icon::Critical);
}

void TELE::listaContatos(const ConsultaDeContatos &consulta)
{
    // On a failed query, the failure is told with the list's status.
    if (!DBGrid1->setSource(consulta.linhas))
        shell::avisaFalha(lerAgenda(), DBGrid1->status());
}

void TELE::diaDeRetorno()
{
    // A date typed that does not exist lists nothing: the user checks the day first.
    if (!A5X->todayWhenInvalid())
        return;
    // A valid day lists the contacts due back that day.
    listaContatos(contatosDoDia(A5X->date()));
}

void TELE::Buscar()
{
    // No scheduled-for name, no search: grid and count keep the last result.
    if (Combo1->currentText().isEmpty())
        return;
    // Reset before the query, so a failure leaves an empty grid and a count of 0.
    NRX->setText(QStringLiteral("0"));
    Grid2->setRows(1);
    // Each row found becomes six texts in Grid2's column order, with the return date in the
    // screen's form.
    const auto achados =
        platform::RowPages::open(consultaContatosAgendados(DI->date(), DF->date(), Combo1->currentText()),
                                 [](const platform::Row &row) {
                                     const ContatoAgendado c = contatoAgendado(row);
                                     return QStringList{platform::screenDate(c.A5), c.Ax1, c.A2, c.A3, c.A1, c.A9};
                                 });
    if (!achados->ok()) {
        shell::avisaFalha(lerAgenda(), achados->status());
        return;
    }
    Grid2->setSource(achados);
    // The count of lines found, shown in bold at the right.
    NRX->setText(QString::number(achados->count()));
}

void TELE::carregaPeloNome(const QString &nome)
{
    // setEditText does not fire textEdited, so m_cargaPendente stays as it was. The posted Tab
    // moves the focus out of a2, and leaving a2 runs the load, as it does for a typed name.
    a2->setEditText(nome);
    a2->setFocus();
    shell::CarregaNaSaida(a2);
    platform::postTab(this);
}

} // namespace agenda
