/*
 * Builds a month's statistics from the closed classes and the enrolments in Matri.mdb, and stages
 * them in this computer's Estati file for the report. estatisticaDoMes takes the classes from
 * registrations and counts each one's enrolled and approved rows on one connection, stopping at
 * the first failed count. preparaEstatistica replaces the staged rows in one transaction, putting
 * mes and ano ahead of the mapped columns. estatisticaPreparada reads the rows back.
 */
#include "enrolment/records/estatistica.h"

#include "enrolment/records/matricula.h"
#include "platform/computer_folder.h"
#include "platform/record_table.h"
#include "registrations/records/turma.h"

namespace enrolment {

using platform::Database;

namespace {

// Made for this computer's folder of the moment, which tests move.
platform::RecordTable<LinhaDaEstatistica> tabelaEstati()
{
    return {caminhoEstati(),
            QStringLiteral("Estati"),
            {
                {"Curso", &LinhaDaEstatistica::Curso},
                {"DtIni", &LinhaDaEstatistica::DtIni},
                {"INICIO", &LinhaDaEstatistica::INICIO},
                {"DtFin", &LinhaDaEstatistica::DtFin},
                {"Final", &LinhaDaEstatistica::Final},
                {"Turma", &LinhaDaEstatistica::Turma},
                {"Horario", &LinhaDaEstatistica::Horario},
            }};
}

} // namespace

platform::DataFileSchema esquemaEstati()
{
    // The month and year lead, as the list has always been read.
    QString cria = tabelaEstati().createStatement();
    // "Estati (" becomes "Estati (mes …, ano …, ", so the two extra text columns come first; they
    // are not in tabelaEstati's mapping.
    cria.replace(QStringLiteral("Estati ("), QStringLiteral("Estati (mes %1, ano %1, ").arg(QLatin1String(platform::textType)));
    return {caminhoEstati(), {{cria}}};
}

QString caminhoEstati()
{
    return platform::computerFile(arquivoEstati);
}

platform::ReadResult<QList<LinhaDaEstatistica>> estatisticaDoMes(int ano, int mes)
{
    using Resultado = platform::ReadResult<QList<LinhaDaEstatistica>>;
    const platform::ReadResult<QList<registrations::TurmaEncerrada>> turmas =
        registrations::turmasEncerradasIniciadasEm(ano, mes);
    if (!turmas.ok())
        return Resultado::failed(turmas.status());
    QList<LinhaDaEstatistica> linhas;
    // A month with no closed class returns an empty list without opening Matri.mdb.
    if (turmas->isEmpty())
        return linhas;
    Database db(arquivoMatriculas);
    for (const registrations::TurmaEncerrada &turma : *turmas) {
        const platform::ReadResult<int> alunos = alunosNaTurma(db, turma.A1, turma.A4);
        if (!alunos.ok())
            return Resultado::failed(alunos.status());
        const platform::ReadResult<int> aprovados = aprovadosNaTurma(db, turma.A1, turma.A4);
        if (!aprovados.ok())
            return Resultado::failed(aprovados.status());
        // The class code is the class's A4, matched against A2 of Matri; DtIni comes from Domingo
        // and DtFin from A8.
        linhas.append({turma.A1, turma.Domingo, *alunos, turma.A8, *aprovados, turma.A4, turma.A5});
    }
    return linhas;
}

platform::ReadResult<QList<LinhaDaEstatistica>> estatisticaPreparada()
{
    Database db(caminhoEstati());
    if (!db.ok())
        return platform::ReadResult<QList<LinhaDaEstatistica>>::failed(db.status());
    const auto tabela = tabelaEstati();
    // Rows come back through the same mapping, in the order they were inserted.
    return {db, tabela.readAll(db.select(tabela.select() + QStringLiteral(" ORDER BY rowid")))};
}

platform::WriteResult preparaEstatistica(const QString &mes, const QString &ano, const QList<LinhaDaEstatistica> &linhas)
{
    // Without a folder of this computer's own, nothing is staged and the previous file is left as
    // it was.
    if (caminhoEstati().isEmpty())
        return platform::DataStatus{platform::DataError::Failed, QStringLiteral("no folder of this computer's own")};
    return platform::stageAfresh(esquemaEstati(), [&]() -> platform::DataStatus {
        const auto tabela = tabelaEstati();
        Database db(caminhoEstati());
        if (!db.ok())
            return db.status();
        platform::Transaction transacao(db);
        if (!transacao.ok() || !db.exec(QStringLiteral("DELETE FROM Estati")))
            return db.status();
        QStringList nomes = tabela.writtenNames();
        // Prepending ano and then mes gives mes, ano, then the mapped names. The values below are
        // prepended in the same order, so both lists stay aligned.
        nomes.prepend(QStringLiteral("ano"));
        nomes.prepend(QStringLiteral("mes"));
        const QString insere = tabela.insertInto(tabela.table, nomes);
        for (const LinhaDaEstatistica &linha : linhas) {
            QVariantList valores = tabela.values(linha);
            valores.prepend(ano);
            valores.prepend(mes);
            if (!db.exec(insere, valores))
                return db.status();
        }
        transacao.commit();
        return db.status();
    });
}

} // namespace enrolment
