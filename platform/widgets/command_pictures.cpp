/*
 * Gives each command Meaning a picture and a kind of use. One table pairs each meaning with a name
 * and either a standard style symbol or a routine here that draws on a 16-unit square.
 * meaningPixmap renders either kind at a given size, and MeaningEngine wraps that in an icon that
 * redraws sharp at each side asked for. meaningPicture shares one such icon per meaning.
 * recordMeaning stores the table name as a button property, which commandUse(button) reads back to
 * tell a clearing or closing command from one that uses the window's values.
 */
#include "platform/widgets/command_pictures.h"

#include "platform/widgets/kept_pictures.h"
#include "platform/widgets/picture_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>

namespace platform {

namespace {

// Symbols the desktop has none of, drawn on a 16-unit square.
void drawPrinter(QPainter &p)
{
    // Each drawing routine works in 16-unit coordinates; meaningPixmap scales the painter by
    // size/16, so at 32 pixels the sheet at (4,1,8,5) lands at (8,2,16,10).
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1, 8, 5)); // the sheet going in
    p.setBrush(QColor(0x70, 0x78, 0x80));
    p.drawRoundedRect(QRectF(1, 5, 14, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 10, 8, 5)); // the sheet coming out
    p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12));
    p.drawLine(QPointF(5.5, 13.5), QPointF(9, 13.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0xc0, 0x40));
    p.drawEllipse(QPointF(12.8, 7.2), 0.8, 0.8);
}

void drawCalendar(QPainter &p)
{
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12.5));
    p.setBrush(QColor(0xd0, 0x30, 0x30));
    p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
    p.setBrush(QColor(0x50, 0x50, 0x50));
    // Two binding rings straddle the top of the red band; then a grid of 3 rows and 4 columns of
    // day squares, 2.8 units apart across and 2.5 down, fills the page.
    for (qreal x : {4.5, 11.5})
        p.drawRoundedRect(QRectF(x - 0.6, 1, 1.2, 3), 0.5, 0.5);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(3 + col * 2.8, 7.3 + row * 2.5, 1.7, 1.5));
}

// An open-ended spanner lying across the square.
void drawSpanner(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x50, 0x58, 0x60), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 12.5), QPointF(10, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x58, 0x60));
    p.drawEllipse(QPointF(11.3, 4.7), 3.4, 3.4);
    p.setBrush(Qt::white);
    // The jaws are made by painting white over one corner of the round head, not by clearing it.
    p.drawRect(QRectF(11.2, 0.5, 4.3, 4.3)); // the jaws' opening
}

// Two sheets, the second a copy laid over the first.
void drawCopy(QPainter &p)
{
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    p.setBrush(QColor(0xd8, 0xe4, 0xf0));
    p.drawRect(QRectF(1.5, 1.5, 8.5, 10.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 4.5, 8.5, 10.5));
    for (qreal y : {7.5, 9.5, 11.5})
        p.drawLine(QPointF(7.5, y), QPointF(13, y));
}

// A banknote: the money of a payment.
void drawBanknote(QPainter &p)
{
    p.setPen(QPen(QColor(0x20, 0x60, 0x30), 0.8));
    p.setBrush(QColor(0x9c, 0xd8, 0xa0));
    p.drawRoundedRect(QRectF(0.8, 3.5, 14.4, 9), 1, 1);
    p.setBrush(QColor(0xe8, 0xf6, 0xe8));
    p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
    p.drawLine(QPointF(2.5, 5.5), QPointF(4, 5.5));
    p.drawLine(QPointF(12, 10.5), QPointF(13.5, 10.5));
}

// A pile of sheets struck through: every record at once, not the one shown.
void drawDeleteAll(QPainter &p)
{
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    p.setBrush(Qt::white);
    // Three sheets are drawn, each offset 2 units from the last and each with one ruled line; a
    // red cross then goes over the whole pile.
    for (qreal d : {0.0, 2.0, 4.0}) {
        p.drawRect(QRectF(1.5 + d, 1.5 + d, 9, 9));
        p.drawLine(QPointF(3 + d, 4.5 + d), QPointF(9 + d, 4.5 + d));
    }
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 2.5), QPointF(14, 14));
    p.drawLine(QPointF(14, 2.5), QPointF(2.5, 14));
}

// The printer with a list of printers beside it: choosing where the prints go.
void drawChoosePrinter(QPainter &p)
{
    p.save();
    // Translating and then scaling maps a point to (0.8x, 0.8y+3), so the printer spans about x
    // 0.8–12 and y 3.8–15 and leaves the top right for the list; restore returns the painter to
    // full scale first.
    p.translate(0, 3);
    p.scale(0.8, 0.8);
    drawPrinter(p);
    p.restore();
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    p.setBrush(QColor(0xff, 0xf4, 0xc0));
    p.drawRect(QRectF(9.5, 0.8, 6, 7));
    for (qreal y : {2.8, 4.6, 6.4})
        p.drawLine(QPointF(10.8, y), QPointF(14.4, y));
}

struct Picture {
    Meaning meaning;
    const char *name;
    QStyle::StandardPixmap symbol; // the desktop's, unless drawn here
    // When this is set, meaningPixmap calls it and never reads symbol.
    void (*draw)(QPainter &) = nullptr;
};

// One symbol a meaning, each used once.
const Picture pictures[] = {
    {Meaning::Save, "Save", QStyle::SP_DialogSaveButton},
    {Meaning::Clear, "Clear", QStyle::SP_DialogResetButton},
    {Meaning::Search, "Search", QStyle::SP_FileDialogContentsView},
    {Meaning::Change, "Change", QStyle::SP_BrowserReload},
    {Meaning::Delete, "Delete", QStyle::SP_TrashIcon},
    {Meaning::DeleteAll, "DeleteAll", QStyle::SP_CustomBase, &drawDeleteAll},
    {Meaning::CloseClass, "CloseClass", QStyle::SP_DialogApplyButton},
    {Meaning::Back, "Back", QStyle::SP_ArrowBack},
    {Meaning::Exit, "Exit", QStyle::SP_DialogCloseButton},
    {Meaning::First, "First", QStyle::SP_MediaSkipBackward},
    {Meaning::Previous, "Previous", QStyle::SP_MediaSeekBackward},
    {Meaning::Next, "Next", QStyle::SP_MediaSeekForward},
    {Meaning::Last, "Last", QStyle::SP_MediaSkipForward},
    {Meaning::Forward, "Forward", QStyle::SP_ToolBarHorizontalExtensionButton},
    {Meaning::Open, "Open", QStyle::SP_ArrowRight},
    {Meaning::Print, "Print", QStyle::SP_CustomBase, &drawPrinter},
    {Meaning::Calendar, "Calendar", QStyle::SP_CustomBase, &drawCalendar},
    {Meaning::Photo, "Photo", QStyle::SP_DialogOpenButton},
    {Meaning::OptionList, "OptionList", QStyle::SP_FileDialogDetailedView},
    {Meaning::Manual, "Manual", QStyle::SP_DialogHelpButton},
    {Meaning::Videos, "Videos", QStyle::SP_MediaPlay},
    {Meaning::Support, "Support", QStyle::SP_MessageBoxInformation},
    {Meaning::Registers, "Registers", QStyle::SP_DesktopIcon},
    {Meaning::Schedules, "Schedules", QStyle::SP_FileDialogListView},
    {Meaning::Contract, "Contract", QStyle::SP_FileIcon},
    {Meaning::Financial, "Financial", QStyle::SP_DriveHDIcon},
    {Meaning::Contacts, "Contacts", QStyle::SP_DirHomeIcon},
    {Meaning::Operational, "Operational", QStyle::SP_ComputerIcon},
    {Meaning::Backup, "Backup", QStyle::SP_DriveFDIcon},
    {Meaning::Repeat, "Repeat", QStyle::SP_CustomBase, &drawCopy},
    {Meaning::Settle, "Settle", QStyle::SP_CustomBase, &drawBanknote},
    {Meaning::ChoosePrinter, "ChoosePrinter", QStyle::SP_CustomBase, &drawChoosePrinter},
    {Meaning::Repair, "Repair", QStyle::SP_CustomBase, &drawSpanner},
};

const Picture &pictureOf(Meaning meaning)
{
    // This is a linear search over the table; a meaning with no entry falls back to the first
    // entry, so its name and picture are Save's.
    for (const Picture &p : pictures)
        if (p.meaning == meaning)
            return p;
    return pictures[0];
}

// Draws the meaning's symbol at whatever size a button asks, so that a large tile and a small
// button beside a box show the same picture, each sharp.
class MeaningEngine : public QIconEngine {
public:
    explicit MeaningEngine(Meaning meaning) : m_meaning(meaning) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The drawing is square and centred: in a 40×24 rect the side is 24 and the pixmap starts
        // 8 pixels in from the left.
        const int side = std::min(rect.width(), rect.height());
        const QPixmap drawn = pixmap(QSize(side, side), mode, state);
        painter->drawPixmap(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, drawn);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        // Each side is drawn once and kept; operator[] inserts a null pixmap for a new side, and
        // the null test then fills it.
        QPixmap &drawn = m_drawn[side];
        if (drawn.isNull())
            drawn = meaningPixmap(m_meaning, side);
        // Every mode but Disabled returns the drawing as it is; Disabled is greyed by the
        // application style, afresh on each call.
        if (mode != QIcon::Disabled)
            return drawn;
        return QApplication::style()->generatedIconPixmap(mode, drawn, nullptr);
    }

    QIconEngine *clone() const override { return new MeaningEngine(m_meaning); }

private:
    Meaning m_meaning;
    QHash<int, QPixmap> m_drawn;
};

} // namespace

QList<Meaning> allMeanings()
{
    QList<Meaning> all;
    for (const Picture &p : pictures)
        all.append(p.meaning);
    return all;
}

QString meaningName(Meaning meaning)
{
    return QString::fromLatin1(pictureOf(meaning).name);
}

CommandUse commandUse(Meaning meaning)
{
    // Only Clear counts as clearing, and only Back and Exit as closing. Every other meaning uses
    // the window's values, which is the kind of command a refused leaving stops.
    switch (meaning) {
    case Meaning::Clear:
        return CommandUse::Clears;
    case Meaning::Back:
    case Meaning::Exit:
        return CommandUse::Closes;
    default:
        return CommandUse::UsesValues;
    }
}

CommandUse commandUse(const QAbstractButton *button)
{
    // The name is the one recordMeaning stored; a button with no recorded meaning, or with a name
    // not in the table, is treated as using values.
    const QString name = button->property(meaningProperty).toString();
    for (const Picture &p : pictures) {
        if (name == QLatin1String(p.name))
            return commandUse(p.meaning);
    }
    return CommandUse::UsesValues;
}

QPixmap meaningPixmap(Meaning meaning, int size)
{
    const Picture &picture = pictureOf(meaning);
    if (picture.draw) {
        // Drawn pictures start transparent and are painted afresh on each call; only the style
        // symbols below go through keptPicture.
        QPixmap drawn(size, size);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        picture.draw(painter);
        return drawn;
    }
    // The style decodes its symbol at every size it has to hand over one: kept, a start reads the
    // few pixels it shows instead.
    return keptPicture(QStringLiteral("simbolo-%1-%2").arg(int(picture.symbol)).arg(size), [&] {
        const QIcon symbol = QApplication::style()->standardIcon(picture.symbol);
        // The widest size the style offers is rendered, never smaller than the size asked, and
        // then scaled down smoothly. With 16, 32 and 64 on offer and a size of 24, it renders at
        // 64 and scales to 24. When no sizes are listed it renders at the size directly.
        QSize largest;
        for (const QSize &available : symbol.availableSizes())
            if (available.width() > largest.width())
                largest = available;
        const QPixmap pixmap = symbol.pixmap(largest.isValid() ? std::max(largest.width(), size) : size);
        return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    });
}

QPixmap symbolPixmap(QStyle::StandardPixmap symbol, int size)
{
    // Unlike meaningPixmap, this takes the style's own rendering at exactly the size given,
    // unscaled; the key's extra suffix keeps the two kinds apart in keptPicture.
    return keptPicture(QStringLiteral("simbolo-%1-%2-proprio").arg(int(symbol)).arg(size), [&] {
        return QApplication::style()->standardIcon(symbol).pixmap(size, size);
    });
}

QIcon meaningPicture(Meaning meaning)
{
    // Made once, so every button of a meaning holds the very same picture.
    static QHash<int, QIcon> made;
    // An entry that is still null has not been made yet; operator[] creates it.
    QIcon &icon = made[int(meaning)];
    if (icon.isNull())
        icon = QIcon(new MeaningEngine(meaning));
    return icon;
}

void showMeaning(QAbstractButton *button, Meaning meaning, int pixels)
{
    // A PictureButton takes the icon through setPicture rather than setIcon. Either way the icon
    // size and the recorded meaning are set afterwards, so commandUse sees this button's meaning.
    if (auto *picture = qobject_cast<PictureButton *>(button))
        picture->setPicture(meaningPicture(meaning));
    else
        button->setIcon(meaningPicture(meaning));
    button->setIconSize(QSize(pixels, pixels));
    recordMeaning(button, meaning);
}

void recordMeaning(QAbstractButton *button, Meaning meaning)
{
    button->setProperty(meaningProperty, meaningName(meaning));
}

void showMeaningWithWord(QAbstractButton *button, Meaning meaning, const QString &word, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own scope, so the pixmap is finished before an icon is made of
        // it.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = QApplication::font();
        font.setBold(true);
        // The word's font is bold, with a pixel size of a fifth of the height and at least 8. The
        // symbol gets the height left after one text line and 4 pixels, also at least 8. At 60
        // pixels high the font is 12 pixels, and with a 15-pixel line the symbol is 41 pixels
        // square, centred across the top.
        font.setPixelSize(std::max(8, size.height() / 5));
        painter.setFont(font);
        const int text = painter.fontMetrics().height();
        const int side = std::max(8, size.height() - text - 4);
        painter.drawPixmap((size.width() - side) / 2, 1, meaningPixmap(meaning, side));
        painter.setPen(QColor(0x20, 0x20, 0x20));
        // The word sits in a strip one text line high whose bottom is 1 pixel above the pixmap's
        // lower edge.
        painter.drawText(QRect(0, size.height() - text - 1, size.width(), text), Qt::AlignCenter, word);
    }
    if (auto *picture = qobject_cast<PictureButton *>(button))
        picture->setPicture(QIcon(pixmap));
    else
        button->setIcon(QIcon(pixmap));
    button->setIconSize(size);
    recordMeaning(button, meaning);
    // Unlike showMeaning, this also marks the button as having its word drawn into the picture.
    button->setProperty(wordDrawnInProperty, true);
}

} // namespace platform
