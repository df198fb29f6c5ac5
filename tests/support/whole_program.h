#pragma once

// The program as the executable composes it.
#include "app/programa.h"
#include "platform/desktop/window_registry.h"
#include "test_folder.h"

// The program as installed in `folder`: site.txt with `site` as its line, every data file, and
// every window registered (any registered before are forgotten).
inline bool instalaOProgramaTodo(TestFolder &folder, const QString &site = QStringLiteral("x"))
{
    folder.writeText(QStringLiteral("site.txt"), site + u'\n');
    if (!folder.prepare(todosOsArquivos()))
        return false;
    platform::windows().clear();
    registraTodasAsJanelas();
    return true;
}
