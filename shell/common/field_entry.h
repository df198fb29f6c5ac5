#pragma once

#include <QColor>
#include <QString>

class QComboBox;
class QWidget;

namespace platform {
class Grid;
}

namespace shell {

// The key routines work on the character code of a key press, as platform::onKeyPress hands it to
// a window's handler: 13 Enter, 8 Backspace, else the character. A code set to 0 swallows the key.
// A handler that uses several of them calls them in the order its window gives, each seeing the
// code the previous one left:
//
//   platform::onKeyPress(A2, [this](int &key) { CompletaCombo(A2, key); EnterTab(this, key); });

// Enter moves on: a Tab press is queued to the window, so the focus goes to the next control in
// tab order once the key handler has finished, and the Enter itself is swallowed (no new line in
// a multi-line box). Any other key is left alone.
void EnterTab(QWidget *window, int &key);

// Completes an editable combo box from its list: the text up to the caret plus the typed
// character is looked for as the beginning of an item, from the first item on, without regard to
// case. Found: the item becomes the box's choice (its activated signal, the box's click, fires),
// the box shows the item in its own letters with the caret after the typed part and the rest
// selected, and the key is swallowed. Not found: the key goes on as typed.
void CompletaCombo(QComboBox *box, int &key);

// The amount fields' key filter: digits and Backspace pass; "." and "," become the decimal comma
// unless the field's text already holds a comma anywhere (a selected one included), when they
// are swallowed; everything else is swallowed. `text` is the field's whole current text. The
// filtered code is both returned and left in `key`.
int FiltraValor(const QString &text, int &key);

// Moves a window to the centre of its screen; windows call it while loading, before showing.
void CentraForm(QWidget *window);

// Stripes a result grid: the first, third, ... data row keep the grid's own background, the
// second, fourth, ... take `colour` (every window passes platform::stripeColour). The heading row
// is not touched; the current cell is left on the last data row's last column.
void ListraGrade(platform::Grid *grid, const QColor &colour);

} // namespace shell
