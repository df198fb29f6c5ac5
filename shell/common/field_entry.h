#pragma once

#include "platform/fixed_point.h"

#include <QColor>
#include <QString>

#include <optional>

class QComboBox;
class QWidget;

namespace platform {
class Grid;
class MaskedEdit;
} // namespace platform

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

// Makes ready what CompletaCombo searches a box's list by, when the list is long (a school's
// students): at once and away from the window's thread, so that the first key typed does not wait
// for it. A short list's is made at its first key. Called when a list is set (replaceItems).
void PreparaCompleta(QComboBox *box);

// The amount fields' key filter: digits and Backspace pass; "." and "," become the decimal comma
// unless the field's text already holds a comma anywhere (a selected one included), when they
// are swallowed; everything else is swallowed. `text` is the field's whole current text. The
// filtered code is both returned and left in `key`. The box's editing commands (Ctrl+A, Ctrl+C,
// Ctrl+V, Ctrl+X, Ctrl+Z) never come here (platform::onKeyPress), so they work in every amount box;
// a pasted text is checked when the box is left (ConfereValor).
int FiltraValor(const QString &text, int &key);

// The check of an amount box, which every window adds to each of its amount boxes after the key
// routines and before its own leaving steps. FiltraValor lets only digits and one comma through,
// and that is not yet an amount: a thousands point typed as in "1.200,50" becomes the comma, and
// "1,20050" holds more decimals than an amount keeps. Such a text, one beyond the largest amount
// (fifteen whole digits), or any other that is no amount is refused when the box is left: the
// user is told why, and the box keeps the focus and the text as typed; whatever the click or key
// that left the box started does not run (platform::refuseLeaving).
// An empty text and a lone comma are zero.
void ConfereValor(platform::MaskedEdit *box);

// The amount an amount box holds, for a save. No value when its text is no amount: the user is told
// why, unless leaving the box told it a moment ago (a click on a command button leaves the box
// before the command runs), and the focus goes back to the box.
std::optional<platform::Money> ValorDoCampo(platform::MaskedEdit *box);

// What the user is told of a refused amount.
QString MensagemDeValorInvalido(const QString &texto, platform::AmountProblem problema);

// Moves a window to the centre of its screen; windows call it while loading, before showing.
void CentraForm(QWidget *window);

// Stripes a result grid: the first, third, ... data row keep the grid's own background, the
// second, fourth, ... take `colour` (every window passes platform::stripeColour). The heading row
// is not touched; the keys start again from the first data row, unselected.
void ListraGrade(platform::Grid *grid, const QColor &colour);

} // namespace shell
