#include "app/execucao.h"
#include "app/first_paint.h"
#include "shell/common/window_names.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The benchmark times the start to the main window's first paint and ends the program there.
    std::unique_ptr<bench::ExitAtFirstPaint> exitAtFirstPaint;
    if (qEnvironmentVariableIsSet(bench::exitAtFirstPaintVariable)) {
        exitAtFirstPaint = std::make_unique<bench::ExitAtFirstPaint>([](QWidget *top) {
            return top == platform::windows().find(janelas::INICIO) || top == platform::windows().find(janelas::ini2);
        });
    }
    return executaOPrograma(app);
}
