// The golden inventory of each shell window: its controls, captions, geometry and tab order, as a
// fresh installation opens it. A change to a window reads as a diff of its expected file.

#include "platform/database.h"
#include "platform/single_instance.h"
#include "platform/desktop/window_registry.h"
#include "shell/cadempe.h"
#include "shell/common/cale.h"
#include "shell/common/posi.h"
#include "shell/ini2.h"
#include "shell/inicio.h"
#include "shell/lay.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/layout.h"
#include "shell/records/usuarios.h"
#include "shell/submenus.h"
#include "shell/uso.h"
#include "shell/veri.h"
#include "window_inventory.h"
#include "school_fixtures.h"
#include "window_test.h"

#include <QTest>

class InventarioTest : public QObject, public WindowTest {
    Q_OBJECT

    std::unique_ptr<platform::SingleInstance> m_instance;

    // The start-up window in the state it stays in when the layout names no main window.
    QWidget *veriSemJanelaPrincipal()
    {
        {
            platform::Database db(shell::arquivoLayout);
            if (!db.exec(QStringLiteral("DELETE FROM lay")) || !db.exec(QStringLiteral("INSERT INTO lay (lay) VALUES ('3')")))
                return nullptr;
        }
        m_instance = std::make_unique<platform::SingleInstance>(folder().filePath(QStringLiteral("vesdra.lock")));
        auto *veri = new shell::VERI(*m_instance, shell::arquivosDoShell());
        if (veri->start() != shell::VERI::Outcome::EmptyWindow) {
            delete veri;
            return nullptr;
        }
        return veri;
    }

    QWidget *abre(const QString &janela)
    {
        if (janela == u"INICIO")
            return new shell::INICIO;
        if (janela == u"ini2")
            return new shell::ini2;
        if (janela == u"OPERA8")
            return new shell::OPERA8;
        if (janela == u"OPERA2")
            return new shell::OPERA2;
        if (janela == u"OPERA")
            return new shell::OPERA;
        if (janela == u"uso")
            return new shell::uso;
        if (janela == u"lay")
            return new shell::lay;
        if (janela == u"CADEMPE")
            return new shell::CADEMPE;
        if (janela == u"VERI")
            return veriSemJanelaPrincipal();
        if (janela == u"Cale") {
            auto *cale = new shell::Cale;
            cale->prepara(QDate()); // no date in the field: today's month
            return cale;
        }
        if (janela == u"Posi") {
            auto *posi = new shell::Posi;
            posi->prepara(QStringLiteral("MATRICULADO"));
            return posi;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        // An installed school: every file, one administrator, the site and the school's name.
        QVERIFY(begin());
        umaEscolaInstalada(folder());
        umUsuario(QStringLiteral("ADMIN"), QStringLiteral("x"));
    }

    void cleanup()
    {
        finish();
        m_instance.reset();
    }

    void inventario_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *janela :
             {"INICIO", "ini2", "OPERA8", "OPERA2", "OPERA", "uso", "lay", "CADEMPE", "VERI", "Cale", "Posi"})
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
