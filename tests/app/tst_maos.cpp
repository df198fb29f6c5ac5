// The windows under a person's hands, with real mouse and key events: a click in an empty date box
// and the digits typed after it; a click in an amount, Ctrl+A and the new amount typed over it; the
// box's editing commands; and a command started while the box the user is in has not been left.
// One table over the windows, each box found by its kind rather than listed by hand.

#include "accounts/bxx.h"
#include "accounts/records/conta.h"
#include "app/programa.h"
#include "class_fixtures.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/aluno.h"
#include "registrations/records/turma.h"
#include "shell/common/rules/amount_words.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "window_test.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today

// Whether a person can click in the box and type: on a page of the window, enabled, not read-only.
bool alcancavel(platform::MaskedEdit *box)
{
    return !box->isHidden() && box->isEnabled() && !box->isReadOnly();
}

// A click where a person puts the mouse past what the box shows: its right end.
void clicaNoFim(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QCoreApplication::processEvents();
}

void clicaNoMeio(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCoreApplication::processEvents();
}

void ctrl(QWidget *box, Qt::Key tecla)
{
    QTest::keyClick(box, tecla, Qt::ControlModifier);
}

// Whoever had the focus leaves it, so the next click enters the box.
void saiDe(QWidget *box)
{
    if (box->hasFocus())
        QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

accounts::Conta contaAPagar()
{
    accounts::Conta c;
    c.D1 = accounts::operacaoPagar;
    c.D2 = QDate(2024, 1, 2);
    c.D3 = QDate(2024, 3, 5);
    c.D4 = QStringLiteral("NF 123");
    c.D5 = platform::Money::fromUnits(15000);
    c.D6 = QStringLiteral("Aluguel da sala");
    c.D7 = QStringLiteral("BOLETO");
    c.D8 = QStringLiteral("Despesas fixas");
    c.D9 = QStringLiteral("Imobiliária Sol");
    c.BX = accounts::contaAberta;
    return c;
}

} // namespace

class MaosTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    void init()
    {
        QVERIFY(begin(todosOsArquivos()));
        registraTodasAsJanelas();
    }
    void cleanup() { finish(); }

    void janelas_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString &nome : {janelas::bxx, janelas::Contas, janelas::RECIBO, janelas::CAIXA, janelas::MATRI,
                                    janelas::contra, janelas::CDHORA, janelas::ALUNOS, janelas::INSTRUTO,
                                    janelas::TELE, janelas::BUSCON, janelas::BUSRECI, janelas::BUSCAIXA})
            QTest::newRow(qPrintable(nome)) << nome;
    }

    // Every list that takes no typing, dropped open: a letter highlights an item it begins, and
    // Tab takes the highlighted item as Enter would and leaves the box.
    void aLetterThenTabInADroppedListTakesTheItem_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString &nome : {janelas::Impecon, janelas::Impecx, janelas::Contas,
                                    janelas::CAIXA, janelas::BUSCON, janelas::CONBX, janelas::BUSPLA,
                                    janelas::Estati})
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void aLetterThenTabInADroppedListTakesTheItem()
    {
        QFETCH(QString, janela);
        QWidget *w = openByName(janela);
        QVERIFY(w);
        int provadas = 0;
        const QList<platform::ComboBox *> listas = w->findChildren<platform::ComboBox *>();
        for (platform::ComboBox *lista : listas) {
            if (lista->isEditable() || !lista->isEnabled() || lista->count() < 2)
                continue;
            showTabOf(lista);
            if (!lista->isVisible())
                continue;
            const int antes = lista->currentIndex();
            // The last item's letter, so that the item highlighted is one the box does not show.
            const QString letra = lista->itemText(lista->count() - 1).left(1);
            QVERIFY(dropList(lista));
            QTest::keyClicks(lista->view(), letra);
            const int destacado = lista->view()->currentIndex().row();
            QVERIFY2(lista->itemText(destacado).startsWith(letra), qPrintable(lista->objectName()));
            if (destacado == antes) {
                lista->hidePopup();
                continue;
            }
            QTest::keyClick(lista->view(), Qt::Key_Tab);
            QTRY_VERIFY2(!lista->hasFocus(), qPrintable(lista->objectName()));
            QVERIFY(!lista->view()->isVisible());
            QCOMPARE(lista->currentIndex(), destacado);
            ++provadas;
        }
        QVERIFY(provadas > 0);
    }

    // Enter in a dropped list with nothing highlighted takes nothing and closes the list, and is then
    // the box's own Enter: the focus goes where Enter in the closed box sends it. (The report
    // chooser, whose list drops itself open, has its own test.)
    void enterInADroppedListWithNothingHighlighted_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString &nome : {janelas::Impecx, janelas::Contas, janelas::CAIXA, janelas::BUSCON, janelas::CONBX,
                                    janelas::BUSPLA, janelas::Estati})
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void enterInADroppedListWithNothingHighlighted()
    {
        QFETCH(QString, janela);
        QWidget *w = openByName(janela);
        QVERIFY(w);
        int provadas = 0;
        for (platform::ComboBox *lista : w->findChildren<platform::ComboBox *>()) {
            if (lista->isEditable() || !lista->isEnabled() || lista->count() < 1)
                continue;
            showTabOf(lista);
            if (!lista->isVisible())
                continue;
            lista->setCurrentIndex(-1);
            lista->setFocus();
            QTest::keyClick(lista, Qt::Key_Return);
            QCoreApplication::processEvents();
            QWidget *destino = QApplication::focusWidget();
            services().reset();

            lista->setCurrentIndex(-1);
            lista->setFocus();
            QVERIFY(dropList(lista));
            QVERIFY(!lista->view()->currentIndex().isValid());
            QTest::keyClick(lista->view(), Qt::Key_Return);
            QTRY_VERIFY2(!lista->view()->isVisible(), qPrintable(lista->objectName()));
            QTRY_COMPARE(QApplication::focusWidget(), destino);
            QCOMPARE(lista->currentIndex(), -1);
            services().reset();
            ++provadas;
        }
        QVERIFY(provadas > 0);
    }

    // A click anywhere in an empty date box, its right end too, and the digits typed land in it
    // from its first place.
    void aClickInAnEmptyDateBoxThenTypingFillsIt_data() { janelas_data(); }
    void aClickInAnEmptyDateBoxThenTypingFillsIt()
    {
        QFETCH(QString, janela);
        QWidget *w = openByName(janela);
        QVERIFY(w);
        int vistas = 0;
        for (shell::DateBox *box : w->findChildren<shell::DateBox *>()) {
            if (!alcancavel(box))
                continue;
            showTabOf(box);
            if (!box->isVisible())
                continue;
            saiDe(box);
            box->setText(QString());
            clicaNoFim(box);
            QVERIFY2(box->hasFocus(), qPrintable(box->objectName()));
            // A box its window fills on entry (a period's proposed start) is empty no more.
            if (!box->clipText().isEmpty())
                continue;
            ++vistas;
            typeText(box, QStringLiteral("02012023"));
            QVERIFY2(box->date() == QDate(2023, 1, 2), qPrintable(box->objectName() + u' ' + box->text()));
        }
        QVERIFY(vistas > 0);
    }

    // A click in an amount, Ctrl+A and a new amount typed over the old; the amount cut, put back
    // by Ctrl+Z, copied and pasted. Entering the box selects the amount, also on a click.
    void ctrlAThenTypingReplacesTheAmount_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString &nome : {janelas::bxx, janelas::Contas, janelas::RECIBO, janelas::CAIXA, janelas::MATRI,
                                    janelas::contra, janelas::CDHORA})
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void ctrlAThenTypingReplacesTheAmount()
    {
        QFETCH(QString, janela);
        QWidget *w = openByName(janela);
        QVERIFY(w);
        int vistas = 0;
        for (platform::MaskedEdit *box : w->findChildren<platform::MaskedEdit *>()) {
            if (box->format().isEmpty() || !alcancavel(box))
                continue;
            showTabOf(box);
            if (!box->isVisible())
                continue;
            ++vistas;
            const QString nome = box->objectName();
            saiDe(box);
            box->setText(QStringLiteral("150,00"));
            clicaNoMeio(box);
            QVERIFY2(box->hasFocus(), qPrintable(nome));
            QVERIFY2(box->selectedText() == QStringLiteral("150,00"), qPrintable(nome + u' ' + box->selectedText()));

            // The caret in the middle of the amount, as a second click leaves it.
            clicaNoMeio(box);
            box->setCursorPosition(2);
            ctrl(box, Qt::Key_A);
            typeText(box, QStringLiteral("155,00"));
            QVERIFY2(box->text() == QStringLiteral("155,00"), qPrintable(nome + u' ' + box->text()));

            ctrl(box, Qt::Key_A);
            ctrl(box, Qt::Key_X);
            QVERIFY2(box->text().isEmpty(), qPrintable(nome + u' ' + box->text()));
            ctrl(box, Qt::Key_Z);
            QVERIFY2(box->text() == QStringLiteral("155,00"), qPrintable(nome + u' ' + box->text()));
            ctrl(box, Qt::Key_A);
            ctrl(box, Qt::Key_C);
            QTest::keyClick(box, Qt::Key_Backspace);
            QVERIFY2(box->text().isEmpty(), qPrintable(nome + u' ' + box->text()));
            ctrl(box, Qt::Key_V);
            QVERIFY2(box->text() == QStringLiteral("155,00"), qPrintable(nome + u' ' + box->text()));
        }
        QVERIFY(vistas > 0);
    }

    // What Ctrl+V brings is no typed key: the amount box checks it when it is left, and the save
    // clicked meanwhile stores nothing.
    void aPastedTextIsCheckedOnLeaving()
    {
        QWidget *w = openByName(janelas::CAIXA);
        QVERIFY(w);
        auto *valor = qobject_cast<shell::MoneyBox *>(control(QStringLiteral("A5")));
        QVERIFY(valor);
        QApplication::clipboard()->setText(QStringLiteral("1.200,505"));
        clicaNoMeio(valor);
        ctrl(valor, Qt::Key_A);
        ctrl(valor, Qt::Key_V);
        QCOMPARE(valor->text(), QStringLiteral("1.200,505"));
        QTest::keyClick(valor, Qt::Key_Tab);
        QCOMPARE(services().messageTexts().size(), 1);
        QVERIFY(services().messageTexts().first().contains(QStringLiteral("\"1.200,505\"")));
        QVERIFY(valor->hasFocus());
    }

    // The settlement clicked while "DT.OPERAÇÃO:" holds an impossible date: the box's rule puts
    // today's date in, and the click is refused once so the user sees it; the next click settles
    // with it, never with no date at all.
    void aSettlementClickedWithAnImpossibleDateIsRefusedOnce_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("30/02/2024") << "30022024";
        QTest::newRow("00/00/0000") << "00000000";
        QTest::newRow("incomplete") << "3003";
    }
    void aSettlementClickedWithAnImpossibleDateIsRefusedOnce()
    {
        QFETCH(QString, data);
        const accounts::ResultadoConta incluida = accounts::incluiConta(contaAPagar());
        QVERIFY(incluida.ok());
        auto *w = new accounts::bxx;
        w->NN->setText(incluida.codigo);
        open(w);
        QVERIFY(w->PG->hasFocus());
        w->PG->setText(QString());
        clicaNoFim(w->PG);
        typeText(w->PG, data);
        QVERIFY(!w->PG->date().isValid());

        QTest::mouseClick(w->SSCommand4, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{shell::dataTrocadaPelaDeHoje});
        QCOMPARE(w->PG->date(), hoje);
        QVERIFY(w->PG->hasFocus());
        QCOMPARE((*accounts::contaPorCodigo(incluida.codigo))->BX, accounts::contaAberta);

        services().answer(platform::Answer::No); // "Deseja debitar o caixa?"
        QTest::mouseClick(w->SSCommand4, Qt::LeftButton);
        QCOMPARE(services().messageTexts().last(), QStringLiteral("Conta baixada com sucesso."));
        const auto lida = accounts::contaPorCodigo(incluida.codigo);
        QVERIFY(lida.ok() && *lida);
        QCOMPARE((*lida)->BX, accounts::contaQuitada);
        QCOMPARE((*lida)->PG, hoje);
    }

    // A command chosen from the menu while the focus is still in the amount box: the box is left
    // first, so the amount in words beside it is the amount saved.
    void aMenuCommandLeavesTheBoxFirst()
    {
        QCOMPARE(registrations::incluiAluno(alunoCompleto(QStringLiteral("0001"), QStringLiteral("Ana Souza"))).resultado,
                 registrations::GravacaoAluno::Feita);
        QCOMPARE(registrations::gravaTurma(umaTurma(QStringLiteral("Informática"), QStringLiteral("T1"))).resultado,
                 registrations::GravacaoTurma::Resultado::Incluida);
        auto *w = open<contracts::contra>();
        w->A1->setFocus();
        w->A1->setEditText(QStringLiteral("Ana Souza"));
        leave(w->A1);
        w->C17->setFocus();
        w->C17->setEditText(QStringLiteral("Informática"));
        leave(w->C17);

        clicaNoMeio(w->a16);
        typeText(w->a16, QStringLiteral("155,00"));
        QVERIFY(w->a16->hasFocus());
        choose(w->sdf);

        const auto gravado = contracts::contratoPorCodigo(QStringLiteral("00001"));
        QVERIFY(gravado.ok() && *gravado);
        QCOMPARE((*gravado)->a16, std::optional(platform::Money::fromUnits(15500)));
        QCOMPARE((*gravado)->a17, QStringLiteral("( ") + shell::ValorExtenso(QStringLiteral("155,00"))
                                      + QStringLiteral("' )."));
    }

    // A save chosen from the menu while the amount box holds a text that is no amount: the box
    // refuses it as leaving it would, once, and nothing is stored.
    void aMenuSaveStopsAtTheBoxsRefusal()
    {
        QCOMPARE(registrations::incluiAluno(alunoCompleto(QStringLiteral("0001"), QStringLiteral("Ana Souza"))).resultado,
                 registrations::GravacaoAluno::Feita);
        auto *w = open<contracts::contra>();
        w->A1->setFocus();
        w->A1->setEditText(QStringLiteral("Ana Souza"));
        leave(w->A1);
        QApplication::clipboard()->setText(QStringLiteral("12,345"));
        clicaNoMeio(w->a16);
        ctrl(w->a16, Qt::Key_A);
        ctrl(w->a16, Qt::Key_V);
        choose(w->sdf);

        QCOMPARE(services().messageTexts().size(), 1);
        QVERIFY(services().messageTexts().first().contains(QStringLiteral("\"12,345\"")));
        QVERIFY(w->a16->hasFocus());
        const auto gravado = contracts::contratoPorCodigo(QStringLiteral("00001"));
        QVERIFY(gravado.ok());
        QVERIFY(!*gravado);
    }
};

QTEST_MAIN(MaosTest)
#include "tst_maos.moc"
