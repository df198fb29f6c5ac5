// The cash-book reports: the plan taken from the cash book, the kind and dates the print uses, the
// balance worked out by the print, the question and the two destinations, and the two templates
// as they lay out a staged period.

#include "accounts/records/data_files.h"
#include "accounts/records/lancamento.h"
#include "cash/caixa.h"
#include "cash/cash.h"
#include "cash/impecx.h"
#include "cash/records/caixa_relatorio.h"
#include "platform/desktop/printing.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/combo_box.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"
#include "golden_pages.h"
#include "window_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using accounts::Lancamento;
using cash::CAIXA;
using cash::Impecx;
using cash::LinhaRelatorioCaixa;
using platform::Answer;

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today
const QString visualizar = QStringLiteral("Deseja visualizar a impressão?");
const QString semPlano = QStringLiteral("Selecione o plano de contas antes de imprimir");

void lanca(const QDate &dia, const QString &tipo, const char *valor, const QString &plano, const QString &historico,
           const QString &escola = QStringLiteral("Escola Modelo de Cursos"))
{
    Lancamento l;
    l.A1 = dia;
    l.A2 = tipo;
    l.A3 = QStringLiteral("%1").arg(dia.day() * 7);
    l.A4 = QStringLiteral("Dinheiro");
    l.A5 = platform::Money::parse(QString::fromLatin1(valor));
    l.A6 = historico;
    l.PLANO = plano;
    l.NOME = escola;
    QVERIFY(accounts::lancaNoCaixa(l).ok());
}

QList<platform::ReportPreview *> previews()
{
    QList<platform::ReportPreview *> abertas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
            abertas.append(p);
    return abertas;
}

QStringList planos(const QList<LinhaRelatorioCaixa> &linhas)
{
    QStringList r;
    for (const LinhaRelatorioCaixa &l : linhas)
        r << l.CODIGO + u' ' + l.L;
    return r;
}

} // namespace

class ImpecxTest : public QObject, public WindowTest {
    Q_OBJECT

    CAIXA *m_caixa = nullptr;

    Impecx *abre()
    {
        m_caixa = openByName<CAIXA>(janelas::CAIXA);
        return openByName<Impecx>(janelas::Impecx);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        platform::ignorePrinters(true);
    }

    void init()
    {
        QVERIFY(begin(accounts::arquivosDeContas() << shell::esquemaEscola()));
        cash::registraJanelasDoCaixa();
        for (const char *modelo : {"R5.rpt", "PLA.rpt"}) {
            QFile file(QFINDTESTDATA(QStringLiteral("../../templates/") + QString::fromLatin1(modelo)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            folder().writeText(QString::fromLatin1(modelo), QString::fromUtf8(file.readAll()));
        }
        const QString receita = QStringLiteral("Receita com mensalidade.");
        lanca(QDate(1979, 12, 31), accounts::lancamentoDebito, "900,00", receita, QStringLiteral("Antes de 1980"));
        lanca(QDate(2024, 3, 1), accounts::lancamentoDebito, "100,00", QStringLiteral("Despesas"),
              QStringLiteral("Compra de material"));
        lanca(QDate(2024, 3, 12), accounts::lancamentoCredito, "1.250,50", receita,
              QStringLiteral("Mensalidade de março (*) "));
        lanca(QDate(2024, 3, 14), accounts::lancamentoDebito, "30,00", receita, QStringLiteral("Estorno"));
        lanca(QDate(2024, 3, 15), accounts::lancamentoCredito, "0,50", QStringLiteral("Despesas"),
              QStringLiteral("Troco"));
        lanca(QDate(2024, 3, 16), accounts::lancamentoDebito, "5,00", receita, QStringLiteral("Amanhã"));
    }

    void cleanup()
    {
        for (platform::ReportPreview *p : previews())
            delete p;
        finish();
    }

    void opening()
    {
        auto *w = abre();
        QCOMPARE(w->A2->date(), hoje);
        QCOMPARE(w->A3->date(), hoje);
        QCOMPARE(w->Combo1->currentIndex(), -1);
        QCOMPARE(w->Combo1->count(), 4);
        QCOMPARE(w->A9->text(), QStringLiteral("0,00"));
        QCOMPARE(w->TT->date(), QDate(1980, 1, 1));
        QCOMPARE(QApplication::focusWidget(), w->A2);
        QVERIFY(w->isModal());
    }

    // The plan report with the cash book's plan box empty: the message, the window closes, the
    // focus goes to that box and the staging keeps the previous print.
    void planReportNeedsTheCashBooksPlan()
    {
        auto *w = abre();
        services().answer(Answer::Yes);
        click(QStringLiteral("SSCommand7"));
        const qsizetype antes = cash::linhasPreparadas()->size();
        w->Combo1->setCurrentIndex(w->Combo1->findText(cash::tipoPorPlano));
        click(QStringLiteral("SSCommand7"));
        QCOMPARE(services().lastMessage(), semPlano);
        QCOMPARE(services().messages().last().icon, platform::Icon::Information);
        QVERIFY(!w->isVisible());
        QCOMPARE(m_caixa->focusWidget(), m_caixa->Combo1);
        QCOMPARE(cash::linhasPreparadas()->size(), antes);
    }

    // No kind chosen prints the complete report through R5.rpt to the preview on Yes; the balance
    // is the one up to the end date even though the end date was never left.
    void printWithoutAKindPrintsTheCompleteReport()
    {
        auto *w = abre();
        typeOver(w->A2, QStringLiteral("01032024"));
        services().answer(Answer::Yes);
        click(QStringLiteral("SSCommand7"));
        QCOMPARE(w->Combo1->currentText(), cash::tipoCompleto);
        QCOMPARE(services().lastMessage(), visualizar);
        QCOMPARE(w->Report1.templateName, QStringLiteral("R5.rpt"));
        QCOMPARE(w->A9->text(), QStringLiteral("-1121")); // 100 + 30 - 1.250,50 - 0,50
        const QList<LinhaRelatorioCaixa> linhas = *cash::linhasPreparadas();
        QCOMPARE(linhas.size(), 4);
        for (const LinhaRelatorioCaixa &l : linhas) {
            QCOMPARE(l.SALDO, QStringLiteral("-1121"));
            QCOMPARE(l.DI, QStringLiteral("1/03/2024"));
            QCOMPARE(l.DF, QStringLiteral("15/03/2024"));
        }
        QCOMPARE(previews().size(), 1);
        QVERIFY(w->isVisible());
    }

    // No sends the report to the printer (here its stand-in, a PDF); a second print empties the
    // staging first.
    void noSendsItToThePrinter()
    {
        auto *w = abre();
        typeOver(w->A2, QStringLiteral("01032024"));
        w->Combo1->setCurrentIndex(w->Combo1->findText(cash::tipoSomenteCreditos));
        services().answer(Answer::No);
        click(QStringLiteral("SSCommand7"));
        QCOMPARE(previews().size(), 0);
        QCOMPARE(w->Report2.templateName, QStringLiteral("R5.rpt"));
        QVERIFY(QDir(folder().filePath(QStringLiteral("Impressos"))).entryList(QDir::Files).size() == 1);
        QCOMPARE(cash::linhasPreparadas()->size(), 2);
        w->Combo1->setCurrentIndex(w->Combo1->findText(cash::tipoSomenteDebitos));
        services().answer(Answer::No);
        click(QStringLiteral("SSCommand7"));
        QCOMPARE(cash::linhasPreparadas()->size(), 2);
    }

    // The plan report takes the plan from the cash book's box and prints PLA.rpt.
    void planReportUsesTheCashBooksPlan()
    {
        auto *w = abre();
        m_caixa->Combo1->setEditText(QStringLiteral("Receita com mensalidade."));
        typeOver(w->A2, QStringLiteral("01011970"));
        typeOver(w->A3, QStringLiteral("31122024"));
        leave(w->A3);
        QCOMPARE(w->A9->text(), QStringLiteral("-1116")); // entries before 1980 count nowhere
        w->Combo1->setCurrentIndex(w->Combo1->findText(cash::tipoPorPlano));
        services().answer(Answer::Yes);
        click(QStringLiteral("SSCommand7"));
        QCOMPARE(w->Report1.templateName, QStringLiteral("PLA.rpt"));
        QCOMPARE(planos(*cash::linhasPreparadas()),
                 (QStringList{"0000001 Receita com mensalidade.", "0000003 Receita com mensalidade.",
                              "0000004 Receita com mensalidade.", "0000006 Receita com mensalidade."}));
    }

    // Leaving the end date works out the balance up to the date the box holds: left empty, up to
    // today's, which the box takes without a word; a date typed that does not exist takes today's
    // too, but is told as every date box tells it, and no balance is worked out from it.
    void leavingTheEndDate_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("avisada");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("empty") << QString() << false << QStringLiteral("-1121");
        QTest::newRow("impossible") << QStringLiteral("31022024") << true << QString();
    }

    void leavingTheEndDate()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, avisada);
        QFETCH(QString, saldo);
        const QStringList ditas = avisada ? QStringList{shell::avisoDeDataInexistente(hoje, false)} : QStringList{};
        auto *w = abre();
        typeOver(w->A3, digitado);
        if (digitado.isEmpty())
            QTest::keyClick(w->A3, Qt::Key_Backspace);
        QVERIFY(!w->A3->date().isValid());
        leave(w->A3);
        QCOMPARE(w->A3->date(), hoje);
        QCOMPARE(services().messageTexts(), ditas);
        QCOMPARE(w->A9->text(), saldo);
    }

    // The program started before the school data was saved, and it was saved since: the heading
    // names the school the staged entries were kept under, and a period without entries the school
    // as stored now, not the name read at start.
    // The heading names the school of the first entry of the period that carries one (a
    // settlement's or a receipt's posting carries none, as on the 13th here); only when none does,
    // the school as stored now. When the school data cannot be read then, the cash book is printed
    // all the same, with the name read at start, and the user is told.
    void theHeadingsSchoolInTheRunThatSavedIt_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("danificado"); // the school data file, at the print
        QTest::addColumn<QString>("escola");
        QTest::addColumn<QStringList>("ditas");
        QTest::newRow("with entries") << "15032024" << "15032024" << false << "Escola Modelo de Cursos"
                                      << QStringList{visualizar};
        QTest::newRow("the first entry carries none")
            << "13032024" << "15032024" << false << "Escola Modelo de Cursos" << QStringList{visualizar};
        QTest::newRow("no entry carries one")
            << "13032024" << "13032024" << false << "Escola Nova" << QStringList{visualizar};
        QTest::newRow("no entries") << "11032024" << "11032024" << false << "Escola Nova" << QStringList{visualizar};
        QTest::newRow("no entries, the school data unreadable")
            << "11032024" << "11032024" << true << "Escola Antiga"
            << QStringList{visualizar,
                           "Não foi possível ler os dados da escola (C15.Mdb). O arquivo de dados está danificado e "
                           "não pôde ser lido. Recoloque o arquivo a partir do backup mais recente (pasta \"Backup\" "
                           "com a data, na pasta do programa).\n\nO relatório será impresso com o nome da escola lido "
                           "quando o programa foi aberto: \"Escola Antiga\"."};
    }

    void theHeadingsSchoolInTheRunThatSavedIt()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(bool, danificado);
        QFETCH(QString, escola);
        QFETCH(QStringList, ditas);
        lanca(QDate(2024, 3, 13), accounts::lancamentoCredito, "80,00", QStringLiteral("Despesas"),
              QStringLiteral("Baixa da conta 000007"), QString());
        // Read at start.
        shell::estadoDaSessao().defineNomeEscola(QStringLiteral("Escola Antiga"));
        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = ?"), {QStringLiteral("Escola Nova")}));
        }
        auto *w = abre();
        if (danificado) {
            QVERIFY(QFile::remove(folder().filePath(shell::arquivoEscola)));
            folder().writeText(shell::arquivoEscola, QStringLiteral("isto não é um arquivo de dados"));
        }
        typeOver(w->A2, inicio);
        typeOver(w->A3, fim);
        w->Report1.destination = platform::ReportDestination::Pdf;
        w->Report1.pdfPath = folder().filePath(QStringLiteral("caixa.pdf"));
        services().answer(Answer::Yes);
        click(QStringLiteral("SSCommand7"));
        QCOMPARE(services().messageTexts(), ditas);
        platform::RenderedReport rendered;
        QVERIFY(platform::renderReport(w->Report1, &rendered).ok());
        const QString pagina = rendered.describe();
        QVERIFY2(pagina.contains(QStringLiteral("size=12 bold align=center \"%1\"").arg(escola)), qPrintable(pagina));
    }

    // The two templates as the window prints a period: the golden files show what is printed where,
    // the heading and the balance as the window gives them.
    void theTemplates_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("R5 complete") << cash::tipoCompleto << "R5.rpt" << "r5.expected";
        QTest::newRow("PLA") << cash::tipoPorPlano << "PLA.rpt" << "pla.expected";
    }

    void theTemplates()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, modelo);
        QFETCH(QString, esperado);
        shell::estadoDaSessao().defineNomeEscola(QStringLiteral("Escola Modelo de Cursos"));
        auto *w = abre();
        m_caixa->Combo1->setEditText(QStringLiteral("Receita com mensalidade."));
        typeOver(w->A2, QStringLiteral("01032024"));
        typeOver(w->A3, QStringLiteral("15032024"));
        w->Combo1->setCurrentIndex(w->Combo1->findText(tipo));
        w->Report1.destination = platform::ReportDestination::Pdf;
        w->Report1.pdfPath = folder().filePath(QStringLiteral("caixa.pdf"));
        services().answer(Answer::Yes);
        click(QStringLiteral("SSCommand7"));
        QCOMPARE(w->Report1.templateName, modelo);
        platform::RenderedReport rendered;
        const platform::ReportResult r = platform::renderReport(w->Report1, &rendered);
        verifyGolden(r.ok() ? rendered.describe() : r.message, QStringLiteral(VESDRA_TEST_DIR "/impressao/") + esperado);
    }
};

QTEST_MAIN(ImpecxTest)
#include "tst_impecx.moc"
