/*
 * Implements the test services, which are installed as the platform's services for the object's
 * lifetime. Each dialog takes the next scripted reply of its own kind from a first-in, first-out
 * queue. An unscripted dialog is recorded as unexpected, fails the running test and gets a
 * refusing reply, so the code under test goes on instead of waiting. Prints, links, programs,
 * folders and mail are appended to one event log in call order, and problems() reports what is
 * left over in the queues.
 */
#include "scripted_services.h"

#include <QTest>

using platform::Answer;
using platform::Buttons;

ScriptedServices::ScriptedServices()
{
    platform::setServices(this);
}

ScriptedServices::~ScriptedServices()
{
    // Services are left unset after destruction, not restored to whatever was installed before.
    platform::setServices(nullptr);
}

void ScriptedServices::answer(Answer answer)
{
    m_answers.enqueue(answer);
}

void ScriptedServices::inputAnswer(std::optional<QString> text)
{
    // A queued none stands for a cancelled input box and is returned as it is.
    m_inputs.enqueue(std::move(text));
}

void ScriptedServices::fileAnswer(const QString &path)
{
    m_files.enqueue(path);
}

void ScriptedServices::printSetupAnswer(bool accepted)
{
    m_printSetups.enqueue(accepted);
}

QStringList ScriptedServices::messageTexts() const
{
    QStringList texts;
    for (const Message &m : m_messages)
        texts.append(m.text);
    return texts;
}

QStringList ScriptedServices::problems() const
{
    // For example, two scripted answers and only one question asked adds "1 scripted answer(s)
    // never asked for".
    QStringList all = m_unexpected;
    if (!m_answers.isEmpty())
        all.append(QStringLiteral("%1 scripted answer(s) never asked for").arg(m_answers.size()));
    if (!m_inputs.isEmpty())
        all.append(QStringLiteral("%1 scripted input(s) never asked for").arg(m_inputs.size()));
    if (!m_files.isEmpty())
        all.append(QStringLiteral("%1 scripted file(s) never asked for").arg(m_files.size()));
    if (!m_printSetups.isEmpty())
        all.append(QStringLiteral("%1 scripted printer dialog(s) never shown").arg(m_printSetups.size()));
    if (!m_whileAsking.isEmpty())
        all.append(QStringLiteral("%1 step(s) of another computer never run: no question was asked").arg(m_whileAsking.size()));
    return all;
}

void ScriptedServices::reset()
{
    // The date, time, raw-printer and missing-mail settings and the last-dialog fields are kept.
    m_answers.clear();
    m_whileAsking.clear();
    m_inputs.clear();
    m_files.clear();
    m_printSetups.clear();
    m_messages.clear();
    m_inputPrompts.clear();
    m_events.clear();
    m_printed.clear();
    m_rawPrinted.clear();
    m_unexpected.clear();
    m_endProgram = 0;
    m_busy = 0;
    m_busySpells = 0;
}

void ScriptedServices::unexpected(const QString &what)
{
    m_unexpected.append(what);
    // qFail() records the failure without leaving the caller, which then returns its refusing
    // reply.
    QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: ") + what), __FILE__, __LINE__);
}

Answer ScriptedServices::message(const QString &text, const QString &caption, platform::Icon icon,
                                 Buttons buttons)
{
    // An OK-only box is answered Ok without taking a scripted answer or running a whileAsking
    // step.
    Answer given = Answer::Ok;
    if (buttons != Buttons::Ok) {
        // The other computer's step runs before the answer is looked for, so it runs even when the
        // question turns out to be unscripted.
        if (!m_whileAsking.isEmpty())
            m_whileAsking.dequeue()();
        if (m_answers.isEmpty()) {
            unexpected(QStringLiteral("question \"%1\"").arg(text));
            // An unscripted question is refused: No for a Yes/No box, Cancel for any other choice.
            given = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        } else {
            given = m_answers.dequeue();
        }
    }
    // Each box is recorded with the answer it got, unscripted ones included.
    m_messages.append({text, caption, icon, buttons, given});
    return given;
}

std::optional<QString> ScriptedServices::input(const QString &prompt, const QString &caption, const QString &initial,
                                               bool)
{
    // The prompt, caption and initial text are recorded before the queue is checked, so they are
    // there to inspect even for an unexpected box.
    m_inputPrompts.append(prompt);
    lastInputCaption = caption;
    lastInputInitial = initial;
    if (m_inputs.isEmpty()) {
        unexpected(QStringLiteral("input box \"%1\"").arg(prompt));
        return std::nullopt;
    }
    return m_inputs.dequeue();
}

QString ScriptedServices::openFileName(const QString &caption, const QString &startFolder, const QString &filter,
                                       const QString &proposedName)
{
    lastFileDialogStart = startFolder;
    lastFileDialogFilter = filter;
    lastFileDialogProposal = proposedName;
    if (m_files.isEmpty()) {
        unexpected(QStringLiteral("file dialog \"%1\"").arg(caption));
        // An unscripted file dialog answers an empty path, as a cancelled one would.
        return {};
    }
    return m_files.dequeue();
}

bool ScriptedServices::printSetup()
{
    if (m_printSetups.isEmpty()) {
        unexpected(QStringLiteral("printer dialog"));
        return false;
    }
    return m_printSetups.dequeue();
}

platform::PrintOutcome ScriptedServices::printText(const QString &text, const QString &documentName,
                                                   const platform::TextFont &)
{
    // A page print always succeeds, and the font is not looked at.
    m_printed.append(text);
    m_events.append(QStringLiteral("print:") + documentName);
    platform::PrintOutcome outcome;
    outcome.printed = true;
    return outcome;
}

platform::PrintOutcome ScriptedServices::printRawText(const QByteArray &bytes, const QString &documentName)
{
    platform::PrintOutcome outcome;
    if (!m_rawPrinter) {
        // Without setRawPrinter(true), a raw print fails the test and answers an error message,
        // with `printed` left unset.
        unexpected(QStringLiteral("raw print \"%1\" to a printer that draws pages").arg(documentName));
        outcome.error = QStringLiteral("A impressora não respondeu. Nada foi impresso.");
        return outcome;
    }
    m_rawPrinted.append(bytes);
    m_events.append(QStringLiteral("print-raw:") + documentName);
    outcome.printed = true;
    return outcome;
}

bool ScriptedServices::openUrl(const QUrl &address)
{
    m_events.append(QStringLiteral("url:") + address.toString());
    return true;
}

bool ScriptedServices::startProgram(const QString &program, const QStringList &arguments)
{
    // The program and its arguments are joined with spaces, so startProgram("editor", {"a.txt"})
    // logs "program:editor a.txt".
    m_events.append(QStringLiteral("program:") + (QStringList{program} + arguments).join(u' '));
    return true;
}

bool ScriptedServices::openFolder(const QString &folder)
{
    m_events.append(QStringLiteral("folder:") + folder);
    return true;
}

bool ScriptedServices::openMailMessage(const QString &messageFile)
{
    m_events.append(QStringLiteral("mail:") + messageFile);
    // The call is logged even when no mail program is set, and then it answers false.
    return !m_mailMissing;
}
