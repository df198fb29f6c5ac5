// The golden inventory of each accounts window: its controls, captions, geometry and tab order,
// as a fresh installation opens it. A change to a window reads as a diff of its expected file.

#include "accounts/bxx.h"
#include "accounts/c2.h"
#include "accounts/contas.h"
#include "whole_program.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QTest>

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

    static QWidget *abre(const QString &janela)
    {
        if (janela == u"Contas")
            return new accounts::Contas;
        if (janela == u"C2")
            return new accounts::C2;
        if (janela == u"bxx")
            return new accounts::bxx;
        return nullptr;
    }

private slots:
    void init()
    {
        // Every data file of the program, as the start-up makes them in a new folder.
        QVERIFY(begin(todosOsArquivos()));
    }

    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"Contas", "C2", "bxx"})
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
