#include "registrations/records/turma.h"

#include "enrolment/records/matricula.h"

#include <QList>
#include <QVariantList>

#include <utility>

namespace registrations {

using platform::Database;
using platform::DataStatus;
using platform::Money;

namespace {

Turma turmaDaLinha(const platform::Row &row)
{
    const auto t = [&row](const char *field) { return row.text(QString::fromLatin1(field)); };
    Turma turma;
    turma.CD = row.number(QStringLiteral("CD"));
    turma.A1 = t("A1");
    turma.A4 = t("A4");
    turma.A2 = t("A2");
    turma.A3 = t("A3");
    turma.A5 = t("A5");
    turma.SEGUNDA = t("SEGUNDA");
    turma.TERCA = t("TERCA");
    turma.QUARTA = t("QUARTA");
    turma.QUINTA = t("QUINTA");
    turma.SEXTA = t("SEXTA");
    turma.SABADO = t("SABADO");
    turma.QT1 = t("QT1");
    turma.QT2 = t("QT2");
    turma.QT3 = t("QT3");
    turma.QT4 = t("QT4");
    turma.QT5 = t("QT5");
    turma.QT6 = t("QT6");
    turma.qt7 = t("qt7");
    turma.Domingo = row.date(QStringLiteral("Domingo"));
    turma.A9 = t("A9");
    turma.V1 = Money::fromUnits(row.number(QStringLiteral("V1")));
    turma.V2 = Money::fromUnits(row.number(QStringLiteral("V2")));
    turma.V3 = Money::fromUnits(row.number(QStringLiteral("V3")));
    turma.V4 = t("V4");
    turma.PS = t("PS");
    turma.OB = t("OB");
    turma.A8 = row.date(QStringLiteral("A8"));
    turma.a10 = t("a10");
    turma.CODIGO = t("CODIGO");
    return turma;
}

struct Dia {
    const char16_t *nome;    // as the weekday box offers it
    const char *coluna;      // the day's time
    const char *quantidade;  // the day's places
};

// Monday to Saturday; Sunday has no column of its own (Domingo holds the start date).
constexpr Dia dias[] = {
    {u"SEGUNDA", "SEGUNDA", "QT1"}, {u"TERÇA", "TERCA", "QT2"},  {u"QUARTA", "QUARTA", "QT3"},
    {u"QUINTA", "QUINTA", "QT4"},   {u"SEXTA", "SEXTA", "QT5"},  {u"SÁBADO", "SABADO", "QT6"},
};

// The columns a save writes, with their values: the boxes, then the weekday rule.
QList<std::pair<QString, QVariant>> colunasGravadas(const CamposDaTurma &c)
{
    QList<std::pair<QString, QVariant>> colunas = {
        {QStringLiteral("A1"), c.A1},
        {QStringLiteral("A2"), c.A2},
        {QStringLiteral("A3"), c.A3},
        {QStringLiteral("A4"), c.A4},
        {QStringLiteral("A5"), c.A5},
        {QStringLiteral("PS"), c.PS},
        {QStringLiteral("OB"), c.OB},
        {QStringLiteral("A9"), c.A9},
        {QStringLiteral("V1"), c.V1.units()},
        {QStringLiteral("V2"), c.V2.units()},
        {QStringLiteral("V3"), c.V3.units()},
        {QStringLiteral("V4"), c.V4},
        {QStringLiteral("QT1"), c.A6},
        {QStringLiteral("Domingo"), c.Domingo},
    };
    const auto escreve = [&colunas](const char *coluna, const QString &valor) {
        const QString nome = QString::fromLatin1(coluna);
        for (auto &existente : colunas) {
            if (existente.first == nome) {
                existente.second = valor;
                return;
            }
        }
        colunas.append({nome, valor});
    };
    // The weekday is compared exactly: "TERCA" without its cedilla, or a day in small letters,
    // writes no day column.
    if (c.A3 == u"LIVRE") {
        for (const Dia &dia : dias) {
            escreve(dia.coluna, QStringLiteral("LIVRE"));
            escreve(dia.quantidade, c.A6);
        }
    } else {
        for (const Dia &dia : dias) {
            if (c.A3 == QStringView(dia.nome)) {
                escreve(dia.coluna, c.A5);
                escreve(dia.quantidade, c.A6);
            }
        }
    }
    return colunas;
}

} // namespace

platform::DataFileSchema esquemaHorarios()
{
    const QString text = QString::fromLatin1(platform::textType);
    // A class code belongs to one course only, whatever its letter case: the unique index keeps
    // two computers from giving the same code to two courses at once.
    return {arquivoHorarios,
            {{QStringLiteral("CREATE TABLE HORA (CD INTEGER PRIMARY KEY AUTOINCREMENT, A1 %1, A2 %1, A3 %1, A4 %1, "
                             "A5 %1, SEGUNDA %1, TERCA %1, QUARTA %1, QUINTA %1, SEXTA %1, SABADO %1, "
                             "QT1 %1, QT2 %1, QT3 %1, QT4 %1, QT5 %1, QT6 %1, qt7 %1, Domingo TEXT, A9 %1, "
                             "V1 INTEGER, V2 INTEGER, V3 INTEGER, V4 %1, PS %1, OB %1, A8 TEXT, a10 %1, "
                             "CODIGO %1)")
                  .arg(text),
              QStringLiteral("CREATE UNIQUE INDEX HORA_turma ON HORA (A4)"),
              QStringLiteral("CREATE INDEX HORA_curso ON HORA (A1)")}}};
}

QStringList ListaCurso(DataStatus *status)
{
    Database db(arquivoHorarios);
    const QStringList cursos = db.texts(QStringLiteral("SELECT A1 FROM HORA GROUP BY A1 ORDER BY A1"));
    return platform::reportStatus(db, status, cursos);
}

std::optional<Turma> turmaDoCurso(const QString &curso, const QString &codigo, DataStatus *status)
{
    Database db(arquivoHorarios);
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT * FROM HORA WHERE A4 = ? AND A1 = ? ORDER BY CD"), {codigo, curso});
    return platform::reportStatus(db, status, row ? std::optional<Turma>(turmaDaLinha(*row)) : std::nullopt);
}

std::optional<Turma> turmaPorNumero(qint64 cd, DataStatus *status)
{
    Database db(arquivoHorarios);
    const std::optional<platform::Row> row = db.first(QStringLiteral("SELECT * FROM HORA WHERE CD = ?"), {cd});
    return platform::reportStatus(db, status, row ? std::optional<Turma>(turmaDaLinha(*row)) : std::nullopt);
}

ConsultaDeTurmas turmasAbertas()
{
    return {QStringLiteral("SELECT * FROM HORA WHERE PS = ? ORDER BY A1, CD"), {QStringLiteral("ABERTO")}};
}

ConsultaDeTurmas turmasDoCurso(const QString &curso)
{
    return {QStringLiteral("SELECT * FROM HORA WHERE A1 = ? ORDER BY CD"), {curso}};
}

ConsultaDeTurmas turmasDoCursoNoTurno(const QString &curso, const QString &turno)
{
    return {QStringLiteral("SELECT * FROM HORA WHERE A1 = ? AND A2 = ? ORDER BY CD"), {curso, turno}};
}

QStringList cursosAbertosOuEmCurso(DataStatus *status)
{
    // A group's own status text would be any one of its classes'; asking whether any class holds
    // the exact text keeps the answer from depending on which one the file picks.
    Database db(arquivoHorarios);
    const QStringList cursos = db.texts(
        QStringLiteral("SELECT A1 FROM HORA GROUP BY A1, PS "
                       "HAVING MAX(PS = ? COLLATE BINARY OR PS = ? COLLATE BINARY) = 1 ORDER BY A1, PS"),
        {QStringLiteral("ABERTO"), QStringLiteral("EM CURSO")});
    return platform::reportStatus(db, status, cursos);
}

std::optional<ValoresDaTurma> valoresDaTurma(qint64 cd, DataStatus *status)
{
    Database db(arquivoHorarios);
    const std::optional<platform::Row> row =
        db.first(QStringLiteral("SELECT CD, A1, OB, V1, V2, V3 FROM HORA WHERE CD = ?"), {cd});
    if (!row)
        return platform::reportStatus(db, status, std::optional<ValoresDaTurma>());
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
    return platform::reportStatus(db, status, std::optional<ValoresDaTurma>(valores));
}

GravacaoTurma gravaTurma(const CamposDaTurma &campos)
{
    using Resultado = GravacaoTurma::Resultado;
    GravacaoTurma gravacao;
    Database db(arquivoHorarios);
    // The look-up and the write in one transaction, so no other computer slips the code in between.
    platform::Transaction tx(db);
    if (!tx.ok()) {
        gravacao.status = db.status();
        return gravacao;
    }
    const std::optional<platform::Row> existente =
        db.first(QStringLiteral("SELECT CD, A1 FROM HORA WHERE A4 = ? ORDER BY CD"), {campos.A4});
    if (!db.ok()) {
        gravacao.status = db.status();
        return gravacao;
    }
    if (existente && existente->text(QStringLiteral("A1")) != campos.A1) {
        gravacao.resultado = Resultado::CodigoDeOutroCurso;
        gravacao.cursoDoCodigo = existente->text(QStringLiteral("A1"));
        return gravacao;
    }

    const auto colunas = colunasGravadas(campos);
    QStringList nomes;
    QVariantList valores;
    for (const auto &[nome, valor] : colunas) {
        nomes.append(nome);
        valores.append(valor);
    }
    // The column names are our own, never typed; every value is bound.
    bool gravou = false;
    if (existente) {
        QStringList atribuicoes;
        for (const QString &nome : std::as_const(nomes))
            atribuicoes.append(nome + QStringLiteral(" = ?"));
        valores.append(existente->value(QStringLiteral("CD")));
        gravou = db.exec(QStringLiteral("UPDATE HORA SET %1 WHERE CD = ?").arg(atribuicoes.join(QStringLiteral(", "))),
                         valores);
        gravacao.resultado = Resultado::Alterada;
    } else {
        const QString marcas = QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        gravou = db.exec(QStringLiteral("INSERT INTO HORA (%1) VALUES (%2)").arg(nomes.join(QStringLiteral(", ")), marcas),
                         valores);
        gravacao.resultado = Resultado::Incluida;
    }
    if (!gravou || !tx.commit()) {
        gravacao.resultado = Resultado::Falhou;
        gravacao.status = db.status();
        return gravacao;
    }
    return gravacao;
}

EncerramentoTurma encerraTurma(const QString &curso, const QString &codigo, const QDate &encerramento,
                               const QString &horas)
{
    EncerramentoTurma resultado;
    Database db(arquivoHorarios);
    platform::Transaction tx(db);
    if (!tx.ok()) {
        resultado.status = db.status();
        return resultado;
    }
    const std::optional<platform::Row> linha =
        db.first(QStringLiteral("SELECT CD, A1, A4 FROM HORA WHERE A4 = ? AND A1 = ? ORDER BY CD"), {codigo, curso});
    if (!linha) {
        resultado.status = db.status();
        return resultado;
    }
    resultado.encontrada = true;

    // The approved students as the enrolments hold them now, not as some screen last showed them.
    const std::optional<int> aprovados = enrolment::aprovadosNaTurma(
        linha->text(QStringLiteral("A1")), linha->text(QStringLiteral("A4")), &resultado.status);
    if (!aprovados)
        return resultado;
    resultado.aprovados = *aprovados;

    if (!db.exec(QStringLiteral("UPDATE HORA SET A8 = ?, a10 = ?, A9 = ? WHERE CD = ?"),
                 {encerramento, QString::number(*aprovados), horas, linha->value(QStringLiteral("CD"))})
        || !tx.commit()) {
        resultado.status = db.status();
        return resultado;
    }
    return resultado;
}

std::optional<int> apagaTurma(const QString &curso, const QString &codigo, DataStatus *status)
{
    Database db(arquivoHorarios);
    if (!db.exec(QStringLiteral("DELETE FROM HORA WHERE A1 = ? AND A4 = ?"), {curso, codigo}))
        return platform::reportStatus(db, status, std::optional<int>());
    return platform::reportStatus(db, status, std::optional<int>(db.rowsAffected()));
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
