// The golden inventory of each account-report window: its controls, captions, geometry and tab
// order, as a fresh installation opens it. A change to a window reads as a diff of its expected file.

#include "account_reports/IMPECON2.h"
#include "account_reports/IMPECON3.h"
#include "account_reports/IMPECON4.h"
#include "account_reports/Impecon.h"
#include "accounts/records/item_lista.h"
#include "platform/widgets/combo_box.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QTest>

using namespace account_reports;

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(begin({accounts::esquemaPlanoDeContas()})); }
    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"Impecon", "IMPECON2", "IMPECON3", "IMPECON4"})
            QTest::newRow(janela) << QString::fromLatin1(janela);
    }

    void inventario()
    {
        QFETCH(QString, janela);
        QWidget *w = nullptr;
        if (janela == u"Impecon")
            w = new Impecon;
        else if (janela == u"IMPECON2")
            w = new IMPECON2;
        else if (janela == u"IMPECON3")
            w = new IMPECON3;
        else
            w = new IMPECON4;
        checkInventory(w, janela, VESDRA_INVENTORY_FOLDER);
        if (auto *chooser = qobject_cast<Impecon *>(w))
            chooser->Combo1->hidePopup();
    }
};

QTEST_MAIN(InventarioTest)
#include "tst_inventario.moc"
