// The account searches over a few thousand accounts, their grids reading the rows as they are
// shown: each list's count, totals, order and first and last rows are those of the whole list
// read at once, many accounts sharing a due date (so the order as stored decides), some without
// a value, of both kinds, open and settled.

#include "account_search/account_search.h"
#include "account_search/buscon.h"
#include "account_search/buspla.h"
#include "account_search/campos_de_busca.h"
#include "account_search/conbx.h"
#include "account_search/conclie.h"
#include "accounts/records/data_files.h"
#include "contas_de_teste.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "registrations/records/data_files.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace account_search;
using accounts::Conta;
using platform::Money;

namespace {

// 3000 accounts spread over 120 due dates, so each date is shared by 25 accounts.
constexpr int quantas = 3000;
// Álvaro and ÁLVARO differ only in case, so an exact match and a case-blind match of that name
// give different lists.
const QStringList clientes = {QStringLiteral("Ana"), QStringLiteral("Álvaro"), QStringLiteral("ÁLVARO"),
                              QStringLiteral("Bia"), QStringLiteral("Zé"),     QStringLiteral("João"),
                              QStringLiteral("Caio")};

// Builds account i from its number alone. For i = 5: code 000005, due 35 days after 1 January 2024
// (5 February), client João (5 % 7), receivable (5 % 3 is 2), value fromUnits(685), DOC-5,
// Histórico 5, BOLETO, Plano 1, then settled on 8 February with fromUnits(15) paid.
Conta contaNumero(int i)
{
    // Six-digit codes, 42 becoming 000042, so code order as text follows the number.
    const QString codigo = QString::number(i).rightJustified(6, u'0');
    // As 7 and 120 share no factor, (i*7) % 120 reaches each of the 120 days exactly 25 times for
    // i from 1 to 3000. Every eleventh account has no value and every third is payable.
    Conta c = umaConta(codigo, QDate(2024, 1, 1).addDays((i * 7) % 120), clientes.at(i % clientes.size()),
                       i % 3 == 0 ? accounts::operacaoPagar : accounts::operacaoReceber,
                       i % 11 == 0 ? QString() : Money::fromUnits((i * 137) % 100000).formatPlain());
    c.D4 = QStringLiteral("DOC-%1").arg(i % 50);
    c.D6 = QStringLiteral("Histórico %1").arg(i % 9);
    c.D7 = i % 2 ? QStringLiteral("BOLETO") : QStringLiteral("CHEQUE");
    c.D8 = QStringLiteral("Plano %1").arg(i % 4);
    // Every fifth account is settled three days after D3, and every tenth with no amount paid.
    if (i % 5 == 0)
        c = quitada(c, c.D3.addDays(3), i % 10 == 0 ? QString() : Money::fromUnits(i * 3).formatPlain());
    return c;
}

// What a list must show, from the whole list read at once.
struct Esperado {
    // Codes in the order the reference read returns them, compared with the grid's control column.
    QStringList controles;
    // Expected cell texts of the first and last listed rows, padded to the grid's width where
    // needed.
    QStringList primeira;
    QStringList ultima;
    QList<Money> totais;
};

// Adds each present amount in order; when plus yields no value, as on overflow, value_or keeps the
// running total, so only that amount is skipped and the later ones still count.
Money soma(const QList<Conta> &contas, const std::function<std::optional<Money>(const Conta &)> &valor)
{
    Money total;
    for (const Conta &c : contas) {
        if (const std::optional<Money> v = valor(c))
            total = total.plus(*v).value_or(total);
    }
    return total;
}

// Reads every column of one grid row through textMatrix.
QStringList linhaDaGrade(const platform::Grid *grade, int linha)
{
    QStringList celulas;
    for (int c = 0; c < grade->cols(); ++c)
        celulas << grade->textMatrix(linha, c);
    return celulas;
}

} // namespace

class ListasLongasTest : public QObject, public WindowTest {
    Q_OBJECT

    void confere(const platform::Grid *grade, int colunaControle, const Esperado &esperado)
    {
        // A grid without a source fails here, before any row is compared.
        QVERIFY(grade->source());
        // The row count is the fixed rows plus one per expected account.
        QCOMPARE(grade->rows(), grade->fixedRows() + int(esperado.controles.size()));
        // A list of 20 or fewer accounts fails, so every case really is long.
        QVERIFY(esperado.controles.size() > 20);
        QCOMPARE(coluna(grade, colunaControle), esperado.controles);
        // Taking row 1 as the first listed row presumes a single fixed row.
        QCOMPARE(linhaDaGrade(grade, 1), esperado.primeira);
        QCOMPARE(linhaDaGrade(grade, grade->rows() - 1), esperado.ultima);
    }

    // Pads a row with empty cells up to colunas, for grids with more columns than the expected
    // fields.
    static QStringList completa(QStringList linha, int colunas)
    {
        while (linha.size() < colunas)
            linha << QString();
        return linha;
    }

private slots:
    void init()
    {
        QVERIFY(begin(registrations::arquivosDosCadastros() + accounts::arquivosDeContas()));
        registraJanelasDasBuscasDeContas();
        services().setToday(QDate(2024, 2, 10));
        // All 3000 accounts go in inside one transaction; the commit is checked, so a failed
        // insert or commit stops the test in init.
        platform::Database db(accounts::arquivoContas);
        platform::Transaction tx(db);
        for (int i = 1; i <= quantas; ++i)
            QVERIFY(db.exec(accounts::tabelaConta().insertStatement(), accounts::tabelaConta().values(contaNumero(i))));
        QVERIFY(tx.commit());
    }

    void cleanup() { finish(); }

    void busconLists_data()
    {
        QTest::addColumn<QString>("lista");
        // The item of "ORDENAR TABELA POR ORDEM:" chosen, for an ordered period.
        QTest::addColumn<int>("item");
        // -1 where no order item is chosen; only the ordem rows use item.
        QTest::newRow("period by due date") << QStringLiteral("periodo") << -1;
        QTest::newRow("period in due-date order") << QStringLiteral("ordem") << 0;
        QTest::newRow("period by document") << QStringLiteral("ordem") << 1;
        QTest::newRow("period by value") << QStringLiteral("ordem") << 2;
        QTest::newRow("period by type") << QStringLiteral("ordem") << 3;
        QTest::newRow("period by client") << QStringLiteral("ordem") << 4;
        QTest::newRow("period by history") << QStringLiteral("ordem") << 5;
        QTest::newRow("document") << QStringLiteral("documento") << -1;
        QTest::newRow("client") << QStringLiteral("cliente") << -1;
        QTest::newRow("every account") << QStringLiteral("todas") << -1;
    }
    void busconLists()
    {
        QFETCH(QString, lista);
        QFETCH(int, item);
        const QDate inicio(2024, 2, 1);
        const QDate fim(2024, 3, 31);
        auto *w = openByName<BUSCON>(janelas::BUSCON);
        QVERIFY(w);
        w->A2->setDate(inicio);
        w->A3->setDate(fim);
        bool comPagamento = true;
        // Each branch drives one of the window's searches and returns the reference read of the
        // same list, which the grid is then compared against.
        const Contas lidas = [&]() -> Contas {
            if (lista == QStringLiteral("periodo")) {
                click(QStringLiteral("Command1"));
                return contasAbertasDoPeriodo(accounts::operacaoReceber, inicio, fim);
            }
            if (lista == QStringLiteral("ordem")) {
                static const Ordem ordens[] = {Ordem::Vencimento, Ordem::Documento, Ordem::Valor,
                                               Ordem::Tipo,       Ordem::Cliente,   Ordem::Historico};
                // Ordered lists carry no payment columns, so their expected rows stop at D6 and
                // are padded to ten cells.
                comPagamento = false;
                w->Combo1->setCurrentIndex(item);
                // In Qt, setCurrentIndex does not emit activated, so the signal is sent by hand to
                // run the ordering.
                emit w->Combo1->activated(item);
                // ordens follows the combo's items, so item indexes this array directly.
                return contasAbertasDoPeriodo(accounts::operacaoReceber, inicio, fim, ordens[item]);
            }
            if (lista == QStringLiteral("documento")) {
                // The window and the reference read get the same lower-case text, so both apply
                // one matching rule to the stored DOC-7.
                w->Text2->setText(QStringLiteral("doc-7"));
                click(QStringLiteral("Command3"));
                return contasAbertasDoDocumento(QStringLiteral("doc-7"));
            }
            if (lista == QStringLiteral("cliente")) {
                // Lower-case "álvaro" against the stored Álvaro and ÁLVARO.
                w->D8->setEditText(QStringLiteral("álvaro"));
                click(QStringLiteral("Command5"));
                return contasDoClienteNoPeriodo(QStringLiteral("álvaro"), inicio, fim);
            }
            // The remaining case, todas, lists every account.
            click(QStringLiteral("Command6"));
            return todasAsContas();
        }();
        QVERIFY(lidas.ok());
        const auto linha = [comPagamento](const Conta &c) {
            // The seven fields always shown, then payment date, amount paid and BX when the list
            // has them.
            QStringList l = {dataNaGrade(c.D3), c.D4, valorNaGrade(c.D5), c.D7, c.D9, c.CODIGO, c.D6};
            if (comPagamento)
                l << dataNaGrade(c.PG) << valorNaGrade(c.VP) << c.BX;
            return completa(l, 10);
        };
        Esperado esperado;
        for (const Conta &c : *lidas)
            esperado.controles << c.CODIGO;
        esperado.primeira = linha(lidas->first());
        esperado.ultima = linha(lidas->last());
        confere(w->Grid1, 5, esperado);
        QCOMPARE(w->NN->text(), QString::number(lidas->size()));
        // The expected total is the reference sum of D5, with empty values skipped.
        QCOMPARE(w->D11->text(), soma(*lidas, [](const Conta &c) { return c.D5; }).format());
        // With every account listed, the count must also be the full 3000.
        if (lista == QStringLiteral("todas"))
            QCOMPARE(w->NN->text(), QString::number(quantas));
    }

    // Amounts whose sum goes beyond the largest amount: the total passes over the one that would
    // take it there, in the list's order, as adding them one by one always did.
    void totalBeyondTheLargestAmount()
    {
        const QDate dia(2030, 5, 10);
        Conta grande = umaConta(QStringLiteral("900001"), dia);
        // largest-100 plus 200 would pass largest, so that 200 is skipped and -50 then gives
        // largest-150, although all three accounts are counted.
        grande.D5 = Money::fromUnits(Money::largest - 100);
        guarda(grande);
        Conta outra = umaConta(QStringLiteral("900002"), dia);
        outra.D5 = Money::fromUnits(200);
        guarda(outra);
        Conta pequena = umaConta(QStringLiteral("900003"), dia);
        pequena.D5 = Money::fromUnits(-50);
        guarda(pequena);
        auto *w = openByName<BUSCON>(janelas::BUSCON);
        QVERIFY(w);
        w->A2->setDate(dia);
        w->A3->setDate(dia);
        click(QStringLiteral("Command1"));
        QCOMPARE(w->NN->text(), QStringLiteral("3"));
        QCOMPARE(w->D11->text(), Money::fromUnits(Money::largest - 150).format());
    }

    void settledAccounts()
    {
        const QDate inicio(2024, 1, 10);
        const QDate fim(2024, 4, 10);
        auto *w = openByName<CONBX>(janelas::CONBX);
        QVERIFY(w);
        w->A26->setCurrentIndex(1); // received
        w->A2->setDate(inicio);
        w->A3->setDate(fim);
        click(QStringLiteral("Command3"));
        // Reference read of the settled receivables in the same period, in the order the window
        // lists them.
        const Contas lidas = contasQuitadasDoPeriodo(accounts::operacaoReceber, inicio, fim);
        QVERIFY(lidas.ok());
        const auto linha = [](const Conta &c) {
            return QStringList{dataNaGrade(c.D3), c.D4, valorNaGrade(c.D5), valorNaGrade(c.VP), dataNaGrade(c.PG),
                               c.D7,              c.D9, c.CODIGO,           c.D6};
        };
        Esperado esperado;
        for (const Conta &c : *lidas)
            esperado.controles << c.CODIGO;
        esperado.primeira = linha(lidas->first());
        esperado.ultima = linha(lidas->last());
        confere(w->Grid1, 7, esperado);
        // D5 and VP are summed separately, and an empty VP adds nothing to the second total.
        QCOMPARE(w->D11->text(), soma(*lidas, [](const Conta &c) { return c.D5; }).formatPlain());
        QCOMPARE(w->D12->text(), soma(*lidas, [](const Conta &c) { return c.VP; }).formatPlain());
    }

    void oneClientWrittenExactly()
    {
        const QDate inicio(2024, 1, 1);
        const QDate fim(2024, 4, 30);
        auto *w = openByName<CONCLIE>(janelas::CONCLIE);
        QVERIFY(w);
        w->A2->setDate(inicio);
        w->A3->setDate(fim);
        // Written exactly, so accounts under ÁLVARO are not expected.
        w->d9->setEditText(QStringLiteral("Álvaro"));
        click(QStringLiteral("Command3"));
        const Contas lidas = contasAbertasDoClienteExato(QStringLiteral("Álvaro"), inicio, fim);
        QVERIFY(lidas.ok());
        const auto linha = [](const Conta &c) {
            // Each account's value goes in the column of its kind, and the other is left blank.
            const bool aPagar = c.D1 == accounts::operacaoPagar;
            return QStringList{dataNaGrade(c.D3), c.D4, aPagar ? valorNaGrade(c.D5) : QString(),
                               aPagar ? QString() : valorNaGrade(c.D5), c.CODIGO, c.D6};
        };
        Esperado esperado;
        for (const Conta &c : *lidas)
            esperado.controles << c.CODIGO;
        esperado.primeira = linha(lidas->first());
        esperado.ultima = linha(lidas->last());
        confere(w->Grid1, 4, esperado);
        // Returns a selector that yields D5 only for accounts of the given kind and nullopt for
        // the rest, so soma skips them.
        const auto doTipo = [](const QString &tipo) {
            return [tipo](const Conta &c) { return c.D1 == tipo ? c.D5 : std::nullopt; };
        };
        QCOMPARE(w->D11->text(), soma(*lidas, doTipo(accounts::operacaoPagar)).formatPlain());
        QCOMPARE(w->D12->text(), soma(*lidas, doTipo(accounts::operacaoReceber)).formatPlain());
        // Álvaro's accounts (i % 7 == 1, e.g. 1, 8, 15) cover every value of i % 3, so both kinds
        // appear in the period and neither total may be zero.
        QVERIFY(w->D11->text() != QStringLiteral("0,00"));
        QVERIFY(w->D12->text() != QStringLiteral("0,00"));
    }

    void accountsOfAPlan()
    {
        const QDate inicio(2024, 1, 1);
        const QDate fim(2024, 4, 30);
        auto *w = openByName<BUSPLA>(janelas::BUSPLA);
        QVERIFY(w);
        w->A2->setDate(inicio);
        w->A3->setDate(fim);
        w->D6->setCurrentIndex(1); // open receivables
        w->D8->setEditText(QStringLiteral("Plano 2"));
        // Busca is called directly instead of through a button.
        w->Busca();
        // Reference read of the open receivables of Plano 2 in the period.
        const Contas lidas =
            contasDoPlano(accounts::contaAberta, accounts::operacaoReceber, QStringLiteral("Plano 2"), inicio, fim);
        QVERIFY(lidas.ok());
        const auto linha = [](const Conta &c) {
            return QStringList{dataNaGrade(c.D3), c.D4, valorNaGrade(c.D5), c.CODIGO, c.D6, c.D9};
        };
        Esperado esperado;
        for (const Conta &c : *lidas)
            esperado.controles << c.CODIGO;
        esperado.primeira = linha(lidas->first());
        esperado.ultima = linha(lidas->last());
        confere(w->Grid1, 3, esperado);
        QCOMPARE(w->D12->text(), soma(*lidas, [](const Conta &c) { return c.D5; }).formatPlain());
    }
};

QTEST_MAIN(ListasLongasTest)
#include "tst_listas_longas.moc"
