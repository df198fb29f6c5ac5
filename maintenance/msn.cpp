/*
 * Builds the support window: a button, a framed area holding a label, two bold notices and a
 * hidden box with the support page's address. AbreAtendimento reads that box, turns its text into
 * a URL and asks the platform services to open it. Only when that succeeds does the frame get the
 * address written into its label and come into view. The frame is hidden at construction, so it
 * stays out of sight until the first successful open.
 */
#include "maintenance/msn.h"

#include "platform/services.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/field_entry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace maintenance {

using platform::services;

namespace {

const QString enderecoDoSuporte = QStringLiteral("https://www.vesdra.com.br/suporte");

QLabel *aviso(const QString &texto, QWidget *janela)
{
    auto *rotulo = new QLabel(texto, janela);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    return rotulo;
}

} // namespace

msn::msn(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("msn"));
    setWindowTitle(QStringLiteral("Suporte On-Line"));
    // resize rather than setFixedSize, so unlike the other maintenance windows this one can be
    // resized.
    resize(platform::fromTwips(9000), platform::fromTwips(6600));

    const platform::TwipsLayout at(this);
    Command1 = at.place(new platform::PictureButton(QStringLiteral("Abrir atendimento on-line"), this), "Command1", 120,
                        120, 3600, 735);
    platform::showMeaning(Command1, platform::Meaning::Support);
    Command1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont negrito = Command1->font();
    negrito.setBold(true);
    Command1->setFont(negrito);
    connect(Command1, &QToolButton::clicked, this, &msn::AbreAtendimento);

    WebBrowser1 = at.place(new QFrame(this), "WebBrowser1", 120, 960, 8760, 4560);
    WebBrowser1->setFrameShape(QFrame::StyledPanel);
    auto *pagina = new QLabel(WebBrowser1);
    // This name must match the one AbreAtendimento passes to findChild to reach the label.
    pagina->setObjectName(QStringLiteral("Pagina"));
    pagina->setAlignment(Qt::AlignCenter);
    pagina->setWordWrap(true);
    pagina->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *dentro = new QVBoxLayout(WebBrowser1);
    dentro->addWidget(pagina);

    at.place(aviso(QStringLiteral("Você precisa estar conectado a internet para usar este serviço."), this), "Label1",
             120, 5640, 8760, 300);
    at.place(aviso(QStringLiteral("Atendimento das 09:00 às 12:00 e das 14:00 às 17:00 horas."), this), "Label2", 120,
             5940, 8760, 300);

    Text2 = at.place(new QLineEdit(enderecoDoSuporte, this), "Text2", 120, 6300, 3000, 285);
    Text2->hide();

    shell::CentraForm(this);
    setWindowState(Qt::WindowNoState);
    WebBrowser1->hide();
}

void msn::AbreAtendimento()
{
    // fromUserInput accepts text with or without a scheme and adds http when none is given.
    const QUrl endereco = QUrl::fromUserInput(Text2->text());
    // The page opens in the system's browser; the window keeps its address in view.
    if (!services().openUrl(endereco)) {
        services().message(QStringLiteral("Não foi possível abrir o navegador na página de atendimento %1.")
                               .arg(endereco.toString()),
                           {}, platform::Icon::Warning);
        return;
    }
    WebBrowser1->findChild<QLabel *>(QStringLiteral("Pagina"))
        ->setText(QStringLiteral("Página de atendimento aberta no navegador:\n%1").arg(endereco.toString()));
    WebBrowser1->show();
    // Shown only after the browser was asked to open the page; a failure returns earlier with a
    // warning instead.
    services().message(QStringLiteral("Aguarde alguns segundos para conectar."));
}

} // namespace maintenance
