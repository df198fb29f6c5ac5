/*
 * Shows a fixed-size backup window whose two read-only red boxes hold the date and time, both read
 * once when the window is built. Red sunken labels show the backup folder and a file count. The
 * backup button runs fazBackup for the date of the click under a busy pointer. It passes
 * contaArquivo as the per-file callback, so QTDE counts up while files are listed. A failed run
 * only shows its reason; a successful one puts the folder in Label4, urges an outside copy and
 * offers to open the folder.
 */
#include "maintenance/auto.h"

#include "maintenance/records/backup.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "shell/common/field_entry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace maintenance {

using platform::services;

namespace {

// The values under their captions, centred in red.
void mostraEmVermelho(QWidget *valor)
{
    // Both roles are set because a line edit draws its text with Text and a label draws its text
    // with WindowText.
    QPalette cores = valor->palette();
    cores.setColor(QPalette::Text, Qt::red);
    cores.setColor(QPalette::WindowText, Qt::red);
    valor->setPalette(cores);
}

QLineEdit *valorFixo(QWidget *janela)
{
    auto *caixa = new QLineEdit(janela);
    caixa->setReadOnly(true);
    caixa->setAlignment(Qt::AlignCenter);
    // With no focus the read-only box is skipped by Tab and never shows a caret.
    caixa->setFocusPolicy(Qt::NoFocus);
    mostraEmVermelho(caixa);
    return caixa;
}

QLabel *rotuloDeValor(QWidget *janela)
{
    auto *rotulo = new QLabel(janela);
    rotulo->setAlignment(Qt::AlignCenter);
    // Word wrap lets a long folder path break over the label's lines instead of being cut off.
    rotulo->setWordWrap(true);
    rotulo->setFrameShape(QFrame::Panel);
    rotulo->setFrameShadow(QFrame::Sunken);
    mostraEmVermelho(rotulo);
    return rotulo;
}

} // namespace

AUTO::AUTO(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AUTO"));
    setWindowTitle(QStringLiteral("Backup"));
    // Customize plus only the title and close hints leaves the window with no minimise or maximise
    // button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::fromTwips(5520), platform::fromTwips(3480));

    const platform::TwipsLayout at(this);
    Text1 = at.field(valorFixo(this), "Text1", QStringLiteral("Data:"), 240, 480, 2400, 375);
    Text2 = at.field(valorFixo(this), "Text2", QStringLiteral("Hora:"), 2880, 480, 2400, 375);
    Label4 = at.field(rotuloDeValor(this), "Label4", QStringLiteral("Local do Backup:"), 240, 1320, 5040, 615);
    QTDE = at.field(rotuloDeValor(this), "QTDE", QStringLiteral("Arquivos:"), 240, 2400, 1560, 375);

    Command1 = at.place(new platform::PictureButton(QStringLiteral("Realiza BACKUP "), this), "Command1", 2280, 2400,
                        1800, 735);
    platform::showMeaning(Command1, platform::Meaning::Backup);
    Command1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Command1->setToolTip(QStringLiteral("Clique aqui para iniciar o backup."));
    connect(Command1, &QToolButton::clicked, this, &AUTO::RealizaBackup);
    Command2 = at.place(new platform::PictureButton(QStringLiteral("Volta"), this), "Command2", 4200, 2400, 1080, 735);
    platform::showMeaning(Command2, platform::Meaning::Back);
    Command2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(Command2, &QToolButton::clicked, this, &AUTO::Volta);
    platform::tabChain({Command1, Command2});

    shell::CentraForm(this);
    // Set once here, so a backup made later in the day still leaves these showing the opening
    // time.
    Text1->setText(platform::screenDate(services().today()));
    Text2->setText(services().now().toString(QStringLiteral("HH:mm:ss")));
}

void AUTO::contaArquivo()
{
    // An empty label reads as 0, so the first file shows 1; with 41 showing, the next call writes
    // 42.
    QTDE->setText(QString::number(QTDE->text().toInt() + 1));
    // Drawn at once, so the count grows on screen while the copy goes on.
    QTDE->repaint();
}

void AUTO::RealizaBackup()
{
    // The day of the click names the folder, not the day the window opened.
    const Backup backup = [this] {
        // Held only inside the lambda, so the normal pointer is back before any message box below
        // appears.
        const platform::BusyPointer ampulheta;
        return fazBackup(services().today(), [this] { contaArquivo(); });
    }();
    // On failure Label4 keeps whatever it showed before, and the folder is not offered.
    if (!backup.feito) {
        services().message(backup.falha, {}, platform::Icon::Warning);
        return;
    }
    // Native separators, so on Windows the path shows with backslashes.
    Label4->setText(QDir::toNativeSeparators(backup.pasta));
    services().message(
        QStringList{
            QStringLiteral("Operação realizada com sucesso."),
            QStringLiteral("Backup realizado no computador, porém é importante que se faça uma cópia da pasta toda do backup em um,"),
            QStringLiteral("PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso de problemas com o computador."),
        }
            .join(QStringLiteral("\r\n")));
    if (services().message(QStringLiteral("Deseja abrir a pasta de backup de hoje?"), {}, platform::Icon::Question,
                           platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // Reached only after a Yes; a failure to open the folder is reported, but the backup itself
    // already stands.
    if (!services().openFolder(backup.pasta))
        services().message(QStringLiteral("Não foi possível abrir a pasta %1 no gerenciador de arquivos.")
                               .arg(QDir::toNativeSeparators(backup.pasta)),
                           {}, platform::Icon::Warning);
}

void AUTO::Volta()
{
    close();
}

} // namespace maintenance
