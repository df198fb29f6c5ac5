#include "shell/cadempe.h"

#include "platform/services.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "shell/common/data_messages.h"
#include "shell/common/field_entry.h"
#include "shell/common/rules/taxpayer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>

namespace shell {

using platform::services;
using platform::twipsRect;

namespace {

} // namespace

CADEMPE::CADEMPE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CADEMPE"));
    setWindowTitle(QStringLiteral("Cadastro da Escola"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(9480), platform::fromTwips(5400));

    auto *menus = new QMenuBar(this);
    menus->addAction(QStringLiteral("Grava"), this, &CADEMPE::Grava);
    menus->addAction(QStringLiteral("Volta"), this, &CADEMPE::Volta);
    const int topo = menus->sizeHint().height();
    const auto at = [topo](int left, int top, int width, int height) {
        return twipsRect(left, top, width, height).translated(0, topo);
    };

    SSCommand1 = new platform::PictureButton(QStringLiteral("Grava"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setPicture(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SSCommand1->setGeometry(at(120, 60, 900, 780));
    SSCommand5 = new platform::PictureButton(QStringLiteral("Volta"), this);
    SSCommand5->setObjectName(QStringLiteral("SSCommand5"));
    SSCommand5->setPicture(style()->standardIcon(QStyle::SP_ArrowBack));
    SSCommand5->setGeometry(at(1080, 60, 900, 780));
    connect(SSCommand1, &QToolButton::clicked, this, &CADEMPE::Grava);
    connect(SSCommand5, &QToolButton::clicked, this, &CADEMPE::Volta);

    const auto rotulo = [&](const QString &texto, int left, int top, int width) {
        auto *label = new QLabel(texto, this);
        label->setGeometry(at(left, top, width, 240));
    };
    const auto campo = [&](QLineEdit *edit, const QString &nome, int left, int top, int width) {
        edit->setObjectName(nome);
        edit->setGeometry(at(left, top + 240, width, 330));
        return edit;
    };

    rotulo(QStringLiteral("NOME / NOME FANTASIA OU RAZÃO SOCIAL:"), 120, 1020, 9000);
    A1 = campo(new QLineEdit(this), QStringLiteral("A1"), 120, 1020, 9180);

    rotulo(QStringLiteral("TELEFONE:"), 120, 1740, 1900);
    A4 = campo(new QLineEdit(this), QStringLiteral("A4"), 120, 1740, 1900);
    rotulo(QStringLiteral("FAX:"), 2100, 1740, 1900);
    A6 = campo(new QLineEdit(this), QStringLiteral("A6"), 2100, 1740, 1900);
    rotulo(QStringLiteral("CNPJ:"), 4080, 1740, 2600);
    A23 = new platform::MaskedEdit(this);
    A23->setMask(QStringLiteral("########/####-##"));
    campo(A23, QStringLiteral("A23"), 4080, 1740, 2600);
    rotulo(QStringLiteral("INS.ESTADUAL:"), 6780, 1740, 2520);
    A10 = campo(new QLineEdit(this), QStringLiteral("A10"), 6780, 1740, 2520);

    rotulo(QStringLiteral("ENDEREÇO:"), 120, 2460, 5900);
    A9 = campo(new QLineEdit(this), QStringLiteral("A9"), 120, 2460, 5900);
    rotulo(QStringLiteral("BAIRRO:"), 6120, 2460, 3180);
    A11 = campo(new QLineEdit(this), QStringLiteral("A11"), 6120, 2460, 3180);

    rotulo(QStringLiteral("CIDADE:"), 120, 3180, 5000);
    A12 = campo(new QLineEdit(this), QStringLiteral("A12"), 120, 3180, 5000);
    rotulo(QStringLiteral("UF:"), 5220, 3180, 900);
    A13 = new QComboBox(this);
    A13->setObjectName(QStringLiteral("A13"));
    A13->setEditable(true);
    A13->setGeometry(at(5220, 3420, 900, 330));
    rotulo(QStringLiteral("CEP:"), 6240, 3180, 1800);
    A14 = new platform::MaskedEdit(this);
    A14->setMask(QStringLiteral("##.###-###"));
    campo(A14, QStringLiteral("A14"), 6240, 3180, 1800);

    rotulo(QStringLiteral("E-MAIL:"), 120, 3900, 9000);
    A15 = campo(new QLineEdit(this), QStringLiteral("A15"), 120, 3900, 9180);

    const QList<QWidget *> ordem = {A1, A4, A6, A23, A10, A9, A11, A12, A13, A14, A15};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    for (QWidget *field : ordem) {
        platform::useFocusColour(field);
        // Enter moves on with a Tab and is not swallowed.
        platform::onKeyPress(field, [this](int &key) {
            if (key == 13)
                platform::postTab(this);
        });
    }
    platform::onKeyPress(A15, [this](int &key) { teclaNoEmail(key); });
    platform::onLeave(A23, [this] { saiDoCnpj(); });

    CentraForm(this);
    carrega();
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
