// The golden inventory of the report preview window: its bar of commands with their shortcuts,
// the page counter and the zoom choices, as a two-page report opens it.

#include "platform/desktop/printing.h"
#include "platform/report/report_preview.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QLocale>
#include <QTest>

using namespace platform;

class InventarioTest : public QObject, public WindowTest {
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

    void init() { QVERIFY(begin()); }
    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("ReportPreview") << QStringLiteral("ReportPreview");
    }

    void inventario()
    {
        QFETCH(QString, janela);
        checkInventory(new ReportPreview(duasPaginas()), janela, VESDRA_INVENTORY_FOLDER);
    }
};

QTEST_MAIN(InventarioTest)
#include "tst_inventario.moc"
