// Windows that load a record when the box naming it is left (the student's number, the class's
// code, the contact's name, the contract's student and module) load it again only when that box
// names another record than the one shown. A secretary who changes a field, clicks a tab away and
// back, clicks in the naming box again and then saves stores what she typed: leaving the box
// unchanged never puts the stored record back over her work.

#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "class_fixtures.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/instruto.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/records/escola.h"
#include "window_test.h"
#include "whole_program.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

// A click where a person clicks: in the middle of the box (of a list box's text).
void clicaEm(QWidget *box)
{
    // An editable list box takes the click on its line edit, so both the click and the focus check
    // below go to that edit; a plain box or a list box without an edit is clicked as given.
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        box = combo->lineEdit();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    // QTRY_VERIFY retries until the focus arrives, because focus can land only after queued events
    // run; the box must hold the focus so that the following save leaves it.
    QTRY_VERIFY(box->hasFocus());
}

// Another tab, then the first again, by clicks on the tab bar.
void voltaAPrimeiraAba(QTabWidget *abas)
{
    QTabBar *barra = abas->tabBar();
    // Needs at least two tabs: index 1 is clicked, then index 0, and each comparison proves that
    // the click really switched the page.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    QCOMPARE(abas->currentIndex(), 1);
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
    QCOMPARE(abas->currentIndex(), 0);
}

// One window: what is stored before it opens, how the record is loaded, the box that names it,
// the change the secretary types, the save, and what the files must then hold.
struct Janela {
    // Row name shown in the test output.
    QString nome;
    // Stores the record before the window opens; its QCOMPARE fails the row if the store does not
    // succeed.
    std::function<void()> guarda;
    // Opens the window and loads the stored record through its naming box; returns the window, or
    // null to fail the row.
    std::function<QWidget *(WindowTest &)> abreECarrega;
    // The box that names the record, clicked again just before the save.
    std::function<QWidget *(QWidget *)> chave;
    // The secretary's change, typed over one field of the loaded record.
    std::function<void(QWidget *)> altera;
    std::function<void(QWidget *)> grava;
    // Reads the changed field back from the data files after the save.
    std::function<QString()> gravado;
    // What gravado must return, so that the typed change, not the stored one, was kept.
    QString esperado;
};

} // namespace

// Each test function runs between begin and finish of WindowTest; the data-driven test walks every
// entry of janelas() through the same open, change, tab, click and save steps.
class ChaveDeixadaTest : public QObject, public WindowTest {
    Q_OBJECT

    static QList<Janela> janelas();

private slots:
    // Runs once, before any test function.
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }

    // A failed begin stops the test function at once.
    void init() { QVERIFY(begin(todosOsArquivos())); }
    void cleanup() { finish(); }

    void leavingTheNamingBoxUnchangedKeepsWhatWasTyped_data()
    {
        // One row per entry of janelas(); the row carries the entry's index, fetched as janela
        // below.
        umaLinhaPorCaso("janela", janelas());
    }

    void leavingTheNamingBoxUnchangedKeepsWhatWasTyped()
    {
        QFETCH(int, janela);
        // janelas() is rebuilt for each row, so an index fetched here names the same entry that
        // the data function counted.
        const Janela j = janelas().at(janela);
        j.guarda();
        QWidget *w = j.abreECarrega(*this);
        QVERIFY(w);
        j.altera(w);
        // Only windows with a tab widget named SSTab1 get the tab round trip; the others go
        // straight to the click in the naming box.
        if (auto *abas = w->findChild<QTabWidget *>(QStringLiteral("SSTab1")))
            voltaAPrimeiraAba(abas);
        // Clicking the naming box and then saving leaves that box unchanged; the row fails if that
        // leave reloads the stored record over the change.
        clicaEm(j.chave(w));
        j.grava(w);
        // For ALUNOS, the stored C6 must read "Olinda", the value typed, not the one stored
        // before.
        QCOMPARE(j.gravado(), j.esperado);
    }

    // Typing another name in the box still loads that record, as before.
    void leavingTheNamingBoxChangedLoadsTheOtherRecord()
    {
        QCOMPARE(registrations::incluiAluno(alunoCompleto(QStringLiteral("0001"), QStringLiteral("Ana"))).resultado, registrations::GravacaoAluno::Feita);
        QCOMPARE(registrations::incluiAluno(alunoCompleto(QStringLiteral("0002"), QStringLiteral("Bia"))).resultado, registrations::GravacaoAluno::Feita);
        auto *w = open<registrations::ALUNOS>();
        // Typing "1" and leaving loads the student stored as "0001", whose name Ana then shows in
        // C2.
        typeOver(w->C1, QStringLiteral("1"));
        leave(w->C1);
        QCOMPARE(w->C2->currentText(), QStringLiteral("Ana"));
        typeOver(w->C1, QStringLiteral("2"));
        leave(w->C1);
        QCOMPARE(w->C2->currentText(), QStringLiteral("Bia"));
        // After Bia was loaded, "0001" differs from the box's text, so leaving it reloads Ana even
        // though it names the first record again.
        typeOver(w->C1, QStringLiteral("0001"));
        leave(w->C1);
        QCOMPARE(w->C2->currentText(), QStringLiteral("Ana"));
    }
};

QList<Janela> ChaveDeixadaTest::janelas()
{
    using namespace registrations;
    QList<Janela> todas;

    todas.append({QStringLiteral("ALUNOS"),
                  [] { QCOMPARE(incluiAluno(alunoCompleto(QStringLiteral("0007"), QStringLiteral("Ana"))).resultado, GravacaoAluno::Feita); },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<ChaveDeixadaTest &>(t).open<ALUNOS>();
                      // Typing "7" and leaving loads student "0007", the one that guarda stored.
                      typeOver(w->C1, QStringLiteral("7"));
                      leave(w->C1);
                      return w;
                  },
                  [](QWidget *w) -> QWidget * { return static_cast<ALUNOS *>(w)->C1; },
                  [](QWidget *w) { typeOver(static_cast<ALUNOS *>(w)->C6, QStringLiteral("Olinda")); },
                  [](QWidget *w) { QTest::mouseClick(static_cast<ALUNOS *>(w)->SSCommand4, Qt::LeftButton); },
                  [] { return (*AlunoPorNumero(QStringLiteral("0007")))->C6; }, QStringLiteral("Olinda")});

    // The staff register is loaded from its number or its name; either box left unchanged keeps
    // what was typed.
    const auto umInstrutor = [] {
        Instrutor i;
        i.A1 = QStringLiteral("0003");
        i.A2 = QStringLiteral("Rui Lopes");
        i.A7 = QStringLiteral("3333-1111");
        QCOMPARE(incluiInstrutor(i).resultado, Gravacao::Feita);
    };
    // Two rows share one stored instructor: both load it by number, then one clicks A1 again and
    // the other A2 before the save.
    for (const bool peloNome : {false, true}) {
        todas.append({peloNome ? QStringLiteral("INSTRUTO, nome") : QStringLiteral("INSTRUTO, número"), umInstrutor,
                      [](WindowTest &t) -> QWidget * {
                          auto *w = static_cast<ChaveDeixadaTest &>(t).open<INSTRUTO>();
                          typeOver(w->A1, QStringLiteral("3"));
                          leave(w->A1);
                          return w;
                      },
                      [peloNome](QWidget *w) -> QWidget * {
                          auto *i = static_cast<INSTRUTO *>(w);
                          // The cast gives both branches of the conditional the same pointer type.
                          return peloNome ? static_cast<QWidget *>(i->A2) : i->A1;
                      },
                      [](QWidget *w) { typeOver(static_cast<INSTRUTO *>(w)->A7, QStringLiteral("3333-2222")); },
                      [](QWidget *w) { QTest::mouseClick(static_cast<INSTRUTO *>(w)->SSCommand4, Qt::LeftButton); },
                      [] { return (*instrutorPorNumero(QStringLiteral("0003")))->A7; }, QStringLiteral("3333-2222")});
    }

    todas.append({QStringLiteral("CDHORA"),
                  [] {
                      QCOMPARE(gravaTurma(umaTurma(QStringLiteral("Inglês"), QStringLiteral("I1"))).resultado,
                               GravacaoTurma::Resultado::Incluida);
                  },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<ChaveDeixadaTest &>(t).open<CDHORA>();
                      // The course is put in A1 without a leave; leaving A4 with "I1" then loads
                      // the class of that course.
                      w->A1->setFocus();
                      w->A1->setEditText(QStringLiteral("Inglês"));
                      typeOver(w->A4, QStringLiteral("I1"));
                      leave(w->A4);
                      return w;
                  },
                  [](QWidget *w) -> QWidget * { return static_cast<CDHORA *>(w)->A4; },
                  [](QWidget *w) { typeOver(static_cast<CDHORA *>(w)->A5, QStringLiteral("21:30")); },
                  [](QWidget *w) { QTest::mouseClick(static_cast<CDHORA *>(w)->SSCommand1, Qt::LeftButton); },
                  [] { return (*turmaDoCurso(QStringLiteral("Inglês"), QStringLiteral("I1")))->A5; },
                  QStringLiteral("21:30")});

    todas.append({QStringLiteral("TELE"),
                  [] {
                      agenda::Contato c;
                      c.A2 = QStringLiteral("Padaria Sol");
                      c.A1 = QStringLiteral("3232-0000");
                      c.a4 = QStringLiteral("01/03/2024");
                      c.a7 = QStringLiteral("08:00:00");
                      c.a11 = QStringLiteral("primeira conversa");
                      // The date, time and comment form the contact's only history line at first.
                      QCOMPARE(agenda::substituiContato(c, {{c.a4, c.a7, c.a11}}).resultado,
                               agenda::Substituicao::Feita);
                  },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<ChaveDeixadaTest &>(t).open<agenda::TELE>();
                      typeOver(w->a2, QStringLiteral("Padaria Sol"));
                      leave(w->a2);
                      return w;
                  },
                  [](QWidget *w) -> QWidget * { return static_cast<agenda::TELE *>(w)->a2; },
                  [](QWidget *w) {
                      auto *tele = static_cast<agenda::TELE *>(w);
                      typeOver(tele->a11, QStringLiteral("ligou de novo"));
                      // Command4 adds the typed comment as a second history line, before the save.
                      QTest::mouseClick(tele->Command4, Qt::LeftButton);
                  },
                  [](QWidget *w) { QTest::mouseClick(static_cast<agenda::TELE *>(w)->SSCommand1, Qt::LeftButton); },
                  [] {
                      QStringList comentarios;
                      const auto lidos = agenda::leContato(QStringLiteral("Padaria Sol"));
                      for (const agenda::Contato &c : *lidos)
                          comentarios << c.a11;
                      // Joined with '|', so that the expected value checks both history lines and
                      // their order.
                      return comentarios.join(u'|');
                  },
                  QStringLiteral("primeira conversa|ligou de novo")});

    // The contract window loads by student name in A1 and course in C17; its save is the menu
    // action sdf, and the check reads back the contract stored under code "00001".
    todas.append({QStringLiteral("contra"),
                  [] {
                      QCOMPARE(incluiAluno(alunoCompleto(QStringLiteral("0001"), QStringLiteral("Ana Souza"))).resultado, GravacaoAluno::Feita);
                      QCOMPARE(gravaTurma(umaTurma(QStringLiteral("Informática"), QStringLiteral("T1"))).resultado,
                               GravacaoTurma::Resultado::Incluida);
                  },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<ChaveDeixadaTest &>(t).open<contracts::contra>();
                      w->A1->setFocus();
                      w->A1->setEditText(QStringLiteral("Ana Souza"));
                      leave(w->A1);
                      w->C17->setFocus();
                      w->C17->setEditText(QStringLiteral("Informática"));
                      leave(w->C17);
                      return w;
                  },
                  [](QWidget *w) -> QWidget * { return static_cast<contracts::contra *>(w)->A1; },
                  [](QWidget *w) {
                      typeOver(static_cast<contracts::contra *>(w)->A4, QStringLiteral("Rua Nova, 5"));
                  },
                  [](QWidget *w) { choose(static_cast<contracts::contra *>(w)->sdf); },
                  [] { return (*contracts::contratoPorCodigo(QStringLiteral("00001")))->a4; },
                  QStringLiteral("Rua Nova, 5")});
    // Built in the same order at every call, so the row indexes stay stable.
    return todas;
}

// Supplies main, which runs the slots in order: initTestCase, then init and cleanup around each
// test row.
QTEST_MAIN(ChaveDeixadaTest)
#include "tst_chave_deixada.moc"
