// The account reports: the chooser hands each of its twelve titles to its window, and each window
// stages exactly the accounts of its kind, period and criterion, with its heading, and prints the
// staged rows with its template (checked against the pages kept beside this test).

#include "account_reports/IMPECON2.h"
#include "account_reports/IMPECON3.h"
#include "account_reports/IMPECON4.h"
#include "account_reports/Impecon.h"
#include "accounts/records/conta.h"
#include "platform/desktop/printing.h"
#include "platform/computer_folder.h"
#include "platform/program_folder.h"
#include "platform/report/report.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "shell/cadempe.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

using namespace account_reports;
using accounts::Conta;
using platform::Answer;

namespace {

// The one text a failed run shows, whether the template is missing or the accounts file cannot be
// read. theFailureMessage expects it after the question or on its own.
const QString falhou = QStringLiteral("Operação não realizada. Verifique a impressora.");

// Builds an account from the fields the reports stage. Payment form, phone and company name are
// the same for every account, so in the staged rows the accounts differ only by the arguments
// given. centavos is handed to Money::fromUnits as it is.
Conta conta(const char *doc, const char *d1, const char *bx, const QDate &emissao, const QDate &vencimento,
            const char *plano, const char *cliente, qint64 centavos, const char *historico)
{
    Conta c;
    c.D1 = QString::fromUtf8(d1);
    c.BX = QString::fromUtf8(bx);
    c.D2 = emissao;
    c.D3 = vencimento;
    c.D4 = QString::fromUtf8(doc);
    c.D5 = platform::Money::fromUnits(centavos);
    c.D6 = QString::fromUtf8(historico);
    c.D7 = QStringLiteral("Boleto");
    c.D8 = QString::fromUtf8(plano);
    c.D9 = QString::fromUtf8(cliente);
    c.D10 = QStringLiteral("3232-1000");
    c.NOME = QStringLiteral("Escola Modelo de Informática");
    return c;
}

// Settles an account with a payment date, the amount paid and the payment's document. guardaContas
// gives R5 an invalid date here, so R5 is settled but has no payment date stored.
Conta quitada(Conta c, const QDate &pagamento, qint64 centavos, const char *documento)
{
    c.PG = pagamento;
    c.VP = platform::Money::fromUnits(centavos);
    c.DVP = QString::fromUtf8(documento);
    return c;
}

// One fixture for every report: March 2020 holds accounts of each kind, and beside them accounts
// that only an inexact comparison, another date or another month would choose.
void guardaContas()
{
    // fev is the issue date of P1 and P3, so a report of March chosen by issue date leaves them
    // out. mar is the issue date of P4 and of most receivables.
    const QDate fev(2020, 2, 1);
    const QDate mar(2020, 3, 1);
    // Beside the accounts a March report chooses are some that only another comparison would take.
    // P4's operation is in lower case, R3's plan and client are in lower case, and R4's status is
    // "f". P2 falls due in April but was issued on March 2, and R5 is settled with no payment
    // date.
    const QList<Conta> contas{
        conta("P1", "Pagar", "A", fev, QDate(2020, 3, 5), "Aluguel", "Imobiliária Sol", 150000, "Aluguel de março"),
        conta("P2", "Pagar", "A", QDate(2020, 3, 2), QDate(2020, 4, 10), "Luz", "Cia de Luz", 8000, "Conta de luz"),
        quitada(conta("P3", "Pagar", "F", fev, QDate(2020, 3, 8), "Aluguel", "Imobiliária Sol", 150000,
                      "Aluguel de fevereiro"),
                QDate(2020, 3, 10), 152500, "CH 12"),
        conta("P4", "pagar", "A", mar, QDate(2020, 3, 15), "Aluguel", "Imobiliária Sol", 1000, "Operação minúscula"),
        conta("R1", "Receber", "A", mar, QDate(2020, 3, 31), "Mensalidades", "Ana Souza", 25000, "Mensalidade 03/2020"),
        quitada(conta("R2", "Receber", "F", mar, mar, "Mensalidades", "Ana Souza", 25000, "Mensalidade 02/2020"),
                QDate(2020, 3, 3), 25000, "REC 7"),
        conta("R3", "Receber", "A", mar, QDate(2020, 3, 20), "mensalidades", "ana souza", 25000, "Outras letras"),
        quitada(conta("R4", "Receber", "f", mar, QDate(2020, 3, 10), "Mensalidades", "Ana Souza", 100, "Situação minúscula"),
                QDate(2020, 3, 10), 100, "REC 8"),
        quitada(conta("R5", "Receber", "F", QDate(2020, 3, 2), QDate(2020, 3, 12), "Mensalidades", "Ana Souza", 10000,
                      "Taxa de material"),
                QDate(), 10000, QString().toUtf8().constData()),
    };
    // QVERIFY in this void helper returns from the helper alone on a failure. The failure is still
    // recorded, so the test that called init fails.
    for (const Conta &c : contas)
        QVERIFY(accounts::incluiConta(c).ok());
}

// The documents of the staged rows in the order they were staged. The tests compare this order,
// which is the due date's.
QStringList documentos(const QList<Rela3> &linhas)
{
    QStringList docs;
    for (const Rela3 &l : linhas)
        docs << l.D4;
    return docs;
}

} // namespace

class RelatoriosTest : public QObject, public WindowTest {
    Q_OBJECT

    void instalaModelos()
    {
        // The R*.rpt templates are copied from the source tree into the test folder, read as UTF-8
        // and written as text, so each run prints with the templates as they are kept in the
        // source tree.
        const QDir modelos(QStringLiteral(VESDRA_SOURCE_DIR "/templates"));
        for (const QString &modelo : modelos.entryList({QStringLiteral("R*.rpt")})) {
            QFile file(modelos.filePath(modelo));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(modelo));
            folder().writeText(modelo, QString::fromUtf8(file.readAll()));
        }
    }

    // The chooser's item `item`, as a person picks it and presses Enter: the window it opened.
    JanelaDeImpressao *escolhe(int item)
    {
        // An open chooser is reused. theChooser relies on this to show that a second choice
        // retitles a report window already open instead of opening another.
        auto *chooser = platform::windows().find<Impecon>(janelas::Impecon);
        if (!chooser)
            chooser = openByName<Impecon>(janelas::Impecon);
        // The dropped list is closed first, so the Enter below reaches the closed box. theChooser
        // shows that Enter in a dropped list with nothing highlighted opens nothing.
        chooser->Combo1->hidePopup();
        chooser->Combo1->setCurrentIndex(item);
        QTest::keyClick(chooser->Combo1, Qt::Key_Return);
        // The window is found by the name that Impecon::opcoes gives for the item. It is null when
        // the Enter opened nothing, and callers check that with QVERIFY.
        auto *w = platform::windows().find<JanelaDeImpressao>(Impecon::opcoes().at(item).janela);
        if (w) {
            showActive(w);
            // Report1 prints to a PDF in the test folder instead of showing a preview.
            // theStagedRows checks that the file exists, so the preview of the staged rows
            // actually ran.
            w->Report1.destination = platform::ReportDestination::Pdf;
            w->Report1.pdfPath = folder().filePath(QStringLiteral("relatorio.pdf"));
        }
        return w;
    }

    // Types the period and clicks "&Imprime", the question answered so.
    void imprime(JanelaDeImpressao *w, const QString &inicio, const QString &fim, Answer resposta)
    {
        // The dates are typed as eight digits, for example "01032020".
        // eachReportWindowOpensOnItsStartDate shows that such digits appear in the box as
        // 05/03/2024.
        w->A2->setText(inicio);
        w->A3->setText(fim);
        // The scripted answer is queued before the click, so the question the run asks during the
        // click is answered with it.
        services().answer(resposta);
        QTest::mouseClick(w->SSCommand7, Qt::LeftButton);
    }

    static void escolheOrdem(JanelaDeImpressao *w, int ordem)
    {
        // ordem 0 keeps the option the window opens with. 2 or 3 check the radio button named T2
        // or T3. A window without a button of that name is left as it is.
        if (ordem == 0)
            return;
        const QString nome = QStringLiteral("T%1").arg(ordem);
        if (auto *opcao = w->findChild<QRadioButton *>(nome))
            opcao->setChecked(true);
    }

    static void criterio(JanelaDeImpressao *w, const QString &texto)
    {
        // The by-plan window takes the plan in an editable combo box and the by-client window
        // takes the client in a line edit. The by-period window has no criterion, so the text is
        // ignored there.
        if (auto *plano = qobject_cast<IMPECON3 *>(w))
            plano->A1->setEditText(texto);
        else if (auto *cliente = qobject_cast<IMPECON4 *>(w))
            cliente->A1->setText(texto);
    }

private slots:
    void initTestCase()
    {
        // The Brazilian Portuguese locale is the default for the whole test, so dates and amounts
        // are formatted the same way in the staged rows and in the printed pages.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        platform::ignorePrinters(true);
    }

    void init()
    {
        // Each test starts with every data file, every window registered, the templates copied and
        // the March 2020 fixture stored.
        QVERIFY(begin(todosOsArquivos()));
        registraTodasAsJanelas();
        instalaModelos();
        guardaContas();
        // The heading's school is the one the program signs in with, as the accounts name it.
        folder().writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br\n"));
        platform::Database db(shell::arquivoEscola);
        // The stored school is given the name the fixture's accounts carry, so the heading of a
        // report with rows and the stored school agree unless a test changes the name.
        QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = ?"), {QStringLiteral("Escola Modelo de Informática")}));
    }

    void cleanup() { finish(); }

    // Each of the twelve reports, and the other orders of the by-period and by-plan windows, on one
    // fixture: the rows staged, their heading and criterion line, and the template printed.
    void theStagedRows_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("ordem"); // 0 as the window opens (T1), else T2 or T3
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("docs");
        QTest::addColumn<QString>("rela");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("modelo");
        const QString plano = QStringLiteral("PLANO DE CONTAS: ");
        const QString cliente = QStringLiteral("CLIENTE: ");
        // Columns: the chooser item, the order, the criterion, the documents staged in order, the
        // RELA heading, the TIPO criterion line and the template. "a pagar" stages P1 alone: P2
        // falls due in April, P3 is settled and P4's operation is in lower case.
        QTest::newRow("a pagar") << 0 << 0 << QString() << QStringList{"P1"}
                                 << "RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO." << QString() << "R6.rpt";
        QTest::newRow("pagas") << 1 << 0 << QString() << QStringList{"P3"} << "RELATÓRIO DE CONTAS PAGAS - VENCIMENTO."
                               << QString() << "R7.rpt";
        // R3, due on the 20th, comes before R1, due on the 31st, because rows are staged in
        // due-date order. R3's lower-case plan and client do not matter, because this report has
        // no criterion.
        QTest::newRow("a receber") << 2 << 0 << QString() << QStringList{"R3", "R1"}
                                   << "RELATÓRIO DE CONTAS A RECEBER - VENCIMENTO." << QString() << "R6.rpt";
        // R2 falls due on March 1 and R5 on March 12. R4 is left out by its status "f", which is
        // in lower case.
        QTest::newRow("recebidas") << 3 << 0 << QString() << QStringList{"R2", "R5"}
                                   << "RELATÓRIO DE CONTAS RECEBIDAS - VENCIMENTO." << QString() << "R7.rpt";
        QTest::newRow("a pagar por plano") << 4 << 0 << "Aluguel" << QStringList{"P1"}
                                           << "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS - VENCIMENTO."
                                           << plano + "Aluguel" << "R10.rpt";
        // The plan is compared exactly, so R3's "mensalidades" is left out and R1 is the only open
        // receivable staged.
        QTest::newRow("a receber por plano") << 5 << 0 << "Mensalidades" << QStringList{"R1"}
                                             << "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS - VENCIMENTO."
                                             << plano + "Mensalidades" << "R10.rpt";
        QTest::newRow("recebidas por plano") << 6 << 0 << "Mensalidades" << QStringList{"R2", "R5"}
                                             << "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS - VENCIMENTO."
                                             << plano + "Mensalidades" << "R11.rpt";
        QTest::newRow("pagas por plano") << 7 << 0 << "Aluguel" << QStringList{"P3"}
                                         << "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS - VENCIMENTO."
                                         << plano + "Aluguel" << "R11.rpt";
        QTest::newRow("a pagar por cliente") << 8 << 0 << "Imobiliária Sol" << QStringList{"P1"}
                                             << "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE"
                                             << cliente + "Imobiliária Sol" << "R12.rpt";
        QTest::newRow("pagas por cliente") << 9 << 0 << "Imobiliária Sol" << QStringList{"P3"}
                                           << "RELATÓRIO DE CONTAS PAGAS POR CLIENTE" << cliente + "Imobiliária Sol"
                                           << "R13.rpt";
        QTest::newRow("a receber por cliente") << 10 << 0 << "Ana Souza" << QStringList{"R1"}
                                               << "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE" << cliente + "Ana Souza"
                                               << "R12.rpt";
        QTest::newRow("recebidas por cliente") << 11 << 0 << "Ana Souza" << QStringList{"R2", "R5"}
                                               << "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE" << cliente + "Ana Souza"
                                               << "R13.rpt";
        // Ordered by issue date: P2 was issued on March 2 and is taken. P1 was issued in February,
        // and P4, issued on March 1, has a lower-case operation.
        QTest::newRow("a pagar por emissão") << 0 << 2 << QString() << QStringList{"P2"}
                                             << "RELATÓRIO DE CONTAS A PAGAR - EMISSÃO." << QString() << "R66.rpt";
        QTest::newRow("a receber por emissão, in due-date order")
            << 2 << 2 << QString() << QStringList{"R3", "R1"} << "RELATÓRIO DE CONTAS A RECEBER - EMISSÃO."
            << QString() << "R66.rpt";
        QTest::newRow("pagas por plano, operação") << 7 << 3 << "Aluguel" << QStringList{"P3"}
                                                   << "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS - OPERAÇÃO."
                                                   << plano + "Aluguel" << "R102.rpt";
        // P3 was issued in February, so nothing is staged. With no rows, the loop over rows checks
        // no heading, and the heading columns stay empty.
        QTest::newRow("pagas por emissão: issued before the period") << 1 << 2 << QString() << QStringList{}
                                                                     << QString() << QString() << "R77.rpt";
        QTest::newRow("recebidas por emissão, in due-date order")
            << 3 << 2 << QString() << QStringList{"R2", "R5"} << "RELATÓRIO DE CONTAS RECEBIDAS - EMISSÃO."
            << QString() << "R77.rpt";
        QTest::newRow("pagas por operação: paid in the period") << 1 << 3 << QString() << QStringList{"P3"}
                                                                << "RELATÓRIO DE CONTAS PAGAS - OPERAÇÃO."
                                                                << QString() << "R777.rpt";
        // R5 is settled but has no payment date, so a report by payment date never takes it. R4
        // again is left out by its lower-case status.
        QTest::newRow("recebidas por operação: none without a payment date")
            << 3 << 3 << QString() << QStringList{"R2"} << "RELATÓRIO DE CONTAS RECEBIDAS - OPERAÇÃO." << QString()
            << "R777.rpt";
        QTest::newRow("a receber por plano, emissão") << 5 << 2 << "Mensalidades" << QStringList{"R1"}
                                                      << "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS - EMISSÃO."
                                                      << plano + "Mensalidades" << "R101.rpt";
        QTest::newRow("recebidas por plano, operação") << 6 << 3 << "Mensalidades" << QStringList{"R2"}
                                                       << "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS - OPERAÇÃO."
                                                       << plano + "Mensalidades" << "R102.rpt";
        // Open accounts carry no payment date, so ordering them by operation stages nothing.
        QTest::newRow("a pagar por plano, operação: open accounts have no payment date")
            << 4 << 3 << "Aluguel" << QStringList{} << QString() << QString() << "R102.rpt";
        // Both comparisons are exact: "MENSALIDADES" matches no stored plan and "Ana Souza " with
        // a trailing blank matches no stored client. Each run stages no rows.
        QTest::newRow("plan in other letters") << 6 << 0 << "MENSALIDADES" << QStringList{} << QString() << QString()
                                               << "R11.rpt";
        QTest::newRow("client with a trailing blank") << 10 << 0 << "Ana Souza " << QStringList{} << QString()
                                                      << QString() << "R12.rpt";
    }

    void theStagedRows()
    {
        QFETCH(int, item);
        QFETCH(int, ordem);
        QFETCH(QString, texto);
        QFETCH(QStringList, docs);
        QFETCH(QString, rela);
        QFETCH(QString, tipo);
        QFETCH(QString, modelo);
        JanelaDeImpressao *w = escolhe(item);
        QVERIFY(w);
        // The chooser passes its title to the window it opens, so the window shows the title of
        // the item picked.
        QCOMPARE(w->TT->text(), Impecon::opcoes().at(item).titulo);
        escolheOrdem(w, ordem);
        criterio(w, texto);
        imprime(w, QStringLiteral("01032020"), QStringLiteral("31032020"), Answer::Yes);
        QCOMPARE(services().messageTexts(), QStringList{"Deseja visualizar a impressão?"});
        QCOMPARE(services().messages().first().icon, platform::Icon::Question);
        // The by-client window asks its question with Yes and No only. The other windows also
        // offer Cancel.
        QCOMPARE(services().messages().first().buttons,
                 qobject_cast<IMPECON4 *>(w) ? platform::Buttons::YesNo : platform::Buttons::YesNoCancel);
        QCOMPARE(w->Report1.templateName, modelo);
        // This computer's own staging file, never one in the shared program folder.
        QCOMPARE(w->Report1.dataFile, platform::computerFile(nomeDoArquivoRela3));
        const auto linhas = linhasDeRela3();
        QVERIFY(linhas.ok());
        QCOMPARE(documentos(*linhas), docs);
        for (const Rela3 &l : *linhas) {
            QCOMPARE(l.RELA, rela);
            QCOMPARE(l.TIPO, tipo);
            QCOMPARE(l.DI, QStringLiteral("1/03/2020"));
            QCOMPARE(l.DF, QStringLiteral("31/03/2020"));
            QCOMPARE(l.EMPRESA, QStringLiteral("Escola Modelo de Informática"));
            // Settled rows are recognized by their settlement document, "CH 12" or "REC 7", or by
            // being R5, whose document is empty. Rows of the open kinds carry no amount paid.
            const bool pagamento = l.DVP.startsWith(u'C') || l.DVP.startsWith(u'R') || l.D4 == u"R5";
            QCOMPARE(l.VP.has_value(), pagamento); // only the settled kinds carry the settlement
            // The by-plan window's D2 is not replaced by the payment date even by operation, so
            // its rows take the else branch. Open rows have no valid PG, so their D2 differs from
            // it too.
            if (rela.endsWith(QStringLiteral("OPERAÇÃO.")) && !qobject_cast<IMPECON3 *>(w))
                QCOMPARE(l.D2, l.PG); // by payment, the payment date stands in for the issue date
            else
                QVERIFY(l.D2 != l.PG);
        }
        // The preview shows what was staged.
        QVERIFY(QFile::exists(w->Report1.pdfPath));
    }

    // Each template as it lays out the rows of one of its reports, against its page kept in
    // impressao/.
    void theTemplatesAsPrinted_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("texto");
        for (const auto &[modelo, item, ordem, texto] :
             QList<std::tuple<const char *, int, int, QString>>{{"R6", 2, 0, {}},
                                                                {"R66", 0, 2, {}},
                                                                {"R7", 3, 0, {}},
                                                                {"R77", 3, 2, {}},
                                                                {"R777", 1, 3, {}},
                                                                {"R10", 5, 0, QStringLiteral("Mensalidades")},
                                                                {"R11", 6, 0, QStringLiteral("Mensalidades")},
                                                                {"R101", 5, 2, QStringLiteral("Mensalidades")},
                                                                {"R102", 6, 3, QStringLiteral("Mensalidades")},
                                                                {"R12", 8, 0, QStringLiteral("Imobiliária Sol")},
                                                                {"R13", 11, 0, QStringLiteral("Ana Souza")}})
            QTest::newRow(modelo) << item << ordem << texto;
    }

    void theTemplatesAsPrinted()
    {
        QFETCH(int, item);
        QFETCH(int, ordem);
        QFETCH(QString, texto);
        JanelaDeImpressao *w = escolhe(item);
        QVERIFY(w);
        escolheOrdem(w, ordem);
        criterio(w, texto);
        imprime(w, QStringLiteral("01032020"), QStringLiteral("31032020"), Answer::Yes);
        platform::RenderedReport rendered;
        // The report is rendered again, into a description of the page, so the text can be
        // compared with the expected file.
        const platform::ReportResult r = platform::renderReport(w->Report1, &rendered);
        QVERIFY2(r.ok(), qPrintable(r.message + u' ' + r.detail));
        const QString impresso = rendered.describe();
        // The expected file is named after the data tag in lower case, so the row "R66" is checked
        // against impressao/r66.expected.
        const QString esperado = QString::fromLatin1(QTest::currentDataTag()).toLower() + QStringLiteral(".expected");
        const QString caminho = QStringLiteral(VESDRA_TEST_DIR "/impressao/") + esperado;
        // With VESDRA_UPDATE_INVENTORY set to 1, the expected page is rewritten from this run and
        // nothing is compared. A change in a template then shows as a diff of that file.
        if (qEnvironmentVariableIntValue("VESDRA_UPDATE_INVENTORY") == 1) {
            QFile novo(caminho);
            QVERIFY(novo.open(QIODevice::WriteOnly));
            novo.write(impresso.toUtf8());
            return;
        }
        QFile file(caminho);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(caminho));
        QCOMPARE(impresso, QString::fromUtf8(file.readAll()));
    }

    // The program started before the school data was saved (or under its old name), and then saved
    // in "Cadastro da Escola": the heading names the school the staged accounts were kept under, and
    // a report without rows the school as it is stored now, not the name read at start. When the
    // school data cannot be read then, the report is printed all the same, with the name read at
    // start, and the user is told.
    void theHeadingsSchoolInTheRunThatSavedIt_data()
    {
        QTest::addColumn<QString>("antes"); // the school stored when the program started
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("arquivo"); // the school data at the print: "" as saved, "apagado", "danificado"
        QTest::addColumn<QString>("escola");
        QTest::addColumn<QStringList>("ditas");
        const QString dasContas = QStringLiteral("Escola Modelo de Informática");
        const QString visualizar = QStringLiteral("Deseja visualizar a impressão?");
        QTest::newRow("first saved, with rows")
            << QString() << "31032020" << "" << dasContas << QStringList{visualizar};
        QTest::newRow("first saved, no rows")
            << QString() << "02032020" << "" << "Escola Nova" << QStringList{visualizar};
        QTest::newRow("renamed, no rows") << "Escola Antiga" << "02032020" << "" << "Escola Nova"
                                          << QStringList{visualizar};
        const QString lidoAoAbrir = QStringLiteral("\n\nO relatório será impresso com o nome da escola lido quando o "
                                                   "programa foi aberto: \"Escola Antiga\".");
        QTest::newRow("missing, no rows")
            << "Escola Antiga" << "02032020" << "apagado" << "Escola Antiga"
            << QStringList{visualizar, "Não foi possível ler os dados da escola (C15.Mdb). O arquivo de dados não foi "
                                       "encontrado na pasta do programa."
                                           + lidoAoAbrir};
        // A read's words: nothing was to be written.
        QTest::newRow("damaged, no rows")
            << "Escola Antiga" << "02032020" << "danificado" << "Escola Antiga"
            << QStringList{visualizar, "Não foi possível ler os dados da escola (C15.Mdb). O arquivo de dados está "
                                       "danificado e não pôde ser lido. Recoloque o arquivo a partir do backup mais "
                                       "recente (pasta \"Backup\" com a data, na pasta do programa)."
                                           + lidoAoAbrir};
    }

    void theHeadingsSchoolInTheRunThatSavedIt()
    {
        QFETCH(QString, antes);
        QFETCH(QString, fim);
        QFETCH(QString, arquivo);
        {
            platform::Database db(shell::arquivoEscola);
            // The school stored before the main window reads it. An empty antes stands for school
            // data that has not been saved yet.
            QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = ?"), {antes}));
        }
        // Read at start, as the main window loads.
        QCOMPARE(shell::sessao().NomeEscola(), antes);
        auto *cadempe = openByName<shell::CADEMPE>(janelas::CADEMPE);
        QVERIFY(cadempe);
        // Saving in the school window stores "Escola Nova". nomeDaEscola then reads back the
        // stored name, not the name sessao read at start.
        cadempe->A1->setText(QStringLiteral("Escola Nova"));
        QTest::mouseClick(cadempe->SSCommand1, Qt::LeftButton);
        QCOMPARE(**shell::nomeDaEscola(), QStringLiteral("Escola Nova"));
        cadempe->close();
        // "apagado" removes the school file. "danificado" also writes text that is not a data file
        // in its place.
        if (!arquivo.isEmpty())
            QVERIFY(QFile::remove(folder().filePath(shell::arquivoEscola)));
        if (arquivo == u"danificado")
            folder().writeText(shell::arquivoEscola, QStringLiteral("isto não é um arquivo de dados"));
        // The messages shown so far are counted, so only the messages from the print run are
        // compared with ditas.
        const qsizetype vistas = services().messages().size();

        JanelaDeImpressao *w = escolhe(0); // a pagar: P1 falls due on the 5th
        // An end on 02032020 closes the period before P1 falls due on the 5th, so nothing is
        // staged and the heading names the stored school. An end on 31032020 stages P1, and the
        // heading names the school of P1's account.
        imprime(w, QStringLiteral("01032020"), fim, Answer::Yes);
        QFETCH(QStringList, ditas);
        QCOMPARE(services().messageTexts().mid(vistas), ditas);
        platform::RenderedReport rendered;
        QVERIFY(platform::renderReport(w->Report1, &rendered).ok());
        const QString pagina = rendered.describe();
        QFETCH(QString, escola);
        // The school is looked for in the page's bold, centred line of the heading, and the whole
        // page is shown if it is not found.
        QVERIFY2(pagina.contains(QStringLiteral("bold align=center \"%1\"").arg(escola)), qPrintable(pagina));
        // Rows are staged exactly when the expected school is the one the fixture's accounts were
        // kept under.
        QCOMPARE(linhasDeRela3()->isEmpty(), escola != QStringLiteral("Escola Modelo de Informática"));
    }

    // Yes previews on the first report control, No prints on the second, Cancel prints nothing
    // and keeps the rows staged.
    void theQuestion()
    {
        JanelaDeImpressao *w = escolhe(0);
        // With Cancel, neither report control is given a template, yet the rows stay staged.
        imprime(w, QStringLiteral("01032020"), QStringLiteral("31032020"), Answer::Cancel);
        QVERIFY(w->Report1.templateName.isEmpty() && w->Report2.templateName.isEmpty());
        QCOMPARE(documentos(*linhasDeRela3()), QStringList{"P1"});
        // Report2 prints to the printer. It is sent to a PDF here, so the No answer below prints
        // to a file.
        QCOMPARE(w->Report2.destination, platform::ReportDestination::Printer);
        w->Report2.destination = platform::ReportDestination::Pdf;
        w->Report2.pdfPath = folder().filePath(QStringLiteral("impresso.pdf"));
        // With No, Report2 prints with the same template that Report1 would have previewed with,
        // and Report1 still has none.
        services().answer(Answer::No);
        QTest::mouseClick(w->SSCommand7, Qt::LeftButton);
        QCOMPARE(w->Report2.templateName, QStringLiteral("R6.rpt"));
        QVERIFY(w->Report1.templateName.isEmpty());
        QVERIFY(QFile::exists(w->Report2.pdfPath));
    }

    // The by-period report by payment date has no report of open accounts: the run empties the
    // staging table and ends there, with no question.
    void openAccountsByPaymentEndTheRun()
    {
        // The payments report with an empty end date stages rows. Cancel keeps them staged, so the
        // emptying by the next run can be seen.
        JanelaDeImpressao *w = escolhe(1);
        imprime(w, QStringLiteral("01032020"), QString(), Answer::Cancel); // what it stages stays staged
        QVERIFY(!linhasDeRela3()->isEmpty());
        w = escolhe(0);
        // T3 chooses the period by payment date in the window of open payables.
        escolheOrdem(w, 3);
        QTest::mouseClick(w->SSCommand7, Qt::LeftButton);
        QVERIFY(linhasDeRela3()->isEmpty());
        // services were not reset, so the one question listed is the first run's. The second run
        // asked nothing.
        QCOMPARE(services().messageTexts(), QStringList{"Deseja visualizar a impressão?"});
    }

    // What each window puts into a date box left empty or impossible, on leaving it and at the run.
    void theDefaultDates_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("inicioAoSair");
        QTest::addColumn<QString>("fimAoSair");
        const QString hoje = QStringLiteral("15/03/2024"); // the scripted services' today
        // Both the by-period and the by-plan windows put today into an empty or impossible start
        // box, while the by-client window puts 30/12/1900 there. All three put 30/12/2099 into the
        // end box.
        QTest::newRow("by period, empty") << 0 << QString() << hoje << "30/12/2099";
        QTest::newRow("by period, impossible") << 0 << "31022020" << hoje << "30/12/2099";
        QTest::newRow("by plan, empty") << 4 << QString() << hoje << "30/12/2099";
        QTest::newRow("by client, empty") << 8 << QString() << "30/12/1900" << "30/12/2099";
        QTest::newRow("by client, impossible") << 8 << "31022020" << "30/12/1900" << "30/12/2099";
    }

    void theDefaultDates()
    {
        QFETCH(int, item);
        QFETCH(QString, digitado);
        QFETCH(QString, inicioAoSair);
        QFETCH(QString, fimAoSair);
        JanelaDeImpressao *w = escolhe(item);
        // A criterion is given so that, in the empty case, the run below is not stopped by the
        // required plan or client. The by-period window ignores it.
        criterio(w, QStringLiteral("Aluguel"));
        w->A2->setFocus();
        w->A2->setText(digitado);
        leave(w->A2);
        QCOMPARE(w->A2->text(), inicioAoSair);
        w->A3->setFocus();
        w->A3->setText(digitado);
        leave(w->A3);
        QCOMPARE(w->A3->text(), fimAoSair);
        if (!digitado.isEmpty()) {
            // A date typed that does not exist is told as its box is left, with what it became.
            const auto aviso = [](const QString &posta) {
                // The warning for the start box differs when the date put there is today: it names
                // today instead of the date.
                return posta == QStringLiteral("15/03/2024")
                           ? QStringLiteral("A data digitada não existe e foi trocada pela data de hoje.")
                           : QStringLiteral("A data digitada não existe e foi trocada por %1.").arg(posta);
            };
            QCOMPARE(services().messageTexts(), (QStringList{aviso(inicioAoSair), aviso(fimAoSair)}));
            return;
        }
        // Boxes emptied without leaving them are put right by the run itself.
        w->SSCommand7->setFocus();
        // imprime empties both boxes after the focus has left them, so no leaving puts them right.
        // The by-client window has no Cancel, so it is answered with Yes.
        imprime(w, digitado, QString(), qobject_cast<IMPECON4 *>(w) ? Answer::Yes : Answer::Cancel);
        // At the run, empty boxes become 30/12/1900 and 30/12/2099 in every window. Only on
        // leaving the box does the start date become today in two of the windows.
        QCOMPARE(w->A2->text(), QStringLiteral("30/12/1900"));
        QCOMPARE(w->A3->text(), QStringLiteral("30/12/2099"));
        const auto linhas = linhasDeRela3();
        // Any staged rows carry the dates the run put right in their heading.
        for (const Rela3 &l : *linhas) {
            QCOMPARE(l.DI, QStringLiteral("30/12/1900"));
            QCOMPARE(l.DF, QStringLiteral("30/12/2099"));
        }
    }

    void aDayBelowTenIsStagedWithOneDigit()
    {
        JanelaDeImpressao *w = escolhe(2);
        // From the 5th to the 15th of March nothing is staged, so the second run, which ends on
        // the 20th, is the one that stages R3.
        imprime(w, QStringLiteral("05032020"), QStringLiteral("15032020"), Answer::Cancel);
        QCOMPARE(linhasDeRela3()->size(), 0); // R3 falls due on the 20th, R1 on the 31st
        imprime(w, QStringLiteral("05032020"), QStringLiteral("20032020"), Answer::Cancel);
        const Rela3 linha = linhasDeRela3()->value(0);
        // The start day is staged without a leading zero ("5/03/2020"), while the month keeps two
        // digits. The end day 20 already has two digits.
        QCOMPARE(linha.DI, QStringLiteral("5/03/2020"));
        QCOMPARE(linha.DF, QStringLiteral("20/03/2020"));
    }

    // Without a plan or client the run stops at once: no date is put right, the last rows stay.
    void theCriterionIsRequired_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("caixa");
        QTest::newRow("plan") << 4 << "Selecione o Plano de Contas." << "A1";
        QTest::newRow("client") << 9 << "Selecione o Cliente." << "A1";
    }

    void theCriterionIsRequired()
    {
        QFETCH(int, item);
        QFETCH(QString, mensagem);
        QFETCH(QString, caixa);
        // A first run stages P1 and is cancelled, so there are last rows that the stopped run must
        // leave as they are.
        JanelaDeImpressao *anterior = escolhe(0);
        services().answer(Answer::Cancel);
        QTest::mouseClick(anterior->SSCommand7, Qt::LeftButton);
        const QList<Rela3> antes = *linhasDeRela3();
        // The messages are cleared, so only the message of the stopped run is compared.
        services().reset();
        JanelaDeImpressao *w = escolhe(item);
        // Leaving a date box puts it right; the run itself does not get that far.
        w->findChild<QWidget *>(caixa)->setFocus();
        w->A2->setText(QString());
        w->A3->setText(QString());
        QTest::mouseClick(w->SSCommand7, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{mensagem});
        QCOMPARE(services().messages().first().icon, platform::Icon::None);
        // Both boxes still hold no date: the run stopped before it put any date right.
        QCOMPARE(w->A2->clipText(), QString());
        QCOMPARE(w->A3->clipText(), QString());
        // The focus goes back to the criterion box, so the user can type the plan or client the
        // message asks for.
        QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget *>(caixa));
        QCOMPARE(*linhasDeRela3(), antes);
    }

    // Any failure of the run is told in the one message: the template missing, the accounts not
    // readable. A failed staging leaves the last report's rows as they were.
    void theFailureMessage()
    {
        JanelaDeImpressao *w = escolhe(0);
        // With the template removed, the run still stages the rows and then fails when it prints.
        // The failure message has no icon.
        QVERIFY(QFile::remove(folder().filePath(QStringLiteral("R6.rpt"))));
        imprime(w, QStringLiteral("01032020"), QStringLiteral("31032020"), Answer::Yes);
        QCOMPARE(services().messageTexts(), (QStringList{"Deseja visualizar a impressão?", falhou}));
        QCOMPARE(services().messages().last().icon, platform::Icon::None);
        QCOMPARE(documentos(*linhasDeRela3()), QStringList{"P1"});

        services().reset();
        // The data files are closed before the accounts file is removed, so the next run cannot
        // read the accounts. That staging fails, and P1's row from the last run stays.
        platform::closeDataFiles();
        QVERIFY(QFile::remove(platform::programFile(accounts::arquivoContas)));
        QTest::mouseClick(w->SSCommand7, Qt::LeftButton);
        // This run asks no question and only tells the failure, because it stops while staging,
        // before it prints.
        QCOMPARE(services().messageTexts(), QStringList{falhou});
        QCOMPARE(documentos(*linhasDeRela3()), QStringList{"P1"});
    }

    // Each report window opens on its start date: digits typed at once make the period's start.
    void eachReportWindowOpensOnItsStartDate_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("IMPECON2") << 0;
        QTest::newRow("IMPECON3") << 4;
        QTest::newRow("IMPECON4") << 8;
    }

    void eachReportWindowOpensOnItsStartDate()
    {
        QFETCH(int, item);
        JanelaDeImpressao *w = escolhe(item);
        QVERIFY(w);
        // QTRY waits for the focus, since the focus can reach the start box only after the window
        // has been shown and activated.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->A2));
        // The digits are typed one by one into the focused box, and the box shows them as a date
        // with slashes.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("05032024"));
        QCOMPARE(w->A2->text(), QStringLiteral("05/03/2024"));
    }

    // The chooser opens a report on Enter or a click in its dropped list; an arrow key or the wheel
    // over the closed list only moves the choice.
    void theChooserOpensOnlyWhatIsTaken()
    {
        // Counts the distinct report windows open. The set counts a window once even when several
        // options name it.
        const auto abertas = [] {
            QSet<QString> janelas;
            for (const Impecon::Opcao &o : Impecon::opcoes())
                if (platform::windows().find(o.janela))
                    janelas.insert(o.janela);
            return janelas.size();
        };
        auto *chooser = openByName<Impecon>(janelas::Impecon);
        showActive(chooser);
        chooser->Combo1->hidePopup();
        chooser->Combo1->setFocus();
        // The list starts with no choice, so the first Down takes item 0 and the second takes item
        // 1. Neither press opens a window.
        QTest::keyClick(chooser->Combo1, Qt::Key_Down);
        QTest::keyClick(chooser->Combo1, Qt::Key_Down);
        QCOMPARE(chooser->Combo1->currentIndex(), 1);
        // A wheel step of -120 is one notch down: it moves the choice to item 2, and the count
        // then shows that no window opened.
        QWheelEvent roda(QPointF(5, 5), chooser->Combo1->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chooser->Combo1, &roda);
        QCOMPARE(chooser->Combo1->currentIndex(), 2);
        QCOMPARE(abertas(), 0);

        // Enter on the closed list opens the window of the current item, 2, and closing it brings
        // the count back to none.
        QTest::keyClick(chooser->Combo1, Qt::Key_Return);
        QTRY_VERIFY(platform::windows().find(Impecon::opcoes().at(2).janela));
        platform::windows().find(Impecon::opcoes().at(2).janela)->close();
        QTRY_COMPARE(abertas(), 0);

        chooser->Combo1->showPopup();
        QAbstractItemView *lista = chooser->Combo1->view();
        QTRY_VERIFY(lista->isVisible());
        // A click on item 4 in the dropped list opens that item's window, and that window is the
        // only report window open.
        const QRect item = lista->visualRect(lista->model()->index(4, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(platform::windows().find(Impecon::opcoes().at(4).janela));
        QCOMPARE(abertas(), 1);
    }

    // The chooser: Enter before a choice opens nothing; a second choice only retitles an open
    // window; "&Volta" goes back to the account window's operation.
    void theChooser()
    {
        auto *chooser = openByName<Impecon>(janelas::Impecon);
        chooser->Combo1->hidePopup();
        QCOMPARE(chooser->Combo1->count(), 12);
        // The chooser opens with its twelve titles and no item chosen, so Enter has nothing to
        // open.
        QCOMPARE(chooser->Combo1->currentIndex(), -1);
        QTest::keyClick(chooser->Combo1, Qt::Key_Return);
        for (const QString &janela : {janelas::IMPECON2, janelas::IMPECON3, janelas::IMPECON4})
            QVERIFY(!platform::windows().find(janela));
        // The same Enter in the list dropped with nothing highlighted: the list closes and the focus
        // moves on to "&Volta", as from the closed list; nothing opens.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chooser->SSCommand5));
        chooser->Combo1->setFocus();
        QTRY_VERIFY(chooser->Combo1->view()->isVisible());
        QVERIFY(!chooser->Combo1->view()->currentIndex().isValid());
        QTest::keyClick(chooser->Combo1->view(), Qt::Key_Return);
        QTRY_VERIFY(!chooser->Combo1->view()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(chooser->SSCommand5));
        QCOMPARE(chooser->Combo1->currentIndex(), -1);
        for (const QString &janela : {janelas::IMPECON2, janelas::IMPECON3, janelas::IMPECON4})
            QVERIFY(!platform::windows().find(janela));

        // Items 8 and 9 go to the same by-client window. The second choice only changes the title,
        // and the client and date typed before stay.
        auto *cliente = qobject_cast<IMPECON4 *>(escolhe(8));
        QVERIFY(cliente);
        cliente->A1->setText(QStringLiteral("Ana Souza"));
        cliente->A2->setText(QStringLiteral("01032020"));
        QCOMPARE(escolhe(9), cliente);
        QCOMPARE(cliente->TT->text(), QStringLiteral("RELATÓRIO DE CONTAS PAGAS POR CLIENTE"));
        QCOMPARE(cliente->A1->text(), QStringLiteral("Ana Souza"));
        QCOMPARE(cliente->A2->text(), QStringLiteral("01/03/2020"));

        // With the account window open, "&Volta" closes the chooser and puts the focus on the
        // account window's D1 box.
        QWidget *contas = openByName(janelas::Contas);
        QVERIFY(contas);
        chooser = openByName<Impecon>(janelas::Impecon);
        chooser->Combo1->hidePopup();
        QTest::mouseClick(chooser->SSCommand5, Qt::LeftButton);
        QTRY_VERIFY(!platform::windows().find(janelas::Impecon));
        QTRY_COMPARE(QApplication::focusWidget(), contas->findChild<QWidget *>(QStringLiteral("D1")));

        // With the account window closed, the chooser just closes.
        contas->close();
        chooser = openByName<Impecon>(janelas::Impecon);
        chooser->Combo1->hidePopup();
        QTest::mouseClick(chooser->SSCommand5, Qt::LeftButton);
        QTRY_VERIFY(!platform::windows().find(janelas::Impecon));
        // With the account window closed, "&Volta" closes the chooser without any message.
        QVERIFY(services().messages().isEmpty());
    }
};

QTEST_MAIN(RelatoriosTest)
#include "tst_relatorios.moc"
