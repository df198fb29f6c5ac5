#pragma once

#include <QFont>

namespace platform {

// The font every window is drawn in. The windows are placed in twips at 15 to a pixel, and their
// captions were sized for a font whose letters average about 6 pixels; Liberation Sans at 10
// pixels (Arial's widths) is that font on every desktop this program runs on. It is given in
// pixels, as the windows' places are, so that a screen's dpi cannot widen the text without the
// boxes.
QFont programFont();

// Makes programFont() the application's font, and the old desktop fonts some windows name
// (Arial, MS Sans Serif, Tahoma) fall back to it rather than to a wider one. The program and
// everything that shows its windows (tests, pictures) call this once, after making the
// application.
void useProgramFont();

} // namespace platform
