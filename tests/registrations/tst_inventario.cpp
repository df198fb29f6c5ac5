// The golden inventory of each register window: its controls, captions, geometry and tab order,
// as a fresh installation opens it. A change to a window reads as a diff of its expected file.

#include "accounts/accounts.h"
#include "accounts/records/data_files.h"
#include "enrolment/enrolment.h"
#include "enrolment/records/data_files.h"
#include "platform/desktop/window_registry.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/hora.h"
#include "registrations/instruto.h"
#include "registrations/pesaluno.h"
#include "registrations/registrations.h"
#include "registrations/records/data_files.h"
#include "shell/records/data_files.h"
#include "window_inventory.h"
#include "window_test.h"

#include <QTest>

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

    static QWidget *abre(const QString &janela)
    {
        if (janela == u"ALUNOS")
            return new registrations::ALUNOS;
        if (janela == u"INSTRUTO")
            return new registrations::INSTRUTO;
        if (janela == u"CDHORA")
            return new registrations::CDHORA;
        if (janela == u"HORA")
            return new registrations::HORA;
        if (janela == u"PESALUNO")
            return new registrations::PESALUNO;
        return nullptr;
    }

private slots:
    void init()
    {
        // Every data file of the program, as the start-up makes them in a new folder.
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + enrolment::arquivosDaMatricula() + accounts::arquivosDeContas()));
    }

    void cleanup() { finish(); }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"ALUNOS", "INSTRUTO", "CDHORA", "HORA", "PESALUNO"})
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
