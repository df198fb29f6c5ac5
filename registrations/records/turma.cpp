#include "registrations/records/turma.h"

#include "enrolment/records/matricula.h"

#include <QList>
#include <QVariantList>

#include <algorithm>
#include <utility>

namespace registrations {

using platform::Database;
using platform::DataStatus;
using platform::Money;

namespace {

// "SELECT <every column> FROM <HORA as db names it> <rest>".
QString selecionaTurmas(const QString &tabela, const QString &resto)
{
    return QStringLiteral("SELECT %1 FROM %2 %3").arg(tabelaTurma().selectList(), tabela, resto);
}

std::optional<Turma> turmaLida(const std::optional<platform::Row> &row)
{
    return row ? std::optional<Turma>(tabelaTurma().read(*row)) : std::nullopt;
}

struct Dia {
    const char16_t *nome;        // as the weekday box offers it
    const char *coluna;          // the day's time
    QString Turma::*horario;
    const char *quantidade;      // the day's places
    QString Turma::*vagas;
};

// Monday to Saturday; Sunday has no column of its own (Domingo holds the start date).
const Dia dias[] = {
    {u"SEGUNDA", "SEGUNDA", &Turma::SEGUNDA, "QT1", &Turma::QT1},
    {u"TERÇA", "TERCA", &Turma::TERCA, "QT2", &Turma::QT2},
    {u"QUARTA", "QUARTA", &Turma::QUARTA, "QT3", &Turma::QT3},
    {u"QUINTA", "QUINTA", &Turma::QUINTA, "QT4", &Turma::QT4},
    {u"SEXTA", "SEXTA", &Turma::SEXTA, "QT5", &Turma::QT5},
    {u"SÁBADO", "SABADO", &Turma::SABADO, "QT6", &Turma::QT6},
};

// What a save writes: the class as the boxes give it, and the columns written, which are those of
// the boxes and then those the weekday rule names. The others keep what they held.
struct Escrita {
    Turma turma;
    QStringList colunas;
};

Escrita escritaDosCampos(const CamposDaTurma &c)
{
    Escrita g;
    g.turma.A1 = c.A1;
    g.turma.A2 = c.A2;
    g.turma.A3 = c.A3;
    g.turma.A4 = c.A4;
    g.turma.A5 = c.A5;
    g.turma.PS = c.PS;
    g.turma.OB = c.OB;
    g.turma.A9 = c.A9;
    g.turma.V1 = c.V1;
    g.turma.V2 = c.V2;
    g.turma.V3 = c.V3;
    g.turma.V4 = c.V4;
    g.turma.QT1 = c.A6;
    g.turma.Domingo = c.Domingo;
    g.colunas = {"A1", "A2", "A3", "A4", "A5", "PS", "OB", "A9", "V1", "V2", "V3", "V4", "QT1", "Domingo"};
    const auto escreve = [&](const Dia &dia, const QString &horario) {
        g.turma.*dia.horario = horario;
        g.turma.*dia.vagas = c.A6;
        g.colunas << QString::fromLatin1(dia.coluna) << QString::fromLatin1(dia.quantidade);
    };
    // The weekday is compared exactly: "TERCA" without its cedilla, or a day in small letters,
    // writes no day column.
    for (const Dia &dia : dias) {
        if (c.A3 == u"LIVRE")
            escreve(dia, QStringLiteral("LIVRE"));
        else if (c.A3 == QStringView(dia.nome))
            escreve(dia, c.A5);
    }
    g.colunas.removeDuplicates();
    return g;
}

// The boxes of the course register as a stored class holds them.
CamposDaTurma camposDe(const Turma &t)
{
    CamposDaTurma c;
    c.A1 = t.A1;
    c.A2 = t.A2;
    c.A3 = t.A3;
    c.A4 = t.A4;
    c.A5 = t.A5;
    c.A6 = t.QT1;
    c.Domingo = t.Domingo;
    c.A9 = t.A9;
    c.V1 = t.V1;
    c.V2 = t.V2;
    c.V3 = t.V3;
    c.V4 = t.V4;
    c.PS = t.PS;
    c.OB = t.OB;
    return c;
}

using Regravacao = platform::RewriteResult<Turma>;

// A class a save finds by the number of the one loaded.
const QStringList chaveDaTurma{QStringLiteral("CD")};

} // namespace

const platform::RecordTable<Turma> &tabelaTurma()
{
    using platform::Column;
    static const platform::RecordTable<Turma> tabela{
        arquivoHorarios,
        QStringLiteral("HORA"),
        {
            Column<Turma>::generatedKey("CD", &Turma::CD),
            {"A1", &Turma::A1},
            {"A2", &Turma::A2},
            {"A3", &Turma::A3},
            {"A4", &Turma::A4},
            {"A5", &Turma::A5},
            {"SEGUNDA", &Turma::SEGUNDA},
            {"TERCA", &Turma::TERCA},
            {"QUARTA", &Turma::QUARTA},
            {"QUINTA", &Turma::QUINTA},
            {"SEXTA", &Turma::SEXTA},
            {"SABADO", &Turma::SABADO},
            {"QT1", &Turma::QT1},
            {"QT2", &Turma::QT2},
            {"QT3", &Turma::QT3},
            {"QT4", &Turma::QT4},
            {"QT5", &Turma::QT5},
            {"QT6", &Turma::QT6},
            {"qt7", &Turma::qt7},
            {"Domingo", &Turma::Domingo},
            {"A9", &Turma::A9},
            // The fees are what enrolments are charged, and the total is the monthly fee times the
            // instalments: another computer's change to one of them is never merged with a save
            // that changed one too. A save that left them alone keeps what it stored.
            Column<Turma>("V1", &Turma::V1).neverMerged("fees"),
            Column<Turma>("V2", &Turma::V2).neverMerged("fees"),
            Column<Turma>("V3", &Turma::V3).neverMerged("fees"),
            Column<Turma>("V4", &Turma::V4).neverMerged("fees"),
            {"PS", &Turma::PS},
            {"OB", &Turma::OB},
            {"A8", &Turma::A8},
            {"a10", &Turma::a10},
            {"CODIGO", &Turma::CODIGO},
        }};
    return tabela;
}

platform::DataFileSchema esquemaHorarios()
{
    // A class code belongs to one course only, whatever its letter case: the unique index keeps
    // two computers from giving the same code to two courses at once.
    return {arquivoHorarios,
            {{tabelaTurma().createStatement(), QStringLiteral("CREATE UNIQUE INDEX HORA_turma ON HORA (A4)"),
              QStringLiteral("CREATE INDEX HORA_curso ON HORA (A1)")}}};
}

platform::ReadResult<QStringList> ListaCurso(Database &db)
{
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QStringList>::failed(tabelaTurma().notOnConnection());
    const QStringList cursos = db.texts(QStringLiteral("SELECT A1 FROM %1 GROUP BY A1 ORDER BY A1").arg(tabela));
    return {db, cursos};
}

platform::ReadResult<QStringList> ListaCurso()
{
    Database db(arquivoHorarios);
    return ListaCurso(db);
}

platform::ReadResult<std::optional<Turma>> turmaDoCurso(Database &db, const QString &curso, const QString &codigo)
{
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<std::optional<Turma>>::failed(tabelaTurma().notOnConnection());
    const std::optional<platform::Row> row =
        db.first(selecionaTurmas(tabela, QStringLiteral("WHERE A4 = ? AND A1 = ? ORDER BY CD")), {codigo, curso});
    return {db, turmaLida(row)};
}

platform::ReadResult<std::optional<Turma>> turmaDoCurso(const QString &curso, const QString &codigo)
{
    Database db(arquivoHorarios);
    return turmaDoCurso(db, curso, codigo);
}

platform::ReadResult<std::optional<Turma>> primeiraTurmaDoCurso(Database &db, const QString &curso)
{
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<std::optional<Turma>>::failed(tabelaTurma().notOnConnection());
    const std::optional<platform::Row> row =
        db.first(selecionaTurmas(tabela, QStringLiteral("WHERE A1 = ? ORDER BY CD LIMIT 1")), {curso});
    return {db, turmaLida(row)};
}

platform::ReadResult<std::optional<Turma>> primeiraTurmaDoCurso(const QString &curso)
{
    Database db(arquivoHorarios);
    return primeiraTurmaDoCurso(db, curso);
}

platform::ReadResult<std::optional<Turma>> turmaPorNumero(Database &db, qint64 cd)
{
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<std::optional<Turma>>::failed(tabelaTurma().notOnConnection());
    const std::optional<platform::Row> row = db.first(selecionaTurmas(tabela, QStringLiteral("WHERE CD = ?")), {cd});
    return {db, turmaLida(row)};
}

platform::ReadResult<std::optional<Turma>> turmaPorNumero(qint64 cd)
{
    Database db(arquivoHorarios);
    return turmaPorNumero(db, cd);
}

ConsultaDeTurmas todasAsTurmas()
{
    return {tabelaTurma().select() + QStringLiteral(" ORDER BY A1, CD"), {}};
}

ConsultaDeTurmas turmasAbertas()
{
    return {tabelaTurma().select() + QStringLiteral(" WHERE PS = ? ORDER BY A1, CD"), {QStringLiteral("ABERTO")}};
}

ConsultaDeTurmas turmasDoCurso(const QString &curso)
{
    return {tabelaTurma().select() + QStringLiteral(" WHERE A1 = ? ORDER BY CD"), {curso}};
}

ConsultaDeTurmas turmasDoCursoNoTurno(const QString &curso, const QString &turno)
{
    return {tabelaTurma().select() + QStringLiteral(" WHERE A1 = ? AND A2 = ? ORDER BY CD"), {curso, turno}};
}

platform::ReadResult<QList<TurmaEncerrada>> turmasEncerradasIniciadasEm(Database &db, int ano, int mes)
{
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QList<TurmaEncerrada>>::failed(tabelaTurma().notOnConnection());
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid())
        return {db, {}};
    // The start date is ISO text, so the month is a range its index can serve.
    const platform::Rows rows =
        db.select(QStringLiteral("SELECT A1, A4, Domingo, A8, A5 FROM %1 WHERE Domingo BETWEEN ? AND ? "
                                 "AND A8 IS NOT NULL AND A8 <> '' GROUP BY A1, A4, Domingo, A8, A5 "
                                 "ORDER BY A1, A4, Domingo, A8, A5")
                      .arg(tabela),
                  {primeiro, primeiro.addMonths(1).addDays(-1)});
    QList<TurmaEncerrada> turmas;
    turmas.reserve(rows.size());
    for (const platform::Row &row : rows)
        turmas.append({row.text(QStringLiteral("A1")), row.text(QStringLiteral("A4")),
                       row.date(QStringLiteral("Domingo")), row.date(QStringLiteral("A8")),
                       row.text(QStringLiteral("A5"))});
    return {db, turmas};
}

platform::ReadResult<QList<TurmaEncerrada>> turmasEncerradasIniciadasEm(int ano, int mes)
{
    Database db(arquivoHorarios);
    return turmasEncerradasIniciadasEm(db, ano, mes);
}

platform::ReadResult<QStringList> cursosAbertosOuEmCurso(Database &db)
{
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QStringList>::failed(tabelaTurma().notOnConnection());
    // A group's own status text would be any one of its classes'; asking whether any class holds
    // the exact text keeps the answer from depending on which one the file picks.
    const QStringList cursos =
        db.texts(QStringLiteral("SELECT A1 FROM %1 GROUP BY A1, PS "
                                "HAVING MAX(PS = ? COLLATE BINARY OR PS = ? COLLATE BINARY) = 1 ORDER BY A1, PS")
                     .arg(tabela),
                 {QStringLiteral("ABERTO"), QStringLiteral("EM CURSO")});
    return {db, cursos};
}

platform::ReadResult<QStringList> cursosAbertosOuEmCurso()
{
    Database db(arquivoHorarios);
    return cursosAbertosOuEmCurso(db);
}

platform::ReadResult<std::optional<ValoresDaTurma>> valoresDaTurma(Database &db, qint64 cd)
{
    using Resultado = platform::ReadResult<std::optional<ValoresDaTurma>>;
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return Resultado::failed(tabelaTurma().notOnConnection());
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT CD, A1, OB, V1, V2, V3 FROM %1 WHERE CD = ?").arg(tabela), {cd});
    if (!row)
        return {db, std::nullopt};
    // Read here rather than through the class's table: a blank fee is no fee, not zero.
    const auto valor = [&row](const char *field) {
        const QString nome = QString::fromLatin1(field);
        return row->text(nome).trimmed().isEmpty() ? std::nullopt
                                                    : std::optional<Money>(Money::fromUnits(row->number(nome)));
    };
    ValoresDaTurma valores;
    valores.CD = row->number(QStringLiteral("CD"));
    valores.A1 = row->text(QStringLiteral("A1"));
    valores.OB = row->text(QStringLiteral("OB"));
    valores.V1 = valor("V1");
    valores.V2 = valor("V2");
    valores.V3 = valor("V3");
    return {db, valores};
}

platform::ReadResult<std::optional<ValoresDaTurma>> valoresDaTurma(qint64 cd)
{
    Database db(arquivoHorarios);
    return valoresDaTurma(db, cd);
}

GravacaoTurma gravaTurma(Database &db, const CamposDaTurma &campos)
{
    using Resultado = GravacaoTurma::Resultado;
    GravacaoTurma gravacao;
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty()) {
        gravacao.status = tabelaTurma().notOnConnection();
        return gravacao;
    }
    const std::optional<platform::Row> existente =
        db.first(QStringLiteral("SELECT CD, A1 FROM %1 WHERE A4 = ? ORDER BY CD").arg(tabela), {campos.A4});
    if (!db.ok()) {
        gravacao.status = db.status();
        return gravacao;
    }
    if (existente && existente->text(QStringLiteral("A1")) != campos.A1) {
        gravacao.resultado = Resultado::CodigoDeOutroCurso;
        gravacao.cursoDoCodigo = existente->text(QStringLiteral("A1"));
        return gravacao;
    }

    // Only the columns the save writes, each stored as the class's table stores it.
    const Escrita g = escritaDosCampos(campos);
    auto escrita = tabelaTurma().part(
        g.turma, [&](const platform::Column<Turma> &c) { return g.colunas.contains(c.name()); });
    bool gravou = false;
    if (existente) {
        escrita.values << existente->value(QStringLiteral("CD"));
        const QString sets = tabelaTurma().setList(escrita.names);
        gravou = db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE CD = ?").arg(tabela, sets), escrita.values);
        gravacao.resultado = Resultado::Alterada;
    } else {
        gravou = db.exec(tabelaTurma().insertInto(tabela, escrita.names), escrita.values);
        gravacao.resultado = Resultado::Incluida;
    }
    if (!gravou) {
        gravacao.resultado = Resultado::Falhou;
        gravacao.status = db.status();
    }
    return gravacao;
}

GravacaoTurma gravaTurma(const CamposDaTurma &campos)
{
    using Resultado = GravacaoTurma::Resultado;
    Database db(arquivoHorarios);
    platform::Transaction tx(db);
    if (!tx.ok()) {
        GravacaoTurma falhou;
        falhou.status = db.status();
        return falhou;
    }
    GravacaoTurma gravacao = gravaTurma(db, campos);
    const bool gravou = gravacao.resultado == Resultado::Incluida || gravacao.resultado == Resultado::Alterada;
    if (gravou && !tx.commit()) {
        gravacao.resultado = Resultado::Falhou;
        gravacao.status = db.status();
    }
    return gravacao;
}

Regravacao regravaTurma(Database &db, const Turma &carregada, const Turma &minha)
{
    platform::RewriteOptions<Turma> opcoes;
    // The day columns follow the weekday, the time and the places as the class now stands: those
    // of the other computer where this window left them alone.
    const QStringList doDia{QStringLiteral("A3"), QStringLiteral("A5"), QStringLiteral("QT1")};
    const bool mudouODia = std::any_of(doDia.cbegin(), doDia.cend(), [&](const QString &coluna) {
        return !tabelaTurma().column(coluna)->same(minha, carregada);
    });
    if (mudouODia) {
        opcoes.beforeWrite = [](Regravacao &r) {
            const Escrita g = escritaDosCampos(camposDe(r.merge.record));
            for (const QString &coluna : g.colunas) {
                const platform::Column<Turma> *c = tabelaTurma().column(coluna);
                c->copy(g.turma, r.merge.record);
                if (c->same(r.merge.record, *r.stored))
                    continue;
                r.merge.keptFromOther.removeAll(coluna);
                if (!r.merge.written.contains(coluna))
                    r.merge.written << coluna;
            }
        };
    }
    return platform::rewriteAsLoaded(db, tabelaTurma(), chaveDaTurma, carregada, minha, opcoes);
}

Regravacao regravaTurma(const Turma &carregada, const Turma &minha)
{
    Database db(arquivoHorarios);
    return platform::rewriteInOwnTransaction<Turma>(db, [&] { return regravaTurma(db, carregada, minha); });
}

Regravacao regravaEncerramento(Database &db, const Turma &carregada, const Turma &minha)
{
    platform::RewriteOptions<Turma> opcoes;
    // Only the closing's own columns are compared; the count is the file's, never the window's.
    for (const platform::Column<Turma> &c : tabelaTurma().columns) {
        if (c.name() != u"A8" && c.name() != u"A9")
            opcoes.asStored << c.name();
    }
    // The approved students as the enrolments hold them now, in the transaction that records them.
    opcoes.beforeMerge = [](Database &arquivo, const Turma &guardada, Turma &, Turma &meu, platform::DataStatus &status) {
        const platform::ReadResult<int> aprovados = enrolment::aprovadosNaTurma(arquivo, guardada.A1, guardada.A4);
        status = aprovados.status();
        if (aprovados.ok())
            meu.a10 = QString::number(*aprovados);
        return aprovados.ok();
    };
    return platform::rewriteAsLoaded(db, tabelaTurma(), chaveDaTurma, carregada, minha, opcoes);
}

Regravacao regravaEncerramento(const Turma &carregada, const Turma &minha)
{
    Database db(arquivoHorarios);
    // Without the enrolments file the class is still compared: the missing file is told when the
    // count needs it.
    if (!db.attach(enrolment::arquivoMatriculas) && db.status().error != platform::DataError::Missing) {
        Regravacao falhou;
        falhou.status = db.status();
        return falhou;
    }
    return platform::rewriteInOwnTransaction<Turma>(db, [&] { return regravaEncerramento(db, carregada, minha); });
}

EncerramentoTurma encerraTurma(Database &db, const QString &curso, const QString &codigo, const QDate &encerramento,
                               const QString &horas)
{
    EncerramentoTurma resultado;
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty()) {
        resultado.status = tabelaTurma().notOnConnection();
        return resultado;
    }
    const std::optional<platform::Row> linha = db.first(
        QStringLiteral("SELECT CD, A1, A4 FROM %1 WHERE A4 = ? AND A1 = ? ORDER BY CD").arg(tabela), {codigo, curso});
    if (!linha) {
        resultado.status = db.status();
        return resultado;
    }
    resultado.encontrada = true;

    // The approved students as the enrolments hold them now, not as some screen last showed them.
    const platform::ReadResult<int> aprovados =
        enrolment::aprovadosNaTurma(db, linha->text(QStringLiteral("A1")), linha->text(QStringLiteral("A4")));
    if (!aprovados.ok()) {
        resultado.status = aprovados.status();
        return resultado;
    }
    resultado.aprovados = *aprovados;

    if (!db.exec(QStringLiteral("UPDATE %1 SET A8 = ?, a10 = ?, A9 = ? WHERE CD = ?").arg(tabela),
                 {encerramento, QString::number(*aprovados), horas, linha->value(QStringLiteral("CD"))}))
        resultado.status = db.status();
    return resultado;
}

EncerramentoTurma encerraTurma(const QString &curso, const QString &codigo, const QDate &encerramento,
                               const QString &horas)
{
    Database db(arquivoHorarios);
    // Without the enrolments file the class is still looked up: a class that is not stored is
    // told as such, and the missing file only when the count needs it.
    if (!db.attach(enrolment::arquivoMatriculas) && db.status().error != platform::DataError::Missing) {
        EncerramentoTurma falhou;
        falhou.status = db.status();
        return falhou;
    }
    platform::Transaction tx(db);
    if (!tx.ok()) {
        EncerramentoTurma falhou;
        falhou.status = db.status();
        return falhou;
    }
    EncerramentoTurma resultado = encerraTurma(db, curso, codigo, encerramento, horas);
    // A disk error reported after the commit stays in the status, with the class closed.
    if (resultado.encontrada && resultado.status.ok()) {
        tx.commit();
        resultado.status = db.status();
    }
    return resultado;
}

ExclusaoTurma apagaTurma(Database &db, const QString &curso, const QString &codigo)
{
    const QString tabela = tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return {0, tabelaTurma().notOnConnection()};
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE A1 = ? AND A4 = ?").arg(tabela), {curso, codigo}))
        return {0, db.status()};
    return {db.rowsAffected(), {}};
}

ExclusaoTurma apagaTurma(const QString &curso, const QString &codigo)
{
    Database db(arquivoHorarios);
    return apagaTurma(db, curso, codigo);
}

namespace {

// The class as the course register names it. Its number is the data file's and never reused, so a
// class stored anew under the course and code shown is found, and compared, rather than taken for
// the shown one deleted.
const QStringList chaveDaTurmaMostrada{QStringLiteral("A1"), QStringLiteral("A4")};

} // namespace

platform::RewriteResult<Turma> apagaTurmaMostrada(Database &db, const Turma &mostrada)
{
    return platform::deleteAsLoaded(db, tabelaTurma(), chaveDaTurmaMostrada, mostrada);
}

platform::RewriteResult<Turma> apagaTurmaMostrada(const Turma &mostrada)
{
    return platform::deleteAsLoaded(tabelaTurma(), chaveDaTurmaMostrada, mostrada);
}

std::optional<QString> totalDoCurso(const QString &parcelas, const QString &mensalidade)
{
    bool numero = false;
    const qint64 vezes = parcelas.trimmed().toLongLong(&numero);
    const std::optional<Money> mensal = Money::parseTyped(mensalidade);
    if (!mensal)
        return std::nullopt;
    const std::optional<Money> total = mensal->times(numero ? vezes : 0);
    if (!total)
        return std::nullopt;
    QString texto = total->formatPlain();
    // Decimals only when the value has them: "600,00" is "600", "31,50" is "31,5".
    while (texto.endsWith(u'0') && texto.contains(u','))
        texto.chop(1);
    if (texto.endsWith(u','))
        texto.chop(1);
    return texto;
}

} // namespace registrations
