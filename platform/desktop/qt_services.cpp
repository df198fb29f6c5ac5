#include "platform/desktop/qt_services.h"

#include "platform/desktop/printing.h"
#include "platform/widgets/window_kit.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QDesktopServices>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

namespace platform {

namespace {

QWidget *activeWindow()
{
    return QApplication::activeWindow();
}

QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? programName : caption;
}

// A short message makes a box narrower than its caption, which the desktop then cuts to a letter
// or two. The box takes its width from its layout's: the row of buttons across its foot is made as
// wide as the title bar needs.
void keepCaptionWhole(QMessageBox &box)
{
    auto *buttons = box.findChild<QDialogButtonBox *>();
    const QLayout *layout = box.layout();
    if (!buttons || !layout)
        return;
    const QMargins margins = layout->contentsMargins();
    buttons->setMinimumWidth(titleBarWidth(&box) - margins.left() - margins.right());
}

} // namespace

void setMessageText(QMessageBox &box, const QString &text)
{
    const QStringList lines = text.split(u'\n');
    // "/home/…", "C:\…", "\\server\…": a path as any desktop writes it.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    const auto isPath = [](const QString &line) {
        const QString path = QDir::fromNativeSeparators(line.trimmed());
        return !path.isEmpty() && (QDir::isAbsolutePath(path) || drive.match(path).hasMatch());
    };
    if (std::none_of(lines.cbegin(), lines.cend(), isPath)) {
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        return;
    }
    QString html;
    int widest = 0;
    for (const QString &line : lines) {
        const QString shown = line.isEmpty() ? QStringLiteral("&nbsp;") : line.toHtmlEscaped();
        if (isPath(line)) {
            html += QStringLiteral("<div style=\"white-space:pre\">%1</div>").arg(shown);
            widest = std::max(widest, box.fontMetrics().horizontalAdvance(line));
        } else {
            html += QStringLiteral("<div>%1</div>").arg(shown);
        }
    }
    box.setTextFormat(Qt::RichText);
    box.setText(html);
    // The box takes its text's width only up to half the screen and would break the path there;
    // it is given the path's width, as far as the screen holds it.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() * 3 / 4 : widest;
        label->setMinimumWidth(std::min(widest + 2, room));
    }
}

Answer QtServices::message(const QString &text, const QString &caption, Icon icon, Buttons buttons)
{
    QMessageBox box(activeWindow());
    markAsPassingBox(&box);
    box.setWindowTitle(captionOr(caption));
    setMessageText(box, text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QHash<QAbstractButton *, Answer> answers;
    const auto add = [&](const QString &label, QMessageBox::ButtonRole role, Answer answer) {
        answers.insert(box.addButton(label, role), answer);
    };
    switch (buttons) {
    case Buttons::Ok:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, Answer::Ok);
        break;
    case Buttons::OkCancel:
        add(QStringLiteral("OK"), QMessageBox::AcceptRole, Answer::Ok);
        add(QStringLiteral("Cancelar"), QMessageBox::RejectRole, Answer::Cancel);
        break;
    case Buttons::YesNo:
        add(QStringLiteral("Sim"), QMessageBox::YesRole, Answer::Yes);
        add(QStringLiteral("Não"), QMessageBox::NoRole, Answer::No);
        break;
    case Buttons::YesNoCancel:
        add(QStringLiteral("Sim"), QMessageBox::YesRole, Answer::Yes);
        add(QStringLiteral("Não"), QMessageBox::NoRole, Answer::No);
        add(QStringLiteral("Cancelar"), QMessageBox::RejectRole, Answer::Cancel);
        break;
    }
    keepCaptionWhole(box);
    box.exec();
    const Answer fallback = buttons == Buttons::Ok ? Answer::Ok
                            : buttons == Buttons::YesNo ? Answer::No
                                                        : Answer::Cancel;
    return answers.value(box.clickedButton(), fallback);
}

std::optional<QString> QtServices::input(const QString &prompt, const QString &caption, const QString &initial,
                                         bool secret)
{
    QInputDialog dialog(activeWindow());
    markAsPassingBox(&dialog);
    dialog.setWindowTitle(captionOr(caption));
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setTextEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    // A short prompt makes a narrow box, and the desktop then cuts the caption down to a few
    // letters. The box sets its own minimum size from its layout's each time it is laid out, so
    // the width is asked of the box that is typed in.
    if (auto *edit = dialog.findChild<QLineEdit *>(); edit && dialog.layout()) {
        const QMargins margins = dialog.layout()->contentsMargins();
        edit->setMinimumWidth(std::max(360, titleBarWidth(&dialog)) - margins.left() - margins.right());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtServices::openFileName(const QString &caption, const QString &startFolder, const QString &filter,
                                 const QString &proposedName)
{
    QFileDialog dialog(activeWindow(), caption, startFolder, filter);
    markAsPassingBox(&dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtServices::printSetup()
{
    // Without a printer every print becomes a PDF in the Impressos folder; the dialog would offer
    // only a file whose name the print could not honour.
    if (!hasPrinters())
        return message(QStringLiteral("Nenhuma impressora está instalada. O impresso será gravado como PDF na pasta "
                                      "Impressos, dentro da pasta do programa."),
                       {}, Icon::Information, Buttons::OkCancel)
               == Answer::Ok;
    QPrinter printer;
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    QPrintDialog dialog(&printer, activeWindow());
    markAsPassingBox(&dialog);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_printerName = printer.printerName();
    return true;
}

PrintOutcome QtServices::printText(const QString &text, const QString &documentName, const TextFont &font)
{
    return printPlainText(text, m_printerName, documentName, font);
}

bool QtServices::printerTakesRawText()
{
    return queueTakesRawText(m_printerName);
}

PrintOutcome QtServices::printRawText(const QByteArray &bytes, const QString &documentName)
{
    return sendRawText(bytes, m_printerName, documentName);
}

QDate QtServices::today()
{
    return QDate::currentDate();
}

QTime QtServices::now()
{
    return QTime::currentTime();
}

bool QtServices::openUrl(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}

bool QtServices::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtServices::openFolder(const QString &folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool QtServices::openMailMessage(const QString &messageFile)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(messageFile));
}

void QtServices::setBusy(bool busy)
{
    if (busy) {
        if (m_busy++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busy > 0 && --m_busy == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void QtServices::endProgram()
{
    // The event loop ends (or never starts); the windows are then dropped without their closing
    // steps by whoever started the loop.
    QCoreApplication::exit(0);
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace platform
