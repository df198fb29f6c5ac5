#include "shell/cadempe.h"

#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/rules/taxpayer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>

namespace shell {

using platform::services;

CADEMPE::CADEMPE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CADEMPE"));
    setWindowTitle(QStringLiteral("Cadastro da Escola"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(9480), platform::fromTwips(5400));

    using C = platform::Command<CADEMPE>;
    const int topo = platform::addCommands(
        this, new QMenuBar(this), this,
        {C{"SSCommand1", nullptr, QStringLiteral("Grava"), QStyle::SP_DialogSaveButton, &CADEMPE::Grava, &SSCommand1},
         C{"SSCommand5", nullptr, QStringLiteral("Volta"), QStyle::SP_ArrowBack, &CADEMPE::Volta, &SSCommand5}},
        platform::ButtonRow(120, 60, 900, 780, 960));
    constroiCampos(platform::TwipsLayout(this, topo));
    ligaCampos();

    CentraForm(this);
    carrega();
}

void CADEMPE::constroiCampos(const platform::TwipsLayout &at)
{
    // Each caption stands right above its box, as wide unless told; it names no box, so no Alt key
    // leads there.
    const auto campo = [&at](auto *box, const char *nome, const QString &legenda, int left, int top, int width,
                             int larguraDaLegenda = 0) {
        at.caption(legenda, left, top, larguraDaLegenda > 0 ? larguraDaLegenda : width);
        return at.place(box, nome, left, top + platform::TwipsLayout::captionHeight, width, 330);
    };
    const auto mascarada = [this](const QString &mascara) {
        auto *caixa = new platform::MaskedEdit(this);
        caixa->setMask(mascara);
        return caixa;
    };

    A1 = campo(new QLineEdit(this), "A1", QStringLiteral("NOME / NOME FANTASIA OU RAZÃO SOCIAL:"), 120, 1020, 9180,
               9000);
    A4 = campo(new QLineEdit(this), "A4", QStringLiteral("TELEFONE:"), 120, 1740, 1900);
    A6 = campo(new QLineEdit(this), "A6", QStringLiteral("FAX:"), 2100, 1740, 1900);
    A23 = campo(mascarada(QStringLiteral("UUUUUUUU/UUUU-##")), "A23", QStringLiteral("CNPJ:"), 4080, 1740, 2600);
    A10 = campo(new QLineEdit(this), "A10", QStringLiteral("INS.ESTADUAL:"), 6780, 1740, 2520);
    A9 = campo(new QLineEdit(this), "A9", QStringLiteral("ENDEREÇO:"), 120, 2460, 5900);
    A11 = campo(new QLineEdit(this), "A11", QStringLiteral("BAIRRO:"), 6120, 2460, 3180);
    A12 = campo(new QLineEdit(this), "A12", QStringLiteral("CIDADE:"), 120, 3180, 5000);
    A13 = campo(new QComboBox(this), "A13", QStringLiteral("UF:"), 5220, 3180, 900);
    A14 = campo(mascarada(QStringLiteral("##.###-###")), "A14", QStringLiteral("CEP:"), 6240, 3180, 1800);
    A15 = campo(new QLineEdit(this), "A15", QStringLiteral("E-MAIL:"), 120, 3900, 9180, 9000);
    A13->setEditable(true);
}

void CADEMPE::ligaCampos()
{
    const QList<QWidget *> campos = {A1, A4, A6, A23, A10, A9, A11, A12, A13, A14, A15};
    platform::tabChain(campos);
    platform::fieldEntry(this, campos, platform::EnterKey::NextFieldTyped);
    platform::onKeyPress(A15, [this](int &key) { teclaNoEmail(key); });
    platform::onLeave(A23, [this] { saiDoCnpj(); });
}

void CADEMPE::carrega()
{
    const platform::ReadResult<std::optional<Escola>> escola = escolaGravada();
    if (!escola.ok()) {
        avisaFalha(QStringLiteral("ler os dados da escola (%1)").arg(arquivoEscola), escola.status());
        return;
    }
    m_temLinha = escola->has_value();
    m_gravados = escola->value_or(Escola());
    A1->setText(m_gravados.NOME);
    A4->setText(m_gravados.FONE);
    A6->setText(m_gravados.FAX);
    A23->setText(m_gravados.CNPJ);
    A10->setText(m_gravados.COMP);
    A9->setText(m_gravados.END);
    A11->setText(m_gravados.BAIRRO);
    A12->setText(m_gravados.CIDADE);
    A13->setEditText(m_gravados.UF);
    A14->setText(m_gravados.CEP);
    A15->setText(m_gravados.EMAIL);
}

Escola CADEMPE::valoresNaTela() const
{
    Escola tela;
    tela.NOME = A1->text();
    tela.FONE = A4->text();
    tela.FAX = A6->text();
    // An emptied CNPJ is stored empty, not as the mask's bare literals.
    tela.CNPJ = A23->clipText().isEmpty() ? QString() : A23->text();
    tela.COMP = A10->text();
    tela.END = A9->text();
    tela.BAIRRO = A11->text();
    tela.CIDADE = A12->text();
    tela.UF = A13->currentText();
    tela.CEP = A14->clipText();
    tela.EMAIL = A15->text();
    return tela;
}

bool CADEMPE::grava()
{
    const Escola tela = valoresNaTela();
    if (tela == m_gravados && m_temLinha)
        return true;
    const platform::WriteResult gravada = gravaEscola(m_gravados, tela);
    if (!gravada.ok()) {
        avisaFalha(QStringLiteral("gravar os dados da escola"), gravada.status());
        return false;
    }
    m_temLinha = true;
    m_gravados = tela;
    return true;
}

void CADEMPE::Grava()
{
    if (grava())
        services().message(QStringLiteral("Operação realizada."));
}

void CADEMPE::Volta()
{
    close();
}

void CADEMPE::closeEvent(QCloseEvent *event)
{
    // Closing writes what changed; when that fails the window stays open with the edits.
    if (grava())
        event->accept();
    else
        event->ignore();
}

void CADEMPE::saiDoCnpj()
{
    if (A23->clipText().size() < 14) {
        A23->setText(QString());
        return;
    }
    const QString resultado = ValidaCNPJ(A23->text());
    if (resultado == u"True")
        return;
    A23->setText(QString());
    if (resultado == u"False")
        A23->setFocus();
}

void CADEMPE::teclaNoEmail(int &key)
{
    if (key == 13 || key == 8 || key == 0)
        return;
    // Every character goes to the end, whatever the caret or the selection, and the whole
    // address turns small.
    A15->setText((A15->text() + QChar(key)).toLower());
    A15->setCursorPosition(int(A15->text().size()));
    key = 0;
}

} // namespace shell
