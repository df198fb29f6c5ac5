// A date box whose date does not exist takes today's date when it is left. Left with Tab, the user
// sees it happen. Left because a command was started — its button clicked, its menu entry chosen,
// its shortcut pressed — the command would store or print a date nobody saw: it is refused once,
// the user is told, and the box holds today's date selected, with the focus. One table over every
// window with such a box, driven with real clicks and keys; what the command would write is read
// back from the data file (or the window's own list, or the report it would print).

#include "account_fixtures.h"
#include "accounts/bxx.h"
#include "accounts/contas.h"
#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "agenda/ageimpe.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "cash/caixa.h"
#include "cash/impecx.h"
#include "class_fixtures.h"
#include "enrolment/matri.h"
#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "platform/widgets/button.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/instruto.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/common/value_boxes.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today
const QString curso = QStringLiteral("Informática");

// A click in the box, Ctrl+A and the digits typed over what it held.
void digitaNaCaixa(shell::DateBox *box, const QString &digitos)
{
    showTabOf(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCoreApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeText(box, digitos);
}

void clica(QWidget *botao)
{
    QTest::mouseClick(botao, Qt::LeftButton, {}, botao->rect().center());
    QCoreApplication::processEvents();
}

// Alt and the caption's underlined letter, pressed in the box the user is in: the button's click
// comes a moment later, as Qt animates it.
void atalho(QWidget *box, Qt::Key letra)
{
    QTest::keyClick(box, letra, Qt::AltModifier);
    QTest::qWait(250);
}

void umAlunoEUmaTurma()
{
    registrations::Aluno a;
    a.C1 = QStringLiteral("0007");
    a.C2 = QStringLiteral("Ana Souza");
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
    QCOMPARE(registrations::gravaTurma(umaTurma(curso, QStringLiteral("T1"))).resultado,
             registrations::GravacaoTurma::Resultado::Incluida);
}

QString contaGuardada()
{
    const auto c = accounts::contaPorCodigo(QStringLiteral("000001"));
    if (!c.ok() || !*c)
        return QStringLiteral("nenhuma");
    return QStringLiteral("%1 %2 %3 %4").arg((*c)->D2.toString(Qt::ISODate), (*c)->D3.toString(Qt::ISODate),
                                              (*c)->BX, (*c)->PG.toString(Qt::ISODate));
}

QString lancamentosGuardados()
{
    QStringList dias;
    const platform::ReadResult<QList<accounts::Lancamento>> todos = accounts::todosOsLancamentos();
    for (const accounts::Lancamento &l : *todos)
        dias << l.A1.toString(Qt::ISODate);
    return dias.join(u' ');
}

QString linhas(const QString &arquivo, const QString &tabela)
{
    platform::Database db(arquivo);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toString();
}

// One date box and one way of starting a command that stores or prints its date.
struct Caixa {
    QString nome;
    // Stores what the window needs, opens it and fills all but the date; the window, or null.
    std::function<QWidget *()> prepara;
    QString caixa; // the date box's objectName
    // The command, started as a person starts it, the focus still in the box.
    std::function<void(QWidget *janela, shell::DateBox *box)> comando;
    // What the command would have written, read back.
    std::function<QString(QWidget *janela)> gravado;
};

} // namespace

class DataTrocadaTest : public QObject, public WindowTest {
    Q_OBJECT

    QList<Caixa> caixas();

    QWidget *contas()
    {
        auto *w = open<accounts::Contas>();
        w->D6->setEditText(QStringLiteral("Aluguel da sala"));
        return w;
    }
    QWidget *baixa()
    {
        umaContaAPagar();
        auto *w = new accounts::bxx;
        w->NN->setText(QStringLiteral("000001"));
        return open(w);
    }
    QWidget *caixa()
    {
        auto *w = open<cash::CAIXA>();
        w->A2->setCurrentIndex(w->A2->findText(accounts::lancamentoCredito));
        w->A6->setEditText(QStringLiteral("Venda de apostila"));
        w->A5->setText(QStringLiteral("25,00"));
        return w;
    }
    // The class chosen, a student added with "< Lança", the fields of a save filled, no billing.
    QWidget *matricula()
    {
        umAlunoEUmaTurma();
        auto *w = open<enrolment::MATRI>();
        w->SSTab1->setCurrentIndex(0);
        typeOver(w->A1, curso);
        leave(w->A1);
        w->A2->setCurrentIndex(w->A2->findText(QStringLiteral("T1")));
        leave(w->A2);
        w->SSTab1->setCurrentIndex(1);
        typeOver(w->a10, QStringLiteral("0007"));
        clica(w->Command3);
        w->K1->setEditText(QStringLiteral("BOLETO"));
        w->K2->setEditText(QStringLiteral("Maria"));
        w->Check1->setChecked(false);
        return w;
    }
    QWidget *turma()
    {
        umAlunoEUmaTurma();
        auto *w = open<registrations::CDHORA>();
        w->A1->setFocus();
        w->A1->setEditText(curso);
        typeOver(w->A4, QStringLiteral("T1"));
        leave(w->A4);
        return w;
    }
    QWidget *aluno()
    {
        auto *w = open<registrations::ALUNOS>();
        w->C2->setEditText(QStringLiteral("Bia Lima"));
        return w;
    }
    QWidget *instrutor()
    {
        auto *w = open<registrations::INSTRUTO>();
        typeOver(w->A2, QStringLiteral("Carlos Lima"));
        return w;
    }
    QWidget *contato()
    {
        auto *w = open<agenda::TELE>();
        w->a11->setPlainText(QStringLiteral("Ligou pedindo o horário"));
        return w;
    }
    QWidget *relatorioDoCaixa() { return open<cash::Impecx>(); }
    QWidget *relatorioDaAgenda()
    {
        auto *w = open<agenda::ageimpe>();
        w->Report1.destination = platform::ReportDestination::Pdf;
        w->Report1.pdfPath = folder().filePath(QStringLiteral("agenda.pdf"));
        w->Report1.templateName.clear();
        return w;
    }

private slots:
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }
    void init() { QVERIFY(begin(todosOsArquivos())); }
    void cleanup()
    {
        closeReportPreviews();
        finish();
    }

    void commandStartedFromTheBoxIsRefusedOnce_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("digitos");
        const QList<Caixa> todas = caixas();
        for (int i = 0; i < todas.size(); ++i) {
            QTest::newRow(qPrintable(todas.at(i).nome + QStringLiteral(" 31/02/2027"))) << i << QStringLiteral("31022027");
            QTest::newRow(qPrintable(todas.at(i).nome + QStringLiteral(" 14/03"))) << i << QStringLiteral("1403");
        }
    }
    void commandStartedFromTheBoxIsRefusedOnce()
    {
        QFETCH(int, caixa);
        QFETCH(QString, digitos);
        const Caixa c = caixas().at(caixa);
        QWidget *w = c.prepara();
        QVERIFY(w);
        auto *box = w->findChild<shell::DateBox *>(c.caixa);
        QVERIFY(box);
        const QString antes = c.gravado(w);
        const qsizetype ditas = services().messages().size();

        digitaNaCaixa(box, digitos);
        QVERIFY(!box->date().isValid());
        c.comando(w, box);

        QCOMPARE(services().messageTexts().mid(ditas), QStringList{shell::dataTrocadaPelaDeHoje});
        QCOMPARE(c.gravado(w), antes);
        QCOMPARE(box->date(), hoje);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), box->text());
    }

    // Once told, the same command runs with the date the box shows.
    void theSecondCommandRunsWithTodaysDate_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("esperado");
        const QList<Caixa> todas = caixas();
        for (int i = 0; i < todas.size(); ++i) {
            if (todas.at(i).nome == QStringLiteral("Contas DATA VENC. click"))
                QTest::newRow("Contas DATA VENC.") << i << QStringLiteral("2024-03-15 2024-03-15");
            if (todas.at(i).nome == QStringLiteral("CAIXA date menu"))
                QTest::newRow("CAIXA date") << i << QStringLiteral("2024-03-15");
        }
    }
    void theSecondCommandRunsWithTodaysDate()
    {
        QFETCH(int, caixa);
        QFETCH(QString, esperado);
        const Caixa c = caixas().at(caixa);
        QWidget *w = c.prepara();
        QVERIFY(w);
        auto *box = w->findChild<shell::DateBox *>(c.caixa);
        digitaNaCaixa(box, QStringLiteral("31022027"));
        c.comando(w, box);
        c.comando(w, box);
        QVERIFY2(c.gravado(w).startsWith(esperado), qPrintable(c.gravado(w)));
        QCOMPARE(services().messageTexts().count(shell::dataTrocadaPelaDeHoje), 1);
    }

    // Tab leaves the box as ever: today's date put in without a word, the focus gone on.
    void tabStillReplacesWithoutAWord_data()
    {
        QTest::addColumn<int>("caixa");
        const QList<Caixa> todas = caixas();
        QStringList vistas;
        for (int i = 0; i < todas.size(); ++i) {
            const QString nome = todas.at(i).nome.section(u' ', 0, -2);
            if (vistas.contains(nome))
                continue;
            vistas << nome;
            QTest::newRow(qPrintable(nome)) << i;
        }
    }
    void tabStillReplacesWithoutAWord()
    {
        QFETCH(int, caixa);
        const Caixa c = caixas().at(caixa);
        QWidget *w = c.prepara();
        QVERIFY(w);
        auto *box = w->findChild<shell::DateBox *>(c.caixa);
        const QString antes = c.gravado(w);
        const qsizetype ditas = services().messages().size();
        digitaNaCaixa(box, QStringLiteral("31022027"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(box->date(), hoje);
        QVERIFY(!box->hasFocus());
        QCOMPARE(services().messages().size(), ditas);
        QCOMPARE(c.gravado(w), antes);
    }
};

QList<Caixa> DataTrocadaTest::caixas()
{
    using accounts::bxx;
    using accounts::Contas;
    const auto doBotao = [](const char *nome) {
        return [nome](QWidget *w, shell::DateBox *) { clica(w->findChild<QWidget *>(QString::fromLatin1(nome))); };
    };
    // Clicked on the window's menu bar, where the entry stands.
    const auto doMenu = [](const char *nome) {
        return [nome](QWidget *w, shell::DateBox *) {
            auto *entrada = w->findChild<QAction *>(QString::fromLatin1(nome));
            QVERIFY(entrada);
            choose(entrada);
            QCoreApplication::processEvents();
        };
    };
    const auto conta = [](QWidget *) { return contaGuardada(); };
    QList<Caixa> todas;

    // The account window: "&Inclui" clicked.
    for (const char *caixa : {"D2", "D3"}) {
        const QString rotulo = QString::fromLatin1(caixa) == u"D2" ? QStringLiteral("Contas DATA EMISSÃO")
                                                                   : QStringLiteral("Contas DATA VENC.");
        todas.append({rotulo + QStringLiteral(" click"), [this] { return contas(); }, QString::fromLatin1(caixa),
                      doBotao("SSCommand3"), conta});
    }

    // The settlement window: "&Altera" for the account's dates, "&Confirma" for the payment's.
    todas.append({QStringLiteral("bxx DATA EMISSÃO click"), [this] { return baixa(); }, QStringLiteral("D2"),
                  doBotao("SSCommand1"), conta});
    todas.append({QStringLiteral("bxx DATA VENC. click"), [this] { return baixa(); }, QStringLiteral("D3"),
                  doBotao("SSCommand1"), conta});
    todas.append({QStringLiteral("bxx DT.OPERAÇÃO click"), [this] { return baixa(); }, QStringLiteral("PG"),
                  doBotao("SSCommand4"), conta});

    // The cash book: "Grava" clicked, or chosen on its menu bar.
    const auto lancamentos = [](QWidget *) { return lancamentosGuardados(); };
    todas.append({QStringLiteral("CAIXA date click"), [this] { return caixa(); }, QStringLiteral("A1"),
                  doBotao("Command16"), lancamentos});
    todas.append({QStringLiteral("CAIXA date menu"), [this] { return caixa(); }, QStringLiteral("A1"),
                  doMenu("Grava"), lancamentos});

    // The enrolment window: its "Grava", for the class's start and its first instalment.
    const auto matriculas = [](QWidget *) {
        return QString::number(enrolment::matriculasDaTurma(curso, QStringLiteral("T1"))->size());
    };
    for (const char *caixa : {"A3", "a12"}) {
        const QString rotulo = QString::fromLatin1(caixa) == u"A3" ? QStringLiteral("MATRI DATA INÍCIO")
                                                                   : QStringLiteral("MATRI DATA 1ª MENSALIDADE");
        todas.append({rotulo + QStringLiteral(" click"), [this] { return matricula(); }, QString::fromLatin1(caixa),
                      doBotao("SSCommand1"), matriculas});
        todas.append({rotulo + QStringLiteral(" menu"), [this] { return matricula(); }, QString::fromLatin1(caixa),
                      doMenu("fghrt"), matriculas});
    }

    // The class window and the instructor window: their save.
    todas.append({QStringLiteral("CDHORA DATA INÍCIO click"), [this] { return turma(); }, QStringLiteral("A7"),
                  doBotao("SSCommand1"), [](QWidget *) {
                      const auto t = registrations::turmaDoCurso(curso, QStringLiteral("T1"));
                      return t.ok() && *t ? (**t).Domingo.toString(Qt::ISODate) : QStringLiteral("nenhuma");
                  }});
    todas.append({QStringLiteral("INSTRUTO DATA ENTRADA click"), [this] { return instrutor(); },
                  QStringLiteral("A3"), doBotao("SSCommand1"),
                  [](QWidget *) { return linhas(registrations::arquivoInstrutores, QStringLiteral("INSTRUTOR")); }});

    // The student window: "Inclui".
    todas.append({QStringLiteral("ALUNOS DATA NASC. click"), [this] { return aluno(); }, QStringLiteral("C3"),
                  doBotao("SSCommand1"),
                  [](QWidget *) { return linhas(registrations::arquivoAlunos, QStringLiteral("ALUNOS")); }});

    // The agenda: "< LANÇA", a plain button, puts the contact in the window's list.
    todas.append({QStringLiteral("TELE DT.CONTATO click"), [this] { return contato(); }, QStringLiteral("a4"),
                  doBotao("Command4"),
                  [](QWidget *w) { return QString::number(static_cast<agenda::TELE *>(w)->GridX->rows()); }});

    // The reports: the cash book's period, and the agenda's ("> &IMPRIMIR" is a plain button).
    todas.append({QStringLiteral("Impecx start click"), [this] { return relatorioDoCaixa(); }, QStringLiteral("A2"),
                  doBotao("SSCommand7"), [](QWidget *) { return QString::number(QApplication::topLevelWidgets().size()); }});
    for (const char *caixa : {"D1", "D2"}) {
        todas.append({QStringLiteral("ageimpe %1 click").arg(QString::fromLatin1(caixa)),
                      [this] { return relatorioDaAgenda(); }, QString::fromLatin1(caixa), doBotao("SSCommand2"),
                      [](QWidget *w) { return static_cast<agenda::ageimpe *>(w)->Report1.templateName; }});
    }
    todas.append({QStringLiteral("ageimpe D1 Alt+I"), [this] { return relatorioDaAgenda(); }, QStringLiteral("D1"),
                  [](QWidget *, shell::DateBox *box) { atalho(box, Qt::Key_I); },
                  [](QWidget *w) { return static_cast<agenda::ageimpe *>(w)->Report1.templateName; }});
    return todas;
}

QTEST_MAIN(DataTrocadaTest)
#include "tst_data_trocada_no_comando.moc"
