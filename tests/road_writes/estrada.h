#pragma once

// The writes of the money road, as the windows make them, for the tests that interrupt them or run
// two of them at once: a student registered, enrolled with a fee and four instalments, the first
// instalment settled late with its cash entry, and the second paid by a receipt that settles it and
// posts its credit. Each write is one user action, and each action is one commit.

#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "app/programa.h"
#include "class_fixtures.h"
#include "cash/records/recibo.h"
#include "enrolment/records/matricula.h"
#include "enrolment/records/rol_da_turma.h"
#include "platform/database.h"
#include "platform/program_folder.h"
#include "registrations/records/aluno.h"
#include "registrations/records/turma.h"
#include "shell/common/rules/amount_words.h"
#include "shell/records/escola.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

namespace estrada {

inline const QString curso = QStringLiteral("Informática");
inline const QString turma = QStringLiteral("T1");
inline const QDate diaDaMatricula(2024, 3, 4);
// The first instalment falls due on the day of the enrolment and is paid twelve days late.
inline const QDate diaDoPagamento = diaDaMatricula.addDays(12);

// The students of the day, by their number: each a name of her own.
inline QString nomeDoAluno(int aluno)
{
    return QStringLiteral("Aluna %1 da Silva").arg(QChar(u'A' + aluno - 1));
}

// The folder as the school installs it: every data file, the school's name and one open class
// with room for twenty, starting on the day of the enrolment.
inline bool instalaEscola()
{
    for (const platform::DataFileSchema &schema : todosOsArquivos()) {
        if (!platform::prepareDataFile(schema).ok())
            return false;
    }
    platform::Database escola(shell::arquivoEscola);
    if (!escola.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Modelo'")))
        return false;
    return registrations::gravaTurma(umaTurma(curso, turma)).resultado == registrations::GravacaoTurma::Resultado::Incluida;
}

// How one action ended: done, or refused because another computer held a file (the window says
// "Operação não realizada." and the secretary tries again), or failed for good.
enum class Fim { Feita, Ocupada, Falhou };

inline Fim fimDe(const platform::DataStatus &status)
{
    if (status.ok())
        return Fim::Feita;
    return status.error == platform::DataError::Locked ? Fim::Ocupada : Fim::Falhou;
}

// 1. The student registered under the number the window proposes.
inline Fim cadastraAluno(int aluno)
{
    const platform::ReadResult<QString> numero = registrations::proximoNumeroDeAluno();
    if (!numero.ok())
        return fimDe(numero.status());
    registrations::Aluno cadastro;
    cadastro.C1 = *numero;
    cadastro.C2 = nomeDoAluno(aluno);
    cadastro.C6 = QStringLiteral("Recife");
    const registrations::GravacaoAluno gravado =
        registrations::incluiAluno(cadastro, registrations::OrigemDoNumero::Proposto);
    if (gravado.resultado == registrations::GravacaoAluno::Feita)
        return Fim::Feita;
    return gravado.status.ok() ? Fim::Falhou : fimDe(gravado.status);
}

// The student as the windows find her by name; `fim` tells a file held by another computer from a
// student not found.
inline std::optional<registrations::Aluno> alunoDa(int aluno, Fim &fim)
{
    const auto achado = registrations::AlunoPorNome(nomeDoAluno(aluno));
    fim = !achado.ok() ? fimDe(achado.status()) : *achado ? Fim::Feita : Fim::Falhou;
    return achado.ok() && *achado ? std::optional(**achado) : std::nullopt;
}

// The class's roster as the enrolment window shows it when the class is chosen.
inline Fim rolMostrado(QList<enrolment::Matricula> &mostrado)
{
    const platform::ReadResult<QList<enrolment::Matricula>> rol = enrolment::matriculasDaTurma(curso, turma);
    if (rol.ok())
        mostrado = *rol;
    return fimDe(rol.status());
}

// 2. The student enrolled in the class, with a fee of 50,00 and four instalments of 150,00 every
// 30 days, billed: the enrolment, the class's vacancies and five receivables in one save. `mostrado`
// is the roster the window showed when the class was chosen, perhaps before another computer's save.
inline Fim matricula(int aluno, const QList<enrolment::Matricula> &mostrado)
{
    Fim fim = Fim::Falhou;
    const std::optional<registrations::Aluno> cadastro = alunoDa(aluno, fim);
    if (!cadastro)
        return fim;
    const platform::ReadResult<qint64> codigo = enrolment::proximaMatricula();
    if (!codigo.ok())
        return fimDe(codigo.status());

    enrolment::RolDaTurma rol;
    rol.curso = curso;
    rol.turma = turma;
    rol.inicio = diaDaMatricula;
    rol.turno = QStringLiteral("NOITE");
    rol.horario = QStringLiteral("19:00");
    rol.k1 = QStringLiteral("BOLETO");
    rol.k2 = QStringLiteral("Maria");
    rol.impressao = {QStringLiteral("Escola Modelo"), QStringLiteral("Carnê")};
    rol.lidas.emplace();
    for (const enrolment::Matricula &m : mostrado) {
        rol.alunos.append({m, false});
        rol.lidas->append(m);
    }
    enrolment::AlunoDoRol novo;
    novo.novo = true;
    novo.matricula.Codigo = *codigo;
    novo.matricula.A7 = platform::Money::fromUnits(5000);
    novo.matricula.A8 = QStringLiteral("4");
    novo.matricula.A9 = platform::Money::fromUnits(15000);
    novo.matricula.A10 = cadastro->C1;
    novo.matricula.A11 = cadastro->C2;
    novo.matricula.A12 = diaDaMatricula;
    novo.matricula.A13 = diaDaMatricula;
    novo.matricula.A14 = QStringLiteral("Matriculado");
    rol.alunos.append(novo);
    rol.vagas = QString::number(20 - rol.alunos.size());

    enrolment::Cobranca cobranca;
    cobranca.lancar = true;
    cobranca.parcelas = QStringLiteral("4");
    cobranca.dias = 30;
    cobranca.hoje = diaDaMatricula;
    return fimDe(enrolment::gravaRol(rol, cobranca).status);
}

// The student's instalment of that number ("1 -4"), as the account search finds it.
inline std::optional<accounts::Conta> parcela(int aluno, int numero, Fim &fim)
{
    const std::optional<registrations::Aluno> cadastro = alunoDa(aluno, fim);
    if (!cadastro)
        return std::nullopt;
    const auto contas = accounts::contasEmNomeDe(nomeDoAluno(aluno));
    fim = fimDe(contas.status());
    if (!contas.ok())
        return std::nullopt;
    fim = Fim::Falhou;
    const QString documento = QStringLiteral("%1 -4").arg(numero);
    for (const accounts::Conta &c : *contas) {
        if (c.D4 == documento && c.D6 == enrolment::historicoDaMensalidade(curso, turma, cadastro->C1))
            return c;
    }
    return std::nullopt;
}

// 3. The first instalment settled twelve days late at 0,3333 % a day, and the cash book credited,
// as the settlement window saves them.
inline Fim baixaPrimeiraParcela(int aluno)
{
    Fim fim = Fim::Falhou;
    std::optional<accounts::Conta> conta = parcela(aluno, 1, fim);
    if (!conta)
        return fim;
    const accounts::Conta mostrada = *conta;
    const qint64 dias = conta->D3.daysTo(diaDoPagamento);
    conta->BX = accounts::contaQuitada;
    conta->G1 = dias;
    conta->G2 = accounts::JurosPorDia::parse(QStringLiteral("0,3333"));
    conta->G3 = platform::Money::fromUnits(600); // 150,00 x 0,3333 % x 12 days
    conta->VP = conta->D5.value_or(platform::Money()).plus(*conta->G3);
    conta->DVP = QStringLiteral("Dinheiro");
    conta->PG = diaDoPagamento;

    std::optional<accounts::Lancamento> credito = accounts::lancamentoDaBaixa(*conta, diaDoPagamento);
    if (!credito)
        return Fim::Falhou;
    return fimDe(accounts::baixaConta(*conta, mostrada, &*credito).status);
}

// 4. The second instalment paid the same day by a receipt: the receipt under the number the
// window offers (the next one, when another computer took it meanwhile), its credit in the cash
// book and the instalment settled, in one save.
inline Fim reciboDaSegundaParcela(int aluno)
{
    Fim fim = Fim::Falhou;
    const std::optional<accounts::Conta> conta = parcela(aluno, 2, fim);
    if (!conta)
        return fim;
    const std::optional<registrations::Aluno> cadastro = alunoDa(aluno, fim);
    if (!cadastro)
        return fim;
    for (;;) {
        const platform::ReadResult<QString> numero = cash::proximoNumeroDeRecibo();
        if (!numero.ok())
            return fimDe(numero.status());
        cash::Recibo r;
        r.CODIGO = *numero;
        r.R2 = cadastro->C2;
        r.R4 = diaDoPagamento;
        r.R7 = cadastro->C6;
        r.R9 = conta->D5;
        r.R10 = QStringLiteral("( %1' ).").arg(shell::ValorExtenso(conta->D5->formatPlain()));
        r.R11 = conta->D6;
        r.R13 = QStringLiteral("Maria");
        r.R15 = QStringLiteral("Escola Modelo");
        const cash::ResultadoRecibo emitido = cash::emiteRecibo(r, conta, diaDoPagamento);
        if (emitido.resultado == cash::GravacaoRecibo::JaIncluido)
            continue; // the window offers the next number and the secretary saves again
        if (emitido.ok())
            return Fim::Feita;
        return emitido.status.ok() ? Fim::Falhou : fimDe(emitido.status);
    }
}

inline constexpr int passosDaEstrada = 4;

// One step of the road by its number, 1 to passosDaEstrada. The enrolment takes the roster as
// the window shows it when the class is chosen, right before the save.
inline Fim passo(int numero, int aluno)
{
    switch (numero) {
    case 1:
        return cadastraAluno(aluno);
    case 2: {
        QList<enrolment::Matricula> rol;
        const Fim lido = rolMostrado(rol);
        return lido == Fim::Feita ? matricula(aluno, rol) : lido;
    }
    case 3:
        return baixaPrimeiraParcela(aluno);
    case 4:
        return reciboDaSegundaParcela(aluno);
    }
    return Fim::Falhou;
}

// Every table of every data file, row by row in stored order, one line a row: what a file holds,
// to compare two states of the folder exactly. `campo`, when given, writes each field's value as
// the comparison should see it (file, column, value as stored).
using VistaDoCampo = std::function<QString(const QString &arquivo, const QString &coluna, const QString &valor)>;

inline QStringList retratoDosArquivos(const VistaDoCampo &campo = {})
{
    QStringList linhas;
    for (const platform::DataFileSchema &schema : todosOsArquivos()) {
        platform::Database db(schema.fileName);
        if (!db.ok()) {
            linhas << QStringLiteral("%1: %2").arg(schema.fileName, db.status().detail);
            continue;
        }
        const QStringList tabelas = db.texts(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        for (const QString &tabela : tabelas) {
            for (const platform::Row &row : db.select(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabela))) {
                QStringList campos;
                for (int i = 0; i < row.record().count(); ++i) {
                    const QString valor =
                        row.record().isNull(i) ? QStringLiteral("∅") : row.record().value(i).toString();
                    campos << (campo ? campo(schema.fileName, row.record().fieldName(i), valor) : valor);
                }
                linhas << QStringLiteral("%1/%2: %3").arg(schema.fileName, tabela, campos.join(u'|'));
            }
        }
        if (db.scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
            linhas << QStringLiteral("%1: damaged").arg(schema.fileName);
    }
    return linhas;
}

} // namespace estrada
