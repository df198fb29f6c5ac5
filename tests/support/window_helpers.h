#pragma once

class QWidget;

// Shows a window and waits until it is the active one, as the window a person works in is:
// leaving a field and the focus colours only happen inside the active window.
bool showActive(QWidget *window);
