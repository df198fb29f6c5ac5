/*
 * Gives each window test its own prepared folder and scripted services, and tracks the windows it
 * opens as guarded pointers. finish() deletes those windows, clears the window registry and fails
 * the test if the services reported problems. The helpers act on the window opened last, finding
 * controls by objectName and failing when one is missing. A menu entry is found by walking a
 * slash-separated path from the main window's menu bar, then clicked on the bar or triggered.
 */
#include "window_test.h"

#include "window_inventory.h"

#include "platform/widgets/program_font.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Every window test sees the windows in the font the program gives them (a test without windows
// has no font to set).
void useTheProgramsFont()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        platform::useProgramFont();
}
Q_COREAPP_STARTUP_FUNCTION(useTheProgramsFont)

} // namespace

bool WindowTest::begin(const QList<platform::DataFileSchema> &files)
{
    m_windows.clear();
    m_services.reset(); // the old services go before the new ones take their place
    m_folder = std::make_unique<TestFolder>();
    m_services = std::make_unique<ScriptedServices>();
    return m_folder->prepare(files);
}

void WindowTest::finish()
{
    // QPointer gives null for a window already destroyed during the test, and deleting null does
    // nothing.
    for (const QPointer<QWidget> &w : std::as_const(m_windows))
        delete w.data();
    m_windows.clear();
    platform::windows().clear();
    // Problems are read before the services go, and the test fails only after teardown, so a
    // failure still leaves nothing behind.
    const QStringList problems = m_services ? m_services->problems() : QStringList();
    m_services.reset();
    m_folder.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QWidget *WindowTest::show(QWidget *w)
{
    // Listed before showing, so finish() discards the window even when it never becomes active.
    m_windows.append(w);
    if (!showActive(w))
        QTest::qFail(qPrintable(QStringLiteral("%1 did not become active").arg(w->objectName())), __FILE__, __LINE__);
    return w;
}

QWidget *WindowTest::showByName(const QString &name)
{
    QWidget *w = platform::windows().show(name);
    if (!w) {
        QTest::qFail(qPrintable(QStringLiteral("no window %1 is registered").arg(name)), __FILE__, __LINE__);
        return nullptr;
    }
    m_windows.append(w);
    if (!showActive(w))
        QTest::qFail(qPrintable(QStringLiteral("%1 did not become active").arg(name)), __FILE__, __LINE__);
    return w;
}

void WindowTest::checkInventory(QWidget *shown, const QString &name, const QString &expectedFolder)
{
    QVERIFY2(shown, "the window did not open");
    // Listed before the checks, so finish() deletes the window even when a check below fails and
    // returns early.
    m_windows.append(shown);
    QVERIFY(inventory::showForInventory(shown));
    QString report;
    QVERIFY2(inventory::matchesExpected(shown, name, expectedFolder, &report), qPrintable(report));
    QVERIFY2(services().messages().isEmpty(), qPrintable(services().messageTexts().join(u'\n')));
}

QWidget *WindowTest::control(const QString &name) const
{
    QWidget *w = window() ? window()->findChild<QWidget *>(name) : nullptr;
    if (!w)
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(name)), __FILE__, __LINE__);
    return w;
}

void WindowTest::type(QWidget *field, const QString &text)
{
    if (field)
        typeText(field, text);
}

void WindowTest::typeOver(QWidget *field, const QString &text)
{
    if (!field)
        return;
    field->setFocus();
    // For an editable combo box the selection is made in its line edit, so the typed text replaces
    // the current text.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    type(field, text);
}

void WindowTest::leave(QWidget *field)
{
    if (field)
        QTest::keyClick(field, Qt::Key_Tab);
}

void WindowTest::click(const QString &buttonName)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control(buttonName)))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::qFail(qPrintable(QStringLiteral("%1 is not a button").arg(buttonName)), __FILE__, __LINE__);
}

QAction *WindowTest::menuEntry(QWidget *from, const QString &entry)
{
    auto *main = qobject_cast<QMainWindow *>(from);
    if (!main)
        return nullptr;
    QList<QAction *> actions = main->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &part : entry.split(u'/')) {
        // Each part is looked up only among the actions reached so far, and the last match wins;
        // "Arquivo/Sair" finds Arquivo on the bar, then Sair in its menu.
        found = nullptr;
        for (QAction *a : std::as_const(actions))
            if (a->text() == part || a->objectName() == part)
                found = a;
        if (!found)
            return nullptr;
        // A part without a submenu leaves the list as it is, so any further part is looked up at
        // the same level.
        if (found->menu())
            actions = found->menu()->actions();
    }
    return found;
}

void WindowTest::choose(const QString &entry, QWidget *in)
{
    QAction *action = menuEntry(in ? in : window(), entry);
    if (!action) {
        QTest::qFail(qPrintable(QStringLiteral("no menu entry %1").arg(entry)), __FILE__, __LINE__);
        return;
    }
    choose(action);
}

void WindowTest::choose(QAction *entry)
{
    for (QObject *o : entry->associatedObjects()) {
        auto *bar = qobject_cast<QMenuBar *>(o);
        // Only an entry without a submenu, on a visible bar where it has a valid geometry, is
        // clicked at its centre; anything else falls through to trigger().
        if (bar && bar->isVisible() && !entry->menu() && bar->actionGeometry(entry).isValid()) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
            return;
        }
    }
    entry->trigger();
}
