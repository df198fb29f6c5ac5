#include "shell/inicio.h"

#include "platform/services.h"

#include <QCloseEvent>

namespace shell {

INICIO::INICIO(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("INICIO"));
    setWindowTitle(QStringLiteral("Vesdra"));
    resize(800, 600);
}

void INICIO::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform::services().endProgram();
}

} // namespace shell
