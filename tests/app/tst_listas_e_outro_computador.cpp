// The long lists while another computer writes the same file. A list is taken in one snapshot and
// its rows read as they are shown, so another computer may change them meanwhile: a row it deleted,
// or changed so that it no longer belongs to the list — its rowid even taken again by a new row of
// another client, with the same control number — shows blank when scrolled to, and a double click
// on it hands nothing over: the user is told the row changed on another computer and nothing
// reaches the window it would have gone to, whether the row shows blank or, read before the
// change, still shows what it was. A list whose file another computer holds locked for a while
// shows blank rows at once, keeps painting, and shows them again when the file is free.

#include "account_search/buscon.h"
#include "account_search/buspla.h"
#include "account_search/conbx.h"
#include "account_search/conclie.h"
#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "cash/buscaixa.h"
#include "cash/busreci.h"
#include "cash/caixa.h"
#include "cash/records/recibo.h"
#include "contracts/peconsi.h"
#include "contracts/records/contrato.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/widgets/bound_list.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/page_cache.h"
#include "platform/widgets/picture_button.h"
#include "registrations/pesaluno.h"
#include "registrations/records/aluno.h"
#include "shell/common/linha_da_lista.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "whole_program.h"
#include "window_test.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

using platform::Database;

namespace {

constexpr int linhas = 150; // the last ones on the second page, read only when scrolled to
const QDate hoje(2024, 2, 10);
const QDate comeco(2024, 3, 1);

// The i-th entry of a cash-book list, one a day from `comeco`.
bool lancaNoCaixa(Database &db, int i, const QString &tipo)
{
    accounts::Lancamento l;
    l.A1 = comeco.addDays(i);
    l.A2 = tipo;
    l.A3 = QString::number(i);
    l.A5 = platform::Money::fromUnits(100 + i);
    l.A6 = QStringLiteral("Histórico");
    l.PLANO = QStringLiteral("Geral");
    return accounts::lancaNoCaixa(db, l).ok();
}

// Another computer takes the first and the last row stored in the table out of the list: it
// deletes both, or, given a column and a value, changes that column of the first and replaces the
// last with a row of its own holding that value, which takes the rowid freed (the highest) and,
// being a copy, the same number.
const bool tiraDaLista = OtherComputer::define(QStringLiteral("tira"), [](const QStringList &a) {
    const QString tabela = a.at(1);
    const QString coluna = a.value(2);
    const QString valor = a.value(3);
    Database db(a.at(0));
    platform::Transaction tx(db);
    if (!tx.ok())
        return 1;
    const qint64 primeira = db.scalar(QStringLiteral("SELECT MIN(rowid) FROM %1").arg(tabela)).toLongLong();
    const qint64 ultima = db.scalar(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(tabela)).toLongLong();
    if (coluna.isEmpty()) {
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid IN (?, ?)").arg(tabela), {primeira, ultima}))
            return 2;
        return tx.commit() ? 0 : 3;
    }
    const bool feito =
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(tabela, coluna), {valor, primeira})
        && db.exec(QStringLiteral("CREATE TEMP TABLE copia AS SELECT * FROM %1 WHERE rowid = ?").arg(tabela), {ultima})
        && db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tabela), {ultima})
        && db.exec(QStringLiteral("UPDATE copia SET %1 = ?").arg(coluna), {valor})
        && db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM copia").arg(tabela));
    if (!feito)
        return 2;
    if (db.scalar(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(tabela)).toLongLong() != ultima)
        return 4; // the engine gave the new row another rowid: the case would test nothing
    return tx.commit() ? 0 : 3;
});

// Another computer holds the file in a write until the test lets it go.
const bool seguraOArquivo = OtherComputer::define(QStringLiteral("segura"), [](const QStringList &a) {
    Database db(a.at(0));
    if (!db.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return 1;
    OtherComputer::tell(QStringLiteral("preso"));
    OtherComputer::awaitRelease();
    return db.exec(QStringLiteral("COMMIT")) ? 0 : 2;
});

accounts::Conta conta(int i, const QString &situacao = accounts::contaAberta)
{
    accounts::Conta c;
    c.CODIGO = QString::number(i + 1).rightJustified(6, u'0');
    c.D1 = accounts::operacaoReceber;
    c.D2 = QDate(2024, 1, 2);
    c.D3 = comeco.addDays(i);
    c.D4 = QStringLiteral("DOC-7");
    c.D5 = platform::Money::fromUnits(1000 + i);
    c.D6 = QStringLiteral("Mensalidade %1").arg(i);
    c.D7 = QStringLiteral("BOLETO");
    c.D8 = QStringLiteral("Receita com mensalidade");
    c.D9 = QStringLiteral("Ana");
    c.BX = situacao;
    if (situacao == accounts::contaQuitada) {
        c.PG = c.D3;
        c.VP = c.D5;
    }
    return c;
}

bool guardaConta(Database &db, const accounts::Conta &c)
{
    return db.exec(accounts::tabelaConta().insertStatement(), accounts::tabelaConta().values(c));
}

// A list as its window shows it, and what its double click hands over to (none for a list that
// hands nothing over).
struct Vista {
    QAbstractItemView *lista = nullptr;
    QWidget *janela = nullptr;
    std::function<bool()> entregou = {};
};

// One paged list: its file and table, the column and value that take a row out of it (none for a
// list that keeps every row), its rows (row i stored i-th and listed i-th), and its search.
struct Lista {
    QString nome;
    QString arquivo;
    QString tabela;
    QString coluna;
    QString foraDaLista;
    std::function<bool(Database &, int)> guarda;
    std::function<Vista(WindowTest &)> busca;
};

bool vazia(const QAbstractItemView *lista, int linha)
{
    for (int c = 0; c < lista->model()->columnCount(); ++c) {
        if (!lista->model()->data(lista->model()->index(linha, c)).toString().isEmpty())
            return false;
    }
    return true;
}

// A person's double click on a row: a click, then the second press.
void duploClique(QAbstractItemView *lista, int linha)
{
    const QModelIndex at = lista->model()->index(linha, 0);
    lista->scrollTo(at);
    QCoreApplication::processEvents();
    const QPoint ponto = lista->visualRect(at).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QCoreApplication::processEvents();
}

} // namespace

class ListasEOutroComputadorTest : public QObject, public WindowTest {
    Q_OBJECT

    template <class W> W *abre() { return open<W>(); }

    static void periodo(shell::DateBox *inicio, shell::DateBox *fim)
    {
        typeOver(inicio, QStringLiteral("01012024"));
        leave(inicio);
        typeOver(fim, QStringLiteral("31122025"));
        leave(fim);
    }

    static QList<Lista> listas();

    void guardaTudo(const Lista &lista)
    {
        Database db(lista.arquivo);
        platform::Transaction tx(db);
        QVERIFY(tx.ok());
        for (int i = 0; i < linhas; ++i)
            QVERIFY2(lista.guarda(db, i), qPrintable(db.status().detail));
        QVERIFY(tx.commit());
    }

private slots:
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }

    void init()
    {
        QVERIFY(begin(todosOsArquivos()));
        registraTodasAsJanelas(); // the windows the lists hand over to, found by their names
        services().setToday(hoje);
    }
    void cleanup() { finish(); }

    // The first and last rows of every paged list taken out of it on another computer after it was
    // listed: the last, on a page not yet read, shows blank when scrolled to, the rows around it as
    // they are; a double click on either hands nothing over and tells the user, the first though
    // it still shows what it was when read.
    void aRowThatNoLongerBelongsIsNeitherShownNorHandedOver_data()
    {
        QTest::addColumn<int>("lista");
        QTest::addColumn<bool>("reaproveitada");
        const QList<Lista> todas = listas();
        for (int i = 0; i < todas.size(); ++i) {
            QTest::newRow(qPrintable(todas.at(i).nome + QStringLiteral(", apagadas"))) << i << false;
            // A list that keeps every row has no row another one's could be told from.
            if (!todas.at(i).coluna.isEmpty())
                QTest::newRow(qPrintable(todas.at(i).nome + QStringLiteral(", id tomado por outra"))) << i << true;
        }
    }
    void aRowThatNoLongerBelongsIsNeitherShownNorHandedOver()
    {
        QFETCH(int, lista);
        QFETCH(bool, reaproveitada);
        const Lista caso = listas().at(lista);
        guardaTudo(caso);
        const Vista vista = caso.busca(*this);
        QAbstractItemView *grade = vista.lista;
        QVERIFY(grade && vista.janela);
        QCOMPARE(grade->model()->rowCount(), linhas);
        QCoreApplication::processEvents(); // the first screen shown: its page read
        const QString primeira = grade->model()->data(grade->model()->index(0, 0)).toString();
        QVERIFY(!primeira.isEmpty());

        const QStringList tira = reaproveitada ? QStringList{caso.arquivo, caso.tabela, caso.coluna, caso.foraDaLista}
                                               : QStringList{caso.arquivo, caso.tabela};
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("tira"), tira), std::optional<int>(0));

        grade->verticalScrollBar()->setValue(grade->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(grade->model()->rowCount(), linhas);
        QVERIFY(vazia(grade, linhas - 1));
        QVERIFY(!vazia(grade, linhas - 2));
        // The first row was read before the change, and shows what it was.
        QCOMPARE(grade->model()->data(grade->model()->index(0, 0)).toString(), primeira);
        if (!vista.entregou)
            return;

        for (const int linha : {linhas - 1, 0}) {
            const qsizetype mensagens = services().messages().size();
            duploClique(grade, linha);
            QCOMPARE(services().messages().size(), mensagens + 1);
            QCOMPARE(services().lastMessage(), shell::linhaMudouEmOutroComputador);
            QVERIFY(!vista.entregou());
            QVERIFY(vista.janela->isVisible());
            QVERIFY(vazia(grade, linha));
        }
        // A row still listed is handed over as before.
        duploClique(grade, 1);
        QVERIFY(vista.entregou());
    }

    // A page read while another computer holds the file shows blank at once, and the window keeps
    // painting while the file is held: the page is not asked for again at every cell. Once the file
    // is free it shows again after a short pause, untouched; and at once when the list is scrolled.
    void aListWhoseFileIsHeldKeepsAnswering()
    {
        {
            Database db(accounts::arquivoContas);
            platform::Transaction tx(db);
            for (int i = 0; i < 5 * linhas; ++i)
                QVERIFY(guardaConta(db, conta(i)));
            QVERIFY(tx.commit());
        }
        auto *w = openByName<account_search::BUSCON>(janelas::BUSCON);
        QVERIFY(w);
        QTest::mouseClick(w->Command6, Qt::LeftButton);
        platform::Grid *grade = w->Grid1;
        QCOMPARE(grade->rows(), grade->fixedRows() + 5 * linhas);
        QCoreApplication::processEvents();
        QVERIFY(!vazia(grade, 0));
        const auto ultimaVisivel = [grade] {
            return grade->indexAt(QPoint(5, grade->viewport()->height() - 5)).row();
        };
        const auto pinta = [grade] {
            QElapsedTimer relogio;
            relogio.start();
            grade->viewport()->repaint();
            return relogio.elapsed();
        };

        auto outro = OtherComputer::start(folder().path(), QStringLiteral("segura"), {accounts::arquivoContas});
        QVERIFY(outro->reached(QStringLiteral("preso")));
        grade->verticalScrollBar()->setValue(grade->verticalScrollBar()->maximum());
        QList<qint64> pinturas;
        for (int i = 0; i < 5; ++i)
            pinturas << pinta();
        for (const qint64 pintura : std::as_const(pinturas))
            QVERIFY2(pintura < 100, qPrintable(QStringLiteral("%1 ms").arg(pintura)));
        const int fim = ultimaVisivel();
        QCOMPARE(fim, 5 * linhas - 1);
        QVERIFY(vazia(grade, fim));
        // Scrolling while the file is held asks once more, and still answers.
        grade->verticalScrollBar()->setValue(grade->verticalScrollBar()->value() - 3);
        QVERIFY(pinta() < 100);
        QVERIFY(vazia(grade, ultimaVisivel()));
        QVERIFY(!vazia(grade, 0)); // the first page, read before, still shows

        QCOMPARE(outro->release(), std::optional<int>(0));
        QVERIFY(vazia(grade, ultimaVisivel())); // not asked for again at once
        QTRY_VERIFY_WITH_TIMEOUT(!vazia(grade, ultimaVisivel()), 5 * platform::PageCache::retryPause);

        // Held again, the middle of the list is scrolled to; once the file is free, the next scroll
        // shows it, whether or not the pause is over.
        outro = OtherComputer::start(folder().path(), QStringLiteral("segura"), {accounts::arquivoContas});
        QVERIFY(outro->reached(QStringLiteral("preso")));
        grade->verticalScrollBar()->setValue(grade->verticalScrollBar()->maximum() / 2);
        QVERIFY(pinta() < 100);
        QVERIFY(vazia(grade, ultimaVisivel()));
        QCOMPARE(outro->release(), std::optional<int>(0));
        grade->verticalScrollBar()->setValue(grade->verticalScrollBar()->value() + 1);
        QCoreApplication::processEvents();
        QVERIFY(!vazia(grade, ultimaVisivel()));
    }
};

QList<Lista> ListasEOutroComputadorTest::listas()
{
    using namespace account_search;
    const auto contas = [](const QString &nome, const QString &coluna, const QString &fora,
                           std::function<accounts::Conta(int)> umaConta, std::function<Vista(WindowTest &)> busca) {
        return Lista{nome,
                     accounts::arquivoContas,
                     accounts::tabelaConta().table,
                     coluna,
                     fora,
                     [umaConta](Database &db, int i) { return guardaConta(db, umaConta(i)); },
                     std::move(busca)};
    };
    // What BUSCON hands a listed account to: the settlement window, loaded.
    const auto naBaixa = [] { return platform::windows().find(janelas::bxx) != nullptr; };
    const auto buscon = [](WindowTest &t) {
        return static_cast<ListasEOutroComputadorTest &>(t).openByName<BUSCON>(janelas::BUSCON);
    };
    const auto abertas = [](int i) { return conta(i); };
    const auto quitadas = [](int i) { return conta(i, accounts::contaQuitada); };

    return {
        contas(QStringLiteral("BUSCON, período"), QStringLiteral("D1"), accounts::operacaoPagar, abertas,
               [=](WindowTest &t) {
                   BUSCON *w = buscon(t);
                   periodo(w->A2, w->A3);
                   QTest::mouseClick(w->Command1, Qt::LeftButton);
                   return Vista{w->Grid1, w, naBaixa};
               }),
        contas(QStringLiteral("BUSCON, documento"), QStringLiteral("D4"), QStringLiteral("DOC-8"), abertas,
               [=](WindowTest &t) {
                   BUSCON *w = buscon(t);
                   typeOver(w->Text2, QStringLiteral("DOC-7"));
                   QTest::mouseClick(w->Command3, Qt::LeftButton);
                   return Vista{w->Grid1, w, naBaixa};
               }),
        contas(QStringLiteral("BUSCON, cliente"), QStringLiteral("D9"), QStringLiteral("Bia"), abertas,
               [=](WindowTest &t) {
                   BUSCON *w = buscon(t);
                   periodo(w->A2, w->A3);
                   w->D8->setEditText(QStringLiteral("Ana"));
                   QTest::mouseClick(w->Command5, Qt::LeftButton);
                   return Vista{w->Grid1, w, naBaixa};
               }),
        contas(QStringLiteral("BUSCON, todas"), {}, {}, abertas,
               [=](WindowTest &t) {
                   BUSCON *w = buscon(t);
                   QTest::mouseClick(w->Command6, Qt::LeftButton);
                   return Vista{w->Grid1, w, naBaixa};
               }),
        contas(QStringLiteral("CONBX"), QStringLiteral("BX"), accounts::contaAberta, quitadas,
               [](WindowTest &t) {
                   auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<CONBX>();
                   w->A26->setCurrentIndex(1);
                   periodo(w->A2, w->A3);
                   QTest::mouseClick(w->Command3, Qt::LeftButton);
                   return Vista{w->Grid1, w};
               }),
        contas(QStringLiteral("CONCLIE"), QStringLiteral("D9"), QStringLiteral("Bia"), abertas,
               [=](WindowTest &t) {
                   BUSCON *busca = buscon(t);
                   auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<CONCLIE>();
                   periodo(w->A2, w->A3);
                   w->d9->setEditText(QStringLiteral("Ana"));
                   QTest::mouseClick(w->Command3, Qt::LeftButton);
                   return Vista{w->Grid1, w, [busca] { return !busca->Text1->text().isEmpty(); }};
               }),
        contas(QStringLiteral("BUSPLA"), QStringLiteral("D8"), QStringLiteral("Outro plano"), abertas,
               [](WindowTest &t) {
                   auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<BUSPLA>();
                   periodo(w->A2, w->A3);
                   w->D6->setCurrentIndex(1);
                   w->D8->setEditText(QStringLiteral("Receita com mensalidade"));
                   w->Busca();
                   return Vista{w->Grid1, w};
               }),
        {QStringLiteral("BUSCAIXA"), accounts::arquivoCaixa, accounts::tabelaLancamento().table, QStringLiteral("A1"),
         QStringLiteral("2030-01-01"),
         [](Database &db, int i) { return lancaNoCaixa(db, i, accounts::lancamentoCredito); },
         [](WindowTest &t) {
             auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<cash::BUSCAIXA>();
             periodo(w->A2, w->A3);
             return Vista{w->Grid1, w};
         }},
        {QStringLiteral("CAIXA, ver todos"), accounts::arquivoCaixa, accounts::tabelaLancamento().table, {}, {},
         [](Database &db, int i) { return lancaNoCaixa(db, i, accounts::lancamentoDebito); },
         [](WindowTest &t) {
             auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<cash::CAIXA>();
             const QString antes = w->NN->text();
             QTest::mouseClick(w->Command4, Qt::LeftButton);
             return Vista{w->Grid1, w, [w, antes] { return w->NN->text() != antes; }};
         }},
        {QStringLiteral("BUSRECI"), cash::arquivoRecibos, cash::tabelaRecibo().table, QStringLiteral("R4"),
         QStringLiteral("2030-01-01"),
         [](Database &db, int i) {
             cash::Recibo r;
             r.CODIGO = QString::number(i + 1).rightJustified(5, u'0');
             r.R2 = QStringLiteral("Pagador %1").arg(i);
             r.R4 = comeco.addDays(i);
             r.R9 = platform::Money::fromUnits(100 + i);
             return db.exec(cash::tabelaRecibo().insertStatement(), cash::tabelaRecibo().values(r));
         },
         [](WindowTest &t) {
             auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<cash::BUSRECI>();
             periodo(w->A2, w->A3);
             QTest::mouseClick(w->Command2, Qt::LeftButton);
             return Vista{w->Grid1, w, [] { return platform::windows().find(janelas::RECIBO) != nullptr; }};
         }},
        {QStringLiteral("peconsi"), contracts::arquivoContratos, contracts::tabelaContrato().table, QStringLiteral("DATA"),
         QStringLiteral("2030-01-01"),
         [](Database &db, int i) {
             contracts::Contrato c;
             c.DATA = comeco.addDays(i);
             c.a1 = QStringLiteral("Aluno %1").arg(i);
             c.c17 = QStringLiteral("Módulo");
             return contracts::GravaContrato(db, c, contracts::Origem::Novo).feita;
         },
         [](WindowTest &t) {
             auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<contracts::peconsi>();
             periodo(w->D1, w->D2);
             QTest::mouseClick(w->Command1, Qt::LeftButton);
             return Vista{w->Grid1, w, [] { return platform::windows().find(janelas::contra) != nullptr; }};
         }},
        {QStringLiteral("PESALUNO"), registrations::arquivoAlunos, QStringLiteral("ALUNOS"), QStringLiteral("C2"),
         QStringLiteral("Bia"),
         [](Database &db, int i) {
             return db.exec(QStringLiteral("INSERT INTO ALUNOS (C1, C2) VALUES (?, ?)"),
                            {QString::number(i + 1).rightJustified(4, u'0'), QStringLiteral("Ana %1").arg(i)});
         },
         [](WindowTest &t) {
             auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<registrations::PESALUNO>();
             typeOver(w->NOME, QStringLiteral("ana"));
             QTest::keyClick(w->NOME, Qt::Key_Return);
             return Vista{w->DBGrid1, w, [w] { return !w->Text1->text().isEmpty(); }};
         }},
        {QStringLiteral("TELE, pesquisa por nome"), agenda::arquivoAgenda, QStringLiteral("TELE"), QStringLiteral("A2"),
         QStringLiteral("Outra"),
         [](Database &db, int i) {
             agenda::Contato c;
             c.A2 = QStringLiteral("Empresa %1").arg(i, 3, 10, QLatin1Char('0'));
             c.A1 = QStringLiteral("3232-%1").arg(i, 4, 10, QLatin1Char('0'));
             c.A5 = comeco.addDays(i);
             c.A10 = QStringLiteral("ANA");
             return db.exec(agenda::tabelaContato().insertStatement(), agenda::tabelaContato().values(c));
         },
         [](WindowTest &t) {
             auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<agenda::TELE>();
             w->SSTab1->setCurrentIndex(1);
             typeOver(w->NOME, QStringLiteral("Empresa"));
             return Vista{w->DBGrid1, w, [w] { return !w->a2->currentText().isEmpty(); }};
         }},
        {QStringLiteral("TELE, agendados"), agenda::arquivoAgenda, QStringLiteral("TELE"), QStringLiteral("A10"),
         QStringLiteral("BIA"),
         [](Database &db, int i) {
             agenda::Contato c;
             c.A2 = QStringLiteral("Empresa %1").arg(i, 3, 10, QLatin1Char('0'));
             c.A1 = QStringLiteral("3232-%1").arg(i, 4, 10, QLatin1Char('0'));
             c.A5 = comeco.addDays(linhas - i); // the latest first
             c.A10 = QStringLiteral("ANA");
             return db.exec(agenda::tabelaContato().insertStatement(), agenda::tabelaContato().values(c));
         },
         [](WindowTest &t) {
             auto *w = static_cast<ListasEOutroComputadorTest &>(t).abre<agenda::TELE>();
             w->SSTab1->setCurrentIndex(2);
             periodo(w->DI, w->DF);
             typeOver(w->Combo1, QStringLiteral("ANA"));
             QTest::mouseClick(w->Command5, Qt::LeftButton);
             return Vista{w->Grid2, w, [w] { return !w->a2->currentText().isEmpty(); }};
         }},
    };
}

VESDRA_TEST_MAIN(ListasEOutroComputadorTest)
#include "tst_listas_e_outro_computador.moc"
