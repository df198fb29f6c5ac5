#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>

#include <optional>

class QWidget;

namespace platform {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct PrintOutcome {
    bool printed = false;      // sent to a printer or written as PDF
    QString pdfPath;           // set when no printer existed and a PDF was written instead
    QString error;             // a Portuguese text for the user when nothing was printed
};

// The font of a plain-text print. An empty family is the desktop's fixed-width font.
struct TextFont {
    QString family;
    qreal pointSize = 10;
    bool bold = false;
};

// Everything that talks to the user or the desktop goes through here, so that the windows run
// unchanged under the tests' scripted stand-in and no test ever waits on a modal dialog.
class Services {
public:
    virtual ~Services() = default;

    // A message box. An empty caption uses the program's name, as a desktop program's boxes do.
    virtual Answer message(const QString &text, const QString &caption = {}, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok) = 0;
    // An input box; no value when cancelled. A secret input echoes "*".
    virtual std::optional<QString> input(const QString &prompt, const QString &caption = {},
                                         const QString &initial = {}, bool secret = false) = 0;
    // A file-open dialog; empty when cancelled. An empty filter shows every file.
    virtual QString openFileName(const QString &caption, const QString &startFolder,
                                 const QString &filter = {}, const QString &proposedName = {}) = 0;
    // The printer dialog; false when cancelled. The chosen printer becomes the program's default.
    virtual bool printSetup() = 0;
    // The printer chosen last (empty: the system's default).
    virtual QString printerName() const = 0;
    // Plain text straight to the default printer; without a printer it becomes a PDF file in
    // the program folder's "Impressos" folder and the outcome names it.
    virtual PrintOutcome printText(const QString &text, const QString &documentName, const TextFont &font = {}) = 0;
    // Whether the chosen printer's queue takes raw text: it has no driver and passes the bytes it
    // receives to the printer, commands included (a receipt printer's queue).
    virtual bool printerTakesRawText() = 0;
    // Bytes to the chosen printer's queue, as they are. Only for a queue that takes raw text.
    virtual PrintOutcome printRawText(const QByteArray &bytes, const QString &documentName) = 0;

    virtual QDate today() = 0;
    virtual QTime now() = 0;

    virtual bool openUrl(const QUrl &address) = 0;
    // Starts a program directly (never through a shell), so no argument is ever interpreted.
    virtual bool startProgram(const QString &program, const QStringList &arguments = {}) = 0;
    virtual bool openFolder(const QString &folder) = 0;
    // Hands a saved message file (.eml) to the desktop's mail program.
    virtual bool openMailMessage(const QString &messageFile) = 0;

    virtual void setBusy(bool busy) = 0;
    // Ends the program at once: no window runs closing steps and nothing is saved.
    virtual void endProgram() = 0;
};

Services &services();
// The program installs the Qt implementation at start; tests install a scripted one.
void setServices(Services *services);

// The hourglass for the duration of a scope.
class BusyPointer {
public:
    BusyPointer() { services().setBusy(true); }
    ~BusyPointer() { services().setBusy(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

inline const QString programName = QStringLiteral("Vesdra");

} // namespace platform
