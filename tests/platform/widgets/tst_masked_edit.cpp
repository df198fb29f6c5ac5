/*
 * Tests MaskedEdit, a line edit that fits text into a mask and, given a display format, shows a
 * formatted amount. In a mask, # takes a digit, U takes a digit or an A-Z letter shown as a
 * capital, and a backslash makes the next character a literal. text() returns the mask's literals
 * and the prompt character in empty places, while clipText() returns only the characters filled
 * in. With a format, displayText() shows the amount while the box lacks focus, but text() always
 * returns the raw held text. Cases that type or click first show the window active and give the
 * box focus.
 */
#include "platform/widgets/masked_edit.h"
#include "window_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using platform::MaskedEdit;

class TestMaskedEdit : public QObject {
    Q_OBJECT
private slots:
    // The Brazilian locale makes the comma the decimal separator and the point the thousands
    // separator, which every expected amount here assumes, as in "1.234,50".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void settingTexts_data();
    void settingTexts();
    void typingIntoMask_data();
    void typingIntoMask();
    void onlyLatinLetters();
    void emptyingLeavesLiterals();
    void changingMaskOrPromptKeepsTyping();
    void withoutMask();
    void formatShownOutsideFocus_data();
    void formatShownOutsideFocus();
    void formatFollowsFocus();
    void aClickPastTheTypedPlacesTypesIntoTheFirstEmptyOne_data();
    void aClickPastTheTypedPlacesTypesIntoTheFirstEmptyOne();
    void anAmountBoxSelectsItsTextOnAClick();
    void writingBehindTheBoxBack();
};

void TestMaskedEdit::settingTexts_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QChar>("prompt");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clip");
    const QChar blank(u' ');
    const QChar line(u'_');
    // With nothing set, every place shows the prompt and clipText is empty.
    QTest::newRow("date, empty") << "##/##/####" << line << "" << "__/__/____" << "";
    QTest::newRow("date from digits") << "##/##/####" << line << "01022000" << "01/02/2000" << "01022000";
    // A slash given in the set text lines up with the mask's own slash and is not counted as a
    // typed character, so clipText keeps only the eight digits.
    QTest::newRow("date from its text") << "##/##/####" << line << "01/02/2000" << "01/02/2000" << "01022000";
    QTest::newRow("date, blank prompt") << "##/##/####" << blank << "" << "  /  /    " << "";
    QTest::newRow("date, partly") << "##/##/####" << blank << "1503" << "15/03/    " << "1503";
    // Prompt characters in the set text count as empty places, so "15/03/____" holds only the four
    // digits "1503".
    QTest::newRow("date, back from its own text") << "##/##/####" << line << "15/03/____" << "15/03/____" << "1503";
    QTest::newRow("CPF from digits") << "###.###.###-##" << blank << "52998224725" << "529.982.247-25" << "52998224725";
    QTest::newRow("CNPJ with literals") << "########/####-##" << blank << "11222333/0001-81" << "11222333/0001-81"
                                        << "11222333000181";
    QTest::newRow("CNPJ from digits") << "########/####-##" << blank << "11222333000181" << "11222333/0001-81"
                                      << "11222333000181";
    // U places take digits as well as letters: the "12" fills the first two U places, and the
    // small letters come back as capitals in both text and clipText.
    QTest::newRow("letters and digits, small letters") << "UUUUUUUU/UUUU-##" << blank << "12abc34501de35"
                                                       << "12ABC345/01DE-35" << "12ABC34501DE35";
    QTest::newRow("CEP") << "##.###-###" << line << "12345678" << "12.345-678" << "12345678";
    // A short text fills from the left, and the remaining places keep the prompt.
    QTest::newRow("three digits") << "###" << line << "12" << "12_" << "12";
    // The escaped "#" is a literal, so only the second place takes a digit; the "#" in the set
    // text matches that literal, leaving clipText "5".
    QTest::newRow("escaped literal") << "\\##" << line << "#5" << "#5" << "5";
}

void TestMaskedEdit::settingTexts()
{
    QFETCH(QString, mask);
    QFETCH(QChar, prompt);
    QFETCH(QString, set);
    MaskedEdit box;
    box.setPromptChar(prompt);
    box.setMask(mask);
    box.setText(set);
    QTEST(box.text(), "text");
    QTEST(box.clipText(), "clip");
}

void TestMaskedEdit::typingIntoMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clip");
    QTest::newRow("date, literals skipped") << "##/##/####" << "01022024" << "01/02/2024" << "01022024";
    QTest::newRow("date, slashes typed too") << "##/##/####" << "01/02/2024" << "01/02/2024" << "01022024";
    // A refused character is dropped without using up a place: "a1b2" fills only the day with
    // "12".
    QTest::newRow("letters refused") << "##/##/####" << "a1b2" << "12/__/____" << "12";
    // Keys typed after the last place are dropped.
    QTest::newRow("past the end") << "###" << "12345" << "123" << "123";
    QTest::newRow("CPF") << "###.###.###-##" << "52998224725" << "529.982.247-25" << "52998224725";
    QTest::newRow("letters shown as capitals") << "UUUUUUUU/UUUU-##" << "12abc34501de35" << "12ABC345/01DE-35"
                                               << "12ABC34501DE35";
    // After "DE", the mask's "-" is followed by two # places, so "x" and "y" are refused there and
    // only "3" and "5" land.
    QTest::newRow("letters refused in digit positions") << "UUUUUUUU/UUUU-##" << "12ABC34501DEx3y5"
                                                        << "12ABC345/01DE-35" << "12ABC34501DE35";
    // Points and spaces are refused in U places, so "a.b c" yields only the three letters.
    QTest::newRow("signs refused in letter positions") << "UUU" << "a.b c" << "ABC" << "ABC";
}

void TestMaskedEdit::typingIntoMask()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QWidget window;
    auto *box = new MaskedEdit(&window);
    box->setMask(mask);
    QVERIFY(showActive(&window));
    box->setFocus();
    // Putting the cursor at position 0 makes the typing start at the first place.
    box->setCursorPosition(0);
    QTest::keyClicks(box, typed);
    QTEST(box->text(), "text");
    QTEST(box->clipText(), "clip");
}

// Qt's letter positions take any script; ours take A-Z only, typed or pasted.
void TestMaskedEdit::onlyLatinLetters()
{
    QWidget window;
    auto *box = new MaskedEdit(&window);
    box->setPromptChar(u' ');
    box->setMask(QStringLiteral("UUUU-##"));
    QVERIFY(showActive(&window));
    box->setFocus();
    box->setCursorPosition(0);
    // Each character travels only as the event's text, with no key code, so the box must judge the
    // character itself. Of "1çÉ٣a", "ç", "É" and the Arabic-Indic digit are refused.
    for (const QChar c : QStringLiteral("1çÉ٣a"))
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(box->text(), QStringLiteral("1A  -  "));
    // The cursor sits after the two accepted characters, "1" and "A".
    QCOMPARE(box->cursorPosition(), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("ñb"));
    // The whole paste is refused because "ñ" does not fit, even though "b" alone would.
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("1A  -  "));
    QGuiApplication::clipboard()->setText(QStringLiteral("zb"));
    // "zb" lands at the cursor, in places 3 and 4, as "ZB".
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("1AZB-  "));
}

void TestMaskedEdit::emptyingLeavesLiterals()
{
    MaskedEdit box;
    box.setMask(QStringLiteral("########/####-##"));
    box.setPromptChar(u' ');
    box.setText(QStringLiteral("11222333000181"));
    // Emptying the text by setText or by clear() keeps the literals with prompts in every place,
    // and clipText becomes empty.
    box.setText(QString());
    QCOMPARE(box.text(), QStringLiteral("        /    -  "));
    QCOMPARE(box.clipText(), QString());
    box.setText(QStringLiteral("11222333000181"));
    box.clear();
    QCOMPARE(box.text(), QStringLiteral("        /    -  "));
}

void TestMaskedEdit::changingMaskOrPromptKeepsTyping()
{
    MaskedEdit box;
    box.setMask(QStringLiteral("##/##/####"));
    box.setText(QStringLiteral("0102"));
    // Changing the prompt after text is set redraws only the empty places.
    box.setPromptChar(u' ');
    QCOMPARE(box.text(), QStringLiteral("01/02/    "));
    // Without a mask, only the characters filled in remain, so text and clipText agree. A later
    // mask fits them again: "0102" becomes "01.02".
    box.setMask(QString());
    QCOMPARE(box.text(), QStringLiteral("0102"));
    QCOMPARE(box.clipText(), QStringLiteral("0102"));
    box.setMask(QStringLiteral("##.##"));
    QCOMPARE(box.text(), QStringLiteral("01.02"));
}

void TestMaskedEdit::withoutMask()
{
    MaskedEdit box;
    // Without a mask, any text up to the maximum length is held as given.
    box.setMaxLength(64);
    box.setText(QStringLiteral("123.456.789/0001-00 (matriz)"));
    QCOMPARE(box.text(), QStringLiteral("123.456.789/0001-00 (matriz)"));
    QCOMPARE(box.clipText(), box.text());
}

void TestMaskedEdit::formatShownOutsideFocus_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thousands") << "#,##0.00" << "1234,5" << "1.234,50";
    QTest::newRow("below one") << "#,##0.00" << ",5" << "0,50";
    // A text the amount boxes refuse is never shown as an amount it is not.
    QTest::newRow("three places shown as held") << "###,##0.00" << "12,345" << "12,345";
    // A comma where a thousands point would be leaves five decimals, which is not a valid amount,
    // so the text is shown unchanged.
    QTest::newRow("thousands point typed as comma") << "#,##0.00" << "1,20050" << "1,20050";
    QTest::newRow("beyond the largest amount") << "#,##0.00" << "1234567890123456" << "1234567890123456";
    // "###,###.00" has no 0 before the decimal point, so half is shown without a leading zero, as
    // ",50".
    QTest::newRow("grid form") << "###,###.00" << "0,5" << ",50";
    // "0.00" has no grouping, so the held "1.234,5" is read as 1234.5 and shown without a
    // thousands point.
    QTest::newRow("plain") << "0.00" << "1.234,5" << "1234,50";
    QTest::newRow("empty stays empty") << "#,##0.00" << "" << "";
    QTest::newRow("not an amount") << "#,##0.00" << "abc" << "abc";
    QTest::newRow("no format") << "" << "1234,5" << "1234,5";
}

void TestMaskedEdit::formatShownOutsideFocus()
{
    QFETCH(QString, format);
    QFETCH(QString, held);
    MaskedEdit box;
    box.setFormat(format);
    box.setText(held);
    QTEST(box.displayText(), "shown");
    QTEST(box.formattedText(), "shown");
    // Formatting never changes the held text.
    QCOMPARE(box.text(), held);
}

void TestMaskedEdit::formatFollowsFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *amount = new MaskedEdit;
    auto *other = new MaskedEdit;
    layout->addWidget(amount);
    layout->addWidget(other);
    amount->setFormat(QStringLiteral("#,##0.00"));
    amount->setText(QStringLiteral("1234,567"));
    QVERIFY(showActive(&window));
    // The spy starts after setText, so only the changes made from here on are counted.
    QSignalSpy changes(amount, &QLineEdit::textChanged);

    amount->setFocus();
    // With focus, the box shows the raw held text, three decimals included.
    QCOMPARE(amount->displayText(), QStringLiteral("1234,567"));
    amount->selectAll();
    // The first key replaces the selection. Each of the four keys changes the text once, which
    // gives the four changes counted below.
    QTest::keyClicks(amount, QStringLiteral("99,1"));
    QCOMPARE(amount->text(), QStringLiteral("99,1"));
    other->setFocus();
    // Once focus leaves, "99,1" is shown padded to two decimals, while text() still returns the
    // raw held text.
    QCOMPARE(amount->displayText(), QStringLiteral("99,10"));
    QCOMPARE(amount->text(), QStringLiteral("99,1"));
    // Only typing counts as a change, not the swap of what is shown.
    QCOMPARE(changes.count(), 4);
    amount->setFocus();
    QCOMPARE(amount->displayText(), QStringLiteral("99,1"));
}

// A click past what the box holds, at its right end or in the middle of an empty box, and the
// digits typed then land from the first empty place; a click among the typed places stays there.
void TestMaskedEdit::aClickPastTheTypedPlacesTypesIntoTheFirstEmptyOne_data()
{
    QTest::addColumn<QString>("held");
    // The click's x position, as a fraction of the box's width.
    QTest::addColumn<double>("where"); // across the box's width
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty, right end") << "" << 0.97 << "02012023" << "02/01/2023";
    QTest::newRow("empty, middle") << "" << 0.5 << "02012023" << "02/01/2023";
    QTest::newRow("day typed, right end") << "02" << 0.97 << "012023" << "02/01/2023";
    // A click at the left end of a full box stays there, and the typed "1" replaces the first
    // digit instead of being inserted.
    QTest::newRow("full, among the typed") << "02012023" << 0.0 << "1" << "12/01/2023";
}

void TestMaskedEdit::aClickPastTheTypedPlacesTypesIntoTheFirstEmptyOne()
{
    QFETCH(QString, held);
    QFETCH(double, where);
    QFETCH(QString, typed);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit;
    auto *box = new MaskedEdit;
    layout->addWidget(other);
    layout->addWidget(box);
    box->setMask(QStringLiteral("##/##/####"));
    box->setText(held);
    QVERIFY(showActive(&window));
    // Focus starts in the other box, so the click is what focuses the masked box.
    other->setFocus();

    // The clamp keeps the click at least two pixels inside either edge. For example, 0.0 becomes x
    // = 2, so the click still lands within the box.
    const int x = std::clamp(int(box->width() * where), 2, box->width() - 3);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, box->height() / 2));
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, typed);
    QTEST(box->text(), "text");
}

// A box with a display format is an amount box: a click in it selects the whole amount, so what is
// typed replaces it.
void TestMaskedEdit::anAmountBoxSelectsItsTextOnAClick()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit;
    auto *amount = new MaskedEdit;
    layout->addWidget(other);
    layout->addWidget(amount);
    amount->setFormat(QStringLiteral("#,##0.00"));
    amount->setText(QStringLiteral("150,00"));
    QVERIFY(showActive(&window));
    other->setFocus();

    QTest::mouseClick(amount, Qt::LeftButton, {}, amount->rect().center());
    // This lets any events queued by the click be handled before the selection is checked.
    QCoreApplication::processEvents();
    QCOMPARE(amount->selectedText(), QStringLiteral("150,00"));
    QTest::keyClicks(amount, QStringLiteral("155,00"));
    QCOMPARE(amount->text(), QStringLiteral("155,00"));
}

void TestMaskedEdit::writingBehindTheBoxBack()
{
    MaskedEdit box;
    box.setFormat(QStringLiteral("#,##0.00"));
    box.setText(QStringLiteral("5"));
    QCOMPARE(box.displayText(), QStringLiteral("5,00"));
    // QLineEdit's own setText and clear, called through the base class, must still be seen by
    // MaskedEdit::text(), rather than the formatted "5,00" being kept.
    static_cast<QLineEdit &>(box).setText(QStringLiteral("7,5"));
    QCOMPARE(box.text(), QStringLiteral("7,5"));
    static_cast<QLineEdit &>(box).clear();
    QCOMPARE(box.text(), QString());
}

// QTEST_MAIN creates the QApplication that the widgets, focus and clipboard need.
QTEST_MAIN(TestMaskedEdit)
#include "tst_masked_edit.moc"
