// The golden inventories of the enrolment window, the booklet's number prompt and the statistics
// window: their controls, captions, geometry and tab order, as a fresh installation opens them. A change to the window reads as a diff of its expected file.

#include "accounts/records/data_files.h"
#include "enrolment/carne.h"
#include "enrolment/estati.h"
#include "enrolment/matri.h"
#include "enrolment/records/data_files.h"
#include "registrations/records/data_files.h"
#include "shell/records/data_files.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QTest>

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + enrolment::arquivosDaMatricula() + accounts::arquivosDeContas()));
    }

    void cleanup() { finish(); }

    void inventario() { checkInventory(new enrolment::MATRI, QStringLiteral("MATRI"), VESDRA_INVENTORY_FOLDER); }
    void inventarioDoNumeroDoCarne()
    {
        auto *carne = new enrolment::Carne;
        carne->propoe(22);
        checkInventory(carne, QStringLiteral("Carne"), VESDRA_INVENTORY_FOLDER);
    }
    void inventarioDaEstatistica()
    {
        checkInventory(new enrolment::Estati, QStringLiteral("Estati"), VESDRA_INVENTORY_FOLDER);
    }
};

QTEST_MAIN(InventarioTest)
#include "tst_inventario.moc"
