/*
 * Drives the staff register window through the focus changes, clicks and menu actions a user
 * makes, and checks the boxes, the list, the stored rows and the messages the scripted services
 * record. init gives each test an empty staff schema, while staff and incluiInstrutor store rows
 * directly, as another computer would, before or after the window opens. The rules covered are the
 * ones leaving a box applies (number padding and loading, name lookup, CPF and entry-date checks)
 * and the save, delete and clear commands, reached both by button and by menu action. Concurrent
 * changes come from the registered "muda" function, run through OtherComputer, and from a
 * transaction held on a second connection. cleanup fails a test that leaves the services busy.
 */
#include "other_computer.h"
#include "platform/database.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "registrations/instruto.h"
#include "shell/common/value_boxes.h"
#include "registrations/records/instrutor.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace registrations;
using platform::Answer;

namespace {

// Passes the check-digit rule; the wrong number below differs from it only in the tenth digit, so
// only the check fails.
const QString validCpf = QStringLiteral("52998224725");
const QString wrongCheckDigits = QStringLiteral("52998224735");
// Entry dates that are empty or do not exist become this date, shown as "15/03/2024".
const QDate today(2024, 3, 15); // the scripted services' today

// Record stored directly, bypassing the window. A3 shows as "03/02/2020" and the CPF as
// "529.982.247-25" once loaded; with no phone the list shows "0001|Ana|".
Instrutor staff(const QString &numero, const QString &nome, const QString &fone = {})
{
    Instrutor i;
    i.A1 = numero;
    i.A2 = nome;
    i.A3 = QDate(2020, 2, 3);
    i.A4 = validCpf;
    i.A6 = QStringLiteral("FEM.");
    i.A7 = fone;
    i.A11 = QStringLiteral("Campinas");
    i.A14 = QStringLiteral("Inglês\nTer 19h");
    return i;
}

// Reads the file directly, so a count shows what is stored regardless of what the window shows.
int rowCount()
{
    platform::Database db(arquivoInstrutores);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM INSTRUTOR")).toInt();
}

// Another computer changes one column of staff member 0001: arguments column, value.
const bool outroMuda = OtherComputer::define(QStringLiteral("muda"), [](const QStringList &a) {
    // Takes the column name from the first argument, spliced into the SQL, and binds the value
    // from the second. It returns 0 only when the update ran and changed exactly one row.
    platform::Database db(arquivoInstrutores);
    return db.exec(QStringLiteral("UPDATE INSTRUTOR SET %1 = ? WHERE A1 = '0001'").arg(a.value(0)), {a.value(1)})
                   && db.rowsAffected() == 1
               ? 0
               : 1;
});

} // namespace

class InstrutoTest : public QObject, public WindowTest {
    Q_OBJECT

    // A new staff member typed in, each box left the way a person leaves it.
    static void typeNew(INSTRUTO *w, const QString &numero, const QString &nome)
    {
        // Each box is left so its rule runs: "12" becomes "0012", and "01022024" is stored as 1
        // February 2024. A7 is not left, so the command that follows has to pick up its text as
        // typed.
        typeOver(w->A1, numero);
        leave(w->A1);
        w->A2->setEditText(nome);
        leave(w->A2);
        typeOver(w->A3, QStringLiteral("01022024"));
        leave(w->A3);
        typeOver(w->A4, validCpf);
        leave(w->A4);
        typeOver(w->A7, QStringLiteral("3333-4444"));
    }

    static QStringList listed(INSTRUTO *w)
    {
        QStringList rows;
        // One string per list row from its first three columns, for example "0002|Bruno|2222".
        for (int r = 0; r < w->DBGrid1->rows(); ++r)
            rows << w->DBGrid1->shownText(r, 0) + u'|' + w->DBGrid1->shownText(r, 1) + u'|' + w->DBGrid1->shownText(r, 2);
        return rows;
    }

    static QStringList names(INSTRUTO *w)
    {
        QStringList items;
        for (int i = 0; i < w->A2->count(); ++i)
            items << w->A2->itemText(i);
        return items;
    }

    static bool emptyButTheNumber(INSTRUTO *w)
    {
        // The masked boxes are read with clipText, without their separators, so an empty mask
        // counts as empty. A1 is left out because the window proposes a number.
        return w->A2->currentText().isEmpty() && w->A3->clipText().isEmpty() && w->A4->clipText().isEmpty()
               && w->A5->text().isEmpty() && w->A6->currentText().isEmpty() && w->A7->text().isEmpty()
               && w->A11->text().isEmpty() && w->A14->toPlainText().isEmpty();
    }

private slots:
    void init()
    {
        QVERIFY(begin({esquemaInstrutores()}));
    }

    void cleanup()
    {
        // Read before finish and checked after, so finish runs even when a test leaves the
        // services busy.
        const bool busy = services().busy();
        finish();
        QVERIFY(!busy);
    }

    void opensOnAnEmptyRegister()
    {
        INSTRUTO *w = open<INSTRUTO>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Funcionários"));
        // An empty register proposes 0001 and puts the focus in the number box.
        QCOMPARE(w->A1->text(), QStringLiteral("0001"));
        QCOMPARE(w->DBGrid1->rows(), 0);
        QCOMPARE(w->A2->count(), 0);
        QTRY_VERIFY(w->A1->hasFocus());
        QVERIFY(emptyButTheNumber(w));
        QVERIFY(services().messages().isEmpty());
    }

    void opensWithTheListAndTheNamesByName()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Zélia"), QStringLiteral("1111"))).resultado,
                 Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Bruno"), QStringLiteral("2222"))).resultado,
                 Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0003", QStringLiteral("Bruno"), QStringLiteral("3333"))).resultado,
                 Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        // Three rows give 0004 as the proposal. The list and the name box are sorted by name with
        // duplicates kept, and no name is preselected.
        QCOMPARE(w->A1->text(), QStringLiteral("0004"));
        QCOMPARE(w->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nr"));
        QCOMPARE(w->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        QCOMPARE(w->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Fone"));
        QCOMPARE(listed(w), (QStringList{"0002|Bruno|2222", "0003|Bruno|3333", "0001|Zélia|1111"}));
        QCOMPARE(names(w), (QStringList{"Bruno", "Bruno", "Zélia"}));
        QVERIFY(w->A2->currentText().isEmpty());
    }

    void aMissingFileIsToldOnceWhenTheWindowOpens()
    {
        // Removed before the window opens: exactly one message, and no number is proposed.
        QVERIFY(QFile::remove(folder().filePath(arquivoInstrutores)));
        INSTRUTO *w = open<INSTRUTO>();
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Não foi possível ler o cadastro de funcionários")));
        QCOMPARE(w->A1->text(), QString());
    }

    void leavingTheCpfBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("focusBack");
        // Only wrong check digits bring the focus back. A CPF with too few digits is cleared like
        // a wrong one but lets the focus move on to A5. No case shows a message.
        QTest::newRow("valid") << validCpf << validCpf << false;
        QTest::newRow("wrong check digits") << wrongCheckDigits << "" << true;
        QTest::newRow("too few digits") << "5299822472" << "" << false;
        QTest::newRow("empty") << "" << "" << false;
    }

    void leavingTheCpfBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, focusBack);
        INSTRUTO *w = open<INSTRUTO>();
        typeOver(w->A4, typed);
        QCOMPARE(w->A4->clipText(), typed);
        leave(w->A4);
        QCOMPARE(w->A4->clipText(), kept);
        QTRY_COMPARE(w->A4->hasFocus(), focusBack);
        QCOMPARE(w->A5->hasFocus(), !focusBack);
        QVERIFY(services().messages().isEmpty());
    }

    void leavingTheNumberBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name"); // after leaving
        // A number is padded to four digits before the lookup, so "7" loads 0007. Text that is not
        // a number stays as typed; like a number nobody has, it leaves the boxes as they were.
        QTest::newRow("existing, typed short") << "7" << "0007" << "Carla";
        QTest::newRow("existing, typed in full") << "0007" << "0007" << "Carla";
        QTest::newRow("nobody's number keeps the boxes") << "8" << "0008" << "Typed Before";
        QTest::newRow("not a number keeps the boxes") << "7'" << "7'" << "Typed Before";
    }

    void leavingTheNumberBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        Instrutor carla = staff("0007", QStringLiteral("Carla"), QStringLiteral("9999-0000"));
        QCOMPARE(incluiInstrutor(carla).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        // Boxes filled beforehand show whether the load replaced them. Carla has no A5, so a load
        // must empty it.
        w->A2->setEditText(QStringLiteral("Typed Before"));
        w->A5->setText(QStringLiteral("RG antes"));
        typeOver(w->A1, typed);
        leave(w->A1);
        QCOMPARE(w->A1->text(), shown);
        QCOMPARE(w->A2->currentText(), name);
        if (name == u"Carla") {
            QCOMPARE(w->A3->text(), QStringLiteral("03/02/2020"));
            QCOMPARE(w->A4->text(), QStringLiteral("529.982.247-25"));
            QCOMPARE(w->A5->text(), QString()); // every box, empty ones too
            QCOMPARE(w->A6->currentText(), QStringLiteral("FEM."));
            QCOMPARE(w->A7->text(), QStringLiteral("9999-0000"));
            QCOMPARE(w->A11->text(), QStringLiteral("Campinas"));
            QCOMPARE(w->A14->toPlainText(), QStringLiteral("Inglês\nTer 19h"));
        } else {
            QCOMPARE(w->A5->text(), QStringLiteral("RG antes"));
        }
        // The focus moves to the name box whichever case ran.
        QTRY_VERIFY(w->A2->hasFocus());
        QVERIFY(services().messages().isEmpty());
    }

    // A load that cannot read the file keeps what the boxes show, but says so: otherwise a staff
    // member stored under that number would look like nobody.
    void aLoadThatCannotReadTheFileIsTold_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::newRow("leaving the number box") << false;
        QTest::newRow("leaving the name box") << true;
    }

    void aLoadThatCannotReadTheFileIsTold()
    {
        QFETCH(bool, byName);
        QCOMPARE(incluiInstrutor(staff("0007", QStringLiteral("Carla"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        QVERIFY(services().messages().isEmpty());
        w->A2->setEditText(QStringLiteral("Typed Before"));
        w->A5->setText(QStringLiteral("RG antes"));
        // Removed after opening, so the window already holds the list; only the load finds the
        // file gone.
        QVERIFY(QFile::remove(folder().filePath(arquivoInstrutores)));
        if (byName) {
            w->A2->setFocus();
            w->A2->setEditText(QStringLiteral("Carla"));
            leave(w->A2);
        } else {
            typeOver(w->A1, QStringLiteral("7"));
            leave(w->A1);
        }
        // Exactly one message, whichever box was left. The boxes keep their text, including the
        // name just typed in the name case.
        QCOMPARE(services().messages().size(), 1);
        QCOMPARE(services().lastMessage(),
                 QStringLiteral("Não foi possível ler o cadastro de funcionários (instruto.mdb). O arquivo de dados "
                                "não foi encontrado na pasta do programa."));
        QCOMPARE(w->A2->currentText(), byName ? QStringLiteral("Carla") : QStringLiteral("Typed Before"));
        QCOMPARE(w->A5->text(), QStringLiteral("RG antes"));
    }

    void leavingTheNameBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("number"); // after leaving
        // The match ignores letter case, the accented letter included. Of two Brunos, 0003 was
        // stored before 0001 and is the one loaded; a name nobody has leaves the number at 0009.
        QTest::newRow("other letter case") << "ANA D'ÁVILA" << "0002";
        QTest::newRow("same name twice: the first written") << "Bruno" << "0003";
        QTest::newRow("nobody of that name") << "Ana Davila" << "0009";
    }

    void leavingTheNameBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, number);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Ana D'Ávila"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0003", QStringLiteral("Bruno"), QStringLiteral("3"))).resultado,
                 Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Bruno"), QStringLiteral("1"))).resultado,
                 Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        // Set without leaving the box, so no load runs before the name is typed.
        w->A1->setText(QStringLiteral("0009"));
        w->A2->setFocus();
        w->A2->setEditText(typed);
        leave(w->A2);
        QCOMPARE(w->A1->text(), number);
        QVERIFY(services().messages().isEmpty());
    }

    void entryDateOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("told");
        // "31022023" is a complete but impossible date and is replaced like the incomplete "0501";
        // only the empty box is replaced in silence.
        QTest::newRow("valid") << "05012023" << "05/01/2023" << false;
        QTest::newRow("31st of February") << "31022023" << "15/03/2024" << true;
        QTest::newRow("incomplete") << "0501" << "15/03/2024" << true;
        QTest::newRow("empty") << "" << "15/03/2024" << false;
    }

    // A date typed that does not exist becomes today's, and the user is told; an empty box takes
    // today's without a word.
    void entryDateOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, told);
        INSTRUTO *w = open<INSTRUTO>();
        typeOver(w->A3, typed);
        leave(w->A3);
        QCOMPARE(w->A3->text(), shown);
        QCOMPARE(services().messageTexts(),
                 told ? QStringList{QStringLiteral("A data digitada não existe e foi trocada pela data de hoje.")}
                      : QStringList{});
        // The focus stays in the date box only when the user was told.
        QCOMPARE(w->A3->hasFocus(), told);
    }

    void incluiStoresWhatTheBoxesShow()
    {
        INSTRUTO *w = open<INSTRUTO>();
        typeNew(w, QStringLiteral("12"), QStringLiteral("Maria D'Ajuda"));
        typeOver(w->A6, QStringLiteral("FEM."));
        typeOver(w->A14, QStringLiteral("Violao"));
        // Return inside the remarks box starts a new line, which is stored as "\n".
        QTest::keyClick(w->A14, Qt::Key_Return);
        QTest::keyClicks(w->A14, QStringLiteral("Sab 9h"));
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);

        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Inclusão realizada com sucesso.")});
        const std::optional<Instrutor> stored = *instrutorPorNumero(QStringLiteral("0012"));
        QVERIFY(stored);
        QCOMPARE(stored->A2, QStringLiteral("Maria D'Ajuda"));
        QCOMPARE(stored->A3, QDate(2024, 2, 1));
        QCOMPARE(stored->A4, validCpf);
        QCOMPARE(stored->A6, QStringLiteral("FEM."));
        QCOMPARE(stored->A7, QStringLiteral("3333-4444"));
        QCOMPARE(stored->A14, QStringLiteral("Violao\nSab 9h"));
        // After the save the list shows the new row, but the name box still has no items.
        QCOMPARE(listed(w), QStringList{"0012|Maria D'Ajuda|3333-4444"});
        // The boxes keep what they show; the name list is only read again by Limpa.
        QCOMPARE(w->A1->text(), QStringLiteral("0012"));
        QCOMPARE(names(w), QStringList());

        // A second save of the same number is refused, and the row count stays 1.
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), QStringLiteral("Está inclusão já foi realizada, verifique."));
        QCOMPARE(rowCount(), 1);
    }

    void incluiRefusesATakenNumberWhateverTheName()
    {
        QCOMPARE(incluiInstrutor(staff("0005", QStringLiteral("Carla"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        // The number is set directly and the name differs from the stored one. The refusal depends
        // on the number only, and the stored name stays Carla.
        w->A1->setText(QStringLiteral("0005"));
        w->A2->setEditText(QStringLiteral("Outra Pessoa"));
        w->fdgf->trigger();
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Está inclusão já foi realizada, verifique.")});
        QCOMPARE(instrutorPorNumero(QStringLiteral("0005")).value()->A2, QStringLiteral("Carla"));
    }

    void savingWithoutNameOrNumber_data()
    {
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("inclui, both empty: the name first")
            << false << "" << "O campo [Nome], não pode ficar em branco." << "A2";
        QTest::newRow("inclui, number empty") << false << "Ana" << "O campo [Número], não pode ficar em branco." << "A1";
        QTest::newRow("altera, both empty") << true << "" << "O campo [Nome], não pode ficar em branco." << "A2";
        QTest::newRow("altera, number empty") << true << "Ana" << "O campo [Número], não pode ficar em branco." << "A1";
    }

    void savingWithoutNameOrNumber()
    {
        QFETCH(bool, altera);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        INSTRUTO *w = open<INSTRUTO>();
        w->A1->clear();
        w->A2->setEditText(name);
        // A7 holds the focus so the command has a box to leave before it checks.
        w->A7->setFocus();
        (altera ? w->jkl : w->fdgf)->trigger();
        QCOMPARE(services().messageTexts(), QStringList{message});
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QCOMPARE(rowCount(), 0);
        // The entry date rule ran all the same.
        QCOMPARE(w->A3->text(), QStringLiteral("15/03/2024"));
    }

    void alteraRewritesTheStaffMemberOfThatNumber()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"), QStringLiteral("1111"))).resultado,
                 Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Bia"), QStringLiteral("2222"))).resultado,
                 Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        typeOver(w->A1, QStringLiteral("2"));
        leave(w->A1);
        QCOMPARE(w->A2->currentText(), QStringLiteral("Bia"));
        w->A2->setEditText(QStringLiteral("Beatriz"));
        w->A7->setFocus();
        // end(false) puts the caret after "2222" without selecting, so "-9" is appended: "2222-9".
        w->A7->end(false);
        QTest::keyClicks(w->A7, QStringLiteral("-9"));
        QTest::mouseClick(w->SSCommand4, Qt::LeftButton);

        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Alteração realizada com sucesso.")});
        const std::optional<Instrutor> stored = *instrutorPorNumero(QStringLiteral("0002"));
        QCOMPARE(stored->A2, QStringLiteral("Beatriz"));
        QCOMPARE(stored->A7, QStringLiteral("2222-9"));
        // The CPF loaded from 0002 is saved back unchanged, and 0001 is untouched.
        QCOMPARE(stored->A4, validCpf);
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A2, QStringLiteral("Ana"));
        QCOMPARE(rowCount(), 2);
    }

    // What Altera compares with is the staff member as stored: loaded with remarks in the old
    // program's line ends, which the box shows its own way, or just added by this window. A field
    // another computer changed since stays, without a question.
    void alteraKeepsAnotherComputersChangeToAFieldLeftAlone_data()
    {
        QTest::addColumn<bool>("incluido");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("rotulo");
        // Two ways the window's idea of the stored row is set: loaded, with remarks "conta
        // 1\r\nconta 2", or written by its own Inclui. The other computer changes A15 or A7
        // respectively.
        QTest::newRow("loaded, remarks in Windows line ends") << false << "A15" << "OBSERVAÇÕES / CONTA CORRENTE";
        QTest::newRow("added by this window") << true << "A7" << "FONE RESID.";
    }

    void alteraKeepsAnotherComputersChangeToAFieldLeftAlone()
    {
        QFETCH(bool, incluido);
        QFETCH(QString, coluna);
        QFETCH(QString, rotulo);
        INSTRUTO *w = nullptr;
        if (incluido) {
            w = open<INSTRUTO>();
            typeNew(w, QStringLiteral("1"), QStringLiteral("Ana"));
            QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        } else {
            Instrutor ana = staff("0001", QStringLiteral("Ana"));
            ana.A15 = QStringLiteral("conta 1\r\nconta 2");
            QCOMPARE(incluiInstrutor(ana).resultado, Gravacao::Feita);
            w = open<INSTRUTO>();
            typeOver(w->A1, QStringLiteral("1"));
            leave(w->A1);
            QCOMPARE(w->A2->currentText(), QStringLiteral("Ana"));
        }
        // The user changes only A9, then the other computer writes its column before Altera runs.
        typeOver(w->A9, QStringLiteral("Rua Nova"));
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("muda"), {coluna, QStringLiteral("mudou lá")}), 0);
        QTest::mouseClick(w->SSCommand4, Qt::LeftButton);

        // The message names the field by its label and the save succeeds: the other computer's
        // value stays, and A9 takes the user's.
        QCOMPARE(services().lastMessage(),
                 QStringLiteral("Alteração realizada com sucesso.\n\nOutro computador alterou %1 depois que esta "
                                "janela carregou o registro; o que ele gravou foi mantido.")
                     .arg(rotulo));
        platform::Database db(arquivoInstrutores);
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM INSTRUTOR WHERE A1 = '0001'").arg(coluna)).toString(),
                 QStringLiteral("mudou lá"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT A9 FROM INSTRUTOR WHERE A1 = '0001'")).toString(),
                 QStringLiteral("Rua Nova"));
    }

    void alteraOfANumberNobodyHasIsSilent()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        // No load runs, so Altera finds no stored row for 0009: no message, no new row.
        w->A1->setText(QStringLiteral("0009"));
        w->A2->setEditText(QStringLiteral("Ana"));
        w->jkl->trigger();
        QVERIFY(services().messages().isEmpty());
        QCOMPARE(rowCount(), 1);
        QVERIFY(!*instrutorPorNumero(QStringLiteral("0009")));
    }

    // A command from the menu leaves the box first, as a click on its button does: the number
    // typed is stored in its four-digit form.
    void menuCommandStoresTheNumberInFourDigits()
    {
        INSTRUTO *w = open<INSTRUTO>();
        w->A2->setEditText(QStringLiteral("Ana"));
        // The number is typed but not left; the menu action leaves the box first, so the padded
        // form is both stored and shown.
        typeOver(w->A1, QStringLiteral("7"));
        w->fdgf->trigger();
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Inclusão realizada com sucesso.")});
        QCOMPARE(w->A1->text(), QStringLiteral("0007"));
        QVERIFY(*instrutorPorNumero(QStringLiteral("0007")));
        QCOMPARE(rowCount(), 1);
    }

    void aCpfWithWrongCheckDigitsStopsTheSave_data()
    {
        QTest::addColumn<bool>("altera");
        QTest::addColumn<bool>("button"); // the button's click or the menu entry leaves the CPF box
        QTest::newRow("inclui from the menu") << false << false;
        QTest::newRow("inclui by the button") << false << true;
        QTest::newRow("altera from the menu") << true << false;
        QTest::newRow("altera by the button") << true << true;
    }

    void aCpfWithWrongCheckDigitsStopsTheSave()
    {
        QFETCH(bool, altera);
        QFETCH(bool, button);
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        // Altera works on the stored 0001, Inclui on the free 0002.
        w->A1->setText(altera ? QStringLiteral("0001") : QStringLiteral("0002"));
        w->A2->setEditText(QStringLiteral("Ana Maria"));
        // Typed but not left: the save itself has to leave the CPF box and refuse.
        typeOver(w->A4, wrongCheckDigits);
        if (button)
            QTest::mouseClick(altera ? w->SSCommand4 : w->SSCommand1, Qt::LeftButton);
        else
            (altera ? w->jkl : w->fdgf)->trigger();

        QCOMPARE(services().messageTexts(),
                 QStringList{QStringLiteral("CPF inválido. Digite o número correto ou deixe o campo em branco.")});
        QCOMPARE(w->A4->clipText(), QString());
        QTRY_VERIFY(w->A4->hasFocus());
        QCOMPARE(rowCount(), 1);
        // Neither save changed the stored row: name and CPF stay as stored.
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A2, QStringLiteral("Ana"));
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A4, validCpf);

        // The box now empty, the next save goes through without a CPF.
        (altera ? w->jkl : w->fdgf)->trigger();
        QCOMPARE(services().lastMessage(), altera ? QStringLiteral("Alteração realizada com sucesso.")
                                                   : QStringLiteral("Inclusão realizada com sucesso."));
        QCOMPARE(instrutorPorNumero(w->A1->text()).value()->A4, QString());
    }

    // A CPF refused on leaving the box leaves it empty, with the focus and the caret at its first
    // place: a number typed at once fills it, and "&Inclui" chosen from the menu then stores what
    // the box shows; the emptied box refuses nothing any more.
    void aRefusedCpfLeavesTheBoxReadyForTheNext_data()
    {
        QTest::addColumn<QString>("typedAgain");
        QTest::newRow("a valid number typed at once") << validCpf;
        QTest::newRow("left empty") << QString();
    }

    void aRefusedCpfLeavesTheBoxReadyForTheNext()
    {
        QFETCH(QString, typedAgain);
        INSTRUTO *w = open<INSTRUTO>();
        w->A2->setEditText(QStringLiteral("Ana"));
        typeOver(w->A4, wrongCheckDigits);
        leave(w->A4);
        QTRY_VERIFY(w->A4->hasFocus());
        QCOMPARE(w->A4->clipText(), QString());
        // Lets the refusal's own focus and caret handling finish before the keys arrive, as they
        // would for a user.
        QCoreApplication::processEvents(); // what the user does next comes in events of its own
        QTest::keyClicks(w->A4, typedAgain);
        QCOMPARE(w->A4->clipText(), typedAgain);

        w->fdgf->trigger();
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Inclusão realizada com sucesso.")});
        // The number proposed at opening, 0001, is used, with whatever the box holds then.
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A4, typedAgain);
    }

    void aShortCpfIsDroppedByTheSave()
    {
        INSTRUTO *w = open<INSTRUTO>();
        w->A2->setEditText(QStringLiteral("Ana"));
        // "123" is never left, so no refusal runs. The save drops it silently, stores no CPF and
        // empties the box.
        typeOver(w->A4, QStringLiteral("123"));
        w->fdgf->trigger();
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Inclusão realizada com sucesso.")});
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A4, QString());
        QCOMPARE(w->A4->clipText(), QString());
    }

    void excluiWithoutANameAsksForASearch()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        typeOver(w->A1, QStringLiteral("0009")); // left by the command first: nobody's number, no name
        // With no name shown, Exclui asks for a search instead of the question.
        w->ewr->trigger();
        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Realize a pesquisa, para depois apagar.")});
        QCOMPARE(rowCount(), 1);
    }

    void excluiAnsweredNoKeepsEverything()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        typeOver(w->A1, QStringLiteral("1"));
        leave(w->A1);
        services().answer(Answer::No);
        // Answered No, the only message is the Yes/No question, and the loaded staff member stays
        // in the window.
        QTest::mouseClick(w->SSCommand5, Qt::LeftButton);
        QCOMPARE(services().messages().size(), 1);
        QCOMPARE(services().messages().first().icon, platform::Icon::Question);
        QCOMPARE(services().messages().first().buttons, platform::Buttons::YesNo);
        QCOMPARE(rowCount(), 1);
        QCOMPARE(w->A2->currentText(), QStringLiteral("Ana"));
    }

    void excluiDeletesAndClearsTheWindow()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Bia"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        typeOver(w->A1, QStringLiteral("2"));
        leave(w->A1);
        services().answer(Answer::Yes);
        QTest::mouseClick(w->SSCommand5, Qt::LeftButton);

        QCOMPARE(services().messageTexts(), (QStringList{QStringLiteral("Deseja realmente apagar este cadastro?"),
                                                          QStringLiteral("Exclusão realizada com sucesso.")}));
        QVERIFY(!*instrutorPorNumero(QStringLiteral("0002")));
        QCOMPARE(rowCount(), 1);
        // After deletion the boxes are cleared but the number box keeps 0002. The list and the
        // name box are read again, leaving Ana alone with no phone.
        QCOMPARE(w->A1->text(), QStringLiteral("0002"));
        QVERIFY(emptyButTheNumber(w));
        QCOMPARE(listed(w), QStringList{"0001|Ana|"});
        QCOMPARE(names(w), QStringList{"Ana"});
        QTRY_VERIFY(w->A1->hasFocus());
    }

    void excluiNeedsTheNameShownToBeTheNumbersName_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("messages"); // after the question
        // A single row. messageTexts().mid(1) drops the first message, so it compares only what
        // follows: nothing here.
        QTest::newRow("a number nobody has") << "0009" << QStringList{};
    }

    void excluiNeedsTheNameShownToBeTheNumbersName()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, messages);
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Bia"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        typeOver(w->A1, QStringLiteral("1"));
        leave(w->A1);
        QCOMPARE(w->A2->currentText(), QStringLiteral("Ana"));
        // Typed over without leaving; the menu action leaves A1 first, and 0009 loads nobody, so
        // Ana stays shown.
        typeOver(w->A1, number);
        services().answer(Answer::Yes);
        w->ewr->trigger();

        QCOMPARE(services().messageTexts().mid(1), messages);
        QCOMPARE(rowCount(), 2);
        QCOMPARE(w->A2->currentText(), QStringLiteral("Ana")); // the window keeps its content
    }

    // Another's number typed over a loaded name and Exclui chosen from the menu: the menu leaves
    // the number's box first, as the button does, so that instructor is loaded, asked about and
    // deleted; the one shown before is kept.
    void excluiFromTheMenuLoadsTheNumberTypedFirst()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Bia"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        typeOver(w->A1, QStringLiteral("1"));
        leave(w->A1);
        typeOver(w->A1, QStringLiteral("2"));
        // Runs while the question is up and checks that the menu's load of 0002 happened before
        // the asking.
        services().whileAsking([w] { QCOMPARE(w->A2->currentText(), QStringLiteral("Bia")); });
        services().answer(Answer::Yes);
        w->ewr->trigger();

        QCOMPARE(services().messageTexts(), (QStringList{QStringLiteral("Deseja realmente apagar este cadastro?"),
                                                          QStringLiteral("Exclusão realizada com sucesso.")}));
        QVERIFY(!*instrutorPorNumero(QStringLiteral("0002")));
        QVERIFY(*instrutorPorNumero(QStringLiteral("0001")));
    }

    void limpaClearsAndProposesTheNextNumber()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        // Stored after opening, so the window's list does not know Bia until Limpa reads the file
        // again.
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Bia"))).resultado, Gravacao::Feita); // another computer
        typeOver(w->A1, QStringLiteral("1"));
        leave(w->A1);
        QTest::mouseClick(w->SSCommand2, Qt::LeftButton);
        // Limpa proposes the number after the highest stored, 0003, and reloads the names and list
        // to two entries.
        QCOMPARE(w->A1->text(), QStringLiteral("0003"));
        QVERIFY(emptyButTheNumber(w));
        QCOMPARE(names(w), (QStringList{"Ana", "Bia"}));
        QCOMPARE(w->DBGrid1->rows(), 2);
        QTRY_VERIFY(w->A1->hasFocus());
        QVERIFY(services().messages().isEmpty());
    }

    void aClickOnTheListLoadsThatStaffMember()
    {
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Bia"), QStringLiteral("1111"))).resultado,
                 Gravacao::Feita);
        QCOMPARE(incluiInstrutor(staff("0002", QStringLiteral("Ana"), QStringLiteral("2222"))).resultado,
                 Gravacao::Feita);
        INSTRUTO *w = open<INSTRUTO>();
        w->DBGrid1->setFocus(); // the press gives the list the focus before the click
        // The list is sorted by name, so row 1 is Bia, 0001; clicking it loads her whole record
        // and moves the focus to the name box.
        const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->model()->index(1, 1));
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());

        QTRY_VERIFY(w->A2->hasFocus());
        QCOMPARE(w->A1->text(), QStringLiteral("0001"));
        QCOMPARE(w->A2->currentText(), QStringLiteral("Bia"));
        QCOMPARE(w->A7->text(), QStringLiteral("1111"));
        QVERIFY(services().messages().isEmpty());
    }

    void voltaClosesWithoutSaving()
    {
        auto *w = new INSTRUTO;
        // Deleted on close, so the QPointer turning null proves the window closed; the typed name
        // must not be stored.
        w->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<INSTRUTO> alive = open(w);
        w->A2->setEditText(QStringLiteral("Ana"));
        QTest::mouseClick(w->SSCommand8, Qt::LeftButton);
        QTRY_VERIFY(!alive);
        QCOMPARE(rowCount(), 0);
        QVERIFY(services().messages().isEmpty());
    }

    void aLockedFileIsNotReportedAsSaved()
    {
        INSTRUTO *w = open<INSTRUTO>();
        w->A2->setEditText(QStringLiteral("Ana"));
        platform::Database other(arquivoInstrutores);
        // An open transaction on a second connection blocks the window's write until the rollback.
        platform::Transaction holding(other);
        w->fdgf->trigger();
        QCOMPARE(services().messages().size(), 1);
        // One message, which must not claim success, and no row afterwards.
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        holding.rollback();
        QCOMPARE(rowCount(), 0);
    }

    // Two secretaries open the window at once and are both offered 0001.
    void aProposedNumberTakenMeanwhileGetsTheNextOne()
    {
        INSTRUTO *w = open<INSTRUTO>();
        QCOMPARE(w->A1->text(), QStringLiteral("0001"));
        QCOMPARE(incluiInstrutor(staff("0001", QStringLiteral("Ana"))).resultado, Gravacao::Feita); // another computer
        w->A2->setEditText(QStringLiteral("Bruno"));
        // The number box has the focus so the click leaves it first.
        w->A1->setFocus();
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);

        // The save finds 0001 taken and stores the new row as 0002, says so in one message and
        // shows 0002 in the box. A second click is then refused as a duplicate.
        QCOMPARE(services().messageTexts(),
                 QStringList{QStringLiteral("Inclusão realizada com sucesso. O número 0001 foi usado em outro "
                                            "computador antes desta gravação; o funcionário foi gravado com o "
                                            "número 0002.")});
        QCOMPARE(w->A1->text(), QStringLiteral("0002"));
        QCOMPARE(w->A2->currentText(), QStringLiteral("Bruno"));
        QCOMPARE(instrutorPorNumero(QStringLiteral("0001")).value()->A2, QStringLiteral("Ana"));
        QCOMPARE(instrutorPorNumero(QStringLiteral("0002")).value()->A2, QStringLiteral("Bruno"));
        QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), QStringLiteral("Está inclusão já foi realizada, verifique."));
        QCOMPARE(rowCount(), 2);
    }

    void theNumberBoxTakesAtMostNineDigits()
    {
        INSTRUTO *w = open<INSTRUTO>();
        // Eleven digits typed and only the first nine kept.
        typeOver(w->A1, QStringLiteral("12345678901"));
        QCOMPARE(w->A1->text(), QStringLiteral("123456789"));
    }
};

VESDRA_TEST_MAIN(InstrutoTest)
#include "tst_instruto.moc"
