/*
 * Checks that each record call touching one student is answered through an index, judged from the
 * query plans SQLite reports and not from timings. plansOf turns on statement tracing on the
 * connection and runs the call. It then asks SQLite for the plan of every SELECT, UPDATE and
 * DELETE it caught. The data rows pair each action with the index names that must show up in those
 * plans. init gives every row the same five seeded students.
 */
#include "platform/database.h"
#include "registrations/records/aluno.h"
#include "test_folder.h"

#include <QSqlDriver>
#include <QTest>

#include <functional>

#include <sqlite3.h>

using registrations::Aluno;
using registrations::GravacaoAluno;

namespace {

// Each statement a record call ran (reads and writes alike: an UPDATE or DELETE finds its row as a
// SELECT does) with the plan SQLite chose for it, one line per step.
struct Plan {
    // The SQL text as SQLite kept it when the statement was prepared, placeholders included.
    QString sql;
    // The detail column of each EXPLAIN QUERY PLAN row, in the order SQLite returned them.
    QStringList steps;
};

// Runs call with tracing on, then plans each caught read or write on the same connection; the
// result is empty when call ran nothing that matched.
QList<Plan> plansOf(platform::Database &db, const std::function<void()> &call)
{
    // The Qt SQLite driver hands its connection as a QVariant holding a sqlite3 pointer; data()
    // points at that stored pointer, so one dereference yields the raw handle.
    sqlite3 *handle = *static_cast<sqlite3 *const *>(db.connection().driver()->handle().data());
    QStringList statements;
    // With SQLITE_TRACE_STMT the third argument is the statement being run; sqlite3_sql gives its
    // text, and the callback's return value is ignored for this event.
    const auto catchStatement = [](unsigned, void *context, void *statement, void *) -> int {
        if (const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement)))
            static_cast<QStringList *>(context)->append(QString::fromUtf8(sql));
        return 0;
    };
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, catchStatement, &statements);
    call();
    // Tracing stops before the plans are asked for, so the EXPLAIN QUERY PLAN statements below are
    // not caught and planned in turn.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);

    QList<Plan> plans;
    for (const QString &sql : std::as_const(statements)) {
        // Trimmed first, since a leading space would make the first section empty; "  select ..."
        // gives "SELECT".
        const QString verb = sql.trimmed().section(u' ', 0, 0).toUpper();
        // INSERT, BEGIN, COMMIT and the like are skipped: only statements that look rows up have a
        // plan worth checking.
        if (verb != u"SELECT" && verb != u"UPDATE" && verb != u"DELETE")
            continue;
        Plan plan{sql, {}};
        for (const platform::Row &step : db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
            plan.steps << step.text(QStringLiteral("detail"));
        plans << plan;
    }
    return plans;
}

// Fills only C1 and C2 and leaves every other field at its default.
Aluno aluno(const QString &numero, const QString &nome)
{
    Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    return a;
}

} // namespace

// Every read of one student goes through an index, so that it costs the same in a school of fifty
// thousand students as in one of fifty: the plans are checked, not the time.
class PlanosTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    // Each data row starts from a fresh folder with the same five students: three four-digit
    // numbers, then A7 and B2.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->prepare({registrations::esquemaAlunos()}));
        platform::Database db(registrations::arquivoAlunos);
        for (const auto &[numero, nome] : {std::pair{"0001", "Ana"}, {"0002", "Bia"}, {"0003", "Caio"}, {"A7", "Davi"},
                                           {"B2", "Edu"}}) {
            QCOMPARE(registrations::incluiAluno(db, aluno(QString::fromUtf8(numero), QString::fromUtf8(nome))).resultado,
                     GravacaoAluno::Feita);
        }
    }

    void cleanup() { m_folder.reset(); }

    // A row's indices must each be named in some plan. A row may list more than one when its call
    // runs several statements.
    void oneStudentIsReadThroughAnIndex_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QStringList>("indices"); // each must serve at least one statement
        const QStringList porNumero{QStringLiteral("ALUNOS_C1")};
        const QStringList navegador{QStringLiteral("ALUNOS_C1"), QStringLiteral("ALUNOS_numero")};
        QTest::newRow("look-up by number") << "AlunoPorNumero" << porNumero;
        QTest::newRow("look-up by name") << "AlunoPorNome" << QStringList{QStringLiteral("ALUNOS_C2")};
        QTest::newRow("addition checks its number") << "inclui" << porNumero;
        QTest::newRow("addition under a taken number")
            << "inclui proposto" << QStringList{QStringLiteral("ALUNOS_C1"), QStringLiteral("ALUNOS_numero")};
        QTest::newRow("change") << "altera" << porNumero;
        QTest::newRow("deletion") << "exclui" << porNumero;
        QTest::newRow("next number") << "proximo" << QStringList{QStringLiteral("ALUNOS_numero")};
        QTest::newRow("navigator: first") << "primeiro" << QStringList{QStringLiteral("ALUNOS_numero")};
        QTest::newRow("navigator: last") << "ultimo" << QStringList{QStringLiteral("ALUNOS_outros")};
        QTest::newRow("navigator: before a number") << "anterior 0002" << navegador;
        QTest::newRow("navigator: after a number") << "seguinte 0002" << navegador;
        QTest::newRow("navigator: after the last number of digits")
            << "seguinte 0003" << QStringList{QStringLiteral("ALUNOS_numero"), QStringLiteral("ALUNOS_outros")};
        QTest::newRow("navigator: after another number")
            << "seguinte A7" << QStringList{QStringLiteral("ALUNOS_C1"), QStringLiteral("ALUNOS_outros")};
    }

    void oneStudentIsReadThroughAnIndex()
    {
        QFETCH(QString, acao);
        QFETCH(QStringList, indices);
        platform::Database db(registrations::arquivoAlunos);
        const auto run = [&] {
            if (acao == u"AlunoPorNumero") {
                // "2" is not stored as typed (the numbers are 0001, 0002, 0003, A7 and B2), yet a
                // student must be found.
                QVERIFY(registrations::AlunoPorNumero(db, QStringLiteral("2"))->has_value());
            } else if (acao == u"AlunoPorNome") {
                // Lower-case "bia" must still find the stored "Bia".
                QVERIFY(registrations::AlunoPorNome(db, QStringLiteral("bia"))->has_value());
            } else if (acao == u"inclui") {
                QCOMPARE(registrations::incluiAluno(db, aluno(QStringLiteral("0009"), QStringLiteral("Gil"))).resultado,
                         GravacaoAluno::Feita);
            } else if (acao == u"inclui proposto") {
                // 0002 is already taken, yet the addition with a proposed number is expected to
                // succeed.
                QCOMPARE(registrations::incluiAluno(db, aluno(QStringLiteral("0002"), QStringLiteral("Gil")),
                                                    registrations::OrigemDoNumero::Proposto)
                             .resultado,
                         GravacaoAluno::Feita);
            } else if (acao == u"altera") {
                QCOMPARE(registrations::alteraAluno(db, aluno(QStringLiteral("0002"), QStringLiteral("Bia Lima"))).resultado,
                         GravacaoAluno::Feita);
            } else if (acao == u"exclui") {
                QCOMPARE(registrations::excluiAluno(db, QStringLiteral("0002"), QStringLiteral("BIA")).resultado,
                         GravacaoAluno::Feita);
            } else if (acao == u"proximo") {
                // With 0001 to 0003 stored beside A7 and B2, the next number expected is 0004.
                QCOMPARE(*registrations::proximoNumeroDeAluno(db), QStringLiteral("0004"));
            } else if (acao == u"primeiro") {
                QCOMPARE(*registrations::primeiroNumeroDeAluno(db), std::optional(QStringLiteral("0001")));
            } else if (acao == u"ultimo") {
                // The last student is expected to be B2.
                QCOMPARE(*registrations::ultimoNumeroDeAluno(db), std::optional(QStringLiteral("B2")));
            } else if (acao.startsWith(u"anterior ")) {
                QVERIFY(registrations::numeroDeAlunoAnterior(db, acao.section(u' ', 1)).ok());
            } else if (acao.startsWith(u"seguinte ")) {
                QVERIFY(registrations::numeroDeAlunoSeguinte(db, acao.section(u' ', 1)).ok());
            }
        };
        // The calls above run inside plansOf, so only what they run is traced and planned.
        const QList<Plan> plans = plansOf(db, run);
        QVERIFY(db.ok());
        // An empty list would pass every check below, so it fails here instead.
        QVERIFY2(!plans.isEmpty(), "no statement was caught");

        QStringList shown;
        for (const Plan &plan : plans)
            shown << plan.sql << plan.steps;
        // Each SQL line is followed by its steps. The closing newline lets an index named in the
        // very last step still match the check further down.
        const QString report = shown.join(u'\n') + u'\n';
        QStringList faults;
        for (const Plan &plan : plans) {
            bool indexed = false;
            bool scan = false;
            for (const QString &step : plan.steps) {
                // "SCAN T" reads the whole table.
                if (step.startsWith(u"SCAN ") && !step.contains(u"INDEX"))
                    faults << plan.sql;
                // Any SCAN marks the plan for the ORDER BY check below, with or without an index.
                scan = scan || step.startsWith(u"SCAN ");
                // A rowid look-up reads "USING INTEGER PRIMARY KEY" and counts as indexed just
                // like a named index.
                indexed = indexed || step.contains(u"INDEX") || step.contains(u"INTEGER PRIMARY KEY");
            }
            // A plan that never names an index fails, even if it shows no SCAN.
            if (!indexed)
                faults << plan.sql;
            // "SCAN T USING INDEX I" reads one entry when the index gives the order asked for (the
            // first or the last, LIMIT 1); with the rows to be sorted after it, it reads them all.
            if (scan && plan.steps.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")))
                faults << plan.sql;
        }
        for (const QString &index : std::as_const(indices)) {
            // The name must be followed by a space or a line end, so that "INDEX ALUNOS_C1" does
            // not match a longer index name beginning the same way.
            const QString named = QLatin1String("INDEX ") + index;
            if (!report.contains(named + u' ') && !report.contains(named + u'\n'))
                faults << QStringLiteral("%1 not used").arg(index);
        }
        // The message shown is the whole report and not the fault list, so a failure prints every
        // statement with its plan.
        QVERIFY2(faults.isEmpty(), qPrintable(report));
    }
};

QTEST_GUILESS_MAIN(PlanosTest)
#include "tst_planos.moc"
