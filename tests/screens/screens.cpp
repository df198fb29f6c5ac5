// Opens every window the program has, in a school with a few students, staff and classes, and
// saves a picture of each: `vesdra_screens <folder>`. Run under the offscreen platform, or under
// a virtual display to see the desktop's own fonts and frames.

#include "platform/desktop/window_registry.h"
#include "platform/locale.h"
#include "platform/widgets/program_font.h"
#include "scripted_services.h"
#include "shell/common/window_names.h"
#include "small_school.h"
#include "whole_program.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

int fail(const QString &what)
{
    QTextStream(stderr) << "vesdra_screens: " << what << '\n';
    return 1;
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
        const QString file = out.filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(file))
            return fail(QStringLiteral("cannot write %1").arg(file));
        QTextStream(stdout) << file << '\n';
        ++saved;
        platform::windows().discardAll();
    }
    return saved > 0 ? 0 : fail(QStringLiteral("no window was registered"));
}
