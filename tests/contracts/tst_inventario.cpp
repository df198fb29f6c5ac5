// The golden inventory of each contract window: its controls, captions, geometry and tab order,
// as a fresh installation opens it. A change to a window reads as a diff of its expected file.

#include "contracts/contra.h"
#include "contracts/peconsi.h"
#include "contracts/records/data_files.h"
#include "registrations/records/data_files.h"
#include "shell/records/data_files.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QTest>

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

    static QWidget *abre(const QString &janela)
    {
        if (janela == u"contra")
            return new contracts::contra;
        if (janela == u"peconsi")
            return new contracts::peconsi;
        return nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + contracts::arquivosDosContratos()));
    }

    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"contra", "peconsi"})
            QTest::newRow(janela) << QString::fromLatin1(janela);
    }

    void inventario()
    {
        QFETCH(QString, janela);
        checkInventory(abre(janela), janela, VESDRA_INVENTORY_FOLDER);
    }
};

QTEST_MAIN(InventarioTest)
#include "tst_inventario.moc"
