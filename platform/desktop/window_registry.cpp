#include "platform/desktop/window_registry.h"

namespace platform {

WindowRegistry &windows()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool WindowRegistry::knows(const QString &name) const
{
    return m_factories.contains(name);
}

QWidget *WindowRegistry::find(const QString &name) const
{
    QWidget *window = m_open.value(name).data();
    // A closed window lives on until the event loop deletes it; Qt takes its delete-on-close mark
    // away as it schedules that. Handing it out again would show a window about to vanish.
    if (window && !window->testAttribute(Qt::WA_DeleteOnClose))
        return nullptr;
    return window;
}

QWidget *WindowRegistry::load(const QString &name)
{
    if (QWidget *open = find(name))
        return open;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.cend())
        return nullptr;
    QWidget *window = (*factory)();
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (window->objectName().isEmpty())
        window->setObjectName(name);
    m_open.insert(name, window);
    return window;
}

QWidget *WindowRegistry::show(const QString &name)
{
    QWidget *window = load(name);
    if (!window)
        return nullptr;
    window->show();
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    return window;
}

void WindowRegistry::discardAll()
{
    const auto open = m_open;
    m_open.clear();
    for (const QPointer<QWidget> &window : open)
        delete window.data();
}

void WindowRegistry::clear()
{
    discardAll();
    m_factories.clear();
}

} // namespace platform
