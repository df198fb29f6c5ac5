// The golden inventory of the enrolment window: its controls, captions, geometry and tab order, as
// a fresh installation opens it. A change to the window reads as a diff of its expected file.

#include "accounts/records/data_files.h"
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
};

QTEST_MAIN(InventarioTest)
#include "tst_inventario.moc"
