#include "registrations/alunos.h"

#include "accounts/records/conta.h"
#include "enrolment/records/matricula.h"
#include "platform/dates.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "shell/common/data_messages.h"
#include "shell/common/rules/date_texts.h"
#include "shell/common/field_entry.h"
#include "shell/common/hand_overs.h"
#include "shell/common/sessao.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>

namespace registrations {

using platform::services;
using platform::twipsRect;
using shell::avisaFalha;

namespace {

// The tab page's rows: a caption over its box, one row every 585 twips.
constexpr int alturaRotulo = 225;
constexpr int alturaCaixa = 315;
constexpr int passoDeLinha = 585;

constexpr int linha(int n)
{
    return 120 + (n - 1) * passoDeLinha;
}

// A caption with its box under it, at the given row and columns (twips).
template <class Box>
Box *campo(QWidget *pagina, Box *box, const QString &nome, const QString &rotulo, int n, int esquerda, int largura,
           int altura = alturaCaixa)
{
    auto *legenda = new QLabel(rotulo, pagina);
    legenda->setGeometry(twipsRect(esquerda, linha(n), largura, alturaRotulo));
    box->setObjectName(nome);
    box->setGeometry(twipsRect(esquerda, linha(n) + alturaRotulo, largura, altura));
    return box;
}

QLineEdit *caixa(QWidget *pagina, const QString &nome, const QString &rotulo, int n, int esquerda, int largura)
{
    return campo(pagina, new QLineEdit(pagina), nome, rotulo, n, esquerda, largura);
}

platform::ComboBox *combo(QWidget *pagina, const QString &nome, const QString &rotulo, int n, int esquerda,
                          int largura)
{
    return campo(pagina, new platform::ComboBox(platform::ComboBox::Style::Editable, pagina), nome, rotulo, n,
                 esquerda, largura);
}

// Adds the items to a box's list; what the box shows stays as it was.
void acrescentaNaLista(platform::ComboBox *box, const QStringList &itens)
{
    const QString texto = box->currentText();
    box->addItems(itens);
    box->setCurrentIndex(-1);
    box->setEditText(texto);
}

void poeTexto(platform::ComboBox *box, const QString &texto)
{
    box->setCurrentIndex(-1);
    box->setEditText(texto);
}

platform::PictureButton *botao(QWidget *pai, const QString &nome, const QString &dica, QStyle::StandardPixmap figura,
                               int esquerda)
{
    auto *b = new platform::PictureButton(QString(), pai);
    b->setObjectName(nome);
    b->setPicture(pai->style()->standardIcon(figura));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(dica);
    b->setGeometry(twipsRect(esquerda, 60, 600, 540));
    return b;
}

// The position of an account as the financial tab words it; an operation it does not know, or an
// account without a status, has none.
QString situacaoDaConta(const accounts::Conta &conta)
{
    if (conta.BX.isEmpty())
        return {};
    const bool aberta = conta.BX == accounts::contaAberta;
    if (conta.D1 == accounts::operacaoReceber)
        return aberta ? QStringLiteral("Em aberto") : QStringLiteral("Recebida");
    if (conta.D1 == accounts::operacaoPagar)
        return aberta ? QStringLiteral("Em aberto") : QStringLiteral("Pago");
    return {};
}

} // namespace

ALUNOS::ALUNOS(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ALUNOS"));
    setWindowTitle(QStringLiteral("Cadastro de Alunos"));

    auto *fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("fundo"));
    fundo->setAutoFillBackground(true);
    QPalette cinza = fundo->palette();
    cinza.setColor(QPalette::Window, platform::fromBgr(0xE0E0E0));
    fundo->setPalette(cinza);
    setCentralWidget(fundo);

    criaMenus();
    criaBarra();
    criaNavegador();
    criaCadastro();
    criaGrades();
    defineComportamento();
    defineOrdemDeTab();

    setFixedSize(platform::fromTwips(11400), platform::fromTwips(8700) + menuBar()->sizeHint().height());
    carrega();
    C2->setFocus();
}

void ALUNOS::criaMenus()
{
    QMenuBar *barra = menuBar();
    mnuInclui = barra->addAction(QStringLiteral("&Inclui    "), this, &ALUNOS::Inclui);
    mnuLimpa = barra->addAction(QStringLiteral("&Limpa"), this, &ALUNOS::Limpa);
    mnuPesquisa = barra->addAction(QStringLiteral("&Pesquisa"), this, &ALUNOS::Pesquisa);
    mnuAltera = barra->addAction(QStringLiteral("&Altera   "), this, &ALUNOS::Altera);
    mnuExclui = barra->addAction(QStringLiteral("&Exclui"), this, &ALUNOS::Exclui);
    mnuImpressao = barra->addMenu(QStringLiteral("I&mpressão"));
    mnuFicha = mnuImpressao->addAction(QStringLiteral("Ficha Cadastral"), this, &ALUNOS::FichaCadastral);
    mnuCarteira = mnuImpressao->addAction(QStringLiteral("Carteira de Identificação"), this,
                                          &ALUNOS::CarteiraDeIdentificacao);
    mnuEtiqueta = mnuImpressao->addAction(QStringLiteral("Etiqueta Individual"), this, &ALUNOS::EtiquetaIndividual);
    mnuLista = mnuImpressao->addAction(QStringLiteral("Lista de Alunos"), this, &ALUNOS::ListaDeAlunos);
    mnuMalaDireta =
        mnuImpressao->addAction(QStringLiteral("Etiquetas p/ Mala Direta"), this, &ALUNOS::EtiquetasMalaDireta);
    mnuVolta = barra->addAction(QStringLiteral("&Volta               "), this, &ALUNOS::Volta);
    mnuInclui->setObjectName(QStringLiteral("mnuInclui"));
    mnuLimpa->setObjectName(QStringLiteral("mnuLimpa"));
    mnuPesquisa->setObjectName(QStringLiteral("mnuPesquisa"));
    mnuAltera->setObjectName(QStringLiteral("mnuAltera"));
    mnuExclui->setObjectName(QStringLiteral("mnuExclui"));
    mnuImpressao->setObjectName(QStringLiteral("mnuImpressao"));
    mnuVolta->setObjectName(QStringLiteral("mnuVolta"));
    mnuFicha->setObjectName(QStringLiteral("mnuFicha"));
    mnuCarteira->setObjectName(QStringLiteral("mnuCarteira"));
    mnuEtiqueta->setObjectName(QStringLiteral("mnuEtiqueta"));
    mnuLista->setObjectName(QStringLiteral("mnuLista"));
    mnuMalaDireta->setObjectName(QStringLiteral("mnuMalaDireta"));
}

void ALUNOS::criaBarra()
{
    QWidget *fundo = centralWidget();
    SSCommand1 = botao(fundo, QStringLiteral("SSCommand1"), QStringLiteral("Inclui"), QStyle::SP_DialogSaveButton, 120);
    SSCommand2 = botao(fundo, QStringLiteral("SSCommand2"), QStringLiteral("Limpa"), QStyle::SP_DialogResetButton, 780);
    SSCommand3 = botao(fundo, QStringLiteral("SSCommand3"), QStringLiteral("Pesquisa"),
                       QStyle::SP_FileDialogContentsView, 1440);
    SSCommand4 = botao(fundo, QStringLiteral("SSCommand4"), QStringLiteral("Altera"), QStyle::SP_BrowserReload, 2100);
    SSCommand5 = botao(fundo, QStringLiteral("SSCommand5"), QStringLiteral("Exclui"), QStyle::SP_TrashIcon, 2760);
    SSCommand8 = botao(fundo, QStringLiteral("SSCommand8"), QStringLiteral("Volta"), QStyle::SP_ArrowBack, 3420);
    connect(SSCommand1, &QAbstractButton::clicked, this, &ALUNOS::Inclui);
    connect(SSCommand2, &QAbstractButton::clicked, this, &ALUNOS::Limpa);
    connect(SSCommand3, &QAbstractButton::clicked, this, &ALUNOS::Pesquisa);
    connect(SSCommand4, &QAbstractButton::clicked, this, &ALUNOS::Altera);
    connect(SSCommand5, &QAbstractButton::clicked, this, &ALUNOS::Exclui);
    connect(SSCommand8, &QAbstractButton::clicked, this, &ALUNOS::Volta);

    NR = new QLabel(fundo);
    NR->setObjectName(QStringLiteral("NR"));
    NR->setAlignment(Qt::AlignCenter);
    NR->setFrameShape(QFrame::Box);
    NR->setStyleSheet(QStringLiteral("QLabel { background: white; color: red; font-weight: bold; }"));
    NR->setGeometry(twipsRect(4200, 150, 1200, 360));

    Navegador = new QLabel(QStringLiteral("NAVEGADOR:"), fundo);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setGeometry(twipsRect(8760, 0, 2400, alturaRotulo));

    SSTab1 = new QTabWidget(fundo);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twipsRect(120, 720, 11160, 7860));
}

void ALUNOS::criaNavegador()
{
    QWidget *fundo = centralWidget();
    const auto passo = [fundo](const QString &nome, const QString &dica, QStyle::StandardPixmap figura, int esquerda) {
        auto *b = new platform::PictureButton(QString(), fundo);
        b->setObjectName(nome);
        b->setPicture(fundo->style()->standardIcon(figura));
        b->setIconSize(QSize(16, 16));
        b->setToolTip(dica);
        b->setAccessibleName(dica);
        b->setGeometry(twipsRect(esquerda, 240, 570, 450));
        return b;
    };
    Command9 = passo(QStringLiteral("Command9"), QStringLiteral("Primeiro"), QStyle::SP_MediaSkipBackward, 8760);
    Command10 = passo(QStringLiteral("Command10"), QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward, 9345);
    Command11 = passo(QStringLiteral("Command11"), QStringLiteral("Próximo"), QStyle::SP_MediaSeekForward, 9930);
    Command12 = passo(QStringLiteral("Command12"), QStringLiteral("Último"), QStyle::SP_MediaSkipForward, 10515);
    connect(Command9, &QAbstractButton::clicked, this, &ALUNOS::Primeiro);
    connect(Command10, &QAbstractButton::clicked, this, &ALUNOS::Anterior);
    connect(Command11, &QAbstractButton::clicked, this, &ALUNOS::Proximo);
    connect(Command12, &QAbstractButton::clicked, this, &ALUNOS::Ultimo);
}

void ALUNOS::criaCadastro()
{
    Cadastro = new QWidget;
    Cadastro->setObjectName(QStringLiteral("Cadastro"));
    SSTab1->addTab(Cadastro, QStringLiteral("01- Cadastro"));
    QWidget *p = Cadastro;

    C1 = caixa(p, QStringLiteral("C1"), QStringLiteral("NÚMERO:"), 1, 120, 900);
    platform::limitTypedLength(C1, digitosDoNumero);
    C2 = combo(p, QStringLiteral("C2"), QStringLiteral("NOME:"), 1, 1140, 3600);
    Command1 = new platform::PictureButton(QStringLiteral("< Busca"), p);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(4800, linha(1) + alturaRotulo, 900, alturaCaixa));
    connect(Command1, &QAbstractButton::clicked, this, &ALUNOS::Busca);
    C13 = combo(p, QStringLiteral("C13"), QStringLiteral("SEXO:"), 1, 5820, 1200);
    C9 = caixa(p, QStringLiteral("C9"), QStringLiteral("TELEFONE:"), 1, 7140, 1800);

    C11 = campo(p, new platform::MaskedEdit(p), QStringLiteral("C11"), QStringLiteral("CPF/CNPJ: "), 2, 120, 3000);
    C11->setMaxLength(64);
    C12 = caixa(p, QStringLiteral("C12"), QStringLiteral("RG/INSC. ESTADUAL:"), 2, 3240, 3000);

    C4 = caixa(p, QStringLiteral("C4"), QStringLiteral("ENDEREÇO:"), 3, 120, 7440);

    C5 = caixa(p, QStringLiteral("C5"), QStringLiteral("BAIRRO:"), 4, 120, 2400);
    C6 = caixa(p, QStringLiteral("C6"), QStringLiteral("CIDADE:"), 4, 2640, 2600);
    C7 = caixa(p, QStringLiteral("C7"), QStringLiteral("UF.:"), 4, 5360, 600);
    C8 = caixa(p, QStringLiteral("C8"), QStringLiteral("CEP:"), 4, 6080, 1480);

    C10 = caixa(p, QStringLiteral("C10"), QStringLiteral("E-MAIL:"), 5, 120, 5400);
    C3 = campo(p, new platform::MaskedEdit(p), QStringLiteral("C3"), QStringLiteral("DATA NASC.:"), 5, 5640, 1920);
    C3->setMask(QStringLiteral("##/##/####"));
    C3->setPromptChar(QLatin1Char('_'));

    C14 = caixa(p, QStringLiteral("C14"), QStringLiteral("PROFISSÃO:"), 6, 120, 3600);
    C15 = combo(p, QStringLiteral("C15"), QStringLiteral("EMPREGADO:"), 6, 3840, 1300);
    C17 = caixa(p, QStringLiteral("C17"), QStringLiteral("TELEFONE COM.:"), 6, 5260, 2300);

    C16 = caixa(p, QStringLiteral("C16"), QStringLiteral("NOME DA EMPRESA:"), 7, 120, 7440);

    C18 = caixa(p, QStringLiteral("C18"), QStringLiteral("GRAU DE ESCOLARIDADE:"), 8, 120, 3000);
    C19 = combo(p, QStringLiteral("C19"), QStringLiteral("CONCLUIDO:"), 8, 3240, 1300);
    C20 = combo(p, QStringLiteral("C20"), QStringLiteral("COMO SOUBE DO CURSO:"), 8, 4660, 2460);
    Command4 = new platform::PictureButton(QString(), p);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setPicture(p->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command4->setIconSize(QSize(14, 14));
    Command4->setGeometry(twipsRect(7180, linha(8) + alturaRotulo, 360, alturaCaixa));
    connect(Command4, &QAbstractButton::clicked, this, &ALUNOS::CadastraOuApaga);

    C39 = caixa(p, QStringLiteral("C39"), QStringLiteral("NOME DO PAI:"), 9, 120, 7440);
    C40 = caixa(p, QStringLiteral("C40"), QStringLiteral("NOME DA MÃE:"), 10, 120, 7440);
    C21 = campo(p, new QPlainTextEdit(p), QStringLiteral("C21"), QStringLiteral("OBSERVAÇÕES:"), 11, 120, 7440, 945);
    // Tab leaves the remarks like any other box; Enter starts a new line.
    C21->setTabChangesFocus(true);

    acrescentaNaLista(C13, {QStringLiteral("MASC."), QStringLiteral("FEM.")});
    acrescentaNaLista(C15, {QStringLiteral("SIM"), QStringLiteral("NÃO")});
    acrescentaNaLista(C19, {QStringLiteral("SIM"), QStringLiteral("NÃO")});

    // The photograph, to the right of rows 2 to 11; the picture is 206 x 208 pixels.
    Frame1 = new QFrame(p);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(7800, linha(2), 3240, 3480));
    auto *foto = new QLabel(QStringLiteral("FOTO:"), Frame1);
    foto->setGeometry(twipsRect(60, 0, 1200, alturaRotulo));
    IMG1 = new QLabel(Frame1);
    IMG1->setObjectName(QStringLiteral("IMG1"));
    IMG1->setFrameShape(QFrame::Box);
    IMG1->setScaledContents(true);
    IMG1->setGeometry(twipsRect(60, alturaRotulo + 60, 3090, 3120));
    M29 = new QLineEdit(p);
    auto *legendaFoto = new QLabel(QStringLiteral("FOTO: (dimensões 206 x 208 pixels)"), p);
    legendaFoto->setGeometry(twipsRect(7860, linha(2) + 3540, 3180, alturaRotulo));
    M29->setObjectName(QStringLiteral("M29"));
    // Beside M29 stands the photograph's button.
    M29->setGeometry(twipsRect(7860, linha(2) + 3540 + alturaRotulo, 2700, alturaCaixa));
    Command5 = new platform::PictureButton(QString(), p);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setPicture(p->style()->standardIcon(QStyle::SP_DirOpenIcon));
    Command5->setIconSize(QSize(14, 14));
    Command5->setToolTip(QStringLiteral("Localiza foto (a foto deve estar salva dentro da pasta do software)."));
    Command5->setGeometry(twipsRect(10620, linha(2) + 3540 + alturaRotulo, 360, alturaCaixa));
    connect(Command5, &QAbstractButton::clicked, this, &ALUNOS::LocalizaFoto);

    Command2 = new platform::PictureButton(QStringLiteral("Fazer matrícula"), p);
    Command2->setObjectName(QStringLiteral("Command2"));
    QFont negrito = Command2->font();
    negrito.setBold(true);
    Command2->setFont(negrito);
    Command2->setGeometry(twipsRect(7800, linha(2) + 4200, 3240, 495));
    connect(Command2, &QAbstractButton::clicked, this, &ALUNOS::FazerMatricula);
}

void ALUNOS::criaGrades()
{
    const auto grade = [this](const QString &titulo, const QString &nome) {
        auto *pagina = new QWidget;
        SSTab1->addTab(pagina, titulo);
        auto *grid = new platform::Grid(pagina);
        grid->setObjectName(nome);
        grid->setGeometry(twipsRect(120, 120, 10860, 7140));
        return grid;
    };
    Grid1 = grade(QStringLiteral("02- Histórico"), QStringLiteral("Grid1"));
    Grid2 = grade(QStringLiteral("03- Financeiro"), QStringLiteral("Grid2"));
    Grid1->setHeadings({{QStringLiteral("CURSO"), 70},
                       {QStringLiteral("TURMA"), 14},
                       {QStringLiteral("DATA INICIO"), 14},
                       {QStringLiteral("HORÁRIO"), 19},
                       {QStringLiteral("POSIÇÃO"), 24},
                       {QStringLiteral("DATA"), 21}});
    Grid2->setHeadings({{QStringLiteral("DESCRITIVO / CURSO"), 65},
                       {QStringLiteral("PARCELA"), 12},
                       {QStringLiteral("DATA VENCIMENTO"), 17},
                       {QStringLiteral("VALOR"), 14},
                       {QStringLiteral("POSIÇÃO"), 24}});
}

void ALUNOS::defineComportamento()
{
    const auto enterTab = [this](QWidget *box) {
        platform::onKeyPress(box, [this](int &key) { shell::EnterTab(this, key); });
    };
    const auto completaEEnterTab = [this](platform::ComboBox *box) {
        platform::onKeyPress(box, [this, box](int &key) {
            shell::CompletaCombo(box, key);
            shell::EnterTab(this, key);
        });
    };

    for (QWidget *box : std::initializer_list<QWidget *>{C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14,
                                                         C15, C16, C17, C18, C19, C20, C21, C39, C40})
        platform::useFocusColour(box);
    platform::selectAllOnEnter(C1);
    platform::selectAllOnEnter(C39);
    platform::selectAllOnEnter(C40);

    enterTab(C1);
    platform::onLeave(C1, [this] { saiDoNumero(); });
    completaEEnterTab(C2);
    enterTab(C3);
    platform::onLeave(C3, [this] { regraDaDataDeNascimento(); });
    for (QWidget *box : std::initializer_list<QWidget *>{C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16,
                                                         C17, C18, C19, C39, C40})
        enterTab(box);
    completaEEnterTab(C20);
}

void ALUNOS::defineOrdemDeTab()
{
    // The order is a circle from C2 round to C1 and back to C2. Qt's focus chain holds the
    // window's other widgets too, so the run starts at the toolbar, the first focusable widget the
    // window made: the circle then closes from C21 to the toolbar through widgets that are hidden
    // while the register tab is shown.
    const QList<QWidget *> ordem = {SSCommand1, SSCommand2, SSCommand3, SSCommand4, SSCommand5, SSCommand8,
                                    Command9,   Command10,  Command11,  Command12,  SSTab1,     Command2,
                                    M29,        Command5,   Command1,   Command4,   C1,         C2,
                                    C13,        C9,         C11,        C12,        C4,         C5,
                                    C6,         C7,         C8,         C10,        C3,         C14,
                                    C15,        C17,        C16,        C18,        C19,        C20,
                                    C39,        C40,        C21};
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
}

void ALUNOS::carrega()
{
    NUMERO();
    OPCAO();
    shell::CentraForm(this);
    for (platform::Grid *grid : {Grid1, Grid2}) {
        grid->setRows(1);
        grid->setRowHeightMin(500);
    }
}

void ALUNOS::NUMERO()
{
    const platform::ReadResult<QString> numero = proximoNumeroDeAluno();
    m_numeroProposto = *numero;
    if (!numero.ok()) {
        avisaFalha(QStringLiteral("ler o cadastro de alunos"), numero.status());
        return;
    }
    const platform::ReadResult<qint64> quantidade = quantidadeDeAlunos();
    if (!quantidade.ok()) {
        avisaFalha(QStringLiteral("ler o cadastro de alunos"), quantidade.status());
        return;
    }
    C1->setText(*numero);
    NR->setText(QString::number(*quantidade));
}

void ALUNOS::OPCAO()
{
    const platform::ReadResult<QStringList> opcoes = listaDeOpcoes();
    if (!opcoes.ok())
        avisaFalha(QStringLiteral("ler a lista de opções"), opcoes.status());
    acrescentaNaLista(C20, *opcoes);
    const platform::ReadResult<QStringList> nomes = ListaAlunos();
    if (!nomes.ok())
        avisaFalha(QStringLiteral("ler os nomes dos alunos"), nomes.status());
    acrescentaNaLista(C2, *nomes);
}

void ALUNOS::Limpa()
{
    C39->clear();
    C40->clear();
    NUMERO();
    IMG1->clear();
    C2->clear();
    const platform::ReadResult<QStringList> nomes = ListaAlunos();
    if (!nomes.ok())
        avisaFalha(QStringLiteral("ler os nomes dos alunos"), nomes.status());
    acrescentaNaLista(C2, *nomes);
    M29->clear();
    poeTexto(C2, {});
    C3->setText({});
    for (QLineEdit *box : {C4, C5, C6, C7, C8, C9, C10})
        box->clear();
    C11->setText({});
    C12->clear();
    poeTexto(C13, {});
    C14->clear();
    poeTexto(C15, {});
    for (QLineEdit *box : {C16, C17, C18})
        box->clear();
    poeTexto(C19, {});
    poeTexto(C20, {});
    C21->clear();
    C1->setFocus();
}

void ALUNOS::regraDaDataDeNascimento()
{
    QDate nascimento = platform::fromScreenDate(shell::FormataData(C3->clipText()));
    if (!nascimento.isValid())
        nascimento = services().today();
    C3->setText(platform::screenDate(nascimento));
}

bool ALUNOS::numeroPropostoNaCaixa() const
{
    return !m_numeroProposto.isEmpty() && numeroDoAluno(C1->text()) == m_numeroProposto;
}

void ALUNOS::saiDoNumero()
{
    if (!numeroPropostoNaCaixa()) {
        carregaPorNumero();
        return;
    }
    C1->setText(m_numeroProposto);
    mostraFoto();
}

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
    m_numeroProposto.clear();
    C39->setText(a.C39);
    C40->setText(a.C40);
    C1->setText(a.C1);
    poeTexto(C2, a.C2);
    C3->setText(a.C3.isValid() ? platform::screenDate(a.C3) : QString());
    C4->setText(a.C4);
    C5->setText(a.C5);
    C6->setText(a.C6);
    C7->setText(a.C7);
    C8->setText(a.C8);
    C9->setText(a.C9);
    C10->setText(a.C10);
    C11->setText(a.C11);
    C12->setText(a.C12);
    poeTexto(C13, a.C13);
    C14->setText(a.C14);
    poeTexto(C15, a.C15);
    C16->setText(a.C16);
    C17->setText(a.C17);
    C18->setText(a.C18);
    poeTexto(C19, a.C19);
    poeTexto(C20, a.C20);
    C21->setPlainText(a.C21);
    M29->setText(a.M29);
}

void ALUNOS::mostraFoto()
{
    QImage imagem;
    if (const QString arquivo = caminhoDaFoto(M29->text()); !arquivo.isEmpty()) {
        // A photograph is read as a picture whatever its name's extension says.
        QImageReader leitor(arquivo);
        leitor.setDecideFormatFromContent(true);
        imagem = leitor.read();
    }
    if (imagem.isNull())
        IMG1->clear();
    else
        IMG1->setPixmap(QPixmap::fromImage(imagem));
}

Aluno ALUNOS::alunoNaTela() const
{
    Aluno a;
    a.C1 = C1->text();
    a.C2 = C2->currentText();
    a.C3 = platform::fromScreenDate(C3->text());
    a.C4 = C4->text();
    a.C5 = C5->text();
    a.C6 = C6->text();
    a.C7 = C7->text();
    a.C8 = C8->text();
    a.C9 = C9->text();
    a.C10 = C10->text();
    a.C11 = C11->text();
    a.C12 = C12->text();
    a.C13 = C13->currentText();
    a.C14 = C14->text();
    a.C15 = C15->currentText();
    a.C16 = C16->text();
    a.C17 = C17->text();
    a.C18 = C18->text();
    a.C19 = C19->currentText();
    a.C20 = C20->currentText();
    a.C21 = C21->toPlainText();
    a.M29 = M29->text();
    a.C39 = C39->text();
    a.C40 = C40->text();
    return a;
}

bool ALUNOS::preparaGravacao()
{
    regraDaDataDeNascimento();
    if (C2->currentText().isEmpty()) {
        services().message(QStringLiteral("O campo [Nome], não pode ficar em branco."));
        C2->setFocus();
        return false;
    }
    if (C1->text().isEmpty()) {
        services().message(QStringLiteral("O campo [Número], não pode ficar em branco."));
        C1->setFocus();
        return false;
    }
    // Whether the focus left C1 or the command came from the menu, the number is kept with its
    // four digits, so "7" and "0007" are always one student.
    C1->setText(numeroDoAluno(C1->text()));
    return true;
}

void ALUNOS::Inclui()
{
    if (!preparaGravacao())
        return;
    const OrigemDoNumero origem = numeroPropostoNaCaixa() ? OrigemDoNumero::Proposto : OrigemDoNumero::Digitado;
    GravacaoAluno gravacao;
    {
        platform::BusyPointer ampulheta;
        gravacao = incluiAluno(alunoNaTela(), origem);
    }
    switch (gravacao.resultado) {
    case GravacaoAluno::Feita:
        // The number is the student's now: a second Inclui is refused as a repeat.
        m_numeroProposto.clear();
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
    GravacaoAluno gravacao;
    {
        platform::BusyPointer ampulheta;
        gravacao = alteraAluno(alunoNaTela());
    }
    switch (gravacao.resultado) {
    case GravacaoAluno::Feita:
        services().message(QStringLiteral("Alteração realizada com sucesso."));
        break;
    case GravacaoAluno::NumeroNaoExiste:
        break;
    default:
        avisaFalha(QStringLiteral("alterar o aluno"), gravacao.status);
        break;
    }
}

void ALUNOS::Exclui()
{
    if (C2->currentText().isEmpty()) {
        services().message(QStringLiteral("Realize a pesquisa, para depois apagar."));
        return;
    }
    if (services().message(QStringLiteral("Deseja realmente apagar este cadastro?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    const GravacaoAluno exclusao = excluiAluno(C1->text(), C2->currentText());
    switch (exclusao.resultado) {
    case GravacaoAluno::Feita:
        services().message(QStringLiteral("Exclusão realizada com sucesso."));
        Limpa();
        break;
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

void ALUNOS::Pesquisa()
{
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
    Grid2->setRows(1);
    const platform::ReadResult<QList<accounts::Conta>> contas = accounts::contasEmNomeDe(nome);
    if (!contas.ok())
        avisaFalha(QStringLiteral("ler as contas do aluno"), contas.status());
    for (const accounts::Conta &c : *contas)
        Grid2->addItem({c.D6, c.D4, platform::screenDate(c.D3), c.D5 ? c.D5->formatGrid() : QString(),
                        situacaoDaConta(c)});
    shell::ListraGrade(Grid2, platform::stripeColour);
}

bool ALUNOS::leNumeros(QStringList &numeros)
{
    const platform::ReadResult<QStringList> lidos = numerosDosAlunos();
    numeros = *lidos;
    if (lidos.ok())
        return true;
    avisaFalha(QStringLiteral("ler o cadastro de alunos"), lidos.status());
    return false;
}

void ALUNOS::Primeiro()
{
    QStringList numeros;
    if (!leNumeros(numeros))
        return;
    if (!numeros.isEmpty())
        C1->setText(numeros.first());
    carregaPorNumero();
}

void ALUNOS::Ultimo()
{
    QStringList numeros;
    if (!leNumeros(numeros))
        return;
    if (!numeros.isEmpty())
        C1->setText(numeros.last());
    carregaPorNumero();
}

void ALUNOS::Anterior()
{
    if (C1->text().isEmpty())
        return;
    QStringList numeros;
    if (!leNumeros(numeros))
        return;
    const qsizetype aqui = numeros.indexOf(numeroDoAluno(C1->text()));
    if (aqui == 0)
        return;
    // A number nobody has stays, and the load finds nothing under it.
    if (aqui > 0)
        C1->setText(numeros.at(aqui - 1));
    carregaPorNumero();
}

void ALUNOS::Proximo()
{
    if (C1->text().isEmpty())
        return;
    QStringList numeros;
    if (!leNumeros(numeros))
        return;
    const qsizetype aqui = numeros.indexOf(numeroDoAluno(C1->text()));
    if (aqui == numeros.size() - 1 && aqui >= 0)
        return;
    // From a number nobody has, the next student is the first one.
    if (aqui < 0) {
        if (!numeros.isEmpty())
            C1->setText(numeros.first());
    } else {
        C1->setText(numeros.at(aqui + 1));
    }
    carregaPorNumero();
}

void ALUNOS::FazerMatricula()
{
    if (!shell::TemPermissao(QStringLiteral("Matricula")))
        return;
    // The enrolment window lands with its own subsystem; until then there is nobody to hand to.
    auto *matricula = dynamic_cast<shell::RecebeAluno *>(platform::windows().load(janelas::MATRI));
    if (!matricula)
        return;
    matricula->recebeAluno(C1->text(), C2->currentText());
    platform::windows().show(janelas::MATRI);
}

void ALUNOS::LocalizaFoto()
{
    // A folder that cannot be made is told below, when the picture cannot be kept in it.
    criaPastaDeFotos();
    const QString escolhido =
        m_dialogoDeFotoJaAberto
            ? services().openFileName({}, platform::programFolder(), {}, QFileInfo(m_ultimaFotoEscolhida).fileName())
            : services().openFileName({}, {});
    m_dialogoDeFotoJaAberto = true;
    if (escolhido.isEmpty())
        return;
    m_ultimaFotoEscolhida = escolhido;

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
    const std::optional<QString> digitado = services().input(
        QStringLiteral("Digite a nova opção e clique no botão OK "), QStringLiteral("Cadastro de Opções."),
        C20->currentText());
    // Blanks alone are no answer either: they would stand in the list as an empty line.
    if (!digitado || digitado->trimmed().isEmpty())
        return;
    const QString opcao = *digitado;

    const platform::ReadResult<bool> existe = existeOpcao(opcao);
    if (!existe.ok()) {
        avisaFalha(QStringLiteral("ler a lista de opções"), existe.status());
        return;
    }
    if (*existe) {
        if (services().message(QStringLiteral("Confirma exclusão: %1?").arg(opcao),
                               QStringLiteral("Cadastro de Opções"), platform::Icon::Question,
                               platform::Buttons::YesNo)
            != platform::Answer::Yes)
            return;
        const platform::WriteResult exclusao = excluiOpcao(opcao);
        if (!exclusao.ok()) {
            avisaFalha(QStringLiteral("apagar a opção"), exclusao.status());
            return;
        }
        services().message(QStringLiteral("Operação realizada com sucesso."), {}, platform::Icon::Information);
    } else {
        const platform::WriteResult inclusao = incluiOpcao(opcao);
        // Another computer may have added it in the meantime: the list then holds it all the same.
        if (!inclusao.ok() && inclusao.status().error != platform::DataError::Duplicate) {
            avisaFalha(QStringLiteral("incluir a opção"), inclusao.status());
            return;
        }
    }
    recarregaOpcoes();
    C20->setFocus();
}

void ALUNOS::recarregaOpcoes()
{
    C20->clear();
    const platform::ReadResult<QStringList> opcoes = listaDeOpcoes();
    if (!opcoes.ok())
        avisaFalha(QStringLiteral("ler a lista de opções"), opcoes.status());
    acrescentaNaLista(C20, *opcoes);
    poeTexto(C20, {});
}

platform::Selection ALUNOS::alunoDaTela() const
{
    return platform::Selection::equal(QStringLiteral("C1"), C1->text());
}

void ALUNOS::preparaImpressao(const QString &modelo, const platform::Selection &selecao)
{
    Report1.dataFile = arquivoAlunos;
    Report1.templateName = modelo;
    Report1.selection = selecao;
    Report1.formulas.insert(QStringLiteral("X1"), shell::sessao().NomeEscola());
}

void ALUNOS::imprimeComDialogo(const QString &modelo, const platform::Selection &selecao)
{
    if (!services().printSetup())
        return;
    preparaImpressao(modelo, selecao);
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

void ALUNOS::FichaCadastral()
{
    imprimeComDialogo(QStringLiteral("Ficha.rpt"), alunoDaTela());
}

void ALUNOS::CarteiraDeIdentificacao()
{
    // No dialog and no question: the card goes where the print before it went.
    preparaImpressao(QStringLiteral("Carte.rpt"), alunoDaTela());
    const platform::ReportResult resultado = platform::runReport(Report1);
    if (!resultado.ok())
        services().message(resultado.message, {}, platform::Icon::Warning);
}

void ALUNOS::EtiquetaIndividual()
{
    imprimeComDialogo(QStringLiteral("R3.rpt"), alunoDaTela());
}

void ALUNOS::ListaDeAlunos()
{
    imprimeComDialogo(QStringLiteral("R1.rpt"), {});
}

void ALUNOS::EtiquetasMalaDireta()
{
    imprimeComDialogo(QStringLiteral("R4.rpt"), {});
}

} // namespace registrations
