/*
 * Drives the Contas accounts window through the WindowTest harness against freshly created data
 * files. Each test opens the window by its registered name, types into its fields and clicks
 * buttons by object name. It then checks the scripted services' messages, the rows stored in table
 * Cada, the journal line count and the listing in Grid1. init builds the files and seeds a school
 * name, two students, one history and one operation type; cleanup fails any test that leaves the
 * services busy. Helpers write accounts straight to the database, read them back by code, and hold
 * the accounts file from a second connection so that the window meets a locked file.
 */
#include "account_search/account_search.h"
#include "accounts/accounts.h"
#include "accounts/c2.h"
#include "accounts/contas.h"
#include "accounts/records/data_files.h"
#include "accounts/records/item_lista.h"
#include "platform/database.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "registrations/records/aluno.h"
#include "shell/common/cale.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace accounts;
using platform::Money;

namespace {

// Default dates and the "due today" filter of the window are compared against this date.
const QDate hoje(2024, 3, 15); // the scripted services' today
const QString escola = QStringLiteral("Escola Modelo");

// Fills every field except code, due date, amount, operation and status with fixed values. The
// amount goes through Money::parse, so both "1.250,00" and "150,5" are accepted.
Conta conta(const QString &codigo, const QDate &vencimento, const QString &valor,
            const QString &operacao = operacaoReceber, const QString &status = contaAberta)
{
    Conta c;
    c.CODIGO = codigo;
    c.D1 = operacao;
    c.D2 = QDate(2024, 1, 2);
    c.D3 = vencimento;
    c.D4 = QStringLiteral("DOC ") + codigo;
    c.D5 = Money::parse(valor);
    c.D6 = QStringLiteral("Mensalidade");
    c.D7 = QStringLiteral("BOLETO");
    c.D8 = QStringLiteral("Receita com mensalidade.");
    c.D9 = QStringLiteral("Ana Souza");
    c.D10 = QStringLiteral("3333-4444");
    c.NOME = escola;
    c.BX = status;
    return c;
}

void grava(const Conta &c)
{
    // Inserts through the table's own insert statement, bypassing the window; a failed insert
    // fails the test and prints the database's status detail.
    platform::Database db(arquivoContas);
    QVERIFY2(db.exec(tabelaConta().insertStatement(), tabelaConta().values(c)), qPrintable(db.status().detail));
}

int quantasContas()
{
    platform::Database db(arquivoContas);
    // Counts the rows of table Cada in the accounts file, which these tests use as the number of
    // stored accounts.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada")).toInt();
}

Conta lida(const QString &codigo)
{
    const auto c = contaPorCodigo(codigo);
    // A failed lookup and a missing account both give a default Conta, so absence shows up as an
    // empty CODIGO.
    return c.ok() && *c ? **c : Conta{};
}

QStringList itens(const QComboBox *box)
{
    QStringList lista;
    for (int i = 0; i < box->count(); ++i)
        lista << box->itemText(i);
    return lista;
}

// Each data row as "Venc.|NºDoc.|Valor|...|Controle".
QStringList linhas(const platform::Grid *grid)
{
    QStringList lista;
    // Rows below fixedRows() are the header and are skipped, so only data rows are returned.
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
        QStringList celulas;
        for (int c = 0; c < grid->cols(); ++c)
            celulas << grid->textMatrix(r, c);
        lista << celulas.join(u'|');
    }
    return lista;
}

QStringList controles(const platform::Grid *grid)
{
    QStringList lista;
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        lista << grid->textMatrix(r, 7);
    return lista;
}

} // namespace

// Window-level tests for Contas; WindowTest supplies begin/finish, the scripted services, the
// control lookup by name and the typing helpers.
class ContasTest : public QObject, public WindowTest {
    Q_OBJECT

    Contas *abre()
    {
        // Focus starts in D1 so that the focus checks in later tests begin from a known field; a
        // null result is passed through.
        auto *w = openByName<Contas>(janelas::Contas);
        if (w)
            w->D1->setFocus();
        return w;
    }

    // Enter in the operation field, as a person presses it there.
    static void enterEmD1(Contas *w, const QString &operacao)
    {
        // In QComboBox, findText gives -1 for text that is not listed, and setting index -1 leaves
        // no item chosen; the "nothing chosen" row of dueToday relies on this.
        w->D1->setCurrentIndex(w->D1->findText(operacao));
        w->D1->setFocus();
        QTest::keyClick(w->D1, Qt::Key_Return);
    }

    // A new account typed in: operation, due date, amount and history.
    static void preenche(Contas *w, const QString &vencimento, const QString &valor, const QString &historico)
    {
        // The due date is typed as ddMMyyyy digits. The editable combos D6 and D9 get focus before
        // setEditText so that they are edited as a user would edit them. The client is always
        // "Bruno Lima".
        typeOver(w->D3, vencimento);
        typeOver(w->D5, valor);
        w->D6->setFocus();
        w->D6->setEditText(historico);
        w->D9->setFocus();
        w->D9->setEditText(QStringLiteral("Bruno Lima"));
        typeOver(w->D10, QStringLiteral("9999-0000"));
    }

    // Another computer holds the accounts file while `acao` runs: writing it, or (exclusive)
    // reading it as well.
    static void comArquivoPreso(const std::function<void()> &acao, bool exclusivo = false)
    {
        // A second connection takes the lock. Per SQLite, BEGIN IMMEDIATE blocks other writers
        // only, while BEGIN EXCLUSIVE also blocks readers.
        platform::Database outro(arquivoContas);
        QVERIFY(outro.exec(exclusivo ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE")));
        const int espera = platform::Database::busyWait();
        // The busy wait is cut to 50 while acao runs, so the window gives up quickly; the old
        // value is restored before the rollback releases the lock.
        platform::Database::setBusyWait(50);
        acao();
        platform::Database::setBusyWait(espera);
        QVERIFY(outro.exec(QStringLiteral("ROLLBACK")));
    }

private slots:
    // Runs before each test; begin creates the account files plus the student and school files, so
    // every test starts from empty tables.
    void init()
    {
        QVERIFY(begin(accounts::arquivosDeContas() + QList<platform::DataFileSchema>{registrations::esquemaAlunos(),
                                                                                     shell::esquemaEscola()}));
        accounts::registraJanelasDeContas();
        shell::Escola dados;
        dados.NOME = escola;
        QVERIFY(shell::gravaEscola({}, dados).ok());
        platform::Database alunos(registrations::arquivoAlunos);
        // The students are inserted with "Carla Dias" first; opensReadyForAnEntry expects D9 to
        // list "Ana Souza" first, so the combo is sorted.
        for (const auto &[numero, nome] : {std::pair{"0001", "Carla Dias"}, std::pair{"0002", "Ana Souza"}})
            QVERIFY(alunos.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, ?)"),
                                {QString::fromLatin1(numero), QString::fromUtf8(nome)}));
        QVERIFY(incluiItem(arquivoHistoricos, QStringLiteral("Mensalidade")).resultado == GravacaoItem::Feita);
        QVERIFY(incluiItem(arquivoTiposDeOperacao, QStringLiteral("BOLETO")).resultado == GravacaoItem::Feita);
    }

    void cleanup()
    {
        // busy is read before finish() tears the harness down, so a pointer left busy by the test
        // still fails it afterwards.
        const bool busy = services().busy();
        finish();
        QVERIFY(!busy);
    }

    void opensReadyForAnEntry()
    {
        Contas *w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Contas"));
        QCOMPARE(itens(w->D1), (QStringList{"Pagar", "Receber"}));
        QCOMPARE(w->D1->currentText(), QStringLiteral("Pagar"));
        QCOMPARE(w->D2->date(), hoje);
        QCOMPARE(w->D3->date(), hoje);
        QCOMPARE(w->D5->text(), QStringLiteral("0,00"));
        QCOMPARE(w->D11->text(), QStringLiteral("0,00"));
        QCOMPARE(w->NOME->text(), escola);
        QCOMPARE(w->NomeEscolaContas(), escola);
        QCOMPARE(itens(w->D9), (QStringList{"Ana Souza", "Carla Dias"}));
        QCOMPARE(itens(w->D6), QStringList{"Mensalidade"});
        QCOMPARE(itens(w->D7), QStringList{"BOLETO"});
        QCOMPARE(itens(w->D8), (QStringList{"Receita com matricula.", "Receita com mensalidade."}));
        QCOMPARE(w->Grid1->rows(), 1);
        QStringList cabecalho;
        for (int c = 0; c < w->Grid1->cols(); ++c)
            cabecalho << w->Grid1->textMatrix(0, c);
        QCOMPARE(cabecalho, (QStringList{"Venc.", "NºDoc.", "Valor", "Tipo", "Histórico", "Cliente", "Plano",
                                         "Controle"}));
        QVERIFY(services().messages().isEmpty());
    }

    // A list file held by another computer while the window loads: told once, and the window
    // opens with what it had read.
    void loadingOnALockedListFile()
    {
        // Only the operation-type list is held exclusively. The history list still loads
        // "Mensalidade", D7 stays empty, and the single message shows the failure is reported
        // once.
        platform::Database outro(arquivoTiposDeOperacao);
        QVERIFY(outro.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        const int espera = platform::Database::busyWait();
        platform::Database::setBusyWait(50);
        Contas *w = abre();
        platform::Database::setBusyWait(espera);
        QVERIFY(outro.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(w);
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        QCOMPARE(itens(w->D6), QStringList{"Mensalidade"});
        QCOMPARE(w->D7->count(), 0);
        QCOMPARE(w->NOME->text(), escola);
    }

    // The checks of "&Inclui", in their order: the due date is put right first, then the
    // operation, then the history; each stops the entry with its message and its field.
    void entryChecksInTheirOrder_data()
    {
        QTest::addColumn<bool>("semOperacao");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo");
        // Both rows type the due date 05042024, and the test checks that it reads as 5 April 2024
        // even when the entry stops. A missing operation is reported in place of the missing
        // history.
        QTest::newRow("no operation, no history")
            << true << "" << "O campo [Operação], não pode ficar em branco." << "D1";
        QTest::newRow("no history") << false << "" << "O campo [Histórico], não pode ficar em branco." << "D6";
    }

    void entryChecksInTheirOrder()
    {
        QFETCH(bool, semOperacao);
        QFETCH(QString, historico);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        Contas *w = abre();
        preenche(w, QStringLiteral("05042024"), QStringLiteral("150"), historico);
        if (semOperacao)
            w->D1->setCurrentIndex(-1);
        // SSCommand3 is the include button; every entry in these tests goes through it.
        click(QStringLiteral("SSCommand3"));
        QCOMPARE(services().messageTexts(), QStringList{mensagem});
        QCOMPARE(w->D3->date(), QDate(2024, 4, 5));
        // Focus is polled with QTRY_VERIFY because it may reach the field only after pending
        // events have run.
        QTRY_VERIFY(control(campo)->hasFocus());
        QCOMPARE(quantasContas(), 0);
        QCOMPARE(*linhasDoDiario(), 0);
    }

    // A stored account shown by its number is not stored again; a number of no account leaves the
    // fields as typed and the entry takes the next free number.
    void aShownAccountIsNotStoredTwice()
    {
        // Codes 000001 to 000007 and 000012 are stored. Typing "12" in NN and leaving it pads the
        // code to six digits and loads account 000012 into the fields.
        for (int i = 1; i <= 7; ++i)
            grava(conta(QStringLiteral("00000%1").arg(i), hoje.addDays(i), QStringLiteral("10")));
        grava(conta(QStringLiteral("000012"), hoje.addDays(9), QStringLiteral("1.250,00")));
        Contas *w = abre();
        typeOver(w->NN, QStringLiteral("12"));
        leave(w->NN);
        QCOMPARE(w->NN->text(), QStringLiteral("000012"));
        QCOMPARE(w->D3->date(), hoje.addDays(9));
        QCOMPARE(w->D5->formattedText(), QStringLiteral("1.250,00"));
        QCOMPARE(w->D9->currentText(), QStringLiteral("Ana Souza"));
        click(QStringLiteral("SSCommand3"));
        // Including the loaded account again is refused, and the row count stays at 8.
        QCOMPARE(services().messageTexts(), QStringList{"Este lançamento já foi incluido, [Verifique]."});
        QCOMPARE(quantasContas(), 8);

        // No account has code 40, so the fields keep the values loaded from 000012. The include
        // then stores them as 000013, one past the highest stored code (12), not as 000040.
        typeOver(w->NN, QStringLiteral("40"));
        leave(w->NN);
        QCOMPARE(w->NN->text(), QStringLiteral("000040"));
        QCOMPARE(w->D9->currentText(), QStringLiteral("Ana Souza"));
        click(QStringLiteral("SSCommand3"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Inclusão realizada com sucesso."));
        QCOMPARE(lida(QStringLiteral("000013")).D5, Money::parse(QStringLiteral("1.250,00")));
        QVERIFY(lida(QStringLiteral("000040")).CODIGO.isEmpty());
    }

    // A stored entry: the next number, the journal row, the list of today's accounts and its
    // total, and the window cleared for the next one.
    void entryStoredAndWindowCleared()
    {
        // Two open receivables are due today (100 and 200), and five are past due. Enter in D1
        // with Receber lists only the two, with a total of 100 + 200 = 300,00.
        grava(conta(QStringLiteral("000001"), hoje, QStringLiteral("100")));
        grava(conta(QStringLiteral("000002"), hoje, QStringLiteral("200")));
        for (int i = 3; i <= 7; ++i)
            grava(conta(QStringLiteral("00000%1").arg(i), hoje.addDays(-i), QStringLiteral("10")));
        Contas *w = abre();
        enterEmD1(w, operacaoReceber);
        QCOMPARE(controles(w->Grid1), (QStringList{"000001", "000002"}));
        QCOMPARE(w->D11->formattedText(), QStringLiteral("300,00"));

        preenche(w, QStringLiteral("15032024"), QStringLiteral("150"), QStringLiteral("Luz de março"));
        typeOver(w->D4, QStringLiteral("NF 10"));
        w->D7->setFocus();
        w->D7->setEditText(QStringLiteral("BOLETO"));
        click(QStringLiteral("SSCommand3"));
        QCOMPARE(services().messageTexts(), QStringList{"Inclusão realizada com sucesso."});
        Conta esperada;
        esperada.CODIGO = QStringLiteral("000008");
        esperada.D1 = operacaoReceber;
        esperada.D2 = hoje;
        esperada.D3 = hoje;
        esperada.D4 = QStringLiteral("NF 10");
        // Money units are hundredths: the typed 150 is stored as 15000.
        esperada.D5 = Money::fromUnits(15000);
        esperada.D6 = QStringLiteral("Luz de março");
        esperada.D7 = QStringLiteral("BOLETO");
        esperada.D9 = QStringLiteral("Bruno Lima");
        // No D8 is set because preenche never fills the plan, so the stored plan is empty. D2
        // keeps its default of hoje.
        esperada.D10 = QStringLiteral("9999-0000");
        esperada.NOME = escola;
        esperada.BX = contaAberta;
        QCOMPARE(lida(QStringLiteral("000008")), esperada);
        QCOMPARE(*linhasDoDiario(), 1);
        // The new row is appended with the amount as typed ("150") and an empty plan column. Four
        // rows are the header, the two listed accounts and the new one.
        QCOMPARE(linhas(w->Grid1).last(), QStringLiteral("15/03/2024|NF 10|150|BOLETO|Luz de março|Bruno Lima||000008"));
        QCOMPARE(w->Grid1->rows(), 4);

        // Cleared: the operation and the list stay.
        QVERIFY(w->NN->text().isEmpty());
        QCOMPARE(w->D2->date(), hoje);
        QCOMPARE(w->D3->date(), hoje);
        QCOMPARE(w->D5->text(), QStringLiteral("0,00"));
        QCOMPARE(w->D11->text(), QStringLiteral("0,00"));
        // The four boxes have different widget types, so each is cast to QComboBox to give the
        // initializer list a single element type.
        for (QComboBox *box : {static_cast<QComboBox *>(w->D6), static_cast<QComboBox *>(w->D7),
                               static_cast<QComboBox *>(w->D8), static_cast<QComboBox *>(w->D9)})
            QVERIFY(box->currentText().isEmpty());
        QVERIFY(w->D4->text().isEmpty() && w->D10->text().isEmpty());
        QCOMPARE(w->D1->currentText(), operacaoReceber);
        QTRY_VERIFY(w->D1->hasFocus());

        // Due tomorrow: stored, not listed.
        preenche(w, QStringLiteral("16032024"), QStringLiteral("50"), QStringLiteral("Luz"));
        click(QStringLiteral("SSCommand3"));
        QCOMPARE(lida(QStringLiteral("000009")).D3, hoje.addDays(1));
        QCOMPARE(w->Grid1->rows(), 4);
    }

    // The row "&Inclui" adds shows the amount as the box held it; the same account listed again by
    // Enter in D1 shows it in the list's format.
    void includedRowShowsTheAmountAsTyped_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("listado");
        // "0,5" is listed as ",50" with no leading zero, and "1250,00" gains the thousands dot.
        QTest::newRow("one decimal") << "150,5" << "150,50";
        QTest::newRow("no decimals") << "150" << "150,00";
        QTest::newRow("below one") << "0,5" << ",50";
        QTest::newRow("thousands") << "1250,00" << "1.250,00";
    }

    void includedRowShowsTheAmountAsTyped()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, listado);
        Contas *w = abre();
        preenche(w, QStringLiteral("15032024"), digitado, QStringLiteral("Luz"));
        click(QStringLiteral("SSCommand3"));
        QCOMPARE(services().messageTexts(), QStringList{"Inclusão realizada com sucesso."});
        // No accounts are stored beforehand, so the grid holds only the header and the included
        // row.
        QCOMPARE(w->Grid1->rows(), 2);
        QCOMPARE(w->Grid1->textMatrix(1, 2), digitado);

        // Enter in D1 with the current operation rebuilds the list from the file, which replaces
        // the typed amount with the list's format.
        enterEmD1(w, w->D1->currentText());
        QCOMPARE(w->Grid1->rows(), 2);
        QCOMPARE(w->Grid1->textMatrix(1, 2), listado);
    }

    // Another computer holding the file: the entry is told and nothing is stored, the journal
    // neither.
    void entryOnALockedFile()
    {
        Contas *w = abre();
        preenche(w, QStringLiteral("15032024"), QStringLiteral("150"), QStringLiteral("Luz"));
        // The lock without "exclusive" is enough here, since only the write has to be blocked.
        comArquivoPreso([&] { click(QStringLiteral("SSCommand3")); });
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        QCOMPARE(quantasContas(), 0);
        QCOMPARE(*linhasDoDiario(), 0);
        // The typed history stays in D6 after the failure, so the entry can be tried again without
        // retyping.
        QCOMPARE(w->D6->currentText(), QStringLiteral("Luz"));
    }

    // Enter in D1: the open accounts of exactly that operation due today, by control number,
    // with their total; a second Enter gives the same list, not a doubled one.
    void dueToday_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("total");
        // Only 000002 and 000009 qualify. 000003 is settled; 000005 and 000006 fall due yesterday
        // and tomorrow; 000007 has no due date; 000008's operation "receber" is lower case and
        // does not match. The rows come in code order although 000009 was written first, and the
        // total is 150,50 + 1.250,00 = 1.400,50.
        QTest::newRow("receivables") << "Receber"
                                     << QStringList{"15/03/2024|DOC 000002|150,50|BOLETO|Mensalidade|Ana Souza|"
                                                    "Receita com mensalidade.|000002",
                                                    "15/03/2024|DOC 000009|1.250,00|BOLETO|Mensalidade|Ana Souza|"
                                                    "Receita com mensalidade.|000009"}
                                     << "1.400,50";
        // The two payables sum to 0,50 + 100,00 = 100,50; an amount below one shows as ",50".
        QTest::newRow("payables") << "Pagar"
                                  << QStringList{"15/03/2024|DOC 000004|,50|BOLETO|Mensalidade|Ana Souza|"
                                                 "Receita com mensalidade.|000004",
                                                 "15/03/2024|DOC 000010|100,00|BOLETO|Mensalidade|Ana Souza|"
                                                 "Receita com mensalidade.|000010"}
                                  << "100,50";
        QTest::newRow("nothing chosen") << "" << QStringList{} << "0,00";
    }

    void dueToday()
    {
        QFETCH(QString, operacao);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, total);
        grava(conta(QStringLiteral("000009"), hoje, QStringLiteral("1.250,00")));
        grava(conta(QStringLiteral("000002"), hoje, QStringLiteral("150,5")));
        grava(conta(QStringLiteral("000003"), hoje, QStringLiteral("70"), operacaoReceber, contaQuitada));
        grava(conta(QStringLiteral("000004"), hoje, QStringLiteral("0,5"), operacaoPagar));
        grava(conta(QStringLiteral("000010"), hoje, QStringLiteral("100"), operacaoPagar));
        grava(conta(QStringLiteral("000005"), hoje.addDays(-1), QStringLiteral("1")));
        grava(conta(QStringLiteral("000006"), hoje.addDays(1), QStringLiteral("2")));
        grava(conta(QStringLiteral("000007"), QDate(), QStringLiteral("3")));
        grava(conta(QStringLiteral("000008"), hoje, QStringLiteral("4"), QStringLiteral("receber")));
        Contas *w = abre();
        // A stale row is put in first. It must disappear, and a second pass must give the same
        // list, so the list is rebuilt, not appended to.
        w->Grid1->addItem({QStringLiteral("linha antiga")});
        for (int vez = 0; vez < 2; ++vez) {
            enterEmD1(w, operacao);
            QCOMPARE(linhas(w->Grid1), esperadas);
            QCOMPARE(w->D11->formattedText(), total);
            // Enter moves on to the next field once the list is built.
            QTRY_VERIFY(w->D2->hasFocus());
        }
        // Each due date, amount and control number shows whole in its column.
        const QFontMetrics medida(w->Grid1->font());
        // Each listed due date, amount and control number must fit its column, with its text width
        // plus 6 not exceeding the column width.
        for (int r = 1; r < w->Grid1->rows(); ++r) {
            for (int c : {0, 2, 7})
                QVERIFY2(medida.horizontalAdvance(w->Grid1->textMatrix(r, c)) + 6 <= w->Grid1->columnWidth(c),
                         qPrintable(w->Grid1->textMatrix(r, c)));
        }
        QVERIFY(services().messages().isEmpty());
    }

    void dueTodayOnALockedFile()
    {
        grava(conta(QStringLiteral("000001"), hoje, QStringLiteral("10")));
        Contas *w = abre();
        // An exclusive lock is needed here because listing only reads the file. The grid is left
        // with just its header.
        comArquivoPreso([&] { enterEmD1(w, operacaoReceber); }, true);
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        QCOMPARE(w->Grid1->rows(), 1);
    }

    void repeatWithNoAccountStored()
    {
        Contas *w = abre();
        typeOver(w->D4, QStringLiteral("NF 1"));
        // SSCommand6 repeats the last account. With none stored, it keeps the typed fields,
        // proposes 000001 and puts focus in the due date.
        click(QStringLiteral("SSCommand6"));
        QCOMPARE(services().messageTexts(), QStringList{"Conta relançada, digite o novo vencimento e inclua."});
        QCOMPARE(w->NN->text(), QStringLiteral("000001"));
        QCOMPARE(w->D4->text(), QStringLiteral("NF 1"));
        QTRY_VERIFY(w->D3->hasFocus());
    }

    // The account of the highest number is copied, settled or not, whichever window stored it;
    // the copy with a new due date is a new open account, and the settled one stays as it was.
    void repeatTheLastAccount()
    {
        grava(conta(QStringLiteral("000001"), hoje, QStringLiteral("10")));
        // The highest code, 000002, is a settled account with a paid amount and a payment date;
        // the copy takes it over whole, apart from the fields reset below.
        Conta ultima = conta(QStringLiteral("000002"), QDate(2024, 2, 10), QStringLiteral("150,5"), operacaoReceber,
                             contaQuitada);
        ultima.VP = Money::fromUnits(15050);
        ultima.PG = QDate(2024, 2, 11);
        grava(ultima);
        Contas *w = abre();
        click(QStringLiteral("SSCommand6"));
        QCOMPARE(services().messageTexts(), QStringList{"Conta relançada, digite o novo vencimento e inclua."});
        QCOMPARE(w->NN->text(), QStringLiteral("000003"));
        QCOMPARE(w->D1->currentText(), operacaoReceber);
        QCOMPARE(w->D2->date(), ultima.D2);
        QCOMPARE(w->D3->date(), ultima.D3);
        QCOMPARE(w->D4->text(), ultima.D4);
        QCOMPARE(w->D5->formattedText(), QStringLiteral("150,50"));
        QCOMPARE(w->D6->currentText(), ultima.D6);
        QCOMPARE(w->D9->currentText(), ultima.D9);
        QCOMPARE(w->D10->text(), ultima.D10);
        QTRY_VERIFY(w->D3->hasFocus());

        typeOver(w->D3, QStringLiteral("10032024"));
        click(QStringLiteral("SSCommand3"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Inclusão realizada com sucesso."));
        // Expected copy: new code and due date, open status, no paid amount or payment date; D2
        // keeps the original's value. Checking 000002 afterwards shows the original is untouched.
        Conta copia = ultima;
        copia.CODIGO = QStringLiteral("000003");
        copia.D3 = QDate(2024, 3, 10);
        copia.BX = contaAberta;
        copia.VP.reset();
        copia.PG = QDate();
        QCOMPARE(lida(QStringLiteral("000003")), copia);
        QCOMPARE(lida(QStringLiteral("000002")), ultima);
    }

    // The proposed number taken by another computer before "&Inclui": the copy goes under the
    // next free number, not refused as an account already stored.
    void repeatedNumberTakenMeanwhile()
    {
        grava(conta(QStringLiteral("000001"), hoje, QStringLiteral("10")));
        Contas *w = abre();
        click(QStringLiteral("SSCommand6"));
        QCOMPARE(w->NN->text(), QStringLiteral("000002"));
        // Another writer takes 000002 between the proposal and the include. Leaving NN does not
        // load that account: the amount stays 10,00, the include goes to 000003, and 000002 keeps
        // its 99,00.
        grava(conta(QStringLiteral("000002"), hoje, QStringLiteral("99")));
        leave(w->NN);
        QCOMPARE(w->D5->formattedText(), QStringLiteral("10,00"));
        click(QStringLiteral("SSCommand3"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Inclusão realizada com sucesso."));
        QCOMPARE(lida(QStringLiteral("000003")).D5, Money::fromUnits(1000));
        QCOMPARE(lida(QStringLiteral("000002")).D5, Money::fromUnits(9900));
    }

    void repeatOnALockedFile()
    {
        grava(conta(QStringLiteral("000001"), hoje, QStringLiteral("10")));
        Contas *w = abre();
        // With the file held exclusively, even reading the highest code fails; the message asks
        // for a retry, and NN stays empty.
        comArquivoPreso([&] { click(QStringLiteral("SSCommand6")); }, true);
        QCOMPARE(services().messageTexts(), QStringList{"Favor repetir a operação."});
        QVERIFY(w->NN->text().isEmpty());
    }

    void amountBox()
    {
        Contas *w = abre();
        w->D5->setFocus();
        w->D5->selectAll();
        // The result 12,53 shows that the letter is dropped and that only one decimal separator is
        // kept, at the position where the dot was typed.
        typeText(w->D5, QStringLiteral("1a2.5,3"));
        QCOMPARE(w->D5->text(), QStringLiteral("12,53"));
        // An emptied box shows 0,00 once it loses focus.
        w->D5->setText(QString());
        leave(w->D5);
        QCOMPARE(w->D5->text(), QStringLiteral("0,00"));
    }

    void calendar_data()
    {
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QDate>("esperada");
        QTest::newRow("accepted") << true << QDate(2024, 7, 15);
        QTest::newRow("cancelled") << false << QDate(2024, 3, 20);
    }

    void calendar()
    {
        QFETCH(bool, aceita);
        QFETCH(QDate, esperada);
        Contas *w = abre();
        w->D3->setDate(QDate(2024, 3, 20));
        QString titulo;
        // The calendar is modal, so click() does not return until it closes. The zero-delay timer
        // runs inside the calendar's event loop, checks that it opened on D3's date, then either
        // accepts 15/07/2024 or cancels.
        QTimer::singleShot(0, this, [&] {
            auto *cale = qobject_cast<shell::Cale *>(QApplication::activeModalWidget());
            QVERIFY(cale);
            titulo = cale->windowTitle();
            QCOMPARE(cale->dataSelecionada(), QDate(2024, 3, 20));
            if (!aceita) {
                cale->reject();
                return;
            }
            cale->selecionaData(QDate(2024, 7, 15));
            cale->aceita();
        });
        click(QStringLiteral("Command3"));
        QCOMPARE(titulo, QStringLiteral("Calendário"));
        // On cancel, D3 keeps the 20/03/2024 it had before.
        QCOMPARE(w->D3->date(), esperada);
    }

    // The account search and the report chooser are opened by name: the search opens, and its
    // "&Volta" puts the focus back in the operation; the report chooser, not built yet, opens
    // nothing, and the pointer comes back either way.
    void searchAndReportsOpenByName()
    {
        // Registers the search windows so that janelas::BUSCON can be found by name.
        account_search::registraJanelasDasBuscasDeContas();
        Contas *w = abre();
        // SSCommand7 asks for the report chooser by janelas::Impecon. No window appears, and the
        // busy check shows the pointer was restored anyway.
        click(QStringLiteral("SSCommand7"));
        QVERIFY(!platform::windows().find(janelas::Impecon));
        QVERIFY(!services().busy());
        click(QStringLiteral("SSCommand4"));
        QWidget *busca = platform::windows().find(janelas::BUSCON);
        QVERIFY(busca);
        QVERIFY(!services().busy());
        QVERIFY(showActive(busca));
        // SSCommand5 is the search window's "&Volta". After it closes, focus returns to D1, and
        // SSCommand5 in Contas then closes the accounts window.
        auto *volta = busca->findChild<QAbstractButton *>(QStringLiteral("SSCommand5"));
        QVERIFY(volta);
        volta->click();
        QTRY_VERIFY(!platform::windows().find(janelas::BUSCON));
        QTRY_VERIFY(w->D1->hasFocus());
        QVERIFY(services().messages().isEmpty());
        click(QStringLiteral("SSCommand5"));
        QTRY_VERIFY(!platform::windows().find(janelas::Contas));
    }

    // The hand buttons open the option-list window titled for their list; open already, it is
    // only titled anew.
    void handButtonsOpenTheOptionLists()
    {
        QVERIFY(abre());
        // Command1, Command4 and Command2 retitle TT for types, histories and plans. The find
        // after Command4 returns the same C2, so the open window is reused rather than opened
        // again.
        click(QStringLiteral("Command1"));
        auto *c2 = platform::windows().find<C2>(janelas::C2);
        QVERIFY(c2);
        QCOMPARE(c2->TT->text(), tituloDosTipos);
        QVERIFY(!services().busy());
        click(QStringLiteral("Command4"));
        QCOMPARE(platform::windows().find<C2>(janelas::C2), c2);
        QCOMPARE(c2->TT->text(), tituloDosHistoricos);
        click(QStringLiteral("Command2"));
        QCOMPARE(c2->TT->text(), tituloDosPlanos);
    }
};

QTEST_MAIN(ContasTest)
#include "tst_contas.moc"
