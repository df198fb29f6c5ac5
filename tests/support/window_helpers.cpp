#include "window_helpers.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}
