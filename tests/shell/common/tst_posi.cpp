/*
 * Drives the Posi dialog with QTest key and mouse events and checks four things: its title and
 * fixed item list, how prepara selects an item for a word whatever its letter case, and what
 * resultado returns and writes back after each way of closing. Two helpers act on a dialog that is
 * already prepared and shown: escolhe picks an item and fecha closes the dialog. The outcome test
 * calls prepara, show, the helpers and then resultado, in that order. novaPosicaoWaitsForTheUser
 * lets the static NovaPosição run its own modal loop and drives it from a zero-delay timer.
 */
#include "shell/common/posi.h"
#include "window_test.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using shell::Posi;

namespace {

// Picks an item the way a person does on a closed drop-down list: arrow keys.
void escolhe(Posi &posi, const QString &item)
{
    // findText gives -1 for an absent item, and QVERIFY then returns from the helper before the
    // loops could walk toward a negative index.
    const int alvo = posi.A1->findText(item);
    QVERIFY(alvo >= 0);
    // Moving one key press at a time sends each index change through the widget's own keyboard
    // handling, as a user's would. Only one loop runs, for the needed direction, and neither runs
    // when the item is already current.
    while (posi.A1->currentIndex() < alvo)
        QTest::keyClick(posi.A1, Qt::Key_Down);
    while (posi.A1->currentIndex() > alvo)
        QTest::keyClick(posi.A1, Qt::Key_Up);
    QCOMPARE(posi.A1->currentText(), item);
}

// Closes the dialog in one of four named ways. Any other word, such as "close" in the data tables,
// falls back to close(), the path the window's close box takes.
void fecha(Posi &posi, const QString &como)
{
    if (como == u"OK")
        QTest::mouseClick(posi.Command1, Qt::LeftButton);
    else if (como == u"Enter")
        QTest::keyClick(posi.A1, Qt::Key_Return);
    else if (como == u"Cancela")
        QTest::mouseClick(posi.Command2, Qt::LeftButton);
    else if (como == u"Esc")
        QTest::keyClick(posi.A1, Qt::Key_Escape);
    else
        posi.close();
}

} // namespace

class PosiTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    // A failed begin() stops the test before any dialog is created.
    void init() { QVERIFY(begin()); }
    void cleanup() { finish(); }

    void dialogOffersTheFourPositions()
    {
        Posi posi;
        QCOMPARE(posi.windowTitle(), QStringLiteral("Nova Posição"));
        QStringList itens;
        for (int i = 0; i < posi.A1->count(); ++i)
            itens.append(posi.A1->itemText(i));
        // QStringList comparison is ordered, so the dialog must list the items in exactly this
        // sequence.
        QCOMPARE(itens, (QStringList{"MATRICULADO", "DESISTENTE", "REPROVADO", "APROVADO"}));
        // The list is not editable, so a user can only pick one of the four items, never type a
        // new word.
        QVERIFY(!posi.A1->isEditable());
        QVERIFY(posi.Command1->isDefault());
    }

    void positionIsShownIgnoringCase_data()
    {
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("same letters") << "DESISTENTE" << "DESISTENTE";
        QTest::newRow("enrolment window's letters") << "Matriculado" << "MATRICULADO";
        QTest::newRow("lower case") << "aprovado" << "APROVADO";
        // A word not in the list, or an empty one, leaves no item selected, so currentText is
        // empty.
        QTest::newRow("unknown word") << "TRANSFERIDO" << "";
        QTest::newRow("empty") << "" << "";
    }

    void positionIsShownIgnoringCase()
    {
        QFETCH(QString, posicao);
        QFETCH(QString, mostrada);
        Posi posi;
        posi.prepara(posicao);
        QCOMPARE(posi.A1->currentText(), mostrada);
    }

    void outcome_data()
    {
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QStringList>("escolhas");
        QTest::addColumn<QString>("como");
        // mudou is what resultado returns; final is what posicao holds afterwards. In every row,
        // Cancela, Esc and the close box leave posicao as given and report false.
        QTest::addColumn<bool>("mudou");
        QTest::addColumn<QString>("final");
        QTest::newRow("another item, OK") << "DESISTENTE" << QStringList{"APROVADO"} << "OK" << true << "APROVADO";
        QTest::newRow("another item, Enter") << "DESISTENTE" << QStringList{"REPROVADO"} << "Enter" << true
                                             << "REPROVADO";
        // Leaving an item and coming back to it counts as no change. resultado compares the final
        // item with the starting word, not whether the user moved.
        QTest::newRow("away and back, OK") << "DESISTENTE" << QStringList{"APROVADO", "DESISTENTE"} << "OK" << false
                                           << "DESISTENTE";
        QTest::newRow("another item, Cancela") << "DESISTENTE" << QStringList{"APROVADO"} << "Cancela" << false
                                               << "DESISTENTE";
        QTest::newRow("another item, Esc") << "DESISTENTE" << QStringList{"APROVADO"} << "Esc" << false
                                           << "DESISTENTE";
        QTest::newRow("another item, close box") << "DESISTENTE" << QStringList{"MATRICULADO"} << "close" << false
                                                 << "DESISTENTE";
        QTest::newRow("OK at once") << "APROVADO" << QStringList{} << "OK" << false << "APROVADO";
        // "Matriculado" is shown as MATRICULADO. OK without any pick still reports a change and
        // writes the upper-case text, while Cancela keeps the original letters.
        QTest::newRow("other letters, OK at once") << "Matriculado" << QStringList{} << "OK" << true
                                                   << "MATRICULADO";
        QTest::newRow("other letters, Cancela") << "Matriculado" << QStringList{} << "Cancela" << false
                                                << "Matriculado";
        // With no item selected, OK without a pick keeps the unknown or empty word and reports
        // false.
        QTest::newRow("unknown word, OK at once") << "TRANSFERIDO" << QStringList{} << "OK" << false
                                                  << "TRANSFERIDO";
        QTest::newRow("empty, OK at once") << "" << QStringList{} << "OK" << false << "";
        QTest::newRow("unknown word, an item picked") << "TRANSFERIDO" << QStringList{"REPROVADO"} << "OK" << true
                                                      << "REPROVADO";
    }

    void outcome()
    {
        QFETCH(QString, posicao);
        QFETCH(QStringList, escolhas);
        QFETCH(QString, como);
        QFETCH(bool, mudou);
        QFETCH(QString, final);

        Posi posi;
        posi.prepara(posicao);
        posi.show();
        for (const QString &item : escolhas)
            escolhe(posi, item);
        fecha(posi, como);

        // Every way of closing must hide the dialog before its result is read.
        QVERIFY(!posi.isVisible());
        // resultado receives posicao and rewrites it only when it reports a change; the next
        // comparison checks the written value.
        QCOMPARE(posi.resultado(posicao), mudou);
        QCOMPARE(posicao, final);
    }

    void novaPosicaoWaitsForTheUser_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("mudou");
        QTest::addColumn<QString>("final");
        QTest::newRow("OK") << "OK" << true << "APROVADO";
        QTest::newRow("Cancela") << "Cancela" << false << "Matriculado";
    }

    void novaPosicaoWaitsForTheUser()
    {
        QFETCH(QString, como);
        QFETCH(bool, mudou);
        QFETCH(QString, final);

        // NovaPosição blocks inside its own modal loop, so the dialog can only be driven from an
        // event queued before the call; the single-shot timer fires once that loop runs. If no
        // Posi is the active modal widget, closing every window ends the loop, so the test fails
        // on the comparisons instead of hanging.
        QTimer::singleShot(0, this, [&] {
            auto *posi = qobject_cast<Posi *>(QApplication::activeModalWidget());
            if (!posi) {
                QApplication::closeAllWindows();
                return;
            }
            escolhe(*posi, QStringLiteral("APROVADO"));
            fecha(*posi, como);
        });
        QString posicao = QStringLiteral("Matriculado");
        // With APROVADO picked, OK writes it and returns true; Cancela returns false and leaves
        // "Matriculado" with its original letters.
        QCOMPARE(Posi::NovaPosição(posicao), mudou);
        QCOMPARE(posicao, final);
    }
};

// QTEST_MAIN creates a QApplication, which the dialog's widgets need.
QTEST_MAIN(PosiTest)
#include "tst_posi.moc"
