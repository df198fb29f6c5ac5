// The enrolment: a class's roster saved with its receivables, and the prints of the booklet and
// of the month's statistics staged in this computer's files.

#include "bench/group.h"
#include "bench/school.h"

#include "accounts/records/conta.h"
#include "accounts/records/data_files.h"
#include "enrolment/records/carne.h"
#include "enrolment/records/data_files.h"
#include "enrolment/records/estatistica.h"
#include "enrolment/records/matricula.h"
#include "enrolment/records/rol_da_turma.h"
#include "platform/dates.h"
#include "platform/sqlite_handle.h"
#include "platform/program_folder.h"
#include "platform/text_matching.h"
#include "registrations/records/data_files.h"
#include "registrations/records/turma.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"

#include <QFile>

#include <memory>

namespace bench {

namespace {

// ---- A class's roster saved with its receivables.

constexpr int rosterSize = 30;
// Each student is billed one fee account plus this many instalment accounts, so a full save writes
// 30 × (1 + 10) = 330 accounts; the save actions check for exactly this count.
constexpr int instalmentsPerStudent = 10;
constexpr int accountsPerSave = rosterSize * (1 + instalmentsPerStudent);

// The class saved by the `n`th save: a class of its own from the last ones down (the busy student
// is enrolled in the first), with a roster of students new to it, so that every one is billed.
enrolment::RolDaTurma benchRoster(int n, int students)
{
    // Walks the classes from the last one downwards and wraps after `classes` saves; with 4
    // classes, n = 0 gives class 3, n = 1 gives class 2, and n = 5 gives class 2 again.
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
        // Keeps s in 1 .. students-1, so student 0 is never put on a roster; the max(1, …) avoids
        // a modulo by zero when there are one or no students. With 101 students, n = 2 and k = 3
        // give 1 + 63 % 100 = 64.
        const int s = 1 + (n * rosterSize + k) % std::max(1, students - 1);
        enrolment::AlunoDoRol aluno;
        aluno.novo = true;
        enrolment::Matricula &m = aluno.matricula;
        // The code is distinct for every (n, k) because k < rosterSize. A code already stored in
        // Matri makes the C API save fail rather than skip the student, so each n may be saved
        // only once.
        m.Codigo = 100000000 + qint64(n) * rosterSize + k;
        m.A7 = platform::Money::fromUnits(125000);
        // The instalment count is stored as text, the same value benchBilling gives to parcelas.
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

// Billing that launches the accounts. parcelas and dias are passed on to vencimentos for the
// instalment due dates, and hoje is the issue date of every account and the due date of the fee.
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
    // The Matri file is opened without SQLITE_OPEN_CREATE, so it must already exist. m_ok is
    // chained through each step, so once a step fails the later ATTACHes are skipped and save()
    // returns -1.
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
            // The path is embedded as an SQL string literal, so each single quote in it is
            // doubled.
            const QString attach = QStringLiteral("ATTACH DATABASE '%1' AS %2")
                                       .arg(platform::programFile(file).replace(u'\'', QStringLiteral("''")),
                                            QLatin1String(alias));
            m_ok = m_ok && sqlite3_exec(m_handle, attach.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        QStringList sets;
        // Each of the seven quantity columns keeps its value when that value is NULL or blank, and
        // is set to the bound value otherwise. The case of "qt7" is kept as it stands.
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
        // MAX over the numeric codes in 0 .. 999999999 always yields exactly one row, so the
        // caller can take first() without a check.
        m_highest = std::make_unique<Prepared>(
            m_handle, QStringLiteral("SELECT MAX(CAST(CODIGO AS INTEGER) COLLATE BINARY) FROM contas.Cada "
                                     "WHERE CAST(CODIGO AS INTEGER) COLLATE BINARY BETWEEN 0 AND 999999999"));
        m_insertAccount = std::make_unique<Prepared>(
            m_handle, QStringLiteral("INSERT INTO contas.Cada (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, NOME, BX) "
                                     "VALUES (?, 'Receber', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"));
        m_school = std::make_unique<Prepared>(m_handle, QStringLiteral("SELECT NOME FROM escola.C15 ORDER BY NOME LIMIT 1"));
    }
    // The statements are released before the connection is closed, because sqlite3_close returns
    // SQLITE_BUSY while statements on it are still unfinalised.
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
    // The object owns a raw connection handle, so copying is forbidden to avoid a double close.
    PlainRosterSave(const PlainRosterSave &) = delete;
    PlainRosterSave &operator=(const PlainRosterSave &) = delete;

    // The number of accounts written, or -1.
    int save(const enrolment::RolDaTurma &rol, const enrolment::Cobranca &cobranca)
    {
        // BEGIN IMMEDIATE takes the write lock at once, for the main file and the attached ones
        // alike, before any statement runs.
        if (!m_ok || sqlite3_exec(m_handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return -1;
        const int written = steps(rol, cobranca);
        // Commits only when every step succeeded. In any other case the rollback leaves all four
        // files exactly as they were.
        const bool committed = written >= 0 && sqlite3_exec(m_handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!committed)
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return committed ? written : -1;
    }

private:
    int steps(const enrolment::RolDaTurma &rol, const enrolment::Cobranca &cobranca)
    {
        // Seven copies of vagas fill the seven placeholders in the SET list. curso and turma
        // follow for the WHERE clause on A1 and A4.
        QVariantList quantities(7, rol.vagas);
        quantities << rol.curso << rol.turma;
        // The school name is read first. An empty escola table aborts the save, because every
        // account stores this name.
        const auto school = m_school->rows({});
        // These run in order and stop at the first failure. The class's existing Matri rows are
        // deleted before its students are inserted again.
        if (!m_printData->rows({rol.impressao.A1, rol.impressao.A2}) || !m_quantities->rows(quantities)
            || !m_deleteClass->rows({rol.curso, rol.turma}) || !school || school->isEmpty())
            return -1;
        const QString schoolName = school->first().first();
        int written = 0;
        for (const enrolment::AlunoDoRol &aluno : rol.alunos) {
            const enrolment::Matricula m = enrolment::matriculaDoRol(rol, aluno.matricula);
            const auto taken = m_taken->rows({m.Codigo});
            // The check runs after the class's own rows were deleted, so a code that is still
            // present belongs to another class, and finding one fails the whole save.
            if (!taken || !taken->isEmpty() || !m_insertEnrolment->rows(enrolment::tabelaMatricula().values(m)))
                return -1;
            const QString fee = enrolment::historicoDaTaxa(rol.curso, rol.turma, m.A10);
            const QString instalment = enrolment::historicoDaMensalidade(rol.curso, rol.turma, m.A10);
            // A student counts as billed when any account's D6 matches either history text. Such a
            // student is still enrolled but gets no accounts, so saving the same roster twice
            // writes fewer than 330 accounts.
            const auto billed = m_billed->rows({fee, instalment});
            if (!billed)
                return -1;
            if (!billed->isEmpty())
                continue;
            // The highest code is read again for each account, so the eleven inserts of one
            // student number themselves one after another within the open transaction.
            const auto account = [&](const QDate &due, const QString &document, qint64 amount, const QString &history,
                                     const QString &plan) {
                const auto highest = m_highest->rows({});
                if (!highest)
                    return false;
                // The code is one more than the stored maximum, zero-padded to at least six
                // digits: a maximum of 41 gives "000042", and 1234567 gives "1234568".
                const QString code = QStringLiteral("%1").arg(highest->first().first().toLongLong() + 1, 6, 10,
                                                              QLatin1Char('0'));
                ++written;
                return m_insertAccount
                    ->rows({code, platform::isoDate(cobranca.hoje), platform::isoDate(due), document, amount, history,
                            rol.k1, plan, m.A11, schoolName})
                    .has_value();
            };
            // The fee account is due on the issue date. Its document is the class code and its
            // amount is the units of A7.
            if (!account(cobranca.hoje, rol.turma, m.A7->units(), fee, QStringLiteral("Receita com matricula.")))
                return -1;
            // One instalment account is written per date that vencimentos returns, so the count
            // follows that list and not parcelas directly.
            const QList<QDate> dates = enrolment::vencimentos(m.A12, cobranca.parcelas.toInt(), cobranca.dias);
            for (int j = 0; j < dates.size(); ++j) {
                // The document is written as "instalment -total", for example "3 -10" for the
                // third of ten.
                if (!account(dates[j], QStringLiteral("%1 -%2").arg(j + 1).arg(cobranca.parcelas), m.A9->units(),
                             instalment, QStringLiteral("Receita com mensalidade.")))
                    return -1;
            }
        }
        // This is 11 per student who was not billed before: 330 for a fresh roster of 30.
        return written;
    }

    sqlite3 *m_handle = nullptr;
    // Stays false when the open, the text functions or any ATTACH failed. save() then refuses to
    // start.
    bool m_ok = false;
    std::unique_ptr<Prepared> m_printData, m_quantities, m_deleteClass, m_taken, m_insertEnrolment, m_billed,
        m_highest, m_insertAccount, m_school;
};

// Pairs the record save with the C API save. The record save takes even n and the C API save odd
// n, so the two never reuse each other's enrolment codes.
class EnrolmentSave : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        return {
            {"enrolment save: 30 new students billed (record)",
             [&](int i) {
                 // Succeeds only when gravaRol reports ok and wrote exactly 330 accounts, that is,
                 // when all 30 students were billed.
                 const enrolment::GravacaoDoRol gravado = enrolment::gravaRol(benchRoster(2 * i, students), benchBilling());
                 return gravado.ok() && gravado.contas.size() == accountsPerSave;
             },
             {}, 1},
            {"  same by the C API, open connection",
             [&](int i) { return plainRosterSave.save(benchRoster(2 * i + 1, students), benchBilling()) == accountsPerSave; },
             {}, -1},
        };
    }

private:
    // The connection opens and its statements are prepared when the group is built, not inside the
    // timed action.
    PlainRosterSave plainRosterSave;
};

// A student's booklet of ten coupons staged in this computer's ImCarne with the shared counter
// moved, and the statistics of a month in which every class began and closed (each class's
// enrolments counted twice) staged in this computer's Estati, each beside the same statements by
// the C API on open connections.
class EnrolmentPrints : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        // prepare() runs while the members are initialised. If it failed, the group offers no
        // timed actions.
        if (!ready)
            return notReady("the classes could not be closed, or the booklet's or the statistics' staging file "
                            "could not be made");
        return {
            {"Carne: a student's booklet of ten coupons numbered, staged and counted",
             [&](int) {
                 const auto proposto = enrolment::numeroPropostoDoCarne();
                 return proposto.ok() && enrolment::preparaCarne(carneDados, *proposto).ok();
             },
             {}, 1},
            {"  C API: MAX, BEGIN, DELETE, ten INSERTs, COMMIT, UPDATE",
             [&](int) {
                 // The coupon numbers continue from the stored maximum. With a MAX of 500, the ten
                 // coupons take 501 to 510, and the counter is then set to 511.
                 const auto maior = counterMax.rows({});
                 if (!maior || maior->isEmpty())
                     return false;
                 qint64 numero = maior->first().value(0).toLongLong() + 1;
                 // BEGIN and COMMIT go through the same connection the ImCarne statements use, so
                 // the DELETE and the inserts fall inside that transaction.
                 sqlite3 *h = platform::sqliteHandle(imCarneDb);
                 bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                             && emptyImCarne.rows({}).has_value();
                 for (const QDate &vencimento : enrolment::vencimentosDoCarne(carneDados.primeiroVencimento, 10)) {
                     done = done && insertCoupon.rows({enrolment::numeroDoCupom(numero++), carneDados.Nome, carneDados.Turma,
                                                       carneDados.Curso, carneDados.Valor, carneDados.Hora,
                                                       platform::isoDate(vencimento), carneDados.X1, carneDados.X2,
                                                       carneDados.X3, carneDados.X4})
                                        .has_value();
                 }
                 // The result is true only when every insert and the final COMMIT or ROLLBACK
                 // succeeded.
                 done = sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
                 // The counter lives in the Carne file, so it is moved after the coupons commit
                 // and not as part of their transaction. Its UPDATE sets Codigo on every row of
                 // Carne.
                 return done && counterSet.rows({numero}).has_value();
             },
             {}, -1},
            {"Estati: \"Imprime\", a month of a thousand closed classes counted and staged",
             [&](int) {
                 // Expects exactly one row per class, because prepare() closed every class.
                 const auto mes = enrolment::estatisticaDoMes(2024, 2);
                 return mes.ok() && mes->size() == classes
                        && enrolment::preparaEstatistica(QStringLiteral("FEVEREIRO"), QStringLiteral("2024"), *mes).ok();
             },
             {}, 3},
            {"  C API: the same SELECT, two COUNTs a class, BEGIN, DELETE, INSERTs, COMMIT",
             [&](int) {
                 // The grouping by every selected column collapses duplicate rows. Columns come
                 // back as A1, A4, Domingo, A8 and A5, read below as t[0] to t[4].
                 const auto turmas = closedClasses.rows({QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29")});
                 if (!turmas || turmas->size() != classes)
                     return false;
                 QList<QVariantList> linhas;
                 for (const QStringList &t : *turmas) {
                     const auto todos = enrolled.rows({t.value(0), t.value(1)});
                     // The second count keeps only enrolments whose A14 is "APROVADO"; the first
                     // counts all of the class's enrolments.
                     const auto aprovados = approved.rows({t.value(0), t.value(1), QStringLiteral("APROVADO")});
                     if (!todos || !aprovados)
                         return false;
                     // Curso takes A1, DtIni takes Domingo, INICIO the total count, DtFin A8,
                     // Final the approved count, Turma A4 and Horario A5.
                     linhas.append({QStringLiteral("FEVEREIRO"), QStringLiteral("2024"), t.value(0), t.value(2),
                                    todos->first().value(0).toLongLong(), t.value(3), aprovados->first().value(0).toLongLong(),
                                    t.value(1), t.value(4)});
                 }
                 // All counting is done before BEGIN, so the write lock covers only the DELETE and
                 // the INSERTs.
                 sqlite3 *h = platform::sqliteHandle(estatiDb);
                 bool done = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                             && emptyEstati.rows({}).has_value();
                 for (const QVariantList &linha : linhas)
                     done = done && insertEstati.rows(linha).has_value();
                 return sqlite3_exec(h, done ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && done;
             },
             {}, -1},
        };
    }

    bool after() override
    {
        // Clears A8 on every class, undoing the closing date that prepare() set.
        if (horaDb.exec(QStringLiteral("UPDATE HORA SET A8 = NULL")))
            return true;
        fail("the classes could not be opened again");
        return false;
    }

private:
    // Every class closed, and both staging files made, before the files are opened below.
    bool prepare()
    {
        {
            // The inner scope closes this connection before the staging files are made and before
            // the members below open the same file.
            platform::Database horarios(registrations::arquivoHorarios);
            // A non-empty A8 on every class is what closedClasses requires, so all classes count
            // as closed.
            if (!horarios.exec(QStringLiteral("UPDATE HORA SET A8 = ?"), {QDate(2024, 6, 28)}))
                return false;
        }
        // The booklet is staged once with number 1, and the statistics once with no rows, so that
        // both staging files exist before they are opened.
        return enrolment::preparaCarne(carneDados, 1).ok()
               && enrolment::preparaEstatistica(QStringLiteral("FEVEREIRO"), QStringLiteral("2024"), {}).ok();
    }

    enrolment::DadosDoCarne carneDados{studentName(busyStudent), classCode(0), courseOf(0), QStringLiteral("150,00"),
                                       QStringLiteral("08:00"), QStringLiteral("Linha 1"), QStringLiteral("Linha 2"),
                                       QStringLiteral("Escola"), QStringLiteral("(19) 3333-0000 Campinas SP"),
                                       QDate(2024, 1, 31), 10};
    // Members are initialised in declaration order. ready must stay after carneDados, which
    // prepare() reads, and before the Database members, which expect the files prepare() makes.
    const bool ready = prepare();
    platform::Database carneDb{enrolment::arquivoCarne};
    platform::Database imCarneDb{referenceStagingFile(enrolment::caminhoImCarne())};
    platform::Database horaDb{registrations::arquivoHorarios};
    platform::Database matriDb{enrolment::arquivoMatriculas};
    platform::Database estatiDb{referenceStagingFile(enrolment::caminhoEstati())};
    Prepared counterMax{carneDb, QStringLiteral("SELECT MAX(Codigo) FROM Carne")};
    Prepared counterSet{carneDb, QStringLiteral("UPDATE Carne SET Codigo = ?")};
    Prepared emptyImCarne{imCarneDb, QStringLiteral("DELETE FROM ImCarne")};
    Prepared insertCoupon{imCarneDb, QStringLiteral("INSERT INTO ImCarne (Codigo, Nome, Turma, Curso, Valor, Hora, "
                                                    "Vencimento, X1, X2, X3, X4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")};
    // Only rows with Domingo in the bound range and an A8 that is neither NULL nor empty are
    // returned.
    Prepared closedClasses{horaDb, QStringLiteral("SELECT A1, A4, Domingo, A8, A5 FROM HORA WHERE Domingo BETWEEN ? AND ? "
                                                  "AND A8 IS NOT NULL AND A8 <> '' GROUP BY A1, A4, Domingo, A8, A5 "
                                                  "ORDER BY A1, A4, Domingo, A8, A5")};
    Prepared enrolled{matriDb, QStringLiteral("SELECT COUNT(*) FROM Matri WHERE A1 = ? AND A2 = ?")};
    // The third placeholder is bound to the A14 value being counted.
    Prepared approved{matriDb, QStringLiteral("SELECT COUNT(*) FROM Matri WHERE A1 = ? AND A2 = ? AND A14 = ?")};
    Prepared emptyEstati{estatiDb, QStringLiteral("DELETE FROM Estati")};
    Prepared insertEstati{estatiDb, QStringLiteral("INSERT INTO Estati (mes, ano, Curso, DtIni, INICIO, DtFin, Final, "
                                                   "Turma, Horario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")};
};

} // namespace

// Builds the group that times the roster save, both through the record and through the C API.
std::unique_ptr<Group> enrolmentSave(Bench &bench)
{
    return std::make_unique<EnrolmentSave>(bench);
}

// Builds the group that times the booklet and the month's statistics. Its members set up the
// staging files when the group is constructed.
std::unique_ptr<Group> enrolmentPrints(Bench &bench)
{
    return std::make_unique<EnrolmentPrints>(bench);
}

} // namespace bench
