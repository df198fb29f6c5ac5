#include "bench/fresh_process.h"

#include "bench/c_api.h"
#include "bench/first_paint.h"
#include "bench/fresh_searches.h"
#include "bench/kit.h"
#include "bench/school.h"

#include "account_search/buscon.h"
#include "app/programa.h"
#include "accounts/records/conta.h"
#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/locale.h"
#include "platform/single_instance.h"
#include "platform/desktop/window_registry.h"
#include "platform/sqlite_handle.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/program_font.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/veri.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>
#include <QTest>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryFile>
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
    {"periodo-ref", "  C API rows into a QTableWidget, count and sum, painted", -1},
    {"cliente", "BUSCON: one client's accounts, painted", 5},
    {"cliente-ref", "  C API rows into a QTableWidget, count and sum, painted", -1},
};

// ---- In the child.

// The account search open and painted; the time from the click on `button` to the window painted
// again, the count it shows checked.
double searchClicked(const std::function<void(account_search::BUSCON *)> &fill, const char *button, int expected)
{
    auto *buscon = platform::windows().show<account_search::BUSCON>(janelas::BUSCON);
    if (!buscon || !showActive(buscon) || !paintedNow(buscon))
        return -1;
    fill(buscon);
    auto *clicked = child<QAbstractButton>(buscon, button);
    auto *count = child<QLabel>(buscon, "NN");
    if (!clicked || !count)
        return -1;
    QElapsedTimer clock;
    clock.start();
    clicked->click();
    if (!paintedNow(buscon))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return count->text().toInt() == expected ? ms : -1;
}

// A plain window: a table and the count and the total beside it.
struct PlainGridWindow {
    QMainWindow window;
    QLabel *count = nullptr;
    QLabel *total = nullptr;
    QTableView *view = nullptr;
    QTableWidget *table = nullptr;

    explicit PlainGridWindow(bool widget)
    {
        auto *centre = new QWidget(&window);
        auto *layout = new QVBoxLayout(centre);
        if (widget)
            layout->addWidget(table = new QTableWidget(centre));
        else
            layout->addWidget(view = new QTableView(centre));
        layout->addWidget(count = new QLabel(QStringLiteral("0"), centre));
        layout->addWidget(total = new QLabel(QStringLiteral("0,00"), centre));
        window.setCentralWidget(centre);
        window.resize(950, 600);
    }
};

double modelReference(int expected)
{
    PlainGridWindow plain(false);
    if (!showActive(&plain.window) || !paintedNow(&plain.window))
        return -1;
    QElapsedTimer clock;
    clock.start();
    platform::Database db(accounts::arquivoContas);
    QSqlQuery sums(QStringLiteral("SELECT COUNT(*), SUM(D5) FROM Cada"), db.connection());
    if (!sums.next())
        return -1;
    const int rows = sums.value(0).toInt();
    plain.count->setText(QString::number(rows));
    plain.total->setText(platform::Money::fromUnits(sums.value(1).toLongLong()).format());
    QSqlQueryModel model;
    model.setQuery(QSqlQuery(QStringLiteral("SELECT %1 FROM Cada ORDER BY D3, rowid").arg(shownColumns), db.connection()));
    plain.view->setModel(&model);
    if (!paintedNow(&plain.window))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return rows == expected ? ms : -1;
}

double tableReference(const QString &where, const QVariantList &params, int expected)
{
    PlainGridWindow plain(true);
    if (!showActive(&plain.window) || !paintedNow(&plain.window))
        return -1;
    QElapsedTimer clock;
    clock.start();
    platform::Database db(accounts::arquivoContas);
    Prepared statement(db, QStringLiteral("SELECT %1 FROM Cada %2 ORDER BY D3, rowid").arg(shownColumns, where));
    const auto rows = statement.rows(params);
    if (!rows)
        return -1;
    plain.table->setColumnCount(10);
    plain.table->setRowCount(int(rows->size()));
    qint64 total = 0;
    for (int r = 0; r < rows->size(); ++r) {
        const QStringList &row = rows->at(r);
        for (int c = 0; c < row.size(); ++c)
            plain.table->setItem(r, c, new QTableWidgetItem(row.at(c)));
        total += row.at(2).toLongLong();
    }
    plain.count->setText(QString::number(rows->size()));
    plain.total->setText(platform::Money::fromUnits(total).format());
    if (!paintedNow(&plain.window))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return rows->size() == expected ? ms : -1;
}

// The program's own start, as its executable runs it, until the main window's first paint: the
// process ends there, and the one that started it takes the time.
int startToInicio()
{
    qApp->setApplicationName(QStringLiteral("Vesdra"));
    qApp->setQuitOnLastWindowClosed(false);
    platform::installPortuguese(*qApp);
    platform::useProgramFont();
    const QList<platform::DataFileSchema> dataFiles = todosOsArquivos();
    // Watched before the start: the main window may be painted while it is being shown.
    ExitAtFirstPaint exit([](QWidget *top) { return top == platform::windows().find(janelas::INICIO); });
    platform::SingleInstance instance;
    auto *veri = new shell::VERI(instance, dataFiles);
    if (veri->start() != shell::VERI::Outcome::MainWindow)
        return fail("the start did not reach the main window");
    QTimer::singleShot(60'000, [] { std::_Exit(fail("the main window was never painted")); });
    return qApp->exec();
}

// ---- In the parent.

struct ChildRun {
    bool done = false;
    double ms = -1;     // as the child told it
    double wallMs = -1; // from the spawn until the child ended
    double peakMiB = 0;
    QList<QByteArray> told;
};

ChildRun runChild(const QList<QByteArray> &args)
{
    QTemporaryFile output;
    if (!output.open())
        return {};
    const QByteArray path = QFile::encodeName(output.fileName());
    std::vector<char *> argv;
    for (const QByteArray &a : args)
        argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, path.constData(), O_WRONLY | O_TRUNC, 0);
    pid_t pid = 0;
    QElapsedTimer clock;
    clock.start();
    const int spawned = posix_spawn(&pid, argv.front(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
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

// The files a start reads: the school's, and those the bench's own process maps (its executable,
// Qt's libraries and plugins, the fonts), which a child maps too.
QStringList filesOfAStart(const QString &folder)
{
    QStringList files;
    QDirIterator school(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (school.hasNext())
        files << school.next();
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const qsizetype slash = line.indexOf(" /");
            if (slash > 0)
                files << QFile::decodeName(line.mid(slash + 1).trimmed());
        }
    }
    files.removeDuplicates();
    return files;
}

// Empties the page cache, so that the next start reads every file from the disk; the school's
// files are written out first (a page not yet written stays in memory). Where the system does not
// allow it (no administrator), each file a start reads is dropped from the cache on its own,
// except pages another running process has mapped. Answers what was done.
const char *dropPageCache(const QStringList &files, const QString &folder)
{
    QDirIterator school(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (school.hasNext()) {
        QFile f(school.next());
        if (f.open(QIODevice::ReadWrite))
            ::fsync(f.handle());
    }
    QFile drop(QStringLiteral("/proc/sys/vm/drop_caches"));
    if (drop.open(QIODevice::WriteOnly) && drop.write("1\n") == 2 && drop.flush())
        return "the page cache dropped";
    for (const QString &path : files) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    return "each file a start reads dropped from the page cache";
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
    const QStringList files = filesOfAStart(folder) << minimal;
    const char *cold = "";
    FreshTable table(lines);
    QByteArray width = "800";
    QByteArray height = "600";
    for (int i = 0; i < repetitions; ++i) {
        for (qsizetype a = 0; a < lines.size(); ++a) {
            const bool ours = a % 2 == 0;
            if (ours)
                platform::endRunCleanly();
            if (a < 2)
                cold = dropPageCache(files, folder);
            const ChildRun run = ours ? runAction(program, folder, "inicio", 0)
                                      : runChild({QFile::encodeName(minimal), width, height});
            if (!run.done)
                return didNotWork(lines[a].name);
            if (ours) {
                width = run.told.value(2);
                height = run.told.value(3);
            }
            table.add(a, run, run.wallMs);
        }
    }
    platform::endRunCleanly();
    const QByteArray title = QByteArray("the start in a fresh process, from the spawn until the process ends at the "
                                        "main window's first paint (")
                             + width + 'x' + height + "; cold: " + cold + ')';
    table.print(title.constData());
    return 0;
}

} // namespace

int freshProcessAction(const QString &action, int expected)
{
    if (action == QLatin1String("inicio"))
        return startToInicio();
    const QString busy = studentName(busyStudent);
    double ms = -1;
    if (const std::optional<double> searchedMs = freshSearchAction(action, 0, expected)) {
        ms = *searchedMs;
    } else if (action == QLatin1String("ver-todas")) {
        ms = searchClicked([](account_search::BUSCON *) {}, "Command6", expected);
    } else if (action == QLatin1String("ver-todas-ref")) {
        ms = modelReference(expected);
    } else if (action == QLatin1String("periodo")) {
        ms = searchClicked(
            [](account_search::BUSCON *b) {
                b->A2->setDate(monthStart);
                b->A3->setDate(monthEnd);
            },
            "Command1", expected);
    } else if (action.startsWith(QLatin1String("periodo-por-"))) {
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
        ms = tableReference(QStringLiteral("WHERE D3 BETWEEN ? AND ? AND BX = ? AND D1 = ? COLLATE BINARY"),
                            {monthStart.toString(Qt::ISODate), monthEnd.toString(Qt::ISODate), accounts::contaAberta,
                             accounts::operacaoReceber},
                            expected);
    } else if (action == QLatin1String("cliente")) {
        ms = searchClicked(
            [&busy](account_search::BUSCON *b) {
                b->A2->setDate(wideStart);
                b->A3->setDate(wideEnd);
                b->D8->setEditText(busy);
            },
            "Command5", expected);
    } else if (action == QLatin1String("cliente-ref")) {
        ms = tableReference(QStringLiteral("WHERE D9 = ? AND D3 BETWEEN ? AND ?"),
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

int freshProcessTimings(const QString &program, const QString &folder, int students, int everyAccount,
                        int repetitions)
{
    if (const int failed = accountSearchTable(program, folder, students, everyAccount, repetitions))
        return failed;
    if (const int failed = otherSearchesTable(program, folder, students, repetitions))
        return failed;
    if (const int failed = startTable(program, folder, repetitions))
        return failed;
    std::printf("\npeak MiB: the child process's own peak of resident memory (the program started, the window\n"
                "opened, the search); ratio: median over the median of the line below it\n");
    return 0;
}

} // namespace bench
