#pragma once

class QColor;
class QComboBox;
class QString;
class QWidget;

// Shows a window and waits until it is the active one, as the window a person works in is:
// leaving a field and the focus colours only happen inside the active window.
bool showActive(QWidget *window);

// Types as a keyboard does, accented letters included (QTest::keyClicks takes Latin-1 only and
// gives accented letters no key): each character as the key that brings it, with its text.
void typeText(QWidget *widget, const QString &text);

// What a box shows: a line's text, a list's current text, a page of notes, a number box's text;
// empty for a widget that is no box.
QString shownText(const QWidget *box);

// The colour a box shows inside its frame, as drawn on screen (its palette, or a style sheet over
// it, whichever wins).
QColor shownBackground(QWidget *box);

// Brings forward the tab page the box stands on, as a person does before clicking in it.
void showTabOf(QWidget *box);

// Closes every print preview a test's report left open (they are top-level windows of their own).
void closeReportPreviews();

// Drops the box's list open with F4, the focus in the box, and lets the desktop show it: a
// person's next key comes once the list is on the screen. A key sent in the same instant finds the
// desktop still handing the list its activation, which it then gives to the list already closed,
// and no widget keeps the focus.
bool dropList(QComboBox *box);
