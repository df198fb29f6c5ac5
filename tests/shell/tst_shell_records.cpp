/*
 * Checks the shell's record functions for users and their module permissions, the school's data
 * and the chosen layout, each against a TestFolder prepared with the shell's files. A user is
 * stored with a hashed password and access rows per module. gravaUsuario writes these as given,
 * while gravaPermissoes and apagaUsuario first run checks and return a GravacaoUsuario outcome.
 * Several cases pass names or passwords shaped like SQL to show they are matched only as values.
 */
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
        // Builds one row per module in shell::modulos() order, with "Sim" for the names in sim and
        // "Não" for all others. For example, rows({"Alunos"}) gives 13 rows where only index 3
        // holds "Sim".
        QList<ModuloAcesso> out;
        for (const QString &m : shell::modulos())
            out.append({m, sim.contains(m) ? QStringLiteral("Sim") : QStringLiteral("Não")});
        return out;
    }

private slots:
    void moduleNamesAreExact()
    {
        // This order fixes the indexes used below: 3 is Alunos, 8 is Caixa. Permissões with "Sim"
        // is what the last-administrator checks look for.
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
        // The password column a2 must not hold the plain password in any letter case.
        for (const auto &row : db.select(QStringLiteral("SELECT a2 FROM a1")))
            QVERIFY(!row.text(QStringLiteral("a2")).contains(QStringLiteral("Ação1"), Qt::CaseInsensitive));

        // Matching ignores case, so "AÇÃO1" finds the user saved with "Ação1". Each found user
        // carries the full 13 rows.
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
        // An empty hash keeps the stored password, and "ana" reaches ANA ignoring case. So the old
        // password s1 still finds her, now with Caixa at index 8 set to "Sim".
        QVERIFY(shell::gravaUsuario(QStringLiteral("ana"), QString(), rows({QStringLiteral("Caixa")})).ok());
        const auto found = shell::usuariosComSenha(QStringLiteral("s1"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().linhas.size(), 13); // the rows were replaced, not added
        QCOMPARE(found.first().linhas.at(8).acesso, QStringLiteral("Sim"));
    }

    void usersAreListedOnceAndFoundByNameIgnoringCase()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("Zé"), shell::hashSenha(QStringLiteral("z")), rows({})).ok());
        // gravaUsuario accepts a partial list; Ana gets only these two rows.
        QVERIFY(shell::gravaUsuario(QStringLiteral("Ana"), shell::hashSenha(QStringLiteral("a")),
                                    {{QStringLiteral("Recibo"), QStringLiteral("Sim")},
                                     {QStringLiteral("Alunos"), QStringLiteral("Não")}})
                    .ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("Álvaro"), shell::hashSenha(QStringLiteral("b")), rows({})).ok());

        // Each name comes back once, with Álvaro ahead of Ana and Zé, so the order is not by raw
        // code points, where Á would sort after Z.
        QCOMPARE(shell::usuariosCadastrados(), (QStringList{"Álvaro", "Ana", "Zé"}));
        const QList<ModuloAcesso> ana = shell::linhasDoUsuario(QStringLiteral("ANA"));
        QCOMPARE(ana.size(), 2); // in the order written, not sorted
        QCOMPARE(ana.at(0).modulo, QStringLiteral("Recibo"));
        QCOMPARE(ana.at(1).acesso, QStringLiteral("Não"));
        QVERIFY(shell::linhasDoUsuario(QStringLiteral("Alvaro")).isEmpty()); // accents count
        QVERIFY(shell::linhasDoUsuario(QStringLiteral("x' OR '1'='1")).isEmpty());

        platform::DataStatus status;
        // This second TestFolder is not prepared, so no users file exists and the status reports
        // Missing alongside the empty list.
        TestFolder empty;
        QVERIFY(shell::usuariosCadastrados(&status).isEmpty());
        QCOMPARE(status.error, platform::DataError::Missing);
    }

    void passwordOfAnotherUser_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("used");
        // The function answers true when the password, ignoring case, belongs to a user other than
        // the named one, whose name is matched ignoring case too.
        QTest::newRow("another user's") << "lua" << "ANA" << true;
        QTest::newRow("another user's in other case") << "LUA" << "ANA" << true;
        QTest::newRow("the user's own") << "lua" << "BIA" << false;
        QTest::newRow("own, name in other case") << "lua" << "bia" << false;
        QTest::newRow("nobody's") << "sol" << "ANA" << false;
        // With no user named, none is excluded, so "girassol" matching ANA's "Girassol" counts as
        // used.
        QTest::newRow("empty user box") << "girassol" << "" << true;
    }

    void passwordOfAnotherUser()
    {
        QFETCH(QString, password);
        QFETCH(QString, user);
        QFETCH(bool, used);
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")), rows({})).ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("lua")), rows({})).ok());
        QCOMPARE(shell::senhaDeOutroUsuario(password, user), std::optional<bool>(used));
    }

    void savingPermissions_data()
    {
        using G = shell::GravacaoUsuario;
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("sim");
        QTest::addColumn<bool>("noRows");
        QTest::addColumn<int>("result");
        QTest::newRow("new user") << "CAIO" << "sol" << QStringList{"Caixa"} << false << int(G::Feita);
        QTest::newRow("new user without password") << "CAIO" << "" << QStringList{} << false << int(G::SemSenha);
        // "bia" reaches BIA, and the empty password keeps "lua", which is why signing in falls
        // back to "lua" below.
        QTest::newRow("stored user keeps password") << "bia" << "" << QStringList{"Caixa"} << false << int(G::Feita);
        // "GIRASSOL" is ANA's password in another case, so it cannot be given to CAIO.
        QTest::newRow("another user's password") << "CAIO" << "GIRASSOL" << QStringList{} << false
                                                 << int(G::SenhaEmUso);
        // ANA may retype her own password in another case.
        QTest::newRow("own password retyped") << "ANA" << "girassol" << QStringList{"Permissões"} << false
                                              << int(G::Feita);
        QTest::newRow("no rows at all") << "BIA" << "" << QStringList{} << true << int(G::SemModulos);
        // ANA is the only user with Permissões set to "Sim", so saving her without it is refused.
        QTest::newRow("last administrator loses the module")
            << "ANA" << "" << QStringList{"Alunos"} << false << int(G::UltimoAdministrador);
        QTest::newRow("a non-administrator loses nothing") << "BIA" << "" << QStringList{} << false << int(G::Feita);
    }

    void savingPermissions()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, sim);
        QFETCH(bool, noRows);
        QFETCH(int, result);
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")),
                                    rows({QStringLiteral("Permissões")}))
                    .ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("lua")),
                                    rows({QStringLiteral("Alunos")}))
                    .ok());
        // Snapshot of every user row, its four columns joined by |, in rowid order. A refused save
        // must leave both the contents and the order unchanged.
        const auto table = [] {
            platform::Database db(shell::arquivoUsuarios);
            QStringList all;
            for (const auto &row : db.select(QStringLiteral("SELECT a1, a2, A4, A5 FROM a1 ORDER BY rowid")))
                all << QStringList{row.text("a1"), row.text("a2"), row.text("A4"), row.text("A5")}.join(u'|');
            return all;
        };
        const QStringList before = table();

        platform::DataStatus status;
        const auto outcome = shell::gravaPermissoes(user, password, noRows ? QList<ModuloAcesso>() : rows(sim), &status);
        QCOMPARE(int(outcome), result);
        // Refusals still leave the status ok; only a failed write sets it.
        QVERIFY(status.ok());
        if (outcome != shell::GravacaoUsuario::Feita) {
            QCOMPARE(table(), before);
            return;
        }
        // Signs in with the new password, or with BIA's "lua" where the password was kept. The
        // name is compared case-folded because the saved spelling is not fixed here.
        const QString signIn = password.isEmpty() ? QStringLiteral("lua") : password;
        const auto found = shell::usuariosComSenha(signIn);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().nome.toCaseFolded(), user.toCaseFolded());
        QCOMPARE(found.first().linhas, rows(sim));
    }

    void anAdministratorMayLeaveWhenAnotherRemains()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        const QList<ModuloAcesso> todos = rows(shell::modulos());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")), todos).ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("b")), rows({})).ok());
        // ANA holds every module and BIA none, so ANA is the last administrator and cannot be
        // deleted.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ana")), shell::GravacaoUsuario::UltimoAdministrador);
        // "sim" in lower case opens nothing, so it makes nobody an administrator
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("BIA"), {}, {{QStringLiteral("Permissões"), QStringLiteral("sim")}}),
                 shell::GravacaoUsuario::Feita);
        // BIA's lowercase "sim" does not count, so ANA is still the last administrator.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA")), shell::GravacaoUsuario::UltimoAdministrador);
        // Once BIA holds every module, ANA can lose all of hers and then be deleted, which leaves
        // BIA as the last one.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("BIA"), {}, todos), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("ANA"), {}, rows({})), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA")), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::usuariosCadastrados(), QStringList{"BIA"});
        QCOMPARE(shell::apagaUsuario(QStringLiteral("BIA")), shell::GravacaoUsuario::UltimoAdministrador);
    }

    void deletingTouchesOnlyTheNamedUser()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")), rows({})).ok());
        // A user with an empty name, used to check that deleting by name touches nothing else.
        QVERIFY(shell::gravaUsuario(QString(), shell::hashSenha(QStringLiteral("b")), rows({})).ok());
        // A name matching no user deletes nothing and still returns Feita.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("x' OR '1'='1")), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA' --")), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::usuariosCadastrados(), (QStringList{"", "ANA"}));
        // The empty name deletes only the user saved with no name.
        QCOMPARE(shell::apagaUsuario(QString()), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::usuariosCadastrados(), QStringList{"ANA"});
    }

    void aFailedSaveKeepsTheStoredRows()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")),
                                    rows({QStringLiteral("Caixa")}))
                    .ok());
        // the second row breaks the file's rule of one row per user and module, after the
        // delete and the first insert have run
        platform::DataStatus status;
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("ANA"), QStringLiteral("nova"),
                                        {{QStringLiteral("Alunos"), QStringLiteral("Sim")},
                                         {QStringLiteral("Alunos"), QStringLiteral("Não")}},
                                        &status),
                 shell::GravacaoUsuario::Falhou);
        QVERIFY(!status.ok());
        // The whole save was undone: the old Caixa row is back, password "a" still works, and
        // "nova" was never stored.
        QCOMPARE(shell::linhasDoUsuario(QStringLiteral("ANA")), rows({QStringLiteral("Caixa")}));
        QCOMPARE(shell::usuariosComSenha(QStringLiteral("a")).size(), 1);
        QVERIFY(shell::usuariosComSenha(QStringLiteral("nova")).isEmpty());
    }

    void schoolNameIsTheFirstInAlphabeticalOrder()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        platform::Database db(shell::arquivoEscola);
        // Every row is renamed first, then a second row is added. The name chosen is the first
        // alphabetically, with Á ahead of E.
        QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Zeta'")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('Água Viva Cursos')")));
        QCOMPARE(shell::nomeDaEscola().value_or(QString()), QStringLiteral("Água Viva Cursos"));
    }

    // Only the columns given are written, so another computer's change to the others survives;
    // a table without a row gets one.
    void schoolDataWritesOnlyWhatChanged()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola', FONE = '1111'")));
        }
        // The apostrophe is stored as part of the name, and the unknown column naoExiste is
        // skipped without failing the write.
        QVERIFY(shell::gravaEscola({{QStringLiteral("NOME"), QStringLiteral("Escola D'Ávila")},
                                    {QStringLiteral("naoExiste"), QStringLiteral("x")}})
                    .ok());
        const auto escola = shell::escolaGravada();
        QVERIFY(escola);
        QCOMPARE(escola->value(QStringLiteral("NOME")), QStringLiteral("Escola D'Ávila"));
        QCOMPARE(escola->value(QStringLiteral("FONE")), QStringLiteral("1111"));
        QVERIFY(!escola->contains(QStringLiteral("naoExiste")));

        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM C15")));
        }
        // With no row, both readers return empty optionals.
        QVERIFY(!shell::escolaGravada());
        QVERIFY(!shell::nomeDaEscola());
        QVERIFY(shell::gravaEscola({{QStringLiteral("CIDADE"), QStringLiteral("Olinda")}}).ok());
        QCOMPARE(shell::escolaGravada()->value(QStringLiteral("CIDADE")), QStringLiteral("Olinda"));
        // The new row has only CIDADE, so the name is present but empty: value_or yields "" and
        // not "?".
        QCOMPARE(shell::nomeDaEscola().value_or(QStringLiteral("?")), QString());
    }

    void layoutIsWrittenEvenIntoAnEmptyTable()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        // Fresh shell files hold layout "1".
        QCOMPARE(shell::layoutEscolhido().value_or(QString()), QStringLiteral("1"));
        QVERIFY(shell::gravaLayout(QStringLiteral("2")).ok());
        QCOMPARE(shell::layoutEscolhido().value_or(QString()), QStringLiteral("2"));
        {
            platform::Database db(shell::arquivoLayout);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM lay")));
        }
        // An empty table gives no value, and gravaLayout then inserts a row.
        QVERIFY(!shell::layoutEscolhido().has_value());
        QVERIFY(shell::gravaLayout(QStringLiteral("1")).ok());
        QCOMPARE(shell::layoutEscolhido().value_or(QString()), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(ShellRecordsTest)
#include "tst_shell_records.moc"
