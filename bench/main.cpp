// Times user actions at a large school's scale: the sign-in and the change of a password in a
// users file of many users, at the cost the program runs at; then, in a school of many students
// with ten accounts each, a thousand classes and their enrolments, the record calls and the
// windows' actions, each beside the same work done by the SQLite C API on an open connection (or
// by plain Qt widgets, or a sort of plain texts); then the student list printed to PDF.
// Usage: vesdra_bench [users=200] [repetitions=9] [students=250 per user]

#include "account_reports/IMPECON4.h"
#include "account_reports/account_reports.h"
#include "account_reports/records/rela3.h"
#include "account_search/account_search.h"
#include "account_search/buscon.h"
#include "account_search/records/busca_contas.h"
#include "app/programa.h"
#include "accounts/accounts.h"
#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "accounts/records/item_lista.h"
#include "agenda/agenda.h"
#include "agenda/records/contato.h"
#include "agenda/records/data_files.h"
#include "accounts/records/lancamento.h"
#include "cash/records/data_files.h"
#include "cash/records/recibo.h"
#include "bench/report_bench.h"
#include "contracts/contra.h"
#include "contracts/contracts.h"
#include "contracts/peconsi.h"
#include "contracts/records/contrato.h"
#include "contracts/records/data_files.h"
#include "enrolment/enrolment.h"
#include "enrolment/records/carne.h"
#include "enrolment/records/data_files.h"
#include "enrolment/records/estatistica.h"
#include "enrolment/records/matricula.h"
#include "maintenance/maintenance.h"
#include "maintenance/records/backup.h"
#include "maintenance/records/data_files.h"
#include "maintenance/records/reparo.h"
#include "maintenance/records/senhas.h"
#include "platform/data_file_copy.h"
#include "enrolment/records/rol_da_turma.h"
#include "cash/caixa.h"
#include "cash/cash.h"
#include "cash/records/caixa_relatorio.h"
#include "platform/computer_folder.h"
#include "platform/data_files.h"
#include "platform/dates.h"
#include "platform/desktop/window_registry.h"
#include "platform/password_hash.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/single_instance.h"
#include "platform/text_matching.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/value_boxes.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTabWidget>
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
// runs after the clock stops (a window closed, so that the next opening builds it anew). An
// action that repeats one step (a key typed) `steps` times is printed per step.
struct Action {
    const char *name;
    std::function<bool(int)> run;
    QList<double> ms = {};
    int reference = 0;
    std::function<void()> tidy = {};
    int steps = 1;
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
    // A ratio over the action itself, or over a line that is itself compared, is a list
    // miscounted when a line was added.
    for (qsizetype k = 0; k < actions.size(); ++k) {
        const int r = actions.at(k).reference;
        if (r >= 0 && (r == k || r >= actions.size() || actions.at(r).reference >= 0)) {
            std::fprintf(stderr, "vesdra_bench: \"%s\" is compared with no reference line\n", actions.at(k).name);
            return false;
        }
    }
    for (int i = 0; i < repetitions; ++i) {
        for (Action &action : actions) {
            QElapsedTimer clock;
            clock.start();
            const bool done = action.run(i);
            action.ms.append(double(clock.nsecsElapsed()) / 1e6 / action.steps);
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
    bool printerTakesRawText() override { return false; }
    platform::PrintOutcome printRawText(const QByteArray &, const QString &) override { return {}; }
    QDate today() override { return QDate(2024, 3, 15); }
    QTime now() override { return QTime(10, 30); }
    bool openUrl(const QUrl &) override { return false; }
    bool startProgram(const QString &, const QStringList &) override { return false; }
    bool openFolder(const QString &) override { return false; }
    bool openMailMessage(const QString &) override { return false; }
    void setBusy(bool) override {}
    void endProgram() override { m_told << QStringLiteral("(end of the program)"); }

    // Whether the one thing told since the last call was `expected`: a window that confirms its
    // work in a message box. Anything else goes to the error output.
    bool toldOnly(const QString &expected)
    {
        if (m_told == QStringList{expected}) {
            m_told.clear();
            return true;
        }
        quiet();
        return false;
    }

    // What was told since the last call, taken.
    QStringList takeTold()
    {
        QStringList told;
        told.swap(m_told);
        return told;
    }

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
// One contract for every fifth student, saved over two years: a month holds about a 24th of them.
constexpr int studentsPerContract = 5;
const QDate firstContractDay(2023, 1, 1);
constexpr int contractDays = 730;
// The agenda: one contact for every five students, each with this many history lines, called back
// on a day of one year and scheduled by one of a few staff members.
constexpr int linesPerContact = 3;
constexpr int schedulers = 20;
int contactsOf(int students)
{
    return std::max(1, students / 5);
}
QString contactName(int c)
{
    return QStringLiteral("Empresa %1 Ltda.").arg(c, 6, 10, QLatin1Char('0'));
}
QDate returnDateOf(int c)
{
    return QDate(2024, 1, 1).addDays(c % 366);
}
QString schedulerOf(int c)
{
    return QStringLiteral("Funcionário %1").arg(c % schedulers, 2, 10, QLatin1Char('0'));
}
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
    return todosOsArquivos();
}

QDate contractDay(int contract)
{
    return firstContractDay.addDays((contract * 37) % contractDays);
}

contracts::Contrato contractOf(int contract)
{
    contracts::Contrato c;
    c.CODIGO = QStringLiteral("%1").arg(contract + 1, contracts::digitosDoCodigo, 10, QLatin1Char('0'));
    c.DATA = contractDay(contract);
    c.a1 = studentName(contract * studentsPerContract);
    c.a4 = QStringLiteral("Rua das Flores, %1").arg(contract % 900);
    c.a9 = QDate(1990, 1, 1);
    c.a22 = QDate(2024, 2, 5);
    c.a23 = QDate(2024, 12, 20);
    c.c17 = courseOf(contract % classes);
    c.a16 = platform::Money::fromUnits(150000);
    c.a17 = QStringLiteral("( Hum mil e quinhentos reais.' ).");
    c.a25 = QStringLiteral("VENDEDOR %1").arg(contract % 20);
    QStringList clausulas;
    for (int i = 1; i <= contracts::quantidadeDeClausulas; ++i)
        clausulas << QStringLiteral("Cláusula %1 do contrato, com o texto que a escola costuma usar.").arg(i);
    c.defineClausulas(clausulas);
    c.n1 = QStringLiteral("Escola Modelo de Cursos");
    return c;
}

// One receipt per student, spread over a year, as a school issues them.
QDate receiptDay(int receipt)
{
    return QDate(2024, 1, 1).addDays(receipt % 366);
}

// The first of a student's accounts (the busy student's 200 come first, then ten each).
QString firstAccountOf(int student)
{
    const int codigo = student == busyStudent ? 1 : accountsOfBusyStudent + (student - 1) * accountsPerStudent + 1;
    return QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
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
    if (!store<agenda::Contato>(agenda::tabelaContato(), contactsOf(students) * linesPerContact, [](int row) {
            const int c = row / linesPerContact;
            agenda::Contato contato;
            contato.A2 = contactName(c);
            contato.A5 = returnDateOf(c);
            contato.Ax1 = QStringLiteral("14:00");
            contato.A3 = QStringLiteral("Sr. Contato");
            contato.A1 = QStringLiteral("(19) 3%1-%2").arg(c % 1000, 3, 10, QLatin1Char('0')).arg(c % 10000, 4, 10, QLatin1Char('0'));
            contato.A9 = QStringLiteral("LIGAR");
            contato.A10 = schedulerOf(c);
            contato.a4 = QStringLiteral("10/01/2024");
            contato.a7 = QStringLiteral("10:00:00");
            contato.a11 = QStringLiteral("Comentário %1").arg(row % linesPerContact + 1);
            return contato;
        }))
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
            c.CODIGO = QStringLiteral("%1").arg(++codigo, 6, 10, QLatin1Char('0'));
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

    if (!store<contracts::Contrato>(contracts::tabelaContrato(), std::max(1, students / studentsPerContract), contractOf))
        return false;
    if (!store<cash::Recibo>(cash::tabelaRecibo(), students, [](int r) {
            cash::Recibo recibo;
            recibo.CODIGO = QStringLiteral("%1").arg(r + 1, 5, 10, QLatin1Char('0'));
            recibo.R2 = studentName(r);
            recibo.R4 = receiptDay(r);
            recibo.R9 = platform::Money::fromUnits(15000 + r % 100);
            recibo.R11 = QStringLiteral("Pagamento de : Mensalidade");
            recibo.R13 = QStringLiteral("Instrutor 001");
            return recibo;
        }))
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

// A connection of the C API alone that writes, with the program's text functions (its indexes
// need the collation), and other files attached: the floor of a save.
class WritingConnection {
public:
    explicit WritingConnection(const QString &fileName, const QStringList &attached = {})
    {
        const QByteArray path = QFile::encodeName(platform::programFile(fileName));
        if (sqlite3_open_v2(path.constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || !platform::registerTextFunctions(m_handle))
            std::fprintf(stderr, "vesdra_bench: %s\n", sqlite3_errmsg(m_handle));
        sqlite3_busy_timeout(m_handle, 2000);
        for (qsizetype i = 0; i < attached.size(); ++i) {
            const QString attach = QStringLiteral("ATTACH DATABASE '%1' AS f%2")
                                       .arg(platform::programFile(attached.at(i)))
                                       .arg(i + 1);
            if (!run(attach.toUtf8().constData()))
                std::fprintf(stderr, "vesdra_bench: %s\n", sqlite3_errmsg(m_handle));
        }
    }
    ~WritingConnection() { sqlite3_close(m_handle); }
    WritingConnection(const WritingConnection &) = delete;
    WritingConnection &operator=(const WritingConnection &) = delete;
    sqlite3 *handle() const { return m_handle; }
    bool run(const char *sql) { return sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3 *m_handle = nullptr;
};

// ---- A class's roster saved with its receivables.

constexpr int rosterSize = 30;
constexpr int instalmentsPerStudent = 10;
constexpr int accountsPerSave = rosterSize * (1 + instalmentsPerStudent);

// The class saved by the `n`th save: a class of its own from the last ones down (the busy student
// is enrolled in the first), with a roster of students new to it, so that every one is billed.
enrolment::RolDaTurma benchRoster(int n, int students)
{
    const int turma = classes - 1 - n % classes;
    enrolment::RolDaTurma rol;
    rol.curso = courseOf(turma);
    rol.turma = classCode(turma);
    rol.inicio = QDate(2024, 2, 5);
    rol.turno = QStringLiteral("MANHÃ");
    rol.horario = QStringLiteral("08:00");
    rol.vagas = QStringLiteral("0");
    rol.k1 = QStringLiteral("BOLETO");
    rol.k2 = QStringLiteral("Instrutor 001");
    rol.impressao = {QStringLiteral("Rua das Flores, 100"), QStringLiteral("Fone (19) 3333-0000")};
    for (int k = 0; k < rosterSize; ++k) {
        const int s = 1 + (n * rosterSize + k) % std::max(1, students - 1);
        enrolment::AlunoDoRol aluno;
        aluno.novo = true;
        enrolment::Matricula &m = aluno.matricula;
        m.Codigo = 100000000 + qint64(n) * rosterSize + k;
        m.A7 = platform::Money::fromUnits(125000);
        m.A8 = QString::number(instalmentsPerStudent);
        m.A9 = platform::Money::fromUnits(30000);
        m.A10 = studentNumber(s);
        m.A11 = studentName(s);
        m.A12 = QDate(2024, 3, 10);
        m.A13 = QDate(2024, 2, 1);
        m.A14 = QStringLiteral("Matriculado");
        rol.alunos << aluno;
    }
    return rol;
}

enrolment::Cobranca benchBilling()
{
    enrolment::Cobranca c;
    c.lancar = true;
    c.parcelas = QString::number(instalmentsPerStudent);
    c.dias = 30;
    c.hoje = QDate(2024, 2, 1);
    return c;
}

// The same save by the C API on a connection kept open, its statements prepared once: the class's
// quantities, its rows replaced, and for each student the billed-before test and eleven accounts,
// each numbered from the highest stored, all in one transaction over the four files.
class PlainRosterSave {
public:
    PlainRosterSave()
    {
        const QByteArray matri = QFile::encodeName(platform::programFile(enrolment::arquivoMatriculas));
        m_ok = sqlite3_open_v2(matri.constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
               && platform::registerTextFunctions(m_handle);
        const QList<std::pair<QString, const char *>> files = {{enrolment::arquivoDadosDeImpressao, "x1"},
                                                                {registrations::arquivoHorarios, "hora"},
                                                                {accounts::arquivoContas, "contas"},
                                                                {shell::arquivoEscola, "escola"}};
        for (const auto &[file, alias] : files) {
            const QString attach = QStringLiteral("ATTACH DATABASE '%1' AS %2")
                                       .arg(platform::programFile(file).replace(u'\'', QStringLiteral("''")),
                                            QLatin1String(alias));
            m_ok = m_ok && sqlite3_exec(m_handle, attach.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        QStringList sets;
        for (const char *q : {"QT1", "QT2", "QT3", "QT4", "QT5", "QT6", "qt7"})
            sets << QStringLiteral("%1 = CASE WHEN ifnull(%1, '') = '' THEN %1 ELSE ? END").arg(QLatin1String(q));
        m_printData = std::make_unique<Prepared>(
            m_handle, QStringLiteral("UPDATE x1.X1 SET A1 = ?, A2 = ? WHERE rowid = (SELECT MIN(rowid) FROM x1.X1)"));
        m_quantities = std::make_unique<Prepared>(
            m_handle, QStringLiteral("UPDATE hora.HORA SET %1 WHERE A1 = ? AND A4 = ?").arg(sets.join(u',')));
        m_deleteClass = std::make_unique<Prepared>(m_handle, QStringLiteral("DELETE FROM main.Matri WHERE A1 = ? AND A2 = ?"));
        m_taken = std::make_unique<Prepared>(m_handle, QStringLiteral("SELECT 1 FROM main.Matri WHERE Codigo = ?"));
        m_insertEnrolment = std::make_unique<Prepared>(
            m_handle, enrolment::tabelaMatricula().insertInto(QStringLiteral("main.Matri")));
        m_billed = std::make_unique<Prepared>(
            m_handle, QStringLiteral("SELECT 1 FROM contas.Cada WHERE D6 = ? OR D6 = ? LIMIT 1"));
        m_highest = std::make_unique<Prepared>(
            m_handle, QStringLiteral("SELECT MAX(CAST(CODIGO AS INTEGER) COLLATE BINARY) FROM contas.Cada "
                                     "WHERE CAST(CODIGO AS INTEGER) COLLATE BINARY BETWEEN 0 AND 999999999"));
        m_insertAccount = std::make_unique<Prepared>(
            m_handle, QStringLiteral("INSERT INTO contas.Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, NOME, BX) "
                                     "VALUES (?, 'Receber', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"));
        m_school = std::make_unique<Prepared>(m_handle, QStringLiteral("SELECT NOME FROM escola.C15 ORDER BY NOME LIMIT 1"));
    }
    ~PlainRosterSave()
    {
        m_printData.reset();
        m_quantities.reset();
        m_deleteClass.reset();
        m_taken.reset();
        m_insertEnrolment.reset();
        m_billed.reset();
        m_highest.reset();
        m_insertAccount.reset();
        m_school.reset();
        sqlite3_close(m_handle);
    }
    PlainRosterSave(const PlainRosterSave &) = delete;
    PlainRosterSave &operator=(const PlainRosterSave &) = delete;

    // The number of accounts written, or -1.
    int save(const enrolment::RolDaTurma &rol, const enrolment::Cobranca &cobranca)
    {
        if (!m_ok || sqlite3_exec(m_handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return -1;
        const int written = steps(rol, cobranca);
        const bool committed = written >= 0 && sqlite3_exec(m_handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!committed)
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return committed ? written : -1;
    }

private:
    int steps(const enrolment::RolDaTurma &rol, const enrolment::Cobranca &cobranca)
    {
        QVariantList quantities(7, rol.vagas);
        quantities << rol.curso << rol.turma;
        const auto school = m_school->rows({});
        if (!m_printData->rows({rol.impressao.A1, rol.impressao.A2}) || !m_quantities->rows(quantities)
            || !m_deleteClass->rows({rol.curso, rol.turma}) || !school || school->isEmpty())
            return -1;
        const QString schoolName = school->first().first();
        int written = 0;
        for (const enrolment::AlunoDoRol &aluno : rol.alunos) {
            const enrolment::Matricula m = enrolment::matriculaDoRol(rol, aluno.matricula);
            const auto taken = m_taken->rows({m.Codigo});
            if (!taken || !taken->isEmpty() || !m_insertEnrolment->rows(enrolment::tabelaMatricula().values(m)))
                return -1;
            const QString fee = enrolment::historicoDaTaxa(rol.curso, rol.turma, m.A10);
            const QString instalment = enrolment::historicoDaMensalidade(rol.curso, rol.turma, m.A10);
            const auto billed = m_billed->rows({fee, instalment});
            if (!billed)
                return -1;
            if (!billed->isEmpty())
                continue;
            const auto account = [&](const QDate &due, const QString &document, qint64 amount, const QString &history,
                                     const QString &plan) {
                const auto highest = m_highest->rows({});
                if (!highest)
                    return false;
                const QString code = QStringLiteral("%1").arg(highest->first().first().toLongLong() + 1, 6, 10,
                                                              QLatin1Char('0'));
                ++written;
                return m_insertAccount
                    ->rows({code, platform::isoDate(cobranca.hoje), platform::isoDate(due), document, amount, history,
                            rol.k1, plan, m.A11, schoolName})
                    .has_value();
            };
            if (!account(cobranca.hoje, rol.turma, m.A7->units(), fee, QStringLiteral("Receita com matricula.")))
                return -1;
            const QList<QDate> dates = enrolment::vencimentos(m.A12, cobranca.parcelas.toInt(), cobranca.dias);
            for (int j = 0; j < dates.size(); ++j) {
                if (!account(dates[j], QStringLiteral("%1 -%2").arg(j + 1).arg(cobranca.parcelas), m.A9->units(),
                             instalment, QStringLiteral("Receita com mensalidade.")))
                    return -1;
            }
        }
        return written;
    }

    sqlite3 *m_handle = nullptr;
    bool m_ok = false;
    std::unique_ptr<Prepared> m_printData, m_quantities, m_deleteClass, m_taken, m_insertEnrolment, m_billed,
        m_highest, m_insertAccount, m_school;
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
         },
         {}, -1},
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
    PlainRosterSave plainRosterSave;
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
        {"enrolment save: 30 new students billed (record)",
         [&](int i) {
             const enrolment::GravacaoDoRol gravado = enrolment::gravaRol(benchRoster(2 * i, students), benchBilling());
             return gravado.ok() && gravado.contas.size() == accountsPerSave;
         },
         {}, 17},
        {"  same by the C API, open connection",
         [&](int i) { return plainRosterSave.save(benchRoster(2 * i + 1, students), benchBilling()) == accountsPerSave; },
         {}, -1},
    };
    // The account searches: one month of open receivables (one account of each student), one
    // client's accounts, one document number, one client's written exactly, and every account.
    const QDate monthStart(2020, 6, 1);
    const QDate monthEnd(2020, 6, 30);
    const QDate wideStart(2000, 1, 1);
    const QDate wideEnd(2099, 12, 30);
    const QString onlyDocument = QStringLiteral("1/%1").arg(accountsOfBusyStudent);
    const auto iso = [](const QDate &d) { return QVariant(d.toString(Qt::ISODate)); };
    Prepared openOfPeriod(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D3 BETWEEN ? AND ? AND BX = ? AND D1 = ? "
                                                 "COLLATE BINARY ORDER BY D3, rowid")
                                      .arg(contaColumns));
    Prepared clientOfPeriod(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D9 = ? AND D3 BETWEEN ? AND ? "
                                                   "ORDER BY D3, rowid")
                                        .arg(contaColumns));
    Prepared openOfDocument(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D4 = ? AND BX = ? ORDER BY D3, rowid")
                                        .arg(contaColumns));
    Prepared everyAccount(contas, QStringLiteral("SELECT %1 FROM Cada ORDER BY D3, rowid").arg(contaColumns));
    // The accounts stored now: the enrolment saves timed above add theirs to the school's.
    Prepared accountsStored(contas, QStringLiteral("SELECT COUNT(*) FROM Cada"));
    const auto storedNow = [&] {
        const auto rows = accountsStored.rows({});
        return rows && !rows->isEmpty() ? rows->first().first().toInt() : -1;
    };
    const auto counted = [](const std::optional<QList<QStringList>> &rows, int expected) {
        return rows && rows->size() == expected;
    };
    const auto read = [](const account_search::Contas &contasLidas, int expected) {
        return contasLidas.ok() && contasLidas->size() == expected;
    };
    const int firstSearch = int(records.size());
    records.append(QList<Action>{
        {"BUSCON: a month's open accounts (record)",
         [&](int) {
             return read(account_search::contasAbertasDoPeriodo(accounts::operacaoReceber, monthStart, monthEnd),
                         students);
         },
         {}, firstSearch + 1},
        {"  same by the C API, open connection",
         [&](int) {
             return counted(openOfPeriod.rows({iso(monthStart), iso(monthEnd), accounts::contaAberta,
                                               accounts::operacaoReceber}),
                            students);
         },
         {}, -1},
        {"BUSCON: one client's accounts (record)",
         [&](int) { return read(account_search::contasDoClienteNoPeriodo(busy, wideStart, wideEnd), accountsOfBusyStudent); },
         {}, firstSearch + 3},
        {"  same by the C API, open connection",
         [&](int) { return counted(clientOfPeriod.rows({busy, iso(wideStart), iso(wideEnd)}), accountsOfBusyStudent); },
         {}, -1},
        {"CONCLIE: one client, written exactly (record)",
         [&](int) {
             return read(account_search::contasAbertasDoClienteExato(busy, wideStart, wideEnd), accountsOfBusyStudent);
         },
         {}, firstSearch + 3},
        {"BUSCON: one document number, no index (record)",
         [&](int) { return read(account_search::contasAbertasDoDocumento(onlyDocument), 1); }, {}, firstSearch + 6},
        {"  same by the C API, open connection",
         [&](int) { return counted(openOfDocument.rows({onlyDocument, accounts::contaAberta}), 1); }, {}, -1},
        {"BUSCON: every account, \"Ver Todas\" (record)",
         [&](int) { return read(account_search::todasAsContas(), storedNow()); }, {}, firstSearch + 8},
        {"  same by the C API, open connection",
         [&](int) { return counted(everyAccount.rows({}), storedNow()); }, {}, -1},
    });
    if (!timeAll(records, repetitions))
        return 1;
    printTable(records);
    std::printf("\nratio: median over the median of the first indented line below the action (the C API on an\n"
                "open connection, SQLite's own LIKE, or a sort of plain texts); an indented line with a ratio\n"
                "is compared with that same line\n\n");

    // ---- Receipts: the save over three files, the payer's open receivables, a month's receipts,
    // the next number; each beside the same statements by the C API on connections opened once.
    platform::Database recibos(cash::arquivoRecibos);
    sqlite3 *escrita = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(platform::programFile(cash::arquivoRecibos)).constData(), &escrita,
                        SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK
        || !platform::registerTextFunctions(escrita))
        return fail("the receipt file for the C API");
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> escritaAberta(escrita, sqlite3_close);
    for (const auto &[arquivo, nome] : {std::pair{accounts::arquivoCaixa, QStringLiteral("caixa")},
                                        std::pair{accounts::arquivoContas, QStringLiteral("contas")}}) {
        Prepared anexa(escrita, QStringLiteral("ATTACH DATABASE ? AS ") + nome);
        if (!anexa.rows({platform::programFile(arquivo)}))
            return fail("attaching a file for the C API");
    }
    Prepared reciboGuardado(escrita, QStringLiteral("SELECT CODIGO FROM main.reci WHERE CODIGO = ? LIMIT 1"));
    Prepared statusDaConta(escrita, QStringLiteral("SELECT BX FROM contas.Cada WHERE CODIGO = ? LIMIT 1"));
    Prepared guardaRecibo(escrita, QStringLiteral("INSERT INTO main.reci (CODIGO, R2, R4, R9, R11, R13) "
                                                  "VALUES (?, ?, ?, ?, ?, ?)"));
    Prepared maiorLancamento(escrita, QStringLiteral("SELECT MAX(CAST(codigo AS INTEGER) COLLATE BINARY) FROM "
                                                     "caixa.Cada WHERE CAST(codigo AS INTEGER) COLLATE BINARY "
                                                     "BETWEEN 0 AND 999999999"));
    Prepared lancaCredito(escrita, QStringLiteral("INSERT INTO caixa.Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO, "
                                                  "NOME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"));
    Prepared quitaConta(escrita, QStringLiteral("UPDATE contas.Cada SET BX = 'F', VP = ?, DVP = ?, PG = ? "
                                                "WHERE CODIGO = ?"));
    Prepared receivables(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D9 = ? AND D9 = ? COLLATE BINARY AND BX = ? "
                                                "AND D1 = ? COLLATE BINARY AND D3 BETWEEN ? AND ? ORDER BY D3, rowid")
                                     .arg(contaColumns));
    Prepared receiptsOfMonth(recibos, QStringLiteral("SELECT %1 FROM reci WHERE R4 BETWEEN ? AND ? ORDER BY R4, rowid")
                                          .arg(cash::tabelaRecibo().selectList()));
    Prepared highestReceipt(recibos, QStringLiteral("SELECT MAX(CAST(CODIGO AS INTEGER) COLLATE BINARY) FROM reci "
                                                    "WHERE CAST(CODIGO AS INTEGER) COLLATE BINARY BETWEEN 0 AND ?"));
    const QDate receiptMonthStart(2024, 3, 1);
    const QDate receiptMonthEnd(2024, 3, 31);
    int monthCount = 0;
    for (int r = 0; r < students; ++r)
        monthCount += receiptDay(r) >= receiptMonthStart && receiptDay(r) <= receiptMonthEnd ? 1 : 0;
    // A different payer at each repetition, never the busy one whose receivables are read.
    const auto payerOf = [students](int i) { return 1 + (i * 7919 + 13) % std::max(1, students - 1); };
    const auto receiptNumber = [students](int i, int which) {
        return QStringLiteral("%1").arg(students + 1 + 2 * i + which, 5, 10, QLatin1Char('0'));
    };
    const QDate saveDay(2025, 1, 2);
    const auto exec = [escrita](const char *sql) { return sqlite3_exec(escrita, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    QList<Action> receipts = {
        {"RECIBO Grava: receipt, settlement, credit (record)",
         [&](int i) {
             const int s = payerOf(i);
             cash::Recibo r;
             r.CODIGO = receiptNumber(i, 0);
             r.R2 = studentName(s);
             r.R4 = saveDay;
             r.R9 = platform::Money::fromUnits(15000);
             r.R11 = QStringLiteral("Pagamento de : Mensalidade");
             r.R13 = QStringLiteral("Instrutor 001");
             const cash::ResultadoRecibo feito = cash::emiteRecibo(r, firstAccountOf(s), saveDay);
             return feito.ok() && feito.contaQuitada;
         },
         {}, 1},
        {"  same statements by the C API, open connection",
         [&](int i) {
             const int s = payerOf(i);
             const QString numero = receiptNumber(i, 1);
             const QString conta =
                 QStringLiteral("%1").arg(firstAccountOf(s).toInt() + 1, 6, 10, QLatin1Char('0'));
             const QString dia = platform::isoDate(saveDay);
             if (!exec("BEGIN IMMEDIATE"))
                 return false;
             const auto guardado = reciboGuardado.rows({numero});
             const auto status = statusDaConta.rows({conta});
             const auto maior = guardado && guardado->isEmpty() && status && status->size() == 1
                                        && status->first().first() == accounts::contaAberta
                                    ? maiorLancamento.rows({})
                                    : std::nullopt;
             const bool feito =
                 maior && guardaRecibo.rows({numero, studentName(s), dia, qint64(15000), QStringLiteral("Pagamento"),
                                             QStringLiteral("Instrutor 001")})
                 && lancaCredito.rows({QStringLiteral("%1").arg(maior->first().first().toLongLong() + 1, 7, 10,
                                                                QLatin1Char('0')),
                                       dia, accounts::lancamentoCredito, numero, QStringLiteral("Recibo"),
                                       qint64(15000), QStringLiteral("Pagamento (*) "), QStringLiteral("Receita")})
                 && quitaConta.rows({qint64(15000), platform::screenDate(saveDay), dia, conta});
             return exec(feito ? "COMMIT" : "ROLLBACK") && feito;
         },
         {}, -1},
        // The settlement window's "&Confirma" answered Yes: the account settled and its cash entry
        // posted in one write over both files.
        {"bxx Confirma: account settled with its cash entry (record)",
         [&](int i) {
             const QString codigo =
                 QStringLiteral("%1").arg(firstAccountOf(payerOf(i)).toInt() + 2, 6, 10, QLatin1Char('0'));
             const auto lida = accounts::contaPorCodigo(codigo);
             if (!lida.ok() || !*lida)
                 return false;
             accounts::Conta conta = **lida;
             conta.BX = accounts::contaQuitada;
             conta.VP = conta.D5;
             conta.PG = saveDay;
             accounts::Lancamento l;
             l.A1 = saveDay;
             l.A2 = accounts::lancamentoCredito;
             l.A3 = conta.D4;
             l.A5 = conta.VP;
             l.A6 = conta.D6 + accounts::marcaDeLancamentoAutomatico;
             l.PLANO = conta.D8;
             return accounts::baixaConta(conta, **lida, &l).ok() && !l.codigo.isEmpty();
         },
         {}, 3},
        {"  same statements by the C API, open connection",
         [&](int i) {
             const QString conta =
                 QStringLiteral("%1").arg(firstAccountOf(payerOf(i)).toInt() + 3, 6, 10, QLatin1Char('0'));
             const QString dia = platform::isoDate(saveDay);
             if (!exec("BEGIN IMMEDIATE"))
                 return false;
             const auto maior = maiorLancamento.rows({});
             const bool feito =
                 maior && quitaConta.rows({qint64(15000), QString(), dia, conta})
                 && lancaCredito.rows({QStringLiteral("%1").arg(maior->first().first().toLongLong() + 1, 7, 10,
                                                                QLatin1Char('0')),
                                       dia, accounts::lancamentoCredito, QStringLiteral("1/10"),
                                       QStringLiteral("BOLETO"), qint64(15000), QStringLiteral("Mensalidade (*) "),
                                       QStringLiteral("Receita")});
             return exec(feito ? "COMMIT" : "ROLLBACK") && feito;
         },
         {}, -1},
        {"RECIBO: payer left, 200 open receivables (record)",
         [&](int) {
             const auto contasAbertas = cash::contasAReceberEmAberto(busy, QDate(1900, 1, 1), QDate(2900, 1, 1));
             return contasAbertas.ok() && contasAbertas->size() == accountsOfBusyStudent;
         },
         {}, 5},
        {"  same by the C API, open connection",
         [&](int) {
             return withBusyStudentsCount(receivables.rows({busy, busy, accounts::contaAberta, accounts::operacaoReceber,
                                                            QStringLiteral("1900-01-01"), QStringLiteral("2900-01-01")}));
         },
         {}, -1},
        {"BUSRECI: a month's receipts (record)",
         [&](int) {
             const auto lidos = cash::recibosDoPeriodo(receiptMonthStart, receiptMonthEnd);
             return lidos.ok() && lidos->size() == monthCount;
         },
         {}, 7},
        {"  same by the C API, open connection",
         [&](int) {
             const auto rows = receiptsOfMonth.rows({platform::isoDate(receiptMonthStart), platform::isoDate(receiptMonthEnd)});
             return rows && rows->size() == monthCount;
         },
         {}, -1},
        {"RECIBO: next number (record)",
         [&](int) {
             const platform::ReadResult<QString> numero = cash::proximoNumeroDeRecibo();
             return numero.ok() && !numero->isEmpty();
         },
         {}, 9},
        {"  same by the C API, open connection",
         [&](int) {
             const auto rows = highestReceipt.rows({qint64(999999999)});
             return rows && rows->size() == 1;
         },
         {}, -1},
    };
    if (!timeAll(receipts, repetitions))
        return 1;
    printTable(receipts, false);

    // ---- The windows, as a person uses them.
    registraTodasAsJanelas();

    std::vector<std::unique_ptr<PlainWindow>> plainWindows;
    QList<int> widgetCounts;
    QList<Action> windowActions =
        windowOpenings({janelas::ALUNOS, janelas::INSTRUTO, janelas::CDHORA, janelas::HORA, janelas::PESALUNO,
                        janelas::contra, janelas::peconsi, janelas::TELE, janelas::BUSCON, janelas::Contas,
                        janelas::C2, janelas::MATRI, janelas::CAIXA, janelas::BUSCAIXA,
                        janelas::Impecx},
                       plainWindows, widgetCounts);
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
    // Shown, so that its keys are painted as the name box's are; the student window stays active.
    QLineEdit plainBox;
    plainBox.show();
    if (!QTest::qWaitForWindowExposed(&plainBox) || !showActive(alunosWindow))
        return fail("the plain line edit did not show");
    const int keysOfName = int(studentName(0).size());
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
        // Each key is timed until the box and what it opened are painted, as a person sees it; the
        // name's keys are timed together and printed per key.
        {"ALUNOS: a name typed in C2, per key, painted",
         [&](int i) {
             C2->setFocus();
             C2->setEditText(QString());
             const QString name = studentName(someStudent(i));
             for (const QChar c : name) {
                 QTest::sendKeyEvent(QTest::Click, C2, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
                 QCoreApplication::processEvents();
             }
             return C2->currentText() == name && services.quiet();
         },
         {}, 6, backToStudents, keysOfName},
        {"  the same keys into a plain line edit, painted",
         [&](int i) {
             plainBox.clear();
             const QString name = studentName(someStudent(i));
             for (const QChar c : name) {
                 QTest::sendKeyEvent(QTest::Click, &plainBox, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
                 QCoreApplication::processEvents();
             }
             return plainBox.text() == name;
         },
         {}, -1, backToStudents, keysOfName},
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

    // ---- The account window and the option lists, among all the school's accounts. A large
    // school has a few hundred receivables falling due on a day.
    const int dueToday = std::max(1, students / 100);
    const QDate today = services.today();
    const QString escola = QStringLiteral("Escola Modelo de Cursos");
    // Numbered on from every account stored so far, the enrolment saves' included.
    const int storedBefore = storedNow();
    if (!store<accounts::Conta>(accounts::tabelaConta(), dueToday, [&](int k) {
            accounts::Conta c;
            c.CODIGO = QStringLiteral("%1").arg(storedBefore + k + 1, 6, 10, QLatin1Char('0'));
            c.D1 = accounts::operacaoReceber;
            c.D2 = QDate(2024, 2, 15);
            c.D3 = today;
            c.D4 = QStringLiteral("%1/10").arg(k % 10 + 1);
            c.D5 = platform::Money::fromUnits(15000 + k);
            c.D6 = QStringLiteral("Mensalidade");
            c.D9 = studentName(k + 1); // not the busy student, whose accounts the searches count
            c.NOME = escola;
            c.BX = accounts::contaAberta;
            return c;
        }))
        return fail("could not store the accounts due today");
    QWidget *contasWindow = platform::windows().show(janelas::Contas);
    if (!contasWindow || !showActive(contasWindow) || !services.quiet())
        return fail("the account window did not open");
    auto *D1 = child<QComboBox>(contasWindow, "D1");
    auto *D3 = child<QLineEdit>(contasWindow, "D3");
    auto *D5 = child<QLineEdit>(contasWindow, "D5");
    auto *D6 = child<QComboBox>(contasWindow, "D6");
    auto *NN = child<QLineEdit>(contasWindow, "NN");
    auto *contasGrid = child<platform::Grid>(contasWindow, "Grid1");
    auto *inclui = child<QAbstractButton>(contasWindow, "SSCommand3");
    auto *relanca = child<QAbstractButton>(contasWindow, "SSCommand6");
    auto *limpa = child<QAbstractButton>(contasWindow, "SSCommand10");
    auto *planos = child<QAbstractButton>(contasWindow, "Command2");
    if (!D1 || !D3 || !D5 || !D6 || !NN || !contasGrid || !inclui || !relanca || !limpa || !planos)
        return fail("a control of the account window is missing");
    const auto backToContas = [contasWindow, limpa] {
        limpa->click();
        showActive(contasWindow);
    };
    // What each account action reads and writes, by the C API.
    Prepared dueOnTheDay(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D3 = ? AND D1 = ? COLLATE BINARY AND BX = ? "
                                                "ORDER BY CAST(CODIGO AS INTEGER) COLLATE BINARY, CODIGO")
                                     .arg(contaColumns));
    Prepared accountByCode(contas, QStringLiteral("SELECT %1 FROM Cada WHERE CODIGO = ? LIMIT 1").arg(contaColumns));
    Prepared lastAccount(contas, QStringLiteral("SELECT %1 FROM Cada ORDER BY CAST(CODIGO AS INTEGER) COLLATE BINARY "
                                                "DESC, CODIGO DESC LIMIT 1")
                                     .arg(contaColumns));
    const QString highestAccountCode = QStringLiteral("SELECT MAX(CAST(CODIGO AS INTEGER) COLLATE BINARY) FROM Cada WHERE "
                                               "CAST(CODIGO AS INTEGER) COLLATE BINARY BETWEEN 0 AND 999999999");
    Prepared highestAccount(contas, highestAccountCode);
    WritingConnection contasWriter(accounts::arquivoContas, {accounts::arquivoDiario});
    Prepared highestToWrite(contasWriter.handle(), highestAccountCode);
    Prepared insertAccount(contasWriter.handle(),
                           QStringLiteral("INSERT INTO Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX) "
                                          "VALUES (?, ?, ?, ?, '', ?, ?, '', '', '', '', ?, ?)"));
    Prepared insertJournal(contasWriter.handle(), QStringLiteral("INSERT INTO f1.Dt (Dt) VALUES ('')"));
    WritingConnection planosWriter(accounts::arquivoPlanoDeContas);
    Prepared optionByText(planosWriter.handle(), QStringLiteral("SELECT rowid FROM A1 WHERE A1 = ? ORDER BY rowid LIMIT 1"));
    Prepared insertOption(planosWriter.handle(), QStringLiteral("INSERT INTO A1 (A1) VALUES (?)"));
    Prepared deleteOption(planosWriter.handle(), QStringLiteral("DELETE FROM A1 WHERE rowid = ?"));
    const auto accountCodeOf = [&](int i) {
        return QStringLiteral("%1").arg(someStudent(i) * accountsPerStudent + accountsOfBusyStudent, 6, 10,
                                        QLatin1Char('0'));
    };
    const QString optionText = QStringLiteral("Plano de contas de teste");
    QPointer<QWidget> c2Window;
    QList<Action> accountActions = {
        {"Contas: Enter in OPERAÇÃO: (due today)",
         [&](int) {
             D1->setCurrentIndex(D1->findText(accounts::operacaoReceber));
             D1->setFocus();
             QTest::keyClick(D1, Qt::Key_Return);
             return contasGrid->rows() == dueToday + 1 && services.quiet();
         },
         {}, 1, backToContas},
        {"  C API: the day's open receivables",
         [&](int) {
             const auto rows = dueOnTheDay.rows({platform::isoDate(today), accounts::operacaoReceber, accounts::contaAberta});
             return rows && rows->size() == dueToday;
         },
         {}, -1},
        {"Contas: NN typed, Tab (an account shown)",
         [&](int i) {
             typeOver(NN, QString::number(accountCodeOf(i).toLongLong()), Qt::Key_Tab);
             return NN->text() == accountCodeOf(i) && services.quiet();
         },
         {}, 3, backToContas},
        {"  C API: the account by its number",
         [&](int i) {
             const auto rows = accountByCode.rows({accountCodeOf(i)});
             return rows && rows->size() == 1;
         },
         {}, -1},
        {"Contas: \"Relança\" (the last account)",
         [&](int) {
             relanca->click();
             return !NN->text().isEmpty()
                    && services.toldOnly(QStringLiteral("Conta relançada, digite o novo vencimento e inclua."));
         },
         {}, 5, backToContas},
        {"  C API: the last account, the next number",
         [&](int) {
             const auto lastRow = lastAccount.rows({});
             const auto highest = highestAccount.rows({});
             return lastRow && lastRow->size() == 1 && highest && highest->size() == 1;
         },
         {}, -1},
        {"Contas: \"Inclui\" (number, account, journal)",
         [&](int) {
             D6->setEditText(QStringLiteral("Material"));
             D5->setText(QStringLiteral("150,50"));
             D3->setText(platform::screenDate(today.addDays(30)));
             inclui->click();
             return services.toldOnly(QStringLiteral("Inclusão realizada com sucesso."));
         },
         {}, 7, backToContas},
        {"  C API: one transaction, both files",
         [&](int) {
             if (!contasWriter.run("BEGIN IMMEDIATE"))
                 return false;
             const auto highest = highestToWrite.rows({});
             if (!highest || highest->size() != 1) {
                 contasWriter.run("ROLLBACK");
                 return false;
             }
             const QString code = QStringLiteral("%1").arg(highest->first().first().toLongLong() + 1, 6, 10,
                                                          QLatin1Char('0'));
             const bool written =
                 insertAccount.rows({code, accounts::operacaoReceber, platform::isoDate(today),
                                        platform::isoDate(today.addDays(30)), qint64(15050), QStringLiteral("Material"),
                                        escola, accounts::contaAberta})
                 && insertJournal.rows({});
             return contasWriter.run(written ? "COMMIT" : "ROLLBACK") && written;
         },
         {}, -1},
        {"C2: \"Inclui\" and \"Apaga\" of a plan",
         [&](int) {
             if (!c2Window) {
                 planos->click();
                 c2Window = platform::windows().find(janelas::C2);
                 if (!c2Window || !showActive(c2Window))
                     return false;
             }
             auto *nome = child<QComboBox>(c2Window, "NOME");
             auto *incluiOpcao = child<QAbstractButton>(c2Window, "Command1");
             auto *apagaOpcao = child<QAbstractButton>(c2Window, "Command2");
             if (!nome || !incluiOpcao || !apagaOpcao)
                 return false;
             nome->setEditText(optionText);
             incluiOpcao->click();
             const bool added = services.toldOnly(QStringLiteral("Inclusão realizada com sucesso."));
             nome->setEditText(optionText);
             apagaOpcao->click();
             return added && services.toldOnly(QStringLiteral("Exclusão realizada com sucesso."));
         },
         {}, 9},
        {"  C API: look, add; look, delete",
         [&](int) {
             bool done = planosWriter.run("BEGIN IMMEDIATE");
             const auto none = optionByText.rows({optionText});
             done = done && none && none->isEmpty() && insertOption.rows({optionText}) && planosWriter.run("COMMIT");
             done = done && planosWriter.run("BEGIN IMMEDIATE");
             const auto one = optionByText.rows({optionText});
             done = done && one && one->size() == 1 && deleteOption.rows({one->first().first().toLongLong()});
             return planosWriter.run(done ? "COMMIT" : "ROLLBACK") && done;
         },
         {}, -1},
    };
    if (!timeAll(accountActions, repetitions))
        return 1;
    platform::windows().discardAll();

    // ---- The contracts: the contract window open, a contract composed, saved, reopened by the
    // search's hand-over, and the search of a month.
    const int contractCount = std::max(1, students / studentsPerContract);
    auto *contrato = platform::windows().show<contracts::contra>(janelas::contra);
    if (!contrato || !showActive(contrato) || !services.quiet())
        return fail("the contract window did not open");
    platform::Database consi(contracts::arquivoContratos);
    Prepared contractByCode(consi, contracts::tabelaContrato().select() + QStringLiteral(" WHERE CODIGO = ?"));
    Prepared contractsOfPeriod(consi, contracts::tabelaContrato().select()
                                          + QStringLiteral(" WHERE DATA BETWEEN ? AND ? ORDER BY DATA, rowid"));
    Prepared highestCode(consi, QStringLiteral("SELECT MAX(CAST(CODIGO AS INTEGER)) FROM consi"));
    Prepared insertContract(consi, contracts::tabelaContrato().insertStatement());
    // A month before the bench's today, so that the contracts the bench saves stay out of it.
    const QDate contractMonthStart(2023, 6, 1);
    const QDate contractMonthEnd(2023, 6, 30);
    int contractsOfMonth = 0;
    for (int c = 0; c < contractCount; ++c)
        contractsOfMonth += contractDay(c) >= contractMonthStart && contractDay(c) <= contractMonthEnd ? 1 : 0;
    const auto someContract = [contractCount](int i) { return (i * 7919 + 13) % contractCount; };
    const auto codeOf = [](int c) { return QStringLiteral("%1").arg(c + 1, contracts::digitosDoCodigo, 10, QLatin1Char('0')); };
    const auto backToContract = [contrato] {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget *search = platform::windows().find(janelas::peconsi))
            search->close();
        showActive(contrato);
    };
    sqlite3 *consiHandle = handleOf(consi);
    QList<Action> contractActions = {
        {"contra: student's name given, Tab (look-up)",
         [&](int i) {
             contrato->A1->setFocus();
             contrato->A1->setEditText(studentName(someStudent(i)));
             QTest::keyClick(contrato->A1, Qt::Key_Tab);
             return contrato->A4->text() == QStringLiteral("Rua das Flores, %1").arg(someStudent(i) % 900)
                    && services.quiet();
         },
         {}, 1, backToContract},
        {"  C API look-up by name, open connection",
         [&](int i) { return oneRowNamed(studentByName.rows({studentName(someStudent(i))}), studentName(someStudent(i))); },
         {}, -1},
        {"contra: \"> Novo\", a name, \"> Grava\" (new code)",
         [&](int i) {
             contrato->NovoContrato();
             contrato->A1->setEditText(studentName(someStudent(i)));
             const QString proposed = contrato->CODIGO->text();
             contrato->Grava();
             return services.toldOnly(QStringLiteral("Operação realizada")) && contrato->CODIGO->text() == proposed
                    && contrato->mostraContratoGravado();
         },
         {}, 3, backToContract},
        {"  C API: highest code, insert, in one transaction",
         [&](int i) {
             if (sqlite3_exec(consiHandle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                 return false;
             const auto highest = highestCode.rows({});
             contracts::Contrato c = contractOf(someContract(i));
             // Dated as the window dates its save, on the bench's today: a stored contract's own
             // day may fall in the month the search counts, and each repetition would add one.
             c.DATA = services.today();
             c.CODIGO = QStringLiteral("%1").arg(highest ? highest->first().first().toLongLong() + 1 : 1,
                                                 contracts::digitosDoCodigo, 10, QLatin1Char('0'));
             const bool inserted = highest && insertContract.rows(contracts::tabelaContrato().values(c)).has_value();
             return sqlite3_exec(consiHandle, inserted ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK
                    && inserted;
         },
         {}, -1},
        {"contra: a contract handed over by its code",
         [&](int i) {
             contrato->recebeContrato(codeOf(someContract(i)));
             return contrato->CODIGO->text() == codeOf(someContract(i))
                    && contrato->A1->currentText() == studentName(someContract(i) * studentsPerContract)
                    && services.quiet();
         },
         {}, 5},
        {"  C API: the contract by its code",
         [&](int i) {
             const auto rows = contractByCode.rows({codeOf(someContract(i))});
             return rows && rows->size() == 1;
         },
         {}, -1},
        {"peconsi: a month, \"< BUSCA\"",
         [&](int) {
             contrato->Pesquisa();
             auto *search = platform::windows().find<contracts::peconsi>(janelas::peconsi);
             if (!search)
                 return false;
             search->D1->setDate(contractMonthStart);
             search->D2->setDate(contractMonthEnd);
             search->Command1->click();
             return search->Grid1->rows() == contractsOfMonth + 1 && services.quiet();
         },
         {}, 7, backToContract},
        {"  C API: the contracts of a month",
         [&](int) {
             const auto rows = contractsOfPeriod.rows({platform::isoDate(contractMonthStart), platform::isoDate(contractMonthEnd)});
             return rows && rows->size() == contractsOfMonth;
         },
         {}, -1},
    };
    if (!timeAll(contractActions, repetitions))
        return 1;

    // ---- The agenda: a contact loaded and saved, and its searches, beside the same statements by
    // the C API on an open connection.
    const int contacts = contactsOf(students);
    const auto someContact = [contacts](int i) { return (i * 7919 + 11) % contacts; };
    QWidget *teleWindow = platform::windows().show(janelas::TELE);
    if (!teleWindow || !showActive(teleWindow) || !services.quiet())
        return fail("the agenda window did not open");
    auto *a2 = child<QComboBox>(teleWindow, "a2");
    auto *a3 = child<QLineEdit>(teleWindow, "a3");
    auto *gridX = child<platform::Grid>(teleWindow, "GridX");
    auto *grava = child<QAbstractButton>(teleWindow, "SSCommand1");
    auto *nomeBusca = child<QLineEdit>(teleWindow, "NOME");
    auto *lista = child<QAbstractItemView>(teleWindow, "DBGrid1");
    auto *a5x = child<QLineEdit>(teleWindow, "A5X");
    auto *combo1 = child<QComboBox>(teleWindow, "Combo1");
    auto *buscar = child<QAbstractButton>(teleWindow, "Command5");
    auto *grid2Tele = child<platform::Grid>(teleWindow, "Grid2");
    if (!a2 || !a3 || !gridX || !grava || !nomeBusca || !lista || !a5x || !combo1 || !buscar || !grid2Tele)
        return fail("a control of the agenda window is missing");
    platform::Database tele(agenda::arquivoAgenda);
    const QString contatoColumns = agenda::tabelaContato().selectList();
    Prepared contactByName(tele, QStringLiteral("SELECT %1 FROM TELE WHERE A2 = ? ORDER BY rowid").arg(contatoColumns));
    Prepared deleteContact(tele, QStringLiteral("DELETE FROM TELE WHERE A2 = ?"));
    Prepared insertLine(tele, agenda::tabelaContato().insertStatement());
    const agenda::ConsultaDeContatos porNome = agenda::contatosPeloNome(QStringLiteral("Empresa 0001"));
    Prepared contactsByName(tele, porNome.sql);
    const agenda::ConsultaDeContatos doDia = agenda::contatosDoDia(returnDateOf(0));
    Prepared contactsOfDay(tele, doDia.sql);
    Prepared scheduled(tele, QStringLiteral("SELECT A5, Ax1, A2, A3, A1, A9 FROM TELE WHERE A5 BETWEEN ? AND ? AND "
                                            "A10 LIKE ? GROUP BY A5, Ax1, A2, A3, A1, A9 ORDER BY A5 DESC"));
    const auto countStartingWith = [contacts](const QString &prefix) {
        int n = 0;
        for (int c = 0; c < contacts; ++c)
            n += contactName(c).startsWith(prefix, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    };
    const int ofPrefix = countStartingWith(QStringLiteral("Empresa 0001"));
    const int ofDay = [contacts] {
        int n = 0;
        for (int c = 0; c < contacts; ++c)
            n += returnDateOf(c) == returnDateOf(0) ? 1 : 0;
        return n;
    }();
    const QDate agendaMonthStart(2024, 3, 1);
    const QDate agendaMonthEnd(2024, 3, 31);
    const int ofMonth = [&] {
        int n = 0;
        for (int c = 0; c < contacts; ++c)
            n += returnDateOf(c) >= agendaMonthStart && returnDateOf(c) <= agendaMonthEnd && schedulerOf(c) == schedulerOf(0) ? 1 : 0;
        return n;
    }();
    const auto backToAgenda = [teleWindow] { showActive(teleWindow); };
    const auto lineOf = [](int c, int line) {
        agenda::Contato contato;
        contato.A2 = contactName(c);
        contato.A5 = returnDateOf(c);
        contato.A3 = QStringLiteral("Sr. Contato");
        contato.A1 = QStringLiteral("(19) 3000-0000");
        contato.A10 = schedulerOf(c);
        contato.a4 = QStringLiteral("10/01/2024");
        contato.a7 = QStringLiteral("10:00:00");
        contato.a11 = QStringLiteral("Comentário %1").arg(line + 1);
        return agenda::tabelaContato().values(contato);
    };
    QList<Action> agendaActions = {
        {"TELE: name typed, Tab (contact of 3 lines)",
         [&](int i) {
             typeOver(a2, contactName(someContact(i)), Qt::Key_Tab);
             return gridX->rows() == linesPerContact + 1 && a3->text() == QStringLiteral("Sr. Contato") && services.quiet();
         },
         {}, 1, backToAgenda},
        {"  C API read of the contact, open connection",
         [&](int i) {
             const auto rows = contactByName.rows({contactName(someContact(i))});
             return rows && rows->size() == linesPerContact;
         },
         {}, -1},
        {"TELE: \"Grava\" (3 rows replaced in one transaction)",
         [&](int) {
             grava->click();
             return services.toldOnly(QStringLiteral("Operação realizada com sucesso."));
         },
         {}, 3, backToAgenda},
        {"  C API: BEGIN, DELETE, 3 INSERT, COMMIT",
         [&](int i) {
             sqlite3 *h = handleOf(tele);
             const int c = someContact(i + 1);
             bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                         && deleteContact.rows({contactName(c)}).has_value();
             for (int line = 0; line < linesPerContact && done; ++line)
                 done = insertLine.rows(lineOf(c, line)).has_value();
             return sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
         },
         {}, -1},
        {"TELE: \"Busca por nome\", one more letter",
         [&](int) {
             nomeBusca->setText(QStringLiteral("Empresa 000"));
             nomeBusca->setText(QStringLiteral("Empresa 0001"));
             return lista->model()->rowCount() == ofPrefix && services.quiet();
         },
         {}, 5, backToAgenda},
        {"  C API, the same statement, open connection",
         [&](int) {
             const auto rows = contactsByName.rows(porNome.parametros);
             return rows && rows->size() == ofPrefix;
         },
         {}, -1},
        {"TELE: \"DT.RETORNO\" of PESQUISA 1 left",
         [&](int) {
             child<QTabWidget>(teleWindow, "SSTab1")->setCurrentIndex(1);
             typeOver(a5x, returnDateOf(0).toString(QStringLiteral("ddMMyyyy")), Qt::Key_Tab);
             return lista->model()->rowCount() == ofDay && services.quiet();
         },
         {}, 7, backToAgenda},
        {"  C API, the same statement, open connection",
         [&](int) {
             const auto rows = contactsOfDay.rows(doDia.parametros);
             return rows && rows->size() == ofDay;
         },
         {}, -1},
        {"TELE: \"< BUSCAR\", a month of one scheduler",
         [&](int) {
             child<QLineEdit>(teleWindow, "DI")->setText(agendaMonthStart.toString(QStringLiteral("ddMMyyyy")));
             child<QLineEdit>(teleWindow, "DF")->setText(agendaMonthEnd.toString(QStringLiteral("ddMMyyyy")));
             combo1->setEditText(schedulerOf(0));
             buscar->click();
             return grid2Tele->rows() == ofMonth + 1 && services.quiet();
         },
         {}, 9, backToAgenda},
        {"  C API, the same statement, open connection",
         [&](int) {
             const auto rows = scheduled.rows({platform::isoDate(agendaMonthStart), platform::isoDate(agendaMonthEnd), schedulerOf(0)});
             return rows && rows->size() == ofMonth;
         },
         {}, -1},
    };
    if (!timeAll(agendaActions, repetitions))
        return 1;

    // The account search, open beside nothing else: a month's open receivables (one row per
    // student) and one client's accounts, each filling the grid.
    auto *buscon = platform::windows().show<account_search::BUSCON>(janelas::BUSCON);
    if (!buscon || !showActive(buscon) || !services.quiet())
        return fail("the account search did not open");
    QList<Action> searches = {
        {"BUSCON: a month's open accounts, grid filled",
         [&](int) {
             buscon->A2->setDate(monthStart);
             buscon->A3->setDate(monthEnd);
             buscon->Command1->click();
             return buscon->Grid1->rows() == students + 1 && services.quiet();
         },
         {}, 1,
         // The next search starts from a short list, as it would after a search of one client.
         [&] { buscon->Grid1->setRows(buscon->Grid1->fixedRows()); }},
        {"  C API: the same rows",
         [&](int) {
             return counted(openOfPeriod.rows({iso(monthStart), iso(monthEnd), accounts::contaAberta,
                                               accounts::operacaoReceber}),
                            students);
         },
         {}, -1},
        {"BUSCON: one client's accounts, grid filled",
         [&](int) {
             buscon->A2->setDate(wideStart);
             buscon->A3->setDate(wideEnd);
             buscon->D8->setEditText(busy);
             buscon->Command5->click();
             return buscon->Grid1->rows() == accountsOfBusyStudent + 1 && services.quiet();
         },
         {}, 3},
        {"  C API: the same rows",
         [&](int) { return counted(clientOfPeriod.rows({busy, iso(wideStart), iso(wideEnd)}), accountsOfBusyStudent); },
         {}, -1},
    };
    if (!timeAll(searches, repetitions))
        return 1;
    platform::windows().discardAll();

    // The account reports: a year of receivables staged into this computer's Rela3, as the
    // by-period report's run does it, and the by-client report of the busy student printed (to a
    // PDF), each beside the same reads and writes by the C API on open connections.
    const QDate yearStart(2020, 1, 1);
    const QDate yearEnd(2020, 12, 31);
    const account_reports::Escolha aYear{accounts::operacaoReceber, accounts::contaAberta,
                                         account_reports::DataDoPeriodo::Vencimento,
                                         account_reports::DataDoPeriodo::Vencimento, yearStart, yearEnd, {}, {}};
    if (!account_reports::substituiLinhas(QList<account_reports::Rela3>{}).ok())
        return fail("the staging file could not be made");
    platform::Database contasDb(accounts::arquivoContas);
    // The year's open receivables as they stand now: the receipts timed above settled some.
    const int ofYear = contasDb
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM Cada WHERE D1 = ? AND BX = ? AND D3 BETWEEN ? AND ?"),
                                   {accounts::operacaoReceber, accounts::contaAberta, yearStart, yearEnd})
                           .toInt();
    platform::Database rela3Db(account_reports::arquivoRela3());
    Prepared dueInPeriod(contasDb, accounts::tabelaConta().selectFrom(
                                       QStringLiteral("Cada"), QStringLiteral("WHERE D3 BETWEEN ? AND ? AND D1 = ? AND "
                                                                              "BX = ? ORDER BY D3, rowid")));
    Prepared ofClient(contasDb, accounts::tabelaConta().selectFrom(
                                    QStringLiteral("Cada"), QStringLiteral("WHERE D3 BETWEEN ? AND ? AND D1 = ? AND BX = ? "
                                                                           "AND D9 = ? ORDER BY D3, rowid")));
    Prepared emptyRela3(rela3Db, QStringLiteral("DELETE FROM Rela3"));
    Prepared insertRela3(rela3Db, account_reports::tabelaRela3().insertStatement());
    // The least the staging can cost: the accounts file attached once, the rows copied as they are.
    if (!rela3Db.exec(QStringLiteral("ATTACH DATABASE ? AS contas"), {platform::programFile(accounts::arquivoContas)}))
        return fail("the accounts file could not be attached for the staging reference");
    Prepared plainStaging(rela3Db, QStringLiteral("INSERT INTO Rela3 (D2, D3, D4, D5, D6, D7, D8, D9, D10, EMPRESA, RELA, "
                                                  "DI, DF, TIPO, PG, VP, DVP) SELECT D2, D3, D4, D5, D6, D7, D8, D9, D10, "
                                                  "NOME, ?, ?, ?, '', NULL, NULL, '' FROM contas.Cada WHERE D3 BETWEEN ? "
                                                  "AND ? AND D1 = ? AND BX = ? ORDER BY D3, rowid"));
    const QVariantList plainStagingParams{QStringLiteral("RELATÓRIO"), QStringLiteral("1/01/2020"),
                                          QStringLiteral("31/12/2020"), platform::isoDate(yearStart),
                                          platform::isoDate(yearEnd), accounts::operacaoReceber,
                                          accounts::contaAberta};
    // The C API's staging: the rows read, each written back as its staged row.
    const auto stageByCApi = [&](Prepared &chosen, const QVariantList &params, int expected) {
        const auto rows = chosen.rows(params);
        if (!rows || rows->size() != expected)
            return false;
        sqlite3 *h = handleOf(rela3Db);
        bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && emptyRela3.rows({}).has_value();
        for (const QStringList &row : *rows) {
            if (!done)
                break;
            // D2 to D10 and the school's name, the heading texts, no settlement.
            QVariantList values;
            for (int c = 2; c <= 11; ++c)
                values << row.value(c);
            values << QStringLiteral("RELATÓRIO") << QStringLiteral("1/01/2020") << QStringLiteral("31/12/2020")
                   << QString() << QVariant() << QVariant() << QString();
            done = insertRela3.rows(values).has_value();
        }
        return sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
    };
    if (!QFile::copy(QStringLiteral(VESDRA_TEMPLATE_FOLDER "/R12.rpt"), platform::programFile(QStringLiteral("R12.rpt"))))
        return fail("the template R12.rpt was not found");
    auto *impecon4 = platform::windows().show<account_reports::IMPECON4>(janelas::IMPECON4);
    if (!impecon4 || !showActive(impecon4))
        return fail("the by-client report window did not open");
    impecon4->recebeTitulo(QStringLiteral("RELATÓRIO DE CONTAS A RECEBER POR CLIENTE"));
    impecon4->Report2.destination = platform::ReportDestination::Pdf;
    impecon4->Report2.pdfPath = QDir(folder.path()).filePath(QStringLiteral("cliente.pdf"));
    impecon4->A1->setText(studentName(busyStudent));
    const QString pergunta = QStringLiteral("Deseja visualizar a impressão?");
    QList<Action> reportActions = {
        {"Rela3: a year of receivables chosen and staged (the by-period run)",
         [&](int) {
             const bool staged = account_reports::substituiPelasEscolhidas(
                                     aYear, {QStringLiteral("RELATÓRIO DE CONTAS A RECEBER - VENCIMENTO."),
                                             QStringLiteral("1/01/2020"), QStringLiteral("31/12/2020"), {}, false, false})
                                     .ok();
             return staged && rela3Db.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela3")).toInt() == ofYear;
         },
         {}, 1},
        {"  C API: a plain INSERT … SELECT in one transaction",
         [&](int) {
             sqlite3 *h = handleOf(rela3Db);
             bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                         && emptyRela3.rows({}).has_value() && plainStaging.rows(plainStagingParams).has_value();
             done = sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
             return done && rela3Db.scalar(QStringLiteral("SELECT COUNT(*) FROM Rela3")).toInt() == ofYear;
         },
         {}, -1},
        {"  C API: the same SELECT, BEGIN, DELETE, INSERTs, COMMIT",
         [&](int) {
             return stageByCApi(dueInPeriod, {platform::isoDate(yearStart), platform::isoDate(yearEnd),
                                              accounts::operacaoReceber, accounts::contaAberta},
                                ofYear);
         },
         {}, -1},
        {"IMPECON4: \"Imprime\", one client's 200 accounts printed to PDF",
         [&](int) {
             impecon4->A2->setText(QStringLiteral("30121900"));
             impecon4->A3->setText(QStringLiteral("30122099"));
             impecon4->SSCommand7->click();
             return services.toldOnly(pergunta) && QFileInfo(impecon4->Report2.pdfPath).size() > 0;
         },
         {}, 4},
        {"  C API staging of the client's accounts",
         [&](int) {
             return stageByCApi(ofClient, {QStringLiteral("1900-12-30"), QStringLiteral("2099-12-30"),
                                           accounts::operacaoReceber, accounts::contaAberta, studentName(busyStudent)},
                                accountsOfBusyStudent);
         },
         {}, -1},
    };
    if (!timeAll(reportActions, repetitions))
        return 1;
    platform::windows().discardAll();

    // The enrolment prints: a student's booklet of ten coupons staged in this computer's ImCarne
    // with the shared counter moved, and the statistics of a month in which every class began and
    // closed (each class's enrolments counted twice) staged in this computer's Estati, each beside
    // the same statements by the C API on open connections.
    {
        platform::Database horaDb(registrations::arquivoHorarios);
        if (!horaDb.exec(QStringLiteral("UPDATE HORA SET A8 = ?"), {QDate(2024, 6, 28)}))
            return fail("the classes could not be closed");
    }
    enrolment::DadosDoCarne carneDados{studentName(busyStudent), classCode(0), courseOf(0), QStringLiteral("150,00"),
                                       QStringLiteral("08:00"), QStringLiteral("Linha 1"), QStringLiteral("Linha 2"),
                                       QStringLiteral("Escola"), QStringLiteral("(19) 3333-0000 Campinas SP"),
                                       QDate(2024, 1, 31), 10};
    if (!enrolment::preparaCarne(carneDados, 1).ok()
        || !enrolment::preparaEstatistica(QStringLiteral("FEVEREIRO"), QStringLiteral("2024"), {}).ok())
        return fail("the booklet's or the statistics' staging file could not be made");
    platform::Database carneDb(enrolment::arquivoCarne);
    platform::Database imCarneDb(enrolment::caminhoImCarne());
    platform::Database horaDb(registrations::arquivoHorarios);
    platform::Database matriDb(enrolment::arquivoMatriculas);
    platform::Database estatiDb(enrolment::caminhoEstati());
    Prepared counterMax(carneDb, QStringLiteral("SELECT MAX(Codigo) FROM Carne"));
    Prepared counterSet(carneDb, QStringLiteral("UPDATE Carne SET Codigo = ?"));
    Prepared emptyImCarne(imCarneDb, QStringLiteral("DELETE FROM ImCarne"));
    Prepared insertCoupon(imCarneDb, QStringLiteral("INSERT INTO ImCarne (Codigo, Nome, Turma, Curso, Valor, Hora, "
                                                    "Vencimento, X1, X2, X3, X4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Prepared closedClasses(horaDb, QStringLiteral("SELECT A1, A4, Domingo, A8, A5 FROM HORA WHERE Domingo BETWEEN ? AND ? "
                                                  "AND A8 IS NOT NULL AND A8 <> '' GROUP BY A1, A4, Domingo, A8, A5 "
                                                  "ORDER BY A1, A4, Domingo, A8, A5"));
    Prepared enrolled(matriDb, QStringLiteral("SELECT COUNT(*) FROM Matri WHERE A1 = ? AND A2 = ?"));
    Prepared approved(matriDb, QStringLiteral("SELECT COUNT(*) FROM Matri WHERE A1 = ? AND A2 = ? AND A14 = ?"));
    Prepared emptyEstati(estatiDb, QStringLiteral("DELETE FROM Estati"));
    Prepared insertEstati(estatiDb, QStringLiteral("INSERT INTO Estati (mes, ano, Curso, DtIni, INICIO, DtFin, Final, "
                                                   "Turma, Horario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QList<Action> enrolmentPrints = {
        {"Carne: a student's booklet of ten coupons numbered, staged and counted",
         [&](int) {
             const auto proposto = enrolment::numeroPropostoDoCarne();
             return proposto.ok() && enrolment::preparaCarne(carneDados, *proposto).ok();
         },
         {}, 1},
        {"  C API: MAX, BEGIN, DELETE, ten INSERTs, COMMIT, UPDATE",
         [&](int) {
             const auto maior = counterMax.rows({});
             if (!maior || maior->isEmpty())
                 return false;
             qint64 numero = maior->first().value(0).toLongLong() + 1;
             sqlite3 *h = handleOf(imCarneDb);
             bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                         && emptyImCarne.rows({}).has_value();
             for (const QDate &vencimento : enrolment::vencimentosDoCarne(carneDados.primeiroVencimento, 10)) {
                 done = done && insertCoupon.rows({enrolment::numeroDoCupom(numero++), carneDados.Nome, carneDados.Turma,
                                                   carneDados.Curso, carneDados.Valor, carneDados.Hora,
                                                   platform::isoDate(vencimento), carneDados.X1, carneDados.X2,
                                                   carneDados.X3, carneDados.X4})
                                    .has_value();
             }
             done = sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
             return done && counterSet.rows({numero}).has_value();
         },
         {}, -1},
        {"Estati: \"Imprime\", a month of a thousand closed classes counted and staged",
         [&](int) {
             const auto mes = enrolment::estatisticaDoMes(2024, 2);
             return mes.ok() && mes->size() == classes
                    && enrolment::preparaEstatistica(QStringLiteral("FEVEREIRO"), QStringLiteral("2024"), *mes).ok();
         },
         {}, 3},
        {"  C API: the same SELECT, two COUNTs a class, BEGIN, DELETE, INSERTs, COMMIT",
         [&](int) {
             const auto turmas = closedClasses.rows({QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29")});
             if (!turmas || turmas->size() != classes)
                 return false;
             QList<QVariantList> linhas;
             for (const QStringList &t : *turmas) {
                 const auto todos = enrolled.rows({t.value(0), t.value(1)});
                 const auto aprovados = approved.rows({t.value(0), t.value(1), QStringLiteral("APROVADO")});
                 if (!todos || !aprovados)
                     return false;
                 linhas.append({QStringLiteral("FEVEREIRO"), QStringLiteral("2024"), t.value(0), t.value(2),
                                todos->first().value(0).toLongLong(), t.value(3), aprovados->first().value(0).toLongLong(),
                                t.value(1), t.value(4)});
             }
             sqlite3 *h = handleOf(estatiDb);
             bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                         && emptyEstati.rows({}).has_value();
             for (const QVariantList &linha : linhas)
                 done = done && insertEstati.rows(linha).has_value();
             return sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
         },
         {}, -1},
    };
    if (!timeAll(enrolmentPrints, repetitions))
        return 1;
    if (!horaDb.exec(QStringLiteral("UPDATE HORA SET A8 = NULL")))
        return fail("the classes could not be opened again");

    // The start-up: the data files checked, the layout read and the main window shown, beside the
    // same checks by the C API and a plain main window. After a clean end only the headers and the
    // tables' shape are read; after a run cut short every page (the check every start made before).
    const QList<platform::DataFileSchema> dataFiles = everyDataFile();
    const QString lockPath = QDir(folder.path()).filePath(QStringLiteral("bench.lock"));
    std::unique_ptr<QMainWindow> plainMain;
    const auto startUp = [&](bool cleanEnd) {
        if (cleanEnd)
            platform::endRunCleanly();
        platform::SingleInstance instance(lockPath);
        QPointer<shell::VERI> veri = new shell::VERI(instance, dataFiles);
        const bool shown = veri->start() == shell::VERI::Outcome::MainWindow;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete veri.data();
        return shown && platform::windows().find(janelas::INICIO) && services.quiet();
    };
    const auto cApiStart = [&](bool everyPage) {
        bool checked = true;
        for (const platform::DataFileSchema &schema : dataFiles) {
            const QString path = platform::programFile(schema.fileName);
            sqlite3 *handle = nullptr;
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
        plainMain = std::make_unique<PlainWindow>(60);
        plainMain->show();
        QCoreApplication::processEvents();
        return checked;
    };
    QList<Action> start = {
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
    if (!timeAll(start, repetitions))
        return 1;

    // ---- Maintenance: the backup of the whole folder, the repair of the largest file, an area's
    // password checked.
    const QDir programFolder(folder.path());
    const QStringList folderFiles = programFolder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    const QString plainCopy = programFolder.filePath(QStringLiteral("copia simples"));
    const QString expectedBackup = programFolder.filePath(maintenance::nomeDaPastaDeBackup(services.today()));
    if (!maintenance::gravaSenhas({{QStringLiteral("A3"), maintenance::guardaSenha(QStringLiteral("contas"))}}).ok())
        return fail("could not store the area passwords");
    const QString areaHash = maintenance::senhasDeArea()->value().A3;
    const QString contasPath = platform::programFile(accounts::arquivoContas);
    const QString vacuumed = programFolder.filePath(QStringLiteral("vacuum.Mdb"));
    QList<Action> maintenanceActions = {
        {"AUTO: \"Realiza BACKUP \", whole folder",
         [&](int) {
             auto *w = platform::windows().show(janelas::AUTO);
             auto *realiza = w ? child<QAbstractButton>(w, "Command1") : nullptr;
             if (!realiza || !showActive(w))
                 return false;
             realiza->click();
             const QStringList told = services.takeTold();
             return told.size() == 2 && told.last() == u"Deseja abrir a pasta de backup de hoje?"
                    && QFileInfo::exists(QDir(expectedBackup).filePath(accounts::arquivoContas));
         },
         {}, 1, [] { platform::windows().discardAll(); }},
        {"  plain copy of the same files (QFile::copy)",
         [&](int) {
             QDir(plainCopy).removeRecursively();
             bool copied = QDir().mkpath(plainCopy);
             for (const QString &name : folderFiles)
                 copied = copied && QFile::copy(programFolder.filePath(name), QDir(plainCopy).filePath(name));
             return copied;
         },
         {}, -1},
        {"  C API backup of each data file, copy of the rest",
         [&](int) {
             QDir(plainCopy).removeRecursively();
             bool copied = QDir().mkpath(plainCopy);
             for (const QString &name : folderFiles) {
                 const QString from = programFolder.filePath(name);
                 const QString to = QDir(plainCopy).filePath(name);
                 if (!platform::isDataFile(from)) {
                     copied = copied && QFile::copy(from, to);
                     continue;
                 }
                 sqlite3 *source = nullptr;
                 sqlite3 *target = nullptr;
                 const QByteArray fromName = QFile::encodeName(from);
                 const QByteArray toName = QFile::encodeName(to);
                 copied = copied
                          && sqlite3_open_v2(fromName.constData(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
                          && sqlite3_open_v2(toName.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                             nullptr) == SQLITE_OK;
                 sqlite3_backup *backup = copied ? sqlite3_backup_init(target, "main", source, "main") : nullptr;
                 copied = copied && backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                 copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
                 sqlite3_close(target);
                 sqlite3_close(source);
             }
             return copied;
         },
         {}, 1},
        {"REPARA: repair of Contas.Mdb (record)",
         [&](int) {
             return maintenance::reparaArquivo(accounts::arquivoContas, maintenance::temporarioDoReparoDeUm).reparado;
         },
         {}, 4},
        {"  C API: VACUUM INTO a new file",
         [&](int) {
             QFile::remove(vacuumed);
             sqlite3 *handle = nullptr;
             const QByteArray contasName = QFile::encodeName(contasPath);
             bool done = sqlite3_open_v2(contasName.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                         && platform::registerTextFunctions(handle);
             const QByteArray sql = "VACUUM INTO '" + QFile::encodeName(vacuumed) + "'";
             done = done && sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
             sqlite3_close(handle);
             return done && QFile::remove(vacuumed);
         },
         {}, -1},
        {"SENHA2: area password checked (record)",
         [&](int) {
             const auto senhas = maintenance::senhasDeArea();
             return senhas.ok() && *senhas && maintenance::confereSenha((*senhas)->A3, QStringLiteral("CONTAS"));
         },
         {}, 6},
        {"  one check of the hash alone",
         [&](int) { return platform::verifyPassword(areaHash, QStringLiteral("CONTAS")); }, {}, -1},
    };
    if (!timeAll(maintenanceActions, repetitions))
        return 1;
    QDir(plainCopy).removeRecursively();

    // The cash book: a day's entries with their totals ("< BUSCA"), a month's with the totals up
    // to its end (the search), and a month staged with its balance (the reports), each beside the
    // same reads by the C API on an open connection.
    const int entries = cashEntries(students);
    const int perDay = entries / cashDays + (entries % cashDays > 0 ? 1 : 0);
    const QDate cashDay = cashDayOf(0);
    const QDate cashMonthStart = firstCashDay.addDays(300);
    const QDate cashMonthEnd = cashMonthStart.addDays(30);
    int inMonth = 0;
    for (int e = 0; e < entries; ++e)
        inMonth += cashDayOf(e) >= cashMonthStart && cashDayOf(e) <= cashMonthEnd ? 1 : 0;
    platform::Database caixa(accounts::arquivoCaixa);
    const QString lancamentoColumns = accounts::tabelaLancamento().selectList();
    Prepared dayByC(caixa, QStringLiteral("SELECT %1 FROM Cada WHERE A1 = ? ORDER BY codigo").arg(lancamentoColumns));
    Prepared periodByC(caixa, QStringLiteral("SELECT %1 FROM Cada WHERE A1 BETWEEN ? AND ? ORDER BY A1, codigo")
                                  .arg(lancamentoColumns));
    Prepared totalsByC(caixa, QStringLiteral("SELECT SUM(CASE WHEN A2 = ? THEN A5 END), SUM(CASE WHEN A2 = ? THEN A5 "
                                             "END) FROM Cada WHERE A1 BETWEEN ? AND ?"));
    const auto cashIso = [](const QDate &d) { return d.toString(Qt::ISODate); };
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
         [&](int) { return summed(dayByC.rows({cashIso(cashDay)}), perDay); }, {}, -1},
        {"BUSCAIXA: a month, totals up to its end (record)",
         [&](int) {
             const auto lidos = accounts::lancamentosDoPeriodo(cashMonthStart, cashMonthEnd);
             const auto totais = accounts::totaisDoCaixa(std::nullopt, cashMonthEnd);
             return lidos.ok() && lidos->size() == inMonth && totais.ok() && totais->saldo();
         },
         {}, 3},
        {"  C API: the month's entries and the sums",
         [&](int) {
             const auto somas = totalsByC.rows({accounts::lancamentoDebito, accounts::lancamentoCredito,
                                                QStringLiteral("0000-01-01"), cashIso(cashMonthEnd)});
             return summed(periodByC.rows({cashIso(cashMonthStart), cashIso(cashMonthEnd)}), inMonth) && somas && somas->size() == 1;
         },
         {}, -1},
        {"Impecx: a month staged with its balance (record)",
         [&](int) {
             return cash::preparaRelatorioCaixa(cash::TipoRelatorioCaixa::Completo, {}, cashMonthStart, cashMonthEnd).ok();
         },
         {}, 5},
        {"  C API: the month's entries and the balance read",
         [&](int) {
             const auto somas = totalsByC.rows({accounts::lancamentoDebito, accounts::lancamentoCredito,
                                                QStringLiteral("1980-01-01"), cashIso(cashMonthEnd)});
             return summed(periodByC.rows({cashIso(cashMonthStart), cashIso(cashMonthEnd)}), inMonth) && somas && somas->size() == 1;
         },
         {}, -1},
    };
    if (!timeAll(cashBook, repetitions))
        return 1;
    platform::windows().discardAll();

    printTable(windowActions);
    printTable(lookUps, false);
    printTable(accountActions, false);
    printTable(contractActions, false);
    printTable(agendaActions, false);
    printTable(searches, false);
    printTable(reportActions, false);
    printTable(enrolmentPrints, false);
    printTable(start, false);
    printTable(maintenanceActions, false);
    printTable(cashBook, false);
    std::printf("\nratio: as above; a window's opening over a window of plain line edits as many as its widgets,\n"
                "a look-up over the same reads by the C API on an open connection; the backup over a plain copy\n"
                "of the files, the repair over the engine's own compaction, a password check over the hash alone\n\n");

    return benchReports(students, repetitions);
}
