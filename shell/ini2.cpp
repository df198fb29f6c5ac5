#include "shell/ini2.h"

#include "platform/services.h"

#include <QCloseEvent>

namespace shell {

ini2::ini2(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ini2"));
    setWindowTitle(QStringLiteral("Software Vesdra"));
    setWindowState(Qt::WindowMaximized);
}

void ini2::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform::services().endProgram();
}

} // namespace shell
