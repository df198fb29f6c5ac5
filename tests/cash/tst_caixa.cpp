// The cash book: entries saved and numbered, today's, a chosen day's and all entries with their
// totals and balance (debits minus credits), picking an entry, and the two deletions behind
// "Caixa - Apaga".

#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "accounts/records/item_lista.h"
#include "accounts/records/lancamento.h"
#include "cash/caixa.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "school_fixtures.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/records/data_files.h"
#include "shell/records/usuarios.h"
#include "window_test.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <sqlite3.h>

using accounts::Lancamento;
using cash::CAIXA;
using platform::Answer;
using platform::Money;

// Lets Answer be stored in a QVariant, so QList<Answer> can serve as a data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(platform::Answer)

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today
const QDate ontem(2024, 3, 14);
const QString debito = accounts::lancamentoDebito;
const QString credito = accounts::lancamentoCredito;

// The parse result is dereferenced without a check, so every text passed in must be a valid
// amount.
Money reais(const char *texto)
{
    return *Money::parse(QString::fromLatin1(texto));
}

// Each entry has the plan "Receipt"-free value "Receita" and is stored through lancaNoCaixa; codes
// follow the order of the calls, from 0000001 up.
void lanca(const QDate &dia, const QString &tipo, const char *valor, const QString &historico = QStringLiteral("Mensalidade"))
{
    Lancamento l;
    l.A1 = dia;
    l.A2 = tipo;
    l.A5 = reais(valor);
    l.A6 = historico;
    l.PLANO = QStringLiteral("Receita");
    QVERIFY(accounts::lancaNoCaixa(l).ok());
}

QStringList codigosNoCaixa()
{
    QStringList codigos;
    const QList<Lancamento> todos = *accounts::todosOsLancamentos();
    for (const Lancamento &l : todos)
        codigos << l.codigo;
    return codigos;
}

// Counts the rows of the Cada table in the accounts file, which the "Apaga tudo" cases use to see
// whether accounts were emptied.
int contas()
{
    platform::Database db(accounts::arquivoContas);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cada")).toInt();
}

// A user signed in with these modules.
void entraCom(const QStringList &modulos)
{
    QList<shell::ModuloAcesso> acessos;
    // Every known module gets an entry, "Sim" when it is in the list and "Não" otherwise, so a
    // module left out is explicitly refused.
    for (const QString &modulo : shell::modulos())
        acessos.append({modulo, modulos.contains(modulo) ? QStringLiteral("Sim") : QStringLiteral("Não")});
    QVERIFY(shell::gravaUsuario(QStringLiteral("CAIXA"), shell::hashSenha(QStringLiteral("senha")), acessos).ok());
    QCOMPARE(shell::estadoDaSessao().login(QStringLiteral("senha")), shell::Sessao::Resultado::Entrou);
}

} // namespace

class CaixaTest : public QObject, public WindowTest {
    Q_OBJECT

    static QStringList linhas(CAIXA *w)
    {
        QStringList r;
        for (int i = 1; i < w->Grid1->rows(); ++i) {
            QStringList celulas;
            for (int c = 0; c < 8; ++c)
                celulas << w->Grid1->textMatrix(i, c);
            r << celulas.join(u'|');
        }
        return r;
    }

    // A menu entry of the window, by its objectName, chosen as from the keyboard.
    static void escolhe(CAIXA *w, const char *entrada)
    {
        auto *acao = w->findChild<QAction *>(QString::fromLatin1(entrada));
        QVERIFY2(acao, entrada);
        choose(acao);
    }

    static QStringList totais(CAIXA *w) { return {w->A7->text(), w->A8->text(), w->A9->text()}; }

private slots:
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + accounts::arquivosDeContas()));
        platform::Database db(shell::arquivoEscola);
        // The school name set here is what a saved entry records in NOME.
        QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Modelo'")));
        // Adds the plan item "Receita" so that Combo1 offers it.
        QVERIFY(accounts::incluiItem(accounts::arquivoPlanoDeContas, QStringLiteral("Receita")).resultado
                == accounts::GravacaoItem::Feita);
    }

    void cleanup()
    {
        // Drops the permissions granted by entraCom, so the next test starts with none.
        shell::estadoDaSessao().esvaziaPermissoes();
        finish();
    }

    void opensOnAnEmptyCashBook()
    {
        auto *w = open<CAIXA>();
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(w->Grid1->textMatrix(0, 7), QStringLiteral("Plano de contas"));
        QCOMPARE(totais(w), (QStringList{"0,00", "0,00", "0,00"}));
        QCOMPARE(w->A2->currentText(), debito);
        QCOMPARE(w->A2->count(), 2);
        QCOMPARE(w->A1->date(), hoje);
        QVERIFY(w->Combo1->findText(QStringLiteral("Receita")) >= 0);
        QVERIFY(w->NN->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w->A2);
    }

    // Today's view lists today's entries in code order with the day's totals; the balance is
    // debits minus credits; another day's entries and kinds of other text count nowhere.
    void todaysChosenDaysAndAllEntries()
    {
        // These entries get codes 0000001 to 0000005; the second one, dated yesterday, is the one
        // missing from today's view.
        lanca(hoje, debito, "100,00");
        lanca(ontem, credito, "500,00");
        lanca(hoje, credito, "30,00");
        lanca(hoje, QStringLiteral("Outro"), "7,00");
        lanca(hoje, debito, "0,50");
        auto *w = open<CAIXA>();
        QCOMPARE(linhas(w), (QStringList{"15/03/2024|Débito|||100,00|Mensalidade|0000001|Receita",
                                         "15/03/2024|Crédito|||30,00|Mensalidade|0000003|Receita",
                                         "15/03/2024|Outro|||7,00|Mensalidade|0000004|Receita",
                                         "15/03/2024|Débito|||,50|Mensalidade|0000005|Receita"}));
        // Debits are 100,00 + 0,50 = 100,50 and credits are 30,00, so the balance is 70,50; the
        // 7,00 of kind "Outro" is listed but counts nowhere.
        QCOMPARE(totais(w), (QStringList{"100,50", "30,00", "70,50"}));

        w->A1->setDate(ontem);
        click(QStringLiteral("Command3"));
        QCOMPARE(linhas(w).size(), 1);
        // Yesterday holds only the 500,00 credit, so the balance is 0,00 − 500,00 = −500,00.
        QCOMPARE(totais(w), (QStringList{"0,00", "500,00", "-500,00"}));
        QCOMPARE(w->A1->date(), ontem);

        w->A1->setDate(QDate(2024, 1, 2));
        click(QStringLiteral("Command3"));
        QCOMPARE(linhas(w), QStringList());
        QCOMPARE(totais(w), (QStringList{"0,00", "0,00", "0,00"}));

        // Command4 lists all five entries, yesterday's first, so this view is ordered by date, not
        // by code; credits are 30,00 + 500,00 = 530,00, and the balance is 100,50 − 530,00 =
        // −429,50.
        click(QStringLiteral("Command4"));
        QCOMPARE(linhas(w).size(), 5);
        QVERIFY(linhas(w).first().startsWith(QStringLiteral("14/03/2024")));
        QCOMPARE(totais(w), (QStringList{"100,50", "530,00", "-429,50"}));
    }

    // A save stores every field under the next code, shows it in NN, clears the entry fields but
    // the operation and lists today again; a history left empty stores nothing.
    void saveNumbersStoresAndListsToday()
    {
        auto *w = open<CAIXA>();
        // Index 1 of the operation box is the credit kind.
        w->A2->setCurrentIndex(1);
        type(w->A3, QStringLiteral("NF-12"));
        w->A4->setEditText(QStringLiteral("Dinheiro"));
        // "1234,5" is stored as 1.234,50 once the box is left.
        typeOver(w->A5, QStringLiteral("1234,5"));
        leave(w->A5);
        w->Combo1->setEditText(QStringLiteral("Receita"));
        // With the history empty the save shows the message, returns focus to the operation box
        // and stores nothing.
        click(QStringLiteral("Command16"));
        QCOMPARE(services().lastMessage(), QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        QCOMPARE(QApplication::focusWidget(), w->A2);
        QCOMPARE(codigosNoCaixa(), QStringList());

        w->A6->setEditText(QStringLiteral("Venda de apostila"));
        escolhe(w, "Grava");
        QCOMPARE(w->NN->text(), QStringLiteral("0000001"));
        const QList<Lancamento> gravados = *accounts::todosOsLancamentos();
        QCOMPARE(gravados.size(), 1);
        const Lancamento &l = gravados.first();
        QCOMPARE(l.A1, hoje);
        QCOMPARE(l.A2, credito);
        QCOMPARE(l.A3, QStringLiteral("NF-12"));
        QCOMPARE(l.A4, QStringLiteral("Dinheiro"));
        QCOMPARE(l.A5, reais("1.234,50"));
        QCOMPARE(l.A6, QStringLiteral("Venda de apostila"));
        QCOMPARE(l.PLANO, QStringLiteral("Receita"));
        QCOMPARE(l.NOME, QStringLiteral("Escola Modelo"));
        QCOMPARE(linhas(w).size(), 1);
        QCOMPARE(totais(w), (QStringList{"0,00", "1.234,50", "-1.234,50"}));
        QCOMPARE(w->A2->currentText(), credito);
        QVERIFY(w->A3->text().isEmpty() && w->A6->currentText().isEmpty() && w->Combo1->currentText().isEmpty());
        // The amount box goes back to 0,00, so the next save stores a zero amount unless a new one
        // is typed.
        QCOMPARE(w->A5->text(), QStringLiteral("0,00"));

        // Another day's entry is stored with its day and shown only by that day's view.
        w->A1->setDate(ontem);
        w->A6->setEditText(QStringLiteral("Troco"));
        click(QStringLiteral("Command16"));
        // Saved with yesterday's date, the entry takes the next code, but the list shows only
        // today's single row, and the date box returns to today.
        QCOMPARE(w->NN->text(), QStringLiteral("0000002"));
        QCOMPARE(linhas(w).size(), 1);
        QCOMPARE(w->A1->date(), hoje);
        w->A1->setDate(ontem);
        click(QStringLiteral("Command3"));
        QCOMPARE(linhas(w).size(), 1);
        // Yesterday's entry was saved with the amount reset to 0,00, so it is listed yet leaves
        // every total at zero.
        QCOMPARE(totais(w), (QStringList{"0,00", "0,00", "0,00"}));
    }

    // The cash book held by another computer: the save says so, stores nothing and keeps what was
    // typed, so the user can save again.
    void aLockedCashBookLosesNothing()
    {
        auto *w = open<CAIXA>();
        w->A6->setEditText(QStringLiteral("Venda"));
        typeOver(w->A5, QStringLiteral("12,5"));
        leave(w->A5);
        sqlite3 *outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(folder().filePath(accounts::arquivoCaixa)).constData(), &outro),
                 SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock on the cash book from a second connection, so the
        // window's save cannot write.
        QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // A 50 ms busy wait makes the blocked save give up quickly instead of waiting out the
        // lock.
        platform::Database::setBusyWait(50);
        click(QStringLiteral("Command16"));
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        QCOMPARE(sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(outro);
        QCOMPARE(w->A6->currentText(), QStringLiteral("Venda"));
        QVERIFY(w->NN->text().isEmpty());
        click(QStringLiteral("Command16"));
        // The failed save used up no code, so the retry stores 0000001.
        QCOMPARE(codigosNoCaixa(), QStringList{QStringLiteral("0000001")});
        QCOMPARE(totais(w), (QStringList{"12,50", "0,00", "12,50"}));
    }

    // A double click copies the entry into the fields and takes its row out of the grid alone.
    void pickingAnEntry()
    {
        // The history has a "(*)" and a trailing space, which the pick must copy exactly.
        lanca(hoje, credito, "0,50", QStringLiteral("Recibo 12 (*) "));
        auto *w = open<CAIXA>();
        emit w->Grid1->gridDoubleClicked(1, 0);
        QCOMPARE(services().lastMessage(), QStringLiteral("Conta selecionada."));
        // The row leaves the grid, yet the totals still count the 0,50 credit, because the stored
        // entry is untouched.
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(totais(w), (QStringList{"0,00", "0,50", "-0,50"}));
        QCOMPARE(w->NN->text(), QStringLiteral("0000001"));
        QCOMPARE(w->A2->currentText(), credito);
        QCOMPARE(w->A6->currentText(), QStringLiteral("Recibo 12 (*) "));
        QCOMPARE(*w->A5->money(), reais("0,50"));
        // A save after a pick stores a copy under a new code.
        click(QStringLiteral("Command16"));
        // Saving after a pick keeps 0000001 and adds a copy as 0000002.
        QCOMPARE(codigosNoCaixa(), (QStringList{"0000001", "0000002"}));
        // Nothing listed: a double click does nothing.
        w->A1->setDate(QDate(2024, 1, 1));
        click(QStringLiteral("Command3"));
        // The only row left is the heading, and a double click on it must neither fail nor change
        // anything.
        emit w->Grid1->gridDoubleClicked(0, 0);
    }

    // Without "Caixa - Apaga" both deletions do nothing at all, from the button or the menu.
    void deletionsNeedTheirPermission_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::newRow("Apaga button") << "Command11";
        QTest::newRow("Apaga menu") << "Apaga";
        QTest::newRow("Apaga tudo button") << "Command37";
        QTest::newRow("Apaga tudo menu") << "ApagaTudo";
    }

    void deletionsNeedTheirPermission()
    {
        QFETCH(QString, comando);
        entraCom({QStringLiteral("Caixa")});
        lanca(hoje, debito, "10,00");
        auto *w = open<CAIXA>();
        w->NN->setText(QStringLiteral("0000001"));
        // Names starting with 'C' are buttons; the others are menu actions found by objectName.
        if (comando.startsWith(u'C'))
            click(comando);
        else
            escolhe(w, qPrintable(comando));
        // Without the permission nothing is asked, not even the confirmation question.
        QCOMPARE(services().messages().size(), 0);
        QCOMPARE(codigosNoCaixa(), QStringList{QStringLiteral("0000001")});
    }

    void deletingOneEntry()
    {
        entraCom({QStringLiteral("Caixa"), QStringLiteral("Caixa - Apaga")});
        lanca(hoje, debito, "10,00");
        lanca(hoje, credito, "4,00");
        auto *w = open<CAIXA>();
        w->NN->setText(QStringLiteral("0000001"));
        // Answers are queued before the click and taken by the next question.
        services().answer(Answer::No);
        click(QStringLiteral("Command11"));
        QCOMPARE(codigosNoCaixa().size(), 2);

        // Typed only to show that a deletion clears the entry fields.
        w->A6->setEditText(QStringLiteral("digitado"));
        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        // The first click asked and was refused; the second asked again and deleted, then reported
        // success.
        QCOMPARE(services().messageTexts(),
                 (QStringList{"Deseja realmente apagar este lançamento?", "Deseja realmente apagar este lançamento?",
                              "Exclusão realizada com sucesso."}));
        QCOMPARE(codigosNoCaixa(), QStringList{QStringLiteral("0000002")});
        QCOMPARE(linhas(w).size(), 1);
        QCOMPARE(totais(w), (QStringList{"0,00", "4,00", "-4,00"}));
        // After the deletion, NN still holds the deleted code, which the last case of this test
        // reuses.
        QCOMPARE(w->NN->text(), QStringLiteral("0000001"));
        QVERIFY(w->A6->currentText().isEmpty());
        // The lists are read again without doubling.
        QCOMPARE(w->Combo1->count(), int(accounts::itensDaLista(accounts::arquivoPlanoDeContas)->size()));
        QCOMPARE(w->A2->count(), 2);

        // A code no longer stored: the question, then nothing deleted and nothing said.
        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Deseja realmente apagar este lançamento?"));
        QCOMPARE(codigosNoCaixa().size(), 1);
    }

    // "Apaga tudo": No deletes nothing and asks nothing more; Yes then No empties the cash book
    // only; Yes twice empties the accounts too. No message follows.
    void deletingEverything_data()
    {
        QTest::addColumn<QList<Answer>>("respostas");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<int>("lancamentos");
        QTest::addColumn<int>("contasQueFicam");
        // Answering No stops after the first question, leaving both entries and the one account.
        QTest::newRow("no") << QList<Answer>{Answer::No} << 1 << 2 << 1;
        QTest::newRow("yes, no") << QList<Answer>{Answer::Yes, Answer::No} << 2 << 0 << 1;
        QTest::newRow("yes, yes") << QList<Answer>{Answer::Yes, Answer::Yes} << 2 << 0 << 0;
    }

    void deletingEverything()
    {
        QFETCH(QList<Answer>, respostas);
        QFETCH(int, perguntas);
        QFETCH(int, lancamentos);
        QFETCH(int, contasQueFicam);
        entraCom({QStringLiteral("Caixa"), QStringLiteral("Caixa - Apaga")});
        lanca(hoje, debito, "10,00");
        lanca(ontem, credito, "4,00");
        // One open account to receive, so contas() starts at 1 and shows whether the second Yes
        // emptied the accounts.
        accounts::Conta c;
        c.D1 = accounts::operacaoReceber;
        c.D3 = hoje;
        c.D6 = QStringLiteral("Mensalidade");
        c.BX = accounts::contaAberta;
        QVERIFY(accounts::incluiConta(c).ok());
        auto *w = open<CAIXA>();
        for (Answer a : respostas)
            services().answer(a);
        escolhe(w, "ApagaTudo");
        QCOMPARE(services().messages().size(), perguntas);
        QCOMPARE(services().messageTexts().first(), QStringLiteral("Deseja apagar todos os lançamentos do CAIXA?"));
        if (perguntas == 2)
            QCOMPARE(services().lastMessage(),
                     QStringLiteral("Deseja apagar todos os lançamentos do CONTAS A PAGAR E RECEBER?"));
        QCOMPARE(codigosNoCaixa().size(), lancamentos);
        QCOMPARE(contas(), contasQueFicam);
        // Today's view holds only the 10,00 debit, so one row remains unless the cash book was
        // emptied.
        QCOMPARE(linhas(w).size(), lancamentos == 0 ? 0 : 1);
    }
};

QTEST_MAIN(CaixaTest)
#include "tst_caixa.moc"
