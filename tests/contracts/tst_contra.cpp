// The contract window: composing a contract from the registers, saving, reopening, deleting and
// printing it, the default clauses, the sellers, and two windows saving new contracts at once.

#include "class_fixtures.h"
#include "contracts/contra.h"
#include "contracts/contracts.h"
#include "contracts/records/contrato.h"
#include "contracts/records/data_files.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/desktop/printing.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/aluno.h"
#include "registrations/records/data_files.h"
#include "registrations/records/turma.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

using namespace contracts;
using platform::Answer;

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today
const QString naoGravado = QStringLiteral("Atenção este contrato ainda não foi gravado, verifique.");

// Stores one student with fixed birth date, street, district, state, phones and CPF; only the
// number, name, RG and city vary. A failed compare ends only this helper, but QTest still records
// the failure against the running test.
void umAluno(const QString &numero, const QString &nome, const QString &rg, const QString &cidade)
{
    registrations::Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    a.C3 = QDate(2001, 3, 5);
    a.C4 = QStringLiteral("Rua das Flores, ") + numero;
    a.C5 = QStringLiteral("Centro");
    a.C6 = cidade;
    a.C7 = QStringLiteral("SP");
    a.C9 = QStringLiteral("3232-0000");
    a.C11 = QStringLiteral("123.456.789-09");
    a.C12 = rg;
    a.C17 = QStringLiteral("3232-1111");
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
}

// Counts the rows of the consi table in the contracts file, so tests can tell a rewrite from an
// insert.
int contratosGravados()
{
    platform::Database db(arquivoContratos);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM consi")).toInt();
}

// Yields an empty Contrato when no contract has the code, so a missing row shows up as a failed
// field compare.
Contrato gravado(const QString &codigo)
{
    return contratoPorCodigo(codigo)->value_or(Contrato{});
}

// Lists every entry of the combo in its own order, so duplicates such as the two namesakes stay
// visible.
QStringList itens(QComboBox *combo)
{
    QStringList lista;
    for (int i = 0; i < combo->count(); ++i)
        lista << combo->itemText(i);
    return lista;
}

// Another computer saves a default clause: its column and text.
const bool mudaClausulaPadrao = OtherComputer::define(QStringLiteral("muda cláusula padrão"), [](const QStringList &a) {
    platform::Database db(arquivoClausulas);
    return db.exec(QStringLiteral("UPDATE CLA SET %1 = ?").arg(a.value(0)), {a.value(1)}) ? 0 : 1;
});

// Gives the C1a15 boxes in order, followed by the plain text of C16. These are the sixteen clause
// texts that tests compare against the defaults.
QStringList clausulas(const contra *w)
{
    QStringList textos;
    for (const QLineEdit *c : w->C1a15)
        textos << c->text();
    return textos << w->C16->toPlainText();
}

} // namespace

// Each test opens its windows on files that init() fills from scratch and cleanup() closes. The
// scripted services record messages and answer questions in place of a person.
class ContraTest : public QObject, public WindowTest {
    Q_OBJECT

    // A field left as a person leaves it: the focus in it, then Tab.
    static void sai(QWidget *campo)
    {
        // Leave handlers run only when a field loses the focus. So the field must hold the focus
        // before leave() moves it on.
        campo->setFocus();
        leave(campo);
    }

    static void escolhe(platform::ComboBox *combo, const QString &texto)
    {
        // Sets the edit text rather than picking an index, so the lookup run on leaving matches
        // the typed name. That is how "ana souza" finds "Ana Souza".
        combo->setFocus();
        combo->setEditText(texto);
        leave(combo);
    }

    static void digita(QWidget *campo, const QString &texto)
    {
        // Types over whatever the field held, then leaves it, so each field's leave handler runs
        // as it would for a person.
        typeOver(campo, texto);
        leave(campo);
    }

    // A contract composed the way a person composes one.
    static void compoe(contra *w)
    {
        // Other tests assert the values set here. "20122024" is day, month, year and is stored as
        // 20 Dec 2024. "1250,5" is stored as Money::fromUnits(125050), that is 1250.50 in
        // hundredths. The text for the third clause box replaces default 3 and is saved as c3.
        escolhe(w->A1, QStringLiteral("Ana Souza"));
        escolhe(w->a10, QStringLiteral("Bruno Lima"));
        digita(w->X1, QStringLiteral("Carlos Fiador"));
        escolhe(w->C17, QStringLiteral("Informática"));
        digita(w->A23, QStringLiteral("20122024"));
        digita(w->a16, QStringLiteral("1250,5"));
        digita(w->A24, QStringLiteral("10 x 125,05"));
        escolhe(w->A25, QStringLiteral("MARTA"));
        digita(w->a18, QStringLiteral("Campinas, 15 de março de 2024"));
        digita(w->C1a15.at(2), QStringLiteral("Cláusula própria deste contrato"));
    }

    // Opens the window through the fixture, which also owns it and closes it in finish().
    contra *abre() { return open<contra>(); }

    // Queues the answer for the next question the services are asked, here the confirmation of a
    // delete.
    void respondeExclusao(Answer resposta) { services().answer(resposta); }

private slots:
    void initTestCase()
    {
        // The Brazilian locale makes amounts read and show with a decimal comma, as in "0,00" and
        // "1250,5".
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        platform::ignorePrinters(true);
    }

    void init()
    {
        // Each test starts on fresh data files for the shell, the registers and the contracts, so
        // every window opens on code 00001.
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + contracts::arquivosDosContratos()));
        // Registers the contract windows by name. theBusyPointerIsPutBack loads them this way
        // through platform::windows().
        contracts::registraJanelasDosContratos();
        shell::Escola escola;
        escola.NOME = QStringLiteral("Escola Modelo");
        escola.FONE = QStringLiteral("3232-0000");
        escola.FAX = QStringLiteral("3232-0001");
        escola.END = QStringLiteral("Av. Brasil, 100");
        escola.BAIRRO = QStringLiteral("Centro");
        escola.CIDADE = QStringLiteral("Campinas");
        escola.UF = QStringLiteral("SP");
        escola.CNPJ = QStringLiteral("12.345.678/0001-95");
        // The school as stored before is passed along with the new one. gravaEscola takes both,
        // and a first run passes an empty Escola.
        const std::optional<shell::Escola> antes = *shell::escolaGravada();
        QVERIFY(shell::gravaEscola(antes.value_or(shell::Escola{}), escola).ok());
        umAluno(QStringLiteral("0001"), QStringLiteral("Ana Souza"), QStringLiteral("11.111.111-1"),
                QStringLiteral("Campinas"));
        umAluno(QStringLiteral("0002"), QStringLiteral("Bruno Lima"), QStringLiteral("22.222.222-2"),
                QStringLiteral("Valinhos"));
        // Gives a second "Ana Souza" whose RG and city differ, so the lookups can show that the
        // first namesake is taken.
        umAluno(QStringLiteral("0003"), QStringLiteral("Ana Souza"), QStringLiteral("33.333.333-3"),
                QStringLiteral("Sumaré"));
        registrations::CamposDaTurma primeira = umaTurma(QStringLiteral("Informática"), QStringLiteral("T1"));
        registrations::CamposDaTurma segunda = umaTurma(QStringLiteral("Informática"), QStringLiteral("T2"));
        // The second class of the same course gets its own A5 and A9. The module lookup can then
        // be seen to use the first class and not the second.
        segunda.A5 = QStringLiteral("08:00");
        segunda.A9 = QStringLiteral("60");
        QCOMPARE(registrations::gravaTurma(primeira).resultado, registrations::GravacaoTurma::Resultado::Incluida);
        QCOMPARE(registrations::gravaTurma(segunda).resultado, registrations::GravacaoTurma::Resultado::Incluida);
        // The seller is stored as "Marta" yet listed as "MARTA", which opensOnANewContract and
        // sellersAddedAndRemoved rely on.
        QVERIFY(incluiVendedor(QStringLiteral("Marta")).ok());
        QStringList padrao;
        // One default per clause box, numbered from 1. Tests check that box 1 shows "Cláusula
        // padrão 1" and C16 shows "Cláusula padrão 16".
        for (int i = 1; i <= quantidadeDeClausulas; ++i)
            padrao << QStringLiteral("Cláusula padrão %1").arg(i);
        QVERIFY(gravaClausulasPadrao(padrao).ok());
    }

    void cleanup()
    {
        closeReportPreviews();
        // Busy is read before finish() resets the services. The check comes after, because a
        // failing QVERIFY returns at once and would otherwise skip the teardown.
        const bool ocupado = services().busy();
        finish();
        QVERIFY(!ocupado);
    }

    void opensOnANewContract()
    {
        contra *w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Contrato"));
        // With no contract stored, the code proposed is 00001.
        QCOMPARE(w->CODIGO->text(), QStringLiteral("00001"));
        QVERIFY(!w->mostraContratoGravado());
        QCOMPARE(w->a16->text(), QStringLiteral("0,00"));
        // Both namesakes are listed, and A10 offers the same names as A1.
        QCOMPARE(itens(w->A1), (QStringList{"Ana Souza", "Ana Souza", "Bruno Lima"}));
        QCOMPARE(itens(w->a10), itens(w->A1));
        QCOMPARE(itens(w->C17), QStringList{"Informática"});
        QCOMPARE(itens(w->A25), QStringList{"MARTA"});
        QCOMPARE(clausulas(w).first(), QStringLiteral("Cláusula padrão 1"));
        QCOMPARE(clausulas(w).last(), QStringLiteral("Cláusula padrão 16"));
        QCOMPARE(w->n1->text(), QStringLiteral("Escola Modelo"));
        // The fax follows the phone on one line after "Telefone(s): ".
        QCOMPARE(w->n2->text(), QStringLiteral("Telefone(s): 3232-0000 3232-0001"));
        QCOMPARE(w->n3->text(), QStringLiteral("Av. Brasil, 100 Centro"));
        QCOMPARE(w->n4->text(), QStringLiteral("Campinas SP"));
        QCOMPARE(w->n5->text(), QStringLiteral("12.345.678/0001-95"));
        // The focus reaches A1 only after the window is shown and events run, so the check waits
        // with QTRY.
        QTRY_VERIFY(w->A1->hasFocus());
        QVERIFY(services().messages().isEmpty());
    }

    // Student and buyer come from the register by name, the first of two namesakes; a name no
    // student bears leaves what was typed by hand. The module takes the first class of its course.
    void lookUpsOnLeavingAField()
    {
        contra *w = abre();
        // Text typed by hand in A2 must survive a name with no matching student.
        digita(w->A2, QStringLiteral("digitado à mão"));
        escolhe(w->A1, QStringLiteral("Pessoa de fora"));
        QCOMPARE(w->A2->text(), QStringLiteral("digitado à mão"));

        // The lower-case name still matches, and the first namesake wins. The RG 11.111.111-1
        // belongs to student 0001, not to 0003.
        escolhe(w->A1, QStringLiteral("ana souza"));
        QCOMPARE(w->A2->text(), QStringLiteral("11.111.111-1"));
        QCOMPARE(w->A3->text(), QStringLiteral("123.456.789-09"));
        QCOMPARE(w->A4->text(), QStringLiteral("Rua das Flores, 0001"));
        QCOMPARE(w->A5->text(), QStringLiteral("Centro"));
        // City and state are joined with a space, as in "Campinas SP".
        QCOMPARE(w->A6->text(), QStringLiteral("Campinas SP"));
        QCOMPARE(w->A7->text(), QStringLiteral("3232-0000"));
        QCOMPARE(w->A8->text(), QStringLiteral("3232-1111"));
        QCOMPARE(w->A9->date(), QDate(2001, 3, 5));

        escolhe(w->a10, QStringLiteral("Bruno Lima"));
        QCOMPARE(w->a11->text(), QStringLiteral("22.222.222-2"));
        QCOMPARE(w->a12->text(), QStringLiteral("123.456.789-09"));
        QCOMPARE(w->A14->text(), QStringLiteral("Rua das Flores, 0002"));
        QCOMPARE(w->A15->text(), QStringLiteral("Centro"));
        QCOMPARE(w->A13->text(), QStringLiteral("Valinhos SP"));

        escolhe(w->C17, QStringLiteral("Informática"));
        QCOMPARE(w->A20->text(), QStringLiteral("40"));
        QCOMPARE(w->A21->text(), QStringLiteral("19:00"));
        QCOMPARE(w->A22->date(), QDate(2024, 3, 4));
        // An unknown course changes nothing, so A20 keeps the 40 from the previous lookup.
        escolhe(w->C17, QStringLiteral("Curso que não existe"));
        QCOMPARE(w->A20->text(), QStringLiteral("40"));
        QVERIFY(services().messages().isEmpty());
    }

    void amountInWords_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("extenso");
        // Each row gives the amount typed and the words expected. The last row shows that an
        // emptied amount still writes the bare wrapper "( ' ).".
        QTest::newRow("reais") << "1250,5" << "( Hum mil,duzentos e cinquenta reais e cinquenta centavos.' ).";
        QTest::newRow("one real") << "1" << "( Hum real.' ).";
        QTest::newRow("one centavo") << "0,01" << "( Hum centavo.' ).";
        QTest::newRow("zero") << "0,00" << "( Zero reais.' ).";
        QTest::newRow("emptied") << "" << "( ' ).";
    }

    // Leaving the amount always writes the words anew, over what was typed in their box.
    void amountInWords()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, extenso);
        contra *w = abre();
        // Words typed by hand first, so the test can show that leaving the amount overwrites them.
        digita(w->a17, QStringLiteral("escrito à mão"));
        w->a16->setFocus();
        // Clears the amount before typing. For the emptied row this leaves the field blank when it
        // is left.
        w->a16->selectAll();
        QTest::keyClick(w->a16, Qt::Key_Backspace);
        digita(w->a16, digitado);
        QCOMPARE(w->a17->text(), extenso);
        // Leaving the words box itself does not rewrite them, so a person can correct the words
        // afterwards.
        digita(w->a17, QStringLiteral("corrigido"));
        QCOMPARE(w->a17->text(), QStringLiteral("corrigido"));
        QVERIFY(services().messages().isEmpty());
    }

    // Compose, save, save again, start a new one, and reopen the first by its code as the search
    // hands it over: the window knows which contract it shows and keeps its code.
    void composeSaveAndReopen()
    {
        contra *w = abre();
        compoe(w);
        w->Grava();
        QCOMPARE(services().lastMessage(), QStringLiteral("Operação realizada"));
        // This success message carries no icon, unlike the seller delete's Information icon.
        QCOMPARE(services().messages().last().icon, platform::Icon::None);
        QVERIFY(w->mostraContratoGravado());
        QCOMPARE(w->CODIGO->text(), QStringLiteral("00001"));
        Contrato c = gravado(QStringLiteral("00001"));
        // A save stamps the services' today as DATA.
        QCOMPARE(c.DATA, hoje);
        QCOMPARE(c.a1, QStringLiteral("Ana Souza"));
        QCOMPARE(c.a2, QStringLiteral("11.111.111-1"));
        QCOMPARE(c.a9, QDate(2001, 3, 5));
        QCOMPARE(c.a10, QStringLiteral("Bruno Lima"));
        QCOMPARE(c.X1, QStringLiteral("Carlos Fiador"));
        QCOMPARE(c.c17, QStringLiteral("Informática"));
        QCOMPARE(c.a22, QDate(2024, 3, 4));
        QCOMPARE(c.a23, QDate(2024, 12, 20));
        QCOMPARE(c.a16, std::optional(platform::Money::fromUnits(125050)));
        QCOMPARE(c.a17, QStringLiteral("( Hum mil,duzentos e cinquenta reais e cinquenta centavos.' )."));
        QCOMPARE(c.a25, QStringLiteral("MARTA"));
        QCOMPARE(c.c3, QStringLiteral("Cláusula própria deste contrato"));
        QCOMPARE(c.c4, QStringLiteral("Cláusula padrão 4"));
        QCOMPARE(c.n1, QStringLiteral("Escola Modelo"));

        // Moving today by three days shows that saving again restamps DATA. The row count stays 1,
        // so this save rewrote the stored contract rather than adding one.
        services().setToday(hoje.addDays(3));
        digita(w->A24, QStringLiteral("à vista"));
        w->Grava();
        QCOMPARE(contratosGravados(), 1);
        QCOMPARE(gravado(QStringLiteral("00001")).DATA, hoje.addDays(3));
        QCOMPARE(gravado(QStringLiteral("00001")).a24, QStringLiteral("à vista"));

        // With 00001 stored, a new contract is offered 00002. Its fields and clause boxes go back
        // to the defaults, while the school lines stay.
        w->NovoContrato();
        QCOMPARE(w->CODIGO->text(), QStringLiteral("00002"));
        QVERIFY(!w->mostraContratoGravado());
        QVERIFY(w->A1->currentText().isEmpty());
        QVERIFY(w->A2->text().isEmpty());
        QVERIFY(w->X1->text().isEmpty());
        QVERIFY(w->C18->text().isEmpty());
        // clipText reads the date without its mask, so an empty date shows as an empty string.
        QVERIFY(w->A23->clipText().isEmpty());
        QCOMPARE(w->a16->text(), QStringLiteral("0,00"));
        QCOMPARE(w->C1a15.at(2)->text(), QStringLiteral("Cláusula padrão 3"));
        QCOMPARE(w->n1->text(), QStringLiteral("Escola Modelo"));

        // Loads the stored contract by its code, as the search does, including its own third
        // clause and the amount as money.
        w->recebeContrato(QStringLiteral("00001"));
        QVERIFY(w->mostraContratoGravado());
        QCOMPARE(w->CODIGO->text(), QStringLiteral("00001"));
        QCOMPARE(w->A1->currentText(), QStringLiteral("Ana Souza"));
        QCOMPARE(w->A9->date(), QDate(2001, 3, 5));
        QCOMPARE(w->A24->text(), QStringLiteral("à vista"));
        QCOMPARE(w->a16->money(), std::optional(platform::Money::fromUnits(125050)));
        QCOMPARE(w->C1a15.at(2)->text(), QStringLiteral("Cláusula própria deste contrato"));

        // A code no contract bears loads nothing.
        w->recebeContrato(QStringLiteral("00077"));
        QCOMPARE(w->CODIGO->text(), QStringLiteral("00001"));
        QCOMPARE(w->A1->currentText(), QStringLiteral("Ana Souza"));

        // "> Novo" after a loaded contract: the next save adds a contract, the loaded one stays.
        w->NovoContrato();
        // After "> Novo" the save takes the free code 00002 and leaves contract 00001 untouched.
        escolhe(w->A1, QStringLiteral("Bruno Lima"));
        w->Grava();
        QCOMPARE(w->CODIGO->text(), QStringLiteral("00002"));
        QCOMPARE(contratosGravados(), 2);
        QCOMPARE(gravado(QStringLiteral("00001")).a1, QStringLiteral("Ana Souza"));
    }

    // Two windows propose the same code; each saves its own contract, the second under the next
    // code, which it shows and tells; saving again rewrites each one's own contract.
    void twoWindowsSavingAtOnce()
    {
        contra *primeira = abre();
        // Built directly, not through the fixture, so the test deletes it itself. Both windows
        // read the same next code, 00001, before either saves.
        auto *segunda = new contra;
        QCOMPARE(primeira->CODIGO->text(), QStringLiteral("00001"));
        QCOMPARE(segunda->CODIGO->text(), QStringLiteral("00001"));
        escolhe(primeira->A1, QStringLiteral("Ana Souza"));
        // No leave is needed here, since only A1's text is saved and compared.
        segunda->A1->setEditText(QStringLiteral("Bruno Lima"));
        primeira->Grava();
        segunda->Grava();
        // The second save finds 00001 taken, stores under 00002, shows that code and says so in
        // its message.
        QCOMPARE(services().messageTexts(),
                 (QStringList{"Operação realizada",
                              "Operação realizada. O código 00001 foi usado em outro contrato antes desta gravação; "
                              "este contrato foi gravado com o código 00002."}));
        QCOMPARE(segunda->CODIGO->text(), QStringLiteral("00002"));
        // Each window now knows its own code, so these saves rewrite 00001 and 00002 and add no
        // rows.
        primeira->Grava();
        segunda->Grava();
        QCOMPARE(contratosGravados(), 2);
        QCOMPARE(gravado(QStringLiteral("00001")).a1, QStringLiteral("Ana Souza"));
        QCOMPARE(gravado(QStringLiteral("00002")).a1, QStringLiteral("Bruno Lima"));
        delete segunda;
    }

    // Saved again after another computer changed the contract: what it changed stays, named as
    // the window captions it (in its part of the contract where a caption repeats), and shown.
    // Deleted there, the save is told and stores nothing; the next save stores the fields as a
    // new contract, under the code offered then.
    void savingAgainAfterAnotherComputer()
    {
        contra *w = abre();
        compoe(w);
        w->Grava();
        // Clears the message log, so the next check sees only the second save's messages.
        services().reset();
        {
            // The scope closes this connection before the window saves again. The update stands in
            // for a change made on another computer after the window loaded the contract.
            platform::Database db(arquivoContratos);
            QVERIFY(db.exec(QStringLiteral("UPDATE consi SET a3 = ?, a12 = ?, c3 = ? WHERE CODIGO = '00001'"),
                            {QStringLiteral("111.222.333-96"), QStringLiteral("987.654.321-00"),
                             QStringLiteral("Cláusula de lá")}));
        }
        digita(w->A24, QStringLiteral("à vista"));
        w->Grava();
        // Both CPF fields are named by the caption of their own part, student or buyer. The
        // message also names clause 3, and what the other computer wrote wins over the window's
        // values.
        QCOMPARE(services().messageTexts(),
                 QStringList{"Operação realizada\n\nOutro computador alterou CPF DO ALUNO, CPF DO COMPRADOR e CLÁUSULA "
                             "3 depois que esta janela carregou o registro; o que ele gravou foi mantido."});
        const Contrato c = gravado(QStringLiteral("00001"));
        QCOMPARE(c.a3, QStringLiteral("111.222.333-96"));
        QCOMPARE(c.a12, QStringLiteral("987.654.321-00"));
        QCOMPARE(c.c3, QStringLiteral("Cláusula de lá"));
        QCOMPARE(c.a24, QStringLiteral("à vista"));
        // The window shows the other computer's values after the save.
        QCOMPARE(w->A3->text(), QStringLiteral("111.222.333-96"));
        QCOMPARE(w->C1a15.at(2)->text(), QStringLiteral("Cláusula de lá"));

        services().reset();
        // Deleted behind the window's back: the next save stores nothing and stops treating the
        // contract as stored.
        QVERIFY(excluiContrato(QStringLiteral("00001")).ok());
        w->Grava();
        QCOMPARE(services().messageTexts(),
                 QStringList{"Este registro foi apagado em outro computador depois que esta janela o carregou. Nada "
                             "foi gravado.\n\nSe gravar de novo, o que está nesta janela será gravado como um registro novo."});
        QCOMPARE(contratosGravados(), 0);
        QVERIFY(!w->mostraContratoGravado());
        services().reset();
        // This save inserts the window's fields as a new contract. The table is empty, so the code
        // offered is 00001 again, and the other computer's a12 survives because the window had
        // taken it.
        w->Grava();
        QCOMPARE(services().messageTexts(), QStringList{"Operação realizada\n\nO registro apagado em outro computador foi gravado de novo, como um registro novo."});
        QCOMPARE(gravado(QStringLiteral("00001")).a24, QStringLiteral("à vista"));
        QCOMPARE(gravado(QStringLiteral("00001")).a12, QStringLiteral("987.654.321-00"));
    }

    void deleting_data()
    {
        QTest::addColumn<bool>("salva");
        QTest::addColumn<Answer>("resposta");
        // Each row says whether the window saved its contract, how the delete question is
        // answered, and which codes must remain.
        QTest::addColumn<QStringList>("ficam"); // codes stored after
        QTest::newRow("stored, yes") << true << Answer::Yes << QStringList{"00001"};
        QTest::newRow("stored, no") << true << Answer::No << QStringList{"00001", "00002"};
        // The code the unsaved contract was offered is taken by another window's save meanwhile:
        // that contract is not this window's to delete.
        QTest::newRow("never saved, yes") << false << Answer::Yes << QStringList{"00001", "00002"};
    }

    void deleting()
    {
        QFETCH(bool, salva);
        QFETCH(Answer, resposta);
        QFETCH(QStringList, ficam);
        Contrato outro;
        outro.a1 = QStringLiteral("Outro");
        // A contract saved beforehand takes 00001, so the window is offered 00002.
        QVERIFY(GravaContrato(outro, Origem::Novo).feita);
        contra *w = abre();
        QCOMPARE(w->CODIGO->text(), QStringLiteral("00002"));
        escolhe(w->A1, QStringLiteral("Bruno Lima"));
        if (salva)
            w->Grava();
        else
            QVERIFY(GravaContrato(outro, Origem::Novo).feita); // another computer takes 00002
        services().reset();
        respondeExclusao(resposta);
        w->Exclui();
        // The question is asked in every row, even when nothing is deleted.
        QCOMPARE(services().messageTexts(), QStringList{"Confirma exclusão?"});
        QStringList codigos;
        platform::Database db(arquivoContratos);
        for (const platform::Row &r : db.select(QStringLiteral("SELECT CODIGO FROM consi ORDER BY CODIGO")))
            codigos << r.text(QStringLiteral("CODIGO"));
        QCOMPARE(codigos, ficam);
        if (resposta == Answer::Yes) {
            QVERIFY(!w->mostraContratoGravado());
            QVERIFY(w->A1->currentText().isEmpty());
            // After a Yes the window starts a new contract. With the saved 00002 deleted, 00002 is
            // offered again; with 00001 and 00002 still stored, 00003 is offered.
            QCOMPARE(w->CODIGO->text(), salva ? QStringLiteral("00002") : QStringLiteral("00003"));
        } else {
            QCOMPARE(w->A1->currentText(), QStringLiteral("Bruno Lima"));
        }
    }

    // The day a save stamps is no part of what the delete compares: a contract saved here one day
    // and saved again, unchanged, on another computer the next is still the one this window shows,
    // and its delete that day deletes it.
    void deletingOnAnotherDay()
    {
        contra *w = abre();
        compoe(w);
        w->Grava();
        services().setToday(hoje.addDays(1));
        const Contrato antes = gravado(QStringLiteral("00001"));
        // Rewrites the contract unchanged except for the day, on the day after the window saved
        // it.
        QVERIFY(regravaContrato(antes, antes, services().today()).ok());
        QCOMPARE(gravado(QStringLiteral("00001")).DATA, hoje.addDays(1));
        services().reset();
        respondeExclusao(Answer::Yes);
        w->Exclui();
        QCOMPARE(services().messageTexts(), QStringList{"Confirma exclusão?"});
        // Only DATA differs from what the window loaded, and the delete still removes the row.
        QCOMPARE(contratosGravados(), 0);
    }

    // Another computer holding the contracts file: the save and the delete report it, nothing is
    // written or lost, and the window goes on showing the same contract as new or stored.
    void aLockedFileIsReportedAndNothingIsLost()
    {
        contra *w = abre();
        escolhe(w->A1, QStringLiteral("Ana Souza"));
        platform::Database outro(arquivoContratos);
        // An open transaction on another connection holds the contracts file. It sits in a
        // unique_ptr so it can be released and taken again mid-test.
        auto segura = std::make_unique<platform::Transaction>(outro);
        QVERIFY(segura->ok());
        w->Grava();
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        // The failed save leaves the contract new and keeps the typed fields.
        QVERIFY(!w->mostraContratoGravado());
        QCOMPARE(w->A1->currentText(), QStringLiteral("Ana Souza"));
        segura.reset();
        w->Grava();
        QCOMPARE(services().lastMessage(), QStringLiteral("Operação realizada"));
        QCOMPARE(w->CODIGO->text(), QStringLiteral("00001"));

        // The file is held again, now for the delete.
        segura = std::make_unique<platform::Transaction>(outro);
        services().reset();
        services().answer(Answer::Yes);
        w->Exclui();
        // Two messages are logged: the confirmation question, then the failure.
        QCOMPARE(services().messages().size(), 2);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        segura.reset();
        QCOMPARE(contratosGravados(), 1);
        // The failed delete leaves the contract stored and still shown.
        QVERIFY(w->mostraContratoGravado());
        QCOMPARE(w->A1->currentText(), QStringLiteral("Ana Souza"));
    }

    // A contract never saved is refused; a saved one goes to the report engine with its code.
    void printing()
    {
        QFile modelo(QFINDTESTDATA("../../templates/consi.rpt"));
        QVERIFY(modelo.open(QIODevice::ReadOnly));
        // The real template from the source tree is copied into the test folder under an
        // upper-case name, while Report1 is checked for "consi.rpt".
        folder().writeText(QStringLiteral("CONSI.RPT"), QString::fromUtf8(modelo.readAll()));
        contra *w = abre();
        compoe(w);
        w->Imprimir();
        // Printing an unsaved contract only shows the warning held in naoGravado.
        QCOMPARE(services().messageTexts(), QStringList{naoGravado});
        w->Grava();
        services().reset();
        w->Imprimir();
        QVERIFY2(services().messages().isEmpty(), qPrintable(services().lastMessage()));
        QCOMPARE(w->Report1.templateName, QStringLiteral("consi.rpt"));
        QCOMPARE(w->Report1.dataFile, QStringLiteral("consi.mdb"));
        // The report is filtered on CODIGO alone.
        QCOMPARE(w->Report1.selection.fields(), QStringList{"CODIGO"});
        bool previa = false;
        // The print must leave a visible report preview among the top-level windows.
        for (QWidget *janela : QApplication::topLevelWidgets())
            previa = previa || (qobject_cast<platform::ReportPreview *>(janela) && janela->isVisible());
        QVERIFY(previa);
        w->NovoContrato();
        // After "> Novo" the window holds an unsaved contract again, so printing is refused once
        // more.
        w->Imprimir();
        QCOMPARE(services().lastMessage(), naoGravado);
    }

    // The template lays out one stored contract, chosen by its code, from what was saved: the
    // golden file shows what is printed and where.
    void theTemplate()
    {
        QFile modelo(QFINDTESTDATA("../../templates/consi.rpt"));
        QVERIFY(modelo.open(QIODevice::ReadOnly));
        folder().writeText(QStringLiteral("consi.rpt"), QString::fromUtf8(modelo.readAll()));
        contra *w = abre();
        compoe(w);
        w->C16->setPlainText(QStringLiteral("Fica eleito o foro da comarca de Campinas para dirimir qualquer "
                                            "dúvida deste contrato, com renúncia de qualquer outro, por mais "
                                            "privilegiado que seja.\nE por estarem de acordo, assinam."));
        w->Grava();
        w->NovoContrato();
        escolhe(w->A1, QStringLiteral("Bruno Lima"));
        // A second stored contract lets the render show that the CODIGO selection picks out 00001
        // alone.
        w->Grava();
        platform::ReportSettings settings;
        settings.templateName = QStringLiteral("consi.rpt");
        settings.dataFile = arquivoContratos;
        settings.selection = platform::Selection::equal(QStringLiteral("CODIGO"), QStringLiteral("00001"));
        platform::RenderedReport rendered;
        // Renders straight through the report engine, without the window, using the same settings
        // the window puts in Report1.
        const platform::ReportResult r = platform::renderReport(settings, &rendered);
        QVERIFY2(r.ok(), qPrintable(r.message + u' ' + r.detail));
        const QString atual = rendered.describe();
        QFile esperado(QFINDTESTDATA("impressao/consi.expected"));
        // A missing golden file compares as empty text, so the test fails and writes the output
        // found.
        const QString golden = esperado.open(QIODevice::ReadOnly) ? QString::fromUtf8(esperado.readAll()) : QString();
        if (atual == golden)
            return;
        // The rendered text is written beside the working directory, where it can be inspected or
        // taken as the new golden file.
        QFile out(QDir::current().filePath(QStringLiteral("consi.expected.actual")));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(atual.toUtf8());
        const QStringList a = atual.split(u'\n');
        const QStringList e = golden.split(u'\n');
        // Compares line by line, each line prefixed with its number, so the failure names the
        // first differing line. value() yields empty text past the end of the shorter list.
        for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
            QCOMPARE(QStringLiteral("%1: %2").arg(i + 1).arg(a.value(i)), QStringLiteral("%1: %2").arg(i + 1).arg(e.value(i)));
    }

    // The clauses on the screen become the default ones for the next contracts, without saving
    // the contract on the screen.
    void defaultClausesReplaced()
    {
        contra *w = abre();
        digita(w->C1a15.at(0), QStringLiteral("Nova cláusula um"));
        w->C16->setPlainText(QStringLiteral("Última\ncom duas linhas"));
        // Only the defaults are written: the contracts table stays empty.
        w->GravarNovasClausulas();
        QCOMPARE(services().messageTexts(), QStringList{"Clausula gravada"});
        QCOMPARE(contratosGravados(), 0);
        w->NovoContrato();
        QCOMPARE(w->C1a15.at(0)->text(), QStringLiteral("Nova cláusula um"));
        QCOMPARE(w->C16->toPlainText(), QStringLiteral("Última\ncom duas linhas"));
        // A window opened afterwards starts from the new defaults too.
        auto *outra = new contra;
        QCOMPARE(clausulas(outra), clausulas(w));
        delete outra;
    }

    // The default clauses saved beside a stored contract: the clause boxes are that contract's, and
    // stay so, a default another computer saved meanwhile included, so the contract's next save
    // keeps its own clauses. With no stored contract the boxes show the defaults as stored.
    void defaultClausesSavedBesideAStoredContract_data()
    {
        QTest::addColumn<bool>("salvo");
        QTest::newRow("a stored contract") << true;
        QTest::newRow("a new contract") << false;
    }
    void defaultClausesSavedBesideAStoredContract()
    {
        QFETCH(bool, salvo);
        contra *w = abre();
        compoe(w);
        if (salvo)
            w->Grava();
        // Sets default clause C2 to "Padrão de lá" in another process, after the window has read
        // its defaults.
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("muda cláusula padrão"),
                                    {QStringLiteral("C2"), QStringLiteral("Padrão de lá")}),
                 std::optional<int>(0));
        digita(w->C1a15.at(0), QStringLiteral("Nova cláusula um"));
        services().reset();
        w->GravarNovasClausulas();
        QVERIFY2(services().lastMessage().startsWith(QStringLiteral("Clausula gravada")),
                 qPrintable(services().lastMessage()));
        // Only the box typed in replaced its default. Clause 2 keeps what the other computer
        // saved, even though box 2 still showed the old text.
        const QStringList padrao = *clausulasPadrao();
        QCOMPARE(padrao.value(0), QStringLiteral("Nova cláusula um"));
        QCOMPARE(padrao.value(1), QStringLiteral("Padrão de lá"));
        // A stored contract keeps its own clause texts in the boxes. A new contract's boxes show
        // the defaults as now stored.
        QCOMPARE(w->C1a15.at(1)->text(), salvo ? QStringLiteral("Cláusula padrão 2") : QStringLiteral("Padrão de lá"));
        if (!salvo)
            return;
        services().reset();
        // Saving the stored contract again keeps its own clause 2 and the first clause typed
        // before the defaults were saved.
        w->Grava();
        QCOMPARE(gravado(QStringLiteral("00001")).c2, QStringLiteral("Cláusula padrão 2"));
        QCOMPARE(gravado(QStringLiteral("00001")).c1, QStringLiteral("Nova cláusula um"));
    }

    // One button adds a new name in upper case and deletes a stored one after a question.
    void sellersAddedAndRemoved()
    {
        contra *w = abre();
        // The text in the seller box is offered as the starting text of the input dialog.
        w->A25->setEditText(QStringLiteral("marta"));
        services().inputAnswer(QStringLiteral("joão"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(services().inputPrompts(), QStringList{"Digite a nova função e clique no botão OK "});
        QCOMPARE(services().lastInputCaption, QStringLiteral("Cadastro"));
        QCOMPARE(services().lastInputInitial, QStringLiteral("marta"));
        QVERIFY(services().messages().isEmpty());
        // The new name is stored in upper case.
        QCOMPARE(itens(w->A25), (QStringList{"JOÃO", "MARTA"}));

        services().inputAnswer(QStringLiteral("Marta"));
        services().answer(Answer::No);
        w->Vendedor();
        // "Marta" finds the stored "MARTA" and asks before deleting. A No keeps both sellers.
        QCOMPARE(services().messageTexts(), QStringList{"Confirma exclusão: Marta?"});
        QCOMPARE(services().messages().last().caption, QStringLiteral("Cadastro"));
        QCOMPARE(*ListaVendedores(), (QStringList{"JOÃO", "MARTA"}));

        services().inputAnswer(QStringLiteral("Marta"));
        services().answer(Answer::Yes);
        w->Vendedor();
        QCOMPARE(services().lastMessage(), QStringLiteral("Operação realizada com sucesso."));
        QCOMPARE(services().messages().last().icon, platform::Icon::Information);
        QCOMPARE(itens(w->A25), QStringList{"JOÃO"});

        // A cancelled dialog and a blank answer both leave the seller list as it was.
        services().inputAnswer(std::nullopt);
        w->Vendedor();
        services().inputAnswer(QStringLiteral("  "));
        w->Vendedor();
        QCOMPARE(*ListaVendedores(), QStringList{"JOÃO"});
    }

    // A date that is no day is not stored as none: the save stops in its box.
    void anImpossibleDateStopsTheSave()
    {
        contra *w = abre();
        // Typed without leaving, so the bad date is caught only by the save. 31 Feb 2024 is no
        // day.
        typeOver(w->A23, QStringLiteral("31022024"));
        w->Grava();
        QCOMPARE(contratosGravados(), 0);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("O campo [DT. FIM.] não contém uma data válida")));
        // The save puts the focus back in the date box.
        QTRY_VERIFY(w->A23->hasFocus());
    }

    // The hidden code field takes no part in the tab order: Tab from the last clause goes on to
    // the seller button.
    void theCodeFieldIsNotInTheTabOrder()
    {
        contra *w = abre();
        QCOMPARE(w->CD->focusPolicy(), Qt::NoFocus);
        // C16 sits on the tab at index 2, and it must be shown before it can take the focus.
        w->SSTab1->setCurrentIndex(2);
        w->C16->setFocus();
        QTest::keyClick(w->C16, Qt::Key_Tab);
        QTRY_VERIFY(w->Command1->hasFocus());
    }

    // The hourglass the openers set goes when the first field gets the focus, and never stays
    // behind a window already open or closed before.
    void theBusyPointerIsPutBack()
    {
        // Loaded but not shown, so no field holds the focus yet.
        auto *w = platform::windows().load<contra>(janelas::contra);
        services().setBusy(true);
        // With no field focused, the pointer stays busy until the window is shown and A1 takes the
        // focus.
        w->restauraPonteiroNoPrimeiroCampo();
        QVERIFY(services().busy());
        platform::windows().show(janelas::contra);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_VERIFY(w->A1->hasFocus());
        QVERIFY(!services().busy());

        w->C17->setFocus();
        services().setBusy(true);
        // With the window already open and the focus elsewhere, the pointer is put back at once.
        w->restauraPonteiroNoPrimeiroCampo();
        QVERIFY(!services().busy());

        w->close();
        QTRY_VERIFY(!platform::windows().find(janelas::contra));
        w = platform::windows().load<contra>(janelas::contra);
        services().setBusy(true);
        // A window deleted before it is ever shown must not leave the pointer busy.
        w->restauraPonteiroNoPrimeiroCampo();
        delete w;
        QVERIFY(!services().busy());
    }
};

VESDRA_TEST_MAIN(ContraTest)
#include "tst_contra.moc"
