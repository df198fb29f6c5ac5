#pragma once

// Ends the process at a window's first paint, for the benchmark's start-up timing: the program
// does so when started with VESDRA_BENCH_FIRST_PAINT set (only the benchmark sets it), and the
// minimal Qt program it is compared with always does. The process that started either takes the
// time until it ends. Header only: the minimal program links Qt alone.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

inline const char *const exitAtFirstPaintVariable = "VESDRA_BENCH_FIRST_PAINT";

// The peak of this process's own resident memory (the kernel's high-water mark), in KiB; -1
// where the system does not tell it.
inline long long ownPeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Prints "0 <peak KiB> <width> <height>" and ends the process once the window `isWindow` picks
// has been painted for the first time.
class ExitAtFirstPaint : public QObject {
public:
    explicit ExitAtFirstPaint(QWidget *window) : ExitAtFirstPaint([window](QWidget *top) { return top == window; }) {}
    explicit ExitAtFirstPaint(std::function<bool(QWidget *)> isWindow) : m_isWindow(std::move(isWindow))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget *top = static_cast<QWidget *>(watched)->window();
        if (!m_isWindow(top))
            return false;
        m_seen = true;
        // The paint runs first; the process ends once it has, with its peak and the window's size told.
        QMetaObject::invokeMethod(
            qApp,
            [w = top] {
                std::printf("0 %lld %d %d\n", ownPeakKiB(), w->width(), w->height());
                std::fflush(stdout);
                std::_Exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<bool(QWidget *)> m_isWindow;
    bool m_seen = false;
};

} // namespace bench
