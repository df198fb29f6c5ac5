#pragma once

#include <QRect>

namespace platform {

// Window geometry is designed in twips; 15 twips make one pixel.
constexpr int fromTwips(int twips)
{
    return (twips + (twips >= 0 ? 7 : -7)) / 15;
}

constexpr int toTwips(int pixels)
{
    return pixels * 15;
}

// Left, top, width and height in twips, as a rectangle in pixels.
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

} // namespace platform
