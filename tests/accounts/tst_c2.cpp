#include "accounts/accounts.h"
#include "accounts/c2.h"
#include "accounts/contas.h"
#include "accounts/records/data_files.h"
#include "accounts/records/item_lista.h"
#include "platform/database.h"
#include "platform/desktop/qt_services.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/combo_box.h"
#include "registrations/records/aluno.h"
#include "shell/common/window_names.h"
#include "shell/records/escola.h"
#include "option_list_fixtures.h"
#include "other_computer.h"
#include "window_test.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace accounts;

namespace {

QStringList itens(const QComboBox *box)
{
    QStringList lista;
    for (int i = 0; i < box->count(); ++i)
        lista << box->itemText(i);
    return lista;
}

void apagaTudo(const QString &arquivo)
{
    platform::Database db(arquivo);
    QVERIFY(db.exec(QStringLiteral("DELETE FROM A1")));
}

// Another computer's changes to the account plans: an entry deleted, or deleted and added again
// written otherwise.
const bool outroApaga = OtherComputer::define(QStringLiteral("apaga"), [](const QStringList &a) {
    return apagaItem(arquivoPlanoDeContas, a.value(0)).resultado == GravacaoItem::Feita ? 0 : 1;
});
const bool outroTroca = OtherComputer::define(QStringLiteral("troca"), [](const QStringList &a) {
    return apagaItem(arquivoPlanoDeContas, a.value(0)).resultado == GravacaoItem::Feita
                   && incluiItem(arquivoPlanoDeContas, a.value(1)).resultado == GravacaoItem::Feita
               ? 0
               : 1;
});

} // namespace

class C2Test : public QObject, public WindowTest {
    Q_OBJECT

    Contas *m_contas = nullptr;

    // The account window, then the option-list window from its hand button, as a person opens
    // them; the option-list window is the active one.
    C2 *abrePelaConta(const QString &botao)
    {
        m_contas = openByName<Contas>(janelas::Contas);
        if (!m_contas)
            return nullptr;
        click(botao);
        auto *c2 = platform::windows().find<C2>(janelas::C2);
        if (c2 && !showActive(c2))
            return nullptr;
        return c2;
    }

    static void digita(C2 *c2, const QString &texto)
    {
        c2->NOME->setFocus();
        c2->NOME->setEditText(texto);
    }

private slots:
    void init()
    {
        QVERIFY(begin(accounts::arquivosDeContas() + QList<platform::DataFileSchema>{registrations::esquemaAlunos(),
                                                                                     shell::esquemaEscola()}));
        accounts::registraJanelasDeContas();
        apagaTudo(arquivoPlanoDeContas);
        guardaEntradas(arquivoPlanoDeContas, {QStringLiteral("Zinco"), QStringLiteral("Luz")});
        guardaEntradas(arquivoTiposDeOperacao, {QStringLiteral("BOLETO"), QStringLiteral("CHEQUE")});
    }

    void cleanup()
    {
        const bool busy = services().busy();
        m_contas = nullptr;
        finish();
        QVERIFY(!busy);
    }

    // Activation fills the list of the title's file, in text order, and leaves the focus in NOME.
    void opensOnTheListItsTitleNames()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QVERIFY(c2);
        QCOMPARE(c2->windowTitle(), QStringLiteral("Cadastro"));
        QCOMPARE(c2->TT->text(), QStringLiteral("CADASTRO DE PLANO DE CONTAS"));
        QTRY_COMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco"}));
        QTRY_VERIFY(c2->NOME->hasFocus());
        QVERIFY(!services().busy());
    }

    // A new plan goes at the end of both lists, out of order until the next refill; the box is
    // emptied and the success told once.
    void addingAnEntry()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTRY_COMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco"}));
        digita(c2, QStringLiteral("Água"));
        QTest::mouseClick(c2->Command1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{"Inclusão realizada com sucesso."});
        QCOMPARE(entradasGravadas(arquivoPlanoDeContas), (QStringList{"Zinco", "Luz", "Água"}));
        QCOMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco", "Água"}));
        QCOMPARE(itens(m_contas->D8), (QStringList{"Luz", "Zinco", "Água"}));
        QVERIFY(c2->NOME->currentText().isEmpty());
    }

    // The first entry of an empty list does not take the place of what the account window shows.
    void addingToAnEmptyListKeepsTheAccountsText()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command4"));
        QTRY_VERIFY(c2->NOME->hasFocus());
        QCOMPARE(m_contas->D6->count(), 0);
        m_contas->D6->setEditText(QStringLiteral("digitado na conta"));
        digita(c2, QStringLiteral("Mensalidade"));
        QTest::mouseClick(c2->Command1, Qt::LeftButton);
        QCOMPARE(itens(m_contas->D6), QStringList{"Mensalidade"});
        QCOMPARE(m_contas->D6->currentText(), QStringLiteral("digitado na conta"));
    }

    // The same text in other letters is refused without a word, accented capitals included; the
    // empty text is a text like any other.
    void addingRefusesWhatIsStoredInAnyCase_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("incluido");
        QTest::newRow("LUZ") << "LUZ" << false;
        QTest::newRow("zinco") << "zinco" << false;
        QTest::newRow("empty text") << "" << true;
    }

    void addingRefusesWhatIsStoredInAnyCase()
    {
        QFETCH(QString, texto);
        QFETCH(bool, incluido);
        guardaEntradas(arquivoPlanoDeContas, {QStringLiteral("ÁGUA")});
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTRY_COMPARE(c2->NOME->count(), 3);
        digita(c2, texto);
        QTest::mouseClick(c2->Command1, Qt::LeftButton);
        digita(c2, QStringLiteral("água"));
        QTest::mouseClick(c2->Command1, Qt::LeftButton);
        QCOMPARE(c2->NOME->currentText(), QStringLiteral("água"));
        QCOMPARE(services().messageTexts(),
                 incluido ? QStringList{"Inclusão realizada com sucesso."} : QStringList{});
        QCOMPARE(entradasGravadas(arquivoPlanoDeContas).size(), incluido ? 4 : 3);
        QCOMPARE(c2->NOME->count(), incluido ? 4 : 3);
    }

    // Deleting takes the stored entry whatever its case; the account window's list is read anew
    // and the text stays in the box. An empty box or a text not stored does nothing at all.
    void deletingAnEntry()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTRY_COMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco"}));
        digita(c2, QString());
        QTest::mouseClick(c2->Command2, Qt::LeftButton);
        digita(c2, QStringLiteral("Cobre"));
        QTest::mouseClick(c2->Command2, Qt::LeftButton);
        QVERIFY(services().messages().isEmpty());

        m_contas->D8->addItem(QStringLiteral("fora de ordem"));
        digita(c2, QStringLiteral("luz"));
        QTest::mouseClick(c2->Command2, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{"Exclusão realizada com sucesso."});
        QCOMPARE(entradasGravadas(arquivoPlanoDeContas), QStringList{"Zinco"});
        QCOMPARE(itens(m_contas->D8), QStringList{"Zinco"});
        QCOMPARE(c2->NOME->currentText(), QStringLiteral("luz"));
        // Typed, not picked: the entry stays listed until the next refill.
        QCOMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco"}));

        c2->NOME->setCurrentIndex(1);
        QTest::mouseClick(c2->Command2, Qt::LeftButton);
        QCOMPARE(itens(c2->NOME), QStringList{"Luz"});
        QCOMPARE(c2->NOME->currentText(), QStringLiteral("Zinco"));
    }

    // An entry picked from the list is deleted only as the list showed it: gone or written otherwise
    // by another computer since, it is told, nothing is deleted and both lists are read anew.
    void deletingAnEntryAnotherComputerChanged_data()
    {
        QTest::addColumn<QString>("outro");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("gravadas");
        QTest::addColumn<QStringList>("listadas");
        QTest::newRow("deleted there")
            << "apaga" << QStringList{"Luz"}
            << "Esta opção já foi apagada em outro computador depois que esta janela a listou."
            << QStringList{"Zinco"} << QStringList{"Zinco"};
        QTest::newRow("written otherwise there")
            << "troca" << QStringList{"Luz", "LUZ"}
            << "Esta opção foi alterada em outro computador depois que esta janela a listou: agora está gravada "
               "como \"LUZ\". Nada foi apagado."
            << QStringList{"Zinco", "LUZ"} << QStringList{"LUZ", "Zinco"};
    }

    void deletingAnEntryAnotherComputerChanged()
    {
        QFETCH(QString, outro);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTRY_COMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco"}));
        QCOMPARE(OtherComputer::run(folder().path(), outro, argumentos), 0);
        c2->NOME->setCurrentIndex(0);
        QTest::mouseClick(c2->Command2, Qt::LeftButton);

        QCOMPARE(services().messageTexts(), QStringList{mensagem});
        QTEST(entradasGravadas(arquivoPlanoDeContas), "gravadas");
        QTEST(itens(c2->NOME), "listadas");
        QTEST(itens(m_contas->D8), "listadas");
    }

    // Titled anew from the account window, the window shows only the new list's entries, however
    // often the user goes back and forth.
    void switchingListsNeverMixesThem()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command1"));
        QTRY_COMPARE(itens(c2->NOME), (QStringList{"BOLETO", "CHEQUE"}));
        for (int vez = 0; vez < 3; ++vez) {
            QVERIFY(showActive(m_contas));
            click(QStringLiteral("Command2"));
            QVERIFY(showActive(c2));
            QTRY_COMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco"}));
            QCOMPARE(c2->TT->text(), QStringLiteral("CADASTRO DE PLANO DE CONTAS"));
        }
        QVERIFY(showActive(m_contas));
        click(QStringLiteral("Command4"));
        QVERIFY(showActive(c2));
        QTRY_COMPARE(itens(c2->NOME), QStringList{});
    }

    // Tab in NOME passes through Text1, which reads the list again and gives the focus back.
    void tabInTheBoxRefillsTheList()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTRY_VERIFY(c2->NOME->hasFocus());
        guardaEntradas(arquivoPlanoDeContas, {QStringLiteral("Cobre")});
        c2->NOME->setEditText(QStringLiteral("digitado"));
        QTest::keyClick(c2->NOME, Qt::Key_Tab);
        QTRY_COMPARE(itens(c2->NOME), (QStringList{"Cobre", "Luz", "Zinco"}));
        QTRY_VERIFY(c2->NOME->hasFocus());
        QCOMPARE(c2->NOME->currentText(), QStringLiteral("digitado"));
    }

    // The message box of an addition gives the activation back when it closes; that is no
    // activation, so the list keeps the new entry at its end rather than re-sorted.
    void theSuccessBoxDoesNotRefillTheList()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTRY_COMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco"}));
        platform::QtServices desktop;
        platform::setServices(&desktop);
        QString mostrada;
        QTimer::singleShot(0, this, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(caixa);
            mostrada = caixa->text();
            caixa->accept();
        });
        digita(c2, QStringLiteral("Água"));
        QTest::mouseClick(c2->Command1, Qt::LeftButton);
        // The desktop hands the activation back to the window the box stood over.
        const bool ativa = showActive(c2);
        QTest::qWait(20);
        platform::setServices(&services());
        QVERIFY(ativa);
        QCOMPARE(mostrada, QStringLiteral("Inclusão realizada com sucesso."));
        QCOMPARE(itens(c2->NOME), (QStringList{"Luz", "Zinco", "Água"}));
    }

    // With the account window closed, the lists change in their files only; the account window is
    // not opened for it, and reads the files when it opens again.
    void accountWindowClosed()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTRY_COMPARE(c2->NOME->count(), 2);
        m_contas->close();
        QTRY_VERIFY(!platform::windows().find(janelas::Contas));
        digita(c2, QStringLiteral("Água"));
        QTest::mouseClick(c2->Command1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{"Inclusão realizada com sucesso."});
        digita(c2, QStringLiteral("Luz"));
        QTest::mouseClick(c2->Command2, Qt::LeftButton);
        QVERIFY(!platform::windows().find(janelas::Contas));
        auto *contas = platform::windows().load<Contas>(janelas::Contas);
        QCOMPARE(itens(contas->D8), (QStringList{"Água", "Zinco"}));
    }

    void lockedListFile()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTRY_COMPARE(c2->NOME->count(), 2);
        platform::Database outro(arquivoPlanoDeContas);
        platform::Transaction segura(outro);
        QVERIFY(segura.ok());
        const int espera = platform::Database::busyWait();
        platform::Database::setBusyWait(50);
        digita(c2, QStringLiteral("Água"));
        QTest::mouseClick(c2->Command1, Qt::LeftButton);
        platform::Database::setBusyWait(espera);
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(services().lastMessage().startsWith(QStringLiteral("Operação não realizada.")));
        QCOMPARE(c2->NOME->currentText(), QStringLiteral("Água"));
        QCOMPARE(itens(m_contas->D8), (QStringList{"Luz", "Zinco"}));
    }

    void volta()
    {
        C2 *c2 = abrePelaConta(QStringLiteral("Command2"));
        QTest::mouseClick(c2->Command3, Qt::LeftButton);
        QTRY_VERIFY(!platform::windows().find(janelas::C2));
    }
};

VESDRA_TEST_MAIN(C2Test)
#include "tst_c2.moc"
