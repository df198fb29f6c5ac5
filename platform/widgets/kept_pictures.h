#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

namespace platform {

// A picture of the desktop's that costs far more to draw than to read back, kept between runs in
// this computer's folder as its raw pixels. `name` says what was drawn and at what size
// ("simbolo-42-36"): it names the kept file. The file is taken only when it was kept by the same Qt
// build, style, icon theme and pixel ratio, whole; anything else, or any damage, draws the picture
// with `draw` and keeps it anew. Only pictures that depend on nothing but those belong here: one the
// program draws itself would change with the program, and no kept file would know.
QPixmap keptPicture(const QString &name, const std::function<QPixmap()> &draw);

} // namespace platform
