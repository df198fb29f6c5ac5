#pragma once

class QColor;
class QString;
class QWidget;

// Shows a window and waits until it is the active one, as the window a person works in is:
// leaving a field and the focus colours only happen inside the active window.
bool showActive(QWidget *window);

// Types as a keyboard does, accented letters included (QTest::keyClicks takes Latin-1 only and
// gives accented letters no key): each character as the key that brings it, with its text.
void typeText(QWidget *widget, const QString &text);

// The colour a box shows inside its frame, as drawn on screen (its palette, or a style sheet over
// it, whichever wins).
QColor shownBackground(QWidget *box);

// Closes every print preview a test's report left open (they are top-level windows of their own).
void closeReportPreviews();
