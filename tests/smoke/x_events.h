#pragma once

// Events from the X server itself (xdotool under the virtual display of scripts/smoke), for the
// tests where a popup or the focus decides what a person's key or click does.

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace xEvents {

// One xdotool command, then the X server's events are let in.
inline void xdotool(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumentos);
    QVERIFY2(p.waitForFinished(5000) && p.exitCode() == 0, qPrintable(argumentos.join(u' ')));
    QTest::qWait(150);
}

inline void tecla(const QString &nome) { xdotool({QStringLiteral("key"), nome}); }

// A click at `ponto` of the widget, where it stands on the screen.
inline void clicaEm(QWidget *w, const QPoint &ponto)
{
    const QPoint tela = w->mapToGlobal(ponto);
    xdotool({QStringLiteral("mousemove"), QString::number(tela.x()), QString::number(tela.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

inline void clica(QWidget *w) { clicaEm(w, w->rect().center()); }

} // namespace xEvents
