#pragma once

#include "platform/widgets/command_pictures.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenuBar;
class QWidget;

namespace platform {

class PictureButton;

// The pieces every window is built from, so that a window's constructor reads as the tables of its
// fields and commands rather than as the steps of placing them.

// Places a window's controls by the twips they were designed in, in `area`, moved down by `top`
// pixels (the height of a menu bar drawn over the same area).
class TwipsLayout {
public:
    explicit TwipsLayout(QWidget *area, int top = 0);

    QWidget *area() const { return m_area; }
    QRect rect(int left, int top, int width, int height) const;

    // Captions take this font; unset, the window's own.
    void setCaptionFont(const QFont &font) { m_captionFont = font; }

    // Names `control` and places it.
    template <class Control>
    Control *place(Control *control, const char *name, int left, int top, int width, int height) const
    {
        placeControl(control, name, left, top, width, height);
        return control;
    }

    // A caption 240 twips high; one narrower than its text is widened so it shows whole. With a
    // buddy, the caption's Alt key goes to that box.
    QLabel *caption(const QString &text, int left, int top, int width, QWidget *buddy = nullptr) const;

    // A box with its caption right above it, as wide as the box unless `captionWidth` is given.
    template <class Box>
    Box *field(Box *box, const char *name, const QString &captionText, int left, int top, int width, int height,
               int captionWidth = 0) const
    {
        placeControl(box, name, left, top, width, height);
        caption(captionText, left, top - captionHeight, captionWidth > 0 ? captionWidth : width, box);
        return box;
    }

    // A window's large grey title, in Arial at `points`.
    QLabel *title(const QString &text, const char *name, qreal points, int left, int top, int width, int height) const;

    static constexpr int captionHeight = 240;

private:
    void placeControl(QWidget *control, const char *name, int left, int top, int width, int height) const;

    QWidget *m_area;
    int m_top;
    std::optional<QFont> m_captionFont;
};

// Puts the window in the middle of its screen, where every window of the program opens.
void centreOnScreen(QWidget *window);

// A desktop's title bar over a window: the caption, bold and larger than the program's font (half
// as large again), beside the window's icon and buttons: those the window asks for, or all three;
// a tool window's small bar has its close button only and no icon. A window narrower than its title bar has its caption cut to a few letters ("V…").
struct TitleBar {
    QFont font;
    int besideCaption; // pixels: the icon, the buttons and the space between them
};
TitleBar titleBar(const QWidget *window);

// The width the title bar needs to show the window's caption whole.
int titleBarWidth(const QWidget *window);

// Opens the window at `wanted`, made smaller where the screen's free area (less its panels, and the
// frame the desktop draws around the window) is smaller, in the middle of that area.
void fitOnScreen(QWidget *window, const QSize &wanted);

// Fills the widget's background with the colour, behind every control it holds.
void fillBackground(QWidget *widget, const QColor &colour);

// Each widget follows the one before it in tab order.
void tabChain(const QList<QWidget *> &order);

// What Enter does in a field.
enum class EnterKey {
    Typed,         // what the box itself does with it (a new line in a multi-line box)
    NextField,     // the focus moves on as with Tab, and the Enter is swallowed
    NextFieldTyped // the focus moves on as with Tab, and the box sees the Enter too
};

// What entering a field does to its text.
enum class Entering {
    KeepsText,  // the caret goes where the click or the box puts it
    SelectsAll  // the whole text is selected, also on a click
};

// Gives each field the focus colour, and the Enter key and the entering that `enter` and
// `entering` say. A key handler the window added to a field before runs before the Enter is seen
// here; one added after sees what this one left (0 for a swallowed Enter).
void fieldEntry(QWidget *window, const QList<QWidget *> &fields, EnterKey enter = EnterKey::NextField,
                Entering entering = Entering::KeepsText);

// Runs `steps` each time the window becomes the program's active window for real: its first
// showing, or the user coming to it from another window or program. Qt activates a window again
// when a message, input, file or printer box shown over it closes; that is no activation here, so
// steps that refill or move what the user works on never run right after a box was answered.
void onActivation(QWidget *window, std::function<void()> steps);

// Marks a dialog as one of those boxes: the services mark each one they show.
void markAsPassingBox(QWidget *dialog);

// How a window's picture-button row looks: the first button's place in twips, the step from one
// button's left to the next's, and what the button shows of its command. Every row shows its
// meanings' pictures at rowPictureSize. A row shows its captions under the pictures only where its
// buttons are meant to carry them and are tall enough for both; the others show the picture alone,
// with the caption (without trailing blanks) as the tip.
class ButtonRow {
public:
    enum class Text {
        Caption, // the caption under the picture
        TipOnly  // the picture alone; the caption is the tip and the accessible name
    };

    ButtonRow(int firstLeft, int firstTop, int buttonWidth, int buttonHeight, int leftStep,
              Text shown = Text::Caption)
        : left(firstLeft), top(firstTop), width(buttonWidth), height(buttonHeight), step(leftStep), text(shown)
    {
    }
    ButtonRow &withStyleSheet(const QString &sheet)
    {
        styleSheet = sheet;
        return *this;
    }

    int left;
    int top;
    int width;
    int height;
    int step;
    Text text;
    QString styleSheet;
};

// One command of a window, offered both as a picture button and as a menu entry.
template <class Window>
struct Command {
    Command(const char *button_, const char *action_, const QString &caption_, Meaning meaning_,
            void (Window::*slot_)(), PictureButton **buttonMember_ = nullptr, QAction **actionMember_ = nullptr)
        : button(button_), action(action_), caption(caption_), meaning(meaning_), slot(slot_),
          buttonMember(buttonMember_), actionMember(actionMember_)
    {
    }

    const char *button; // the button's objectName
    const char *action; // the menu action's objectName; nullptr when the window never named it
    QString caption;    // the menu's text; the button's without the trailing blanks, and without
                        // the '&' when a menu entry answers its Alt letter
    Meaning meaning;    // what the button's picture shows
    void (Window::*slot)();
    PictureButton **buttonMember; // where the window keeps the button, if it does
    QAction **actionMember;       // where the window keeps the action, if it does
};

struct CommandEntry {
    const char *button;
    const char *action;
    QString caption;
    Meaning meaning;
    std::function<void()> slot;
    PictureButton **buttonMember;
    QAction **actionMember;
};

// Adds every command to `menu` (when the window has one), in order, then its picture button to
// `buttonArea`, in order (so the buttons take the tab order they come in unless the window sets one). A menu bar that is a child
// of `buttonArea` is drawn over it: the buttons then go below it. Answers the pixels the menu bar
// takes at the top of `buttonArea` (0 when it takes none), for the TwipsLayout of the rest.
// However a command is started, the field the user is in has been left before it runs: the
// button's click takes the focus, and the menu entry leaves the field as that click would
// (leaveBeforeCommand). When leaving the field was refused (refuseLeaving), the command does not
// run: the user has been told and repeats it. A command whose meaning discards what the window
// shows (commandUse: close, clear, new) is never refused: it runs at once, and nothing is told.
// The letter after a caption's '&' is the command's Alt key: the menu entry's in a window with a
// menu bar, the button's in one without (also when the button shows its picture alone).
int addCommands(QWidget *window, QMenuBar *menu, QWidget *buttonArea, const QList<CommandEntry> &commands,
                const ButtonRow &row);

// A window whose commands are menu entries only: each command's action, in order; `button` and
// `buttonMember` are not used. A command leaves the field first as above, the focus going to the
// window itself.
void addMenuCommands(QWidget *window, QMenuBar *menu, const QList<CommandEntry> &commands);

// The commands of a window, each bound to that window's method.
template <class Window>
QList<CommandEntry> commandEntries(Window *window, const QList<Command<Window>> &commands)
{
    QList<CommandEntry> entries;
    entries.reserve(commands.size());
    for (const Command<Window> &c : commands) {
        void (Window::*slot)() = c.slot;
        entries.append({c.button, c.action, c.caption, c.meaning, [window, slot] { (window->*slot)(); },
                        c.buttonMember, c.actionMember});
    }
    return entries;
}

template <class Window>
void addMenuCommands(Window *window, QMenuBar *menu, const QList<Command<Window>> &commands)
{
    addMenuCommands(static_cast<QWidget *>(window), menu, commandEntries(window, commands));
}

template <class Window>
int addCommands(Window *window, QMenuBar *menu, QWidget *buttonArea, const QList<Command<Window>> &commands,
                const ButtonRow &row)
{
    return addCommands(static_cast<QWidget *>(window), menu, buttonArea, commandEntries(window, commands), row);
}

} // namespace platform
