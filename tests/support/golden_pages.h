#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>

// Fails the calling test unless `actual` (what a report laid out, RenderedReport::describe())
// equals the golden file at `goldenPath`. On a difference the actual text is left in the working
// folder as "<golden file name>.actual", for a look and for updating the golden file when a
// change is meant, and the first line that differs is shown with its number.
inline void verifyGolden(const QString &actual, const QString &goldenPath)
{
    QFile file(goldenPath);
    const QString expected = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (actual == expected)
        return;
    QFile out(QDir::current().filePath(QFileInfo(goldenPath).fileName() + QStringLiteral(".actual")));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(actual.toUtf8());
    const QStringList a = actual.split(u'\n');
    const QStringList e = expected.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
        QCOMPARE(QStringLiteral("%1: %2").arg(i + 1).arg(a.value(i)), QStringLiteral("%1: %2").arg(i + 1).arg(e.value(i)));
}
