/*
 * Tests the focus behaviour that field_behaviour adds to line edits: a yellow background while a
 * field holds the focus, enter and leave steps run as the focus moves between controls of one
 * window, selecting all text on entry, key handlers that may change or swallow a typed key, and a
 * limit on typed length. The Window helper wires two watched fields, an unwatched one, a picture
 * button and a menu action to one log, so each test compares the order of steps in that log. Focus
 * lent to another window or the menu bar is expected to run no steps.
 */
#include "platform/widgets/colours.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "window_helpers.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;

namespace {

QColor background(const QWidget *field)
{
    // Base is the palette role a line edit paints its text area with, so this reads the colour
    // useFocusColour changes.
    return field->palette().color(QPalette::Base);
}

// A window of two watched fields A and B, an unwatched field C, a picture button and a menu
// command, each step written to a log.
struct Window {
    QMainWindow main;
    QLineEdit *a = new QLineEdit;
    QLineEdit *b = new QLineEdit;
    QLineEdit *c = new QLineEdit;
    // The & makes G the button's mnemonic, pressed as Alt+G in pictureButtonByKeyboard.
    PictureButton *button = new PictureButton(QStringLiteral("&Grava"));
    QAction *menuCommand = nullptr;
    QStringList log;

    Window()
    {
        // The fields and button are reparented into this widget by the layout, and main owns it,
        // so main deletes them.
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        // The casts give the initializer list one element type.
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(c),
                           static_cast<QWidget *>(button)})
            layout->addWidget(w);
        main.setCentralWidget(central);
        menuCommand = main.menuBar()->addAction(QStringLiteral("Grava"));
        QObject::connect(menuCommand, &QAction::triggered, [this] { log << QStringLiteral("menu"); });
        QObject::connect(button, &QAbstractButton::clicked, [this] { log << QStringLiteral("button"); });
        // Only A and B get the focus colour and steps; C is a plain control to move the focus to.
        watch(a, QStringLiteral("A"));
        watch(b, QStringLiteral("B"));
    }

    void watch(QLineEdit *field, const QString &name)
    {
        useFocusColour(field);
        onEnter(field, [this, name] { log << QStringLiteral("enter ") + name; });
        onLeave(field, [this, name, field] {
            // The colour has already changed when the field's own step runs.
            log << QStringLiteral("leave ") + name + (background(field) == fieldColour ? QString() : QStringLiteral(" (still yellow)"));
        });
    }
};

} // namespace

class TestFieldBehaviour : public QObject {
    Q_OBJECT
private slots:
    void tabLeavesThenEnters();
    void anyOtherControlOfTheWindowLeaves();
    void pictureButtonRunsTheLeaveFirst();
    void pictureButtonByKeyboard();
    void leaveStepMayKeepTheFocus();
    void menuCommandLeavesTheFieldAlone();
    void otherWindowOnlyBorrowsTheFocus();
    void focusMovedWhileAwayIsSeenOnReturn();
    void selectAllOnEntry();
    void keyHandlers();
    void editingCommandsPassEveryHandler();
    void composedCharactersPassTheHandlers();
    void typedLengthIsLimited();
};

void TestFieldBehaviour::tabLeavesThenEnters()
{
    Window w;
    // Before the window is shown no field holds the focus, so A still has the plain colour.
    QCOMPARE(background(w.a), fieldColour);
    // Showing the window enters its first field.
    QVERIFY(showActive(&w.main));
    QVERIFY(w.a->hasFocus());
    QCOMPARE(background(w.a), focusColour);
    QCOMPARE(background(w.b), fieldColour);
    QCOMPARE(focusColour, QColor(0xFF, 0xFF, 0xC0));

    QTest::keyClick(w.a, Qt::Key_Tab);
    QVERIFY(w.b->hasFocus());
    // A's leave step runs before B's enter step.
    QCOMPARE(w.log, QStringList({"enter A", "leave A", "enter B"}));
    QCOMPARE(background(w.a), fieldColour);
    QCOMPARE(background(w.b), focusColour);

    // Backtab runs the steps in the same order, B's leave before A's enter.
    QTest::keyClick(w.b, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.a->hasFocus());
    QCOMPARE(w.log.mid(3), QStringList({"leave B", "enter A"}));
}

void TestFieldBehaviour::anyOtherControlOfTheWindowLeaves()
{
    Window w;
    QVERIFY(showActive(&w.main));
    w.b->setFocus();
    // Leaving for a control with no steps of its own still runs B's leave step, with no enter
    // after it.
    QTest::mouseClick(w.c, Qt::LeftButton);
    QVERIFY(w.c->hasFocus());
    QCOMPARE(w.log, QStringList({"enter A", "leave A", "enter B", "leave B"}));
    QCOMPARE(background(w.b), fieldColour);
}

void TestFieldBehaviour::pictureButtonRunsTheLeaveFirst()
{
    Window w;
    QVERIFY(showActive(&w.main));
    w.a->setFocus();
    QTest::mouseClick(w.button, Qt::LeftButton);
    // The leave step runs before the button's clicked signal, so the button's action sees the
    // field already left.
    QCOMPARE(w.log, QStringList({"enter A", "leave A", "button"}));
    QVERIFY(w.button->hasFocus());
}

void TestFieldBehaviour::pictureButtonByKeyboard()
{
    Window w;
    QVERIFY(showActive(&w.main));
    w.a->setFocus();
    QTest::keyClick(&w.main, Qt::Key_G, Qt::AltModifier);
    // QTRY_COMPARE lets the event loop run until the click from the mnemonic is logged.
    QTRY_COMPARE(w.log, QStringList({"enter A", "leave A", "button"}));
    QTest::keyClick(w.button, Qt::Key_Return);
    QTest::keyClick(w.button, Qt::Key_Space);
    // Return and Space on the focused button click it too, one entry each, three in all.
    QCOMPARE(w.log.count(QStringLiteral("button")), 3);
}

void TestFieldBehaviour::leaveStepMayKeepTheFocus()
{
    Window w;
    // A field that refuses what it holds puts the focus back on itself.
    onLeave(w.a, [&w] {
        if (w.a->text() == u"errado") {
            w.a->clear();
            w.a->setFocus();
        }
    });
    QVERIFY(showActive(&w.main));
    w.a->setFocus();
    w.a->setText(QStringLiteral("errado"));
    QTest::mouseClick(w.button, Qt::LeftButton);
    // The step's setFocus puts A back and logs a fresh enter A, yet the button's click still runs
    // afterwards.
    QCOMPARE(w.log, QStringList({"enter A", "leave A", "enter A", "button"}));
    QVERIFY(w.a->hasFocus());
    QCOMPARE(background(w.a), focusColour);
    QCOMPARE(w.a->text(), QString());
}

void TestFieldBehaviour::menuCommandLeavesTheFieldAlone()
{
    Window w;
    QVERIFY(showActive(&w.main));
    w.a->setFocus();
    // Triggering the action directly neither moves the focus nor runs steps.
    w.menuCommand->trigger();
    // Alt alone puts the keyboard on the menu bar, which takes the focus for a while.
    w.main.menuBar()->setFocus(Qt::MenuBarFocusReason);
    // Returning with MenuBarFocusReason after the menu bar held the focus runs no enter, and A
    // stays yellow as if never left.
    w.a->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(w.log, QStringList({"enter A", "menu"}));
    QCOMPARE(background(w.a), focusColour);
}

void TestFieldBehaviour::otherWindowOnlyBorrowsTheFocus()
{
    Window w;
    QVERIFY(showActive(&w.main));
    w.a->setFocus();
    {
        // As a message box does.
        QWidget box;
        auto *answer = new QLineEdit(&box);
        QVERIFY(showActive(&box));
        answer->setFocus();
        // While the other window is active, A keeps its yellow background.
        QCOMPARE(background(w.a), focusColour);
    }
    QVERIFY(showActive(&w.main));
    QVERIFY(w.a->hasFocus());
    // Coming back logs nothing more: no leave when the other window took over and no enter on
    // return.
    QCOMPARE(w.log, QStringList({"enter A"}));
}

void TestFieldBehaviour::focusMovedWhileAwayIsSeenOnReturn()
{
    Window w;
    QVERIFY(showActive(&w.main));
    w.a->setFocus();
    {
        QWidget box;
        QVERIFY(showActive(&box));
        // A window that shows a message and then sends the focus elsewhere.
        w.b->setFocus();
        QCOMPARE(w.log, QStringList({"enter A"}));
    }
    QVERIFY(showActive(&w.main));
    QVERIFY(w.b->hasFocus());
    // The steps for that move run when the window is active again, leave A before enter B.
    QCOMPARE(w.log, QStringList({"enter A", "leave A", "enter B"}));
    QCOMPARE(background(w.a), fieldColour);
    QCOMPARE(background(w.b), focusColour);
}

void TestFieldBehaviour::selectAllOnEntry()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit;
    auto *second = new QLineEdit(QStringLiteral("0001"));
    layout->addWidget(first);
    layout->addWidget(second);
    // Only second gets the behaviour; first is where the focus starts.
    selectAllOnEnter(second);
    QVERIFY(showActive(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(second->selectedText(), QStringLiteral("0001"));

    first->setFocus();
    // The click lands near the left edge, where it would place the caret, so QTRY_COMPARE waits
    // until the whole text is seen selected.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(3, second->height() / 2));
    QTRY_COMPARE(second->selectedText(), QStringLiteral("0001"));

    // A masked box too, whose own habit is to put the caret on its first empty position.
    auto *date = new MaskedEdit;
    layout->addWidget(date);
    date->setMask(QStringLiteral("##/##/####"));
    date->setText(QStringLiteral("01/02/2024"));
    selectAllOnEnter(date);
    // date joins the layout after the window was shown, so it must be shown on its own.
    date->show();
    second->setFocus();
    // Tab from second moves to date, next in the layout.
    QTest::keyClick(second, Qt::Key_Tab);
    QVERIFY(date->hasFocus());
    QCOMPARE(date->selectedText(), QStringLiteral("01/02/2024"));
}

void TestFieldBehaviour::keyHandlers()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    QList<int> seen;
    // Handlers get the key as a character code by reference; setting it to 0 drops the key, and
    // any other value is typed in its place.
    onKeyPress(field, [&seen](int &key) {
        seen << key;
        if (key == 'x')
            key = 0;
        else if (key == 'a')
            key = 'b';
    });
    // A second handler sees the code the first one left.
    QList<int> second;
    onKeyPress(field, [&second](int &key) { second << key; });
    QVERIFY(showActive(&window));
    field->setFocus();

    QTest::keyClicks(field, QStringLiteral("axc"));
    QCOMPARE(field->text(), QStringLiteral("bc"));
    // The second handler still runs for 'x' and sees 0, so a swallowed key still reaches later
    // handlers.
    QCOMPARE(second, QList<int>({'b', 0, 'c'}));

    seen.clear();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Tab);
    // Return, Backspace, Escape and Ctrl+B reach the handler as control codes 13, 8, 27 and 2 (B
    // being the second letter); Right, Delete and Tab are not seen.
    QCOMPARE(seen, QList<int>({13, 8, 27, 2}));
    // Backspace removed the c from "bc"; Delete at the end of the text had nothing to remove.
    QCOMPARE(field->text(), QStringLiteral("b"));
}

// A handler that keeps a box to digits swallows every letter, never the box's editing commands.
void TestFieldBehaviour::editingCommandsPassEveryHandler()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    QList<int> seen;
    onKeyPress(field, [&seen](int &key) {
        seen << key;
        if (key < '0' || key > '9')
            key = 0;
    });
    QVERIFY(showActive(&window));
    field->setFocus();
    // 'a' is swallowed, the digits pass.
    QTest::keyClicks(field, QStringLiteral("15a0"));
    QCOMPARE(field->text(), QStringLiteral("150"));

    seen.clear();
    // By the same rule as Ctrl+B, Ctrl+A, C, X, Z and V would give 1, 3, 24, 26 and 22, all below
    // '0', so the handler would swallow them if it saw them.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("150"));
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("150"));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("150150"));
    // The handler never saw them, so select all, copy, cut, undo, End and paste all reached the
    // box itself.
    QCOMPARE(seen, QList<int>());
}

void TestFieldBehaviour::composedCharactersPassTheHandlers()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    onKeyPress(field, [](int &key) {
        if (QChar(key).isLetter() && QChar(key).unicode() > 127)
            key = 0;
    });
    QVERIFY(showActive(&window));
    field->setFocus();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("1é2"));
    QCoreApplication::sendEvent(field, &composed);
    // Text committed by an input method reaches the handler too: é, a letter above 127, is dropped
    // while 1 and 2 stay.
    QCOMPARE(field->text(), QStringLiteral("12"));
}

void TestFieldBehaviour::typedLengthIsLimited()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    // Limits what the user types to 4 characters.
    limitTypedLength(field, 4);
    QVERIFY(showActive(&window));
    field->setFocus();

    QTest::keyClicks(field, QStringLiteral("123456"));
    // 5 and 6 are refused once the field holds four.
    QCOMPARE(field->text(), QStringLiteral("1234"));
    // A paste that would pass the limit is refused whole.
    field->setCursorPosition(2);
    QInputMethodEvent pasted;
    pasted.setCommitString(QStringLiteral("99"));
    QCoreApplication::sendEvent(field, &pasted);
    // Inserting 99 at position 2 would give 129934, six characters, so the text stays as it was
    // rather than being cut to four.
    QCOMPARE(field->text(), QStringLiteral("1234"));

    // What the program puts there is shown whole, and can be shortened though still too long.
    field->setText(QStringLiteral("12345678"));
    QCOMPARE(field->text(), QStringLiteral("12345678"));
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    // Deleting works while over the limit, since it only shortens the text.
    QCOMPARE(field->text(), QStringLiteral("1234567"));
}

QTEST_MAIN(TestFieldBehaviour)
#include "tst_field_behaviour.moc"
