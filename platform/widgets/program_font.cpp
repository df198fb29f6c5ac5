/*
 * Builds the program's font from a fixed family and pixel size, then makes it the application font
 * after mapping older family names onto that family.
 */
#include "platform/widgets/program_font.h"

#include <QApplication>

namespace platform {

namespace {
const QString family = QStringLiteral("Liberation Sans");
constexpr int pixels = 10;
} // namespace

QFont programFont()
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void useProgramFont()
{
    for (const char *old : {"MS Sans Serif", "Arial", "Tahoma"})
        QFont::insertSubstitution(QString::fromLatin1(old), family);
    QApplication::setFont(programFont());
}

} // namespace platform
