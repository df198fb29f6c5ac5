#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

// Every window exists at most once, known by its name. Showing an open window brings that same
// window forward with its content; closing a window discards it, so its next opening starts
// afresh. Subsystems register their windows here, so a menu can open a window that lands in a
// later subsystem without knowing its class: until one is registered, opening it does nothing.
class WindowRegistry {
public:
    using Factory = std::function<QWidget *()>;

    void add(const QString &name, Factory factory);
    bool knows(const QString &name) const;

    // The open window of that name, or null.
    QWidget *find(const QString &name) const;
    template <class W> W *find(const QString &name) const { return qobject_cast<W *>(find(name)); }

    // The window of that name, created hidden when it is not open (its load steps run then).
    QWidget *load(const QString &name);
    template <class W> W *load(const QString &name) { return qobject_cast<W *>(load(name)); }

    // Loads, shows modeless and brings forward; null for a name nobody registered.
    QWidget *show(const QString &name);
    template <class W> W *show(const QString &name) { return qobject_cast<W *>(show(name)); }

    // Discards every open window without running closing steps (the program's end, and tests).
    void discardAll();
    // Forgets every registration as well (tests).
    void clear();

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_open;
};

WindowRegistry &windows();

} // namespace platform
