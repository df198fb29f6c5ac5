// The golden inventory of the report preview window: its bar of commands with their shortcuts,
// the page counter and the zoom choices, as a two-page report opens it.

#include "platform/desktop/printing.h"
#include "platform/report/report_preview.h"
#include "scripted_services.h"
#include "test_folder.h"
#include "window_inventory.h"

#include <QLocale>
#include <QPointer>
#include <QTest>

using namespace platform;

class InventarioTest : public QObject {
    Q_OBJECT

    static RenderedReport duasPaginas()
    {
        RenderedReport report;
        report.title = QStringLiteral("Lista de alunos");
        report.pageSize = QSizeF(210, 297);
        for (const char *linha : {"Ana Júlia", "Bruno Souza"}) {
            PlacedItem item;
            item.rect = QRectF(20, 20, 100, 5);
            item.text = QString::fromUtf8(linha);
            item.font.family = QStringLiteral("DejaVu Sans");
            report.pages.append(ReportPage{{item}});
        }
        return report;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ignorePrinters(true);
    }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("ReportPreview") << QStringLiteral("ReportPreview");
    }

    void inventario()
    {
        QFETCH(QString, janela);
        TestFolder folder;
        ScriptedServices services;
        QPointer<QWidget> preview = new ReportPreview(duasPaginas());
        QVERIFY(inventory::showForInventory(preview));
        QString relato;
        const bool igual = inventory::matchesExpected(preview, janela, VESDRA_INVENTORY_FOLDER, &relato);
        delete preview.data();
        QVERIFY2(igual, qPrintable(relato));
        QVERIFY(services.problems().isEmpty());
        QVERIFY(services.messages().isEmpty());
    }
};

QTEST_MAIN(InventarioTest)
#include "tst_inventario.moc"
