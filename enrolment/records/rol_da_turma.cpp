#include "enrolment/records/rol_da_turma.h"

#include "accounts/records/conta.h"
#include "registrations/records/turma.h"
#include "shell/records/escola.h"

#include <QHash>
#include <QSet>

#include <tuple>

namespace enrolment {

using platform::Database;
using platform::DataStatus;
using platform::Money;

platform::ReadResult<QStringList> turmasDoCurso(Database &db, const QString &curso)
{
    const QString tabela = registrations::tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return platform::ReadResult<QStringList>::failed(registrations::tabelaTurma().notOnConnection());
    const QStringList turmas =
        db.texts(QStringLiteral("SELECT A4 FROM %1 WHERE A1 = ? GROUP BY A4 ORDER BY A4").arg(tabela), {curso});
    return {db, turmas};
}

platform::ReadResult<QStringList> turmasDoCurso(const QString &curso)
{
    Database db(registrations::arquivoHorarios);
    return turmasDoCurso(db, curso);
}

Matricula matriculaDoRol(const RolDaTurma &rol, const Matricula &doRol)
{
    Matricula m = doRol;
    m.A1 = rol.curso;
    m.A2 = rol.turma;
    m.A3 = rol.inicio;
    m.A4 = rol.turno;
    m.A5 = rol.horario;
    m.A6 = rol.vagas;
    m.k1 = rol.k1;
    m.k2 = rol.k2;
    m.k3 = rol.k3;
    return m;
}

QString historicoDaTaxa(const QString &curso, const QString &turma, const QString &aluno)
{
    return QStringLiteral("TX de matricula curso: ") + curso + QStringLiteral(" turma: ") + turma
           + QStringLiteral(" aluno: ") + aluno;
}

QString historicoDaMensalidade(const QString &curso, const QString &turma, const QString &aluno)
{
    return QStringLiteral("Mensalidade do curso: ") + curso + QStringLiteral(" turma: ") + turma
           + QStringLiteral(" aluno: ") + aluno;
}

QList<QDate> vencimentos(const QDate &primeira, int parcelas, int dias)
{
    QList<QDate> datas;
    QDate vencimento = primeira;
    for (int j = 0; j < parcelas; ++j) {
        datas << vencimento;
        vencimento = vencimento.addDays(dias);
    }
    return datas;
}

platform::WriteResult atualizaVagas(Database &db, const QString &curso, const QString &turma, const QString &vagas)
{
    const QString tabela = registrations::tabelaTurma().nameIn(db);
    if (tabela.isEmpty())
        return registrations::tabelaTurma().notOnConnection();
    bool numero = false;
    const qint64 restantes = vagas.trimmed().toLongLong(&numero);
    const QString valor = QString::number(numero ? restantes : 0);
    QStringList sets;
    QVariantList parametros;
    for (const char *campo : {"QT1", "QT2", "QT3", "QT4", "QT5", "QT6", "qt7"}) {
        sets << QStringLiteral("%1 = CASE WHEN ifnull(%1, '') = '' THEN %1 ELSE ? END").arg(QLatin1String(campo));
        parametros << valor;
    }
    parametros << curso << turma;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE A1 = ? AND A4 = ?").arg(tabela, sets.join(QStringLiteral(", "))),
            parametros);
    return db;
}

namespace {

// The steps of one save, sharing the connection, the tables as it names them and the outcome.
class Gravacao {
public:
    Gravacao(Database &db, const RolDaTurma &rol, const Cobranca &cobranca) : m_db(db), m_rol(rol), m_cobranca(cobranca)
    {
    }

    GravacaoDoRol executa()
    {
        m_matri = tabelaMatricula().nameIn(m_db);
        m_contas = accounts::tabelaConta().nameIn(m_db);
        grava();
        return m_resultado;
    }

private:
    bool grava()
    {
        if (m_matri.isEmpty())
            return falha(tabelaMatricula().notOnConnection());
        if (m_contas.isEmpty())
            return falha(accounts::tabelaConta().notOnConnection());

        if (!regravaImpressao())
            return false;
        if (m_rol.lidas && !confereComOGravado())
            return false;
        m_resultado.vagas = m_rol.vagas;
        if (const platform::WriteResult vagas = atualizaVagas(m_db, m_rol.curso, m_rol.turma, m_rol.vagas);
            !vagas.ok())
            return falha(vagas.status());
        if (!m_rol.lidas) {
            if (!m_db.exec(QStringLiteral("DELETE FROM %1 WHERE A1 = ? AND A2 = ?").arg(m_matri),
                           {m_rol.curso, m_rol.turma}))
                return falha(m_db.status());
        }
        for (const qint64 codigo : std::as_const(m_trocadas)) {
            if (!m_db.exec(QStringLiteral("DELETE FROM %1 WHERE A1 = ? AND A2 = ? AND Codigo = ?").arg(m_matri),
                           {m_rol.curso, m_rol.turma, codigo}))
                return falha(m_db.status());
        }

        for (qsizetype i = 0; i < m_rol.alunos.size(); ++i) {
            if (m_fora.contains(i))
                continue;
            const AlunoDoRol &aluno = m_rol.alunos.at(i);
            if (!gravaAluno(aluno.matricula))
                return false;
            if (aluno.novo && m_cobranca.lancar && !cobra(aluno.matricula))
                return false;
        }
        return true;
    }

    // The print lines this window changed since it read them; both, as the window has them, when
    // the roster does not say what it read. A line both changed stops the save before anything
    // else is written.
    bool regravaImpressao()
    {
        DadosDeImpressao lidos;
        if (m_rol.impressaoLida) {
            lidos = *m_rol.impressaoLida;
        } else {
            const platform::ReadResult<DadosDeImpressao> guardados = dadosDeImpressao(m_db);
            if (!guardados.ok())
                return falha(guardados.status());
            lidos = *guardados;
        }
        m_resultado.impressao = regravaDadosDeImpressao(m_db, lidos, m_rol.impressao);
        if (m_resultado.impressao.outcome == platform::AsLoaded::Failed)
            return falha(m_resultado.impressao.status);
        return m_resultado.impressao.ok();
    }

    // The class as stored now against the rows the window read. A row still stored as read is the
    // window's to replace or take out. A row another computer changed or deleted since stays as
    // that computer left it and the window's copy is left out. A new student the class already
    // holds under a row that stays is refused, as the roster refuses him. The vacancies the window
    // counted then move by the rows the class will hold beyond (or short of) the window's roster.
    bool confereComOGravado()
    {
        const platform::ReadResult<QList<Matricula>> guardadas = matriculasDaTurma(m_db, m_rol.curso, m_rol.turma);
        if (!guardadas.ok())
            return falha(guardadas.status());
        QHash<qint64, Matricula> gravadas;
        for (const Matricula &m : *guardadas)
            gravadas.insert(m.Codigo, m);
        QSet<qint64> naJanela;
        for (const AlunoDoRol &aluno : std::as_const(m_rol.alunos)) {
            if (!aluno.novo)
                naJanela.insert(aluno.matricula.Codigo);
        }

        QSet<qint64> mantidas;
        for (const Matricula &lida : std::as_const(*m_rol.lidas)) {
            const auto gravada = gravadas.constFind(lida.Codigo);
            if (gravada != gravadas.constEnd() && mesmoAluno(*gravada, lida)) {
                m_trocadas.insert(lida.Codigo);
                continue;
            }
            mantidas.insert(lida.Codigo);
            // Taken out on both computers: they agree.
            if (gravada == gravadas.constEnd() && !naJanela.contains(lida.Codigo))
                continue;
            m_resultado.alteradasPorOutro << (gravada != gravadas.constEnd() ? *gravada : lida);
        }

        QSet<QString> numerosQueFicam;
        for (const Matricula &m : *guardadas) {
            if (!m_trocadas.contains(m.Codigo))
                numerosQueFicam.insert(m.A10);
        }
        qsizetype escritas = 0;
        for (qsizetype i = 0; i < m_rol.alunos.size(); ++i) {
            const AlunoDoRol &aluno = m_rol.alunos.at(i);
            if (!aluno.novo && mantidas.contains(aluno.matricula.Codigo)) {
                m_fora.insert(i);
            } else if (aluno.novo && numerosQueFicam.contains(aluno.matricula.A10)) {
                m_fora.insert(i);
                m_resultado.jaNaTurma << aluno.matricula;
            } else {
                ++escritas;
            }
        }

        const qsizetype naTurma = guardadas->size() - m_trocadas.size() + escritas;
        bool numero = false;
        const qint64 vagas = m_rol.vagas.trimmed().toLongLong(&numero);
        if (numero && naTurma != m_rol.alunos.size())
            m_rol.vagas = QString::number(vagas - (naTurma - m_rol.alunos.size()));
        return true;
    }

    // The student's own columns; the class's are the window's, stamped on every row at each save.
    static bool mesmoAluno(const Matricula &a, const Matricula &b)
    {
        return std::tie(a.A7, a.A8, a.A9, a.A10, a.A11, a.A12, a.A13, a.A14)
               == std::tie(b.A7, b.A8, b.A9, b.A10, b.A11, b.A12, b.A13, b.A14);
    }

    // Keeps why the save failed; the steps then stop.
    bool falha(const DataStatus &status)
    {
        m_resultado.status = status;
        return false;
    }

    // The row under its own number, or under the next free one when another computer took it.
    bool gravaAluno(const Matricula &doRol)
    {
        Matricula m = matriculaDoRol(m_rol, doRol);
        const QVariant tomado =
            m_db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Codigo = ?").arg(m_matri), {m.Codigo});
        if (!m_db.ok())
            return falha(m_db.status());
        if (tomado.isValid() || m.Codigo <= 0) {
            const platform::ReadResult<qint64> proximo = proximaMatricula(m_db);
            if (!proximo.ok())
                return falha(proximo.status());
            m_resultado.renumeradas.append({m.A11, m.Codigo, *proximo});
            m.Codigo = *proximo;
        }
        if (!m_db.exec(tabelaMatricula().insertInto(m_matri), tabelaMatricula().values(m)))
            return falha(m_db.status());
        return true;
    }

    // LancaFinanceiro for one new student.
    bool cobra(const Matricula &m)
    {
        const QString taxa = historicoDaTaxa(m_rol.curso, m_rol.turma, m.A10);
        const QString mensalidade = historicoDaMensalidade(m_rol.curso, m_rol.turma, m.A10);
        const QVariant cobrado = m_db.scalar(
            QStringLiteral("SELECT 1 FROM %1 WHERE D6 = ? OR D6 = ? LIMIT 1").arg(m_contas), {taxa, mensalidade});
        if (!m_db.ok())
            return falha(m_db.status());
        if (cobrado.isValid())
            return true;
        if (!m_escola && !leEscola())
            return false;

        accounts::Conta conta;
        conta.D1 = accounts::operacaoReceber;
        conta.D2 = m_cobranca.hoje;
        conta.D7 = m_rol.k1;
        conta.D9 = m.A11;
        conta.NOME = *m_escola;
        conta.BX = accounts::contaAberta;

        const Money valorDaTaxa = m.A7.value_or(Money());
        if (!valorDaTaxa.isZero()) {
            conta.D3 = m_cobranca.hoje;
            conta.D4 = m_rol.turma;
            conta.D5 = valorDaTaxa;
            conta.D6 = taxa;
            conta.D8 = QStringLiteral("Receita com matricula.");
            if (!inclui(conta))
                return false;
        }

        bool numero = false;
        const int parcelas = m_cobranca.parcelas.trimmed().toInt(&numero);
        // A row without a first due date falls due from the day of the save.
        const QDate primeira = m.A12.isValid() ? m.A12 : m_cobranca.hoje;
        const QList<QDate> datas = vencimentos(primeira, numero ? parcelas : 0, m_cobranca.dias);
        conta.D5 = m.A9.value_or(Money());
        conta.D6 = mensalidade;
        conta.D8 = QStringLiteral("Receita com mensalidade.");
        for (int j = 0; j < datas.size(); ++j) {
            conta.D3 = datas[j];
            conta.D4 = QStringLiteral("%1 -%2").arg(j + 1).arg(m_cobranca.parcelas);
            if (!inclui(conta))
                return false;
        }
        return true;
    }

    bool inclui(const accounts::Conta &conta)
    {
        const accounts::ResultadoConta incluida = accounts::incluiConta(m_db, conta);
        if (!incluida.ok())
            return falha(incluida.status);
        m_resultado.contas << incluida.codigo;
        return true;
    }

    // The school's name, read once per save; a school without a row bills under an empty name.
    bool leEscola()
    {
        const platform::ReadResult<std::optional<QString>> nome = shell::nomeDaEscola(m_db);
        if (!nome.ok())
            return falha(nome.status());
        m_escola = nome->value_or(QString());
        return true;
    }

    Database &m_db;
    RolDaTurma m_rol; // a copy: the vacancies may be counted again
    const Cobranca &m_cobranca;
    QString m_matri;
    QString m_contas;
    std::optional<QString> m_escola;
    QSet<qint64> m_trocadas;   // the rows read and stored unchanged: deleted, the window's copies written
    QSet<qsizetype> m_fora;    // the roster rows left out
    GravacaoDoRol m_resultado;
};

} // namespace

GravacaoDoRol gravaRol(Database &db, const RolDaTurma &rol, const Cobranca &cobranca)
{
    return Gravacao(db, rol, cobranca).executa();
}

GravacaoDoRol gravaRol(const RolDaTurma &rol, const Cobranca &cobranca)
{
    GravacaoDoRol falhou;
    Database db(arquivoMatriculas);
    QStringList arquivos{arquivoDadosDeImpressao, registrations::arquivoHorarios, accounts::arquivoContas};
    if (cobranca.lancar)
        arquivos << shell::arquivoEscola;
    for (const QString &arquivo : arquivos) {
        if (!db.attach(arquivo)) {
            falhou.status = db.status();
            return falhou;
        }
    }
    platform::Transaction tx(db);
    if (!tx.ok()) {
        falhou.status = db.status();
        return falhou;
    }
    GravacaoDoRol resultado = gravaRol(db, rol, cobranca);
    if (resultado.ok() && !tx.commit()) {
        falhou.status = db.status();
        return falhou;
    }
    if (resultado.ok())
        resultado.status = db.status(); // a disk error after the commit: written all the same
    return resultado;
}

platform::RewriteResult<Matricula> regravaMatricula(Database &db, const Matricula &lida, const Matricula &minha)
{
    const platform::RecordTable<Matricula> &tabela = tabelaMatricula();
    platform::RewriteOptions<Matricula> opcoes;
    // A number freed by a deletion is given again to the next enrolment, of any class and student.
    opcoes.sameRecord = [&](const Matricula &m) {
        return m.A1.compare(lida.A1, Qt::CaseInsensitive) == 0 && m.A2.compare(lida.A2, Qt::CaseInsensitive) == 0
               && tabela.column(QStringLiteral("A10"))->same(m, lida);
    };
    opcoes.asStored = {QStringLiteral("Codigo"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                       QStringLiteral("A4"),     QStringLiteral("A5"), QStringLiteral("A6"), QStringLiteral("k1"),
                       QStringLiteral("k2"),     QStringLiteral("k3")};
    return platform::rewriteAsLoaded(db, tabela, {QStringLiteral("Codigo")}, lida, minha, opcoes);
}

platform::RewriteResult<Matricula> regravaMatricula(const Matricula &lida, const Matricula &minha)
{
    Database db(arquivoMatriculas);
    return platform::rewriteInOwnTransaction<Matricula>(db, [&] { return regravaMatricula(db, lida, minha); });
}

} // namespace enrolment
