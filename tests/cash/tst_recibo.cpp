// The receipt window as the office uses it: a payer typed, an open receivable chosen, the amount
// in words, the save that stores the receipt, settles the account and credits the cash book; the
// refusals; loading, changing, deleting and printing a stored receipt; a receipt number another
// computer takes while this window holds it.

#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "accounts/records/lancamento.h"
#include "cash/recibo.h"
#include "cash/records/data_files.h"
#include "cash/records/recibo.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/colours.h"
#include "registrations/records/aluno.h"
#include "registrations/records/data_files.h"
#include "registrations/records/instrutor.h"
#include "shell/common/value_boxes.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "other_computer.h"
#include "window_test.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace cash;
using accounts::Conta;
using platform::Answer;
using platform::Money;

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today
const QString ana = QStringLiteral("Ana Souza");

void umAluno(const QString &numero, const QString &nome)
{
    registrations::Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    a.C4 = QStringLiteral("Rua das Flores, 12");
    a.C5 = QStringLiteral("Centro");
    a.C6 = QStringLiteral("Campinas");
    a.C7 = QStringLiteral("SP");
    a.C11 = QStringLiteral("52998224725");
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
}

void umaConta(const QString &codigo, const QString &nome, const QString &operacao, const QDate &vencimento,
              const QString &valor, const QString &historico)
{
    Conta c;
    c.CODIGO = codigo;
    c.D1 = operacao;
    c.D3 = vencimento;
    c.D5 = Money::parse(valor);
    c.D6 = historico;
    c.D9 = nome;
    c.BX = accounts::contaAberta;
    platform::Database db(accounts::arquivoContas);
    QVERIFY(db.exec(accounts::tabelaConta().insertStatement(), accounts::tabelaConta().values(c)));
}

Conta lida(const QString &codigo)
{
    const auto c = accounts::contaPorCodigo(codigo);
    return c.ok() && *c ? **c : Conta{};
}

QList<accounts::Lancamento> lancamentos()
{
    platform::Database db(accounts::arquivoCaixa);
    return accounts::tabelaLancamento().readAll(db.select(accounts::tabelaLancamento().select()));
}

QStringList linhasDaGrade(platform::Grid *g)
{
    QStringList linhas;
    for (int r = 0; r < g->rows(); ++r) {
        QStringList celulas;
        for (int c = 0; c < g->cols(); ++c)
            celulas << g->textMatrix(r, c);
        linhas << celulas.join(u'|');
    }
    return linhas;
}

// The other computer issues a receipt of its own: number and payer as given, no account settled.
const bool outroRecibo = OtherComputer::define("recibo", [](const QStringList &args) {
    Recibo r;
    r.CODIGO = args.value(0);
    r.R2 = args.value(1);
    r.R4 = hoje;
    r.R9 = Money::parse(QStringLiteral("99,00"));
    r.R11 = QStringLiteral("Recibo do outro computador");
    r.R13 = QStringLiteral("Carla");
    return emiteRecibo(r, {}, hoje).ok() ? 0 : 1;
});

// The other computer's writes on an account as it reads it then, through the settlement window's
// records: the amount corrected to 180,00, a settlement at the account's value, a deletion.
const bool outroCorrige = OtherComputer::define("corrige", [](const QStringList &args) {
    const std::optional<Conta> lida = *accounts::contaPorCodigo(args.value(0));
    if (!lida)
        return 1;
    Conta corrigida = *lida;
    corrigida.D5 = Money::parse(QStringLiteral("180,00"));
    return accounts::alteraConta(corrigida, lida).ok() ? 0 : 1;
});

const bool outroBaixa = OtherComputer::define("baixa", [](const QStringList &args) {
    const std::optional<Conta> lida = *accounts::contaPorCodigo(args.value(0));
    if (!lida)
        return 1;
    Conta paga = *lida;
    paga.VP = paga.D5;
    paga.PG = hoje;
    return accounts::baixaConta(paga, lida, nullptr).ok() ? 0 : 1;
});

const bool outroApaga = OtherComputer::define("apaga", [](const QStringList &args) {
    return accounts::apagaConta(args.value(0), *accounts::contaPorCodigo(args.value(0))).ok() ? 0 : 1;
});

const QString corrigidaEmOutro =
    QStringLiteral("A conta 000001 foi alterada em outro computador depois de escolhida neste recibo. Nada foi "
                   "gravado.\n\nValor: de 150,00 para 180,00.\n\nDeseja ler de novo as contas em aberto de Ana "
                   "Souza? A conta deverá ser escolhida outra vez.");

// The other computer changes one column of a stored receipt (number, column, value), or deletes
// it (number alone).
const bool mudaReciboLa = OtherComputer::define("muda recibo", [](const QStringList &args) {
    platform::Database db(arquivoRecibos);
    const bool feito = args.size() < 3
                           ? db.exec(QStringLiteral("DELETE FROM reci WHERE CODIGO = ?"), {args.value(0)})
                           : db.exec(QStringLiteral("UPDATE reci SET %1 = ? WHERE CODIGO = ?").arg(args.value(1)),
                                     {args.value(2), args.value(0)});
    return feito && db.rowsAffected() == 1 ? 0 : 1;
});

} // namespace

class ReciboJanelaTest : public QObject, public WindowTest {
    Q_OBJECT

    RECIBO *w = nullptr;

    static void clica(platform::Grid *grid, int row)
    {
        QTableWidgetItem *cell = grid->item(row - grid->fixedRows(), 0);
        grid->scrollToItem(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
    }

    void pagador(const QString &nome)
    {
        typeOver(w->R2, nome);
        leave(w->R2);
    }

    void recebedor()
    {
        typeOver(w->R13, QStringLiteral("Carla"));
    }

    // Receipt 00007 stored as another computer issued it, and loaded here by its number.
    void carregaUmRecibo()
    {
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("recibo"), {"00007", ana}), 0);
        typeOver(w->R1, QStringLiteral("7"));
        leave(w->R1);
        QCOMPARE(w->R2->currentText(), ana);
    }

private slots:
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros() + accounts::arquivosDeContas()
                      + cash::arquivosDoCaixa()));
        shell::Escola escola;
        escola.NOME = QStringLiteral("Escola Modelo");
        escola.FONE = QStringLiteral("3232-0000");
        escola.END = QStringLiteral("Av. Brasil, 100");
        escola.COMP = QStringLiteral("sala 2");
        escola.CIDADE = QStringLiteral("Campinas");
        escola.CNPJ = QStringLiteral("12.345.678/0001-95");
        QVERIFY(shell::gravaEscola(shell::Escola{}, escola).ok());
        umAluno(QStringLiteral("0001"), ana);
        registrations::Instrutor carla;
        carla.A1 = QStringLiteral("0001");
        carla.A2 = QStringLiteral("Carla");
        QCOMPARE(registrations::incluiInstrutor(carla).resultado, registrations::Gravacao::Feita);
        umaConta(QStringLiteral("000001"), ana, accounts::operacaoReceber, QDate(2024, 4, 10), "150,00",
                 QStringLiteral("Mensalidade 2/10"));
        umaConta(QStringLiteral("000002"), ana, accounts::operacaoReceber, QDate(2024, 3, 10), "1234,50",
                 QStringLiteral("Mensalidade 1/10"));
        umaConta(QStringLiteral("000003"), ana, accounts::operacaoPagar, QDate(2024, 3, 1), "80,00",
                 QStringLiteral("Reembolso"));
        umaConta(QStringLiteral("000004"), QStringLiteral("ANA SOUZA"), accounts::operacaoReceber, QDate(2024, 3, 1),
                 "90,00", QStringLiteral("Outra pessoa"));
        umaConta(QStringLiteral("000005"), QStringLiteral("Bruno"), accounts::operacaoReceber, QDate(2024, 3, 1),
                 "70,00", QStringLiteral("Mensalidade do Bruno"));
        w = open<RECIBO>();
    }

    void cleanup()
    {
        w = nullptr;
        finish();
    }

    void opensOnTheNextNumberWithTheSchoolsHeader()
    {
        QCOMPARE(w->R1->text(), QStringLiteral("00001"));
        QCOMPARE(w->R4->date(), hoje);
        QCOMPARE(w->R15->text(), QStringLiteral("Escola Modelo"));
        QCOMPARE(w->R18->text(), QStringLiteral("Av. Brasil, 100  sala 2"));
        QCOMPARE(w->R20->text(), QString()); // no state: the city is not written alone
        QCOMPARE(w->R21->text(), QStringLiteral("12.345.678/0001-95"));
        QCOMPARE(w->R8->count(), 27);
        QCOMPARE(w->R8->findText(QStringLiteral("RO")), -1);
        QCOMPARE(w->R13->itemText(0), QStringLiteral("Carla"));
        QCOMPARE(linhasDaGrade(w->Grid1), QStringList{"Venc.|Receber|Histórico|Controle"});
        QVERIFY(w->R1->hasFocus());
    }

    // The payer's register data, then only the payer's open receivables by due date: no payable,
    // nobody of the same name in other letters. Choosing one fills amount, words and reference.
    void aReceiptEndToEnd()
    {
        pagador(ana);
        QCOMPARE(w->R5->text(), QStringLiteral("Rua das Flores, 12"));
        QCOMPARE(w->R7->text(), QStringLiteral("Campinas"));
        QCOMPARE(w->R8->currentText(), QStringLiteral("SP"));
        QCOMPARE(w->R3->text(), QStringLiteral("52998224725"));
        QCOMPARE(linhasDaGrade(w->Grid1), (QStringList{"Venc.|Receber|Histórico|Controle",
                                                       "10/03/2024|1.234,50|Mensalidade 1/10|000002",
                                                       "10/04/2024|150,00|Mensalidade 2/10|000001"}));
        QCOMPARE(w->Grid1->cellBackground(2, 0), platform::stripeColour);

        clica(w->Grid1, 1);
        QCOMPARE(w->nn->text(), QStringLiteral("000002"));
        QCOMPARE(*w->R9->money(), *Money::parse(QStringLiteral("1234,50")));
        QCOMPARE(w->R10->text(),
                 QStringLiteral("( Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.' )."));
        QCOMPARE(w->R11->toPlainText(), QStringLiteral("Pagamento de : Mensalidade 1/10"));
        QVERIFY(w->R12->hasFocus());
        recebedor();
        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Inclusão realizada com sucesso."));

        const auto guardado = reciboPorNumero(QStringLiteral("00001"));
        QVERIFY(*guardado);
        QCOMPARE((*guardado)->R2, ana);
        QCOMPARE((*guardado)->R3, QStringLiteral("529.982.247-25"));
        QCOMPARE((*guardado)->R4, hoje);
        QCOMPARE((*guardado)->R9, Money::parse(QStringLiteral("1234,50")));
        QCOMPARE((*guardado)->R15, QStringLiteral("Escola Modelo"));
        const Conta quitada = lida(QStringLiteral("000002"));
        QCOMPARE(quitada.BX, accounts::contaQuitada);
        QCOMPARE(quitada.VP, Money::parse(QStringLiteral("1234,50")));
        QCOMPARE(quitada.PG, hoje);
        QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaAberta);
        QCOMPARE(lancamentos().size(), 1);
        QCOMPARE(lancamentos().first().A3, QStringLiteral("00001"));
        QCOMPARE(lancamentos().first().A6, QStringLiteral("Pagamento de : Mensalidade 1/10 (*) "));

        // The same receipt saved again: refused, one credit and one settlement.
        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Este recibo já foi incluido, [Verifique]."));
        QCOMPARE(lancamentos().size(), 1);
    }

    void amountInWords_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("extenso");
        QTest::newRow("reais and centavos") << "2,01" << "( Dois reais e um centavo.' ).";
        QTest::newRow("point typed as comma") << "1000.5" << "( Hum mil reais e cinquenta centavos.' ).";
        QTest::newRow("below one") << ",50" << "( Cinquenta centavos.' ).";
        QTest::newRow("empty stays empty") << "" << "( ' ).";
    }

    void amountInWords()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, extenso);
        typeOver(w->R9, digitado);
        leave(w->R9);
        QCOMPARE(w->R10->text(), extenso);
        if (digitado.isEmpty())
            QCOMPARE(w->R9->text(), QString());
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("payer") << "" << "O campo [Recebemos de], não pode ficar em branco." << "R2";
        QTest::newRow("receiver") << "Bruno" << "O campo [Recebido por], não pode ficar em branco." << "R13";
    }

    void requiredFields()
    {
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        w->R2->setEditText(nome);
        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), mensagem);
        QCOMPARE(QApplication::focusWidget()->objectName().isEmpty() ? QApplication::focusWidget()->parentWidget()->objectName()
                                                                     : QApplication::focusWidget()->objectName(),
                 foco);
        click(QStringLiteral("SSCommand4"));
        QCOMPARE(services().lastMessage(), mensagem);
        QCOMPARE(cash::recibosDoPeriodo(QDate(1900, 1, 1), QDate(2900, 1, 1))->size(), 0);
        QCOMPARE(lancamentos().size(), 0);
    }

    // A receipt with no real day would be lost to every search of a period: it is not stored.
    void anImpossibleDateIsRefused()
    {
        pagador(ana);
        recebedor();
        typeOver(w->R4, QStringLiteral("31022024"));
        leave(w->R4);
        QCOMPARE(w->R4->text(), QStringLiteral("31/02/2024")); // leaving the box corrects nothing
        click(QStringLiteral("SSCommand1"));
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("A data do recibo não é válida")));
        QVERIFY(w->R4->hasFocus());
        QVERIFY(!*reciboPorNumero(QStringLiteral("00001")));
        QCOMPARE(lancamentos().size(), 0);
    }

    // An account settled after it was chosen (by another computer, or by an earlier receipt from
    // this window) stops the save before anything is written.
    void anAccountSettledMeanwhileIsRefused()
    {
        pagador(ana);
        clica(w->Grid1, 2);
        recebedor();
        QVERIFY(accounts::quitaContaPorRecibo(QStringLiteral("000001"), *Money::parse(QStringLiteral("150,00")),
                                              QDate(2024, 3, 14))
                    .ok());
        click(QStringLiteral("SSCommand1"));
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("A conta escolhida já está baixada")));
        QVERIFY(!*reciboPorNumero(QStringLiteral("00001")));
        QCOMPARE(lancamentos().size(), 0);
        QCOMPARE(lida(QStringLiteral("000001")).PG, QDate(2024, 3, 14));
    }

    // A receivable chosen and its amount then emptied or zeroed: nothing is written, so the account
    // is never settled as paid with nothing received.
    void aChosenAccountNeedsAnAmount_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::newRow("empty") << QString();
        QTest::newRow("zero") << QStringLiteral("0,00");
    }

    void aChosenAccountNeedsAnAmount()
    {
        QFETCH(QString, valor);
        pagador(ana);
        clica(w->Grid1, 2);
        recebedor();
        w->R9->setText(valor);
        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Informe a importância recebida antes de gravar o recibo."));
        QVERIFY(w->R9->hasFocus());
        QVERIFY(!*reciboPorNumero(QStringLiteral("00001")));
        QCOMPARE(lancamentos().size(), 0);
        QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaAberta);
    }

    // Choosing a receivable and then turning to another payer drops the choice: the receipt for
    // the new payer settles nothing of the first one's.
    void anotherPayerDropsTheChosenAccount()
    {
        pagador(ana);
        clica(w->Grid1, 1);
        QCOMPARE(w->nn->text(), QStringLiteral("000002"));
        pagador(QStringLiteral("Bruno"));
        QVERIFY(w->nn->text().isEmpty());
        QCOMPARE(linhasDaGrade(w->Grid1).size(), 2);
        recebedor();
        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Inclusão realizada com sucesso."));
        QCOMPARE(lida(QStringLiteral("000002")).BX, accounts::contaAberta);
        QCOMPARE(lida(QStringLiteral("000005")).BX, accounts::contaAberta);
        QCOMPARE(lancamentos().size(), 1);

        // Leaving the payer again with the same name keeps a choice made for that name.
        clica(w->Grid1, 1);
        pagador(QStringLiteral("Bruno"));
        QCOMPARE(w->nn->text(), QStringLiteral("000005"));
    }

    // A stored receipt comes back by its number; changed, it keeps its credit's amount; deleted,
    // the window clears to the next number and the credit and settlement stay.
    void loadChangeAndDelete()
    {
        pagador(ana);
        clica(w->Grid1, 2);
        recebedor();
        click(QStringLiteral("SSCommand1"));
        click(QStringLiteral("SSCommand2"));
        QCOMPARE(w->R1->text(), QStringLiteral("00002"));
        QVERIFY(w->nn->text().isEmpty());
        QCOMPARE(linhasDaGrade(w->Grid1).size(), 1);

        typeOver(w->R1, QStringLiteral("1"));
        leave(w->R1);
        QCOMPARE(w->R1->text(), QStringLiteral("00001"));
        QCOMPARE(w->R2->currentText(), ana);
        QCOMPARE(w->R11->toPlainText(), QStringLiteral("Pagamento de : Mensalidade 2/10"));
        QCOMPARE(w->R13->currentText(), QStringLiteral("Carla"));

        typeOver(w->R9, QStringLiteral("10"));
        leave(w->R9);
        click(QStringLiteral("SSCommand4"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Alteração realizada com sucesso."));
        QCOMPARE((*reciboPorNumero(QStringLiteral("00001")))->R9, Money::parse(QStringLiteral("10,00")));
        QCOMPARE(lancamentos().first().A5, Money::parse(QStringLiteral("150,00")));

        services().answer(Answer::Yes);
        click(QStringLiteral("SSCommand5"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Exclusão realizada com sucesso."));
        QVERIFY(!*reciboPorNumero(QStringLiteral("00001")));
        QCOMPARE(w->R1->text(), QStringLiteral("00001"));
        QVERIFY(w->R2->currentText().isEmpty());
        QCOMPARE(lancamentos().size(), 1);
        QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaQuitada);
    }

    // The amount, its words and the date of a receipt are never merged: changed by another computer
    // since this window loaded the receipt, a change here of one of them is refused and the receipt
    // offered again (Sim shows it as stored, Não keeps what was typed; nothing is written). A change
    // that left them alone is written, and the other computer's amount or date kept and named.
    void aChangeBesideAnAmountOrDateChangedElsewhere_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("aqui"); // the box changed here: the bank line or the amount
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<Answer>("resposta");
        const QString mantido = QStringLiteral("Alteração realizada com sucesso.\n\nOutro computador alterou %1 depois "
                                               "que esta janela carregou o registro; o que ele gravou foi mantido.");
        const QString recusado =
            QStringLiteral("Este registro foi alterado em outro computador depois que esta janela o carregou (%1). Nada "
                           "foi gravado.\n\nDeseja carregá-lo de novo? O que foi digitado nesta janela será perdido.");
        QTest::newRow("bank line here, amount there: kept")
            << "R9" << "25000" << "R12" << mantido.arg(QStringLiteral("A IMPORTÂNCIA DE")) << Answer::Yes;
        QTest::newRow("bank line here, date there: kept")
            << "R4" << "2024-03-20" << "R12" << mantido.arg(QStringLiteral("DATA")) << Answer::Yes;
        QTest::newRow("amount here, amount there: refused, reloaded")
            << "R9" << "25000" << "R9" << recusado.arg(QStringLiteral("A IMPORTÂNCIA DE")) << Answer::Yes;
        QTest::newRow("amount here, date there: refused, kept typed")
            << "R4" << "2024-03-20" << "R9" << recusado.arg(QStringLiteral("DATA")) << Answer::No;
    }

    void aChangeBesideAnAmountOrDateChangedElsewhere()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QString, aqui);
        QFETCH(Answer, resposta);
        carregaUmRecibo();
        const Recibo antes = **reciboPorNumero(QStringLiteral("00007"));
        const bool banco = aqui == u"R12";
        if (banco) {
            typeOver(w->R12, QStringLiteral("Itaú 123"));
        } else {
            typeOver(w->R9, QStringLiteral("120"));
            leave(w->R9);
        }
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("muda recibo"), {"00007", coluna, valor}), 0);
        const Recibo la = **reciboPorNumero(QStringLiteral("00007"));

        if (!banco)
            services().answer(resposta);
        click(QStringLiteral("SSCommand4"));
        QTEST(services().messageTexts().join(u'|'), "mensagem");
        const Recibo agora = **reciboPorNumero(QStringLiteral("00007"));
        if (banco) {
            // Written: the bank line from here, the amount, its words and the date as the other
            // computer stored them.
            QCOMPARE(agora.R12, QStringLiteral("Itaú 123"));
            QCOMPARE(agora.R9, la.R9);
            QCOMPARE(agora.R10, la.R10);
            QCOMPARE(agora.R4, la.R4);
            QVERIFY(la != antes);
            QCOMPARE(w->R9->money(), la.R9);
            QCOMPARE(w->R4->date(), la.R4);
            return;
        }
        QVERIFY(agora == la);
        if (resposta == Answer::Yes)
            QCOMPARE(w->R9->money(), la.R9);
        else
            QCOMPARE(w->R9->money(), Money::parse(QStringLiteral("120,00")));
    }

    // A loaded receipt is deleted only as it was loaded: any field another computer changed since
    // refuses the deletion (offered again); one deleted there is told and the window keeps it.
    void deletingALoadedReceipt_data()
    {
        QTest::addColumn<QStringList>("la"); // the other computer's column and value; empty: none; one: deleted
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<bool>("fica");     // still stored
        QTest::addColumn<bool>("mostrado"); // still shown
        QTest::newRow("as loaded") << QStringList{} << "Exclusão realizada com sucesso." << false << false;
        QTest::newRow("a field changed there")
            << QStringList{"R12", "Bradesco 456"}
            << "Este registro foi alterado em outro computador depois que esta janela o mostrou (BANCO / Nº CHEQUE). "
               "Nada foi apagado.\n\nDeseja carregá-lo de novo para conferir?"
            << true << true;
        QTest::newRow("deleted there") << QStringList{"-"}
                                       << "Este registro já tinha sido apagado em outro computador depois que esta "
                                          "janela o mostrou. Nada mais foi apagado."
                                       << false << true;
    }

    void deletingALoadedReceipt()
    {
        QFETCH(QStringList, la);
        QFETCH(QString, aviso);
        QFETCH(bool, fica);
        QFETCH(bool, mostrado);
        carregaUmRecibo();
        if (!la.isEmpty())
            QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("muda recibo"),
                                        la.size() == 1 ? QStringList{"00007"} : QStringList{"00007"} + la),
                     0);
        services().answer(Answer::Yes);
        if (fica)
            services().answer(Answer::No);
        click(QStringLiteral("SSCommand5"));
        QCOMPARE(services().messageTexts(), (QStringList{"Deseja realmente apagar este recibo?", aviso}));
        QCOMPARE(reciboPorNumero(QStringLiteral("00007"))->has_value(), fica);
        QCOMPARE(w->R2->currentText(), mostrado ? ana : QString());
    }

    // While this window composes a receipt, the other computer saves one under the same number.
    // Passing through "NÚMERO:" again never puts the other receipt over what was typed. A number
    // the window proposed gives way to the next free one, and the save says which; a number the
    // user typed is refused. Either way the number is then this window's: leaving the box loads
    // nothing, and a second save is refused.
    void aNumberTakenByAnotherComputer_data()
    {
        QTest::addColumn<QString>("digitado"); // typed into "NÚMERO:"; empty: the proposed one kept
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravado"); // the number our receipt was stored under; empty: none

        QTest::newRow("proposed") << ""
                                  << "Inclusão realizada com sucesso. O número 00001 foi usado em outro computador "
                                     "antes desta gravação; o recibo foi gravado com o número 00002."
                                  << "00002";
        QTest::newRow("typed") << "7" << "Este recibo já foi incluido, [Verifique]." << "";
    }

    void aNumberTakenByAnotherComputer()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        if (!digitado.isEmpty()) {
            typeOver(w->R1, digitado);
            leave(w->R1);
        }
        const QString numero = w->R1->text();
        pagador(ana);
        clica(w->Grid1, 2);
        recebedor();
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("recibo"), {numero, QStringLiteral("Bruno")}), 0);

        QTest::mouseClick(w->R1, Qt::LeftButton);
        QVERIFY(w->R1->hasFocus());
        leave(w->R1);
        QCOMPARE(w->R2->currentText(), ana);
        QCOMPARE(w->R11->toPlainText(), QStringLiteral("Pagamento de : Mensalidade 2/10"));

        // Saved from the menu with the focus in the number box; then the box, showing the number
        // the receipt took, is entered and left again.
        QTest::mouseClick(w->R1, Qt::LeftButton);
        choose(QStringLiteral("Grava  "));
        QCOMPARE(services().lastMessage(), mensagem);
        QCOMPARE(w->R1->text(), gravado.isEmpty() ? numero : gravado);
        QTest::mouseClick(w->R1, Qt::LeftButton);
        QVERIFY(w->R1->hasFocus());
        leave(w->R1);
        // Nothing was loaded: a stored receipt brings its CPF in the stored layout.
        QCOMPARE(w->R3->text(), QStringLiteral("52998224725"));
        QCOMPARE(w->R2->currentText(), ana);

        QCOMPARE((*reciboPorNumero(numero))->R2, QStringLiteral("Bruno"));
        const QList<accounts::Lancamento> caixa = lancamentos();
        if (gravado.isEmpty()) {
            QCOMPARE(caixa.size(), 1);
            QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaAberta);
            QCOMPARE(cash::recibosDoPeriodo(QDate(1900, 1, 1), QDate(2900, 1, 1))->size(), 1);
        } else {
            const auto nosso = reciboPorNumero(gravado);
            QVERIFY(*nosso);
            QCOMPARE((*nosso)->R2, ana);
            QCOMPARE((*nosso)->R9, Money::parse(QStringLiteral("150,00")));
            QCOMPARE(caixa.size(), 2);
            QCOMPARE(caixa.last().A3, gravado);
            QCOMPARE(caixa.last().A5, Money::parse(QStringLiteral("150,00")));
            QCOMPARE(lida(QStringLiteral("000001")).BX, accounts::contaQuitada);
        }

        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Este recibo já foi incluido, [Verifique]."));
        QCOMPARE(lancamentos().size(), caixa.size());
    }

    // Another computer corrects, settles or deletes the instalment after it was chosen here,
    // while the receipt is still being filled in; then "Grava". Corrected or settled, nothing is
    // written anywhere, so 30,00 still owed never vanish with a settlement at the old amount; the
    // correction is told and the list offered again. Deleted, the money still came in: the receipt
    // and its credit are stored, and the message says the account was not settled.
    void theChosenAccountChangedOnAnotherComputer_data()
    {
        QTest::addColumn<QString>("outro");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("gravado");
        QTest::newRow("corrected there") << "corrige" << corrigidaEmOutro << false;
        QTest::newRow("settled there")
            << "baixa"
            << "A conta escolhida já está baixada: o recibo não foi gravado. Escolha outra conta ou limpe o recibo."
            << false;
        QTest::newRow("deleted there") << "apaga"
                                       << "Inclusão realizada com sucesso. A conta 000001 foi apagada em outro "
                                          "computador depois de escolhida neste recibo e não foi baixada."
                                       << true;
    }

    void theChosenAccountChangedOnAnotherComputer()
    {
        QFETCH(QString, outro);
        QFETCH(QString, mensagem);
        QFETCH(bool, gravado);
        pagador(ana);
        clica(w->Grid1, 2);
        QCOMPARE(w->R9->text(), QStringLiteral("150,00"));
        recebedor();
        QCOMPARE(OtherComputer::run(folder().path(), outro, {QStringLiteral("000001")}), std::optional<int>(0));
        const std::optional<Conta> comoOOutroDeixou = *accounts::contaPorCodigo(QStringLiteral("000001"));
        if (outro == u"corrige")
            services().answer(Answer::No); // the list is not read again

        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), mensagem);
        QCOMPARE(*accounts::contaPorCodigo(QStringLiteral("000001")), comoOOutroDeixou);
        const auto recibo = reciboPorNumero(QStringLiteral("00001"));
        QCOMPARE(recibo->has_value(), gravado);
        QCOMPARE(lancamentos().size(), gravado ? 1 : 0);
        if (gravado) {
            QCOMPARE((*recibo)->R9, Money::parse(QStringLiteral("150,00")));
            QCOMPARE(lancamentos().first().A3, QStringLiteral("00001"));
            QCOMPARE(lancamentos().first().A5, Money::parse(QStringLiteral("150,00")));
            QCOMPARE(services().messages().last().icon, platform::Icon::Warning);
        }
        // The other instalment is untouched whatever happened to this one.
        QCOMPARE(lida(QStringLiteral("000002")).BX, accounts::contaAberta);
    }

    // Told of the correction, she has the list read again: it shows the corrected amount and no
    // account stays chosen; the instalment chosen anew is settled at what the receipt now says.
    void theListReadAgainAfterACorrection()
    {
        pagador(ana);
        clica(w->Grid1, 2);
        recebedor();
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("corrige"), {QStringLiteral("000001")}),
                 std::optional<int>(0));
        services().answer(Answer::Yes);
        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), corrigidaEmOutro);
        QCOMPARE(linhasDaGrade(w->Grid1), (QStringList{"Venc.|Receber|Histórico|Controle",
                                                       "10/03/2024|1.234,50|Mensalidade 1/10|000002",
                                                       "10/04/2024|180,00|Mensalidade 2/10|000001"}));
        QVERIFY(w->nn->text().isEmpty());
        QVERIFY(!*reciboPorNumero(QStringLiteral("00001")));

        clica(w->Grid1, 2);
        QCOMPARE(w->R9->text(), QStringLiteral("180,00"));
        click(QStringLiteral("SSCommand1"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Inclusão realizada com sucesso."));
        const Conta quitada = lida(QStringLiteral("000001"));
        QCOMPARE(quitada.BX, accounts::contaQuitada);
        QCOMPARE(quitada.VP, Money::parse(QStringLiteral("180,00")));
        QCOMPARE(quitada.D5, Money::parse(QStringLiteral("180,00")));
        QCOMPARE(lancamentos().size(), 1);
        QCOMPARE(lancamentos().first().A5, Money::parse(QStringLiteral("180,00")));
    }

    void nothingToDeleteOrPrintWithoutAPayer()
    {
        click(QStringLiteral("SSCommand5"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Realize a consulta, para depois apagar."));
        click(QStringLiteral("SSCommand7"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Recibo não localizado."));
    }
};

VESDRA_TEST_MAIN(ReciboJanelaTest)
#include "tst_recibo.moc"
