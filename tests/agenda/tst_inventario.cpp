// The golden inventory of each agenda window: its controls, captions, geometry and tab order, as
// a fresh installation opens it. A change to a window reads as a diff of its expected file.

#include "agenda/ageimpe.h"
#include "agenda/records/data_files.h"
#include "agenda/tele.h"
#include "registrations/records/turma.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QTest>

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void init() { QVERIFY(begin(agenda::arquivosDaAgenda() + QList{registrations::esquemaHorarios()})); }
    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"TELE", "ageimpe"})
            QTest::newRow(janela) << QString::fromLatin1(janela);
    }

    void inventario()
    {
        QFETCH(QString, janela);
        QWidget *w = janela == u"TELE" ? static_cast<QWidget *>(new agenda::TELE) : new agenda::ageimpe;
        checkInventory(w, janela, VESDRA_INVENTORY_FOLDER);
    }
};

QTEST_MAIN(InventarioTest)
#include "tst_inventario.moc"
