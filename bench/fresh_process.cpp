#include "bench/fresh_process.h"

#include "bench/c_api.h"
#include "app/first_paint.h"
#include "bench/fresh_searches.h"
#include "bench/kit.h"
#include "bench/school.h"

#include "account_search/buscon.h"
#include "app/programa.h"
#include "accounts/records/conta.h"
#include "platform/database.h"
#include "platform/desktop/window_registry.h"
#include "platform/sqlite_handle.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringListModel>
#include <QTableView>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {

namespace {

// The columns the account search shows, in its order.
const QString shownColumns = QStringLiteral("D3, D4, D5, D7, D9, CODIGO, D6, PG, VP, BX");
const QDate monthStart(2020, 6, 1);
const QDate monthEnd(2020, 6, 30);
const QDate wideStart(2000, 1, 1);
const QDate wideEnd(2099, 12, 30);

struct FreshAction {
    const char *argument;
    const char *name;
    int reference; // -1: a reference itself
};

const FreshAction freshActions[] = {
    {"ver-todas", "BUSCON: \"Ver Todas\", every account, painted", 1},
    {"ver-todas-ref", "  table model over the same rows (QSqlQueryModel), count and sum, painted", -1},
    {"periodo", "BUSCON: a month's open accounts, painted", 3},
    {"periodo-ref", "  table model over the same rows (QSqlQueryModel), count and sum, painted", -1},
    {"cliente", "BUSCON: one client's accounts, painted", 5},
    {"cliente-ref", "  table model over the same rows (QSqlQueryModel), count and sum, painted", -1},
    {"periodo-por-cliente", "BUSCON: a month's open accounts, \"CLIENTE\" chosen in Combo1, painted", 7},
    {"periodo-por-cliente-ref", "  table model over the same rows in that order, count and sum, painted", -1},
};

// ---- In the child.

// The account search open and painted; the time from the click on `button` to the window painted
// again, the count it shows checked.
double searched(const std::function<void(account_search::BUSCON *)> &fill,
                const std::function<bool(account_search::BUSCON *)> &act, int expected)
{
    auto *buscon = platform::windows().show<account_search::BUSCON>(janelas::BUSCON);
    if (!buscon || !showActive(buscon) || !paintedNow(buscon))
        return -1;
    fill(buscon);
    auto *count = child<QLabel>(buscon, "NN");
    if (!count)
        return -1;
    QElapsedTimer clock;
    clock.start();
    if (!act(buscon))
        return -1;
    if (!paintedNow(buscon))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return count->text().toInt() == expected ? ms : -1;
}

double searchClicked(const std::function<void(account_search::BUSCON *)> &fill, const char *button, int expected)
{
    return searched(
        fill,
        [button](account_search::BUSCON *b) {
            auto *clicked = child<QAbstractButton>(b, button);
            if (clicked)
                clicked->click();
            return clicked != nullptr;
        },
        expected);
}

// An order chosen in the list under the grid, as a click on its item does it.
double orderChosen(const std::function<void(account_search::BUSCON *)> &fill, const QString &order, int expected)
{
    return searched(
        fill,
        [&order](account_search::BUSCON *b) {
            const int item = b->Combo1->findText(order);
            if (item < 0)
                return false;
            b->Combo1->setCurrentIndex(item);
            emit b->Combo1->activated(item);
            return true;
        },
        expected);
}

// A plain window: a table and the count and the total beside it.
struct PlainGridWindow {
    QMainWindow window;
    QLabel *count = nullptr;
    QLabel *total = nullptr;
    QTableView *view = nullptr;

    PlainGridWindow()
    {
        auto *centre = new QWidget(&window);
        auto *layout = new QVBoxLayout(centre);
        layout->addWidget(view = new QTableView(centre));
        layout->addWidget(count = new QLabel(QStringLiteral("0"), centre));
        layout->addWidget(total = new QLabel(QStringLiteral("0,00"), centre));
        window.setCentralWidget(centre);
        window.resize(950, 600);
    }
};

// A plain window of the rows `where` picks, lazily: a QTableView over a QSqlQueryModel (which
// reads rows as one scrolls), with the count and the sum beside it, as the window shows them.
double modelReference(const QString &where, const QVariantList &params, int expected,
                      const QString &order = QStringLiteral("D3, rowid"))
{
    PlainGridWindow plain;
    if (!showActive(&plain.window) || !paintedNow(&plain.window))
        return -1;
    QElapsedTimer clock;
    clock.start();
    platform::Database db(accounts::arquivoContas);
    QSqlQuery sums(db.connection());
    if (!sums.prepare(QStringLiteral("SELECT COUNT(*), SUM(D5) FROM Cada %1").arg(where)))
        return -1;
    for (const QVariant &p : params)
        sums.addBindValue(p);
    if (!sums.exec() || !sums.next())
        return -1;
    const int rows = sums.value(0).toInt();
    plain.count->setText(QString::number(rows));
    plain.total->setText(platform::Money::fromUnits(sums.value(1).toLongLong()).format());
    QSqlQuery shown(db.connection());
    if (!shown.prepare(QStringLiteral("SELECT %1 FROM Cada %2 ORDER BY %3").arg(shownColumns, where, order)))
        return -1;
    for (const QVariant &p : params)
        shown.addBindValue(p);
    if (!shown.exec())
        return -1;
    QSqlQueryModel model;
    model.setQuery(std::move(shown));
    plain.view->setModel(&model);
    if (!paintedNow(&plain.window))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return rows == expected ? ms : -1;
}

// ---- In the parent.

struct ChildRun {
    bool done = false;
    double ms = -1;     // as the child told it
    double wallMs = -1; // from the spawn until the child ended
    double peakMiB = 0;
    QList<QByteArray> told;
};

ChildRun runChild(const QList<QByteArray> &args, const QList<QByteArray> &extraEnvironment = {})
{
    QTemporaryFile output;
    QTemporaryFile errors;
    if (!output.open() || !errors.open())
        return {};
    const QByteArray path = QFile::encodeName(output.fileName());
    std::vector<char *> argv;
    for (const QByteArray &a : args)
        argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, path.constData(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&files, 2, QFile::encodeName(errors.fileName()).constData(), O_WRONLY | O_TRUNC, 0);
    // The bench's own environment, with what the child is given added (a name given replaces the
    // bench's own).
    QList<QByteArray> environment = extraEnvironment;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const QByteArray name = entry.left(entry.indexOf('=') + 1);
        if (std::none_of(extraEnvironment.cbegin(), extraEnvironment.cend(),
                         [&](const QByteArray &given) { return given.startsWith(name); }))
            environment << entry;
    }
    std::vector<char *> envp;
    for (const QByteArray &e : environment)
        envp.push_back(const_cast<char *>(e.constData()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    QElapsedTimer clock;
    clock.start();
    const int spawned = posix_spawn(&pid, argv.front(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    // What the child said on its standard error is passed on, without the offscreen platform's
    // limits.
    for (const QByteArray &line : errors.readAll().split('\n')) {
        if (!line.isEmpty() && !isOffscreenLimit(QString::fromUtf8(line)))
            std::fprintf(stderr, "%s\n", line.constData());
    }
    ChildRun run;
    run.wallMs = double(clock.nsecsElapsed()) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    run.told = output.readAll().trimmed().split(' ');
    run.ms = run.told.value(0).toDouble();
    // The child's own high-water mark when it has one (Linux), else what the kernel gives.
    const qint64 peakKiB = run.told.value(1).toLongLong();
    run.peakMiB = double(peakKiB > 0 ? peakKiB : usage.ru_maxrss) / 1024;
    run.done = true;
    return run;
}

// The bench run again on one action of the school in `folder`.
ChildRun runAction(const QString &program, const QString &folder, const char *action, int expected)
{
    return runChild({QFile::encodeName(program), freshProcessArgument.toUtf8(), action, QFile::encodeName(folder),
                     QByteArray::number(expected)});
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// One table of fresh-process lines: each line's minimum, median, peak of memory and ratio.
struct FreshTable {
    QList<FreshLine> lines;
    QList<QList<double>> ms;
    QList<QList<double>> peaks;

    explicit FreshTable(QList<FreshLine> l) : lines(std::move(l)), ms(lines.size()), peaks(lines.size()) {}

    void add(qsizetype line, const ChildRun &run, double time)
    {
        ms[line] << time;
        peaks[line] << run.peakMiB;
    }

    void print(const char *title) const
    {
        std::printf("\n%s\n", title);
        std::printf("%-60s %9s %9s %9s %7s\n", "action", "min ms", "median ms", "peak MiB", "ratio");
        for (qsizetype a = 0; a < lines.size(); ++a) {
            const double m = median(ms[a]);
            const double peak = *std::max_element(peaks[a].cbegin(), peaks[a].cend());
            const double least = *std::min_element(ms[a].cbegin(), ms[a].cend());
            if (lines[a].reference < 0)
                std::printf("%-60s %9.3f %9.3f %9.1f %7s\n", lines[a].name, least, m, peak, "");
            else
                std::printf("%-60s %9.3f %9.3f %9.1f %7.2f\n", lines[a].name, least, m, peak,
                            m / median(ms[lines[a].reference]));
        }
    }
};

int didNotWork(const char *name)
{
    std::fprintf(stderr, "vesdra_bench: \"%s\" did not do its work\n", name);
    return 1;
}

// The shared libraries an executable loads, as the dynamic linker resolves them (ldd).
QStringList librariesOf(const QString &executable)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {executable});
    if (!ldd.waitForFinished(30'000))
        return {};
    QStringList libraries;
    for (const QByteArray &line : ldd.readAllStandardOutput().split('\n')) {
        // "\tlibQt6Core.so.6 => /usr/lib/x86_64-linux-gnu/libQt6Core.so.6 (0x…)", or the loader's own path.
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const qsizetype end = line.indexOf(" (", slash);
        libraries << QFile::decodeName(line.mid(slash, end < 0 ? -1 : end - slash).trimmed());
    }
    return libraries;
}

// The files a start reads: the school's, the two executables and the libraries each loads, and
// the Qt plugins the bench has loaded too (the platform's, the image formats'), which a child
// loads alike.
QStringList filesOfAStart(const QString &folder, const QStringList &executables)
{
    QStringList files;
    QDirIterator school(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (school.hasNext())
        files << school.next();
    for (const QString &executable : executables)
        files << executable << librariesOf(executable);
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const QString path = QFile::decodeName(line.mid(line.indexOf(" /") + 1).trimmed());
            if (path.startsWith(plugins))
                files << path;
        }
    }
    files.removeDuplicates();
    return files;
}

// Drops the files a start reads from the page cache, each on its own (posix_fadvise), so that the
// next start reads them from the disk; the rest of the machine's cache is left alone. A page not
// yet written out stays in memory, so the files are written out first; a page another running
// process has mapped stays too (Qt's libraries, which the bench itself maps).
void dropFromPageCache(const QStringList &files)
{
    for (const QString &path : files) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

int accountSearchTable(const QString &program, const QString &folder, int students, int everyAccount, int repetitions)
{
    const auto expectedOf = [&](const QByteArray &argument) {
        return argument.startsWith("ver-todas") ? everyAccount
               : argument.startsWith("periodo") ? students
                                                : accountsOfBusyStudent;
    };
    QList<FreshLine> lines;
    for (const FreshAction &a : freshActions)
        lines.append({a.argument, a.name, a.reference});
    FreshTable table(lines);
    for (int i = 0; i < repetitions; ++i) {
        for (qsizetype a = 0; a < lines.size(); ++a) {
            const ChildRun run = runAction(program, folder, lines[a].argument, expectedOf(lines[a].argument));
            if (!run.done || run.ms < 0)
                return didNotWork(lines[a].name);
            table.add(a, run, run.ms);
        }
    }
    table.print("the account search in a fresh process: the click until the window is painted");
    return 0;
}

int otherSearchesTable(const QString &program, const QString &folder, int students, int repetitions)
{
    if (!prepareFreshSearches())
        return fail("the settled accounts could not be made");
    const QList<FreshLine> &lines = freshSearchLines();
    QList<int> expected;
    for (const FreshLine &line : lines) {
        const std::optional<int> count = freshSearchExpected(QString::fromLatin1(line.argument), students);
        if (!count || *count <= 0)
            return fail("the rows of a search grid could not be counted");
        expected << *count;
    }
    FreshTable table(lines);
    for (int i = 0; i < repetitions; ++i) {
        for (qsizetype a = 0; a < lines.size(); ++a) {
            const ChildRun run = runAction(program, folder, lines[a].argument, expected[a]);
            if (!run.done || run.ms < 0)
                return didNotWork(lines[a].name);
            table.add(a, run, run.ms);
        }
    }
    QByteArray title = "the other search grids in a fresh process: the click or key until the window is painted (rows: ";
    for (qsizetype a = 0; a < lines.size(); a += 2)
        title += QByteArray(a ? ", " : "") + lines[a].argument + ' ' + QByteArray::number(expected[a]);
    title += ')';
    table.print(title.constData());
    return 0;
}

// The program as a school has it: its executable copied into the school's folder, which is its
// program folder (the folder it is started from); its computer's own folder and its lock in
// folders of the school's, so that nothing of the user's running program is touched. The child
// ends at the main window's first paint (VESDRA_BENCH_FIRST_PAINT).
struct InstalledProgram {
    QString executable;
    QList<QByteArray> environment;
    // The note of a clean end, where the program looks for it.
    QString cleanEndNote;

    bool install(const QString &folder)
    {
        const QDir school(folder);
        executable = school.filePath(QStringLiteral("vesdra"));
        QFile::remove(executable);
        if (!QFile::copy(QStringLiteral(VESDRA_PROGRAM_FILE), executable))
            return false;
        const QString data = school.filePath(QStringLiteral("dados-do-computador"));
        const QString runtime = school.filePath(QStringLiteral("execucao"));
        if (!QDir().mkpath(data) || !QDir().mkpath(runtime)
            || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        environment = {QByteArray(exitAtFirstPaintVariable) + "=1", "XDG_DATA_HOME=" + QFile::encodeName(data),
                       "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime)};
        // As platform::computerFolder() names it in the child: the application's data folder, then
        // the program folder's path hashed.
        const QByteArray installation =
            QCryptographicHash::hash(QFileInfo(folder).canonicalFilePath().toUtf8(), QCryptographicHash::Sha256)
                .toHex()
                .left(16);
        const QString computer = QDir(data).filePath(QStringLiteral("Vesdra/") + QString::fromLatin1(installation));
        cleanEndNote = QDir(computer).filePath(QStringLiteral("fim-normal"));
        return QDir().mkpath(computer);
    }

    bool endCleanly() const
    {
        QFile note(cleanEndNote);
        return note.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
};

int startTable(const QString &program, const QString &folder, int repetitions)
{
    const QList<FreshLine> lines = {
        {"inicio", "start to INICIO painted, cold (after a clean end)", 1},
        {"minimal", "  minimal Qt program, one window of its size, cold", -1},
        {"inicio", "start to INICIO painted, warm (after a clean end)", 3},
        {"minimal", "  minimal Qt program, one window of its size, warm", -1},
    };
    const QString minimal = QDir(QFileInfo(program).absolutePath()).filePath(QStringLiteral("vesdra_bench_minimal"));
    if (!QFileInfo(minimal).isExecutable())
        return fail("vesdra_bench_minimal is not built beside the bench");
    InstalledProgram vesdra;
    if (!vesdra.install(folder))
        return fail("the program could not be put in the school's folder");
    const QStringList files = filesOfAStart(folder, {vesdra.executable, minimal});
    FreshTable table(lines);
    QByteArray width = "800";
    QByteArray height = "600";
    for (int i = 0; i < repetitions; ++i) {
        for (qsizetype a = 0; a < lines.size(); ++a) {
            const bool ours = a % 2 == 0;
            if (ours && !vesdra.endCleanly())
                return fail("the note of a clean end could not be written");
            if (a < 2)
                dropFromPageCache(files);
            const ChildRun run = ours ? runChild({QFile::encodeName(vesdra.executable)}, vesdra.environment)
                                      : runChild({QFile::encodeName(minimal), width, height});
            if (!run.done)
                return didNotWork(lines[a].name);
            if (ours) {
                // The start took the note away: it checked the files as after a clean end.
                if (QFileInfo::exists(vesdra.cleanEndNote))
                    return fail("the program did not start after a clean end (its note was not where it looks)");
                width = run.told.value(2);
                height = run.told.value(3);
            }
            table.add(a, run, run.wallMs);
        }
    }
    const QByteArray title = QByteArray("the start in a fresh process: the program's own executable, from the spawn until "
                                        "it ends at the main window's first paint (")
                             + width + 'x' + height
                             + "; cold: the files a start reads dropped from the page cache, each with posix_fadvise)";
    table.print(title.constData());
    return 0;
}

} // namespace

int freshProcessAction(const QString &action, int expected)
{
    const QString busy = studentName(busyStudent);
    double ms = -1;
    if (const std::optional<double> searchedMs = freshSearchAction(action, 0, expected)) {
        ms = *searchedMs;
    } else if (action == QLatin1String("ver-todas")) {
        ms = searchClicked([](account_search::BUSCON *) {}, "Command6", expected);
    } else if (action == QLatin1String("ver-todas-ref")) {
        ms = modelReference({}, {}, expected);
    } else if (action == QLatin1String("periodo")) {
        ms = searchClicked(
            [](account_search::BUSCON *b) {
                b->A2->setDate(monthStart);
                b->A3->setDate(monthEnd);
            },
            "Command1", expected);
    } else if (bool numbered = false; action.startsWith(QLatin1String("periodo-por-"))
                                      && (action.mid(12).toInt(&numbered), numbered)) {
        // The month in another order, chosen in "ORDENAR TABELA POR ORDEM:" (run by hand, with the
        // item's position: periodo-por-4 for CLIENTE).
        const int item = action.mid(12).toInt();
        auto *buscon = platform::windows().show<account_search::BUSCON>(janelas::BUSCON);
        if (buscon && showActive(buscon) && paintedNow(buscon)) {
            buscon->A2->setDate(monthStart);
            buscon->A3->setDate(monthEnd);
            auto *ordem = child<QComboBox>(buscon, "Combo1");
            auto *count = child<QLabel>(buscon, "NN");
            if (ordem && count && item >= 0 && item < ordem->count()) {
                ordem->setCurrentIndex(item);
                QElapsedTimer clock;
                clock.start();
                emit ordem->activated(item);
                if (paintedNow(buscon) && count->text().toInt() == expected)
                    ms = double(clock.nsecsElapsed()) / 1e6;
            }
        }
    } else if (action == QLatin1String("primeira-tecla") || action == QLatin1String("primeira-tecla-ref")) {
        // The name box's first key in a fresh process, the student window opened and painted
        // just before, beside Qt's completer over the same names (run by hand).
        auto *alunos = platform::windows().show(janelas::ALUNOS);
        auto *nomes = alunos ? child<QComboBox>(alunos, "C2") : nullptr;
        if (nomes && showActive(alunos) && paintedNow(alunos)) {
            QComboBox comCompleter;
            QStringListModel ordenados;
            QComboBox *caixa = nomes;
            if (action.endsWith(QLatin1String("-ref"))) {
                QStringList lista;
                for (int i = 0; i < nomes->count(); ++i)
                    lista << nomes->itemText(i);
                comCompleter.setEditable(true);
                comCompleter.setInsertPolicy(QComboBox::NoInsert);
                comCompleter.addItems(lista);
                std::sort(lista.begin(), lista.end(),
                          [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
                ordenados.setStringList(lista);
                auto *completer = new QCompleter(&ordenados, &comCompleter);
                completer->setCaseSensitivity(Qt::CaseInsensitive);
                completer->setCompletionMode(QCompleter::InlineCompletion);
                completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
                comCompleter.setCompleter(completer);
                if (!showActive(&comCompleter) || !paintedNow(&comCompleter))
                    return fail("the completer's box did not show");
                caixa = &comCompleter;
            }
            caixa->setFocus();
            caixa->setEditText(QString());
            QCoreApplication::processEvents();
            const QString nome = studentName(expected);
            QElapsedTimer clock;
            clock.start();
            QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key(nome.at(0).toUpper().unicode()), QString(nome.at(0)),
                                Qt::NoModifier);
            if (paintedNow(caixa->window()) && caixa->currentText().size() > 1)
                ms = double(clock.nsecsElapsed()) / 1e6;
        }
    } else if (action == QLatin1String("periodo-ref")) {
        ms = modelReference(QStringLiteral("WHERE D3 BETWEEN ? AND ? AND BX = ? AND D1 = ? COLLATE BINARY"),
                            {monthStart.toString(Qt::ISODate), monthEnd.toString(Qt::ISODate), accounts::contaAberta,
                             accounts::operacaoReceber},
                            expected);
    } else if (action == QLatin1String("periodo-por-cliente")) {
        ms = orderChosen(
            [](account_search::BUSCON *b) {
                b->A2->setDate(monthStart);
                b->A3->setDate(monthEnd);
            },
            QStringLiteral("CLIENTE"), expected);
    } else if (action == QLatin1String("periodo-por-cliente-ref")) {
        ms = modelReference(QStringLiteral("WHERE D3 BETWEEN ? AND ? AND BX = ? AND D1 = ? COLLATE BINARY"),
                            {monthStart.toString(Qt::ISODate), monthEnd.toString(Qt::ISODate), accounts::contaAberta,
                             accounts::operacaoReceber},
                            expected, QStringLiteral("D9, rowid"));
    } else if (action == QLatin1String("cliente")) {
        ms = searchClicked(
            [&busy](account_search::BUSCON *b) {
                b->A2->setDate(wideStart);
                b->A3->setDate(wideEnd);
                b->D8->setEditText(busy);
            },
            "Command5", expected);
    } else if (action == QLatin1String("cliente-ref")) {
        ms = modelReference(QStringLiteral("WHERE D9 = ? AND D3 BETWEEN ? AND ?"),
                            {busy, wideStart.toString(Qt::ISODate), wideEnd.toString(Qt::ISODate)}, expected);
    }
    if (ms < 0)
        return fail("the action in the fresh process did not do its work");
    // The peak of this process's own memory: the kernel's high-water mark of the pages mapped
    // since the program started. A child's maxrss from wait4 would be no better here: Linux
    // carries the spawning process's peak over into it at the exec.
    std::printf("%.3f %lld\n", ms, ownPeakKiB());
    return 0;
}

namespace {

void printPeakNote()
{
    std::printf("\npeak MiB: the child process's own peak of resident memory (the program started, the window\n"
                "opened, the search); ratio: median over the median of the line below it\n");
}

} // namespace

int freshProcessTimings(const QString &program, const QString &folder, int students, int everyAccount,
                        int repetitions)
{
    if (const int failed = accountSearchTable(program, folder, students, everyAccount, repetitions))
        return failed;
    if (const int failed = otherSearchesTable(program, folder, students, repetitions))
        return failed;
    if (const int failed = startTable(program, folder, repetitions))
        return failed;
    printPeakNote();
    return 0;
}

int freshAccountSearchTimings(const QString &program, const QString &folder, int students, int everyAccount,
                              int repetitions)
{
    if (const int failed = accountSearchTable(program, folder, students, everyAccount, repetitions))
        return failed;
    if (const int failed = startTable(program, folder, repetitions))
        return failed;
    printPeakNote();
    return 0;
}

} // namespace bench
