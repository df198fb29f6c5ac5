/*
 * Drives the student registration window ALUNOS through simulated keys, clicks and menu choices,
 * and checks what it shows, which messages it raises and which rows end up in the ALUNOS table.
 * Each test starts from fresh schemas created by init through begin and is closed by cleanup
 * through finish. Stored students therefore come only from guarda calls inside the same test. The
 * anonymous-namespace helpers build a record with fixed defaults, store it through incluiAluno,
 * list the stored numbers in insertion order and write small pictures, and gravado reads one
 * record back by number.
 */
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/relative_vfs.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/desktop/window_registry.h"
#include "registrations/records/aluno.h"
#include "registrations/alunos.h"
#include "shell/common/value_boxes.h"
#include "window_test.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using platform::Answer;
using registrations::ALUNOS;
using registrations::Aluno;

namespace {

// Messages are compared by exact text through messageTexts or lastMessage, so any change of
// wording, accent or punctuation in the window breaks every test that expects it.
const QString nomeEmBranco = QStringLiteral("O campo [Nome], não pode ficar em branco.");
const QString numeroEmBranco = QStringLiteral("O campo [Número], não pode ficar em branco.");
const QString jaIncluido = QStringLiteral("Está inclusão já foi realizada, verifique.");
const QString incluido = QStringLiteral("Inclusão realizada com sucesso.");
const QString alterado = QStringLiteral("Alteração realizada com sucesso.");
const QString pesquiseAntes = QStringLiteral("Realize a pesquisa, para depois apagar.");
const QString confirmaExclusao = QStringLiteral("Deseja realmente apagar este cadastro?");
const QString excluido = QStringLiteral("Exclusão realizada com sucesso.");

// Besides number and name, it fills a fixed birth date, city and parents derived from the name.
// Loading tests can then expect values such as C39 "Pai de Ana" or C3 "14/07/1990" without setting
// them.
Aluno aluno(const QString &numero, const QString &nome)
{
    Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    a.C3 = QDate(1990, 7, 14);
    a.C6 = QStringLiteral("Campinas");
    a.C39 = QStringLiteral("Pai de ") + nome;
    a.C40 = QStringLiteral("Mãe de ") + nome;
    return a;
}

// Stores through incluiAluno rather than through the window. When the result is not Feita the
// failure is recorded, but QCOMPARE returns only from this helper, so the caller goes on running.
void guarda(const Aluno &a)
{
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
}

// Opens its own connection on each call and lists C1 in rowid order, which is insertion order.
// Tests can then prove both what was written and that no extra or duplicate row appeared.
QStringList numerosGravados()
{
    platform::Database db(registrations::arquivoAlunos);
    QStringList numeros;
    for (const platform::Row &row : db.select(QStringLiteral("SELECT C1 FROM ALUNOS ORDER BY rowid")))
        numeros << row.text(QStringLiteral("C1"));
    return numeros;
}

void salvaFoto(const QString &caminho)
{
    // A 20x20 filled image is enough to give the window a non-null pixmap.
    QImage imagem(20, 20, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    // Saved as PNG whatever the name says: photographs are read by their content.
    QVERIFY(imagem.save(caminho, "PNG"));
}

} // namespace

// Registers StorageFault with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(platform::StorageFault)

class AlunosTest : public QObject, public WindowTest {
    Q_OBJECT

    static Aluno gravado(const QString &numero)
    {
        // A number with no student gives a default-constructed Aluno, so a comparison against an
        // expected record fails instead of stopping the run.
        return registrations::AlunoPorNumero(numero)->value_or(Aluno{});
    }

private slots:
    void init()
    {
        // Brazilian Portuguese gives the dd/MM/yyyy form that every date comparison in these tests
        // expects.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Creates both schemas before each test; if setup fails, the test stops here.
        QVERIFY(begin({registrations::esquemaAlunos(), registrations::esquemaOpcoes()}));
    }

    // Closing after every test keeps state from leaking into the next one.
    void cleanup() { finish(); }

    void opening()
    {
        // The numbers 0001, 0002 and 0005 leave a gap, which shows that the proposed number
        // follows the highest stored number and does not fill the gap.
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Zé")));
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Ana")));
        guarda(aluno(QStringLiteral("0005"), QStringLiteral("Ana")));
        {
            // Options go in as Rádio then Amigos, and the box must show them sorted.
            platform::Database db(registrations::arquivoOpcoes);
            for (const char *opcao : {"Rádio", "Amigos"})
                QVERIFY(db.exec(QStringLiteral("INSERT INTO ope (ope) VALUES (?)"), {QString::fromUtf8(opcao)}));
        }
        ALUNOS &w = *open<ALUNOS>();
        QCOMPARE(w.objectName(), QStringLiteral("ALUNOS"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Alunos"));
        // The highest stored number 0005 plus one, padded to four digits, gives 0006; 0003 and
        // 0004 are not reused.
        QCOMPARE(w.C1->text(), QStringLiteral("0006"));
        // NR shows the count of stored students, here 3.
        QCOMPARE(w.NR->text(), QStringLiteral("3"));
        QStringList nomes;
        for (int i = 0; i < w.C2->count(); ++i)
            nomes << w.C2->itemText(i);
        // Names come back sorted, with the duplicate Ana kept twice, whatever the insertion order
        // (Zé, Ana, Ana).
        QCOMPARE(nomes, (QStringList{"Ana", "Ana", "Zé"}));
        QCOMPARE(w.C20->count(), 2);
        // Two options inserted, and Amigos sorts before Rádio.
        QCOMPARE(w.C20->itemText(0), QStringLiteral("Amigos"));
        // The boxes with lists start empty all the same.
        for (platform::ComboBox *box : {w.C2, w.C13, w.C15, w.C19, w.C20})
            QVERIFY2(box->currentText().isEmpty(), qPrintable(box->objectName()));
        // The name box, not the number box, holds the focus on opening.
        QCOMPARE(QApplication::focusWidget(), w.C2);

        QCOMPARE(w.SSTab1->count(), 3);
        QCOMPARE(w.SSTab1->tabText(0), QStringLiteral("01- Cadastro"));
        QCOMPARE(w.SSTab1->tabText(1), QStringLiteral("02- Histórico"));
        QCOMPARE(w.SSTab1->tabText(2), QStringLiteral("03- Financeiro"));
        // Both grids start with one row and a minimum row height of 500.
        for (platform::Grid *grid : {w.Grid1, w.Grid2}) {
            QCOMPARE(grid->rows(), 1);
            QCOMPARE(grid->rowHeightMin(), 500);
        }
        // Opening alone raises no message.
        QVERIFY(services().messages().isEmpty());
    }

    void enterFollowsTheTabOrder()
    {
        ALUNOS &w = *open<ALUNOS>();
        // This is the order Enter follows, which is not the order of the C numbers: C3 comes after
        // C10 and C13 right after C2.
        const QList<QWidget *> ordem = {w.C2,  w.C13, w.C9,  w.C11, w.C12, w.C4,  w.C5,  w.C6,
                                        w.C7,  w.C8,  w.C10, w.C3,  w.C14, w.C15, w.C17, w.C16,
                                        w.C18, w.C19, w.C20, w.C39, w.C40, w.C21};
        w.C2->setFocus();
        // The loop stops one short of the end, because Enter in the last box, C21, does not move
        // the focus on.
        for (qsizetype i = 0; i + 1 < ordem.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), ordem.at(i));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Lets queued focus changes settle before the next check.
            QCoreApplication::processEvents();
        }
        QCOMPARE(QApplication::focusWidget(), w.C21);
        // In the remarks Enter starts a new line and stays.
        QTest::keyClicks(w.C21, QStringLiteral("um"));
        QTest::keyClick(w.C21, Qt::Key_Return);
        QTest::keyClicks(w.C21, QStringLiteral("dois"));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w.C21);
        QCOMPARE(w.C21->toPlainText(), QStringLiteral("um\ndois"));
        // Tab leaves it for the toolbar.
        leave(w.C21);
        QCOMPARE(QApplication::focusWidget(), w.SSCommand1);
        // Enter in the number loads it and moves on to the name.
        typeOver(w.C1, QStringLiteral("1"));
        QTest::keyClick(w.C1, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w.C2);
        QCOMPARE(w.C1->text(), QStringLiteral("0001"));
    }

    void requiredFieldsInTheirOrder_data()
    {
        // altera picks the change button SSCommand4 instead of the addition button SSCommand1;
        // both check the name before the number.
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // With both fields empty the name message wins and focus goes to C2; the number message
        // appears only once a name is present.
        QTest::newRow("inclui, both empty") << false << "" << "" << nomeEmBranco << "C2";
        QTest::newRow("inclui, no name") << false << "0003" << "" << nomeEmBranco << "C2";
        QTest::newRow("inclui, no number") << false << "" << "Ana" << numeroEmBranco << "C1";
        QTest::newRow("altera, both empty") << true << "" << "" << nomeEmBranco << "C2";
        QTest::newRow("altera, no number") << true << "" << "Ana" << numeroEmBranco << "C1";
    }

    void requiredFieldsInTheirOrder()
    {
        QFETCH(bool, altera);
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        ALUNOS &w = *open<ALUNOS>();
        w.C1->setText(numero);
        w.C2->setEditText(nome);
        // The date is emptied so that the birth-date replacement can be seen even though the save
        // is refused.
        w.C3->setText(QString());
        QTest::mouseClick(altera ? w.SSCommand4 : w.SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{mensagem});
        // Focus lands on the field named in the message.
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // The birth-date rule ran before the refusal.
        QCOMPARE(w.C3->text(), QStringLiteral("15/03/2024"));
        // A refusal writes nothing.
        QVERIFY(numerosGravados().isEmpty());
    }

    void additionStoresWhatWasTyped()
    {
        ALUNOS &w = *open<ALUNOS>();
        // With the table empty, the first proposal is 0001.
        QCOMPARE(w.C1->text(), QStringLiteral("0001"));
        w.C2->setFocus();
        type(w.C2, QStringLiteral("Joana D'Arc Conceição"));
        QTest::keyClicks(w.C13, QStringLiteral("FEM."));
        type(w.C4, QStringLiteral("Rua São João, 5"));
        // Focus given with the tab reason, as when the user tabs into the box, before the digits
        // are typed.
        w.C3->setFocus(Qt::TabFocusReason);
        // Only digits are typed and the mask supplies the slashes; the day comes first, so
        // 01022000 is stored as 1 February 2000.
        QTest::keyClicks(w.C3, QStringLiteral("01022000"));
        QTest::keyClicks(w.C21, QStringLiteral("linha"));
        QTest::keyClicks(w.C39, QStringLiteral("Pai"));
        type(w.C40, QStringLiteral("Mãe"));
        // M29 is plain text and is stored as typed; no picture file needs to exist.
        QTest::keyClicks(w.M29, QStringLiteral("joana.jpg"));
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{incluido});

        Aluno esperado;
        esperado.C1 = QStringLiteral("0001");
        esperado.C2 = QStringLiteral("Joana D'Arc Conceição");
        esperado.C3 = QDate(2000, 2, 1);
        esperado.C4 = QStringLiteral("Rua São João, 5");
        esperado.C13 = QStringLiteral("FEM.");
        esperado.C21 = QStringLiteral("linha");
        esperado.M29 = QStringLiteral("joana.jpg");
        esperado.C39 = QStringLiteral("Pai");
        esperado.C40 = QStringLiteral("Mãe");
        // Fields left untyped stay default in the expected record, so this also proves that the
        // window adds no value of its own, such as a city.
        QCOMPARE(gravado(QStringLiteral("0001")), esperado);

        // The window stays as it is: number, list and count are not refreshed, so a second
        // addition is refused.
        QCOMPARE(w.C1->text(), QStringLiteral("0001"));
        // After a successful addition NR stays at 0 and the name list stays empty, because neither
        // is reloaded.
        QCOMPARE(w.NR->text(), QStringLiteral("0"));
        QCOMPARE(w.C2->count(), 0);
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        // The unchanged number is now taken, so the second click is refused, and only one row
        // exists.
        QCOMPARE(services().lastMessage(), jaIncluido);
        QCOMPARE(numerosGravados(), QStringList{"0001"});
    }

    void birthDateRule_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        // A valid date is shown as typed; a leap day in 2024 is accepted.
        QTest::newRow("valid") << "01022000" << "01/02/2000";
        // Empty, impossible (31 February), incomplete (four digits) and month-13 entries all
        // become today's date.
        QTest::newRow("empty") << "" << "15/03/2024";
        QTest::newRow("impossible day") << "31022000" << "15/03/2024";
        QTest::newRow("digits missing") << "0102" << "15/03/2024";
        QTest::newRow("month thirteen") << "01132000" << "15/03/2024";
        QTest::newRow("leap day") << "29022024" << "29/02/2024";
    }

    void birthDateRule()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        ALUNOS &w = *open<ALUNOS>();
        w.C3->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.C3, digitado);
        leave(w.C3);
        QCOMPARE(w.C3->text(), mostrado);
        // A date typed that does not exist is told as it is replaced.
        const bool trocada = !digitado.isEmpty() && mostrado == QStringLiteral("15/03/2024");
        const QStringList aviso{QStringLiteral("A data digitada não existe e foi trocada pela data de hoje.")};
        QCOMPARE(services().messageTexts(), trocada ? aviso : QStringList{});

        w.C2->setEditText(QStringLiteral("Ana"));
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        // messageTexts keeps every message since the start, so the earlier warning is still
        // listed, and saving does not repeat it once the date is valid.
        QCOMPARE(services().messageTexts(), trocada ? aviso + QStringList{incluido} : QStringList{incluido});
        // screenDate turns the stored date into display form, so the stored value must match what
        // the box showed.
        QCOMPARE(platform::screenDate(gravado(QStringLiteral("0001")).C3), mostrado);
    }

    void loadByNumberWhenC1IsLeft()
    {
        Aluno ana = aluno(QStringLiteral("0002"), QStringLiteral("Ana"));
        ana.C13 = QStringLiteral("FEM.");
        ana.C20 = QStringLiteral("Jornal");
        ana.C21 = QStringLiteral("uma\nduas");
        ana.M29 = QStringLiteral("ana.jpg");
        guarda(ana);
        Aluno bia = aluno(QStringLiteral("0003"), QStringLiteral("Bia"));
        // Bia's C39 is emptied so that switching to her proves an empty stored field overwrites
        // the value on screen.
        bia.C39.clear();
        guarda(bia);
        // The picture is looked up under the fotos subfolder by the name kept in M29.
        QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("fotos")));
        salvaFoto(folder().filePath(QStringLiteral("fotos/ana.jpg")));

        ALUNOS &w = *open<ALUNOS>();
        // Typing "2" and leaving pads it to 0002 and loads that student.
        typeOver(w.C1, QStringLiteral("2"));
        leave(w.C1);
        QCOMPARE(w.C1->text(), QStringLiteral("0002"));
        QCOMPARE(w.C2->currentText(), QStringLiteral("Ana"));
        QCOMPARE(w.C3->text(), QStringLiteral("14/07/1990"));
        QCOMPARE(w.C6->text(), QStringLiteral("Campinas"));
        QCOMPARE(w.C13->currentText(), QStringLiteral("FEM."));
        QCOMPARE(w.C20->currentText(), QStringLiteral("Jornal"));
        QCOMPARE(w.C21->toPlainText(), QStringLiteral("uma\nduas"));
        QCOMPARE(w.C39->text(), QStringLiteral("Pai de Ana"));
        QCOMPARE(w.M29->text(), QStringLiteral("ana.jpg"));
        // ana.jpg exists in fotos, so a picture is shown.
        QVERIFY(!w.IMG1->pixmap().isNull());

        // Another student replaces every field, an empty one included, and the picture.
        typeOver(w.C1, QStringLiteral("0003"));
        leave(w.C1);
        QCOMPARE(w.C2->currentText(), QStringLiteral("Bia"));
        QCOMPARE(w.C39->text(), QString());
        QCOMPARE(w.C13->currentText(), QString());
        QCOMPARE(w.M29->text(), QString());
        // Bia has no M29, so the previous picture is cleared rather than kept.
        QVERIFY(w.IMG1->pixmap().isNull());

        // A number with no student keeps what the window shows, under the new number.
        typeOver(w.C1, QStringLiteral("9"));
        leave(w.C1);
        // 9 is padded to 0009; no student has that number, so Bia's fields stay on screen.
        QCOMPARE(w.C1->text(), QStringLiteral("0009"));
        QCOMPARE(w.C2->currentText(), QStringLiteral("Bia"));
        // A text that is no number stays as typed.
        typeOver(w.C1, QStringLiteral("1a"));
        leave(w.C1);
        // A non-numeric entry is neither padded nor looked up.
        QCOMPARE(w.C1->text(), QStringLiteral("1a"));
        // None of these loads, including the unknown number, raises a message.
        QVERIFY(services().messages().isEmpty());
    }

    void photographOnlyFromTheFolder_data()
    {
        QTest::addColumn<QString>("m29");
        QTest::addColumn<bool>("mostra");
        // Only a readable picture directly inside fotos is shown. fora.jpg really exists one
        // folder up but is refused for leaving fotos, texto.jpg exists but holds text, and bia.jpg
        // does not exist.
        QTest::newRow("in fotos") << "ana.jpg" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not in fotos") << "bia.jpg" << false;
        QTest::newRow("a path out of fotos") << "../fora.jpg" << false;
        QTest::newRow("not a picture") << "texto.jpg" << false;
    }

    void photographOnlyFromTheFolder()
    {
        QFETCH(QString, m29);
        QFETCH(bool, mostra);
        QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("fotos")));
        salvaFoto(folder().filePath(QStringLiteral("fotos/ana.jpg")));
        salvaFoto(folder().filePath(QStringLiteral("fora.jpg")));
        folder().writeText(QStringLiteral("fotos/texto.jpg"), QStringLiteral("não é uma foto"));
        Aluno a = aluno(QStringLiteral("0001"), QStringLiteral("Ana"));
        a.M29 = m29;
        guarda(a);

        ALUNOS &w = *open<ALUNOS>();
        // The window first shows outra.jpg, so each row starts with a picture on screen; the final
        // check then proves that loading clears it, not merely that it never set one.
        salvaFoto(folder().filePath(QStringLiteral("fotos/outra.jpg")));
        w.M29->setText(QStringLiteral("outra.jpg"));
        w.mostraFoto();
        QVERIFY(!w.IMG1->pixmap().isNull());

        typeOver(w.C1, QStringLiteral("1"));
        leave(w.C1);
        // M29 shows the stored name even when its picture is refused.
        QCOMPARE(w.M29->text(), m29);
        QCOMPARE(!w.IMG1->pixmap().isNull(), mostra);
    }

    void leavingC1ByToolbarOrMenu_data()
    {
        QTest::addColumn<bool>("pelaBarra");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("nomeMostrado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("gravados");
        // The button takes the focus, and a menu command leaves the box as the button does: C1 is
        // left and the stored student loaded first.
        QTest::newRow("toolbar, number stored") << true << true << "Ana" << jaIncluido << QStringList{"0007"};
        QTest::newRow("menu, number stored") << false << true << "Ana" << jaIncluido << QStringList{"0007"};
        // Either way the number is stored with its four digits.
        QTest::newRow("toolbar, new number") << true << false << "Bruno" << incluido << QStringList{"0007"};
        QTest::newRow("menu, new number") << false << false << "Bruno" << incluido << QStringList{"0007"};
    }

    void leavingC1ByToolbarOrMenu()
    {
        QFETCH(bool, pelaBarra);
        QFETCH(bool, existe);
        QFETCH(QString, nomeMostrado);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, gravados);
        if (existe)
            guarda(aluno(QStringLiteral("0007"), QStringLiteral("Ana")));

        ALUNOS &w = *open<ALUNOS>();
        // The name is typed before the number, so when 0007 is stored, loading it on leaving C1
        // replaces Bruno with Ana.
        w.C2->setEditText(QStringLiteral("Bruno"));
        // The box is not left here; focus is still in C1 when the button or menu command fires.
        typeOver(w.C1, QStringLiteral("7"));
        if (pelaBarra)
            QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        else
            choose(w.mnuInclui);

        QCOMPARE(services().messageTexts(), QStringList{mensagem});
        QCOMPARE(w.C2->currentText(), nomeMostrado);
        QCOMPARE(w.C1->text(), QStringLiteral("0007"));
        QCOMPARE(numerosGravados(), gravados);
        // When 0007 already exists, the stored Ana is untouched; otherwise the typed Bruno is
        // stored under the padded number.
        QCOMPARE(gravado(QStringLiteral("0007")).C2, existe ? QStringLiteral("Ana") : QStringLiteral("Bruno"));
    }

    void changeRewritesTheStudentShown()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Bia")));
        ALUNOS &w = *open<ALUNOS>();
        typeOver(w.C1, QStringLiteral("2"));
        leave(w.C1);
        // Selecting all first makes the typed text replace the loaded name instead of being
        // appended to it.
        w.C2->lineEdit()->selectAll();
        QTest::keyClicks(w.C2, QStringLiteral("Bia O'Hara"));
        w.C6->setText(QStringLiteral("Olinda"));
        // An emptied date becomes today's date, 15/03/2024, on change as well as on addition.
        w.C3->setText(QString());
        QTest::mouseClick(w.SSCommand4, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{alterado});
        const Aluno b = gravado(QStringLiteral("0002"));
        QCOMPARE(b.C2, QStringLiteral("Bia O'Hara"));
        QCOMPARE(b.C6, QStringLiteral("Olinda"));
        QCOMPARE(b.C3, QDate(2024, 3, 15));
        // Fields not touched keep their loaded values when the record is rewritten.
        QCOMPARE(b.C39, QStringLiteral("Pai de Bia"));
        // Only the student shown is rewritten.
        QCOMPARE(gravado(QStringLiteral("0001")).C2, QStringLiteral("Ana"));

        // A number nobody has: nothing is said and nothing written.
        services().reset();
        // setText does not leave the box, so nothing is loaded; a change to the absent 0005 is a
        // silent no-op.
        w.C1->setText(QStringLiteral("0005"));
        QTest::mouseClick(w.SSCommand4, Qt::LeftButton);
        QVERIFY(services().messages().isEmpty());
        QCOMPARE(numerosGravados(), (QStringList{"0001", "0002"}));
    }

    // The menu leaves C1 first, as the button does: the short number loads the student, and the
    // change is stored under her four-digit number.
    void changeFromTheMenuWithAShortNumber()
    {
        guarda(aluno(QStringLiteral("0007"), QStringLiteral("Ana")));
        ALUNOS &w = *open<ALUNOS>();
        typeOver(w.C1, QStringLiteral("7"));
        // The short "7" is loaded as 0007 before the change runs, so the row is rewritten and no
        // new one appears.
        choose(w.mnuAltera);
        QCOMPARE(services().messageTexts(), QStringList{alterado});
        QCOMPARE(w.C1->text(), QStringLiteral("0007"));
        QCOMPARE(numerosGravados(), QStringList{"0007"});
        QCOMPARE(gravado(QStringLiteral("0007")).C2, QStringLiteral("Ana"));
    }

    void deletion_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QList<Answer>>("respostas");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("restam");
        const QString nome = QStringLiteral("Joana D'Arc Conceição");
        // Only the "yes" row deletes 0001; "no" keeps both rows after the question, and an empty
        // name refuses before any question, so it queues no answers.
        QTest::newRow("yes") << nome << QList<Answer>{Answer::Yes} << QStringList{confirmaExclusao, excluido}
                             << QStringList{"0002"};
        QTest::newRow("no") << nome << QList<Answer>{Answer::No} << QStringList{confirmaExclusao}
                            << QStringList{"0001", "0002"};
        QTest::newRow("no name") << "" << QList<Answer>{} << QStringList{pesquiseAntes} << QStringList{"0001", "0002"};
    }

    void deletion()
    {
        QFETCH(QString, nome);
        QFETCH(QList<Answer>, respostas);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, restam);
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Joana D'Arc Conceição")));
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Bia")));
        ALUNOS &w = *open<ALUNOS>();
        typeOver(w.C1, QStringLiteral("1"));
        leave(w.C1);
        w.C2->setEditText(nome);
        // Answers are queued before the click and used, in order, by the confirmation question.
        for (Answer a : respostas)
            services().answer(a);
        QTest::mouseClick(w.SSCommand5, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), mensagens);
        QCOMPARE(numerosGravados(), restam);
        // A single remaining row means the deletion went through.
        if (restam.size() == 1) {
            // Cleared afterwards: the next number, the count and the list as they now are.
            QCOMPARE(w.C1->text(), QStringLiteral("0003"));
            QCOMPARE(w.NR->text(), QStringLiteral("1"));
            QCOMPARE(w.C2->count(), 1);
            QCOMPARE(w.C2->currentText(), QString());
            QCOMPARE(w.C6->text(), QString());
            QCOMPARE(w.C39->text(), QString());
            QCOMPARE(QApplication::focusWidget(), w.C1);
        } else {
            // A refusal or a declined question leaves the loaded student on screen.
            QCOMPARE(w.C1->text(), QStringLiteral("0001"));
            QCOMPARE(w.C6->text(), QStringLiteral("Campinas"));
        }
    }

    // A deletion chosen from the menu while C1 names another student than the one shown leaves C1
    // first, as the button does: that student is loaded, and the question and the deletion are hers.
    void deletionFromTheMenuLoadsTheNumberTypedFirst()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Bia")));
        ALUNOS &w = *open<ALUNOS>();
        typeOver(w.C1, QStringLiteral("1"));
        leave(w.C1);
        // The other number is typed without leaving the box, so only the menu command can trigger
        // the load.
        typeOver(w.C1, QStringLiteral("0002"));
        // The callback runs while the question is open, proving Bia was already loaded when it was
        // asked.
        services().whileAsking([&w] { QCOMPARE(w.C2->currentText(), QStringLiteral("Bia")); });
        services().answer(Answer::Yes);
        choose(w.mnuExclui);
        // Bia, not the Ana first shown, is deleted.
        QCOMPARE(numerosGravados(), QStringList{"0001"});
    }

    void clearing()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        ALUNOS &w = *open<ALUNOS>();
        typeOver(w.C1, QStringLiteral("1"));
        leave(w.C1);
        // This student is stored after the window opened, so clearing must read the table again to
        // show NR 2, two names and the next number 0003.
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Bia")));
        // The option is added straight to the box; the options table is empty in this test, so the
        // single item left after clearing is this one.
        w.C20->addItem(QStringLiteral("Amigos"));
        QTest::mouseClick(w.SSCommand2, Qt::LeftButton);
        QCOMPARE(w.C1->text(), QStringLiteral("0003"));
        QCOMPARE(w.NR->text(), QStringLiteral("2"));
        QCOMPARE(w.C2->count(), 2);
        for (QLineEdit *box : {w.C4, w.C5, w.C6, w.C7, w.C8, w.C9, w.C10, w.C12, w.C14, w.C16, w.C17, w.C18, w.C39,
                               w.C40, w.M29})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        // clipText gives the date without its mask characters, and here that is empty.
        QCOMPARE(w.C3->clipText(), QString());
        QCOMPARE(w.C2->currentText(), QString());
        QCOMPARE(w.C20->count(), 1); // the answers are left as they are
        QCOMPARE(QApplication::focusWidget(), w.C1);
        QVERIFY(services().messages().isEmpty());
    }

    void voltaClosesWithoutAQuestion()
    {
        // The window is registered by name and opened through the registry, so its closing can be
        // observed through find.
        platform::windows().add(QStringLiteral("ALUNOS"), [] { return new ALUNOS; });
        auto *w = platform::windows().show<ALUNOS>(QStringLiteral("ALUNOS"));
        QVERIFY(w);
        w->C2->setEditText(QStringLiteral("não gravado"));
        QTest::mouseClick(w->SSCommand8, Qt::LeftButton);
        // Polls, because the window may close after the click has returned.
        QTRY_VERIFY(!platform::windows().find(QStringLiteral("ALUNOS")));
        QVERIFY(services().messages().isEmpty());
        QVERIFY(numerosGravados().isEmpty());
        // Empties the registry so that later tests do not find this window.
        platform::windows().clear();
    }

    void aLockedFileIsToldAndNothingIsLost()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        ALUNOS &w = *open<ALUNOS>();
        {
            // A second connection holding an open transaction keeps the file locked while the
            // click is handled; leaving the block releases it.
            platform::Database outro(registrations::arquivoAlunos);
            platform::Transaction segura(outro);
            w.C2->setEditText(QStringLiteral("Bia"));
            w.C1->setText(QStringLiteral("0002"));
            QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        }
        // Exactly one message; only its fixed opening is checked because the rest varies.
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        // What was typed stays on screen, so saving again needs no retyping.
        QCOMPARE(w.C2->currentText(), QStringLiteral("Bia"));
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        // With the lock released, the same click succeeds.
        QCOMPARE(services().lastMessage(), incluido);
    }

    // A save the storage refuses says what happened and where, and leaves the window as it was, so
    // the secretary saves again once the folder or the disk is put right. The faults are made the
    // way the system reports them (the tests run as root, who writes in any folder).
    void aStorageFaultSaysWhereAndNothingTypedIsLost_data()
    {
        QTest::addColumn<platform::StorageFault>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("program folder without write permission")
            << platform::StorageFault::FolderReadOnly
            << "Não foi possível incluir o aluno. A pasta do programa (%1) está sem permissão de gravação neste "
               "computador. Nada foi gravado. Peça a liberação da gravação na pasta e repita a operação.";
        // In each text, %1 is filled with the program folder in native separators.
        QTest::newRow("full disk") << platform::StorageFault::DiskFull
                                   << "Não foi possível incluir o aluno. O disco da pasta do programa (%1) está "
                                      "cheio. Nada foi gravado. Libere espaço nesse disco e repita a operação.";
    }

    void aStorageFaultSaysWhereAndNothingTypedIsLost()
    {
        QFETCH(platform::StorageFault, fault);
        QFETCH(QString, told);
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        ALUNOS &w = *open<ALUNOS>();
        w.C1->setText(QStringLiteral("0002"));
        w.C2->setFocus();
        type(w.C2, QStringLiteral("Bia Conceição"));
        type(w.C4, QStringLiteral("Rua São João, 5"));
        QTest::keyClicks(w.C39, QStringLiteral("Pai"));

        // The fault is active only for this click and is cleared before the checks, so that the
        // reads and the later save work normally.
        platform::setStorageFault(fault);
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        platform::setStorageFault(platform::StorageFault::None);

        QCOMPARE(services().messageTexts(), QStringList{told.arg(QDir::toNativeSeparators(folder().path()))});
        QCOMPARE(w.C1->text(), QStringLiteral("0002"));
        QCOMPARE(w.C2->currentText(), QStringLiteral("Bia Conceição"));
        QCOMPARE(w.C4->text(), QStringLiteral("Rua São João, 5"));
        QCOMPARE(w.C39->text(), QStringLiteral("Pai"));
        // Nothing was written by the failed save.
        QCOMPARE(numerosGravados(), QStringList{"0001"});
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), incluido);
        QCOMPARE(gravado(QStringLiteral("0002")).C4, QStringLiteral("Rua São João, 5"));
    }

    // Two secretaries open the window at once and are both offered 0001.
    void aProposedNumberTakenMeanwhileGetsTheNextOne()
    {
        ALUNOS &w = *open<ALUNOS>();
        {
            // A second window instance stands for another computer; it is destroyed at the end of
            // the block, after storing Ana as 0001.
            ALUNOS outroComputador;
            QVERIFY(showActive(&outroComputador));
            // Nothing is stored yet, so both windows propose 0001.
            QCOMPARE(outroComputador.C1->text(), QStringLiteral("0001"));
            outroComputador.C2->setEditText(QStringLiteral("Ana"));
            QTest::mouseClick(outroComputador.SSCommand1, Qt::LeftButton);
            QCOMPARE(services().messageTexts(), QStringList{incluido});
        }
        QVERIFY(showActive(&w));
        // The first window is not refreshed and still proposes 0001.
        QCOMPARE(w.C1->text(), QStringLiteral("0001"));
        w.C2->setEditText(QStringLiteral("Bruno"));
        // Leaving C1 for the button does not bring Ana over the boxes being filled in.
        w.C1->setFocus();
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);

        QCOMPARE(services().lastMessage(),
                 QStringLiteral("Inclusão realizada com sucesso. O número 0001 foi usado em outro computador antes "
                                "desta gravação; o aluno foi gravado com o número 0002."));
        // The window now shows the number actually given, 0002.
        QCOMPARE(w.C1->text(), QStringLiteral("0002"));
        QCOMPARE(w.C2->currentText(), QStringLiteral("Bruno"));
        QCOMPARE(gravado(QStringLiteral("0001")).C2, QStringLiteral("Ana"));
        QCOMPARE(gravado(QStringLiteral("0002")).C2, QStringLiteral("Bruno"));
        // The number given is Bruno's now: saving again is a repeat, as after any addition.
        QTest::mouseClick(w.SSCommand1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), jaIncluido);
        QCOMPARE(numerosGravados(), (QStringList{"0001", "0002"}));
    }

    void aTypedNumberThatIsTakenIsStillRefused()
    {
        ALUNOS &w = *open<ALUNOS>();
        // Stored after the window opened, so the window still proposes 0001.
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana"))); // another computer, meanwhile
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Bia")));
        w.C2->setEditText(QStringLiteral("Bruno"));
        // 0001, the number proposed, would be replaced; 0002 is the user's own choice.
        typeOver(w.C1, QStringLiteral("2"));
        choose(w.mnuInclui);
        // The typed 2, padded to 0002, collides with Bia and is refused instead of being moved to
        // the next free number.
        QCOMPARE(services().messageTexts(), QStringList{jaIncluido});
        QCOMPARE(numerosGravados(), (QStringList{"0001", "0002"}));
    }

    void numberBoxTakesAtMostNineDigits()
    {
        // A number from before the limit: passed over by the proposal, yet loaded whole.
        guarda(aluno(QStringLiteral("12345678901234567890"), QStringLiteral("Longo")));
        ALUNOS &w = *open<ALUNOS>();
        // The proposal ignores the long number and still offers 0001.
        QCOMPARE(w.C1->text(), QStringLiteral("0001"));
        typeOver(w.C1, QStringLiteral("1234567890123"));
        // Typing stops at nine digits: the extra four are dropped.
        QCOMPARE(w.C1->text(), QStringLiteral("123456789"));
        w.Ultimo();
        // After Ultimo the box shows all twenty digits, so the nine-digit limit applies only to
        // typing, not to loading.
        QCOMPARE(w.C1->text(), QStringLiteral("12345678901234567890"));
        QCOMPARE(w.C2->currentText(), QStringLiteral("Longo"));
        QVERIFY(services().messages().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication that the widgets, focus handling and key simulation need.
QTEST_MAIN(AlunosTest)
#include "tst_alunos.moc"
