#pragma once

#include "platform/services.h"

class QMessageBox;

namespace platform {

// Puts a message's text into its box. The box breaks long lines at blanks, but a line that is a
// file's path (a PDF just saved, a folder) is never broken: the box grows to show it whole.
void setMessageText(QMessageBox &box, const QString &text);

// The services as the desktop gives them.
class QtServices : public Services {
public:
    Answer message(const QString &text, const QString &caption, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString &prompt, const QString &caption, const QString &initial,
                                 bool secret) override;
    QString openFileName(const QString &caption, const QString &startFolder, const QString &filter,
                         const QString &proposedName) override;
    bool printSetup() override;
    QString printerName() const override { return m_printerName; }
    PrintOutcome printText(const QString &text, const QString &documentName, const TextFont &font = {}) override;
    bool printerTakesRawText() override;
    PrintOutcome printRawText(const QByteArray &bytes, const QString &documentName) override;
    QDate today() override;
    QTime now() override;
    bool openUrl(const QUrl &address) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool openFolder(const QString &folder) override;
    bool openMailMessage(const QString &messageFile) override;
    void setBusy(bool busy) override;
    void endProgram() override;

private:
    QString m_printerName;
    int m_busy = 0;
};

} // namespace platform
