#include "platform/widgets/alt_chords.h"
#include "platform/widgets/button.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/window_kit.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include <array>

using namespace platform;

Q_DECLARE_METATYPE(platform::ButtonRow::Text)
Q_DECLARE_METATYPE(platform::EnterKey)

namespace {

// A window with two commands, kept where the table says, each step written to a log.
class Janela : public QMainWindow {
public:
    void Grava() { log << QStringLiteral("Grava"); }
    void Volta() { log << QStringLiteral("Volta"); }

    PictureButton *botaoGrava = nullptr;
    QAction *menuGrava = nullptr;
    QStringList log;
};

} // namespace

class TestWindowKit : public QObject {
    Q_OBJECT
private slots:
    void buttonAndMenuRunTheSameCommand_data();
    void buttonAndMenuRunTheSameCommand();
    void buttonsGoBelowAMenuBarDrawnOverTheirArea();
    void captionSitsOverItsBoxAndShowsWhole();
    void enterKey_data();
    void enterKey();
    void activationStepsRunOnlyOnARealActivation();
    void aCommandLeavesTheFieldFirst_data();
    void aCommandLeavesTheFieldFirst();
    void aRefusedLeavingIsToldOnceAndStopsWhatItStarted_data();
    void aRefusedLeavingIsToldOnceAndStopsWhatItStarted();
    void aCommandThatDiscardsRunsAtOnceAndTellsNothing_data();
    void aCommandThatDiscardsRunsAtOnceAndTellsNothing();
    void buttonCaptionCentredOrAtTheLeft_data();
    void buttonCaptionCentredOrAtTheLeft();
    void theAltLetterAnswersWithOrWithoutAMenuBar_data();
    void theAltLetterAnswersWithOrWithoutAMenuBar();
    void altAndALetterTypeNothingButAltGrTypes_data();
    void altAndALetterTypeNothingButAltGrTypes();
};

void TestWindowKit::buttonAndMenuRunTheSameCommand_data()
{
    QTest::addColumn<ButtonRow::Text>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("caption") << ButtonRow::Text::Caption << "Grava" << "" << "";
    QTest::newRow("picture alone") << ButtonRow::Text::TipOnly << "" << "Grava" << "Grava";
}

void TestWindowKit::buttonAndMenuRunTheSameCommand()
{
    QFETCH(ButtonRow::Text, shown);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(QString, accessible);

    Janela w;
    auto *area = new QWidget;
    w.setCentralWidget(area);
    // The main window's own menu bar is not drawn over the central area: nothing to go below.
    QMenuBar *menu = w.menuBar();
    using C = Command<Janela>;
    const int topo = addCommands(&w, menu, area,
                                 {C{"SSCommand1", "fdgf", QStringLiteral("&Grava   "), Meaning::Save,
                                    &Janela::Grava, &w.botaoGrava, &w.menuGrava},
                                  C{"SSCommand5", nullptr, QStringLiteral("&Volta"), Meaning::Back,
                                    &Janela::Volta}},
                                 ButtonRow(120, 60, 900, 780, 960, shown));
    QCOMPARE(topo, 0);

    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0), w.menuGrava);
    QCOMPARE(w.menuGrava->objectName(), QStringLiteral("fdgf"));
    QCOMPARE(w.menuGrava->text(), QStringLiteral("&Grava   "));
    QCOMPARE(actions.at(1)->objectName(), QString());

    auto *volta = area->findChild<PictureButton *>(QStringLiteral("SSCommand5"));
    QVERIFY(volta);
    QCOMPARE(area->findChild<PictureButton *>(QStringLiteral("SSCommand1")), w.botaoGrava);
    QCOMPARE(w.botaoGrava->text(), text);
    QCOMPARE(w.botaoGrava->toolTip(), tip);
    QCOMPARE(w.botaoGrava->accessibleName(), accessible);
    // The button shows its meaning's picture at the rows' one size; the menu's blanks stay there.
    QCOMPARE(w.botaoGrava->icon().cacheKey(), meaningPicture(Meaning::Save).cacheKey());
    QCOMPARE(w.botaoGrava->iconSize(), QSize(rowPictureSize, rowPictureSize));
    QCOMPARE(w.botaoGrava->property(meaningProperty).toString(), QStringLiteral("Save"));
    QCOMPARE(w.botaoGrava->geometry(), twipsRect(120, 60, 900, 780));
    QCOMPARE(volta->geometry(), twipsRect(1080, 60, 900, 780));

    w.botaoGrava->click();
    actions.at(0)->trigger();
    volta->click();
    actions.at(1)->trigger();
    QCOMPARE(w.log, QStringList({"Grava", "Grava", "Volta", "Volta"}));
}

// The caption's letter runs the command once, from a box the user is in, whether a menu entry or
// the button answers it; the button shows the letter only where it answers it, and a picture alone
// shows it in its tip. The box never types the letter.
void TestWindowKit::theAltLetterAnswersWithOrWithoutAMenuBar_data()
{
    QTest::addColumn<bool>("comMenu");
    QTest::addColumn<ButtonRow::Text>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::newRow("menu bar, caption") << true << ButtonRow::Text::Caption << "Grava" << "";
    QTest::newRow("menu bar, picture alone") << true << ButtonRow::Text::TipOnly << "" << "Grava";
    QTest::newRow("no menu bar, caption") << false << ButtonRow::Text::Caption << "&Grava" << "";
    QTest::newRow("no menu bar, picture alone") << false << ButtonRow::Text::TipOnly << "" << "<u>G</u>rava";
}

void TestWindowKit::theAltLetterAnswersWithOrWithoutAMenuBar()
{
    QFETCH(bool, comMenu);
    QFETCH(ButtonRow::Text, shown);
    QFETCH(QString, text);
    QFETCH(QString, tip);

    Janela w;
    auto *area = new QWidget;
    w.setCentralWidget(area);
    auto *campo = new QLineEdit(area);
    campo->setGeometry(twipsRect(120, 1200, 1500, 315));
    using C = Command<Janela>;
    addCommands(&w, comMenu ? w.menuBar() : nullptr, area,
                {C{"SSCommand1", nullptr, QStringLiteral("&Grava   "), Meaning::Save, &Janela::Grava, &w.botaoGrava},
                 C{"SSCommand5", nullptr, QStringLiteral("&Volta"), Meaning::Back, &Janela::Volta}},
                ButtonRow(120, 60, 900, 780, 960, shown));
    QCOMPARE(w.botaoGrava->text(), text);
    QCOMPARE(w.botaoGrava->toolTip(), tip);
    QVERIFY(showActive(&w));
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    QTest::keyClicks(campo, QStringLiteral("12"));

    QTest::keyClick(campo, Qt::Key_G, Qt::AltModifier);
    QTest::qWait(250); // a button's click comes a moment later, as Qt animates it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier); // no command's letter
    QCOMPARE(w.log, QStringList{"Grava"});
    QCOMPARE(campo->text(), QStringLiteral("12"));
}

void TestWindowKit::buttonsGoBelowAMenuBarDrawnOverTheirArea()
{
    Janela w;
    auto *menu = new QMenuBar(&w);
    const int topo = addCommands(&w, menu, &w,
                                 {Command<Janela>{"Command16", nullptr, QStringLiteral("Grava"),
                                                  Meaning::Save, &Janela::Grava, &w.botaoGrava}},
                                 ButtonRow(120, 60, 600, 540, 660));
    QVERIFY(topo > 0);
    QCOMPARE(topo, menu->sizeHint().height());
    QCOMPARE(w.botaoGrava->geometry(), twipsRect(120, 60, 600, 540).translated(0, topo));
    QCOMPARE(TwipsLayout(&w, topo).rect(120, 60, 600, 540), w.botaoGrava->geometry());
}

void TestWindowKit::captionSitsOverItsBoxAndShowsWhole()
{
    QWidget w;
    const TwipsLayout at(&w, 20);
    auto *estreito = at.field(new QLineEdit(&w), "A1", QStringLiteral("NÚMERO DE MATRÍCULA:"), 240, 1080, 300, 315);
    auto *largo = at.field(new QLineEdit(&w), "A2", QStringLiteral("NOME:"), 1080, 1080, 6000, 315, 3000);
    QCOMPARE(estreito->objectName(), QStringLiteral("A1"));
    QCOMPARE(estreito->geometry(), twipsRect(240, 1080, 300, 315).translated(0, 20));

    QLabel *numero = nullptr;
    QLabel *nome = nullptr;
    for (QLabel *label : w.findChildren<QLabel *>())
        (label->buddy() == estreito ? numero : nome) = label;
    QVERIFY(numero && nome);
    QCOMPARE(nome->buddy(), largo);
    // Right above the box, 240 twips high.
    QCOMPARE(numero->geometry().topLeft(), twipsRect(240, 840, 300, 240).translated(0, 20).topLeft());
    QCOMPARE(numero->height(), fromTwips(240));
    // Wider than its box, the caption is not cut.
    QVERIFY(numero->width() > fromTwips(300));
    QCOMPARE(numero->width(), numero->sizeHint().width());
    // A caption of its own width keeps it when the text fits.
    QCOMPARE(nome->geometry(), twipsRect(1080, 840, 3000, 240).translated(0, 20));
}

void TestWindowKit::enterKey_data()
{
    QTest::addColumn<EnterKey>("enter");
    QTest::addColumn<bool>("movesOn");
    QTest::addColumn<bool>("boxSeesIt");
    QTest::newRow("next field") << EnterKey::NextField << true << false;
    QTest::newRow("next field, typed too") << EnterKey::NextFieldTyped << true << true;
    QTest::newRow("typed") << EnterKey::Typed << false << true;
}

void TestWindowKit::enterKey()
{
    QFETCH(EnterKey, enter);
    QFETCH(bool, movesOn);
    QFETCH(bool, boxSeesIt);

    QWidget w;
    auto *a = new QLineEdit(&w);
    auto *b = new QLineEdit(&w);
    b->move(0, 40);
    tabChain({a, b});
    fieldEntry(&w, {a}, enter, Entering::SelectsAll);
    bool visto = false;
    connect(a, &QLineEdit::returnPressed, &w, [&visto] { visto = true; });
    a->setText(QStringLiteral("texto"));
    QVERIFY(showActive(&w));
    QVERIFY(a->hasFocus());
    QCOMPARE(a->selectedText(), QStringLiteral("texto"));
    QCOMPARE(a->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));

    QTest::keyClick(a, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(b->hasFocus(), movesOn);
    QCOMPARE(visto, boxSeesIt);
}

// Qt gives the activation back to a window when a box shown over it closes. The steps of a real
// activation (the first showing, a switch from another window) must not run then: a list refilled
// after "Inclusão realizada com sucesso." would be re-sorted under the user's eyes.
void TestWindowKit::activationStepsRunOnlyOnARealActivation()
{
    QWidget janela;
    int ativacoes = 0;
    onActivation(&janela, [&] { ++ativacoes; });
    QVERIFY(showActive(&janela));
    QTRY_COMPARE(ativacoes, 1);

    const auto mostraCaixa = [&](bool passageira) {
        QMessageBox caixa(&janela);
        caixa.setText(QStringLiteral("Inclusão realizada com sucesso."));
        if (passageira)
            markAsPassingBox(&caixa);
        QTimer::singleShot(0, &caixa, [&caixa] {
            QVERIFY(QTest::qWaitForWindowActive(&caixa));
            caixa.accept();
        });
        caixa.exec();
        // The desktop hands the activation back to the window the box stood over.
        QVERIFY(showActive(&janela));
        QTest::qWait(20);
    };
    mostraCaixa(true);
    QCOMPARE(ativacoes, 1);
    mostraCaixa(true);
    QCOMPARE(ativacoes, 1);

    // Another window of the program, and back: a real activation.
    QWidget outra;
    QVERIFY(showActive(&outra));
    QVERIFY(showActive(&janela));
    QTRY_COMPARE(ativacoes, 2);

    // A dialog that is no passing box (a window of the program opened modal) counts as well.
    mostraCaixa(false);
    QTRY_COMPARE(ativacoes, 3);
}

void TestWindowKit::buttonCaptionCentredOrAtTheLeft_data()
{
    QTest::addColumn<int>("margem");
    QTest::newRow("centred") << -1;
    QTest::newRow("at the left") << 120;
}

// Where the caption's ink starts on a wide button: centred as Qt draws it, or at the left, the
// margin in from the button's contents.
void TestWindowKit::buttonCaptionCentredOrAtTheLeft()
{
    QFETCH(int, margem);
    QWidget janela;
    auto *botao = new Button(QStringLiteral("02- Imprimir carnê"), &janela);
    botao->setGeometry(twipsRect(120, 840, 4200, 495));
    if (margem >= 0)
        botao->setCaptionAtLeft(margem);
    QVERIFY(showActive(&janela));
    const QImage imagem = botao->grab().toImage();
    const int meio = imagem.height() / 2;
    int tinta = -1;
    for (int x = 6; x < imagem.width() - 6 && tinta < 0; ++x) {
        for (int y = meio - 4; y <= meio + 4; ++y) {
            if (qGray(imagem.pixel(x, y)) < 100) {
                tinta = x;
                break;
            }
        }
    }
    QVERIFY(tinta >= 0);
    const int largura = botao->fontMetrics().horizontalAdvance(botao->text());
    if (margem < 0)
        QVERIFY2(qAbs(tinta - (botao->width() - largura) / 2) <= 4, qPrintable(QString::number(tinta)));
    else
        QVERIFY2(tinta >= fromTwips(margem) && tinta <= fromTwips(margem) + 8, qPrintable(QString::number(tinta)));
}

QTEST_MAIN(TestWindowKit)

// However a command is started — its button clicked (which takes the focus), its menu entry chosen
// (which leaves the focus in the field) — the field the user is in is left before the command runs.
// A text the field refuses on leaving stops the command that uses the window's values; one that
// throws them away runs.
void TestWindowKit::aCommandLeavesTheFieldFirst_data()
{
    QTest::addColumn<bool>("pelaBarra");
    QTest::addColumn<bool>("grava");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("log");
    for (const bool pelaBarra : {false, true}) {
        const char *como = pelaBarra ? "menu" : "button";
        QTest::addRow("%s, save", como) << pelaBarra << true << "12" << QStringList{"leave", "Grava"};
        QTest::addRow("%s, save refused", como) << pelaBarra << true << "x" << QStringList{"leave", "refused"};
        QTest::addRow("%s, back over a refused text", como) << pelaBarra << false << "x" << QStringList{"leave", "Volta"};
    }
}

void TestWindowKit::aCommandLeavesTheFieldFirst()
{
    QFETCH(bool, pelaBarra);
    QFETCH(bool, grava);
    QFETCH(QString, texto);
    QFETCH(QStringList, log);

    Janela w;
    auto *area = new QWidget;
    w.setCentralWidget(area);
    auto *campo = new QLineEdit(area);
    campo->setGeometry(10, 200, 100, 20);
    onLeave(campo, [&w, campo] {
        w.log << QStringLiteral("leave");
        if (campo->text() != u"x")
            return;
        refuseLeaving(campo, [&w, campo](bool) {
            w.log << QStringLiteral("refused");
            campo->setFocus();
        });
    });
    QAction *menuVolta = nullptr;
    PictureButton *botaoVolta = nullptr;
    using C = Command<Janela>;
    addCommands(&w, w.menuBar(), area,
                {C{"SSCommand1", "fdgf", QStringLiteral("&Grava"), Meaning::Save, &Janela::Grava, &w.botaoGrava,
                   &w.menuGrava},
                 C{"SSCommand5", nullptr, QStringLiteral("&Volta"), Meaning::Back, &Janela::Volta, &botaoVolta,
                   &menuVolta}},
                ButtonRow(120, 60, 900, 780, 960));
    QVERIFY(showActive(&w));

    campo->setFocus();
    QTest::keyClicks(campo, texto);
    if (pelaBarra)
        (grava ? w.menuGrava : menuVolta)->trigger();
    else
        QTest::mouseClick(grava ? w.botaoGrava : botaoVolta, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(w.log, log);
    QCOMPARE(campo->hasFocus(), texto == u"x" && grava);
}

namespace {

// A bare window of two tab pages: on the first, the field whose leaving step refuses "x" (it puts
// "hoje" in its place, as a date box does) and another box; on the second, a third box. Its
// commands: Grava and Volta as picture buttons and menu entries, "> Ver" and "Limpa" as plain
// buttons.
struct JanelaComAbas : Janela {
    QTabWidget *abas = nullptr;
    QLineEdit *campo = nullptr;
    QLineEdit *outro = nullptr;
    QLineEdit *terceiro = nullptr;
    PictureButton *botaoVolta = nullptr;
    QAction *menuVolta = nullptr;
    Button *ver = nullptr;
    Button *limpa = nullptr;
    // The user is told in a message box of the desktop's: its own event loop runs while it is up,
    // and the press that closes it is a new event.
    bool caixaModal = false;

    JanelaComAbas()
    {
        auto *area = new QWidget;
        setCentralWidget(area);
        abas = new QTabWidget(area);
        abas->setGeometry(10, 100, 400, 200);
        auto *primeira = new QWidget;
        auto *segunda = new QWidget;
        abas->addTab(primeira, QStringLiteral("01"));
        abas->addTab(segunda, QStringLiteral("02"));
        campo = new QLineEdit(primeira);
        outro = new QLineEdit(primeira);
        outro->move(0, 40);
        terceiro = new QLineEdit(segunda);
        ver = new Button(QStringLiteral("> &Ver"), area);
        ver->setGeometry(10, 320, 100, 30);
        connect(ver, &QAbstractButton::clicked, [this] { log << QStringLiteral("Ver"); });
        limpa = new Button(QStringLiteral("&Limpa"), area);
        limpa->setGeometry(120, 320, 100, 30);
        recordMeaning(limpa, Meaning::Clear);
        connect(limpa, &QAbstractButton::clicked, [this] { log << QStringLiteral("Limpa"); });
        using C = Command<Janela>;
        addCommands(static_cast<Janela *>(this), menuBar(), area,
                    {C{"SSCommand1", "fdgf", QStringLiteral("&Grava"), Meaning::Save, &Janela::Grava, &botaoGrava,
                       &menuGrava},
                     C{"SSCommand5", nullptr, QStringLiteral("V&olta"), Meaning::Back, &Janela::Volta, &botaoVolta,
                       &menuVolta}},
                    ButtonRow(120, 60, 900, 780, 960));
        onLeave(campo, [this] {
            if (campo->text() != u"x")
                return;
            campo->setText(QStringLiteral("hoje"));
            refuseLeaving(campo, [this](bool comandoParado) {
                // Told while the refusal is still this event's; asking again changes nothing.
                log << (comandoParado ? QStringLiteral("told, command stopped") : QStringLiteral("told"))
                           + (leavingRefused(campo) && leavingRefused(campo) ? QString() : QStringLiteral(" (forgotten)"));
                abas->setCurrentIndex(0);
                campo->setFocus();
                if (caixaModal) {
                    QCoreApplication::processEvents();
                    QTest::keyClick(campo, Qt::Key_Shift);
                    QCoreApplication::processEvents();
                }
                campo->selectAll();
            });
        });
    }
};

void clicaNoMeio(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

} // namespace

// Whatever takes the focus from a field whose leaving is refused — a Tab, a click in another box,
// another tab page, a picture button, a plain button, a menu entry, a shortcut — the user is told
// once, the field has the focus back with its text selected, and whatever the click or key
// started does not run. The same way again, the field holds what it was put right to: the
// command runs, the focus moves on.
void TestWindowKit::aRefusedLeavingIsToldOnceAndStopsWhatItStarted_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<bool>("caixaModal");
    const QList<std::array<const char *, 4>> casos{
        {"Tab", "Tab", "told", ""},
        {"click in another box", "outro", "told", ""},
        {"another tab page", "aba", "told", ""},
        {"picture button", "Grava", "told, command stopped", "Grava"},
        {"plain button", "Ver", "told, command stopped", "Ver"},
        {"menu", "menu", "told, command stopped", "Grava"},
        {"shortcut of a menu entry", "Alt+G", "told, command stopped", "Grava"},
        {"shortcut of a plain button", "Alt+V", "told, command stopped", "Ver"},
    };
    for (const bool modal : {false, true}) {
        for (const auto &[nome, como, aviso, segunda] : casos)
            QTest::addRow("%s%s", nome, modal ? ", told in a message box" : "")
                << QString::fromLatin1(como) << QString::fromLatin1(aviso) << QString::fromLatin1(segunda) << modal;
    }
}

void TestWindowKit::aRefusedLeavingIsToldOnceAndStopsWhatItStarted()
{
    QFETCH(QString, como);
    QFETCH(QString, aviso);
    QFETCH(QString, segunda);

    JanelaComAbas w;
    QFETCH(bool, caixaModal);
    w.caixaModal = caixaModal;
    QVERIFY(showActive(&w));
    const auto age = [&] {
        if (como == u"Tab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (como == u"outro")
            clicaNoMeio(w.outro);
        else if (como == u"aba")
            QTest::mouseClick(w.abas->tabBar(), Qt::LeftButton, {}, w.abas->tabBar()->tabRect(1).center());
        else if (como == u"Grava")
            clicaNoMeio(w.botaoGrava);
        else if (como == u"Volta")
            clicaNoMeio(w.botaoVolta);
        else if (como == u"Ver")
            clicaNoMeio(w.ver);
        else if (como == u"menu")
            w.menuGrava->trigger();
        else
            QTest::keyClick(QApplication::focusWidget(), como == u"Alt+G" ? Qt::Key_G : Qt::Key_V, Qt::AltModifier);
        // A shortcut's click comes a moment later, as Qt animates it.
        QTest::qWait(como.startsWith(u"Alt") ? 250 : 0);
        QCoreApplication::processEvents();
    };

    w.campo->setFocus();
    QTest::keyClicks(w.campo, QStringLiteral("x"));
    age();
    QCOMPARE(w.log, QStringList{aviso});
    QCOMPARE(w.abas->currentIndex(), 0);
    QVERIFY(w.campo->hasFocus());
    QCOMPARE(w.campo->text(), QStringLiteral("hoje"));
    QCOMPARE(w.campo->selectedText(), QStringLiteral("hoje"));
    QVERIFY(!leavingRefused(&w));

    // A second command, or the same way again: nothing is refused any more.
    age();
    const QStringList depois = segunda.isEmpty() ? QStringList{aviso} : QStringList{aviso, segunda};
    QCOMPARE(w.log, depois);
    if (segunda.isEmpty())
        QVERIFY(!w.campo->hasFocus());
}

// A command that throws away what the window shows — Volta, a plain button that clears — runs at
// the first click, key or menu entry, whatever the field holds: the field's leaving step has run,
// and nothing is told, neither now nor once the mouse button is released; the focus is not given
// back. The next command that uses the window's values is not held by what was dropped.
void TestWindowKit::aCommandThatDiscardsRunsAtOnceAndTellsNothing_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("caixaModal");
    QTest::addColumn<bool>("mantido"); // the window's clear keeps the field (keepWhenCleared)
    const QList<std::array<const char *, 3>> casos{
        {"picture button", "Volta", "Volta"},
        {"picture button, the program's click", "click", "Volta"},
        {"menu entry", "menu", "Volta"},
        {"menu entry's Alt letter", "Alt+O", "Volta"},
        {"plain button", "Limpa", "Limpa"},
        {"plain button's Alt letter", "Alt+L", "Limpa"},
    };
    for (const bool mantido : {false, true}) {
        for (const bool modal : {false, true}) {
            for (const auto &[nome, como, comando] : casos)
                QTest::addRow("%s%s%s", nome, modal ? ", a refusal told in a message box" : "",
                              mantido ? ", the field kept by the clear" : "")
                    << QString::fromLatin1(como) << QString::fromLatin1(comando) << modal << mantido;
        }
    }
}

void TestWindowKit::aCommandThatDiscardsRunsAtOnceAndTellsNothing()
{
    QFETCH(QString, como);
    QFETCH(QString, comando);
    QFETCH(bool, caixaModal);
    QFETCH(bool, mantido);

    JanelaComAbas w;
    w.caixaModal = caixaModal;
    if (mantido)
        keepWhenCleared(w.campo);
    QVERIFY(showActive(&w));
    w.campo->setFocus();
    QTest::keyClicks(w.campo, QStringLiteral("x"));
    if (como == u"Volta")
        clicaNoMeio(w.botaoVolta);
    else if (como == u"click")
        w.botaoVolta->click();
    else if (como == u"menu")
        w.menuVolta->trigger();
    else if (como == u"Limpa")
        clicaNoMeio(w.limpa);
    else
        QTest::keyClick(w.campo, como == u"Alt+O" ? Qt::Key_O : Qt::Key_L, Qt::AltModifier);
    QTest::qWait(como.startsWith(u"Alt") ? 250 : 20);
    QCoreApplication::processEvents();

    QCOMPARE(w.campo->text(), QStringLiteral("hoje"));
    QVERIFY(!leavingRefused(&w));
    // A field the clear keeps is told as any leave of it is, once, and the clear still runs; what
    // a command throws away is not worth a word.
    const bool contado = mantido && comando == u"Limpa";
    if (contado) {
        QVERIFY2(w.log.size() == 2, qPrintable(w.log.join(u"|")));
        QVERIFY2(w.log.at(0).startsWith(u"told") && !w.log.at(0).contains(u"stopped"), qPrintable(w.log.at(0)));
        QCOMPARE(w.log.at(1), comando);
    } else {
        QCOMPARE(w.log, QStringList{comando});
        QVERIFY(!w.campo->hasFocus());
    }

    // Nothing held up: a save started from the field runs.
    const QStringList antes = w.log;
    w.campo->setFocus();
    clicaNoMeio(w.botaoGrava);
    QCOMPARE(w.log, antes + QStringList{QStringLiteral("Grava")});
}

// Alt and a letter is a command's key and never types into a box; AltGr is how a Brazilian
// keyboard types "@", "€" or "ª", and some desktops send it as Ctrl+Alt with the character: that
// types, as does the character sent alone.
void TestWindowKit::altAndALetterTypeNothingButAltGrTypes_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("digitado");
    QTest::newRow("Alt+a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::AltModifier) << "a" << "";
    QTest::newRow("Alt+Shift+A") << int(Qt::Key_A) << (Qt::AltModifier | Qt::ShiftModifier) << "A" << "";
    QTest::newRow("AltGr as Ctrl+Alt: @") << int(Qt::Key_2) << (Qt::ControlModifier | Qt::AltModifier) << "@" << "@";
    QTest::newRow("AltGr as Ctrl+Alt: €") << int(Qt::Key_E) << (Qt::ControlModifier | Qt::AltModifier) << "€" << "€";
    QTest::newRow("AltGr as Ctrl+Alt: ª") << int(Qt::Key_BracketRight) << (Qt::ControlModifier | Qt::AltModifier)
                                          << "ª" << "ª";
    QTest::newRow("AltGr as the character alone: @") << int(Qt::Key_At) << Qt::KeyboardModifiers() << "@" << "@";
}

void TestWindowKit::altAndALetterTypeNothingButAltGrTypes()
{
    QFETCH(int, tecla);
    QFETCH(Qt::KeyboardModifiers, modificadores);
    QFETCH(QString, texto);
    QFETCH(QString, digitado);
    watchAltChords();
    QWidget w;
    auto *caixa = new QLineEdit(&w);
    QVERIFY(showActive(&w));
    caixa->setFocus();
    QKeyEvent pressiona(QEvent::KeyPress, tecla, modificadores, texto);
    QApplication::sendEvent(caixa, &pressiona);
    QKeyEvent solta(QEvent::KeyRelease, tecla, modificadores, texto);
    QApplication::sendEvent(caixa, &solta);
    QCOMPARE(caixa->text(), digitado);
}

#include "tst_window_kit.moc"
