#pragma once

// The program's whole run once its QApplication exists: the executable's main and the smoke run
// under a display (tests/smoke) go through these same steps.

#include "app/programa.h"
#include "platform/desktop/qt_services.h"
#include "platform/desktop/window_registry.h"
#include "platform/locale.h"
#include "platform/single_instance.h"
#include "platform/widgets/program_font.h"
#include "shell/veri.h"

#include <QApplication>
#include <QPointer>

inline int executaOPrograma(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Vesdra"));
    // Closing a window other than the main one never ends the program; the main windows end it
    // themselves.
    app.setQuitOnLastWindowClosed(false);
    platform::installPortuguese(app);
    platform::useProgramFont();

    platform::QtServices services;
    platform::setServices(&services);

    registraTodasAsJanelas();
    const QList<platform::DataFileSchema> dataFiles = todosOsArquivos();

    platform::SingleInstance instance;
    QPointer<shell::VERI> veri = new shell::VERI(instance, dataFiles);
    const shell::VERI::Outcome outcome = veri->start();
    int code = 0;
    if (outcome == shell::VERI::Outcome::MainWindow || outcome == shell::VERI::Outcome::EmptyWindow)
        code = app.exec();
    platform::windows().discardAll();
    delete veri.data();
    // Every save of this run is over: the next start needs no check of every page. A second copy
    // ran no start and leaves the note to the copy that is running.
    if (outcome != shell::VERI::Outcome::SecondCopy)
        platform::endRunCleanly();
    platform::setServices(nullptr);
    return code;
}
