#include "shell/uso.h"

#include "platform/database.h"
#include "platform/services.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/records/usuarios.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyle>

namespace shell {

using platform::services;
using platform::twipsRect;

namespace {

const QString sim = QStringLiteral("Sim");
const QString nao = QStringLiteral("Não");

constexpr int larguraDaJanela = 6600;
constexpr int alturaDaJanela = 9180;

// A typed password shows as asterisks whatever the desktop's own masking character.
class Asteriscos : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QString lerUsuarios()
{
    return QStringLiteral("ler os usuários (%1)").arg(arquivoUsuarios);
}

} // namespace

uso::uso(NomesDaEquipe nomesDaEquipe, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("uso"));
    setWindowTitle(QStringLiteral("Cadastro de Permissões"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const int topo = constroiMenu();
    setFixedSize(platform::fromTwips(larguraDaJanela), platform::fromTwips(alturaDaJanela) + topo);
    constroiBotoes(topo);
    constroiCampos(topo);
    ligaCampos();

    CentraForm(this);
    Grid1->setRowHeightMin(450);
    platform::ReadResult<QStringList> equipe = QStringList();
    if (nomesDaEquipe) {
        equipe = nomesDaEquipe();
        defineNomes(*equipe);
    }
    preencheModulos(nao);
    if (!equipe.ok())
        avisaFalha(QStringLiteral("ler os nomes dos funcionários"), equipe.status());
}

int uso::constroiMenu()
{
    auto *menus = new QMenuBar(this);
    const auto comando = [&](const QString &texto, void (uso::*acao)()) {
        QAction *a = menus->addAction(texto, this, acao);
        a->setObjectName(texto);
        return a;
    };
    menuGrava = comando(QStringLiteral("Grava"), &uso::Grava);
    menuLimpa = comando(QStringLiteral("Limpa"), &uso::Limpa);
    menuAltera = comando(QStringLiteral("Altera"), &uso::Altera);
    menuApaga = comando(QStringLiteral("Apaga"), &uso::Apaga);
    menuVolta = comando(QStringLiteral("Volta"), &uso::Volta);
    return menus->sizeHint().height();
}

void uso::constroiBotoes(int topo)
{
    const auto botao = [&](const char *nome, const QString &comando, int posicao, QStyle::StandardPixmap figura) {
        auto *b = new platform::PictureButton(comando, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setPicture(style()->standardIcon(figura));
        b->setGeometry(twipsRect(120 + posicao * 960, 60, 900, 780).translated(0, topo));
        return b;
    };
    Command16 = botao("Command16", QStringLiteral("Grava"), 0, QStyle::SP_DialogSaveButton);
    Command8 = botao("Command8", QStringLiteral("Limpa"), 1, QStyle::SP_DialogResetButton);
    Command27 = botao("Command27", QStringLiteral("Altera"), 2, QStyle::SP_DialogApplyButton);
    Command11 = botao("Command11", QStringLiteral("Apaga"), 3, QStyle::SP_TrashIcon);
    SSCommand8 = botao("SSCommand8", QStringLiteral("Volta"), 4, QStyle::SP_ArrowBack);
    connect(Command16, &QToolButton::clicked, this, &uso::Grava);
    connect(Command8, &QToolButton::clicked, this, &uso::Limpa);
    connect(Command27, &QToolButton::clicked, this, &uso::Altera);
    connect(Command11, &QToolButton::clicked, this, &uso::Apaga);
    connect(SSCommand8, &QToolButton::clicked, this, &uso::Volta);
}

void uso::constroiCampos(int topo)
{
    const auto at = [topo](int left, int top, int width, int height) {
        return twipsRect(left, top, width, height).translated(0, topo);
    };
    const auto rotulo = [&](const QString &texto, int left, int top, int width, QWidget *campo) {
        auto *label = new QLabel(texto, this);
        label->setGeometry(at(left, top, width, 240));
        label->setBuddy(campo);
    };

    A1 = new platform::ComboBox(platform::ComboBox::Style::Editable, this);
    A1->setObjectName(QStringLiteral("A1"));
    A1->setGeometry(at(120, 1200, 4935, 315));
    rotulo(QStringLiteral("Nome do usuário:"), 120, 960, 3000, A1);

    Command6 = new platform::PictureButton(QString(), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setPicture(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command6->setToolTip(QStringLiteral("Busca registro pelo campo ao lado."));
    Command6->setGeometry(at(5115, 1200, 375, 315));
    connect(Command6, &QToolButton::clicked, this, &uso::Busca);

    A2 = new QLineEdit(this);
    A2->setObjectName(QStringLiteral("A2"));
    A2->setGeometry(at(120, 1860, 2535, 315));
    auto *asteriscos = new Asteriscos;
    asteriscos->setParent(A2);
    A2->setStyle(asteriscos);
    A2->setEchoMode(QLineEdit::Password);
    rotulo(QStringLiteral("Senha:"), 120, 1620, 2000, A2);

    Command5 = new platform::PictureButton(QStringLiteral("Sim para todos"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setGeometry(at(4200, 1800, 2280, 375));
    connect(Command5, &QToolButton::clicked, this, &uso::SimParaTodos);

    auto *ajuda = new QLabel(QStringLiteral("Para liberar o acesso de um duplo clique sobre o módulo."), this);
    ajuda->setGeometry(at(120, 2340, 6360, 240));

    Grid1 = new platform::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(at(120, 2640, 6360, 6420));
    Grid1->setCols(2);
    Grid1->setTextMatrix(0, 0, QStringLiteral("Módulo"));
    Grid1->setTextMatrix(0, 1, QStringLiteral("Acesso"));
    Grid1->setColWidth(0, 4500);
    Grid1->setColWidth(1, 1400);
    connect(Grid1, &platform::Grid::gridDoubleClicked, this, [this](int linha, int) { trocaAcesso(linha); });
}

void uso::ligaCampos()
{
    const QList<QWidget *> ordem = {A1, A2, Command5, Grid1, Command16, Command8, Command27, Command11, SSCommand8,
                                    Command6};
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));

    for (QWidget *campo : {static_cast<QWidget *>(A1), static_cast<QWidget *>(A2)}) {
        platform::useFocusColour(campo);
        platform::selectAllOnEnter(campo);
        platform::onKeyPress(campo, [this](int &key) { EnterTab(this, key); });
    }
    platform::onLeave(A2, [this] { saiDaSenha(); });
    connect(A2, &QLineEdit::textEdited, this, [this] { m_senhaRecusada = false; });
}

void uso::defineNomes(const QStringList &nomes)
{
    const QSignalBlocker quieto(A1);
    const QString digitado = A1->currentText();
    A1->clear();
    A1->addItems(nomes);
    A1->setCurrentIndex(-1);
    A1->setEditText(digitado);
}

void uso::preencheModulos(const QString &acesso)
{
    Grid1->setRows(Grid1->fixedRows());
    for (const QString &modulo : modulos())
        Grid1->addItem({modulo, acesso});
    ListraGrade(Grid1, platform::stripeColour);
}

void uso::trocaAcesso(int linha)
{
    if (linha < Grid1->fixedRows() || linha >= Grid1->rows())
        return;
    const QString acesso = Grid1->textMatrix(linha, 1);
    if (acesso == sim)
        Grid1->setTextMatrix(linha, 1, nao);
    else if (acesso == nao || acesso.isEmpty())
        Grid1->setTextMatrix(linha, 1, sim);
}

void uso::SimParaTodos()
{
    preencheModulos(sim);
}

void uso::Busca()
{
    const QString nome = A1->currentText();
    if (nome.isEmpty()) {
        ListraGrade(Grid1, platform::stripeColour);
        return;
    }
    const platform::ReadResult<QList<ModuloAcesso>> linhas = linhasDoUsuario(nome);
    if (!linhas.ok()) {
        avisaFalha(lerUsuarios(), linhas.status());
        return;
    }
    Grid1->setRows(Grid1->fixedRows());
    for (const ModuloAcesso &linha : *linhas)
        Grid1->addItem({linha.modulo, linha.acesso});
    // The stored password is never shown: an empty box keeps it when the user is saved again.
    if (!linhas->isEmpty()) {
        A2->clear();
        m_senhaRecusada = false;
    }
    ListraGrade(Grid1, platform::stripeColour);
}

void uso::saiDaSenha()
{
    if (A2->text().isEmpty())
        return;
    const platform::ReadResult<bool> usada = [&] {
        const platform::BusyPointer ampulheta;
        return senhaDeOutroUsuario(A2->text(), A1->currentText());
    }();
    if (!usada.ok()) {
        avisaFalha(QStringLiteral("conferir a senha (%1)").arg(arquivoUsuarios), usada.status());
        return;
    }
    if (*usada) {
        services().message(QStringLiteral("A senha digitada já está em uso para outro usuário."));
        A2->clear();
        m_senhaRecusada = true;
    }
}

void uso::Grava()
{
    grava(QStringLiteral("O campo [Evento], não pode ficar em branco."));
}

void uso::Altera()
{
    grava(QStringLiteral("Consulte o usuário para depois alterar."));
}

void uso::grava(const QString &semUsuario)
{
    const bool senhaRecusada = m_senhaRecusada;
    m_senhaRecusada = false;
    const QString nome = A1->currentText();
    if (nome.isEmpty()) {
        services().message(semUsuario);
        A1->setFocus();
        return;
    }
    const QString semSenha = QStringLiteral("O campo [Senha], não pode ficar em branco.");
    if (senhaRecusada) {
        services().message(semSenha);
        A2->setFocus();
        return;
    }

    QList<ModuloAcesso> linhas;
    for (int linha = Grid1->fixedRows(); linha < Grid1->rows(); ++linha) {
        if (!Grid1->textMatrix(linha, 0).isEmpty())
            linhas.append({Grid1->textMatrix(linha, 0), Grid1->textMatrix(linha, 1)});
    }

    const GravacaoUsuario feito = [&] {
        const platform::BusyPointer ampulheta;
        return gravaPermissoes(nome, A2->text(), linhas);
    }();
    switch (feito.resultado) {
    case GravacaoUsuario::Feita:
        services().message(QStringLiteral("Operação realizada."));
        return;
    case GravacaoUsuario::SemSenha:
        services().message(semSenha);
        A2->setFocus();
        return;
    case GravacaoUsuario::SenhaEmUso:
        services().message(QStringLiteral("A senha digitada já está em uso para outro usuário."));
        A2->clear();
        A2->setFocus();
        return;
    case GravacaoUsuario::SemModulos:
        services().message(QStringLiteral("A lista de módulos está vazia, por isso nada foi gravado. Clique em "
                                          "\"Sim para todos\" para listar os módulos e ajuste o acesso com um "
                                          "duplo clique."),
                           {}, platform::Icon::Warning);
        return;
    case GravacaoUsuario::UltimoAdministrador:
        services().message(QStringLiteral("Este é o único usuário com acesso a \"%1\": sem ele ninguém poderia mais "
                                          "cadastrar usuários. Nada foi gravado.")
                               .arg(moduloPermissoes),
                           {}, platform::Icon::Warning);
        return;
    case GravacaoUsuario::Falhou:
        break;
    }
    avisaFalha(QStringLiteral("gravar o usuário"), feito.status);
}

void uso::Apaga()
{
    if (services().message(QStringLiteral("Confirma exclusão?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const GravacaoUsuario exclusao = apagaUsuario(A1->currentText());
    switch (exclusao.resultado) {
    case GravacaoUsuario::Feita:
        Limpa();
        return;
    case GravacaoUsuario::UltimoAdministrador:
        services().message(QStringLiteral("Este é o único usuário com acesso a \"%1\" e não pode ser excluído: sem "
                                          "ele ninguém poderia mais cadastrar usuários.")
                               .arg(moduloPermissoes),
                           {}, platform::Icon::Warning);
        return;
    default:
        avisaFalha(QStringLiteral("excluir o usuário"), exclusao.status);
        return;
    }
}

void uso::Limpa()
{
    A1->setEditText(QString());
    A2->clear();
    m_senhaRecusada = false;
    preencheModulos(nao);
    const platform::ReadResult<QStringList> nomes = usuariosCadastrados();
    if (nomes.ok())
        defineNomes(*nomes);
    A1->setFocus();
    if (!nomes.ok())
        avisaFalha(lerUsuarios(), nomes.status());
}

void uso::Volta()
{
    close();
}

} // namespace shell
