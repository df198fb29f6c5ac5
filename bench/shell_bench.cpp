// The shell: the users file and the sign-in at the installation's cost of a key, and the
// start-up to the main window.

#include "bench/group.h"
#include "bench/school.h"
#include "bench/shell_bench.h"

#include "platform/desktop/window_registry.h"
#include "platform/password_hash.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "platform/text_matching.h"
#include "shell/common/sessao.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/usuarios.h"
#include "shell/veri.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cstdio>

namespace bench {

namespace {

// One row for each module. The permissions module is granted only to user 0; any other module is
// "Sim" when the user plus the length of the module's name is divisible by 3. User 1 with a
// five-letter module gives 6 % 3 = 0, so that module is granted.
QList<shell::ModuloAcesso> rowsOf(int user)
{
    QList<shell::ModuloAcesso> rows;
    for (const QString &module : shell::modulos()) {
        const bool sim = module == shell::moduloPermissoes ? user == 0 : (user + int(module.size())) % 3 == 0;
        rows.append({module, sim ? QStringLiteral("Sim") : QStringLiteral("Não")});
    }
    return rows;
}

// Each user gets a different password, and each one holds a non-ASCII letter.
QString passwordOf(int user)
{
    return QStringLiteral("Senha-%1-ç").arg(user);
}

QString nameOf(int user)
{
    // The user index padded to four digits, for example "Usuário 0007".
    return QStringLiteral("Usuário %1").arg(user, 4, 10, QLatin1Char('0'));
}

// The start-up: the data files checked, the layout read and the main window shown, beside the
// same checks by the C API and a plain main window. After a clean end only the headers and the
// tables' shape are read; after a run cut short every page (the check every start made before).
class StartUp : public Group {
public:
    using Group::Group;

    // Each start-up through VERI is followed by its C API counterpart. The last entry of each
    // action closes what that action left open: every registered window, or the plain main window.
    QList<Action> actions() override
    {
        return {
            {"start-up after a clean end (VERI)", [&](int) { return startUp(true); }, {}, 1,
             [] { platform::windows().discardAll(); }},
            {"  C API: each file's header and tables, a plain window",
             [&](int) { return cApiStart(false); },
             {}, -1, [&] { plainMain.reset(); }},
            {"start-up after a run cut short (VERI)", [&](int) { return startUp(false); }, {}, 3,
             [] { platform::windows().discardAll(); }},
            {"  C API: each file's check, a plain window", [&](int) { return cApiStart(true); }, {}, -1,
             [&] { plainMain.reset(); }},
        };
    }

private:
    bool startUp(bool cleanEnd)
    {
        // Marks the previous run as ended cleanly, so the start that follows takes the clean-end
        // path; without it, the start takes the path for a run cut short.
        if (cleanEnd)
            platform::endRunCleanly();
        platform::SingleInstance instance(lockPath);
        QPointer<shell::VERI> veri = new shell::VERI(instance, dataFiles);
        // Posted and deferred deletions are handled before the explicit delete. If VERI has
        // already deleted itself, the QPointer is null by then and the delete does nothing.
        const bool shown = veri->start() == shell::VERI::Outcome::MainWindow;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete veri.data();
        // Counts as a start only if the main window outcome came back, the INICIO window is
        // registered and the services report nothing.
        return shown && platform::windows().find(janelas::INICIO) && services.quiet();
    }

    bool cApiStart(bool everyPage)
    {
        bool checked = true;
        for (const platform::DataFileSchema &schema : dataFiles) {
            const QString path = platform::programFile(schema.fileName);
            sqlite3 *handle = nullptr;
            // The result is chained with &&, so after the first failure the later steps are
            // skipped, but every handle is still closed.
            checked = checked && sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            // The indexes' collation is needed to check them.
            checked = checked && platform::registerTextFunctions(handle);
            const char *check = everyPage && QFileInfo(path).size() <= 64 * 1024 * 1024
                                    ? "PRAGMA quick_check"
                                    : "PRAGMA page_count; PRAGMA page_size; PRAGMA user_version; "
                                      "SELECT name, sql FROM sqlite_schema";
            checked = checked && sqlite3_exec(handle, check, nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(handle);
        }
        // The plain main window stays in plainMain until that action's reset closes it.
        plainMain = std::make_unique<PlainWindow>(60);
        plainMain->show();
        QCoreApplication::processEvents();
        return checked;
    }

    const QList<platform::DataFileSchema> dataFiles = everyDataFile();
    const QString lockPath = QDir(shared.folder).filePath(QStringLiteral("bench.lock"));
    std::unique_ptr<QMainWindow> plainMain;
};

} // namespace

// Prepares the users file and stores every user with a hashed password, timing that setup. It then
// times the sign-in actions against the last user and prints their table; any failure answers 1.
int signInTimings(int users, int repetitions)
{
    if (!platform::prepareDataFile(shell::esquemaPermissoes()).ok())
        return fail("could not make the users file");

    QElapsedTimer setup;
    setup.start();
    for (int user = 0; user < users; ++user) {
        if (!shell::gravaUsuario(nameOf(user), shell::hashSenha(passwordOf(user)), rowsOf(user)).ok())
            return fail("could not store a user");
    }
    std::printf("%d users (%d rows) stored in %.1f s; %d repetitions\n\n", users, users * int(shell::modulos().size()),
                double(setup.elapsed()) / 1000, repetitions);

    // The last user stored, the one a scan of every user would reach last.
    const int last = users - 1;
    // current follows the last user's password as the change action switches it, so sign-in always
    // tries the password stored at that moment.
    QString current = passwordOf(last);
    // One salt for every derivation, at the same cost sign-in uses; that makes this line the floor
    // the other sign-in actions are compared with.
    const QByteArray salt = platform::newKeySalt();
    QList<Action> signIn = {
        {"one key derivation (the floor)",
         [&](int) {
             return !platform::derivePasswordKey(passwordOf(last), salt, platform::passwordKeyCost()).isEmpty();
         },
         {}, -1},
        {"sign-in, right password",
         [&](int) {
             shell::Sessao session;
             // The password is given in upper case and must still sign in as the last user.
             return session.login(current.toUpper()) == shell::Sessao::Resultado::Entrou
                    && session.NomeUsuario() == nameOf(last);
         }},
        {"sign-in, wrong password",
         [&](int) {
             shell::Sessao session;
             return session.login(QStringLiteral("não é senha de ninguém"))
                    == shell::Sessao::Resultado::NaoCadastrada;
         }},
        // Back and forth between two passwords, so that each save is a change.
        {"change of password (save)",
         [&](int i) {
             // Odd repetitions restore the original password and even ones set "Nova senha".
             // current is set before the save, so it matches what the save stores.
             current = i % 2 ? passwordOf(last) : QStringLiteral("Nova senha");
             return shell::gravaPermissoes(nameOf(last), current, rowsOf(last)).resultado
                    == shell::GravacaoUsuario::Feita;
         }},
    };
    if (!timeAll(signIn, repetitions))
        return 1;

    printTable(signIn);
    std::printf("\nratio: median over the median of one key derivation at the same cost\n\n");
    return 0;
}

std::unique_ptr<Group> startUp(Bench &bench)
{
    // The start-up group, built on the shared bench state.
    return std::make_unique<StartUp>(bench);
}

} // namespace bench
