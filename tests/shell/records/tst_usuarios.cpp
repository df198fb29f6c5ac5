/*
 * Tests the shell's user records: how permission rows, passwords and each installation's key
 * settings are stored, read back, guarded and upgraded. Each test builds its own TestFolder and
 * prepares the schema before any call reaches the users file. Users are written through
 * gravaUsuario, gravaPermissoes and apagaUsuario and checked through the sign-in and listing
 * functions. Private helpers build module rows, write users in the format that predates keys,
 * snapshot the raw tables, and count slow password derivations. The derivation counter also fails
 * the test if a derivation runs while the users file is locked for writing.
 */
#include "platform/database.h"
#include "platform/password_hash.h"
#include "record_round_trip.h"
#include "scripted_services.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/layout.h"
#include "shell/records/usuarios.h"
#include "test_folder.h"

#include <QTest>

using shell::ModuloAcesso;

// Registering the three record types lets addColumn and QFETCH carry them as data-driven test
// values.
Q_DECLARE_METATYPE(shell::Permissao)
Q_DECLARE_METATYPE(shell::Instalacao)
Q_DECLARE_METATYPE(shell::Senha)

class UsuariosTest : public QObject {
    Q_OBJECT

    static QList<ModuloAcesso> rows(const QStringList &sim)
    {
        // Returns one row per module, in the order shell::modulos() gives. Listed names get "Sim"
        // and all others "Não", and names in sim that are not modules are dropped. With the module
        // list checked below, rows({"Alunos"}) has 13 rows and index 3 is the only "Sim".
        QList<ModuloAcesso> out;
        for (const QString &m : shell::modulos())
            out.append({m, sim.contains(m) ? QStringLiteral("Sim") : QStringLiteral("Não")});
        return out;
    }

    // A user as the program stored it before passwords had keys: a salted hash of its own in a2.
    static void addOldUser(const QString &name, const QString &password, const QList<ModuloAcesso> &rows)
    {
        // Writes straight into a1 rather than through the shell functions, so no key row is made
        // in senhas.
        platform::Database db(shell::arquivoUsuarios);
        // The password is case-folded before hashing, as sign-in folds it. Every module row of the
        // user then holds this same hash in a2.
        const QString hash = platform::hashPassword(password.toCaseFolded());
        for (const ModuloAcesso &row : rows)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO a1 (a1, a2, A4, A5) VALUES (?, ?, ?, ?)"),
                            {name, hash, row.modulo, row.acesso}));
    }

    // A users file as the program made it before passwords had keys.
    static bool prepareOldUsersFile(TestFolder &folder)
    {
        // Trimming the schema to its first step makes a file without the later steps. Preparing
        // the full schema afterwards applies the rest as an upgrade over existing data.
        platform::DataFileSchema before = shell::esquemaPermissoes();
        before.steps = {before.steps.first()};
        return folder.prepare({before});
    }

    static QStringList usersWithKeys()
    {
        platform::Database db(shell::arquivoUsuarios);
        // A user has a key exactly when its name appears in senhas, so this list shows who has
        // been given one.
        return db.texts(QStringLiteral("SELECT a1 FROM senhas ORDER BY a1"));
    }

    static QStringList table()
    {
        // Takes a snapshot of every a1 row and then every senhas row as pipe-joined text in rowid
        // order. Two equal snapshots show that nothing was written, replaced or reordered.
        platform::Database db(shell::arquivoUsuarios);
        QStringList all;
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
        // count tallies every derivation, and whileLocked tallies those during which a write
        // transaction could not be opened.
        int count = 0;
        int whileLocked = 0;
        platform::setPasswordDerivationWatcher([&] {
            ++count;
            // The watcher opens its own connection and tries to begin a write transaction. If the
            // action holds the write lock at that moment, tx.ok() is false.
            platform::Database db(shell::arquivoUsuarios);
            platform::Transaction tx(db);
            if (!tx.ok())
                ++whileLocked;
        });
        // The action runs with the watcher installed. QCOMPARE failures inside the lambda leave
        // only the lambda, so the watcher is still removed.
        action();
        // An empty function uninstalls the watcher, so later derivations are not counted.
        platform::setPasswordDerivationWatcher({});
        if (whileLocked > 0)
            QTest::qFail("a derivation ran while the users file was locked for writing", __FILE__, __LINE__);
        // The count is returned even when the lock check has already recorded a failure.
        return count;
    }

    // The users the password signs in; a file that cannot be read fails the test.
    static QList<shell::Usuario> usersWith(const QString &password)
    {
        // A read error is recorded as a test failure with the status detail as its message.
        const platform::ReadResult<QList<shell::Usuario>> found = shell::usuariosComSenha(password);
        if (!found.ok())
            QTest::qFail(qPrintable(found.status().detail), __FILE__, __LINE__);
        return found.value();
    }

    // Whether another user signs in with the password; no value when the file cannot be read.
    static std::optional<bool> anotherUsersPassword(const QString &password, const QString &user)
    {
        const platform::ReadResult<bool> used = shell::senhaDeOutroUsuario(password, user);
        // A read error becomes std::nullopt, so comparing against std::optional<bool>(true) or
        // (false) also fails on an unreadable file.
        return used.ok() ? std::optional<bool>(*used) : std::nullopt;
    }

    // Who the password signs in: the name, or "<nobody>", or every name when several answer.
    static QString signsIn(const QString &password)
    {
        // Names are joined in the order usersWith returns them, so a test expecting one name also
        // proves that only one user matched.
        QStringList names;
        for (const shell::Usuario &u : usersWith(password))
            names << u.nome;
        return names.isEmpty() ? QStringLiteral("<nobody>") : names.join(u',');
    }

private slots:
    void permissionRowsRoundTrip_data()
    {
        // Each round-trip case stores one record through the schema's table and expects to read it
        // back unchanged.
        QTest::addColumn<shell::Permissao>("row");
        // The apostrophe, the accents and the embedded newline check that quoting and line breaks
        // survive storage.
        QTest::newRow("every field") << shell::Permissao{QStringLiteral("João d'Ávila"),
                                                         QStringLiteral("$argon2id$v=19$m=8,t=1\nsegunda linha"),
                                                         QStringLiteral("Horários"), QStringLiteral("Não")};
        // A default-constructed record checks that empty fields round-trip as well.
        QTest::newRow("nothing typed") << shell::Permissao{};
    }

    void permissionRowsRoundTrip()
    {
        QFETCH(shell::Permissao, row);
        verifyRoundTrip(shell::esquemaPermissoes(), shell::tabelaPermissao(), row);
    }

    void installationRoundTrip_data()
    {
        QTest::addColumn<shell::Instalacao>("row");
        // The second row shows that a null salt and zero numbers come back as written.
        QTest::newRow("every field") << shell::Instalacao{1, QStringLiteral("00ff7a"), 3, 67108864};
        QTest::newRow("zero cost, no salt") << shell::Instalacao{1, QString(), 0, 0};
    }

    void installationRoundTrip()
    {
        QFETCH(shell::Instalacao, row);
        verifyRoundTrip(shell::esquemaPermissoes(), shell::tabelaInstalacao(), row);
    }

    void keysRoundTrip_data()
    {
        QTest::addColumn<shell::Senha>("row");
        // The name mixes an apostrophe, accents and a newline, and the key is plain hex text.
        QTest::newRow("every field") << shell::Senha{QStringLiteral("Zé d'Água\nSegunda linha"),
                                                     QStringLiteral("9f86d081884c7d65")};
        QTest::newRow("nothing typed") << shell::Senha{};
    }

    void keysRoundTrip()
    {
        QFETCH(shell::Senha, row);
        verifyRoundTrip(shell::esquemaPermissoes(), shell::tabelaSenha(), row);
    }

    // The steps take part in the caller's transaction, on a connection where the users file is
    // attached to another file's: all of them are written, or none.
    void stepsRunInTheCallersTransaction_data()
    {
        // The same steps run twice, differing only in whether the transaction is committed at the
        // end.
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }

    void stepsRunInTheCallersTransaction()
    {
        QFETCH(bool, commit);
        TestFolder folder;
        // Prepares every shell file, because the layout file is used along with the users file.
        folder.prepare(shell::arquivosDoShell());
        // ANA gets Permissões "Sim", which makes her the only administrator.
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")),
                                    rows({QStringLiteral("Permissões")}))
                    .ok());
        const QStringList before = table();
        // Keys are derived before the files are locked.
        const shell::ChaveDeSenha caio = shell::hashSenha(QStringLiteral("c"));
        // preparaSenha takes the user's name along with the password, so it is prepared for BIA
        // specifically.
        const shell::SenhaPreparada bia = shell::preparaSenha(QStringLiteral("b"), QStringLiteral("BIA"));
        {
            // The connection is opened on the layout file, and the users file is reached only
            // through attach. The user functions must therefore work on an attached file.
            platform::Database db(shell::arquivoLayout);
            QVERIFY(db.attach(shell::arquivoUsuarios));
            platform::Transaction tx(db);
            QVERIFY(tx.ok());
            // CAIO is written here and deleted a few lines later inside the same transaction.
            QVERIFY(shell::gravaUsuario(db, QStringLiteral("CAIO"), caio, rows({})).ok());
            QCOMPARE(shell::gravaPermissoes(db, QStringLiteral("BIA"), bia, rows({QStringLiteral("Alunos")})).resultado,
                     shell::GravacaoUsuario::Feita);
            // The lower-case "ana" still matches ANA. She is refused because BIA has no Permissões
            // "Sim", so ANA remains the only administrator.
            QCOMPARE(shell::apagaUsuario(db, QStringLiteral("ana")).resultado,
                     shell::GravacaoUsuario::UltimoAdministrador);
            QCOMPARE(shell::apagaUsuario(db, QStringLiteral("caio")).resultado, shell::GravacaoUsuario::Feita);
            QVERIFY(shell::gravaLayout(db, QStringLiteral("2")).ok());
            // Reads through the same connection see the uncommitted writes: CAIO is gone and BIA
            // is present.
            QCOMPARE(shell::usuariosCadastrados(db).value(), (QStringList{"ANA", "BIA"}));
            QCOMPARE(shell::linhasDoUsuario(db, QStringLiteral("bia")).value(), rows({QStringLiteral("Alunos")}));
            QCOMPARE(shell::layoutEscolhido(db)->value_or(QString()), QStringLiteral("2"));
            if (commit)
                QVERIFY(tx.commit());
        }
        // Case folding lets "B" match BIA's "b". After the rollback, no key for BIA is left and
        // the password signs nobody in.
        QCOMPARE(signsIn(QStringLiteral("B")), commit ? QStringLiteral("BIA") : QStringLiteral("<nobody>"));
        // CAIO was deleted before the transaction ended, so "c" signs nobody in whether or not the
        // transaction was committed.
        QCOMPARE(signsIn(QStringLiteral("c")), QStringLiteral("<nobody>"));
        // These calls take no connection and read the files afresh. After a rollback, the layout
        // keeps the "1" that preparation gave it.
        QCOMPARE(shell::layoutEscolhido()->value_or(QString()), commit ? QStringLiteral("2") : QStringLiteral("1"));
        if (!commit)
            QCOMPARE(table(), before);

        // A connection without the users file is told so, not read as an empty one.
        platform::Database other(shell::arquivoLayout);
        // Missing, rather than an empty result, shows that a connection lacking the users file is
        // not mistaken for a file with no users.
        QCOMPARE(shell::haUsuarios(other).status().error, platform::DataError::Missing);
        QCOMPARE(shell::apagaUsuario(other, QStringLiteral("ANA")).status.error, platform::DataError::Missing);
    }

    void moduleNamesAreExact()
    {
        // rows() and the row indexes used in other tests depend on these 13 names and their order.
        QCOMPARE(shell::modulos(),
                 (QStringList{"Permissões", "Instrutores", "Cursos", "Alunos", "Horários", "Contrato", "Matricula",
                              "Recibo", "Caixa", "Caixa - Apaga", "Contas a pagar e receber", "Estatística",
                              "Contatos"}));
    }

    void passwordsAreStoredHashedAndMatchedIgnoringCase()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaPermissoes()});
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Ação1")),
                                    rows({QStringLiteral("Alunos")}))
                    .ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("outra")), rows({}))
                    .ok());

        platform::Database db(shell::arquivoUsuarios);
        // No stored hash may contain the password in any case.
        for (const auto &row : db.select(QStringLiteral("SELECT a2 FROM a1")))
            QVERIFY(!row.text(QStringLiteral("a2")).contains(QStringLiteral("Ação1"), Qt::CaseInsensitive));

        // An upper-case typing still matches, because both the stored value and the typed password
        // are case-folded.
        const auto found = usersWith(QStringLiteral("AÇÃO1"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().nome, QStringLiteral("ANA"));
        // rows() wrote all 13 modules, and Alunos sits at index 3.
        QCOMPARE(found.first().linhas.size(), 13);
        QCOMPARE(found.first().linhas.at(3).modulo, QStringLiteral("Alunos"));
        QCOMPARE(found.first().linhas.at(3).acesso, QStringLiteral("Sim"));
        QVERIFY(usersWith(QStringLiteral("Acao1")).isEmpty()); // accents count
        // A string shaped like a query fragment must match nobody, which shows the password is not
        // pasted into SQL.
        QVERIFY(usersWith(QStringLiteral("\" or \"\"=\"")).isEmpty());
    }

    void savingWithoutANewPasswordKeepsTheStoredOne()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaPermissoes()});
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("s1")), rows({})).ok());
        // An empty key with the name in another case updates ANA's rows and leaves her password as
        // it was.
        QVERIFY(shell::gravaUsuario(QStringLiteral("ana"), {}, rows({QStringLiteral("Caixa")})).ok());
        const auto found = usersWith(QStringLiteral("s1"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().linhas.size(), 13); // the rows were replaced, not added
        // Index 8 is Caixa, the only module given "Sim" in the second save.
        QCOMPARE(found.first().linhas.at(8).acesso, QStringLiteral("Sim"));
    }

    void usersAreListedOnceAndFoundByNameIgnoringCase()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaPermissoes()});
        // Users are written out of order on purpose, to check the listing order.
        QVERIFY(shell::gravaUsuario(QStringLiteral("Zé"), shell::hashSenha(QStringLiteral("z")), rows({})).ok());
        // Ana gets only two explicit rows, in an order that is not the module order.
        QVERIFY(shell::gravaUsuario(QStringLiteral("Ana"), shell::hashSenha(QStringLiteral("a")),
                                    {{QStringLiteral("Recibo"), QStringLiteral("Sim")},
                                     {QStringLiteral("Alunos"), QStringLiteral("Não")}})
                    .ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("Álvaro"), shell::hashSenha(QStringLiteral("b")), rows({})).ok());

        // Each user is listed once, even though each has several rows in a1.
        QCOMPARE(shell::usuariosCadastrados().value(), (QStringList{"Álvaro", "Ana", "Zé"}));
        const QList<ModuloAcesso> ana = shell::linhasDoUsuario(QStringLiteral("ANA")).value();
        QCOMPARE(ana.size(), 2); // in the order written, not sorted
        QCOMPARE(ana.at(0).modulo, QStringLiteral("Recibo"));
        QCOMPARE(ana.at(1).acesso, QStringLiteral("Não"));
        QVERIFY(shell::linhasDoUsuario(QStringLiteral("Alvaro")).value().isEmpty()); // accents count
        // A name shaped like a query fragment finds no rows.
        QVERIFY(shell::linhasDoUsuario(QStringLiteral("x' OR '1'='1")).value().isEmpty());

        // This folder is left unprepared, so no users file exists in it.
        TestFolder empty;
        const platform::ReadResult<QStringList> none = shell::usuariosCadastrados();
        // Even on error the result carries an empty list, and the status reports Missing.
        QVERIFY(none->isEmpty());
        QCOMPARE(none.status().error, platform::DataError::Missing);
    }

    void passwordOfAnotherUser_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("used");
        // A password counts as another's when it signs in someone other than the named user, with
        // names compared ignoring case. "girassol" with an empty name counts as used, because it
        // signs ANA in and nobody is named "".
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
        folder.prepare({shell::esquemaPermissoes()});
        // The stored passwords are ANA's "Girassol" and BIA's "lua". "sol" belongs to neither.
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")), rows({})).ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("lua")), rows({})).ok());
        QCOMPARE(anotherUsersPassword(password, user), std::optional<bool>(used));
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
        folder.prepare({shell::esquemaPermissoes()});
        // Users alternate between Caixa and Alunos by parity, so each one's rows can be predicted
        // from its number.
        for (int i = 0; i < users; ++i) {
            QVERIFY(shell::gravaUsuario(QStringLiteral("Usuário %1").arg(i),
                                        shell::hashSenha(QStringLiteral("senha %1").arg(i)),
                                        rows({i % 2 ? QStringLiteral("Caixa") : QStringLiteral("Alunos")}))
                        .ok());
        }
        // With 1 user, middle is 0. With 60 users, middle is 30. Both are even, so the expected
        // rows are Alunos.
        const int middle = users / 2;
        const QString name = QStringLiteral("Usuário %1").arg(middle);

        QList<shell::Usuario> found;
        // The upper-case password still finds the user with one derivation, however many users are
        // stored.
        QCOMPARE(derivationsOf([&] { found = usersWith(QStringLiteral("SENHA %1").arg(middle)); }),
                 1);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().nome, name);
        QCOMPARE(found.first().linhas, rows({middle % 2 ? QStringLiteral("Caixa") : QStringLiteral("Alunos")}));

        // A wrong password also costs exactly one derivation and finds nobody.
        QCOMPARE(derivationsOf([&] { found = usersWith(QStringLiteral("senha errada")); }), 1);
        QVERIFY(found.isEmpty());

        std::optional<bool> used;
        QCOMPARE(derivationsOf([&] {
                     used = anotherUsersPassword(QStringLiteral("senha 0"), QStringLiteral("Outro"));
                 }),
                 1);
        QCOMPARE(used, std::optional<bool>(true));

        shell::GravacaoUsuario saved;
        // Changing the password costs one derivation as well.
        QCOMPARE(derivationsOf([&] { saved = shell::gravaPermissoes(name, QStringLiteral("Nova"), rows({})); }),
                 1);
        QCOMPARE(saved.resultado, shell::GravacaoUsuario::Feita);
        // The signsIn calls run outside derivationsOf, so their derivations are not counted.
        QCOMPARE(signsIn(QStringLiteral("nova")), name);
        QCOMPARE(signsIn(QStringLiteral("senha %1").arg(middle)), QStringLiteral("<nobody>"));
        // The key count still equals the number of users, so the change replaced the user's key
        // instead of adding a second one.
        QCOMPARE(usersWithKeys().size(), users);
    }

    // The salt is the installation's own, and so is the cost of its keys: a later change of the
    // program's cost does not lock the users out.
    void keysBelongToTheirInstallation()
    {
        QString first;
        {
            TestFolder folder;
            folder.prepare({shell::esquemaPermissoes()});
            // Within one installation the key depends only on the case-folded password, so
            // "GIRASSOL" yields the same key.
            first = shell::hashSenha(QStringLiteral("Girassol")).chave;
            QCOMPARE(shell::hashSenha(QStringLiteral("GIRASSOL")).chave, first);
            QVERIFY(!first.contains(QStringLiteral("girassol"), Qt::CaseInsensitive));
        }
        TestFolder folder;
        folder.prepare({shell::esquemaPermissoes()});
        // A fresh folder has its own salt, so the same password gives a different key there.
        QVERIFY(shell::hashSenha(QStringLiteral("Girassol")).chave != first);

        QVERIFY(
            shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")), rows({})).ok());
        // The program's cost is raised only around the sign-in. It is restored before QCOMPARE,
        // because a failing QCOMPARE returns early and would leave the raised cost in place for
        // later tests.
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
        // ANA and BIA are written in the old format and therefore have hashes but no keys.
        addOldUser(QStringLiteral("ANA"), QStringLiteral("Girassol"), rows({QStringLiteral("Permissões")}));
        addOldUser(QStringLiteral("BIA"), QStringLiteral("lua"), rows({QStringLiteral("Alunos")}));
        QVERIFY(folder.prepare({shell::esquemaPermissoes()})); // the upgrade

        QList<shell::Usuario> found;
        // both hashes checked, then the salt made and BIA's key derived
        QCOMPARE(derivationsOf([&] { found = usersWith(QStringLiteral("LUA")); }), 3);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().nome, QStringLiteral("BIA"));
        QCOMPARE(found.first().linhas, rows({QStringLiteral("Alunos")}));
        // Only the user who signed in received a key.
        QCOMPARE(usersWithKeys(), QStringList{"BIA"});
        {
            platform::Database db(shell::arquivoUsuarios);
            // BIA's old hash is cleared from every one of her rows, and DISTINCT collapses them to
            // a single empty text.
            QCOMPARE(db.texts(QStringLiteral("SELECT DISTINCT a2 FROM a1 WHERE a1 = 'BIA'")), QStringList{""});
        }

        // With a key, BIA is found by one derivation and her old hash is no longer checked.
        QCOMPARE(derivationsOf([&] { found = usersWith(QStringLiteral("lua")); }), 1);
        QCOMPARE(found.size(), 1);
        // a wrong password still checks the one user left without a key
        QCOMPARE(derivationsOf([&] { found = usersWith(QStringLiteral("sol")); }), 2);
        QVERIFY(found.isEmpty());
        // ANA's hash is checked and matches, and she is given a key. That is one derivation for
        // the key and one for the hash.
        QCOMPARE(derivationsOf([&] { found = usersWith(QStringLiteral("girassol")); }), 2);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().linhas, rows({QStringLiteral("Permissões")}));
        QCOMPARE(usersWithKeys(), (QStringList{"ANA", "BIA"}));
        // With no old hashes left, a wrong password costs a single derivation.
        QCOMPARE(derivationsOf([&] { found = usersWith(QStringLiteral("sol")); }), 1);
        QCOMPARE(signsIn(QStringLiteral("GIRASSOL")), QStringLiteral("ANA"));
    }

    // Whether the other user has a key or still its own hash, neither a save nor the password
    // test lets a second user have the password; the file itself refuses a second equal key.
    void aPasswordStaysWithOneUser_data()
    {
        QTest::addColumn<bool>("otherHasKey");
        QTest::addColumn<QString>("typed");
        // Cases pair the other user's storage format with the typed password's case. "Girassol"
        // and "girassol" fold the same way, so all four must be treated as ANA's password.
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
        folder.prepare({shell::esquemaPermissoes()});
        // In the old-format case ANA has only a hash in a2 and no key in senhas.
        if (otherHasKey)
            QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")),
                                        rows({QStringLiteral("Permissões")}))
                        .ok());
        else
            addOldUser(QStringLiteral("ANA"), QStringLiteral("Girassol"), rows({QStringLiteral("Permissões")}));
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("lua")), rows({})).ok());
        // The snapshot is taken after setup, so the refusals below must leave it unchanged.
        const QStringList before = table();

        QCOMPARE(anotherUsersPassword(typed, QStringLiteral("BIA")), std::optional<bool>(true));
        // Saving BIA with ANA's password is refused, and the saved result is used rather than a
        // status error.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("BIA"), typed, rows({})).resultado,
                 shell::GravacaoUsuario::SenhaEmUso);
        // the key, and the other user's own hash when it has no key, both before the file is locked
        shell::GravacaoUsuario saved;
        QCOMPARE(derivationsOf([&] { saved = shell::gravaPermissoes(QStringLiteral("CAIO"), typed, rows({})); }),
                 otherHasKey ? 1 : 2);
        QCOMPARE(saved.resultado, shell::GravacaoUsuario::SenhaEmUso);
        // Only when ANA has a key can the file itself catch the clash. gravaUsuario bypasses the
        // check and the file rejects the second equal key as Duplicate.
        if (otherHasKey)
            QCOMPARE(shell::gravaUsuario(QStringLiteral("CAIO"), shell::hashSenha(typed), rows({})).status().error,
                     platform::DataError::Duplicate);
        QCOMPARE(table(), before);
        // BIA's own password keeps working after all the refused saves.
        QCOMPARE(signsIn(QStringLiteral("lua")), QStringLiteral("BIA"));

        // her own password, retyped, is hers to keep
        QCOMPARE(anotherUsersPassword(typed, QStringLiteral("ana")), std::optional<bool>(false));
        // ANA retyping her own password is allowed. The save stores the name as typed, so she
        // signs in as "ana" from then on.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("ana"), typed, rows({QStringLiteral("Permissões")})).resultado,
                 shell::GravacaoUsuario::Feita);
        QCOMPARE(signsIn(QStringLiteral("GIRASSOL")), QStringLiteral("ana"));
        // ANA now has a key in both cases, including the one where she started without one.
        QCOMPARE(usersWithKeys(), (QStringList{"ana", "BIA"}));
    }

    // A deleted user takes its key along, so its password is free again.
    void aDeletedUsersPasswordIsFree()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaPermissoes()});
        QVERIFY(
            shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")), rows(shell::modulos())).ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("b")), rows({})).ok());
        // The name is matched ignoring case, and the delete removes BIA's key as well as her rows.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("bia")).resultado, shell::GravacaoUsuario::Feita);
        QCOMPARE(usersWithKeys(), QStringList{"ANA"});
        QCOMPARE(signsIn(QStringLiteral("b")), QStringLiteral("<nobody>"));
        // "B" folds to BIA's old password. It is now free, so CAIO can take it.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("CAIO"), QStringLiteral("B"), rows({})).resultado,
                 shell::GravacaoUsuario::Feita);
        QCOMPARE(signsIn(QStringLiteral("b")), QStringLiteral("CAIO"));
    }

    void savingPermissions_data()
    {
        using G = shell::GravacaoUsuario;
        // result holds the enum as an int, so the data column needs no extra metatype
        // registration.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("sim");
        QTest::addColumn<bool>("noRows");
        QTest::addColumn<int>("result");
        QTest::newRow("new user") << "CAIO" << "sol" << QStringList{"Caixa"} << false << int(G::Feita);
        // A new user must type a password; an empty one is refused as SemSenha.
        QTest::newRow("new user without password") << "CAIO" << "" << QStringList{} << false << int(G::SemSenha);
        // An empty password is accepted for a stored user, matched here ignoring case, and the
        // stored password is kept.
        QTest::newRow("stored user keeps password") << "bia" << "" << QStringList{"Caixa"} << false << int(G::Feita);
        QTest::newRow("another user's password") << "CAIO" << "GIRASSOL" << QStringList{} << false
                                                 << int(G::SenhaEmUso);
        QTest::newRow("own password retyped") << "ANA" << "girassol" << QStringList{"Permissões"} << false
                                              << int(G::Feita);
        // noRows passes an empty list, which is different from 13 rows of "Não" and is refused as
        // SemModulos.
        QTest::newRow("no rows at all") << "BIA" << "" << QStringList{} << true << int(G::SemModulos);
        QTest::newRow("last administrator loses the module")
            << "ANA" << "" << QStringList{"Alunos"} << false << int(G::UltimoAdministrador);
        // BIA never held Permissões, so dropping every module leaves ANA as administrator and the
        // save goes through.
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
        folder.prepare({shell::esquemaPermissoes()});
        // ANA, with Permissões, is the only administrator. BIA has Alunos and the password "lua".
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("Girassol")),
                                    rows({QStringLiteral("Permissões")}))
                    .ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("lua")),
                                    rows({QStringLiteral("Alunos")}))
                    .ok());
        const QStringList before = table();

        const shell::GravacaoUsuario outcome =
            shell::gravaPermissoes(user, password, noRows ? QList<ModuloAcesso>() : rows(sim));
        QCOMPARE(int(outcome.resultado), result);
        // Refusals are reported through resultado, and the status stays ok for every row.
        QVERIFY(outcome.status.ok());
        // Any refused save must leave both tables exactly as they were.
        if (outcome.resultado != shell::GravacaoUsuario::Feita) {
            QCOMPARE(table(), before);
            return;
        }
        // Every successful row with an empty password is BIA's, so she signs in with her stored
        // "lua".
        const QString signIn = password.isEmpty() ? QStringLiteral("lua") : password;
        const auto found = usersWith(signIn);
        QCOMPARE(found.size(), 1);
        // Names are compared case-folded, because the row may have typed an existing name in
        // another case.
        QCOMPARE(found.first().nome.toCaseFolded(), user.toCaseFolded());
        QCOMPARE(found.first().linhas, rows(sim));
    }

    void anAdministratorMayLeaveWhenAnotherRemains()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaPermissoes()});
        const QList<ModuloAcesso> todos = rows(shell::modulos());
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")), todos).ok());
        QVERIFY(shell::gravaUsuario(QStringLiteral("BIA"), shell::hashSenha(QStringLiteral("b")), rows({})).ok());
        // BIA has no Permissões "Sim", so deleting ANA is refused.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ana")).resultado, shell::GravacaoUsuario::UltimoAdministrador);
        // "sim" in lower case opens nothing, so it makes nobody an administrator
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("BIA"), {}, {{QStringLiteral("Permissões"), QStringLiteral("sim")}})
                     .resultado,
                 shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA")).resultado, shell::GravacaoUsuario::UltimoAdministrador);
        // Once BIA holds every module, ANA can lose hers and then be deleted.
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("BIA"), {}, todos).resultado, shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::gravaPermissoes(QStringLiteral("ANA"), {}, rows({})).resultado, shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA")).resultado, shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::usuariosCadastrados().value(), QStringList{"BIA"});
        // BIA is now the only administrator, so deleting her is refused in turn.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("BIA")).resultado, shell::GravacaoUsuario::UltimoAdministrador);
    }

    void deletingTouchesOnlyTheNamedUser()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaPermissoes()});
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")), rows({})).ok());
        // A user with an empty name is stored and listed as "".
        QVERIFY(shell::gravaUsuario(QString(), shell::hashSenha(QStringLiteral("b")), rows({})).ok());
        // Names shaped like query fragments match no user. The delete still reports Feita and
        // removes nothing.
        QCOMPARE(shell::apagaUsuario(QStringLiteral("x' OR '1'='1")).resultado, shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::apagaUsuario(QStringLiteral("ANA' --")).resultado, shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::usuariosCadastrados().value(), (QStringList{"", "ANA"}));
        // Deleting the empty name removes only that user.
        QCOMPARE(shell::apagaUsuario(QString()).resultado, shell::GravacaoUsuario::Feita);
        QCOMPARE(shell::usuariosCadastrados().value(), QStringList{"ANA"});
    }

    void aFailedSaveKeepsTheStoredRows()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaPermissoes()});
        QVERIFY(shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("a")),
                                    rows({QStringLiteral("Caixa")}))
                    .ok());
        // the second row breaks the file's rule of one row per user and module, after the
        // delete and the first insert have run
        const shell::GravacaoUsuario outcome =
            shell::gravaPermissoes(QStringLiteral("ANA"), QStringLiteral("nova"),
                                   {{QStringLiteral("Alunos"), QStringLiteral("Sim")},
                                    {QStringLiteral("Alunos"), QStringLiteral("Não")}});
        // The clash is reported as Falhou with a Duplicate status, unlike the refusals that come
        // with an ok status.
        QCOMPARE(outcome.resultado, shell::GravacaoUsuario::Falhou);
        QCOMPARE(outcome.status.error, platform::DataError::Duplicate);
        // Both the delete and the first insert are undone, so the original Caixa rows remain.
        QCOMPARE(shell::linhasDoUsuario(QStringLiteral("ANA")).value(), rows({QStringLiteral("Caixa")}));
        // The password change is undone too: the old password still signs ANA in, and the new one
        // signs in nobody.
        QCOMPARE(usersWith(QStringLiteral("a")).size(), 1);
        QVERIFY(usersWith(QStringLiteral("nova")).isEmpty());
    }
};

// Runs the test object without a GUI application. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(UsuariosTest)
#include "tst_usuarios.moc"
