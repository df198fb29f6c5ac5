// Every amount box of every window reads what it holds the same way, strictly: the thousands
// point only between groups of three, at most two decimals, no letters, nothing beyond the
// largest amount. A text pasted into the box (no key filter sees it) is stored as it reads, or
// refused with a message that quotes it and nothing stored; never "150.00" read as 15.000,00 or
// "150,005" rounded to 150,01.

#include "account_fixtures.h"
#include "accounts/bxx.h"
#include "accounts/contas.h"
#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "app/programa.h"
#include "cash/caixa.h"
#include "class_fixtures.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "registrations/cdhora.h"
#include "registrations/records/aluno.h"
#include "registrations/records/turma.h"
#include "shell/common/value_boxes.h"
#include "window_test.h"
#include "whole_program.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

using platform::Money;

namespace {

// caixas() builds a table of amount boxes, each Caixa saying how to seed data, open the window,
// find the box, save, and read the stored amount back. Both data-driven tests run every text over
// every box, and rows refer to a box by its position in that list. caixas() is rebuilt on every
// call, so the data functions and the tests rely on it producing the same order each time. The
// paste test fills a QLineEdit through the clipboard and then expects the stored amount or a
// quoted refusal with nothing changed. The typing test sends keys to a MaskedEdit and expects the
// stored amount to equal what the box shows.
const QString codigoDaConta = QStringLiteral("000001");


// The bxx and Contas rows read back the account with this code.
std::optional<accounts::Conta> aConta()
{
    return *accounts::contaPorCodigo(codigoDaConta);
}

// Student 0001 and class Informática T1 are stored for the class and contract rows. Either failing
// fails the test, though QCOMPARE returns only from this helper.
void umAlunoEUmaTurma()
{
    registrations::Aluno a;
    a.C1 = QStringLiteral("0001");
    a.C2 = QStringLiteral("Ana Souza");
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
    QCOMPARE(registrations::gravaTurma(umaTurma(QStringLiteral("Informática"), QStringLiteral("T1"))).resultado,
             registrations::GravacaoTurma::Resultado::Incluida);
}

std::optional<registrations::Turma> aTurma()
{
    return *registrations::turmaDoCurso(QStringLiteral("Informática"), QStringLiteral("T1"));
}

// One amount box: what is stored before its window opens, the window opened with the record
// loaded, the box, the save, and the amount then stored (none when there is none).
struct Caixa {
    // The row name; it starts each QTest row's name.
    QString nome;
    // Runs before the window opens, to store what the window must load.
    std::function<void()> guarda;
    // Opens the window and returns it, or null when it does not open.
    std::function<QWidget *(WindowTest &)> abre;
    // The object name of the amount box, looked up with control().
    QString caixa;
    // Saves by the window's own action.
    std::function<void(WindowTest &)> grava;
    // Reads the stored amount back, or nullopt when none is stored.
    std::function<std::optional<Money>()> gravado;
};

} // namespace

class CaixasDeValorTest : public QObject, public WindowTest {
    Q_OBJECT

    static QList<Caixa> caixas();

private slots:
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }

    void init() { QVERIFY(begin(todosOsArquivos())); }
    void cleanup() { finish(); }

    void pastedAmountIsStoredAsReadOrRefused_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("texto");
        // An empty expected value means the text must be refused.
        QTest::addColumn<QString>("guardado"); // empty: refused
        // " 150,5 " is trimmed and read as 150,50, and the largest amount is accepted. "150.00"
        // and "12.34" put the point where it cannot group thousands, "1.50,00" has a group of two,
        // and "150,005" has three decimals. "15O,00" holds the letter O, "R$ 150,00" has a prefix,
        // and twenty digits exceed the largest amount.
        const QList<std::pair<QString, QString>> textos = {
            {QStringLiteral("150,00"), QStringLiteral("150,00")},
            {QStringLiteral("1.500,00"), QStringLiteral("1.500,00")},
            {QStringLiteral(" 150,5 "), QStringLiteral("150,50")},
            {QStringLiteral("0,07"), QStringLiteral("0,07")},
            {QStringLiteral("999.999.999.999.999,99"), QStringLiteral("999.999.999.999.999,99")},
            {QStringLiteral("150.00"), {}},
            {QStringLiteral("12.34"), {}},
            {QStringLiteral("1.50,00"), {}},
            {QStringLiteral("150,005"), {}},
            {QStringLiteral("15O,00"), {}},
            {QStringLiteral("R$ 150,00"), {}},
            {QStringLiteral("12345678901234567890"), {}},
        };
        const QList<Caixa> todas = caixas();
        // Each row's name is the box's name, an arrow and the text, and it carries the box's
        // index.
        for (int i = 0; i < todas.size(); ++i) {
            for (const auto &[texto, guardado] : textos)
                QTest::newRow(qPrintable(todas.at(i).nome + QStringLiteral(" <- ") + texto)) << i << texto << guardado;
        }
    }

    void pastedAmountIsStoredAsReadOrRefused()
    {
        QFETCH(int, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, guardado);
        const Caixa c = caixas().at(caixa);
        c.guarda();
        QVERIFY(c.abre(*this));
        // The amount stored before the paste, compared after a refusal; it is nullopt for a window
        // that saves a new record.
        const std::optional<Money> antes = c.gravado();

        auto *box = qobject_cast<QLineEdit *>(control(c.caixa));
        QVERIFY(box);
        box->setFocus();
        box->selectAll();
        QGuiApplication::clipboard()->setText(texto);
        // Pasting over the selection bypasses the key filter, and the check that follows confirms
        // the box holds the text untouched, letters included.
        box->paste();
        QCOMPARE(box->text(), texto);
        c.grava(*this);

        if (guardado.isEmpty()) {
            // The last message must quote the refused text in double quotes, and the stored amount
            // must be what it was before the save.
            QVERIFY2(services().lastMessage().contains(u'"' + texto + u'"'), qPrintable(services().lastMessage()));
            QCOMPARE(c.gravado(), antes);
        } else {
            const std::optional<Money> gravado = c.gravado();
            QVERIFY2(gravado, qPrintable(services().messageTexts().join(u'|')));
            // format() writes the stored amount in the comma-decimal form the expected text uses,
            // so " 150,5 " must come back as "150,50".
            QCOMPARE(gravado->format(), guardado);
        }
    }

    // Typed on the keyboard, every amount box takes the keypad's dot as the decimal comma and
    // stops a letter at the key, so what reaches the save is an amount.
    void typedKeysMakeAnAmount_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("teclas"); // '.' is the keypad's dot
        QTest::addColumn<QString>("naCaixa");
        // The keypad's dot becomes the comma, so "150.00" reads "150,00". Letters are stopped, so
        // "15a0x,5" reads "150,5". A second dot adds nothing, so "1.2.5" reads "1,25".
        const QList<std::pair<QString, QString>> teclas = {
            {QStringLiteral("150.00"), QStringLiteral("150,00")},
            {QStringLiteral("15a0x,5"), QStringLiteral("150,5")},
            {QStringLiteral("1.2.5"), QStringLiteral("1,25")},
        };
        const QList<Caixa> todas = caixas();
        for (int i = 0; i < todas.size(); ++i) {
            for (const auto &[t, fica] : teclas)
                QTest::newRow(qPrintable(todas.at(i).nome + QStringLiteral(" <- ") + t)) << i << t << fica;
        }
    }
    void typedKeysMakeAnAmount()
    {
        QFETCH(int, caixa);
        QFETCH(QString, teclas);
        QFETCH(QString, naCaixa);
        const Caixa c = caixas().at(caixa);
        c.guarda();
        QVERIFY(c.abre(*this));
        auto *box = qobject_cast<platform::MaskedEdit *>(control(c.caixa));
        QVERIFY(box);
        box->setFocus();
        box->selectAll();
        for (const QChar ch : teclas) {
            // Only the dot is sent as the keypad's period key; every other character is typed as
            // text.
            if (ch == u'.')
                QTest::keyClick(box, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClicks(box, QString(ch));
        }
        QCOMPARE(box->text(), naCaixa);
        c.grava(*this);
        const std::optional<Money> gravado = c.gravado();
        QVERIFY2(gravado, qPrintable(services().messageTexts().join(u'|')));
        // The comparison is between Money values, not formatted text, so "150,5" in the box
        // matches a stored 150,50.
        QCOMPARE(*gravado, *Money::parse(naCaixa));
    }
};

QList<Caixa> CaixasDeValorTest::caixas()
{
    using accounts::bxx;
    const auto abreBaixa = [](WindowTest &t) -> QWidget * {
        // NN gets the account's code before the window opens, so the window opens on that account.
        auto *w = new bxx;
        w->NN->setText(codigoDaConta);
        return static_cast<CaixasDeValorTest &>(t).open(w);
    };
    // Builds a save action that clicks the control with the given object name.
    const auto clica = [](const QString &botao) {
        return [botao](WindowTest &t) {
            QTest::mouseClick(static_cast<CaixasDeValorTest &>(t).control(botao), Qt::LeftButton);
        };
    };
    QList<Caixa> todas;

    // The settlement window: "VALOR:" changed, "VLR. OPERAÇÃO:" and "VALOR JUROS" settled.
    todas.append({QStringLiteral("bxx VALOR"), umaContaAPagar, abreBaixa, QStringLiteral("D5"),
                  clica(QStringLiteral("SSCommand1")), [] { return aConta() ? aConta()->D5 : std::nullopt; }});
    // VALOR is saved by SSCommand1, while the operation amount and the interest are saved by
    // SSCommand4.
    todas.append({QStringLiteral("bxx VLR. OPERAÇÃO"), umaContaAPagar, abreBaixa, QStringLiteral("VP"),
                  clica(QStringLiteral("SSCommand4")), [] { return aConta() ? aConta()->VP : std::nullopt; }});
    todas.append({QStringLiteral("bxx VALOR JUROS"), umaContaAPagar, abreBaixa, QStringLiteral("G3"),
                  clica(QStringLiteral("SSCommand4")), [] { return aConta() ? aConta()->G3 : std::nullopt; }});

    // The account window: a new account's value.
    todas.append({QStringLiteral("Contas VALOR"), [] {},
                  [](WindowTest &t) -> QWidget * {
                      // A new account needs no seeding; only its description is filled in before
                      // the value is saved by SSCommand3.
                      auto *w = static_cast<CaixasDeValorTest &>(t).open<accounts::Contas>();
                      w->D6->setEditText(QStringLiteral("Aluguel da sala"));
                      return w;
                  },
                  QStringLiteral("D5"), clica(QStringLiteral("SSCommand3")),
                  [] { return aConta() ? aConta()->D5 : std::nullopt; }});

    // The cash book: an entry's amount.
    todas.append({QStringLiteral("CAIXA VALOR"), [] {},
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<CaixasDeValorTest &>(t).open<cash::CAIXA>();
                      // The entry is a credit, and the amount read back is that of the first entry
                      // in the list.
                      w->A2->setCurrentIndex(w->A2->findText(accounts::lancamentoCredito));
                      w->A6->setEditText(QStringLiteral("Venda de apostila"));
                      return w;
                  },
                  QStringLiteral("A5"), clica(QStringLiteral("Command16")),
                  []() -> std::optional<Money> {
                      const auto todos = accounts::todosOsLancamentos();
                      return todos.ok() && !todos->isEmpty() ? todos->first().A5 : std::nullopt;
                  }});

    // The class window: its three fees, the class loaded by its code.
    const auto abreTurma = [](WindowTest &t) -> QWidget * {
        auto *w = static_cast<CaixasDeValorTest &>(t).open<registrations::CDHORA>();
        w->A1->setFocus();
        w->A1->setEditText(QStringLiteral("Informática"));
        // The course is set and the class typed over, and leaving A4 is what loads the class into
        // the window.
        WindowTest::typeOver(w->A4, QStringLiteral("T1"));
        WindowTest::leave(w->A4);
        return w;
    };
    // One row per fee, each read back through its pointer to a Turma member, and all three saved
    // by SSCommand1.
    const QList<std::pair<QString, platform::Money registrations::Turma::*>> taxas = {
        {QStringLiteral("V1"), &registrations::Turma::V1},
        {QStringLiteral("V2"), &registrations::Turma::V2},
        {QStringLiteral("V3"), &registrations::Turma::V3}};
    for (const auto &[nome, campo] : taxas) {
        todas.append({QStringLiteral("CDHORA ") + nome, umAlunoEUmaTurma, abreTurma, nome,
                      clica(QStringLiteral("SSCommand1")), [campo]() -> std::optional<Money> {
                          const std::optional<registrations::Turma> turma = aTurma();
                          return turma ? std::optional((*turma).*campo) : std::nullopt;
                      }});
    }

    // The contract window: the contract's value.
    todas.append({QStringLiteral("contra VALOR"), umAlunoEUmaTurma,
                  [](WindowTest &t) -> QWidget * {
                      // The student and the course are each set and then left, so the window takes
                      // them in before the value is typed.
                      auto *w = static_cast<CaixasDeValorTest &>(t).open<contracts::contra>();
                      w->A1->setFocus();
                      w->A1->setEditText(QStringLiteral("Ana Souza"));
                      WindowTest::leave(w->A1);
                      w->C17->setFocus();
                      w->C17->setEditText(QStringLiteral("Informática"));
                      WindowTest::leave(w->C17);
                      return w;
                  },
                  QStringLiteral("a16"),
                  [](WindowTest &t) { WindowTest::choose(static_cast<contracts::contra *>(static_cast<CaixasDeValorTest &>(t).window())->sdf); },
                  []() -> std::optional<Money> {
                      const auto contrato = contracts::contratoPorCodigo(QStringLiteral("00001"));
                      // An amount is read back only when the lookup succeeded and contract 00001
                      // exists.
                      return contrato.ok() && *contrato ? (*contrato)->a16 : std::nullopt;
                  }});
    return todas;
}

QTEST_MAIN(CaixasDeValorTest)
#include "tst_caixas_de_valor.moc"
