/*
 * Builds a read-only window that shows the license terms, one list row per line of the fixed text
 * kept in termos(). The window has no close box, and closeEvent refuses every close request unless
 * m_saindo is set. Only Sai sets it, around its own call to close(), and the exit button is wired
 * to Sai, so in this code that button is the one way to close the window. Sai lowers the flag
 * afterwards, so a window shown again refuses outside closes once more.
 */
#include "maintenance/contra1.h"

#include "platform/widgets/command_pictures.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/field_entry.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QStyle>

namespace maintenance {

// The list is a function-local static, initialised once by the C++ rules on the first call and
// kept for the rest of the program. Every window therefore shares one copy, and later calls build
// nothing.
const QStringList &CONTRA1::termos()
{
    // Each empty QString becomes an empty list row, which is how the blank lines between clauses
    // are kept; the heading is pushed toward the middle by leading blanks rather than by
    // alignment.
    static const QStringList texto = {
        QStringLiteral("                                        CONTRATO DE LICENÇA DE USO DE SOFTWARE"),
        QString(),
        QString(),
        QStringLiteral("Pelo presente instrumento, o LICENCIANTE, titular dos"),
        QStringLiteral("direitos do programa de computador Vesdra, e a escola que"),
        QStringLiteral("o instala e usa, doravante chamada LICENCIADO, ajustam as"),
        QStringLiteral("condições de uso do programa, que o LICENCIADO declara"),
        QStringLiteral("aceitar ao instalá-lo ou ao usá-lo pela primeira vez."),
        QString(),
        QStringLiteral("1. OBJETO"),
        QStringLiteral("     Este contrato concede ao LICENCIADO o direito de uso,"),
        QStringLiteral("     não exclusivo e intransferível, do programa Vesdra,"),
        QStringLiteral("     destinado à administração de escolas de cursos"),
        QStringLiteral("     livres, na forma e nas condições aqui descritas."),
        QString(),
        QStringLiteral("2. INSTALAÇÃO"),
        QStringLiteral("     O programa pode ser instalado em uma pasta de um"),
        QStringLiteral("     computador ou de uma rede local da escola e usado ao"),
        QStringLiteral("     mesmo tempo pelos computadores que alcançam essa"),
        QStringLiteral("     pasta. Cada licença vale para uma única escola,"),
        QStringLiteral("     identificada pelo nome e pelo CNPJ."),
        QString(),
        QStringLiteral("3. PROPRIEDADE"),
        QStringLiteral("     O programa, seus arquivos, telas, relatórios, manuais"),
        QStringLiteral("     e demais materiais são de propriedade exclusiva do"),
        QStringLiteral("     LICENCIANTE e protegidos pela legislação de direitos"),
        QStringLiteral("     autorais e de programas de computador (Lei nº"),
        QStringLiteral("     9.609/98)."),
        QString(),
        QStringLiteral("4. PROIBIÇÕES"),
        QStringLiteral("     É proibido copiar, alugar, emprestar, vender, ceder,"),
        QStringLiteral("     modificar, descompilar ou fazer engenharia reversa do"),
        QStringLiteral("     programa, bem como distribuí-lo a terceiros, no todo"),
        QStringLiteral("     ou em parte, sem autorização escrita do LICENCIANTE."),
        QString(),
        QStringLiteral("5. DADOS DA ESCOLA"),
        QStringLiteral("     Os dados cadastrados pela escola pertencem à escola."),
        QStringLiteral("     O LICENCIANTE não tem acesso a eles e não responde"),
        QStringLiteral("     pelo seu conteúdo, pela sua exatidão nem pelo seu"),
        QStringLiteral("     uso."),
        QString(),
        QStringLiteral("6. CÓPIAS DE SEGURANÇA"),
        QStringLiteral("     É responsabilidade do LICENCIADO fazer cópias de"),
        QStringLiteral("     segurança periódicas dos dados, pelo backup do"),
        QStringLiteral("     próprio programa, e guardar uma cópia fora do"),
        QStringLiteral("     computador, em pendrive, CD ou outro meio."),
        QString(),
        QStringLiteral("7. SENHAS"),
        QStringLiteral("     O LICENCIADO é responsável pelo cadastro dos"),
        QStringLiteral("     usuários, pelas permissões de cada um e pelo sigilo"),
        QStringLiteral("     das senhas. Recomenda-se trocar a senha de quem"),
        QStringLiteral("     deixar a escola."),
        QString(),
        QStringLiteral("8. SUPORTE"),
        QStringLiteral("     O suporte on-line é prestado nos dias úteis, das"),
        QStringLiteral("     09:00 às 12:00 e das 14:00 às 17:00 horas, por meio"),
        QStringLiteral("     da página de atendimento indicada no programa, e"),
        QStringLiteral("     depende de conexão com a internet."),
        QString(),
        QStringLiteral("9. ATUALIZAÇÕES"),
        QStringLiteral("     O LICENCIANTE pode fornecer novas versões do"),
        QStringLiteral("     programa, que substituem as anteriores e passam a ser"),
        QStringLiteral("     regidas por este contrato, salvo aviso em contrário."),
        QString(),
        QStringLiteral("10. GARANTIA"),
        QStringLiteral("     O programa é fornecido no estado em que se encontra."),
        QStringLiteral("     O LICENCIANTE garante que ele funciona de acordo com"),
        QStringLiteral("     o manual, em computador e sistema operacional"),
        QStringLiteral("     compatíveis, e corrige os defeitos comprovados."),
        QString(),
        QStringLiteral("11. RESPONSABILIDADE"),
        QStringLiteral("     Em nenhum caso o LICENCIANTE responde por lucros"),
        QStringLiteral("     cessantes ou danos indiretos decorrentes do uso ou da"),
        QStringLiteral("     impossibilidade de uso do programa, nem por perdas de"),
        QStringLiteral("     dados sem cópia de segurança."),
        QString(),
        QStringLiteral("12. RESCISÃO"),
        QStringLiteral("     O descumprimento de qualquer cláusula deste contrato"),
        QStringLiteral("     rescinde a licença de pleno direito, devendo o"),
        QStringLiteral("     LICENCIADO deixar de usar o programa e apagar todas"),
        QStringLiteral("     as suas cópias."),
        QString(),
        QStringLiteral("13. FORO"),
        QStringLiteral("     Fica eleito o foro da comarca da sede do LICENCIANTE"),
        QStringLiteral("     para dirimir quaisquer questões oriundas deste"),
        QStringLiteral("     contrato, com renúncia a qualquer outro, por mais"),
        QStringLiteral("     privilegiado que seja."),
        QString(),
        QStringLiteral("     As partes declaram ter lido e aceito todas as"),
        QStringLiteral("     cláusulas deste contrato de licença de uso."),
        QString(),
        QStringLiteral("Ao clicar nas opções do programa, o LICENCIADO confirma"),
        QStringLiteral("que leu e concorda com todas as condições acima e que as"),
        QStringLiteral("aceita sem reservas."),
        QString(),
        QString(),
        QStringLiteral("Vesdra Sistemas para Escolas Ltda. - CNPJ 11.222.333/0001-81 - Rua das Palmeiras, 1200 - Centro - Campinas / SP."),
    };
    // Callers get a const reference and cannot change the shared text.
    return texto;
}

CONTRA1::CONTRA1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CONTRA1"));
    setWindowTitle(QStringLiteral("Contrato"));
    // No close box: the exit button is the only way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A fixed size keeps the window matching the placed widgets, since nothing here moves or
    // resizes them.
    setFixedSize(platform::fromTwips(10200), platform::fromTwips(7200));

    const platform::TwipsLayout at(this);
    Label1 = at.place(new QLabel(QStringLiteral("Contrato de licença de uso."), this), "Label1", 240, 120, 7200, 540);
    // The font starts from the label's own, so only the size and weight change and the family
    // stays the default.
    QFont titulo = Label1->font();
    // At 18 points and bold, the heading stands apart from the fixed-width text below.
    titulo.setPointSizeF(18);
    titulo.setBold(true);
    Label1->setFont(titulo);

    // With empty text, the button shows only the picture that showMeaning gives it.
    SSCommand5 = at.place(new platform::PictureButton(QString(), this), "SSCommand5", 9360, 60, 660, 600);
    platform::showMeaning(SSCommand5, platform::Meaning::Back);
    // With no visible text, the accessible name is what screen readers announce for the button.
    SSCommand5->setAccessibleName(QStringLiteral("Sair"));
    // Sai, not close(), is connected, so a click raises the flag that closeEvent checks.
    connect(SSCommand5, &QToolButton::clicked, this, &CONTRA1::Sai);

    // As a QListWidget, each line is a separate row, and long lines scroll sideways instead of
    // wrapping.
    List1 = at.place(new QListWidget(this), "List1", 240, 780, 9780, 6240);
    // The indentation of the clauses is made of blanks, so the lines keep it in a fixed-width font.
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // addItems makes a row from each string, so the shared list itself is left untouched.
    List1->addItems(termos());
    // Tab goes from the list to the exit button.
    platform::tabChain({List1, SSCommand5});

    shell::CentraForm(this);
}

void CONTRA1::Sai()
{
    // Raised only for the length of close(), which sends the close event at once, so closeEvent
    // sees the flag and lets this close through.
    m_saindo = true;
    close();
    // Lowered again so that any later close request, from the desktop or elsewhere, is refused as
    // before.
    m_saindo = false;
}

// Ignoring the event keeps the window open; passing it to QWidget lets the close go ahead.
void CONTRA1::closeEvent(QCloseEvent *event)
{
    // The desktop's own ways of closing (Alt+F4, the task bar) are refused like the missing close
    // box: only the exit button closes the window.
    if (!m_saindo)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

} // namespace maintenance
