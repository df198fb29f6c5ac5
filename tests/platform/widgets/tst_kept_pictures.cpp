// The desktop's symbols a start shows are read back from this computer's folder instead of being
// decoded again: the same pixels as drawn, and drawn anew whenever the kept file is not whole or
// was kept for another desktop.

#include "platform/computer_folder.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/kept_pictures.h"
#include "test_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

using namespace platform;

namespace {

enum class Damage { CutShort, PixelChanged, Empty, OtherBytes };

QPixmap plain(const QColor &colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(colour);
    return pixmap;
}

QColor colourOf(const QPixmap &pixmap)
{
    return pixmap.toImage().pixelColor(10, 10);
}

QStringList keptFiles()
{
    const QDir folder(computerFolder());
    QStringList files;
    for (const QString &name : folder.entryList(QDir::Files))
        files << folder.filePath(name);
    return files;
}

void damage(const QString &path, Damage kind)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    switch (kind) {
    case Damage::CutShort:
        bytes.truncate(bytes.size() / 2);
        break;
    case Damage::PixelChanged:
        bytes[bytes.size() * 3 / 4] = char(bytes.at(bytes.size() * 3 / 4) ^ 0x10);
        break;
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::OtherBytes:
        bytes = QByteArray("GIF89a").repeated(50);
        break;
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What a picture shows, down to the pixel and its colour space, and how large it is on the screen.
struct Shown {
    QImage pixels;
    qreal ratio;
    bool operator==(const Shown &) const = default;
};

Shown shown(const QPixmap &pixmap)
{
    return {pixmap.toImage(), pixmap.devicePixelRatio()};
}

const QList<int> sizes = {16, 24, 36, 60};

} // namespace

Q_DECLARE_METATYPE(Damage)

class KeptPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Read back, every meaning's picture at every size the windows ask for is the one drawn.
    void keptPicturesShowTheDrawnPixels()
    {
        TestFolder folder;
        QVERIFY(keptFiles().isEmpty());
        for (const Meaning meaning : allMeanings()) {
            for (const int size : sizes) {
                const Shown drawn = shown(meaningPixmap(meaning, size));
                QVERIFY(!drawn.pixels.isNull());
                QVERIFY2(shown(meaningPixmap(meaning, size)) == drawn,
                         qPrintable(QStringLiteral("%1 at %2").arg(meaningName(meaning)).arg(size)));
            }
        }
        // The marker beside the main screen's titles: the style's own picture at that size.
        const Shown marker = shown(QApplication::style()->standardIcon(QStyle::SP_ArrowRight).pixmap(12, 12));
        QVERIFY(shown(symbolPixmap(QStyle::SP_ArrowRight, 12)) == marker);
        QVERIFY(shown(symbolPixmap(QStyle::SP_ArrowRight, 12)) == marker);
        // Each meaning the desktop's symbol shows is kept at each size (a few the program draws
        // itself are not), whatever colour space its image file names.
        QVERIFY2(keptFiles().size() > (allMeanings().size() - 8) * sizes.size(),
                 qPrintable(keptFiles().join(u'\n')));
    }

    // The kept picture is what the next run shows, not a new drawing.
    void keptPictureIsTakenInsteadOfDrawing()
    {
        TestFolder folder;
        QCOMPARE(colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::red); })), QColor(Qt::red));
        QCOMPARE(colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::blue); })), QColor(Qt::red));
        // Another name is another picture.
        QCOMPARE(colourOf(keptPicture(QStringLiteral("x-24"), [] { return plain(Qt::blue); })), QColor(Qt::blue));
    }

    // Kept under another style the picture would be another one: it is drawn for this style and kept
    // for it.
    void anotherStyleDrawsItsOwn()
    {
        TestFolder folder;
        const QString before = QApplication::style()->name();
        QCOMPARE(colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::red); })), QColor(Qt::red));
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(QApplication::style()->name() != before);
        const QColor other = colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::blue); }));
        const QColor keptForOther = colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::green); }));
        QApplication::setStyle(QStyleFactory::create(before));
        QCOMPARE(other, QColor(Qt::blue));
        QCOMPARE(keptForOther, QColor(Qt::blue));
        QCOMPARE(colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::yellow); })), QColor(Qt::yellow));
    }

    // A kept file that is not whole is never shown: the picture is drawn as without it, and kept
    // whole again.
    void damagedKeptPictureIsDrawnAgain_data()
    {
        QTest::addColumn<Damage>("kind");
        QTest::newRow("cut short") << Damage::CutShort;
        QTest::newRow("a pixel changed") << Damage::PixelChanged;
        QTest::newRow("empty") << Damage::Empty;
        QTest::newRow("another kind of file") << Damage::OtherBytes;
    }

    void damagedKeptPictureIsDrawnAgain()
    {
        QFETCH(Damage, kind);
        TestFolder folder;
        QList<Shown> drawn;
        for (const Meaning meaning : allMeanings())
            drawn << shown(meaningPixmap(meaning, 36));
        QCOMPARE(colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::red); })), QColor(Qt::red));
        const QStringList files = keptFiles();
        QVERIFY(files.size() > 10);
        for (const QString &path : files)
            damage(path, kind);

        for (int i = 0; i < allMeanings().size(); ++i) {
            const Meaning meaning = allMeanings().at(i);
            QVERIFY2(shown(meaningPixmap(meaning, 36)) == drawn.at(i), qPrintable(meaningName(meaning)));
            QVERIFY2(shown(meaningPixmap(meaning, 36)) == drawn.at(i), qPrintable(meaningName(meaning)));
        }
        QCOMPARE(colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::blue); })), QColor(Qt::blue));
        QCOMPARE(colourOf(keptPicture(QStringLiteral("x-20"), [] { return plain(Qt::green); })), QColor(Qt::blue));
    }
};

QTEST_MAIN(KeptPicturesTest)
#include "tst_kept_pictures.moc"
