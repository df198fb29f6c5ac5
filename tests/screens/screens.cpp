// Opens every window the program has, in a school with a few students, staff and classes, and
// saves a picture of each: `vesdra_screens <folder>`. Each picture carries a title bar drawn as a
// desktop draws one, so a caption the bar has no room for shows cut as the user would see it; the
// desktop's message and input boxes (caixa-*.png) and a print preview are pictured the same way.
// A cut caption, or a window larger than the screen's free area, is also told on the standard
// error. Run under the offscreen platform, or under a virtual display to see the desktop's own
// fonts. It also saves the layout window's small pictures of the two main windows, layout1.png and
// layout2.png, kept in shell/figuras.

#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "desktop_boxes.h"
#include "platform/desktop/printing.h"
#include "platform/desktop/window_registry.h"
#include "platform/locale.h"
#include "platform/widgets/program_font.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "scripted_services.h"
#include "shell/common/window_names.h"
#include "small_school.h"
#include "whole_program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTextStream>

#include <algorithm>

namespace {

int fail(const QString &what)
{
    QTextStream(stderr) << "vesdra_screens: " << what << '\n';
    return 1;
}

// A main window as the layout window shows it, 186 pixels wide; layout 2 fills the screen, and
// shows the part it was designed in.
bool savePictureOfLayout(QWidget *window, const QString &name, const QDir &out)
{
    QImage shot = window->grab().toImage();
    if (name == janelas::ini2)
        shot = shot.copy(0, 0, platform::fromTwips(12840), platform::fromTwips(7305));
    const QString file = out.filePath(name == janelas::ini2 ? QStringLiteral("layout2.png") : QStringLiteral("layout1.png"));
    return shot.scaledToWidth(186, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888).save(file);
}

// The window's picture under a title bar as a desktop draws one: the icon, the caption (cut in its
// middle where the bar has no room for it, as desktops cut it) and the buttons.
QImage withTitleBar(QWidget *window)
{
    const QPixmap contents = window->grab();
    const platform::TitleBar bar = platform::titleBar(window);
    const QFontMetrics fm(bar.font);
    const int height = fm.height() + 12;
    QImage picture(contents.width(), contents.height() + height, QImage::Format_RGB888);
    picture.fill(QColor(0x3c, 0x3f, 0x41));
    QPainter painter(&picture);
    painter.drawPixmap(0, height, contents);
    const bool tool = window->windowType() == Qt::Tool;
    const int buttonWidth = 40;
    const int buttons = (bar.besideCaption - (tool ? 0 : 24) - 16) / buttonWidth;
    painter.setPen(QColor(0xd0, 0xd0, 0xd0));
    if (!tool)
        painter.drawRect(8, height / 2 - 7, 14, 14);
    for (int i = 1; i <= buttons; ++i) {
        const QRect button(picture.width() - i * buttonWidth, 0, buttonWidth, height);
        painter.drawText(button, Qt::AlignCenter, i == 1 ? QStringLiteral("×") : i == 2 ? QStringLiteral("□") : QStringLiteral("_"));
    }
    const int left = tool ? 8 : 32;
    const QRect caption(left, 0, std::max(0, picture.width() - bar.besideCaption), height);
    painter.setFont(bar.font);
    painter.setPen(Qt::white);
    painter.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft,
                     fm.elidedText(window->windowTitle(), Qt::ElideMiddle, caption.width()));
    return picture;
}

// Saves the window's picture, and tells what the user would find wrong with its frame.
bool savePicture(QWidget *window, const QString &name, const QDir &out)
{
    if (platform::titleBarWidth(window) > window->width())
        QTextStream(stderr) << "vesdra_screens: " << name << ": the caption \"" << window->windowTitle()
                            << "\" is cut in a window " << window->width() << " px wide\n";
    if (const QScreen *screen = window->screen()) {
        const QSize free = screen->availableGeometry().size();
        const QSize taken = window->frameGeometry().size();
        if (taken.width() > free.width() || taken.height() > free.height())
            QTextStream(stderr) << "vesdra_screens: " << name << " takes " << taken.width() << 'x' << taken.height()
                                << " px of a screen with " << free.width() << 'x' << free.height() << " free\n";
    }
    const QString file = out.filePath(name + QStringLiteral(".png"));
    if (!withTitleBar(window).save(file))
        return false;
    QTextStream(stdout) << file << '\n';
    return true;
}

// Accounts and cash-book entries enough to fill the long lists past their first screen.
bool umMesDeContasECaixa()
{
    for (int i = 1; i <= 40; ++i) {
        accounts::Conta c;
        c.D1 = i % 3 ? accounts::operacaoReceber : accounts::operacaoPagar;
        c.D2 = QDate(2026, 11, 1);
        c.D3 = QDate(2026, 12, 1).addDays(i % 28);
        c.D4 = QStringLiteral("DOC-%1").arg(i, 3, 10, QLatin1Char('0'));
        c.D5 = platform::Money::fromUnits(10000 + 1250 * i);
        c.D6 = QStringLiteral("Mensalidade %1/10").arg(1 + i % 10);
        c.D7 = QStringLiteral("BOLETO");
        c.D9 = QStringLiteral("Aluno de exemplo %1").arg(i);
        c.BX = accounts::contaAberta;
        if (accounts::incluiConta(c).resultado != accounts::GravacaoConta::Feita)
            return false;
        accounts::Lancamento l;
        l.A1 = c.D3;
        l.A2 = i % 3 ? accounts::lancamentoCredito : accounts::lancamentoDebito;
        l.A3 = c.D4;
        l.A4 = QStringLiteral("DINHEIRO");
        l.A5 = c.D5;
        l.A6 = c.D6;
        if (!accounts::lancaNoCaixa(l).ok())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::installPortuguese(app);
    platform::useProgramFont();
    if (argc != 2)
        return fail(QStringLiteral("usage: vesdra_screens <folder for the pictures>"));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make %1").arg(out.path()));

    ScriptedServices services;
    services.setToday(QDate(2026, 12, 12));
    TestFolder folder;
    if (!umaEscolaPequena(folder))
        return fail(QStringLiteral("cannot make the school"));

    registraTodasAsJanelas();

    int saved = 0;
    for (const QString &name : janelas::todas()) {
        QWidget *window = platform::windows().show(name);
        if (!window)
            continue;
        if (!entraNaEscola())
            return fail(QStringLiteral("cannot sign in"));
        QApplication::processEvents();
        if (!savePicture(window, name, out))
            return fail(QStringLiteral("cannot write the picture of %1").arg(name));
        if ((name == janelas::INICIO || name == janelas::ini2) && !savePictureOfLayout(window, name, out))
            return fail(QStringLiteral("cannot write the picture of %1").arg(name));
        ++saved;
        platform::windows().discardAll();
    }
    if (saved == 0)
        return fail(QStringLiteral("no window was registered"));

    // The long lists as a person fills them, so that their rows, stripes and totals are seen.
    if (!umMesDeContasECaixa())
        return fail(QStringLiteral("cannot store the accounts of the lists"));
    for (const auto &[name, botao] : {std::pair{janelas::BUSCON, "Command6"}, std::pair{janelas::CAIXA, "Command4"}}) {
        QWidget *window = platform::windows().show(name);
        auto *enche = window ? window->findChild<QAbstractButton *>(QLatin1String(botao)) : nullptr;
        if (!enche)
            return fail(QStringLiteral("cannot fill the list of %1").arg(name));
        enche->click();
        QApplication::processEvents();
        if (!savePicture(window, name + QStringLiteral("-lista"), out))
            return fail(QStringLiteral("cannot write the picture of %1's list").arg(name));
        platform::windows().discardAll();
    }

    for (const CaixaDaTela &caixa : caixasDaTela()) {
        bool ok = false;
        mostraCaixa(caixa, [&](QDialog *box) { ok = savePicture(box, QString::fromLatin1(caixa.nome), out); });
        if (!ok)
            return fail(QStringLiteral("cannot picture the box %1").arg(QString::fromLatin1(caixa.nome)));
    }

    auto *preview = umaVisualizacaoMostrada();
    QApplication::processEvents();
    const bool previewSaved = savePicture(preview, QStringLiteral("ReportPreview"), out);
    preview->close();
    return previewSaved ? 0 : fail(QStringLiteral("cannot picture the print preview"));
}
