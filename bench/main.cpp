// Times user actions at a large school's scale: the sign-in and the change of a password in a
// users file of many users, at the cost the program runs at; then, in a school of many students
// with ten accounts each, the look-ups a window makes, each beside the same work done by the
// SQLite C API on an open connection (or a sort of plain texts).
// Usage: vesdra_bench [users=200] [repetitions=9] [students=250 per user]

#include "accounts/records/conta.h"
#include "platform/data_files.h"
#include "platform/password_hash.h"
#include "platform/program_folder.h"
#include "platform/widgets/grid.h"
#include "registrations/records/aluno.h"
#include "registrations/records/numeracao.h"
#include "shell/common/sessao.h"
#include "shell/records/usuarios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include <sqlite3.h>

namespace {

struct Timing {
    double min = 0;
    double median = 0;
};

// An action to time; it answers whether it did its work, so that a smoke run catches a broken
// build. It is told the number of the repetition. Its median is compared with the median of the
// action at `reference` in the same list; a reference of its own (-1) prints no ratio.
struct Action {
    const char *name;
    std::function<bool(int)> run;
    QList<double> ms = {};
    int reference = 0;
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

void printTable(const QList<Action> &actions)
{
    std::printf("%-44s %9s %9s %7s\n", "action", "min ms", "median ms", "ratio");
    for (const Action &action : actions) {
        const Timing t = timingOf(action.ms);
        if (action.reference < 0) {
            std::printf("%-44s %9.3f %9.3f %7s\n", action.name, t.min, t.median, "");
            continue;
        }
        const double against = timingOf(actions.at(action.reference).ms).median;
        std::printf("%-44s %9.3f %9.3f %7.2f\n", action.name, t.min, t.median, t.median / against);
    }
}

// ---- A school of many students, ten accounts each.

QString studentNumber(int student)
{
    return QStringLiteral("%1").arg(student + 1, 4, 10, QLatin1Char('0'));
}

QString studentName(int student)
{
    return QStringLiteral("Aluno %1 da Silva").arg(student, 6, 10, QLatin1Char('0'));
}

// The student whose accounts "< Busca" reads: one with a long history, among the others.
constexpr int busyStudent = 0;
constexpr int accountsOfBusyStudent = 200;
constexpr int accountsPerStudent = 10;

bool makeSchool(int students)
{
    if (!platform::prepareDataFile(registrations::esquemaAlunos()).ok()
        || !platform::prepareDataFile(accounts::esquemaContas()).ok())
        return false;
    {
        platform::Database db(registrations::arquivoAlunos);
        platform::Transaction tx(db);
        const QString insert = registrations::tabelaAluno().insertStatement();
        for (int s = 0; s < students; ++s) {
            registrations::Aluno a;
            a.C1 = studentNumber(s);
            a.C2 = studentName(s);
            a.C3 = QDate(1990, 1, 1).addDays(s % 9000);
            a.C6 = QStringLiteral("Campinas");
            if (!db.exec(insert, registrations::tabelaAluno().values(a)))
                return false;
        }
        if (!tx.commit())
            return false;
    }
    platform::Database db(accounts::arquivoContas);
    platform::Transaction tx(db);
    const QString insert = accounts::tabelaConta().insertStatement();
    int codigo = 0;
    for (int s = 0; s < students; ++s) {
        const int count = s == busyStudent ? accountsOfBusyStudent : accountsPerStudent;
        for (int k = 0; k < count; ++k) {
            accounts::Conta c;
            c.CODIGO = QStringLiteral("%1").arg(++codigo, 7, 10, QLatin1Char('0'));
            c.D1 = accounts::operacaoReceber;
            c.D2 = QDate(2020, 1, 10);
            c.D3 = QDate(2020, 2, 10).addMonths(count - k);
            c.D4 = QStringLiteral("%1/%2").arg(k + 1).arg(count);
            c.D5 = platform::Money::fromUnits(15000 + s % 100);
            c.D6 = QStringLiteral("Mensalidade");
            c.D9 = studentName(s);
            c.NOME = QStringLiteral("Escola Modelo");
            c.BX = accounts::contaAberta;
            if (!db.exec(insert, accounts::tabelaConta().values(c)))
                return false;
        }
    }
    return tx.commit();
}

sqlite3 *handleOf(const platform::Database &db)
{
    return *static_cast<sqlite3 *const *>(db.connection().driver()->handle().data());
}

// A statement prepared once on an open connection, run again and again: the floor a record call
// is compared with. Each row's columns are read as texts, as a record's are.
class Prepared {
public:
    Prepared(const platform::Database &db, const QString &sql)
    {
        if (sqlite3_prepare_v2(handleOf(db), sql.toUtf8().constData(), -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    ~Prepared() { sqlite3_finalize(m_statement); }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    // The rows, each as its columns' texts; nullopt when the statement fails.
    std::optional<QList<QStringList>> rows(const QList<QVariant> &params)
    {
        if (!m_statement)
            return std::nullopt;
        sqlite3_reset(m_statement);
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &p = params.at(i);
            if (p.typeId() == QMetaType::QString) {
                const QByteArray text = p.toString().toUtf8();
                sqlite3_bind_text(m_statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(m_statement, i + 1, p.toLongLong());
            }
        }
        QList<QStringList> result;
        int step;
        while ((step = sqlite3_step(m_statement)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(m_statement); ++c)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c)));
            result << row;
        }
        if (step != SQLITE_DONE)
            return std::nullopt;
        return result;
    }

private:
    sqlite3_stmt *m_statement = nullptr;
};

// ---- A grid of many rows, sorted by a column of amounts.

constexpr int gridRows = 10000;

// Amounts as the account windows show them, with a few cells that are not numbers.
QStringList gridAmounts()
{
    QStringList cells;
    quint32 seed = 12345;
    for (int r = 0; r < gridRows; ++r) {
        seed = seed * 1103515245u + 12345u;
        const qint64 centavos = qint64((seed >> 8) % 10000000u);
        cells << (r % 97 == 0 ? QStringLiteral("isento") : platform::Money::fromUnits(centavos).format());
    }
    return cells;
}

// The sort the grid makes, done once per cell on plain texts: the floor a grid sort is compared with.
struct PlainKey {
    std::optional<platform::Money> number;
    QString text;
};

QList<int> plainSort(const QStringList &cells, Qt::SortOrder order)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$"));
    QList<PlainKey> keys;
    keys.reserve(cells.size());
    for (const QString &cell : cells) {
        const QString t = cell.trimmed();
        const bool digit = std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
        keys.append({digit && number.match(t).hasMatch() ? platform::Money::parse(t) : std::nullopt, cell});
    }
    QList<int> sequence(cells.size());
    for (int r = 0; r < sequence.size(); ++r)
        sequence[r] = r;
    std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
        const PlainKey &x = keys.at(a);
        const PlainKey &y = keys.at(b);
        int c;
        if (x.number && y.number)
            c = *x.number < *y.number ? -1 : *y.number < *x.number ? 1 : 0;
        else if (x.number || y.number)
            c = x.number ? -1 : 1;
        else
            c = x.text.localeAwareCompare(y.text);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return sequence;
}

} // namespace

int main(int argc, char **argv)
{
    // The grid needs no screen to be sorted.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int users = args.size() > 1 ? args.at(1).toInt() : 200;
    const int repetitions = args.size() > 2 ? args.at(2).toInt() : 9;
    const int students = args.size() > 3 ? args.at(3).toInt() : 250 * users;
    if (users < 1 || repetitions < 1 || students < 1)
        return fail("usage: vesdra_bench [users >= 1] [repetitions >= 1] [students >= 1]");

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

    printTable(actions);
    std::printf("\nratio: median over the median of one key derivation at the same cost\n\n");

    setup.restart();
    if (!makeSchool(students))
        return fail("could not make the school");
    const int accountCount = students * accountsPerStudent + accountsOfBusyStudent - accountsPerStudent;
    std::printf("%d students and %d accounts stored in %.1f s\n\n", students, accountCount,
                double(setup.elapsed()) / 1000);

    const QString busy = studentName(busyStudent);
    const QString expectedNumber = studentNumber(students);
    const qint64 largestNumber = [] {
        qint64 n = 1;
        for (int d = 0; d < registrations::digitosDoNumero; ++d)
            n *= 10;
        return n - 1;
    }();

    platform::Database contas(accounts::arquivoContas);
    platform::Database alunos(registrations::arquivoAlunos);
    const QString contaColumns = accounts::tabelaConta().selectList();
    Prepared accountsByName(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D9 = ? AND D9 = ? COLLATE BINARY "
                                                   "ORDER BY D3, rowid")
                                        .arg(contaColumns));
    Prepared accountsByNameBefore(
        contas, QStringLiteral("SELECT %1 FROM Cada WHERE IFNULL(D9, '') = ? COLLATE BINARY ORDER BY D3, rowid")
                    .arg(contaColumns));
    Prepared highestNumber(alunos, QStringLiteral("SELECT MAX(CAST(C1 AS INTEGER) COLLATE BINARY) FROM ALUNOS "
                                                  "WHERE CAST(C1 AS INTEGER) COLLATE BINARY BETWEEN 0 AND ?"));
    Prepared highestNumberBefore(alunos, QStringLiteral("SELECT MAX(CAST(C1 AS INTEGER)) FROM ALUNOS "
                                                        "WHERE CAST(C1 AS INTEGER) BETWEEN 0 AND ?"));

    const QStringList amounts = gridAmounts();
    platform::Grid grid;
    grid.setCols(1);
    grid.setRows(gridRows);
    for (int r = 0; r < gridRows; ++r)
        grid.setTextMatrix(r, 0, amounts.at(r));

    const auto withBusyStudentsCount = [](const std::optional<QList<QStringList>> &rows) {
        return rows && rows->size() == accountsOfBusyStudent;
    };
    const auto isNextNumber = [&](const std::optional<QList<QStringList>> &rows) {
        return rows && rows->size() == 1 && rows->first().first().toLongLong() == students;
    };
    // Each repetition sorts the other way, so that every sort moves the rows.
    const auto orderOf = [](int i) { return i % 2 ? Qt::DescendingOrder : Qt::AscendingOrder; };
    QList<Action> school = {
        {"< Busca: 200 accounts among all (record)",
         [&](int) {
             const platform::ReadResult<QList<accounts::Conta>> lidas = accounts::contasEmNomeDe(busy);
             return lidas.ok() && lidas->size() == accountsOfBusyStudent;
         },
         {}, 1},
        {"  same by the C API, open connection",
         [&](int) { return withBusyStudentsCount(accountsByName.rows({busy, busy})); }, {}, -1},
        {"  before: IFNULL(D9,'') = ?, C API",
         [&](int) { return withBusyStudentsCount(accountsByNameBefore.rows({busy})); }, {}, 1},
        {"next number (record)",
         [&](int) {
             const platform::ReadResult<QString> numero = registrations::proximoNumeroDeAluno();
             return numero.ok() && *numero == expectedNumber;
         },
         {}, 4},
        {"  same by the C API, open connection",
         [&](int) { return isNextNumber(highestNumber.rows({largestNumber})); }, {}, -1},
        {"  before: no index, C API", [&](int) { return isNextNumber(highestNumberBefore.rows({largestNumber})); },
         {}, 4},
        {"sort of a 10 000-row grid (Grid::sort)",
         [&](int i) {
             grid.sort(0, orderOf(i));
             return grid.rows() == gridRows;
         },
         {}, 7},
        {"  parse-once sort of the texts",
         [&](int i) { return plainSort(amounts, orderOf(i)).size() == gridRows; }, {}, -1},
    };
    if (!timeAll(school, repetitions))
        return 1;
    printTable(school);
    std::printf("\nratio: median over the median of the indented line above it (the C API on an open\n"
                "connection, or a sort of plain texts)\n");
    return 0;
}
