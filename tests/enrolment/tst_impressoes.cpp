// The enrolment window's three prints and the statistics window: the booklet through its number
// prompt, the class list and the enrolment form by their selections, the month's statistics, and
// the four templates as they lay out a small school.

#include "class_fixtures.h"
#include "enrolment/carne.h"
#include "enrolment/estati.h"
#include "enrolment/matri.h"
#include "carne_fixtures.h"
#include "carne_prompt.h"
#include "enrolment/records/carne.h"
#include "enrolment/records/data_files.h"
#include "enrolment/records/estatistica.h"
#include "enrolment/records/matricula.h"
#include "golden_pages.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/masked_edit.h"
#include "platform/widgets/picture_button.h"
#include "registrations/records/data_files.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/records/data_files.h"
#include "staging_failure.h"
#include "window_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace enrolment;
using platform::Answer;

namespace {

// Tests that drive the enrolment and statistics windows the way a user would and then check what
// those clicks left behind. Each test begins with fresh data files for the shell, registrations
// and enrolment, the date set to 15 March 2024, the school's name and the four report templates.
// Helpers write enrolment rows straight into the database, fill the enrolment window field by
// field, and answer the booklet's number prompt through respondeNumero. The checks read the
// booklet counter, the staged coupons, the report settings left in Report1, the visible previews
// and the messages shown, and compare rendered pages with golden files.
const QString escola = QStringLiteral("Escola Modelo de Cursos");
const QString informatica = QStringLiteral("Informática");

// Inserts one enrolment row straight into the enrolments file, without using any window. Every row
// gets the same dates, time and amounts; only code, course, class, student and status change. The
// status defaults to "Matriculado", and tests pass "APROVADO" or "Concluído" when they need other
// rows.
void matricula(qint64 codigo, const QString &curso, const QString &turma, const QString &aluno,
               const QString &posicao = QStringLiteral("Matriculado"))
{
    Matricula m;
    m.Codigo = codigo;
    m.A1 = curso;
    m.A2 = turma;
    m.A3 = QDate(2024, 3, 4);
    m.A4 = QStringLiteral("NOITE");
    m.A5 = QStringLiteral("19:00");
    m.A7 = platform::Money::fromUnits(5000);
    m.A8 = QStringLiteral("4");
    m.A9 = platform::Money::fromUnits(15000);
    // Pads the code with zeros to four digits, base 10: code 5 becomes "0005", and 12345 keeps all
    // five digits.
    m.A10 = QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
    m.A11 = aluno;
    m.A12 = QDate(2024, 3, 31);
    m.A13 = QDate(2024, 3, 1);
    m.A14 = posicao;
    m.k1 = QStringLiteral("CARNE");
    m.k2 = QStringLiteral("Rita");
    platform::Database db(arquivoMatriculas);
    QVERIFY(db.exec(tabelaMatricula().insertStatement(), tabelaMatricula().values(m)));
}

// Only visible top-level previews are counted, so a preview that has been hidden or deleted no
// longer affects the counts the tests compare.
QList<platform::ReportPreview *> previews()
{
    QList<platform::ReportPreview *> abertas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
            abertas.append(p);
    return abertas;
}

// An entry chosen in a drop-down list, as a click on it chooses it (the same entry again, too).
void escolhe(QComboBox *lista, const QString &entrada)
{
    // findText matches exactly and is case sensitive by default. setCurrentIndex alone signals
    // nothing when the index does not change and never emits activated, so the signal is emitted
    // here to refill even when the same month is chosen again.
    const int i = lista->findText(entrada);
    QVERIFY(i >= 0);
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// Another computer prints a booklet: from the number typed there, or from its own proposal when none
// is given (the first argument empty), with that many coupons.
const bool carneLa = OtherComputer::define(QStringLiteral("carne"), [](const QStringList &args) {
    // args[0] is the number typed on the other computer, or empty to use its proposal; args[1] is
    // the coupon count.
    DadosDoCarne dados;
    dados.Nome = QStringLiteral("Bruno Lima");
    dados.primeiroVencimento = QDate(2024, 2, 10);
    dados.parcelas = args.at(1).toInt();
    // A proposal that cannot be read ends with exit code 1, and the caller compares the exit code
    // with 0.
    const platform::ReadResult<qint64> proposta = numeroPropostoDoCarne();
    if (!proposta.ok())
        return 1;
    const bool digitado = !args.at(0).isEmpty();
    return preparaCarne(dados, digitado ? args.at(0).toLongLong() : *proposta,
                        digitado ? registrations::OrigemDoNumero::Digitado : registrations::OrigemDoNumero::Proposto)
                   .ok()
               ? 0
               : 1;
});

// On failure the error message is returned in place of the pages, so a golden comparison shows why
// rendering failed instead of showing an empty text.
QString impresso(const platform::ReportSettings &settings)
{
    platform::RenderedReport rendered;
    const platform::ReportResult r = platform::renderReport(settings, &rendered);
    return r.ok() ? rendered.describe() : r.message;
}

} // namespace

// open, leave, typeOver, folder, services, begin, finish and verifyGolden used below come from
// WindowTest.
class ImpressoesTest : public QObject, public WindowTest {
    Q_OBJECT

    void instalaModelos()
    {
        // Copies each template from the source tree into the test folder under the same name. A
        // template that cannot be opened fails the test and names the template.
        for (const QString modelo : {"Carne.rpt", "Matri.rpt", "matrix.rpt", "Estati.rpt"}) {
            QFile file(QStringLiteral(VESDRA_TEST_DIR "/../../templates/") + modelo);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(modelo));
            folder().writeText(modelo, QString::fromUtf8(file.readAll()));
        }
    }

    // The booklet's values, typed into the window as a person leaves them.
    MATRI *matriComAluno(int parcelas = 4)
    {
        // Both classes must be saved before the window opens, because matriPreenchida picks T1
        // from the class list that the window loads for the course.
        for (const QString codigo : {"T1", "T2"})
            if (registrations::gravaTurma(umaTurma(informatica, codigo)).resultado
                != registrations::GravacaoTurma::Resultado::Incluida)
                QTest::qFail("the class could not be saved", __FILE__, __LINE__);
        return matriPreenchida(parcelas);
    }

    MATRI *matriPreenchida(int parcelas = 4)
    {
        // A1 is left before A2 is used, so the course's classes are in A2 when T1 is searched for.
        // If T1 is missing, findText gives -1 and setCurrentIndex(-1) clears the selection.
        auto *w = open<MATRI>();
        typeOver(w->A1, informatica);
        leave(w->A1);
        w->A2->setCurrentIndex(w->A2->findText(QStringLiteral("T1")));
        leave(w->A2);
        // The number of instalments decides how many coupons the booklet gets: the default 4 gives
        // four coupons, as the tests check.
        w->A8->setText(QString::number(parcelas));
        w->A9->setText(QStringLiteral("150,00"));
        w->a12->setDate(QDate(2024, 1, 31));
        w->a11->setEditText(QStringLiteral("Ana Souza"));
        w->X3->setText(escola);
        w->X4->setText(QStringLiteral("(81) 3333-4444 Recife PE"));
        w->X1->setText(QStringLiteral("Pague em dia e ganhe desconto."));
        w->X2->setText(QStringLiteral("Após o vencimento, multa de 2%."));
        return w;
    }

private slots:
    // Brazilian Portuguese formatting is what the expected texts assume, for example "04/03/2024"
    // and "150,00".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void init()
    {
        // The date is fixed to 15 March 2024, so the statistics window opens on MARÇO of 2024.
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + enrolment::arquivosDaMatricula()));
        services().setToday(QDate(2024, 3, 15));
        shell::estadoDaSessao().defineNomeEscola(escola);
        instalaModelos();
        platform::Database db(registrations::arquivoHorarios);
        // The index is dropped in every setup, before any class is saved. statisticsOfTheMonth
        // then saves Informática T1 twice.
        QVERIFY(db.exec(QStringLiteral("DROP INDEX HORA_turma")));
    }

    void cleanup()
    {
        // Previews are closed before the files are released, so previews() in the next test starts
        // with none.
        closeReportPreviews();
        finish();
    }

    // Counter 21: the prompt proposes 22; the number typed numbers the coupons, and the counter
    // keeps the one after the last.
    void printsTheBookletFromTheTypedNumber()
    {
        guardaContadorDoCarne(21);
        MATRI *w = matriComAluno();
        QString proposto;
        // With the counter at 21 the proposal is 22. The typed 100 gives coupons 100 to 103, and
        // the counter becomes 104.
        respondeNumero(this, QStringLiteral("100"), &proposto);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(proposto, QStringLiteral("22"));
        QCOMPARE(cuponsDoCarne(), (QStringList{"00100", "00101", "00102", "00103"}));
        QCOMPARE(contadorDoCarne(), 104);
        QCOMPARE(w->Report1.dataFile, caminhoImCarne());
        QCOMPARE(w->Report1.templateName, QStringLiteral("Carne.rpt"));
        QVERIFY(w->Report1.selection.isEmpty());
        QCOMPARE(w->Report1.destination, platform::ReportDestination::Preview);
        QCOMPARE(previews().size(), 1);
        QVERIFY(services().messages().isEmpty());

        // Closing the prompt keeps the proposal: one number is skipped after the last booklet.
        respondeNumero(this, QString(), &proposto);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(proposto, QStringLiteral("105"));
        QCOMPARE(cuponsDoCarne(), (QStringList{"00105", "00106", "00107", "00108"}));
        QCOMPARE(contadorDoCarne(), 109);
    }

    // Counter 21: the prompt proposes 22, and another computer prints a booklet while it waits.
    // A proposal left as it was and used there meanwhile starts at the stored counter, and says
    // so; a proposal nobody used is used silently; a number typed is used as typed. The counter is
    // never written below what the other computer stored, but for a number typed here.
    void aBookletPrintedElsewhereWhileThePromptWaits_data()
    {
        // Traces of the rows. When the other computer accepts its proposal 22 with 6 coupons, it
        // uses 22 to 27 and stores 28, so the booklet here takes 28 to 31 and leaves 32. When 100
        // is typed there, it uses 100 to 105 and the booklet here starts at 106. When 20 is typed
        // there with 2 coupons, it uses 20 and 21, so the proposal 22 is still free and no message
        // appears.
        QTest::addColumn<QString>("la");      // typed there; empty: its own proposal
        QTest::addColumn<int>("cuponsLa");    // 0: nobody else prints
        QTest::addColumn<QString>("aqui");    // "enter": the proposal as it was
        QTest::addColumn<QStringList>("cupons");
        QTest::addColumn<qint64>("contador");
        QTest::addColumn<QString>("mensagem");
        const QStringList de28{"00028", "00029", "00030", "00031"};
        const QStringList de22{"00022", "00023", "00024", "00025"};
        QTest::newRow("the proposal used there: from the stored counter")
            << QString() << 6 << "enter" << de28 << qint64(32)
            << "Outro computador imprimiu um carnê enquanto esta janela esperava: o número 22 pode já ter sido usado. O carnê "
               "começa em 28.";
        QTest::newRow("a higher number typed there")
            << "100" << 6 << "enter" << QStringList{"00106", "00107", "00108", "00109"} << qint64(110)
            << "Outro computador imprimiu um carnê enquanto esta janela esperava: o número 22 pode já ter sido usado. O carnê "
               "começa em 106.";
        QTest::newRow("nobody else printed") << QString() << 0 << "enter" << de22 << qint64(26) << QString();
        QTest::newRow("there, a booklet ending just before the proposal")
            << "20" << 2 << "enter" << de22 << qint64(26) << QString();
        QTest::newRow("there, a lower number typed") << "5" << 6 << "enter" << de22 << qint64(26) << QString();
        // A number typed here wins even over the other computer's counter of 28: typing 10 gives
        // 10 to 13 and leaves the counter at 14.
        QTest::newRow("a number typed here, lower than the stored counter")
            << QString() << 6 << "10" << QStringList{"00010", "00011", "00012", "00013"} << qint64(14) << QString();
        QTest::newRow("a number typed here, among the numbers used there")
            << QString() << 6 << "23" << QStringList{"00023", "00024", "00025", "00026"} << qint64(27) << QString();
    }

    void aBookletPrintedElsewhereWhileThePromptWaits()
    {
        QFETCH(QString, la);
        QFETCH(int, cuponsLa);
        QFETCH(QString, aqui);
        QFETCH(QStringList, cupons);
        QFETCH(qint64, contador);
        QFETCH(QString, mensagem);
        guardaContadorDoCarne(21);
        MATRI *w = matriComAluno();
        QString proposto;
        // Starts at the counter stored before the print. It is updated only when the other
        // computer actually prints.
        qint64 contadorLa = 21;
        // The lambda runs while the prompt is still open. The other booklet therefore lands
        // between the proposal and the answer given here.
        respondeNumero(this, aqui, &proposto, [&] {
            if (cuponsLa == 0)
                return;
            QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("carne"), {la, QString::number(cuponsLa)}), 0);
            contadorLa = contadorDoCarne();
        });
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(proposto, QStringLiteral("22"));
        QCOMPARE(cuponsDoCarne(), cupons);
        QCOMPARE(contadorDoCarne(), contador);
        // This lower bound is checked only when the proposal is accepted. A number typed here may
        // take the counter below the other computer's value, as the row typing 10 does.
        if (aqui == u"enter")
            QVERIFY(contadorDoCarne() >= contadorLa);
        // An empty expected message means that no message was shown at all.
        QCOMPARE(services().messageTexts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(previews().size(), 1);
    }

    // A counter that cannot be read: the prompt proposes what the program's last booklet left,
    // the number after its last coupon, or the number typed when that booklet was not staged;
    // closing the enrolment window and opening it again does not forget it.
    void anUnreadableCounterProposesWhatTheLastBookletLeft()
    {
        // The first window prints 100 to 103, leaving the counter at 104. That window is then
        // closed and deleted before a second one opens, so the proposal cannot come from the first
        // window's own fields.
        guardaContadorDoCarne(21);
        QPointer<MATRI> primeira = matriComAluno();
        respondeNumero(this, QStringLiteral("100"));
        QTest::mouseClick(primeira->Command5, Qt::LeftButton);
        QCOMPARE(contadorDoCarne(), 104);
        // Deletes the preview from the first print, so the first window can close on its own.
        qDeleteAll(previews());
        primeira->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(primeira->close());
        // Closing with WA_DeleteOnClose deletes the window later, so the test waits until the
        // QPointer becomes null.
        QTRY_VERIFY(primeira.isNull());
        MATRI *w = matriPreenchida();
        {
            platform::Database db(arquivoCarne);
            // Renaming the table makes the stored counter unreadable while the enrolment window
            // stays open.
            QVERIFY(db.exec(QStringLiteral("ALTER TABLE Carne RENAME TO Guardado")));
        }

        QString proposto;
        respondeNumero(this, QStringLiteral("300"), &proposto);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        // 104 is the number after the last coupon, 103, of the first window's booklet. Typing 300
        // then fails at staging and shows a message about preparing the booklet.
        QCOMPARE(proposto, QStringLiteral("104"));
        QVERIFY(services().lastMessage().contains(QStringLiteral("preparar o carnê")));
        respondeNumero(this, QString(), &proposto);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        // That booklet was not staged, so the next prompt proposes 300, the number typed for it.
        QCOMPARE(proposto, QStringLiteral("300"));
    }

    // The three prints stand numbered from top to bottom, and the Tab takes them in that order.
    void thePrintsTakeTheTabInTheirNumbers()
    {
        MATRI *w = open<MATRI>();
        QTabBar *abas = w->SSTab1->tabBar();
        // A click on the third tab puts the focus on Command2. QTRY is used because the focus may
        // move only after the click has been handled.
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(2).center());
        QCOMPARE(w->SSTab1->currentIndex(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), w->Command2);
        for (QWidget *seguinte : std::initializer_list<QWidget *>{w->Command5, w->Command1, w->X3}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), seguinte);
        }
    }

    void aTextThatIsNoNumberKeepsThePromptOpen()
    {
        // The prompt is shown on its own with 7 proposed. Text that is not a number keeps the
        // prompt open and the number at 7; "12" closes it.
        Carne carne;
        carne.propoe(7);
        carne.show();
        QTest::keyClicks(carne.A1, QStringLiteral("abc"));
        QTest::keyClick(carne.A1, Qt::Key_Return);
        QVERIFY(carne.isVisible());
        QCOMPARE(carne.numero(), 7);
        carne.A1->setText(QStringLiteral("12"));
        QTest::keyClick(carne.A1, Qt::Key_Return);
        QVERIFY(!carne.isVisible());
        QCOMPARE(carne.numero(), 12);
    }

    // A staging that fails tells the user, prints nothing and leaves the counter.
    void aFailedStagingStopsTheBooklet()
    {
        // With the counter at 9, a two-coupon booklet takes 10 and 11 and leaves 12. The next
        // booklet is proposed 13 and aborts at its second coupon, 00014.
        guardaContadorDoCarne(9);
        MATRI *w = matriComAluno(2);
        respondeNumero(this, QString());
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(contadorDoCarne(), 12);
        qDeleteAll(previews());
        respondeNumero(this, QString());
        {
            testsupport::OnTheNewStagingFile falha(
                caminhoImCarne(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON ImCarne WHEN NEW.Codigo = '00014' "
                                      "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
            QTest::mouseClick(w->Command5, Qt::LeftButton);
            // came() is checked so the test also fails when the print never reached the staging
            // file carrying the trigger.
            QVERIFY(falha.came());
        }
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().contains(QStringLiteral("preparar o carnê")));
        // The failed booklet leaves the counter at 12. The staged coupons are still those of the
        // earlier booklet, 10 and 11.
        QCOMPARE(contadorDoCarne(), 12);
        QCOMPARE(cuponsDoCarne(), (QStringList{"00010", "00011"}));
        QVERIFY(previews().isEmpty());
    }

    void anInvalidFirstDueDateStopsBeforeThePrompt()
    {
        guardaContadorDoCarne(9);
        MATRI *w = matriComAluno(2);
        // With no prompt answer prepared, an empty first due date has to stop before the number
        // prompt; the counter stays at 9.
        w->a12->setText(QString());
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), QStringLiteral("Data da 1ª mensalidade inválida. O carnê não foi impresso."));
        QCOMPARE(contadorDoCarne(), 9);
    }

    // The class list: the saved enrolments of the class; the form: the student's in the course,
    // in any class, with the school's name, which stays set for the next print.
    void classListAndFormSelectTheSavedEnrolments()
    {
        // Ana Souza is enrolled in T1 and T2 of Informática and also in Inglês. Bia's enrolment in
        // T1 has a different status, and Caio's name contains an apostrophe.
        matricula(1, informatica, QStringLiteral("T1"), QStringLiteral("Bia Lima"), QStringLiteral("APROVADO"));
        matricula(2, informatica, QStringLiteral("T1"), QStringLiteral("Ana Souza"));
        matricula(3, informatica, QStringLiteral("T2"), QStringLiteral("Ana Souza"));
        matricula(4, QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("Ana Souza"));
        matricula(5, informatica, QStringLiteral("T2"), QStringLiteral("Caio D'Ávila"));
        MATRI *w = matriComAluno();

        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(w->Report1.dataFile, arquivoMatriculas);
        QCOMPARE(w->Report1.templateName, QStringLiteral("Matri.rpt"));
        verifyGolden(impresso(w->Report1), QStringLiteral(VESDRA_TEST_DIR "/impressao/matri.expected"));

        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(w->Report1.templateName, QStringLiteral("matrix.rpt"));
        // The school's name reaches the form template through formula X1. It is checked again
        // after the class list is printed.
        QCOMPARE(w->Report1.formulas.value(QStringLiteral("X1")), escola);
        verifyGolden(impresso(w->Report1), QStringLiteral(VESDRA_TEST_DIR "/impressao/matrix.expected"));

        // A quote in a name is a value like any other.
        w->a11->setEditText(QStringLiteral("Caio D'Ávila"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        platform::RenderedReport paginas;
        QVERIFY(platform::renderReport(w->Report1, &paginas).ok());
        QCOMPARE(paginas.pages.size(), 1);

        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(w->Report1.formulas.value(QStringLiteral("X1")), escola);
        QVERIFY(services().messages().isEmpty());
    }

    void bookletPages()
    {
        guardaContadorDoCarne(21);
        MATRI *w = matriComAluno();
        respondeNumero(this, QString());
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        verifyGolden(impresso(w->Report1), QStringLiteral(VESDRA_TEST_DIR "/impressao/carne.expected"));
    }

    // March 2024 opens with its closed classes; choosing again refills; Esc stages and asks.
    void statisticsOfTheMonth()
    {
        // T1 is saved twice, T2 has no end date, and T3 starts in April. Only T1 and Inglês I1 are
        // expected for March, each in a single row.
        turmaComDatas(informatica, QStringLiteral("T1"), QDate(2024, 3, 4), QDate(2024, 6, 28));
        turmaComDatas(informatica, QStringLiteral("T1"), QDate(2024, 3, 4), QDate(2024, 6, 28));
        turmaComDatas(QStringLiteral("Inglês"), QStringLiteral("I1"), QDate(2024, 3, 11), QDate(2024, 7, 5));
        turmaComDatas(informatica, QStringLiteral("T2"), QDate(2024, 3, 18), QDate());
        turmaComDatas(informatica, QStringLiteral("T3"), QDate(2024, 4, 1), QDate(2024, 7, 1));
        matricula(1, informatica, QStringLiteral("T1"), QStringLiteral("Bia Lima"), QStringLiteral("APROVADO"));
        matricula(2, informatica, QStringLiteral("T1"), QStringLiteral("Ana Souza"), QStringLiteral("Concluído"));
        matricula(3, informatica, QStringLiteral("T2"), QStringLiteral("Ana Souza"), QStringLiteral("APROVADO"));
        matricula(4, QStringLiteral("Inglês"), QStringLiteral("I1"), QStringLiteral("Caio Reis"));

        auto *w = open<Estati>();
        // 101 years from 1974 reach 2074. The current entry 2024 and MARÇO come from the date
        // fixed in init.
        QCOMPARE(w->A1->count(), 101);
        QCOMPARE(w->A1->itemText(0), QStringLiteral("1974"));
        QCOMPARE(w->A1->currentText(), QStringLiteral("2024"));
        QCOMPARE(w->A2->currentText(), QStringLiteral("MARÇO"));
        // Row 0 of the grid is skipped, and the cells of each remaining row are joined with '|'.
        // T1's two enrolments show as 2 and 1 in the count columns.
        const auto linhas = [w] {
            QStringList todas;
            for (int r = 1; r < w->Grid1->rows(); ++r) {
                QStringList celulas;
                for (int c = 0; c < w->Grid1->cols(); ++c)
                    celulas << w->Grid1->textMatrix(r, c);
                todas << celulas.join(u'|');
            }
            return todas;
        };
        const QStringList marco{QStringLiteral("Informática|04/03/2024|2|28/06/2024|1|19:00|T1"),
                                QStringLiteral("Inglês|11/03/2024|1|05/07/2024|0|19:00|I1")};
        QCOMPARE(linhas(), marco);
        // Choosing MARÇO again gives the same two rows rather than adding to them, so refilling
        // replaces the grid.
        escolhe(w->A2, QStringLiteral("MARÇO"));
        QCOMPARE(linhas(), marco);
        escolhe(w->A2, QStringLiteral("ABRIL"));
        QCOMPARE(linhas(), QStringList{QStringLiteral("Informática|01/04/2024|0|01/07/2024|0|19:00|T3")});
        escolhe(w->A2, QStringLiteral("MARÇO"));

        // No to the question: nothing printed, but the list is staged.
        services().answer(Answer::No);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(services().lastMessage(), QStringLiteral("Deseja Visualizar impressão?"));
        QCOMPARE(estatisticaPreparada()->size(), 2);
        QVERIFY(previews().isEmpty());
        QCOMPARE(w->Report1.dataFile, caminhoEstati());
        QCOMPARE(w->Report1.templateName, QStringLiteral("Estati.rpt"));

        // Answering Yes and clicking Command2 opens one preview. Its rendered pages are then
        // compared with the golden file.
        services().answer(Answer::Yes);
        w->Command2->click();
        QCOMPARE(previews().size(), 1);
        verifyGolden(impresso(w->Report1), QStringLiteral(VESDRA_TEST_DIR "/impressao/estati.expected"));
    }
};

VESDRA_TEST_MAIN(ImpressoesTest)
#include "tst_impressoes.moc"
