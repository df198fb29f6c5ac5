#include "shell/common/combo_items.h"
#include "shell/common/field_entry.h"
#include "shell/common/value_boxes.h"

#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "scripted_services.h"
#include "window_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace shell;

class TestFieldEntry : public QObject {
    Q_OBJECT
private slots:
    void moneyFilter_data();
    void moneyFilter();
    void moneyFieldTyping();
    void moneyFieldCommaInsideSelection();
    void amountBoxRefusesWhatIsNoAmount_data();
    void amountBoxRefusesWhatIsNoAmount();
    void aSaveReadsTheAmountOrTellsOnce();
    void moneyBoxWritesAmountsAsTyped();
    void dateBox_data();
    void dateBox();
    void enterMovesOn();
    void enterAddsNoLineInMultiLineBox();
    void completionFromList();
    void completionMisses();
    void completionWithEmptyList();
    void aLongListCompletesAsAScanFromTheTop_data();
    void aLongListCompletesAsAScanFromTheTop();
    void aLongListReadAgain();
    void theBoxsOwnCallsOnItsTexts();
    void completionTakesTheFirstInTheListsOrder_data();
    void completionTakesTheFirstInTheListsOrder();
    void stripes();
    void stripingKeepsTheFirstRowsInView();
    void stripesWithoutDataRows();
    void centresWindow();
};

void TestFieldEntry::moneyFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("filtered");
    QTest::newRow("digit") << "12,5" << int('7') << int('7');
    QTest::newRow("zero") << "" << int('0') << int('0');
    QTest::newRow("backspace") << "12,5" << 8 << 8;
    QTest::newRow("point becomes comma") << "" << int('.') << int(',');
    QTest::newRow("comma stays comma") << "12" << int(',') << int(',');
    QTest::newRow("second comma") << "12,5" << int(',') << 0;
    QTest::newRow("point after a comma") << "12,5" << int('.') << 0;
    QTest::newRow("comma only at the start") << ",5" << int('.') << 0;
    QTest::newRow("minus") << "12,5" << int('-') << 0;
    QTest::newRow("letter") << "" << int('a') << 0;
    QTest::newRow("blank") << "" << int(' ') << 0;
    QTest::newRow("enter") << "" << 13 << 0;
    QTest::newRow("ctrl+v") << "" << 22 << 0;
    QTest::newRow("already swallowed") << "" << 0 << 0;
}

void TestFieldEntry::moneyFilter()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, filtered);
    const int returned = FiltraValor(text, key);
    QCOMPARE(returned, filtered);
    QCOMPARE(key, filtered);
}

namespace {

// A money box alone in a window, its keys filtered by the box itself.
struct LoneMoneyBox {
    QWidget window;
    MoneyBox *amount = new MoneyBox(nullptr);

    LoneMoneyBox()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(amount);
    }
};

} // namespace

void TestFieldEntry::moneyFieldTyping()
{
    LoneMoneyBox w;
    QVERIFY(showActive(&w.window));
    platform::MaskedEdit *amount = w.amount;
    amount->setFocus();

    QTest::keyClicks(amount, QStringLiteral("1a2.5"));
    QCOMPARE(amount->text(), QStringLiteral("12,5"));
    QTest::keyClicks(amount, QStringLiteral(",.-x 3"));
    QCOMPARE(amount->text(), QStringLiteral("12,53"));
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClick(amount, Qt::Key_Backspace);
    QCOMPARE(amount->text(), QStringLiteral("12"));
    QTest::keyClick(amount, '.');
    QCOMPARE(amount->text(), QStringLiteral("12,"));
}

void TestFieldEntry::moneyFieldCommaInsideSelection()
{
    LoneMoneyBox w;
    QVERIFY(showActive(&w.window));
    platform::MaskedEdit *amount = w.amount;
    amount->setFocus();
    amount->setText(QStringLiteral("12,50"));

    // The comma that typing would replace still counts.
    amount->selectAll();
    QTest::keyClick(amount, '.');
    QCOMPARE(amount->text(), QStringLiteral("12,50"));
    QVERIFY(amount->hasSelectedText());
    // A digit replaces the selection as usual.
    QTest::keyClick(amount, '9');
    QCOMPARE(amount->text(), QStringLiteral("9"));
}

namespace {

// A window with an amount box as the windows set it up, a plain box after it and a save button
// that reads the amount.
struct AmountWindow {
    QWidget window;
    MoneyBox *amount = new MoneyBox(nullptr);
    QLineEdit *next = new QLineEdit;
    platform::PictureButton *save = new platform::PictureButton(QStringLiteral("Grava"));
    QList<std::optional<platform::Money>> saved;

    AmountWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(amount);
        layout->addWidget(next);
        layout->addWidget(save);
        // The window's Enter mode comes after the box's own key filter, which leaves Enter alone.
        platform::onKeyPress(amount, [this](int &key) { EnterTab(&window, key); });
        QObject::connect(save, &QAbstractButton::clicked, [this] { saved << amount->money(); });
    }
};

} // namespace

void TestFieldEntry::amountBoxRefusesWhatIsNoAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("thousands point becomes the comma")
        << "1.200,50" << "1,20050"
        << QStringLiteral("O valor \"1,20050\" tem mais de duas casas decimais. Digite os centavos com até dois "
                          "algarismos depois da vírgula e sem pontos de milhar (por exemplo, 1200,50).");
    QTest::newRow("three decimals") << "10,505" << "10,505"
                                    << MensagemDeValorInvalido(QStringLiteral("10,505"),
                                                               platform::AmountProblem::TooManyDecimals);
    QTest::newRow("sixteen whole digits")
        << "1234567890123456" << "1234567890123456"
        << QStringLiteral("O valor \"1234567890123456\" passa do maior valor aceito, 999.999.999.999.999,99.");
    QTest::newRow("the largest amount") << "999999999999999,99" << "999999999999999,99" << QString();
    QTest::newRow("written without points") << "1200,50" << "1200,50" << QString();
    QTest::newRow("lone comma") << "." << "," << QString();
}

void TestFieldEntry::amountBoxRefusesWhatIsNoAmount()
{
    QFETCH(QString, typed);
    QFETCH(QString, held);
    QFETCH(QString, message);
    ScriptedServices services;
    AmountWindow w;
    QVERIFY(showActive(&w.window));
    w.amount->setFocus();
    QTest::keyClicks(w.amount, typed);
    QTest::keyClick(w.amount, Qt::Key_Tab);
    QCOMPARE(w.amount->text(), held);
    if (message.isEmpty()) {
        QVERIFY(services.messages().isEmpty());
        QVERIFY(w.next->hasFocus());
    } else {
        // Told, and the box keeps the focus and the text as typed.
        QCOMPARE(services.messageTexts(), QStringList{message});
        QVERIFY(w.amount->hasFocus());
        QCOMPARE(w.amount->displayText(), held);
    }
}

void TestFieldEntry::aSaveReadsTheAmountOrTellsOnce()
{
    ScriptedServices services;
    AmountWindow w;
    QVERIFY(showActive(&w.window));
    w.amount->setFocus();
    QTest::keyClicks(w.amount, QStringLiteral("1.200,50"));

    // The click leaves the box, which tells; the save it started does not run.
    QTest::mouseClick(w.save, Qt::LeftButton);
    QCOMPARE(services.messages().size(), 1);
    QVERIFY(w.saved.isEmpty());
    QVERIFY(w.amount->hasFocus());

    // A save that does not leave the box (a menu command) tells for itself, each time.
    QCoreApplication::processEvents();
    QVERIFY(!w.amount->money());
    QVERIFY(!w.amount->money());
    QCOMPARE(services.messages().size(), 3);

    w.amount->selectAll();
    QTest::keyClicks(w.amount, QStringLiteral("1200,5"));
    QTest::mouseClick(w.save, Qt::LeftButton);
    QCOMPARE(services.messages().size(), 3);
    QCOMPARE(w.saved.last(), std::optional(platform::Money::fromUnits(120050)));
}

void TestFieldEntry::moneyBoxWritesAmountsAsTyped()
{
    ScriptedServices services;
    LoneMoneyBox w;
    w.amount->setMoney(platform::Money::fromUnits(123450));
    QCOMPARE(w.amount->text(), QStringLiteral("1234,50"));
    QCOMPARE(w.amount->formattedText(), QStringLiteral("1.234,50"));
    QCOMPARE(w.amount->money(), std::optional(platform::Money::fromUnits(123450)));
    w.amount->setText(QString());
    QCOMPARE(w.amount->money(), std::optional(platform::Money::fromUnits(0)));
    QVERIFY(services.messages().isEmpty());
}

void TestFieldEntry::dateBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: no date
    QTest::newRow("whole date") << "01022000" << QDate(2000, 2, 1);
    QTest::newRow("leap day") << "29022024" << QDate(2024, 2, 29);
    QTest::newRow("no such day") << "31022000" << QDate();
    QTest::newRow("no such month") << "01132000" << QDate();
    QTest::newRow("incomplete") << "0102" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestFieldEntry::dateBox()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QWidget window;
    auto *box = new DateBox(&window, u' ');
    QVERIFY(showActive(&window));
    box->setFocus();
    box->home(false);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->date(), date);

    // What a date box is given, it shows; no date empties it.
    box->setDate(QDate(2026, 12, 12));
    QCOMPARE(box->text(), QStringLiteral("12/12/2026"));
    box->setDate(QDate());
    QCOMPARE(box->clipText(), QString());
    QCOMPARE(box->text(), QStringLiteral("  /  /    "));
}

void TestFieldEntry::enterMovesOn()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit;
    auto *second = new QLineEdit;
    auto *plain = new QLineEdit; // no EnterTab: Enter means nothing there
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(plain);
    platform::onKeyPress(first, [&window](int &key) { EnterTab(&window, key); });
    platform::onKeyPress(second, [&window](int &key) { EnterTab(&window, key); });
    QVERIFY(showActive(&window));
    first->setFocus();
    QSignalSpy returnPressed(first, &QLineEdit::returnPressed);

    QTest::keyClicks(first, QStringLiteral("abc"));
    QTest::keyClick(first, Qt::Key_Return);
    // Queued: the focus moves once the key handler is done.
    QVERIFY(first->hasFocus());
    QTRY_VERIFY(second->hasFocus());
    QCOMPARE(first->text(), QStringLiteral("abc"));
    QCOMPARE(returnPressed.count(), 0);

    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_VERIFY(plain->hasFocus());

    // Other keys are typed as usual.
    first->setFocus();
    QTest::keyClick(first, 'd');
    QCOMPARE(first->text(), QStringLiteral("abcd"));
    QTest::keyClick(plain, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(first->hasFocus());
}

void TestFieldEntry::enterAddsNoLineInMultiLineBox()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *memo = new QPlainTextEdit;
    auto *next = new QLineEdit;
    layout->addWidget(memo);
    layout->addWidget(next);
    platform::onKeyPress(memo, [&window](int &key) { EnterTab(&window, key); });
    QVERIFY(showActive(&window));
    memo->setFocus();

    QTest::keyClicks(memo, QStringLiteral("linha"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(memo->toPlainText(), QStringLiteral("linha"));
}

namespace {

// A box in a window of its own that completes from its list as letters are typed.
struct CompletingBox {
    QWidget window;
    platform::ComboBox *box = new platform::ComboBox;

    explicit CompletingBox(const QStringList &items)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        if (!items.isEmpty()) {
            box->addItems(items);
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
        platform::onKeyPress(box, [b = box](int &key) { CompletaCombo(b, key); });
    }
};

} // namespace

void TestFieldEntry::completionFromList()
{
    CompletingBox w({QStringLiteral("ANA"), QStringLiteral("ANTONIO")});
    QVERIFY(showActive(&w.window));
    platform::ComboBox *box = w.box;
    box->setFocus();
    QSignalSpy clicks(box, &QComboBox::activated);
    QLineEdit *edit = box->lineEdit();

    QTest::keyClick(box, 'a');
    QCOMPARE(box->currentText(), QStringLiteral("ANA"));
    QCOMPARE(edit->selectedText(), QStringLiteral("NA"));
    QCOMPARE(edit->cursorPosition(), 1);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(clicks.count(), 1);

    QTest::keyClick(box, 'n');
    QCOMPARE(box->currentText(), QStringLiteral("ANA"));
    QCOMPARE(edit->selectedText(), QStringLiteral("A"));
    QCOMPARE(edit->cursorPosition(), 2);

    QTest::keyClick(box, 't');
    QCOMPARE(box->currentText(), QStringLiteral("ANTONIO"));
    QCOMPARE(edit->selectedText(), QStringLiteral("ONIO"));
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.last().first().toInt(), 1);

    // Backspace passes through: the selected rest goes.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->currentText(), QStringLiteral("ANT"));
}

void TestFieldEntry::completionMisses()
{
    CompletingBox w({QStringLiteral("ANA"), QStringLiteral("ANTONIO")});
    QVERIFY(showActive(&w.window));
    platform::ComboBox *box = w.box;
    box->setFocus();
    QSignalSpy clicks(box, &QComboBox::activated);

    QTest::keyClick(box, 'x');
    QCOMPARE(box->currentText(), QStringLiteral("x"));
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(clicks.count(), 0);
    // Case is ignored in the search, the item keeps its own.
    box->setEditText(QString());
    QTest::keyClicks(box, QStringLiteral("anto"));
    QCOMPARE(box->currentText(), QStringLiteral("ANTONIO"));
    QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("NIO"));

    // Accented capitals match their small letters.
    box->addItem(QStringLiteral("ÉRICA"));
    box->setEditText(QString());
    typeText(box, QStringLiteral("é"));
    QCOMPARE(box->currentText(), QStringLiteral("ÉRICA"));
}

// Among the items that begin with what was typed, the box takes the first in its own order (the
// names' Portuguese order), not the first by letter codes.
void TestFieldEntry::completionTakesTheFirstInTheListsOrder_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("accent before a later letter")
        << QStringList{"ANA ÁVILA", "ANA BIA", "ANA ZÉLIA"} << "ana " << "ANA ÁVILA";
    QTest::newRow("same letters in other case") << QStringList{"bia", "BIA", "Bia"} << "BI" << "bia";
    QTest::newRow("the last item") << QStringList{"ANA", "BIA", "CAIO"} << "c" << "CAIO";
    QTest::newRow("unsorted list") << QStringList{"ZÉ", "ANA", "ZAIRA", "ZÉLIA"} << "z" << "ZÉ";
}

void TestFieldEntry::completionTakesTheFirstInTheListsOrder()
{
    QFETCH(QStringList, items);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    CompletingBox w(items);
    QVERIFY(showActive(&w.window));
    w.box->setFocus();
    typeText(w.box, typed);
    QCOMPARE(w.box->currentText(), expected);
    QCOMPARE(w.box->currentIndex(), int(items.indexOf(expected)));
}

void TestFieldEntry::completionWithEmptyList()
{
    CompletingBox w({});
    QVERIFY(showActive(&w.window));
    platform::ComboBox *box = w.box;
    box->setFocus();
    typeText(box, QStringLiteral("Zé"));
    QCOMPARE(box->currentText(), QStringLiteral("Zé"));
    int enter = 13;
    CompletaCombo(box, enter);
    QCOMPARE(enter, 13);
}

namespace {

// A school's names as a box lists them: long enough to be indexed as soon as it is set, out of
// letter-code order, the same names in other letter cases and accents.
QStringList nomesDeUmaEscola()
{
    const QStringList inicios = {QStringLiteral("Zé"),     QStringLiteral("ana"),   QStringLiteral("ÁLVARO"),
                                 QStringLiteral("Ana"),    QStringLiteral("joão"),  QStringLiteral("Álvaro"),
                                 QStringLiteral("ZÉLIA"),  QStringLiteral("Bia"),   QStringLiteral("JOÃO"),
                                 QStringLiteral("alvaro"), QStringLiteral("Érica"), QStringLiteral("Zeca")};
    QStringList nomes;
    for (int i = 0; i < 3000; ++i)
        nomes << QStringLiteral("%1 %2").arg(inicios.at((i * 7) % inicios.size())).arg((i * 7919) % 3001);
    return nomes;
}

// The first item, in the list's order, that begins with the text, letter case ignored: what a scan
// from the top finds.
int primeiroDaLista(const QStringList &itens, const QString &digitado)
{
    for (qsizetype i = 0; i < itens.size(); ++i) {
        if (itens.at(i).toCaseFolded().startsWith(digitado.toCaseFolded()))
            return int(i);
    }
    return -1;
}

} // namespace

void TestFieldEntry::aLongListCompletesAsAScanFromTheTop_data()
{
    QTest::addColumn<QString>("digitado");
    for (const char *texto : {"a", "Z", "ana 1", "ál", "ÁLV", "alv", "zé", "Zec", "JOÃO 2", "é", "Bia 30", "x"})
        QTest::newRow(texto) << QString::fromUtf8(texto);
}

void TestFieldEntry::aLongListCompletesAsAScanFromTheTop()
{
    QFETCH(QString, digitado);
    const QStringList nomes = nomesDeUmaEscola();
    CompletingBox w({});
    replaceItems(w.box, nomes);
    QVERIFY(showActive(&w.window));
    w.box->setFocus();
    typeText(w.box, digitado);
    const int esperado = primeiroDaLista(nomes, digitado);
    QCOMPARE(w.box->currentIndex(), esperado);
    QCOMPARE(w.box->currentText(), esperado < 0 ? digitado : nomes.at(esperado));
}

// The list read again as it was leaves the box's list alone; a name another computer added since
// is found at once.
void TestFieldEntry::aLongListReadAgain()
{
    QStringList nomes = nomesDeUmaEscola();
    CompletingBox w({});
    replaceItems(w.box, nomes);
    QVERIFY(showActive(&w.window));
    w.box->setFocus();
    typeText(w.box, QStringLiteral("bi"));
    const int bia = primeiroDaLista(nomes, QStringLiteral("bi"));
    QCOMPARE(w.box->currentIndex(), bia);

    QSignalSpy trocas(w.box->model(), &QAbstractItemModel::modelReset);
    replaceItems(w.box, QStringList(nomesDeUmaEscola()));
    QCOMPARE(trocas.count(), 0);
    QCOMPARE(w.box->currentIndex(), -1);
    QCOMPARE(w.box->currentText(), nomes.at(bia));
    w.box->setEditText(QString());
    typeText(w.box, QStringLiteral("zé"));
    QCOMPARE(w.box->currentIndex(), primeiroDaLista(nomes, QStringLiteral("zé")));

    nomes.prepend(QStringLiteral("Zé Aaa"));
    replaceItems(w.box, nomes);
    QCOMPARE(trocas.count(), 1);
    QCOMPARE(w.box->count(), 3001);
    w.box->setEditText(QString());
    typeText(w.box, QStringLiteral("zé"));
    QCOMPARE(w.box->currentIndex(), primeiroDaLista(nomes, QStringLiteral("zé")));
    QCOMPARE(w.box->currentText(), QStringLiteral("Zé Aaa"));
}

void TestFieldEntry::stripes()
{
    platform::Grid grid;
    grid.setCols(3);
    grid.setRows(5);
    ListraGrade(&grid, platform::stripeColour);
    for (int row = 1; row <= 4; ++row) {
        const QColor expected = row % 2 == 1 ? grid.backColor() : QColor(0x00, 0xFF, 0xFF);
        for (int col = 0; col < 3; ++col)
            QCOMPARE(grid.cellBackground(row, col), expected);
    }
    // The keys start from the first data row, not from the last cell.
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 0);

    // Striping again after a row is added keeps the alternation from the first data row, and the
    // keys start again from it wherever the user had gone.
    grid.setRow(3);
    grid.addItem({QStringLiteral("x")});
    ListraGrade(&grid, platform::stripeColour);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.cellBackground(5, 1), grid.backColor());
    QCOMPARE(grid.cellBackground(4, 1), platform::stripeColour);

    // Without a fixed row the first data row is row 0, and it keeps the background.
    platform::Grid plain;
    plain.setFixedRows(0);
    plain.setCols(1);
    plain.setRows(3);
    ListraGrade(&plain, platform::stripeColour);
    QCOMPARE(plain.cellBackground(0, 0), plain.backColor());
    QCOMPARE(plain.cellBackground(1, 0), platform::stripeColour);
    QCOMPARE(plain.cellBackground(2, 0), plain.backColor());
}

// A long list striped after it is filled opens on its first rows, with nothing highlighted, and the
// keys start from the first row.
void TestFieldEntry::stripingKeepsTheFirstRowsInView()
{
    QWidget window;
    window.resize(400, 150);
    platform::Grid grid(&window);
    grid.setGeometry(0, 0, 200, 150);
    grid.setCols(6);
    grid.setRows(60);
    for (int col = 0; col < 6; ++col)
        grid.setColWidth(col, 1500);
    QVERIFY(showActive(&window));
    ListraGrade(&grid, platform::stripeColour);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 0);
    QCOMPARE(grid.verticalScrollBar()->value(), 0);
    QCOMPARE(grid.horizontalScrollBar()->value(), 0);
    QVERIFY(grid.selectedItems().isEmpty());
    QVERIFY(grid.selectionModel()->selectedIndexes().isEmpty());
}

void TestFieldEntry::stripesWithoutDataRows()
{
    platform::Grid grid;
    grid.setCols(2);
    grid.setTextMatrix(0, 0, QStringLiteral("Venc."));
    ListraGrade(&grid, platform::stripeColour);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("Venc."));
    QVERIFY(grid.updatesEnabled());
}

void TestFieldEntry::centresWindow()
{
    QWidget window;
    window.resize(300, 200);
    CentraForm(&window);
    const QRect screen = window.screen()->geometry();
    QCOMPARE(window.pos(), QPoint(screen.left() + (screen.width() - 300) / 2, screen.top() + (screen.height() - 200) / 2));
}

// The box's own calls work on the texts it holds in one buffer, as on any list: items added,
// inserted, renamed, removed and found, empty texts and characters beyond 16 bits kept whole, and
// the index made again after each change.
void TestFieldEntry::theBoxsOwnCallsOnItsTexts()
{
    platform::ComboBox box;
    box.setItems({QStringLiteral("Ana"), QString(), QStringLiteral("Zé 😀"), QStringLiteral("Bia")});
    QCOMPARE(box.count(), 4);
    QCOMPARE(box.itemText(1), QString());
    QCOMPARE(box.itemText(2), QStringLiteral("Zé 😀"));
    box.addItem(QStringLiteral("Caio"));
    box.insertItem(0, QStringLiteral("Érica"));
    box.setItemText(2, QStringLiteral("Davi"));
    box.removeItem(4);
    QStringList agora;
    for (int i = 0; i < box.count(); ++i)
        agora << box.itemText(i);
    QCOMPARE(agora, (QStringList{"Érica", "Ana", "Davi", "Zé 😀", "Caio"}));
    QCOMPARE(box.itemTexts()->list(), agora);
    QCOMPARE(box.findText(QStringLiteral("Zé 😀")), 3);
    box.setCurrentIndex(3);
    // The same list set again keeps the choice; another replaces it.
    box.setItems(agora);
    QCOMPARE(box.currentIndex(), 3);
    box.setItems({QStringLiteral("Fábio")});
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.itemText(0), QStringLiteral("Fábio"));
    box.clear();
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.itemTexts()->size(), 0);

    // The index of a long list follows a change made by the box's own calls.
    CompletingBox w({});
    QStringList nomes = nomesDeUmaEscola();
    replaceItems(w.box, nomes);
    QVERIFY(showActive(&w.window));
    w.box->insertItem(0, QStringLiteral("Xavier"));
    w.box->setFocus();
    typeText(w.box, QStringLiteral("xa"));
    QCOMPARE(w.box->currentIndex(), 0);
}

QTEST_MAIN(TestFieldEntry)
#include "tst_field_entry.moc"
