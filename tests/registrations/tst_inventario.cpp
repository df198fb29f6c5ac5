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
#include "scripted_services.h"
#include "shell/records/data_files.h"
#include "test_folder.h"
#include "window_inventory.h"

#include <QPointer>
#include <QTest>

class InventarioTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;
    QPointer<QWidget> m_window;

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
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        // Every data file of the program, as the start-up makes them in a new folder.
        QVERIFY(m_folder->prepare(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                                  + enrolment::arquivosDaMatricula() + accounts::arquivosDeContas()));
    }

    void cleanup()
    {
        delete m_window.data();
        platform::windows().discardAll();
        QVERIFY2(m_services->problems().isEmpty(), qPrintable(m_services->problems().join(u'\n')));
        m_services.reset();
        m_folder.reset();
    }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela : {"ALUNOS", "INSTRUTO", "CDHORA", "HORA", "PESALUNO"})
            QTest::newRow(janela) << QString::fromLatin1(janela);
    }

    void inventario()
    {
        QFETCH(QString, janela);
        m_window = abre(janela);
        QVERIFY2(m_window, "the window did not open");
        QVERIFY(inventory::showForInventory(m_window));
        QString relato;
        QVERIFY2(inventory::matchesExpected(m_window, janela, VESDRA_INVENTORY_FOLDER, &relato), qPrintable(relato));
        QVERIFY2(m_services->messages().isEmpty(), qPrintable(m_services->messageTexts().join(u'\n')));
    }
};

QTEST_MAIN(InventarioTest)
#include "tst_inventario.moc"
