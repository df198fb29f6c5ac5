// The receipt prints: one receipt through RECI.rpt from the receipt window (after its printer
// dialog), and the receipts of a period through Rreci.rpt from the receipt search, each laid out
// as the engine lays it out and compared with its golden page.

#include "accounts/records/data_files.h"
#include "cash/busreci.h"
#include "cash/cash.h"
#include "cash/recibo.h"
#include "cash/records/data_files.h"
#include "cash/records/recibo.h"
#include "platform/desktop/printing.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "registrations/records/data_files.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/records/data_files.h"
#include "window_test.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace cash;
using platform::Money;

namespace {

// Reads a golden page from the impressao test data. When the file cannot be opened it gives an
// empty string, so the comparison in confere fails rather than matching nothing.
QString golden(const QString &nome)
{
    QFile file(QFINDTESTDATA("impressao/" + nome));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A new golden page is written beside the test when asked for, to be read and checked in.
void confere(const QString &impresso, const QString &nome)
{
    // With VESDRA_UPDATE_INVENTORY set, the printed text is written to the golden file first, and
    // the comparison below still runs afterwards.
    if (qEnvironmentVariableIsSet("VESDRA_UPDATE_INVENTORY")) {
        QFile file(QStringLiteral(VESDRA_TEST_DIR) + QStringLiteral("/impressao/") + nome);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(impresso.toUtf8());
    }
    QCOMPARE(impresso, golden(nome));
}

// Inserts a receipt straight into the receipts file. Only the number, payer, date and amount vary;
// every other field is the same for each receipt.
Recibo umRecibo(const QString &codigo, const QString &pagador, const QDate &dia, const QString &valor)
{
    Recibo r;
    r.CODIGO = codigo;
    r.R2 = pagador;
    r.R3 = QStringLiteral("529.982.247-25");
    r.R4 = dia;
    r.R5 = QStringLiteral("Rua das Flores, 12");
    r.R6 = QStringLiteral("Centro");
    r.R7 = QStringLiteral("Campinas");
    r.R8 = QStringLiteral("SP");
    r.R9 = Money::parse(valor);
    // The amount in words is this one text for every receipt, whatever valor holds.
    r.R10 = QStringLiteral("( Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.' ).");
    r.R11 = QStringLiteral("Pagamento de : Mensalidade 1/10");
    r.R12 = QStringLiteral("Banco do Brasil 000123");
    r.R13 = QStringLiteral("Carla Mendes");
    r.R15 = QStringLiteral("Escola Modelo de Cursos");
    r.R16 = QStringLiteral("(19) 3232-0000");
    r.R17 = QStringLiteral("(19) 3232-0001");
    r.R18 = QStringLiteral("Av. Brasil, 100  sala 2");
    r.R19 = QStringLiteral("Centro");
    r.R20 = QStringLiteral("Campinas  SP");
    r.R21 = QStringLiteral("12.345.678/0001-95");
    platform::Database db(arquivoRecibos);
    // QVERIFY returns from the function it sits in, so it is wrapped in a lambda to fit this
    // function that returns a Recibo. A failed insert is recorded and the receipt is still
    // returned.
    [&] { QVERIFY(db.exec(tabelaRecibo().insertStatement(), tabelaRecibo().values(r))); }();
    return r;
}

// Renders the settings as the engine lays them out. On a failure the engine's message is returned
// instead of the page, so the golden comparison shows the error.
QString impresso(const platform::ReportSettings &settings)
{
    platform::RenderedReport rendered;
    const platform::ReportResult r = platform::renderReport(settings, &rendered);
    return r.ok() ? rendered.describe() : r.message;
}

} // namespace

class ImpressaoReciboTest : public QObject, public WindowTest {
    Q_OBJECT

    void instalaModelo(const QString &modelo)
    {
        // Copies a template from the source templates folder into the test folder under its
        // lowercased name, so RECI.rpt is written as reci.rpt.
        QFile file(QFINDTESTDATA("../../templates/" + modelo));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(modelo));
        folder().writeText(modelo.toLower(), QString::fromUtf8(file.readAll()));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        platform::ignorePrinters(true);
    }

    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros() + accounts::arquivosDeContas()
                      + cash::arquivosDoCaixa()));
        cash::registraJanelasDoCaixa();
        shell::estadoDaSessao().defineNomeEscola(QStringLiteral("Escola Modelo de Cursos"));
        instalaModelo(QStringLiteral("RECI.rpt"));
        instalaModelo(QStringLiteral("Rreci.rpt"));
        // Three receipts fall in March 2024, the period that receiptsOfAPeriod asks for; the
        // fourth, on 1 April, lies outside it.
        umRecibo(QStringLiteral("00001"), QStringLiteral("Ana Beatriz Souza"), QDate(2024, 3, 5), "1234,50");
        umRecibo(QStringLiteral("00002"), QStringLiteral("Bruno Lima"), QDate(2024, 3, 10), ",50");
        umRecibo(QStringLiteral("00003"), QStringLiteral("Álvaro Dias"), QDate(2024, 3, 10), "80,00");
        umRecibo(QStringLiteral("00004"), QStringLiteral("Carla Mendes"), QDate(2024, 4, 1), "10,00");
    }

    void cleanup()
    {
        // Preview windows opened by a print are closed before the test folder is finished.
        closeReportPreviews();
        finish();
    }

    // The stored receipt of the number shown, after the printer dialog; a cancelled dialog prints
    // nothing.
    void oneReceipt()
    {
        auto *w = open<RECIBO>();
        w->R1->setText(QStringLiteral("00001"));
        w->CarregaRecibo();
        // The scripted printer dialog is cancelled first, so Imprime leaves the report without a
        // template name.
        services().printSetupAnswer(false);
        w->Imprime();
        QVERIFY(w->Report1.templateName.isEmpty());

        services().printSetupAnswer(true);
        w->Imprime();
        QVERIFY(services().messageTexts().isEmpty());
        confere(impresso(w->Report1), QStringLiteral("reci.expected"));
    }

    void receiptsOfAPeriod()
    {
        auto *w = open<BUSRECI>();
        // The dates are set directly, not typed, so no date box is left.
        w->A2->setDate(QDate(2024, 3, 1));
        w->A3->setDate(QDate(2024, 3, 31));
        w->Relatorio();
        QVERIFY(services().messageTexts().isEmpty());
        confere(impresso(w->Report1), QStringLiteral("rreci.expected"));
    }
};

QTEST_MAIN(ImpressaoReciboTest)
#include "tst_impressao.moc"
