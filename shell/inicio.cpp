#include "shell/inicio.h"

#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/field_entry.h"
#include "shell/figuras.h"
#include "shell/navegacao.h"
#include "shell/common/data_messages.h"
#include "shell/common/sessao.h"
#include "shell/records/escola.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QStyle>
#include <QToolButton>

namespace shell {

using platform::twipsRect;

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
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return label;
}

QToolButton *botaoDeFigura(QWidget *parent, const QString &name, QStyle::StandardPixmap picture, const QRect &geometry)
{
    auto *button = new platform::PictureButton(QString(), parent);
    button->setObjectName(name);
    const int lado = std::min(geometry.width(), geometry.height()) * 3 / 4;
    button->setPicture(QIcon(figura(picture, lado)));
    button->setIconSize(QSize(lado, lado));
    button->setAutoRaise(true);
    button->setGeometry(geometry);
    return button;
}

// The first line of site.txt; a file of zero bytes gives its own path.
QString textoDoSite(bool *encontrado)
{
    QFile file(platform::programFile(QStringLiteral("site.txt")));
    *encontrado = file.open(QIODevice::ReadOnly);
    if (!*encontrado)
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return file.fileName();
    QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (line.endsWith('\r'))
        line.chop(1);
    // Files written on older desktops are in Windows' Latin alphabet rather than UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(line);
    return utf8.hasError() ? QString::fromLatin1(line) : text;
}

struct Bloco {
    const char *titulo;
    const char *nomeTitulo;
    const char *linha1;
    const char *linha2;
    const char *nomeFigura;
    QStyle::StandardPixmap figura;
    int coluna;
    int linha;
    int tecla;
};

const Bloco blocos[] = {
    {"Cadastros", "Label4", "Alunos , Instrutores e Cursos", "Tecle F1 para acessar o módulo.", "Image12", QStyle::SP_FileDialogDetailedView, 0, 0, Qt::Key_F1},
    {"Horários", "CC1", "Pesquisa Cursos e Horários", "Tecle F2 para acessar o módulo.", "Image8K", QStyle::SP_FileDialogContentsView, 0, 1, Qt::Key_F2},
    {"Contrato ", "Label3", "Contrato de curso.", "Tecle F3 para acessar o módulo.", "Image14", QStyle::SP_FileIcon, 0, 2, Qt::Key_F3},
    {"Financeiro", "Label9", "Matriculas, Caixa, Contas a Pagar e Receber.", "Tecle F4 para acessar o módulo.", "Image13", QStyle::SP_DriveHDIcon, 1, 0, Qt::Key_F4},
    {"Contatos", "Label5", "Agenda, consultas e impressões.", "Tecle F5 para acessar o módulo.", "Image3", QStyle::SP_DirHomeIcon, 1, 1, Qt::Key_F5},
    {"Operacional", "Label12", "Empresa, Backup, Manutenção, Etc.", "Tecle F6 para acessar o módulo.", "Image2", QStyle::SP_ComputerIcon, 1, 2, Qt::Key_F6},
};

} // namespace

INICIO::INICIO(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("INICIO"));
    resize(platform::fromTwips(14265), platform::fromTwips(9420));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("fundo"));
    central->setAutoFillBackground(true);
    QPalette white = central->palette();
    white.setColor(QPalette::Window, Qt::white);
    central->setPalette(white);
    setCentralWidget(central);

    m_cabecalho = new QLabel(central);
    m_cabecalho->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                              "stop:0 #0b3d6e, stop:1 #3a7bbf);"));
    m_cabecalho->setGeometry(0, 0, width(), platform::fromTwips(1200));
    N1 = rotulo(central, QString(), twipsRect(300, 360, 9000, 450), fonte(QStringLiteral("Arial"), 14.25, true),
                QStringLiteral("white"));
    N1->setObjectName(QStringLiteral("N1"));

    // The login box with its shadow, at the top right.
    auto *sombra = new QFrame(central);
    sombra->setStyleSheet(QStringLiteral("background: #404040;"));
    sombra->setGeometry(twipsRect(10860, 240, 3000, 840));
    auto *caixa = new QFrame(central);
    caixa->setStyleSheet(QStringLiteral("background: #9a9a9a;"));
    caixa->setGeometry(twipsRect(10980, 150, 3000, 840));
    auto *digite = rotulo(caixa, QStringLiteral("Digite sua senha:"), twipsRect(90, 60, 2000, 225),
                          fonte(QStringLiteral("Arial"), 6.75, true), QStringLiteral("white"));
    digite->setToolTip(QStringLiteral("Clique aqui para entrar."));
    A1 = new QLineEdit(caixa);
    A1->setObjectName(QStringLiteral("A1"));
    A1->setEchoMode(QLineEdit::Password);
    A1->setGeometry(twipsRect(90, 330, 1800, 360));
    Command7 = new QPushButton(QStringLiteral("Logar"), caixa);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setGeometry(twipsRect(1980, 300, 900, 420));
    connect(Command7, &QPushButton::clicked, this, &INICIO::Logar);

    criaBlocos();
    criaRodape();
    criaMenus();

    connect(&estadoDaSessao(), &Sessao::usuarioMudou, nomeuse, &QLabel::setText);
    qApp->installEventFilter(this);
    carrega();
}

INICIO::~INICIO()
{
    qApp->removeEventFilter(this);
}

void INICIO::criaBlocos()
{
    QWidget *central = centralWidget();
    for (const Bloco &b : blocos) {
        const int x = b.coluna == 0 ? 900 : 7800;
        const int y = 1800 + b.linha * 2100;
        auto *marcador = new QLabel(central);
        marcador->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(12, 12));
        marcador->setGeometry(twipsRect(x, y + 60, 240, 240));

        auto *titulo = new QToolButton(central);
        titulo->setObjectName(QString::fromLatin1(b.nomeTitulo));
        titulo->setText(QString::fromUtf8(b.titulo));
        titulo->setFont(fonte(QStringLiteral("Tahoma"), 9.75, true));
        titulo->setAutoRaise(true);
        titulo->setStyleSheet(QStringLiteral("QToolButton { color: black; border: none; }"));
        titulo->setGeometry(twipsRect(x + 300, y, 3000, 330));

        auto *regua = new QFrame(central);
        regua->setFrameShape(QFrame::HLine);
        regua->setGeometry(twipsRect(x + 300, y + 360, 4200, 15));

        const QFont texto = fonte(QStringLiteral("Arial"), 8.25, true);
        rotulo(central, QString::fromUtf8(b.linha1), twipsRect(x + 300, y + 450, 4200, 255), texto,
               QStringLiteral("#404040"));
        rotulo(central, QString::fromUtf8(b.linha2),
               twipsRect(x + 300, y + 720, 4200, 255), texto, QStringLiteral("#404040"));

        QToolButton *figura = botaoDeFigura(central, QString::fromLatin1(b.nomeFigura), b.figura,
                                            twipsRect(x + 4650, y, 1200, 1200));
        // A tile opens what its key opens.
        const QString janela = janelaDaTecla(b.tecla);
        ligaAJanela(titulo, janela);
        ligaAJanela(figura, janela);
    }
}

void INICIO::criaRodape()
{
    QWidget *central = centralWidget();
    m_rodape = new QLabel(central);
    m_rodape->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                           "stop:0 #0b3d6e, stop:1 #3a7bbf);"));
    m_rodape->setGeometry(0, platform::fromTwips(8100), width(), platform::fromTwips(1320));
    Command3 = botaoDeFigura(central, QStringLiteral("Command3"), QStyle::SP_DialogHelpButton, twipsRect(300, 8280, 720, 720));
    Command3->setToolTip(QStringLiteral("Manual"));
    Command4 = botaoDeFigura(central, QStringLiteral("Command4"), QStyle::SP_MediaPlay, twipsRect(1140, 8280, 720, 720));
    Command4->setToolTip(QStringLiteral("Vídeos"));
    Command5 = botaoDeFigura(central, QStringLiteral("Command5"), QStyle::SP_MessageBoxInformation,
                             twipsRect(1980, 8280, 720, 720));
    Command5->setToolTip(QStringLiteral("Suporte On-Line"));
    connect(Command3, &QToolButton::clicked, this, &abreManual);
    connect(Command4, &QToolButton::clicked, this, &abreVideoAulas);
    connect(Command5, &QToolButton::clicked, this, &abreSuporte);
    nomeuse = rotulo(central, QString(), twipsRect(3000, 8460, 6000, 330), fonte(QStringLiteral("Arial"), 9.75, true),
                     QStringLiteral("white"));
    nomeuse->setObjectName(QStringLiteral("nomeuse"));
}

void INICIO::criaMenus()
{
    QMenuBar *barra = menuBar();
    QMenu *cadastros = barra->addMenu(QStringLiteral("Cadastros   |"));
    entradaDeMenu(cadastros, QStringLiteral("01-Funcionários"), janelas::INSTRUTO);
    entradaDeMenu(cadastros, QStringLiteral("02-Cursos"), janelas::CDHORA);
    entradaDeMenu(cadastros, QStringLiteral("03-Alunos"), janelas::ALUNOS);
    entradaDeMenu(barra, QStringLiteral("Horários    |"), janelas::HORA);
    entradaDeMenu(barra, QStringLiteral("Contrato   |"), janelas::contra);
    QMenu *financeiro = barra->addMenu(QStringLiteral("Financeiro  |"));
    entradaDeMenu(financeiro, QStringLiteral("01-Matrícula"), janelas::MATRI);
    entradaDeMenu(financeiro, QStringLiteral("02-Recibo"), janelas::RECIBO);
    entradaDeMenu(financeiro, QStringLiteral("03-Caixa"), janelas::CAIXA);
    entradaDeMenu(financeiro, QStringLiteral("04-Contas a pagar e receber"), janelas::Contas);
    entradaDeMenu(financeiro, QStringLiteral("05-Estatística"), janelas::Estati);
    entradaDeMenu(barra, QStringLiteral("Contatos   |"), janelas::TELE);
    QMenu *operacional = barra->addMenu(QStringLiteral("Operacional  |"));
    entradaDeMenu(operacional, QStringLiteral("01-Cadastro da escola"), janelas::CADEMPE);
    entradaDeMenu(operacional, QStringLiteral("02-Contrato de licença de uso"), janelas::CONTRA1);
    entradaDeMenu(operacional, QStringLiteral("03-Backup"), janelas::AUTO);
    entradaDeMenu(operacional, QStringLiteral("04-Permissões"), janelas::uso);
    entradaDeMenu(operacional, QStringLiteral("05-Altera Layout"), janelas::lay);
    barra->addAction(QStringLiteral("Saída"), this, [] { platform::services().endProgram(); });
}

void INICIO::carrega()
{
    CentraForm(this);
    defineTitulo();
    estadoDaSessao().esvaziaPermissoes();
    leNomeDaEscola();
}

void INICIO::defineTitulo()
{
    bool encontrado = false;
    const QString texto = textoDoSite(&encontrado);
    setWindowTitle(QStringLiteral("Vesdra - ") + texto);
    if (!encontrado)
        platform::services().message(
            QStringLiteral("O arquivo site.txt não foi encontrado na pasta do programa (%1).").arg(platform::programFolder()),
            {}, platform::Icon::Warning);
}

void INICIO::leNomeDaEscola()
{
    const platform::ReadResult<std::optional<QString>> escola = nomeDaEscola();
    const QString nome = escola->value_or(QString());
    N1->setText(nome);
    estadoDaSessao().defineNomeEscola(nome);
    if (!escola.ok())
        avisaFalha(QStringLiteral("ler os dados da escola (%1)").arg(arquivoEscola), escola.status());
    else if (!*escola)
        platform::services().message(QStringLiteral("Os dados da escola não estão cadastrados. Cadastre-os em "
                                                    "Operacional, 01-Cadastro da escola."),
                                     {}, platform::Icon::Warning);
}

void INICIO::Logar()
{
    Sessao &estado = estadoDaSessao();
    const Sessao::Resultado resultado = estado.login(A1->text());
    const QString mensagem =
        estado.mensagem(resultado, QStringLiteral("Senha não cadastrada, digite novamente ou consulte o Manual."));
    if (mensagem.isEmpty())
        return;
    platform::services().message(mensagem);
    if (resultado == Sessao::Resultado::NaoCadastrada)
        A1->clear();
}

const QList<INICIO::Tecla> &INICIO::teclas()
{
    static const QList<Tecla> tabela = {
        {Qt::Key_F1, janelas::OPERA8}, {Qt::Key_F2, janelas::HORA}, {Qt::Key_F3, janelas::contra},
        {Qt::Key_F4, janelas::OPERA2}, {Qt::Key_F5, janelas::TELE}, {Qt::Key_F6, janelas::OPERA},
    };
    return tabela;
}

QString INICIO::janelaDaTecla(int key)
{
    for (const Tecla &t : teclas())
        if (t.tecla == key)
            return t.janela;
    return {};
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
}

void INICIO::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform::services().endProgram();
}

} // namespace shell
