/*
 * Builds the layout-1 main window: a blue header with the school's name and the sign-in box, six
 * module tiles in two columns, a blue footer with three help buttons and the signed-in user's
 * name, and a menu bar built from a table. The constructor builds these pieces in order, then sets
 * the title, empties the session's permissions and reads the school's name. Problems found while
 * loading are queued in m_avisos and told only when the window is first shown. An application-wide
 * event filter sends F1 to F6 from any widget of this window to the module windows, and resizing
 * stretches both bands and keeps the footer on the bottom edge.
 */
#include "shell/inicio.h"

#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/field_entry.h"
#include "shell/common/sessao.h"
#include "shell/menu_principal.h"
#include "shell/navegacao.h"
#include "shell/records/escola.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QStyle>
#include <QToolButton>

namespace shell {

namespace {

QFont fonte(const QString &family, qreal points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel *rotulo(QWidget *parent, const QString &text, const QRect &geometry, const QFont &font, const QString &color)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    // The transparent background lets the blue band or the white background show behind the text.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return label;
}

// The blue band of the header and of the footer, across the whole window.
QLabel *faixaAzul(QWidget *parent, int largura, int top, int height)
{
    auto *faixa = new QLabel(parent);
    faixa->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                        "stop:0 #0b3d6e, stop:1 #3a7bbf);"));
    // The width is already in pixels (the window's width when built); only the vertical position
    // and height are in twips, and resizeEvent stretches the band later.
    faixa->setGeometry(0, platform::fromTwips(top), largura, platform::fromTwips(height));
    return faixa;
}

// A square picture button without a caption, its picture filling three quarters of it.
platform::PictureButton *botaoDeFigura(const platform::TwipsLayout &at, const char *nome,
                                       platform::Meaning significado, int left, int top, int lado)
{
    auto *button = at.place(new platform::PictureButton(QString(), at.area()), nome, left, top, lado, lado);
    // The picture's side is three quarters of the button's width in whole pixels, so an 81-pixel
    // button gets a 60-pixel picture (81 * 3 / 4 = 60).
    platform::showMeaning(button, significado, button->width() * 3 / 4);
    button->setAutoRaise(true);
    return button;
}

// The first line of site.txt; a file of zero bytes gives its own path.
QString textoDoSite(bool *encontrado)
{
    QFile file(platform::programFile(QStringLiteral("site.txt")));
    *encontrado = file.open(QIODevice::ReadOnly);
    // A file that cannot be opened gives an empty text and reports false through encontrado, which
    // the caller turns into a warning.
    if (!*encontrado)
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return file.fileName();
    // Keeps everything before the first newline, or the whole file when it has none; for
    // "abc\r\ndef" this gives "abc\r", and the next step drops the "\r".
    QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (line.endsWith('\r'))
        line.chop(1);
    // Files written on older desktops are in Windows' Latin alphabet rather than UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(line);
    // The decoder flags invalid UTF-8 bytes, and only then is the line read again byte for byte as
    // Latin-1.
    return utf8.hasError() ? QString::fromLatin1(line) : text;
}

// The tiles, one a module in the modules' order: the first three down the left column, the others
// down the right. A tile's title and picture open the window of its module, as its key does.
struct Bloco {
    const char *titulo;
    // Object name given to the tile's title button.
    const char *nomeTitulo;
    const char *descricao;
    // Object name given to the tile's picture button.
    const char *nomeFigura;
};

// A tile's index is also its index in modulosPrincipais() and its function key, so this table and
// that list must keep the same order and have the same count.
const Bloco blocos[] = {
    {"Cadastros", "Label4", "Alunos , Instrutores e Cursos", "Image12"},
    {"Horários", "CC1", "Pesquisa Cursos e Horários", "Image8K"},
    {"Contrato ", "Label3", "Contrato de curso.", "Image14"},
    {"Financeiro", "Label9", "Matriculas, Caixa, Contas a Pagar e Receber.", "Image13"},
    {"Contatos", "Label5", "Agenda, consultas e impressões.", "Image3"},
    {"Operacional", "Label12", "Empresa, Backup, Manutenção, Etc.", "Image2"},
};

// The menu: an entry under a sub-menu's title goes into that sub-menu, one without stands on the
// bar itself.
struct EntradaDoMenu {
    const char *submenu;
    const char *texto;
    // A reference into the janelas constants, so the table holds no copy of the window names.
    const QString &janela;
};

// Entries of one sub-menu must stay next to each other: constroiMenus compares each entry only
// with the last sub-menu made, so a separated entry would open a second sub-menu with the same
// title.
const EntradaDoMenu entradasDoMenu[] = {
    {"Cadastros   |", "01-Funcionários", janelas::INSTRUTO},
    {"Cadastros   |", "02-Cursos", janelas::CDHORA},
    {"Cadastros   |", "03-Alunos", janelas::ALUNOS},
    {nullptr, "Horários    |", janelas::HORA},
    {nullptr, "Contrato   |", janelas::contra},
    {"Financeiro  |", "01-Matrícula", janelas::MATRI},
    {"Financeiro  |", "02-Recibo", janelas::RECIBO},
    {"Financeiro  |", "03-Caixa", janelas::CAIXA},
    {"Financeiro  |", "04-Contas a pagar e receber", janelas::Contas},
    {"Financeiro  |", "05-Estatística", janelas::Estati},
    {nullptr, "Contatos   |", janelas::TELE},
    {"Operacional  |", "01-Cadastro da escola", janelas::CADEMPE},
    {"Operacional  |", "02-Contrato de licença de uso", janelas::CONTRA1},
    {"Operacional  |", "03-Backup", janelas::AUTO},
    {"Operacional  |", "04-Permissões", janelas::uso},
    {"Operacional  |", "05-Altera Layout", janelas::lay},
};

} // namespace

INICIO::INICIO(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("INICIO"));
    resize(platform::fromTwips(14265), platform::fromTwips(9420));
    // Every widget below is placed on this white central widget rather than on the window itself.
    QWidget *fundo = fundoBranco(this);
    fundo->setObjectName(QStringLiteral("fundo"));
    const platform::TwipsLayout at(fundo);

    constroiCabecalho(at);
    constroiBlocos(at);
    constroiRodape(at);
    // The header and footer must be built before the connection and the load below, which use N1
    // and nomeuse.
    constroiMenus();

    // The footer's name label follows every change of the signed-in user.
    connect(&estadoDaSessao(), &Sessao::usuarioMudou, nomeuse, &QLabel::setText);
    // Installed on the whole application so that key presses aimed at any child widget reach
    // eventFilter first; the destructor removes it.
    qApp->installEventFilter(this);
    carrega();
}

INICIO::~INICIO()
{
    qApp->removeEventFilter(this);
}

void INICIO::constroiCabecalho(const platform::TwipsLayout &at)
{
    m_cabecalho = faixaAzul(at.area(), width(), 0, 1200);
    N1 = rotulo(at.area(), QString(), at.rect(300, 360, 9000, 450), fonte(QStringLiteral("Arial"), 14.25, true),
                QStringLiteral("white"));
    N1->setObjectName(QStringLiteral("N1"));

    // The login box with its shadow, at the top right.
    auto *sombra = new QFrame(at.area());
    sombra->setStyleSheet(QStringLiteral("background: #404040;"));
    // The shadow sits 120 twips left of and 90 twips below the grey box made next, which is
    // created later so that it is drawn on top of the shadow.
    sombra->setGeometry(at.rect(10860, 240, 3000, 840));
    auto *caixa = new QFrame(at.area());
    // The grey is the box's alone: the password box inside keeps the colours of every field.
    caixa->setStyleSheet(QStringLiteral(".QFrame { background: #9a9a9a; }"));
    caixa->setGeometry(at.rect(10980, 150, 3000, 840));
    // These rectangles are in twips, relative to the grey box rather than to the window.
    const CaixaDeSenha senha =
        caixaDeSenha(caixa, "Command7", QRect(90, 60, 2000, 225), QRect(90, 330, 1800, 360), QRect(1980, 300, 900, 420));
    senha.convite->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    A1 = senha.senha;
    // It takes the focus colour like every other box, and no key handling of its own.
    platform::fieldEntry(this, {A1}, platform::EnterKey::Typed);
    Command7 = senha.logar;
    connect(Command7, &QPushButton::clicked, this, &INICIO::Logar);
}

void INICIO::constroiBlocos(const platform::TwipsLayout &at)
{
    const QList<ModuloPrincipal> &modulos = modulosPrincipais();
    const QFont texto = fonte(QStringLiteral("Arial"), 8.25, true);
    const QString cinza = QStringLiteral("#404040");
    // Made once: each call of the style's standard icon reads its pictures anew, at every size.
    const QPixmap seta = platform::symbolPixmap(QStyle::SP_ArrowRight, 12);
    for (int i = 0; i < int(std::size(blocos)); ++i) {
        const Bloco &b = blocos[i];
        // The first three tiles go in the left column and the rest in the right; for i = 4 this
        // gives x = 7800 and y = 1800 + 1 * 2100 = 3900.
        const int x = i < 3 ? 900 : 7800;
        const int y = 1800 + (i % 3) * 2100;
        auto *marcador = new QLabel(at.area());
        marcador->setPixmap(seta);
        marcador->setGeometry(at.rect(x, y + 60, 240, 240));

        // A picture button with no picture, used as a borderless clickable title.
        QToolButton *titulo = at.place(new platform::PictureButton(QString(), at.area()), b.nomeTitulo, x + 300, y, 3000, 330);
        titulo->setText(QString::fromUtf8(b.titulo));
        titulo->setFont(fonte(QStringLiteral("Tahoma"), 9.75, true));
        titulo->setAutoRaise(true);
        titulo->setStyleSheet(QStringLiteral("QToolButton { color: black; border: none; }"));

        auto *regua = new QFrame(at.area());
        regua->setFrameShape(QFrame::HLine);
        regua->setGeometry(at.rect(x + 300, y + 360, 4200, 15));

        rotulo(at.area(), QString::fromUtf8(b.descricao), at.rect(x + 300, y + 450, 4200, 255), texto, cinza);
        // The key named on a tile is its index plus one, matching janelaDaTecla, which maps F1 to
        // index 0.
        rotulo(at.area(), QStringLiteral("Tecle F%1 para acessar o módulo.").arg(i + 1),
               at.rect(x + 300, y + 720, 4200, 255), texto, cinza);

        // modulos[i] assumes modulosPrincipais() has at least as many entries as blocos.
        QToolButton *figura = botaoDeFigura(at, b.nomeFigura, modulos[i].significado, x + 4650, y, 1200);
        ligaAJanela(titulo, modulos[i].janela);
        // Both the title and the picture open the same module window.
        ligaAJanela(figura, modulos[i].janela);
    }
}

void INICIO::constroiRodape(const platform::TwipsLayout &at)
{
    // The footer starts 8100 twips down and is 1320 twips tall; resizeEvent later moves it onto
    // the bottom edge.
    m_rodape = faixaAzul(at.area(), width(), 8100, 1320);
    // Help: the picture and its tip alone, with no menu entry.
    const struct {
        const char *nome;
        const char *dica;
        platform::Meaning significado;
        void (*acao)();
        platform::PictureButton **botao;
    } ajudas[] = {
        {"Command3", "Manual", platform::Meaning::Manual, &abreManual, &Command3},
        {"Command4", "Vídeos", platform::Meaning::Videos, &abreVideoAulas, &Command4},
        {"Command5", "Suporte On-Line", platform::Meaning::Support, &abreSuporte, &Command5},
    };
    int left = 300;
    for (const auto &ajuda : ajudas) {
        platform::PictureButton *botao = botaoDeFigura(at, ajuda.nome, ajuda.significado, left, 8280, 720);
        botao->setToolTip(QString::fromUtf8(ajuda.dica));
        connect(botao, &QToolButton::clicked, this, ajuda.acao);
        *ajuda.botao = botao;
        // Buttons 720 twips wide placed 840 apart, at left 300, 1140 and 1980, leaving a gap of
        // 120 between them.
        left += 840;
    }
    nomeuse = rotulo(at.area(), QString(), at.rect(3000, 8460, 6000, 330), fonte(QStringLiteral("Arial"), 9.75, true),
                     QStringLiteral("white"));
    nomeuse->setObjectName(QStringLiteral("nomeuse"));
}

void INICIO::constroiMenus()
{
    QMenuBar *barra = menuBar();
    QMenu *submenu = nullptr;
    for (const EntradaDoMenu &e : entradasDoMenu) {
        // A new sub-menu is opened only when the entry names a sub-menu different from the last
        // one made.
        if (e.submenu && (!submenu || submenu->title() != QString::fromUtf8(e.submenu)))
            submenu = barra->addMenu(QString::fromUtf8(e.submenu));
        // An entry without a sub-menu is added as an action straight on the bar.
        entradaDeMenu(e.submenu ? static_cast<QWidget *>(submenu) : barra, QString::fromUtf8(e.texto), e.janela);
    }
    // "Saída" is always the last item on the bar and ends the program.
    barra->addAction(QStringLiteral("Saída"), this, &saiDoPrograma);
}

void INICIO::carrega()
{
    CentraForm(this);
    defineTitulo();
    estadoDaSessao().esvaziaPermissoes();
    mostraNomeDaEscola();
}

void INICIO::defineTitulo()
{
    bool encontrado = false;
    const QString texto = textoDoSite(&encontrado);
    // When site.txt is missing, the text is empty and the title ends with "Vesdra - ".
    setWindowTitle(QStringLiteral("Vesdra - ") + texto);
    if (!encontrado)
        m_avisos.append([pasta = platform::programFolder()] {
            platform::services().message(
                QStringLiteral("O arquivo site.txt não foi encontrado na pasta do programa (%1).").arg(pasta), {},
                platform::Icon::Warning);
        });
}

void INICIO::mostraNomeDaEscola()
{
    const platform::ReadResult<std::optional<QString>> escola = nomeDaEscola();
    // The name is empty both when the read failed and when no school is stored; the two cases get
    // different warnings below.
    const QString nome = escola->value_or(QString());
    N1->setText(nome);
    estadoDaSessao().defineNomeEscola(nome);
    if (!escola.ok())
        m_avisos.append([status = escola.status()] { avisaFalhaDaEscola(status); });
    else if (!*escola)
        m_avisos.append([] {
            platform::services().message(QStringLiteral("Os dados da escola não estão cadastrados. Cadastre-os em "
                                                        "Operacional, 01-Cadastro da escola."),
                                         {}, platform::Icon::Warning);
        });
}

void INICIO::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Taking the whole list out and leaving it empty means each warning is told only once, even if
    // the window is shown again.
    const QList<std::function<void()>> avisos = std::exchange(m_avisos, {});
    for (const std::function<void()> &aviso : avisos)
        aviso();
}

void INICIO::Logar()
{
    const Sessao::Resultado resultado = entraComASenha(
        estadoDaSessao(), A1->text(), QStringLiteral("Senha não cadastrada, digite novamente ou consulte o Manual."));
    // The typed text is kept for every other outcome.
    if (resultado == Sessao::Resultado::NaoCadastrada)
        A1->clear();
}

QString INICIO::janelaDaTecla(int key)
{
    const QList<ModuloPrincipal> &modulos = modulosPrincipais();
    // F1 gives index 0; any key code below F1 gives a negative index and F7 or higher gives an
    // index past the list, and both give an empty name.
    const int indice = key - Qt::Key_F1;
    return indice >= 0 && indice < modulos.size() ? modulos.at(indice).janela : QString();
}

bool INICIO::teclaDeFuncao(int key)
{
    const QString janela = janelaDaTecla(key);
    if (janela.isEmpty())
        return false;
    abrePeloMenu(janela);
    return true;
}

bool INICIO::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees F1 to F6 before the field with the focus does, whatever the modifiers.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible() &&
        static_cast<QWidget *>(watched)->window() == this)
        return teclaDeFuncao(static_cast<QKeyEvent *>(event)->key());
    return QMainWindow::eventFilter(watched, event);
}

void INICIO::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_cabecalho->resize(centralWidget()->width(), m_cabecalho->height());
    m_rodape->resize(centralWidget()->width(), m_rodape->height());
    // The footer stands on the window's bottom edge, with what it holds, whatever the window's
    // height (maximized, it would otherwise float over a white strip).
    const int desce = centralWidget()->height() - m_rodape->height() - m_rodape->y();
    const QList<QWidget *> rodape = {m_rodape, Command3, Command4, Command5, nomeuse};
    for (QWidget *w : rodape)
        w->move(w->x(), w->y() + desce);
}

void INICIO::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closing this window ends the whole program rather than only hiding it.
    saiDoPrograma();
}

} // namespace shell
