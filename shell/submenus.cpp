#include "shell/submenus.h"

#include "shell/navegacao.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace shell {

SubMenu::SubMenu(const QString &nome, const QString &titulo, const QList<Opcao> &opcoes) : m_opcoes(opcoes)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    const int altura = 1500 + int(opcoes.size()) * 420 + 900;
    setFixedSize(6300 / 15, altura / 15);

    auto *instrucao = new QLabel(QStringLiteral("Marque a opção desejada e clique em avançar:"), this);
    instrucao->setGeometry(240 / 15, 480 / 15, 5400 / 15, 300 / 15);

    m_grupo = new QButtonGroup(this);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *opcao = new QRadioButton(opcoes[i].legenda, this);
        opcao->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        opcao->setGeometry(360 / 15, (1020 + i * 420) / 15, 5600 / 15, 360 / 15);
        m_grupo->addButton(opcao, i);
    }
    m_grupo->button(0)->setChecked(true);

    Command1 = new QToolButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Avançar"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    Command1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Command1->setGeometry(4200 / 15, (altura - 780) / 15, 1800 / 15, 540 / 15);
    connect(Command1, &QToolButton::clicked, this, &SubMenu::Avancar);

    Command5 = new QToolButton(this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    Command5->setToolTip(QStringLiteral("Volta"));
    Command5->setAutoRaise(true);
    Command5->setGeometry(5700 / 15, 60 / 15, 420 / 15, 360 / 15);
    connect(Command5, &QToolButton::clicked, this, &SubMenu::Volta);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int SubMenu::opcaoMarcada() const
{
    return m_grupo->checkedId();
}

void SubMenu::marcaOpcao(int indice)
{
    if (QAbstractButton *opcao = m_grupo->button(indice))
        opcao->setChecked(true);
}

void SubMenu::Avancar()
{
    const int marcada = opcaoMarcada();
    if (marcada >= 0)
        abrePeloMenu(m_opcoes.at(marcada).janela);
}

void SubMenu::Volta()
{
    close();
}

OPERA8::OPERA8()
    : SubMenu(QStringLiteral("OPERA8"), QStringLiteral("Menu Cadastros"),
              {{QStringLiteral("01> CADASTRO DE FUNCIONÁRIOS"), QStringLiteral("INSTRUTO")},
               {QStringLiteral("02> CADASTRO DE CURSOS"), QStringLiteral("CDHORA")},
               {QStringLiteral("03> CADASTRO DE ALUNOS"), QStringLiteral("ALUNOS")}})
{
}

OPERA2::OPERA2()
    : SubMenu(QStringLiteral("OPERA2"), QStringLiteral("Menu - Financeiro"),
              {{QStringLiteral("01> MATRÍCULA"), QStringLiteral("MATRI")},
               {QStringLiteral("02> RECIBO"), QStringLiteral("RECIBO")},
               {QStringLiteral("03> CAIXA"), QStringLiteral("CAIXA")},
               {QStringLiteral("04> CONTAS A PAGAR E RECEBER"), QStringLiteral("Contas")},
               {QStringLiteral("05> ESTATÍSTICA"), QStringLiteral("Estati")}})
{
}

OPERA::OPERA()
    : SubMenu(QStringLiteral("OPERA"), QStringLiteral("Menu - Operacional"),
              {{QStringLiteral("01> CADASTRO DA ESCOLA"), QStringLiteral("CADEMPE")},
               {QStringLiteral("02> CONTRATO DE LICENÇA DE USO"), QStringLiteral("CONTRA1")},
               {QStringLiteral("03> BACKUP DE BANCO DE DADOS"), QStringLiteral("AUTO")},
               {QStringLiteral("04> CADASTRO DE PERMISSÕES"), QStringLiteral("uso")},
               {QStringLiteral("05> ALTERA LAYOUT"), QStringLiteral("lay")}})
{
}

} // namespace shell
