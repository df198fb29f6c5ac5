// Times user actions at a large school's scale: the sign-in and the change of a password in a
// users file of many users, at the cost the program runs at; then, in a school of many students
// with ten accounts each, a thousand classes and their enrolments, the record calls and the
// windows' actions, each beside the same work done by the SQLite C API on an open connection (or
// by plain Qt widgets, or a sort of plain texts); then the student list printed to PDF.
// Usage: vesdra_bench [users=200] [repetitions=9] [students=250 per user]

#include "accounts/accounts.h"
#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "accounts/records/lancamento.h"
#include "bench/report_bench.h"
#include "cash/caixa.h"
#include "cash/cash.h"
#include "cash/records/caixa_relatorio.h"
#include "enrolment/enrolment.h"
#include "enrolment/records/data_files.h"
#include "enrolment/records/matricula.h"
#include "platform/computer_folder.h"
#include "platform/data_files.h"
#include "platform/desktop/window_registry.h"
#include "platform/password_hash.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/single_instance.h"
#include "platform/text_matching.h"
#include "platform/widgets/grid.h"
#include "registrations/records/aluno.h"
#include "registrations/records/data_files.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/numeracao.h"
#include "registrations/records/turma.h"
#include "registrations/registrations.h"
#include "shell/common/sessao.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/layout.h"
#include "shell/records/usuarios.h"
#include "shell/shell_windows.h"
#include "shell/veri.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <sqlite3.h>

namespace {

struct Timing {
    double min = 0;
    double median = 0;
};

// An action to time; it answers whether it did its work, so that a smoke run catches a broken
// build. It is told the number of the repetition. Its median is compared with the median of the
// action at `reference` in the same list; a reference of its own (-1) prints no ratio. `tidy`
// runs after the clock stops (a window closed, so that the next opening builds it anew).
struct Action {
    const char *name;
    std::function<bool(int)> run;
    QList<double> ms = {};
    int reference = 0;
    std::function<void()> tidy = {};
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
            const bool done = action.run(i);
            action.ms.append(double(clock.nsecsElapsed()) / 1e6);
            if (action.tidy)
                action.tidy();
            if (!done) {
                std::fprintf(stderr, "vesdra_bench: \"%s\" did not do its work\n", action.name);
                return false;
            }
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

void printTable(const QList<Action> &actions, bool heading = true)
{
    if (heading)
        std::printf("%-48s %9s %9s %7s\n", "action", "min ms", "median ms", "ratio");
    for (const Action &action : actions) {
        const Timing t = timingOf(action.ms);
        if (action.reference < 0) {
            std::printf("%-48s %9.3f %9.3f %7s\n", action.name, t.min, t.median, "");
            continue;
        }
        const double against = timingOf(actions.at(action.reference).ms).median;
        std::printf("%-48s %9.3f %9.3f %7.2f\n", action.name, t.min, t.median, t.median / against);
    }
}

// The services of a run nobody watches: every dialog is answered at once and remembered, so that
// an action that had something to say is taken as not having done its work.
class BenchServices : public platform::Services {
public:
    platform::Answer message(const QString &text, const QString &, platform::Icon, platform::Buttons buttons) override
    {
        m_told << text;
        return buttons == platform::Buttons::Ok || buttons == platform::Buttons::OkCancel ? platform::Answer::Ok
                                                                                        : platform::Answer::No;
    }
    std::optional<QString> input(const QString &prompt, const QString &, const QString &, bool) override
    {
        m_told << prompt;
        return std::nullopt;
    }
    QString openFileName(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    bool printSetup() override { return false; }
    QString printerName() const override { return {}; }
    platform::PrintOutcome printText(const QString &, const QString &, const platform::TextFont &) override
    {
        return {};
    }
    QDate today() override { return QDate(2024, 3, 15); }
    QTime now() override { return QTime(10, 30); }
    bool openUrl(const QUrl &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
    bool openFolder(const QString &) override { return false; }
    bool openMailMessage(const QString &) override { return false; }
    void setBusy(bool) override {}
    void endProgram() override { m_told << QStringLiteral("(end of the program)"); }

    // Whether nothing was told since the last call; what was told goes to the error output.
    bool quiet()
    {
        for (const QString &text : std::as_const(m_told))
            std::fprintf(stderr, "vesdra_bench: told \"%s\"\n", qPrintable(text));
        const bool nothing = m_told.isEmpty();
        m_told.clear();
        return nothing;
    }

private:
    QStringList m_told;
};

BenchServices *benchServices = nullptr;

// ---- A school of many students, ten accounts each, a thousand classes and their enrolments.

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
constexpr int enrolmentsOfBusyStudent = 5;
constexpr int accountsPerStudent = 10;
constexpr int classes = 1000;
constexpr int instructors = 50;
// Typed into the search window: part of a number that a few names hold at every size from 130
// students on ("Aluno 000012 da Silva", "Aluno 000120 da Silva" to "Aluno 000129 da Silva").
const QString searchedText = QStringLiteral("00012");

// The cash book: a posting for every account settled or receipt issued, spread over the days of
// three years, a debit and a credit in turn.
constexpr int cashDays = 1000;
const QDate firstCashDay(2022, 1, 3);
int cashEntries(int students)
{
    return students * accountsPerStudent;
}
QDate cashDayOf(int entry)
{
    return firstCashDay.addDays(entry % cashDays);
}

QString classCode(int turma)
{
    return QStringLiteral("T%1").arg(turma, 4, 10, QLatin1Char('0'));
}

QString courseOf(int turma)
{
    return QStringLiteral("Curso %1").arg(turma % 40, 2, 10, QLatin1Char('0'));
}

QList<platform::DataFileSchema> everyDataFile()
{
    return shell::arquivosDoShell() + registrations::arquivosDosCadastros() + enrolment::arquivosDaMatricula()
           + accounts::arquivosDeContas();
}

// Rows added through a record's column table, in one transaction.
template <class R>
bool store(const platform::RecordTable<R> &table, int count, const std::function<R(int)> &row)
{
    platform::Database db(table.file);
    platform::Transaction tx(db);
    const QString insert = table.insertStatement();
    for (int i = 0; i < count; ++i) {
        if (!db.exec(insert, table.values(row(i))))
            return false;
    }
    return tx.commit();
}

bool makeSchool(int students)
{
    for (const platform::DataFileSchema &schema : everyDataFile()) {
        if (!platform::prepareDataFile(schema).ok())
            return false;
    }
    const bool stored =
        store<registrations::Aluno>(registrations::tabelaAluno(), students,
                                    [](int s) {
                                        registrations::Aluno a;
                                        a.C1 = studentNumber(s);
                                        a.C2 = studentName(s);
                                        a.C3 = QDate(1990, 1, 1).addDays(s % 9000);
                                        a.C4 = QStringLiteral("Rua das Flores, %1").arg(s % 900);
                                        a.C6 = QStringLiteral("Campinas");
                                        a.C7 = QStringLiteral("SP");
                                        a.C9 = QStringLiteral("(19) 3333-%1").arg(s % 10000, 4, 10, QLatin1Char('0'));
                                        return a;
                                    })
        && store<registrations::Turma>(registrations::tabelaTurma(), classes,
                                       [](int t) {
                                           registrations::Turma turma;
                                           turma.A1 = courseOf(t);
                                           turma.A4 = classCode(t);
                                           turma.A2 = QStringLiteral("MANHÃ");
                                           turma.A3 = QStringLiteral("SEGUNDA");
                                           turma.A5 = QStringLiteral("08:00");
                                           turma.QT1 = QStringLiteral("20");
                                           turma.Domingo = QDate(2024, 2, 5);
                                           turma.V2 = platform::Money::fromUnits(15000);
                                           turma.V4 = QStringLiteral("10");
                                           turma.PS = QStringLiteral("ABERTO");
                                           return turma;
                                       })
        && store<registrations::Instrutor>(registrations::tabelaInstrutor(), instructors, [](int i) {
               registrations::Instrutor instrutor;
               instrutor.A1 = studentNumber(i);
               instrutor.A2 = QStringLiteral("Instrutor %1").arg(i, 3, 10, QLatin1Char('0'));
               instrutor.A3 = QDate(2020, 1, 6);
               return instrutor;
           });
    if (!stored)
        return false;

    // Each student enrolled once, the busy one in several classes.
    const int enrolments = students + enrolmentsOfBusyStudent - 1;
    const auto studentOfEnrolment = [](int e) { return e < enrolmentsOfBusyStudent ? busyStudent : e - enrolmentsOfBusyStudent + 1; };
    if (!store<enrolment::Matricula>(enrolment::tabelaMatricula(), enrolments, [&](int e) {
            const int s = studentOfEnrolment(e);
            const int turma = e % classes;
            enrolment::Matricula m;
            m.Codigo = e + 1;
            m.A1 = courseOf(turma);
            m.A2 = classCode(turma);
            m.A3 = QDate(2024, 2, 5);
            m.A4 = QStringLiteral("MANHÃ");
            m.A5 = QStringLiteral("08:00");
            m.A8 = QStringLiteral("10");
            m.A9 = platform::Money::fromUnits(15000);
            m.A10 = studentNumber(s);
            m.A11 = studentName(s);
            m.A13 = QDate(2024, 1, 20);
            m.A14 = QStringLiteral("CURSANDO");
            return m;
        }))
        return false;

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
    if (!tx.commit())
        return false;

    if (!store<accounts::Lancamento>(accounts::tabelaLancamento(), cashEntries(students), [](int e) {
            accounts::Lancamento l;
            l.codigo = QStringLiteral("%1").arg(e + 1, 7, 10, QLatin1Char('0'));
            l.A1 = cashDayOf(e);
            l.A2 = e % 2 ? accounts::lancamentoCredito : accounts::lancamentoDebito;
            l.A3 = QString::number(e);
            l.A4 = QStringLiteral("Dinheiro");
            l.A5 = platform::Money::fromUnits(15000 + e % 100);
            l.A6 = QStringLiteral("Mensalidade (*) ");
            l.PLANO = e % 3 ? QStringLiteral("Receita com mensalidade.") : QStringLiteral("Despesas");
            return l;
        }))
        return false;

    // What the start-up and the main window read: the school, the layout, the site.
    shell::Escola escola;
    escola.NOME = QStringLiteral("Escola Modelo de Cursos");
    escola.CIDADE = QStringLiteral("Campinas");
    QFile site(QDir(platform::programFolder()).filePath(QStringLiteral("site.txt")));
    return shell::gravaEscola({}, escola).ok() && shell::gravaLayout(QStringLiteral("1")).ok()
           && site.open(QIODevice::WriteOnly) && site.write("www.escolamodelo.com.br") > 0;
}

sqlite3 *handleOf(const platform::Database &db)
{
    return *static_cast<sqlite3 *const *>(db.connection().driver()->handle().data());
}

// A statement prepared once on an open connection, run again and again: the floor a record call
// is compared with. Each row's columns are read as texts, as a record's are.
class Prepared {
public:
    Prepared(sqlite3 *handle, const QString &sql)
    {
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &m_statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "vesdra_bench: %s\n", sqlite3_errmsg(handle));
            m_statement = nullptr;
        }
    }
    Prepared(const platform::Database &db, const QString &sql) : Prepared(handleOf(db), sql) {}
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
        sqlite3_reset(m_statement);
        if (step != SQLITE_DONE)
            return std::nullopt;
        return result;
    }

private:
    sqlite3_stmt *m_statement = nullptr;
};

// A connection of the C API alone, without the program's text functions: SQLite's own LIKE.
class PlainConnection {
public:
    explicit PlainConnection(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "vesdra_bench: %s\n", sqlite3_errmsg(m_handle));
    }
    ~PlainConnection() { sqlite3_close(m_handle); }
    PlainConnection(const PlainConnection &) = delete;
    PlainConnection &operator=(const PlainConnection &) = delete;
    sqlite3 *handle() const { return m_handle; }

private:
    sqlite3 *m_handle = nullptr;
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

// ---- Windows, driven as a person drives them.

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

template <class W = QWidget>
W *child(QWidget *window, const char *name)
{
    return window ? window->findChild<W *>(QLatin1String(name)) : nullptr;
}

// Puts the focus in the box, types over what it holds and leaves it with the key given.
void typeOver(QWidget *box, const QString &text, Qt::Key leaveWith)
{
    box->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    QTest::keyClick(box, leaveWith);
}

// A window of plain Qt widgets as many as the program's window has, the floor an opening is
// compared with.
class PlainWindow : public QMainWindow {
public:
    explicit PlainWindow(int widgets)
    {
        auto *centre = new QWidget(this);
        for (int i = 0; i < widgets; ++i) {
            auto *box = new QLineEdit(centre);
            box->setGeometry(8 + (i % 6) * 120, 8 + (i / 6) * 26, 112, 22);
            box->setText(QStringLiteral("%1").arg(i));
        }
        setCentralWidget(centre);
        resize(760, 40 + (widgets / 6 + 1) * 26);
    }
};

int widgetsOf(QWidget *window)
{
    return window ? int(window->findChildren<QWidget *>().size()) : 0;
}

// Each register window opened through the registry as a menu opens it, beside a plain window of
// as many widgets: the first of each pair times the opening, the second the floor.
QList<Action> windowOpenings(const QStringList &names, std::vector<std::unique_ptr<PlainWindow>> &plain,
                             QList<int> &widgetCounts)
{
    QList<Action> actions;
    static std::deque<QByteArray> labels;
    for (const QString &name : names) {
        const int at = int(actions.size());
        labels.push_back(QStringLiteral("open %1 (registry)").arg(name).toUtf8());
        actions.append({labels.back().constData(),
                        [name, at, &widgetCounts](int) {
                            QWidget *w = platform::windows().show(name);
                            QCoreApplication::processEvents();
                            if (w && widgetCounts.size() <= at / 2)
                                widgetCounts.append(widgetsOf(w));
                            return w && benchServices->quiet();
                        },
                        {},
                        at + 1,
                        [] { platform::windows().discardAll(); }});
        actions.append({"  plain window of as many widgets",
                        [at, &plain, &widgetCounts](int) {
                            plain.push_back(std::make_unique<PlainWindow>(widgetCounts.value(at / 2)));
                            plain.back()->show();
                            QCoreApplication::processEvents();
                            return plain.back()->isVisible();
                        },
                        {},
                        -1,
                        [&plain] { plain.clear(); }});
    }
    return actions;
}

} // namespace

int main(int argc, char **argv)
{
    // The windows need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList args = app.arguments();
    const int users = args.size() > 1 ? args.at(1).toInt() : 200;
    const int repetitions = args.size() > 2 ? args.at(2).toInt() : 9;
    const int students = args.size() > 3 ? args.at(3).toInt() : 250 * users;
    if (users < 1 || repetitions < 1 || students < 1)
        return fail("usage: vesdra_bench [users >= 1] [repetitions >= 1] [students >= 1]");

    BenchServices services;
    benchServices = &services;
    platform::setServices(&services);

    QTemporaryDir folder;
    if (!folder.isValid())
        return fail("no temporary folder");
    platform::setProgramFolder(folder.path());
    platform::setComputerFolder(QDir(folder.path()).filePath(QStringLiteral("este-computador")));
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
    QList<Action> signIn = {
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
    if (!timeAll(signIn, repetitions))
        return 1;

    printTable(signIn);
    std::printf("\nratio: median over the median of one key derivation at the same cost\n\n");

    setup.restart();
    if (!makeSchool(students))
        return fail("could not make the school");
    const int accountCount = students * accountsPerStudent + accountsOfBusyStudent - accountsPerStudent;
    std::printf("%d students, %d accounts, %d classes, %d enrolments stored in %.1f s\n\n", students, accountCount,
                classes, students + enrolmentsOfBusyStudent - 1, double(setup.elapsed()) / 1000);

    const QString busy = studentName(busyStudent);
    const QString expectedNumber = studentNumber(students);
    const qint64 largestNumber = [] {
        qint64 n = 1;
        for (int d = 0; d < registrations::digitosDoNumero; ++d)
            n *= 10;
        return n - 1;
    }();
    // The students looked up, spread over the file, a different one at each repetition.
    const auto someStudent = [students](int i) { return (i * 7919 + 13) % students; };

    platform::Database contas(accounts::arquivoContas);
    platform::Database alunos(registrations::arquivoAlunos);
    platform::Database matriculas(enrolment::arquivoMatriculas);
    const QString alunoColumns = registrations::tabelaAluno().selectList();
    const QString contaColumns = accounts::tabelaConta().selectList();
    const QString matriculaColumns = enrolment::tabelaMatricula().selectList();
    Prepared studentByNumber(alunos, QStringLiteral("SELECT %1 FROM ALUNOS WHERE C1 = ? ORDER BY rowid LIMIT 1")
                                         .arg(alunoColumns));
    Prepared studentByName(alunos, QStringLiteral("SELECT %1 FROM ALUNOS WHERE C2 = ? ORDER BY rowid LIMIT 1")
                                       .arg(alunoColumns));
    Prepared accountsByName(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D9 = ? AND D9 = ? COLLATE BINARY "
                                                   "ORDER BY D3, rowid")
                                        .arg(contaColumns));
    Prepared enrolmentsByName(matriculas, QStringLiteral("SELECT %1 FROM Matri WHERE A11 = ? AND A11 = ? COLLATE "
                                                         "BINARY ORDER BY Codigo, rowid")
                                              .arg(matriculaColumns));
    Prepared accountsByNameBefore(
        contas, QStringLiteral("SELECT %1 FROM Cada WHERE IFNULL(D9, '') = ? COLLATE BINARY ORDER BY D3, rowid")
                    .arg(contaColumns));
    Prepared highestNumber(alunos, QStringLiteral("SELECT MAX(CAST(C1 AS INTEGER) COLLATE BINARY) FROM ALUNOS "
                                                  "WHERE CAST(C1 AS INTEGER) COLLATE BINARY BETWEEN 0 AND ?"));
    Prepared highestNumberBefore(alunos, QStringLiteral("SELECT MAX(CAST(C1 AS INTEGER)) FROM ALUNOS "
                                                        "WHERE CAST(C1 AS INTEGER) BETWEEN 0 AND ?"));
    // The search's own statement, with the program's LIKE and with SQLite's.
    Prepared ourLike(alunos, registrations::consultaAlunosPorPadrao);
    PlainConnection plain(platform::programFile(registrations::arquivoAlunos));
    Prepared sqliteLike(plain.handle(), registrations::consultaAlunosPorPadrao);
    const QString searchPattern = registrations::padraoContendo(searchedText);
    const QString sqlitePattern = QLatin1Char('%') + searchedText + QLatin1Char('%');
    int searchedCount = 0;
    for (int s = 0; s < students; ++s)
        searchedCount += studentName(s).contains(searchedText) ? 1 : 0;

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
    const auto oneRowNamed = [](const std::optional<QList<QStringList>> &rows, const QString &name) {
        return rows && rows->size() == 1 && rows->first().at(1) == name;
    };
    const auto searchFound = [&](const std::optional<QList<QStringList>> &rows) {
        return rows && rows->size() == searchedCount;
    };
    // Each repetition sorts the other way, so that every sort moves the rows.
    const auto orderOf = [](int i) { return i % 2 ? Qt::DescendingOrder : Qt::AscendingOrder; };
    QList<Action> records = {
        {"look-up by number (record)",
         [&](int i) {
             const auto aluno = registrations::AlunoPorNumero(studentNumber(someStudent(i)));
             return aluno.ok() && *aluno && (*aluno)->C2 == studentName(someStudent(i));
         },
         {}, 1},
        {"  same by the C API, open connection",
         [&](int i) { return oneRowNamed(studentByNumber.rows({studentNumber(someStudent(i))}), studentName(someStudent(i))); },
         {}, -1},
        {"  before: the file opened for each call",
         [&](int i) {
             platform::closeDataFiles();
             const auto aluno = registrations::AlunoPorNumero(studentNumber(someStudent(i)));
             return aluno.ok() && *aluno;
         },
         {}, 1},
        {"look-up by name (record)",
         [&](int i) {
             const auto aluno = registrations::AlunoPorNome(studentName(someStudent(i)));
             return aluno.ok() && *aluno && (*aluno)->C1 == studentNumber(someStudent(i));
         },
         {}, 4},
        {"  same by the C API, open connection",
         [&](int i) { return oneRowNamed(studentByName.rows({studentName(someStudent(i))}), studentName(someStudent(i))); },
         {}, -1},
        {"< Busca: 200 accounts among all (record)",
         [&](int) {
             const platform::ReadResult<QList<accounts::Conta>> lidas = accounts::contasEmNomeDe(busy);
             return lidas.ok() && lidas->size() == accountsOfBusyStudent;
         },
         {}, 6},
        {"  same by the C API, open connection",
         [&](int) { return withBusyStudentsCount(accountsByName.rows({busy, busy})); }, {}, -1},
        {"  before: IFNULL(D9,'') = ?, C API",
         [&](int) { return withBusyStudentsCount(accountsByNameBefore.rows({busy})); }, {}, 6},
        {"next number (record)",
         [&](int) {
             const platform::ReadResult<QString> numero = registrations::proximoNumeroDeAluno();
             return numero.ok() && *numero == expectedNumber;
         },
         {}, 9},
        {"  same by the C API, open connection",
         [&](int) { return isNextNumber(highestNumber.rows({largestNumber})); }, {}, -1},
        {"  before: no index, C API", [&](int) { return isNextNumber(highestNumberBefore.rows({largestNumber})); },
         {}, 9},
        {"contains-search, every name (record)",
         [&](int) {
             platform::Database db(registrations::arquivoAlunos);
             return db.select(registrations::consultaAlunosPorPadrao, {searchPattern}).size() == searchedCount;
         },
         {}, 13},
        {"  our LIKE by the C API, open connection",
         [&](int) { return searchFound(ourLike.rows({searchPattern})); }, {}, 13},
        {"  SQLite's own LIKE, C API", [&](int) { return searchFound(sqliteLike.rows({sqlitePattern})); }, {}, -1},
        {"sort of a 10 000-row grid (Grid::sort)",
         [&](int i) {
             grid.sort(0, orderOf(i));
             return grid.rows() == gridRows;
         },
         {}, 15},
        {"  parse-once sort of the texts",
         [&](int i) { return plainSort(amounts, orderOf(i)).size() == gridRows; }, {}, -1},
    };
    if (!timeAll(records, repetitions))
        return 1;
    printTable(records);
    std::printf("\nratio: median over the median of the first indented line below the action (the C API on an\n"
                "open connection, SQLite's own LIKE, or a sort of plain texts); an indented line with a ratio\n"
                "is compared with that same line\n\n");

    // ---- The windows, as a person uses them.
    shell::registraJanelasDoShell();
    registrations::registraJanelasDosCadastros();
    enrolment::registraJanelasDaMatricula();
    accounts::registraJanelasDeContas();
    cash::registraJanelasDoCaixa();

    std::vector<std::unique_ptr<PlainWindow>> plainWindows;
    QList<int> widgetCounts;
    QList<Action> windowActions = windowOpenings(
        {janelas::ALUNOS, janelas::INSTRUTO, janelas::CDHORA, janelas::HORA, janelas::PESALUNO, janelas::CAIXA,
         janelas::BUSCAIXA, janelas::Impecx},
        plainWindows,
        widgetCounts);
    if (!timeAll(windowActions, repetitions))
        return 1;

    // The student window stays open for the look-ups; the search window is opened from it.
    QWidget *alunosWindow = platform::windows().show(janelas::ALUNOS);
    if (!alunosWindow || !showActive(alunosWindow) || !services.quiet())
        return fail("the student window did not open");
    auto *C1 = child<QLineEdit>(alunosWindow, "C1");
    auto *C2 = child<QComboBox>(alunosWindow, "C2");
    auto *busca = child<QAbstractButton>(alunosWindow, "Command1");
    auto *proximo = child<QAbstractButton>(alunosWindow, "Command11");
    auto *grid2 = child<platform::Grid>(alunosWindow, "Grid2");
    if (!C1 || !C2 || !busca || !proximo || !grid2)
        return fail("a control of the student window is missing");
    QLineEdit plainBox;
    // After an action that opened a popup or another window, the student window is the one a
    // person works in again.
    const auto backToStudents = [alunosWindow] {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget *search = platform::windows().find(janelas::PESALUNO))
            search->close();
        showActive(alunosWindow);
    };
    const auto shows = [&](int student) { return C1->text() == studentNumber(student) && C2->currentText() == studentName(student); };

    QList<Action> lookUps = {
        {"ALUNOS: number typed, Tab",
         [&](int i) {
             typeOver(C1, studentNumber(someStudent(i)), Qt::Key_Tab);
             return shows(someStudent(i)) && services.quiet();
         },
         {}, 1, backToStudents},
        {"  C API look-up by number, open connection",
         [&](int i) { return oneRowNamed(studentByNumber.rows({studentNumber(someStudent(i))}), studentName(someStudent(i))); },
         {}, -1},
        {"ALUNOS: name given, \"< Busca\" (200 accounts)",
         [&](int) {
             C2->setFocus();
             C2->setEditText(busy);
             busca->click();
             return shows(busyStudent) && grid2->rows() > accountsOfBusyStudent && services.quiet();
         },
         {}, 3, backToStudents},
        {"  C API: student, enrolments, accounts",
         [&](int) {
             return oneRowNamed(studentByName.rows({busy}), busy)
                    && enrolmentsByName.rows({busy, busy}).value_or(QList<QStringList>()).size() == enrolmentsOfBusyStudent
                    && withBusyStudentsCount(accountsByName.rows({busy, busy}));
         },
         {}, -1},
        {"ALUNOS: navigator, \"Próximo\"",
         [&](int i) {
             const int from = someStudent(i) == students - 1 ? 0 : someStudent(i);
             C1->setText(studentNumber(from));
             proximo->click();
             return shows(from + 1) && services.quiet();
         },
         {}, 1, backToStudents},
        {"ALUNOS: a name typed in C2, key by key",
         [&](int i) {
             C2->setFocus();
             C2->setEditText(QString());
             const QString name = studentName(someStudent(i));
             for (const QChar c : name)
                 QTest::sendKeyEvent(QTest::Click, C2, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
             return C2->currentText() == name && services.quiet();
         },
         {}, 6, backToStudents},
        {"  the same keys into a plain line edit",
         [&](int i) {
             plainBox.clear();
             const QString name = studentName(someStudent(i));
             for (const QChar c : name)
                 QTest::sendKeyEvent(QTest::Click, &plainBox, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
             return plainBox.text() == name;
         },
         {}, -1},
        {"PESALUNO: part of a name typed, Enter",
         [&](int) {
             auto *search = qobject_cast<QAbstractButton *>(child<QAbstractButton>(alunosWindow, "SSCommand3"));
             if (!search)
                 return false;
             search->click();
             QWidget *w = platform::windows().find(janelas::PESALUNO);
             auto *nome = child<QLineEdit>(w, "NOME");
             auto *list = child<QAbstractItemView>(w, "DBGrid1");
             if (!nome || !list || !showActive(w))
                 return false;
             typeOver(nome, searchedText, Qt::Key_Return);
             return list->model()->rowCount() == searchedCount && services.quiet();
         },
         {}, 8, backToStudents},
        {"  SQLite's own LIKE, C API", [&](int) { return searchFound(sqliteLike.rows({sqlitePattern})); }, {}, -1},
    };
    if (!timeAll(lookUps, repetitions))
        return 1;
    platform::windows().discardAll();

    // The start-up: every data file checked, the layout read and the main window shown, beside the
    // same checks by the C API and a plain main window.
    const QList<platform::DataFileSchema> dataFiles = everyDataFile();
    const QString lockPath = QDir(folder.path()).filePath(QStringLiteral("bench.lock"));
    std::unique_ptr<QMainWindow> plainMain;
    QList<Action> start = {
        {"start-up to the main window (VERI)",
         [&](int) {
             platform::SingleInstance instance(lockPath);
             QPointer<shell::VERI> veri = new shell::VERI(instance, dataFiles);
             const bool shown = veri->start() == shell::VERI::Outcome::MainWindow;
             QCoreApplication::processEvents();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             delete veri.data();
             return shown && platform::windows().find(janelas::INICIO) && services.quiet();
         },
         {}, 1,
         [] { platform::windows().discardAll(); }},
        {"  C API: each file's check, a plain window",
         [&](int) {
             bool checked = true;
             for (const platform::DataFileSchema &schema : dataFiles) {
                 const QString path = platform::programFile(schema.fileName);
                 sqlite3 *handle = nullptr;
                 checked = checked && sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
                 // The indexes' collation is needed to check them.
                 checked = checked && platform::registerTextFunctions(handle);
                 const char *check = QFileInfo(path).size() <= 64 * 1024 * 1024 ? "PRAGMA quick_check" : "PRAGMA user_version";
                 checked = checked && sqlite3_exec(handle, check, nullptr, nullptr, nullptr) == SQLITE_OK;
                 sqlite3_close(handle);
             }
             plainMain = std::make_unique<PlainWindow>(60);
             plainMain->show();
             QCoreApplication::processEvents();
             return checked;
         },
         {}, -1,
         [&] { plainMain.reset(); }},
    };
    if (!timeAll(start, repetitions))
        return 1;

    // The cash book: a day's entries with their totals ("< BUSCA"), a month's with the totals up
    // to its end (the search), and a month staged with its balance (the reports), each beside the
    // same reads by the C API on an open connection.
    const int entries = cashEntries(students);
    const int perDay = entries / cashDays + (entries % cashDays > 0 ? 1 : 0);
    const QDate cashDay = cashDayOf(0);
    const QDate monthStart = firstCashDay.addDays(300);
    const QDate monthEnd = monthStart.addDays(30);
    int inMonth = 0;
    for (int e = 0; e < entries; ++e)
        inMonth += cashDayOf(e) >= monthStart && cashDayOf(e) <= monthEnd ? 1 : 0;
    platform::Database caixa(accounts::arquivoCaixa);
    const QString lancamentoColumns = accounts::tabelaLancamento().selectList();
    Prepared dayByC(caixa, QStringLiteral("SELECT %1 FROM Cada WHERE A1 = ? ORDER BY codigo").arg(lancamentoColumns));
    Prepared periodByC(caixa, QStringLiteral("SELECT %1 FROM Cada WHERE A1 BETWEEN ? AND ? ORDER BY A1, codigo")
                                  .arg(lancamentoColumns));
    Prepared totalsByC(caixa, QStringLiteral("SELECT SUM(CASE WHEN A2 = ? THEN A5 END), SUM(CASE WHEN A2 = ? THEN A5 "
                                             "END) FROM Cada WHERE A1 BETWEEN ? AND ?"));
    const auto iso = [](const QDate &d) { return d.toString(Qt::ISODate); };
    // The C API's sum of a list read as texts, as the window sums what it lists.
    const auto summed = [](const std::optional<QList<QStringList>> &rows, qsizetype count) {
        if (!rows || rows->size() != count)
            return false;
        qint64 total = 0;
        for (const QStringList &row : *rows)
            total += row.at(5).toLongLong();
        return total > 0;
    };
    auto *caixaWindow = platform::windows().show<cash::CAIXA>(janelas::CAIXA);
    if (!caixaWindow || !showActive(caixaWindow) || !services.quiet())
        return fail("the cash book did not open");
    QList<Action> cashBook = {
        {"CAIXA \"< BUSCA\": a day's entries and totals",
         [&](int) {
             caixaWindow->A1->setDate(cashDay);
             caixaWindow->BuscaDia();
             return caixaWindow->Grid1->rows() == perDay + 1 && services.quiet();
         },
         {}, 1},
        {"  C API: the day's entries, summed",
         [&](int) { return summed(dayByC.rows({iso(cashDay)}), perDay); }, {}, -1},
        {"BUSCAIXA: a month, totals up to its end (record)",
         [&](int) {
             const auto lidos = accounts::lancamentosDoPeriodo(monthStart, monthEnd);
             const auto totais = accounts::totaisDoCaixa(std::nullopt, monthEnd);
             return lidos.ok() && lidos->size() == inMonth && totais.ok() && totais->saldo();
         },
         {}, 3},
        {"  C API: the month's entries and the sums",
         [&](int) {
             const auto somas = totalsByC.rows({accounts::lancamentoDebito, accounts::lancamentoCredito,
                                                QStringLiteral("0000-01-01"), iso(monthEnd)});
             return summed(periodByC.rows({iso(monthStart), iso(monthEnd)}), inMonth) && somas && somas->size() == 1;
         },
         {}, -1},
        {"Impecx: a month staged with its balance (record)",
         [&](int) {
             return cash::preparaRelatorioCaixa(cash::TipoRelatorioCaixa::Completo, {}, monthStart, monthEnd).ok();
         },
         {}, 5},
        {"  C API: the month's entries and the balance read",
         [&](int) {
             const auto somas = totalsByC.rows({accounts::lancamentoDebito, accounts::lancamentoCredito,
                                                QStringLiteral("1980-01-01"), iso(monthEnd)});
             return summed(periodByC.rows({iso(monthStart), iso(monthEnd)}), inMonth) && somas && somas->size() == 1;
         },
         {}, -1},
    };
    if (!timeAll(cashBook, repetitions))
        return 1;
    platform::windows().discardAll();

    printTable(windowActions);
    printTable(lookUps, false);
    printTable(start, false);
    printTable(cashBook, false);
    std::printf("\nratio: as above; a window's opening over a window of plain line edits as many as its widgets,\n"
                "a look-up over the same reads by the C API on an open connection\n\n");

    return benchReports(students, repetitions);
}
