#pragma once

#include <QColor>
#include <QtGlobal>

namespace platform {

// A colour written the desktop's old way, &HBBGGRR: blue in the high byte, red in the low one.
// So &HC0FFFF is light yellow (#FFFFC0) and &HFFFF00 is cyan (#00FFFF).
inline QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// An entry field while it has the focus (&HC0FFFF), and after it (white).
inline const QColor focusColour = fromBgr(0xC0FFFF);
inline const QColor fieldColour = QColor(Qt::white);

// The grey the windows are filled with (&HE0E0E0).
inline const QColor windowColour = fromBgr(0xE0E0E0);

// The second colour of striped result grids (&HFFFF00).
inline const QColor stripeColour = fromBgr(0xFFFF00);

} // namespace platform
