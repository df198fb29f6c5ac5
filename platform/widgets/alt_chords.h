#pragma once

namespace platform {

// Alt with a letter is a command's key, never a character: where no command of the window
// answers it, a box the user is in does not type the letter either (a line edit would, and the
// next save would store it). Alt with the desktop's other keys (Alt+Down opening a list) and AltGr
// (Ctrl+Alt on some desktops) are left alone. Watching starts at the first call.
void watchAltChords();

} // namespace platform
