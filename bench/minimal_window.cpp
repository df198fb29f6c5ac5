// The minimal Qt program the program's start is compared with: one window of the size given,
// shown, and the process ended at its first paint.
//     vesdra_bench_minimal <width> <height>

#include "app/first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QWidget window;
    window.resize(args.value(1, QStringLiteral("800")).toInt(), args.value(2, QStringLiteral("600")).toInt());
    bench::ExitAtFirstPaint exit(&window);
    window.show();
    return app.exec();
}
