#pragma once

#include <QtGlobal>

#include <functional>

class QLineEdit;
class QWidget;

namespace platform {

// Entering and leaving a field, the way the windows have always seen it: a field is left when
// another control of the SAME window takes the focus (a Tab, a click on another field, a picture
// button, a program's setFocus), and entered when it takes the focus from another control of its
// window. The focus that goes to a menu, a message box, another window or another program and
// comes back to the same field neither leaves nor enters it; so a command chosen from a menu would
// run with the field's leaving steps not done, and the window kit's commands leave the field first
// (leaveBeforeCommand). When the focus comes back to a DIFFERENT control of the
// window (a program's setFocus while a message box was up), the old field is left and the new one
// entered at that moment.
//
// Each field may carry several actions of each kind; they run in the order they were added.
// Leaving always runs before the next field's entering.

// Runs `action` each time the field is entered.
void onEnter(QWidget *field, std::function<void()> action);

// Runs `action` each time the field is left.
void onLeave(QWidget *field, std::function<void()> action);

// The field turns light yellow (focusColour) when entered and white (fieldColour) when left; the
// colour changes before the field's own enter and leave actions run.
void useFocusColour(QWidget *field);

// Entering the field selects its whole text (line edits, masked boxes, editable combo boxes),
// also when it was entered with a click.
void selectAllOnEnter(QWidget *field);

// A key handler that sees each typed character as its character code and may change it, as the
// windows' key routines expect: 13 Enter, 8 Backspace, 27 Escape, 1 to 26 Ctrl+A to Ctrl+Z, else
// the character itself. Setting the code to 0 swallows the key; another code is typed in its
// place. Keys that type nothing (arrows, Delete, Tab, Alt combinations) are not shown to it, nor
// are the box's editing commands (select all, copy, cut, paste, undo, redo, as the desktop binds
// them: Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, ...): a handler filters characters, and the box
// always does its editing. What a paste brings in is the leaving steps' to check.
// Several handlers on one field run in the order added, each seeing the code the previous left.
void onKeyPress(QWidget *field, std::function<void(int &key)> handler);

// What the user types, pastes or drops into the box never makes its text longer than `maximum`
// characters: such an edit is undone whole. Unlike a maximum length, a longer text the program
// itself puts into the box (a key stored before the limit existed) is shown whole, never cut, so
// the box still names the record it was loaded from; edits of that text are let through until it
// fits, so it can be put right.
void limitTypedLength(QLineEdit *field, int maximum);

// A password box: what is typed shows as one "*" per character, whatever the desktop's own
// masking character.
void showAsAsterisks(QLineEdit *field);

// What a command does with what its window shows. A refusal holds the commands that use it and
// never one that throws it away.
enum class CommandUse {
    UsesValues, // stores, prints, searches, computes, hands a record on
    Clears,     // empties the window for a new entry: what its boxes hold is thrown away, but for the
                // boxes its clear keeps (keepWhenCleared)
    Closes      // closes the window: all it shows is thrown away
};

// Marks a box, or an area and every box in it (a search tab page), as one the window's clear
// leaves as it is: what a box there refuses is told even when a clear leaves it.
void keepWhenCleared(QWidget *boxOrArea);

// Whether a command of that use throws away what `field` holds.
bool throwsAway(CommandUse use, const QWidget *field);

// A leaving step that refuses what the field holds — put right by a rule of its own (a date that
// does not exist became today's) or kept as typed (an amount that is none) — calls this as its last
// step, with how the user is told. However the field was left (a Tab, a click in another box or on
// another tab page, a button, a menu entry, a shortcut), the refusal is the event's: whatever that
// event started does not run (leavingRefused), and the user is told once (tellRefusal) — at once,
// or, while a mouse button is down (the press on another box, a tab page or a button that takes
// the focus), once it has been released. `tell` says why and gives the field the focus back;
// `commandStopped` is true when a command started by that event was stopped, so the user can
// repeat it. A leave made for a command that throws the field away (throwsAway) refuses nothing:
// the value is thrown away with the rest, so the user is not told, the focus stays where the
// command put it, and the command runs. A field such a command keeps is told as any leave of it
// is, and the command still runs.
void refuseLeaving(QWidget *field, std::function<void(bool commandStopped)> tell);

// Run before each of a window's commands, however the command was started (a click on its picture
// button, a key, a menu entry): the field of `window` still entered — the focus is in it, or a
// menu holds it for a moment — is left as a click on `focusTaker` leaves it (the window itself
// when that is null, hidden or disabled), so its leaving steps (a date put right, an amount
// checked, a record loaded) have run before the command reads the window. False when leaving a
// field of the window was refused in this event: the user has been told, the field has the focus
// back, and the command must not run. A command that clears or closes is never refused: it is true.
bool leaveBeforeCommand(QWidget *window, QWidget *focusTaker = nullptr, CommandUse use = CommandUse::UsesValues);

// Whether leaving a field of `window` (or of the window `widget` stands in) was refused in the
// current event. A question only: it tells nothing and changes nothing.
bool leavingRefused(const QWidget *widget);

// A mark of the refusals made so far, taken before a field is left for a command. Telling a
// refusal may end it before the caller asks (a message box runs its own event loop, where the
// press that closes it is a new event): refusedSince() still answers that the leave was refused.
quint64 refusalMark();
// Whether leaving a field of `widget`'s window was refused since `mark`, or is refused now.
bool refusedSince(quint64 mark, const QWidget *widget);

// The field whose leaving was refused in the current event, in the window `widget` stands in; null
// when none was.
QWidget *refusedField(const QWidget *widget);

// Tells the user of this event's refusal in the window of `widget`, when it has not been told yet,
// as the refusal of a command that was stopped: a button whose click the refusal stops calls it.
void tellRefusal(const QWidget *widget);

// Settles this event's refusal in the window of `widget`, when it has not been told yet, for a
// command that clears or closes and so runs whatever was refused (the press on a plain button took
// the focus before its click): dropped unseen when the command throws the field away, told as a
// leave's when it keeps it.
void settleRefusalFor(const QWidget *widget, CommandUse use);

// Marks, for as long as it lives, the leaving that a command's own click or key causes: a refusal
// in it stops that command, and the user is told so; or, for a command that clears or closes, it
// stops nothing (refuseLeaving).
class CommandLeaving {
public:
    explicit CommandLeaving(CommandUse use = CommandUse::UsesValues);
    ~CommandLeaving();
    CommandLeaving(const CommandLeaving &) = delete;
    CommandLeaving &operator=(const CommandLeaving &) = delete;

private:
    bool m_outer;
    CommandUse m_outerUse;
};

// Queues a Tab press to the window, so the focus moves to the next control in tab order once the
// current event handler has finished.
void postTab(QWidget *window);

} // namespace platform
