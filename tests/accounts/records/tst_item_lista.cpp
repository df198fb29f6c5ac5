#include "accounts/records/item_lista.h"
#include "platform/database.h"
#include "option_list_fixtures.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace accounts;

class ItemListaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        QVERIFY(m_folder->prepare({esquemaPlanoDeContas(), esquemaTiposDeOperacao(), esquemaHistoricos()}));
    }

    void cleanup()
    {
        m_services.reset();
        m_folder.reset();
    }

    // The plans the enrolment writes come with the program; the other two lists start empty.
    void newFiles()
    {
        QCOMPARE(*itensDaLista(arquivoPlanoDeContas),
                 (QStringList{"Receita com matricula.", "Receita com mensalidade."}));
        QCOMPARE(*itensDaLista(arquivoTiposDeOperacao), QStringList());
        QCOMPARE(*itensDaLista(arquivoHistoricos), QStringList());
    }

    // An entry equal to a stored one but for letter case is refused, accented capitals included;
    // one that differs in an accent is another entry.
    void additionRefusesTheSameTextInAnyCase_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("incluido");
        QTest::newRow("same text") << "Água" << false;
        QTest::newRow("capitals") << "ÁGUA" << false;
        QTest::newRow("small letters") << "água" << false;
        QTest::newRow("other accent") << "Agua" << true;
        QTest::newRow("trailing blank kept as typed") << "Água " << true;
        QTest::newRow("empty text") << "" << true;
        QTest::newRow("apostrophe") << "D'Ávila" << true;
    }

    void additionRefusesTheSameTextInAnyCase()
    {
        QFETCH(QString, texto);
        QFETCH(bool, incluido);
        guardaEntradas(arquivoHistoricos, {QStringLiteral("Luz"), QStringLiteral("Água")});
        const ResultadoItem r = incluiItem(arquivoHistoricos, texto);
        QCOMPARE(r.resultado, incluido ? GravacaoItem::Feita : GravacaoItem::JaExiste);
        QStringList esperados{QStringLiteral("Luz"), QStringLiteral("Água")};
        if (incluido)
            esperados << texto;
        QCOMPARE(entradasGravadas(arquivoHistoricos), esperados);
    }

    // Readers get the entries in text order, letter case ignored, the Portuguese way.
    void entriesComeInTextOrder()
    {
        guardaEntradas(arquivoTiposDeOperacao, {QStringLiteral("zinco"), QStringLiteral("Luz"), QStringLiteral("Água"),
                                        QStringLiteral("boleto")});
        QCOMPARE(*itensDaLista(arquivoTiposDeOperacao), (QStringList{"Água", "boleto", "Luz", "zinco"}));
    }

    // The first equal entry goes, whatever its case; others equal to it (stored before the
    // program ran) stay; a text not stored deletes nothing.
    void deletionTakesTheFirstEqualEntry()
    {
        guardaEntradas(arquivoHistoricos, {QStringLiteral("Zinco"), QStringLiteral("Luz"), QStringLiteral("LUZ")});
        QCOMPARE(apagaItem(arquivoHistoricos, QStringLiteral("luz")).resultado, GravacaoItem::Feita);
        QCOMPARE(entradasGravadas(arquivoHistoricos), (QStringList{"Zinco", "LUZ"}));
        QCOMPARE(apagaItem(arquivoHistoricos, QStringLiteral("Cobre")).resultado, GravacaoItem::NaoExiste);
        QCOMPARE(entradasGravadas(arquivoHistoricos), (QStringList{"Zinco", "LUZ"}));
    }

    void aMissingFileIsToldApart()
    {
        QVERIFY(QFile::remove(m_folder->filePath(arquivoHistoricos)));
        const ResultadoItem r = incluiItem(arquivoHistoricos, QStringLiteral("Luz"));
        QCOMPARE(r.resultado, GravacaoItem::Falhou);
        QCOMPARE(r.status.error, platform::DataError::Missing);
        QCOMPARE(itensDaLista(arquivoHistoricos).status().error, platform::DataError::Missing);
    }
};

QTEST_MAIN(ItemListaTest)
#include "tst_item_lista.moc"
