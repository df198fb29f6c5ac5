#pragma once

class QCoreApplication;

namespace platform {

// Brazilian Portuguese for the whole program (formats, decimal comma, Qt's own dialog texts).
// The program's dates are always formatted explicitly as day/month/year, so the desktop's own
// settings are never touched.
void installPortuguese(QCoreApplication &app);

} // namespace platform
