/*
 * Builds a fictional school whose size follows the number of students: small functions turn an
 * index into a number, name, code or date, so the timed actions can predict what is stored.
 * makeSchool first prepares every data file, then stores each table in turn, mostly through store
 * with one transaction per table. The accounts are written by their own loop in one transaction,
 * because their count varies by student and their code runs across students. The first failure
 * stops the build and answers false. Counts and spreads come from the constants in school.h.
 */
#include "bench/school.h"

#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "agenda/records/contato.h"
#include "app/programa.h"
#include "cash/records/recibo.h"
#include "contracts/records/contrato.h"
#include "enrolment/records/matricula.h"
#include "platform/program_folder.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/records/escola.h"
#include "shell/records/layout.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace bench {

QString studentNumber(int student)
{
    // The index plus one, zero-padded to four digits: 0 gives "0001". Padding does not cut longer
    // values, so 12344 gives "12345".
    return QStringLiteral("%1").arg(student + 1, 4, 10, QLatin1Char('0'));
}

QString studentName(int student)
{
    // Uses the index itself, unlike studentNumber: student 12 is "Aluno 000012 da Silva" and has
    // the number "0013".
    return QStringLiteral("Aluno %1 da Silva").arg(student, 6, 10, QLatin1Char('0'));
}

int contactsOf(int students)
{
    // At least one contact even below five students: 3 students give 1 contact, 1000 give 200.
    return std::max(1, students / 5);
}
QString contactName(int c)
{
    return QStringLiteral("Empresa %1 Ltda.").arg(c, 6, 10, QLatin1Char('0'));
}
QDate returnDateOf(int c)
{
    // A day of 2024, which has 366 days: contact 365 falls on the 31st of December, and 366 wraps
    // back to the 1st of January.
    return QDate(2024, 1, 1).addDays(c % 366);
}
QString schedulerOf(int c)
{
    // Cycles through the schedulers names, two digits wide: contact 23 gets "Funcionário 03".
    return QStringLiteral("Funcionário %1").arg(c % schedulers, 2, 10, QLatin1Char('0'));
}

int cashEntries(int students)
{
    // One posting for each regular account; the busy student's extra accounts are not counted.
    return students * accountsPerStudent;
}
QDate cashDayOf(int entry)
{
    // Wraps every cashDays days: entry 1000 falls on firstCashDay again.
    return firstCashDay.addDays(entry % cashDays);
}

QString classCode(int turma)
{
    // Four digits after a T: class 7 is "T0007".
    return QStringLiteral("T%1").arg(turma, 4, 10, QLatin1Char('0'));
}

QString courseOf(int turma)
{
    // Only 40 courses, shared by the classes: class 41 gives "Curso 01".
    return QStringLiteral("Curso %1").arg(turma % 40, 2, 10, QLatin1Char('0'));
}

QList<platform::DataFileSchema> everyDataFile()
{
    return todosOsArquivos();
}

QDate contractDay(int contract)
{
    // Multiplying by 37 scatters consecutive contracts over the two years. Because 37 shares no
    // factor with 730, the first 730 contracts fall on 730 different days; contract 20 lands on
    // day 740 % 730 = 10.
    return firstContractDay.addDays((contract * 37) % contractDays);
}

// Each contract takes the name of student contract × 5, a course picked by contract % classes, and
// the same value, dates and numbered clauses. Its code is padded to contracts::digitosDoCodigo
// digits.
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

QDate receiptDay(int receipt)
{
    // Spread over 2024 in the same way as returnDateOf: receipt 366 wraps to the 1st of January.
    return QDate(2024, 1, 1).addDays(receipt % 366);
}

QString firstAccountOf(int student)
{
    // Follows the order of the account loop in makeSchool, which writes the busy student (index 0)
    // first as codes 1 to 200 and then ten for each student. Student 1 starts at 201, and student
    // 3 at 200 + 20 + 1 = 221, which gives "000221".
    const int codigo = student == busyStudent ? 1 : accountsOfBusyStudent + (student - 1) * accountsPerStudent + 1;
    return QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
}

bool makeSchool(int students)
{
    // Every data file is prepared before any row is written, and one failure stops the build.
    for (const platform::DataFileSchema &schema : everyDataFile()) {
        if (!platform::prepareDataFile(schema).ok())
            return false;
    }
    // Students, classes and instructors are stored in that order. The && stops at the first table
    // that fails to commit.
    const bool stored =
        store<registrations::Aluno>(registrations::tabelaAluno(), students,
                                    [](int s) {
                                        registrations::Aluno a;
                                        a.C1 = studentNumber(s);
                                        a.C2 = studentName(s);
                                        // Birth dates cycle over 9000 days from 1990; the phone
                                        // ends in the index's last four digits.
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
               // Instructor numbers reuse the student number format, "0001" to "0050".
               instrutor.A1 = studentNumber(i);
               instrutor.A2 = QStringLiteral("Instrutor %1").arg(i, 3, 10, QLatin1Char('0'));
               instrutor.A3 = QDate(2020, 1, 6);
               return instrutor;
           });
    if (!stored)
        return false;
    // Every contact fills linesPerContact consecutive rows. Row 7 belongs to contact 7 / 3 = 2 and
    // carries "Comentário 2".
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
    // Enrolments 0 to 4 belong to the busy student, and from 5 on each enrolment maps to one
    // further student. The last one, students + 3, maps to student students − 1.
    const auto studentOfEnrolment = [](int e) { return e < enrolmentsOfBusyStudent ? busyStudent : e - enrolmentsOfBusyStudent + 1; };
    if (!store<enrolment::Matricula>(enrolment::tabelaMatricula(), enrolments, [&](int e) {
            const int s = studentOfEnrolment(e);
            // The class cycles through all 1000 classes by enrolment index, and Codigo counts from
            // 1.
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

    // A failed insert returns before commit, so a partial table is never committed.
    platform::Database db(accounts::arquivoContas);
    platform::Transaction tx(db);
    const QString insert = accounts::tabelaConta().insertStatement();
    int codigo = 0;
    for (int s = 0; s < students; ++s) {
        // The busy student gets 200 accounts, every other student 10. codigo keeps counting across
        // students, as firstAccountOf expects.
        const int count = s == busyStudent ? accountsOfBusyStudent : accountsPerStudent;
        for (int k = 0; k < count; ++k) {
            accounts::Conta c;
            c.CODIGO = QStringLiteral("%1").arg(++codigo, 6, 10, QLatin1Char('0'));
            c.D1 = accounts::operacaoReceber;
            c.D2 = QDate(2020, 1, 10);
            // Due dates run backwards from the installment number: for a regular student,
            // installment 1/10 falls ten months after the 10th of February 2020 and 10/10 one
            // month after.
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

    // One contract for every five students and never fewer than one; contractOf serves directly as
    // the row function.
    if (!store<contracts::Contrato>(contracts::tabelaContrato(), std::max(1, students / studentsPerContract), contractOf))
        return false;
    // One receipt for each student, coded with five digits.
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
            // Odd entries are credits and even entries debits. Entries whose index is a multiple
            // of three (0, 3, 6 and so on) are booked to "Despesas", all the others to revenue.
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
    // The school record, the layout and site.txt are all written to the program folder. The result
    // is true only if all three succeed and the site write puts down at least one byte.
    escola.NOME = QStringLiteral("Escola Modelo de Cursos");
    escola.CIDADE = QStringLiteral("Campinas");
    QFile site(QDir(platform::programFolder()).filePath(QStringLiteral("site.txt")));
    return shell::gravaEscola({}, escola).ok() && shell::gravaLayout(QStringLiteral("1")).ok()
           && site.open(QIODevice::WriteOnly) && site.write("www.escolamodelo.com.br") > 0;
}

} // namespace bench
