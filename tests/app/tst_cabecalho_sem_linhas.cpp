// A report of a period with nothing in it still says what it is: every list report the account,
// cash-book and agenda windows print, run over an empty November, keeps on its page the school's
// name, the report's title and the period as the window was given them.

#include "account_reports/IMPECON3.h"
#include "account_reports/IMPECON4.h"
#include "account_reports/Impecon.h"
#include "accounts/records/lancamento.h"
#include "agenda/ageimpe.h"
#include "cash/busreci.h"
#include "cash/caixa.h"
#include "cash/impecx.h"
#include "cash/records/caixa_relatorio.h"
#include "platform/database.h"
#include "platform/desktop/printing.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"
#include "whole_program.h"
#include "window_helpers.h"
#include "window_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::Answer;

namespace {

// Each row seeds one October cash entry, then opens one of four report windows (the account
// chooser, the cash book's print window, the receipts search or the agenda print window), sends
// its report to a PDF, sets November as the period and starts the print. The helper for that
// window returns the window's ReportSettings. The test checks their template name, renders them
// again and reads the described page, which must be a single page holding each expected heading
// text. The "janela" column alone picks the helper, and every row starts from begin() and installs
// the templates again.
const QString escola = QStringLiteral("Escola Modelo de Cursos");
// Dates are typed into the date boxes as bare digits, day then month then year.
const QString inicio = QStringLiteral("01112026");
const QString fim = QStringLiteral("30112026");
// The period as the cash, receipt and agenda headings print it; the account reports use their own
// form further down.
const QString periodo = QStringLiteral("01/11/2026 a 30/11/2026");

} // namespace

class CabecalhoSemLinhasTest : public QObject, public WindowTest {
    Q_OBJECT

    void instalaModelos()
    {
        // Every *.rpt in the source tree's templates directory is copied into the test folder
        // under the same name. A file that cannot be opened fails the test and names the file,
        // though QVERIFY2 here returns only from this helper.
        const QDir modelos(QStringLiteral(VESDRA_SOURCE_DIR "/templates"));
        for (const QString &modelo : modelos.entryList({QStringLiteral("*.rpt")})) {
            QFile file(modelos.filePath(modelo));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(modelo));
            // Template text is decoded as UTF-8 before it is written.
            folder().writeText(modelo, QString::fromUtf8(file.readAll()));
        }
    }

    // The report control a window printed on, sent to a PDF instead of the preview.
    static platform::ReportSettings *paraPdf(platform::ReportSettings &r, const QString &caminho)
    {
        r.destination = platform::ReportDestination::Pdf;
        r.pdfPath = caminho;
        return &r;
    }

    // The account report of chooser item `item`, order `ordem` (0 as it opens) and criterion.
    platform::ReportSettings *contas(int item, int ordem, const QString &criterio)
    {
        // Return on the closed combo opens the window for the chosen item, and that window is then
        // looked up by the name that opcoes() records for the item.
        auto *chooser = openByName<account_reports::Impecon>(janelas::Impecon);
        chooser->Combo1->hidePopup();
        chooser->Combo1->setCurrentIndex(item);
        QTest::keyClick(chooser->Combo1, Qt::Key_Return);
        auto *w = platform::windows().find<account_reports::JanelaDeImpressao>(
            account_reports::Impecon::opcoes().at(item).janela);
        // No window for the item gives null, which the test's QVERIFY(r) reports.
        if (!w)
            return nullptr;
        showActive(w);
        // Order 0 keeps the window's default; any other order checks the radio button named T plus
        // the number, so order 2 checks T2.
        if (ordem != 0)
            w->findChild<QRadioButton *>(QStringLiteral("T%1").arg(ordem))->setChecked(true);
        // Only IMPECON3, through its combo's edit text, and IMPECON4, through its line edit, take
        // a criterion. Rows for the other account windows pass an empty one.
        if (auto *plano = qobject_cast<account_reports::IMPECON3 *>(w))
            plano->A1->setEditText(criterio);
        else if (auto *cliente = qobject_cast<account_reports::IMPECON4 *>(w))
            cliente->A1->setText(criterio);
        paraPdf(w->Report1, folder().filePath(QStringLiteral("contas.pdf")));
        w->A2->setText(inicio);
        w->A3->setText(fim);
        // Yes is queued before the click, so a question raised by the print button is answered
        // without a dialog.
        services().answer(Answer::Yes);
        QTest::mouseClick(w->SSCommand7, Qt::LeftButton);
        return &w->Report1;
    }

    platform::ReportSettings *caixa(const QString &tipo)
    {
        // The cash book is opened first with the "Mensalidades" plan chosen, and only then the
        // print window.
        auto *livro = openByName<cash::CAIXA>(janelas::CAIXA);
        livro->Combo1->setEditText(QStringLiteral("Mensalidades"));
        auto *w = openByName<cash::Impecx>(janelas::Impecx);
        paraPdf(w->Report1, folder().filePath(QStringLiteral("caixa.pdf")));
        typeOver(w->A2, inicio);
        typeOver(w->A3, fim);
        // The report type is picked by its text; a text not in the list gives findText -1, which
        // leaves no item current.
        w->Combo1->setCurrentIndex(w->Combo1->findText(tipo));
        services().answer(Answer::Yes);
        QTest::mouseClick(w->SSCommand7, Qt::LeftButton);
        return &w->Report1;
    }

    platform::ReportSettings *recibos()
    {
        auto *w = openByName<cash::BUSRECI>(janelas::BUSRECI);
        paraPdf(w->Report1, folder().filePath(QStringLiteral("recibos.pdf")));
        w->A2->setText(inicio);
        w->A3->setText(fim);
        // The receipts report is started by calling Relatorio() directly instead of clicking a
        // button.
        w->Relatorio();
        return &w->Report1;
    }

    platform::ReportSettings *agenda(int opcao, const QString &nome)
    {
        // Option 1, 2 or 3 checks Option1, Option2 or Option3. The name goes into PP6 for option 3
        // and into a2 otherwise, and the general report's row passes an empty name.
        auto *w = openByName<agenda::ageimpe>(janelas::ageimpe);
        (opcao == 1 ? w->Option1 : opcao == 2 ? w->Option2 : w->Option3)->setChecked(true);
        (opcao == 3 ? w->PP6 : w->a2)->setEditText(nome);
        paraPdf(w->Report1, folder().filePath(QStringLiteral("agenda.pdf")));
        w->D1->setText(inicio);
        w->D2->setText(fim);
        QTest::mouseClick(w->SSCommand2, Qt::LeftButton);
        return &w->Report1;
    }

private slots:
    void initTestCase()
    {
        registraAsJanelasNoLocalDaEscola();
        platform::ignorePrinters(true);
    }

    void init()
    {
        // Each row starts from a fresh set of every file, then clears the window registry and
        // registers all windows again.
        QVERIFY(begin(todosOsArquivos()));
        folder().writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br\n"));
        platform::windows().clear();
        registraTodasAsJanelas();
        instalaModelos();
        platform::Database db(shell::arquivoEscola);
        // Every row of C15 gets the school's name, which the account, cash and receipt rows expect
        // on their pages.
        QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = ?"), {escola}));
        // October's one entry: November has none, but its balance is October's.
        accounts::Lancamento l;
        // The entry is a debit of 1.250,50 on 5 October in the "Mensalidades" plan, so November
        // has no rows while the cash book's balance up to the end is still 1.250,50.
        l.A1 = QDate(2026, 10, 5);
        l.A2 = accounts::lancamentoDebito;
        l.A5 = platform::Money::parse(QStringLiteral("1.250,50"));
        l.A6 = QStringLiteral("Mensalidade de outubro");
        l.PLANO = QStringLiteral("Mensalidades");
        l.NOME = escola;
        QVERIFY(accounts::lancaNoCaixa(l).ok());
    }

    void cleanup()
    {
        // Previews left open by a row are closed before the files are finished.
        closeReportPreviews();
        finish();
    }

    // "janela" picks the window; "opcao", "ordem" and "criterio" what it is asked for. Each text of
    // "cabecalho" must be on the page: an empty school where the report has none (the agenda's).
    void theHeadingWithoutRows_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("opcao");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("cabecalho");
        const QString p = QStringLiteral("Período: ") + periodo;
        // The account reports write the day without its leading zero.
        const QString periodoDaConta = QStringLiteral("Período: 1/11/2026 a 30/11/2026");
        // Every account row uses the IMPECON2 name, and its heading list is the school, the title,
        // the period and, when given, a criterion line; R10, for example, expects four texts
        // ending "PLANO DE CONTAS: Aluguel".
        const auto conta = [&](const char *nome, int item, int ordem, const QString &criterio, const char *modelo,
                               const QString &titulo, const QString &linha = {}) {
            QStringList c{escola, titulo, periodoDaConta};
            if (!linha.isEmpty())
                c << linha;
            QTest::newRow(nome) << janelas::IMPECON2 << item << ordem << criterio << QString::fromLatin1(modelo) << c;
        };
        // "item" is the chooser's index and "ordem" the T radio button. In these rows order 0 goes
        // with VENCIMENTO, order 2 with EMISSÃO and order 3 with OPERAÇÃO in the title.
        conta("R6 a pagar", 0, 0, {}, "R6.rpt", "RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO.");
        conta("R66 a receber por emissão", 2, 2, {}, "R66.rpt", "RELATÓRIO DE CONTAS A RECEBER - EMISSÃO.");
        conta("R7 pagas", 1, 0, {}, "R7.rpt", "RELATÓRIO DE CONTAS PAGAS - VENCIMENTO.");
        conta("R77 recebidas por emissão", 3, 2, {}, "R77.rpt", "RELATÓRIO DE CONTAS RECEBIDAS - EMISSÃO.");
        conta("R777 pagas por operação", 1, 3, {}, "R777.rpt", "RELATÓRIO DE CONTAS PAGAS - OPERAÇÃO.");
        conta("R10 a pagar por plano", 4, 0, "Aluguel", "R10.rpt",
              "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS - VENCIMENTO.", "PLANO DE CONTAS: Aluguel");
        conta("R11 recebidas por plano", 6, 0, "Mensalidades", "R11.rpt",
              "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS - VENCIMENTO.", "PLANO DE CONTAS: Mensalidades");
        conta("R101 a receber por plano, emissão", 5, 2, "Mensalidades", "R101.rpt",
              "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS - EMISSÃO.", "PLANO DE CONTAS: Mensalidades");
        conta("R102 pagas por plano, operação", 7, 3, "Aluguel", "R102.rpt",
              "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS - OPERAÇÃO.", "PLANO DE CONTAS: Aluguel");
        conta("R12 a pagar por cliente", 8, 0, "Imobiliária Sol", "R12.rpt", "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE",
              "CLIENTE: Imobiliária Sol");
        conta("R13 recebidas por cliente", 11, 0, "Ana Souza", "R13.rpt", "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE",
              "CLIENTE: Ana Souza");

        // The cash book's balance up to the end is the window's too: nothing in the period still
        // leaves the balance of what came before.
        const QStringList livro{escola, QStringLiteral("LIVRO CAIXA"), p,
                                QStringLiteral("Saldo do caixa até 30/11/2026 (débitos menos créditos):"),
                                QStringLiteral("1.250,50")};
        // In cash rows the "criterio" column carries the report type's text, which caixa() looks
        // up in the print window's combo.
        QTest::newRow("R5 completo") << janelas::Impecx << 0 << 0 << cash::tipoCompleto << "R5.rpt" << livro;
        QTest::newRow("R5 somente débitos")
            << janelas::Impecx << 0 << 0 << cash::tipoSomenteDebitos << "R5.rpt" << livro;
        QTest::newRow("PLA por plano") << janelas::Impecx << 0 << 0 << cash::tipoPorPlano << "PLA.rpt"
                                       << QStringList{escola, QStringLiteral("LIVRO CAIXA POR PLANO DE CONTAS"), p,
                                                      QStringLiteral("1.250,50")};
        // The receipts row uses none of opcao, ordem or criterio.
        QTest::newRow("Rreci recibos") << janelas::BUSRECI << 0 << 0 << QString() << "Rreci.rpt"
                                       << QStringList{escola, QStringLiteral("Recibos emitidos"), p};

        // The agenda heading writes the period with "até" and leading zeros, and its rows expect
        // no school name.
        const QString datas = QStringLiteral("Período: 01/11/2026 até 30/11/2026");
        QTest::newRow("TELE1 geral") << janelas::ageimpe << 1 << 0 << QString() << "TELE1.rpt"
                                     << QStringList{QStringLiteral("AGENDA - RELATÓRIO GERAL POR PERÍODO DE AGENDAMENTO"),
                                                    datas};
        QTest::newRow("TELE3 empresa") << janelas::ageimpe << 2 << 0 << "Padaria Sol" << "TELE3.rpt"
                                       << QStringList{QStringLiteral("AGENDA - RELATÓRIO POR PERÍODO E EMPRESA"), datas};
        QTest::newRow("TELE2 agendado para")
            << janelas::ageimpe << 3 << 0 << "Ana" << "TELE2.rpt"
            << QStringList{QStringLiteral("AGENDA - RELATÓRIO POR PERÍODO E AGENDADO PARA"), datas};
    }

    void theHeadingWithoutRows()
    {
        QFETCH(QString, janela);
        QFETCH(int, opcao);
        QFETCH(int, ordem);
        QFETCH(QString, criterio);
        QFETCH(QString, modelo);
        QFETCH(QStringList, cabecalho);
        // Any window name other than the three compared here goes to the agenda helper.
        platform::ReportSettings *r = janela == janelas::IMPECON2 ? contas(opcao, ordem, criterio)
                                      : janela == janelas::Impecx ? caixa(criterio)
                                      : janela == janelas::BUSRECI ? recibos()
                                                                   : agenda(opcao, criterio);
        QVERIFY(r);
        // The template name shows that the window chose the expected model for the option, order
        // and type it was given.
        QCOMPARE(r->templateName, modelo);
        platform::RenderedReport rendered;
        const platform::ReportResult resultado = platform::renderReport(*r, &rendered);
        // A render failure prints both the result's message and its detail.
        QVERIFY2(resultado.ok(), qPrintable(resultado.message + u' ' + resultado.detail));
        const QString pagina = rendered.describe();
        // No row was printed: a page of its heading alone.
        QVERIFY2(pagina.startsWith(u"report ") && pagina.contains(QStringLiteral(" pages 1\n")), qPrintable(pagina));
        for (const QString &texto : cabecalho)
            QVERIFY2(pagina.contains(u'"' + texto + u'"'), qPrintable(texto + QStringLiteral(" não está em:\n") + pagina));
        // The PDF must exist at the path paraPdf set, which shows the print went to the PDF
        // destination.
        QVERIFY2(QFile::exists(r->pdfPath), qPrintable(r->pdfPath));
    }
};

QTEST_MAIN(CabecalhoSemLinhasTest)
#include "tst_cabecalho_sem_linhas.moc"
