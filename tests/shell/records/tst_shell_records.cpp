/*
 * Tests the users-file functions: storing users with hashed passwords, finding users by password,
 * listing and deleting them, and gravaPermissoes with its refusals. The school and layout records
 * are also checked. Each user has module rows in table a1 and a per-installation key in table
 * senhas. Files made before keys existed are built with prepareOldUsersFile and addOldUser, then
 * brought up to date by a second prepare. derivationsOf counts the slow password derivations an
 * action runs and fails the test if any runs while a new connection cannot open a transaction on
 * the users file.
 */
#include "platform/database.h"
#include "platform/password_hash.h"
#include "scripted_services.h"
#include "shell/records/shell_records.h"
#include "test_folder.h"

#include <QTest>

using shell::ModuloAcesso;

class ShellRecordsTest : public QObject {
    Q_OBJECT

    static QList<ModuloAcesso> rows(const QStringList &sim)
    {
        // Builds one row per module in modulos() order, "Sim" for the names given and "Não"
        // otherwise, so rows({}) still has 13 rows.
        QList<ModuloAcesso> out;
        for (const QString &m : shell::modulos())
            out.append({m, sim.contains(m) ? QStringLiteral("Sim") : QStringLiteral("Não")});
        return out;
    }

    // A user as the program stored it before passwords had keys: a salted hash of its own in a2.
    static void addOldUser(const QString &name, const QString &password, const QList<ModuloAcesso> &rows)
    {
        platform::Database db(shell::arquivoUsuarios);
        // Case folded before hashing, as the sign-in folds what is typed.
        const QString hash = platform::hashPassword(password.toCaseFolded());
        for (const ModuloAcesso &row : rows)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO a1 (a1, a2, A4, A5) VALUES (?, ?, ?, ?)"),
                            {name, hash, row.modulo, row.acesso}));
    }

    // A users file as the program made it before passwords had keys.
    static bool prepareOldUsersFile(TestFolder &folder)
    {
        platform::DataFileSchema before = shell::esquemaPermissoes();
        // Keeps only the first schema step, so the later steps, those that add keys, run on the
        // second prepare.
        before.steps = {before.steps.first()};
        return folder.prepare({before});
    }

    static QStringList usersWithKeys()
    {
        platform::Database db(shell::arquivoUsuarios);
        return db.texts(QStringLiteral("SELECT a1 FROM senhas ORDER BY a1"));
    }

    static QStringList table()
    {
        platform::Database db(shell::arquivoUsuarios);
        QStringList all;
        // Both tables go into one list in insertion order, so comparing a before and an after list
        // catches any change to a1 or senhas.
        for (const auto &row : db.select(QStringLiteral("SELECT a1, a2, A4, A5 FROM a1 ORDER BY rowid")))
            all << QStringList{row.text("a1"), row.text("a2"), row.text("A4"), row.text("A5")}.join(u'|');
        for (const auto &row : db.select(QStringLiteral("SELECT a1, chave FROM senhas ORDER BY rowid")))
            all << QStringList{row.text("a1"), row.text("chave")}.join(u'|');
        return all;
    }

    // How many slow derivations (keys, hashes, checks of a hash) an action ran. None may run while
    // the users file is locked for writing: every other computer's save would wait for it.
    template <class Action>
    static int derivationsOf(Action &&action)
    {
        int count = 0;
        int whileLocked = 0;
        // Runs at each derivation. It opens a separate connection and tries a transaction; if the
        // transaction cannot start, another connection holds the file for writing.
        platform::setPasswordDerivationWatcher([&] {
            ++count;
            platform::Database db(shell::arquivoUsuarios);
            platform::Transaction tx(db);
            if (!tx.ok())
                ++whileLocked;
        });
        action();
        // Clears the watcher so derivations later in the same test are not counted.
        platform::setPasswordDerivationWatcher({});
        // qFail is used because QVERIFY expands to a bare return, which cannot compile in a
        // function returning int. The count is still returned after the failure is recorded.
        if (whileLocked > 0)
            QTest::qFail("a derivation ran while the users file was locked for writing", __FILE__, __LINE__);
        return count;
    }

    // Who the password signs in: the name, or "<nobody>", or every name when several answer.
    static QString signsIn(const QString &password)
    {
        QStringList names;
        for (const shell::Usuario &u : shell::usuariosComSenha(password))
            names << u.nome;
        return names.isEmpty() ? QStringLiteral("<nobody>") : names.join(u',');
    }

private slots:
    void moduleNamesAreExact()
    {
        // Spelling and order are exact. Later checks rely on this order: linhas.at(3) is Alunos
        // and at(8) is Caixa.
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
        // No stored a2 contains the password text in any letter case.
        for (const auto &row : db.select(QStringLiteral("SELECT a2 FROM a1")))
            QVERIFY(!row.text(QStringLiteral("a2")).contains(QStringLiteral("Ação1"), Qt::CaseInsensitive));

        // "AÇÃO1" matches "Ação1", so case folding covers accented letters; "Acao1" below does not
        // match, because accents are kept.
        const auto found = shell::usuariosComSenha(QStringLiteral("AÇÃO1"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().nome, QStringLiteral("ANA"));
        // The user holds one row per module, 13 in all.
        QCOMPARE(found.first().linhas.size(), 13);
        QCOMPARE(found.first().linhas.at(3).modulo, QStringLiteral("Alunos"));
        QCOMPARE(found.first().linhas.at(3).acesso, QStringLiteral("Sim"));
        QVERIFY(shell::usuariosComSenha(QStringLiteral("Acao1")).isEmpty()); // accents count
        // Quote characters in the password are plain text and match nobody.
        QVERIFY(shell::usuariosComSenha(QStringLiteral("\" or \"\"=\"")).isEmpty());
    }

    void savingWithoutANewPasswordKeepsTheStoredOne()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("s1")), rows({})).ok());
        // "ana" names ANA whatever its case, and the empty hash keeps the stored password. The
        // save replaces the rows, leaving 13 and not 26, with Caixa at index 8 now "Sim".
        QVERIFY(shell::gravaUsuario(QStringLiteral("ana"), {}, rows({QStringLiteral("Caixa")})).ok());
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
        QVERIFY(shell::gravaUsuario(QStringLiteral("Ana"), shell::hashSenha(QStringLiteral("a")),
                                    {{QStringLiteral("Recibo"), QStringLiteral("Sim")},
                                     {QStringLiteral("Alunos"), QStringLiteral("Não")}})
                    .ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("Álvaro"), shell::hashSenha(QStringLiteral("b")), rows({})).ok());

        // Each name appears once even though each has many rows. The order is Álvaro, Ana, Zé; by
        // code unit Á would sort after Z, so the sorting is not plain code-unit order.
        QCOMPARE(shell::usuariosCadastrados(), (QStringList{"Álvaro", "Ana", "Zé"}));
        const QList<ModuloAcesso> ana = shell::linhasDoUsuario(QStringLiteral("ANA"));
        // Ana was given only two rows; a user need not have a row for every module.
        QCOMPARE(ana.size(), 2); // in the order written, not sorted
        QCOMPARE(ana.at(0).modulo, QStringLiteral("Recibo"));
        QCOMPARE(ana.at(1).acesso, QStringLiteral("Não"));
        // Lookup by name ignores case but not accents, and quote characters in the name match
        // nobody.
        QVERIFY(shell::linhasDoUsuario(QStringLiteral("Alvaro")).isEmpty()); // accents count
        QVERIFY(shell::linhasDoUsuario(QStringLiteral("x' OR '1'='1")).isEmpty());

        // Once a second, unprepared TestFolder exists, the call finds no users file. It returns an
        // empty list and reports Missing through the status pointer.
        platform::DataStatus status;
        TestFolder empty;
        QVERIFY(shell::usuariosCadastrados(&status).isEmpty());
        QCOMPARE(status.error, platform::DataError::Missing);
    }

    void passwordOfAnotherUser_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("used");
        // The user column names the user being edited. A password counts as used only when a
        // different user owns it, with names and passwords compared ignoring case; an empty user
        // box makes ANA's password someone else's.
        QTest::newRow("another user's") << "lua" << "ANA" << true;
        QTest::newRow("another user's in other case") << "LUA" << "ANA" << true;
        QTest::newRow("the user's own") << "lua" << "BIA" << false;
        QTest::newRow("own, name in other case") << "lua" << "bia" << false;
        QTest::newRow("nobody's") << "sol" << "ANA" << false;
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
        // The answer is an optional, and a value must be present for every row here.
        QCOMPARE(shell::senhaDeOutroUsuario(password, user), std::optional<bool>(used));
    }

    // Signing in, failing to, testing a password and changing it derive one key each, with one
    // user as with many; the user is found among them all the same.
    void oneKeyPerSignInWhateverTheNumberOfUsers_data()
    {
        QTest::addColumn<int>("users");
        QTest::newRow("one user") << 1;
        QTest::newRow("sixty users") << 60;
    }

    void oneKeyPerSignInWhateverTheNumberOfUsers()
    {
        QFETCH(int, users);
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        for (int i = 0; i < users; ++i) {
            QVERIFY(shell::gravaUsuario(QStringLiteral("Usuário %1").arg(i),
                                        shell::hashSenha(QStringLiteral("senha %1").arg(i)),
                                        rows({i % 2 ? QStringLiteral("Caixa") : QStringLiteral("Alunos")}))
                        .ok());
        }
        // Picks a user from the middle of the list; with one user, middle is 0.
        const int middle = users / 2;
        const QString name = QStringLiteral("Usuário %1").arg(middle);

        QList<shell::Usuario> found;
        // One derivation finds the user whether there are 1 or 60 users, so the lookup goes
        // through the key instead of checking each user's hash.
        QCOMPARE(derivationsOf([&] { found = shell::usuariosComSenha(QStringLiteral("SENHA %1").arg(middle)); }),
                 1);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().nome, name);
        QCOMPARE(found.first().linhas, rows({middle % 2 ? QStringLiteral("Caixa") : QStringLiteral("Alunos")}));

        QCOMPARE(derivationsOf([&] { found = shell::usuariosComSenha(QStringLiteral("senha errada")); }), 1);
        QVERIFY(found.isEmpty());

        std::optional<bool> used;
        QCOMPARE(derivationsOf([&] {
                     // "senha 0" belongs to Usuário 0, and "Outro" is nobody, so the password
                     // counts as another user's.
                     used = shell::senhaDeOutroUsuario(QStringLiteral("senha 0"), QStringLiteral("Outro"));
                 }),
                 1);
        QCOMPARE(used, std::optional<bool>(true));

        shell::GravacaoUsuario saved;
        // Setting a new password also costs one derivation. Afterwards only the new password signs
        // the user in, and the number of keys still equals the number of users, so the key was
        // replaced, not added.
        QCOMPARE(derivationsOf([&] { saved = shell::gravaPermissoes(name, QStringLiteral("Nova"), rows({})); }),
                 1);
        QCOMPARE(saved, shell::GravacaoUsuario::Feita);
        QCOMPARE(signsIn(QStringLiteral("nova")), name);
        QCOMPARE(signsIn(QStringLiteral("senha %1").arg(middle)), QStringLiteral("<nobody>"));
        QCOMPARE(usersWithKeys().size(), users);
    }

    // The salt is the installation's own, and so is the cost of its keys: a later change of the
    // program's cost does not lock the users out.
    void keysBelongToTheirInstallation()
    {
        QString first;
        {
            TestFolder folder;
            folder.prepare(shell::arquivosDoShell());
            // Passwords that differ only in letter case give the same key, and the key does not
            // contain the password text.
            first = shell::hashSenha(QStringLiteral("Girassol")).chave;
            QCOMPARE(shell::hashSenha(QStringLiteral("GIRASSOL")).chave, first);
            QVERIFY(!first.contains(QStringLiteral("girassol"), Qt::CaseInsensitive));
        }
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        // A freshly prepared installation gives a different key for the same password.
        QVERIFY(shell::hashSenha(QStringLiteral("Girassol")).chave != first);

        QVERIFY(
            shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")), rows({})).ok());
        // The cost is raised after ANA was stored, and she must still be found. Minimum is
        // restored before the QCOMPARE, because a failing QCOMPARE returns at once and would leave
        // the higher cost set.
        platform::setPasswordHashCost(platform::HashCost::Interactive);
        const QString found = signsIn(QStringLiteral("girassol"));
        platform::setPasswordHashCost(platform::HashCost::Minimum);
        QCOMPARE(found, QStringLiteral("ANA"));
    }

    // A file written before keys existed: its users sign in as before, each paying the old way
    // once, after which a key finds them.
    void usersStoredBeforeKeysSignInAndGetOne()
    {
        TestFolder folder;
        QVERIFY(prepareOldUsersFile(folder));
        addOldUser(QStringLiteral("ANA"), QStringLiteral("Girassol"), rows({QStringLiteral("Permissões")}));
        addOldUser(QStringLiteral("BIA"), QStringLiteral("lua"), rows({QStringLiteral("Alunos")}));
        // The second prepare applies the remaining schema steps to the old file.
        QVERIFY(folder.prepare(shell::arquivosDoShell())); // the upgrade

        QList<shell::Usuario> found;
        // both hashes checked, then the salt made and BIA's key derived
        QCOMPARE(derivationsOf([&] { found = shell::usuariosComSenha(QStringLiteral("LUA")); }), 3);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().nome, QStringLiteral("BIA"));
        QCOMPARE(found.first().linhas, rows({QStringLiteral("Alunos")}));
        // Only BIA gained a key; ANA still has only her old hash.
        QCOMPARE(usersWithKeys(), QStringList{"BIA"});
        {
            platform::Database db(shell::arquivoUsuarios);
            // Every one of BIA's rows now has an empty a2, so her old hash was cleared once she
            // had a key.
            QCOMPARE(db.texts(QStringLiteral("SELECT DISTINCT a2 FROM a1 WHERE a1 = 'BIA'")), QStringList{""});
        }

        // BIA is now found by key alone, with one derivation.
        QCOMPARE(derivationsOf([&] { found = shell::usuariosComSenha(QStringLiteral("lua")); }), 1);
        QCOMPARE(found.size(), 1);
        // a wrong password still checks the one user left without a key
        QCOMPARE(derivationsOf([&] { found = shell::usuariosComSenha(QStringLiteral("sol")); }), 2);
        QVERIFY(found.isEmpty());
        // ANA costs two derivations, her key and the check of her old hash, and she then gets a
        // key too.
        QCOMPARE(derivationsOf([&] { found = shell::usuariosComSenha(QStringLiteral("girassol")); }), 2);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().linhas, rows({QStringLiteral("Permissões")}));
        QCOMPARE(usersWithKeys(), (QStringList{"ANA", "BIA"}));
        // With every user keyed, a wrong password is back to one derivation.
        QCOMPARE(derivationsOf([&] { found = shell::usuariosComSenha(QStringLiteral("sol")); }), 1);
        QCOMPARE(signsIn(QStringLiteral("GIRASSOL")), QStringLiteral("ANA"));
    }

    // Whether the other user has a key or still its own hash, neither a save nor the password
    // test lets a second user have the password; the file itself refuses a second equal key.
    void aPasswordStaysWithOneUser_data()
    {
        QTest::addColumn<bool>("otherHasKey");
        QTest::addColumn<QString>("typed");
        QTest::newRow("other user with a key") << true << "Girassol";
        QTest::newRow("other user with a key, other case") << true << "GIRASSOL";
        QTest::newRow("other user stored before keys") << false << "Girassol";
        QTest::newRow("other user stored before keys, other case") << false << "girassol";
    }

    void aPasswordStaysWithOneUser()
    {
        QFETCH(bool, otherHasKey);
        QFETCH(QString, typed);
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        if (otherHasKey)
            QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")),
                                        rows({QStringLiteral("Permissões")}))
                        .ok());
        else
            addOldUser(QStringLiteral("ANA"), QStringLiteral("Girassol"), rows({QStringLiteral("Permissões")}));
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("lua")), rows({})).ok());
        // Snapshot of both tables, compared after the refused attempts.
        const QStringList before = table();

        // BIA typing ANA's password, in either case, is reported as used.
        QCOMPARE(shell::senhaDeOutroUsuario(typed, QStringLiteral("BIA")), std::optional<bool>(true));
        // The save is refused before anything is written.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("BIA"), typed, rows({})), shell::GravacaoUsuario::SenhaEmUso);
        // the key, and the other user's own hash when it has no key, both before the file is locked
        shell::GravacaoUsuario saved;
        // CAIO is a new user. The refusal costs one derivation when ANA has a key, and two when
        // her old hash must also be checked.
        QCOMPARE(derivationsOf([&] { saved = shell::gravaPermissoes(QStringLiteral("CAIO"), typed, rows({})); }),
                 otherHasKey ? 1 : 2);
        QCOMPARE(saved, shell::GravacaoUsuario::SenhaEmUso);
        // Even when the check is skipped, the file itself rejects a second equal key as Duplicate.
        if (otherHasKey)
            QCOMPARE(shell::gravaUsuario(QStringLiteral("CAIO"), shell::hashSenha(typed), rows({})).error,
                     platform::DataError::Duplicate);
        // No refused attempt changed a1 or senhas.
        QCOMPARE(table(), before);
        QCOMPARE(signsIn(QStringLiteral("lua")), QStringLiteral("BIA"));

        // her own password, retyped, is hers to keep
        QCOMPARE(shell::senhaDeOutroUsuario(typed, QStringLiteral("ana")), std::optional<bool>(false));
        // "ana" is ANA whatever its case, so her own password is allowed, and the name is then
        // stored as typed. Because "ana" lists before "BIA", the ORDER BY on senhas is not binary
        // order, where upper-case B would come first.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("ana"), typed, rows({QStringLiteral("Permissões")})),
                 shell::GravacaoUsuario::Feita);
        QCOMPARE(signsIn(QStringLiteral("GIRASSOL")), QStringLiteral("ana"));
        QCOMPARE(usersWithKeys(), (QStringList{"ana", "BIA"}));
    }

    // A deleted user takes its key along, so its password is free again.
    void aDeletedUsersPasswordIsFree()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(
            shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")), rows(shell::modulos())).ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("b")), rows({})).ok());
        // Deleting by name ignores case and removes the key with the rows.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("bia")), shell::GravacaoUsuario::Feita);
        QCOMPARE(usersWithKeys(), QStringList{"ANA"});
        QCOMPARE(signsIn(QStringLiteral("b")), QStringLiteral("<nobody>"));
        // "B" folds to the same text as "b", whose owner was deleted, so CAIO may take it.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("CAIO"), QStringLiteral("B"), rows({})),
                 shell::GravacaoUsuario::Feita);
        QCOMPARE(signsIn(QStringLiteral("b")), QStringLiteral("CAIO"));
    }

    void savingPermissions_data()
    {
        using G = shell::GravacaoUsuario;
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("sim");
        QTest::addColumn<bool>("noRows");
        QTest::addColumn<int>("result");
        // sim lists the modules set to "Sim", noRows sends an empty list instead, and result is
        // the expected GravacaoUsuario as int. The file starts with ANA holding Permissões and BIA
        // holding Alunos.
        QTest::newRow("new user") << "CAIO" << "sol" << QStringList{"Caixa"} << false << int(G::Feita);
        QTest::newRow("new user without password") << "CAIO" << "" << QStringList{} << false << int(G::SemSenha);
        QTest::newRow("stored user keeps password") << "bia" << "" << QStringList{"Caixa"} << false << int(G::Feita);
        QTest::newRow("another user's password") << "CAIO" << "GIRASSOL" << QStringList{} << false
                                                 << int(G::SenhaEmUso);
        QTest::newRow("own password retyped") << "ANA" << "girassol" << QStringList{"Permissões"} << false
                                              << int(G::Feita);
        // Saving with no rows at all is refused as SemModulos.
        QTest::newRow("no rows at all") << "BIA" << "" << QStringList{} << true << int(G::SemModulos);
        // ANA is the only user with Permissões set to "Sim"; taking it away is refused.
        QTest::newRow("last administrator loses the module")
            << "ANA" << "" << QStringList{"Alunos"} << false << int(G::UltimoAdministrador);
        // BIA never had Permissões, so taking away her modules is allowed.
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
        const QStringList before = table();

        platform::DataStatus status;
        // Refusals are not data errors, so the status stays ok for every row.
        const auto outcome = shell::gravaPermissoes(user, password, noRows ? QList<ModuloAcesso>() : rows(sim), &status);
        QCOMPARE(int(outcome), result);
        QVERIFY(status.ok());
        if (outcome != shell::GravacaoUsuario::Feita) {
            // A refused save leaves both tables exactly as they were.
            QCOMPARE(table(), before);
            return;
        }
        // An empty password keeps BIA's stored "lua", the only existing user saved here without
        // one.
        const QString signIn = password.isEmpty() ? QStringLiteral("lua") : password;
        const auto found = shell::usuariosComSenha(signIn);
        QCOMPARE(found.size(), 1);
        // Names are compared case folded because "bia" is saved as typed.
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
        // ANA is the only user with every module, so she cannot be deleted.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ana")), shell::GravacaoUsuario::UltimoAdministrador);
        // "sim" in lower case opens nothing, so it makes nobody an administrator
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("BIA"), {}, {{QStringLiteral("Permissões"), QStringLiteral("sim")}}),
                 shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA")), shell::GravacaoUsuario::UltimoAdministrador);
        // Once BIA also has every module as "Sim", ANA may lose her modules and then be deleted.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("BIA"), {}, todos), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("ANA"), {}, rows({})), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA")), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::usuariosCadastrados(), QStringList{"BIA"});
        // BIA is now the only one left with Permissões, so she cannot be deleted.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("BIA")), shell::GravacaoUsuario::UltimoAdministrador);
    }

    void deletingTouchesOnlyTheNamedUser()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")), rows({})).ok());
        // A user with an empty name is stored and kept apart from the others.
        QVERIFY(shell::gravaUsuario(QString(), shell::hashSenha(QStringLiteral("b")), rows({})).ok());
        // Names containing quotes or SQL text match nobody, and deleting an absent user still
        // reports Feita.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("x' OR '1'='1")), shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA' --")), shell::GravacaoUsuario::Feita);
        // The empty name lists first.
        QCOMPARE(shell::usuariosCadastrados(), (QStringList{"", "ANA"}));
        // Deleting the empty name removes only that user.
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
        // The whole save is undone: the old rows and password remain, the new password signs
        // nobody in, and the status reports the error.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("ANA"), QStringLiteral("nova"),
                                        {{QStringLiteral("Alunos"), QStringLiteral("Sim")},
                                         {QStringLiteral("Alunos"), QStringLiteral("Não")}},
                                        &status),
                 shell::GravacaoUsuario::Falhou);
        QVERIFY(!status.ok());
        QCOMPARE(shell::linhasDoUsuario(QStringLiteral("ANA")), rows({QStringLiteral("Caixa")}));
        QCOMPARE(shell::usuariosComSenha(QStringLiteral("a")).size(), 1);
        QVERIFY(shell::usuariosComSenha(QStringLiteral("nova")).isEmpty());
    }

    void schoolNameIsTheFirstInAlphabeticalOrder()
    {
        TestFolder folder;
        folder.prepare(shell::arquivosDoShell());
        platform::Database db(shell::arquivoEscola);
        QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Zeta'")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('Água Viva Cursos')")));
        // Here nomeDaEscola's result takes value_or directly; the same name sorts first as in the
        // escola tests.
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
        // gravaEscola takes column names with values; a name the table lacks is skipped, and the
        // save still succeeds.
        QVERIFY(shell::gravaEscola({{QStringLiteral("NOME"), QStringLiteral("Escola D'Ávila")},
                                    {QStringLiteral("naoExiste"), QStringLiteral("x")}})
                    .ok());
        const auto escola = shell::escolaGravada();
        QVERIFY(escola);
        QCOMPARE(escola->value(QStringLiteral("NOME")), QStringLiteral("Escola D'Ávila"));
        QCOMPARE(escola->value(QStringLiteral("FONE")), QStringLiteral("1111"));
        // The unknown column does not appear in the record read back.
        QVERIFY(!escola->contains(QStringLiteral("naoExiste")));

        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM C15")));
        }
        // With no row, both reads convert to false.
        QVERIFY(!shell::escolaGravada());
        QVERIFY(!shell::nomeDaEscola());
        QVERIFY(shell::gravaEscola({{QStringLiteral("CIDADE"), QStringLiteral("Olinda")}}).ok());
        QCOMPARE(shell::escolaGravada()->value(QStringLiteral("CIDADE")), QStringLiteral("Olinda"));
        // A row written without NOME gives an empty name, not an absent one; value_or would return
        // "?" only if there were no value.
        QCOMPARE(shell::nomeDaEscola().value_or(QStringLiteral("?")), QString());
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
        // An empty table gives no layout value.
        QVERIFY(!shell::layoutEscolhido().has_value());
        QVERIFY(shell::gravaLayout(QStringLiteral("1")).ok());
        // The write inserts a row when the table is empty.
        QCOMPARE(shell::layoutEscolhido().value_or(QString()), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(ShellRecordsTest)
#include "tst_shell_records.moc"
