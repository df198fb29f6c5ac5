#include "accounts/bxx.h"
#include "accounts/comprovante.h"
#include "accounts/records/data_files.h"
#include "accounts/records/lancamento.h"
#include "platform/database.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/hand_overs.h"
#include "shell/common/value_boxes.h"
#include "disk_faults.h"
#include "other_computer.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "window_test.h"

#include <QLineEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <sqlite3.h>

using namespace accounts;
using platform::Answer;
using platform::Money;

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today

Conta conta(const QDate &vencimento, const QString &valor, const QString &operacao = operacaoPagar)
{
    Conta c;
    c.D1 = operacao;
    c.D2 = QDate(2024, 1, 2);
    c.D3 = vencimento;
    c.D4 = QStringLiteral("NF 123");
    c.D5 = Money::parse(valor);
    c.D6 = QStringLiteral("Aluguel da sala");
    c.D7 = QStringLiteral("BOLETO");
    c.D8 = QStringLiteral("Despesas fixas");
    c.D9 = QStringLiteral("Imobiliária Sol");
    c.D10 = QStringLiteral("3333-4444");
    c.NOME = QStringLiteral("Escola Modelo");
    c.BX = contaAberta;
    return c;
}

QString guarda(const Conta &c)
{
    const ResultadoConta r = incluiConta(c);
    return r.ok() ? r.codigo : QString();
}

Conta lida(const QString &codigo)
{
    const auto c = contaPorCodigo(codigo);
    return c.ok() && *c ? **c : Conta{};
}

QList<Lancamento> lancamentos()
{
    platform::Database db(arquivoCaixa);
    return tabelaLancamento().readAll(db.select(tabelaLancamento().select() + QStringLiteral(" ORDER BY codigo")));
}

// Stands for the account search: it only counts the corrections of its end date.
class BuscaDeContas : public QWidget, public shell::DataFinalDaBusca {
public:
    void CorrigeDataFinal() override { ++correcoes; }
    int correcoes = 0;
};

} // namespace

namespace {

// The other computer's writes, each on the account as it reads it then: a settlement with its
// cash credit, a change of the history, a deletion.
const bool outroBaixa = OtherComputer::define(QStringLiteral("baixa"), [](const QStringList &args) {
    const std::optional<Conta> lida = *contaPorCodigo(args.value(0));
    if (!lida)
        return 1;
    Conta paga = *lida;
    paga.VP = paga.D5;
    paga.DVP = QStringLiteral("Pix");
    paga.PG = hoje;
    Lancamento credito;
    credito.A1 = hoje;
    credito.A2 = lancamentoCredito;
    credito.A5 = paga.VP;
    credito.A6 = QStringLiteral("outro computador");
    return baixaConta(paga, lida, &credito).ok() ? 0 : 1;
});

const bool outroAltera = OtherComputer::define(QStringLiteral("altera"), [](const QStringList &args) {
    const std::optional<Conta> lida = *contaPorCodigo(args.value(0));
    if (!lida)
        return 1;
    Conta mudada = *lida;
    mudada.D6 = QStringLiteral("Aluguel de abril");
    return alteraConta(mudada, lida).ok() ? 0 : 1;
});

const bool outroApaga = OtherComputer::define(QStringLiteral("apaga"), [](const QStringList &args) {
    const std::optional<Conta> lida = *contaPorCodigo(args.value(0));
    return apagaConta(args.value(0), lida).ok() ? 0 : 1;
});

const QString apagadaEmOutro =
    QStringLiteral("Esta conta foi apagada em outro computador depois que esta janela a carregou. Nada foi gravado.");
const QString mudadaAntesDeApagar =
    QStringLiteral("Este registro foi alterado em outro computador depois que esta janela o mostrou (");
const QString apagadaAntesDeApagar = QStringLiteral(
    "Este registro já tinha sido apagado em outro computador depois que esta janela o mostrou. Nada mais foi apagado.");
const QString alteradaEmOutro =
    QStringLiteral("Esta conta foi alterada em outro computador depois que esta janela a carregou. Nada foi "
                   "gravado.\n\nDeseja carregá-la de novo? O que foi digitado nesta janela será perdido.");

} // namespace

class BxxTest : public QObject, public WindowTest {
    Q_OBJECT

    BuscaDeContas *m_busca = nullptr;

    // The settlement window as the account search opens it, with the account of that number.
    bxx *abre(const QString &codigo)
    {
        auto *w = new bxx;
        w->NN->setText(codigo);
        return open(w);
    }

private slots:
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + arquivosDeContas()));
        m_busca = new BuscaDeContas;
        platform::windows().add(janelas::BUSCON, [this] { return m_busca; });
        QVERIFY(platform::windows().load(janelas::BUSCON));
    }

    void cleanup() { finish(); }

    // The account arrives with its days late; the payment fields keep what the opening gave them.
    void loadsTheAccountWithItsDaysLate_data()
    {
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<QString>("dias");
        QTest::newRow("late") << hoje.addDays(-9) << "9";
        QTest::newRow("due today") << hoje << "0";
        QTest::newRow("not yet due") << hoje.addDays(5) << "-5";
    }

    void loadsTheAccountWithItsDaysLate()
    {
        QFETCH(QDate, vencimento);
        QFETCH(QString, dias);
        bxx *w = abre(guarda(conta(vencimento, QStringLiteral("150,00"))));
        QCOMPARE(w->NN->text(), QStringLiteral("000001"));
        QCOMPARE(w->D1->currentText(), operacaoPagar);
        QCOMPARE(w->D3->date(), vencimento);
        QCOMPARE(w->D9->text(), QStringLiteral("Imobiliária Sol"));
        QCOMPARE(w->G1->text(), dias);
        QCOMPARE(w->VP->text(), QString()); // never settled
        QCOMPARE(w->PG->date(), hoje);
        QCOMPARE(w->G2->text(), QStringLiteral("0,00"));
        QCOMPARE(w->G3->text(), QStringLiteral("0,00"));
        QVERIFY(w->PG->hasFocus());
        QVERIFY(!w->Command1->isEnabled());
    }

    void unknownNumberLeavesTheOpeningValues()
    {
        bxx *w = abre(QStringLiteral("000042"));
        QCOMPARE(w->D1->currentText(), QString());
        QCOMPARE(w->D5->text(), QStringLiteral("0,00"));
        QVERIFY(w->NN->hasFocus());
        QCOMPARE(services().messages().size(), 0);
    }

    void leavingTheRateWorksOutInterestAndAmountToPay()
    {
        bxx *w = abre(guarda(conta(hoje.addDays(-10), QStringLiteral("200,00"))));
        typeOver(w->G2, QStringLiteral("0,33"));
        leave(w->G2);
        QCOMPARE(w->G3->text(), QStringLiteral("6,60"));
        QCOMPARE(w->VP->text(), QStringLiteral("206,60"));
        // Again: the interest stays on the account's value.
        w->G2->setFocus();
        leave(w->G2);
        QCOMPARE(w->VP->text(), QStringLiteral("206,60"));
    }

    // The amount to pay is shown as it will be stored: in centavos, with the box's format.
    void amountToPayIsShownAsStored()
    {
        const QString codigo = guarda(conta(hoje.addDays(-1), QStringLiteral("33,33")));
        bxx *w = abre(codigo);
        typeOver(w->G2, QStringLiteral("0,7"));
        leave(w->G2);
        QCOMPARE(w->G3->formattedText(), QStringLiteral("0,23"));
        QCOMPARE(w->VP->formattedText(), QStringLiteral("33,56"));
        services().answer(Answer::No);
        w->Confirma();
        QCOMPARE(services().lastMessage(), QStringLiteral("Conta baixada com sucesso."));
        QCOMPARE(lida(codigo).VP, Money::parse(QStringLiteral("33,56")));
        QCOMPARE(lida(codigo).G3, Money::parse(QStringLiteral("0,23")));
    }

    // A payable settled with Yes: the account and its debit entry, written together after the answer.
    void settlementPostsTheCashBookOnYes()
    {
        const QString codigo = guarda(conta(hoje.addDays(-10), QStringLiteral("200,00")));
        bxx *w = abre(codigo);
        typeOver(w->G2, QStringLiteral("0,33"));
        leave(w->G2);
        typeOver(w->DVP, QStringLiteral("CH 77"));
        services().answer(Answer::Yes);
        w->Confirma();
        QCOMPARE(services().messageTexts(),
                 (QStringList{QStringLiteral("Deseja debitar o caixa?"), QStringLiteral("Conta baixada com sucesso.")}));
        const Conta c = lida(codigo);
        QCOMPARE(c.BX, contaQuitada);
        QCOMPARE(c.VP, Money::parse(QStringLiteral("206,60")));
        QCOMPARE(c.DVP, QStringLiteral("CH 77"));
        QCOMPARE(c.G1, std::optional<qint64>(10));
        QCOMPARE(c.PG, hoje);
        QCOMPARE(c.D10, QStringLiteral("3333-4444"));
        QCOMPARE(c.NOME, QStringLiteral("Escola Modelo"));
        const QList<Lancamento> caixa = lancamentos();
        QCOMPARE(caixa.size(), 1);
        QCOMPARE(caixa.first().codigo, QStringLiteral("0000001"));
        QCOMPARE(caixa.first().A1, hoje);
        QCOMPARE(caixa.first().A2, lancamentoDebito);
        QCOMPARE(caixa.first().A5, Money::parse(QStringLiteral("206,60")));
        QCOMPARE(caixa.first().A6, QStringLiteral("Aluguel da sala (*) "));
        QCOMPARE(caixa.first().NOME, QString());
        QCOMPARE(m_busca->correcoes, 1);
        QVERIFY(w->Command1->isEnabled());

        // A second click in the same window posts nothing again.
        w->Confirma();
        QCOMPARE(services().lastMessage(), QStringLiteral("Esta conta já foi baixada."));
        QCOMPARE(lancamentos().size(), 1);
    }

    // Another computer settles, changes or deletes the account while this window has it open,
    // the last moment being while the window waits at its own question: the window's write finds
    // the account no longer as shown, says so and writes nothing. Settled twice, one payment would
    // have credited the cash book twice.
    void anotherComputerMeanwhile_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("outro");
        QTest::addColumn<QString>("mensagem");
        const QString jaBaixada = QStringLiteral("Esta conta já foi baixada.");
        // "&Confirma" waits at the cash question, "A&paga" at its own; "&Altera" asks nothing.
        const QList<std::pair<const char *, const char *>> comandos = {
            {"Confirma", "SSCommand4"}, {"Altera", "SSCommand1"}, {"Apaga", "SSCommand3"}};
        for (const auto &[comando, botao] : comandos) {
            const QString c = QString::fromLatin1(comando);
            if (c == u"Apaga") {
                // A delete names what changed, a settlement too, and offers to load the account.
                QTest::newRow("Apaga, settled there") << botao << "baixa" << mudadaAntesDeApagar;
                QTest::newRow("Apaga, changed there") << botao << "altera" << mudadaAntesDeApagar;
                QTest::newRow("Apaga, deleted there") << botao << "apaga" << apagadaAntesDeApagar;
                continue;
            }
            QTest::newRow(qPrintable(c + QStringLiteral(", settled there"))) << botao << "baixa" << jaBaixada;
            QTest::newRow(qPrintable(c + QStringLiteral(", changed there"))) << botao << "altera" << alteradaEmOutro;
            QTest::newRow(qPrintable(c + QStringLiteral(", deleted there"))) << botao << "apaga" << apagadaEmOutro;
        }
    }

    void anotherComputerMeanwhile()
    {
        QFETCH(QString, botao);
        QFETCH(QString, outro);
        QFETCH(QString, mensagem);
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00"), operacaoReceber));
        bxx *w = abre(codigo);
        typeOver(w->DVP, QStringLiteral("CH 9"));
        std::optional<Conta> comoOOutroDeixou;
        const auto oOutroComputador = [&] {
            QCOMPARE(OtherComputer::run(folder().path(), outro, {codigo}), std::optional<int>(0));
            comoOOutroDeixou = *contaPorCodigo(codigo);
        };
        if (botao == u"SSCommand1") {
            oOutroComputador();
        } else {
            services().whileAsking(oOutroComputador);
            services().answer(Answer::Yes); // "Deseja creditar o caixa?" or "Deseja realmente apagar está conta?"
        }
        if (mensagem == alteradaEmOutro || mensagem == mudadaAntesDeApagar)
            services().answer(Answer::No); // keep what was typed
        QTest::mouseClick(control(botao), Qt::LeftButton);

        if (mensagem == mudadaAntesDeApagar)
            QVERIFY2(services().lastMessage().startsWith(mensagem)
                         && services().lastMessage().endsWith(
                             QStringLiteral("Nada foi apagado.\n\nDeseja carregá-lo de novo para conferir?")),
                     qPrintable(services().lastMessage()));
        else
            QCOMPARE(services().lastMessage(), mensagem);
        QCOMPARE(lida(codigo), comoOOutroDeixou.value_or(Conta{}));
        QCOMPARE(lancamentos().size(), outro == u"baixa" ? 1 : 0);
        QCOMPARE(m_busca->correcoes, 0);
        QVERIFY(w->isVisible());
        QVERIFY(!w->Command1->isEnabled());
        QCOMPARE(w->DVP->text(), QStringLiteral("CH 9"));
    }

    // Told that another computer changed the account, she reloads it and her next change is made.
    void reloadAfterAChangeElsewhere()
    {
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00")));
        bxx *w = abre(codigo);
        typeOver(w->D4, QStringLiteral("NF 999"));
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("altera"), {codigo}), std::optional<int>(0));
        services().answer(Answer::Yes);
        w->Altera();
        QCOMPARE(services().lastMessage(), alteradaEmOutro);
        QCOMPARE(w->D6->currentText(), QStringLiteral("Aluguel de abril"));
        QCOMPARE(w->D4->text(), QStringLiteral("NF 123"));
        typeOver(w->D4, QStringLiteral("NF 999"));
        w->Altera();
        QCOMPARE(services().lastMessage(), QStringLiteral("Alteração realizada com sucesso."));
        QCOMPARE(lida(codigo).D4, QStringLiteral("NF 999"));
        QCOMPARE(lida(codigo).D6, QStringLiteral("Aluguel de abril"));
    }

    void settlementWithoutCashEntry_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("receivable, No") << operacaoReceber << true;
        // Only the exact words ask: another case settles and posts nothing.
        QTest::newRow("lower case") << "pagar" << false;
    }

    void settlementWithoutCashEntry()
    {
        QFETCH(QString, operacao);
        QFETCH(bool, pergunta);
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00"), operacao));
        bxx *w = abre(codigo);
        if (pergunta)
            services().answer(Answer::No);
        w->Confirma();
        QCOMPARE(services().lastMessage(), QStringLiteral("Conta baixada com sucesso."));
        QCOMPARE(lida(codigo).BX, contaQuitada);
        // An empty amount paid is the account's value.
        QCOMPARE(lida(codigo).VP, Money::parse(QStringLiteral("150,00")));
        QVERIFY(lancamentos().isEmpty());
    }

    void settledAccountIsSettledAgainOnlyWhenConfirmed()
    {
        Conta quitada = conta(hoje, QStringLiteral("150,00"));
        quitada.BX = contaQuitada;
        quitada.VP = Money::parse(QStringLiteral("150,00"));
        const QString codigo = guarda(quitada);
        bxx *w = abre(codigo);
        services().answer(Answer::No);
        w->Confirma();
        QCOMPARE(services().messageTexts(),
                 QStringList{QStringLiteral("Esta conta já está baixada. Deseja baixá-la novamente?")});
        QVERIFY(lancamentos().isEmpty());
        QVERIFY(!w->Command1->isEnabled());
    }

    // Another computer holds the cash book: neither the account nor the cash book changes.
    void lockedCashBookLeavesBothUntouched()
    {
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00")));
        bxx *w = abre(codigo);
        sqlite3 *outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(folder().filePath(arquivoCaixa)).constData(), &outro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        platform::Database::setBusyWait(50);
        services().answer(Answer::Yes);
        w->Confirma();
        sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        QVERIFY2(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")),
                 qPrintable(services().lastMessage()));
        QCOMPARE(lida(codigo).BX, contaAberta);
        QVERIFY(lancamentos().isEmpty());
        QCOMPARE(m_busca->correcoes, 0);
        QVERIFY(!w->Command1->isEnabled());
    }

    // The disk reports an error once the settlement and its cash entry were written: the user is told
    // they were written, and the window stands settled, so a second click posts nothing again.
    void diskErrorAfterTheSettlementIsToldAsWritten()
    {
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00")));
        bxx *w = abre(codigo);
        services().answer(Answer::Yes);
        {
            const DiskFailsAfterCommit disk;
            w->Confirma();
        }
        QCOMPARE(services().messageTexts(),
                 (QStringList{QStringLiteral("Deseja debitar o caixa?"),
                              QStringLiteral("Os dados foram gravados, mas o disco informou um erro ao concluir a "
                                             "gravação. Verifique o disco antes de continuar; não repita a operação.")}));
        QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        platform::closeDataFiles();
        QCOMPARE(lida(codigo).BX, contaQuitada);
        QCOMPARE(lancamentos().size(), 1);
        QCOMPARE(m_busca->correcoes, 1);
        QVERIFY(w->Command1->isEnabled());

        w->Confirma();
        QCOMPARE(services().lastMessage(), QStringLiteral("Esta conta já foi baixada."));
        QCOMPARE(lancamentos().size(), 1);
    }

    void requiredFieldsStopEveryWrite_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("operation") << "D1" << "O campo [Operação], não pode ficar em branco.";
        QTest::newRow("history") << "D6" << "O campo [Histórico], não pode ficar em branco.";
    }

    void requiredFieldsStopEveryWrite()
    {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00")));
        bxx *w = abre(codigo);
        qobject_cast<platform::ComboBox *>(control(campo))->setEditText(QString());
        for (void (bxx::*comando)() : {&bxx::Confirma, &bxx::Altera}) {
            (w->*comando)();
            QCOMPARE(services().lastMessage(), mensagem);
            QVERIFY(control(campo)->hasFocus());
        }
        QCOMPARE(lida(codigo).BX, contaAberta);
        QCOMPARE(lida(codigo).D6, QStringLiteral("Aluguel da sala"));
    }

    // A change rewrites the account's own fields and keeps its status and settlement.
    void changeKeepsStatusTelephoneAndSettlement()
    {
        Conta quitada = conta(hoje, QStringLiteral("150,00"));
        quitada.BX = contaQuitada;
        quitada.VP = Money::parse(QStringLiteral("150,00"));
        quitada.DVP = QStringLiteral("CH 1");
        quitada.G1 = 3;
        quitada.PG = QDate(2024, 3, 10);
        const QString codigo = guarda(quitada);
        bxx *w = abre(codigo);
        typeOver(w->D4, QStringLiteral("NF 124"));
        typeOver(w->D5, QStringLiteral("1250,00"));
        typeOver(w->DVP, QStringLiteral("ignorado"));
        w->Altera();
        QCOMPARE(services().lastMessage(), QStringLiteral("Alteração realizada com sucesso."));
        const Conta c = lida(codigo);
        QCOMPARE(c.D4, QStringLiteral("NF 124"));
        QCOMPARE(c.D5, Money::parse(QStringLiteral("1250")));
        QCOMPARE(c.BX, contaQuitada);
        QCOMPARE(c.DVP, QStringLiteral("CH 1"));
        QCOMPARE(c.G1, std::optional<qint64>(3));
        QCOMPARE(c.PG, QDate(2024, 3, 10));
        QCOMPARE(c.D10, QStringLiteral("3333-4444"));
        QCOMPARE(m_busca->correcoes, 1);
        QTRY_VERIFY(!w->isVisible());
    }

    // Letters never reach the value and the amount paid from the keys; pasted, a text that is no
    // amount is refused before anything is written, never stored as zero.
    void amountThatIsNoneIsRefused()
    {
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00")));
        bxx *w = abre(codigo);
        typeOver(w->VP, QStringLiteral("cem reais"));
        QCOMPARE(w->VP->text(), QString());
        w->VP->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("cem reais"));
        w->VP->paste();
        w->Altera();
        QVERIFY(services().lastMessage().contains(QStringLiteral("cem reais")));
        QVERIFY(w->VP->hasFocus());
        w->Confirma();
        QCOMPARE(lida(codigo).BX, contaAberta);
        QCOMPARE(lida(codigo).VP, std::nullopt);
        QVERIFY(w->isVisible());
    }

    // The settlement's own boxes are read strictly too: what is no whole number of days, no rate
    // of four decimals or no amount, and a negative amount paid, are refused with the text quoted
    // and nothing is written; what they read is stored as shown.
    void settlementBoxesReadStrictly_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("days, letters") << "G1" << "1O" << true;
        QTest::newRow("days, twenty digits") << "G1" << "12345678901234567890" << true;
        QTest::newRow("days, decimals") << "G1" << "2,5" << true;
        QTest::newRow("days, negative") << "G1" << "-3" << false;
        QTest::newRow("rate, fifth decimal") << "G2" << "0,33335" << true;
        QTest::newRow("rate, letters") << "G2" << "zero" << true;
        QTest::newRow("rate, twenty digits") << "G2" << "12345678901234567890" << true;
        QTest::newRow("rate, four decimals") << "G2" << "0,3333" << false;
        QTest::newRow("interest, third decimal") << "G3" << "6,666" << true;
        QTest::newRow("paid, negative") << "VP" << "-150,00" << true;
        QTest::newRow("paid, point as comma") << "VP" << "150.00" << true;
    }

    void settlementBoxesReadStrictly()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(bool, recusado);
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00"), QStringLiteral("pagar")));
        bxx *w = abre(codigo);
        auto *box = qobject_cast<QLineEdit *>(control(caixa));
        box->setFocus();
        box->setText(texto); // as a paste leaves it: no key filter sees it
        w->Confirma();
        const Conta c = lida(codigo);
        if (recusado) {
            QVERIFY2(services().lastMessage().contains(u'"' + texto + u'"'), qPrintable(services().lastMessage()));
            QVERIFY(box->hasFocus());
            QCOMPARE(c.BX, contaAberta);
        } else {
            QCOMPARE(services().lastMessage(), QStringLiteral("Conta baixada com sucesso."));
            if (caixa == u"G1")
                QCOMPARE(c.G1, std::optional<qint64>(texto.toLongLong()));
            else
                QCOMPARE(c.G2, JurosPorDia::parseTyped(texto));
        }
    }

    // "&Confirma" run with the focus still in "DT.OPERAÇÃO:", the box never left, so its leave
    // rule (today for what is no date) never ran. (A click on the picture button takes the focus
    // before the command runs, which leaves the box; the command is run here the way every other
    // path that does not move the focus runs it.) A date typed that is none takes today's there
    // and then, as leaving would, and the command stops, saying so; a box emptied is refused as no
    // date. Nothing is asked or written either way; a real date is stored as typed.
    void confirmedWithoutLeavingThePaymentDate_data()
    {
        QTest::addColumn<QString>("digitado"); // empty: the box emptied
        QTest::addColumn<QDate>("pagamento");  // invalid: refused
        QTest::newRow("impossible") << "31022026" << QDate();
        QTest::newRow("half typed") << "1403" << QDate();
        QTest::newRow("emptied") << "" << QDate();
        QTest::newRow("a real day") << "14032024" << QDate(2024, 3, 14);
    }

    void confirmedWithoutLeavingThePaymentDate()
    {
        QFETCH(QString, digitado);
        QFETCH(QDate, pagamento);
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00")));
        bxx *w = abre(codigo);
        QVERIFY(w->PG->hasFocus());
        if (digitado.isEmpty())
            w->PG->setDate(QDate());
        else
            typeOver(w->PG, digitado);
        if (pagamento.isValid())
            services().answer(Answer::No); // no cash entry
        w->Confirma();
        QVERIFY(w->PG->hasFocus());
        const Conta c = lida(codigo);
        if (!pagamento.isValid()) {
            if (digitado.isEmpty()) {
                QCOMPARE(services().messageTexts(),
                         QStringList{QStringLiteral("A data da operação não é válida. Digite o dia, o mês e o ano.")});
            } else {
                QCOMPARE(services().messageTexts(), QStringList{shell::dataTrocadaPelaDeHoje});
                QCOMPARE(w->PG->date(), hoje);
                QCOMPARE(w->PG->selectedText(), w->PG->text());
            }
            QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
            QCOMPARE(c.BX, contaAberta);
            QVERIFY(!c.PG.isValid());
            QVERIFY(!w->Command1->isEnabled());
        } else {
            QCOMPARE(services().lastMessage(), QStringLiteral("Conta baixada com sucesso."));
            QCOMPARE(c.BX, contaQuitada);
            QCOMPARE(c.PG, pagamento);
        }
        QVERIFY(lancamentos().isEmpty());
    }

    void deletion_data()
    {
        QTest::addColumn<Answer>("resposta");
        QTest::addColumn<bool>("apagada");
        QTest::newRow("yes") << Answer::Yes << true;
        QTest::newRow("no") << Answer::No << false;
    }

    void deletion()
    {
        QFETCH(Answer, resposta);
        QFETCH(bool, apagada);
        const QString codigo = guarda(conta(hoje, QStringLiteral("150,00")));
        bxx *w = abre(codigo);
        services().answer(resposta);
        w->Apaga();
        QCOMPARE(!lida(codigo).CODIGO.isEmpty(), !apagada);
        QCOMPARE(m_busca->correcoes, apagada ? 1 : 0);
        if (apagada) {
            QCOMPARE(services().lastMessage(), QStringLiteral("Exclusão realizada com sucesso."));
            QTRY_VERIFY(!w->isVisible());
        } else {
            QVERIFY(w->isVisible());
        }
    }

    void deletionWithNoAccountShown()
    {
        bxx *w = abre(QString());
        services().answer(Answer::Yes);
        w->Apaga();
        QCOMPARE(services().lastMessage(), QStringLiteral("Não há lançamento para apagar."));
        QTRY_VERIFY(!w->isVisible());
    }

    // The voucher goes straight to the printer after its question, with the issue date left alone.
    void voucherAfterSettlement()
    {
        const QString codigo = guarda(conta(hoje.addDays(-10), QStringLiteral("200,00")));
        bxx *w = abre(codigo);
        typeOver(w->G2, QStringLiteral("0,33"));
        leave(w->G2);
        services().answer(Answer::No); // no cash entry
        w->Confirma();
        const QDate emissao = w->D2->date();
        services().answer(Answer::Yes);
        w->Command1->click();
        QCOMPARE(services().printedTexts().size(), 1);
        const QStringList linhas = services().printedTexts().first().split(u'\n');
        QVERIFY(linhas.contains(QStringLiteral("  CONTROLE....000001")));
        QVERIFY(linhas.contains(QStringLiteral("  VLR.A PAGAR.206,60(=)")));
        QCOMPARE(w->D2->date(), emissao);
        services().answer(Answer::No);
        w->Command1->click();
        QCOMPARE(services().printedTexts().size(), 1);
    }

    // A receipt printer's raw queue gets the voucher's bytes as built, the command that cuts the
    // paper last; a page printer draws the same lines without it.
    void voucherOnEachKindOfPrinter_data()
    {
        QTest::addColumn<bool>("bruta");
        QTest::newRow("raw queue") << true;
        QTest::newRow("page printer") << false;
    }

    void voucherOnEachKindOfPrinter()
    {
        QFETCH(bool, bruta);
        shell::Escola escola;
        escola.NOME = QStringLiteral("Escola Modelo de Informática");
        QVERIFY(shell::gravaEscola({}, escola).ok());
        const QString codigo = guarda(conta(hoje.addDays(-10), QStringLiteral("200,00")));
        bxx *w = abre(codigo);
        typeOver(w->G2, QStringLiteral("0,33"));
        leave(w->G2);
        services().answer(Answer::No); // no cash entry
        w->Confirma();
        services().setRawPrinter(bruta);
        services().answer(Answer::Yes);
        w->Command1->click();
        services().setRawPrinter(false);

        DadosDoComprovante d;
        d.escola = escola.NOME;
        d.hoje = services().today();
        d.controle = w->NN->text();
        d.cliente = w->D9->text();
        d.documento = w->D4->text();
        d.vencimento = w->D3->date().toString(QStringLiteral("dd/MM/yyyy"));
        d.pagamento = w->PG->date().toString(QStringLiteral("dd/MM/yyyy"));
        d.valor = w->D5->text();
        d.juros = w->G3->text();
        d.valorPago = w->VP->text();
        const QString texto = linhasDoComprovante(d)->join(u'\n') + u'\n';
        QVERIFY(texto.endsWith(QStringLiteral(" \n\x1bi\n")));
        if (bruta) {
            QVERIFY(services().printedTexts().isEmpty());
            QCOMPARE(services().rawPrints(), QList<QByteArray>{texto.toLatin1()});
            QVERIFY(services().rawPrints().first().endsWith(QByteArray("\x1bi\n")));
            QVERIFY(services().rawPrints().first().contains(QByteArray("Inform\xe1tica")));
        } else {
            QVERIFY(services().rawPrints().isEmpty());
            QCOMPARE(services().printedTexts(), QStringList{QString(texto).remove(QStringLiteral("\x1bi"))});
        }
        QVERIFY(services().problems().isEmpty());
    }
};

VESDRA_TEST_MAIN(BxxTest)
#include "tst_bxx.moc"
