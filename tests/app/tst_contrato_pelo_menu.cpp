// The contract entry of the main windows with the real contract window: the hourglass it sets
// goes when the window's first field has the focus, also when the window was open already.

#include "contracts/contra.h"
#include "contracts/contracts.h"
#include "contracts/records/data_files.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "registrations/records/data_files.h"
#include "shell/common/window_names.h"
#include "shell/navegacao.h"
#include "shell/records/data_files.h"
#include "window_test.h"

#include <QTest>

class ContratoPeloMenuTest : public QObject, public WindowTest {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(begin(shell::arquivosDoShell() + registrations::arquivosDosCadastros()
                      + contracts::arquivosDosContratos()));
        contracts::registraJanelasDosContratos();
    }

    void cleanup()
    {
        const bool ocupado = services().busy();
        finish();
        QVERIFY(!ocupado);
    }

    void theHourglassGoesWhenTheFirstFieldHasTheFocus()
    {
        shell::abrePeloMenu(janelas::contra);
        auto *w = platform::windows().find<contracts::contra>(janelas::contra);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(w->A1->hasFocus());
        QVERIFY(!services().busy());

        // Chosen again while open, with the user in another field.
        w->C17->setFocus();
        shell::abrePeloMenu(janelas::contra);
        QCOMPARE(platform::windows().find<contracts::contra>(janelas::contra), w);
        QVERIFY(!services().busy());
        w->close();
    }
};

QTEST_MAIN(ContratoPeloMenuTest)
#include "tst_contrato_pelo_menu.moc"
