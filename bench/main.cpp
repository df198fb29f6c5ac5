// Times the sign-in and the change of a password in a users file of many users, at the cost the
// program runs at. Usage: vesdra_bench [users=200] [repetitions=9]

#include "platform/data_files.h"
#include "platform/password_hash.h"
#include "platform/program_folder.h"
#include "shell/common/sessao.h"
#include "shell/records/usuarios.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Timing {
    double min = 0;
    double median = 0;
};

// An action to time; it answers whether it did its work, so that a smoke run catches a broken
// build. It is told the number of the repetition.
struct Action {
    const char *name;
    std::function<bool(int)> run;
    QList<double> ms = {};
};

Timing timingOf(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const qsizetype n = ms.size();
    return {ms.first(), n % 2 ? ms.at(n / 2) : (ms.at(n / 2 - 1) + ms.at(n / 2)) / 2};
}

// Each repetition runs every action once, so that a change in the machine's load while the
// bench runs reaches every action alike.
bool timeAll(QList<Action> &actions, int repetitions)
{
    for (int i = 0; i < repetitions; ++i) {
        for (Action &action : actions) {
            QElapsedTimer clock;
            clock.start();
            if (!action.run(i)) {
                std::fprintf(stderr, "vesdra_bench: \"%s\" did not do its work\n", action.name);
                return false;
            }
            action.ms.append(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    return true;
}

QList<shell::ModuloAcesso> rowsOf(int user)
{
    QList<shell::ModuloAcesso> rows;
    for (const QString &module : shell::modulos()) {
        const bool sim = module == shell::moduloPermissoes ? user == 0 : (user + int(module.size())) % 3 == 0;
        rows.append({module, sim ? QStringLiteral("Sim") : QStringLiteral("Não")});
    }
    return rows;
}

QString passwordOf(int user)
{
    return QStringLiteral("Senha-%1-ç").arg(user);
}

QString nameOf(int user)
{
    return QStringLiteral("Usuário %1").arg(user, 4, 10, QLatin1Char('0'));
}

int fail(const char *what)
{
    std::fprintf(stderr, "vesdra_bench: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int users = args.size() > 1 ? args.at(1).toInt() : 200;
    const int repetitions = args.size() > 2 ? args.at(2).toInt() : 9;
    if (users < 1 || repetitions < 1)
        return fail("usage: vesdra_bench [users >= 1] [repetitions >= 1]");

    QTemporaryDir folder;
    if (!folder.isValid())
        return fail("no temporary folder");
    platform::setProgramFolder(folder.path());
    // The program's own cost: every key, the stored ones included, is derived as in use.
    platform::setPasswordHashCost(platform::HashCost::Interactive);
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
    QString current = passwordOf(last);
    const QByteArray salt = platform::newKeySalt();
    QList<Action> actions = {
        {"one key derivation (the floor)",
         [&](int) {
             return !platform::derivePasswordKey(passwordOf(last), salt, platform::passwordKeyCost()).isEmpty();
         }},
        {"sign-in, right password",
         [&](int) {
             shell::Sessao session;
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
             current = i % 2 ? passwordOf(last) : QStringLiteral("Nova senha");
             return shell::gravaPermissoes(nameOf(last), current, rowsOf(last)).resultado
                    == shell::GravacaoUsuario::Feita;
         }},
    };
    if (!timeAll(actions, repetitions))
        return 1;

    const Timing floor = timingOf(actions.first().ms);
    std::printf("%-34s %9s %9s %7s\n", "action", "min ms", "median ms", "ratio");
    for (const Action &action : actions) {
        const Timing t = timingOf(action.ms);
        std::printf("%-34s %9.1f %9.1f %7.2f\n", action.name, t.min, t.median, t.median / floor.median);
    }
    std::printf("\nratio: median over the median of one key derivation at the same cost\n");
    return 0;
}
