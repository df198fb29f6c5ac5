#include "contracts/records/contrato.h"
#include "platform/database.h"
#include "query_plans.h"
#include "record_round_trip.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace contracts;
using platform::Money;

namespace {

Contrato contrato(const QString &aluno, const QDate &data)
{
    Contrato c;
    c.DATA = data;
    c.a1 = aluno;
    c.a16 = Money::parse(QStringLiteral("1.250,00"));
    c.a25 = QStringLiteral("MARTA");
    c.c17 = QStringLiteral("Informática");
    return c;
}

QString grava(const Contrato &c, Origem origem = Origem::Novo)
{
    const GravacaoContrato g = GravaContrato(c, origem);
    return g.feita ? g.codigo : QStringLiteral("falhou: ") + g.status.detail;
}

int contratos()
{
    platform::Database db(arquivoContratos);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM consi")).toInt();
}

QStringList codigos(const QList<Contrato> &lista)
{
    QStringList c;
    for (const Contrato &contrato : lista)
        c << contrato.CODIGO;
    return c;
}

} // namespace

Q_DECLARE_METATYPE(contracts::Contrato)

class ContratoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        QVERIFY(m_folder->prepare({esquemaContratos(), esquemaClausulas(), esquemaVendedores()}));
    }

    void cleanup()
    {
        m_services.reset();
        m_folder.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<Contrato>("contrato");
        Contrato cheio = contrato(QStringLiteral("Ana D'Ávila"), QDate(2024, 3, 15));
        cheio.CODIGO = QStringLiteral("00007");
        cheio.a9 = QDate(2001, 3, 5);
        cheio.a22 = QDate(2024, 4, 1);
        cheio.a23 = QDate(2024, 12, 20);
        cheio.a17 = QStringLiteral("( Hum mil,duzentos e cinquenta reais.' ).");
        cheio.X1 = QStringLiteral("Fiador");
        cheio.n2 = QStringLiteral("Telefone(s): 3232-0000 3232-0001");
        QStringList clausulas;
        for (int i = 1; i <= quantidadeDeClausulas; ++i)
            clausulas << QStringLiteral("Cláusula %1").arg(i);
        clausulas.last() = QString(600, u'x') + QStringLiteral("\nsegunda linha");
        cheio.defineClausulas(clausulas);
        QTest::newRow("every field") << cheio;
        Contrato semValor = cheio;
        semValor.a16.reset();
        QTest::newRow("amount left empty") << semValor;
        QTest::newRow("nothing typed") << Contrato{};
    }

    void roundTrip()
    {
        QFETCH(Contrato, contrato);
        verifyRoundTrip(esquemaContratos(), tabelaContrato(), contrato);
    }

    // Codes are five digits from "00001"; a new contract takes the next free code when it is
    // saved, whatever was proposed; the code of a deleted last contract comes round again.
    void codesOfNewContracts()
    {
        QCOMPARE(*ProximoCodigo(), QStringLiteral("00001"));
        QCOMPARE(grava(contrato(QStringLiteral("Ana"), QDate(2024, 3, 1))), QStringLiteral("00001"));
        QCOMPARE(grava(contrato(QStringLiteral("Bruno"), QDate(2024, 3, 1))), QStringLiteral("00002"));
        QCOMPARE(*ProximoCodigo(), QStringLiteral("00003"));
        Contrato proposto = contrato(QStringLiteral("Carla"), QDate(2024, 3, 1));
        proposto.CODIGO = QStringLiteral("00002"); // proposed before Bruno's was saved elsewhere
        QCOMPARE(grava(proposto), QStringLiteral("00003"));
        QVERIFY(excluiContrato(QStringLiteral("00003")).ok());
        QCOMPARE(*ProximoCodigo(), QStringLiteral("00003"));
    }

    // A stored contract saved again rewrites its one row, its date the day of the last save; one
    // deleted meanwhile by another computer is stored again under its code.
    void savingAStoredContractAgain()
    {
        const QString codigo = grava(contrato(QStringLiteral("Ana"), QDate(2024, 3, 1)));
        Contrato c = **contratoPorCodigo(codigo);
        c.DATA = QDate(2024, 3, 20);
        c.a1 = QStringLiteral("Ana Souza");
        c.n1 = QStringLiteral("Escola Nova");
        QCOMPARE(grava(c, Origem::Gravado), codigo);
        QCOMPARE(contratos(), 1);
        const Contrato lido = **contratoPorCodigo(codigo);
        QCOMPARE(lido.DATA, QDate(2024, 3, 20));
        QCOMPARE(lido.a1, QStringLiteral("Ana Souza"));
        QCOMPARE(lido.n1, QStringLiteral("Escola Nova"));

        QVERIFY(excluiContrato(codigo).ok());
        QCOMPARE(grava(c, Origem::Gravado), codigo);
        QCOMPARE(contratos(), 1);
    }

    // Saved again by the window that loaded it, after another computer saved it on another day:
    // the day of the last save is this one's and is no change of the other computer's to name;
    // what that computer changed stays, what this window changed is written.
    void savingALoadedContractAfterAnotherComputer()
    {
        const QString codigo = grava(contrato(QStringLiteral("Ana"), QDate(2024, 3, 1)));
        const Contrato carregado = **contratoPorCodigo(codigo);
        Contrato la = carregado;
        la.DATA = QDate(2024, 3, 10);
        la.a7 = QStringLiteral("3333-2222");
        QCOMPARE(grava(la, Origem::Gravado), codigo);

        Contrato meu = carregado;
        meu.a24 = QStringLiteral("à vista");
        const platform::RewriteResult<Contrato> r = regravaContrato(carregado, meu, QDate(2024, 3, 20));
        QCOMPARE(r.outcome, platform::AsLoaded::Written);
        QCOMPARE(r.merge.keptFromOther, QStringList{"a7"});
        const Contrato lido = **contratoPorCodigo(codigo);
        QCOMPARE(lido.DATA, QDate(2024, 3, 20));
        QCOMPARE(lido.a7, QStringLiteral("3333-2222"));
        QCOMPARE(lido.a24, QStringLiteral("à vista"));
        QCOMPARE(r.merge.record, lido);
    }

    void contractsOfAPeriod()
    {
        for (const auto &[aluno, data] : {std::pair{"Ana", QDate(2024, 3, 10)}, {"Bruno", QDate(2024, 2, 28)},
                                          {"Carla", QDate(2024, 3, 1)}, {"Davi", QDate(2024, 3, 31)},
                                          {"Eva", QDate(2024, 4, 1)}, {"Fábio", QDate(2024, 3, 1)}})
            QVERIFY(grava(contrato(QString::fromUtf8(aluno), data)).size() == 5);
        // Both days included, in the order of the days and, on one day, of the saves.
        QCOMPARE(codigos(*contratosDoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31))),
                 (QStringList{"00003", "00006", "00001", "00004"}));
        QCOMPARE(codigos(*contratosDoPeriodo(QDate(2024, 3, 10), QDate(2024, 3, 10))), QStringList{"00001"});
        QVERIFY(contratosDoPeriodo(QDate(2024, 3, 31), QDate(2024, 3, 1))->isEmpty());
        platform::Database db(arquivoContratos);
        const QStringList plans = queryPlans(db, [&] { (void)contratosDoPeriodo(db, QDate(2024, 3, 1), QDate(2024, 3, 31)); });
        QVERIFY2(!scansWholeTable(plans), qPrintable(plans.join(u'\n')));
    }

    // The file comes with one row of empty clauses; saving rewrites that row, and a file that lost
    // its row is given one.
    void defaultClauses()
    {
        QCOMPARE(*clausulasPadrao(), QStringList(quantidadeDeClausulas));
        QStringList textos;
        for (int i = 1; i <= quantidadeDeClausulas; ++i)
            textos << QStringLiteral("Padrão %1").arg(i);
        QVERIFY(gravaClausulasPadrao(textos).ok());
        QCOMPARE(*clausulasPadrao(), textos);
        textos[15] = QStringLiteral("Última\ncom duas linhas");
        QVERIFY(gravaClausulasPadrao(textos).ok());
        QCOMPARE(*clausulasPadrao(), textos);
        platform::Database db(arquivoClausulas);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CLA")).toInt(), 1);
        QVERIFY(db.exec(QStringLiteral("DELETE FROM CLA")));
        QCOMPARE(*clausulasPadrao(), QStringList(quantidadeDeClausulas));
        QVERIFY(gravaClausulasPadrao(textos).ok());
        QCOMPARE(*clausulasPadrao(), textos);
    }

    // Names are stored in upper case, found and deleted whatever their letter case, listed in the
    // Portuguese alphabetical order, and stored once.
    void sellers()
    {
        QVERIFY(incluiVendedor(QStringLiteral("joão")).ok());
        QVERIFY(incluiVendedor(QStringLiteral("Álvaro")).ok());
        QVERIFY(incluiVendedor(QStringLiteral("bia")).ok());
        QVERIFY(incluiVendedor(QStringLiteral("JOÃO")).ok());
        QCOMPARE(*ListaVendedores(), (QStringList{"ÁLVARO", "BIA", "JOÃO"}));
        QVERIFY(*existeVendedor(QStringLiteral("João")));
        QVERIFY(!*existeVendedor(QStringLiteral("Joao")));
        QVERIFY(excluiVendedor(QStringLiteral("bia")).ok());
        QCOMPARE(*ListaVendedores(), (QStringList{"ÁLVARO", "JOÃO"}));
    }

    // Two windows that proposed the same code, saving one after the other.
    void twoNewContractsFromTheSameProposal()
    {
        const QString proposta = *ProximoCodigo();
        Contrato primeiro = contrato(QStringLiteral("Ana"), QDate(2024, 3, 1));
        Contrato segundo = contrato(QStringLiteral("Bruno"), QDate(2024, 3, 1));
        primeiro.CODIGO = segundo.CODIGO = proposta;
        QCOMPARE(grava(primeiro), QStringLiteral("00001"));
        QCOMPARE(grava(segundo), QStringLiteral("00002"));
        QCOMPARE((*contratoPorCodigo(QStringLiteral("00001")))->a1, QStringLiteral("Ana"));
        QCOMPARE((*contratoPorCodigo(QStringLiteral("00002")))->a1, QStringLiteral("Bruno"));
    }

    // Another computer holding the file: nothing is written and the lock is reported as such.
    void aLockedFileIsReported()
    {
        platform::Database::setBusyWait(50);
        platform::Database outro(arquivoContratos);
        platform::Transaction segura(outro);
        QVERIFY(segura.ok());
        const GravacaoContrato g = GravaContrato(contrato(QStringLiteral("Ana"), QDate(2024, 3, 1)), Origem::Novo);
        QVERIFY(!g.feita);
        QCOMPARE(g.status.error, platform::DataError::Locked);
        segura.rollback();
        QCOMPARE(contratos(), 0);
    }
};

QTEST_MAIN(ContratoTest)
#include "tst_contrato.moc"
