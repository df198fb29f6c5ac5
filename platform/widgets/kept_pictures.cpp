#include "platform/widgets/kept_pictures.h"

#include "platform/computer_folder.h"

#include <QApplication>
#include <QColorSpace>
#include <QDataStream>
#include <QIODevice>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QStyle>

#include <cstring>
#include <optional>

namespace platform {

namespace {

// Raised whenever what a kept file holds, or how it is read, changes.
constexpr quint32 keptFormat = 1;

// Everything besides the picture's name that the style's pixels depend on: a Qt build decodes and
// scales its own image files, a style and an icon theme pick their own symbols, a right-to-left
// desktop mirrors the arrows, and the pixel ratio sets how many pixels a size has.
QString desktopKey()
{
    return QStringList{QString::number(keptFormat), QString::fromLatin1(qVersion()), QLibraryInfo::build(),
                       QGuiApplication::platformName(), QApplication::style()->name(), QIcon::themeName(),
                       QIcon::fallbackThemeName(), QString::number(int(QGuiApplication::desktopSettingsAware())),
                       QString::number(int(QGuiApplication::layoutDirection())),
                       QString::number(qApp->devicePixelRatio(), 'g', 17)}
        .join(u'\n');
}

QString keptFile(const QString &name)
{
    return computerFile(QStringLiteral("figura-") + name);
}

// A colour space by what describes it; primaries 0 (custom) stands for none at all.
struct ColourSpace {
    qint32 primaries = 0;
    qint32 transfer = 0;
    float gamma = 0;
};

QColorSpace colourSpace(const ColourSpace &described)
{
    if (described.primaries == int(QColorSpace::Primaries::Custom))
        return {};
    return QColorSpace(QColorSpace::Primaries(described.primaries),
                       QColorSpace::TransferFunction(described.transfer), described.gamma);
}

// The colour space the style's image files name (an image read back without it would compare, and
// could be drawn, as another), by what describes it: no picture is kept whose space that
// description does not make again exactly.
std::optional<ColourSpace> describedColourSpace(const QImage &image)
{
    const QColorSpace space = image.colorSpace();
    if (!space.isValid())
        return ColourSpace{};
    const ColourSpace described{int(space.primaries()), int(space.transferFunction()), space.gamma()};
    if (described.primaries == int(QColorSpace::Primaries::Custom) || !(colourSpace(described) == space))
        return std::nullopt;
    return described;
}

// The file is the picture's key, size, colour space and pixels followed by their digest, so that a
// file cut short or changed on the disk reads as no picture at all.
std::optional<QPixmap> readKept(const QString &path, const QString &key)
{
    const std::optional<QByteArray> body = readKeptFile(path);
    if (!body)
        return std::nullopt;
    QDataStream in(*body);
    in.setVersion(QDataStream::Qt_6_0);
    QString storedKey;
    qint32 width = 0;
    qint32 height = 0;
    qint32 format = 0;
    double ratio = 0;
    ColourSpace colours;
    QByteArray pixels;
    in >> storedKey >> width >> height >> format >> ratio >> colours.primaries >> colours.transfer >> colours.gamma
        >> pixels;
    if (in.status() != QDataStream::Ok || !in.atEnd() || storedKey != key || width <= 0 || height <= 0
        || format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return std::nullopt;
    QImage image(width, height, QImage::Format(format));
    if (image.isNull() || image.colorCount() > 0 || image.sizeInBytes() != pixels.size())
        return std::nullopt;
    std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
    image.setDevicePixelRatio(ratio);
    image.setColorSpace(colourSpace(colours));
    return QPixmap::fromImage(std::move(image));
}

void keep(const QString &path, const QString &key, const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    const std::optional<ColourSpace> colours = describedColourSpace(image);
    // A picture with a colour table would need the table too; the style's symbols have none.
    if (image.isNull() || image.colorCount() > 0 || !colours)
        return;
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << key << qint32(image.width()) << qint32(image.height()) << qint32(image.format())
            << image.devicePixelRatio() << colours->primaries << colours->transfer << colours->gamma
            << QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    }
    // Written whole or not at all: another start reads either the last picture or this one.
    writeKeptFile(path, body);
}

} // namespace

QPixmap keptPicture(const QString &name, const std::function<QPixmap()> &draw)
{
    const QString path = keptFile(name);
    if (path.isEmpty())
        return draw();
    const QString key = desktopKey();
    if (std::optional<QPixmap> kept = readKept(path, key))
        return *kept;
    const QPixmap drawn = draw();
    keep(path, key, drawn);
    return drawn;
}

} // namespace platform
