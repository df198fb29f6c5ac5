/*
 * Tests how Sessao signs a user in by password alone, against a users file in a TestFolder. The
 * tests check which user a password selects, which result code login returns, which modules
 * ListaPermissoes and TemPermissao grant, and what usuarioMudou emits. fixture builds the file
 * with two users through gravaUsuario. addOldUser writes rows straight into table a1 with a bare
 * salted hash and no key, so login is also checked against such rows. Each test creates its own
 * TestFolder and Sessao, so no state carries over between tests.
 */
#include "platform/database.h"
#include "platform/password_hash.h"
#include "scripted_services.h"
#include "shell/common/sessao.h"
#include "shell/records/data_files.h"
#include "shell/records/usuarios.h"
#include "test_folder.h"

#include <QTest>

using shell::Sessao;

class SessaoTest : public QObject {
    Q_OBJECT

    static void addUser(const QString &name, const QString &password, const QList<shell::ModuloAcesso> &rows)
    {
        // Writing the fixture must succeed, or every later check would test an incomplete file.
        QVERIFY(shell::gravaUsuario(name, shell::hashSenha(password), rows).ok());
    }

    // A user as the program stored it before passwords had keys: a salted hash of its own.
    static void addOldUser(const QString &name, const QString &password, const QList<shell::ModuloAcesso> &rows)
    {
        platform::Database db(shell::arquivoUsuarios);
        // The password is case folded before hashing, so "Estrela" and "ESTRELA" below hash the
        // same folded text even though each call gets its own salt.
        const QString hash = platform::hashPassword(password.toCaseFolded());
        // One row per module, and every row carries the same hash.
        for (const shell::ModuloAcesso &row : rows)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO a1 (a1, a2, A4, A5) VALUES (?, ?, ?, ?)"),
                            {name, hash, row.modulo, row.acesso}));
    }

    static void fixture(TestFolder &folder)
    {
        folder.prepare(shell::arquivosDoShell());
        // "sim" in lower case and "Não" grant nothing, because only the exact "Sim" opens a
        // module. ANA's list is therefore Alunos and Contrato, in the order written.
        addUser(QStringLiteral("ANA"), QStringLiteral("Girassol"),
                {{QStringLiteral("Alunos"), QStringLiteral("Sim")},
                 {QStringLiteral("Caixa"), QStringLiteral("sim")},
                 {QStringLiteral("Recibo"), QStringLiteral("Não")},
                 {QStringLiteral("Contrato"), QStringLiteral("Sim")}});
        addUser(QStringLiteral("BIA"), QStringLiteral("lua"), {{QStringLiteral("Recibo"), QStringLiteral("Sim")}});
    }

private slots:
    void login_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("modules");
        QTest::newRow("exact") << "Girassol" << int(Sessao::Resultado::Entrou) << "ANA"
                               << QStringList{"Alunos", "Contrato"};
        QTest::newRow("other letter case") << "GIRASSOL" << int(Sessao::Resultado::Entrou) << "ANA"
                                           << QStringList{"Alunos", "Contrato"};
        // None of these match: a letter added, an empty password, a trailing space that is not
        // trimmed, and quote characters that are taken as plain password text.
        QTest::newRow("wrong") << "girassol2" << int(Sessao::Resultado::NaoCadastrada) << "" << QStringList{};
        QTest::newRow("empty") << "" << int(Sessao::Resultado::NaoCadastrada) << "" << QStringList{};
        QTest::newRow("not trimmed") << "Girassol " << int(Sessao::Resultado::NaoCadastrada) << ""
                                     << QStringList{};
        QTest::newRow("quote in password") << "\" OR \"1\"=\"1" << int(Sessao::Resultado::NaoCadastrada) << ""
                                           << QStringList{};
    }

    void login()
    {
        QFETCH(QString, password);
        QFETCH(int, result);
        QFETCH(QString, user);
        QFETCH(QStringList, modules);
        TestFolder folder;
        fixture(folder);
        Sessao s;
        // The data column holds the enum as int, so the result is cast before comparing.
        QCOMPARE(int(s.login(password)), result);
        QCOMPARE(s.NomeUsuario(), user);
        QCOMPARE(s.ListaPermissoes(), modules);
    }

    void permissionTestIsExact()
    {
        TestFolder folder;
        fixture(folder);
        Sessao s;
        // Before any login, no module is granted.
        QVERIFY(!s.TemPermissao(QStringLiteral("Alunos"))); // nobody signed in yet
        QCOMPARE(s.login(QStringLiteral("girassol")), Sessao::Resultado::Entrou);
        QVERIFY(s.TemPermissao(QStringLiteral("Alunos")));
        // Module names must match exactly; a different letter case or a trailing space grants
        // nothing.
        QVERIFY(!s.TemPermissao(QStringLiteral("alunos")));
        QVERIFY(!s.TemPermissao(QStringLiteral("Alunos ")));
        QVERIFY(!s.TemPermissao(QStringLiteral("Caixa"))); // stored as "sim"
        QVERIFY(!s.TemPermissao(QStringLiteral("Recibo")));
    }

    void aFailedLoginSignsThePreviousUserOut()
    {
        TestFolder folder;
        fixture(folder);
        Sessao s;
        QStringList names;
        // Records every name emitted, including empty ones.
        connect(&s, &Sessao::usuarioMudou, this, [&](const QString &n) { names.append(n); });
        QCOMPARE(s.login(QStringLiteral("lua")), Sessao::Resultado::Entrou);
        QCOMPARE(s.login(QStringLiteral("Girassol")), Sessao::Resultado::Entrou);
        QVERIFY(!s.TemPermissao(QStringLiteral("Recibo"))); // the second login replaced the first
        QCOMPARE(s.login(QStringLiteral("errada")), Sessao::Resultado::NaoCadastrada);
        QVERIFY(s.ListaPermissoes().isEmpty());
        QCOMPARE(s.NomeUsuario(), QString());
        // Each successful login first emits an empty name and then the new user's name; the failed
        // login emits only the empty name. Three logins therefore give "", "BIA", "", "ANA", "",
        // five entries.
        QCOMPARE(names, (QStringList{"", "BIA", "", "ANA", ""}));
    }

    // Two users can no longer be given one password, but two stored before that was enforced may
    // share one; neither is signed in, nor given a key.
    void aPasswordTwoUsersShareSignsNobodyIn()
    {
        TestFolder folder;
        fixture(folder);
        addOldUser(QStringLiteral("CAIO"), QStringLiteral("Estrela"),
                   {{QStringLiteral("Caixa"), QStringLiteral("Sim")}});
        addOldUser(QStringLiteral("DINA"), QStringLiteral("ESTRELA"),
                   {{QStringLiteral("Alunos"), QStringLiteral("Sim")}});
        Sessao s;
        QCOMPARE(s.login(QStringLiteral("lua")), Sessao::Resultado::Entrou);
        // "estrela" folds to the same text as both old users' passwords, so two users answer and
        // login reports Ambigua. It also clears the user signed in with "lua".
        QCOMPARE(s.login(QStringLiteral("estrela")), Sessao::Resultado::Ambigua);
        QCOMPARE(s.NomeUsuario(), QString());
        QVERIFY(s.ListaPermissoes().isEmpty());
        QVERIFY(!s.mensagem(Sessao::Resultado::Ambigua, QStringLiteral("x")).isEmpty());
        QCOMPARE(s.login(QStringLiteral("Estrela")), Sessao::Resultado::Ambigua);
        platform::Database db(shell::arquivoUsuarios);
        // Only the fixture's two users have rows in senhas; neither ambiguous attempt gave CAIO or
        // DINA a key.
        QCOMPARE(db.texts(QStringLiteral("SELECT a1 FROM senhas ORDER BY a1")), (QStringList{"ANA", "BIA"}));
    }

    void anUnreadableUsersFileIsReported()
    {
        TestFolder folder;
        Sessao s;
        // With no file prepared in this folder, login reports Falhou, and its message names the
        // users file.
        QCOMPARE(s.login(QStringLiteral("x")), Sessao::Resultado::Falhou);
        QVERIFY(s.mensagem(Sessao::Resultado::Falhou, QStringLiteral("x")).contains(shell::arquivoUsuarios));
        // For NaoCadastrada, mensagem returns the text passed in unchanged.
        QCOMPARE(s.mensagem(Sessao::Resultado::NaoCadastrada, QStringLiteral("Senha não cadastrada.")),
                 QStringLiteral("Senha não cadastrada."));
    }

    // A damaged salt gives no key: the sign-in fails as the file's fault, never as a wrong
    // password.
    void aDamagedSaltIsReported()
    {
        TestFolder folder;
        fixture(folder);
        {
            // The inner scope destroys this connection before Sessao opens the file.
            platform::Database db(shell::arquivoUsuarios);
            QVERIFY(db.exec(QStringLiteral("UPDATE instalacao SET sal = 'zz'")));
        }
        Sessao s;
        // The correct password still gives Falhou rather than NaoCadastrada, and nobody is signed
        // in.
        QCOMPARE(s.login(QStringLiteral("Girassol")), Sessao::Resultado::Falhou);
        QCOMPARE(s.NomeUsuario(), QString());
        QVERIFY(s.mensagem(Sessao::Resultado::Falhou, QStringLiteral("x")).contains(shell::arquivoUsuarios));
    }
};

QTEST_GUILESS_MAIN(SessaoTest)
#include "tst_sessao.moc"
