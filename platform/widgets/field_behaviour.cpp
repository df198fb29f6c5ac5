#include "platform/widgets/field_behaviour.h"

#include "platform/widgets/colours.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

class Asterisks : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class FieldBehaviour;
std::vector<FieldBehaviour *> &everyField()
{
    static std::vector<FieldBehaviour *> fields;
    return fields;
}

void paint(QWidget *field, const QColor &colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

void selectAllOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
}

// The editing commands of a box, whatever keys the desktop binds them to (Ctrl+A, Ctrl+C, Ctrl+V,
// Ctrl+X, Ctrl+Z, Ctrl+Y, Shift+Insert, ...). They type no character, so no key routine sees them:
// a filter that keeps a box to digits would otherwise swallow them with the letters.
bool isEditingCommand(const QKeyEvent &key)
{
    static constexpr QKeySequence::StandardKey commands[] = {
        QKeySequence::SelectAll,         QKeySequence::Deselect,          QKeySequence::Copy,
        QKeySequence::Cut,               QKeySequence::Paste,             QKeySequence::Undo,
        QKeySequence::Redo,              QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,   QKeySequence::DeleteCompleteLine,
    };
    return std::ranges::any_of(commands, [&key](QKeySequence::StandardKey command) { return key.matches(command); });
}

// The character code a key press types, as the key routines expect it; -1 for a key that types
// nothing.
int characterCode(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return -1;
    if (isEditingCommand(key))
        return -1;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    if (key.modifiers() & Qt::ControlModifier)
        return key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z ? key.key() - Qt::Key_A + 1 : -1;
    const QString text = key.text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return -1;
    return text.at(0).unicode();
}

QKeyEvent typedKey(int code)
{
    switch (code) {
    case 13: return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case 8: return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    case 27: return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    default: break;
    }
    if (code >= 1 && code <= 26)
        return QKeyEvent(QEvent::KeyPress, Qt::Key_A + code - 1, Qt::ControlModifier, QString(QChar(code)));
    const QChar c(code);
    return QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

class FieldBehaviour : public QObject {
public:
    explicit FieldBehaviour(QWidget *field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
        everyField().push_back(this);
    }
    ~FieldBehaviour() override { std::erase(everyField(), this); }

    QWidget *field() const { return m_field; }
    bool inside() const { return m_inside; }

    std::vector<std::function<void()>> enterActions;
    std::vector<std::function<void()>> leaveActions;
    std::vector<std::function<void(int &)>> keyHandlers;
    bool colour = false;
    bool selectAll = false;

    void enter()
    {
        m_inside = true;
        QPointer<QWidget> field = m_field;
        if (colour)
            paint(m_field, focusColour);
        if (selectAll) {
            selectAllOf(m_field);
            // A click goes on to place the caret where it landed; select again once it has.
            if (QApplication::mouseButtons() != Qt::NoButton)
                QTimer::singleShot(0, m_field, [field] { if (field) selectAllOf(field); });
        }
        const auto actions = enterActions;
        for (const auto &action : actions) {
            if (!field)
                return;
            action();
        }
    }

    void leave()
    {
        m_inside = false;
        QPointer<QWidget> field = m_field;
        if (colour)
            paint(m_field, fieldColour);
        const auto actions = leaveActions;
        for (const auto &action : actions) {
            if (!field)
                return;
            action();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || keyHandlers.empty() || m_replaying)
            return false;
        if (event->type() == QEvent::KeyPress)
            return filterKey(*static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::InputMethod)
            return filterComposed(*static_cast<QInputMethodEvent *>(event));
        return false;
    }

private:
    // Runs the handlers; false when the field went away meanwhile.
    bool handle(int &code)
    {
        QPointer<QObject> alive = this;
        const auto handlers = keyHandlers;
        for (const auto &handler : handlers) {
            handler(code);
            if (!alive)
                return false;
        }
        return true;
    }

    bool filterKey(const QKeyEvent &key)
    {
        int code = characterCode(key);
        if (code < 0)
            return false;
        const int typed = code;
        if (!handle(code))
            return true;
        if (code == typed)
            return false;
        if (code != 0) {
            QKeyEvent replacement = typedKey(code);
            replay(replacement);
        }
        return true;
    }

    // Characters composed by the input method (accented letters typed with dead keys) go through
    // the same handlers as typed ones.
    bool filterComposed(const QInputMethodEvent &composed)
    {
        const QString commit = composed.commitString();
        if (commit.isEmpty())
            return false;
        QString kept;
        bool changed = false;
        for (const QChar c : commit) {
            int code = c.unicode();
            const int typed = code;
            if (!handle(code))
                return true;
            changed = changed || code != typed;
            if (code >= 32)
                kept += QChar(code);
        }
        if (!changed)
            return false;
        QInputMethodEvent replacement(composed.preeditString(), composed.attributes());
        replacement.setCommitString(kept, composed.replacementStart(), composed.replacementLength());
        replay(replacement);
        return true;
    }

    void replay(QEvent &event)
    {
        m_replaying = true;
        QCoreApplication::sendEvent(m_field, &event);
        m_replaying = false;
    }

    QWidget *m_field;
    bool m_inside = false;
    bool m_replaying = false;
};

// The field whose behaviour covers this widget: the widget itself or the nearest ancestor with
// one, inside the same window.
FieldBehaviour *fieldOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        for (FieldBehaviour *field : everyField()) {
            if (field->field() == w)
                return field;
        }
    }
    return nullptr;
}

void focusMoved(QWidget *, QWidget *now)
{
    // A menu, a drop-down list or a completer's popup only borrows the focus.
    if (!now || qobject_cast<QMenuBar *>(now) || qobject_cast<QMenu *>(now))
        return;
    QWidget *window = now->window();
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return;
    const QPointer<FieldBehaviour> target = fieldOf(now);

    std::vector<QPointer<FieldBehaviour>> left;
    for (FieldBehaviour *field : everyField()) {
        if (field->inside() && field != target && field->field()->window() == window)
            left.emplace_back(field);
    }
    for (const auto &field : left) {
        if (field && field->inside())
            field->leave();
    }
    // A leave step may have moved the focus elsewhere; enter only what still has it.
    if (target && !target->inside() && fieldOf(QApplication::focusWidget()) == target.data())
        target->enter();
}

// The field of `window` entered and not left yet, if any.
FieldBehaviour *enteredField(const QWidget *window)
{
    for (FieldBehaviour *field : everyField()) {
        if (field->inside() && field->field()->window() == window)
            return field;
    }
    return nullptr;
}

// What a press began is over once its release has been handled: a refusal made while a mouse
// button was down lasts until then, so that the button released runs nothing, and is told then.
class UntilRelease : public QObject {
public:
    explicit UntilRelease(std::function<void()> over) : m_over(std::move(over)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && !m_released) {
            m_released = true;
            QTimer::singleShot(0, this, [this] {
                m_over();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_over;
    bool m_released = false;
};

// The refusal of the current event: one at a time, since one event leaves one field.
struct Refusal {
    QPointer<QWidget> field;
    QPointer<QWidget> window;
    std::function<void(bool commandStopped)> tell; // null once told
    quint64 event = 0;
};

Refusal &theRefusal()
{
    static Refusal refusal;
    return refusal;
}

// The last refusal made, which its end does not forget: what refusedSince() compares a mark with.
struct LastRefusal {
    quint64 event = 0;
    QPointer<QWidget> window;
};

LastRefusal &lastRefusal()
{
    static LastRefusal last;
    return last;
}

// A new press of a key or a mouse button is a new event: a refusal told already is over, even
// when no turn of the event loop came between the two (a program's clicks).
class NewEvent : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::MouseButtonDblClick)
            && theRefusal().field && !theRefusal().tell)
            theRefusal() = {};
        return false;
    }
};

void watchNewEvents()
{
    static NewEvent *watch = nullptr;
    if (!watch) {
        watch = new NewEvent;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
}

// Set while a command's own click or key leaves the field (CommandLeaving), and what that command
// does with what the window shows.
bool commandIsLeaving = false;
CommandUse leavingCommandUse = CommandUse::UsesValues;

constexpr const char *keptWhenClearedProperty = "vesdraKeptWhenCleared";

void tellNow(bool commandStopped)
{
    Refusal &r = theRefusal();
    const std::function<void(bool)> tell = std::exchange(r.tell, nullptr);
    if (tell && r.field)
        tell(commandStopped);
}

Refusal *refusalOf(const QWidget *widget)
{
    Refusal &r = theRefusal();
    if (!widget || !r.field || !r.window || r.window != widget->window())
        return nullptr;
    return &r;
}

FieldBehaviour &behaviour(QWidget *field)
{
    static bool watching = false;
    if (!watching) {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &focusMoved);
        watching = true;
    }
    for (QObject *child : field->children()) {
        if (auto *existing = dynamic_cast<FieldBehaviour *>(child))
            return *existing;
    }
    return *new FieldBehaviour(field);
}

// A line edit validates what is typed and leaves what setText() puts there alone: an edit that
// makes the text too long is undone, a long text set by the program stays as it is.
class LengthLimit : public QValidator {
public:
    LengthLimit(int maximum, QObject *parent) : QValidator(parent), m_maximum(maximum) {}
    State validate(QString &input, int &) const override { return input.size() <= m_maximum ? Acceptable : Invalid; }

private:
    int m_maximum;
};

} // namespace

void onEnter(QWidget *field, std::function<void()> action)
{
    behaviour(field).enterActions.push_back(std::move(action));
}

void onLeave(QWidget *field, std::function<void()> action)
{
    behaviour(field).leaveActions.push_back(std::move(action));
}

void useFocusColour(QWidget *field)
{
    FieldBehaviour &b = behaviour(field);
    b.colour = true;
    paint(field, b.inside() ? focusColour : fieldColour);
}

void selectAllOnEnter(QWidget *field)
{
    behaviour(field).selectAll = true;
}

void onKeyPress(QWidget *field, std::function<void(int &key)> handler)
{
    behaviour(field).keyHandlers.push_back(std::move(handler));
}

void keepWhenCleared(QWidget *boxOrArea)
{
    boxOrArea->setProperty(keptWhenClearedProperty, true);
}

bool throwsAway(CommandUse use, const QWidget *field)
{
    switch (use) {
    case CommandUse::UsesValues:
        return false;
    case CommandUse::Closes:
        return true;
    case CommandUse::Clears:
        break;
    }
    for (const QWidget *w = field; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->property(keptWhenClearedProperty).toBool())
            return false;
    }
    return true;
}

void refuseLeaving(QWidget *field, std::function<void(bool commandStopped)> tell)
{
    if (leavingCommandUse != CommandUse::UsesValues) {
        // Nothing this command does waits on the field: thrown away, it is not worth a word; kept,
        // it is told as any leave of it is.
        if (!throwsAway(leavingCommandUse, field))
            tell(false);
        return;
    }
    static quint64 events = 0;
    watchNewEvents();
    Refusal &r = theRefusal();
    // An earlier field's refusal still waiting for a release is not lost.
    if (r.field != field)
        tellNow(false);
    r.field = field;
    r.window = field->window();
    r.tell = std::move(tell);
    r.event = ++events;
    lastRefusal() = {r.event, r.window};
    const auto over = [event = r.event] {
        if (theRefusal().event != event)
            return;
        tellNow(false);
        if (theRefusal().event == event)
            theRefusal() = {};
    };
    if (QApplication::mouseButtons() != Qt::NoButton) {
        new UntilRelease(over);
        return;
    }
    QTimer::singleShot(0, qApp, over);
    tellNow(commandIsLeaving);
}

bool leavingRefused(const QWidget *widget)
{
    return refusalOf(widget) != nullptr;
}

quint64 refusalMark()
{
    return lastRefusal().event;
}

bool refusedSince(quint64 mark, const QWidget *widget)
{
    if (leavingRefused(widget))
        return true;
    const LastRefusal &last = lastRefusal();
    return widget && last.event != mark && last.window && last.window == widget->window();
}

QWidget *refusedField(const QWidget *widget)
{
    const Refusal *r = refusalOf(widget);
    return r ? r->field.data() : nullptr;
}

void tellRefusal(const QWidget *widget)
{
    if (refusalOf(widget))
        tellNow(true);
}

void settleRefusalFor(const QWidget *widget, CommandUse use)
{
    const Refusal *r = refusalOf(widget);
    if (use == CommandUse::UsesValues || !r || !r->tell)
        return;
    if (!throwsAway(use, r->field))
        tellNow(false);
    theRefusal() = {};
}

CommandLeaving::CommandLeaving(CommandUse use) : m_outer(commandIsLeaving), m_outerUse(leavingCommandUse)
{
    commandIsLeaving = true;
    leavingCommandUse = use;
}

CommandLeaving::~CommandLeaving()
{
    commandIsLeaving = m_outer;
    leavingCommandUse = m_outerUse;
}

bool leaveBeforeCommand(QWidget *window, QWidget *focusTaker, CommandUse use)
{
    window = window->window();
    // A command chosen from a menu is an event of its own: a refusal told before it is over.
    if (theRefusal().field && !theRefusal().tell)
        theRefusal() = {};
    settleRefusalFor(window, use);
    if (leavingRefused(window))
        return false;
    const quint64 mark = refusalMark();
    QPointer<FieldBehaviour> entered = enteredField(window);
    if (!entered)
        return true;
    QWidget *taker = focusTaker && focusTaker->window() == window && focusTaker->isVisible() && focusTaker->isEnabled()
                         ? focusTaker
                         : window;
    const CommandLeaving command(use);
    // The focus moves as a click on the taker moves it, so the field is left, and entered again
    // when a leaving step puts the focus back, exactly as on that click.
    taker->setFocus(Qt::OtherFocusReason);
    // A window that is not the active one (a menu's list is still up) sees no focus change now: its
    // field is left here. A field entered again because a leaving step gave it the focus back has
    // been left already.
    if (entered && entered->inside() && !refusedSince(mark, window)
        && fieldOf(QApplication::focusWidget()) != entered.data())
        entered->leave();
    return !refusedSince(mark, window);
}

void postTab(QWidget *window)
{
    QCoreApplication::postEvent(window->window(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
}

void limitTypedLength(QLineEdit *field, int maximum)
{
    field->setValidator(new LengthLimit(maximum, field));
}

void showAsAsterisks(QLineEdit *field)
{
    auto *asterisks = new Asterisks;
    asterisks->setParent(field);
    field->setStyle(asterisks);
    field->setEchoMode(QLineEdit::Password);
}

} // namespace platform
