#pragma once

#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "registrations/records/aluno.h"
#include "registrations/records/turma.h"

#include <QTest>

// A class as the course register's boxes hold it: evening, 20 places, 4 instalments of
// 150,00 with a 50,00 fee, starting on Monday 04/03/2024. Tests change what they look at.
inline registrations::CamposDaTurma umaTurma(const QString &curso, const QString &codigo,
                                             const QString &dia = QStringLiteral("LIVRE"),
                                             const QString &status = QStringLiteral("ABERTO"))
{
    registrations::CamposDaTurma c;
    c.A1 = curso;
    c.A4 = codigo;
    c.A2 = QStringLiteral("NOITE");
    c.A3 = dia;
    c.A5 = QStringLiteral("19:00");
    c.A6 = QStringLiteral("20");
    c.Domingo = QDate(2024, 3, 4);
    c.A9 = QStringLiteral("40");
    c.V1 = platform::Money::fromUnits(5000);
    c.V2 = platform::Money::fromUnits(15000);
    c.V3 = platform::Money::fromUnits(60000);
    c.V4 = QStringLiteral("4");
    c.PS = status;
    c.OB = QStringLiteral("Resumo");
    return c;
}

// A student's place in a class, with only what the counts look at.
inline void umaMatricula(qint64 codigo, const QString &curso, const QString &turma, const QString &posicao)
{
    platform::Database db(enrolment::arquivoMatriculas);
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Matri (Codigo, A1, A2, A14) VALUES (?, ?, ?, ?)"),
                    {codigo, curso, turma, posicao}));
}

// A class stored with only what the statistics look at: its start date and, when valid, its
// closing date.
inline void turmaComDatas(const QString &curso, const QString &codigo, const QDate &inicio, const QDate &termino,
                          const QString &hora = QStringLiteral("19:00"))
{
    platform::Database db(registrations::arquivoHorarios);
    QVERIFY(db.exec(QStringLiteral("INSERT INTO HORA (A1, A4, Domingo, A8, A5) VALUES (?, ?, ?, ?, ?)"),
                    {curso, codigo, inicio, termino.isValid() ? QVariant(termino) : QVariant(), hora}));
}

// The stored row of a class, by its code; an empty row when there is none.
inline platform::Row linhaDe(const QString &codigo)
{
    platform::Database db(registrations::arquivoHorarios);
    return db.first(QStringLiteral("SELECT * FROM HORA WHERE A4 = ?"), {codigo}).value_or(platform::Row());
}

inline int turmasGuardadas()
{
    platform::Database db(registrations::arquivoHorarios);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM HORA")).toInt();
}

// A student as the register's boxes hold him after a full entry.
inline registrations::Aluno alunoCompleto(const QString &numero, const QString &nome)
{
    registrations::Aluno a;
    a.C1 = numero;
    a.C2 = nome;
    a.C3 = QDate(2001, 3, 5);
    a.C4 = QStringLiteral("Rua das Flores, 10");
    a.C5 = QStringLiteral("Centro");
    a.C6 = QStringLiteral("Campinas");
    a.C7 = QStringLiteral("SP");
    a.C9 = QStringLiteral("3232-0000");
    a.C12 = QStringLiteral("11.111.111-1");
    return a;
}
