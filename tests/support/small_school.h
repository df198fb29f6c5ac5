#pragma once

// A small school with every data file of the program, a few students, staff and classes, and a
// user signed in with every module: what a window shows on a working day, for the pictures of
// every window and the tests that look at every window.

#include "agenda/records/contato.h"
#include "class_fixtures.h"
#include "platform/database.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/common/sessao.h"
#include "shell/records/escola.h"
#include "shell/records/usuarios.h"
#include "test_folder.h"
#include "whole_program.h"

// Signs the school's user in, as the main windows' password box does (their name labels then show
// the user): the main windows sign out when they open.
inline bool entraNaEscola()
{
    return shell::sessao().login(QStringLiteral("1234")) == shell::Sessao::Resultado::Entrou;
}

// False when a file or record cannot be made.
inline bool umaEscolaPequena(TestFolder &folder)
{
    folder.writeText(QStringLiteral("site.txt"), QStringLiteral("www.escola.com.br\n"));
    for (const platform::DataFileSchema &schema : todosOsArquivos())
        if (!platform::prepareDataFile(schema).ok())
            return false;
    {
        platform::Database db(shell::arquivoEscola);
        if (!db.exec(QStringLiteral("UPDATE C15 SET NOME = ?"), {QStringLiteral("Escola Modelo de Cursos Livres")}))
            return false;
    }
    QList<shell::ModuloAcesso> acessos;
    for (const QString &modulo : shell::modulos())
        acessos.append({modulo, QStringLiteral("Sim")});
    if (!shell::gravaUsuario(QStringLiteral("Secretaria"), shell::hashSenha(QStringLiteral("1234")), acessos).ok())
        return false;

    const QStringList nomes = {QStringLiteral("Ana Beatriz de Souza Conceição"), QStringLiteral("João Carlos Pereira"),
                               QStringLiteral("Maria das Graças Albuquerque")};
    for (int i = 0; i < nomes.size(); ++i) {
        registrations::Aluno aluno;
        aluno.C1 = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        aluno.C2 = nomes.at(i);
        aluno.C3 = QDate(1990 + i, 3, 14);
        aluno.C4 = QStringLiteral("Rua das Acácias, %1").arg(100 + i);
        aluno.C6 = QStringLiteral("Belo Horizonte");
        aluno.C7 = QStringLiteral("MG");
        if (registrations::incluiAluno(aluno).resultado != registrations::GravacaoAluno::Feita)
            return false;
        registrations::Instrutor instrutor;
        instrutor.A1 = aluno.C1;
        instrutor.A2 = nomes.at(nomes.size() - 1 - i);
        instrutor.A3 = QDate(2020, 2, 1);
        if (registrations::incluiInstrutor(instrutor).resultado != registrations::Gravacao::Feita)
            return false;
    }
    for (const auto &[curso, turma] : {std::pair{QStringLiteral("INFORMÁTICA BÁSICA"), QStringLiteral("INF-01")},
                                       std::pair{QStringLiteral("INGLÊS INTERMEDIÁRIO"), QStringLiteral("ING-02")}})
        if (registrations::gravaTurma(umaTurma(curso, turma)).resultado
            != registrations::GravacaoTurma::Resultado::Incluida)
            return false;
    agenda::Contato contato;
    contato.A2 = QStringLiteral("Padaria Pão Dourado Ltda.");
    contato.A5 = QDate(2026, 12, 12);
    contato.Ax1 = QStringLiteral("14:00");
    contato.A3 = QStringLiteral("Sra. Lúcia (gerente)");
    contato.A1 = QStringLiteral("(31) 3333-4444");
    contato.A8 = QStringLiteral("lucia@paodourado.com.br");
    contato.A6 = QStringLiteral("INFORMÁTICA BÁSICA");
    contato.A9 = QStringLiteral("LIGAR");
    contato.A10 = QStringLiteral("Secretaria");
    if (agenda::substituiContato(contato, {{QStringLiteral("10/12/2026"), QStringLiteral("09:15:00"),
                                            QStringLiteral("Quer turma fechada para oito funcionários.")}})
            .resultado != agenda::Substituicao::Feita)
        return false;
    return entraNaEscola();
}
