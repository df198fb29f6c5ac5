/*
 * Builds the state every timing group shares and hands each group references into it, with small
 * checks that judge a read's rows. `Bench` opens the three record files once, builds their select
 * lists and prepares the statements the groups compare with; `Group` copies references to those
 * members, so a `Bench` must outlive every group made from it. Each check fails when the read
 * itself failed (no rows at all), and otherwise compares the row count with the count it expects.
 */
#include "bench/group.h"

#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "bench/school.h"
#include "enrolment/records/data_files.h"
#include "enrolment/records/matricula.h"
#include "platform/program_folder.h"
#include "registrations/records/aluno.h"
#include "registrations/records/data_files.h"

#include <cstdio>

namespace bench {

namespace {

// The number of rows a contains-search for `text` must list, counted over the same generated names
// the school holds; with no students it is 0.
int namesHolding(int students, const QString &text)
{
    int count = 0;
    for (int s = 0; s < students; ++s)
        count += studentName(s).contains(text) ? 1 : 0;
    return count;
}

} // namespace

// Members are built in their declaration order, so the select lists exist before the statements
// that use them, and `plain` before `sqliteLike`, which takes its handle. The by-name statements
// take the name twice: the second comparison demands an exact, binary match. The pattern wraps the
// searched text in `%` so that it matches anywhere in a name, as `namesHolding` counts.
Bench::Bench(int studentCount, int repetitionCount, BenchServices &answers, const QString &programFolder)
    : students(studentCount),
      repetitions(repetitionCount),
      services(answers),
      folder(programFolder),
      contas(accounts::arquivoContas),
      alunos(registrations::arquivoAlunos),
      matriculas(enrolment::arquivoMatriculas),
      alunoColumns(registrations::tabelaAluno().selectList()),
      contaColumns(accounts::tabelaConta().selectList()),
      matriculaColumns(enrolment::tabelaMatricula().selectList()),
      studentByNumber(alunos, QStringLiteral("SELECT %1 FROM ALUNOS WHERE C1 = ? ORDER BY rowid LIMIT 1").arg(alunoColumns)),
      studentByName(alunos, QStringLiteral("SELECT %1 FROM ALUNOS WHERE C2 = ? ORDER BY rowid LIMIT 1").arg(alunoColumns)),
      accountsByName(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D9 = ? AND D9 = ? COLLATE BINARY "
                                            "ORDER BY D3, rowid")
                                 .arg(contaColumns)),
      enrolmentsByName(matriculas, QStringLiteral("SELECT %1 FROM Matri WHERE A11 = ? AND A11 = ? COLLATE "
                                                  "BINARY ORDER BY Codigo, rowid")
                                       .arg(matriculaColumns)),
      plain(platform::programFile(registrations::arquivoAlunos)),
      sqliteLike(plain.handle(), registrations::consultaAlunosPorPadrao),
      sqlitePattern(QLatin1Char('%') + searchedText + QLatin1Char('%')),
      searchedCount(namesHolding(studentCount, searchedText)),
      openOfPeriod(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D3 BETWEEN ? AND ? AND BX = ? AND D1 = ? "
                                          "COLLATE BINARY ORDER BY D3, rowid")
                               .arg(contaColumns)),
      clientOfPeriod(contas, QStringLiteral("SELECT %1 FROM Cada WHERE D9 = ? AND D3 BETWEEN ? AND ? "
                                            "ORDER BY D3, rowid")
                                 .arg(contaColumns)),
      accountsStored(contas, QStringLiteral("SELECT COUNT(*) FROM Cada"))
{
}

// `busy` is the name of the student counted by `withBusyStudentsCount`; the rest are references
// into `bench`, so the group must not outlive it.
Group::Group(Bench &bench)
    : shared(bench),
      students(bench.students),
      services(bench.services),
      busy(studentName(busyStudent)),
      contas(bench.contas),
      contaColumns(bench.contaColumns),
      studentByNumber(bench.studentByNumber),
      studentByName(bench.studentByName),
      accountsByName(bench.accountsByName),
      enrolmentsByName(bench.enrolmentsByName),
      sqliteLike(bench.sqliteLike),
      sqlitePattern(bench.sqlitePattern),
      searchedCount(bench.searchedCount),
      openOfPeriod(bench.openOfPeriod),
      clientOfPeriod(bench.clientOfPeriod)
{
}

Group::~Group() = default;

// An empty list is what `main` takes as a group that failed, and it stops the run.
QList<Action> Group::notReady(const char *what)
{
    std::fprintf(stderr, "vesdra_bench: %s\n", what);
    return {};
}

// -1 when the count could not be read or gave no row.
int Group::storedNow()
{
    const auto rows = shared.accountsStored.rows({});
    return rows && !rows->isEmpty() ? rows->first().first().toInt() : -1;
}

bool Group::withBusyStudentsCount(const std::optional<QList<QStringList>> &rows)
{
    return rows && rows->size() == accountsOfBusyStudent;
}

bool Group::oneRowNamed(const std::optional<QList<QStringList>> &rows, const QString &name)
{
    // The row's second column is compared, so the statement's select list must hold the name
    // there.
    return rows && rows->size() == 1 && rows->first().at(1) == name;
}

bool Group::counted(const std::optional<QList<QStringList>> &rows, int expected)
{
    return rows && rows->size() == expected;
}

// Compared with the count taken from the generated names, not with a count read from the file.
bool Group::searchFound(const std::optional<QList<QStringList>> &rows) const
{
    return rows && rows->size() == searchedCount;
}

} // namespace bench
