// The golden inventory of each account search window: its controls, captions, geometry and tab
// order, as a fresh installation opens it.

#include "account_search/buscon.h"
#include "account_search/buspla.h"
#include "account_search/conbx.h"
#include "account_search/conclie.h"
#include "account_search/records/busca_contas.h"
#include "accounts/records/data_files.h"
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
        if (janela == u"BUSCON")
            return new account_search::BUSCON;
        if (janela == u"CONBX")
            return new account_search::CONBX;
        if (janela == u"CONCLIE")
            return new account_search::CONCLIE;
        if (janela == u"BUSPLA")
            return new account_search::BUSPLA;
        return nullptr;
    }

private slots:
    void init()
    {
        // Every data file of the program, as the start-up makes them in a new folder.
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + enrolment::arquivosDaMatricula() + accounts::arquivosDeContas()));
        services().setToday(QDate(2026, 12, 12));
    }

    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"BUSCON", "CONBX", "CONCLIE", "BUSPLA"})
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
