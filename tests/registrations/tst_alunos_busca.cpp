/*
 * Drives the student window ALUNOS through its search by name, its four navigator buttons and its
 * hand-over to an enrolment window, against databases that each test seeds directly. The helpers
 * in the anonymous namespace write students through incluiAluno, insert enrolment and account rows
 * by plain SQL, and read grid cells back as string lists. init sets the Brazilian Portuguese
 * locale and builds fresh schemas through begin before each test. cleanup empties the session's
 * permissions before finish, so no login carries from one test into the next. Messages the window
 * would show are collected by services(), and most tests end by checking that none was shown.
 */
#include "accounts/records/conta.h"
#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "platform/desktop/window_registry.h"
#include "registrations/records/aluno.h"
#include "registrations/alunos.h"
#include "shell/common/value_boxes.h"
#include "shell/common/hand_overs.h"
#include "shell/common/sessao.h"
#include "shell/records/usuarios.h"
#include "window_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using registrations::ALUNOS;
using registrations::Aluno;

namespace {

// Builds a student with a fixed birth date and with C6, C39 and C40 derived from the name, so a
// test can tell which record was loaded by reading C6. For example, nome "Ana" gives C6 "Cidade de
// Ana".
Aluno aluno(const QString &numero, const QString &nome)
{
    Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    a.C3 = QDate(1990, 7, 14);
    a.C6 = QStringLiteral("Cidade de ") + nome;
    a.C39 = QStringLiteral("Pai de ") + nome;
    a.C40 = QStringLiteral("Mãe de ") + nome;
    return a;
}

void guarda(const Aluno &a)
{
    // Marks the calling test failed unless the record was written; QCOMPARE returns only from this
    // helper, so the caller's remaining steps still run after a failure.
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
}

// One row of the accounts table Cada as lanca writes it. D1 holds the operation text and BX the
// status, both as QVariant so a data row can pass a null.
struct ContaGravada {
    QString codigo;
    QString cliente;
    QVariant D1;
    QVariant BX;
    QVariant D5; // centavos
    QDate vencimento;
    QString historico;
};

void lanca(const ContaGravada &c)
{
    // Dates are stored as ISO text, and an invalid date becomes a null column. D4 is always "1/3",
    // which is what the PARCELA column shows.
    platform::Database db(accounts::arquivoContas);
    QVERIFY2(db.exec(QStringLiteral("INSERT INTO Cada (CODIGO, D1, D3, D4, D5, D6, D9, BX) VALUES (?,?,?,?,?,?,?,?)"),
                     {c.codigo, c.D1, c.vencimento.isValid() ? QVariant(platform::isoDate(c.vencimento)) : QVariant(),
                      QStringLiteral("1/3"), c.D5, c.historico, c.cliente, c.BX}),
             qPrintable(db.status().detail));
}

void lancaReceber(const QString &codigo, const QString &cliente, const QDate &vencimento, qint64 centavos,
                  const QString &historico = QStringLiteral("Mensalidade"))
{
    // An open receivable: operation "Receber" with status "A", which the grid shows as "Em
    // aberto".
    lanca({codigo, cliente, QStringLiteral("Receber"), QStringLiteral("A"), centavos, vencimento, historico});
}

// Only the key, the course and the name vary; the class, dates, timetable and status are fixed,
// and they come back in Grid1 as "T1", "05/02/2024", "19:00 às 21:00", "Matriculado" and
// "20/01/2024".
void matricula(qint64 codigo, const QString &nome, const QString &curso)
{
    platform::Database db(enrolment::arquivoMatriculas);
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1, A2, A3, A5, A11, A13, A14) VALUES (?,?,?,?,?,?,?,?)"),
                    {codigo, curso, QStringLiteral("T1"), QStringLiteral("2024-02-05"), QStringLiteral("19:00 às 21:00"),
                     nome, QStringLiteral("2024-01-20"), QStringLiteral("Matriculado")}));
}

// Returns row r across every column, so row 0 yields the headings.
QStringList linha(const platform::Grid *grid, int r)
{
    QStringList celulas;
    for (int c = 0; c < grid->cols(); ++c)
        celulas << grid->textMatrix(r, c);
    return celulas;
}

// Returns column c from row 1 down, skipping the headings; a grid with only its heading row gives
// an empty list.
QStringList coluna(const platform::Grid *grid, int c)
{
    QStringList celulas;
    for (int r = 1; r < grid->rows(); ++r)
        celulas << grid->textMatrix(r, c);
    return celulas;
}

// Writes a 20-by-20 blue PNG at the path given, even when the name ends in .jpg, so the window has
// a readable picture to put in IMG1.
void salvaFoto(const QString &caminho)
{
    QImage imagem(20, 20, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QVERIFY(imagem.save(caminho, "PNG"));
}

// The enrolment window as the student window sees it: something that takes a number and a name.
class MatriFalsa : public QWidget, public shell::RecebeAluno {
public:
    // Named MATRI, like the key it is registered under in the hand-over tests.
    MatriFalsa() { setObjectName(QStringLiteral("MATRI")); }
    // Records each hand-over as number|name, so an empty number and an empty name give "|".
    void recebeAluno(const QString &numero, const QString &nome) override { recebidos << numero + u'|' + nome; }
    QStringList recebidos;
};

} // namespace

class AlunosBuscaTest : public QObject, public WindowTest {
    Q_OBJECT

    static void carrega(ALUNOS &w, const QString &numero)
    {
        // Loads by number by setting C1 and calling carregaPorNumero directly, with no key or
        // focus event involved.
        w.C1->setText(numero);
        w.carregaPorNumero();
    }

    static void busca(ALUNOS &w, const QString &nome)
    {
        // C2 gets focus before its text is set, and then the search button Command1 is clicked, as
        // a user would type a name and press it.
        w.C2->setFocus();
        w.C2->setEditText(nome);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
    }

private slots:
    void init()
    {
        // Set before begin so dates render as dd/MM/yyyy and amounts as 1.234,50 in the grids.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Creates the students, options, enrolment and accounts schemas; if that fails, the test
        // stops here.
        QVERIFY(begin({registrations::esquemaAlunos(), registrations::esquemaOpcoes(), enrolment::esquemaMatriculas(),
                       accounts::esquemaContas()}));
    }

    void cleanup()
    {
        // Drops the permissions that the hand-over tests log in with, before finish tears the
        // folder down.
        shell::estadoDaSessao().esvaziaPermissoes();
        finish();
    }

    void gridHeadings()
    {
        ALUNOS &w = *open<ALUNOS>();
        // Heading texts are checked on a fresh window with no data, so row 0 is the only row.
        QCOMPARE(linha(w.Grid1, 0), (QStringList{"CURSO", "TURMA", "DATA INICIO", "HORÁRIO", "POSIÇÃO", "DATA"}));
        QCOMPARE(linha(w.Grid2, 0), (QStringList{"DESCRITIVO / CURSO", "PARCELA", "DATA VENCIMENTO", "VALOR", "POSIÇÃO"}));
        // Each column is as wide as its heading padded with blanks; the course and the history
        // columns, padded furthest, are the widest (the last column takes what the others leave).
        for (int c = 1; c < w.Grid1->cols() - 1; ++c)
            QVERIFY(w.Grid1->colWidth(0) > 2 * w.Grid1->colWidth(c));
        for (int c = 1; c < w.Grid2->cols() - 1; ++c)
            QVERIFY(w.Grid2->colWidth(0) > 2 * w.Grid2->colWidth(c));
        QCOMPARE(w.Command1->text(), QStringLiteral("< Busca"));
        QCOMPARE(w.Command2->text(), QStringLiteral("Fazer matrícula"));
    }

    // The name typed in another case loads the student; the tabs then list what stands under the
    // name as stored, and only that: rows under the name in other letters belong to nobody shown.
    void searchByNameLoadsTheStudentAndFillsTheTabs()
    {
        // Stored in capitals; the search below types lower case and must still find this record.
        Aluno joao = aluno(QStringLiteral("0001"), QStringLiteral("JOÃO DA SILVA"));
        joao.M29 = QStringLiteral("joao.jpg");
        joao.C13 = QStringLiteral("MASC.");
        guarda(joao);
        // Ana is loaded first, so the search has to replace every field and the photo with João's.
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Ana")));
        QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("fotos")));
        salvaFoto(folder().filePath(QStringLiteral("fotos/joao.jpg")));
        // Rows 1 and 3 carry the name exactly as stored; row 2 differs only in case and must stay
        // out of Grid1.
        matricula(1, QStringLiteral("JOÃO DA SILVA"), QStringLiteral("Informática"));
        matricula(2, QStringLiteral("João da Silva"), QStringLiteral("Inglês"));
        matricula(3, QStringLiteral("JOÃO DA SILVA"), QStringLiteral("Espanhol"));
        // Same for accounts: 150,00 matches the stored name, while 999,00 under the lower-case
        // name must not appear.
        lancaReceber(QStringLiteral("000001"), QStringLiteral("JOÃO DA SILVA"), QDate(2024, 2, 10), 15000);
        lancaReceber(QStringLiteral("000002"), QStringLiteral("joão da silva"), QDate(2024, 2, 10), 99900);

        ALUNOS &w = *open<ALUNOS>();
        carrega(w, QStringLiteral("0002"));
        busca(w, QStringLiteral("joão da silva"));

        // C1 is replaced along with the other fields: 0001 shows although 0002 was loaded before.
        QCOMPARE(w.C1->text(), QStringLiteral("0001"));
        QCOMPARE(w.C2->currentText(), QStringLiteral("JOÃO DA SILVA"));
        QCOMPARE(w.C3->text(), QStringLiteral("14/07/1990"));
        QCOMPARE(w.C6->text(), QStringLiteral("Cidade de JOÃO DA SILVA"));
        QCOMPARE(w.C13->currentText(), QStringLiteral("MASC."));
        QCOMPARE(w.C39->text(), QStringLiteral("Pai de JOÃO DA SILVA"));
        QCOMPARE(w.M29->text(), QStringLiteral("joao.jpg"));
        // IMG1 holds a picture because M29 names the file saved under fotos.
        QVERIFY(!w.IMG1->pixmap().isNull());

        // The heading row plus the two enrolments whose name matches exactly, with Informática
        // before Espanhol.
        QCOMPARE(w.Grid1->rows(), 3);
        QCOMPARE(linha(w.Grid1, 1),
                 (QStringList{"Informática", "T1", "05/02/2024", "19:00 às 21:00", "Matriculado", "20/01/2024"}));
        QCOMPARE(w.Grid1->textMatrix(2, 0), QStringLiteral("Espanhol"));
        QCOMPARE(w.Grid2->rows(), 2);
        // 15000 cents shows as 150,00, and status A as Em aberto.
        QCOMPARE(linha(w.Grid2, 1), (QStringList{"Mensalidade", "1/3", "10/02/2024", "150,00", "Em aberto"}));
        // The search leaves the tab the user is on.
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        // Neither the case mismatch nor the rows left out raise a message.
        QVERIFY(services().messages().isEmpty());
    }

    // A name no student bears changes no field, yet the tabs list what is recorded under it: the
    // accounts of a supplier, say. The next search empties them again.
    void aNameWithoutStudentStillListsItsAccounts()
    {
        Aluno ana = aluno(QStringLiteral("0002"), QStringLiteral("Ana"));
        ana.M29 = QStringLiteral("ana.jpg");
        guarda(ana);
        QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("fotos")));
        salvaFoto(folder().filePath(QStringLiteral("fotos/ana.jpg")));
        // Two payables under a name no student bears: one settled (F) and one open (A).
        lanca({QStringLiteral("000001"), QStringLiteral("Papelaria Central"), QStringLiteral("Pagar"), QStringLiteral("F"),
               4550, QDate(2024, 1, 5), QStringLiteral("Material de escritório")});
        lanca({QStringLiteral("000002"), QStringLiteral("Papelaria Central"), QStringLiteral("Pagar"), QStringLiteral("A"),
               12000, QDate(2024, 2, 5), QStringLiteral("Material de escritório")});

        ALUNOS &w = *open<ALUNOS>();
        carrega(w, QStringLiteral("0002"));
        busca(w, QStringLiteral("Papelaria Central"));
        // The fields stay Ana's, while C2 keeps the name that was typed.
        QCOMPARE(w.C1->text(), QStringLiteral("0002"));
        QCOMPARE(w.C6->text(), QStringLiteral("Cidade de Ana"));
        QCOMPARE(w.C2->currentText(), QStringLiteral("Papelaria Central"));
        QVERIFY(!w.IMG1->pixmap().isNull()); // M29 still names Ana's photograph
        // F on a payable reads Pago; both rows are listed although no student matched.
        QCOMPARE(coluna(w.Grid2, 4), (QStringList{"Pago", "Em aberto"}));
        // No enrolment is recorded under the supplier, so Grid1 keeps only its headings.
        QCOMPARE(w.Grid1->rows(), 1);

        // A student without accounts: the heading row only, whatever the grid showed before.
        busca(w, QStringLiteral("Ana"));
        QCOMPARE(w.Grid2->rows(), 1);
        QCOMPARE(w.C2->currentText(), QStringLiteral("Ana"));
        QVERIFY(services().messages().isEmpty());
    }

    void financialStatusAndAmount_data()
    {
        QTest::addColumn<QVariant>("D1");
        QTest::addColumn<QVariant>("BX");
        QTest::addColumn<QVariant>("D5");
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QString>("valor");
        // A null QVariant, used for the rows with no status and no amount.
        const QVariant nada;
        // Amounts group thousands with dots and use a comma for cents. 123450 cents gives
        // 1.234,50; below one unit no integer part is written, so 50 cents gives ,50 and 0 gives
        // ,00.
        QTest::newRow("open receivable") << QVariant("Receber") << QVariant("A") << QVariant(123450) << "Em aberto"
                                         << "1.234,50";
        QTest::newRow("open payable") << QVariant("Pagar") << QVariant("A") << QVariant(50) << "Em aberto" << ",50";
        QTest::newRow("settled receivable") << QVariant("Receber") << QVariant("F") << QVariant(0) << "Recebida" << ",00";
        QTest::newRow("settled payable") << QVariant("Pagar") << QVariant("F") << QVariant(100000000) << "Pago"
                                         << "1.000.000,00";
        // Only the exact text A counts as open. Any other status, X or lower-case a included,
        // counts as settled: Recebida for a receivable, Pago for a payable.
        QTest::newRow("any other status settles") << QVariant("Receber") << QVariant("X") << QVariant(999) << "Recebida"
                                                  << "9,99";
        QTest::newRow("status compared exactly") << QVariant("Pagar") << QVariant("a") << QVariant(1050) << "Pago"
                                                 << "10,50";
        // An operation other than exactly Receber or Pagar leaves the position blank, while the
        // amount still shows.
        QTest::newRow("unknown operation") << QVariant("Transferência") << QVariant("A") << QVariant(100) << "" << "1,00";
        QTest::newRow("operation compared exactly") << QVariant("receber") << QVariant("F") << QVariant(100) << ""
                                                    << "1,00";
        // A null status blanks only the position, and a null amount blanks only the value.
        QTest::newRow("no status") << QVariant("Receber") << nada << QVariant(100) << "" << "1,00";
        QTest::newRow("no amount") << QVariant("Receber") << QVariant("A") << nada << "Em aberto" << "";
        // The sign is kept: -1050 cents shows as -10,50.
        QTest::newRow("negative amount") << QVariant("Pagar") << QVariant("A") << QVariant(-1050) << "Em aberto"
                                         << "-10,50";
    }

    void financialStatusAndAmount()
    {
        QFETCH(QVariant, D1);
        QFETCH(QVariant, BX);
        QFETCH(QVariant, D5);
        QFETCH(QString, posicao);
        QFETCH(QString, valor);
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        // The account carries Ana's name, so the search lists exactly this one row.
        lanca({QStringLiteral("000001"), QStringLiteral("Ana"), D1, BX, D5, QDate(2024, 3, 5), QStringLiteral("Curso")});
        ALUNOS &w = *open<ALUNOS>();
        busca(w, QStringLiteral("Ana"));
        QCOMPARE(w.Grid2->rows(), 2);
        QCOMPARE(w.Grid2->textMatrix(1, 3), valor);
        QCOMPARE(w.Grid2->textMatrix(1, 4), posicao);
    }

    // By date, not by its day/month/year text; the rows striped from the first data row on.
    void dueDatesInOrderAndStriped()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        // Inserted out of date order. As text, 01/02/2024 would sort before 05/03/2024 and
        // 10/01/2024 before 31/12/2023, so only a real date order gives the expected list.
        lancaReceber(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 5), 100);
        lancaReceber(QStringLiteral("000002"), QStringLiteral("Ana"), QDate(2023, 12, 31), 200);
        lancaReceber(QStringLiteral("000003"), QStringLiteral("Ana"), QDate(2024, 1, 10), 300);
        lancaReceber(QStringLiteral("000004"), QStringLiteral("Ana"), QDate(2024, 2, 1), 400);
        ALUNOS &w = *open<ALUNOS>();
        busca(w, QStringLiteral("Ana"));
        QCOMPARE(coluna(w.Grid2, 2), (QStringList{"31/12/2023", "10/01/2024", "01/02/2024", "05/03/2024"}));
        // Amounts follow their rows: the 200-cent row is due earliest, so 2,00 comes first.
        QCOMPARE(coluna(w.Grid2, 3), (QStringList{"2,00", "3,00", "4,00", "1,00"}));
        for (int r = 1; r < w.Grid2->rows(); ++r) {
            // Odd rows keep the grid's own background and even rows take the stripe colour,
            // counting from row 1.
            const QColor esperada = r % 2 == 1 ? w.Grid2->backColor() : platform::stripeColour;
            for (int c = 0; c < w.Grid2->cols(); ++c)
                QCOMPARE(w.Grid2->cellBackground(r, c), esperada);
        }
        // Row 2, the first striped row, is checked on its own so the expectation does not rest
        // only on the loop's formula.
        QCOMPARE(w.Grid2->cellBackground(2, 0), platform::stripeColour);
    }

    // Two students of one name: the first added is loaded, and the tabs hold the rows of the
    // name, whoever they belong to. A quote in the name is only a character of it.
    void sameNameTwiceAndAQuote()
    {
        // 0003 is added before 0001, so loading 0003 shows that the first one added wins, not the
        // lower number.
        guarda(aluno(QStringLiteral("0003"), QStringLiteral("Joana D'Arc")));
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Joana D'Arc")));
        matricula(1, QStringLiteral("Joana D'Arc"), QStringLiteral("Informática"));
        matricula(2, QStringLiteral("Joana D'Arc"), QStringLiteral("Inglês"));
        lancaReceber(QStringLiteral("000001"), QStringLiteral("Joana D'Arc"), QDate(2024, 3, 5), 100);
        ALUNOS &w = *open<ALUNOS>();
        // The search is typed in lower case, with the apostrophe as part of the name.
        busca(w, QStringLiteral("joana d'arc"));
        QCOMPARE(w.C1->text(), QStringLiteral("0003"));
        // Both enrolments are listed, since the tabs match by name alone.
        QCOMPARE(coluna(w.Grid1, 0), (QStringList{"Informática", "Inglês"}));
        QCOMPARE(w.Grid2->rows(), 2);
        QVERIFY(services().messages().isEmpty());
    }

    // An empty name is searched like any other: no student has it, and the tabs list the rows
    // recorded without a name.
    void anEmptyNameListsTheRowsWithoutOne()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        // A receivable with an empty client name and its own history text, so it can be told apart
        // in the grid.
        lancaReceber(QStringLiteral("000001"), QString(), QDate(2024, 3, 5), 100, QStringLiteral("Sem nome"));
        lancaReceber(QStringLiteral("000002"), QStringLiteral("Ana"), QDate(2024, 3, 5), 100);
        ALUNOS &w = *open<ALUNOS>();
        carrega(w, QStringLiteral("0001"));
        busca(w, QString());
        // No student has the empty name, so the fields keep what the load by number put there.
        QCOMPARE(w.C1->text(), QStringLiteral("0001"));
        // Only the nameless row is listed; Ana's row is left out.
        QCOMPARE(coluna(w.Grid2, 0), QStringList{"Sem nome"});
    }

    // A file that cannot be read is told; the other steps still run.
    void aMissingAccountsFileIsTold()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        matricula(1, QStringLiteral("Ana"), QStringLiteral("Informática"));
        // Removing the accounts file after seeding makes only the accounts read fail; students and
        // enrolments still read.
        QVERIFY(QFile::remove(folder().filePath(accounts::arquivoContas)));
        ALUNOS &w = *open<ALUNOS>();
        busca(w, QStringLiteral("Ana"));
        QCOMPARE(w.C1->text(), QStringLiteral("0001"));
        // The enrolment is listed while the accounts grid keeps its headings only.
        QCOMPARE(w.Grid1->rows(), 2);
        QCOMPARE(w.Grid2->rows(), 1);
        // Exactly one message, the one about the accounts.
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Não foi possível ler as contas do aluno.")));
    }

    void navigator_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        // Stored: 0002 Ana, 0010 Bia, 9999 Caio, 10000 Duda. "editado" is what C2 held before the
        // click: it stays when no load follows, or when the load finds no student.
        QTest::newRow("first") << "9999" << "Command9" << "0002" << "Ana";
        // Order is numeric: 10000 comes after 9999, though as text "10000" would sort before
        // "9999".
        QTest::newRow("last is numerically last") << "0002" << "Command12" << "10000" << "Duda";
        QTest::newRow("next in number order") << "0010" << "Command11" << "9999" << "Caio";
        QTest::newRow("next after 9999") << "9999" << "Command11" << "10000" << "Duda";
        QTest::newRow("previous before 10000") << "10000" << "Command10" << "9999" << "Caio";
        QTest::newRow("previous") << "0010" << "Command10" << "0002" << "Ana";
        QTest::newRow("previous on the first changes nothing") << "0002" << "Command10" << "0002" << "editado";
        QTest::newRow("next on the last changes nothing") << "10000" << "Command11" << "10000" << "editado";
        // 0500 is not stored. Next goes to the first stored number, 0002, while previous keeps
        // 0500 and loads nothing.
        QTest::newRow("next on an unstored number goes first") << "0500" << "Command11" << "0002" << "Ana";
        QTest::newRow("previous on an unstored number keeps it") << "0500" << "Command10" << "0500" << "editado";
        // An empty number makes both next and previous do nothing.
        QTest::newRow("next with no number does nothing") << "" << "Command11" << "" << "editado";
        QTest::newRow("previous with no number does nothing") << "" << "Command10" << "" << "editado";
    }

    void navigator()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, botao);
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        // Stored out of number order, so the navigator cannot follow insertion order.
        guarda(aluno(QStringLiteral("9999"), QStringLiteral("Caio")));
        guarda(aluno(QStringLiteral("0010"), QStringLiteral("Bia")));
        guarda(aluno(QStringLiteral("10000"), QStringLiteral("Duda")));
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Ana")));
        ALUNOS &w = *open<ALUNOS>();
        carrega(w, inicial);
        // C2 is edited after the load, so a later load shows as the name changing away from
        // "editado".
        w.C2->setFocus();
        w.C2->setEditText(QStringLiteral("editado"));
        // Buttons are looked up by object name, so each data row names one button.
        QTest::mouseClick(w.findChild<platform::PictureButton *>(botao), Qt::LeftButton);
        QCOMPARE(w.C1->text(), numero);
        QCOMPARE(w.C2->currentText(), nome);
        // When a student was loaded, C6 must be that student's too, not only the name.
        if (nome != u"editado")
            QCOMPARE(w.C6->text(), QStringLiteral("Cidade de ") + nome);
        QVERIFY(services().messages().isEmpty());
    }

    // A students' file that cannot be read is told, and the navigator moves nothing and loads nothing.
    void navigatorOnAMissingFile_data()
    {
        QTest::addColumn<QString>("botao");
        // One row per navigator button, each row named after its button.
        for (const char *botao : {"Command9", "Command10", "Command11", "Command12"})
            QTest::newRow(botao) << botao;
    }

    void navigatorOnAMissingFile()
    {
        QFETCH(QString, botao);
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Ana")));
        ALUNOS &w = *open<ALUNOS>();
        // C1 is set to 2 without a load, so the check below sees it unchanged; a load by number
        // would write 0002.
        w.C1->setText(QStringLiteral("2"));
        w.C2->setEditText(QStringLiteral("editado"));
        // The students file is removed after the window opened, so the navigator's read is the one
        // that fails.
        QVERIFY(QFile::remove(folder().filePath(registrations::arquivoAlunos)));
        QTest::mouseClick(w.findChild<platform::PictureButton *>(botao), Qt::LeftButton);
        QCOMPARE(w.C1->text(), QStringLiteral("2"));
        QCOMPARE(w.C2->currentText(), QStringLiteral("editado"));
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Não foi possível ler o cadastro de alunos")));
    }

    // With no student at all, first and last keep the number and still run the load by number,
    // which writes it with four digits.
    void firstAndLastOnAnEmptyTable()
    {
        ALUNOS &w = *open<ALUNOS>();
        // Each button is tried with 5 in C1. With no student stored, the number stays, and the
        // load by number pads it to 0005.
        for (platform::PictureButton *botao : {w.Command9, w.Command12}) {
            w.C1->setText(QStringLiteral("5"));
            QTest::mouseClick(botao, Qt::LeftButton);
            QCOMPARE(w.C1->text(), QStringLiteral("0005"));
        }
        QVERIFY(services().messages().isEmpty());
    }

    // The tabs belong to the last search by name: moving on, picking a number or clearing leaves
    // them showing that student.
    void navigationKeepsTheTabs()
    {
        guarda(aluno(QStringLiteral("0001"), QStringLiteral("Ana")));
        guarda(aluno(QStringLiteral("0002"), QStringLiteral("Bia")));
        lancaReceber(QStringLiteral("000001"), QStringLiteral("Ana"), QDate(2024, 3, 5), 100);
        ALUNOS &w = *open<ALUNOS>();
        // This search fills Grid2 with Ana's row, which the steps below must leave in place.
        busca(w, QStringLiteral("Ana"));
        QTest::mouseClick(w.Command11, Qt::LeftButton);
        QCOMPARE(w.C2->currentText(), QStringLiteral("Bia"));
        // Limpa is called directly; the grid check after it shows that it does not clear the tabs.
        w.Limpa();
        QCOMPARE(w.Grid2->rows(), 2);
        QCOMPARE(w.Grid2->textMatrix(1, 0), QStringLiteral("Mensalidade"));
    }

    void handOverToEnrolment()
    {
        // Adds the permissions schema to this test's folder.
        QVERIFY(folder().prepare({shell::esquemaPermissoes()}));
        // Registers a factory so the window registry can create the fake enrolment window under
        // the name MATRI.
        platform::windows().add(QStringLiteral("MATRI"), [] { return new MatriFalsa; });
        ALUNOS &w = *open<ALUNOS>();

        // Without the permission nothing happens and nothing is said.
        QVERIFY(shell::gravaUsuario(QStringLiteral("DONA"), shell::hashSenha(QStringLiteral("x")),
                                    {{QStringLiteral("Alunos"), QStringLiteral("Sim")},
                                     {QStringLiteral("Matricula"), QStringLiteral("Não")}})
                    .ok());
        // Logs in with password x as the user stored just above, whose Matricula permission is
        // "Não".
        QCOMPARE(shell::estadoDaSessao().login(QStringLiteral("x")), shell::Sessao::Resultado::Entrou);
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // No MATRI window was created, and the test's final check shows no message was shown
        // either.
        QVERIFY(!platform::windows().find(QStringLiteral("MATRI")));

        // With it, an empty window hands over empty fields.
        QVERIFY(shell::gravaUsuario(QStringLiteral("DONA"), {}, {{QStringLiteral("Matricula"), QStringLiteral("Sim")}})
                    .ok());
        QCOMPARE(shell::estadoDaSessao().login(QStringLiteral("x")), shell::Sessao::Resultado::Entrou);
        // C1 is cleared, so the hand-over carries an empty number and name.
        w.C1->setText(QString());
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        auto *matri = dynamic_cast<MatriFalsa *>(platform::windows().find(QStringLiteral("MATRI")));
        QVERIFY(matri);
        QVERIFY(matri->isVisible());
        QCOMPARE(matri->recebidos, QStringList{"|"});

        // Again while it is open: the same window takes the new values. A number typed and left
        // for the button is written with its four digits first.
        guarda(aluno(QStringLiteral("0007"), QStringLiteral("Ana")));
        // The student window must be active again for the key clicks to reach C1.
        QVERIFY(showActive(&w));
        w.C1->setFocus();
        // Only 7 is typed, yet the hand-over carries 0007 and the name Ana of that stored record.
        QTest::keyClicks(w.C1, QStringLiteral("7"));
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // The registry returns the same object, so the open window is reused instead of a second
        // one being made.
        QCOMPARE(platform::windows().find(QStringLiteral("MATRI")), matri);
        QCOMPARE(matri->recebidos, (QStringList{"|", "0007|Ana"}));
        QVERIFY(services().messages().isEmpty());
    }

    // Until an enrolment window that takes a student exists, the button does nothing more.
    void handOverWithoutAnEnrolmentWindow()
    {
        QVERIFY(folder().prepare({shell::esquemaPermissoes()}));
        QVERIFY(shell::gravaUsuario(QStringLiteral("DONA"), shell::hashSenha(QStringLiteral("x")),
                                    {{QStringLiteral("Matricula"), QStringLiteral("Sim")}})
                    .ok());
        QCOMPARE(shell::estadoDaSessao().login(QStringLiteral("x")), shell::Sessao::Resultado::Entrou);
        ALUNOS &w = *open<ALUNOS>();
        // Permission is granted, but no MATRI factory is registered in this test, so the click
        // creates nothing.
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(!platform::windows().find(QStringLiteral("MATRI")));
        QVERIFY(services().messages().isEmpty());
    }
};

QTEST_MAIN(AlunosBuscaTest)
#include "tst_alunos_busca.moc"
