#pragma once

// The program as the executable composes it.
#include "app/programa.h"
#include "platform/desktop/window_registry.h"
#include "test_folder.h"

#include <QLocale>
#include <QTest>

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

// The tables of cases over many windows: every window registered, the school's locale in force.
inline void registraAsJanelasNoLocalDaEscola()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    registraTodasAsJanelas();
}

// One data row per case of a table, named by the case's `nome`, carrying its place in the table
// in the column `coluna`.
template <class Caso>
void umaLinhaPorCaso(const char *coluna, const QList<Caso> &casos)
{
    QTest::addColumn<int>(coluna);
    for (int i = 0; i < casos.size(); ++i)
        QTest::newRow(qPrintable(casos.at(i).nome)) << i;
}
