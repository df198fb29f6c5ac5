#pragma once

// A window's inventory: every control, one line each, checked against a golden file beside the
// test, so that any change of a window's controls, captions, geometry or tab order reads as a diff.
//
// Deliberate changes: run the inventory tests with VESDRA_UPDATE_INVENTORY=1 in the environment
// and they write the expected files instead of comparing (then read the change in `git diff`).
// Without it, a mismatch fails the test with a diff (- expected, + actual) and writes the actual
// text to <test build folder>/inventory-actual/<WINDOW>.actual, which may be copied over the
// expected file as well.
//
// A line:  path | class | "text" extras | x y w h | state | focus
//   path   the chain of named widgets from the window down, '/' between them. A tab page is
//          tab<N> (N from 1) unless it has a name; an unnamed widget that shows text (a caption
//          label) is its text in quotes; an unnamed menu bar or tool bar is [QMenuBar] or
//          [QToolBar]; actions of a menu or bar are "<position> <text>" under it, in their order.
//          Qt's own parts (qt_… names, the insides of combo boxes, lists and editors) are left out.
//   class  the widget's class as its meta-object names it (platform::Grid, shell::uso, QLabel).
//   text   the caption or content, quoted, then what else the user reads or types: the items of a
//          combo box, the columns of a list or grid (heading and width in twips) and its rows,
//          a box's mask or display format, password, picture, tip, accessible name, the field a
//          caption is for ("for A1"); for an action its shortcut ("key"), tip and object name.
//          The length limit of a box is deliberately not recorded.
//   x y w h  in twips (15 to a pixel), relative to the element of the path's parent; a widget
//          placed in the window itself counts from below the window's menu bar, whatever that bar's
//          height. "layout" where Qt places the widget (layouts, menu and tool bars, central
//          widgets, tab pages); "-" for actions. The window's own line gives its whole size
//          (for a maximized window, the size it returns to).
//   state  shown/hidden (hidden: hidden by the code itself or inside a hidden container; a page
//          that is not the current tab does not count), enabled/disabled, and readonly, checked,
//          default, fixed (a window of fixed size), maximized, modal, current (the tab page on top).
//   focus  "tab N": the control's place among the inventory's controls that Tab reaches, in the
//          window's focus chain (the static order: hidden and disabled controls keep their place;
//          the unchecked radio buttons of an exclusive group are not reached, as in Qt).
//
// Lines are sorted by path (numbers in names by value), so a change in the order in which the
// code creates controls changes nothing. Lines starting with '#' are not compared; they record the
// Qt version, style and the fonts the captions were measured in.
//
// Geometry is what the code sets, which is free of fonts except where a window measures text or
// its menu bar: the window height where the code adds the menu bar's height to it, labels sized to
// their text (adjustSize, sizeHint) and grid columns sized to a text. The expected files were
// written on the project's machines (offscreen platform, Fusion, DejaVu and Liberation fonts); on
// a machine with other fonts those values differ, and the failure says which fonts were used.

#include <QFileInfo>
#include <QString>
#include <QStringList>

class QWidget;

namespace inventory {

// Shows the window offscreen at the size it gave itself and waits until it is on the screen with
// its layouts done.
bool showForInventory(QWidget *window);

// The inventory text of a shown window, header comments included.
QString describe(QWidget *window, const QString &name);

// Compares the window's inventory with <expectedFolder>/<name>.expected (or writes it, under
// VESDRA_UPDATE_INVENTORY=1). False with the report (diff, where the actual text went) otherwise.
bool matchesExpected(QWidget *window, const QString &name, const QString &expectedFolder, QString *report);

// The line diff of two texts, unified style with two lines of context; empty when equal.
QString lineDiff(const QStringList &expected, const QStringList &actual);

} // namespace inventory

// The inventory folder beside the calling test's source file (its folder comes from the build, so
// it holds however the compiler was called).
#define VESDRA_INVENTORY_FOLDER (QStringLiteral(VESDRA_TEST_DIR) + QStringLiteral("/inventory"))
