/*
 * Drives the CDHORA window through keystrokes, focus changes, button clicks and menu actions, then
 * checks what it shows, which messages services() recorded and what the timetable table holds
 * afterwards. Each case starts from fresh timetable and enrolment schemas set up in init and
 * released in cleanup. Cases seed classes with guarda and enrolments with umaMatricula, and read
 * stored rows back through linhaDe. A question is answered by queuing Answer values before the
 * command that asks it. Saves by another computer come from helpers registered by name with
 * OtherComputer::define and run through OtherComputer::run against the test folder, sometimes
 * while the window's question is open.
 */
#include "class_fixtures.h"
#include "enrolment/records/matricula.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/desktop/window_registry.h"
#include "registrations/cdhora.h"
#include "registrations/records/turma.h"
#include "shell/common/value_boxes.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace registrations;
using platform::Answer;

namespace {

// These are compared whole against recorded message texts, so a change to the window's wording
// must be made here as well.
const QString sucesso = QStringLiteral("Operação realizada com sucesso");
const QString naoEncontrado = QStringLiteral("Este horário não foi encontrado");

// True when the focused widget is the box itself or lies inside it, as the line edit of an
// editable combo does, and false when no widget has focus. Checking ancestry lets one check serve
// both line edits and combo boxes.
bool temFoco(const QWidget *box)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

// What a box holds, read as the window reads it.
QString conteudo(const QWidget *box)
{
    // MaskedEdit is tried before QLineEdit so that a masked box answers with its own text(). Any
    // box that is neither is taken to be a QComboBox.
    if (auto *masked = qobject_cast<const platform::MaskedEdit *>(box))
        return masked->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    return qobject_cast<const QComboBox *>(box)->currentText();
}

// Returns the QLineEdit that the keys reach: the combo's own line edit for a QComboBox, otherwise
// the box itself cast to QLineEdit.
QLineEdit *edicaoDe(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(box);
}

// Item texts in list order, so a test can compare the whole offered list, order included.
QStringList itens(const QComboBox *box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all.append(box->itemText(i));
    return all;
}

// Stores one class with status EM CURSO through gravaTurma, and any result other than Incluida
// fails the check. QCOMPARE returns from the function it fails in, so a failure ends guarda, not
// the calling case, though the failure is still recorded.
void guarda(const QString &curso, const QString &codigo, const QString &dia = QStringLiteral("LIVRE"))
{
    QCOMPARE(gravaTurma(umaTurma(curso, codigo, dia, QStringLiteral("EM CURSO"))).resultado, GravacaoTurma::Resultado::Incluida);
}

// Another computer's saves of class T1 of Informática: its total hours, its closing, its deletion.
const bool outroMudaHoras = OtherComputer::define(QStringLiteral("horas"), [](const QStringList &a) {
    // Sets the hours of the row whose A4 is T1 to the first argument. The exit value is 0 only
    // when the statement ran and changed exactly one row, so a missing or duplicated T1 reports
    // failure.
    platform::Database db(arquivoHorarios);
    return db.exec(QStringLiteral("UPDATE HORA SET A9 = ? WHERE A4 = 'T1'"), {a.value(0)}) && db.rowsAffected() == 1
               ? 0
               : 1;
});
// The registration runs as this namespace-scope constant is initialized, and the bool only holds
// the call's result.
const bool outroEncerra = OtherComputer::define(QStringLiteral("encerra"), [](const QStringList &a) {
    // The first argument is read as an ISO date such as 2024-06-01, and the class is closed with
    // 40 hours. Success needs both that the class was found and that its status says it was
    // written.
    const EncerramentoTurma e = encerraTurma(QStringLiteral("Informática"), QStringLiteral("T1"),
                                             QDate::fromString(a.value(0), Qt::ISODate), QStringLiteral("40"));
    return e.encontrada && e.status.written() ? 0 : 1;
});
// The monthly fee raised to 200,00, the total following it (4 instalments).
const bool outroMudaMensalidade = OtherComputer::define(QStringLiteral("mensalidade"), [](const QStringList &) {
    // Amounts are held in hundredths, so 20000 is 200,00 and 80000 is 4 × 200,00. Success again
    // needs exactly one T1 row changed.
    platform::Database db(arquivoHorarios);
    return db.exec(QStringLiteral("UPDATE HORA SET V2 = 20000, V3 = 80000 WHERE A4 = 'T1'")) && db.rowsAffected() == 1
               ? 0
               : 1;
});
const bool outroApaga = OtherComputer::define(QStringLiteral("apaga"), [](const QStringList &) {
    // Success only when exactly one class was deleted.
    return apagaTurma(QStringLiteral("Informática"), QStringLiteral("T1")).apagadas == 1 ? 0 : 1;
});

} // namespace

// Each private slot is one QTest case. init runs before every case and cleanup after it, so each
// case meets fresh timetable and enrolment tables.
class CdhoraTest : public QObject, public WindowTest {
    Q_OBJECT

    // The class named by A1 and A4, loaded as leaving the class code box loads it.
    static void carrega(CDHORA &w, const QString &curso, const QString &codigo)
    {
        // Focusing A4 before typing and then moving focus to A5 is what fires the load; setting
        // the text alone would leave the class unloaded. Cases therefore expect focus on A5
        // afterwards.
        w.A1->setEditText(curso);
        w.A4->setFocus();
        w.A4->setText(codigo);
        w.A5->setFocus();
    }

private slots:
    void init()
    {
        // Both schemas are needed because the window counts approved enrolments as well as reading
        // classes. The case stops at once if either cannot be set up.
        QVERIFY(begin({esquemaHorarios(), enrolment::esquemaMatriculas()}));
    }

    // QTest calls this after every case, failed or not, pairing it with the begin in init.
    void cleanup() { finish(); }

    // The classes are seeded in the order Inglês, Informática, Inglês. The course list still shows
    // each course once, alphabetically, and the grid lists Informática T1 before Inglês I1 and I2,
    // so neither follows insertion order.
    void opensWithDefaultsAndTheCourses()
    {
        guarda(QStringLiteral("Inglês"), QStringLiteral("I1"));
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        guarda(QStringLiteral("Inglês"), QStringLiteral("I2"));
        CDHORA w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Cursos"));
        QCOMPARE(w.PS->currentText(), QStringLiteral("ABERTO"));
        QCOMPARE(w.V1->text(), QStringLiteral("0,00"));
        QCOMPARE(w.V2->text(), QStringLiteral("0,00"));
        QCOMPARE(w.V3->text(), QStringLiteral("0,00"));
        QCOMPARE(w.A9->text(), QStringLiteral("0"));
        QCOMPARE(w.A10->text(), QStringLiteral("0"));
        QVERIFY(!w.A10->isEnabled());
        // 15/03/2024 is also the date a closing records when none is typed, the date these cases
        // treat as today.
        QCOMPARE(w.A7->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(w.A3->currentText(), QStringLiteral("LIVRE"));
        QCOMPARE(w.A2->currentText(), QString());
        QCOMPARE(w.A1->currentText(), QString());
        // clipText reads a masked box without its placeholder marks, so an untouched A8 or V4
        // gives an empty string.
        QCOMPARE(w.A8->clipText(), QString());
        QCOMPARE(w.V4->clipText(), QString());
        QCOMPARE(itens(w.A1), (QStringList{"Informática", "Inglês"}));

        // rows() counts classes, not courses: three classes are stored, so there are three rows.
        QCOMPARE(w.DBGrid1->rows(), 3);
        QCOMPARE(w.DBGrid1->shownText(0, 0), QStringLiteral("Informática"));
        QCOMPARE(w.DBGrid1->shownText(1, 1), QStringLiteral("I1"));
        QCOMPARE(w.DBGrid1->shownText(2, 1), QStringLiteral("I2"));
        QVERIFY(services().messages().isEmpty());
    }

    // The first empty field of four, in this order, is named and takes the focus; a text of blanks
    // is no empty field.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("curso");
        QTest::addColumn<QString>("turno");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("guardadas");
        // Each row fills the fields before its gap and leaves the rest empty, so only the first
        // empty field can be named. guardadas is how many classes exist afterwards.
        QTest::newRow("all empty") << "" << "" << "" << "" << "O campo [Nome], não pode ficar em branco." << "A1" << 0;
        QTest::newRow("no shift") << "Informática" << "" << "" << "" << "O campo [Turno], não pode ficar em branco."
                                  << "A2" << 0;
        QTest::newRow("no weekday") << "Informática" << "NOITE" << "" << ""
                                    << "O campo [Dia da Semana], não pode ficar em branco." << "A3" << 0;
        QTest::newRow("no class code") << "Informática" << "NOITE" << "LIVRE" << ""
                                       << "O campo [Turma], não pode ficar em branco." << "A4" << 0;
        // A single blank passes the check. The class is saved, success is told, and focus returns
        // to A1 as after any save.
        QTest::newRow("blank class code") << "Informática" << "NOITE" << "LIVRE" << " " << sucesso << "A1" << 1;
    }

    void requiredFields()
    {
        QFETCH(QString, curso);
        QFETCH(QString, turno);
        QFETCH(QString, dia);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(int, guardadas);
        CDHORA &w = *open<CDHORA>();
        w.A1->setEditText(curso);
        w.A2->setEditText(turno);
        w.A3->setEditText(dia);
        w.A4->setText(codigo);
        // Focus is parked on OB first, so finding focus on the named field proves the window moved
        // it there.
        w.OB->setFocus();
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);

        QCOMPARE(services().messageTexts(), QStringList{mensagem});
        QVERIFY(temFoco(w.findChild<QWidget *>(foco)));
        QCOMPARE(turmasGuardadas(), guardadas);
    }

    // Typed the way a person types: the combo boxes complete from their lists, the places take
    // digits only, the amount takes a point as the comma, and leaving the instalments computes the
    // total.
    void typedClassIsSavedAndKeptOnScreen()
    {
        // Inglês is stored first so A1 has a list to complete from; Desenho, which is not in it,
        // is kept as typed.
        guarda(QStringLiteral("Inglês"), QStringLiteral("I1"));
        CDHORA &w = *open<CDHORA>();
        w.A1->setFocus();
        QTest::keyClicks(w.A1, QStringLiteral("Desenho"));
        // Return moves focus on through the event loop, so the arrival at A4 is awaited instead of
        // checked at once.
        QTest::keyClick(w.A1, Qt::Key_Return);
        QTRY_VERIFY(temFoco(w.A4));
        QTest::keyClicks(w.A4, QStringLiteral("D1"));
        w.A3->setFocus();
        // The whole text is selected so the keys replace LIVRE, and QUA then completes to QUARTA
        // from the list.
        w.A3->lineEdit()->selectAll();
        QTest::keyClicks(w.A3, QStringLiteral("QUA"));
        QCOMPARE(w.A3->currentText(), QStringLiteral("QUARTA"));
        w.A5->setFocus();
        QTest::keyClicks(w.A5, QStringLiteral("19:00"));
        w.A6->setFocus();
        // Non-digits are dropped, so 2x0 leaves 20.
        QTest::keyClicks(w.A6, QStringLiteral("2x0"));
        QCOMPARE(w.A6->text(), QStringLiteral("20"));
        w.A2->setFocus();
        QTest::keyClicks(w.A2, QStringLiteral("n"));
        QCOMPARE(w.A2->currentText(), QStringLiteral("NOITE"));
        w.A7->setFocus();
        // Deselecting and putting the cursor at 0 lets the digits fill the mask from its start:
        // 01042024 shows as 01/04/2024 and is stored as 2024-04-01.
        w.A7->deselect();
        w.A7->setCursorPosition(0);
        QTest::keyClicks(w.A7, QStringLiteral("01042024"));
        w.V2->setFocus();
        // The point is taken as the comma and the second comma is refused, so 150.5, leaves 150,5,
        // stored in hundredths as 15050.
        QTest::keyClicks(w.V2, QStringLiteral("150.5,"));
        QCOMPARE(w.V2->text(), QStringLiteral("150,5"));
        w.V4->setFocus();
        // With the cursor at 0, the single digit lands in the first place of the mask.
        w.V4->setCursorPosition(0);
        QTest::keyClicks(w.V4, QStringLiteral("4"));
        // Leaving V4 computes the total: 150,5 × 4 = 602, shown as 602 and stored as 60200.
        leave(w.V4);
        QCOMPARE(w.V4->displayText().trimmed(), QStringLiteral("4")); // no marks of the places left empty
        QCOMPARE(w.V3->text(), QStringLiteral("602"));
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);

        QCOMPARE(services().messageTexts(), QStringList{sucesso});
        QCOMPARE(services().messages().last().icon, platform::Icon::Information);
        QVERIFY(temFoco(w.A1));
        const platform::Row row = linhaDe(QStringLiteral("D1"));
        QCOMPARE(row.text(QStringLiteral("A1")), QStringLiteral("Desenho"));
        QCOMPARE(row.text(QStringLiteral("A2")), QStringLiteral("NOITE"));
        // The time typed in A5 is read from the column named by the chosen weekday, QUARTA, and
        // the start date from the column Domingo.
        QCOMPARE(row.text(QStringLiteral("QUARTA")), QStringLiteral("19:00"));
        QCOMPARE(row.text(QStringLiteral("QT3")), QStringLiteral("20"));
        QCOMPARE(row.date(QStringLiteral("Domingo")), QDate(2024, 4, 1));
        // V1 was never typed, so its default 0,00 is stored as 0.
        QCOMPARE(row.value(QStringLiteral("V1")).toLongLong(), 0);
        QCOMPARE(row.value(QStringLiteral("V2")).toLongLong(), 15050);
        QCOMPARE(row.value(QStringLiteral("V3")).toLongLong(), 60200);
        QCOMPARE(row.text(QStringLiteral("V4")), QStringLiteral("4"));
        QCOMPARE(row.text(QStringLiteral("PS")), QStringLiteral("ABERTO"));
        // A9 left at its default is stored as the text 0, and PS keeps ABERTO.
        QCOMPARE(row.text(QStringLiteral("A9")), QStringLiteral("0"));

        // The boxes keep the class; the list shows it, the course list offers it only after Novo.
        QCOMPARE(w.A4->text(), QStringLiteral("D1"));
        QCOMPARE(w.DBGrid1->rows(), 2);
        QCOMPARE(itens(w.A1), QStringList{"Inglês"});

        // Novo reloads the course list, now with Desenho, and resets each box. A6 becomes empty,
        // while the amounts return to 0,00 and the start date to its default.
        w.mnuNovo->trigger();
        QCOMPARE(itens(w.A1), (QStringList{"Desenho", "Inglês"}));
        QCOMPARE(w.A1->currentText(), QString());
        QCOMPARE(w.A4->text(), QString());
        QCOMPARE(w.A2->currentText(), QString());
        QCOMPARE(w.A3->currentText(), QStringLiteral("LIVRE"));
        QCOMPARE(w.A6->text(), QString());
        QCOMPARE(w.V2->text(), QStringLiteral("0,00"));
        QCOMPARE(w.V4->clipText(), QString());
        QCOMPARE(w.A7->text(), QStringLiteral("15/03/2024"));
        QVERIFY(temFoco(w.A1));
    }

    void totalWhenInstalmentsAreLeft_data()
    {
        QTest::addColumn<QString>("mensalidade");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("mostrado");
        // 150,00 × 4 = 600. The text gives 600 and formattedText gives the two-place 600,00.
        QTest::newRow("4 times 150,00") << "150,00" << "4" << "600" << "600,00";
        // A fee that holds no number, whether a lone comma or nothing, counts as zero, giving a
        // zero total with no message.
        QTest::newRow("lone comma") << "," << "4" << "0" << "0,00";
        QTest::newRow("empty fee") << "" << "4" << "0" << "0,00";
        // With no instalments typed, the earlier total stays.
        QTest::newRow("no instalments: unchanged") << "150,00" << "" << "99" << "99,00";
    }

    void totalWhenInstalmentsAreLeft()
    {
        QFETCH(QString, mensalidade);
        QFETCH(QString, parcelas);
        CDHORA &w = *open<CDHORA>();
        // V3 starts each row at 99 so a row can show whether leaving V4 replaced the total.
        w.V3->setText(QStringLiteral("99"));
        w.V2->setText(mensalidade);
        w.V4->setFocus();
        w.V4->setCursorPosition(0);
        QTest::keyClicks(w.V4, parcelas);
        // Moving focus to A8 is what leaves V4 and runs the computation.
        w.A8->setFocus();
        QTEST(w.V3->text(), "total");
        QTEST(w.V3->formattedText(), "mostrado");
        QVERIFY(services().messages().isEmpty());
    }

    // "1.200,50" typed: the point becomes the comma and the box holds 1,20050, which is refused
    // when left and when saved, never stored as 1,20.
    void aTypedAmountThatIsNoAmountIsRefused()
    {
        // A1, A2 and A4 are filled so the later save can fail only on V2.
        CDHORA &w = *open<CDHORA>();
        w.A1->setEditText(QStringLiteral("Desenho"));
        w.A2->setEditText(QStringLiteral("NOITE"));
        w.A4->setText(QStringLiteral("D1"));
        w.V2->setFocus();
        QTest::keyClicks(w.V2, QStringLiteral("1.200,50"));
        // Traced: the point of 1.200,50 becomes the comma, 200 follows, the second comma is
        // refused and 50 follows, giving 1,20050.
        QCOMPARE(w.V2->text(), QStringLiteral("1,20050"));
        leave(w.V2);
        // Leaving gives one message and keeps focus on V2, so the amount has to be put right
        // before going on.
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("O valor \"1,20050\" tem mais de duas casas")));
        QVERIFY(temFoco(w.V2));

        // Saved from the menu, which leaves the box first as a click would: told again, nothing
        // written.
        QCoreApplication::processEvents();
        // Events still queued from the refusal are run first by processEvents. The menu then meets
        // V2 in the state a user would leave it.
        w.mnuGrava->trigger();
        // A second warning and no row mean the refused amount is never cut to two places and
        // stored.
        QCOMPARE(services().messages().size(), 2);
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        QVERIFY(temFoco(w.V2));
        QCOMPARE(turmasGuardadas(), 0);

        // selectAll makes the keys replace the bad amount, and 1200,50 is then stored as 120050
        // hundredths.
        w.V2->selectAll();
        QTest::keyClicks(w.V2, QStringLiteral("1200,50"));
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), sucesso);
        QCOMPARE(linhaDe(QStringLiteral("D1")).value(QStringLiteral("V2")).toLongLong(), 120050);
    }

    // V2 is set to the largest amount accepted. 999 instalments of it cannot be held, so the total
    // is refused rather than computed.
    void aCourseTotalBeyondTheLargestAmountIsTold()
    {
        CDHORA &w = *open<CDHORA>();
        w.V3->setText(QStringLiteral("99"));
        w.V2->setText(QStringLiteral("999.999.999.999.999,99"));
        w.V4->setFocus();
        w.V4->setCursorPosition(0);
        QTest::keyClicks(w.V4, QStringLiteral("999"));
        w.A8->setFocus();
        QCOMPARE(services().messageTexts(),
                 QStringList{QStringLiteral("O valor total do curso (999 parcelas de 999.999.999.999.999,99) passa do "
                                            "maior valor aceito, 999.999.999.999.999,99. Confira o número de parcelas "
                                            "e o valor da mensalidade.")});
        // V3 keeps its earlier 99, and focus returns to V4, where the number of instalments can be
        // changed.
        QCOMPARE(w.V3->text(), QStringLiteral("99"));
        QVERIFY(temFoco(w.V4));
    }

    void leavingTheClassCodeLoadsTheClass()
    {
        // Stored with SEXTA so the loaded weekday can be told apart from the LIVRE default.
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("SEXTA"));
        {
            // The closing date is written straight into the table in ISO form, because guarda
            // stores none. The inner scope ends this Database object before the window opens.
            platform::Database db(arquivoHorarios);
            QVERIFY(db.exec(QStringLiteral("UPDATE HORA SET A8 = '2024-06-28'")));
        }
        // Of the four enrolments, only numbers 1 and 2 are both APROVADO and in T1, so the loaded
        // count in A10 must be 2. A dropout and another class's approval are not counted.
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        umaMatricula(2, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        umaMatricula(3, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("DESISTENTE"));
        umaMatricula(4, QStringLiteral("Informática"), QStringLiteral("T2"), QStringLiteral("APROVADO"));
        CDHORA &w = *open<CDHORA>();

        // A class that is not stored changes nothing, so a new one can be typed.
        carrega(w, QStringLiteral("Informática"), QStringLiteral("T9"));
        // A miss leaves A2 empty and A10 at 0, and shows no message.
        QCOMPARE(w.A2->currentText(), QString());
        QCOMPARE(w.A10->text(), QStringLiteral("0"));

        // Lower-case course and code still find the class, and the boxes then take the stored
        // spelling, Informática and T1.
        carrega(w, QStringLiteral("informática"), QStringLiteral("t1"));
        QCOMPARE(w.A1->currentText(), QStringLiteral("Informática"));
        QCOMPARE(w.A4->text(), QStringLiteral("T1"));
        // The remaining values are those umaTurma stores. The fees come back formatted, with 5000
        // hundredths shown as 50,00.
        QCOMPARE(w.A2->currentText(), QStringLiteral("NOITE"));
        QCOMPARE(w.A3->currentText(), QStringLiteral("SEXTA"));
        QCOMPARE(w.A5->text(), QStringLiteral("19:00"));
        QCOMPARE(w.A6->text(), QStringLiteral("20"));
        QCOMPARE(w.A7->text(), QStringLiteral("04/03/2024"));
        QCOMPARE(w.A8->text(), QStringLiteral("28/06/2024"));
        QCOMPARE(w.A9->text(), QStringLiteral("40"));
        QCOMPARE(w.V1->formattedText(), QStringLiteral("50,00"));
        QCOMPARE(w.V2->formattedText(), QStringLiteral("150,00"));
        QCOMPARE(w.V3->formattedText(), QStringLiteral("600,00"));
        QCOMPARE(w.V4->clipText(), QStringLiteral("4"));
        QCOMPARE(w.PS->currentText(), QStringLiteral("EM CURSO"));
        QCOMPARE(w.OB->toPlainText(), QStringLiteral("Resumo"));
        QCOMPARE(w.A10->text(), QStringLiteral("2"));
        // After a load, focus is on A5 and the first tab is shown.
        QVERIFY(temFoco(w.A5));
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QVERIFY(services().messages().isEmpty());
    }

    void anotherCoursesCodeIsRefused()
    {
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        CDHORA &w = *open<CDHORA>();
        carrega(w, QStringLiteral("Informática"), QStringLiteral("T1"));
        // After T1 is loaded, A1 is changed to another spelling of the same course, and A5 is
        // changed too.
        w.A1->setEditText(QStringLiteral("INFORMÁTICA"));
        w.A5->setText(QStringLiteral("08:00"));
        w.mnuGrava->trigger();

        // The save is refused with an Information message captioned Verifique. that names the
        // stored course. The row keeps 19:00 and no second class is added.
        QCOMPARE(services().messageTexts(), QStringList{"Já existe uma turma para este curso - Informática"});
        QCOMPARE(services().messages().last().caption, QStringLiteral("Verifique."));
        QCOMPARE(services().messages().last().icon, platform::Icon::Information);
        QCOMPARE(linhaDe(QStringLiteral("T1")).text(QStringLiteral("A5")), QStringLiteral("19:00"));
        QCOMPARE(turmasGuardadas(), 1);
    }

    // The closing records the date typed, or today's when none is; the hours shown, saved or not;
    // and the approved students counted at that moment, whatever the box showed.
    void closing_data()
    {
        // gravada is the date expected in the row, and naCaixa is what A8 holds afterwards. With
        // no date typed, the row gets 2024-03-15 while the box stays empty.
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QDate>("gravada");
        QTest::addColumn<QString>("naCaixa");
        QTest::newRow("empty closing date") << "" << QDate(2024, 3, 15) << "";
        QTest::newRow("typed closing date") << "20062024" << QDate(2024, 6, 20) << "20062024";
    }

    // A closing date that does not exist is emptied and told, and closes nothing: the question is
    // not asked.
    void anImpossibleClosingDateClosesNothing()
    {
        // 31 February 2024 does not exist, so the closing empties A8, puts focus on it and writes
        // no closing date. The single message shows no YesNo question was asked.
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        CDHORA &w = *open<CDHORA>();
        carrega(w, QStringLiteral("Informática"), QStringLiteral("T1"));
        w.A8->setText(QStringLiteral("31022024"));
        w.mnuEncerrar->trigger();
        QCOMPARE(services().messageTexts(),
                 QStringList{QStringLiteral("A data digitada não existe e foi apagada. Confira e repita o comando.")});
        QCOMPARE(w.A8->clipText(), QString());
        QVERIFY(w.A8->hasFocus());
        QVERIFY(!linhaDe(QStringLiteral("T1")).date(QStringLiteral("A8")).isValid());
    }

    void closing()
    {
        QFETCH(QString, digitada);
        QFETCH(QDate, gravada);
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        CDHORA &w = *open<CDHORA>();
        carrega(w, QStringLiteral("Informática"), QStringLiteral("T1"));
        // The count shown at load is 1. A second approval added after loading must reach the row,
        // which shows the count is taken again when closing.
        QCOMPARE(w.A10->text(), QStringLiteral("1"));
        umaMatricula(2, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));

        w.A8->setText(digitada);
        // A9 and A5 are both typed over. The closing writes the hours 44 but leaves the stored
        // time at 19:00, and PS stays EM CURSO.
        w.A9->setText(QStringLiteral("44"));
        w.A5->setText(QStringLiteral("08:00"));
        // The Yes is queued before the command, so it answers the confirmation when asked.
        services().answer(Answer::Yes);
        w.mnuEncerrar->trigger();

        QCOMPARE(services().messageTexts(), (QStringList{"Confirma o encerramento da turma?", sucesso}));
        QCOMPARE(services().messages().first().buttons, platform::Buttons::YesNo);
        const platform::Row row = linhaDe(QStringLiteral("T1"));
        QCOMPARE(row.date(QStringLiteral("A8")), gravada);
        QCOMPARE(row.text(QStringLiteral("a10")), QStringLiteral("2"));
        QCOMPARE(row.text(QStringLiteral("A9")), QStringLiteral("44"));
        QCOMPARE(row.text(QStringLiteral("A5")), QStringLiteral("19:00"));
        QCOMPARE(row.text(QStringLiteral("PS")), QStringLiteral("EM CURSO"));
        QTEST(w.A8->clipText(), "naCaixa");
        QCOMPARE(w.A10->text(), QStringLiteral("2"));
        // After a closing, focus returns to A1 and A10 shows the fresh count.
        QVERIFY(temFoco(w.A1));
    }

    // Another computer saves the class while this window asks to confirm its closing: the closing
    // writes its date, the hours only when typed here, and the count; a closing date both set is
    // asked about, a class deleted there is told.
    void closingOverAnotherComputersSave_data()
    {
        QTest::addColumn<QString>("outro");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QList<Answer>>("respostas"); // the confirmation, then any question of the save
        QTest::addColumn<QDate>("encerrada");
        QTest::addColumn<QString>("horas");
        QTest::addColumn<QString>("ultima");
        const QString mantidas = sucesso
                                 + QStringLiteral("\n\nOutro computador alterou TOTAL HORAS depois que esta janela "
                                                  "carregou o registro; o que ele gravou foi mantido.");
        // The other computer sets 60 hours. This window never typed A9, so the 60 stays and the
        // success message says so.
        QTest::newRow("hours changed there are kept")
            << "horas" << QStringList{"60"} << QList<Answer>{Answer::Yes} << QDate(2024, 6, 20) << "60" << mantidas;
        // The other computer closes first, on 2024-06-01. A second answer of No keeps that date,
        // while Yes writes this window's 20/06/2024; the hours stay at 40.
        QTest::newRow("closed there, its date kept")
            << "encerra" << QStringList{"2024-06-01"} << QList<Answer>{Answer::Yes, Answer::No} << QDate(2024, 6, 1)
            << "40" << sucesso;
        QTest::newRow("closed there, this date written")
            << "encerra" << QStringList{"2024-06-01"} << QList<Answer>{Answer::Yes, Answer::Yes}
            << QDate(2024, 6, 20) << "40" << sucesso;
        // Deleted there: nothing is written, so no row is found, and the expected date and hours
        // are empty.
        QTest::newRow("deleted there")
            << "apaga" << QStringList{} << QList<Answer>{Answer::Yes} << QDate() << QString()
            << QStringLiteral("Este registro foi apagado em outro computador depois que esta janela o carregou. "
                              "Nada foi gravado.\n\nSe gravar de novo, o que está nesta janela será gravado como um registro novo.");
    }

    void closingOverAnotherComputersSave()
    {
        QFETCH(QString, outro);
        QFETCH(QStringList, argumentos);
        QFETCH(QList<Answer>, respostas);
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        CDHORA &w = *open<CDHORA>();
        carrega(w, QStringLiteral("Informática"), QStringLiteral("T1"));
        QCOMPARE(w.A9->text(), QStringLiteral("40"));
        // A closing date is typed so this window has its own date to write.
        w.A8->setText(QStringLiteral("20062024"));

        // whileAsking runs the other computer's save while the confirmation is open. Its change
        // therefore lands after this window loaded the class and before the closing writes.
        services().whileAsking([&] { QCOMPARE(OtherComputer::run(folder().path(), outro, argumentos), 0); });
        // Answers are queued in order: the confirmation first, then the question about differing
        // closing dates when there is one.
        for (const Answer resposta : respostas)
            services().answer(resposta);
        QTest::mouseClick(w.SSCommand4, Qt::LeftButton);

        QTEST(services().lastMessage(), "ultima");
        const platform::Row row = linhaDe(QStringLiteral("T1"));
        QTEST(row.date(QStringLiteral("A8")), "encerrada");
        QTEST(row.text(QStringLiteral("A9")), "horas");
        // A deleted class leaves no row or count to check.
        if (outro == u"apaga")
            return;
        // One approval was enrolled, so the count written and shown is 1.
        QCOMPARE(row.text(QStringLiteral("a10")), QStringLiteral("1"));
        // A9 on screen shows what was written, which is 60 when the other computer's hours were
        // kept.
        QTEST(w.A9->text(), "horas");
        QCOMPARE(w.A10->text(), QStringLiteral("1"));
        // With two answers, the second message must name both closing dates in dd/MM/yyyy form.
        if (respostas.size() > 1)
            QVERIFY2(services().messageTexts().value(1).contains(QStringLiteral(
                         "DT.ENCERRADO: \"01/06/2024\" no outro computador, \"20/06/2024\" nesta janela.")),
                     qPrintable(services().messageTexts().value(1)));
    }

    // The fees are what enrolments are charged: changed by another computer since the class was
    // loaded, a save that changed a fee too is refused (nothing written, the class offered again);
    // a save that left the fees alone writes its own change and keeps the other computer's fees.
    void aFeeAnotherComputerChanged_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("horario");
        QTest::addColumn<qint64>("taxa");
        // Only A5 was typed here, so the save writes 08:00, keeps the other computer's fees, and
        // names them after the success text.
        QTest::newRow("the schedule changed here: fees kept")
            << "A5" << "08:00"
            << sucesso + "\n\nOutro computador alterou VALOR MENSALIDADE e VALOR TOTAL depois que esta janela "
                         "carregou o registro; o que ele gravou foi mantido."
            << "08:00" << qint64(5000);
        // V1 was typed too, so nothing is written. The Yes reloads the class, so A5 shows the
        // stored 19:00 again and V1 stays at the stored 5000 hundredths.
        QTest::newRow("a fee changed here too: refused")
            << "V1" << "60"
            << "Este registro foi alterado em outro computador depois que esta janela o carregou (VALOR "
               "MENSALIDADE e VALOR TOTAL). Nada foi gravado.\n\nDeseja carregá-lo de novo? O que foi digitado "
               "nesta janela será perdido."
            << "19:00" << qint64(5000);
    }

    void aFeeAnotherComputerChanged()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, digitado);
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        CDHORA &w = *open<CDHORA>();
        carrega(w, QStringLiteral("Informática"), QStringLiteral("T1"));
        // The box named by the row must exist as a QLineEdit, otherwise the case stops here.
        auto *box = w.findChild<QLineEdit *>(caixa);
        QVERIFY(box);
        // typeOver replaces the loaded text, so the change is made after the load, as the
        // comparison with the other computer's save needs.
        typeOver(box, digitado);
        // Run before the save and outside any question, so the fee change is already stored when
        // the save is clicked.
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("mensalidade")), 0);
        if (caixa == u"V1")
            services().answer(Answer::Yes); // load the class again
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);

        // The messages are joined with |, so matching the single expected text also shows only one
        // message was recorded.
        QTEST(services().messageTexts().join(u'|'), "mensagem");
        const platform::Row row = linhaDe(QStringLiteral("T1"));
        QTEST(row.text(QStringLiteral("A5")), "horario");
        QTEST(row.value(QStringLiteral("V1")).toLongLong(), "taxa");
        QCOMPARE(row.value(QStringLiteral("V2")).toLongLong(), 20000);
        QCOMPARE(row.value(QStringLiteral("V3")).toLongLong(), 80000);
        QTEST(w.A5->text(), "horario");
        // In both rows the boxes end up holding the other computer's 200,00 and 800,00, compared
        // as Money built from hundredths.
        QCOMPARE(w.V2->money(), std::optional(platform::Money::fromUnits(20000)));
        QCOMPARE(w.V3->money(), std::optional(platform::Money::fromUnits(80000)));
    }

    void closingThatStops_data()
    {
        QTest::addColumn<QString>("curso");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<Answer>("resposta");
        QTest::addColumn<QStringList>("mensagens");
        // With an empty course or code, the check fails before the question, so no answer is
        // queued and the field's name is the only message.
        QTest::newRow("no course") << "" << "T1" << false << Answer::Yes
                                   << QStringList{"O campo [Curso], não pode ficar em branco."};
        QTest::newRow("no class code") << "Informática" << "" << false << Answer::Yes
                                       << QStringList{"O campo [Turma], não pode ficar em branco."};
        // Answering No ends the closing right after the question.
        QTest::newRow("answered no") << "Informática" << "T1" << true << Answer::No
                                     << QStringList{"Confirma o encerramento da turma?"};
        // Inglês has no T1, so a confirmed closing finds nothing and says so.
        QTest::newRow("class not stored") << "Inglês" << "T1" << true << Answer::Yes
                                          << QStringList{"Confirma o encerramento da turma?", naoEncontrado};
    }

    void closingThatStops()
    {
        QFETCH(QString, curso);
        QFETCH(QString, codigo);
        QFETCH(bool, pergunta);
        QFETCH(Answer, resposta);
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        CDHORA &w = *open<CDHORA>();
        w.A1->setEditText(curso);
        w.A4->setText(codigo);
        if (pergunta)
            services().answer(resposta);
        QTest::mouseClick(w.SSCommand4, Qt::LeftButton);

        QTEST(services().messageTexts(), "mensagens");
        if (curso.isEmpty())
            QVERIFY(temFoco(w.A1));
        else if (codigo.isEmpty())
            QVERIFY(temFoco(w.A4));
        // Whatever stopped the closing, the stored T1 keeps no closing date.
        QVERIFY(linhaDe(QStringLiteral("T1")).isNull(QStringLiteral("A8")));
    }

    void deletingAMissingClass()
    {
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        CDHORA &w = *open<CDHORA>();
        // The boxes name a class that is not stored, and nothing is loaded. A5 is typed so the
        // case can check that the boxes are kept.
        w.A1->setEditText(QStringLiteral("Inglês"));
        w.A4->setText(QStringLiteral("T1"));
        w.A5->setText(QStringLiteral("08:00"));
        services().answer(Answer::Yes);
        w.mnuApaga->trigger();

        // The question comes before the lookup. After Yes the miss is told as a warning, and the
        // one stored class stays.
        QCOMPARE(services().messageTexts(), (QStringList{"Confirma exclusão?", naoEncontrado}));
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        QCOMPARE(turmasGuardadas(), 1);
        QCOMPARE(w.A1->currentText(), QStringLiteral("Inglês"));
        QCOMPARE(w.A5->text(), QStringLiteral("08:00"));
    }

    void deletingAClass()
    {
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        guarda(QStringLiteral("Inglês"), QStringLiteral("I1"));
        umaMatricula(1, QStringLiteral("Informática"), QStringLiteral("T1"), QStringLiteral("APROVADO"));
        CDHORA &w = *open<CDHORA>();
        carrega(w, QStringLiteral("Informática"), QStringLiteral("T1"));

        // No comes first: SSCommand5 asks and changes nothing, both classes remain, and A4 keeps
        // T1.
        services().answer(Answer::No);
        QTest::mouseClick(w.SSCommand5, Qt::LeftButton);
        QCOMPARE(turmasGuardadas(), 2);
        QCOMPARE(w.A4->text(), QStringLiteral("T1"));

        services().answer(Answer::Yes);
        // Yes deletes T1, resets the boxes to their defaults, and refreshes the course list and
        // the grid at once.
        QTest::mouseClick(w.SSCommand5, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), (QStringList{"Confirma exclusão?", "Confirma exclusão?", sucesso}));
        QCOMPARE(turmasGuardadas(), 1);
        QCOMPARE(w.A1->currentText(), QString());
        QCOMPARE(w.A4->text(), QString());
        QCOMPARE(w.PS->currentText(), QStringLiteral("ABERTO"));
        QCOMPARE(w.A10->text(), QStringLiteral("0"));
        QCOMPARE(itens(w.A1), QStringList{"Inglês"});
        QCOMPARE(w.DBGrid1->rows(), 1);
        // The enrolment in the deleted class is left alone, so its approved count is still 1.
        QCOMPARE(enrolment::aprovadosNaTurma(QStringLiteral("Informática"), QStringLiteral("T1")).value(), 1);
    }

    // A file held by another computer or gone is told in the program's words; nothing is written.
    void aDataFailureIsTold_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("emUso");
        QTest::addColumn<QString>("mensagem");
        // The in-use text is the same for all three commands, while the missing-file text names
        // the command through %1.
        const QString ocupado = QStringLiteral("Operação não realizada. O arquivo de dados está em uso em outro "
                                               "computador. Tente novamente em instantes.");
        const QString ausente = QStringLiteral("Não foi possível %1. O arquivo de dados não foi encontrado na pasta do "
                                               "programa.");
        QTest::newRow("save, file in use") << "Grava" << true << ocupado;
        QTest::newRow("save, file gone") << "Grava" << false << ausente.arg(u"gravar a turma");
        QTest::newRow("closing, file in use") << "Encerrar" << true << ocupado;
        QTest::newRow("closing, file gone") << "Encerrar" << false << ausente.arg(u"encerrar a turma");
        QTest::newRow("deletion, file in use") << "Apaga" << true << ocupado;
        QTest::newRow("deletion, file gone") << "Apaga" << false << ausente.arg(u"apagar a turma");
    }

    void aDataFailureIsTold()
    {
        QFETCH(QString, comando);
        QFETCH(bool, emUso);
        QFETCH(QString, mensagem);
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        CDHORA &w = *open<CDHORA>();
        carrega(w, QStringLiteral("Informática"), QStringLiteral("T1"));
        w.A5->setText(QStringLiteral("08:00"));
        {
            // For the in-use rows, a second Database holds an open Transaction on the timetable
            // file while the command runs. For the other rows, the file is removed from the test
            // folder.
            std::unique_ptr<platform::Database> outro;
            std::unique_ptr<platform::Transaction> segura;
            if (emUso) {
                outro = std::make_unique<platform::Database>(arquivoHorarios);
                segura = std::make_unique<platform::Transaction>(*outro);
                QVERIFY(segura->ok());
            } else {
                QVERIFY(QFile::remove(folder().filePath(arquivoHorarios)));
            }
            // Closing and deletion ask first, so a Yes is queued for them; the save asks nothing.
            if (comando != u"Grava")
                services().answer(Answer::Yes);
            if (comando == u"Grava")
                w.mnuGrava->trigger();
            else if (comando == u"Encerrar")
                w.mnuEncerrar->trigger();
            else
                w.mnuApaga->trigger();
        }
        // The Database and Transaction were destroyed at the end of the scope above, before
        // linhaDe reads the table.
        QCOMPARE(services().lastMessage(), mensagem);
        // A busy file gives a Warning and a missing one gives Critical. In both cases the boxes
        // keep the class.
        QCOMPARE(services().messages().last().icon, emUso ? platform::Icon::Warning : platform::Icon::Critical);
        QCOMPARE(w.A4->text(), QStringLiteral("T1"));
        // The row can be read only when the file still exists; then the time stays 19:00 and no
        // closing date is set.
        if (emUso) {
            QCOMPARE(turmasGuardadas(), 1);
            const platform::Row row = linhaDe(QStringLiteral("T1"));
            QCOMPARE(row.text(QStringLiteral("A5")), QStringLiteral("19:00"));
            QVERIFY(row.isNull(QStringLiteral("A8")));
        }
    }

    void doubleClickOnTheListLoadsTheClass()
    {
        guarda(QStringLiteral("Informática"), QStringLiteral("T1"));
        guarda(QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("SEGUNDA"));
        CDHORA &w = *open<CDHORA>();
        // The list is on the second tab, and its second row is Inglês I1 because rows sort by
        // course.
        w.SSTab1->setCurrentIndex(1);
        w.DBGrid1->setCurrentRow(1);
        QVERIFY(w.DBGrid1->selectionModel()->isRowSelected(1, {}));
        const QRect celula = w.DBGrid1->visualRect(w.DBGrid1->model()->index(1, 0));
        QVERIFY(celula.isValid());
        // A click comes before the double click as with a real mouse, both at the centre of the
        // first cell of that row.
        QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());

        // The window returns to the first tab with the class loaded, and SEGUNDA shows the weekday
        // came from the stored row.
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QCOMPARE(w.A1->currentText(), QStringLiteral("Inglês"));
        QCOMPARE(w.A4->text(), QStringLiteral("I1"));
        QCOMPARE(w.A3->currentText(), QStringLiteral("SEGUNDA"));
    }

    // Entering a box colours it and selects its whole text or not, and Enter goes on to the next
    // box of the tab order (past the disabled count), whatever else each box does with its keys.
    void enteringABoxAndEnter_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("seleciona");
        QTest::addColumn<QString>("seguinte");
        // seleciona tells whether entering selects the whole text, and seguinte is where Enter
        // sends focus.
        QTest::newRow("course") << "A1" << false << "A4";
        QTest::newRow("class code") << "A4" << true << "PS";
        QTest::newRow("status") << "PS" << false << "A9";
        QTest::newRow("hours") << "A9" << true << "A3";
        QTest::newRow("weekday") << "A3" << false << "A5";
        QTest::newRow("time") << "A5" << true << "A6";
        QTest::newRow("places, digits only") << "A6" << true << "A2";
        QTest::newRow("shift") << "A2" << true << "A7";
        QTest::newRow("start date") << "A7" << true << "V1";
        QTest::newRow("enrolment fee") << "V1" << true << "V2";
        QTest::newRow("monthly fee") << "V2" << true << "V4";
        QTest::newRow("instalments") << "V4" << true << "V3";
        QTest::newRow("total") << "V3" << true << "A8";
        QTest::newRow("closing date") << "A8" << true << "OB";
    }

    void enteringABoxAndEnter()
    {
        QFETCH(QString, campo);
        QFETCH(bool, seleciona);
        QFETCH(QString, seguinte);
        open<CDHORA>();
        // control finds the box by object name, and edicaoDe gives the line edit whose selection
        // and text are checked.
        QWidget *box = control(campo);
        QLineEdit *linha = edicaoDe(box);
        // An empty box is given 1 so the selection check means something, since an empty selection
        // always equals empty text. A MaskedEdit is judged by clipText, because its text holds
        // placeholder marks even when empty.
        if (auto *masked = qobject_cast<platform::MaskedEdit *>(box); masked && masked->clipText().isEmpty())
            masked->setText(QStringLiteral("1"));
        else if (linha->text().isEmpty())
            linha->setText(QStringLiteral("1"));
        // Deselected beforehand so that any selection seen comes from entering the box.
        linha->deselect();

        box->setFocus();
        // Entering paints the base with focusColour, and leaving restores fieldColour.
        QCOMPARE(box->palette().color(QPalette::Base), platform::focusColour);
        QCOMPARE(linha->selectedText() == linha->displayText(), seleciona);
        QTest::keyClick(box, Qt::Key_Return);
        // Enter moves focus through the event loop, so the arrival is awaited.
        QTRY_VERIFY(temFoco(control(seguinte)));
        QCOMPARE(box->palette().color(QPalette::Base), platform::fieldColour);
        QVERIFY(services().messages().isEmpty());
    }

    // What leaving a box puts right: no hours are none, no amount is zero, a start date the box
    // would not keep is today's and a closing date it would not keep is none.
    void leavingABox_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        // Empty hours become 0 and empty amounts 0,00, while a typed fee such as 50,5 is left as
        // typed.
        QTest::newRow("no hours") << "A9" << "" << "0";
        QTest::newRow("hours") << "A9" << "40" << "40";
        QTest::newRow("no enrolment fee") << "V1" << "" << "0,00";
        QTest::newRow("no monthly fee") << "V2" << "" << "0,00";
        QTest::newRow("no total") << "V3" << "" << "0,00";
        QTest::newRow("a fee") << "V1" << "50,5" << "50,5";
        QTest::newRow("start date") << "A7" << "01042024" << "01/04/2024";
        // A start date that is impossible, short or empty falls back to 15/03/2024. A closing date
        // that is impossible or short is emptied to its bare mask.
        QTest::newRow("impossible start date") << "A7" << "31022024" << "15/03/2024";
        QTest::newRow("incomplete start date") << "A7" << "0104" << "15/03/2024";
        QTest::newRow("no start date") << "A7" << "" << "15/03/2024";
        QTest::newRow("closing date") << "A8" << "20062024" << "20/06/2024";
        QTest::newRow("impossible closing date") << "A8" << "31022024" << "__/__/____";
        QTest::newRow("incomplete closing date") << "A8" << "2006" << "__/__/____";
    }

    void leavingABox()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        open<CDHORA>();
        // Every row names a QLineEdit, masked or not, which the static_cast relies on. A
        // MaskedEdit gets the text through its own setText.
        auto *box = static_cast<QLineEdit *>(control(campo));
        box->setFocus();
        if (auto *masked = qobject_cast<platform::MaskedEdit *>(box))
            masked->setText(digitado);
        else
            box->setText(digitado);
        leave(box);
        // Focus leaves through queued events, so the loss is awaited before the box is read.
        QTRY_VERIFY(!box->hasFocus());
        QTEST(conteudo(box), "mostrado");
        // These corrections are silent: no message is shown.
        QVERIFY(services().messages().isEmpty());
    }

    // The menu's "&Volta" has no action of its own: only the picture button closes the window.
    void onlyThePictureButtonCloses()
    {
        // QPointer becomes null if closing deletes the window, so the final check accepts a window
        // that is either gone or hidden.
        QPointer<CDHORA> w = open<CDHORA>();
        w->mnuVolta->trigger();
        QVERIFY(w && w->isVisible());
        QTest::mouseClick(w->SSCommand8, Qt::LeftButton);
        QVERIFY(!w || !w->isVisible());
    }

    void horariosOpensTheTimetableSearch()
    {
        // A plain QWidget is registered under HORA so the button has a window to open, and the
        // registry is then asked for it by the same name.
        platform::windows().add(QStringLiteral("HORA"), [] { return new QWidget; });
        CDHORA &w = *open<CDHORA>();
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QWidget *hora = platform::windows().find(QStringLiteral("HORA"));
        QVERIFY(hora);
        QVERIFY(hora->isVisible());
    }
};

VESDRA_TEST_MAIN(CdhoraTest)
#include "tst_cdhora.moc"
