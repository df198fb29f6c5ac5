#pragma once

#include "platform/database.h"
#include "shell/records/data_files.h"
#include "shell/records/escola.h"
#include "shell/records/usuarios.h"
#include "test_folder.h"

#include <QTest>

// A user with every module allowed, or none.
inline void umUsuario(const QString &nome, const QString &senha, bool todosOsModulos = true)
{
    QList<shell::ModuloAcesso> acessos;
    for (const QString &modulo : shell::modulos())
        acessos.append({modulo, todosOsModulos ? QStringLiteral("Sim") : QStringLiteral("Não")});
    QVERIFY(shell::gravaUsuario(nome, shell::hashSenha(senha), acessos).ok());
}

// A school as it runs after installation: the site file, the shell's files and the school's
// name. Users are the test's to add.
inline void umaEscolaInstalada(TestFolder &folder, const QString &site = QStringLiteral("www.escola.com.br\n"))
{
    folder.writeText(QStringLiteral("site.txt"), site);
    QVERIFY(folder.prepare(shell::arquivosDoShell()));
    platform::Database db(shell::arquivoEscola);
    QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Modelo'")));
}
