// The windows whose boxes are bound to a record through one table: each required field left blank
// stops the save with its own message and puts the focus where that window puts it, and a stored
// record shown in its window and saved again from the boxes is the same record, dates and amounts
// included.

#include "account_fixtures.h"
#include "accounts/bxx.h"
#include "accounts/contas.h"
#include "accounts/records/conta.h"
#include "app/programa.h"
#include "cash/caixa.h"
#include "cash/recibo.h"
#include "cash/records/recibo.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/masked_edit.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/instruto.h"
#include "registrations/records/aluno.h"
#include "window_test.h"
#include "whole_program.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

using platform::Money;

namespace {

// The fixed day that init hands to services() before every test; the receipt is issued on it and
// the contract is dated with it.
const QDate hoje(2024, 3, 15);

// A box of the window opened last set as a program sets it: a combo box's text (or its item, in a
// list that takes no typing), a masked box through its own setText.
void poe(QWidget *janela, const QString &nome, const QString &texto)
{
    // A missing box fails the case, with its object name as the message.
    QWidget *box = janela->findChild<QWidget *>(nome);
    QVERIFY2(box, qPrintable(nome));
    // The two platform box types are checked before QLineEdit, so that each of them is set through
    // its own calls.
    if (auto *lista = qobject_cast<platform::ComboBox *>(box)) {
        // An editable list takes the text as typed. A fixed list is set to the item whose text
        // matches, and findText gives -1 for a text the list lacks.
        if (lista->isEditable())
            lista->setEditText(texto);
        else
            lista->setCurrentIndex(lista->findText(texto));
    } else if (auto *mascara = qobject_cast<platform::MaskedEdit *>(box)) {
        mascara->setText(texto);
    } else if (auto *linha = qobject_cast<QLineEdit *>(box)) {
        linha->setText(texto);
    } else {
        // Any other kind of widget fails the case by name, because poe knows no way to set it.
        QFAIL(qPrintable(nome));
    }
}

// One required field: the window, what is filled in before (the fields tested before it), the
// blank box, the command that saves, the message and the box that takes the focus.
struct Obrigatorio {
    // The row label.
    QString nome;
    // Opens the window through the test object's open, and returns null if the window cannot open.
    std::function<QWidget *(WindowTest &)> abre;
    // Pairs of box name and text, set in order. The box of the first pair also receives the
    // starting focus, so this list must not be empty.
    QList<std::pair<QString, QString>> preenchidos;
    // The object name of the box that is set empty.
    QString branco;
    // The object name of the control clicked to save.
    QString comando;
    // The whole text of the one message the refusal must add.
    QString mensagem;
    // The object name of the widget expected to hold the application's focus after the refusal.
    QString foco;
};


} // namespace

// Each test starts from fresh data files and the fixed day, opens a window through WindowTest,
// sets its boxes or calls its commands, then reads the messages and the stored records back
// through services() and the record lookups.
class RegistroNaTelaTest : public QObject, public WindowTest {
    Q_OBJECT

    static QList<Obrigatorio> obrigatorios();

    // Wraps open<W> in a function that can be stored in the static table. The cast back to
    // RegistroNaTelaTest holds because the test always calls it with *this.
    template <class W> static std::function<QWidget *(WindowTest &)> abre()
    {
        return [](WindowTest &t) -> QWidget * { return static_cast<RegistroNaTelaTest &>(t).open<W>(); };
    }

    // control() finds the command by object name, and a left mouse click presses it the way a user
    // would.
    void clica(const QString &botao) { QTest::mouseClick(control(botao), Qt::LeftButton); }

private slots:
    // The windows are registered once for the whole run; the data are renewed per test in init.
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }

    void init()
    {
        // Every test begins with a fresh set of all data files, so records stored by one test
        // never reach the next.
        QVERIFY(begin(todosOsArquivos()));
        services().setToday(hoje);
    }
    void cleanup() { finish(); }

    void aBlankRequiredFieldStopsTheSave_data()
    {
        // Each row carries only an index into obrigatorios(). The test rebuilds the list and picks
        // the same case, because the list is always built in the same order.
        umaLinhaPorCaso("caso", obrigatorios());
    }

    void aBlankRequiredFieldStopsTheSave()
    {
        QFETCH(int, caso);
        const Obrigatorio o = obrigatorios().at(caso);
        QWidget *janela = o.abre(*this);
        QVERIFY(janela);
        // The other fields are filled before the box under test is blanked, so that the blank box
        // is the only required one left empty.
        for (const auto &[campo, texto] : o.preenchidos)
            poe(janela, campo, texto);
        poe(janela, o.branco, QString());
        // The focus starts elsewhere, so that the refusal is what puts it on the box; a click on a
        // picture button leaves it where it was.
        janela->findChild<QWidget *>(o.preenchidos.first().first)->setFocus();
        // The message count is taken before the click, so the test can demand exactly one new
        // message.
        const qsizetype antes = services().messages().size();
        clica(o.comando);
        QCOMPARE(services().messages().size(), antes + 1);
        QCOMPARE(services().lastMessage(), o.mensagem);
        // The refusal is shown with no icon, and a different icon would fail the case as much as a
        // different text.
        QCOMPARE(services().messages().last().icon, platform::Icon::None);
        // focusWidget is null when no widget of the application has the focus, so the check comes
        // before the name is read.
        QWidget *focado = QApplication::focusWidget();
        QVERIFY(focado);
        QCOMPARE(focado->objectName(), o.foco);
    }

    // The student: every box shown from the stored record and read back by "Altera".
    void aStudentShownIsSavedBackUnchanged()
    {
        registrations::Aluno a;
        a.C1 = QStringLiteral("0007");
        a.C2 = QStringLiteral("Ana Souza");
        a.C3 = QDate(2001, 2, 28);
        a.C4 = QStringLiteral("Rua das Flores, 10");
        a.C5 = QStringLiteral("Centro");
        a.C6 = QStringLiteral("Campinas");
        a.C7 = QStringLiteral("SP");
        a.C8 = QStringLiteral("13010-000");
        a.C9 = QStringLiteral("3232-0000");
        a.C10 = QStringLiteral("ana@example.com");
        a.C11 = QStringLiteral("111.444.777-35");
        a.C12 = QStringLiteral("11.111.111-1");
        a.C13 = QStringLiteral("Feminino");
        a.C14 = QStringLiteral("Secretária");
        a.C15 = QStringLiteral("Sim");
        a.C16 = QStringLiteral("Padaria Central");
        a.C17 = QStringLiteral("3232-1111");
        a.C18 = QStringLiteral("Médio");
        a.C19 = QStringLiteral("Não");
        a.C20 = QStringLiteral("Jornal");
        a.C21 = QStringLiteral("Primeira linha\nsegunda linha");
        a.C39 = QStringLiteral("João Souza");
        a.C40 = QStringLiteral("Maria Souza");
        a.M29 = QStringLiteral("ana.jpg");
        // The student must be stored, with result Feita, before the window opens, or the lookup
        // below has nothing to show.
        QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);

        auto *w = open<registrations::ALUNOS>();
        // Typing 7 and leaving the box shows the student stored as 0007, which the next line
        // confirms through the name.
        typeOver(w->C1, QStringLiteral("7"));
        leave(w->C1);
        // Checking the shown name before the save makes a failed lookup fail here, and not as a
        // record mismatch afterwards.
        QCOMPARE(w->C2->currentText(), a.C2);
        clica(QStringLiteral("SSCommand4"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Alteração realizada com sucesso."));
        // The stored record, read again by its number, must equal the inserted one field for
        // field. Any box that drops or reshapes a value fails here, including the two-line note
        // and the accented texts.
        QCOMPARE(**registrations::AlunoPorNumero(a.C1), a);
    }

    // The contract: shown as the search hands it over, saved again by "> Grava". The school's copy
    // is the window's own (none stored here), and the save dates the contract today.
    void aContractShownIsSavedBackUnchanged()
    {
        contracts::Contrato c;
        c.CODIGO = QStringLiteral("00001");
        c.DATA = hoje;
        c.a1 = QStringLiteral("Ana Souza");
        c.a2 = QStringLiteral("11.111.111-1");
        c.a3 = QStringLiteral("111.444.777-35");
        c.a4 = QStringLiteral("Rua das Flores, 10");
        c.a5 = QStringLiteral("Centro");
        c.a6 = QStringLiteral("Campinas SP");
        c.a7 = QStringLiteral("3232-0000");
        c.a8 = QStringLiteral("3232-1111");
        c.a9 = QDate(2001, 2, 28);
        c.a10 = QStringLiteral("Bruno Lima");
        c.a11 = QStringLiteral("22.222.222-2");
        c.a12 = QStringLiteral("222.333.444-05");
        c.a13 = QStringLiteral("Valinhos SP");
        c.a14 = QStringLiteral("Av. Brasil, 100");
        c.a15 = QStringLiteral("Jardim");
        c.X1 = QStringLiteral("Carlos Fiador");
        c.X2 = QStringLiteral("333.444.555-66");
        c.X3 = QStringLiteral("Dora Responsável");
        c.X4 = QStringLiteral("444.555.666-77");
        c.c17 = QStringLiteral("Informática");
        c.c18 = QStringLiteral("Windows, Word e Excel");
        c.a20 = QStringLiteral("60");
        c.a21 = QStringLiteral("08:00");
        c.a22 = QDate(2024, 3, 4);
        c.a23 = QDate(2024, 12, 20);
        c.a16 = Money::fromUnits(125050);
        c.a17 = QStringLiteral("( Hum mil,duzentos e cinquenta reais e cinquenta centavos.' ).");
        c.a24 = QStringLiteral("10 x 125,05");
        c.a25 = QStringLiteral("MARTA");
        c.a18 = QStringLiteral("Campinas, 15 de março de 2024");
        QStringList clausulas;
        // One clause per index up to quantidadeDeClausulas. The last clause is replaced by a
        // two-line text, so a line break must survive the round trip through the boxes.
        for (int i = 1; i <= contracts::quantidadeDeClausulas; ++i)
            clausulas << QStringLiteral("Cláusula %1").arg(i);
        clausulas.last() = QStringLiteral("Última cláusula,\nem duas linhas");
        c.defineClausulas(clausulas);
        // The contract is stored as new before the window opens, and the store must report it
        // done.
        QVERIFY(contracts::GravaContrato(c, contracts::Origem::Novo).feita);

        auto *w = open<contracts::contra>();
        // Through pointers to members, the expected record takes the texts these five boxes show
        // once the window is open. The save writes them from the window, so the comparison below
        // would otherwise fail on them.
        for (auto [campo, caixa] : {std::pair{&contracts::Contrato::n1, w->n1}, {&contracts::Contrato::n2, w->n2},
                                    {&contracts::Contrato::n3, w->n3}, {&contracts::Contrato::n4, w->n4},
                                    {&contracts::Contrato::n5, w->n5}})
            c.*campo = caixa->text();
        // The window receives only the contract's code, as it does from the search, and loads the
        // rest itself.
        w->recebeContrato(c.CODIGO);
        QCOMPARE(w->A1->currentText(), c.a1);
        // Grava is called directly instead of clicking a control.
        w->Grava();
        QCOMPARE(services().lastMessage(), QStringLiteral("Operação realizada"));
        // The record stored again under the same code must equal the expected one, clauses
        // included.
        QCOMPARE(**contracts::contratoPorCodigo(c.CODIGO), c);
    }

    // The receipt: shown when its number is typed and R1 left, saved again by "Altera". The
    // school's header is the window's own (none stored here).
    void aReceiptShownIsSavedBackUnchanged()
    {
        cash::Recibo r;
        r.CODIGO = QStringLiteral("00001");
        r.R2 = QStringLiteral("Ana Souza");
        r.R3 = QStringLiteral("111.444.777-35");
        r.R4 = QDate(2024, 2, 29);
        r.R5 = QStringLiteral("Rua das Flores, 10");
        r.R6 = QStringLiteral("Centro");
        r.R7 = QStringLiteral("Campinas");
        r.R8 = QStringLiteral("SP");
        r.R9 = Money::fromUnits(15050);
        r.R10 = QStringLiteral("( Cento e cinquenta reais e cinquenta centavos.' ).");
        r.R11 = QStringLiteral("Pagamento de : mensalidade\nde março");
        r.R12 = QStringLiteral("Banco 1 / 000123");
        r.R13 = QStringLiteral("Bia");
        // The receipt is issued on the fixed day, with std::nullopt as the second argument, and
        // the issue must succeed before the window opens.
        QVERIFY(cash::emiteRecibo(r, std::nullopt, hoje).ok());

        auto *w = open<cash::RECIBO>();
        // The seven boxes the window fills on its own are copied into the expected record, for the
        // same reason as in the contract test.
        for (auto [campo, caixa] : {std::pair{&cash::Recibo::R15, w->R15}, {&cash::Recibo::R16, w->R16},
                                    {&cash::Recibo::R17, w->R17}, {&cash::Recibo::R18, w->R18},
                                    {&cash::Recibo::R19, w->R19}, {&cash::Recibo::R20, w->R20},
                                    {&cash::Recibo::R21, w->R21}})
            r.*campo = caixa->text();
        // Typing 1 and leaving the box brings up the receipt stored as 00001.
        typeOver(w->R1, QStringLiteral("1"));
        leave(w->R1);
        QCOMPARE(w->R2->currentText(), r.R2);
        w->R13->setFocus();
        clica(QStringLiteral("SSCommand4"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Alteração realizada com sucesso."));
        // The receipt read again by its number must equal the expected one, the two-line text
        // included.
        QCOMPARE(**cash::reciboPorNumero(r.CODIGO), r);
    }
};

// Builds the cases in a fixed order, which the row indexes rely on. Within one window the filled
// and blank boxes swap between its cases: in ALUNOS, the name case fills the number and the number
// case fills the name.
QList<Obrigatorio> RegistroNaTelaTest::obrigatorios()
{
    using P = QList<std::pair<QString, QString>>;
    // Turns the UTF-8 literals into QStrings, because the captions and messages carry accented
    // letters.
    const auto caso = [](const char *nome, std::function<QWidget *(WindowTest &)> abreJanela, const P &preenchidos,
                         const char *branco, const char *comando, const char *mensagem, const char *foco) {
        return Obrigatorio{QString::fromUtf8(nome), std::move(abreJanela), preenchidos, QString::fromUtf8(branco),
                           QString::fromUtf8(comando), QString::fromUtf8(mensagem), QString::fromUtf8(foco)};
    };
    // Stores an account to pay and builds the window before opening it, with NN set to 000001.
    // Each call stores the account again, because every test starts from fresh data files.
    const auto abreBaixa = [](WindowTest &t) -> QWidget * {
        umaContaAPagar();
        auto *w = new accounts::bxx;
        w->NN->setText(QStringLiteral("000001"));
        return static_cast<RegistroNaTelaTest &>(t).open(w);
    };
    const QString historico = QStringLiteral("Aluguel da sala");
    const QString curso = QStringLiteral("Informática");
    const QString numero = QStringLiteral("0001");
    const QString ana = QStringLiteral("Ana");
    // The openers are built once and shared by all the cases of the same window.
    const auto alunos = abre<registrations::ALUNOS>();
    const auto instruto = abre<registrations::INSTRUTO>();
    const auto recibo = abre<cash::RECIBO>();
    const auto caixa = abre<cash::CAIXA>();
    const auto contas = abre<accounts::Contas>();
    const auto cdhora = abre<registrations::CDHORA>();
    return {
        caso("ALUNOS Nome", alunos, P{{"C1", numero}}, "C2", "SSCommand1",
             "O campo [Nome], não pode ficar em branco.", "C2"),
        caso("ALUNOS Número", alunos, P{{"C2", ana}}, "C1", "SSCommand1",
             "O campo [Número], não pode ficar em branco.", "C1"),
        caso("INSTRUTO Nome", instruto, P{{"A1", numero}}, "A2", "SSCommand1",
             "O campo [Nome], não pode ficar em branco.", "A2"),
        caso("INSTRUTO Número", instruto, P{{"A2", ana}}, "A1", "SSCommand1",
             "O campo [Número], não pode ficar em branco.", "A1"),
        caso("RECIBO Recebemos de", recibo, P{{"R13", QStringLiteral("Bia")}}, "R2", "SSCommand1",
             "O campo [Recebemos de], não pode ficar em branco.", "R2"),
        caso("RECIBO Recebido por", recibo, P{{"R2", ana}}, "R13", "SSCommand1",
             "O campo [Recebido por], não pode ficar em branco.", "R13"),
        // The cash book tests the history first and sends the focus to the operation either way.
        caso("CAIXA Histórico", caixa, P{{"A3", QStringLiteral("DOC 1")}, {"A2", accounts::lancamentoCredito}}, "A6",
             "Command16", "O campo [Histórico], não pode ficar em branco.", "A2"),
        caso("CAIXA Operação", caixa, P{{"A3", QStringLiteral("DOC 1")}, {"A6", historico}}, "A2", "Command16",
             "O campo [Operação], não pode ficar em branco.", "A2"),
        caso("Contas Operação", contas, P{{"D6", historico}}, "D1", "SSCommand3",
             "O campo [Operação], não pode ficar em branco.", "D1"),
        caso("Contas Histórico", contas, P{{"D1", accounts::operacaoPagar}}, "D6", "SSCommand3",
             "O campo [Histórico], não pode ficar em branco.", "D6"),
        caso("bxx Operação", abreBaixa, P{{"D6", historico}}, "D1", "SSCommand1",
             "O campo [Operação], não pode ficar em branco.", "D1"),
        caso("bxx Histórico", abreBaixa, P{{"D1", QStringLiteral("pagar")}}, "D6", "SSCommand1",
             "O campo [Histórico], não pode ficar em branco.", "D6"),
        caso("CDHORA Grava Nome", cdhora, P{{"A4", QStringLiteral("T1")}}, "A1", "SSCommand1",
             "O campo [Nome], não pode ficar em branco.", "A1"),
        caso("CDHORA Grava Turno", cdhora, P{{"A1", curso}}, "A2", "SSCommand1",
             "O campo [Turno], não pode ficar em branco.", "A2"),
        caso("CDHORA Grava Dia da Semana", cdhora, P{{"A1", curso}, {"A2", QStringLiteral("Manhã")}}, "A3",
             "SSCommand1", "O campo [Dia da Semana], não pode ficar em branco.", "A3"),
        caso("CDHORA Grava Turma", cdhora,
             P{{"A1", curso}, {"A2", QStringLiteral("Manhã")}, {"A3", QStringLiteral("Segunda")}}, "A4", "SSCommand1",
             "O campo [Turma], não pode ficar em branco.", "A4"),
        caso("CDHORA Encerrar Curso", cdhora, P{{"A4", QStringLiteral("T1")}}, "A1", "SSCommand4",
             "O campo [Curso], não pode ficar em branco.", "A1"),
        caso("CDHORA Encerrar Turma", cdhora, P{{"A1", curso}}, "A4", "SSCommand4",
             "O campo [Turma], não pode ficar em branco.", "A4"),
    };
}

QTEST_MAIN(RegistroNaTelaTest)
#include "tst_registro_na_tela.moc"
