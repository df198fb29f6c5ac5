#pragma once

#include "platform/data_files.h"
#include "platform/desktop/window_registry.h"
#include "scripted_services.h"
#include "test_folder.h"
#include "window_helpers.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;

// What every window test stands on, as a second base of the test class: a program folder of its
// own, the scripted services, the windows it opened, and the hands of a person at the keyboard.
// begin() in init(), finish() in cleanup(): finish() closes what was opened, empties the window
// registry and fails the test when a dialog was left unscripted or a script unanswered.
class WindowTest {
protected:
    // A fresh folder holding these data files, and fresh services; false when a file cannot be made.
    bool begin(const QList<platform::DataFileSchema> &files = {});
    void finish();

    TestFolder &folder() { return *m_folder; }
    const TestFolder &folder() const { return *m_folder; }
    ScriptedServices &services() { return *m_services; }

    // Shows the window active, as the one a person works in (the test fails when it does not
    // become active); it is discarded by finish().
    template <class W> W *open(W *w)
    {
        show(w);
        return w;
    }
    template <class W> W *open() { return open(new W); }
    // Opened through the registry, as a menu opens it.
    template <class W = QWidget> W *openByName(const QString &name)
    {
        return qobject_cast<W *>(showByName(name));
    }
    // The window opened last.
    QWidget *window() const { return m_windows.isEmpty() ? nullptr : m_windows.last().data(); }

    // Shows the window as its golden inventory records it and compares the two (pass
    // VESDRA_INVENTORY_FOLDER); opening it must have said nothing. It is discarded by finish().
    void checkInventory(QWidget *shown, const QString &name, const QString &expectedFolder);

    // A control of the window opened last, by its objectName; fails the test when there is none.
    QWidget *control(const QString &name) const;

    // Types after what the field holds, as typeText does.
    static void type(QWidget *field, const QString &text);
    void type(const QString &controlName, const QString &text) { type(control(controlName), text); }
    // Puts the focus in the field, selects what is there and types over it.
    static void typeOver(QWidget *field, const QString &text);
    void typeOver(const QString &controlName, const QString &text) { typeOver(control(controlName), text); }
    // Leaves the field with Tab, so the focus goes on along the tab chain.
    static void leave(QWidget *field);
    void leave(const QString &controlName) { leave(control(controlName)); }
    // Clicks a button of the window opened last.
    void click(const QString &buttonName);

    // Chooses a menu entry by its text or objectName ("Arquivo/Sair" for an entry inside a menu):
    // a click on its place when it stands on the menu bar, as a person chooses it there,
    // otherwise triggered as a keyboard choice does.
    void choose(const QString &entry, QWidget *in = nullptr);
    static void choose(QAction *entry);
    // The menu entry, by text or objectName, or null.
    static QAction *menuEntry(QWidget *from, const QString &entry);

private:
    QWidget *show(QWidget *w);
    QWidget *showByName(const QString &name);

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;
    QList<QPointer<QWidget>> m_windows;
};
