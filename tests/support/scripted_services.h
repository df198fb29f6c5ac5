#pragma once

#include "platform/services.h"

#include <QByteArray>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

// The services for tests: dialogs are answered from a script, every message is recorded in order,
// and a dialog the test did not script fails the test instead of waiting for a person.
class ScriptedServices : public platform::Services {
public:
    struct Message {
        QString text;
        QString caption;
        platform::Icon icon;
        platform::Buttons buttons;
        platform::Answer answer;
    };

    ScriptedServices();
    ~ScriptedServices() override;

    // Scripting, consumed in order by the dialogs that ask a question.
    void answer(platform::Answer answer);
    void inputAnswer(std::optional<QString> text);
    void fileAnswer(const QString &path);
    void printSetupAnswer(bool accepted);
    // Runs `step` when the next question is asked, before it is answered: what another computer
    // does while the user reads the question.
    void whileAsking(std::function<void()> step) { m_whileAsking.enqueue(std::move(step)); }
    void setToday(const QDate &date) { m_today = date; }
    void setNow(const QTime &time) { m_now = time; }
    // The chosen printer's queue takes raw text (a receipt printer without a driver): raw prints
    // are accepted and recorded in rawPrints(); otherwise they are a fault of the caller.
    void setRawPrinter(bool raw) { m_rawPrinter = raw; }
    // The desktop has no mail program: handing it a message fails (and is still recorded).
    void setMailProgramMissing(bool missing) { m_mailMissing = missing; }

    // What happened.
    const QList<Message> &messages() const { return m_messages; }
    QStringList messageTexts() const;
    QString lastMessage() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    const QStringList &inputPrompts() const { return m_inputPrompts; }
    const QStringList &events() const { return m_events; } // urls, programs, folders, mail, prints
    const QStringList &printedTexts() const { return m_printed; } // drawn on a page printer
    const QList<QByteArray> &rawPrints() const { return m_rawPrinted; } // sent to a raw queue
    int endProgramCalls() const { return m_endProgram; }
    bool busy() const { return m_busy > 0; }
    // How many times the busy pointer was put up.
    int busySpells() const { return m_busySpells; }
    // Unanswered scripts and unexpected dialogs; a clean run leaves both empty.
    QStringList problems() const;
    void reset();

    // OK-only boxes need no script: they are recorded and answered OK.
    platform::Answer message(const QString &text, const QString &caption, platform::Icon icon,
                             platform::Buttons buttons) override;
    std::optional<QString> input(const QString &prompt, const QString &caption, const QString &initial,
                                 bool secret) override;
    QString openFileName(const QString &caption, const QString &startFolder, const QString &filter,
                         const QString &proposedName) override;
    bool printSetup() override;
    QString printerName() const override { return {}; }
    platform::PrintOutcome printText(const QString &text, const QString &documentName,
                                     const platform::TextFont &font = {}) override;
    bool printerTakesRawText() override { return m_rawPrinter; }
    platform::PrintOutcome printRawText(const QByteArray &bytes, const QString &documentName) override;
    QDate today() override { return m_today; }
    QTime now() override { return m_now; }
    bool openUrl(const QUrl &address) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool openFolder(const QString &folder) override;
    bool openMailMessage(const QString &messageFile) override;
    void setBusy(bool busy) override
    {
        if (busy && m_busy == 0)
            ++m_busySpells;
        m_busy += busy ? 1 : -1;
    }
    void endProgram() override { ++m_endProgram; }

    // Last-dialog details, for tests of what a window offered.
    QString lastFileDialogStart;
    QString lastFileDialogFilter;
    QString lastFileDialogProposal;
    QString lastInputCaption;
    QString lastInputInitial;

private:
    void unexpected(const QString &what);

    QQueue<platform::Answer> m_answers;
    QQueue<std::function<void()>> m_whileAsking;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_files;
    QQueue<bool> m_printSetups;
    QList<Message> m_messages;
    QStringList m_inputPrompts;
    QStringList m_events;
    QStringList m_printed;
    QList<QByteArray> m_rawPrinted;
    QStringList m_unexpected;
    QDate m_today{2024, 3, 15};
    QTime m_now{10, 30, 0};
    int m_endProgram = 0;
    bool m_mailMissing = false;
    bool m_rawPrinter = false;
    int m_busy = 0;
    int m_busySpells = 0;
};
