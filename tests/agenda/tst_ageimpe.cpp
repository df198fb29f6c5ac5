// The agenda's reports window: what each report selects, the names it requires, the dates it puts
// right, and the three templates as they print a few contacts.

#include "agenda/ageimpe.h"
#include "agenda/records/contato.h"
#include "agenda/records/data_files.h"
#include "platform/desktop/printing.h"
#include "platform/report/report.h"
#include "platform/widgets/combo_box.h"
#include "shell/common/value_boxes.h"
#include "window_test.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace agenda;

namespace {

const QString hoje = QStringLiteral("15/03/2024"); // the scripted services' today
// Every contact that init saves. impressos checks a report for these names in this order, so the
// expected lists follow the same order.
const QStringList todos{"Padaria Sol", "Padaria Lua", "Bar Central", "Sem Data", "Antes", "Hoje"};

// Saves a contact with one history line whose comment is "Comentário de " plus the name. impressos
// later uses that comment to tell which contacts a report printed.
void guarda(const QString &nome, const QDate &retorno, const QString &agendadoPor)
{
    Contato c;
    c.A2 = nome;
    c.A5 = retorno;
    c.A1 = QStringLiteral("3232-0000");
    c.A10 = agendadoPor;
    QCOMPARE(substituiContato(c, {{QStringLiteral("01/03/2024"), QStringLiteral("10:00:00"),
                                   QStringLiteral("Comentário de ") + nome}})
                 .resultado,
             Substituicao::Feita);
}

} // namespace

// Each test starts from the agenda's data files, the three report templates and the six contacts
// saved in init.
class AgeimpeTest : public QObject, public WindowTest {
    Q_OBJECT

    void instalaModelos()
    {
        // Copies the TELE1 to TELE3 templates from the source tree into the test folder, next to
        // the data files.
        for (const QString modelo : {"TELE1.rpt", "TELE2.rpt", "TELE3.rpt"}) {
            QFile file(QFINDTESTDATA("../../templates/" + modelo));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(modelo));
            folder().writeText(modelo, QString::fromUtf8(file.readAll()));
        }
    }

    // Prints with the window's settings, into a PDF rather than the preview, and gives what the
    // report laid out.
    QString imprime(ageimpe *w)
    {
        w->Report1.destination = platform::ReportDestination::Pdf;
        w->Report1.pdfPath = folder().filePath(QStringLiteral("agenda.pdf"));
        // templateName is cleared before the click, so an empty value afterwards means the window
        // picked no report, either because no option was set or because a check stopped the print.
        w->Report1.templateName.clear();
        QTest::mouseClick(w->SSCommand2, Qt::LeftButton);
        if (w->Report1.templateName.isEmpty())
            return {};
        platform::RenderedReport rendered;
        const platform::ReportResult r = platform::renderReport(w->Report1, &rendered);
        // On a render failure the error message is returned instead, so the comparison that
        // follows shows it.
        return r.ok() ? rendered.describe() : r.message;
    }

    static QStringList impressos(const QString &descricao)
    {
        QStringList nomes;
        for (const QString &nome : todos)
            if (descricao.contains(QStringLiteral("Comentário de ") + nome))
                nomes << nome;
        return nomes;
    }

private slots:
    void initTestCase()
    {
        // The Brazilian locale makes dates read and show as dd/MM/yyyy, as hoje expects.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        platform::ignorePrinters(true);
    }

    void init()
    {
        QVERIFY(begin(arquivosDaAgenda()));
        instalaModelos();
        guarda(QStringLiteral("Padaria Sol"), QDate(2024, 3, 10), QStringLiteral("Ana"));
        guarda(QStringLiteral("Padaria Lua"), QDate(2024, 3, 12), QStringLiteral("ana"));
        guarda(QStringLiteral("Bar Central"), QDate(2024, 3, 12), QStringLiteral("Bia"));
        // Sem Data has no return date and Antes falls before March, so the date filters have
        // contacts to leave out.
        guarda(QStringLiteral("Sem Data"), {}, QStringLiteral("Ana"));
        guarda(QStringLiteral("Antes"), QDate(2024, 2, 29), QStringLiteral("Ana"));
        guarda(QStringLiteral("Hoje"), QDate(2024, 3, 15), QStringLiteral("Bia"));
    }

    void cleanup() { finish(); }

    void opensOnToday()
    {
        ageimpe *w = open<ageimpe>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Relatórios -> Agenda"));
        QCOMPARE(w->D1->text(), hoje);
        QCOMPARE(w->D2->text(), hoje);
        QVERIFY(!w->Option1->isChecked() && !w->Option2->isChecked() && !w->Option3->isChecked());
        QVERIFY(w->a2->currentText().isEmpty() && w->PP6->currentText().isEmpty());
        // Without an option nothing is printed and nothing is said.
        QVERIFY(imprime(w).isEmpty());
        QVERIFY(services().messages().isEmpty());
        // Today's general report at once: the contacts to call back today.
        w->Option1->setChecked(true);
        // With Option1 and both dates set to today, only Hoje, whose return date is 15/03/2024, is
        // printed.
        QCOMPARE(impressos(imprime(w)), QStringList{"Hoje"});
    }

    void theReportsSelect_data()
    {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("nomes");
        // From 10/03 to 15/03 the general report lists Padaria Sol (10/03), Padaria Lua and Bar
        // Central (12/03) and Hoje (15/03). Antes and Sem Data stay out.
        QTest::newRow("general: the period, both days included, no contact without a date")
            << 1 << "10032024" << "15032024" << QString() << "TELE1.rpt"
            << QStringList{"Padaria Sol", "Padaria Lua", "Bar Central", "Hoje"};
        QTest::newRow("company, in other letters") << 2 << "01032024" << "31032024" << "padaria sol"
                                                   << "TELE3.rpt" << QStringList{"Padaria Sol"};
        QTest::newRow("company, a pattern") << 2 << "01032024" << "31032024" << "Padaria*" << "TELE3.rpt"
                                            << QStringList{"Padaria Sol", "Padaria Lua"};
        // Option3 with "ANA" matches both Ana and ana across February and March, so Antes (29/02)
        // is included while the undated Sem Data is not.
        QTest::newRow("who scheduled, in other letters")
            << 3 << "01022024" << "31032024" << "ANA" << "TELE2.rpt" << QStringList{"Padaria Sol", "Padaria Lua", "Antes"};
        QTest::newRow("a period the wrong way round") << 1 << "31032024" << "01032024" << QString() << "TELE1.rpt"
                                                      << QStringList{};
        // 31/02/2024 does not exist, so the first print is refused. After the second print only
        // Hoje (15/03) appears, so the empty end date also ends up as today.
        QTest::newRow("an impossible date is today, once told") << 1 << "31022024" << "" << QString() << "TELE1.rpt"
                                                     << QStringList{"Hoje"};
    }

    void theReportsSelect()
    {
        QFETCH(int, opcao);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, nome);
        QFETCH(QString, modelo);
        QFETCH(QStringList, nomes);
        ageimpe *w = open<ageimpe>();
        (opcao == 1 ? w->Option1 : opcao == 2 ? w->Option2 : w->Option3)->setChecked(true);
        w->D1->setText(inicio);
        w->D2->setText(fim);
        (opcao == 3 ? w->PP6 : w->a2)->setEditText(nome);
        // Only a non-empty start date that fails to parse is expected to be replaced. An empty one
        // is not.
        const bool trocada = !inicio.isEmpty() && !QDate::fromString(inicio, QStringLiteral("ddMMyyyy")).isValid();
        QString impresso = imprime(w);
        if (trocada) {
            // A date typed that does not exist takes today's and stops the print once, saying so.
            QVERIFY(impresso.isEmpty());
            QCOMPARE(services().messageTexts(), QStringList{shell::dataTrocadaPelaDeHoje});
            QVERIFY(w->D1->hasFocus());
            impresso = imprime(w);
        }
        QCOMPARE(w->Report1.templateName, modelo);
        QCOMPARE(w->Report1.dataFile, arquivoAgenda);
        // DATAS joins the two dates shown after the print with " até ", so it reflects any date
        // the window replaced.
        QCOMPARE(w->Report1.formulas.value(QStringLiteral("DATAS")), w->D1->text() + " até " + w->D2->text());
        QVERIFY2(impresso.contains(QStringLiteral("Período: ") + w->D1->text()), qPrintable(impresso));
        QCOMPARE(impressos(impresso), nomes);
        // Exactly one message is expected when a date was replaced, and none otherwise.
        QCOMPARE(services().messages().size(), trocada ? 1 : 0);
    }

    // The three templates as they lay out the contacts, against the pages checked in beside them.
    void theTemplatesAsPrinted_data()
    {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("TELE1") << 1 << QString() << "tele1.expected";
        QTest::newRow("TELE2") << 3 << "Ana" << "tele2.expected";
        QTest::newRow("TELE3") << 2 << "Padaria Sol" << "tele3.expected";
    }

    void theTemplatesAsPrinted()
    {
        QFETCH(int, opcao);
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        Contato c;
        c.A2 = QStringLiteral("Padaria Sol");
        c.A5 = QDate(2024, 3, 10);
        c.Ax1 = QStringLiteral("14:00");
        c.A3 = QStringLiteral("Sr. Paulo");
        c.A1 = QStringLiteral("(19) 3232-0000");
        c.A8 = QStringLiteral("paulo@padariasol.com.br");
        c.A9 = QStringLiteral("LIGAR");
        c.A10 = QStringLiteral("Ana");
        // The contact has a long comment on one line and an empty comment on the other, so each
        // template lays out both.
        QCOMPARE(substituiContato(c, {{QStringLiteral("01/03/2024"), QStringLiteral("10:00:00"),
                                       QStringLiteral("Quer uma turma fechada para oito funcionários, à noite, "
                                                      "com aulas às terças e quintas; pediu proposta por e-mail.")},
                                      {QStringLiteral("05/03/2024"), QStringLiteral("16:20:00"), QString()}})
                     .resultado,
                 Substituicao::Feita);
        ageimpe *w = open<ageimpe>();
        (opcao == 1 ? w->Option1 : opcao == 2 ? w->Option2 : w->Option3)->setChecked(true);
        (opcao == 3 ? w->PP6 : w->a2)->setEditText(nome);
        w->D1->setText(QStringLiteral("10032024"));
        w->D2->setText(QStringLiteral("12032024"));
        const QString impresso = imprime(w);
        QFile file(QFINDTESTDATA("impressao/" + esperado));
        // With VESDRA_UPDATE_INVENTORY set to 1, the output is written over the expected file in
        // the source tree and nothing is compared.
        if (qEnvironmentVariableIntValue("VESDRA_UPDATE_INVENTORY") == 1) {
            QFile novo(QStringLiteral(VESDRA_SOURCE_DIR "/tests/agenda/impressao/") + esperado);
            QVERIFY(novo.open(QIODevice::WriteOnly));
            novo.write(impresso.toUtf8());
            return;
        }
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(esperado));
        QCOMPARE(impresso, QString::fromUtf8(file.readAll()));
    }

    // The option's own name box is the only one tested.
    void aReportOfOneNameNeedsTheName()
    {
        ageimpe *w = open<ageimpe>();
        // Option2 with only PP6 filled is refused, because Option2 asks for a2, and the focus
        // moves there.
        w->Option2->setChecked(true);
        w->PP6->setEditText(QStringLiteral("Ana"));
        QVERIFY(imprime(w).isEmpty());
        QCOMPARE(services().messageTexts(), QStringList{"Selecione a empresa antes."});
        QTRY_VERIFY(w->a2->hasFocus());

        // Option3 with only a2 filled is refused for the empty PP6, and a2 keeps its text.
        w->Option3->setChecked(true);
        w->PP6->setEditText(QString());
        w->a2->setEditText(QStringLiteral("Padaria Sol"));
        QVERIFY(imprime(w).isEmpty());
        QCOMPARE(services().lastMessage(), QStringLiteral("Selecione o funcionário antes."));
        QTRY_VERIFY(w->PP6->hasFocus());
        QCOMPARE(w->a2->currentText(), QStringLiteral("Padaria Sol"));
    }

    void leavingADateBoxPutsItRight()
    {
        ageimpe *w = open<ageimpe>();
        // "0103" is not a whole date, so leaving D1 resets it to today. A full ddMMyyyy value such
        // as 01042024 comes back with slashes.
        typeOver(w->D1, QStringLiteral("0103"));
        leave(w->D1);
        QCOMPARE(w->D1->text(), hoje);
        typeOver(w->D2, QStringLiteral("01042024"));
        leave(w->D2);
        QCOMPARE(w->D2->text(), QStringLiteral("01/04/2024"));
    }

    void thePrinterDialogMayBeCancelled()
    {
        ageimpe *w = open<ageimpe>();
        // When the printer setup is answered false, Command4 ends without showing any message.
        services().printSetupAnswer(false);
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QVERIFY(services().messages().isEmpty());
    }
};

QTEST_MAIN(AgeimpeTest)
#include "tst_ageimpe.moc"
