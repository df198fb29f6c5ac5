// The contract search: the contracts of a period, and the double click that hands one back to the
// contract window.

#include "contracts/contra.h"
#include "contracts/contracts.h"
#include "contracts/peconsi.h"
#include "contracts/records/contrato.h"
#include "contracts/records/data_files.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "registrations/records/data_files.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "window_test.h"

#include <QLabel>
#include <QTest>

using namespace contracts;

namespace {

// Both date boxes open on this day, and an impossible or emptied date falls back to it, so
// contracts saved on it are listed without changing the period.
const QDate hoje(2024, 3, 15); // the scripted services' today

// Saves a new contract for the student on the given date, with seller MARTA and course
// Informática, and returns the code the save gives it; in these tests the codes follow the order
// of saving, 00001 first.
QString guarda(const QString &aluno, const QDate &data, const QString &valor = QStringLiteral("1.250,00"))
{
    Contrato c;
    c.DATA = data;
    c.a1 = aluno;
    c.a25 = QStringLiteral("MARTA");
    c.c17 = QStringLiteral("Informática");
    // An empty amount leaves a16 unset, which the list then shows as an empty cell.
    if (!valor.isEmpty())
        c.a16 = platform::Money::parse(valor);
    const GravacaoContrato g = GravaContrato(c, Origem::Novo);
    return g.codigo;
}

// Gives one text per data row, its cells joined by '|', starting past the fixed heading rows; a
// grid with only its heading gives an empty list.
QStringList linhas(const platform::Grid *grid)
{
    QStringList todas;
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
        QStringList celulas;
        for (int c = 0; c < grid->cols(); ++c)
            celulas << grid->textMatrix(r, c);
        todas << celulas.join(u'|');
    }
    return todas;
}

} // namespace

class PeconsiTest : public QObject, public WindowTest {
    Q_OBJECT

    static void periodo(peconsi *w, const QString &inicio, const QString &fim)
    {
        // Leaving each box after filling it makes the window check the date there, so an
        // impossible start is already replaced before the end box is touched.
        typeOver(w->D1, inicio);
        leave(w->D1);
        // An empty end is not typed: the box gets focus and its text is cleared, and the leave
        // below then turns it into today.
        if (fim.isEmpty()) {
            w->D2->setFocus();
            w->D2->setText(QString());
        } else {
            typeOver(w->D2, fim);
        }
        leave(w->D2);
    }

    // A double click on a data row (grid numbering, the heading row being 0), or on the empty
    // space of a list without rows.
    static void duploClique(peconsi *w, int linha)
    {
        QWidget *area = w->Grid1->viewport();
        // Grid row n is model row n - 1, so duploClique(w, 2) clicks the centre of the second
        // contract listed; a row of 0 clicks near the viewport's top left corner.
        const QPoint onde = linha > 0 ? w->Grid1->visualRect(w->Grid1->model()->index(linha - 1, 0)).center()
                                      : QPoint(10, 10);
        QTest::mouseClick(area, Qt::LeftButton, {}, onde);
        QTest::mouseDClick(area, Qt::LeftButton, {}, onde);
    }

private slots:
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + contracts::arquivosDosContratos()));
        // The contract windows are registered after the files are open, so each test can open them
        // through openByName by their names.
        contracts::registraJanelasDosContratos();
    }

    void cleanup() { finish(); }

    void opensOnTodayWithAnEmptyList()
    {
        guarda(QStringLiteral("Ana"), hoje);
        auto *w = openByName<peconsi>(janelas::peconsi);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pesquisa "));
        QCOMPARE(w->D1->date(), hoje);
        QCOMPARE(w->D2->date(), hoje);
        // Only the heading row: nothing is listed until Busca runs.
        QCOMPARE(w->Grid1->rows(), 1);
        QCOMPARE(w->Grid1->textMatrix(0, 1), QStringLiteral("VENDEDOR"));
        QCOMPARE(w->Label3->text(), QStringLiteral("PARA CONSULTAR DE UM DUPLO CLIQUE SOBRE O REGISTRO."));
        w->Busca();
        // The columns are date, seller, course, amount and code.
        QCOMPARE(linhas(w->Grid1), QStringList{"15/03/2024|MARTA|Informática|1.250,00|00001"});
        QVERIFY(services().messages().isEmpty());
    }

    void contractsOfThePeriod_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("codigos");
        // The four contracts saved in the test get codes 00001 to 00004 and are listed by date:
        // for 1 to 31 March, Carla's 00003 of 1 March, Ana's 00001 of 10 March and Davi's 00004 of
        // 31 March, while Bruno's 29 February stays out.
        QTest::newRow("both days included") << "01032024" << "31032024" << QStringList{"00003", "00001", "00004"};
        QTest::newRow("one day") << "10032024" << "10032024" << QStringList{"00001"};
        QTest::newRow("start after end") << "31032024" << "01032024" << QStringList{};
        // An impossible date becomes today, told as the box is left; an empty one, without a word.
        QTest::newRow("impossible start") << "31022024" << "31032024" << QStringList{"00004"};
        // The impossible start 31/02/2024 becomes 15 March, leaving only Davi's 00004; the empty
        // end likewise becomes 15 March, leaving Carla's and Ana's.
        QTest::newRow("empty end") << "01032024" << "" << QStringList{"00003", "00001"};
    }

    void contractsOfThePeriod()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QStringList, codigos);
        guarda(QStringLiteral("Ana"), QDate(2024, 3, 10));
        guarda(QStringLiteral("Bruno"), QDate(2024, 2, 29));
        guarda(QStringLiteral("Carla"), QDate(2024, 3, 1), QString());
        guarda(QStringLiteral("Davi"), QDate(2024, 3, 31));
        auto *w = openByName<peconsi>(janelas::peconsi);
        periodo(w, inicio, fim);
        if (inicio == u"31022024")
            QCOMPARE(w->D1->date(), hoje);
        if (fim.isEmpty())
            QCOMPARE(w->D2->date(), hoje);
        // Events still pending from typing and leaving the boxes are handled before the search
        // reads them.
        QCoreApplication::processEvents();
        w->Busca();
        QStringList achados;
        // Column 4 holds each contract's code; row 0 is the heading.
        for (int r = 1; r < w->Grid1->rows(); ++r)
            achados << w->Grid1->textMatrix(r, 4);
        QCOMPARE(achados, codigos);
        if (codigos.contains(QStringLiteral("00003")))
            QCOMPARE(w->Grid1->textMatrix(1, 3), QString()); // no amount typed
        // Only the impossible start shows a message, and just once; the other cases, the emptied
        // end included, show none.
        QCOMPARE(services().messageTexts(),
                 inicio == u"31022024"
                     ? QStringList{QStringLiteral("A data digitada não existe e foi trocada pela data de hoje.")}
                     : QStringList{});
    }

    // A contract saved again on a later day moves to that day.
    void aContractSavedAgainMovesToThatDay()
    {
        const QString codigo = guarda(QStringLiteral("Ana"), QDate(2024, 3, 1));
        Contrato c = **contratoPorCodigo(codigo);
        // Saved again with Origem::Gravado on 15 March, the contract of 1 March falls in today's
        // default period, so the list holds the heading plus one row.
        c.DATA = hoje;
        QVERIFY(GravaContrato(c, Origem::Gravado).feita);
        auto *w = openByName<peconsi>(janelas::peconsi);
        w->Busca();
        QCOMPARE(w->Grid1->rows(), 2);
    }

    // The double click hands the code to the contract window, which loads the contract, and the
    // search closes.
    void theDoubleClickReopensTheContract()
    {
        guarda(QStringLiteral("Ana"), hoje);
        // Ana gets 00001 and Bruno 00002, so row 2 of the list is Bruno's.
        guarda(QStringLiteral("Bruno"), hoje);
        auto *contrato = openByName<contra>(janelas::contra);
        auto *w = openByName<peconsi>(janelas::peconsi);
        w->Busca();
        duploClique(w, 2);
        // The check is retried because the search window may be gone only after further events
        // run.
        QTRY_VERIFY(!platform::windows().find(janelas::peconsi));
        QCOMPARE(contrato->CODIGO->text(), QStringLiteral("00002"));
        QCOMPARE(contrato->A1->currentText(), QStringLiteral("Bruno"));
        QVERIFY(contrato->mostraContratoGravado());
    }

    // Without contracts listed it only closes; the contract window keeps what it shows.
    void aDoubleClickOnAnEmptyListOnlyCloses()
    {
        auto *contrato = openByName<contra>(janelas::contra);
        contrato->A1->setEditText(QStringLiteral("Sendo composto"));
        auto *w = openByName<peconsi>(janelas::peconsi);
        duploClique(w, 0);
        QTRY_VERIFY(!platform::windows().find(janelas::peconsi));
        QCOMPARE(contrato->A1->currentText(), QStringLiteral("Sendo composto"));
        QVERIFY(!contrato->mostraContratoGravado());
    }

    // The contract window closed while the search stayed open opens again with the contract.
    void theContractWindowClosedMeanwhileOpensAgain()
    {
        guarda(QStringLiteral("Ana"), hoje);
        auto *w = openByName<peconsi>(janelas::peconsi);
        w->Busca();
        // No contract window is open before the double click; it is found right after the click,
        // without waiting.
        QVERIFY(!platform::windows().find(janelas::contra));
        duploClique(w, 1);
        auto *contrato = platform::windows().find<contra>(janelas::contra);
        QVERIFY(contrato);
        QVERIFY(contrato->isVisible());
        QCOMPARE(contrato->A1->currentText(), QStringLiteral("Ana"));
        QTRY_VERIFY(!platform::windows().find(janelas::peconsi));
        contrato->close();
    }
};

QTEST_MAIN(PeconsiTest)
#include "tst_peconsi.moc"
