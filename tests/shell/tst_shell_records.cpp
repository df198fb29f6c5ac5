#include "platform/database.h"
#include "scripted_services.h"
#include "shell/shell_records.h"
#include "test_folder.h"

#include <QTest>

using shell::ModuloAcesso;

class ShellRecordsTest : public QObject {
    Q_OBJECT

    static QList<ModuloAcesso> rows(const QStringList &sim)
    {
        QList<ModuloAcesso> out;
        for (const QString &m : shell::modulos())
            out.append({m, sim.contains(m) ? QStringLiteral("Sim") : QStringLiteral("Não")});
        return out;
    }

private slots:
    void moduleNamesAreExact()
    {
        QCOMPARE(shell::modulos(),
                 (QStringList{"Permissões", "Instrutores", "Cursos", "Alunos", "Horários", "Contrato", "Matricula",
                              "Recibo", "Caixa", "Caixa - Apaga", "Contas a pagar e receber", "Estatística",
                              "Contatos"}));
    }

    void passwordsAreStoredHashedAndMatchedIgnoringCase()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Ação1")),
                                    rows({QStringLiteral("Alunos")}))
                    .ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("outra")), rows({}))
                    .ok());

        platform::Database db(shell::arquivoUsuarios);
        for (const auto &row : db.select(QStringLiteral("SELECT a2 FROM a1")))
            QVERIFY(!row.text(QStringLiteral("a2")).contains(QStringLiteral("Ação1"), Qt::CaseInsensitive));

        const auto found = shell::usuariosComSenha(QStringLiteral("AÇÃO1"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().nome, QStringLiteral("ANA"));
        QCOMPARE(found.first().linhas.size(), 13);
        QCOMPARE(found.first().linhas.at(3).modulo, QStringLiteral("Alunos"));
        QCOMPARE(found.first().linhas.at(3).acesso, QStringLiteral("Sim"));
        QVERIFY(shell::usuariosComSenha(QStringLiteral("Acao1")).isEmpty()); // accents count
        QVERIFY(shell::usuariosComSenha(QStringLiteral("\" or \"\"=\"")).isEmpty());
    }

    void savingWithoutANewPasswordKeepsTheStoredOne()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("s1")), rows({})).ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ana"), QString(), rows({QStringLiteral("Caixa")})).ok());
        const auto found = shell::usuariosComSenha(QStringLiteral("s1"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().linhas.size(), 13); // the rows were replaced, not added
        QCOMPARE(found.first().linhas.at(8).acesso, QStringLiteral("Sim"));
    }

    void schoolNameIsTheFirstInAlphabeticalOrder()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        platform::Database db(shell::arquivoEscola);
        QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Zeta'")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('Água Viva Cursos')")));
        QCOMPARE(shell::nomeDaEscola(), QStringLiteral("Água Viva Cursos"));
    }

    void layoutIsWrittenEvenIntoAnEmptyTable()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QCOMPARE(shell::layoutEscolhido().value_or(QString()), QStringLiteral("1"));
        QVERIFY(shell::gravaLayout(QStringLiteral("2")).ok());
        QCOMPARE(shell::layoutEscolhido().value_or(QString()), QStringLiteral("2"));
        {
            platform::Database db(shell::arquivoLayout);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM lay")));
        }
        QVERIFY(!shell::layoutEscolhido().has_value());
        QVERIFY(shell::gravaLayout(QStringLiteral("1")).ok());
        QCOMPARE(shell::layoutEscolhido().value_or(QString()), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(ShellRecordsTest)
#include "tst_shell_records.moc"
