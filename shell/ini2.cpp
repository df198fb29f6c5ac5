#include "shell/ini2.h"

#include "platform/database.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/field_behaviour.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

namespace shell {

using platform::twipsRect;

ini2::ini2(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ini2"));
    setWindowTitle(QStringLiteral("Software Vesdra"));
    resize(platform::fromTwips(12840), platform::fromTwips(7305));
    auto *central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette white = central->palette();
    white.setColor(QPalette::Window, Qt::white);
    central->setPalette(white);
    setCentralWidget(central);

    auto *faixa = new QWidget(central);
    faixa->setObjectName(QStringLiteral("Picture1"));
    faixa->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dfe9f5, "
                                        "stop:1 #9fb9d8);"));
    faixa->setGeometry(twipsRect(0, 0, 6960, 1065));

    // The buttons bear no text; each picture tells its effect, and an accessible name says it too.
    Command6 = botao(QStringLiteral("Command6"), QStringLiteral("Cadastros"), 0, QStyle::SP_FileDialogDetailedView);
    Command7 = botao(QStringLiteral("Command7"), QStringLiteral("Horários"), 1, QStyle::SP_FileDialogContentsView);
    Command5 = botao(QStringLiteral("Command5"), QStringLiteral("Contrato"), 2, QStyle::SP_FileIcon);
    Command8 = botao(QStringLiteral("Command8"), QStringLiteral("Financeiro"), 3, QStyle::SP_DriveHDIcon);
    Command1 = botao(QStringLiteral("Command1"), QStringLiteral("Contatos"), 4, QStyle::SP_DirHomeIcon);
    Command11 = botao(QStringLiteral("Command11"), QStringLiteral("Operacional"), 5, QStyle::SP_ComputerIcon);
    Command14 = botao(QStringLiteral("Command14"), QStringLiteral("Saída"), 6, QStyle::SP_DialogCloseButton);
    ligaAJanela(Command6, janelas::OPERA8);
    ligaAJanela(Command7, janelas::HORA);
    ligaAJanela(Command5, janelas::contra);
    ligaAJanela(Command8, janelas::OPERA2);
    ligaAJanela(Command1, janelas::TELE);
    ligaAJanela(Command11, janelas::OPERA);
    connect(Command14, &QToolButton::clicked, this, [] { platform::services().endProgram(); });

    auto *imagem = new QWidget(central);
    imagem->setObjectName(QStringLiteral("Image1"));
    imagem->setStyleSheet(QStringLiteral("background: #e8e8e8;"));
    imagem->setGeometry(twipsRect(7080, 0, 2520, 1035));
    auto *digite = new QLabel(QStringLiteral("Digite sua senha:"), imagem);
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSizeF(6.75);
    pequena.setBold(true);
    digite->setFont(pequena);
    digite->setToolTip(QStringLiteral("Clique aqui para entrar."));
    digite->setGeometry(twipsRect(120, 90, 2200, 225));
    A1 = new QLineEdit(imagem);
    A1->setObjectName(QStringLiteral("A1"));
    A1->setEchoMode(QLineEdit::Password);
    A1->setGeometry(twipsRect(120, 390, 1500, 360));
    Command2 = new QPushButton(QStringLiteral("Logar"), imagem);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(1680, 360, 780, 420));
    platform::useFocusColour(A1);
    platform::selectAllOnEnter(A1);
    platform::onKeyPress(A1, [this](int &key) { EnterTab(this, key); });
    platform::onLeave(A1, [this] { saiDaSenha(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (std::exchange(m_cliqueEmLogarJaAtendido, false))
            return;
        Logar();
    });
    platform::onLeave(Command2, [this] { m_cliqueEmLogarJaAtendido = false; });

    nomeuse = new QLabel(central);
    nomeuse->setObjectName(QStringLiteral("nomeuse"));
    nomeuse->setGeometry(twipsRect(9720, 120, 3000, 300));
    nome = new QLabel(central);
    nome->setObjectName(QStringLiteral("nome"));
    QFont negrito(QStringLiteral("MS Sans Serif"));
    negrito.setPointSizeF(8.25);
    negrito.setBold(true);
    nome->setFont(negrito);
    nome->setGeometry(twipsRect(9720, 480, 3000, 300));

    Command12 = new QToolButton(central);
    Command12->setObjectName(QStringLiteral("Command12"));
    Command12->setAccessibleName(QStringLiteral("Suporte On-Line"));
    Command12->setGeometry(twipsRect(11040, 60, 1740, 435));
    // Wide and low: the picture carries its own word, since the button has no caption.
    Command12->setIcon(figuraComLegenda(QStyle::SP_MessageBoxInformation, QStringLiteral("Suporte"),
                                        QSize(Command12->height() * 3, Command12->height() - 4)));
    Command12->setIconSize(QSize(Command12->height() * 3, Command12->height() - 4));
    ligaAJanela(Command12, janelas::msn);

    connect(&estadoDaSessao(), &Sessao::usuarioMudou, nomeuse, &QLabel::setText);
    criaMenus();
    leNomeDaEscola();
    setWindowState(Qt::WindowMaximized);
}

QToolButton *ini2::botao(const QString &nomeDoBotao, const QString &acessivel, int posicao, int figura)
{
    auto *button = new platform::PictureButton(QString(), centralWidget()->findChild<QWidget *>(QStringLiteral("Picture1")));
    button->setObjectName(nomeDoBotao);
    button->setAccessibleName(acessivel);
    const QRect lugar = twipsRect(60 + posicao * 975, 135, 960, 795);
    const QSize tamanho = lugar.size() - QSize(6, 6);
    button->setPicture(figuraComLegenda(QStyle::StandardPixmap(figura), acessivel, tamanho));
    button->setIconSize(tamanho);
    button->setGeometry(lugar);
    return button;
}

void ini2::criaMenus()
{
    QMenuBar *barra = menuBar();
    entradaDeMenu(barra, QStringLiteral("Cadastros   "), janelas::OPERA8);
    entradaDeMenu(barra, QStringLiteral("Horários     "), janelas::HORA);
    entradaDeMenu(barra, QStringLiteral("Contrato  "), janelas::contra);
    entradaDeMenu(barra, QStringLiteral("Financeiro  "), janelas::OPERA2);
    entradaDeMenu(barra, QStringLiteral("Contatos"), janelas::TELE);
    entradaDeMenu(barra, QStringLiteral("Operacional   "), janelas::OPERA);
    barra->addAction(QStringLiteral("Saída"), this, [] { platform::services().endProgram(); });
}

void ini2::leNomeDaEscola()
{
    // A missing school row leaves the label empty and says nothing; an unreadable file is told.
    const platform::ReadResult<std::optional<QString>> escola = nomeDaEscola();
    nome->setText(escola->value_or(QString()));
    if (!escola.ok())
        avisaFalha(QStringLiteral("ler os dados da escola (%1)").arg(arquivoEscola), escola.status());
}

void ini2::saiDaSenha()
{
    // A click on "Logar" takes the focus from the box: the login runs here, once, and the click
    // that follows is not a second login with a second message.
    m_cliqueEmLogarJaAtendido = QApplication::focusWidget() == Command2;
    Logar();
}

void ini2::Logar()
{
    Sessao &estado = sessao();
    const Sessao::Resultado resultado = estado.login(A1->text());
    const QString mensagem = estado.mensagem(resultado, QStringLiteral("Senha não cadastrada."));
    if (!mensagem.isEmpty())
        platform::services().message(mensagem);
}

void ini2::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform::services().endProgram();
}

} // namespace shell
