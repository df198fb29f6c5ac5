/*
 * Tests the CADEMPE window, which edits the school row of table C15 in the school data file. init
 * gives every test a known row, and each test opens the window through the WindowTest helpers and
 * works its fields and buttons as a user would. stored then reads the row back, which checks what
 * reached the file rather than what the window shows. The tests cover showing the row, storing by
 * button or on close, a table with no row, a locked file, the CNPJ check, Enter navigation and how
 * the e-mail field takes typing.
 */
#include "platform/database.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "shell/cadempe.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "window_test.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class CadempeTest : public QObject, public WindowTest {
    Q_OBJECT


    static QString stored(const QString &column)
    {
        platform::Database db(shell::arquivoEscola);
        return db.scalar(QStringLiteral("SELECT %1 FROM C15 ORDER BY rowid LIMIT 1").arg(column)).toString();
    }

private slots:
    void init()
    {
        // begin is given the shell's data files and must succeed before any Database is opened.
        // The UPDATE then sets the same NOME, FONE, CEP and EMAIL for every test.
        QVERIFY(begin(shell::arquivosDoShell()));
        platform::Database db(shell::arquivoEscola);
        QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Modelo', FONE = '1234', CEP = '01310100', "
                                       "EMAIL = 'Contato@Escola.com'")));
    }

    void cleanup() { finish(); }

    void showsTheStoredRow()
    {
        auto *w = open<shell::CADEMPE>();
        QCOMPARE(w->A1->text(), QStringLiteral("Escola Modelo"));
        // The CEP is stored as eight bare digits and shown with the mask applied: 01310100 becomes
        // 01.310-100.
        QCOMPARE(w->A14->text(), QStringLiteral("01.310-100"));
        w->close();
    }

    void gravaStoresAtOnceAndClosingStoresTheRest()
    {
        auto *w = open<shell::CADEMPE>();
        // The apostrophe checks that the name reaches the file intact.
        w->A1->setText(QStringLiteral("Escola D'Ávila"));
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        // A click on SSCommand1 stores at once and confirms with exactly one message.
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Operação realizada.")});
        QCOMPARE(stored(QStringLiteral("NOME")), QStringLiteral("Escola D'Ávila"));

        {   // another computer changes a field this window leaves alone
            // This second connection changes FONE after the window was opened, and the window must
            // not write its own copy back over it.
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET FONE = '9999'")));
        }
        w->A12->setText(QStringLiteral("Recife"));
        // These are typed as plain digits, and the stored CEP stays the eight digits without the
        // mask's dots and dash.
        w->A14->setText(QStringLiteral("50000123"));
        w->close(); // the close box, without Grava
        QCOMPARE(stored(QStringLiteral("CIDADE")), QStringLiteral("Recife"));
        QCOMPARE(stored(QStringLiteral("CEP")), QStringLiteral("50000123"));
        QCOMPARE(stored(QStringLiteral("FONE")), QStringLiteral("9999"));
        // The close stored the edits without showing a message of its own, so the message from
        // SSCommand1 is still the only one.
        QCOMPARE(services().messages().size(), 1);
    }

    void aTableWithoutARowGetsOne()
    {
        {
            platform::Database db(shell::arquivoEscola);
            // Emptying the table leaves the window with no row to load.
            QVERIFY(db.exec(QStringLiteral("DELETE FROM C15")));
        }
        auto *w = open<shell::CADEMPE>();
        w->A1->setText(QStringLiteral("Nova Escola"));
        // The click on SSCommand5 must add a row rather than update nothing. nomeDaEscola then
        // reads the new name from that row.
        QTest::mouseClick(w->SSCommand5, Qt::LeftButton);
        QCOMPARE(stored(QStringLiteral("NOME")), QStringLiteral("Nova Escola"));
        QCOMPARE(shell::nomeDaEscola()->value_or(QString()), QStringLiteral("Nova Escola"));
    }

    void aLockedFileKeepsTheWindowAndTheEdits()
    {
        auto *w = open<shell::CADEMPE>();
        w->A1->setText(QStringLiteral("Outra"));
        platform::Database other(shell::arquivoEscola);
        // The open transaction on another connection holds the file, so the close's store cannot
        // commit.
        auto holding = std::make_unique<platform::Transaction>(other);
        // A failed store refuses the close. The window stays up with its edit and reports the
        // failure in one message.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        // Ending the transaction releases the file, and the second close then stores the edit that
        // was kept.
        holding.reset();
        QVERIFY(w->close());
        QCOMPARE(stored(QStringLiteral("NOME")), QStringLiteral("Outra"));
    }

    // Each row gives the text typed into the CNPJ field A23, the text expected after leaving it,
    // and whether the focus must come back. An empty expected text means the value was dropped.
    // Letters are accepted and shown in capitals. Wrong check digits bring the focus back, while
    // thirteen characters are cleared without it.
    void cnpjWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("focusBack");
        QTest::newRow("valid stays") << "11222333000181" << "11222333/0001-81" << false;
        QTest::newRow("wrong check digits") << "11222333000182" << "" << true;
        QTest::newRow("thirteen digits") << "1122233300018" << "" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("letters, shown as capitals") << "12abc34501de35" << "12ABC345/01DE-35" << false;
        QTest::newRow("letters, wrong check digit") << "12ABC34501DE36" << "" << true;
        QTest::newRow("letters, thirteen") << "12ABC34501DE3" << "" << false;
    }

    void cnpjWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(bool, focusBack);
        auto *w = open<shell::CADEMPE>();
        w->A23->setFocus();
        w->A23->setCursorPosition(0);
        QTest::keyClicks(w->A23, typed);
        leave(w->A23);
        // An empty clipText counts as no value, so the mask's fixed characters are not compared.
        QCOMPARE(w->A23->clipText().isEmpty() ? QString() : w->A23->text(), after);
        // The focus may return only once queued events run, so QTRY_COMPARE waits for it.
        QTRY_COMPARE(w->A23->hasFocus(), focusBack);
        // A bad CNPJ is cleared or refocused without a message box.
        QVERIFY(services().messages().isEmpty());
        w->close();
        // Closing stores the field as shown, with the slash and dash in the valid cases.
        QCOMPARE(stored(QStringLiteral("CNPJ")), after);
    }

    // Enter moves on along the fields as Tab does; in the e-mail box it adds nothing to the address.
    void enterMovesToTheNextField()
    {
        auto *w = open<shell::CADEMPE>();
        // This is the order in which Enter visits the fields, which is not the order of their
        // names.
        const QList<QWidget *> chain = {w->A1, w->A4, w->A6, w->A23, w->A10, w->A9,
                                        w->A11, w->A12, w->A13, w->A14, w->A15};
        chain.first()->setFocus();
        for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), chain.at(i + 1));
        }
        // Enter in the last field moves the focus away and adds no character to the address.
        QTest::keyClick(w->A15, Qt::Key_Return);
        QTRY_VERIFY(!w->A15->hasFocus());
        QCOMPARE(w->A15->text(), QStringLiteral("Contato@Escola.com"));
        w->close();
    }

    void emailTurnsSmallAndGrowsAtTheEnd()
    {
        auto *w = open<shell::CADEMPE>();
        w->A15->setFocus();
        // The cursor is put at the start, yet the letters typed next go to the end, and the whole
        // address turns lower-case.
        w->A15->setCursorPosition(0);
        QTest::keyClicks(w->A15, QStringLiteral("BR"));
        QCOMPARE(w->A15->text(), QStringLiteral("contato@escola.combr"));
        QTest::keyClick(w->A15, Qt::Key_Backspace);
        QCOMPARE(w->A15->text(), QStringLiteral("contato@escola.comb"));
        // Typing over a full selection also appends to the text instead of replacing it.
        w->A15->selectAll();
        QTest::keyClicks(w->A15, QStringLiteral("X"));
        QCOMPARE(w->A15->text(), QStringLiteral("contato@escola.combx"));
        w->close();
    }
};

QTEST_MAIN(CadempeTest)
#include "tst_cadempe.moc"
