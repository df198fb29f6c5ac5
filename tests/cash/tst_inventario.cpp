// The golden inventory of each receipt and cash-book window: its controls, captions, geometry and
// tab order, as a fresh installation opens it. A change to a window reads as a diff of its expected
// file.

#include "accounts/records/data_files.h"
#include "cash/buscaixa.h"
#include "cash/busreci.h"
#include "cash/caixa.h"
#include "cash/cash.h"
#include "cash/impecx.h"
#include "cash/recibo.h"
#include "cash/records/data_files.h"
#include "enrolment/records/data_files.h"
#include "registrations/records/data_files.h"
#include "shell/records/data_files.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QTest>

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

    static QWidget *abre(const QString &janela)
    {
        if (janela == u"RECIBO")
            return new cash::RECIBO;
        if (janela == u"BUSRECI")
            return new cash::BUSRECI;
        if (janela == u"CAIXA")
            return new cash::CAIXA;
        if (janela == u"BUSCAIXA")
            return new cash::BUSCAIXA;
        if (janela == u"Impecx")
            return new cash::Impecx;
        return nullptr;
    }

private slots:
    void init()
    {
        // Every data file of the program, as the start-up makes them in a new folder.
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + enrolment::arquivosDaMatricula() + accounts::arquivosDeContas() + cash::arquivosDoCaixa()));
    }

    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"RECIBO", "BUSRECI", "CAIXA", "BUSCAIXA", "Impecx"})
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
