/*
 * SubMenu builds a fixed-size window with one radio button per option, each option naming a window
 * to open; OPERA8, OPERA2 and OPERA are SubMenus that differ only in name, title and option list.
 * The button id of each option is its index, so the checked id maps straight into m_opcoes.
 * Avancar opens the checked option's window through abrePeloMenu and leaves the sub-menu open,
 * while Volta just closes it.
 */
#include "shell/submenus.h"

#include "platform/widgets/command_pictures.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "shell/common/field_entry.h"
#include "shell/navegacao.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace shell {

SubMenu::SubMenu(const QString &nome, const QString &titulo, const QList<Opcao> &opcoes) : m_opcoes(opcoes)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    const int visiveis = int(std::count_if(opcoes.cbegin(), opcoes.cend(), [](const Opcao &o) { return !o.oculta; }));
    // Only visible options count toward the height. OPERA has six options with one hidden, so its
    // height is 1500 + 5 * 420 + 900 = 4500 twips; OPERA8 has three visible, giving 3660.
    const int altura = 1500 + visiveis * 420 + 900;
    setFixedSize(platform::fromTwips(6300), platform::fromTwips(altura));

    auto *instrucao = new QLabel(QStringLiteral("Marque a opção desejada e clique em avançar:"), this);
    instrucao->setGeometry(platform::twipsRect(240, 480, 5400, 300));

    m_grupo = new QButtonGroup(this);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *opcao = new QRadioButton(opcoes[i].legenda, this);
        opcao->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // A hidden option is pushed down by the whole window height, past the bottom edge. In
        // OPERA, the sixth option lands at 1020 + 5 * 420 + 4500 = 7620 twips in a 4500-twip
        // window.
        opcao->setGeometry(platform::twipsRect(360, 1020 + i * 420 + (opcoes[i].oculta ? altura : 0), 5600, 360));
        if (opcoes[i].oculta)
            opcao->hide();
        // The id is the option's index; Avancar relies on this to look up m_opcoes.
        m_grupo->addButton(opcao, i);
    }
    // Assumes at least one option, since button(0) is the first one added.
    m_grupo->button(0)->setChecked(true);

    Command1 = new platform::PictureButton(QStringLiteral("Avançar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    platform::showMeaning(Command1, platform::Meaning::Forward, platform::rowPictureSize);
    Command1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Placed 780 twips above the bottom, so it follows the height computed from the visible
    // options.
    Command1->setGeometry(platform::twipsRect(4200, altura - 780, 1800, 540));
    connect(Command1, &QToolButton::clicked, this, &SubMenu::Avancar);

    Command5 = new platform::PictureButton(QString(), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    platform::showMeaning(Command5, platform::Meaning::Back, platform::smallPictureSize);
    Command5->setToolTip(QStringLiteral("Volta"));
    Command5->setAutoRaise(true);
    Command5->setGeometry(platform::twipsRect(5700, 60, 420, 360));
    connect(Command5, &QToolButton::clicked, this, &SubMenu::Volta);

    CentraForm(this);
}

int SubMenu::opcaoMarcada() const
{
    // Gives -1 when no button is checked.
    return m_grupo->checkedId();
}

void SubMenu::marcaOpcao(int indice)
{
    // An index with no button is ignored.
    if (QAbstractButton *opcao = m_grupo->button(indice))
        opcao->setChecked(true);
}

void SubMenu::Avancar()
{
    const int marcada = opcaoMarcada();
    // The -1 of an unchecked group opens nothing.
    if (marcada >= 0)
        abrePeloMenu(m_opcoes.at(marcada).janela);
}

void SubMenu::Volta()
{
    close();
}

OPERA8::OPERA8()
    : SubMenu(janelas::OPERA8, QStringLiteral("Menu Cadastros"),
              {{QStringLiteral("01> CADASTRO DE FUNCIONÁRIOS"), janelas::INSTRUTO},
               {QStringLiteral("02> CADASTRO DE CURSOS"), janelas::CDHORA},
               {QStringLiteral("03> CADASTRO DE ALUNOS"), janelas::ALUNOS}})
{
}

OPERA2::OPERA2()
    : SubMenu(janelas::OPERA2, QStringLiteral("Menu - Financeiro"),
              {{QStringLiteral("01> MATRÍCULA"), janelas::MATRI},
               {QStringLiteral("02> RECIBO"), janelas::RECIBO},
               {QStringLiteral("03> CAIXA"), janelas::CAIXA},
               {QStringLiteral("04> CONTAS A PAGAR E RECEBER"), janelas::Contas},
               {QStringLiteral("05> ESTATÍSTICA"), janelas::Estati}})
{
}

// The last option passes true for oculta, so it is built but kept out of sight.
OPERA::OPERA()
    : SubMenu(janelas::OPERA, QStringLiteral("Menu - Operacional"),
              {{QStringLiteral("01> CADASTRO DA ESCOLA"), janelas::CADEMPE},
               {QStringLiteral("02> CONTRATO DE LICENÇA DE USO"), janelas::CONTRA1},
               {QStringLiteral("03> BACKUP DE BANCO DE DADOS"), janelas::AUTO},
               {QStringLiteral("04> CADASTRO DE PERMISSÕES"), janelas::uso},
               {QStringLiteral("05> ALTERA LAYOUT"), janelas::lay},
               {QStringLiteral("04> MANUTENÇÃO EM BANCO DE DADOS"), janelas::REPARA, true}})
{
}

} // namespace shell
