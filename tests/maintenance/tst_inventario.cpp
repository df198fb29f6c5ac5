// The golden inventory of each maintenance window: its controls, captions, geometry and tab order,
// as it opens. A change to a window reads as a diff of its expected file.

#include "maintenance/auto.h"
#include "maintenance/cadsenha.h"
#include "maintenance/contra1.h"
#include "maintenance/msn.h"
#include "maintenance/records/data_files.h"
#include "maintenance/repara.h"
#include "maintenance/senha.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QFile>
#include <QTest>

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

    static QWidget *abre(const QString &janela)
    {
        if (janela == u"AUTO")
            return new maintenance::AUTO;
        if (janela == u"msn")
            return new maintenance::msn;
        if (janela == u"CONTRA1")
            return new maintenance::CONTRA1;
        if (janela == u"REPARA")
            return new maintenance::REPARA;
        if (janela == u"CADSENHA")
            return new maintenance::CADSENHA;
        if (janela == u"SENHA")
            return new maintenance::SENHA;
        if (janela == u"SENHA2")
            return new maintenance::SENHA2;
        return nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(begin(maintenance::arquivosDaManutencao()));
        // The data files the repair window lists.
        for (const char *name : {"a5us.Mdb", "alunos.mdb", "Contas.Mdb"}) {
            QFile file(folder().filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"AUTO", "msn", "CONTRA1", "REPARA", "CADSENHA", "SENHA", "SENHA2"})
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
